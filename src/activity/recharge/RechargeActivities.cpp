/*
 * Builds three kinds of activity from the JSON text carried in an activity record, and answers
 * whether a reward in them is waiting to be claimed. Register gives NDCActivity one factory per
 * kind; the constructor that a factory runs reads the tables and leaves any fault it finds in
 * configError. Progress comes separately, through user-state messages: accumulated recharge feeds
 * it to its own task manager, while continuous recharge writes it to a dictionary on the
 * NDCActivity controller, so its checks read both its own configuration and that shared
 * dictionary. The gacha kind here holds only its pool and its reward table.
 */
#include "activity/recharge/RechargeActivities.h"

#include <nlohmann/json.hpp>

#include "boot/sdk/SDKInterface.h"
#include "model/Task.h"
#include "qz/Logger.h"
#include "tables/JsonLoader.h"

namespace {

using Json = nlohmann::ordered_json;

// The link from the task manager and its tasks back to the activity: the
// activity owns them, so the link must not own the activity.
std::shared_ptr<Model::DynamicActivity> SelfLink(Model::DynamicActivity* self) {
  // The aliasing constructor with an empty owner gives a pointer that is not null but has a use
  // count of 0. It never deletes the activity and does not keep it alive, so it must not be used
  // after the activity is gone; a weak_ptr made from it would count as expired at once.
  return std::shared_ptr<Model::DynamicActivity>(std::shared_ptr<void>(), self);
}

// The object of `text`, or a discarded value (and the fault in `error`).
Json ReadObject(const std::string& text, std::string& error) {
  // The last argument turns exceptions off, so malformed text comes back as a discarded value.
  // Well-formed text whose top level is not an object, such as "[1]", is turned into the same
  // result below, which leaves callers a single is_discarded test.
  Json root = Json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    error = "extraData: not a JSON object";
    return Json(Json::value_t::discarded);
  }
  return root;
}

// Rows of table T under `key` of `parent` (an array); an absent member gives
// none, one that does not read sets `error`.
template <class T>
Config::Rows<T> RowsAt(const Json& parent, const char* key, std::string& error) {
  // A parent of the wrong type counts as an absent table and sets no error; only a member that is
  // present, not null and unreadable does.
  if (!parent.is_object()) return {};
  const auto it = parent.find(key);
  if (it == parent.end() || it->is_null()) return {};
  if (!it->is_array()) {
    error = std::string(key) + ": not an array";
    return {};
  }
  std::string fault;
  // ReadRows takes text, so the array is written out again before it is read. Its fault goes into
  // a local string first so that the key can be put in front, and so that a good table leaves an
  // error from an earlier table standing.
  Config::Rows<T> rows = Model::eventrecords::ReadRows<T>(it->dump(), fault);
  if (!fault.empty()) error = std::string(key) + ": " + fault;
  return rows;
}

// The result points into parent, so it is valid only while that document lives unchanged. A member
// whose value is null still gives a pointer, not nullptr, so callers check the type themselves.
const Json* Member(const Json& parent, const char* key) {
  if (!parent.is_object()) return nullptr;
  const auto it = parent.find(key);
  return it == parent.end() ? nullptr : &*it;
}

Config::Ptr<Config::Game_Reward> FirstReward(const Config::Rows<Config::Game_Reward>& rows, int32_t id) {
  return Model::eventrecords::FindReward(rows, id);
}

// Null when there is no controller or no state for this recharge id. The pointer leads into the
// controller's dictionary, which ContinuousRechargeActivity::UpdateUserState clears and refills,
// so it must not be kept across a state update.
const NDCActivity::TotalRechargeUserInfo* TierState(const NDCActivity* controller, int32_t rechargeId) {
  if (!controller) return nullptr;
  const auto it = controller->TotalRechargeUserInfo_Dic.find(rechargeId);
  return it == controller->TotalRechargeUserInfo_Dic.end() ? nullptr : &it->second;
}

}  // namespace

