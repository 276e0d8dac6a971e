#include "engine/render/TerrainData.h"

#include <stdexcept>

namespace engine {
namespace {

void CheckBlock(int32_t x, int32_t y, int32_t w, int32_t h, int32_t limitW, int32_t limitH) {
  if (x < 0 || y < 0 || w < 0 || h < 0 || x + w > limitW || y + h > limitH)
    throw std::out_of_range("terrain block outside the map");
}

}  // namespace

TerrainData::TerrainData()
    : heights_(heightmapResolution_, heightmapResolution_), alphamaps_(alphamapResolution_, alphamapResolution_, 0) {}

void TerrainData::SetHeightmapResolution(int32_t resolution) {
  if (resolution < 2) throw std::out_of_range("heightmapResolution must be at least 2");
  // Keep the size of one cell.
  float cells = static_cast<float>(heightmapResolution_ - 1);
  float newCells = static_cast<float>(resolution - 1);
  size_.x = size_.x / cells * newCells;
  size_.z = size_.z / cells * newCells;
  heightmapResolution_ = resolution;
  heights_ = Grid2D<float>(resolution, resolution);
}

void TerrainData::SetDetailResolution(int32_t detailResolution, int32_t resolutionPerPatch) {
  if (detailResolution < 0 || resolutionPerPatch < 1) throw std::out_of_range("detail resolution out of range");
  detailResolution_ = detailResolution;
  detailResolutionPerPatch_ = resolutionPerPatch;
  detailLayers_.clear();
}

void TerrainData::SetAlphamapResolution(int32_t resolution) {
  if (resolution < 1) throw std::out_of_range("alphamapResolution out of range");
  alphamapResolution_ = resolution;
  alphamaps_ = Grid3D(resolution, resolution, alphamapLayers());
}

Grid2D<float> TerrainData::GetHeights(int32_t x, int32_t y, int32_t w, int32_t h) const {
  CheckBlock(x, y, w, h, heightmapResolution_, heightmapResolution_);
  Grid2D<float> out(w, h);
  for (int32_t r = 0; r < h; ++r)
    for (int32_t c = 0; c < w; ++c) out.at(r, c) = heights_.at(y + r, x + c);
  return out;
}

void TerrainData::SetHeights(int32_t x, int32_t y, const Grid2D<float>& heights) {
  CheckBlock(x, y, heights.width, heights.height, heightmapResolution_, heightmapResolution_);
  for (int32_t r = 0; r < heights.height; ++r)
    for (int32_t c = 0; c < heights.width; ++c) heights_.at(y + r, x + c) = heights.at(r, c);
}

Grid2D<int32_t>& TerrainData::DetailLayer(int32_t layer) {
  if (layer < 0 || layer >= static_cast<int32_t>(detailPrototypes.size()))
    throw std::out_of_range("detail layer index out of range");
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
  if (static_cast<size_t>(layer) < detailLayers_.size() && detailLayers_[layer].width == detailResolution_) {
    const auto& grid = detailLayers_[layer];
    for (int32_t r = 0; r < h; ++r)
      for (int32_t c = 0; c < w; ++c) out.at(r, c) = grid.at(y + r, x + c);
  }
  return out;
}

void TerrainData::SetDetailLayer(int32_t x, int32_t y, int32_t layer, const Grid2D<int32_t>& details) {
  CheckBlock(x, y, details.width, details.height, detailResolution_, detailResolution_);
  auto& grid = DetailLayer(layer);
  for (int32_t r = 0; r < details.height; ++r)
    for (int32_t c = 0; c < details.width; ++c) grid.at(y + r, x + c) = details.at(r, c);
}

Grid3D TerrainData::GetAlphamaps(int32_t x, int32_t y, int32_t w, int32_t h) const {
  CheckBlock(x, y, w, h, alphamapResolution_, alphamapResolution_);
  const int32_t layers = alphamapLayers();
  Grid3D out(w, h, layers);
  const bool stored = alphamaps_.layers == layers && alphamaps_.width == alphamapResolution_;
  for (int32_t r = 0; r < h; ++r)
    for (int32_t c = 0; c < w; ++c)
      for (int32_t l = 0; l < layers; ++l) out.at(r, c, l) = stored ? alphamaps_.at(y + r, x + c, l) : (l == 0 ? 1.0f : 0.0f);
  return out;
}

void TerrainData::SetAlphamaps(int32_t x, int32_t y, const Grid3D& maps) {
  CheckBlock(x, y, maps.width, maps.height, alphamapResolution_, alphamapResolution_);
  if (maps.layers != alphamapLayers()) throw std::invalid_argument("alpha maps need one value per terrain layer");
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

}  // namespace engine
