/*
 * Turns the activity's JSON configuration into days, modules and id indexes, and keeps the
 * player's state beside it. Reading comes first, then a pass that unpacks the modules' own JSON,
 * notes which modules list which task, and rebuilds the ready counts. Server states then feed the
 * task manager, the score, and the purchase counts held inside the configured sales. After a
 * change of tasks the counts have to be redone, since the red-point questions answer from them.
 */
#include "model/TrainRoadActivity.h"

#include <algorithm>

#include "model/ActivityJson.h"
#include "model/EventActivityRecords.h"
#include "model/Task.h"
#include "net/ClientNetManager.h"
#include "protocol/activity/dynamic_activity.pb.h"
#include "protocol/activity/seven_day.pb.h"
#include "protocol/ids/ActivityIds.h"
#include "qz/Logger.h"
#include "tables/RewardTables.h"
#include "tables/TaskTables.h"

namespace Model {

namespace {

using activityjson::ArrayText;
using activityjson::Int;
using nlohmann::json;

// The link from the task manager and its tasks back to the activity: the
// activity owns them, so the link must not own the activity.
std::shared_ptr<DynamicActivity> TrainRoadSelfLink(DynamicActivity* self) {
  // The aliasing constructor with an empty owner gives a pointer that has an address but no
  // reference count, so dropping it never deletes the activity. It is valid only as long as the
  // activity lives, and a weak_ptr made from it counts as expired.
  return std::shared_ptr<DynamicActivity>(std::shared_ptr<void>(), self);
}

}  // namespace

TrainRoadActivity::TrainRoadActivity(const Pb::DynamicActivity& record)
    : DynamicActivity(record), taskManager(TrainRoadSelfLink(this)) {
  // With an error already set by the base the configuration stays empty; an error while reading
  // skips the analysis and with it the ready counts.
  if (!configError.empty()) return;
  ReadConfig(record.extradata());
  if (configError.empty()) AnalyseModuleCfg();
}

// Defined here because the header only forward-declares the message held by userData, and
// unique_ptr needs the complete type to delete it.
TrainRoadActivity::~TrainRoadActivity() = default;

void TrainRoadActivity::ReadConfig(const std::string& text) {
  config = TrainRoadConfig{};
  taskIndex_.clear();
  limitIndex_.clear();
  if (text.empty()) return;
  // The last argument turns exceptions off: bad text comes back as a discarded value, which the
  // next check turns into configError.
  const json root = json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    configError = "extraData: not a JSON object";
    return;
  }
  if (auto days = root.find("DailyCons"); days != root.end() && days->is_array()) {
    for (const auto& day : *days) {
      // An entry without ModuleCfgs still adds an empty day, so a day's number stays its position
      // in the list.
      DailyConfig daily;
      if (auto modules = day.find("ModuleCfgs"); modules != day.end()) {
        if (auto read = Config::ReadJsonText(modules->dump(), daily.ModuleCfgs); !read) {
          // Gives up at the first unreadable day: the days before it remain in config, and the
          // task, target and reward rows are not read.
          configError = "DailyCons: " + read.error;
          return;
        }
      }
      config.DailyCons.push_back(std::move(daily));
    }
  }
  // The task, target and reward rows come in their tables' own row format.
  std::string fault;
  if (auto tasks = root.find("TaskCfg"); tasks != root.end() && tasks->is_object()) {
    config.TaskConfigs = eventrecords::ReadRows<Config::Task>(ArrayText(*tasks, "TaskConfigs"), fault);
    config.TargetConfigs = eventrecords::ReadRows<Config::TaskLimit>(ArrayText(*tasks, "TargetConfigs"), fault);
  }
  // The first row of an id answers for it.
  for (const auto& row : config.TaskConfigs)
    if (row) taskIndex_.emplace(row->id, row);
  for (const auto& row : config.TargetConfigs)
    if (row) limitIndex_.emplace(row->limit_id, row);
  if (auto rewards = root.find("RewardCfg"); rewards != root.end() && rewards->is_object())
    config.RewardConfigs = eventrecords::ReadRows<Config::Game_Reward>(ArrayText(*rewards, "RewardConfigs"), fault);
  // Row faults are only logged; they do not set configError, so the analysis still runs.
  if (!fault.empty()) Qz::Logger::LogError(Qz::Format("activity {0}: rows of the configuration: {1}", id, fault));
  if (auto goals = root.find("Achieves"); goals != root.end() && goals->is_array())
    for (const auto& goal : *goals) config.Achieves.push_back({Int(goal, "Score"), Int(goal, "RewardId")});
}

