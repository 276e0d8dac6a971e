#pragma once
// Model::TrainRoadActivity: the seven-day road (dynamic activity kind 3).
// Its configuration (the record's extra data) lists the days in order, each
// with its modules: task lists (a module's ExtraData names [task id, flag]
// pairs) and sale lists (discounted offers with a purchase limit); the task
// and reward rows the modules name; and the point goals along the bar.
//
// The server's states fill it: the global state opens days (`activeDay`),
// the user state brings the player's tasks, purchases, taken goals and
// score. Until the first user state `userData` is empty, so every red-point
// question and goal state answers as if nothing were reached. Every id the
// server names (day, module, sale, task) is checked against the
// configuration; an unknown one is skipped with a log line.
//
// The activity owns its task manager; the manager's and tasks' link back
// to the activity does not own it. Tasks change only through the user state
// and the task-state notices, so the activity keeps, per module, how many of
// its tasks are ready to hand in (recounted for the modules of every task a
// change names); the red-point questions read those counts instead of
// walking every task.
//
// Threads: main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "model/DynamicActivity.h"
#include "model/FeatureRecords.h"

namespace Config {
struct Game_Reward;
}
namespace Pb {
class DynAct7DayUserStateExtraData;
}

namespace Model {

class TrainRoadActivity : public DynamicActivity {
 public:
  // One point goal: the points needed and its reward.
  struct Achieve {
    int32_t Score = 0;
    int32_t RewardId = 0;
  };
  struct DailyConfig {
    std::vector<ActivityModuleConfig> ModuleCfgs;
  };
  struct TrainRoadConfig {
    std::vector<DailyConfig> DailyCons;
    std::vector<Config::Ptr<Config::Task>> TaskConfigs;
    std::vector<Config::Ptr<Config::TaskLimit>> TargetConfigs;
    std::vector<Config::Ptr<Config::Game_Reward>> RewardConfigs;
    std::vector<Achieve> Achieves;
  };
  // The states of a point goal.
  enum GoalState : int32_t { Claimable = 1, Pending = 2, Taken = 3 };

  explicit TrainRoadActivity(const Pb::DynamicActivity& record);
  ~TrainRoadActivity() override;

  void UpdateActivity(const Pb::DynamicActivity& record) override;
  void UpdateGlobalState(const Pb::DynamicActivityGlobalState& gs) override;
  void UpdateUserState(const Pb::DynamicActivityUserState& us) override;
  void UpdateActivityTaskState(const Pb::DynamicActivity_TaskStateChanged_Notify& notice) override;
  void UpdateAcivitySaleItem(const Pb::DynamicActivity_7Day_BuySaleItem_Response& resp) override;
  Config::Ptr<Config::Task> GetTaskById(int32_t id) const override;
  Config::Ptr<Config::TaskLimit> GetTaskLimitById(int32_t id) const override;

  int DayCount() const { return static_cast<int>(config.DailyCons.size()); }
  // The sale of module `id` of day `day` named `saleId`; none when absent.
  Sale* GetSaleItemById(int32_t day, int32_t id, int32_t saleId);
  const Sale* GetSaleItemById(int32_t day, int32_t id, int32_t saleId) const;
  Config::Ptr<Config::Game_Reward> GetRewardById(int32_t id) const;
  Config::Ptr<Config::Game_Reward> GetRewardByScore(int32_t score) const;
  bool CheckCanBuySaleItem(int32_t day, int32_t id, int32_t saleId) const;
  bool IsTaskPermanent(int32_t taskId) const;
  void UpdateScore(int32_t value) { score = value; }
  void AddTakeGoal(int32_t goal);
  bool GoalTaken(int32_t goal) const;
  GoalState GetDayGoalState(int32_t goal) const;
  void SendGetAchieveScoreReward(int32_t goal) const;

  // The red-point questions.
  bool GetTrainRoadActivityTaskOrRed(int32_t day, const ActivityModuleConfig* module) const;
  bool GetTrainRoadActivityOrRed(int32_t day) const;
  bool GetTrainRoadActivityRewardOrRed(int32_t index) const;
  bool CheckTrainRoadActivity() const;

  TrainRoadConfig config;
  int32_t activeDay = 0;
  std::unique_ptr<Pb::DynAct7DayUserStateExtraData> userData;
  int32_t score = 0;
  ActivityTaskManager taskManager;
  std::map<int32_t, bool> taskPermanentDic;

 private:
  void ReadConfig(const std::string& text);
  void AnalyseModuleCfg();
  void RecountModule(size_t day, size_t module);
  void RecountAll();
  void RecountTask(int32_t taskId);
  // The place of `module` among the modules of `day`; none when it is not
  // one of them.
  std::optional<size_t> ModuleIndex(int32_t day, const ActivityModuleConfig* module) const;

  std::unordered_map<int32_t, Config::Ptr<Config::Task>> taskIndex_;
  std::unordered_map<int32_t, Config::Ptr<Config::TaskLimit>> limitIndex_;
  // Task id to the (day, module) places that list it.
  std::unordered_map<int32_t, std::vector<std::pair<size_t, size_t>>> taskPlaces_;
  // Per day and module: the tasks ready to hand in.
  std::vector<std::vector<int32_t>> readyTasks_;
};

}  // namespace Model
