/*
 * Reads the prayer event's card rates and rewards from the JSON in its record, keeps the player's
 * prayer state and sends the two requests. The constructor fills the configuration once, and
 * UpdateUserState replaces the prayer state as a whole whenever a new one decodes.
 */
#include "model/KirePraysActivity.h"

#include "model/ActivityJson.h"
#include "net/ClientNetManager.h"
#include "protocol/activity/dynamic_activity.pb.h"
#include "protocol/ids/ActivityIds.h"
#include "qz/Logger.h"

namespace Model {

KirePraysActivity::KirePraysActivity(const Pb::DynamicActivity& record) : DynamicActivity(record) {
  // A protobuf bool starts as false, so the permission to pray has to be set by hand until a user
  // state replaces the message.
  praysUserData.set_iscansign(true);
  if (!configError.empty() || record.extradata().empty()) return;
  // With exceptions turned off, bad JSON comes back as a discarded value, which the next check
  // turns into configError.
  const nlohmann::json root = nlohmann::json::parse(record.extradata(), nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    configError = "extraData: not a JSON object";
    return;
  }
  if (auto cards = root.find("Cards"); cards != root.end() && cards->is_object()) {
    for (const auto& [key, card] : cards->items()) {
      MyCards entry;
      if (auto rates = card.find("Rates"); rates != card.end() && rates->is_object())
        for (const auto& [rateKey, rate] : rates->items()) entry.Rates[rateKey] = rate.is_number() ? rate.get<int32_t>() : 0;
      config.Cards[key] = std::move(entry);
    }
  }
  if (auto reward = root.find("RewardConfig"); reward != root.end() && reward->is_object())
    if (auto rows = reward->find("RewardConfigs"); rows != reward->end())
      config.RewardConfig.RewardConfigs = activityjson::Rewards(*rows);
}

void KirePraysActivity::UpdateUserState(const Pb::DynamicActivityUserState& us) {
  DynamicActivity::UpdateUserState(us);
  Pb::KiraPraysUserData data;
  if (!data.ParseFromString(us.data())) {
    Qz::Logger::LogError(Qz::Format("activity {0}: the prayer state does not decode", id));
    return;
  }
  // Parsed into a local message first, so a failed decode leaves the former prayer state whole.
  praysUserData = std::move(data);
}

void KirePraysActivity::SendKiraPraysSign(int32_t pos) const {
  Pb::KiraPraysSign request;
  request.set_singpos(pos);
  request.set_activityid(id);
  ClientNetManager::SendPB(ClientType::Game, PbID::Message::DynamicActivityKiraPraysSign, request);
}

void KirePraysActivity::SendKiraPraysTakeAward() const {
  Pb::KiraPraysTakeAward request;
  request.set_activityid(id);
  ClientNetManager::SendPB(ClientType::Game, PbID::Message::DynamicActivityKiraPraysTakeAward, request);
}

}  // namespace Model