void TrainRoadActivity::AnalyseModuleCfg() {
  taskPermanentDic.clear();
  for (DailyConfig& day : config.DailyCons) {
    for (ActivityModuleConfig& module : day.ModuleCfgs) {
      // The localized text replaces the configured one in place, so this pass belongs after a
      // fresh ReadConfig, as in the constructor and UpdateActivity.
      module.Name = GetLangStr(module.Name);
      if (module.Type == static_cast<int32_t>(ModuleType::Buy)) {
        BuyItem items;
        if (auto read = Config::ReadJsonText(module.ExtraData, items); !read)
          Qz::Logger::LogError(Qz::Format("activity {0}: sale module {1}: {2}", id, module.Id, read.error));
        for (Sale& sale : items.Items) sale.Name = GetLangStr(sale.Name);
        module.saleItems = std::move(items.Items);
      } else if (module.Type == static_cast<int32_t>(ModuleType::Task)) {
        TaskIds ids;
        if (auto read = Config::ReadJsonText(module.ExtraData, ids); !read)
          Qz::Logger::LogError(Qz::Format("activity {0}: task module {1}: {2}", id, module.Id, read.error));
        module.taskids = ids.Tasks;
        // For [[101, 1], [102, 0], [103]], 101 becomes permanent and 102 and 103 do not. If
        // several modules list a task, the last one read decides.
        for (const auto& entry : module.taskids)
          if (!entry.empty()) taskPermanentDic[entry[0]] = entry.size() > 1 && entry[1] == 1;
      }
    }
  }
  Model::ActivityTaskConfig rows{config.TaskConfigs, config.TargetConfigs};
  eventrecords::InitTaskAndTargetLocalization(*this, rows);
  // The reverse of the module lists, so that one task change reaches just its modules. Task 101 in
  // the first module of day 0 and the third of day 1 gets the places (0, 0) and (1, 2).
  taskPlaces_.clear();
  for (size_t d = 0; d < config.DailyCons.size(); ++d) {
    const auto& modules = config.DailyCons[d].ModuleCfgs;
    for (size_t m = 0; m < modules.size(); ++m)
      for (const auto& entry : modules[m].taskids)
        if (!entry.empty()) taskPlaces_[entry[0]].emplace_back(d, m);
  }
  // Comes last, because the counting reads taskids and sizes its table from the days and modules.
  // Tasks already in the manager count at once.
  RecountAll();
}

// Counts from scratch, so running it twice for one change gives the same result. The slot in
// readyTasks_ must exist already, which RecountAll provides.
void TrainRoadActivity::RecountModule(size_t day, size_t module) {
  int32_t ready = 0;
  for (const auto& entry : config.DailyCons[day].ModuleCfgs[module].taskids) {
    if (entry.empty()) continue;
    // The manager holds only tasks the configuration defines.
    const auto task = taskManager.GetTask(entry[0]);
    if (task && task->TaskState == Task::任务可提交) ++ready;
  }
  readyTasks_[day][module] = ready;
}

void TrainRoadActivity::RecountAll() {
  readyTasks_.assign(config.DailyCons.size(), {});
  for (size_t d = 0; d < config.DailyCons.size(); ++d) {
    readyTasks_[d].assign(config.DailyCons[d].ModuleCfgs.size(), 0);
    for (size_t m = 0; m < readyTasks_[d].size(); ++m) RecountModule(d, m);
  }
}

void TrainRoadActivity::RecountTask(int32_t taskId) {
  const auto places = taskPlaces_.find(taskId);
  if (places == taskPlaces_.end()) return;
  for (const auto& [d, m] : places->second) RecountModule(d, m);
}

std::optional<size_t> TrainRoadActivity::ModuleIndex(int32_t day, const ActivityModuleConfig* module) const {
  if (!module || day < 0 || day >= DayCount()) return std::nullopt;
  const auto& modules = config.DailyCons[static_cast<size_t>(day)].ModuleCfgs;
  // Membership goes by address: the pointer must lie inside the day's own vector, and a copy of a
  // module gives none. Subtracting the vector's start then gives the index, 2 for the third
  // module.
  if (modules.empty() || module < modules.data() || module >= modules.data() + modules.size()) return std::nullopt;
  const auto m = static_cast<size_t>(module - modules.data());
  // The counts can be missing although the day exists, as when the constructor stopped at a
  // reading error.
  if (static_cast<size_t>(day) >= readyTasks_.size() || m >= readyTasks_[static_cast<size_t>(day)].size())
    return std::nullopt;
  return m;
}

void TrainRoadActivity::UpdateActivity(const Pb::DynamicActivity& record) {
  DynamicActivity::UpdateActivity(record);
  // Taken before reading, so that only a newly arisen error is logged and cleared. The activity
  // then goes on with what could be read, which may be no days at all.
  const std::string before = configError;
  ReadConfig(record.extradata());
  if (!configError.empty() && before.empty()) {
    Qz::Logger::LogError(Qz::Format("activity {0}: the changed configuration does not read: {1}", id, configError));
    configError.clear();
  }
  AnalyseModuleCfg();
}

