#pragma once
// Model::KirePraysActivity: the prayer event (dynamic activity kind 13).
// It keeps the player's prayer state (until the first user state: no
// prayer made, nothing collected, nothing taken, a prayer possible) and
// sends the prayer and the take of the final award. Its configuration is
// read and checked, and nothing else uses it.
//
// Threads: main thread only.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "model/DynamicActivity.h"
#include "protocol/activity/prayer.pb.h"

namespace Config {
struct Game_Reward;
}

namespace Model {

class KirePraysActivity : public DynamicActivity {
 public:
  struct MyCards {
    std::map<std::string, int32_t> Rates;
  };
  struct MyRewardConfig {
    std::vector<Config::Ptr<Config::Game_Reward>> RewardConfigs;
  };
  struct KirePraysConfig {
    std::map<std::string, MyCards> Cards;
    MyRewardConfig RewardConfig;
  };
  static constexpr int32_t kSlots = 3;

  explicit KirePraysActivity(const Pb::DynamicActivity& record);

  void UpdateUserState(const Pb::DynamicActivityUserState& us) override;

  void SendKiraPraysSign(int32_t pos) const;
  void SendKiraPraysTakeAward() const;

  KirePraysConfig config;
  Pb::KiraPraysUserData praysUserData;
};

}  // namespace Model
