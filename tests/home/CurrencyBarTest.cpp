// [home][WinCurrency] The currency bar on the HUD: counts from the server's
// currency and bag notices (also while lent), what it shows per type,
// lending to a window and the way back on its close and on its
// destruction, and the taps' windows.
#include <gtest/gtest.h>

#include <any>
#include <vector>

#include "support/WindowProbes.h"
#include "HudbFixture.h"
#include "engine/core/ComponentRegistry.h"
#include "home/WinCurrency.h"
#include "model/User.h"
#include "protocol/PbID.h"
#include "protocol/ids/CommonIds.h"
#include "protocol/common/item.pb.h"
#include "protocol/common/player_notices.pb.h"
#include "support/UiDriver.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WinBase.h"
#include "ui/windows/WindowFiles.h"

namespace hudbtest {
namespace {

using CT = WinCurrency::CurrencyType;
// The HUD is opened with this path and searched for it afterwards, so both uses must name the same
// node.
constexpr const char* kAnchor = "MasterControl/CurrencyPos";

// A full-screen window that borrows the bar under its "CoinPos" for the type
// it is opened with.
class WinBorrower : public MainWin {
 public:
  int type = 0;
  // Created in OnInit as a child of the window, so it lives and dies with it.
  engine::SceneObject* anchor = nullptr;
  void OnInit(std::any param) override {
    // The pointer form of any_cast gives null for a parameter of another type, which leaves type
    // at 0 instead of throwing.
    if (auto* t = std::any_cast<int>(&param)) type = *t;
    anchor = engine::SceneObject::Create("CoinPos", gameObject());
  }
  // Relies on OnInit having run first, since the anchor does not exist before it.
  void OnInitCurrency() override { BorrowCurrency(anchor, type); }
};

// A page of a window (a window class on one of its objects, with no record
// of its own, as the welfare hub's pages are) that borrows the bar under its
// "bg/CurrencyPos" as soon as it starts and gives it back when destroyed.
class WinBorrowingPage : public MainWin {
 protected:
  // The page gets no parameter, so it borrows here with type 0. Its "bg/CurrencyPos" must already
  // exist when it starts.
  void Start() override {
    MainWin::Start();
    BorrowCurrency(gameObject()->Find("bg/CurrencyPos"), 0);
  }
  void OnDestroy() override {
    MainWin::OnDestroy();
    // The bar hangs under this page by now, so giving it back this late happens while the page is
    // already being destroyed.
    UpdataCurrencyWenCloseWin();
  }
};

// A hub window that holds such a page.
class WinPageHub : public MainWin {
 public:
  engine::SceneObject* page = nullptr;
  void OnInit(std::any) override {
    page = engine::SceneObject::Create("Page", gameObject());
    engine::SceneObject* bg = engine::SceneObject::Create("bg", page);
    engine::SceneObject::Create("CurrencyPos", bg);
    // Comes last because the page looks up "bg/CurrencyPos" when it starts, so the nodes have to
    // be in place.
    page->AddComponent("WinBorrowingPage");
  }
};

// The ways-to-get window as the bar opens it: the parameter it got.
class WinGetWayDouble : public MainWin {
 public:
  // Static because the window is created by its class name and the test reads the result without
  // an instance. It outlives each window, so it is cleared between taps and at tear-down.
  static inline std::vector<int> got;
  void OnInit(std::any param) override {
    if (auto* ids = std::any_cast<std::vector<int>>(&param)) got = *ids;
  }
};

class CurrencyBarTest : public HudbTest {
 protected:
  void SetUp() override {
    engine::ComponentRegistry::Register<WinBorrower>("WinBorrower");
    // The double takes the name WinGetWay, so a window opened under that name by the bar is this
    // one.
    engine::ComponentRegistry::Register<WinGetWayDouble>("WinGetWay");
    engine::ComponentRegistry::Register<WinBorrowingPage>("WinBorrowingPage");
    engine::ComponentRegistry::Register<WinPageHub>("WinPageHub");
    HudbTest::SetUp();
    // A fatal assertion in the base's SetUp leaves only that function, so this one has to stop by
    // itself.
    if (HasFatalFailure()) return;
    // Gives the ticket an item row under the id that the bag notice later carries.
    Item(static_cast<int32_t>(WinCurrency::kMysteryGashaponItem), "ticket");
    home_ = OpenHome(1, {kAnchor});
    ASSERT_NE(home_, nullptr);
    anchor_ = home_->gameObject()->Find(kAnchor);
    bar_ = AddPlug<WinCurrency>(home_, BundlePath::commonui, PlugWinFile::Currency, anchor_);
    ASSERT_NE(bar_, nullptr);
  }
  void TearDown() override {
    WinGetWayDouble::got.clear();
    HudbTest::TearDown();
  }
  std::vector<std::string> Shown() const {
    std::vector<std::string> names;
    // Goes by type number from 1, so the names come out in type order; a type without a child is
    // skipped.
    for (int t = 1; t <= WinCurrency::kTypes; ++t)
      if (engine::SceneObject* child = bar_->GetObjByCurrencyType(static_cast<CT>(t)); child && child->activeSelf())
        names.emplace_back(child->name());
    return names;
  }
  bool PushCurrency(int type, int64_t value) {
    Pb::CurrencyChange_Notify notice;
    notice.set_type(type);
    notice.set_value(value);
    if (!server_->SendMessage(ClientType::Game, PbID::Message::CurrencyChange, notice)) return false;
    // Waits on the diamond count, so the helper fits the diamond type, 2, which is the one pushed
    // here. It gives false when sending fails or the value does not arrive.
    return Pump([&] { return Model::User::Me && Model::User::Me->Diamond == value; });
  }
  MainWin* OpenBorrower(int type) {
    manager().CreateWindow(BundlePath::ui, MainWinFile::pet, "WinBorrower")->SetParam(std::any(type)).SetFullScreen(true).Open();
    // The window appears some frames after Open. Null tells the caller that it never did.
    if (!StepUntil([this] { return manager().GetWindow("WinBorrower") != nullptr; })) return nullptr;
    return manager().GetWindow("WinBorrower");
  }

