#pragma once
// The recharge kinds of the dynamic activities, made by the activity
// controller's factory once RechargeActivities::Register has run:
//
// - RechargeActivity (kind 6, accumulated recharge): recharge amounts to
//   reach, each a task of the activity with its reward group. Its tasks
//   live in its own task manager and find their rows in the activity's
//   configuration, not in the global task table.
// - ContinuousRechargeActivity (kind 8): two recharge tiers, a reward for
//   each of the first four days on which the player recharged a tier and a
//   gift on the fifth. The per-tier state lives in the controller
//   (TotalRechargeUserInfo_Dic); the user state replaces it.
// - LimitTimeGashaponActivity (kind 9): a gacha pool row and its reward
//   groups shipped with the activity.
//
// Each reads its configuration from the record's extra data (JSON, members
// named as the fields below). Text that is no JSON object, or whose parts
// are not of the rows' shape, leaves `configError` set and the controller
// skips that activity. Objects keep their members in document order (the
// continuous recharge's first tier is the first member).
//
// Day d of a tier counts as taken when the tier's isTakeAward holds true
// under d; a missing day is not taken.
//
// Threads: main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/DynamicActivity.h"
#include "model/EventActivityRecords.h"
#include "model/FeatureRecords.h"
#include "protocol/activity/dynamic_activity.pb.h"
#include "protocol/activity/NDCActivity.h"
#include "tables/RechargeTables.h"
#include "tables/RewardTables.h"

namespace RechargeActivities {
// Puts the three classes into the activity controller's factory.
void Register();
// Whether day `day` of a tier has been taken: its entry is true and the
// map holds at least `day` entries.
bool DayTaken(const NDCActivity::TotalRechargeUserInfo& info, int32_t day);
}  // namespace RechargeActivities

class RechargeActivity : public Model::DynamicActivity {
 public:
  struct RechargeConfig {
    Model::ActivityTaskConfig TaskCfg;
    Model::ActivityRewards RewardCfg;
    // Picture entries in document order: key (an address, or "0"/"1" for
    // the dress ids of the model preview) to numbers.
    std::vector<std::pair<std::string, std::vector<int64_t>>> Dresses;
  };

  explicit RechargeActivity(const Pb::DynamicActivity& record);
  ~RechargeActivity() override;

  void UpdateActivity(const Pb::DynamicActivity& record) override;
  void UpdateUserState(const Pb::DynamicActivityUserState& state) override;
  void UpdateActivityTaskState(const Pb::DynamicActivity_TaskStateChanged_Notify& notice) override;
  Config::Ptr<Config::Task> GetTaskById(int32_t id) const override;
  Config::Ptr<Config::TaskLimit> GetTaskLimitById(int32_t id) const override;
  bool HasClaimable(int32_t part) const override;

  Config::Ptr<Config::Game_Reward> GetRewardById(int32_t id) const;
  void InitLocalization();
  // True when the activity under `dynamicID` has a task ready to claim.
  static bool CheckRechargeOrRed(int32_t dynamicID, const NDCActivity* controller);

  RechargeConfig config;
  Pb::DynActRechargeUserState userData;
  int32_t score = 0;
  Model::ActivityTaskManager taskManager;

 private:
  // The configuration of `text`; false (and the fault in `error`) when it
  // does not read.
  static bool ReadConfig(const std::string& text, RechargeConfig& out, std::string& error);
};

class ContinuousRechargeActivity : public Model::DynamicActivity {
 public:
  enum DiamondRechargeRewardType : int32_t { GN_60 = 100001, GN_320 = 100002, GW_60 = 200001, GW_320 = 200002 };
  struct AwardInfos {
    int32_t RechargeId = 0;
    // Entry d-1 for day d: [tip number, reward group id].
    std::vector<std::vector<int32_t>> Achieves;
  };
  using Tier = std::pair<std::string, ContinuousRechargeActivity::AwardInfos>;
  struct ContinuousRechargeConfig {
    // Tier key (its id in decimal) to its awards, in document order.
    std::vector<Tier> AwardInfos;
    Model::ActivityRewards RewardConfig;
    const ContinuousRechargeActivity::AwardInfos* Find(const std::string& key) const;
  };

  explicit ContinuousRechargeActivity(const Pb::DynamicActivity& record);

  void UpdateUserState(const Pb::DynamicActivityUserState& state) override;
  // `part`: a tier's recharge id.
  bool HasClaimable(int32_t part) const override;
  // The tiers' recharge ids in configuration order.
  std::vector<int32_t> ClaimableParts() const override;

  Config::Ptr<Config::Game_Reward> GetRewardById(int32_t id) const;
  // Red point of the tier whose recharge id is `key`.
  static bool CheckRechargeRedPoint(int32_t activityId, const NDCActivity* controller, int32_t key);
  // Red point of the fifth-day gift of the tier listed under `key`.
  static bool RPPDiamondGift(int32_t activityId, const NDCActivity* controller, const std::string& key);
  static bool RPPDiamondGift60(int32_t activityId, const NDCActivity* controller);
  static bool RPPDiamondGift320(int32_t activityId, const NDCActivity* controller);

  ContinuousRechargeConfig config;
  NDCActivity* _NDCActivity = nullptr;
};

class LimitTimeGashaponActivity : public Model::DynamicActivity {
 public:
  struct MyRewardConfig {
    Config::Rows<Config::Game_Reward> RewardConfigs;
  };
  struct LimitTimeGashaponConfig {
    Config::GashaponItem AwardInfos;
    MyRewardConfig RewardConfig;
  };

  explicit LimitTimeGashaponActivity(const Pb::DynamicActivity& record);
  Config::Ptr<Config::Game_Reward> GetRewardById(int32_t id) const;

  LimitTimeGashaponConfig config;
};
