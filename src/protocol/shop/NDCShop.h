#pragma once
// NDCShop: the network data controller of purchases and of what they change
// (NDCType 6): fashions (buy, give, dye, wear, new ones), mounts bought in
// the shop, adornments (buy, equip, new ones), shop items, the store pages
// (list, paid refresh, purchase), the treasure turntable's answers and the
// server's currency notices. It keeps Model::User::Me current and tells the
// windows by view name.
//
// Store answers do not name their page: every list answer that carries a
// page moves the home screen's refresh time, whatever page was asked for,
// and the windows file the answer under the page they show.
//
// The currency notice is handled in full (events, views) by the account
// controller; here it only stores the six plain currencies. The treasure
// turntable's draw and box answers (2050001, 2050002) are decoded and handed
// to the views; a refusal shows as a tip.
//
// A worn-fashion notice naming a position outside the worn list is logged
// and that entry skipped. A packet that finds no current player is logged
// and dropped. Errors show as tips of 3 seconds; the success tips last 2.
//
// Threads: main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/MessageKey.h"
#include "net/CommandInfo.h"
#include "net/NetDataController.h"
#include "protocol/common/appearance.pb.h"
#include "protocol/shop/shop.pb.h"

namespace Pb {
class OpenTurnTableTreasureBoxRsp;
class TurnTableRsp;
}  // namespace Pb

class NDCShop : public NetDataController {
 public:
  static constexpr float kTipSeconds = 3;
  // The views this controller updates, by name and what each carries.
  static constexpr engine::MessageKey<> kBuyComplate{"BuyComplate"};
  static constexpr engine::MessageKey<Pb::Store_List_Response> kOnStore_List_Response{"OnStore_List_Response"};
  static constexpr engine::MessageKey<Pb::Store_Refreash_Response> kOnStore_Refreash_Response
      {"OnStore_Refreash_Response"};
  static constexpr engine::MessageKey<Pb::Store_ItemBuy_Response> kOnStore_ItemBuy_Response{"OnStore_ItemBuy_Response"};
  static constexpr engine::MessageKey<Pb::TurnTableRsp> kOnItemLuckLottery{"OnItemLuckLottery"};
  static constexpr engine::MessageKey<Pb::OpenTurnTableTreasureBoxRsp> kOnOpenBox{"OnOpenBox"};
  static constexpr engine::MessageKey<Pb::FashionDress_GetNew_Notify> kOnRecFashionDressGetNewNotify
      {"OnRecFashionDressGetNewNotify"};
  static constexpr engine::MessageKey<Pb::FashionDress_EquipChanged_Notify> kOnRecFashionDressEquipChangedNotify
      {"OnRecFashionDressEquipChangedNotify"};
  static constexpr engine::MessageKey<Pb::Decorate_EquipChanged_Notify> kOnRecChangeDecorate{"OnRecChangeDecorate"};
  static constexpr float kSuccessTipSeconds = 2;
  static constexpr const char* kBoughtTip = "-300113";
  static constexpr const char* kGiftTip = "-300324";

  std::vector<CommandInfo> commandsList;

  // --- Requests (each sent as it stands on the game connection) ---
  void BuyFashionDress(const Pb::Shop_BuyFashionDress& message);
  // Buys a mount (50002); the gain comes as the mount controller's change
  // notice, an error shows as a tip.
  void BuyMount(const Pb::Shop_BuyMount& message);
  // Buys shop items (50003); the answer shows "-300113" and tells the views
  // "BuyComplate", or shows its error code.
  void BuyToolItem(const Pb::Shop_BuyItem& message);
  void OnFashionDress_Dye(const Pb::FashionDress_Dye& message);
  void OnFashionDress_Equip(const Pb::FashionDress_Equip& message);
  void OnDecorate_Equip(const Pb::Decorate_Equip& message);
  void OnShop_BuyDecorate(const Pb::Shop_BuyDecorate& message);
  void OnGiftFashion(const Pb::Shop_GiftFashionDress& message);
  void OnStore_List(const Pb::Store_List_Request& message);
  void OnStore_Refreash(const Pb::Store_Refreash_Request& message);
  void OnStore_ItemBuy(const Pb::Store_ItemBuy_Request& message);

  // --- Handlers ---
  using Packet = std::shared_ptr<Net::NetPacket>;
  void OnFashionDress_GetNew_Notify(const Packet& pkt);
  void OnShop_BuyFashionDress_Response(const Packet& pkt);
  void OnShop_BuyMount_Response(const Packet& pkt);
  void OnShopBuyItem(const Packet& pkt);
  void OnFashionDress_Dye_Response(const Packet& pkt);
  void OnFashionDress_Equip_Response(const Packet& pkt);
  void OnFashionDress_EquipChanged_Notify(const Packet& pkt);
  void OnCurrencyChange_Notify(const Packet& pkt);
  void OnDecorate_GetNew_Notify(const Packet& pkt);
  void OnDecorate_EquipChanged_Notify(const Packet& pkt);
  void OnDecorate_Equip_Response(const Packet& pkt);
  void OnShop_BuyDecorate_Response(const Packet& pkt);
  void OnShop_GiftFashionDress_Response(const Packet& pkt);
  void OnStore_List_Response(const Packet& pkt);
  void OnStore_Refreash_Response(const Packet& pkt);
  void OnStore_ItemBuy_Response(const Packet& pkt);
  void OnStore_ItemLuckLottery(const Packet& pkt);
  void OnStore_OpenBox(const Packet& pkt);

  static void Register();

 protected:
  // Declares BuyToolItem as the player record's named call
  // (Model::User::kBuyToolItem).
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};
