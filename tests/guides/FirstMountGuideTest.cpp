// [guides][FirstMountGuide] Guide 20 over the real HUD and the real bag on
// the sample templates, the player entering with or without the mount item
// 15270003: the backpack button, the item's cell 1.5 s after the bag
// opens, its use button, the exit button once the new-mount window closed,
// in the soft mode (the player's own taps) and the forced one (the guide
// opens the bag and uses the item itself), and the ends.
#include <gtest/gtest.h>

#include "GuideFixture.h"
#include "GuideStepRunner.h"
#include "engine/physics/RegisterPhysicsTypes.h"
#include "guides/scripts/FirstMountGuide.h"
#include "items/BagWindow.h"
#include "items/WinNewBag.h"
#include "look/WinGetNewMount.h"
#include "protocol/common/NDCBag.h"
#include "protocol/common/item.pb.h"
#include "protocol/ids/CommonIds.h"
#include "tables/ItemTables.h"

namespace {

using guidetest::Ends;
using guidetest::GuideStep;
using guidetest::GuideStepRunner;
using guidetest::GuideTest;
using guidetest::Shows;
using guidetest::Takes;

// Drives the mount guide from the HUD to its end while the test plays the player and a fake server
// records what the client sends. The fixture shapes the role's bag before the base SetUp enters
// the role, and the derived fixtures switch one flag in their constructors, which googletest runs
// ahead of SetUp. StartGuide adds the guide's row and triggers the check; a GuideStepRunner then
// compares the marks and feeds in taps, waits and events. Bag and MountUses look past the marks,
// at the window itself and at the requests the server got.
constexpr int32_t kItem = FirstMountGuide::kMountItem;

class FirstMountGuideTest : public GuideTest {
 protected:
  // Full path from the HUD's root, as Find needs it; the step in BagButton names only its tail.
  static constexpr const char* kSampleBag = "MasterControl/RightDown/Mask/ButtonGroup/BT_Backpack";
  // Whether the role enters holding the mount item.
  bool holding_ = true;
  // Whether the HUD's backpack button carries its layout's name.
  bool holdsBackpackName_ = true;

  void SetUp() override {
    NDCBag::Register();
    BagWindow::Register();
    // Set ahead of GuideTest::SetUp, which brings the role in; assigned later, it would miss this
    // user. It reads holding_ when it runs, so the value a derived constructor left decides
    // between one mount item and none.
    shapeUser_ = [this](Pb::User& user) {
      if (!holding_) return;
      Pb::Item* item = user.mutable_userbag()->add_pileitemslist();
      item->set_configid(kItem);
      item->set_instanceid(700);
      item->set_num(1);
    };
    auto row = std::make_shared<Config::PropData>();
    row->prop_id = kItem;
    row->prop_type = 2;
    row->prop_type2 = 10;
    row->prop_quality = 2;
    row->Setprop_name("坐骑");
    Config::PropData::PropConfigDic.Set(kItem, row);
    GuideTest::SetUp();
    // A failed ASSERT in the base SetUp only returns from that function, and going on would reach
    // WinHome::OpenedHome below, which may then be empty.
    if (HasFatalFailure()) return;
    // The fashion page's preview camera and drag area, as the app registers them.
    engine::RegisterPhysicsTypes();
    // The sample icons and frames are not in this test's item rows.
    AllowError("创建图片模板出错");
    // A HUD whose backpack button carries another name than its layout's
    // (an older template's "BT_Bag").
    if (!holdsBackpackName_) {
      // Lookups go by path, so a new name is enough to hide the button while the object stays in
      // place.
      engine::SceneObject* bag = WinHome::OpenedHome->gameObject()->Find(kSampleBag);
      ASSERT_NE(bag, nullptr);
      bag->SetName("BT_Bag");
    }
  }
  void TearDown() override {
    GuideTest::TearDown();
    // The item table is static and outlives the fixture, so a row left here would leak into later
    // tests of the same process.
    Config::PropData::PropConfigDic.Remove(kItem);
  }
  // force lands in the row's isforce: 0 is the soft mode, 1 the forced one. The check runs at
  // once, so a test has to bring the HUD into its starting state before calling this.
  void StartGuide(int32_t force) {
    AddGuide(FirstMountGuide::kGuideId, {{3}}, 100, force);
    guides().CheckGuideTrigger();
  }
  // Null while no bag is open and also when the window of that name has another type, so test the
  // pointer before reading IsInitialized.
  static WinNewBag* Bag() { return dynamic_cast<WinNewBag*>(WindowManager::Instance()->GetWindow("WinNewBag")); }
  std::vector<Pb::UseMountItem> MountUses() const {
    return server_->ReceivedAs<Pb::UseMountItem>(ClientType::Game, PbID::ToUInt(PbID::Message::UseMountItem));
  }

