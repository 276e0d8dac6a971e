// The main map's NPC conditions (tasks and hours of the sky clock) and the
// family-battle flags and circles.
#include <algorithm>

#include "actors/CharacterManager.h"
#include "boot/loader/BundleLoader.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneObjectTemplate.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/sky/SkyWeather.h"
#include "model/TaskManager.h"
#include "model/User.h"
#include "net/Messenger.h"
#include "protocol/activity/NDCActivity.h"
#include "qz/Tools.h"
#include "tables/FamilyTables.h"
#include "tables/MapTables.h"
#include "tables/NpcTables.h"
#include "tables/TaskTables.h"
#include "world/FamilyBattleFort.h"
#include "world/MainMapScene.h"

namespace {

constexpr const char* kDecorBundle = "objects_building";

// Null until the player record and its task manager both exist; each condition type below decides
// for itself what that absence means.
const Model::TaskManager* Tasks() {
  const Model::User* me = Model::User::Me.get();
  return me ? me->m_TaskManager.get() : nullptr;
}

bool CityOnMap(int32_t cityId, int32_t mapId) {
  const auto city = Config::CityData::GetCityData(cityId);
  return city && city->map_id == mapId;
}

// Coordinates absent from a short or empty row read as 0, so {3, 5} becomes (3, 5, 0).
engine::Vector3 At(const Config::Array<float>& v) {
  return {v.size() > 0 ? v[0] : 0, v.size() > 1 ? v[1] : 0, v.size() > 2 ? v[2] : 0};
}

}  // namespace

// --- Conditions ---

bool MainMapScene::HourInWindows(const Config::Array<int32_t>& row, int32_t hour) {
  // Index 0 holds the condition type, so the from/to pairs start at 1 and an unpaired last value
  // is ignored. Both ends are inclusive: {type, 6, 8, 20, 22} matches hours 6, 8 and 21 but not 9.
  // A window whose start exceeds its end matches no hour.
  for (size_t i = 1; i + 1 < row.size(); i += 2)
    if (row[i] <= hour && hour <= row[i + 1]) return true;
  return false;
}

// Judges one row: its first value selects the rule, its second is the task id or plot number the
// rule compares. Empty rows and unknown types pass, so they never keep an NPC away.
bool MainMapScene::CheckMeetCondition(const Config::Array<int32_t>& conditions) {
  if (conditions.size() == 0) return true;
  const Model::TaskManager* tasks = Tasks();
  const int32_t value = conditions.size() > 1 ? conditions[1] : 0;
  switch (conditions[0]) {
    case kTaskComplete: return tasks && tasks->CheckTaskComplate(value);
    // Without a task manager the negative rules pass and kTaskComplete fails, as if the player had
    // finished nothing and held nothing.
    case kTaskNotComplete: return !tasks || !tasks->CheckTaskComplate(value);
    case kTaskNotHeld: return !tasks || !tasks->CommonTasksDataDic.ContainsKey(value);
    case kPlotNotHeld: {
      if (!tasks) return true;
      // A single held task of that plot is enough to fail; entries without a config are passed
      // over.
      for (const auto& [id, task] : tasks->CommonTasksDataDic)
        if (task && task->TaskConfig && task->TaskConfig->plot == value) return false;
      return true;
    }
    case kOutsideHours: {
      engine::SkyWeather* sky = engine::SkyWeather::instance();
      // The whole row goes in because HourInWindows skips the type itself. With no sky there is no
      // hour to test and the rule passes.
      return !sky || !HourInWindows(conditions, sky->hour());
    }
    default: return true;
  }
}

bool MainMapScene::CheckCondition(const Config::NPCData& npcData) {
  if (!Model::User::Me) {
    // Answered once the player record exists, and the answer applied to the
    // NPC then: the "true" given now shows an NPC whose conditions fail, and
    // an answer worked out later but never applied would leave it shown
    // until the next task or hour change.
    if (std::find(npcsAwaitingUser.begin(), npcsAwaitingUser.end(), npcData.tesk_id) == npcsAwaitingUser.end())
      npcsAwaitingUser.push_back(npcData.tesk_id);
    // One routine serves every waiting NPC; later calls only add their id to the list, once each.
    if (waitUserRoutine.empty()) waitUserRoutine = StartRoutine(WaitUserForConditions());
    return true;
  }
  // Rows combine with "and": the first failing row decides, and an NPC without rows passes.
  for (const auto& row : npcData.npc_condition)
    if (!CheckMeetCondition(row)) return false;
  return true;
}

