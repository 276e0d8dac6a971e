/*
 * Clears fog, plants and grass around a battle centre and keeps what is needed to put them back.
 * Cut and Restore work as a pair through cut_, the list of hidden models and the terrain backup.
 */
#include "world/BattleClearing.h"

#include "engine/core/SceneObject.h"
#include "engine/render/RenderSettings.h"
#include "world/MapWorld.h"

namespace {

// Adds to the list, so one list serves the trees and bushes of several cells. Height counts in
// this distance, while the cell test in Cut uses a centre with y = 0.
void HideNear(std::vector<engine::Ref<engine::SceneObject>>& hidden,
              const std::optional<std::vector<engine::Ref<engine::SceneObject>>>& models, engine::Vector3 center) {
  if (!models) return;
  for (const auto& ref : *models) {
    engine::SceneObject* model = ref.get();
    if (!model) continue;
    if (engine::Vector3::Distance(model->position(), center) > BattleClearing::kTreeRadius) continue;
    model->SetActive(false);
    hidden.push_back(ref);
  }
}

}  // namespace

void BattleClearing::Cut(MapWorld& world, engine::Vector3 center) {
  if (cut_) Restore();
  cut_ = true;

  oldfog = engine::RenderSettings::fogDensity();
  // Fog of 0.01 drops to 0.005, while 0.003 stays as it is.
  if (oldfog > kMaxFog) engine::RenderSettings::SetFogDensity(kMaxFog);

  const engine::Vector3 ground{center.x, 0, center.z};
  for (const auto& [key, zone] : world.zones) {
    if (!zone || engine::Vector3::Distance(zone->bounds.center, ground) > kZoneRadius) continue;
    HideNear(hideTrees, zone->trees, center);
    HideNear(hideTrees, zone->bushes, center);
  }

  backupCenter = center;
  for (engine::Terrain* terrain : engine::Terrain::activeTerrains()) {
    if (!terrain->Covers(center.x, center.z)) continue;
    backupDetailData = terrain->ClearDetailSquare(center, kGrassSide);
    // There is room for one terrain backup, so the search ends at the first match.
    break;
  }
}

void BattleClearing::Restore() {
  // Without a preceding Cut, oldfog holds just its default and must not reach the scene.
  if (!cut_) return;
  cut_ = false;
  engine::RenderSettings::SetFogDensity(oldfog);
  for (const auto& ref : hideTrees)
    if (engine::SceneObject* model = ref.get()) model->SetActive(true);
  hideTrees.clear();
  if (engine::Terrain* terrain = backupDetailData.terrain.get()) terrain->RestoreDetails(backupDetailData);
  backupDetailData = {};
}
