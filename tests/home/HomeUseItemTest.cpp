// [home][WinHomeUseItem] The HUD's quick-use prompt on the sample package's
// "bag_ui"/"HomeUseItem", fed by the bag's change notices from the fake game
// server: the level gate, the wait while another window covers the HUD, the
// chest count-down, the treasure map that stays, use by kind and close.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "home/HomeNoticeFixture.h"
#include "home/WinHomeUseItem.h"
#include "model/ItemBase.h"
#include "net/NetDataControllerManager.h"
#include "protocol/common/item.pb.h"
#include "protocol/map/map_feature.pb.h"
#include "ui/windows/WindowFiles.h"

namespace {

using hometest::HomeNoticeTest;
using Stack = fixtures::HomeNoticesScript::Stack;

// A normal window that covers the HUD (the bag, say).
class CoverWindow : public MainWin {};

// Config ids the tests compare with Offered() and WaitingKinds(). The number SetUp pairs with each
// id is what sets the handling apart: chest (1) and card (19) are used through request 10308,
// fashion (9) through 10310, the mount item (10) through 10311.
constexpr int32_t kChest = 9101, kOtherChest = 9102, kCard = 9103, kFashion = 9104, kMountItem = 9105,
                  kDecoration = 9106, kTreasureMap = 9107;

// Each test starts with an open HUD, feeds the bag through Receive() and reads the outcome from
// the plug and its nodes.
class HomeUseItemTest : public HomeNoticeTest {
 protected:
  void SetUp() override {
    HomeNoticeTest::SetUp();
    // A fatal assertion in the base SetUp only returns from that function, so without this check
    // the code below would run on a half-built fixture.
    if (HasFatalFailure()) return;
    engine::ComponentRegistry::Register<CoverWindow>("CoverWindow");
    QuickItem(kChest, 1, "Oak chest");
    QuickItem(kOtherChest, 1, "Iron chest");
    QuickItem(kCard, 19, "Month card");
    QuickItem(kFashion, 9, "Sea coat");
    QuickItem(kMountItem, 10, "Saddle");
    QuickItem(kDecoration, 11, "Frame");
    QuickItem(kTreasureMap, 13, "Treasure map");
    // The bag offers quick use below level 8 once its guide is done.
    Model::User::Me->CompleteGuidesList.push_back(20);
    home_ = OpenHome();
    ASSERT_NE(home_, nullptr);
    plug_ = home_->GetWinPlug<WinHomeUseItem>();
    ASSERT_NE(plug_, nullptr) << "the HUD adds the quick-use plug";
  }

  // Returns once the last stack's kind is in the player's bag, which stands for the whole batch.
  // The list must not be empty, because back() is read, and a kind already in the bag satisfies
  // the wait at once. The panel is not waited for, so callers step frames before looking at it.
  bool Receive(const std::vector<Stack>& stacks) {
    if (!notices_->BagInsert(stacks)) return false;
    const int32_t last = stacks.back().configId;
    return Pump([last] { return Model::User::Me->GetPileItemByConfig(last) != nullptr; });
  }
  // Also false when a parent of the panel is inactive, not just when the panel itself is off.
  bool PanelShown() const { return plug_->bg && plug_->bg->activeInHierarchy(); }
  std::string Caption() const { return plug_->enter_tip ? plug_->enter_tip->text() : "<none>"; }
  // 0 means nothing is on offer; no test kind uses that id.
  int32_t Offered() const { return plug_->CurrItem() ? plug_->CurrItem()->ConfigID : 0; }
  engine::SceneObject* Node(const char* path) const { return plug_->gameObject()->Find(path); }
  std::string TextAtNode(const char* path) const {
    engine::SceneObject* node = Node(path);
    auto* text = node ? node->GetComponent<engine::Text>() : nullptr;
    return text ? text->text() : "<none>";
  }