// Looks for the player record every 0.1 seconds, then answers the queued NPCs by hiding or showing
// them, without creating or removing any.
engine::Routine MainMapScene::WaitUserForConditions() {
  while (!Model::User::Me) co_await engine::WaitForSeconds(0.1f);
  // Emptied before the checks, so a CheckCondition that has to queue again can start a new wait.
  waitUserRoutine = {};
  std::vector<int32_t> waiting;
  // The ids move to a local list because CheckCondition may append to npcsAwaitingUser while they
  // are being walked.
  waiting.swap(npcsAwaitingUser);
  for (int32_t id : waiting) {
    const auto row = Config::NPCData::GetNPCData(id);
    NPC* npc = CharacterManager::Singleton().GetNpcById(id);
    // Only an NPC that still has both its table row and its actor is updated; either may be gone
    // after the wait.
    if (row && npc) npc->SetIsNeedHide(!CheckCondition(*row));
  }
}

// Files the NPC under the type of each of its rows, so a task or hour change re-evaluates only the
// NPCs that depend on it.
void MainMapScene::AddConditionNpc(const Config::Ptr<Config::NPCData>& npcData) {
  for (const auto& row : npcData->npc_condition) {
    if (row.size() == 0) continue;
    // Once per condition row: a row listed twice under a type is checked twice.
    conditionNpcs[row[0]].push_back(npcData);
  }
}

bool MainMapScene::CheckNpcCondition(const Config::Ptr<Config::NPCData>& npcData) {
  if (!npcData || npcData->npc_condition.size() == 0) return true;
  // Filed before the check and whatever its answer, since a later change can turn either answer
  // round.
  AddConditionNpc(npcData);
  return CheckCondition(*npcData);
}

// Brings the actor in line with the conditions: a failing NPC is removed from the registry, a
// passing one is created if it is absent. It evaluates all rows, not just those of the type that
// changed.
void MainMapScene::DoNpcBaseCondition(const Config::NPCData& npc) {
  const bool met = CheckCondition(npc);
  CharacterManager& registry = CharacterManager::Singleton();
  NPC* actor = registry.GetNpcById(npc.tesk_id);
  if (!met) {
    if (actor) registry.ClearNpc(npc.tesk_id);
    return;
  }
  if (!actor) {
    actor = registry.CreateLocalNpc(npc);
    if (!actor) return;
    actor->LoadModel();
  }
  // Also undoes the hiding that WaitUserForConditions may have applied to an actor that already
  // existed.
  actor->SetIsNeedHide(false);
}

// Covers the four task-driven types; hour windows are left to OnHourChange. An NPC filed under two
// of them is evaluated twice, with the second pass finding the actor already settled.
void MainMapScene::OnTaskChange() {
  for (int32_t type : {kTaskComplete, kTaskNotComplete, kTaskNotHeld, kPlotNotHeld}) {
    const auto found = conditionNpcs.find(type);
    if (found == conditionNpcs.end()) continue;
    // A removal or creation must not disturb the walk.
    const auto rows = found->second;
    for (const auto& row : rows) DoNpcBaseCondition(*row);
  }
}

void MainMapScene::OnHourChange() {
  const auto found = conditionNpcs.find(kOutsideHours);
  if (found == conditionNpcs.end()) return;
  // Copied for the same reason as in OnTaskChange.
  const auto rows = found->second;
  for (const auto& row : rows) DoNpcBaseCondition(*row);
}

void MainMapScene::SubscribeConditionChanges() {
  listener.AddListener<>(Model::TaskManager::kTaskChangeEvent,
                         Messenger::Callback<>(this, &MainMapScene::OnTaskChange));
  if (engine::SkyWeather* sky = engine::SkyWeather::instance()) {
    sky->onHourChanged += engine::Delegate<void()>(this, &MainMapScene::OnHourChange);
    // The sky is remembered so that the handler is later taken off the same object it was added
    // to, whatever instance() returns by then.
    hourSky_ = engine::Ref<engine::Component>(sky);
  }
}

void MainMapScene::UnsubscribeConditionChanges() {
  // A null reference casts to null, so this does nothing when no sky was subscribed. The task
  // listener is not touched here.
  if (auto* sky = dynamic_cast<engine::SkyWeather*>(hourSky_.get()))
    sky->onHourChanged -= engine::Delegate<void()>(this, &MainMapScene::OnHourChange);
  hourSky_ = {};
}