  WinHome* home_ = nullptr;
  engine::SceneObject* anchor_ = nullptr;
  // Not owned. It dangles when a test destroys the bar, so tests that risk this hold a Ref beside
  // it.
  WinCurrency* bar_ = nullptr;
};

TEST_F(CurrencyBarTest, TheBarStartsWithGoldAndDiamondAndReadsLargeCountsInTenThousands) {
  EXPECT_EQ(bar_->gameObject()->childCount(), WinCurrency::kTypes);
  for (int t = 1; t <= WinCurrency::kTypes; ++t)
    EXPECT_EQ(bar_->gameObject()->GetChild(t - 1)->name(), WinCurrency::ChildName(static_cast<CT>(t)));
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Gold", "Diamond"}));

  // Written straight into the model with no notice, so the gold text needs the refresh below.
  // 999999 is the last count before the short form: 1000000 divided by 10000 gives the 100 in the
  // diamond's text.
  Model::User::Me->Gold = 999999;
  ASSERT_TRUE(PushCurrency(2, 1000000));
  bar_->RefreshCurrencyCount();
  EXPECT_EQ(bar_->CountText(CT::CT_Gold), "999999");
  // The diamond notice alone rewrote the diamond count.
  EXPECT_EQ(bar_->CountText(CT::CT_Diamond), Localization::StrFormat("-300159", 100));
}

TEST_F(CurrencyBarTest, WhatShowsPerType) {
  struct Case {
    CT asked;
    std::vector<std::string> shown;
  };
  // Diamond alone is shown once, not twice. No type gives the gold and diamond pair, and the other
  // two types stand beside the diamonds. One bar runs through all cases, so each must also hide
  // what the previous one showed.
  for (const Case& c : std::vector<Case>{{CT::CT_Diamond, {"Diamond"}},
                                         {CT::CT_None, {"Gold", "Diamond"}},
                                         {CT::CT_DiamondCoin, {"Diamond", "DiamondCoin"}},
                                         {CT::CT_ArenaCoin, {"Diamond", "ArenaCoin"}}}) {
    bar_->MoveCurrency(anchor_, c.asked);
    EXPECT_EQ(Shown(), c.shown) << static_cast<int>(c.asked);
  }
}

TEST_F(CurrencyBarTest, ALendingWindowGivesTheBarBackOnCloseKeepingItsTypeAndABagChangeReachesItWhileLent) {
  MainWin* window = OpenBorrower(static_cast<int>(CT::CT_MysteryGashapon));
  ASSERT_NE(window, nullptr);
  auto* borrower = static_cast<WinBorrower*>(window);
  ASSERT_EQ(bar_->gameObject()->parent(), borrower->anchor);
  EXPECT_TRUE(bar_->IsMoveOut());
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Diamond", "MysteryGashapon"}));

  Pb::BagItemChange_Notify change;
  Pb::Item* ticket = change.add_insertlist();
  ticket->set_configid(static_cast<int32_t>(WinCurrency::kMysteryGashaponItem));
  ticket->set_instanceid(9001);
  ticket->set_num(7);
  // Taken before the notice is sent, because the wait below recognises the update by the text
  // changing.
  const std::string before = bar_->CountText(CT::CT_MysteryGashapon);
  ASSERT_TRUE(server_->SendMessage(ClientType::Game, PbID::Message::BagItemChangeNotify, change));
  ASSERT_TRUE(Pump([&] { return bar_->CountText(CT::CT_MysteryGashapon) != before; })) << before;
  // Compared with the bag's own total rather than with 7, so tickets already held would not
  // matter.
  EXPECT_EQ(bar_->CountText(CT::CT_MysteryGashapon),
            std::to_string(Model::User::Me->GetPileItemsCount(WinCurrency::kMysteryGashaponItem)));

  window->Close();
  StepFrames(2);
  EXPECT_EQ(bar_->gameObject()->parent(), anchor_);
  // The bar must sit exactly on its anchor again, with no offset kept from the borrowing window.
  EXPECT_EQ(bar_->gameObject()->localPosition(), (engine::Vector3{0, 0, 0}));
  EXPECT_EQ(bar_->CurrentCurrencyType(), CT::CT_MysteryGashapon);
}

TEST_F(CurrencyBarTest, ABorrowerDestroyedWithoutItsCloseTakesTheBarAlongQuietly) {
  MainWin* window = OpenBorrower(static_cast<int>(CT::CT_Gold));
  ASSERT_NE(window, nullptr);
  // The bar is about to be destroyed, so its fate is read from the Ref and not from bar_.
  const engine::Ref<WinCurrency> bar(bar_);
  // Skips Close and with it the giving back, so the bar is destroyed as a child of the window's
  // object.
  engine::DestroyImmediate(window->gameObject());
  StepFrames(2);
  EXPECT_FALSE(bar);
  EXPECT_EQ(MainWin::FindHomeCurrency(), nullptr);
}

TEST_F(CurrencyBarTest, AWindowClosingWithTheBarLentToAPageOfItsOwnGivesItBackToTheHud) {
  manager().CreateWindow(BundlePath::ui, MainWinFile::pet, "WinPageHub")->SetFullScreen(true).Open();
  ASSERT_TRUE(StepUntil([this] { return manager().GetWindow("WinPageHub") != nullptr; }));
  auto* hub = static_cast<WinPageHub*>(manager().GetWindow("WinPageHub"));
  // The page borrows when it starts, which may be some frames after the hub exists; closing
  // earlier would test nothing.
  ASSERT_TRUE(StepUntil([&] { return bar_->gameObject()->parent() == hub->page->Find("bg/CurrencyPos"); }));

  const engine::Ref<WinCurrency> bar(bar_);
  // The hub borrowed nothing itself. The bar hangs deeper, under its page, and must be brought
  // home before the hub's objects go.
  hub->Close();
  StepFrames(2);
  // The HUD shows its gold and diamonds again, and later windows can borrow
  // the same bar.
  ASSERT_TRUE(bar);
  EXPECT_EQ(MainWin::FindHomeCurrency(), bar.get());
  EXPECT_EQ(bar->gameObject()->parent(), anchor_);
  EXPECT_TRUE(bar->gameObject()->activeInHierarchy());
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Gold", "Diamond"}));
  MainWin* window = OpenBorrower(static_cast<int>(CT::CT_MysteryGashapon));
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(bar->gameObject()->parent(), static_cast<WinBorrower*>(window)->anchor);
}

TEST_F(CurrencyBarTest, TapsOpenWaysToGetWithTheItemOrTheRechargeWindow) {
  engine::testing::UiDriver ui(runtime(), kFrameSeconds);
  struct Case {
    CT type;
    int item;
  };
  for (const Case& c : std::vector<Case>{{CT::CT_Gold, 1}, {CT::CT_GashaponVoucher, 10050101}, {CT::CT_DiamondCoin, 10050404}}) {
    bar_->MoveCurrency(anchor_, c.type);
    // One frame lets the newly shown button take effect before it is tapped.
    Step();
    // Emptied so that the wait below can end only on this tap's parameter.
    WinGetWayDouble::got.clear();
    const std::string name = WinCurrency::ChildName(c.type);
    // The tap carries no click kind.
    EXPECT_EQ(engine::testing::ClickKinds(bar_->gameObject()->Find(name + "/BT_" + name)),
              std::vector<UIPointerEventTrigger::UIType>{UIPointerEventTrigger::UIType::Other});
    ASSERT_TRUE(ui.Tap(bar_->gameObject()->Find(name + "/BT_" + name))) << name;
    ASSERT_TRUE(StepUntil([] { return !WinGetWayDouble::got.empty(); })) << name;
    EXPECT_EQ(WinGetWayDouble::got, (std::vector<int>{c.item}));
    // The window has to go before the next turn, whose tap opens it anew.
    manager().GetWindow("WinGetWay")->Close();
    StepFrames(2);
  }
  // Diamonds and points open the recharge window (its class is not linked
  // into this binary).
  ExpectError("创建窗口失败,无法找到类型:WinReCharge,asset:recharge");
  bar_->MoveCurrency(anchor_, CT::CT_IntegralCoin);
  Step();
  ASSERT_TRUE(ui.Tap(bar_->gameObject()->Find("IntegralCoin/BT_IntegralCoin")));
  ASSERT_TRUE(StepUntil([this] { return log().Contains("无法找到类型:WinReCharge"); }));
}

}  // namespace
}  // namespace hudbtest