namespace RechargeActivities {

// A factory returns its activity even when the configuration did not read; the fault is then found
// in the activity's configError.
void Register() {
  NDCActivity::RegisterKind(NDCActivity::累积充值, [](const Pb::DynamicActivity& definition) {
    return std::make_shared<RechargeActivity>(definition);
  });
  NDCActivity::RegisterKind(NDCActivity::连续充值, [](const Pb::DynamicActivity& definition) {
    return std::make_shared<ContinuousRechargeActivity>(definition);
  });
  NDCActivity::RegisterKind(NDCActivity::限时扭蛋, [](const Pb::DynamicActivity& definition) {
    return std::make_shared<LimitTimeGashaponActivity>(definition);
  });
}

// With entries for days 1 and 3 only, the map's size is 2, so day 3 gives false although it has an
// entry, while day 1 gives its stored value. Day 0 has to be refused explicitly, because the size
// comparison alone would let it through.
bool DayTaken(const NDCActivity::TotalRechargeUserInfo& info, int32_t day) {
  // The server fills the map day by day: a day counts only once the map
  // reaches it.
  if (day < 1 || info.isTakeAward.size() < static_cast<size_t>(day)) return false;
  const auto it = info.isTakeAward.find(day);
  return it != info.isTakeAward.end() && it->second;
}

}  // namespace RechargeActivities

// --- Accumulated recharge ---

RechargeActivity::RechargeActivity(const Pb::DynamicActivity& record)
    : DynamicActivity(record), taskManager(SelfLink(this)) {
  // A fault already present ends the construction here. This also ensures that ReadConfig starts
  // with an empty error, which its result depends on.
  if (!configError.empty()) return;
  if (!ReadConfig(record.extradata(), config, configError)) return;
  InitLocalization();
}

RechargeActivity::~RechargeActivity() = default;

// The error must be empty on entry, since the result is simply whether it is still empty at the
// end. A bad table does not stop the reading: the others are still filled in, a later fault
// replaces an earlier one, and out may be partly filled when the result is false.
bool RechargeActivity::ReadConfig(const std::string& text, RechargeConfig& out, std::string& error) {
  out = RechargeConfig{};
  // Empty text is a valid, empty configuration, so an update that carries none replaces the
  // current tables with empty ones.
  if (text.empty()) return true;
  const Json root = ReadObject(text, error);
  if (root.is_discarded()) return false;
  if (const Json* tasks = Member(root, "TaskCfg")) {
    out.TaskCfg.TaskConfigs = RowsAt<Config::Task>(*tasks, "TaskConfigs", error);
    out.TaskCfg.TargetConfigs = RowsAt<Config::TaskLimit>(*tasks, "TargetConfigs", error);
  }
  if (const Json* rewards = Member(root, "RewardCfg"))
    out.RewardCfg.RewardConfigs = RowsAt<Config::Game_Reward>(*rewards, "RewardConfigs", error);
  if (const Json* dresses = Member(root, "Dresses"); dresses && dresses->is_object()) {
    // The ordered JSON type keeps the members in the order of the text, and the list of pairs
    // preserves that order. A value that is not an array still gets an entry, with no numbers.
    for (const auto& [key, values] : dresses->items()) {
      std::vector<int64_t> numbers;
      if (values.is_array())
        for (const auto& v : values) numbers.push_back(v.is_number() ? v.get<int64_t>() : 0);
      out.Dresses.emplace_back(key, std::move(numbers));
    }
  }
  return error.empty();
}

void RechargeActivity::UpdateActivity(const Pb::DynamicActivity& record) {
  DynamicActivity::UpdateActivity(record);
  // The new task texts are not passed through the text table again.
  RechargeConfig fresh;
  std::string error;
  // Reading into a separate object means that a configuration with a fault never replaces the
  // working one. The base class has already taken the new record by then, so only the tables stay
  // as they were.
  if (!ReadConfig(record.extradata(), fresh, error)) {
    Qz::Logger::LogError(Qz::Format("RechargeActivity {0}: the new configuration does not read ({1}); kept the old", id,
                                    error));
    return;
  }
  config = std::move(fresh);
}

void RechargeActivity::UpdateUserState(const Pb::DynamicActivityUserState& state) {
  DynamicActivity::UpdateUserState(state);
  Pb::DynActRechargeUserState user;
  // Decoding into a local message keeps the previous userData and tasks when the bytes do not
  // decode.
  if (!user.ParseFromString(state.data())) {
    Qz::Logger::LogError(Qz::Format("RechargeActivity {0}: the user state does not decode", id));
    return;
  }
  userData = std::move(user);
  // Tasks are only added or updated here; one that is missing from the new state is not removed by
  // this loop.
  for (const Pb::TaskState& task : userData.taskstates()) taskManager.AddOrUpdateTask(task);
}

void RechargeActivity::UpdateActivityTaskState(const Pb::DynamicActivity_TaskStateChanged_Notify& notice) {
  for (const Pb::TaskState& task : notice.taskstates()) taskManager.AddOrUpdateTask(task);
}

