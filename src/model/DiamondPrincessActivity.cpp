#include "model/DiamondPrincessActivity.h"

#include <algorithm>

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/wire_format_lite.h>
#include <nlohmann/json.hpp>

#include "net/ClientNetManager.h"
#include "protocol/activity/lumbrox.pb.h"
#include "protocol/ids/ActivityIds.h"
#include "qz/Logger.h"

namespace Model {

namespace {

namespace M = PbID::Message;

}  // namespace

DiamondPrincessActivity::Pool DiamondPrincessActivity::PoolFromWire(std::string_view bytes,
                                                                  std::initializer_list<int> path, int field) {
  using google::protobuf::internal::WireFormatLite;
  Pool pool;
  google::protobuf::io::CodedInputStream in(reinterpret_cast<const uint8_t*>(bytes.data()),
                                            static_cast<int>(bytes.size()));
  // Descends into the last occurrence of each message field of the path
  // (a repeated sub-message merges; the pool's entries then add up).
  for (int step : path) {
    bool found = false;
    while (const uint32_t tag = in.ReadTag()) {
      if (WireFormatLite::GetTagFieldNumber(tag) == step &&
          WireFormatLite::GetTagWireType(tag) == WireFormatLite::WIRETYPE_LENGTH_DELIMITED) {
        uint32_t length = 0;
        if (!in.ReadVarint32(&length)) return pool;
        in.PushLimit(static_cast<int>(length));
        found = true;
        break;
      }
      if (!WireFormatLite::SkipField(&in, tag)) return pool;
    }
    if (!found) return pool;
  }
  while (const uint32_t tag = in.ReadTag()) {
    if (WireFormatLite::GetTagFieldNumber(tag) != field ||
        WireFormatLite::GetTagWireType(tag) != WireFormatLite::WIRETYPE_LENGTH_DELIMITED) {
      if (!WireFormatLite::SkipField(&in, tag)) break;
      continue;
    }
    uint32_t length = 0;
    if (!in.ReadVarint32(&length)) break;
    const auto limit = in.PushLimit(static_cast<int>(length));
    uint32_t key = 0;
    uint64_t value = 0;
    while (const uint32_t inner = in.ReadTag()) {
      const int number = WireFormatLite::GetTagFieldNumber(inner);
      bool ok = true;
      if (number == 1) ok = in.ReadVarint32(&key);
      else if (number == 2) ok = in.ReadVarint64(&value);
      else ok = WireFormatLite::SkipField(&in, inner);
      if (!ok) break;
    }
    in.PopLimit(limit);
    const int32_t id = static_cast<int32_t>(key);
    auto held = std::find_if(pool.begin(), pool.end(), [id](const auto& e) { return e.first == id; });
    if (held != pool.end()) held->second = value != 0;
    else pool.emplace_back(id, value != 0);
  }
  return pool;
}

DiamondPrincessActivity::DiamondPrincessActivity(const Pb::DynamicActivity& record) : DynamicActivity(record) {
  if (!configError.empty() || record.extradata().empty()) return;
  const nlohmann::json root = nlohmann::json::parse(record.extradata(), nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    configError = "extraData: not a JSON object";
    return;
  }
  if (auto it = root.find("LumbroxConstantConfig"); it != root.end())
    if (auto read = Config::ReadJsonText(it->dump(), config.LumbroxConstantConfig); !read)
      configError = "LumbroxConstantConfig: " + read.error;
  if (auto it = root.find("RewardConfigs"); it != root.end() && configError.empty())
    if (auto read = Config::ReadJsonText(it->dump(), config.RewardConfigs); !read)
      configError = "RewardConfigs: " + read.error;
}

void DiamondPrincessActivity::UpdateUserState(const Pb::DynamicActivityUserState& us) {
  DynamicActivity::UpdateUserState(us);
  Pb::DynAct_LumbroxUserState state;
  if (!state.ParseFromString(us.data())) {
    Qz::Logger::LogError(Qz::Format("activity {0}: the draw state does not decode", id));
    return;
  }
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

const DiamondPrincessActivity::LumbroxReward* DiamondPrincessActivity::GetRewardById(int32_t rewardId) const {
  for (const LumbroxReward& reward : config.RewardConfigs)
    if (reward.reward_id == rewardId) return &reward;
  return nullptr;
}

std::optional<int32_t> DiamondPrincessActivity::NextCost() const {
  const auto& costs = config.LumbroxConstantConfig.cost_num;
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
