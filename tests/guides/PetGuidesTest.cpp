// [guides][PetGuides] The pet window's guides over the real HUD and the real
// pet window on the sample package, the role logged in on the fake game
// server with pets and a line-up of its own: the HUD openings, the pet-bag
// step of guide 24, the forced and soft modes, the ways to another route,
// the ends, the evolution guide's completion condition and the fight
// guides made directly.
#include <gtest/gtest.h>

#include <algorithm>

#include "GuideStepRunner.h"
#include "model/Gashapon.h"
#include "support/SampleTables.h"
#include "fixtures/gameserver/PetCrystalScript.h"
#include "fixtures/gameserver/PetEquipScript.h"
#include "fixtures/gameserver/PetGrowthScript.h"
#include "fixtures/gameserver/PetRosterScript.h"
#include "fixtures/gameserver/PlayerRecords.h"
#include "guides/scripts/PetGuidesEquipment.h"
#include "guides/scripts/PetGuidesEvolution.h"
#include "guides/scripts/PetGuidesLineUp.h"
#include "guides/scripts/PetGuidesPages.h"
#include "model/User.h"
#include "pets/roster/WinNewPetShow.h"
#include "pets/skills/PetCrystalPages.h"
#include "pets/skills/PetSkillPages.h"
#include "pets/skills/WinPetCrystalZ.h"
#include "pets/skills/WinPetCrystalZIntensifyInfo.h"
#include "pets/roster/WinPet.h"
#include "pets/roster/WinPetBagChoose.h"
#include "pets/roster/WinPetSubsetBag.h"
#include "pets/roster/WinPetEvoEffect.h"
#include "pets/roster/WinPetUpgradeSuccessEffect.h"
#include "pets/roster/WinPetMainProperty.h"
#include "protocol/pet/NDCPet.h"
#include "protocol/rank/NDCRank.h"
#include "tables/ItemTables.h"
#include "tables/BattleTables.h"
#include "tables/PetEvoTables.h"
#include "tables/EquipTables.h"
#include "tables/JsonLoader.h"
#include "tables/PetTables.h"
#include "tables/ZCrystalTables.h"
#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/redpoint/RedPointManager.h"

namespace {

using guidetest::Ends;
using guidetest::GuideStep;
using guidetest::GuideStepRunner;
using guidetest::GuideTest;
using guidetest::Shows;
using guidetest::Takes;

constexpr const char* kSwitch = "MasterControl/RightDown/BT_Switch";
constexpr const char* kPetBtn = "MasterControl/RightDown/Mask/ButtonGroup/BT_Pet";
constexpr engine::Vector2 kHudTalk{398, -174};
// The bag menu's appraisal button, over the whole pet window.
constexpr const char* kAppraisal = "bg/bg0/bg/list/btn2";

class PetGuidesTest : public GuideTest {
 protected:
  // The role's pets: 5 and 6 of kinds 1 and 2, 7 of kind 13080001, 8 of
  // kind 13080031, 9 not appraised; `lineUp_` is its attack line-up (two
  // pets, one of them 13080001).
  std::vector<int32_t> lineUp_ = {5, 7, -1};
  int32_t level_ = 10;

  void SetUp() override {
    // As the client registers them: the crystal and skill pages, the pet
    // windows, then their controller.
    PetCrystalPages::Register();
    PetSkillPages::Register();
    WinPet::Register();
    NDCPet::Register();
    NDCRank::Register();
    RPP::RedPointManager::Register();
    shapeUser_ = [this](Pb::User& user) {
      fixtures::PlayerRecordBuilder builder(42, "Ash");
      builder.Pet(fixtures::PetRecord(5, 1, 10, 500)).Pet(fixtures::PetRecord(6, 2, 11, 600));
      builder.Pet(fixtures::PetRecord(7, 13080001, 12, 700)).Pet(fixtures::PetRecord(8, 13080031, 12, 700));
      Pb::Pet unappraised = fixtures::PetRecord(9, 1, 3, 80);
      unappraised.set_isindentify(false);
      builder.Pet(unappraised).LineUp(1, lineUp_).LineUp(2, {6, -1});
      Pb::User pets = builder.Build();
      // Bred pets: their equipment and crystal buttons show.
      for (Pb::Pet& pet : *pets.mutable_pets()) pet.set_isbaby(true);
      user.set_lv(level_);
      *user.mutable_pets() = pets.pets();
      *user.mutable_battlecon() = pets.battlecon();
      *user.mutable_defbattlecon() = pets.defbattlecon();
      if (extraShape_) extraShape_(user);
      user_ = user;
    };
    GuideTest::SetUp();
    if (HasFatalFailure()) return;
    // The item rows that picture the pets' kinds.
    PictureItems({1, 2, 13080001, 13080031});
    roster_ = std::make_unique<fixtures::PetRosterScript>(*server_, *account_, user_);
  }
  void TearDown() override {
    StepWithIo(10);
    Config::PropData::PropConfigDic.Clear();
    roster_.reset();
    GuideTest::TearDown();
  }

  WinHome* home() const { return WinHome::OpenedHome.get(); }
  // Folds the HUD's lower-right row away and lets the slide end.
  void Fold() {
    if (!home()->IsClickSwitchBtn()) home()->SwitchBtnGroup();
    ASSERT_TRUE(Pump([this] { return !home()->IsSwitchBtnIsMoving(); }));
  }
  // Ends every guide with its row gone, so that no pass starts it again.
  void EndAll() {
    Config::GuideData::GuideDataConfigDic.Clear();
    guides().CloseAll();
    Settle(3);
  }
  // Starts guide `id` alone (its row the only one of the table).
  void StartGuide(int32_t id, int32_t force = 0) {
    Config::GuideData::GuideDataConfigDic.Clear();
    AddGuide(id, {{3}}, 100, force);
    guides().CheckGuideTrigger();
  }
  // Starts guide `id` as the row slides (folding), takes the switch button
  // away and lets the slide end.
  void ButtonGoneDuringTheSlide(int32_t id) {
    home()->SwitchBtnGroup();
    StartGuide(id);
    GuideStepRunner run(*this, id);
    ASSERT_TRUE(home()->IsSwitchBtnIsMoving());
    GuideBase* guide = Running(id);
    ASSERT_NE(guide, nullptr);
    ASSERT_EQ(guide->pointed(), home()->gameObject()->Find(kSwitch));
    engine::DestroyImmediate(home()->gameObject()->Find(kSwitch));
    ASSERT_TRUE(Pump([this] { return !home()->IsSwitchBtnIsMoving(); }));
    Settle(3);
    EXPECT_EQ(run.Now().shows, Shows::None);
    run.ExpectEnd(Ends::LeftRunning);
  }
  WinPet* PetWindow() { return manager().GetWindow<WinPet>(); }
  engine::SceneObject* Hand(GuideStepRunner& run) const {
    return run.window() ? run.window()->currShowHand.get() : nullptr;
  }
  // The hand on the HUD's pet button stands where the mask window puts it,
  // wholly inside the row's mask, which cuts whatever passes its edge.
  void ExpectHandOnThePetButton(GuideStepRunner& run) {
    engine::SceneObject* hand = Hand(run);
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->parent(), home()->gameObject()->Find(kPetBtn));
    EXPECT_EQ(hand->GetComponent<engine::RectTransform>()->anchoredPosition(), (engine::Vector2{30, -30}));
    const auto box = hand->GetComponent<engine::RectTransform>()->GetWorldCorners();
    const auto mask = home()
                          ->gameObject()
                          ->Find("MasterControl/RightDown/Mask")
                          ->GetComponent<engine::RectTransform>()
                          ->GetWorldCorners();
    EXPECT_TRUE(box[0].x >= mask[0].x && box[0].y >= mask[0].y && box[2].x <= mask[2].x && box[2].y <= mask[2].y)
        << "the row's mask cuts the hand";
  }
  std::function<void()> OpenPetAnotherWay() {
    return [this] {
      home()->ClickPet();
      ASSERT_TRUE(Pump([this] { return PetWindow() && manager().FocusNormalWin() == PetWindow(); }));
    };
  }
  std::function<void()> BackHome() {
    return [this] {
      ASSERT_TRUE(Driver().Tap(PetWindow()->gameObject()->Find("bg/top/btn_back")));
      ASSERT_TRUE(Pump([this] { return manager().FocusNormalWin() == home(); }));
    };
  }

  Pb::User user_;
  // What a derived fixture adds to the role's record before it enters.
  std::function<void(Pb::User&)> extraShape_;
  std::unique_ptr<fixtures::PetRosterScript> roster_;
};