Config::Ptr<Config::Task> RechargeActivity::GetTaskById(int32_t taskId) const {
  return Model::eventrecords::FindTask(config.TaskCfg, taskId);
}

Config::Ptr<Config::TaskLimit> RechargeActivity::GetTaskLimitById(int32_t limitId) const {
  return Model::eventrecords::FindTaskLimit(config.TaskCfg, limitId);
}

Config::Ptr<Config::Game_Reward> RechargeActivity::GetRewardById(int32_t rewardId) const {
  return FirstReward(config.RewardCfg.RewardConfigs, rewardId);
}

void RechargeActivity::InitLocalization() { Model::eventrecords::InitTaskAndTargetLocalization(*this, config.TaskCfg); }

bool RechargeActivity::CheckRechargeOrRed(int32_t dynamicID, const NDCActivity* controller) {
  if (!controller) return false;
  // The cast gives null both for a null pointer and for an activity of another class, so the one
  // test below covers both. The raw pointer does not keep the activity alive and is used only
  // within this call.
  const auto* activity = dynamic_cast<const RechargeActivity*>(controller->FindDynamicActivity(dynamicID).get());
  if (!activity) return false;
  for (const auto& [taskId, task] : activity->taskManager.allTaskDataDic)
    if (task && task->TaskState == Model::Task::任务可提交) return true;
  return false;
}

// The part number is ignored because one task list serves the whole activity. The test is the one
// CheckRechargeOrRed makes, without the lookup through the controller.
bool RechargeActivity::HasClaimable(int32_t) const {
  for (const auto& [taskId, task] : taskManager.allTaskDataDic)
    if (task && task->TaskState == Model::Task::任务可提交) return true;
  return false;
}

// --- Continuous recharge ---

const ContinuousRechargeActivity::AwardInfos* ContinuousRechargeActivity::ContinuousRechargeConfig::Find(
    const std::string& key) const {
  for (const auto& [tier, infos] : AwardInfos)
    if (tier == key) return &infos;
  return nullptr;
}

ContinuousRechargeActivity::ContinuousRechargeActivity(const Pb::DynamicActivity& record) : DynamicActivity(record) {
  if (!configError.empty() || record.extradata().empty()) return;
  const Json root = ReadObject(record.extradata(), configError);
  if (root.is_discarded()) return;
  if (const Json* tiers = Member(root, "AwardInfos")) {
    // Unlike the reward rows, where null counts as absent, a null AwardInfos is a fault here, and
    // the reward table is then not read.
    if (!tiers->is_object()) {
      configError = "AwardInfos: not an object";
      return;
    }
    for (const auto& [key, entry] : tiers->items()) {
      AwardInfos infos;
      if (const Json* rid = Member(entry, "RechargeId"); rid && rid->is_number()) infos.RechargeId = rid->get<int32_t>();
      if (const Json* days = Member(entry, "Achieves"); days && days->is_array())
        for (const auto& day : *days) {
          // Each day keeps its place in Achieves: a day that is not an array adds an empty list,
          // and an element that is not a number adds 0.
          std::vector<int32_t> values;
          if (day.is_array())
            for (const auto& v : day) values.push_back(v.is_number() ? v.get<int32_t>() : 0);
          infos.Achieves.push_back(std::move(values));
        }
      config.AwardInfos.emplace_back(key, std::move(infos));
    }
  }
  if (const Json* rewards = Member(root, "RewardConfig"))
    config.RewardConfig.RewardConfigs = RowsAt<Config::Game_Reward>(*rewards, "RewardConfigs", configError);
}

void ContinuousRechargeActivity::UpdateUserState(const Pb::DynamicActivityUserState& state) {
  DynamicActivity::UpdateUserState(state);
  _NDCActivity = NDCActivity::Instance();
  Pb::totalRechargeUserStateChange tiers;
  // The message is decoded before the dictionary is touched, so a bad one leaves the earlier
  // states in place.
  if (!tiers.ParseFromString(state.data())) {
    Qz::Logger::LogError(Qz::Format("ContinuousRechargeActivity {0}: the user state does not decode", id));
    return;
  }
  if (!_NDCActivity) return;
  // The message is taken as the complete set: a tier it does not name has no state afterwards, and
  // the checks then answer false for it.
  _NDCActivity->TotalRechargeUserInfo_Dic.clear();
  for (const auto& [tier, info] : tiers.info())
    _NDCActivity->TotalRechargeUserInfo_Dic[tier] = NDCActivity::TotalRechargeUserInfo(info);
}

