/*
 * Both synthesis answers follow one path: refusal check, decode, replacement of the player's
 * section state through ReplaceSections, then the view update. The synthesis handler also hands
 * the gains to the reward hook, after the model is replaced and before the views hear of it.
 * Requests are passed on as given and change nothing locally.
 */
#include "protocol/shop/NDCGoldSmelt.h"

#include <cstdint>
#include <utility>

#include "engine/core/ComponentRegistry.h"
#include "model/FeatureRecords.h"
#include "model/User.h"
#include "net/ClientNetManager.h"
#include "net/PacketDecode.h"
#include "protocol/ExtendPB.h"
#include "protocol/common/NDCBag.h"
#include "protocol/ids/ShopIds.h"
#include "qz/Logger.h"
#include "ui/windows/WindowManager.h"

namespace {

// Empties the sections a window may still hold, then puts the answer's
// whole state in their place.
void ReplaceSections(const Pb::GoldSmeltData* data, const char* handler) {
  // Without a player only the model step is dropped; the calling handler goes on to its rewards
  // and views.
  Model::User* me = Model::User::Me.get();
  if (!me) {
    Qz::Logger::LogErrorFormat("{0}: no current player; packet dropped", handler);
    return;
  }
  // Swapping the pointer alone would leave old sections visible to anyone still sharing the old
  // object, so its map is emptied first.
  if (me->goldSmeltData) me->goldSmeltData->GoldSmeltDataDic.clear();
  me->goldSmeltData = std::make_shared<Model::GoldSmeltData>(data);
}

}  // namespace

void NDCGoldSmelt::Register() { engine::ComponentRegistry::Register<NDCGoldSmelt>("NDCGoldSmelt"); }

void NDCGoldSmelt::Start() {
  NetDataController::Start();
  using Handler = void (NDCGoldSmelt::*)(const Packet&);
  // Each id serves both the request sent below and the answer handled here.
  const std::pair<PbID::MessageId, Handler> table[] = {
      {PbID::Message::GoldSmeltSynthes, &NDCGoldSmelt::ResGoldSmeltSynthes},
      {PbID::Message::GoldSmeltUnlock, &NDCGoldSmelt::ResGoldSmeltUnlock},
  };
  ClientNetManager::AppendCommands(commands, ClientType::Game, this, table);
  ClientNetManager::RegisterCommands(commands);
}

void NDCGoldSmelt::OnDestroy() {
  NetDataController::OnDestroy();
  ClientNetManager::UnRegisterCommands(commands);
}

void NDCGoldSmelt::SendGoldSmeltSynthes(const Pb::Synthes_Req& message) {
  ClientNetManager::SendPB(ClientType::Game, PbID::Message::GoldSmeltSynthes, message);
}

void NDCGoldSmelt::SendGoldSmeltUnlock(const Pb::Synthes_SectionUnLock_Req& message) {
  ClientNetManager::SendPB(ClientType::Game, PbID::Message::GoldSmeltUnlock, message);
}

void NDCGoldSmelt::ResGoldSmeltSynthes(const Packet& pkt) {
  if (Refused(pkt, kTipSeconds)) return;
  const auto response = Net::DecodeOrLog<Pb::Synthes_Resp>(pkt, "Synthes_Resp");
  if (!response) return;
  // An unset protobuf message field reads as a default instance, so has_data is tested to pass
  // null for absent state.
  ReplaceSections(response->has_data() ? &response->data() : nullptr, kResGoldSmeltSynthes.name.data());
  std::vector<std::pair<int32_t, int64_t>> gained;
  for (const auto& [id, count] : ExtendPB::ToOrderedPairs(response->result())) gained.emplace_back(id, count);
  // The hook may be unset, and then the gains are not shown but the views are still updated.
  if (!gained.empty() && NDCBag::Hooks::RewardManager_SetReward) NDCBag::Hooks::RewardManager_SetReward(gained);
  UpdateView(kResGoldSmeltSynthes, *response);
}

void NDCGoldSmelt::ResGoldSmeltUnlock(const Packet& pkt) {
  if (Refused(pkt, kTipSeconds)) return;
  const auto response = Net::DecodeOrLog<Pb::Synthes_SectionUnLock_Resp>(pkt, "Synthes_SectionUnLock_Resp");
  if (!response) return;
  // Runs without looking at the response's result, so the state sent with it is taken over in
  // either case.
  ReplaceSections(response->has_data() ? &response->data() : nullptr, kResGoldSmeltUnlock.name.data());
  UpdateView(kResGoldSmeltUnlock, *response);
}