// --- The HUD openings ---

struct Opening {
  const char* guide;
  int32_t id;
  const char* switchTalk;
  const char* petTalk;
  const char* petTalkAfterSwitch;
  // The pet button is pointed at right after the switch's tap, not when
  // the slide ends.
  bool petAtOnce = false;
};

const Opening kOpenings[] = {
    {"third pet", 24, "-1004576", "-1004519", "-1004519", true},
    {"attribute", 33, "-1004519", "-1004519", "查看Mirvale属性。"},
    {"equipment", 32, "-1004516", "-1004519", "-1004519"},
    {"crystal", 29, "-1004516", "-1004519", "-1004519"},
    {"appraisal", 9, "-1004516", "-1004529", "-1004529"},
};

TEST_F(PetGuidesTest, TheHudOpeningPointsAtThePetButtonOrThroughTheSwitchOnceTheSlideEnds) {
  enum class Group { Shown, Folded, Sliding };
  for (const Opening& o : kOpenings) {
    for (Group group : {Group::Shown, Group::Folded, Group::Sliding}) {
      SCOPED_TRACE(std::string(o.guide) + (group == Group::Shown ? ", group shown"
                                           : group == Group::Folded ? ", group folded"
                                                                    : ", group sliding"));
      if (group == Group::Folded) { ASSERT_NO_FATAL_FAILURE(Fold()); }
      if (group == Group::Sliding) home()->SwitchBtnGroup();
      StartGuide(o.id);
      GuideStepRunner run(*this, o.id);
      if (group == Group::Sliding) {
        // Nothing while the row slides.
        EXPECT_TRUE(home()->IsSwitchBtnIsMoving());
        EXPECT_EQ(run.Now().shows, Shows::None);
      }
      if (group == Group::Shown) {
        EXPECT_TRUE(run.Run({{.name = "pet button", .shows = Shows::Hand, .target = kPetBtn,
                              .callback = Takes::Callback, .talk = o.petTalk, .pos = kHudTalk}}));
      } else if (o.petAtOnce) {
        EXPECT_TRUE(run.Run({
            {.name = "switch", .shows = Shows::Hand, .target = kSwitch, .callback = Takes::Callback,
             .talk = o.switchTalk, .pos = kHudTalk},
            {.name = "switch tapped: the pet button at once", .in = run.Tap(), .shows = Shows::Hand, .target = kPetBtn,
             .callback = Takes::Callback, .talk = o.petTalkAfterSwitch},
        }));
      } else {
        EXPECT_TRUE(run.Run({
            {.name = "switch", .shows = Shows::Hand, .target = kSwitch, .callback = Takes::Callback,
             .talk = o.switchTalk, .pos = kHudTalk},
            {.name = "switch tapped", .in = run.Tap(), .shows = Shows::None},
            {.name = "slide ended", .shows = Shows::Hand, .target = kPetBtn, .callback = Takes::Callback,
             .talk = o.petTalkAfterSwitch},
        }));
        EXPECT_FALSE(home()->IsSwitchBtnIsMoving()) << "the pet button was pointed at before the slide ended";
      }
      EndAll();
    }
  }
}

// The appraisal and crystal guides point after the slide at the button
// they took before it: that button gone, the step shows nothing and the
// guide stays.
TEST_F(PetGuidesTest, AHudButtonGoneDuringTheSlideLeavesTheAppraisalGuideOpenWithNothingShown) {
  ButtonGoneDuringTheSlide(FirstFinishAuthenticate::kGuideId);
}

TEST_F(PetGuidesTest, AHudButtonGoneDuringTheSlideLeavesTheCrystalGuideOpenWithNothingShown) {
  ButtonGoneDuringTheSlide(ZCrystalGuide::kGuideId);
}

// --- Guide 24 ---

TEST_F(PetGuidesTest, TheThirdPetGuideMovesFromThePetButtonToTheBagButtonAndEndsThere) {
  StartGuide(24);
  GuideStepRunner run(*this, 24);
  const GuideStep onPetButton{.name = "pet button", .shows = Shows::Hand, .target = kPetBtn};
  const GuideStep onBag{.name = "bag button a second later", .in = run.Wait(1.1), .shows = Shows::Hand,
                        .target = "bg/down/bg/warehouse", .callback = Takes::Callback, .talk = "-1004538",
                        .pos = engine::Vector2{264, -190}};
  ASSERT_TRUE(run.Run({onPetButton}));
  ExpectHandOnThePetButton(run);
  ASSERT_TRUE(run.Run({{.name = "tapped", .in = run.Tap(), .shows = Shows::None}, onBag}));
  run.ExpectTalkCoversNoWords(PetWindow()->gameObject());
  EXPECT_EQ(Completions(24), 0);
  run.RunEnding({.name = "bag tapped", .steps = {{.name = "tap", .in = run.Tap()}}, .ends = Ends::Completed});
}

// The bag button hidden when the wait ends: the hand goes on it all the
// same (the third-pet, release and appraisal guides).
TEST_F(PetGuidesTest, ThePetWindowsBagButtonIsPointedAtShownOrNot) {
  struct Case {
    int32_t id;
    double wait;
  };
  for (const Case& c :
       {Case{24, 1.1}, Case{ReleaseGuide::kGuideId, 1.1}, Case{FirstFinishAuthenticate::kGuideId, 1.6}}) {
    SCOPED_TRACE(c.id);
    StartGuide(c.id);
    GuideStepRunner run(*this, c.id);
    ASSERT_TRUE(run.Run({{.name = "pet button", .shows = Shows::Hand, .target = kPetBtn},
                         {.name = "tapped", .in = run.Tap(), .shows = Shows::None}}));
    ASSERT_TRUE(Pump([this] { return PetWindow() != nullptr; }));
    engine::SceneObject* bag = PetWindow()->gameObject()->Find("bg/down/bg/warehouse");
    ASSERT_NE(bag, nullptr);
    bag->SetActive(false);
    ASSERT_TRUE(run.Run({{.name = "the wait over",
                          .in = run.Wait(c.wait),
                          .shows = Shows::Hand,
                          .target = "bg/down/bg/warehouse",
                          .callback = Takes::Callback}}));
    EndAll();
    manager().CloseWindow(PetWindow());
    ASSERT_TRUE(Pump([this] { return !PetWindow() && manager().FocusNormalWin() == home(); }));
  }
}

// Due as the HUD opens (the pass of its first focus, before its first
// frame): the hand on the pet button still hears the player's tap.
TEST_F(PetGuidesTest, TheThirdPetGuideDueAsTheHudOpensHearsThePetButtonsTap) {
  manager().CloseWindow(home());
  ASSERT_TRUE(Pump([] { return !WinHome::OpenedHome; }));
  Config::GuideData::GuideDataConfigDic.Clear();
  AddGuide(24, {{3}});
  ASSERT_NE(OpenHome(), nullptr);
  GuideStepRunner run(*this, 24);
  ASSERT_TRUE(
      run.Run({{.name = "pet button", .shows = Shows::Hand, .target = kPetBtn, .callback = Takes::Callback},
               {.name = "tapped", .in = run.Tap(), .shows = Shows::None},
               {.name = "bag button", .in = run.Wait(1.1), .shows = Shows::Hand, .target = "bg/down/bg/warehouse"}}));
}

TEST_F(PetGuidesTest, TheThirdPetGuideCompletesOnTheWayHomeAndNotOnAnotherRouteToThePets) {
  StartGuide(24);
  GuideStepRunner run(*this, 24);
  // Opening the pet window another way leaves the hand on the HUD button.
  ASSERT_TRUE(run.Run({{.name = "pet button", .shows = Shows::Hand, .target = kPetBtn},
                       {.name = "another route", .in = OpenPetAnotherWay()},
                       {.name = "still on the HUD", .in = run.Wait(1.5), .shows = Shows::Hand, .target = kPetBtn}}));
  ASSERT_TRUE(Driver().Tap(PetWindow()->gameObject()->Find("bg/top/btn_back")));
  ASSERT_TRUE(Pump([this] { return manager().FocusNormalWin() == home(); }));
  // Through the pointed button the pet window is followed; the way home
  // completes the guide.
  run.RunEnding({.name = "home from the pet window",
                 .steps = {{.name = "pet button", .shows = Shows::Hand, .target = kPetBtn},
                           {.name = "tapped", .in = run.Tap()},
                           {.name = "bag", .in = run.Wait(1.1), .shows = Shows::Hand, .target = "bg/down/bg/warehouse"},
                           {.name = "back", .in = BackHome()}},
                 .ends = Ends::Completed});
}

