// The shop's fashion cells and its detail panel in the shop window
// ("shop_ui"/"Shop"): prices and the buttons of each kind of fashion,
// wearing from a cell and the equip notice, the shop's choices beside the
// bag's fashion centre, the ride refusals, riding, walking, buying a mount
// and the wait for the preview's mount.

#include <gtest/gtest.h>

#include "actors/RideMount.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "look/FashionDetialAdpter.h"
#include "look/ShopWindowFixture.h"
#include "look/ShopFashionItem.h"
#include "look/ZuojiItem.h"
#include "shop/center/WinShop.h"
#include "protocol/shop/shop.pb.h"
#include "tables/MountTables.h"
#include "ui/models/ModelPreviews.h"
#include "ui/windows/WindowFiles.h"

namespace looktest {
namespace {

class ShopFashionTest : public ShopWindowFixture {
 protected:
  // The shop on its fashion page showing the tops, or on its mount page
  // for `mount`.
  WinShop* OpenShop(int32_t mount = 0) {
    auto info = manager().CreateWindow(BundlePath::shop_ui, MainWinFile::Shop, WinShop::kClassName);
    info->SetShowCoverBack(false);
    if (mount != 0) info->SetParam(std::any(std::vector<std::any>{int32_t{2}, mount}));
    info->Open();
    WinShop* shop = nullptr;
    if (!Pump([&] {
          return (shop = dynamic_cast<WinShop*>(manager().GetWindow(WinShop::kClassName))) &&
                 (mount ? !shop->Zuoji.empty() : !shop->Fashions.empty());
        }))
      return nullptr;
    // The panel slides in before its cells can be tapped.
    StepFor(1.2);
    if (mount == 0) {
      if (!Tap(shop->gameObject()->Find("ShopRoot/Right/ShopPanel/ShopBag/PanelFashion/ShizhuangTypeSelect/3")))
        return nullptr;
      StepFrames(2);
    }
    return shop;
  }
  static ShopFashionItem* Cell(WinShop* shop, int32_t id) {
    for (const auto& cell : shop->Fashions)
      if (cell && cell->Clothcontent == id) return cell.get();
    return nullptr;
  }
  static engine::SceneObject* Detail(WinShop* shop, const char* path) {
    return shop->gameObject()->Find((std::string(FashionDetialAdpter::kPanelPath) + "/" + path).c_str());
  }
  static bool On(WinShop* shop, const char* path) {
    engine::SceneObject* node = Detail(shop, path);
    auto* button = node ? node->GetComponent<engine::Button>() : nullptr;
    return button && button->interactable();
  }
  static bool Shown(WinShop* shop, const char* path) {
    engine::SceneObject* node = Detail(shop, path);
    return node && node->activeInHierarchy();
  }
  static std::string Label(ShopFashionItem* cell, const char* path) {
    return cell ? TextAt(cell->gameObject(), path) : "<no cell>";
  }
  using FashionCenterFixture::Label;
  std::vector<Pb::MountRide> SetDefaults() const { return server_->ReceivedAs<Pb::MountRide>(ClientType::Game, kSetDefault); }
};

TEST_F(ShopFashionTest, PricesAndButtonsFollowTheKindOfFashion) {
  Own(kCape);
  struct Case {
    const char* what;
    int32_t id;
    int32_t wornCape;  // what the back slot holds
    const char* price;  // "crossed-out/current", or "" when not sold
    bool give, tryBuy, takeOff, buy;
  };
  const std::vector<Case> cases = {
      {"sold for 100, not owned", kStarTop, 0, "125/100", true, true, true, true},
      {"sold for 99, not owned", kDawnTop, 0, "123/99", true, true, true, true},
      {"not sold, not owned", kOldTop, 0, "", false, true, true, false},
      {"the other sex's", kBlossomTop, 0, "", true, false, false, false},
      {"owned and worn top, also sold", kTop, 0, "", true, true, false, false},
      {"owned back piece while worn", kCape, kCape, "125/100", true, true, true, false},
      {"owned back piece, nothing on the back", kCape, 0, "125/100", true, true, false, false},
  };
  WinShop* shop = OpenShop();
  ASSERT_NE(shop, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Model::User::Me->Fashions[6] = c.wornCape;
    shop->fashionDetialAdpter()->SetNewFashion(Row(c.id));
    if (*c.price) {
      EXPECT_TRUE(Shown(shop, "Type/Price"));
      EXPECT_FALSE(Shown(shop, "Type/VIP"));
      const std::string text = TextAt(Detail(shop, "Type/Price/OriginalPrice"), "Text");
      const std::string current = TextAt(Detail(shop, "Type/Price/CurrentPrice"), "Text");
      const std::string price(c.price);
      EXPECT_EQ(text, Words("-300129") + price.substr(0, price.find('/')));
      EXPECT_EQ(current, Words("-300130") + price.substr(price.find('/') + 1));
    }
    EXPECT_EQ(On(shop, "Fashion/Zengsong/Button"), c.give);
    EXPECT_EQ(On(shop, "Fashion/Shichuan/Button"), c.tryBuy);
    EXPECT_EQ(On(shop, "Fashion/Xiexia/Button"), c.takeOff);
    EXPECT_EQ(On(shop, "Fashion/Goumai/Buy"), c.buy);
  }
  shop->fashionDetialAdpter()->SetNewFashion(Row(kOldTop));
  EXPECT_TRUE(Shown(shop, "Type/VIP"));
  EXPECT_FALSE(Shown(shop, "Type/Price"));
  EXPECT_EQ(TextAt(Detail(shop, "Type"), "VIP").rfind(Words("-300138"), 0), 0u);
  // A tap on a button that is off does nothing.
  ASSERT_TRUE(Tap(Detail(shop, "Fashion/Goumai/Buy")));
  StepFrames(3);
  EXPECT_EQ(manager().GetWindow(fashionorders::kBuyPanelClass), nullptr);
}

TEST_F(ShopFashionTest, ACellWearsAnOwnedFashionOnTheServersWordAndTriesOnTheRest) {
  Own(kStarTop);
  WinShop* shop = OpenShop();
  ASSERT_NE(shop, nullptr);
  ShopFashionItem* worn = Cell(shop, kTop);
  ShopFashionItem* star = Cell(shop, kStarTop);
  ShopFashionItem* dawn = Cell(shop, kDawnTop);
  ASSERT_TRUE(worn && star && dawn);
  EXPECT_TRUE(worn->Chosen());
  EXPECT_EQ(Label(worn, "ItemNomal/Wear"), Words("-300141"));
  // Owned, not worn: one wear request for its slot, worn once the notice comes.
  ASSERT_TRUE(Tap(star->gameObject()));
  EXPECT_NE(Label(star, "ItemNomal/Wear"), Words("-300141"));
  ASSERT_TRUE(Pump([&] { return !WearsSent().empty(); }));
  ASSERT_TRUE(Pump([&] { return Label(star, "ItemNomal/Wear") == Words("-300141"); }));
  const auto sent = WearsSent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].id(), kStarTop);
  EXPECT_EQ(sent[0].pos(), 2);
  EXPECT_EQ(shop->fashionDetialAdpter()->CurrentFashionItem()->Clothes_id, kStarTop);
  // Not owned: nothing sent, tried on, the old choice of the part gives way.
  ASSERT_TRUE(Tap(dawn->gameObject()));
  StepFrames(3);
  EXPECT_EQ(WearsSent().size(), 1u);
  EXPECT_EQ(Label(dawn, "ItemNomal/Wear"), Words("-300146"));
  EXPECT_TRUE(dawn->Chosen());
  EXPECT_FALSE(star->Chosen());
  EXPECT_EQ(shop->fashionDetialAdpter()->CurrentFashionItem()->Clothes_id, kDawnTop);
  // Tapped again: nothing happens.
  ASSERT_TRUE(Tap(dawn->gameObject()));
  StepFrames(3);
  EXPECT_EQ(WearsSent().size(), 1u);
  // What is tried on goes to the buy panel; take-off returns to the worn top.
  ASSERT_TRUE(Tap(Detail(shop, "Fashion/Shichuan/Button")));
  ASSERT_TRUE(Pump([&] { return !BuyPanelStandIn::Orders().empty(); }));
  EXPECT_EQ(BuyPanelStandIn::LastFashions(), std::set<int32_t>{kDawnTop});
  manager().GetWindow(fashionorders::kBuyPanelClass)->Close();
  StepFrames(3);
  ASSERT_TRUE(Tap(Detail(shop, "Fashion/Xiexia/Button")));
  StepFrames(3);
  EXPECT_FALSE(dawn->Chosen());
  EXPECT_EQ(Label(dawn, "ItemNomal/Wear"), "");
  EXPECT_EQ(ShopFashionItem::CurrentCell.get(), Cell(shop, Model::User::Me->Fashions[2]));
  EXPECT_EQ(shop->fashionDetialAdpter()->CurrentFashionItem()->Clothes_id, Model::User::Me->Fashions[2]);
}

