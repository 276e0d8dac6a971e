#pragma once
// The controllers of items, titles, mounts and appearance on real
// connections: the logged-in role's stack of AccountFixture enters role 42
// as "ash" against the fake game server, whose item script (items_) then
// answers the requests; the map connection is opened beside it. Item, limit, crystal, constant and
// mount-level rows are set directly. A view probe records every view call,
// and a trail records listeners, events and views in the order they came.

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "protocol/common/NDCAccount.h"
#include "protocol/common/NDCBag.h"
#include "protocol/common/NDCMounts.h"
#include "protocol/shop/NDCShop.h"
#include "protocol/common/NDCTitle.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "fixtures/gameserver/ItemScript.h"
#include "model/User.h"
#include "support/AccountFixture.h"
#include "support/ViewCalls.h"
#include "ui/windows/MainWin.h"

namespace itemstest {

// Every call the views receive, in order.
inline std::vector<std::string> trail;

#define ITEMS_VIEW_NAMES(X)                                                                                     \
  X(RecBagItemChangeNotify) X(NDC_DiamondCoinChange) X(RecUseItemRequset) X(RecSellItemRequest)                 \
  X(RecItemOpenChest) X(RecUseDressItem) X(RecUseMountItem) X(RecUseDecorateItem) X(onTitleAdorn)               \
  X(onTitleGetNew) X(onTitleRemoved) X(OnMountFoster) X(OnMountLevelUp) X(OnMountFullLv) X(NotLevelUpMount)     \
  X(OnMountGetNew) X(OnMountBeInviteRide) X(OnMountReplyInviteRide) X(OnMountApplyRide) X(OnMountBeApplyRide)   \
  X(OnRecFashionDressGetNewNotify) X(OnRecFashionDressEquipChangedNotify) X(OnRecChangeDecorate)

class ViewProbe : public engine::Component, public engine::testing::ViewCalls {
 public:

#define ITEMS_VIEW_METHOD(name) \
  void name(std::any param) {   \
    trail.push_back("view:" #name); \
    calls.push_back({#name, param}); \
  }
  ITEMS_VIEW_NAMES(ITEMS_VIEW_METHOD)
#undef ITEMS_VIEW_METHOD

 protected:
  void Awake() override;
};

// The use-info window: it keeps what it was opened with. The new-fashion
// window is the client's own (the reward windows' registration).
class WinUseSpecialInfo : public MainWin {
 public:
  static inline std::vector<std::any> opened;
  void OnInit(std::any param) override { opened.push_back(param); }
};

class ItemsFixture : public accounttest::AccountFixture {
 protected:
  static constexpr int64_t kRole = 42;

  void SetUp() override;
  void TearDown() override;
  void RegisterTypes() override;
  void MakeScripts() override { items_ = std::make_unique<fixtures::ItemScript>(*server_); }
  void DropScripts() override { items_.reset(); }

  // The player record role 42 enters with: a bag (equipment 3001 as 1, a
  // stack of 4 of chest 2001 as 2, crystal 4002 as 3), mounts 501 and
  // temporary 502 at level 1 with default 501, two adornments and a head
  // icon, two fashions worn and one owned.
  static Pb::User Player();
  // Connects the game client, logs in and enters role 42; connects the map
  // client beside it.
  void EnterGame(const Pb::User& user = Player());

  // Sends from the server and waits until the probe saw `view` once more.
  void Deliver(ClientType kind, uint32_t id, const google::protobuf::Message& message, const std::string& view,
               uint32_t errcode = 0);

  // What the client sent on a listener with that id, decoded.
  template <class T>
  std::vector<T> Sent(ClientType kind, uint32_t id) const {
    std::vector<T> out;
    for (const auto& packet : server_->Received(kind)) {
      if (packet.id != id) continue;
      T message;
      message.ParseFromArray(packet.body.data(), static_cast<int>(packet.body.size()));
      out.push_back(message);
    }
    return out;
  }
  size_t SentCount(ClientType kind, uint32_t id) const;

  static void ItemRow(int32_t id, int32_t type, int32_t type2, int32_t useLimit = 0);
  static void CrystalRow(int32_t id, int32_t pos, int32_t kind);

  static NDCBag* bag();
  static NDCTitle* title();
  static NDCMounts* mounts();
  static NDCShop* shop();
  Model::User& me() { return *Model::User::Me; }

  std::unique_ptr<fixtures::ItemScript> items_;
  engine::SceneObject* viewObject_ = nullptr;
  ViewProbe* probe_ = nullptr;
  bool closeExpected_ = false;
};

}  // namespace itemstest