class ThreePetsTest : public PetGuidesTest {
 protected:
  ThreePetsTest() { lineUp_ = {5, 6, 7}; }
};

TEST_F(ThreePetsTest, ThreeBattlePetsCompleteTheThirdPetGuideUnseen) {
  StartGuide(24);
  GuideStepRunner run(*this, 24);
  run.ExpectEnd(Ends::Completed);
}

class PlainLineUpTest : public PetGuidesTest {
 protected:
  PlainLineUpTest() { lineUp_ = {5, 6, -1}; }
};

TEST_F(PlainLineUpTest, WithoutTheirPetKindTheEvolutionGuidesEndAtOnce) {
  // 31 is reported (nothing to evolve), 14 closes for a later pass.
  for (const auto& [id, ends] : {std::pair{31, Ends::Completed}, std::pair{14, Ends::ClosedUnreported}}) {
    SCOPED_TRACE(id);
    StartGuide(id);
    GuideStepRunner run(*this, id);
    run.ExpectEnd(ends);
  }
}

TEST_F(PetGuidesTest, TheReleaseGuideStartedWhileTheRowSlidesClosesUnreported) {
  home()->SwitchBtnGroup();
  StartGuide(22);
  GuideStepRunner run(*this, 22);
  run.ExpectEnd(Ends::ClosedUnreported);
}

class LevelSixteenTest : public PetGuidesTest {
 protected:
  LevelSixteenTest() { level_ = 16; }
};

TEST_F(LevelSixteenTest, TheAppraisalGuideIsReportedUnseenFromLevelSixteenOn) {
  StartGuide(9);
  GuideStepRunner run(*this, 9);
  run.ExpectEnd(Ends::Completed);
}

// --- Guide 9 ---

TEST_F(PetGuidesTest, TheAppraisalGuideLeadsThroughTheStorageToTheFirstUnappraisedPet) {
  StartGuide(9);
  GuideStepRunner run(*this, 9);
  ASSERT_TRUE(run.Run({
      {.name = "pet button", .shows = Shows::Hand, .target = kPetBtn, .talk = "-1004529"},
      {.name = "tapped", .in = run.Tap(), .shows = Shows::None},
      // The storage button 1.5 s after the window came.
      {.name = "not yet", .in = run.Wait(1), .shows = Shows::None},
      {.name = "storage", .in = run.Wait(0.7), .shows = Shows::Hand, .target = "bg/down/bg/warehouse",
       .talk = "-1004530", .pos = engine::Vector2{264, -190}},
      {.name = "storage tapped", .in = run.Tap()},
      {.name = "unappraised pet", .in = run.Wait(0.7), .shows = Shows::Hand, .target = "/9",
       .callback = Takes::Callback, .talk = "-1004531"},
  }));
  // The cell's tap opens the bag's menu over the pet window: its appraisal
  // button, which the guide polls for, takes the hand.
  ASSERT_TRUE(run.Run({{.name = "appraisal button", .in = run.Tap(), .shows = Shows::Hand,
                        .target = kAppraisal, .callback = Takes::Callback, .talk = "-1004532",
                        .pos = engine::Vector2{0, -170}}}));
  run.RunEnding({.name = "appraisal tapped", .steps = {{.name = "tap", .in = run.Tap()}}, .ends = Ends::Completed});
}

TEST_F(PetGuidesTest, TheAppraisalGuideWaitsForAnInactiveAppraisalButtonWithoutAHand) {
  StartGuide(9);
  GuideStepRunner run(*this, 9);
  ASSERT_TRUE(run.Run({{.name = "pet button", .shows = Shows::Hand, .target = kPetBtn},
                       {.name = "tapped", .in = run.Tap()},
                       {.name = "storage", .in = run.Wait(1.7), .shows = Shows::Hand, .target = "bg/down/bg/warehouse"},
                       {.name = "storage tapped", .in = run.Tap()},
                       {.name = "unappraised pet", .in = run.Wait(0.7), .shows = Shows::Hand, .target = "/9"}}));
  // The pet's menu comes without its appraisal button for a while.
  engine::SceneObject* appraisal = PetWindow()->gameObject()->Find(kAppraisal);
  ASSERT_NE(appraisal, nullptr);
  ASSERT_TRUE(run.Run({{.name = "cell tapped", .in = [&] {
                          run.Tap()();
                          appraisal->SetActive(false);
                        }},
                       {.name = "polled, no hand", .in = run.Wait(1), .shows = Shows::None}}));
  EXPECT_EQ(Completions(9), 0);
  run.Run({{.name = "shown again", .in = [&] { appraisal->SetActive(true); }, .shows = Shows::Hand,
            .target = kAppraisal, .talk = "-1004532"}},
          // 0.15 s and a frame.
          12);
  run.ExpectEnd(Ends::LeftRunning);
}

// --- Forced and soft ---

struct ModeCase {
  const char* guide;
  int32_t id;
};

TEST_F(PetGuidesTest, ForcedGuidesMaskTheButtonAndWorkItSoftOnesLeaveTheTapToThePlayer) {
  for (const ModeCase& c : {ModeCase{"equipment", 32}, ModeCase{"crystal", 29}, ModeCase{"second evolution", 31}}) {
    for (int force : {1, 0}) {
      SCOPED_TRACE(std::string(c.guide) + (force ? ", forced" : ", soft"));
      StartGuide(c.id, force);
      GuideStepRunner run(*this, c.id);
      ASSERT_TRUE(run.Run({{.name = "pet button", .shows = force ? Shows::HandMasked : Shows::Hand,
                            .target = kPetBtn, .callback = Takes::Callback}}));
      if (force) {
        // The mask takes the tap; the guide works the button: the pet
        // window opens.
        run.Tap()();
      } else {
        // The guide never acts: nothing opens until the player's own tap.
        Wait(1);
        EXPECT_EQ(PetWindow(), nullptr);
        ASSERT_TRUE(Driver().Tap(home()->gameObject()->Find(kPetBtn)));
      }
      EXPECT_TRUE(Pump([this] { return PetWindow() != nullptr; })) << "the pet window did not open";
      ASSERT_TRUE(run.Run({{.name = "pet window", .shows = Shows::None}}));
      EndAll();
      manager().CloseWindow(PetWindow());
      ASSERT_TRUE(Pump([this] { return !PetWindow() && manager().FocusNormalWin() == home(); }));
      Settle(3);
    }
  }
}

// --- Other routes and ends ---

TEST_F(PetGuidesTest, AnotherRouteToThePetWindowMovesTheAttributeAndEquipmentGuidesOn) {
  for (int32_t id : {33, 32}) {
    SCOPED_TRACE(id);
    StartGuide(id);
    GuideStepRunner run(*this, id);
    const char* next = id == 33 ? "bg/left/menu/btn_property" : "bg/center/btn_equip";
    // A fresh pet window shows its property page: 33 skips the tab and
    // points into the page.
    if (id == 33) {
      run.RunEnding({.name = "another route",
                     .steps = {{.name = "pet button", .shows = Shows::Hand, .target = kPetBtn},
                               {.name = "another route: the hand stays till the next step",
                                .in = OpenPetAnotherWay(), .shows = Shows::Hand, .target = kPetBtn},
                               {.name = "moved on", .in = run.Wait(2.2)},
                               {.name = "home", .in = BackHome()}},
                     .ends = Ends::Completed});
    } else {
      run.RunEnding({.name = "another route",
                     .steps = {{.name = "pet button", .shows = Shows::Hand, .target = kPetBtn},
                               {.name = "another route: the hand stays till the next step",
                                .in = OpenPetAnotherWay(), .shows = Shows::Hand, .target = kPetBtn},
                               {.name = "moved on", .in = run.Wait(1.1), .shows = Shows::Hand, .target = next,
                                .talk = "-1004554"},
                               {.name = "home", .in = BackHome()}},
                     .ends = Ends::Completed});
    }
    Settle(3);
  }
}

TEST_F(PetGuidesTest, TheReleaseGuideKeepsItsHudPointerWhileThePlayerGoesAnotherWay) {
  StartGuide(22);
  GuideStepRunner run(*this, 22);
  ASSERT_TRUE(run.Run({{.name = "pet button", .shows = Shows::Hand, .target = kPetBtn, .talk = "-1004519"},
                       {.name = "another route", .in = OpenPetAnotherWay()},
                       {.name = "not followed", .in = run.Wait(1.5), .shows = Shows::Hand, .target = kPetBtn}}));
  run.Run({{.name = "home", .in = BackHome(), .shows = Shows::Hand, .target = kPetBtn, .callback = Takes::Callback}});
  run.ExpectEnd(Ends::LeftRunning);
}

