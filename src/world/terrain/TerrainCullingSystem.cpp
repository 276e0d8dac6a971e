/*
 * Switches tree and foliage drawing of a terrain zone on and off by visibility, sets its grass
 * density by camera distance and pushes the quality preset into terrains. Start launches a
 * coroutine that applies the preset, waits for a camera, builds the culling group and then hooks
 * up its callback. From there StateChangedMethod only records a result in visible and
 * updatevisible, and Update carries it to the child terrains. mainCamera is filled once the group
 * is set up, and the grass check does nothing until then. UpdateAllQualitySet is a separate static
 * path over the whole scene.
 */
#include "world/terrain/TerrainCullingSystem.h"

#include <cmath>

#include "actors/CharacterManager.h"
#include "boot/main/Main.h"
#include "engine/assets/Material.h"
#include "engine/assets/SerializedFields.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Terrain.h"
#include "engine/render/TerrainData.h"
#include "world/GraphicSettings.h"

namespace {

engine::Camera* CurrentMainCamera() {
  Main* main = Main::Existing();
  return main ? main->MainCamera() : nullptr;
}

bool ReadZone(const nlohmann::json& value, void* field, const engine::FieldReadContext&, std::string* error) {
  // [x, z] or {"pos": [x, z]}
  const nlohmann::json& pos = value.is_object() && value.contains("pos") ? value.at("pos") : value;
  // Exactly two integers are accepted, so [3, 5] passes while [3.0, 5] or [3, 5, 0] fails. On
  // failure the field keeps its former value.
  if (!pos.is_array() || pos.size() != 2 || !pos[0].is_number_integer() || !pos[1].is_number_integer()) {
    if (error) *error = "a zone is [x, z]";
    return false;
  }
  static_cast<Streamer::StreamerZone*>(field)->pos = {pos[0].get<int32_t>(), pos[1].get<int32_t>()};
  return true;
}

// The quality values every terrain takes from the preset; the base-map
// resolution follows the terrain's width.
void ApplyTerrainValues(engine::Terrain& terrain, const MyQualitySetting& q) {
  terrain.SetDetailObjectDistance(q.detailObjectDistance);
  terrain.SetHeightmapPixelError(q.heightmapPixelError);
  terrain.SetBasemapDistance(q.basemapDistance);
  // baseMapResolution is an exponent: a terrain 64 units wide with the value 2 gets 64 * 2^2 =
  // 256.
  if (const auto& data = terrain.terrainData())
    data->SetBaseMapResolution(
        static_cast<int32_t>(data->size().x * std::pow(2.0f, static_cast<float>(q.baseMapResolution))));
}

}  // namespace

// Copies the settings only. The culling group has a single owner, so a copy starts with no group,
// no camera and visible at true, and builds its own group in its start routine.
TerrainCullingSystem::TerrainCullingSystem(const TerrainCullingSystem& other)
    : engine::Component(other),
      zone(),
      zoneSize(other.zoneSize),
      renderingDistance(other.renderingDistance),
      terrain(other.terrain) {
  zone.pos = other.zone.pos;
}

void TerrainCullingSystem::Register() {
  engine::SerializedFields::AddReader<Streamer::StreamerZone>(&ReadZone);
  engine::SerializedFields::Register<TerrainCullingSystem>("TerrainCullingSystem")
      .Field("zone", &TerrainCullingSystem::zone)
      .Field("zoneSize", &TerrainCullingSystem::zoneSize)
      .Field("renderingDistance", &TerrainCullingSystem::renderingDistance);
}

void TerrainCullingSystem::Start() {
  auto routine = StartRoutine_();
  StartRoutine(std::move(routine));
}

engine::Routine TerrainCullingSystem::StartRoutine_() {
  terrain = gameObject()->GetComponentInChildren<engine::Terrain>(true);
  // mainCamera is still empty here, so this sets the terrain values but leaves the grass density
  // alone.
  UpdateQualitySet();
  sphereSize = static_cast<float>(zoneSize) * 0.75f;
  offsetVector = engine::Vector3{static_cast<float>(zoneSize), 0, static_cast<float>(zoneSize)} * 0.5f;
  while (!CurrentMainCamera()) co_await engine::NextFrame();

  group = std::make_unique<engine::CullingGroup>();
  engine::Camera* camera = CurrentMainCamera();
  group->SetTargetCamera(camera);
  // With zoneSize 64 the radius is 48, and 64 / 48 truncates to 1, which gives 2 spheres. They sit
  // at heights 0 and 24 over the zone centre, so they overlap.
  heightSphereNumber = std::max(1, 2 * static_cast<int32_t>(static_cast<float>(zoneSize) / sphereSize));
  offsetVectorUp = {0, sphereSize * 0.5f, 0};
  spheres.assign(static_cast<size_t>(heightSphereNumber), {});
  const engine::Vector3 base{static_cast<float>(zone.pos.first * zoneSize), 0,
                             static_cast<float>(zone.pos.second * zoneSize)};
  for (int32_t i = 0; i < heightSphereNumber; ++i)
    spheres[static_cast<size_t>(i)] = {base + offsetVector + offsetVectorUp * static_cast<float>(i), sphereSize};
  group->SetBoundingSpheres(spheres);
  group->SetBoundingSphereCount(heightSphereNumber);
  group->SetBoundingDistances({renderingDistance});
  group->SetDistanceReferencePoint(camera->gameObject());
  mainCamera = camera;

  // The object may have gone during the wait for a camera.
  if (!gameObject()) co_return;
  if (engine::Terrain* t = terrain.get())
    if (auto* collider = t->gameObject()->GetComponent<engine::TerrainCollider>()) engine::DestroyImmediate(collider);

  co_await engine::NextFrame();
  // Takes a first reading directly, since the callback is not attached yet. The event argument is
  // ignored, so an empty one will do.
  StateChangedMethod({});
  // OnDestroy may have released the group during the frame just waited.
  if (group) {
    engine::Ref<TerrainCullingSystem> self = this;
    group->onStateChanged = [self](const engine::CullingGroupEvent& evt) {
      if (TerrainCullingSystem* culling = self.get()) culling->StateChangedMethod(evt);
    };
  }
}