TEST_F(ShopFashionTest, TheShopAndTheBagsCentreKeepTheirOwnChoices) {
  WinFashionCenter* centre = OpenCentre();
  ASSERT_NE(centre, nullptr);
  ASSERT_TRUE(TapTab(centre, 3));
  StepFrames(2);
  ASSERT_TRUE(TapCell(centre, kStarTop));
  StepFrames(3);
  // The shop starting leaves the centre's choice; a tap in the shop too.
  WinShop* shop = OpenShop();
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(FashionItem::InSelectedStateCells.at(3), Cell(shop, kTop));
  ASSERT_TRUE(Tap(Cell(shop, kDawnTop)->gameObject()));
  StepFrames(3);
  EXPECT_EQ(FashionItem::InSelectedStateCells.at(3), Cell(shop, kDawnTop));
  EXPECT_EQ(centre->ModelShowingFashionID()[2], kStarTop);
  EXPECT_TRUE(CellOf(centre, kStarTop)->gameObject()->Find("ItemChoose")->activeSelf());
  // A choice in the centre (under the shop, so not by a tap) leaves the shop's.
  Fashion* old = CellOf(centre, kOldTop);
  ASSERT_NE(old, nullptr);
  old->OnTryFashion(old);
  StepFrames(3);
  EXPECT_EQ(centre->ModelShowingFashionID()[2], kOldTop);
  EXPECT_EQ(FashionItem::InSelectedStateCells.at(3), Cell(shop, kDawnTop));
  EXPECT_TRUE(Cell(shop, kDawnTop)->Chosen());
  // Closed, the shop's cells leave its maps; the centre keeps its choice.
  shop->Close();
  StepFrames(3);
  EXPECT_TRUE(FashionItem::InSelectedStateCells.empty());
  EXPECT_FALSE(ShopFashionItem::CurrentCell);
  EXPECT_EQ(centre->ModelShowingFashionID()[2], kOldTop);
}