  static GuideStep BagButton(Shows shows) {
    return {.name = "the backpack button",
            .shows = shows,
            .target = "ButtonGroup/BT_Backpack",
            .callback = Takes::Callback,
            .talk = "-1004538",
            .pos = engine::Vector2{398, -174}};
  }
  // The cell is found by the item's config id: with kItem 15270003 the target is Content/15270003.
  static GuideStep Cell(Shows shows) {
    return {.name = "the mount item's cell", .shows = shows, .target = "Content/" + std::to_string(kItem),
            .callback = Takes::Callback, .talk = "-1004541", .pos = engine::Vector2{264, -190}};
  }
  static GuideStep UseButton(Shows shows) {
    return {.name = "the use button", .shows = shows, .target = "downBtns/useBtn", .callback = Takes::Callback,
            .talk = "-1004540", .pos = engine::Vector2{264, -190}};
  }
  static GuideStep ExitButton(Shows shows) {
    return {.name = "the exit button", .shows = shows, .target = "topBtn/exitBtn", .callback = Takes::Callback,
            .talk = "-1004567", .pos = engine::Vector2{-232, 216}};
  }
  // Up to the use button's mark.
  void ToUseButton(GuideStepRunner& run, Shows shows) {
    // The asserts return from this helper alone, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
    // stop as well.
    ASSERT_TRUE(run.Run({BagButton(shows), {.name = "tap it", .in = run.Tap()}}));
    ASSERT_TRUE(Pump([] { return Bag() && Bag()->IsInitialized; }));
    // The 1.5 s count from the bag's opening, which is why the bag is awaited first. After 1 s no
    // hand may show yet; without that quiet step a guide pointing too early would pass. The 200
    // handed to Run leaves room for the rest of the delay.
    ASSERT_TRUE(run.Run({{.name = "no cell before 1.5 s", .in = run.Wait(1), .shows = Shows::None}, Cell(shows),
                         {.name = "tap it", .in = run.Tap()}, UseButton(shows)},
                        200));
  }
};

TEST_F(FirstMountGuideTest, SoftTheBagTheItemItsUseButtonAndTheExitLeavingEachTapToThePlayer) {
  StartGuide(0);
  GuideStepRunner run(*this, FirstMountGuide::kGuideId);
  ASSERT_NO_FATAL_FAILURE(ToUseButton(run, Shows::Hand));
  ASSERT_TRUE(run.Run({{.name = "the guide's tap on the use button", .in = [&run] {
                          // Calls the guide window's callback directly, past the button under the
                          // hand. A tap through the button could make the bag send its own use
                          // request, and MountUses could not tell the two apart.
                          engine::PointerEventData tap;
                          run.window()->currcallBack(tap);
                        }}}));
  // A request takes some frames to reach the server, so an immediate check for none would prove
  // nothing.
  Settle(10);
  EXPECT_TRUE(MountUses().empty()) << "soft: the guide never uses the item itself";
  ASSERT_TRUE(run.Run(
      {{.name = "the new mount shown and closed", .in = run.Event(std::string(WinGetNewMount::kClosedEvent.name))},
       ExitButton(Shows::Hand),
       {.name = "tap it", .in = run.Tap()}}));
  run.ExpectEnd(Ends::Completed);
  EXPECT_EQ(Completions(FirstMountGuide::kGuideId), 1);
}

TEST_F(FirstMountGuideTest, ForcedTheGuideOpensTheBagAndUsesTheItemItself) {
  StartGuide(1);
  GuideStepRunner run(*this, FirstMountGuide::kGuideId);
  ASSERT_NO_FATAL_FAILURE(ToUseButton(run, Shows::HandMasked));
  ASSERT_TRUE(run.Run({{.name = "tap the use button's mask", .in = run.Tap(), .shows = Shows::None}}));
  // The request crosses the fake connection, so it is awaited; the size check then catches a
  // second one that has arrived by then.
  ASSERT_TRUE(Pump([this] { return !MountUses().empty(); }));
  EXPECT_EQ(MountUses().size(), 1u);
  EXPECT_EQ(MountUses().front().itemprotoid(), kItem);
  ASSERT_TRUE(
      run.Run({{.name = "the new mount closed", .in = run.Event(std::string(WinGetNewMount::kClosedEvent.name))},
               ExitButton(Shows::HandMasked),
               {.name = "tap it", .in = run.Tap()}}));
  run.ExpectEnd(Ends::Completed);
  EXPECT_NE(Bag(), nullptr) << "forced, the bag is left for the player to close";
}

TEST_F(FirstMountGuideTest, BackOnTheHudAfterTheUseButtonReportsIt) {
  StartGuide(0);
  GuideStepRunner run(*this, FirstMountGuide::kGuideId);
  ASSERT_NO_FATAL_FAILURE(ToUseButton(run, Shows::Hand));
  // Neither the closed event nor the exit button has come in at this point; closing the bag alone
  // must complete the guide, and only once.
  manager().CloseWindow(Bag());
  run.ExpectEnd(Ends::Completed);
  EXPECT_EQ(Completions(FirstMountGuide::kGuideId), 1);
}

TEST_F(FirstMountGuideTest, FoldedAwayTheSwitchThenTheBackpackButtonOnceTheButtonsStop) {
  WinHome* home = WinHome::OpenedHome.get();
  ASSERT_TRUE(Driver().Tap(home->gameObject()->Find(FirstMountGuide::kSwitch)));
  // Both halves matter: the flag tells that the buttons are folded, and the slide must be over,
  // since a guide started in mid-slide closes unreported, as the next test shows.
  ASSERT_TRUE(Pump([home] { return home->IsClickSwitchBtn() && !home->IsSwitchBtnIsMoving(); }));
  StartGuide(1);
  GuideStepRunner run(*this, FirstMountGuide::kGuideId);
  ASSERT_TRUE(run.Run({{.name = "the switch",
                        .shows = Shows::HandMasked,
                        .target = "RightDown/BT_Switch",
                        .callback = Takes::Callback,
                        .talk = "-1004516",
                        .pos = engine::Vector2{398, -174}},
                       {.name = "tap its mask: the guide slides the buttons", .in = run.Tap()},
                       {.name = "the backpack button, with its own talk",
                        .shows = Shows::HandMasked,
                        .target = "ButtonGroup/BT_Backpack",
                        .talk = "-1004539"}},
                      200));
  EXPECT_FALSE(home->IsClickSwitchBtn());
}

TEST_F(FirstMountGuideTest, StartedWhileTheButtonsSlideItClosesUnreported) {
  WinHome* home = WinHome::OpenedHome.get();
  // Nothing is pumped between this call and StartGuide, so the slide is still under way when the
  // trigger check runs.
  home->SwitchBtnGroup();
  ASSERT_TRUE(home->IsSwitchBtnIsMoving());
  StartGuide(0);
  GuideStepRunner run(*this, FirstMountGuide::kGuideId);
  run.ExpectEnd(Ends::ClosedUnreported);
}

class FirstMountGuideOldHudTest : public FirstMountGuideTest {
 protected:
  FirstMountGuideOldHudTest() { holdsBackpackName_ = false; }
};

TEST_F(FirstMountGuideOldHudTest, AHudWithoutItsBackpackButtonEndsTheGuide) {
  ASSERT_EQ(WinHome::OpenedHome->gameObject()->Find(kSampleBag), nullptr);
  StartGuide(0);
  GuideStepRunner run(*this, FirstMountGuide::kGuideId);
  run.ExpectEnd(Ends::Completed);
}

class FirstMountGuideWithoutItemTest : public FirstMountGuideTest {
 protected:
  FirstMountGuideWithoutItemTest() { holding_ = false; }
};

TEST_F(FirstMountGuideWithoutItemTest, ItCompletesOneAndAHalfSecondsAfterTheBagOpens) {
  StartGuide(0);
  GuideStepRunner run(*this, FirstMountGuide::kGuideId);
  ASSERT_TRUE(run.Run({BagButton(Shows::Hand), {.name = "tap it", .in = run.Tap()}}));
  ASSERT_TRUE(Pump([] { return Bag() && Bag()->IsInitialized; }));
  // 1 s falls short of 1.5 s, so the guide must still be open without a hand. It then ends by
  // itself, with no cell, use button or exit step in between.
  ASSERT_TRUE(run.Run({{.name = "still open after 1 s", .in = run.Wait(1), .shows = Shows::None}}));
  EXPECT_FALSE(run.guide()->closed());
  run.ExpectEnd(Ends::Completed);
  EXPECT_EQ(Completions(FirstMountGuide::kGuideId), 1);
}

}  // namespace