// Works out visibility afresh from all spheres rather than from the event, because one sphere
// leaving the view says nothing about the others. An inactive object or a missing group leaves the
// last result standing.
void TerrainCullingSystem::StateChangedMethod(const engine::CullingGroupEvent&) {
  if (!gameObject() || !gameObject()->activeInHierarchy() || !group) return;
  bool now = false;
  const engine::Vector3 centre =
      gameObject()->position() + engine::Vector3{static_cast<float>(zoneSize), 0, static_cast<float>(zoneSize)} / 2.0f;
  // Compares squared lengths to save a root: at 100 units, 10000 is below 16384 and the zone
  // counts as visible without asking the spheres.
  if (engine::SceneObject* me = CharacterManager::MyCharacterObject();
      me && (centre - me->position()).sqrMagnitude() < kNearPlayerSqrDistance) {
    now = true;
  } else {
    for (int32_t i = 0; i < heightSphereNumber; ++i)
      if (group->IsVisible(i)) now = true;
  }
  if (now != visible) {
    visible = now;
    updatevisible = true;
  }
}

void TerrainCullingSystem::ApplyVisible() {
  for (int i = 0; i < gameObject()->childCount(); ++i)
    if (auto* t = gameObject()->GetChild(i)->GetComponent<engine::Terrain>()) t->SetDrawTreesAndFoliage(visible);
}

void TerrainCullingSystem::Update() {
  if (updatevisible) {
    updatevisible = false;
    ApplyVisible();
  }
  if (group) {
    engine::Camera* camera = CurrentMainCamera();
    // When there is no current camera, the group keeps the one it has.
    if (camera && camera != mainCamera.get()) {
      group->SetTargetCamera(camera);
      group->SetDistanceReferencePoint(camera->gameObject());
      mainCamera = camera;
    }
  }
  if (static_cast<float>(engine::Time::time()) - lastcheckgrasstime >= kGrassCheckSeconds) updateGrassLevel();
}

void TerrainCullingSystem::OnDestroy() {
  if (group) group->Dispose();
  group.reset();
  heightSphereNumber = 0;
}

// The time stamp is set only once a camera is known, so until then Update retries every frame
// instead of once a second.
void TerrainCullingSystem::updateGrassLevel() {
  engine::Camera* camera = mainCamera.get();
  if (!camera) return;
  lastcheckgrasstime = static_cast<float>(engine::Time::time());
  engine::Terrain* t = terrain.get();
  if (!t || !t->isActiveAndEnabled()) return;
  const MyQualitySetting& q = GraphicSettings::qualitySetting();
  const float d = engine::Vector3::Distance(gameObject()->position() + engine::Vector3{64, 0, 64},
                                            camera->gameObject()->position());
  // With a moreGrassRange of 100, grass has full density below 164 units and half from there on.
  const float wanted = d < q.moreGrassRange + 64 ? q.detailObjectDensity : q.detailObjectDensity * 0.5f;
  // The tolerance keeps the terrain from being given the same density again at each check.
  if (std::fabs(t->detailObjectDensity() - wanted) > 0.01f) t->SetDetailObjectDensity(wanted);
}

void TerrainCullingSystem::UpdateQualitySet() {
  if (engine::Terrain* t = terrain.get()) ApplyTerrainValues(*t, GraphicSettings::qualitySetting());
  updateGrassLevel();
}

void TerrainCullingSystem::UpdateAllQualitySet() {
  for (TerrainCullingSystem* culling : engine::SceneObject::FindComponentsInScene<TerrainCullingSystem>())
    culling->UpdateQualitySet();
  const MyQualitySetting& q = GraphicSettings::qualitySetting();
  const bool builtin = q.terrainType == MyQualitySetting::TerrainType::Builtin;
  const std::vector<engine::Terrain*> terrains = engine::Terrain::activeTerrains();
  for (engine::Terrain* t : terrains) {
    ApplyTerrainValues(*t, q);
    // This sets full density everywhere, far zones included; each zone's next timed check halves
    // it again where needed.
    t->SetDetailObjectDensity(q.detailObjectDensity);
    // Meshes stand in for a terrain only when it has them: one left out of
    // the conversion ("_" names, too many layers) keeps the engine drawing.
    const auto meshes = GraphicSettings::terrainMesheObjs.find(t->gameObject()->name());
    const bool hasMeshes = meshes != GraphicSettings::terrainMesheObjs.end() && !meshes->second.empty();
    const bool engineDraws = builtin || !hasMeshes;
    t->SetDrawHeightmap(engineDraws);
    // The collider goes on and off together with the engine's heightmap drawing. It can be absent,
    // as the start routine destroys the one on its zone's terrain.
    if (auto* collider = t->gameObject()->GetComponent<engine::TerrainCollider>()) collider->SetEnabled(engineDraws);
    if (const auto& material = t->materialTemplate()) {
      material->DisableKeyword("Qz_TRIPLANAR_ON");
      material->SetFloat("Qz_TRIPLANAR", 0);
    }
  }
}