TEST_F(PetGuidesTest, AHiddenHudClosesTheEquipmentGuideUnreported) {
  StartGuide(32);
  GuideStepRunner run(*this, 32);
  run.RunEnding({.name = "HUD hidden",
                 .steps = {{.name = "pet button", .shows = Shows::Hand, .target = kPetBtn},
                           {.name = "hidden", .in = run.Event(std::string(WinHome::kShowOrHideEvent.name), false)}},
                 .ends = Ends::ClosedUnreported});
}

// The pet window gone before its tab is pointed at: the wait ends with
// nothing shown, and the guide is not reported.
TEST_F(PetGuidesTest, APetWindowClosedWithinTheFirstSecondLeavesTheAttributeGuideUnreported) {
  StartGuide(33);
  GuideStepRunner run(*this, 33);
  run.RunEnding({.name = "closed at once",
                 .steps = {{.name = "pet button", .shows = Shows::Hand, .target = kPetBtn},
                           {.name = "tapped", .in = run.Tap()},
                           {.name = "window", .in = [this] { ASSERT_TRUE(Pump([this] { return PetWindow(); })); }},
                           {.name = "closed", .in = [this] { manager().CloseWindow(PetWindow()); }},
                           {.name = "a second", .in = run.Wait(1.5), .shows = Shows::None}},
                 .ends = Ends::LeftRunning});
}

// --- The page walks ---

TEST_F(PetGuidesTest, TheAttributeGuideWalksThePropertyPageAndTheRestraintWindowToTheBackButton) {
  StartGuide(33);
  GuideStepRunner run(*this, 33);
  // A fresh pet window shows its property page: the tab is skipped.
  ASSERT_TRUE(run.Run({
      {.name = "pet button", .shows = Shows::Hand, .target = kPetBtn},
      {.name = "tapped", .in = run.Tap(), .shows = Shows::None},
      {.name = "attribute button", .in = run.Wait(2.1), .shows = Shows::Hand,
       .target = "bg/right/pet_main_property/bg/infos/bg0/menu0/1/item0/btn", .callback = Takes::Callback,
       .talk = "查看Mirvale属性。", .pos = engine::Vector2{-87, 185}},
      // The button's own tap opens the restraint window.
      {.name = "restraint talk", .in = [&] {
         run.Tap()();
         ASSERT_TRUE(Pump([this] { return manager().GetWindow("WinPetRestraint") != nullptr; }));
         run.Wait(1.1)();
       }, .talk = "-100546", .pos = engine::Vector2{-232, 59}},
      {.name = "restraint mask", .in = run.Wait(2.1), .shows = Shows::Hand, .target = "pet_Restraint/Mask"},
      {.name = "back button", .in = run.Tap(), .shows = Shows::Hand, .target = "bg/top/btn_back",
       .callback = Takes::Callback, .talk = "-1004524", .pos = engine::Vector2{-232, 200}},
  }));
  run.RunEnding({.name = "back tapped", .steps = {{.name = "tap", .in = run.Tap()}}, .ends = Ends::Completed});
  EXPECT_EQ(Completions(33), 1);
}

TEST_F(PetGuidesTest, TheBondGuideShowsTheBondPageAndThenTheBackButtonUntapped) {
  StartGuide(34);
  GuideStepRunner run(*this, 34);
  ASSERT_TRUE(run.Run({
      {.name = "pet button", .shows = Shows::Hand, .target = kPetBtn},
      {.name = "tapped", .in = run.Tap(), .shows = Shows::None},
      {.name = "bond tab",
       .in = run.Wait(1.1),
       .shows = Shows::Hand,
       .target = "bg/left/menu/btn_love",
       .callback = Takes::Callback,
       .talk = "查看宠物羁绊！",
       .pos = engine::Vector2{-232, -190}},
  }));
  // The tab's hand stands on the window's root at the tab's canvas point
  // (20 below it, as the hand's own art is drawn).
  engine::SceneObject* root = PetWindow()->gameObject();
  ASSERT_NE(Hand(run), nullptr);
  EXPECT_EQ(Hand(run)->parent(), root);
  const engine::Vector2 off =
      WinGuide::CenterIn(Hand(run), root) - WinGuide::CenterIn(root->Find("bg/left/menu/btn_love"), root);
  EXPECT_NEAR(off.x, 0, 0.5);
  EXPECT_NEAR(off.y, -20, 0.5);
  ASSERT_TRUE(run.Run({
      {.name = "bond page",
       .in =
           [&] {
             run.Tap()();
             ASSERT_TRUE(Pump([this] { return PetWindow()->gameObject()->Find(PetPageGuide::kBondList) != nullptr; }));
           }},
      // Four seconds after the row's pointer the back button follows by itself.
      {.name = "back button",
       .in = run.Wait(5.2),
       .shows = Shows::Hand,
       .target = "bg/top/btn_back",
       .talk = "-1004524"},
  }));
  run.RunEnding({.name = "home", .steps = {{.name = "back", .in = BackHome()}}, .ends = Ends::Completed});
}

class LevelUpGuideTest : public PetGuidesTest, public testing::WithParamInterface<int> {};

TEST_P(LevelUpGuideTest, PointsAtThePropertyPagesLevelUpButtonInAnOpenPetWindow) {
  const int force = GetParam();
  OpenPetAnotherWay()();
  ASSERT_TRUE(Pump([this] { return PetWindow()->GetWinPlug<WinPetMainProperty>() != nullptr; }));
  StartGuide(PetUpgardeGuide::kGuideId, force);
  GuideStepRunner run(*this, PetUpgardeGuide::kGuideId);
  ASSERT_TRUE(run.Run({{.name = "level-up button", .shows = force ? Shows::HandMasked : Shows::Hand,
                        .target = PetUpgardeGuide::kUpgrade, .callback = Takes::Callback, .talk = "-1004572",
                        .pos = engine::Vector2{264, -190}}}));
  run.RunEnding({.name = "tapped", .steps = {{.name = "tap", .in = run.Tap()}}, .ends = Ends::Completed});
}

INSTANTIATE_TEST_SUITE_P(SoftAndForced, LevelUpGuideTest, testing::Values(0, 1),
                         [](const auto& info) { return info.param ? "Forced" : "Soft"; });

TEST_F(PetGuidesTest, TheReleaseGuideLeadsToTheBagsReleaseButtonAndReportsFiveSecondsAfterItsTap) {
  StartGuide(ReleaseGuide::kGuideId);
  GuideStepRunner run(*this, ReleaseGuide::kGuideId);
  ASSERT_TRUE(run.Run({
      {.name = "pet button", .shows = Shows::Hand, .target = kPetBtn},
      {.name = "tapped", .in = run.Tap(), .shows = Shows::None},
      {.name = "bag button", .in = run.Wait(1.1), .shows = Shows::Hand, .target = "bg/down/bg/warehouse",
       .talk = "-1004538"},
      {.name = "release button", .in = run.Tap(), .shows = Shows::Hand, .target = ReleaseGuide::kRelease,
       .callback = Takes::Callback, .talk = "-1004574", .pos = engine::Vector2{200, -36}},
      {.name = "closing talk", .in = [&] {
         run.Tap()();
         run.Wait(0.6)();
       }, .shows = Shows::None, .talk = "-1004575", .pos = engine::Vector2{0, 0}},
  }));
  EXPECT_EQ(Completions(ReleaseGuide::kGuideId), 0);
  run.RunEnding({.name = "five seconds", .steps = {{.name = "wait", .in = run.Wait(5)}}, .ends = Ends::Completed});
}

// --- Guide 37 ---

