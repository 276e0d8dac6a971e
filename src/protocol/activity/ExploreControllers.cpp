#include "protocol/activity/ExploreControllers.h"

#include "protocol/common/NDCBag.h"
#include "engine/core/ComponentRegistry.h"
#include "model/Explore.h"
#include "model/User.h"
#include "net/Messenger.h"
#include "net/PacketDecode.h"
#include "protocol/PbID.h"
#include "protocol/activity/airdrop.pb.h"
#include "protocol/activity/explore.pb.h"
#include "protocol/ids/ActivityIds.h"
#include "qz/Logger.h"
#include "ui/windows/WindowManager.h"

namespace {
constexpr ClientType kGame = ClientType::Game;

bool ShowError(const std::shared_ptr<Net::NetPacket>& packet, float seconds) {
  if (packet->errcode() == 0) return false;
  if (WindowManager* manager = WindowManager::Instance().get()) manager->ShowTip(packet->errcode(), seconds);
  return true;
}

Model::Explore* Explore() { return Model::User::Me ? Model::User::Me->m_ExploreData.get() : nullptr; }
}  // namespace

// --- NDCProbe ---------------------------------------------------------------------

void NDCProbe::Register() { engine::ComponentRegistry::Register<NDCProbe>("NDCProbe"); }

void NDCProbe::Start() {
  NetDataController::Start();
  using Handler = void (NDCProbe::*)(const Packet&);
  const std::pair<PbID::MessageId, Handler> table[] = {
      {PbID::Message::ProbeOpenChest, &NDCProbe::OnProbeOpenChest_Response},
      {PbID::Message::ProbeUnlockPostcard, &NDCProbe::OnProbeUnlockPostcard_Response},
  };
  ClientNetManager::AppendCommands(_commandList, kGame, this, table);
  ClientNetManager::RegisterCommands(_commandList);
}

void NDCProbe::OnDestroy() {
  NetDataController::OnDestroy();
  ClientNetManager::UnRegisterCommands(_commandList);
}

void NDCProbe::ProbeOpenChest(int32_t chestId) {
  Pb::ProbeOpenChest request;
  request.set_chestid(chestId);
  ClientNetManager::SendPB(kGame, PbID::Message::ProbeOpenChest, request);
}

void NDCProbe::ProbeUnlockPostcard(int32_t postcardId) {
  Pb::ProbeUnlockPostcard request;
  request.set_postcardid(postcardId);
  ClientNetManager::SendPB(kGame, PbID::Message::ProbeUnlockPostcard, request);
}

void NDCProbe::OnProbeOpenChest_Response(const Packet& packet) {
  if (ShowError(packet, kTipSeconds)) return;
  const auto response = Net::DecodeOrLog<Pb::ProbeOpenChest_Response>(packet, "OnProbeOpenChest_Response");
  if (!response) return;
  if (Model::Explore* explore = Explore(); explore && explore->chestInfo) {
    Model::ChestInfo& chests = *explore->chestInfo;
    chests.AlreadyOpList[response->chestid()] = 2;
    chests.BuySurplusCount = response->buysurpluscount();
    chests.FreeOpenCount = response->freeopencount();
    chests.LastFreeOpenTime = response->lastfreeopentime();
    explore->UpdateChestRP();
  }
  std::vector<std::pair<int32_t, int64_t>> items(response->getitems().begin(), response->getitems().end());
  if (NDCBag::Hooks::RewardManager_SetReward) NDCBag::Hooks::RewardManager_SetReward(items);
}

void NDCProbe::OnProbeUnlockPostcard_Response(const Packet& packet) {
  if (ShowError(packet, kTipSeconds)) return;
  const auto response = Net::DecodeOrLog<Pb::ProbeUnlockPostcard_Response>(packet, "OnProbeUnlockPostcard_Response");
  if (!response) return;
  Model::Explore* explore = Explore();
  if (!explore || !explore->postcardInfo) {
    Qz::Logger::Log("user数据出错！");
    return;
  }
  explore->postcardInfo->AddUnLockID(response->postcardid());
  explore->postcardInfo->LastUnlockTime = response->lastunlocktime();
  explore->postcardInfo->TodayUnlockCount = response->todayunlockcount();
  explore->UpdatePostcardRP();
  UpdateView(kUnlockView, std::make_shared<Pb::ProbeUnlockPostcard_Response>(*response));
}

// --- NDCAirDrop ---------------------------------------------------------------------

void NDCAirDrop::Register() { engine::ComponentRegistry::Register<NDCAirDrop>("NDCAirDrop"); }

void NDCAirDrop::Start() {
  NetDataController::Start();
  using Handler = void (NDCAirDrop::*)(const Packet&);
  const std::pair<PbID::MessageId, Handler> table[] = {
      {PbID::Message::AirDropCarryDrop, &NDCAirDrop::RecAirDropCarryDrop},
      {PbID::Message::AirDropCancelCarryDrop, &NDCAirDrop::RecCancelCarryDrop},
  };
  ClientNetManager::AppendCommands(_commandList, kGame, this, table);
  ClientNetManager::RegisterCommands(_commandList);
}

void NDCAirDrop::OnDestroy() {
  NetDataController::OnDestroy();
  ClientNetManager::UnRegisterCommands(_commandList);
}

void NDCAirDrop::SendAirDropCarryDrop(int64_t dropId) {
  Pb::AirDrop_CarryDrop request;
  request.set_dropid(dropId);
  ClientNetManager::SendPB(kGame, PbID::Message::AirDropCarryDrop, request);
}

void NDCAirDrop::SendCancelAirDropCollection() {
  ClientNetManager::SendPB(kGame, PbID::Message::AirDropCancelCarryDrop, Pb::AirDrop_CancelCarryDrop());
}

void NDCAirDrop::RecAirDropCarryDrop(const Packet& packet) {
  if (ShowError(packet, kTipSeconds)) return;
  UpdateView("RecAirDropCarryDrop", packet);
}

void NDCAirDrop::RecCancelCarryDrop(const Packet& packet) {
  if (ShowError(packet, kTipSeconds)) return;
  const auto response = Net::DecodeOrLog<Pb::AirDrop_CancelCarryDrop_Response>(packet, "RecCancelCarryDrop");
  if (!response) return;
  Messenger::Broadcast(kCancelEvent, response->cancelstate());
}
