/*
 * Sends shop, fashion, adornment and store requests to the game server and turns what comes back
 * into changes of the player's record, tips and window updates. Requests change nothing locally;
 * the record moves when an answer or notice arrives. A handler first lets Refused stop an error
 * packet, then, where the body matters, decodes it, writes the record and tells the views last.
 * Start fills commandsList and registers it, and OnDestroy unregisters that same list, so it must
 * stay unchanged in between.
 */
#include "protocol/shop/NDCShop.h"

#include <any>
#include <utility>

#include "engine/core/ComponentRegistry.h"
#include "model/DecorateData.h"
#include "model/User.h"
#include "net/ClientNetManager.h"
#include "net/NetDataControllerManager.h"
#include "net/PacketDecode.h"
#include "protocol/PbID.h"
#include "protocol/activity/activity.pb.h"
#include "protocol/common/NDCBag.h"
#include "protocol/common/player_notices.pb.h"
#include "protocol/ids/CommonIds.h"
#include "protocol/ids/ShopIds.h"
#include "qz/Logger.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/TemplateParts.h"

namespace {

constexpr ClientType kGame = ClientType::Game;
using Packet = NDCShop::Packet;

// Guard: a notice that comes while no role is signed in (or before its
// adornment state is built) has nothing to change and is dropped.
Model::User* CurrentPlayer(const char* handler) {
  // A missing player is only logged here; the null pointer is still returned, so a caller has to
  // test it.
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
  namespace M = PbID::Message;
  using Handler = void (NDCShop::*)(const Packet&);
  // Purchase, equip and store answers come in under the id their request went out with, so
  // StoreListReq, for one, serves both SendPB and this table.
  const std::pair<PbID::MessageId, Handler> table[] = {
      {M::FashionDressGetNew, &NDCShop::OnFashionDress_GetNew_Notify},
      {M::ShopBuyFashionDress, &NDCShop::OnShop_BuyFashionDress_Response},
      {M::ShopBuyMount, &NDCShop::OnShop_BuyMount_Response},
      {M::ShopBuyItem, &NDCShop::OnShopBuyItem},
      {M::FashionDressDye, &NDCShop::OnFashionDress_Dye_Response},
      {M::FashionDressEquip, &NDCShop::OnFashionDress_Equip_Response},
      {M::FashionDressEquipChanged, &NDCShop::OnFashionDress_EquipChanged_Notify},
      {M::CurrencyChange, &NDCShop::OnCurrencyChange_Notify},
      {M::DecorateGetNew, &NDCShop::OnDecorate_GetNew_Notify},
      {M::DecorateEquipChanged, &NDCShop::OnDecorate_EquipChanged_Notify},
      {M::DecorateEquip, &NDCShop::OnDecorate_Equip_Response},
      {M::ShopBuyDecorate, &NDCShop::OnShop_BuyDecorate_Response},
      {M::ShopGiftFashionDress, &NDCShop::OnShop_GiftFashionDress_Response},
      {M::StoreListReq, &NDCShop::OnStore_List_Response},
      {M::StoreRefreashReq, &NDCShop::OnStore_Refreash_Response},
      {M::StoreItemBuyReq, &NDCShop::OnStore_ItemBuy_Response},
      {M::IndianaTurntableReq, &NDCShop::OnStore_ItemLuckLottery},
      {M::IndianaOpenTurnTableTreasureBoxReq, &NDCShop::OnStore_OpenBox},
  };
  // The entries are bound to this object, and the list is a member because OnDestroy needs the
  // same entries to take them off again.
  ClientNetManager::AppendCommands(commandsList, kGame, this, table);
  ClientNetManager::RegisterCommands(commandsList);
}

void NDCShop::OnDestroy() {
  NetDataController::OnDestroy();
  ClientNetManager::UnRegisterCommands(commandsList);
}

// --- Requests ---

void NDCShop::BuyFashionDress(const Pb::Shop_BuyFashionDress& message) {
  // Neither this call nor its answer adds to the owned list; the fashion enters it through
  // OnFashionDress_GetNew_Notify.
  ClientNetManager::SendPB(kGame, PbID::Message::ShopBuyFashionDress, message);
}
void NDCShop::BuyMount(const Pb::Shop_BuyMount& message) {
  ClientNetManager::SendPB(kGame, PbID::Message::ShopBuyMount, message);
}
void NDCShop::BuyToolItem(const Pb::Shop_BuyItem& message) {
  ClientNetManager::SendPB(kGame, PbID::Message::ShopBuyItem, message);
}
void NDCShop::OnFashionDress_Dye(const Pb::FashionDress_Dye& message) {
  // In this group the On names send. The server's answer to this one lands in
  // OnFashionDress_Dye_Response, which recolours the owned fashion.
  ClientNetManager::SendPB(kGame, PbID::Message::FashionDressDye, message);
}
void NDCShop::OnFashionDress_Equip(const Pb::FashionDress_Equip& message) {
  // The worn positions stay as they are until OnFashionDress_EquipChanged_Notify reports the
  // change.
  ClientNetManager::SendPB(kGame, PbID::Message::FashionDressEquip, message);
}
void NDCShop::OnDecorate_Equip(const Pb::Decorate_Equip& message) {
  ClientNetManager::SendPB(kGame, PbID::Message::DecorateEquip, message);
}
void NDCShop::OnShop_BuyDecorate(const Pb::Shop_BuyDecorate& message) {
  ClientNetManager::SendPB(kGame, PbID::Message::ShopBuyDecorate, message);
}
void NDCShop::OnGiftFashion(const Pb::Shop_GiftFashionDress& message) {
  ClientNetManager::SendPB(kGame, PbID::Message::ShopGiftFashionDress, message);
}
void NDCShop::OnStore_List(const Pb::Store_List_Request& message) {
  ClientNetManager::SendPB(kGame, PbID::Message::StoreListReq, message);
}
void NDCShop::OnStore_Refreash(const Pb::Store_Refreash_Request& message) {
  ClientNetManager::SendPB(kGame, PbID::Message::StoreRefreashReq, message);
}
void NDCShop::OnStore_ItemBuy(const Pb::Store_ItemBuy_Request& message) {
  ClientNetManager::SendPB(kGame, PbID::Message::StoreItemBuyReq, message);
}

// --- Purchase answers (acknowledgements; their bodies are not read) ---

void NDCShop::OnShop_BuyFashionDress_Response(const Packet& pkt) {
  // Refused returns true for an error packet, so the player sees either the error tip or the
  // success tip, not both.
  if (!Refused(pkt, kTipSeconds)) templateparts::Tip(kBoughtTip, kSuccessTipSeconds);
}

// The mount arrives as the mount controller's change notice.
void NDCShop::OnShop_BuyMount_Response(const Packet& pkt) { Refused(pkt, kTipSeconds); }

void NDCShop::OnShopBuyItem(const Packet& pkt) {
  if (Refused(pkt, kTipSeconds)) return;
  templateparts::Tip(kBoughtTip, kSuccessTipSeconds);
  UpdateView(kBuyComplate);
}

// Success is silent here; a granted adornment is filed by OnDecorate_GetNew_Notify.
void NDCShop::OnShop_BuyDecorate_Response(const Packet& pkt) { Refused(pkt, kTipSeconds); }

void NDCShop::OnShop_GiftFashionDress_Response(const Packet& pkt) {
  if (!Refused(pkt, kTipSeconds)) templateparts::Tip(kGiftTip, kSuccessTipSeconds);
}

// --- Currencies ---

void NDCShop::OnCurrencyChange_Notify(const Packet& pkt) {
  if (Refused(pkt, kTipSeconds)) return;
  const auto notice = Net::DecodeOrLog<Pb::CurrencyChange_Notify>(pkt, "CurrencyChange_Notify");
  if (!notice) return;
  Model::User* me = CurrentPlayer("OnCurrencyChange_Notify");
  if (!me) return;
  // The order of the pointers maps the wire type to the field: type 1 is Gold, type 6 HuntingCoin.
  // Reordering them would credit the wrong currency, and a longer list needs the range check below
  // raised to match.
  int64_t* const currencies[] = {&me->Gold,      &me->Diamond,     &me->ArenaCoin,
                                 &me->CulbCoin,  &me->AchieveCoin, &me->HuntingCoin};
  const int32_t type = notice->type();
  // The value replaces the balance and is not added to it: type 3 with value 120 takes index 2 and
  // sets ArenaCoin to 120, whatever it held. Types outside 1 to 6, 0 included, are ignored without
  // a log, which also keeps the index inside the array.
  if (type >= 1 && type <= 6) *currencies[type - 1] = notice->value();
}

// --- Store pages ---

void NDCShop::OnStore_List_Response(const Packet& pkt) {
  if (Refused(pkt, kTipSeconds)) return;
  const auto response = Net::DecodeOrLog<Pb::Store_List_Response>(pkt, "Store_List_Response");
  if (!response) return;
  // Without rfdata the time would read as the default 0, so the stored refresh time is left alone.
  // A missing player skips just this step; the views still get the answer.
  if (response->has_rfdata() && Model::User::Me)
    Model::User::Me->nextRefreshTime = response->rfdata().nextrefreshtime();
  UpdateView(kOnStore_List_Response, *response);
}

void NDCShop::OnStore_Refreash_Response(const Packet& pkt) {
  if (Refused(pkt, kTipSeconds)) return;
  const auto response = Net::DecodeOrLog<Pb::Store_Refreash_Response>(pkt, "Store_Refreash_Response");
  if (!response) return;
  UpdateView(kOnStore_Refreash_Response, *response);
}

// The bought item goes to the reward hook as one pair of id and count, before the views are told.
// The hook is optional: with none set, only the view update happens.
void NDCShop::OnStore_ItemBuy_Response(const Packet& pkt) {
  if (Refused(pkt, kTipSeconds)) return;
  const auto response = Net::DecodeOrLog<Pb::Store_ItemBuy_Response>(pkt, "Store_ItemBuy_Response");
  if (!response) return;
  // The reward display skips items the item table does not know.
  if (NDCBag::Hooks::RewardManager_SetReward)
    NDCBag::Hooks::RewardManager_SetReward({{response->itemid(), int64_t{response->itemnum()}}});
  UpdateView(kOnStore_ItemBuy_Response, *response);
}

// --- The treasure turntable ---

void NDCShop::OnStore_ItemLuckLottery(const Packet& pkt) {
  if (Refused(pkt, kTipSeconds)) return;
  const auto response = Net::DecodeOrLog<Pb::TurnTableRsp>(pkt, "TurnTableRsp");
  if (!response) return;
  // Nothing is written to the player's record; the result is for the windows alone, as is the box
  // answer below.
  UpdateView(kOnItemLuckLottery, *response);
}

void NDCShop::OnStore_OpenBox(const Packet& pkt) {
  if (Refused(pkt, kTipSeconds)) return;
  const auto response = Net::DecodeOrLog<Pb::OpenTurnTableTreasureBoxRsp>(pkt, "OpenTurnTableTreasureBoxRsp");
  if (!response) return;
  UpdateView(kOnOpenBox, *response);
}

// --- Fashions and adornments ---

void NDCShop::OnFashionDress_GetNew_Notify(const Packet& pkt) {
  if (Refused(pkt, kTipSeconds)) return;
  const auto notice = Net::DecodeOrLog<Pb::FashionDress_GetNew_Notify>(pkt, "FashionDress_GetNew_Notify");
  if (!notice) return;
  // Without its fashion the notice names none: a zeroed record would add a
  // fashion 0 to the owned list and open the reward window on it.
  if (!notice->has_dress()) {
    Qz::Logger::LogWarning("OnFashionDress_GetNew_Notify: notice without its fashion, ignored");
    return;
  }
  Model::User* me = CurrentPlayer("OnFashionDress_GetNew_Notify");
  if (!me) return;
  const int32_t id = notice->dress().id();
  // A fashion already owned is removed before the notice's record is added, so the id stays in the
  // list once, with the newest data. It moves to the end: with 3, 5, 8 owned, a notice for 5
  // leaves 3, 8, 5.
  std::erase_if(me->FashionDressList, [id](const Pb::FashionDress& dress) { return dress.id() == id; });
  me->FashionDressList.push_back(notice->dress());
  if (auto* manager = WindowManager::Instance().get()) {
    auto info = manager->CreateWindow(BundlePath::commonui, MainWinFile::FashionReward, "WinFashionReward");
    // The id travels as an int32_t inside std::any, and std::any_cast matches the exact type, so
    // the window has to read it back as int32_t. It is set before Open so that it is there when
    // the window opens.
    info->SetParam(std::any(id)).SetShowCoverBack(false).Open();
  }
  UpdateView(kOnRecFashionDressGetNewNotify, *notice);
}

void NDCShop::OnFashionDress_Dye_Response(const Packet& pkt) {
  if (Refused(pkt, kTipSeconds)) return;
  const auto response = Net::DecodeOrLog<Pb::FashionDress_Dye_Response>(pkt, "FashionDress_Dye_Response");
  if (!response) return;
  Model::User* me = CurrentPlayer("OnFashionDress_Dye_Response");
  if (!me) return;
  // An id that is not owned matches nothing and changes nothing. The answer supplies the id and
  // colour; the dyed flag follows from the success itself.
  for (auto& dress : me->FashionDressList) {
    if (dress.id() != response->id()) continue;
    dress.set_isdye(true);
    dress.set_color(response->color());
  }
}

void NDCShop::OnFashionDress_Equip_Response(const Packet& pkt) { Refused(pkt, kTipSeconds); }

void NDCShop::OnFashionDress_EquipChanged_Notify(const Packet& pkt) {
  if (Refused(pkt, kTipSeconds)) return;
  const auto notice = Net::DecodeOrLog<Pb::FashionDress_EquipChanged_Notify>(pkt, "FashionDress_EquipChanged_Notify");
  if (!notice) return;
  Model::User* me = CurrentPlayer("OnFashionDress_EquipChanged_Notify");
  if (!me) return;
  for (const auto& entry : notice->changedequips()) {
    // The key comes off the wire and is used as an index, so both ends are checked. With 5 worn
    // parts, keys 0 to 4 are applied, while -1 and 5 are logged and passed over; the notice's
    // other entries still take effect.
    if (entry.key() < 0 || static_cast<size_t>(entry.key()) >= me->Fashions.size()) {
      Qz::Logger::LogErrorFormat("OnFashionDress_EquipChanged_Notify: position {0} outside the {1} worn parts",
                                 entry.key(), me->Fashions.size());
      continue;
    }
    me->Fashions[static_cast<size_t>(entry.key())] = entry.value();
  }
  // The views get the notice as it came, skipped entries included, so a view that indexes by
  // position has to check the range itself.
  UpdateView(kOnRecFashionDressEquipChangedNotify, *notice);
}

void NDCShop::OnDecorate_GetNew_Notify(const Packet& pkt) {
  if (Refused(pkt, kTipSeconds)) return;
  const auto notice = Net::DecodeOrLog<Pb::Decorate_GetNew_Notify>(pkt, "Decorate_GetNew_Notify");
  if (!notice) return;
  // Without its adornment the notice names none: a zeroed record would give
  // the player an adornment 0 the server never granted.
  if (!notice->has_decorate()) {
    Qz::Logger::LogWarning("OnDecorate_GetNew_Notify: notice without its adornment, ignored");
    return;
  }
  Model::User* me = CurrentPlayer("OnDecorate_GetNew_Notify");
  // A signed-in player may still lack adornment state; that case returns without a log line, since
  // CurrentPlayer reports only a missing player.
  if (!me || !me->m_DecorateData) return;
  me->m_DecorateData->AddOrUpdate(notice->decorate());
}

void NDCShop::OnDecorate_EquipChanged_Notify(const Packet& pkt) {
  if (Refused(pkt, kTipSeconds)) return;
  const auto notice = Net::DecodeOrLog<Pb::Decorate_EquipChanged_Notify>(pkt, "Decorate_EquipChanged_Notify");
  if (!notice) return;
  Model::User* me = CurrentPlayer("OnDecorate_EquipChanged_Notify");
  if (!me || !me->m_DecorateData) return;
  // The record is written before the views are told, so a view that reads it back finds the new
  // adornment.
  me->m_DecorateData->equipDecorates.Set(notice->type(), notice->id());
  UpdateView(kOnRecChangeDecorate, *notice);
}

void NDCShop::OnDecorate_Equip_Response(const Packet& pkt) { Refused(pkt, kTipSeconds); }