class FirstGoodPetTest : public PetGuidesTest {
 protected:
  void SetUp() override {
    engine::RegisterRenderTypes();
    engine::RegisterAnimTypes();
    PetGuidesTest::SetUp();
    if (HasFatalFailure()) return;
    Config::GuideData::GuideDataConfigDic.Clear();
  }
  // Kind 1 with the sample model 101, the reveal's stage.
  static void RevealedKind() {
    auto kind = std::make_shared<Config::PetData>();
    kind->pet_id = 1;
    kind->pet_stage = 1;
    kind->pet_model = 101;
    kind->pet_name = "kind1";
    Config::PetData::PetDataConfigDic.Set(1, kind);
    Config::PropData::GetItem(1)->prop_model = "101";
    auto unit = std::make_shared<Config::UnitItem>();
    unit->id = 101;
    unit->modelName = "101";
    unit->UI_scale = 2;
    unit->gashapon_scale = 1.5f;
    Config::UnitItem::UnitConfigDic.Set(101, unit);
  }
  void TearDown() override {
    Config::PetData::PetDataConfigDic.Clear();
    Config::UnitItem::UnitConfigDic.Clear();
    PetGuidesTest::TearDown();
  }
  WinNewPetShow* Reveal() { return manager().GetWindow<WinNewPetShow>(); }
  // A drawn pet of a good grade: the reveal itself starts the guide.
  std::function<void()> OpenReveal() {
    return [this] {
      RevealedKind();
      auto info = manager().CreateWindow(BundlePath::gashapon_ui, MainWinFile::NewPetShow, "WinNewPetShow");
      info->SetParam(std::any(std::vector<std::any>{std::any(WinNewPetShow::GashapResult{1, 4, 0}),
                                                    std::any(GetPetWey::Gashapon)}));
      info->Open();
      // Started, the reveal starts the guide.
      ASSERT_TRUE(Pump([this] { return Reveal() && Reveal()->winPetParent && Running(FirstGetGoodPet::kGuideId); }));
    };
  }
  std::function<void()> CloseReveal() {
    return [this] {
      manager().CloseWindow(Reveal());
      ASSERT_TRUE(Pump([this] { return Reveal() == nullptr; }));
    };
  }
};

TEST_F(FirstGoodPetTest, TheRevealStartsTheTalkHalfASecondLaterAndItsCloseCompletesIt) {
  OpenReveal()();
  GuideStepRunner run(*this, FirstGetGoodPet::kGuideId);
  ASSERT_TRUE(run.Run({{.name = "at once", .shows = Shows::None, .talk = ""},
                       {.name = "half a second", .in = run.Wait(0.6), .shows = Shows::None, .talk = "-1005428",
                        .pos = engine::Vector2{-50, 109}}}));
  run.RunEnding({.name = "reveal closed", .steps = {{.name = "close", .in = CloseReveal()}}, .ends = Ends::Completed});
}

TEST_F(FirstGoodPetTest, ARevealClosedWithinHalfASecondLeavesTheTalkForTheNextOne) {
  OpenReveal()();
  GuideStepRunner run(*this, FirstGetGoodPet::kGuideId);
  ASSERT_TRUE(run.Run({{.name = "closed at once", .in = CloseReveal()},
                       {.name = "no talk", .in = run.Wait(1), .shows = Shows::None, .talk = ""}}));
  EXPECT_EQ(Completions(FirstGetGoodPet::kGuideId), 0);
  ASSERT_TRUE(run.Run({{.name = "the next reveal", .in = OpenReveal(), .talk = "-1005428"}}));
  run.RunEnding({.name = "closed", .steps = {{.name = "close", .in = CloseReveal()}}, .ends = Ends::Completed});
}

// --- Guides 31 and 14 on the real evolution page ---

// Kinds 13080001 and 13080031 evolve (rows 501 and 502) into 13080002 and
// 13080032, each step taking one material pet of any kind; the server
// answers the evolution.
class EvolutionWalkTest : public PetGuidesTest {
 protected:
  using E = Config::PetEvoData::PetEvoItemData;
  using Index = Config::PetEvoData::PetEvoIndexType;

  void SetUp() override {
    engine::RegisterRenderTypes();
    engine::RegisterAnimTypes();
    PetGuidesTest::SetUp();
    if (HasFatalFailure()) return;
    for (int32_t kind : {1, 2, 13080002, 13080032}) Kind(kind, kind > 2 ? 2 : 1, 0);
    Kind(13080001, 1, 501);
    Kind(13080031, 1, 502);
    Family(501, 9, 13080001, 13080002);
    Family(502, 10, 13080031, 13080032);
    auto rule = std::make_shared<Config::PetConsume>();
    rule->consume_id = 88;
    rule->consume_num = 1;
    Config::PetConsume::PetConsumeConfigDic.Set(88, rule);
    growth_ = std::make_unique<fixtures::PetGrowthScript>(*server_, user_);
    growth_->SetEvolution(501, 13080002);
    growth_->SetEvolution(502, 13080032);
  }
  void TearDown() override {
    growth_.reset();
    Config::PetData::PetDataConfigDic.Clear();
    Config::PetEvoData::PetEvoDataConfigDic.Clear();
    Config::PetEvoData::PetEvoItemDataListDic.Clear();
    Config::PetConsume::PetConsumeConfigDic.Clear();
    PetGuidesTest::TearDown();
  }
  static void Kind(int32_t id, int32_t stage, int32_t evo) {
    auto row = std::make_shared<Config::PetData>();
    row->pet_id = id;
    row->pet_stage = stage;
    row->pet_name = "kind" + std::to_string(id);
    if (evo) row->pet_evo1 = {{evo}};
    Config::PetData::PetDataConfigDic.Set(id, row);
    if (!Config::PropData::GetItem(id)) PictureItems({id});
  }
  // One step from `from` to `to`: no gold, one material pet.
  static void Family(int32_t evo, int32_t group, int32_t from, int32_t to) {
    auto row = std::make_shared<Config::PetEvoData>();
    row->evo_id = evo;
    row->group = group;
    row->pet_evo2 = to;
    row->evo_consume2 = {{1, 1, 0}};
    row->pet_consume2 = 88;
    Config::PetEvoData::PetEvoDataConfigDic.Set(evo, row);
    Kind(to, 2, evo);
    Config::PetEvoData::PetEvoItemDataListDic.Set(
        group, Config::PetEvoData::Chains{{E{from, false, 0, Index::pet_evo1}, E{to, false, 0, Index::pet_evo2}}});
  }
  static std::string Cell(int64_t pet) { return "bg/down/bg/list/" + std::to_string(pet) + "/bg/frame"; }
  // The material slot: "add" of the consume list's last row.
  static constexpr const char* kSlot = "add";
  WinPetBagChoose* Chooser() { return manager().GetWindow<WinPetBagChoose>(); }

  // From the HUD to the material slot of pet `pet`'s evolution.
  std::vector<GuideStep> ToTheSlot(GuideStepRunner& run, int64_t pet) {
    return {
        {.name = "pet button", .shows = Shows::Hand, .target = kPetBtn},
        {.name = "tapped", .in = run.Tap(), .shows = Shows::None},
        {.name = "evolution tab", .in = run.Wait(1.1), .shows = Shows::Hand, .target = PetEvolutionGuide::kEvolveTab,
         .callback = Takes::Callback, .talk = "-1004543", .pos = engine::Vector2{-232, 59}},
        {.name = "the pet's cell", .in = run.Tap(), .shows = Shows::Hand, .target = Cell(pet),
         .callback = Takes::Callback, .talk = "-1004545", .pos = engine::Vector2{23, -141}},
        {.name = "material slot", .in = run.Tap(), .shows = Shows::Hand, .target = kSlot,
         .callback = Takes::Callback, .talk = "-1004544", .pos = engine::Vector2{23, -141}},
    };
  }

  std::unique_ptr<fixtures::PetGrowthScript> growth_;
};

TEST_F(EvolutionWalkTest, TheSecondEvolutionGuidePointsIntoTheChooserOnceItOpens) {
  StartGuide(SecondPetEvolutionGuide::kGuideId);
  GuideStepRunner run(*this, SecondPetEvolutionGuide::kGuideId);
  ASSERT_TRUE(run.Run(ToTheSlot(run, 7)));
  ASSERT_TRUE(run.Run({{.name = "chooser's first material", .in = run.Tap(), .shows = Shows::Hand,
                        .callback = Takes::Callback, .talk = "-1004546", .pos = engine::Vector2{477, 59}}},
                      // 1 s, then the chooser's first frames.
                      90));
  ASSERT_NE(Chooser(), nullptr);
  EXPECT_NE(run.Now().target.find("/pet_bag_choose/"), std::string::npos) << run.Now().Describe();
}

