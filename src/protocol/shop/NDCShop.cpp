#include "protocol/shop/NDCShop.h"

#include <algorithm>
#include <any>
#include <optional>

#include "engine/core/ComponentRegistry.h"
#include "model/User.h"
#include "net/NetDataControllerManager.h"
#include "net/PacketDecode.h"
#include "protocol/PbID.h"
#include "protocol/ids/CommonIds.h"
#include "protocol/ids/ShopIds.h"
#include "qz/Logger.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace {

constexpr ClientType kGame = ClientType::Game;
using Packet = NDCShop::Packet;

bool CheckCode(const Packet& pkt) {
  if (pkt->errcode() == 0) return true;
  if (auto* manager = WindowManager::Instance().get()) manager->ShowTip(pkt->errcode(), NDCShop::kTipSeconds);
  return false;
}

Model::User* CurrentPlayer(const char* handler) {
  if (!Model::User::Me) Qz::Logger::LogErrorFormat("{0}: no current player; packet dropped", handler);
  return Model::User::Me.get();
}

}  // namespace

void NDCShop::Register() {
  engine::ComponentRegistry::Register<NDCShop>("NDCShop");
}

void NDCShop::Awake() {
  NetDataController::Awake();
  Receive(Model::User::kBuyToolItem, &NDCShop::BuyToolItem);
}

void NDCShop::Start() {
  NetDataController::Start();
  using Handler = void (NDCShop::*)(const Packet&);
  const std::pair<PbID::MessageId, Handler> table[] = {
      {PbID::Message::FashionDressGetNew, &NDCShop::OnFashionDress_GetNew_Notify},
      {PbID::Message::FashionDressDye, &NDCShop::OnFashionDress_Dye_Response},
      {PbID::Message::FashionDressEquip, &NDCShop::OnFashionDress_Equip_Response},
      {PbID::Message::FashionDressEquipChanged, &NDCShop::OnFashionDress_EquipChanged_Notify},
      {PbID::Message::DecorateGetNew, &NDCShop::OnDecorate_GetNew_Notify},
      {PbID::Message::DecorateEquipChanged, &NDCShop::OnDecorate_EquipChanged_Notify},
      {PbID::Message::DecorateEquip, &NDCShop::OnDecorate_Equip_Response},
      {PbID::Message::ShopBuyItem, &NDCShop::OnShop_BuyItem_Response},
      {PbID::Message::ShopBuyMount, &NDCShop::OnShop_BuyMount_Response},
  };
  ClientNetManager::AppendCommands(commandsList, kGame, this, table);
  ClientNetManager::RegisterCommands(commandsList);
}

void NDCShop::OnDestroy() {
  NetDataController::OnDestroy();
  ClientNetManager::UnRegisterCommands(commandsList);
}

void NDCShop::OnFashionDress_Dye(const Pb::FashionDress_Dye& message) {
  ClientNetManager::SendPB(kGame, PbID::Message::FashionDressDye, message);
}
void NDCShop::OnFashionDress_Equip(const Pb::FashionDress_Equip& message) {
  ClientNetManager::SendPB(kGame, PbID::Message::FashionDressEquip, message);
}
void NDCShop::OnDecorate_Equip(const Pb::Decorate_Equip& message) { ClientNetManager::SendPB(kGame, PbID::Message::DecorateEquip, message); }

void NDCShop::BuyToolItem(const Pb::Shop_BuyItem& message) {
  ClientNetManager::SendPB(kGame, PbID::Message::ShopBuyItem, message);
}

void NDCShop::BuyMount(const Pb::Shop_BuyMount& message) {
  ClientNetManager::SendPB(kGame, PbID::Message::ShopBuyMount, message);
}

// The answer's body is not read: the mount arrives as a change notice.
void NDCShop::OnShop_BuyMount_Response(const Packet& pkt) { CheckCode(pkt); }

