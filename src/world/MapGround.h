#pragma once
// Ground, water and terrain heights under a point, for every caller that
// places something on the map (actors, drops, markers, paths). No map scene
// is needed: the queries cast rays down through the physics scene and read
// the active terrains.
//
// Cost. Every query shares one 8-entry hit buffer (at most the 8 nearest
// hits of a ray count) and the active terrains are listed once and kept
// until ForgetTerrains (the map scene's destruction), so queries allocate
// nothing.
//
// Main thread only.

#include <array>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/RaycastHit.h"

namespace engine {
class Terrain;
}

class MapGround {
 public:
  static constexpr float kNone = -3.4028235e38f;  // the float minimum: nothing found

  // The ground height under `pos`; `fromHigh` starts the ray 1000 units up
  // instead of 2.5. `pos.y` when nothing is found.
  static float GetGroundPos(engine::Vector3 pos, bool fromHigh);
  // `pos` on the ground when it is within `offset` of it, else unchanged.
  static engine::Vector3 GetRightGroundPos(engine::Vector3 pos, float offset);
  // The highest water surface within 50 units below pos + 4; kNone if none.
  static float GetWaterPos(engine::Vector3 pos);
  // The highest ground, building or default hit within 120 units below
  // pos + 2, raised to the covering terrain's height; kNone if neither.
  static float GetTerrainGroundPos(engine::Vector3 pos);

  // The cached list of active terrains (made on first use).
  static const std::vector<engine::Ref<engine::Terrain>>& ActiveTerrains();
  static void ForgetTerrains() { activeTerrains.reset(); }

  static inline std::array<engine::RaycastHit, 8> groundHits{};
  static inline std::optional<std::vector<engine::Ref<engine::Terrain>>> activeTerrains;

 private:
  // The first existing terrain that draws its height map and covers the
  // point, or none.
  static engine::Terrain* CoveringTerrain(engine::Vector3 pos);
};