TEST_F(EvolutionWalkTest, AChooserNotOpenSixSecondsAfterTheSlotTapEndsTheSecondEvolutionGuide) {
  StartGuide(SecondPetEvolutionGuide::kGuideId);
  GuideStepRunner run(*this, SecondPetEvolutionGuide::kGuideId);
  ASSERT_TRUE(run.Run(ToTheSlot(run, 7)));
  // An edited line-up is saved before the chooser opens; the server holds
  // the save's answer.
  roster_->SetHold(true);
  PetWindow()->saveBattlePetInfo.attbattlePets = {7, 5, -1};
  ASSERT_TRUE(run.Run({{.name = "slot tapped", .in = run.Tap()},
                       {.name = "5.5 s later", .in = run.Wait(5.5), .shows = Shows::None}}));
  EXPECT_EQ(Chooser(), nullptr);
  EXPECT_FALSE(run.guide()->closed());
  run.RunEnding({.name = "six seconds", .steps = {{.name = "wait", .in = run.Wait(0.8)}}, .ends = Ends::Completed});
  EXPECT_EQ(Chooser(), nullptr);
  roster_->SetHold(false);
  roster_->Release();
}

class FirstEvolutionWalkTest : public EvolutionWalkTest {
 protected:
  FirstEvolutionWalkTest() { lineUp_ = {5, 8, -1}; }
};

TEST_F(FirstEvolutionWalkTest, TheFirstEvolutionGuideWalksTheEvolutionToTheBackButtonAndCompletesAtHome) {
  // The pets' models are not in the sample package: the show goes without.
  AllowError("宠物模型不存在");
  StartGuide(FirstPetEvolutionGuide::kGuideId);
  GuideStepRunner run(*this, FirstPetEvolutionGuide::kGuideId);
  ASSERT_TRUE(run.Run({
      {.name = "pet button", .shows = Shows::Hand, .target = kPetBtn, .talk = "-1004519"},
      {.name = "tapped", .in = run.Tap(), .shows = Shows::None},
      {.name = "evolution tab", .in = run.Wait(0.5), .shows = Shows::Hand, .target = PetEvolutionGuide::kEvolveTab,
       .callback = Takes::Callback, .talk = "-1004543", .pos = engine::Vector2{-232, 59}},
      {.name = "the pet's cell", .in = run.Tap(), .shows = Shows::Hand, .target = Cell(8),
       .callback = Takes::Callback, .talk = "-1004545", .pos = engine::Vector2{23, -141}},
      {.name = "material slot", .in = run.Tap(), .shows = Shows::Hand, .target = kSlot,
       .callback = Takes::Callback, .talk = "-1004544", .pos = engine::Vector2{23, -141}},
      {.name = "chooser's first material", .in = run.Tap(), .shows = Shows::Hand, .callback = Takes::Callback,
       .talk = "-1004546", .pos = engine::Vector2{477, 59}},
      {.name = "chooser's close", .in = run.Tap(), .shows = Shows::Hand, .target = "pet_bag_choose/bg/close",
       .callback = Takes::Callback, .talk = "-1004547", .pos = engine::Vector2{477, 59}},
      // The first close ends the chosen pet's comparison; the player's
      // second one closes the chooser.
      {.name = "evolve button", .in = [&] {
         run.Tap()();
         if (Chooser()) { ASSERT_TRUE(Driver().Tap(Chooser()->gameObject()->Find(PetEvolutionGuide::kChooserClose))); }
         ASSERT_TRUE(Pump([this] { return Chooser() == nullptr; }));
       }, .shows = Shows::Hand, .target = PetEvolutionGuide::kEvolve, .callback = Takes::Callback, .talk = "-1004548",
       .pos = engine::Vector2{-232, 59}},
  }));
  // The evolution: the server's answer plays the show; its overlay's tap
  // brings the success window.
  ASSERT_TRUE(run.Run({{.name = "evolve tapped", .in = [&] {
                          run.Tap()();
                          ASSERT_TRUE(Pump([this] { return manager().GetWindow<WinPetEvoEffectEnd>() != nullptr; }));
                          manager().GetWindow<WinPetEvoEffectEnd>()->CloseByTap();
                        }, .shows = Shows::Hand, .target = "pet_upgrade_success_effect", .talk = "-100632",
                        .pos = engine::Vector2{82, -141}}},
                      90));
  EXPECT_EQ(Model::User::Me->GetPet(8)->ProtoId, 13080032);
  ASSERT_TRUE(run.Run({{.name = "back button", .in = [this] {
                          manager().CloseWindow(manager().GetWindow<WinPetUpgradeSuccessEffect>());
                        }, .shows = Shows::Hand, .target = "bg/top/btn_back", .callback = Takes::Callback,
                        .talk = "-1004524", .pos = engine::Vector2{-232, 200}}}));
  run.RunEnding({.name = "home", .steps = {{.name = "back tapped", .in = run.Tap()}}, .ends = Ends::Completed});
}

// Its HUD button is taken only once the row stands: started while the row
// slides, the guide closes unreported.
TEST_F(FirstEvolutionWalkTest, StartedWhileTheHudRowSlidesTheFirstEvolutionGuideClosesUnreported) {
  home()->SwitchBtnGroup();
  ASSERT_TRUE(home()->IsSwitchBtnIsMoving());
  StartGuide(FirstPetEvolutionGuide::kGuideId);
  EXPECT_EQ(Running(FirstPetEvolutionGuide::kGuideId), nullptr);
  Settle(3);
  EXPECT_EQ(Completions(FirstPetEvolutionGuide::kGuideId), 0);
  EXPECT_EQ(manager().IndependentUI->FindChild("Guide"), nullptr) << "a mask window is left";
}

// The role enters with story 7701 told to its end: its task 7702 is done.
class FinishedStoryTest : public FirstEvolutionWalkTest {
 protected:
  static constexpr int32_t kDoneTask = 7702;
  FinishedStoryTest() {
    Pb::TaskPlotState plot;
    plot.set_plotid(7701);
    plot.set_endtaskid(kDoneTask);
    enter_.plots = {plot};
  }
  void SetUp() override {
    AddTask(kDoneTask, 2, {})->plot = 7701;
    FirstEvolutionWalkTest::SetUp();
  }
};

// A completion condition naming a task without its stage is met once that
// task is done: the way home completes the guide, and no later pass starts
// it again.
TEST_F(FinishedStoryTest, ADoneTaskAsTheWholeConditionCompletesTheFirstEvolutionGuideOnTheWayHome) {
  AllowError("宠物模型不存在");
  Config::GuideData::GuideDataConfigDic.Clear();
  AddGuide(FirstPetEvolutionGuide::kGuideId, {{3}})->complete_condition =
      Config::Array<int32_t>{FirstPetEvolutionGuide::kConditionKind, kDoneTask};
  guides().CheckGuideTrigger();
  GuideStepRunner run(*this, FirstPetEvolutionGuide::kGuideId);
  ASSERT_TRUE(run.Run({
      {.name = "pet button", .shows = Shows::Hand, .target = kPetBtn},
      {.name = "tapped", .in = run.Tap(), .shows = Shows::None},
      {.name = "evolution tab", .in = run.Wait(0.5), .shows = Shows::Hand, .target = PetEvolutionGuide::kEvolveTab},
  }));
  run.RunEnding({.name = "home", .steps = {{.name = "back", .in = BackHome()}}, .ends = Ends::Completed});
  guides().CheckGuideTrigger();
  Settle(3);
  EXPECT_EQ(Running(FirstPetEvolutionGuide::kGuideId), nullptr);
}

// --- Guide 29 on the real crystal pages ---

