#pragma once
// Terrain data as a record: the height map, the detail (grass) layers, the
// splat (alpha) maps, tree instances and the prototypes they refer to. The
// map scenes replace terrains by prepared meshes and copy terrain data field
// by field; nothing here draws.
//
// Resolutions follow this rule, on which a field-by-field copy depends:
// setting the height-map resolution keeps the size of one height-map
// cell, so the terrain's size changes with it (set the size afterwards);
// it also clears the heights. Setting the detail resolution clears every
// detail layer; setting the alpha-map resolution clears the alpha maps.
// Heights are 0..1 fractions of size.y.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Texture2D.h"
#include "engine/core/Math.h"

namespace engine {

// Rows of cells: at(y, x), y selecting the row (the data's [y, x] order).
template <typename T>
struct Grid2D {
  int32_t width = 0, height = 0;
  std::vector<T> cells;
  Grid2D() = default;
  Grid2D(int32_t w, int32_t h) : width(w), height(h), cells(static_cast<size_t>(w) * h) {}
  T& at(int32_t y, int32_t x) { return cells[static_cast<size_t>(y) * width + x]; }
  const T& at(int32_t y, int32_t x) const { return cells[static_cast<size_t>(y) * width + x]; }
  friend bool operator==(const Grid2D&, const Grid2D&) = default;
};

// Rows of cells with `layers` values each: at(y, x, layer).
struct Grid3D {
  int32_t width = 0, height = 0, layers = 0;
  std::vector<float> cells;
  Grid3D() = default;
  Grid3D(int32_t w, int32_t h, int32_t l) : width(w), height(h), layers(l), cells(static_cast<size_t>(w) * h * l) {}
  float& at(int32_t y, int32_t x, int32_t layer) { return cells[(static_cast<size_t>(y) * width + x) * layers + layer]; }
  float at(int32_t y, int32_t x, int32_t layer) const {
    return cells[(static_cast<size_t>(y) * width + x) * layers + layer];
  }
  friend bool operator==(const Grid3D&, const Grid3D&) = default;
};

struct TerrainLayer {
  std::string name;
  std::string diffuseTexture;  // asset name
  std::string normalMapTexture;
  Vector2 tileSize{15, 15};
  Vector2 tileOffset;
  // The textures themselves, when the scene's loader resolved the names
  // (none: not available to code that reads pixels).
  std::shared_ptr<Texture2D> diffuse = nullptr;
  std::shared_ptr<Texture2D> normalMap = nullptr;
  friend bool operator==(const TerrainLayer&, const TerrainLayer&) = default;
};

struct DetailPrototype {
  std::string prototype;         // scene-object template name, or empty
  std::string prototypeTexture;  // texture name for grass billboards
  float minWidth = 1, maxWidth = 2, minHeight = 1, maxHeight = 2;
  float noiseSpread = 0.1f;
  Color healthyColor{0.26f, 0.98f, 0.17f, 1};
  Color dryColor{0.80f, 0.74f, 0.10f, 1};
  bool usePrototypeMesh = false;
  friend bool operator==(const DetailPrototype&, const DetailPrototype&) = default;
};

struct TreePrototype {
  std::string prefab;
  float bendFactor = 0;
  friend bool operator==(const TreePrototype&, const TreePrototype&) = default;
};

struct TreeInstance {
  Vector3 position;  // 0..1 across the terrain
  float widthScale = 1, heightScale = 1;
  float rotation = 0;
  Color32 color{255, 255, 255, 255};
  Color32 lightmapColor{255, 255, 255, 255};
  int32_t prototypeIndex = 0;
  friend bool operator==(const TreeInstance&, const TreeInstance&) = default;
};

class TerrainData {
 public:
  TerrainData();

  std::string name;

  std::vector<TerrainLayer> terrainLayers;
  std::vector<DetailPrototype> detailPrototypes;
  std::vector<TreePrototype> treePrototypes;
  std::vector<TreeInstance> treeInstances;
  float wavingGrassSpeed = 0.5f;
  float wavingGrassStrength = 0.5f;
  float wavingGrassAmount = 0.5f;
  Color wavingGrassTint{0.7f, 0.6f, 0.5f, 1};

  int32_t heightmapResolution() const { return heightmapResolution_; }
  void SetHeightmapResolution(int32_t resolution);
  Vector3 size() const { return size_; }
  void SetSize(Vector3 size) {
    size_ = size;
    ++heightsVersion_;
  }
  // Grows whenever the heights, their resolution or the size change, so
  // whoever derives shapes from the height map knows when to redo them.
  uint64_t heightsVersion() const { return heightsVersion_; }
  int32_t detailResolution() const { return detailResolution_; }
  int32_t detailResolutionPerPatch() const { return detailResolutionPerPatch_; }
  void SetDetailResolution(int32_t detailResolution, int32_t resolutionPerPatch);
  int32_t alphamapResolution() const { return alphamapResolution_; }
  void SetAlphamapResolution(int32_t resolution);
  int32_t alphamapLayers() const { return static_cast<int32_t>(terrainLayers.size()); }
  int32_t baseMapResolution() const { return baseMapResolution_; }
  void SetBaseMapResolution(int32_t resolution) { baseMapResolution_ = resolution; }

  // Blocks of the maps from corner (x, y); out-of-range blocks throw
  // std::out_of_range.
  Grid2D<float> GetHeights(int32_t x, int32_t y, int32_t width, int32_t height) const;
  void SetHeights(int32_t x, int32_t y, const Grid2D<float>& heights);
  Grid2D<int32_t> GetDetailLayer(int32_t x, int32_t y, int32_t width, int32_t height, int32_t layer) const;
  void SetDetailLayer(int32_t x, int32_t y, int32_t layer, const Grid2D<int32_t>& details);
  // All alpha-map layers; the layer count follows terrainLayers.
  Grid3D GetAlphamaps(int32_t x, int32_t y, int32_t width, int32_t height) const;
  void SetAlphamaps(int32_t x, int32_t y, const Grid3D& maps);

  // The alpha maps as the engine's splat textures see them: texture i holds
  // layers 4i..4i+3 in its r, g, b and a channels (a channel without a
  // layer reads 0). Pixel (x, y) is column x, row y, each clamped to the
  // map; out-of-range textures throw std::out_of_range.
  int32_t alphamapTextureCount() const { return (alphamapLayers() + 3) / 4; }
  Color GetAlphamapTexturePixel(int32_t texture, int32_t x, int32_t y) const;

  // The height in world units at normalized coordinates (x, y) in 0..1
  // across the map (y runs along z), bilinear between the four samples
  // around the point; coordinates outside 0..1 read the nearest edge.
  float GetInterpolatedHeight(float x, float y) const;
  // The surface normal there: the normals of the four samples around the
  // point (from the slopes to their neighbours) blended the same way.
  Vector3 GetInterpolatedNormal(float x, float y) const;

 private:
  Grid2D<int32_t>& DetailLayer(int32_t layer);

  int32_t heightmapResolution_ = 33;
  Vector3 size_{1000, 600, 1000};
  int32_t detailResolution_ = 0;
  int32_t detailResolutionPerPatch_ = 8;
  int32_t alphamapResolution_ = 16;
  int32_t baseMapResolution_ = 1024;
  uint64_t heightsVersion_ = 0;
  Grid2D<float> heights_;
  std::vector<Grid2D<int32_t>> detailLayers_;  // one per detail prototype, grown on demand
  Grid3D alphamaps_;
};

}  // namespace engine
