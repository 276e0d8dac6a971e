/*
 * Keeps the dynamic activities by id, answers lookups from them and turns incoming notices into
 * view updates. Additions and removals change the list first and raise the view update afterwards,
 * so views read the finished list. Time-limited notices are not stored but handed straight to the
 * views. The comparisons at the end decide from kind and payload whether two such notices mean the
 * same activity.
 */
#include "home/NDCActivity.h"

#include "engine/core/ComponentRegistry.h"
#include "model/Task.h"
#include "net/NetDataControllerManager.h"
#include "protocol/activity/activity_records.pb.h"
#include "protocol/boss/boss_records.pb.h"
#include "qz/Logger.h"

void NDCActivity::Register() {
  const engine::ComponentType* known = engine::ComponentRegistry::Find("NDCActivity");
  // An entry that is known but not marked registered does not stop the registration.
  if (known && known->registered) return;
  engine::ComponentRegistry::Register<NDCActivity>("NDCActivity");
}

NDCActivity::NDCActivity() { Receive(ApplyChatBattleTimes::kGuildBattleTimes, &NDCActivity::AnswerGuildBattleTimes); }

void NDCActivity::AnswerGuildBattleTimes(ApplyChatBattleTimes* times) const {
  if (times) *times = guildBattle;
}

NDCActivity* NDCActivity::Instance() {
  NetDataController* controller = NetDataControllerManager::Singleton().GetModel(NDCType::NDCActivity);
  // The cast gives null both when the manager has no controller and when it holds one of another
  // class, so callers must test the result.
  return dynamic_cast<NDCActivity*>(controller);
}

std::shared_ptr<Model::DynamicActivity> NDCActivity::FindDynamicActivity(int32_t id) const {
  for (const auto& activity : dynamicActivities)
    if (activity && activity->id == id) return activity;
  return nullptr;
}

std::vector<int32_t> NDCActivity::ContinuousRechargeIds(int32_t id) const {
  const auto found = rechargeAwards.find(id);
  return found == rechargeAwards.end() ? std::vector<int32_t>{} : found->second;
}

// Merges a batch into the list, keeping places. With ids 3 and 5 kept, a batch of 5 and 8 gives 3,
// the new 5, then 8. Whoever holds the old 5 keeps the old object and must look the id up again.
// The views are updated once per batch, even an empty one.
void NDCActivity::RecNewDynamicActivities(const std::vector<std::shared_ptr<Model::DynamicActivity>>& activities) {
  for (const auto& activity : activities) {
    if (!activity) continue;
    bool replaced = false;
    for (auto& kept : dynamicActivities)
      if (kept && kept->id == activity->id) {
        kept = activity;
        replaced = true;
      }
    if (!replaced) dynamicActivities.push_back(activity);
  }
  UpdateView(kInitDynamicActivity);
}

void NDCActivity::RecRemoveDynamicActivity(int32_t id) {
  // Empty entries are swept out along with the id, and the views are updated even if nothing
  // matched.
  std::erase_if(dynamicActivities, [id](const auto& activity) { return !activity || activity->id == id; });
  UpdateView(kInitDynamicActivity);
}

void NDCActivity::RecTimelimitActivityOpen(const Pb::Activity_Open_Notify& notice) {
  UpdateView(kTimelimitActivityOpen, notice);
}

void NDCActivity::RecTimelimitActivityClose(const Pb::Activity_Closed_Notify& notice) {
  UpdateView(kTimelimitActivityClose, notice);
}

void NDCActivity::RecActivityDatas(const Pb::Activity_GetOpenDatas_Response& response) {
  UpdateView(kTimelimitActivityRecvAll, response);
}

void NDCActivity::SendGetTimelimitActivity() {
  ++listRequests;
  Qz::Logger::Log("SendGetTimelimitActivity");
}

namespace {

constexpr int32_t kNdcWorldBoss = 21;
constexpr int32_t kNdcAirDrop = 25;

bool NdcSameByKindAlone(int32_t type) { return type == 24 || type == 27 || type == 29 || type == 35; }

int32_t NdcOpenBossId(const std::string& data) {
  Pb::WorldBoss_OpenData boss;
  // A payload that does not parse reads as id 0.
  return boss.ParseFromString(data) ? boss.bossdata().bossid() : 0;
}

int32_t NdcDropNpc(const std::string& data) {
  Pb::AirDrop_OpenData drop;
  return drop.ParseFromString(data) ? drop.npcid() : 0;
}

}  // namespace

bool NDCActivity::CompareLimitActivity(const Pb::Activity_Open_Notify& open, const Pb::Activity_Closed_Notify& closed) {
  if (open.type() != closed.type() || open.type() > 35) return false;
  if (NdcSameByKindAlone(open.type())) return true;
  if (open.type() == kNdcWorldBoss) {
    // A closing boss notice carries a different message from an opening one, with the boss id at
    // its top level, so it is parsed here. Air drops use the same message both ways.
    Pb::WorldBoss_CloseData gone;
    return gone.ParseFromString(closed.data()) && NdcOpenBossId(open.data()) == gone.bossid();
  }
  if (open.type() == kNdcAirDrop) return NdcDropNpc(open.data()) == NdcDropNpc(closed.data());
  return false;
}

bool NDCActivity::CompareLimitActivity(const Pb::Activity_Open_Notify& shown, const Pb::Activity_Open_Notify& again) {
  if (shown.type() != again.type() || shown.type() > 35) return false;
  if (NdcSameByKindAlone(shown.type())) return true;
  // Both notices are opening ones here, so the same reader serves both payloads.
  if (shown.type() == kNdcWorldBoss) return NdcOpenBossId(shown.data()) == NdcOpenBossId(again.data());
  if (shown.type() == kNdcAirDrop) return NdcDropNpc(shown.data()) == NdcDropNpc(again.data());
  return false;
}
