/*
 * Sends the gacha windows' requests to the game server and turns each answer into a change of the
 * player's gacha state, followed by a view update. Start binds one handler per message id and
 * OnDestroy releases the same bindings through the shared command list. The answer handlers run in
 * one order: refuse on an error code, decode, change the model, then notify, so a view that reads
 * the model finds it already current. Draw answers rebuild the whole gacha state, while the
 * mystery answers touch only its mystery part.
 */
#include "protocol/activity/NDCGashapon.h"

#include <any>

#include "engine/core/ComponentRegistry.h"
#include "model/Gashapon.h"
#include "model/User.h"
#include "net/ClientNetManager.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "net/NetDataControllerManager.h"
#include "net/PacketDecode.h"
#include "protocol/PbID.h"
#include "protocol/activity/gashapon.pb.h"
#include "protocol/ids/ActivityIds.h"
#include "ui/windows/WindowManager.h"

namespace {

// Decodes into a shared, read-only message because the view keys carry shared_ptr<const T>: one
// decoded object serves every view update a handler makes. A failed decode gives null, and the
// callers stop there with the model untouched.
template <class T>
std::shared_ptr<const T> GachaDecode(const NDCGashapon::Packet& pkt, const char* name) {
  auto decoded = Net::DecodeOrLog<T>(pkt, name);
  return decoded ? std::make_shared<const T>(std::move(*decoded)) : nullptr;
}

constexpr ClientType kGachaGame = ClientType::Game;
using GachaPacket = NDCGashapon::Packet;

// Guard (every answer below): without a signed-in role there is no gacha
// state to change, so the answer is dropped before its view.

// The player's mystery state, made empty first when the player has no gacha
// state yet (a mystery answer before the enter-game record built one).
Model::MysteryGashaponInfo* GachaMysteryOf(Model::User& me) {
  // An empty record stands in for the missing one, so m_GashaponData can be dereferenced on the
  // next line.
  if (!me.m_GashaponData) me.InitGashaponData(Pb::GashaponData());
  // Taken by reference: the assignment below must land in the model's own pointer, not in a local
  // copy.
  auto& mystery = me.m_GashaponData->mysteryGashaponInfo;
  if (!mystery) mystery = std::make_shared<Model::MysteryGashaponInfo>();
  // Never null, but only borrowed. The model owns the object, and a later replacement of the
  // mystery state can free it, so use the pointer at once and don't keep it.
  return mystery.get();
}

void GachaReplaceMystery(Model::User& me, const Pb::MysteryGashaponInfo& info) {
  // Called for its side effect only: it makes sure m_GashaponData exists before the line below
  // writes through it.
  GachaMysteryOf(me);
  me.m_GashaponData->mysteryGashaponInfo = std::make_shared<Model::MysteryGashaponInfo>(info);
}

}  // namespace

void NDCGashapon::Register() { engine::ComponentRegistry::Register<NDCGashapon>("NDCGashapon"); }

NDCGashapon* NDCGashapon::Instance() { return NetDataControllerManager::Singleton().GetModel<NDCGashapon>(); }

void NDCGashapon::Start() {
  NetDataController::Start();
  using Handler = void (NDCGashapon::*)(const Packet&);
  namespace M = PbID::Message;
  const std::pair<PbID::MessageId, Handler> table[] = {
      {M::GashaponLot, &NDCGashapon::OnGashaponLot_Response},
      {M::DynamicActivityGashaponLot, &NDCGashapon::OnGashaponLotActivity_Response},
      {M::RefreshMysteryPool, &NDCGashapon::OnRefreshMysteryPool_Response},
      {M::SelectMysteryPool, &NDCGashapon::OnSelectMysteryPool_Response},
      {M::GetMysteryLotInfo, &NDCGashapon::OnGetMysteryInfo},
      {M::RechargeMysteryFirstOpenRewardNotify, &NDCGashapon::ReceiveMysteryFirstOpenRewardNotify},
  };
  // Fills the member list that OnDestroy later hands to UnRegisterCommands; a handler registered
  // outside this list would not be released there.
  ClientNetManager::AppendCommands(commands, kGachaGame, this, table);
  ClientNetManager::RegisterCommands(commands);
}

void NDCGashapon::OnDestroy() {
  NetDataController::OnDestroy();
  ClientNetManager::UnRegisterCommands(commands);
}

void NDCGashapon::OnExtraction(const Pb::GashaponLot& message) {
  ClientNetManager::SendPB(kGachaGame, PbID::Message::GashaponLot, message);
}

void NDCGashapon::OnExtraction_Limit(const Pb::GashaponLot& message) {
  ClientNetManager::SendPB(kGachaGame, PbID::Message::DynamicActivityGashaponLot, message);
}

void NDCGashapon::OnRefreshMysteryPool(const Pb::RefreshMysteryPool_Req& message) {
  ClientNetManager::SendPB(kGachaGame, PbID::Message::RefreshMysteryPool, message);
}

