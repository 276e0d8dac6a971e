#pragma once
// Small helpers the handbook's windows share.

#include <string>
#include <string_view>

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "model/Handbook.h"

namespace HandbookShared {

// A copy of a template child under `parent`, active at the parent's origin
// with no rotation and unit scale, named `name` when one is given.
inline engine::SceneObject* Place(engine::SceneObject* templ, engine::SceneObject* parent, const std::string& name = {}) {
  engine::SceneObject* obj = engine::Instantiate(templ, parent);
  if (!name.empty()) obj->SetName(name);
  obj->SetActive(true);
  obj->SetLocalPosition({});
  obj->SetLocalRotation({});
  obj->SetLocalScale({1, 1, 1});
  return obj;
}

// The current player's handbook, or none.
Model::UserPetIllData* Handbook();

// The second value of the first row of an evolution array (the evolution
// kind), 0 for an empty array.
template <class Rows>
int32_t EvolveKind(const Rows& evo) {
  return !evo.empty() && evo[0].size() > 1 ? evo[0][1] : 0;
}

}  // namespace HandbookShared

#include "engine/core/Runtime.h"
#include "model/ModelRoutine.h"

namespace HandbookShared {

// Runs a routine, or a callable making one (kept alive while it runs), on
// Main's object (owner-less without one).
template <class R>
engine::RoutineHandle RunOnMain(R routine) {
  engine::Runtime* runtime = engine::Runtime::Current();
  if (!runtime) return {};
  return runtime->StartRoutine(std::move(routine),
                               Model::ModelRoutine::host ? Model::ModelRoutine::host() : engine::Ref<engine::Object>{});
}

}  // namespace HandbookShared

#include "world/MapScene.h"
#include "world/MapSceneManager.h"
#include "tables/MapTables.h"

namespace HandbookShared {

// The current map's id, 0 off a map.
inline int32_t CurrentMapId() {
  MapScene* scene = MapSceneManager::Sington().nowMapScene.get();
  return scene && scene->mapConfig ? scene->mapConfig->map_id : 0;
}

// The advice texts come in fours: level below and power below, both at
// least, level below with power at least, level at least with power below.
inline int AdviceIndex(bool levelBelow, bool powerBelow) {
  if (levelBelow) return powerBelow ? 0 : 2;
  return powerBelow ? 3 : 1;
}

}  // namespace HandbookShared
