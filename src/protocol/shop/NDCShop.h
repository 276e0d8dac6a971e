#pragma once
// NDCShop: the network data controller of purchases and of what they change
// (NDCType 6). Built so far: the fashion and adornment share - dyeing,
// wearing and gaining fashions, equipping and gaining adornments - which
// keeps Model::User::Me's owned fashions, worn fashions and adornments
// current and tells the appearance windows by view name. A new fashion
// opens the fashion-reward window "WinFashionReward".
//
// A worn-fashion notice naming a position outside the worn list is logged
// and that entry skipped. A packet that finds no current player is logged
// and dropped. Errors show as tips of 3 seconds.
//
// Threads: main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "net/ClientNetManager.h"
#include "net/NetDataController.h"
#include "protocol/common/appearance.pb.h"
#include "protocol/shop/shop.pb.h"

class NDCShop : public NetDataController {
 public:
  static constexpr float kTipSeconds = 3;
  static constexpr const char* kBoughtTip = "-300113";
  // The views told of a refused item purchase (with the error code), so a
  // window waiting for the purchase can stop waiting.
  static constexpr const char* kBuyRefusedView = "BuyRefused";

  std::vector<CommandInfo> commandsList;

  // --- Requests ---
  void OnFashionDress_Dye(const Pb::FashionDress_Dye& message);
  void OnFashionDress_Equip(const Pb::FashionDress_Equip& message);
  void OnDecorate_Equip(const Pb::Decorate_Equip& message);
  // Buys shop items (50003); the answer shows "-300113" and tells the views
  // "BuyComplate", or shows its error code and tells kBuyRefusedView.
  void BuyToolItem(const Pb::Shop_BuyItem& message);
  // Buys a mount (50002); the gain comes as the mount controller's change
  // notice, an error shows as a tip.
  void BuyMount(const Pb::Shop_BuyMount& message);

  // --- Handlers ---
  using Packet = std::shared_ptr<Net::NetPacket>;
  void OnFashionDress_GetNew_Notify(const Packet& pkt);
  void OnFashionDress_Dye_Response(const Packet& pkt);
  void OnFashionDress_Equip_Response(const Packet& pkt);
  void OnFashionDress_EquipChanged_Notify(const Packet& pkt);
  void OnDecorate_GetNew_Notify(const Packet& pkt);
  void OnDecorate_EquipChanged_Notify(const Packet& pkt);
  void OnDecorate_Equip_Response(const Packet& pkt);
  void OnShop_BuyItem_Response(const Packet& pkt);
  void OnShop_BuyMount_Response(const Packet& pkt);

  static void Register();

 protected:
  // Declares BuyToolItem as the player record's named call
  // (Model::User::kBuyToolItem).
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};