void NDCGashapon::OnSelectMysteryPool(const Pb::SelectMysteryPool_Req& message) {
  ClientNetManager::SendPB(kGachaGame, PbID::Message::SelectMysteryPool, message);
}

void NDCGashapon::SendAbandonMysteryPool(const Pb::AbandonMysteryPool& message) {
  ClientNetManager::SendPB(kGachaGame, PbID::Message::AbandonMysteryPool, message);
}

// The first-open window is wanted only on the change from off to on, so the flag is compared
// across the rebuild. Off then on opens it; on then on does not; no earlier state counts as off.
void NDCGashapon::OnGashaponLot_Response(const Packet& pkt) {
  if (Refused(pkt, kTipSeconds)) return;
  const auto response = GachaDecode<Pb::GashaponLot_Response>(pkt, "GashaponLot_Response");
  if (!response) return;
  Model::User* me = Model::User::Me.get();
  if (!me) return;
  const auto* before = me->m_GashaponData ? me->m_GashaponData->mysteryGashaponInfo.get() : nullptr;
  // Copied into a bool before InitGashaponData, which may replace the object that before points
  // to. Don't read before after that call.
  const bool wasOffered = before && before->CanGetFirstOpenGashaponReward;
  me->InitGashaponData(response->newestdata());
  const auto* after = me->m_GashaponData ? me->m_GashaponData->mysteryGashaponInfo.get() : nullptr;
  if (!wasOffered && after && after->CanGetFirstOpenGashaponReward) UpdateView(kOpenWinFirstGashapon, response);
  UpdateView(kRecOnGashaponLotResponse, response);
}

// Decodes the same message type as the ordinary draw and ends in the same view key, so a window
// listening to that key hears both kinds of draw.
void NDCGashapon::OnGashaponLotActivity_Response(const Packet& pkt) {
  if (Refused(pkt, kTipSeconds)) return;
  const auto response = GachaDecode<Pb::GashaponLot_Response>(pkt, "GashaponLot_Response");
  if (!response) return;
  Model::User* me = Model::User::Me.get();
  if (!me) return;
  me->InitGashaponData(response->newestdata());
  UpdateView(kRecOnGashaponLotResponse, response);
}

void NDCGashapon::OnRefreshMysteryPool_Response(const Packet& pkt) {
  if (Refused(pkt, kTipSeconds)) return;
  const auto response = GachaDecode<Pb::RefreshMysteryPool_Resp>(pkt, "RefreshMysteryPool_Resp");
  if (!response) return;
  Model::User* me = Model::User::Me.get();
  if (!me) return;
  // Edits the existing mystery state in place, so its other fields are not reset here, unlike the
  // two handlers below that swap in a new object.
  GachaMysteryOf(*me)->RefreshunSelectPools({response->poolids().begin(), response->poolids().end()},
                                            response->count());
  UpdateView(kRecOnRefreshMysteryPoolResponse, response);
}

void NDCGashapon::OnSelectMysteryPool_Response(const Packet& pkt) {
  if (Refused(pkt, kTipSeconds)) return;
  const auto response = GachaDecode<Pb::SelectMysteryPool_Resp>(pkt, "SelectMysteryPool_Resp");
  if (!response) return;
  Model::User* me = Model::User::Me.get();
  if (!me) return;
  GachaReplaceMystery(*me, response->info());
  UpdateView(kRecOnSelectMysteryPoolResponse, response);
}

void NDCGashapon::OnGetMysteryInfo(const Packet& pkt) {
  if (Refused(pkt, kTipSeconds)) return;
  const auto info = GachaDecode<Pb::MysteryGashaponInfo>(pkt, "MysteryGashaponInfo");
  if (!info) return;
  Model::User* me = Model::User::Me.get();
  if (!me) return;
  GachaReplaceMystery(*me, *info);
  // Carries no payload, so a view has to read the new state from the model; the replacement must
  // therefore come first.
  UpdateView(kRecOnGetMysteryInfo);
}

void NDCGashapon::ReceiveMysteryFirstOpenRewardNotify(const Packet& pkt) {
  if (Refused(pkt, kNoticeTipSeconds)) return;
  const auto notice =
      GachaDecode<Pb::ReceiveMysteryFirstOpenReward_Notify>(pkt, "ReceiveMysteryFirstOpenReward_Notify");
  if (!notice) return;
  Model::User* me = Model::User::Me.get();
  // Only the flag depends on the player and an existing mystery state; none is built here. The
  // broadcast and the view update below go out either way.
  if (me && me->m_GashaponData && me->m_GashaponData->mysteryGashaponInfo)
    me->m_GashaponData->mysteryGashaponInfo->CanGetFirstOpenGashaponReward = notice->cangetfirstopengashaponreward();
  Messenger::Broadcast(GlobalEvent_Type::神秘扭蛋领取首次开启能量池奖励);
  UpdateView(kReceiveMysteryFirstOpenRewardNotify, notice);
}
