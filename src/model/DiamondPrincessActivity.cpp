/*
 * Keeps the player's side of a draw activity: its configuration, the pool, the counters and the
 * requests sent to the server. The constructor reads this kind's own JSON once the base class has
 * read the common part. Answers then replace the stored state, whole through ApplyUserState or in
 * part through ApplyDraw, with the pool passed beside the message because it comes from the raw
 * bytes. The request methods are const and change nothing here, so the state moves when an answer
 * is applied.
 */
#include "model/DiamondPrincessActivity.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "net/ClientNetManager.h"
#include "protocol/ExtendPB.h"
#include "protocol/activity/lumbrox.pb.h"
#include "protocol/ids/ActivityIds.h"
#include "qz/Logger.h"

namespace Model {

namespace {

namespace M = PbID::Message;

}  // namespace

DiamondPrincessActivity::Pool DiamondPrincessActivity::PoolFromWire(std::string_view bytes,
                                                                  std::initializer_list<int> path, int field) {
  Pool pool;
  ExtendPB::ForEachMapEntryOnWire(bytes, path, field, [&pool](uint64_t key, uint64_t value) {
    const int32_t id = static_cast<int32_t>(key);
    // A linear search over a vector keeps the arrival order, which a keyed container would lose.
    // Entries 7 to 0, 3 to 1, 7 to 1 give 7 drawn, then 3 drawn.
    auto held = std::find_if(pool.begin(), pool.end(), [id](const auto& e) { return e.first == id; });
    if (held != pool.end()) held->second = value != 0;
    else pool.emplace_back(id, value != 0);
  });
  return pool;
}

DiamondPrincessActivity::DiamondPrincessActivity(const Pb::DynamicActivity& record) : DynamicActivity(record) {
  // A fault already found by the base constructor is kept, and empty extra data is no fault:
  // config stays at its defaults.
  if (!configError.empty() || record.extradata().empty()) return;
  // The last argument turns exceptions off, so malformed text gives a discarded value that the
  // next check catches.
  const nlohmann::json root = nlohmann::json::parse(record.extradata(), nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    configError = "extraData: not a JSON object";
    return;
  }
  // A missing section is accepted and leaves its defaults. The section is dumped back to text
  // because ReadJsonText takes text.
  if (auto it = root.find("LumbroxConstantConfig"); it != root.end())
    if (auto read = Config::ReadJsonText(it->dump(), config.LumbroxConstantConfig); !read)
      configError = "LumbroxConstantConfig: " + read.error;
  // Skipped after a fault in the first section, so configError names the earliest one.
  if (auto it = root.find("RewardConfigs"); it != root.end() && configError.empty())
    if (auto read = Config::ReadJsonText(it->dump(), config.RewardConfigs); !read)
      configError = "RewardConfigs: " + read.error;
}

void DiamondPrincessActivity::UpdateUserState(const Pb::DynamicActivityUserState& us) {
  // The base runs first, so the update stamp advances even when the draw data below does not
  // decode; the previous draw state then stays.
  DynamicActivity::UpdateUserState(us);
  Pb::DynAct_LumbroxUserState state;
  if (!state.ParseFromString(us.data())) {
    Qz::Logger::LogError(Qz::Format("activity {0}: the draw state does not decode", id));
    return;
  }
  // The empty path means that the pool, field 2, sits directly in the state message.
  ApplyUserState(state, PoolFromWire(us.data(), {}, 2));
}

void DiamondPrincessActivity::ApplyUserState(const Pb::DynAct_LumbroxUserState& state, Pool pool) {
  m_receivedRewards.assign(state.adduprewards().begin(), state.adduprewards().end());
  m_drawPool = std::move(pool);
  m_currentDrawTimes = state.currentdrawtimes();
  m_point = state.point();
  m_refreshTime = state.refreshtime();
  m_currentRefreshTimes = state.currentrefreshtimes();
}

void DiamondPrincessActivity::ApplyDraw(const Pb::DynAct_LumbroxDrawRsp& rsp, Pool pool) {
  m_drawPool = std::move(pool);
  m_point = rsp.point();
  m_receivedRewards.assign(rsp.adduprewards().begin(), rsp.adduprewards().end());
  m_currentDrawTimes = rsp.currentdrawtimes();
}

// The pointer leads into config.RewardConfigs and holds until that vector changes; null when no
// reward has the id.
const DiamondPrincessActivity::LumbroxReward* DiamondPrincessActivity::GetRewardById(int32_t rewardId) const {
  for (const LumbroxReward& reward : config.RewardConfigs)
    if (reward.reward_id == rewardId) return &reward;
  return nullptr;
}

std::optional<int32_t> DiamondPrincessActivity::NextCost() const {
  const auto& costs = config.LumbroxConstantConfig.cost_num;
  // The clamp comes before the cast, so a negative count reads entry 0 and not a huge index. After
  // 3 draws the next costs entry 3; from 24 draws on it is entry 24.
  const size_t index = static_cast<size_t>(std::clamp(m_currentDrawTimes, 0, kMaxDraws - 1));
  if (index >= costs.size()) return std::nullopt;
  return costs[index];
}

void DiamondPrincessActivity::DynAct_LumbroxDrawReq(int32_t activityId) const {
  Pb::DynAct_LumbroxDrawReq request;
  request.set_activityid(activityId);
  ClientNetManager::SendPB(ClientType::Game, M::DynamicActivityLumbroxDraw, request);
}

void DiamondPrincessActivity::DynAct_LumbroxRefreshReq(int32_t activityId) const {
  Pb::DynAct_LumbroxRefreshReq request;
  request.set_activityid(activityId);
  ClientNetManager::SendPB(ClientType::Game, M::DynamicActivityLumbroxRefresh, request);
}

void DiamondPrincessActivity::DynAct_LumbroxReceivedRewardReq(int32_t activityId, int32_t index) const {
  Pb::DynAct_LumbroxReceivedRewardReq request;
  request.set_activityid(activityId);
  request.set_index(index);
  ClientNetManager::SendPB(ClientType::Game, M::DynamicActivityLumbroxReceived, request);
}

void DiamondPrincessActivity::DynAct_LumbroxGetUserStateReq(int32_t activityId) const {
  Pb::DynAct_LumbroxGetUserStateReq request;
  request.set_activityid(activityId);
  ClientNetManager::SendPB(ClientType::Game, M::DynamicActivityLumbroxGetUserState, request);
}

}  // namespace Model
