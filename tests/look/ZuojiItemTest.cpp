// The shop's mount cells on the shop window's mount page: the initial
// choice, clicks, the wear labels through the ride change and a lost mount,
// the ride request of the detail panel, and a mount gained while the shop
// shows it (the HUD's new-mount reaction refreshes the current cell).

#include <gtest/gtest.h>

#include "MountsFixture.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "look/FashionDetialAdpter.h"
#include "net/NetDataControllerManager.h"
#include "protocol/common/NDCMounts.h"
#include "shop/center/WinShop.h"
#include "ui/windows/WindowFiles.h"

namespace looktest {
namespace {

class ZuojiItemTest : public MountsFixture {
 protected:
  void SetUp() override {
    MountsFixture::SetUp();
    if (HasFatalFailure()) return;
    // The sample mounts' models are named, not numbered; the shop's preview
    // logs that it cannot show them.
    AllowError("不是单位编号");
  }
  // The shop opened on its mount page for `mount`, once the page is listed.
  WinShop* OpenShop(int32_t mount) {
    manager()
        .CreateWindow(BundlePath::shop_ui, MainWinFile::Shop, WinShop::kClassName)
        ->SetShowCoverBack(false)
        .SetParam(std::any(std::vector<std::any>{int32_t{2}, mount}))
        .Open();
    WinShop* shop = nullptr;
    Pump([&] { return (shop = dynamic_cast<WinShop*>(manager().GetWindow(WinShop::kClassName))) && !shop->Zuoji.empty(); });
    // The panel slides in before its cells can be tapped.
    StepFor(1.2);
    return shop;
  }
  // The mount the shop's detail panel shows.
  static int32_t Shown(WinShop* shop) {
    FashionDetialAdpter* detail = shop->fashionDetialAdpter();
    return detail && detail->CurrentMountsItem() ? detail->CurrentMountsItem()->Mounts_id : 0;
  }
  static ZuojiItem* CellOf(WinShop* shop, int32_t mount) {
    for (const auto& cell : shop->Zuoji)
      if (cell && cell->MountsContent()->Mounts_id == mount) return cell.get();
    return nullptr;
  }
  static std::string Wear(ZuojiItem* cell) { return cell->Wear()->GetComponent<engine::Text>()->text(); }
  static bool ButtonShown(FashionDetialAdpter* detail, const char* button) {
    engine::SceneObject* node = detail->gameObject()->Find(std::string("Zuoji/BuyOrQicheng/") + button);
    return node && node->activeSelf();
  }
  static int32_t Chosen() { return ZuojiItem::CurrentCell ? ZuojiItem::CurrentCell->MountsContent()->Mounts_id : 0; }
  static int32_t TableFirst() {
    const auto& rows = Config::MountsMainData::MountsMainDataConfigDic;
    return rows.empty() ? 0 : rows.begin()->first;
  }
  // The cell of `mount` is marked when the shop lists it.
  static int32_t MarkedIfListed(int32_t mount) {
    const auto row = Config::MountsMainData::GetMountData(mount);
    return row && row->Show_type == ZuojiItem::kListedShowType ? mount : 0;
  }
};

TEST_F(ZuojiItemTest, TheInitialChoiceIsTheAskedMountElseTheFirstOwnedElseTheTablesFirstAndIsShown) {
  struct Case {
    const char* what;
    std::vector<int32_t> owned;
    int32_t openedFor;
    int32_t chosen;  // the marked cell's mount, 0 for none
    int32_t shown;   // the mount the detail panel shows
  };
  const std::vector<Case> cases = {
      {"a listed mount", {kGoldMount}, kDiamondMount, kDiamondMount, kDiamondMount},
      {"an id the table lacks", {kGoldMount, kDiamondMount}, 777, kGoldMount, kGoldMount},
      // Nothing asked that the table has and nothing owned: the table's
      // first mount, which has a cell only when the shop lists it.
      {"no mounts", {}, 777, MarkedIfListed(TableFirst()), TableFirst()},
      // A mount of the table that the shop does not list: the detail shows
      // it and no cell is marked.
      {"a mount the shop does not list", {kBareMount, kDiamondMount, kGoldMount}, kBareMount, 0, kBareMount},
      {"a mount the shop does not list, no mounts", {}, kBareMount, 0, kBareMount},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Give(c.owned, 0, 1, 0);
    WinShop* shop = OpenShop(c.openedFor);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(Chosen(), c.chosen);
    int marks = 0;
    for (const auto& cell : shop->Zuoji) marks += cell->ItemChoose()->activeSelf() ? 1 : 0;
    EXPECT_EQ(marks, c.chosen ? 1 : 0);
    EXPECT_EQ(Shown(shop), c.shown);
    EXPECT_EQ(CellOf(shop, kBareMount), nullptr);  // not listed by the shop
    shop->Close();
    StepFrames(2);
    EXPECT_FALSE(ZuojiItem::CurrentCell);
    EXPECT_TRUE(ZuojiItem::ZuojiItems.empty());
  }
}

TEST_F(ZuojiItemTest, AClickMovesTheMarkAndShowsTheMountAndAgainDoesNothing) {
  Give({kGoldMount}, 0, 1, 0);
  WinShop* shop = OpenShop(kGoldMount);
  ZuojiItem* diamond = CellOf(shop, kDiamondMount);
  ASSERT_TRUE(Tap(diamond->gameObject()));
  EXPECT_EQ(Chosen(), kDiamondMount);
  EXPECT_FALSE(CellOf(shop, kGoldMount)->ItemChoose()->activeSelf());
  EXPECT_TRUE(diamond->ItemChoose()->activeSelf());
  EXPECT_EQ(Shown(shop), kDiamondMount);
  // Tapped again nothing is shown anew; the page's return shows it again.
  shop->fashionDetialAdpter()->InitZuojiDetail(Config::MountsMainData::GetMountData(kGoldMount));
  ASSERT_TRUE(Tap(diamond->gameObject()));
  EXPECT_EQ(Shown(shop), kGoldMount);
  diamond->OnMountToggleOn();
  EXPECT_EQ(Shown(shop), kDiamondMount);
}

TEST_F(ZuojiItemTest, TheWearLabelFollowsRidingAndALostMountKeepsIt) {
  Give({kDiamondMount, kGoldMount}, kDiamondMount, 1, 0);
  me_->MountTeamOwnerID = me_->id;
  WinShop* shop = OpenShop(kDiamondMount);
  ZuojiItem* ridden = CellOf(shop, kDiamondMount);
  EXPECT_EQ(Wear(ridden), "-300156");
  EXPECT_EQ(Wear(CellOf(shop, kGoldMount)), "-300140");
  EXPECT_EQ(Wear(CellOf(shop, kUnsoldMount)), "");
  // The joystick's ride change (the own actor got off) reaches every cell.
  me_->MountTeamOwnerID = 0;
  NetDataControllerManager::Singleton()._UpdateView_(static_cast<int32_t>(NDCType::NDCMounts),
                                                     NDCMounts::kOnMountRideChange.name);
  EXPECT_EQ(Wear(ridden), "-300140");
  // A lost mount keeps the label it had, also through the next ride change.
  ASSERT_TRUE(mounts_->Push(kGoldMount, 3, false));
  ASSERT_TRUE(Pump([&] { return Mounts().MountsIDList == std::vector<int32_t>{kDiamondMount}; }));
  NetDataControllerManager::Singleton()._UpdateView_(static_cast<int32_t>(NDCType::NDCMounts),
                                                     NDCMounts::kOnMountRideChange.name);
  EXPECT_EQ(Wear(CellOf(shop, kGoldMount)), "-300140");
  EXPECT_EQ(Wear(ridden), "-300140");
}

TEST_F(ZuojiItemTest, TheRideButtonAsksForAnOwnedMountOnly) {
  Give({kDiamondMount, kGoldMount}, kDiamondMount, 1, 0);
  WinShop* shop = OpenShop(kGoldMount);
  CellOf(shop, kUnsoldMount)->OnQicheng();
  CellOf(shop, kGoldMount)->OnQicheng();
  ASSERT_TRUE(Pump([&] { return Mounts().DefaultMountID == kGoldMount; }));
  const auto sent = server_->ReceivedAs<Pb::MountRide>(ClientType::Game, kSetDefault);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].id(), kGoldMount);
}

