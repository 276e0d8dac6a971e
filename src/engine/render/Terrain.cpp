/*
 * Places terrain data in the world and converts world positions into its coordinates, as fractions
 * for heights and as cells for details. ClearDetailSquare and RestoreDetails work as a pair: the
 * first returns the cells it zeroed, the second writes them back if terrain, data and map size
 * still fit. Enabled terrains are kept as plain pointers in a shared list.
 */
#include "engine/render/Terrain.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"

namespace engine {
namespace {

std::vector<Terrain*>& Active() {
  static std::vector<Terrain*> terrains;
  return terrains;
}

// Detail cells [*lo, *hi) of one axis for the world span [from, from + side)
// measured from the terrain's corner; clipped to the map. The start and the
// width are truncated toward zero, as the map code that clears grass
// around a battle computes them.
void DetailSpan(float from, float side, float worldSize, int32_t cells, int32_t* lo, int32_t* hi) {
  const float perUnit = static_cast<float>(cells) / worldSize;
  const auto start = static_cast<int64_t>(std::trunc(perUnit * from));
  // The width is truncated by itself, not the end point. With 200 cells over 100 units, from 10.3
  // and side 5.2 give start 20 and width 10, so cells 20 to 29, though the far edge at 15.5 would
  // be cell 31.
  const auto width = static_cast<int64_t>(std::trunc(perUnit * side));
  *lo = static_cast<int32_t>(std::clamp<int64_t>(start, 0, cells));
  *hi = static_cast<int32_t>(std::clamp<int64_t>(start + width, 0, cells));
}

}  // namespace

void Terrain::OnEnable() { Active().push_back(this); }

void Terrain::OnDisable() {
  auto& list = Active();
  // Keeps the order of the others, so the front stays the terrain enabled longest.
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

const std::vector<Terrain*>& Terrain::activeTerrains() { return Active(); }

Terrain* Terrain::activeTerrain() { return Active().empty() ? nullptr : Active().front(); }

Vector3 Terrain::GetPosition() const { return gameObject()->position(); }

bool Terrain::Covers(float x, float z) const {
  if (!terrainData_) return false;
  const Vector3 p = GetPosition();
  const Vector3 s = terrainData_->size();
  return x >= p.x && x <= p.x + s.x && z >= p.z && z <= p.z + s.z;
}

float Terrain::SampleHeight(Vector3 worldPosition) const {
  if (!terrainData_) return 0;
  const Vector3 p = GetPosition();
  const Vector3 s = terrainData_->size();
  // A fraction of the terrain's width: x 150 on a terrain at 100 with size 200 gives 0.25. A zero
  // size reads fraction 0 instead of dividing by it.
  const float u = s.x > 0 ? (worldPosition.x - p.x) / s.x : 0;
  const float v = s.z > 0 ? (worldPosition.z - p.z) / s.z : 0;
  return terrainData_->GetInterpolatedHeight(u, v);
}

TerrainDetailBackup Terrain::ClearDetailSquare(Vector3 center, float side) {
  TerrainDetailBackup backup;
  if (!terrainData_) return backup;
  TerrainData& data = *terrainData_;
  const int32_t cells = data.detailResolution();
  const int32_t layerCount = static_cast<int32_t>(data.detailPrototypes.size());
  const Vector3 p = GetPosition();
  const Vector3 s = data.size();
  if (cells <= 0 || layerCount == 0 || s.x <= 0 || s.z <= 0) return backup;

  int32_t x0 = 0, x1 = 0, y0 = 0, y1 = 0;
  DetailSpan(center.x - p.x - side / 2, side, s.x, cells, &x0, &x1);
  DetailSpan(center.z - p.z - side / 2, side, s.z, cells, &y0, &y1);
  // The square lies off the map or is narrower than one cell; the empty backup tells
  // RestoreDetails there is nothing to write.
  if (x1 <= x0 || y1 <= y0) return backup;

  backup.terrain = Ref<Terrain>(this);
  backup.data = terrainData_;
  backup.x = x0;
  backup.y = y0;
  const Grid2D<int32_t> zero(x1 - x0, y1 - y0);
  for (int32_t layer = 0; layer < layerCount; ++layer) {
    // Read before zeroing, and pushed in layer order, because RestoreDetails uses the position in
    // the vector as the layer number.
    backup.layers.push_back(data.GetDetailLayer(x0, y0, x1 - x0, y1 - y0, layer));
    data.SetDetailLayer(x0, y0, layer, zero);
  }
  return backup;
}

bool Terrain::RestoreDetails(const TerrainDetailBackup& backup) {
  if (backup.empty() || backup.terrain.get() != this || backup.data != terrainData_) return false;
  TerrainData& data = *terrainData_;
  const auto& first = backup.layers.front();
  // One block's size stands for them all, since they were cut from the same square. A block at x
  // 20 with width 10 needs a resolution of at least 30.
  if (backup.x + first.width > data.detailResolution() || backup.y + first.height > data.detailResolution() ||
      backup.layers.size() > data.detailPrototypes.size())
    return false;  // the detail map was resized since
  for (size_t layer = 0; layer < backup.layers.size(); ++layer)
    data.SetDetailLayer(backup.x, backup.y, static_cast<int32_t>(layer), backup.layers[layer]);
  return true;
}

}  // namespace engine
