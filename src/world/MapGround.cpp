/*
 * Finds ground and water heights by casting rays down and, for ground, comparing the hits with the
 * terrain's height sample; the higher value wins. The queries share one hit buffer and a terrain
 * list gathered on first use. kNone marks a miss.
 */
#include "world/MapGround.h"

#include <cmath>

#include "engine/render/Ray.h"
#include "engine/render/Terrain.h"
#include "qz/Tools.h"

namespace {

const engine::Vector3 kDown{0, -1, 0};

// Water counts as ground here, so GetGroundPos over a lake can give its surface.
int32_t GroundLayers() {
  const auto& m = Qz::Tools::LayerMasks();
  return m.Default | m.Ground | m.Building | m.Smallthings | m.Water | m.DeepWater;
}

}  // namespace

const std::vector<engine::Ref<engine::Terrain>>& MapGround::ActiveTerrains() {
  if (!activeTerrains) {
    activeTerrains.emplace();
    for (engine::Terrain* terrain : engine::Terrain::activeTerrains()) activeTerrains->emplace_back(terrain);
  }
  return *activeTerrains;
}

// Returns the first match, not the highest.
engine::Terrain* MapGround::CoveringTerrain(engine::Vector3 pos) {
  for (const auto& ref : ActiveTerrains()) {
    engine::Terrain* terrain = ref.get();
    if (!terrain || !terrain->drawHeightmap() || !terrain->Covers(pos.x, pos.z)) continue;
    return terrain;
  }
  return nullptr;
}

float MapGround::GetGroundPos(engine::Vector3 pos, bool fromHigh) {
  const int32_t mask = GroundLayers();
  // The low start ignores colliders more than 2.5 above pos, such as a roof.
  const engine::Ray ray(pos + engine::Vector3{0, fromHigh ? 1000.0f : 2.5f, 0}, kDown);
  float m = Qz::Tools::RaycastMaxY(ray, groundHits, 120, mask);
  if (engine::Terrain* terrain = CoveringTerrain(pos)) {
    // The sample is relative to the terrain: 12 on a terrain at y -5 means 7.
    const float sampled = terrain->SampleHeight(pos) + terrain->GetPosition().y;
    if (sampled > m) m = sampled;
  }
  if (m == kNone) {
    const engine::Ray far(pos + engine::Vector3{0, 99999, 0}, kDown);
    m = Qz::Tools::RaycastMaxY(far, groundHits, 9999999, mask);
  }
  return m == kNone ? pos.y : m;
}

engine::Vector3 MapGround::GetRightGroundPos(engine::Vector3 pos, float offset) {
  const float ground = GetGroundPos(pos, false);
  // With offset 0.5, y 10 snaps to ground at 10.3 but stays for ground at 12.
  if (std::fabs(pos.y - ground) <= offset) pos.y = ground;
  return pos;
}

float MapGround::GetWaterPos(engine::Vector3 pos) {
  const auto& m = Qz::Tools::LayerMasks();
  const engine::Ray ray(pos + engine::Vector3{0, 4, 0}, kDown);
  return Qz::Tools::RaycastMaxY(ray, groundHits, 50, m.Water | m.DeepWater);
}

// Excludes water and small things, and returns kNone on a miss instead of pos.y.
float MapGround::GetTerrainGroundPos(engine::Vector3 pos) {
  const auto& masks = Qz::Tools::LayerMasks();
  const engine::Ray ray(pos + engine::Vector3{0, 2, 0}, kDown);
  float m = Qz::Tools::RaycastMaxY(ray, groundHits, 120, masks.Ground | masks.Building | masks.Default);
  if (engine::Terrain* terrain = CoveringTerrain(pos)) {
    const float sampled = terrain->SampleHeight(pos) + terrain->GetPosition().y;
    if (sampled > m) m = sampled;
  }
  return m;
}