// Pet 5 wears two crystals; free ones and a material lie in the bag.
class CrystalWalkTest : public PetGuidesTest {
 protected:
  using Script = fixtures::PetCrystalScript;
  // Crystals of the roster the role enters without.
  std::vector<int32_t> dropped_;
  // The pet in view, which wears the roster's two crystals (0: nobody).
  int32_t wearer_ = 5;
  void SetUp() override {
    Rows();
    extraShape_ = [this](Pb::User& user) {
      Script::AddRoster(user, wearer_, 6);
      auto* list = user.mutable_userbag()->mutable_zcrystallist();
      for (int i = list->size() - 1; i >= 0; --i)
        if (std::find(dropped_.begin(), dropped_.end(), list->Get(i).instanceid()) != dropped_.end())
          list->DeleteSubrange(i, 1);
    };
    PetGuidesTest::SetUp();
    if (HasFatalFailure()) return;
    for (const char* line : {"ZCrystaAdd is null", "Z纯晶数量为0", "save_item_bags is null", "需要升级的Z纯晶id=",
                             "需要消耗的Z纯晶id=", "GamePrompt id is no find id=1000"})
      AllowError(line);
    crystals_ = std::make_unique<Script>(*server_, user_);
    for (const auto& [id, crystal] : Model::User::Me->ZCrystalItemsDic) {
      Model::User::Me->RemoveZCrystalFromLists(id);
      Model::User::Me->AddZCrystalToLists(crystal);
    }
  }
  void TearDown() override {
    crystals_.reset();
    PetGuidesTest::TearDown();
    Config::ZCrystalMain::ZCrystalMainConfigDic.Clear();
    Config::ZCrystalLvl::ZCrystalLvlConfigDic.Clear();
    Config::ZCrystaAdd::ZCrystaAddConfigDic.Clear();
  }
  static void Rows() {
    Config::ZCrystalMain::ZCrystalMainConfigDic.Clear();
    for (auto [id, star, depa, pos] : {std::array<int32_t, 4>{Script::kKindSlot1, 3, 1, 1}, {Script::kKindSlot2, 3, 1, 2},
                                       {Script::kKindSlot3, 2, 2, 3}, {Script::kKindSlot4, 5, 2, 4},
                                       {Script::kKindSeries10, 2, 10, 1}}) {
      auto row = std::make_shared<Config::ZCrystalMain>();
      row->zcrystal_id = id;
      row->zcrystal_icon = "icon";
      row->zcrystal_star = star;
      row->zcrystal_depa = depa;
      row->zcrystal_pos = pos;
      row->zcrystal_lv_max = 10;
      row->zcrystal_exp = 60;
      row->zcrystal_gold = 100;
      row->zcrystal_attribute = {Config::Array<int32_t>(std::vector<int32_t>{0, 1, 10, 0, 0})};
      Config::ZCrystalMain::ZCrystalMainConfigDic.Set(id, row);
      auto item = std::make_shared<Config::PropData>();
      item->prop_id = id;
      item->prop_type = 4;
      item->prop_icon = "icon";
      Config::PropData::PropConfigDic.Set(id, item);
    }
    for (int lv = 0; lv <= 5; ++lv) {
      auto row = std::make_shared<Config::ZCrystalLvl>();
      row->zcrystal_lv = lv;
      row->star_exp1 = row->star_exp2 = row->star_exp3 = row->star_exp4 = row->star_exp5 = 50;
      Config::ZCrystalLvl::ZCrystalLvlConfigDic.Set(lv, row);
    }
  }
  // The walk from the pet button to the one-key wear's tap.
  static std::vector<GuideStep> ToTheWear(GuideStepRunner& run) {
    return {
        {.name = "pet button", .shows = Shows::Hand, .target = kPetBtn},
        {.name = "tapped", .in = run.Tap(), .shows = Shows::None},
        {.name = "crystal button",
         .in = run.Wait(1.1),
         .shows = Shows::Hand,
         .target = ZCrystalGuide::kCrystal,
         .callback = Takes::Callback,
         .talk = "-1004587",
         .pos = engine::Vector2{-232, 59}},
        {.name = "one-key wear",
         .in = run.Tap(),
         .shows = Shows::Hand,
         .target = "bg/bg/menu1/btn_use",
         .callback = Takes::Callback,
         .talk = "-1004586",
         .pos = engine::Vector2{-232, 59}},
    };
  }
  std::unique_ptr<Script> crystals_;
};

// The pet wears a crystal already: the hand comes to its slot as the wear
// goes out, and the wear's answer draws the slots again, binding the slot
// anew without the hand's listener. The player's tap then works the slot
// alone: the guide does not hear it and goes on pointing at the slot.
TEST_F(CrystalWalkTest, TheCrystalGuideStopsAtTheWornSlotWhoseRedrawDropsTheHandsListener) {
  StartGuide(ZCrystalGuide::kGuideId);
  GuideStepRunner run(*this, ZCrystalGuide::kGuideId);
  ASSERT_TRUE(run.Run(ToTheWear(run)));
  ASSERT_TRUE(run.Run({
      {.name = "first slot", .in = run.Tap(), .shows = Shows::Hand, .talk = "-1005510"},
      {.name = "slot tapped", .in = run.Tap(), .shows = Shows::Hand, .talk = "-1005510"},
  }));
  run.ExpectEnd(Ends::LeftRunning);
}

// The pet in view wears nothing: the hand comes to the first slot once the
// wear's answer has drawn it, and the walk goes on.
class BareCrystalWalkTest : public CrystalWalkTest {
 protected:
  BareCrystalWalkTest() { wearer_ = 0; }
};

TEST_F(BareCrystalWalkTest, TheCrystalGuideWalksWearingAndIntensifyingToTheBackButton) {
  StartGuide(ZCrystalGuide::kGuideId);
  GuideStepRunner run(*this, ZCrystalGuide::kGuideId);
  ASSERT_TRUE(run.Run(ToTheWear(run)));
  ASSERT_TRUE(run.Run({
      {.name = "first slot", .in = run.Tap(), .shows = Shows::Hand, .callback = Takes::Callback, .talk = "-1005510"},
      {.name = "intensify button",
       .in = run.Tap(),
       .shows = Shows::Hand,
       .target = "bg/btn1",
       .callback = Takes::Callback,
       .talk = "-1005511",
       .pos = engine::Vector2{-409, -180}},
      {.name = "first material",
       .in = run.Tap(),
       .shows = Shows::Hand,
       .callback = Takes::Callback,
       .talk = "-1005512",
       .pos = engine::Vector2{-386, -150}},
      {.name = "intensify",
       .in = run.Tap(),
       .shows = Shows::Hand,
       .target = "bg0/mune1/btn_intensify",
       .callback = Takes::Callback,
       .talk = "-1005513",
       .pos = engine::Vector2{71, -150}},
      {.name = "the word after", .in = run.Tap(), .talk = "-1005514"},
      {.name = "close",
       .in = run.Wait(2.1),
       .shows = Shows::Hand,
       .target = "bg0/close",
       .callback = Takes::Callback,
       .talk = "-1004567",
       .pos = engine::Vector2{370, 0}},
      {.name = "back button",
       .in = run.Tap(),
       .shows = Shows::Hand,
       .target = "bg/top/btn_back",
       .callback = Takes::Callback,
       .talk = "-1004567",
       .pos = engine::Vector2{-312, 129}},
  }));
  run.RunEnding({.name = "home", .steps = {{.name = "back tapped", .in = run.Tap()}}, .ends = Ends::Completed});
}

class OneMaterialTest : public CrystalWalkTest {
 protected:
  // Only the two worn crystals: the other one is the only material.
  OneMaterialTest() {
    dropped_ = {Script::kFreeWeak, Script::kFreeStrong, Script::kFreeSlot3, Script::kMaterial, Script::kEmpty,
                Script::kOtherWorn};
  }
};

TEST_F(OneMaterialTest, AnIntensifyListOfOneMaterialOrNoneCompletesTheCrystalGuideAtOnce) {
  StartGuide(ZCrystalGuide::kGuideId);
  GuideStepRunner run(*this, ZCrystalGuide::kGuideId);
  ASSERT_TRUE(run.Run({
      {.name = "pet button", .shows = Shows::Hand, .target = kPetBtn},
      {.name = "tapped", .in = run.Tap(), .shows = Shows::None},
      {.name = "crystal button", .in = run.Wait(1.1), .shows = Shows::Hand, .target = ZCrystalGuide::kCrystal},
      {.name = "one-key wear", .in = run.Tap(), .shows = Shows::Hand, .target = "bg/bg/menu1/btn_use"},
      {.name = "first slot", .in = run.Tap(), .shows = Shows::Hand, .talk = "-1005510"},
      {.name = "intensify button", .in = run.Tap(), .shows = Shows::Hand, .target = "bg/btn1"},
  }));
  run.RunEnding({.name = "intensify window", .steps = {{.name = "tap", .in = [&] {
                   run.Tap()();
                   ASSERT_TRUE(Pump([this] { return manager().GetWindow<WinPetCrystalZIntensifyInfo>() != nullptr; }));
                 }}},
                 .ends = Ends::Completed});
}

// --- Guide 32 on the real equipment pages ---