void TrainRoadActivity::UpdateGlobalState(const Pb::DynamicActivityGlobalState& gs) {
  DynamicActivity::UpdateGlobalState(gs);
  Pb::DynAct7DayGlobalStateExtraData data;
  if (!data.ParseFromString(gs.data())) {
    Qz::Logger::LogError(Qz::Format("activity {0}: the global state does not decode", id));
    return;
  }
  activeDay = data.conindex();
  const auto phase = static_cast<State>(gs.state());
  // DayCount() is one past the last day, which opens them all: with 7 days activeDay becomes 7,
  // and the test `activeDay < day` fails for 0 to 6. In a phase other than Start or End a -1 stays
  // and keeps even day 0 closed.
  if (phase == State::End || (data.conindex() == -1 && phase == State::Start)) activeDay = DayCount();
}

void TrainRoadActivity::UpdateUserState(const Pb::DynamicActivityUserState& us) {
  DynamicActivity::UpdateUserState(us);
  // Decoded into a fresh object and moved in only on success, so a broken message leaves the
  // former userData and score standing.
  auto data = std::make_unique<Pb::DynAct7DayUserStateExtraData>();
  if (!data->ParseFromString(us.data())) {
    Qz::Logger::LogError(Qz::Format("activity {0}: the user state does not decode", id));
    return;
  }
  userData = std::move(data);
  score = userData->score();
  for (const Pb::TaskState& state : userData->taskstates()) taskManager.AddOrUpdateTask(state);
  RecountAll();
  const int days = std::min(userData->constates_size(), DayCount());
  if (userData->constates_size() > DayCount())
    Qz::Logger::Log(Qz::Format("activity {0}: {1} days in the user state, {2} configured; the rest skipped", id,
                               userData->constates_size(), DayCount()));
  for (int d = 0; d < days; ++d) {
    for (const Pb::DynActModuleItemUserState& module : userData->constates(d).modulestates()) {
      if (module.type() != static_cast<int32_t>(ModuleType::Buy)) continue;
      Pb::DynActModuleItemRebateShopUserState shop;
      if (!shop.ParseFromString(module.extradata())) continue;
      for (const auto& record : shop.records()) {
        if (Sale* sale = GetSaleItemById(d, module.id(), record.saleid()))
          sale->buyCount = record.buycount();
        else
          Qz::Logger::Log(Qz::Format("activity {0}: day {1} module {2} has no sale {3}; skipped", id, d, module.id(),
                                     record.saleid()));
      }
    }
  }
}

void TrainRoadActivity::UpdateActivityTaskState(const Pb::DynamicActivity_TaskStateChanged_Notify& notice) {
  for (const Pb::TaskState& state : notice.taskstates()) {
    taskManager.AddOrUpdateTask(state);
    RecountTask(state.taskid());
  }
}

void TrainRoadActivity::UpdateAcivitySaleItem(const Pb::DynamicActivity_7Day_BuySaleItem_Response& resp) {
  if (Sale* sale = GetSaleItemById(resp.conindex(), resp.moduleitemid(), resp.record().saleid()))
    sale->buyCount = resp.record().buycount();
  else
    Qz::Logger::Log(Qz::Format("activity {0}: bought sale {1} of module {2}, day {3}, is not configured; skipped", id,
                               resp.record().saleid(), resp.moduleitemid(), resp.conindex()));
}

Config::Ptr<Config::Task> TrainRoadActivity::GetTaskById(int32_t taskId) const {
  const auto it = taskIndex_.find(taskId);
  return it == taskIndex_.end() ? nullptr : it->second;
}

Config::Ptr<Config::TaskLimit> TrainRoadActivity::GetTaskLimitById(int32_t limitId) const {
  const auto it = limitIndex_.find(limitId);
  return it == limitIndex_.end() ? nullptr : it->second;
}

const DynamicActivity::Sale* TrainRoadActivity::GetSaleItemById(int32_t day, int32_t moduleId, int32_t saleId) const {
  if (day < 0 || day >= DayCount()) return nullptr;
  for (const ActivityModuleConfig& module : config.DailyCons[static_cast<size_t>(day)].ModuleCfgs) {
    // The search goes on past a module whose id matches but which lacks the sale, so a later
    // module with the same id is tried as well.
    if (module.Id != moduleId) continue;
    for (const Sale& sale : module.saleItems)
      if (sale.Id == saleId) return &sale;
  }
  return nullptr;
}

DynamicActivity::Sale* TrainRoadActivity::GetSaleItemById(int32_t day, int32_t moduleId, int32_t saleId) {
  // as_const selects the const overload, where a plain call would recurse into this one. Casting
  // the const away is allowed, since the object is non-const here.
  return const_cast<Sale*>(std::as_const(*this).GetSaleItemById(day, moduleId, saleId));
}