Config::Ptr<Config::Game_Reward> ContinuousRechargeActivity::GetRewardById(int32_t rewardId) const {
  return FirstReward(config.RewardConfig.RewardConfigs, rewardId);
}

// Here key is a recharge id, the key of the controller's dictionary, and not the text key of a
// configured tier that RPPDiamondGift takes.
bool ContinuousRechargeActivity::CheckRechargeRedPoint(int32_t activityId, const NDCActivity* controller,
                                                       int32_t key) {
  if (!controller) return false;
  const auto* activity =
      dynamic_cast<const ContinuousRechargeActivity*>(controller->FindDynamicActivity(activityId).get());
  if (!activity || activity->config.AwardInfos.empty()) return false;
  const auto* info = TierState(controller, key);
  if (!info) return false;
  // Days 1 to 4 count once reached and not yet taken. With info->day at 3 and days 1 and 2 taken,
  // day 3 gives true; once it is taken too, day 4 is not reached and the result is false. Day 5 is
  // tested after the loop, and later days are not looked at.
  for (int32_t day = 1; day <= 4; ++day)
    if (day <= info->day && !RechargeActivities::DayTaken(*info, day)) return true;
  return info->day >= 5 && !RechargeActivities::DayTaken(*info, 5);
}

// Looks only at the day 5 reward. The text key finds the configured tier, whose RechargeId then
// finds the state, so false can also mean that the tier is not configured or has no state yet.
bool ContinuousRechargeActivity::RPPDiamondGift(int32_t activityId, const NDCActivity* controller,
                                                const std::string& key) {
  if (!controller) return false;
  const auto* activity =
      dynamic_cast<const ContinuousRechargeActivity*>(controller->FindDynamicActivity(activityId).get());
  if (!activity) return false;
  const AwardInfos* tier = activity->config.Find(key);
  if (!tier) return false;
  const auto* info = TierState(controller, tier->RechargeId);
  return info && info->day >= 5 && !RechargeActivities::DayTaken(*info, 5);
}

bool ContinuousRechargeActivity::RPPDiamondGift60(int32_t activityId, const NDCActivity* controller) {
  // The currency chooses which configured tier is asked about; when the configuration has no tier
  // under that key, the answer is false.
  return RPPDiamondGift(activityId, controller, SDKInterface::Currency() == 1 ? "100001" : "200001");
}

bool ContinuousRechargeActivity::RPPDiamondGift320(int32_t activityId, const NDCActivity* controller) {
  return RPPDiamondGift(activityId, controller, SDKInterface::Currency() == 1 ? "100002" : "200002");
}

// The part must be a RechargeId, as ClaimableParts returns them, because it is used directly as
// the dictionary key.
bool ContinuousRechargeActivity::HasClaimable(int32_t part) const {
  return CheckRechargeRedPoint(id, NDCActivity::Instance(), part);
}

// Lists the recharge id of every configured tier in configuration order, whether or not anything
// can be claimed; HasClaimable decides that for each one.
std::vector<int32_t> ContinuousRechargeActivity::ClaimableParts() const {
  std::vector<int32_t> ids;
  for (const auto& [key, tier] : config.AwardInfos) ids.push_back(tier.RechargeId);
  return ids;
}

// --- Limited-time gacha ---

LimitTimeGashaponActivity::LimitTimeGashaponActivity(const Pb::DynamicActivity& record) : DynamicActivity(record) {
  if (!configError.empty() || record.extradata().empty()) return;
  const Json root = ReadObject(record.extradata(), configError);
  if (root.is_discarded()) return;
  if (const Json* pool = Member(root, "AwardInfos"); pool && pool->is_object()) {
    try {
      // The loader reads an array of rows while the pool is a single object, so the object is
      // wrapped into a one-element array and its only row is copied out.
      const auto rows = Shared::JsonLoader::FromJson<Config::GashaponItem>("[" + pool->dump() + "]");
      if (!rows.empty() && rows[0]) config.AwardInfos = *rows[0];
    } catch (const std::exception& e) {
      // A loader exception is turned into configError so that it does not escape the constructor;
      // the reward table is then left empty.
      configError = std::string("AwardInfos: ") + e.what();
      return;
    }
  }
  if (const Json* rewards = Member(root, "RewardConfig"))
    config.RewardConfig.RewardConfigs = RowsAt<Config::Game_Reward>(*rewards, "RewardConfigs", configError);
}

Config::Ptr<Config::Game_Reward> LimitTimeGashaponActivity::GetRewardById(int32_t rewardId) const {
  return FirstReward(config.RewardConfig.RewardConfigs, rewardId);
}
