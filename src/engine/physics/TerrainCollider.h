#pragma once
// engine::TerrainCollider: the height map of a terrain data record as a
// shape. The surface is the grid of height samples, two triangles a cell,
// facing up, placed at the object's position (rotation and scale ignored,
// as for the terrain itself); rays hit it from above only. The triangle
// mesh is derived on first use and again after the data's heights, their
// resolution or its size changed. Without data the collider has no shape
// and nothing hits it.
//
// Threads: main thread only.

#include <cstdint>
#include <memory>

#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"
#include "engine/render/TerrainData.h"

namespace engine {

class TerrainCollider : public Collider {
 public:
  const std::shared_ptr<TerrainData>& terrainData() const { return terrainData_; }
  void SetTerrainData(std::shared_ptr<TerrainData> data) { terrainData_ = std::move(data); }
  detail::PhysicsShape worldShape() const override;

 private:
  friend void RegisterPhysicsTypes();
  const Mesh* Surface() const;

  std::shared_ptr<TerrainData> terrainData_;
  // The derived surface and what it was derived from.
  mutable std::shared_ptr<Mesh> surface_;
  mutable const TerrainData* surfaceOf_ = nullptr;
  mutable uint64_t surfaceVersion_ = 0;
};

}  // namespace engine
