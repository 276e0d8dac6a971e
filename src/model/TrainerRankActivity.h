#pragma once
// Model::TrainerRankActivity: the strongest-trainer ranking (kind 10),
// whose places by power earn rewards. The configuration (read once, when
// the record is made) maps place ranges to reward rows; the first range in
// document order that holds a place gives its reward.
//
// Threads: main thread only.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/DynamicActivity.h"
#include "tables/Rows.h"

namespace Model {

class TrainerRankActivity : public DynamicActivity {
 public:
  struct Awrrds {
    int32_t Min_idx = 0;
    int32_t Max_idx = 0;
    int32_t Award_id = 0;
  };
  struct AwardInfos {
    std::string key;
    std::vector<Awrrds> Awards;
  };
  struct RewardConfigs {
    int32_t reward_id = 0;
    std::string reward_des;
    int32_t reward_type = 0;
    std::vector<std::vector<int32_t>> props_id;
    int32_t check_bag_type = 0;
    std::string icon_url;
  };
  struct TrainerRankActivityConfig {
    // In document order.
    std::vector<AwardInfos> awardInfos;
    std::vector<RewardConfigs> rewardConfigs;
  };

  explicit TrainerRankActivity(const Pb::DynamicActivity& record);

  // The reward row of a place (from 1); 0 when no range holds it.
  int32_t GetCurrRankAwards(int32_t rank) const;
  const RewardConfigs* GetRewardInfoById(int32_t rewardId) const;

  TrainerRankActivityConfig config;
};

}  // namespace Model
