/*
 * Keeps a terrain's heights, detail counts and alpha-map weights in row-major grids, and reads,
 * writes and samples them. The block methods check their arguments before they copy, so a rejected
 * call changes nothing. Heights are allocated at full size from the start, while a detail layer
 * gets its grid at its first write and the alpha maps are rebuilt at the first write after the
 * number of terrain layers changes. Until then the getters fill in defaults. The resolution
 * setters discard the grids they resize, so call them before writing data.
 */
#include "engine/render/TerrainData.h"

#include <stdexcept>

namespace engine {
namespace {

// The cell holding normalized coordinate u on an axis of `samples`
// samples, and the fraction across it.
void CellOf(float u, int32_t samples, int32_t* cell, float* fraction) {
  // Needs at least 2 samples. With 33 samples, u = 0.5 gives at = 16: cell 16, fraction 0.
  const float at = Mathf::Clamp01(u) * static_cast<float>(samples - 1);
  int32_t c = static_cast<int32_t>(at);
  // u = 1 lands on the last sample, which starts no cell. With 33 samples, at = 32 becomes cell 31
  // with fraction 1, so callers can read cell + 1.
  if (c >= samples - 1) c = samples - 2;
  *cell = c;
  *fraction = at - static_cast<float>(c);
}

// Accepts empty blocks, even at the far edge (x == limitW with w == 0).
void CheckBlock(int32_t x, int32_t y, int32_t w, int32_t h, int32_t limitW, int32_t limitH) {
  if (x < 0 || y < 0 || w < 0 || h < 0 || x + w > limitW || y + h > limitH)
    throw std::out_of_range("terrain block outside the map");
}

}  // namespace

// The grid sizes rely on declaration order: the resolutions are declared before the grids, so they
// are set by now.
TerrainData::TerrainData()
    : heights_(heightmapResolution_, heightmapResolution_), alphamaps_(alphamapResolution_, alphamapResolution_, 0) {}

void TerrainData::SetHeightmapResolution(int32_t resolution) {
  if (resolution < 2) throw std::out_of_range("heightmapResolution must be at least 2");
  // Keep the size of one cell.
  float cells = static_cast<float>(heightmapResolution_ - 1);
  float newCells = static_cast<float>(resolution - 1);
  // Must run while heightmapResolution_ and cells still describe the old grid. Going from 33 to 65
  // samples turns a size.x of 1000 into 1000 / 32 * 64 = 2000; size.y stays.
  size_.x = size_.x / cells * newCells;
  size_.z = size_.z / cells * newCells;
  heightmapResolution_ = resolution;
  heights_ = Grid2D<float>(resolution, resolution);
  ++heightsVersion_;
}

void TerrainData::SetDetailResolution(int32_t detailResolution, int32_t resolutionPerPatch) {
  if (detailResolution < 0 || resolutionPerPatch < 1) throw std::out_of_range("detail resolution out of range");
  detailResolution_ = detailResolution;
  detailResolutionPerPatch_ = resolutionPerPatch;
  // Dropped even when the resolution is unchanged; DetailLayer allocates grids again as they are
  // written.
  detailLayers_.clear();
}

void TerrainData::SetAlphamapResolution(int32_t resolution) {
  if (resolution < 1) throw std::out_of_range("alphamapResolution out of range");
  alphamapResolution_ = resolution;
  // The new grid is all zeros and has the current layer count, so GetAlphamaps takes it as stored
  // and reads 0 in every layer, not its default of 1 in layer 0.
  alphamaps_ = Grid3D(resolution, resolution, alphamapLayers());
}

Grid2D<float> TerrainData::GetHeights(int32_t x, int32_t y, int32_t w, int32_t h) const {
  CheckBlock(x, y, w, h, heightmapResolution_, heightmapResolution_);
  Grid2D<float> out(w, h);
  // x counts columns and y counts rows, hence at(y + r, x + c).
  for (int32_t r = 0; r < h; ++r)
    for (int32_t c = 0; c < w; ++c) out.at(r, c) = heights_.at(y + r, x + c);
  return out;
}

void TerrainData::SetHeights(int32_t x, int32_t y, const Grid2D<float>& heights) {
  CheckBlock(x, y, heights.width, heights.height, heightmapResolution_, heightmapResolution_);
  for (int32_t r = 0; r < heights.height; ++r)
    for (int32_t c = 0; c < heights.width; ++c) heights_.at(y + r, x + c) = heights.at(r, c);
  // Counts once per call, not per sample, so writing one large block triggers less rebuilding than
  // many small ones.
  ++heightsVersion_;
}

Grid2D<int32_t>& TerrainData::DetailLayer(int32_t layer) {
  if (layer < 0 || layer >= static_cast<int32_t>(detailPrototypes.size()))
    throw std::out_of_range("detail layer index out of range");
  // Writing layer 2 first leaves layers 0 and 1 as empty grids of width 0. Growing the vector can
  // move the grids, so don't hold a returned reference across another call.
  if (detailLayers_.size() <= static_cast<size_t>(layer)) detailLayers_.resize(layer + 1);
  auto& grid = detailLayers_[layer];
  if (grid.width != detailResolution_) grid = Grid2D<int32_t>(detailResolution_, detailResolution_);
  return grid;
}

Grid2D<int32_t> TerrainData::GetDetailLayer(int32_t x, int32_t y, int32_t w, int32_t h, int32_t layer) const {
  CheckBlock(x, y, w, h, detailResolution_, detailResolution_);
  if (layer < 0 || layer >= static_cast<int32_t>(detailPrototypes.size()))
    throw std::out_of_range("detail layer index out of range");
  Grid2D<int32_t> out(w, h);
  // A const read can't allocate, so a layer without a grid of the current resolution leaves `out`
  // at its initial zeros.
  if (static_cast<size_t>(layer) < detailLayers_.size() && detailLayers_[layer].width == detailResolution_) {
    const auto& grid = detailLayers_[layer];
    for (int32_t r = 0; r < h; ++r)
      for (int32_t c = 0; c < w; ++c) out.at(r, c) = grid.at(y + r, x + c);
  }
  return out;
}

void TerrainData::SetDetailLayer(int32_t x, int32_t y, int32_t layer, const Grid2D<int32_t>& details) {
  CheckBlock(x, y, details.width, details.height, detailResolution_, detailResolution_);
  // Fetched after the block check, so a bad block doesn't allocate a layer.
  auto& grid = DetailLayer(layer);
  for (int32_t r = 0; r < details.height; ++r)
    for (int32_t c = 0; c < details.width; ++c) grid.at(y + r, x + c) = details.at(r, c);
}

Grid3D TerrainData::GetAlphamaps(int32_t x, int32_t y, int32_t w, int32_t h) const {
  CheckBlock(x, y, w, h, alphamapResolution_, alphamapResolution_);
  const int32_t layers = alphamapLayers();
  Grid3D out(w, h, layers);
  // terrainLayers is public and can change without the maps being told, so the stored layer count
  // is compared at each read. If weights for 2 layers are stored and a third layer is added, every
  // cell reads 1, 0, 0 until the next SetAlphamaps.
  const bool stored = alphamaps_.layers == layers && alphamaps_.width == alphamapResolution_;
  for (int32_t r = 0; r < h; ++r)
    for (int32_t c = 0; c < w; ++c)
      for (int32_t l = 0; l < layers; ++l) out.at(r, c, l) = stored ? alphamaps_.at(y + r, x + c, l) : (l == 0 ? 1.0f : 0.0f);
  return out;
}

void TerrainData::SetAlphamaps(int32_t x, int32_t y, const Grid3D& maps) {
  CheckBlock(x, y, maps.width, maps.height, alphamapResolution_, alphamapResolution_);
  if (maps.layers != alphamapLayers()) throw std::invalid_argument("alpha maps need one value per terrain layer");
  // Stored weights for another layer count are dropped whole. Cells outside the written block get
  // full weight in layer 0, the same default GetAlphamaps reported before.
  if (alphamaps_.layers != maps.layers || alphamaps_.width != alphamapResolution_) {
    Grid3D fresh(alphamapResolution_, alphamapResolution_, maps.layers);
    for (int32_t r = 0; r < alphamapResolution_; ++r)
      for (int32_t c = 0; c < alphamapResolution_; ++c)
        if (maps.layers > 0) fresh.at(r, c, 0) = 1.0f;
    alphamaps_ = std::move(fresh);
  }
  for (int32_t r = 0; r < maps.height; ++r)
    for (int32_t c = 0; c < maps.width; ++c)
      for (int32_t l = 0; l < maps.layers; ++l) alphamaps_.at(y + r, x + c, l) = maps.at(r, c, l);
}

Color TerrainData::GetAlphamapTexturePixel(int32_t texture, int32_t x, int32_t y) const {
  if (texture < 0 || texture >= alphamapTextureCount()) throw std::out_of_range("alpha-map texture index out of range");
  const int32_t last = alphamapResolution_ - 1;
  // Clamped first, so the 1 x 1 block below lies inside the map.
  x = x < 0 ? 0 : (x > last ? last : x);
  y = y < 0 ? 0 : (y > last ? last : y);
  const Grid3D cell = GetAlphamaps(x, y, 1, 1);
  float channel[4] = {0, 0, 0, 0};
  for (int32_t c = 0; c < 4; ++c) {
    // Texture 1, channel 2 is layer 6. With 6 layers, texture 1 holds layers 4 and 5 and its last
    // two channels stay 0.
    const int32_t layer = texture * 4 + c;
    if (layer < cell.layers) channel[c] = cell.at(0, 0, layer);
  }
  return Color{channel[0], channel[1], channel[2], channel[3]};
}

float TerrainData::GetInterpolatedHeight(float x, float y) const {
  const int32_t n = heightmapResolution_;
  int32_t cx = 0, cy = 0;
  float fx = 0, fy = 0;
  CellOf(x, n, &cx, &fx);
  CellOf(y, n, &cy, &fy);
  const float h00 = heights_.at(cy, cx), h10 = heights_.at(cy, cx + 1);
  const float h01 = heights_.at(cy + 1, cx), h11 = heights_.at(cy + 1, cx + 1);
  // Blends along x in both rows, then between the rows. CellOf keeps both fractions in 0..1, so
  // the unclamped lerps don't extrapolate.
  const float h = Mathf::LerpUnclamped(Mathf::LerpUnclamped(h00, h10, fx), Mathf::LerpUnclamped(h01, h11, fx), fy);
  return h * size_.y;
}

Vector3 TerrainData::GetInterpolatedNormal(float x, float y) const {
  const int32_t n = heightmapResolution_;
  const float cellX = size_.x / static_cast<float>(n - 1);
  const float cellZ = size_.z / static_cast<float>(n - 1);
  // Normal of sample (sx, sz) from central differences (one-sided at edges).
  const auto SampleNormal = [&](int32_t sx, int32_t sz) {
    // At an edge the missing neighbour is replaced by the sample itself, so x1 - x0 is 1 there and
    // 2 inside. With at least 2 samples it can't be 0.
    const int32_t x0 = sx > 0 ? sx - 1 : sx, x1 = sx < n - 1 ? sx + 1 : sx;
    const int32_t z0 = sz > 0 ? sz - 1 : sz, z1 = sz < n - 1 ? sz + 1 : sz;
    // Rise over run in world units. With size (1000, 600, 1000) and 33 samples a cell is 31.25
    // wide, so a height difference of 0.01 across two cells gives 6 / 62.5 = 0.096.
    const float dx = (heights_.at(sz, x1) - heights_.at(sz, x0)) * size_.y / (cellX * static_cast<float>(x1 - x0));
    const float dz = (heights_.at(z1, sx) - heights_.at(z0, sx)) * size_.y / (cellZ * static_cast<float>(z1 - z0));
    return Vector3{-dx, 1, -dz}.normalized();
  };
  int32_t cx = 0, cy = 0;
  float fx = 0, fy = 0;
  CellOf(x, n, &cx, &fx);
  CellOf(y, n, &cy, &fy);
  const Vector3 a = Vector3::Lerp(SampleNormal(cx, cy), SampleNormal(cx + 1, cy), fx);
  const Vector3 b = Vector3::Lerp(SampleNormal(cx, cy + 1), SampleNormal(cx + 1, cy + 1), fx);
  // Blending unit vectors that point different ways shortens them, so the result is normalized
  // again.
  return Vector3::Lerp(a, b, fy).normalized();
}

}  // namespace engine