  WinHome* home_ = nullptr;
  // A plain pointer to a plug that goes away with the HUD, so it must not be used after home_ has
  // closed.
  WinHomeUseItem* plug_ = nullptr;
};

TEST_F(HomeUseItemTest, LevelFourGetsNoPromptAndLevelFiveIsOfferedTheChestWithItsCountDown) {
  ASSERT_TRUE(PushLevel(4));
  ASSERT_TRUE(Receive({{kChest, 501, 3}}));
  StepWithIo(3);
  EXPECT_FALSE(PanelShown());
  EXPECT_TRUE(plug_->WaitingKinds().empty()) << "a low-level item is not kept";

  ASSERT_TRUE(PushLevel(5));
  // A different chest from the first, so that Offered() shows the new item and not a late prompt
  // for the refused one.
  ASSERT_TRUE(Receive({{kOtherChest, 502, 2}}));
  StepWithIo(2);
  ASSERT_TRUE(PanelShown());
  EXPECT_EQ(Offered(), kOtherChest);
  EXPECT_EQ(TextAtNode("bg/num"), "2");
  EXPECT_EQ(TextAtNode("bg/name"), "Iron chest");
  EXPECT_EQ(Caption(), "使用(10s)");
  Wait(1.3);
  EXPECT_EQ(Caption(), "使用(9s)");
}

TEST_F(HomeUseItemTest, AChestUnderACoveringWindowIsOfferedOnceTheHudIsOnTopAgain) {
  auto cover = manager().CreateWindow(BundlePath::ui, MainWinFile::bag, "CoverWindow");
  cover->Open();
  // The cover's window object does not exist right after Open(); the chest must arrive only once
  // it does, or the HUD could still be on top.
  ASSERT_TRUE(StepUntil([&] { return cover->Win() != nullptr; }));
  ASSERT_TRUE(Receive({{kChest, 501, 1}}));
  Wait(2);
  EXPECT_FALSE(PanelShown()) << "the HUD is covered";
  EXPECT_TRUE(plug_->DeferredShowRunning());

  cover->Close();
  Wait(0.6);
  EXPECT_TRUE(PanelShown());
  EXPECT_EQ(Offered(), kChest);
  EXPECT_FALSE(plug_->DeferredShowRunning());
}

TEST_F(HomeUseItemTest, AWaitingShowEndsWithThePlugWhenTheHudCloses) {
  auto cover = manager().CreateWindow(BundlePath::ui, MainWinFile::bag, "CoverWindow");
  cover->Open();
  ASSERT_TRUE(StepUntil([&] { return cover->Win() != nullptr; }));
  ASSERT_TRUE(Receive({{kChest, 501, 1}}));
  StepWithIo(2);
  ASSERT_TRUE(plug_->DeferredShowRunning());
  // Tells when the plug is destroyed, which plug_ cannot.
  const engine::Ref<WinHomeUseItem> plug(plug_);
  home_->Close();
  ASSERT_TRUE(StepUntil([&] { return !plug; }));
  // Closed after the plug is gone, so the pending show cannot find the HUD uncovered while it
  // still has a panel to open.
  cover->Close();
  // The routine on "Main" finds its plug gone and ends; nothing is shown
  // on a dead panel.
  Wait(2);
  EXPECT_EQ(WinHomeUseItem::OfOpenHome(), nullptr);
}

TEST_F(HomeUseItemTest, AnUntouchedChestGoesAfterTwelveAndAHalfSecondsAndReturnsWithTheNextItem) {
  ASSERT_TRUE(Receive({{kChest, 501, 1}}));
  StepWithIo(2);
  ASSERT_TRUE(PanelShown());
  // 12.2 s and then 12.8 s bracket the 12.5 s limit. The ten labels from 10 to 1 span that whole
  // time, about 1.25 s each if even, which fits 9 after 1.3 s and 1 still showing here.
  Wait(12.2);
  EXPECT_TRUE(PanelShown()) << "still counting at 12.2 s";
  EXPECT_EQ(Caption(), "使用(1s)");
  Wait(0.6);
  EXPECT_FALSE(PanelShown());
  EXPECT_EQ(plug_->WaitingKinds(), std::vector<int32_t>{kChest}) << "the chest still waits";
  EXPECT_TRUE(server_->ReceivedAs<Pb::ItemOpenChest>(ClientType::Game, 10308).empty()) << "nothing was used";

  // The timeout hid the panel without emptying the list, so this arrival brings the chest back and
  // the fashion item queues behind it.
  ASSERT_TRUE(Receive({{kFashion, 601, 1}}));
  StepWithIo(2);
  EXPECT_EQ(Offered(), kChest) << "the waiting chest comes first";
  EXPECT_EQ((plug_->WaitingKinds()), (std::vector<int32_t>{kChest, kFashion}));
}

TEST_F(HomeUseItemTest, ATreasureMapFromTheTreasureControllerIsNotDisplacedByAFashionItem) {
  ASSERT_TRUE(Receive({{kTreasureMap, 701, 2}}));
  StepWithIo(2);
  EXPECT_FALSE(PanelShown()) << "a treasure map is not a bag quick-use item";
  auto* pyrats = NetDataControllerManager::Singleton().GetModel<NDCPyrats>();
  ASSERT_NE(pyrats, nullptr);
  // The controller hands the map to the prompt directly, and the panel is up without another
  // frame.
  pyrats->ShowHomeUseItme(Model::User::Me->GetPileItemByConfig(kTreasureMap));
  ASSERT_TRUE(PanelShown());
  EXPECT_EQ(Offered(), kTreasureMap);
  EXPECT_EQ(Caption(), "使用") << "a map does not count down";

  ASSERT_TRUE(Receive({{kFashion, 601, 1}}));
  StepWithIo(2);
  EXPECT_EQ(Offered(), kTreasureMap);
  // The map on offer is not itself in the waiting list; the fashion item queues while the map
  // keeps the panel.
  EXPECT_EQ(plug_->WaitingKinds(), std::vector<int32_t>{kFashion});
  // Longer than the 12.5 s after which an untouched chest disappears.
  Wait(13);
  EXPECT_TRUE(PanelShown()) << "the map stays until the player acts";

  // One map of the two is dug: the count drops and the map stays on offer.
  Pb::PyratsOpen dug;
  // 701 is the id the map stack was received with; its count of 2 becomes 1.
  dug.set_pyratsid(701);
  pyrats->_UpdateView_("SendPyratsOpen", dug);
  EXPECT_EQ(Offered(), kTreasureMap);
  EXPECT_EQ(TextAtNode("bg/num"), "1");
  EXPECT_EQ(plug_->WaitingKinds(), std::vector<int32_t>{kFashion});
}

TEST_F(HomeUseItemTest, UseSendsTheRequestOfTheItemsKindAndOffersTheNextWaitingItem) {
  struct Case {
    int32_t kind;
    uint32_t id;
  };
  const Case cases[] = {{kChest, 10308}, {kCard, 10308}, {kFashion, 10310}, {kMountItem, 10311}};
  std::vector<Stack> stacks;
  // Ids and counts follow the index: i = 2 gives the fashion item id 802 and count 3, so each
  // request's count identifies its stack.
  for (int i = 0; i < 4; ++i) stacks.push_back({cases[i].kind, 800 + i, i + 1});
  ASSERT_TRUE(Receive(stacks));
  StepWithIo(2);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE("kind " + std::to_string(cases[i].kind));
    ASSERT_EQ(Offered(), cases[i].kind) << "offered in arrival order";
    // Chest and card share id 10308, so the card's turn starts with one such request already
    // recorded; waiting for more than this number avoids reading the chest's request again.
    const size_t before = server_->ReceivedAs<Pb::ItemOpenChest>(ClientType::Game, cases[i].id).size();
    ASSERT_TRUE(ui().Tap(Node("bg/Button")));
    ASSERT_TRUE(Pump([&] { return server_->ReceivedAs<Pb::ItemOpenChest>(ClientType::Game, cases[i].id).size() > before; }));
    // The four use requests share one layout: kind and count.
    const auto sent = server_->ReceivedAs<Pb::ItemOpenChest>(ClientType::Game, cases[i].id).back();
    EXPECT_EQ(sent.itemprotoid(), cases[i].kind);
    EXPECT_EQ(sent.num(), i + 1);
  }
  EXPECT_FALSE(PanelShown()) << "nothing waits after the last use";
}