Config::Ptr<Config::Game_Reward> TrainRoadActivity::GetRewardById(int32_t rewardId) const {
  for (const auto& row : config.RewardConfigs)
    if (row && row->reward_id == rewardId) return row;
  return nullptr;
}

Config::Ptr<Config::Game_Reward> TrainRoadActivity::GetRewardByScore(int32_t goal) const {
  // An exact match on the goal's points, not a threshold: with goals at 100 and 200, asking for
  // 150 gives null.
  for (const Achieve& achieve : config.Achieves)
    if (achieve.Score == goal) return GetRewardById(achieve.RewardId);
  return nullptr;
}

bool TrainRoadActivity::CheckCanBuySaleItem(int32_t day, int32_t moduleId, int32_t saleId) const {
  if (!userData || day < 0 || day >= userData->constates_size()) return false;
  const Sale* sale = GetSaleItemById(day, moduleId, saleId);
  // With a LimitCount of 3, a buyCount of 2 still allows a purchase and 3 does not; an absent sale
  // is refused.
  return sale && sale->buyCount < sale->LimitCount;
}

bool TrainRoadActivity::IsTaskPermanent(int32_t taskId) const {
  const auto it = taskPermanentDic.find(taskId);
  return it != taskPermanentDic.end() && it->second;
}

void TrainRoadActivity::AddTakeGoal(int32_t goal) {
  // A goal may be noted before any user state came; from then on userData is set and the red-point
  // question for goals compares the current score.
  if (!userData) userData = std::make_unique<Pb::DynAct7DayUserStateExtraData>();
  userData->add_takengoals(goal);
}

bool TrainRoadActivity::GoalTaken(int32_t goal) const {
  if (!userData) return false;
  const auto& taken = userData->takengoals();
  return std::find(taken.begin(), taken.end(), goal) != taken.end();
}

TrainRoadActivity::GoalState TrainRoadActivity::GetDayGoalState(int32_t goal) const {
  // Taken is asked first, so a taken goal stays Taken whatever the score. With a score of 120 and
  // neither taken, 100 is Claimable and 150 Pending; reaching a goal exactly is enough.
  if (GoalTaken(goal)) return Taken;
  return score < goal ? Pending : Claimable;
}

// Only sends; the goal is not marked as taken here, which is left to AddTakeGoal or the next user
// state.
void TrainRoadActivity::SendGetAchieveScoreReward(int32_t goal) const {
  Pb::DynamicActivity_7Day_TakeGoalBonuse request;
  request.set_activityid(id);
  request.set_score(goal);
  ClientNetManager::SendPB(ClientType::Game, PbID::Message::DynamicActivity7DayTakeGoalBonuse, request);
}

bool TrainRoadActivity::GetTrainRoadActivityTaskOrRed(int32_t day, const ActivityModuleConfig* module) const {
  if (!module || module->taskids.empty() || activeDay < day) return false;
  if (const auto m = ModuleIndex(day, module)) return readyTasks_[static_cast<size_t>(day)][*m] > 0;
  // A module of no day of this road: its tasks one by one.
  for (const auto& entry : module->taskids) {
    if (entry.empty() || !GetTaskById(entry[0])) continue;
    const auto task = taskManager.GetTask(entry[0]);
    if (task && task->TaskState == Task::任务可提交) return true;
  }
  return false;
}

bool TrainRoadActivity::GetTrainRoadActivityOrRed(int32_t day) const {
  if (day < 0 || day >= DayCount() || activeDay < day) return false;
  // Bound by reference, because a copy would fail the address test in ModuleIndex and fall back to
  // walking the tasks.
  for (const ActivityModuleConfig& module : config.DailyCons[static_cast<size_t>(day)].ModuleCfgs)
    if (GetTrainRoadActivityTaskOrRed(day, &module)) return true;
  return false;
}

bool TrainRoadActivity::GetTrainRoadActivityRewardOrRed(int32_t index) const {
  // Guard: before the first user state there are no taken goals to read,
  // and nothing counts as reached; a goal index outside the goals has none.
  if (!userData || index < 0 || index >= static_cast<int32_t>(config.Achieves.size())) return false;
  const int32_t need = config.Achieves[static_cast<size_t>(index)].Score;
  return !GoalTaken(need) && score >= need;
}

// Asks the days first and the goals after, ending at the first yes; the goals do not depend on
// activeDay.
bool TrainRoadActivity::CheckTrainRoadActivity() const {
  for (int d = 0; d < DayCount(); ++d)
    if (GetTrainRoadActivityOrRed(d)) return true;
  for (int i = 0; i < static_cast<int>(config.Achieves.size()); ++i)
    if (GetTrainRoadActivityRewardOrRed(i)) return true;
  return false;
}

}  // namespace Model
