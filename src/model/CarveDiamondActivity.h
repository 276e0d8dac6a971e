#pragma once
// Model::CarveDiamondActivity: the million-diamond team event (kind 5).
// A small team finishes the activity's tasks, arranged in goal groups; a
// group whose finished tasks reach its count gives a one-off reward, and
// after the end the team takes a diamond payout at its rate. The
// configuration is the record's extra data; the tasks live in the
// activity's own task manager, which only grows.
//
// A task counts as finished above state 3 (can be submitted, done). Server
// indices are checked: a group index outside the goal groups is ignored
// with one log line, surplus taken flags are ignored.
//
// Threads: main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/DynamicActivity.h"
#include "model/EventActivityRecords.h"
#include "model/FeatureRecords.h"
#include "protocol/activity/million_diamond.pb.h"

namespace Model {

class CarveDiamondActivity : public DynamicActivity {
 public:
  struct TaskGoal {
    int32_t TaskId = 0;
    float AddRate = 0;  // the server's payout rule
  };
  struct TargetGroup {
    int32_t AtLeastCount = 0;
    std::string Name;
    std::string Icon;
    int32_t AwardId = 0;
    std::vector<TaskGoal> TaskGoals;
    bool isGet = false;
    int32_t complateCount = 0;
  };
  struct CarveDiamondConfig {
    int32_t MaxTeamMemCount = 0;
    int32_t AtLeastGroupCount = 0;  // the server's payout rule
    std::string Desc;
    std::vector<TargetGroup> GoalGroups;
    ActivityTaskConfig TaskCfg;
    ActivityRewards RewardCfg;
  };
  using Registry = std::vector<std::shared_ptr<DynamicActivity>>;

  explicit CarveDiamondActivity(const Pb::DynamicActivity& record);

  void UpdateActivity(const Pb::DynamicActivity& record) override;
  void UpdateGlobalState(const Pb::DynamicActivityGlobalState& state) override;
  void UpdateUserState(const Pb::DynamicActivityUserState& state) override;
  void UpdateActivityTaskState(const Pb::DynamicActivity_TaskStateChanged_Notify& notice) override;
  Config::Ptr<Config::Task> GetTaskById(int32_t id) const override;
  Config::Ptr<Config::TaskLimit> GetTaskLimitById(int32_t id) const override;

  void InitLocalization();
  Config::Ptr<Config::Game_Reward> GetRewardById(int32_t id) const;
  void UpdateGroupTasksComplateCount();
  void UpdateRate(const Pb::DynamicActivity_MillionDiamond_RateChanged_Notify& notice);
  // False (logged) for an index outside the goal groups.
  bool UpdateGroupTakenState(int32_t conIndex);
  bool IsHaveThisPlayerInTeam(int64_t id) const;
  // The task's state, 0 when the manager does not hold it.
  int32_t TaskStateOf(int32_t taskId) const;
  bool GroupComplete(const TargetGroup& group) const { return group.complateCount >= group.AtLeastCount; }

  void SendGetTeamMemInfo() const;
  void SendGetGroupReward(int32_t index) const;
  void SendGetMillionDiamond() const;
  void SendInviteJoinTeam(int64_t userId) const;

  // The red dots, over the controller's registry (none: no controller).
  static std::shared_ptr<CarveDiamondActivity> Find(int32_t activityId, const Registry* registry);
  static bool GetSurveyOrRed(int32_t activityId, const Registry* registry);
  static bool GetOtherTaskMidOrRed(int32_t activityId, int32_t index, const Registry* registry);
  static bool GetCarveDiamondActivityOrRed(int32_t activityId, const Registry* registry);

  CarveDiamondConfig config;
  float totalRate = 0;
  float baseRate = 0;
  float teamRealRate = 0;
  int32_t teamMemCount = 0;
  bool isTakenDiamond = false;
  // What the tasks look their rows up in: the configuration's task and
  // target rows, owned with the tasks (a task kept by a walk outlives no
  // row, and the activity owns no cycle through its tasks).
  class TaskRows;
  std::shared_ptr<TaskRows> taskRows;
  ActivityTaskManager taskManager;
  std::vector<Pb::DynamicActivity_MillionDiamond_TeamMem> TeamMem;

 private:
  // The fault, empty when the text read.
  std::string ReadConfig(const std::string& extra);
};

}  // namespace Model