// A use while the HUD is covered walks every waiting item: each one's
// deferred show replaces the one before, so the last waiting item comes up
// once the HUD is on top again.
TEST_F(HomeUseItemTest, AUseUnderACoveringWindowDefersEveryWaitingItemAndTheLastComesUp) {
  ASSERT_TRUE(Receive({{kChest, 801, 1}, {kFashion, 802, 1}, {kMountItem, 803, 1}}));
  StepWithIo(2);
  ASSERT_EQ(Offered(), kChest);
  auto cover = manager().CreateWindow(BundlePath::ui, MainWinFile::bag, "CoverWindow");
  cover->Open();
  ASSERT_TRUE(StepUntil([&] { return cover->Win() != nullptr; }));
  // Called directly, since the button lies under the covering window.
  plug_->OnClickEnterBtn();
  Wait(1);
  cover->Close();
  Wait(0.6);
  ASSERT_TRUE(PanelShown());
  // The chest is used, the fashion item's deferred show is replaced by the mount item's, and that
  // one's name appears.
  EXPECT_EQ(TextAtNode("bg/name"), "Saddle");
}

TEST_F(HomeUseItemTest, DecorationItemsAreNeverOfferedByTheBag) {
  ASSERT_TRUE(Receive({{kDecoration, 901, 1}}));
  StepWithIo(3);
  EXPECT_FALSE(PanelShown());
  // Unlike an item that arrives under a cover, this one is not kept for later either.
  EXPECT_TRUE(plug_->WaitingKinds().empty());
}

TEST_F(HomeUseItemTest, CloseDropsEveryWaitingItemAndTheNextItemStartsANewList) {
  ASSERT_TRUE(Receive({{kChest, 501, 1}, {kOtherChest, 502, 1}}));
  StepWithIo(2);
  ASSERT_EQ((plug_->WaitingKinds()), (std::vector<int32_t>{kChest, kOtherChest}));
  ASSERT_TRUE(ui().Tap(Node("bg/exit")));
  StepWithIo(1);
  EXPECT_FALSE(PanelShown());
  EXPECT_TRUE(plug_->WaitingKinds().empty());

  // Neither chest returns with this arrival, in contrast to a chest whose count-down ran out.
  ASSERT_TRUE(Receive({{kFashion, 601, 1}}));
  StepWithIo(2);
  EXPECT_EQ(Offered(), kFashion);
  EXPECT_EQ(plug_->WaitingKinds(), std::vector<int32_t>{kFashion});
}

}  // namespace
