/*
 * Holds the state of one family donation event and answers what its task list, reward boxes and
 * red dots ask. The configuration is JSON in the record's extradata, read into config on
 * construction and again with each later record; server states and answers replace the player's
 * state and the family totals. Box states, task rows and dots are computed from these on each
 * call, except for the donation dot's flag, which stays off once cleared. Take-award requests
 * queue their activity id class-wide, so that TakePending can match answers to requests in sending
 * order.
 */
#include "model/AllTogetherActivity.h"

#include <nlohmann/json.hpp>

#include "model/TaskStates.h"
#include "model/User.h"
#include "net/ClientNetManager.h"
#include "protocol/ExtendPB.h"
#include "protocol/activity/dynamic_activity.pb.h"
#include "protocol/ids/ActivityIds.h"
#include "qz/Logger.h"
#include "qz/Tools.h"
#include "tables/ActivityTables.h"

namespace Model {

namespace {

namespace M = PbID::Message;
using Json = nlohmann::json;

// Reads one field leniently: a missing, null or mistyped value gives the fallback, so one bad
// field does not cost the rest of the configuration. The library converts between number kinds
// without throwing: 2.7 read as int32_t gives 2, while the text "2" throws and gives the fallback.
template <class T>
T TogetherField(const Json& object, const char* key, T fallback) {
  const auto found = object.find(key);
  if (found == object.end() || found->is_null()) return fallback;
  try {
    return found->get<T>();
  } catch (const Json::exception&) {
    return fallback;
  }
}

// The overview row that gives a sub-type its times, level, picture and
// main type; 0 for none.
int32_t TogetherOverviewRow(int32_t subType) {
  // Sub-type 6 lands in the default with the unknown ones, but FillTaskRow never asks for it: it
  // fills that row from the constants below and the player's vitality.
  switch (subType) {
    case 1: return 20;
    case 2: return 4;
    case 3: return 23;
    case 4: return 22;
    case 5: return 21;
    case 7: return 29;
    case 8: return 24;
    case 9: return 25;
    default: return 0;
  }
}

// Picture and level limit for sub-type 6, which has no overview row to take them from.
constexpr const char* kVitalityPicture = "40";
constexpr int32_t kVitalityLevel = 8;

}  // namespace

AllTogetherActivity::AllTogetherActivity(const Pb::DynamicActivity& record) : DynamicActivity(record) {
  IsShowFamilyConcentricRed = true;
  // An error left by the base constructor must survive: ReadConfig returns an empty text on
  // success, and assigning that would erase it.
  if (!configError.empty()) return;
  configError = ReadConfig(record.extradata());
  for (MyTask_Config& task : config.Task_Config) {
    task.Name = GetLangStr(task.Name);
    task.Desc = GetLangStr(task.Desc);
  }
  config.des1 = GetLangStr(config.des1);
  config.des2 = GetLangStr(config.des2);
}

// Returns the fault as text, empty on success; an empty `extra` counts as success with a default
// configuration. The reset comes first because the lists below are only appended to, so a second
// reading would otherwise double them.
std::string AllTogetherActivity::ReadConfig(const std::string& extra) {
  config = AllTogetherConfig{};
  if (extra.empty()) return {};
  // With exceptions off, a syntax error gives a discarded value, which is not an object either, so
  // the next check covers both broken text and a wrong top-level kind.
  const Json root = Json::parse(extra, nullptr, false);
  if (!root.is_object()) return "extraData: not a JSON object";
  config.Submit_RewardId = TogetherField(root, "Submit_RewardId", 0);
  config.des1 = TogetherField(root, "des1", std::string());
  config.des2 = TogetherField(root, "des2", std::string());
  // The order of the boxes matters: GetDayGoalState finds box k at position k - 1 of this list,
  // not by its Nodeid.
  if (const auto boxes = root.find("AwardInfos"); boxes != root.end() && boxes->is_array())
    for (const Json& box : *boxes)
      if (box.is_object())
        config.AwardInfos.push_back({TogetherField(box, "Nodeid", 0), TogetherField(box, "RewardId", 0),
                                     TogetherField(box, "Activity_Num", 0)});
  if (const auto tasks = root.find("Task_Config"); tasks != root.end() && tasks->is_array())
    for (const Json& entry : *tasks) {
      if (!entry.is_object()) continue;
      MyTask_Config task;
      task.Id = TogetherField(entry, "Id", 0);
      task.Name = TogetherField(entry, "Name", std::string());
      task.Desc = TogetherField(entry, "Desc", std::string());
      task.Sub_type = TogetherField(entry, "Sub_type", 0);
      task.Award_num = TogetherField(entry, "Award_num", 0);
      task.Rate = TogetherField(entry, "Rate", 0);
      task.Team_double = TogetherField(entry, "Team_double", false);
      task.Complete_num = TogetherField(entry, "Complete_num", 0);
      task.Target_value = TogetherField(entry, "Target_value", 0);
      config.Task_Config.push_back(std::move(task));
    }
  // ReadRows takes text, so the array is dumped back to JSON for it. A fault in the reward rows is
  // logged and not returned: boxes and tasks stay usable and configError stays empty.
  if (const auto rewards = root.find("RewardConfig"); rewards != root.end() && rewards->is_object()) {
    std::string fault;
    const auto rows = rewards->find("RewardConfigs");
    if (rows != rewards->end() && rows->is_array())
      config.RewardConfig.RewardConfigs = eventrecords::ReadRows<Config::Game_Reward>(rows->dump(), fault);
    if (!fault.empty()) Qz::Logger::LogError(Qz::Format("activity {0}: reward rows: {1}", id, fault));
  }
  return {};
}

// ReadConfig has already reset config when it reports a fault, so after the logged error the
// activity has no boxes and no tasks, rather than its former ones.
void AllTogetherActivity::UpdateActivity(const Pb::DynamicActivity& record) {
  DynamicActivity::UpdateActivity(record);
  if (const std::string fault = ReadConfig(record.extradata()); !fault.empty())
    Qz::Logger::LogError(Qz::Format("activity {0}: the changed configuration does not read: {1}", id, fault));
}

// Replaces the totals, so families absent from `items` disappear. A protobuf map has no defined
// iteration order, so the total set here is exact for a single family and provisional for several,
// until FamilyItemsFromWire settles it.
void AllTogetherActivity::StoreFamilyItems(const google::protobuf::Map<int64_t, int32_t>& items) {
  familyItems.clear();
  familyItems.insert(items.begin(), items.end());
  // Until the wire says otherwise, the last entry the map yields.
  familyTotal_ = 0;
  for (const auto& [family, total] : items) familyTotal_ = total;
}

// The callback overwrites `last` with each entry, which leaves the final one. If family 7 with 300
// is sent before family 5 with 120, the total is 120, although the sorted familyItems ends with
// family 7.
void AllTogetherActivity::FamilyItemsFromWire(std::string_view bytes, std::initializer_list<int> path, int field) {
  int32_t last = 0;
  const bool found = ExtendPB::ForEachMapEntryOnWire(
      bytes, path, field, [&last](uint64_t, uint64_t value) { last = static_cast<int32_t>(value); });
  // An answer without the message of the path has no family items: 0.
  familyTotal_ = found ? last : 0;
}

void AllTogetherActivity::UpdateGlobalState(const Pb::DynamicActivityGlobalState& state) {
  DynamicActivity::UpdateGlobalState(state);
  Pb::FamilyUnityGlobalStateData global;
  // Bytes that do not parse leave the former totals in place.
  if (!global.ParseFromString(state.data())) return;
  // This order is needed: StoreFamilyItems sets a provisional total, which the wire reading then
  // overrides. The path is empty because the map is field 1 of the outermost message.
  StoreFamilyItems(global.familyitems());
  FamilyItemsFromWire(state.data(), {}, 1);
}

void AllTogetherActivity::UpdateUserState(const Pb::DynamicActivityUserState& state) {
  DynamicActivity::UpdateUserState(state);
  Pb::FamilyUnityUserState user;
  // Parsed into a local first, so that a failed parse cannot damage the state already held.
  if (user.ParseFromString(state.data())) m_userData = std::move(user);
}

void AllTogetherActivity::UpdateUnitySubmitItem(const Pb::FamilyUnitySubmitItem_Resp& response) {
  StoreFamilyItems(response.familyitems());
  // For an absent message protobuf returns a default one, so m_userData has a value from here on.
  m_userData = response.userstate();
  submit_reward = ExtendPB::ToOrderedPairs(response.submitreward());
}

void AllTogetherActivity::UpdateUnityTakeAward(const Pb::FamilyUnityAward_Resp& response) {
  m_userData = response.userstate();
  getitems = ExtendPB::ToOrderedPairs(response.getitems());
}

void AllTogetherActivity::UpdateFamilyUnityInfo(const Pb::GetFamilyUnityInfo_Res& response) {
  m_userData = response.userstate();
  // An answer without the family's state has no family items: the totals
  // are emptied.
  StoreFamilyItems(response.globalstate().familyitems());
}

Config::Ptr<Config::Game_Reward> AllTogetherActivity::GetRewardById(int32_t rewardId) const {
  return eventrecords::FindReward(config.RewardConfig.RewardConfigs, rewardId);
}

// The taken record is checked before the range, so a taken box stays taken even when the
// configuration does not list it. With thresholds 100 and 300 and a total of 150, box 1 gives 1,
// while box 2 and the unlisted box 3 give 2. A total equal to the threshold is enough.
int AllTogetherActivity::GetDayGoalState(int32_t k) const {
  if (m_userData && m_userData->rewardrecord().count(k)) return kBoxTaken;
  if (k < 1 || k > static_cast<int32_t>(config.AwardInfos.size())) return kBoxNotReached;
  return FamilyTotal() < config.AwardInfos[static_cast<size_t>(k - 1)].Activity_Num ? kBoxNotReached : kBoxCanTake;
}

std::vector<std::shared_ptr<Config::TaskAllTogether>> AllTogetherActivity::BuildTaskRows() const {
  std::vector<std::shared_ptr<Config::TaskAllTogether>> rows;
  rows.reserve(config.Task_Config.size());
  const int32_t vitality = TaskVitality();
  for (const MyTask_Config& task : config.Task_Config) {
    auto row = std::make_shared<Config::TaskAllTogether>();
    FillTaskRow(task, vitality, *row);
    rows.push_back(std::move(row));
  }
  return rows;
}

int32_t AllTogetherActivity::TaskVitality() {
  const auto& me = User::Me;
  return me && me->m_TaskDailyStateData ? me->m_TaskDailyStateData->Vitality : 0;
}

void AllTogetherActivity::FillTaskRow(const MyTask_Config& task, int32_t vitality, Config::TaskAllTogether& row) const {
  static const Config::Array<Config::Array<int32_t>> kNoTimes;
  row.id = task.Id;
  row.sub_type = task.Sub_type;
  row.award_num = task.Award_num;
  row.complete_num = task.Complete_num;
  row.team_double = task.Team_double;
  row.rate = task.Rate;
  row.target_value = task.Target_value;
  row.is_Done = false;
  // Only points at the chosen times; the copying is left to the comparison at the end, which
  // spares a reused row needless work.
  const Config::Array<Config::Array<int32_t>>* times = &kNoTimes;
  if (task.Sub_type == kVitalitySubType) {
    row.pic_path = kVitalityPicture;
    row.limit = kVitalityLevel;
    row.main_type = Config::Text();
    row.name = Qz::Format(task.Name, task.Target_value);
    row.desc = Qz::Format(task.Desc, task.Target_value);
    // Counts completions, not vitality: with a target of 60, a vitality of 75 gives 1 and 40 gives
    // 0. IsDone then compares this with complete_num, as for the other tasks.
    row.done_num = vitality >= task.Target_value ? 1 : 0;
  } else {
    row.name = task.Name;
    row.desc = task.Desc;
    // `row` may still hold another task's values, so these are reset before the lookup; a sub-type
    // without an overview row would otherwise keep them.
    row.limit = 0;
    row.pic_path = Config::Text();
    row.main_type = Config::Text();
    if (const int32_t overview = TogetherOverviewRow(task.Sub_type))
      if (const auto source = Config::ActivityOverview::GetItem(overview)) {
        times = &source->time;
        row.limit = source->limit;
        row.pic_path = source->pic_path;
        row.main_type = source->main_type;
      }
    row.done_num = 0;
    if (m_userData) {
      const auto done = m_userData->submittaskinfo().find(task.Id);
      if (done != m_userData->submittaskinfo().end()) row.done_num = done->second;
    }
  }
  // Arrays are copied whole: only when they differ.
  if (!(row.time == *times) || row.time.present() != times->present()) row.time = *times;
}

void AllTogetherActivity::SendFamilyUnitySubmitItem(int32_t num) const {
  Pb::FamilyUnitySubmitItem request;
  request.set_activityid(id);
  request.set_itemnum(num);
  ClientNetManager::SendPB(ClientType::Game, M::DynamicActivityFamilyUnitySubmitItem, request);
}

void AllTogetherActivity::SendFamilyUnityTakeAward(int32_t num) const {
  Pb::FamilyUnityTakeAward_Req request;
  request.set_activityid(id);
  request.set_index(num);
  // Queued before sending, so the id is in place whenever the answer comes. Requests for
  // activities 12 and then 15 make the first TakePending return 12.
  pendingTakeAward.push_back(id);
  ClientNetManager::SendPB(ClientType::Game, M::DramaicActivityFamilyUnityTakeAward, request);
}

void AllTogetherActivity::GetFamilyUnityInfo() const {
  Pb::GetFamilyUnityInfo_Req request;
  request.set_activityid(id);
  ClientNetManager::SendPB(ClientType::Game, M::DynamicActivityFamilyUnityGetUserInfo, request);
}

// Removes the id it returns, so it must be called once per answer; a second call would use up the
// id of the next request.
std::optional<int32_t> AllTogetherActivity::TakePending() {
  if (pendingTakeAward.empty()) return std::nullopt;
  const int32_t owner = pendingTakeAward.front();
  pendingTakeAward.pop_front();
  return owner;
}

// Stops at the first record with the id; if that record is of another kind, the cast makes the
// result null.
std::shared_ptr<AllTogetherActivity> AllTogetherActivity::Find(int32_t activityId, const Registry* registry) {
  if (!registry) return nullptr;
  for (const auto& record : *registry)
    if (record && record->id == activityId) return std::dynamic_pointer_cast<AllTogetherActivity>(record);
  return nullptr;
}

bool AllTogetherActivity::CheckFamilyConcentricActivityRed(int32_t activityId, const Registry* registry) {
  if (!registry) return false;
  return CheckFamilyConcentricActivityRed(Find(activityId, registry).get());
}

// Asking can change the state: a loaded player state with a family but no items clears the flag. A
// missing state or family returns before that, so the dot can still appear once they arrive.
bool AllTogetherActivity::CheckFamilyConcentricActivityRed(AllTogetherActivity* activity) {
  if (!activity || !activity->IsShowFamilyConcentricRed) return false;
  if (!activity->m_userData || activity->m_userData->familyid() <= 0) return false;
  if (activity->m_userData->actitemnum() > 0) return true;
  activity->IsShowFamilyConcentricRed = false;
  return false;
}

bool AllTogetherActivity::CheckRewardOrRed() const {
  if (!m_userData) return false;
  const double now = Qz::Tools::ServerTime();
  // Both ends count: with an end of 1000 and a removal of 2000, the times 1000 and 2000 still
  // pass.
  if (now < static_cast<double>(endTime) || now > static_cast<double>(removeTime)) return false;
  for (int32_t k = 1; k <= static_cast<int32_t>(config.AwardInfos.size()); ++k)
    if (GetDayGoalState(k) == kBoxCanTake) return true;
  return false;
}

bool AllTogetherActivity::CheckAllTogetherActivity(int32_t activityId, const Registry* registry) {
  if (!registry) return false;
  if (CheckFamilyConcentricActivityRed(activityId, registry)) return true;
  const auto activity = Find(activityId, registry);
  return activity && activity->CheckRewardOrRed();
}

// Lit until the end time while a task within the player's level has completions left. Without a
// user the level is 0, so only tasks with a limit of 0 or less can count.
bool AllTogetherActivity::CheckAllTogetherActivityOrRed(int32_t activityId, const Registry* registry) {
  const auto activity = Find(activityId, registry);
  if (!activity || Qz::Tools::ServerTime() > static_cast<double>(activity->endTime)) return false;
  const int32_t level = User::Me ? User::Me->Lv() : 0;
  for (const auto& row : activity->BuildTaskRows())
    if (level >= row->limit && row->done_num < row->complete_num) return true;
  return false;
}

}  // namespace Model
