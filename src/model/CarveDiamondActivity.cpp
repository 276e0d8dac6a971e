/*
 * Keeps one team event in step with the server: it parses the JSON configuration, folds task
 * states into the goal groups' finished counts, sends the player's requests and answers the red
 * dots. The constructor reads the configuration; UpdateUserState and UpdateActivityTaskState then
 * feed taskManager and recount the groups, and the red dots read those counts and states. taskRows
 * carries a second copy of the task rows for the task manager, so ReadConfig renews it together
 * with the configuration. The Send methods change no local state.
 */
#include "model/CarveDiamondActivity.h"

#include <nlohmann/json.hpp>

#include "model/ActivityJson.h"
#include "net/ClientNetManager.h"
#include "protocol/activity/dynamic_activity.pb.h"
#include "protocol/ids/ActivityIds.h"
#include "qz/Logger.h"

namespace Model {

namespace {

namespace M = PbID::Message;
using Json = nlohmann::json;

// A missing, null or wrongly typed value gives the fallback, so one bad field does not cost the
// rest of the configuration. For an int32_t, the JSON number 2.7 reads as 2, while the string "2"
// makes get throw and yields the fallback.
template <class T>
T CarveField(const Json& object, const char* key, T fallback) {
  const auto found = object.find(key);
  if (found == object.end() || found->is_null()) return fallback;
  try {
    return found->get<T>();
  } catch (const Json::exception&) {
    return fallback;
  }
}

}  // namespace

// Answers row lookups from its own copy of the rows. ReadConfig refills that copy in place, so the
// task manager keeps the same object through a change of configuration.
class CarveDiamondActivity::TaskRows : public DynamicActivity {
 public:
  Config::Ptr<Config::Task> GetTaskById(int32_t taskId) const override {
    return eventrecords::FindTask(rows, taskId);
  }
  Config::Ptr<Config::TaskLimit> GetTaskLimitById(int32_t limitId) const override {
    return eventrecords::FindTaskLimit(rows, limitId);
  }
  ActivityTaskConfig rows;
};

// taskManager is built from taskRows, and members are initialised in the order the class declares
// them, so taskRows has to stay declared ahead of it.
CarveDiamondActivity::CarveDiamondActivity(const Pb::DynamicActivity& record)
    : DynamicActivity(record), taskRows(std::make_shared<TaskRows>()), taskManager(taskRows) {
  // A fault noted while the base was built is kept, and the extra data is left unread.
  if (!configError.empty()) return;
  configError = ReadConfig(record.extradata());
  InitLocalization();
}

// The held configuration is dropped before the text is looked at, so a faulty text leaves defaults
// and no groups, not the former values. The returned fault covers just a text that is no JSON
// object; lesser faults fall back or are logged.
std::string CarveDiamondActivity::ReadConfig(const std::string& extra) {
  config = CarveDiamondConfig{};
  if (taskRows) taskRows->rows = {};
  // A record without extra data is no fault; it simply has no groups, tasks or rewards.
  if (extra.empty()) return {};
  // The false argument turns parse exceptions off. Malformed text then gives a discarded value,
  // which is_object() rejects below.
  const Json root = Json::parse(extra, nullptr, false);
  if (!root.is_object()) return "extraData: not a JSON object";
  config.MaxTeamMemCount = CarveField(root, "MaxTeamMemCount", 0);
  config.AtLeastGroupCount = CarveField(root, "AtLeastGroupCount", 0);
  config.Desc = CarveField(root, "Desc", std::string());
  if (const auto groups = root.find("GoalGroups"); groups != root.end() && groups->is_array()) {
    for (const Json& entry : *groups) {
      if (!entry.is_object()) continue;
      TargetGroup group;
      group.AtLeastCount = CarveField(entry, "AtLeastCount", 0);
      group.Name = CarveField(entry, "Name", std::string());
      group.Icon = CarveField(entry, "Icon", std::string());
      group.AwardId = CarveField(entry, "AwardId", 0);
      group.isGet = CarveField(entry, "isGet", false);
      // This value lasts until the next recount, which overwrites it from the task states.
      group.complateCount = CarveField(entry, "complateCount", 0);
      if (const auto goals = entry.find("TaskGoals"); goals != entry.end() && goals->is_array())
        for (const Json& goal : *goals)
          if (goal.is_object())
            group.TaskGoals.push_back({CarveField(goal, "TaskId", 0), CarveField(goal, "AddRate", 0.0f)});
      config.GoalGroups.push_back(std::move(group));
    }
  }
  std::string fault;
  if (const auto tasks = root.find("TaskCfg"); tasks != root.end() && tasks->is_object()) {
    config.TaskCfg.TaskConfigs =
        eventrecords::ReadRows<Config::Task>(activityjson::ArrayText(*tasks, "TaskConfigs"), fault);
    config.TaskCfg.TargetConfigs =
        eventrecords::ReadRows<Config::TaskLimit>(activityjson::ArrayText(*tasks, "TargetConfigs"), fault);
  }
  if (const auto rewards = root.find("RewardCfg"); rewards != root.end() && rewards->is_object())
    config.RewardCfg.RewardConfigs =
        eventrecords::ReadRows<Config::Game_Reward>(activityjson::ArrayText(*rewards, "RewardConfigs"), fault);
  // Row faults are logged and not returned, so the configuration still counts as read.
  if (!fault.empty()) Qz::Logger::LogError(Qz::Format("activity {0}: rows of the configuration: {1}", id, fault));
  // Has to follow the filling of TaskCfg; copied earlier, the task manager's lookups would run
  // over empty rows.
  if (taskRows) taskRows->rows = config.TaskCfg;
  return {};
}

// Overwrites the text ids in place. A second run over the same configuration would hand the
// translated texts to GetLangStr as if they were ids.
void CarveDiamondActivity::InitLocalization() {
  config.Desc = GetLangStr(config.Desc);
  for (TargetGroup& group : config.GoalGroups) group.Name = GetLangStr(group.Name);
  eventrecords::InitTaskAndTargetLocalization(*this, config.TaskCfg);
}

void CarveDiamondActivity::UpdateActivity(const Pb::DynamicActivity& record) {
  DynamicActivity::UpdateActivity(record);
  // The fault is logged and not stored in configError, unlike in the constructor.
  if (const std::string fault = ReadConfig(record.extradata()); !fault.empty())
    Qz::Logger::LogError(Qz::Format("activity {0}: the changed configuration does not read: {1}", id, fault));
}

void CarveDiamondActivity::UpdateGlobalState(const Pb::DynamicActivityGlobalState& state) {
  DynamicActivity::UpdateGlobalState(state);
  Pb::DynMillionDiamondGlobalState global;
  // A state that does not decode leaves the former rate in place.
  if (global.ParseFromString(state.data())) totalRate = global.totalrate();
}

void CarveDiamondActivity::UpdateUserState(const Pb::DynamicActivityUserState& state) {
  DynamicActivity::UpdateUserState(state);
  Pb::DynActMillionDiamondUserState user;
  // Returns before the tasks, flags and rates are touched, so they keep their last good values.
  if (!user.ParseFromString(state.data())) {
    Qz::Logger::LogError(Qz::Format("activity {0}: the user state does not decode", id));
    return;
  }
  // Task states go in before the recount further down, which reads them back from the manager.
  for (const Pb::TaskState& task : user.taskstates()) taskManager.AddOrUpdateTask(task);
  const int groups = static_cast<int>(config.GoalGroups.size());
  if (user.grouptakenstate_size() > groups)
    Qz::Logger::Log(Qz::Format("activity {0}: {1} taken flags for {2} goal groups; the surplus is ignored", id,
                               user.grouptakenstate_size(), groups));
  // Bounded on both sides: four flags for three groups set groups 0 to 2, and two flags for three
  // groups leave the third group's flag as it was.
  for (int k = 0; k < user.grouptakenstate_size() && k < groups; ++k)
    config.GoalGroups[static_cast<size_t>(k)].isGet = user.grouptakenstate(k);
  UpdateGroupTasksComplateCount();
  baseRate = user.baserate();
  teamRealRate = user.realrate();
  teamMemCount = user.teammemcount();
  isTakenDiamond = user.istaken();
}

// Tasks the notice does not name keep their state in the manager, so the recount still covers
// whole groups.
void CarveDiamondActivity::UpdateActivityTaskState(const Pb::DynamicActivity_TaskStateChanged_Notify& notice) {
  for (const Pb::TaskState& task : notice.taskstates()) taskManager.AddOrUpdateTask(task);
  UpdateGroupTasksComplateCount();
}

// Serves callers that hold the activity; the task manager's own lookups go to TaskRows.
Config::Ptr<Config::Task> CarveDiamondActivity::GetTaskById(int32_t taskId) const {
  return eventrecords::FindTask(config.TaskCfg, taskId);
}

Config::Ptr<Config::TaskLimit> CarveDiamondActivity::GetTaskLimitById(int32_t limitId) const {
  return eventrecords::FindTaskLimit(config.TaskCfg, limitId);
}

Config::Ptr<Config::Game_Reward> CarveDiamondActivity::GetRewardById(int32_t rewardId) const {
  return eventrecords::FindReward(config.RewardCfg.RewardConfigs, rewardId);
}

int32_t CarveDiamondActivity::TaskStateOf(int32_t taskId) const {
  const auto task = taskManager.GetTask(taskId);
  return task ? static_cast<int32_t>(task->TaskState) : 0;
}

// Counts from zero each time, so it can be repeated freely. Goals in states 3, 4 and 5 give 2; a
// task the manager does not hold reads as 0 and is not counted.
void CarveDiamondActivity::UpdateGroupTasksComplateCount() {
  for (TargetGroup& group : config.GoalGroups) {
    int32_t done = 0;
    for (const TaskGoal& goal : group.TaskGoals)
      if (TaskStateOf(goal.TaskId) > Task::任务进行中) ++done;
    group.complateCount = done;
  }
}

// totalRate is not part of this notice; it arrives with the global state.
void CarveDiamondActivity::UpdateRate(const Pb::DynamicActivity_MillionDiamond_RateChanged_Notify& notice) {
  baseRate = notice.baserate();
  teamRealRate = notice.realrate();
}

// Indices are zero-based: with three groups, 2 is accepted while 3 and -1 are refused.
bool CarveDiamondActivity::UpdateGroupTakenState(int32_t conIndex) {
  if (conIndex < 0 || conIndex >= static_cast<int32_t>(config.GoalGroups.size())) {
    Qz::Logger::LogError(Qz::Format("activity {0}: goal group {1} is not one of its {2}; ignored", id, conIndex,
                                    config.GoalGroups.size()));
    return false;
  }
  config.GoalGroups[static_cast<size_t>(conIndex)].isGet = true;
  return true;
}

bool CarveDiamondActivity::IsHaveThisPlayerInTeam(int64_t playerId) const {
  for (const auto& member : TeamMem)
    if (member.user().roleid() == playerId) return true;
  return false;
}

void CarveDiamondActivity::SendGetTeamMemInfo() const {
  Pb::DynamicActivity_MillionDiamond_GetTeamInfo request;
  request.set_activityid(id);
  ClientNetManager::SendPB(ClientType::Game, M::DynamicActivityMillionDiamondGetTeamInfo, request);
}

// The index is sent unchecked and isGet stays as it is; UpdateGroupTakenState is what marks the
// group as taken.
void CarveDiamondActivity::SendGetGroupReward(int32_t index) const {
  Pb::DynamicActivity_MillionDiamond_TakeGroupBonuse request;
  request.set_activityid(id);
  request.set_conindex(index);
  ClientNetManager::SendPB(ClientType::Game, M::DynamicActivityMillionDiamondTakeGroupBonuse, request);
}

// isTakenDiamond is not set here; UpdateUserState brings it.
void CarveDiamondActivity::SendGetMillionDiamond() const {
  Pb::DynamicActivity_MillionDiamond_TakeDiamond request;
  request.set_activityid(id);
  ClientNetManager::SendPB(ClientType::Game, M::DynamicActivityMillionDiamondTakeDiamond, request);
}

void CarveDiamondActivity::SendInviteJoinTeam(int64_t userId) const {
  Pb::DynamicActivity_MillionDiamond_InviteJoinTeam request;
  request.set_activityid(id);
  request.set_userid(userId);
  ClientNetManager::SendPB(ClientType::Game, M::DynamicActivityMillionDiamondInviteJoinTeam, request);
}

// The first record with the id decides. If it is another kind of activity the cast gives null and
// the search ends there.
std::shared_ptr<CarveDiamondActivity> CarveDiamondActivity::Find(int32_t activityId, const Registry* registry) {
  if (!registry) return nullptr;
  for (const auto& record : *registry)
    if (record && record->id == activityId) return std::dynamic_pointer_cast<CarveDiamondActivity>(record);
  return nullptr;
}

// True while some group is complete but its reward not taken. A group asking for 2 tasks lights up
// at complateCount 2 and goes out once isGet is set.
bool CarveDiamondActivity::GetSurveyOrRed(int32_t activityId, const Registry* registry) {
  const auto activity = Find(activityId, registry);
  if (!activity) return false;
  for (const TargetGroup& group : activity->config.GoalGroups)
    if (activity->GroupComplete(group) && !group.isGet) return true;
  return false;
}

// Looks for tasks ready to be handed in; one already done no longer lights the dot.
bool CarveDiamondActivity::GetOtherTaskMidOrRed(int32_t activityId, int32_t index, const Registry* registry) {
  const auto activity = Find(activityId, registry);
  if (!activity || index < 0 || index >= static_cast<int32_t>(activity->config.GoalGroups.size())) return false;
  for (const TaskGoal& goal : activity->config.GoalGroups[static_cast<size_t>(index)].TaskGoals)
    if (activity->TaskStateOf(goal.TaskId) == Task::任务可提交) return true;
  return false;
}

// Groups 0 and 1 are the ones asked for tasks to hand in. If there is no second group, the range
// check answers false.
bool CarveDiamondActivity::GetCarveDiamondActivityOrRed(int32_t activityId, const Registry* registry) {
  if (!registry) return false;
  return GetSurveyOrRed(activityId, registry) || GetOtherTaskMidOrRed(activityId, 0, registry) ||
         GetOtherTaskMidOrRed(activityId, 1, registry);
}

}  // namespace Model