TEST_F(ShopFashionTest, RideRefusalsTipOnceAndSendNothing) {
  Give({kDiamondMount, kGoldMount}, kGoldMount, 1, 0);
  WinShop* shop = OpenShop(kDiamondMount);
  ASSERT_NE(shop, nullptr);
  shop->fashionDetialAdpter()->InitializeMount(kDiamondMount);
  ASSERT_TRUE(Shown(shop, "Zuoji/BuyOrQicheng/Qicheng"));
  const int32_t mapType = Scene()->mapConfig->map_type;
  auto reset = [&] {
    Scene()->mapConfig->map_type = mapType;
    me_->m_CampTransData.reset();
    me_->MountTeamOwnerID = 0;
    for (auto& seat : me_->m_RideMount->Passengers) seat = {};
    me_->moveType = Character::MoveType::MoveOnLand;
  };
  struct Case {
    const char* what;
    std::function<void()> set;
    const char* tip;
  };
  const std::vector<Case> cases = {
      {"on a camp transport", [&] {
         me_->m_CampTransData = std::make_unique<CampTrans>(me_);
         me_->m_CampTransData->IsInCampTrans = true;
       }, "-300132"},
      {"two passengers aboard", [&] {
         me_->MountTeamOwnerID = me_->id;
         me_->m_RideMount->Passengers[1] = engine::Ref<Player>(me_);
         me_->m_RideMount->Passengers[2] = engine::Ref<Player>(me_);
       }, "-300133"},
      {"flying with a land mount", [&] { me_->moveType = Character::MoveType::Fly; }, "-300134"},
      {"a map of type 3", [&] { Scene()->mapConfig->map_type = 3; }, "-300135"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    reset();
    c.set();
    manager().CloseAllTips();
    StepFrames(2);
    ASSERT_TRUE(Tap(Detail(shop, "Zuoji/BuyOrQicheng/Qicheng")));
    StepFor(0.3);
    EXPECT_TRUE(TipShown(c.tip));
    EXPECT_TRUE(SetDefaults().empty());
  }
  reset();
  manager().CloseAllTips();
  StepFrames(2);
  // Allowed: the owned mount becomes the default, the preview seats one.
  ASSERT_TRUE(Tap(Detail(shop, "Zuoji/BuyOrQicheng/Qicheng")));
  StepFor(0.3);
  EXPECT_TRUE(TipTexts().empty());
  ASSERT_TRUE(Pump([&] { return !SetDefaults().empty(); }));
  EXPECT_EQ(SetDefaults()[0].id(), kDiamondMount);
  EXPECT_TRUE(Shown(shop, "Zuoji/BuyOrQicheng/Buxing"));
  EXPECT_FALSE(Shown(shop, "Zuoji/BuyOrQicheng/Qicheng"));
  // Walking: the default goes back to none.
  ASSERT_TRUE(Pump([&] { return Mounts().DefaultMountID == kDiamondMount; }));
  ASSERT_TRUE(Tap(Detail(shop, "Zuoji/BuyOrQicheng/Buxing")));
  ASSERT_TRUE(Pump([&] { return SetDefaults().size() == 2; }));
  EXPECT_EQ(SetDefaults()[1].id(), 0);
  EXPECT_TRUE(Shown(shop, "Zuoji/BuyOrQicheng/Qicheng"));
}

TEST_F(ShopFashionTest, APreviewSeatButtonAsksTheOpenShopToRide) {
  Give({kDiamondMount, kGoldMount}, kGoldMount, 1, 0);
  WinShop* shop = OpenShop(kDiamondMount);
  ASSERT_NE(shop, nullptr);
  shop->fashionDetialAdpter()->InitializeMount(kDiamondMount);
  ASSERT_TRUE(Shown(shop, "Zuoji/BuyOrQicheng/Qicheng"));
  // The sample preview has no seat group: give it the three buttons the
  // preview looks for, on top of everything, and set it up again.
  WinModelPreview* preview = shop->winModelPreview();
  ASSERT_NE(preview, nullptr);
  engine::SceneObject* group = engine::SceneObject::Create("OneOrDouble", preview->gameObject());
  group->AddComponent<engine::RectTransform>();
  for (const char* name : {"BT_One", "BT_Double", "BT_Three"}) {
    auto* rect = engine::SceneObject::Create(name, group)->AddComponent<engine::RectTransform>();
    rect->SetSizeDelta({60, 40});
    rect->SetAnchoredPosition({name[3] == 'O' ? -80.0f : name[3] == 'D' ? 0.0f : 80.0f, 0});
    rect->gameObject()->AddComponent<engine::Image>();
  }
  preview->Init();
  manager().CloseAllTips();
  StepFrames(2);
  ASSERT_TRUE(Tap(group->Find("BT_Double")));
  StepFor(0.3);
  // The shop's detail rides the owned mount: walking is offered instead.
  EXPECT_TRUE(Shown(shop, "Zuoji/BuyOrQicheng/Buxing"));
  EXPECT_FALSE(Shown(shop, "Zuoji/BuyOrQicheng/Qicheng"));
}

TEST_F(ShopFashionTest, AMountIsBoughtOnlyWhenThePlayerCanPay) {
  AllowError("prop_icon_review");  // the recharge offer's icons
  WinShop* shop = OpenShop(kDiamondMount);
  ASSERT_NE(shop, nullptr);
  shop->fashionDetialAdpter()->InitializeMount(kDiamondMount);
  ASSERT_TRUE(Shown(shop, "Zuoji/BuyOrQicheng/Buy"));
  // Without any mount the property summary only tips.
  ASSERT_TRUE(Tap(Detail(shop, "PropDescribe/Property/PropertyBtn")));
  StepFor(0.3);
  EXPECT_TRUE(TipShown("-300131"));
  EXPECT_EQ(manager().GetWindow("WinProperty"), nullptr);
  manager().CloseAllTips();
  Model::User::Me->Diamond = 799;
  ASSERT_TRUE(Tap(Detail(shop, "Zuoji/BuyOrQicheng/Buy")));
  StepFor(0.3);
  EXPECT_EQ(Boxes().size(), 1u);  // the recharge offer
  EXPECT_TRUE(server_->ReceivedAs<Pb::Shop_BuyMount>(ClientType::Game, kBuyMount).empty());
  manager().CloseAllDialog();
  StepFor(0.5);
  Model::User::Me->Diamond = 800;
  ASSERT_TRUE(Tap(Detail(shop, "Zuoji/BuyOrQicheng/Buy")));
  ASSERT_TRUE(Pump([&] { return !server_->ReceivedAs<Pb::Shop_BuyMount>(ClientType::Game, kBuyMount).empty(); }));
  const auto bought = server_->ReceivedAs<Pb::Shop_BuyMount>(ClientType::Game, kBuyMount);
  ASSERT_EQ(bought.size(), 1u);
  EXPECT_EQ(bought[0].mountid(), kDiamondMount);
}

// Two time-limited tops run out: the part's chosen cell turns to a try-on,
// the other loses its label; both are no longer owned, their count-downs
// end and their texts empty.
TEST_F(ShopFashionTest, AtExpiryTheChosenCellIsTriedOnAndTheOtherLosesItsLabel) {
  Own(kStarTop, static_cast<int64_t>(kNow) + 59);
  Own(kDawnTop, static_cast<int64_t>(kNow) + 30 * 60 + 10);
  WinShop* shop = OpenShop();
  ASSERT_NE(shop, nullptr);
  ShopFashionItem* star = Cell(shop, kStarTop);
  ShopFashionItem* dawn = Cell(shop, kDawnTop);
  ASSERT_TRUE(star && dawn);
  EXPECT_EQ(Label(star, "ItemNomal/OwnState"), Localization::StrFormat("-300145", 59));
  EXPECT_EQ(Label(dawn, "ItemNomal/OwnState"), Localization::StrFormat("-300144", 30));
  ASSERT_TRUE(Tap(star->gameObject()));
  ASSERT_TRUE(Pump([&] { return Label(star, "ItemNomal/Wear") == Words("-300141"); }));
  EXPECT_TRUE(star->CountingDown() && dawn->CountingDown());

  clock_ = kNow + 30 * 60 + 10;
  StepFrames(3);
  for (ShopFashionItem* cell : {star, dawn}) {
    SCOPED_TRACE(cell->Clothcontent);
    EXPECT_EQ(Label(cell, "ItemNomal/OwnState"), "");
    EXPECT_FALSE(cell->IsHaveThisFashion);
    EXPECT_FALSE(cell->CountingDown());
  }
  EXPECT_EQ(star->State(), FashionState::Try);
  EXPECT_EQ(Label(star, "ItemNomal/Wear"), Words("-300142"));
  EXPECT_EQ(dawn->State(), FashionState::Non);
  EXPECT_EQ(Label(dawn, "ItemNomal/Wear"), "");
}

TEST_F(ShopFashionTest, TheWaitForThePreviewsMountLastsUntilThePanelGoes) {
  Give({kGoldMount}, kGoldMount, 1, 0);
  me_->MountTeamOwnerID = me_->id;
  WinShop* shop = OpenShop(kGoldMount);
  ASSERT_NE(shop, nullptr);
  FashionDetialAdpter* panel = shop->fashionDetialAdpter();
  panel->InitializeMount(kGoldMount);
  EXPECT_TRUE(panel->Waiting());
  // No model of the mount comes: the wait goes on however long it takes.
  StepFor(30);
  EXPECT_TRUE(panel->Waiting());
  const engine::RoutineHandle wait = panel->WaitHandle();
  shop->Close();
  StepFrames(3);
  EXPECT_FALSE(wait.IsRunning());
  me_->MountTeamOwnerID = 0;
}

}  // namespace
}  // namespace looktest