void NDCShop::OnShop_BuyItem_Response(const Packet& pkt) {
  if (!CheckCode(pkt)) {
    UpdateView(kBuyRefusedView, pkt->errcode());
    return;
  }
  if (auto* manager = WindowManager::Instance().get()) manager->ShowTip(kBoughtTip, kTipSeconds);
  UpdateView("BuyComplate", std::any());
}

void NDCShop::OnFashionDress_GetNew_Notify(const Packet& pkt) {
  if (!CheckCode(pkt)) return;
  const auto notice = Net::DecodeOrLog<Pb::FashionDress_GetNew_Notify>(pkt, "FashionDress_GetNew_Notify");
  if (!notice) return;
  Model::User* me = CurrentPlayer("OnFashionDress_GetNew_Notify");
  if (!me) return;
  const int32_t id = notice->dress().id();
  std::erase_if(me->FashionDressList, [id](const Pb::FashionDress& dress) { return dress.id() == id; });
  me->FashionDressList.push_back(notice->dress());
  if (auto* manager = WindowManager::Instance().get()) {
    auto info = manager->CreateWindow("commonui", "FashionReward", "WinFashionReward");
    info->SetParam(std::any(id)).SetShowCoverBack(false).Open();
  }
  UpdateView("OnRecFashionDressGetNewNotify", *notice);
}

void NDCShop::OnFashionDress_Dye_Response(const Packet& pkt) {
  if (!CheckCode(pkt)) return;
  const auto response = Net::DecodeOrLog<Pb::FashionDress_Dye_Response>(pkt, "FashionDress_Dye_Response");
  if (!response) return;
  Model::User* me = CurrentPlayer("OnFashionDress_Dye_Response");
  if (!me) return;
  for (auto& dress : me->FashionDressList) {
    if (dress.id() != response->id()) continue;
    dress.set_isdye(true);
    dress.set_color(response->color());
  }
}

void NDCShop::OnFashionDress_Equip_Response(const Packet& pkt) { CheckCode(pkt); }

void NDCShop::OnFashionDress_EquipChanged_Notify(const Packet& pkt) {
  if (!CheckCode(pkt)) return;
  const auto notice = Net::DecodeOrLog<Pb::FashionDress_EquipChanged_Notify>(pkt, "FashionDress_EquipChanged_Notify");
  if (!notice) return;
  Model::User* me = CurrentPlayer("OnFashionDress_EquipChanged_Notify");
  if (!me) return;
  for (const auto& entry : notice->changedequips()) {
    if (entry.key() < 0 || static_cast<size_t>(entry.key()) >= me->Fashions.size()) {
      Qz::Logger::LogErrorFormat("OnFashionDress_EquipChanged_Notify: position {0} outside the {1} worn parts",
                                 entry.key(), me->Fashions.size());
      continue;
    }
    me->Fashions[static_cast<size_t>(entry.key())] = entry.value();
  }
  UpdateView("OnRecFashionDressEquipChangedNotify", *notice);
}

void NDCShop::OnDecorate_GetNew_Notify(const Packet& pkt) {
  if (!CheckCode(pkt)) return;
  const auto notice = Net::DecodeOrLog<Pb::Decorate_GetNew_Notify>(pkt, "Decorate_GetNew_Notify");
  if (!notice) return;
  Model::User* me = CurrentPlayer("OnDecorate_GetNew_Notify");
  if (!me || !me->m_DecorateData) return;
  me->m_DecorateData->AddOrUpdate(notice->decorate());
}

void NDCShop::OnDecorate_EquipChanged_Notify(const Packet& pkt) {
  if (!CheckCode(pkt)) return;
  const auto notice = Net::DecodeOrLog<Pb::Decorate_EquipChanged_Notify>(pkt, "Decorate_EquipChanged_Notify");
  if (!notice) return;
  Model::User* me = CurrentPlayer("OnDecorate_EquipChanged_Notify");
  if (!me || !me->m_DecorateData) return;
  me->m_DecorateData->equipDecorates.Set(notice->type(), notice->id());
  UpdateView("OnRecChangeDecorate", *notice);
}

void NDCShop::OnDecorate_Equip_Response(const Packet& pkt) { CheckCode(pkt); }
