#pragma once
// engine::Terrain: the component that places a TerrainData in the scene.
// Nothing is drawn headless; the component answers the spatial questions the
// map and actor code ask of a terrain and keeps the drawing switches the
// quality settings turn.
//
// Ownership. The terrain data is shared (several terrains, or a terrain and
// a copy-in-progress, may hold the same record); code sets it, templates do
// not carry it. The material template is shared the same way.
//
// Placement. A terrain covers the x/z rectangle [position, position + size]
// of its object; rotation and scale of the object are ignored (the map
// data places terrains by position alone). Heights are measured from the
// object's y: SampleHeight answers the height above the terrain's own
// position (add position().y for the world height).
//
// Active terrains. A terrain enabled on an active object is listed in
// activeTerrains() in the order it became active; disabling or destroying it
// removes it. activeTerrain() is the first of the list.
//
// Detail clearing. ClearDetailSquare zeroes every detail (grass) layer in a
// square of world units around a point and returns what it removed;
// RestoreDetails puts it back. The square is clipped to the detail map, so a
// point near or beyond the edge clears what lies inside and nothing else.
//
// Threads: main thread only; nothing here runs per frame.

#include <memory>
#include <vector>

#include "engine/assets/Material.h"
#include "engine/core/Component.h"
#include "engine/render/TerrainData.h"

namespace engine {

void RegisterRenderTypes();

class Terrain;

// What ClearDetailSquare removed: the detail block of every layer, at the
// detail cell (x, y) of the terrain it came from.
struct TerrainDetailBackup {
  Ref<Terrain> terrain;
  std::shared_ptr<TerrainData> data;  // the data the block belongs to
  int32_t x = 0, y = 0;
  std::vector<Grid2D<int32_t>> layers;
  bool empty() const { return layers.empty(); }
};

class Terrain : public Component {
 public:
  const std::shared_ptr<TerrainData>& terrainData() const { return terrainData_; }
  void SetTerrainData(std::shared_ptr<TerrainData> data) { terrainData_ = std::move(data); }
  const std::shared_ptr<Material>& materialTemplate() const { return materialTemplate_; }
  void SetMaterialTemplate(std::shared_ptr<Material> material) { materialTemplate_ = std::move(material); }

  // The engine draws the height map itself (off while prepared meshes
  // stand in for the terrain).
  bool drawHeightmap() const { return drawHeightmap_; }
  void SetDrawHeightmap(bool value) { drawHeightmap_ = value; }
  bool drawTreesAndFoliage() const { return drawTreesAndFoliage_; }
  void SetDrawTreesAndFoliage(bool value) { drawTreesAndFoliage_ = value; }
  float heightmapPixelError() const { return heightmapPixelError_; }
  void SetHeightmapPixelError(float value) { heightmapPixelError_ = value; }
  float basemapDistance() const { return basemapDistance_; }
  void SetBasemapDistance(float value) { basemapDistance_ = value; }
  float detailObjectDistance() const { return detailObjectDistance_; }
  void SetDetailObjectDistance(float value) { detailObjectDistance_ = value; }
  float detailObjectDensity() const { return detailObjectDensity_; }
  void SetDetailObjectDensity(float value) { detailObjectDensity_ = Mathf::Clamp01(value); }
  float treeDistance() const { return treeDistance_; }
  void SetTreeDistance(float value) { treeDistance_ = value; }

  // The object's world position (the rectangle's lower corner).
  Vector3 GetPosition() const;
  // (x, z) lies in [position, position + size] on both axes, edges
  // included. False without terrain data.
  bool Covers(float x, float z) const;

  // The height of the terrain under the world point, bilinear between the
  // four height samples around it, above the terrain's position. Points
  // outside the rectangle read the nearest edge. 0 without terrain data.
  float SampleHeight(Vector3 worldPosition) const;

  // Zeroes every detail layer in the square of `side` world units centred
  // on `center`; see the header comment. Nothing without data, details or
  // detail layers.
  TerrainDetailBackup ClearDetailSquare(Vector3 center, float side);
  // Writes the blocks back, when they belong to this terrain and its
  // data is still the data they came from; false otherwise.
  bool RestoreDetails(const TerrainDetailBackup& backup);

  static const std::vector<Terrain*>& activeTerrains();
  static Terrain* activeTerrain();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend void RegisterRenderTypes();

  std::shared_ptr<TerrainData> terrainData_;
  std::shared_ptr<Material> materialTemplate_;
  bool drawHeightmap_ = true;
  bool drawTreesAndFoliage_ = true;
  float heightmapPixelError_ = 5;
  float basemapDistance_ = 1000;
  float detailObjectDistance_ = 80;
  float detailObjectDensity_ = 1;
  float treeDistance_ = 5000;
};

}  // namespace engine
