#pragma once
// Model::AllTogetherActivity: the family all-together event (kind 4). From
// the start to the end (the donation period) family members earn activity
// items by the activity's tasks and donate them all to their family; from
// the end to the removal (the award period) each member takes, once, every
// box whose threshold the family's donated total has reached.
//
// The family total is the value of the last entry of the family totals in
// the order the server sent them, 0 without any. A take-box answer names no
// activity: it goes to the activity whose request waits longest
// (TakePending), else to the one whose id equals the answer's userid.
//
// Threads: main thread only.

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/DynamicActivity.h"
#include "model/EventActivityRecords.h"
#include "protocol/family/family_unity.pb.h"
#include "tables/TaskTables.h"

namespace Model {

class AllTogetherActivity : public DynamicActivity {
 public:
  struct MyAwardInfos {
    int32_t Nodeid = 0;
    int32_t RewardId = 0;
    int32_t Activity_Num = 0;
  };
  struct MyTask_Config {
    int32_t Id = 0;
    std::string Name;
    std::string Desc;
    int32_t Sub_type = 0;
    int32_t Award_num = 0;
    int32_t Rate = 0;
    bool Team_double = false;
    int32_t Complete_num = 0;
    int32_t Target_value = 0;
  };
  struct AllTogetherConfig {
    int32_t Submit_RewardId = 0;
    std::vector<MyAwardInfos> AwardInfos;
    ActivityRewards RewardConfig;
    std::vector<MyTask_Config> Task_Config;
    std::string des1;
    std::string des2;
  };
  using Registry = std::vector<std::shared_ptr<DynamicActivity>>;
  // Box states.
  static constexpr int kBoxCanTake = 1;
  static constexpr int kBoxNotReached = 2;
  static constexpr int kBoxTaken = 3;
  // The sub-type whose task is the daily vitality.
  static constexpr int32_t kVitalitySubType = 6;

  explicit AllTogetherActivity(const Pb::DynamicActivity& record);

  void UpdateActivity(const Pb::DynamicActivity& record) override;
  void UpdateGlobalState(const Pb::DynamicActivityGlobalState& state) override;
  void UpdateUserState(const Pb::DynamicActivityUserState& state) override;
  void UpdateUnitySubmitItem(const Pb::FamilyUnitySubmitItem_Resp& response) override;
  void UpdateUnityTakeAward(const Pb::FamilyUnityAward_Resp& response) override;
  void UpdateFamilyUnityInfo(const Pb::GetFamilyUnityInfo_Res& response) override;

  Config::Ptr<Config::Game_Reward> GetRewardById(int32_t rewardId) const;
  // The donated total: the last family total as sent.
  int32_t FamilyTotal() const { return familyTotal_; }
  // Takes the family total from the wire: the last entry of the map field
  // `field` of the message reached through the message fields of `path`
  // (the parsed map does not keep the order it came in).
  void FamilyItemsFromWire(std::string_view bytes, std::initializer_list<int> path, int field);
  // Box number k from 1: 3 taken, 2 threshold not met, 1 can be taken.
  int GetDayGoalState(int32_t k) const;
  // The task rows in configuration order, with their overview fields and
  // times done (vitality for sub-type 6).
  std::vector<std::shared_ptr<Config::TaskAllTogether>> BuildTaskRows() const;
  // Writes into `row` every field of the row BuildTaskRows makes for `task`
  // (its is_Done cleared), reusing the room `row` has; `vitality` is
  // TaskVitality().
  void FillTaskRow(const MyTask_Config& task, int32_t vitality, Config::TaskAllTogether& row) const;
  // The player's daily vitality, which sub-type 6 counts as done.
  static int32_t TaskVitality();
  static bool IsDone(const Config::TaskAllTogether& row) { return row.done_num >= row.complete_num; }

  void SendFamilyUnitySubmitItem(int32_t num) const;
  void SendFamilyUnityTakeAward(int32_t num) const;
  void GetFamilyUnityInfo() const;

  // The red dots. The donation dot clears for good the first time it finds
  // nothing to donate.
  static std::shared_ptr<AllTogetherActivity> Find(int32_t activityId, const Registry* registry);
  static bool CheckFamilyConcentricActivityRed(int32_t activityId, const Registry* registry);
  static bool CheckFamilyConcentricActivityRed(AllTogetherActivity* activity);
  bool CheckRewardOrRed() const;
  static bool CheckAllTogetherActivity(int32_t activityId, const Registry* registry);
  static bool CheckAllTogetherActivityOrRed(int32_t activityId, const Registry* registry);

  // The activity ids of the take-box requests not yet answered, oldest
  // first; the controller takes the answer's owner from here.
  static inline std::deque<int32_t> pendingTakeAward;
  static std::optional<int32_t> TakePending();

  AllTogetherConfig config;
  std::map<int64_t, int32_t> familyItems;
  // Item id and count of the box last taken and of the last donation's
  // reward, in the order the server sent them.
  std::vector<std::pair<int32_t, int64_t>> getitems;
  std::vector<std::pair<int32_t, int64_t>> submit_reward;
  std::optional<Pb::FamilyUnityUserState> m_userData;
  bool IsShowFamilyConcentricRed = true;

 private:
  std::string ReadConfig(const std::string& extra);
  void StoreFamilyItems(const google::protobuf::Map<int64_t, int32_t>& items);
  int32_t familyTotal_ = 0;
};

}  // namespace Model