TEST_F(ZuojiItemTest, AMountGainedWhileTheShopShowsItLosesItsBuyButton) {
  Give({kDiamondMount}, kDiamondMount, 1, 0);
  WinShop* shop = OpenShop(kGoldMount);
  ASSERT_NE(shop, nullptr);
  ASSERT_TRUE(ZuojiItem::CurrentCell);
  ASSERT_EQ(ZuojiItem::CurrentCell->MountsContent()->Mounts_id, kGoldMount);
  FashionDetialAdpter* detail = shop->fashionDetialAdpter();
  ASSERT_NE(detail, nullptr);
  EXPECT_TRUE(ButtonShown(detail, "Buy"));
  EXPECT_FALSE(ButtonShown(detail, "Qicheng"));

  ASSERT_TRUE(mounts_->Push(kGoldMount, 1, false));
  ASSERT_TRUE(Pump([&] { return manager().GetWindow("WinGetNewMount") != nullptr; })) << "the HUD's reaction";
  EXPECT_FALSE(ButtonShown(detail, "Buy"));
  EXPECT_TRUE(ButtonShown(detail, "Qicheng"));
  EXPECT_EQ(ZuojiItem::CurrentCell->Wear()->GetComponent<engine::Text>()->text(), "-300140");
}

}  // namespace
}  // namespace looktest
