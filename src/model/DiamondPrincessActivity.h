#pragma once
// Model::DiamondPrincessActivity: the diamond princess draw (dynamic
// activity kind 12). Its configuration gives the draw item, the cost of
// each draw by the number made, the paid refresh's price, the point chests
// and every reward the board or a chest can show. It keeps the player's
// draw state, filled from user states and (through the window) from the
// draw, refresh and state answers, and sends the kind's four requests.
//
// Threads: main thread only.

#include <cstdint>
#include <map>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <vector>

#include "model/DynamicActivity.h"
#include "protocol/activity/dynamic_activity.pb.h"
#include "protocol/activity/lumbrox.pb.h"

namespace Model {

// An answer as the controller hands it to the window: the message and its
// pool (reward id to drawn) in wire order (a decoded map has lost that
// order). Outside the class so that the controller's header can name them
// by a declaration alone.
struct DiamondPrincessDrawAnswer {
  Pb::DynAct_LumbroxDrawRsp rsp;
  std::vector<std::pair<int32_t, bool>> pool;
};
struct DiamondPrincessStateAnswer {
  Pb::DynAct_LumbroxUserState state;
  std::vector<std::pair<int32_t, bool>> pool;
};

class DiamondPrincessActivity : public DynamicActivity {
 public:
  using LumbroxConstant = Config::DynamicActivityRecords::LumbroxConstant;
  using LumbroxReward = Config::DynamicActivityRecords::LumbroxReward;
  struct DiamondPrincessConfig {
    LumbroxConstant LumbroxConstantConfig;
    std::vector<LumbroxReward> RewardConfigs;
  };
  // Draws on one pool; from here on no draw is made.
  static constexpr int32_t kMaxDraws = 25;
  // The pool is renewed this long after its last refresh.
  static constexpr int64_t kRenewSeconds = 43200;

  // Reward id to drawn, in the order of the wire (the board's order).
  using Pool = std::vector<std::pair<int32_t, bool>>;
  using DrawAnswer = DiamondPrincessDrawAnswer;
  using StateAnswer = DiamondPrincessStateAnswer;

  // The pool entries of the map field `field` of the encoded message
  // `bytes`, after descending through the message fields `path` first; a
  // key that comes twice keeps its first place and its last value.
  static Pool PoolFromWire(std::string_view bytes, std::initializer_list<int> path, int field);

  explicit DiamondPrincessActivity(const Pb::DynamicActivity& record);

  void UpdateUserState(const Pb::DynamicActivityUserState& us) override;
  // The whole state (user states, refresh and state answers).
  void ApplyUserState(const Pb::DynAct_LumbroxUserState& state, Pool pool);
  // A draw answer: pool, points, chests and draw count; the refresh time and
  // count stay.
  void ApplyDraw(const Pb::DynAct_LumbroxDrawRsp& rsp, Pool pool);

  const LumbroxReward* GetRewardById(int32_t rewardId) const;
  // The cost of the next draw: entry min(draws, 24) of cost_num; none when
  // the list has no such entry (no draw then).
  std::optional<int32_t> NextCost() const;

  void DynAct_LumbroxDrawReq(int32_t activityId) const;
  void DynAct_LumbroxRefreshReq(int32_t activityId) const;
  void DynAct_LumbroxReceivedRewardReq(int32_t activityId, int32_t index) const;
  void DynAct_LumbroxGetUserStateReq(int32_t activityId) const;

  DiamondPrincessConfig config;
  std::vector<Pb::addUpReward> m_receivedRewards;
  Pool m_drawPool;
  int32_t m_currentDrawTimes = 0;
  int32_t m_point = 0;
  int64_t m_refreshTime = 0;
  int32_t m_currentRefreshTimes = 0;
};

}  // namespace Model