// Nobody wears a piece: the shown pet's equipment red point is on, and the
// bag holds pieces, stones and gold.
class EquipmentWalkTest : public PetGuidesTest {
 protected:
  using Equip = fixtures::PetEquipScript;
  void SetUp() override {
    extraShape_ = [](Pb::User& user) {
      user.mutable_userbag()->clear_nopileitemslist();
      Equip::AddRoster(user, 0);
    };
    // The sample's equipment and item rows, before the role enters with
    // its pieces.
    auto items = engine::testing::SampleRows<Config::PropData>("game_prop");
    for (auto& row : items) Config::PropData::PropConfigDic.Set(row->prop_id, row);
    engine::testing::LoadSampleEquipTables();
    PetGuidesTest::SetUp();
    if (HasFatalFailure()) return;
    // The level-up page draws gold as an item cell: gold and diamonds take
    // their sample rows back from the pet pictures the base set-up gave them.
    for (auto& row : items)
      if (row->prop_id == 1 || row->prop_id == 2) Config::PropData::PropConfigDic.Set(row->prop_id, row);
    equip_ = std::make_unique<Equip>(*server_, user_);
  }
  void TearDown() override {
    StepWithIo(5);
    equip_.reset();
    engine::testing::ClearEquipTables();
    PetGuidesTest::TearDown();
  }
  std::unique_ptr<Equip> equip_;
};

TEST_F(EquipmentWalkTest, TheEquipmentGuideWalksWearingLevellingAndStrengtheningToTheBackButton) {
  constexpr engine::Vector2 kTalk = HalidomGuide::kTalkPos;
  StartGuide(HalidomGuide::kGuideId);
  GuideStepRunner run(*this, HalidomGuide::kGuideId);
  ASSERT_TRUE(run.Run({
      {.name = "pet button", .shows = Shows::Hand, .target = kPetBtn},
      {.name = "tapped", .in = run.Tap(), .shows = Shows::None},
      {.name = "equipment button", .in = run.Wait(1.1), .shows = Shows::Hand, .target = HalidomGuide::kEquip,
       .callback = Takes::Callback, .talk = "-1004554", .pos = kTalk},
      {.name = "first piece", .in = run.Tap(), .shows = Shows::Hand, .callback = Takes::Callback, .talk = "-1004555"},
      {.name = "wear", .in = run.Tap(), .shows = Shows::Hand, .target = "BG/ButtonGroup/BT_Install/BT_Install",
       .callback = Takes::Callback, .talk = "-1004556"},
      {.name = "level-up page", .in = run.Tap(), .shows = Shows::Hand, .target = "BG/ButtonGroup/BT_LvUp/BT_LvUp",
       .callback = Takes::Callback, .talk = "-1004557"},
      {.name = "level up", .in = run.Tap(), .shows = Shows::Hand, .target = "BG/BT_LvUp", .callback = Takes::Callback,
       .talk = "-1004558"},
      {.name = "level-up close", .in = run.Tap(), .shows = Shows::Hand, .target = "BG/Title/BT_Close",
       .callback = Takes::Callback, .talk = "-1004559"},
      {.name = "strengthen page", .in = run.Tap(), .shows = Shows::Hand,
       .target = "BG/ButtonGroup/BT_Strengthen/BT_Strengthen", .callback = Takes::Callback, .talk = "-1004561"},
      {.name = "material slot", .in = run.Tap(), .shows = Shows::Hand, .target = "BG/Bottom/BG/Bt_ConsumeProp1",
       .callback = Takes::Callback, .talk = "-1004562"},
      {.name = "first material", .in = run.Tap(), .shows = Shows::Hand, .callback = Takes::Callback,
       .talk = "-1004563"},
      {.name = "determine", .in = run.Tap(), .shows = Shows::Hand, .target = "BG/Bottom/BT_Determine",
       .callback = Takes::Callback, .talk = "-1004564"},
      {.name = "strengthen", .in = run.Tap(), .shows = Shows::Hand, .target = "BG/BT_Strengthen",
       .callback = Takes::Callback, .talk = "-1004565"},
      {.name = "strengthen close", .in = run.Tap(), .shows = Shows::Hand, .target = "BG/Title/BT_Close",
       .callback = Takes::Callback, .talk = "-1004566"},
      {.name = "back button", .in = run.Tap(), .shows = Shows::Hand, .target = "bg/top/btn_back",
       .callback = Takes::Callback, .talk = "-1004567"},
  }));
  run.RunEnding({.name = "home", .steps = {{.name = "back tapped", .in = run.Tap()}}, .ends = Ends::Completed});
}

// --- Made directly ---

TEST_F(PetGuidesTest, TheFightGuidesCompleteAtOnceWithEnoughBattlePets) {
  struct Case {
    const char* name;
    std::function<std::shared_ptr<GuideBase>(GuideBase::Row)> make;
  };
  // The line-up holds two battle pets: enough for both.
  const Case cases[] = {
      {"first", [](GuideBase::Row r) { return std::make_shared<FirstPetGoFightGuide>(std::move(r)); }},
      {"second", [](GuideBase::Row r) { return std::make_shared<SecondPetGoFightGuide>(std::move(r)); }},
  };
  int32_t id = 3001;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto guide = c.make(AddGuide(id, {{3}}));
    guide->Start();
    EXPECT_TRUE(guide->closed());
    EXPECT_EQ(guide->window(), nullptr);
    EXPECT_EQ(Completions(id), 1);
    ++id;
  }
}

class OnePetTest : public PetGuidesTest {
 protected:
  OnePetTest() { lineUp_ = {5, -1, -1}; }
};

TEST_F(OnePetTest, TheSecondFightGuideHoldsTheBagCloseBackUntilTheLineUpHoldsTwoPets) {
  auto guide = std::make_shared<SecondPetGoFightGuide>(AddGuide(3002, {{3}}));
  guide->Start();
  ASSERT_FALSE(guide->closed());
  ASSERT_TRUE(Pump([&] { return guide->pointed() && guide->pointed()->name() == "BT_Pet"; }));
  ASSERT_TRUE(Driver().Tap(guide->pointed()));
  ASSERT_TRUE(Pump([&] { return guide->pointed() && guide->pointed()->name() == "warehouse"; }));
  ASSERT_TRUE(Driver().Tap(guide->pointed()));
  ASSERT_TRUE(Pump([this] { return PetWindow()->BagPage() && PetWindow()->BagPage()->gameObject()->activeSelf(); }));
  Wait(1);
  // One battle pet: the bag's close is not pointed at.
  EXPECT_TRUE(guide->window() && !guide->window()->currShowHand) << "a hand before the line-up was filled";
  // The line-up's save with a second pet, answered by the server.
  PetWindow()->saveBattlePetInfo.attbattlePets = {5, 6, -1};
  ASSERT_TRUE(WinPetParent::SendPetSetPetBattle(PetWindow()->saveBattlePetInfo));
  ASSERT_TRUE(Pump([&] { return guide->pointed() && guide->pointed()->name() == "close"; }));
  EXPECT_EQ(guide->pointed(), PetWindow()->BagPage()->gameObject()->Find(PetGoFightGuide::kBagClose));
  guide->Close();
}

// After the switch tap a fight guide lets go of the switch and waits out
// the slide itself: the pet button gone by then, the step shows nothing and
// the guide stays open.
TEST_F(OnePetTest, APetButtonGoneAfterTheSwitchLeavesTheFightGuideOpenWithNothingShown) {
  Fold();
  auto guide = std::make_shared<SecondPetGoFightGuide>(AddGuide(3002, {{3}}));
  guide->Start();
  ASSERT_FALSE(guide->closed());
  ASSERT_TRUE(Pump([&] { return guide->pointed() == home()->gameObject()->Find(kSwitch); }));
  ASSERT_TRUE(Driver().Tap(guide->pointed()));
  EXPECT_EQ(guide->pointed(), nullptr);
  ASSERT_TRUE(home()->IsSwitchBtnIsMoving());
  engine::DestroyImmediate(home()->gameObject()->Find(kPetBtn));
  ASSERT_TRUE(Pump([this] { return !home()->IsSwitchBtnIsMoving(); }));
  Settle(3);
  EXPECT_FALSE(guide->closed());
  EXPECT_EQ(guide->pointed(), nullptr);
  EXPECT_TRUE(guide->window() && !guide->window()->currShowHand) << "a hand with no pet button";
  guide->Close();
}

TEST_F(PetGuidesTest, TheFirstEvolutionGuidesConditionReadsATaskAndItsStage) {
  struct Case {
    const char* name;
    std::vector<int32_t> condition;
    bool holds;
  };
  const Case cases[] = {
      {"none", {}, true},
      {"another kind", {2, 10002}, true},
      {"task not held", {19, 10002, 10100}, false},
      {"two values, the task not done", {19, 10002}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto row = AddGuide(FirstPetEvolutionGuide::kGuideId, {{3}});
    row->complete_condition = Config::Array<int32_t>(c.condition);
    FirstPetEvolutionGuide guide(row);
    EXPECT_EQ(guide.ConditionHolds(), c.holds);
  }
}

}  // namespace