// --- Family battle ---

void MainMapScene::OnGuildBattleUpdate() {
  if (familyBattleInited) {
    CheckFamilyBattleCircles();
    return;
  }
  // Set before loading starts, so updates arriving during the load only re-check the circles and
  // do not build a second set.
  familyBattleInited = true;
  familyBattleHolder = engine::Ref<engine::SceneObject>(engine::SceneObject::Create("FamilyBattleObjects"));
  StartRoutine(LoadFamilyBattleObjects());
}

// Loads the templates one after another, then places the forts and rebirth circles whose city lies
// on this map. The load callbacks write to locals by reference, which stay alive in the
// coroutine's frame across each wait.
engine::Routine MainMapScene::LoadFamilyBattleObjects() {
  std::shared_ptr<engine::SceneObjectTemplate> flag, red, blue;
  {
    auto load = BundleLoader::LoadAssetAsync(kDecorBundle, "zhoudouqizhi", [&flag](std::shared_ptr<engine::Asset> a) {
      flag = std::dynamic_pointer_cast<engine::SceneObjectTemplate>(a);
    });
    co_await load;
  }
  {
    auto load = BundleLoader::LoadAssetAsync(kDecorBundle, "FX_zd_quan_R", [&red](std::shared_ptr<engine::Asset> a) {
      red = std::dynamic_pointer_cast<engine::SceneObjectTemplate>(a);
    });
    co_await load;
  }
  {
    auto load = BundleLoader::LoadAssetAsync(kDecorBundle, "FX_zd_quan_B", [&blue](std::shared_ptr<engine::Asset> a) {
      blue = std::dynamic_pointer_cast<engine::SceneObjectTemplate>(a);
    });
    co_await load;
  }
  // Read only after the last wait, because the holder may have been destroyed meanwhile; without
  // it the objects would have no parent.
  engine::SceneObject* holder = familyBattleHolder.get();
  if (!holder || !mapConfig) co_return;
  const int32_t mapId = mapConfig->map_id;
  // A template that failed to load leaves its pointer null and only its own objects are left out.
  if (flag) {
    for (const auto& [fortId, fort] : Config::FamilyBattle::FortsByFortIdDic) {
      if (!fort || !CityOnMap(fort->CityId, mapId)) continue;
      engine::SceneObject* object = engine::Instantiate(*flag, holder);
      object->SetPosition(At(fort->Pos));
      object->AddComponent<FamilyBattleFort>()->fort = fort;
      // Just the ring child joins the switched list, so the flag itself stays visible when the
      // circles are hidden.
      if (engine::SceneObject* ring = object->FindChild("huan", true))
        familyBattleCircles.emplace_back(ring);
    }
  }
  if (blue) {
    for (const auto& [cityId, reborn] : Config::FamilyBattle::RebornDataByCityDic) {
      if (!reborn || !CityOnMap(cityId, mapId)) continue;
      engine::SceneObject* circle = engine::Instantiate(*blue, holder);
      Qz::Tools::ChangeLayers(circle, "Effect");
      circle->SetPosition(At(reborn->RebornPos) + engine::Vector3{0, 0.1f, 0});
      // Scaled in the ground plane only: a Radius2 of 10 gives a scale of 2, while the height
      // stays 1.
      circle->SetLocalScale({reborn->Radius2 / 5, 1, reborn->Radius2 / 5});
      familyBattleCircles.emplace_back(circle);
    }
  }
  // Gives the new circles their state at once instead of leaving them as instantiated until the
  // next battle update.
  CheckFamilyBattleCircles();
}

void MainMapScene::CheckFamilyBattleCircles() {
  // Destroyed circles go first, so that front() below refers to a living object.
  std::erase_if(familyBattleCircles, [](const engine::Ref<engine::SceneObject>& c) { return !c; });
  if (familyBattleCircles.empty()) return;
  Player* me = CharacterManager::Singleton().myCharacter.get();
  const bool show = NDCActivity::GuildBattleOpen && me && me->IsInFamilyBattle();
  // The first circle stands for the whole list.
  if (familyBattleCircles.front()->activeSelf() == show) return;
  for (const auto& circle : familyBattleCircles) circle->SetActive(show);
}
