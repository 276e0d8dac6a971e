// The shop's mount cells inside a recording stand-in of the shop window
// (which builds them as the shop's mount page does): the initial choice,
// clicks, the wear labels through the ride change and a lost mount, and the
// ride request of the detail panel.

#include <gtest/gtest.h>

#include "MountsFixture.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "net/NetDataControllerManager.h"

namespace looktest {
namespace {

// The shop window as far as its mount page: one ZuojiItem per listed mount
// (Show_type 1) in table order, under its own object; the mounts it was
// asked to show, in order.
class WinShopStandIn : public MainWin {
 public:
  static inline std::vector<int32_t> shown;
  static inline int32_t openedFor = 0;
  std::vector<engine::Ref<ZuojiItem>> cells;

 protected:
  void Awake() override {
    MainWin::Awake();
    Receive(ZuojiItem::kUpdateZuojiDetail, &WinShopStandIn::UpdateZuojiDetail);
    engine::SceneObject* page = engine::SceneObject::Create("MountPage", gameObject());
    page->AddComponent<engine::RectTransform>()->SetSizeDelta({1200, 200});
    for (const auto& [id, row] : Config::MountsMainData::MountsMainDataConfigDic) {
      if (row->Show_type != ZuojiItem::kListedShowType) continue;
      engine::SceneObject* cell = ItemCell(page, id);
      auto* item = cell->AddComponent<ZuojiItem>();
      item->InitItemCell(row, openedFor);
      cells.emplace_back(item);
    }
  }

 private:
  static engine::SceneObject* ItemCell(engine::SceneObject* parent, int32_t id) {
    engine::SceneObject* cell = engine::SceneObject::Create(std::to_string(id), parent);
    // A tappable square, one beside the other.
    auto* rect = cell->AddComponent<engine::RectTransform>();
    rect->SetSizeDelta({100, 100});
    rect->SetAnchoredPosition({-500.0f + 110.0f * parent->childCount(), 0});
    cell->AddComponent<engine::Image>();
    engine::SceneObject* nomal = engine::SceneObject::Create("ItemNomal", cell);
    nomal->AddComponent<engine::Image>();
    engine::SceneObject::Create("Icon", nomal)->AddComponent<engine::Image>();
    engine::SceneObject::Create("Wear", nomal)->AddComponent<engine::Text>();
    engine::SceneObject::Create("ItemChoose", cell)->SetActive(false);
    engine::SceneObject::Create("LockIcon", cell);
    engine::SceneObject::Create("Text", cell)->AddComponent<engine::Text>();
    return cell;
  }
  void UpdateZuojiDetail(engine::Ref<ZuojiItem> cell) {
    if (cell) shown.push_back(cell->MountsContent()->Mounts_id);
  }
};

class ZuojiItemTest : public MountsFixture {
 protected:
  void SetUp() override {
    MountsFixture::SetUp();
    if (HasFatalFailure()) return;
    engine::ComponentRegistry::Register<WinShopStandIn>("WinShop");
    WinShopStandIn::shown.clear();
  }
  // The stand-in opened for `mount`, on any small template.
  WinShopStandIn* OpenShop(int32_t mount) {
    WinShopStandIn::openedFor = mount;
    manager().CreateWindow("mounts_ui", "RideNotice", "WinShop")->SetShowCoverBack(false).Open();
    WinShopStandIn* shop = nullptr;
    Pump([&] { return (shop = dynamic_cast<WinShopStandIn*>(manager().GetWindow("WinShop"))) != nullptr; });
    StepFrames(2);
    return shop;
  }
  static ZuojiItem* CellOf(WinShopStandIn* shop, int32_t mount) {
    for (const auto& cell : shop->cells)
      if (cell && cell->MountsContent()->Mounts_id == mount) return cell.get();
    return nullptr;
  }
  static std::string Wear(ZuojiItem* cell) { return cell->Wear()->GetComponent<engine::Text>()->text(); }
  static int32_t Chosen() { return ZuojiItem::CurrentCell ? ZuojiItem::CurrentCell->MountsContent()->Mounts_id : 0; }
  static int32_t FirstListed() {
    for (const auto& [id, row] : Config::MountsMainData::MountsMainDataConfigDic)
      if (row->Show_type == ZuojiItem::kListedShowType) return id;
    return 0;
  }
};

TEST_F(ZuojiItemTest, TheInitialChoiceIsTheAskedMountElseTheFirstOwnedElseTheFirstListed) {
  struct Case {
    const char* what;
    std::vector<int32_t> owned;
    int32_t openedFor;
    int32_t chosen;
  };
  const std::vector<Case> cases = {
      {"a listed mount", {kGoldMount}, kDiamondMount, kDiamondMount},
      {"an id the table lacks", {kGoldMount, kDiamondMount}, 777, kGoldMount},
      {"no mounts", {}, 777, FirstListed()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Give(c.owned, 0, 1, 0);
    WinShopStandIn* shop = OpenShop(c.openedFor);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(Chosen(), c.chosen);
    int marks = 0;
    for (const auto& cell : shop->cells) marks += cell->ItemChoose()->activeSelf() ? 1 : 0;
    EXPECT_EQ(marks, 1);
    EXPECT_EQ(CellOf(shop, kBareMount), nullptr);  // not listed by the shop
    shop->Close();
    StepFrames(2);
    EXPECT_FALSE(ZuojiItem::CurrentCell);
    EXPECT_TRUE(ZuojiItem::ZuojiItems.empty());
  }
}

TEST_F(ZuojiItemTest, AClickMovesTheMarkAndShowsTheMountAndAgainDoesNothing) {
  Give({kGoldMount}, 0, 1, 0);
  WinShopStandIn* shop = OpenShop(kGoldMount);
  ZuojiItem* diamond = CellOf(shop, kDiamondMount);
  ASSERT_TRUE(Tap(diamond->gameObject()));
  EXPECT_EQ(Chosen(), kDiamondMount);
  EXPECT_FALSE(CellOf(shop, kGoldMount)->ItemChoose()->activeSelf());
  EXPECT_TRUE(diamond->ItemChoose()->activeSelf());
  ASSERT_TRUE(Tap(diamond->gameObject()));
  EXPECT_EQ(WinShopStandIn::shown, std::vector<int32_t>{kDiamondMount});
  diamond->OnMountToggleOn();
  EXPECT_EQ(WinShopStandIn::shown, (std::vector<int32_t>{kDiamondMount, kDiamondMount}));
}

TEST_F(ZuojiItemTest, TheWearLabelFollowsRidingAndOwnershipBothWays) {
  Give({kDiamondMount, kGoldMount}, kDiamondMount, 1, 0);
  me_->MountTeamOwnerID = me_->id;
  WinShopStandIn* shop = OpenShop(kDiamondMount);
  ZuojiItem* ridden = CellOf(shop, kDiamondMount);
  EXPECT_EQ(Wear(ridden), "-300156");
  EXPECT_EQ(Wear(CellOf(shop, kGoldMount)), "-300140");
  EXPECT_EQ(Wear(CellOf(shop, kUnsoldMount)), "");
  // The joystick's ride change (the own actor got off) reaches every cell.
  me_->MountTeamOwnerID = 0;
  NetDataControllerManager::Singleton()._UpdateView_(static_cast<int32_t>(NDCType::NDCMounts), "OnMountRideChange");
  EXPECT_EQ(Wear(ridden), "-300140");
  // A lost mount loses its label.
  ASSERT_TRUE(mounts_->Push(kGoldMount, 3, false));
  ASSERT_TRUE(Pump([&] { return Mounts().MountsIDList == std::vector<int32_t>{kDiamondMount}; }));
  EXPECT_EQ(Wear(CellOf(shop, kGoldMount)), "");
  EXPECT_EQ(Wear(ridden), "-300140");
}

TEST_F(ZuojiItemTest, TheRideButtonAsksForAnOwnedMountOnly) {
  Give({kDiamondMount, kGoldMount}, kDiamondMount, 1, 0);
  WinShopStandIn* shop = OpenShop(kGoldMount);
  CellOf(shop, kUnsoldMount)->OnQicheng();
  CellOf(shop, kGoldMount)->OnQicheng();
  ASSERT_TRUE(Pump([&] { return Mounts().DefaultMountID == kGoldMount; }));
  const auto sent = server_->ReceivedAs<Pb::MountRide>(ClientType::Game, kSetDefault);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].id(), kGoldMount);
}

}  // namespace
}  // namespace looktest
