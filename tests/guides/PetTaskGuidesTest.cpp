// [guides][FourthTaskGuide][SeventhTaskGuide] The task guides that lead
// through the pet window, over the real HUD tracker: the first evolution's
// walk (material slot, chooser, evolve, result windows, back, the row) with
// its two early ends, and the seventh's two roads, its row coming back on
// dialog closes and drama ends, and its ends.
// The pet windows are the client's own classes, registered as it registers
// them (so whatever ran before in the process finds the same ones); the
// pet window and the result windows are built on small templates, the
// chooser on the package's own, over the role's own pets.
#include <gtest/gtest.h>

#include "GuideFixture.h"
#include "GuideStepRunner.h"
#include "StoryWindows.h"
#include "engine/core/ComponentRegistry.h"
#include "fixtures/gameserver/PlayerRecords.h"
#include "guides/scripts/PetTaskGuides.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "pets/roster/WinPet.h"
#include "pets/roster/WinPetBagChoose.h"
#include "pets/roster/WinPetEvoEffect.h"
#include "pets/roster/WinPetUpgradeSuccessEffect.h"
#include "protocol/pet/NDCPet.h"
#include "tables/ItemTables.h"
#include "ui/windows/WindowFiles.h"
#include "world/MapGuideEvents.h"

namespace {

using guidetest::Ends;
using guidetest::GuideStep;
using guidetest::GuideStepRunner;
using guidetest::GuideTest;
using guidetest::Shows;
using guidetest::StoryWindows;
using guidetest::Takes;

// The packed file, its entry in the loaded-bundle table and the windows created from it all use
// this one name, so they must stay in step.
constexpr const char* kBundle = "guide_pet_ui";
// The role's pets: 5 in the attack line-up (never material), 6 free.
constexpr int64_t kLinedUp = 5;
// SetUp builds pets with these two ids. The chooser is offered them, and the evolution overlay
// gets this one as its evolved pet.
constexpr int64_t kFree = 6;
// The counters of the taps the whole result window had.
constexpr const char* kUpgradeTaps = "the upgrade result";
// Both strings are labels in taps_, while most other counters are keyed by a node path, so they
// must not equal a path in use.
constexpr const char* kEvolutionTaps = "the evolution result";

using guidetest::RowPath;

// Each test is a list of steps: a step's `in` acts on windows, taps or events, and its other
// fields state what the guide must show afterwards. The Show helpers attach counters to the
// controls, so a test can check at the end that the guide passed the taps on.
class PetTaskGuidesTest : public GuideTest {
 protected:
  // Set in the constructor, so it is in place before any SetUp runs. Holding both tasks lets a
  // test end one by removing it and use the other as the unrelated task.
  PetTaskGuidesTest() { held_ = {10003, 10005}; }
  void SetUp() override {
    // As the client registers them: the pet windows (the chooser and the
    // result windows among them), then their controller.
    WinPet::Register();
    NDCPet::Register();
    // Only the pets and the line-ups are copied into the given user. The 42 and "Ash" belong to
    // the builder's own record and do not reach the role.
    shapeUser_ = [](Pb::User& user) {
      fixtures::PlayerRecordBuilder builder(42, "Ash");
      builder.Pet(fixtures::PetRecord(kLinedUp, 1, 10, 500)).Pet(fixtures::PetRecord(kFree, 2, 11, 600));
      // Pet 5 takes the first of three places and -1 leaves the others empty. Pet 6 must stay out
      // of the line-up, or the chooser would have no material pet to offer.
      builder.LineUp(1, {static_cast<int32_t>(kLinedUp), -1, -1});
      Pb::User pets = builder.Build();
      *user.mutable_pets() = pets.pets();
      *user.mutable_battlecon() = pets.battlecon();
    };
    // The hook above has to be assigned before this call. A fatal failure inside the base SetUp
    // returns only from that function, hence the check that follows.
    GuideTest::SetUp();
    if (HasFatalFailure()) return;
    // The item rows that picture the pets' kinds.
    PictureItems({1, 2});
    // A failed ASSERT in SetUp keeps gtest from running the test body, so no test starts without
    // its window files.
    ASSERT_TRUE(StoryWindows::Prepare(persistentFolder().parent_path()));
    using N = StoryWindows;
    // Two slots are needed to show that the guide picks the last one: with item0 alone, first and
    // last would be the same.
    const std::string slot = N::Node("item0", N::Node("add")) + ", " + N::Node("item1", N::Node("add"));
    // The nesting spells out the path the tests use, bg/right/pet_main_evolvement/bg/menu1/..., so
    // renaming or moving a node here breaks both the tap counters and the expected targets.
    const std::string evolution =
        N::Node("pet_main_evolvement",
                N::Node("bg", N::Node("menu1", N::Node("pet_evolvement", N::Node("scroll", N::Node("list", slot))) +
                                                   ", " + N::Node("btn_evolvement"))));
    const std::string star = N::Node("pet_main_star", N::Node("bg", N::Node("menu1", N::Node("btn_progress"))));
    // Upgrade and EvoEnd are bare roots because the guide points at the whole result window and no
    // child of it is looked up here.
    const std::map<std::string, std::string> files{
        {"templates/Pet.json", N::Node("Pet", N::Node("bg", N::Node("right", evolution + ", " + star) + ", " +
                                                                 N::Node("top", N::Node("btn_back"))))},
        {"templates/Upgrade.json", N::Node("Upgrade")},
        {"templates/EvoEnd.json", N::Node("EvoEnd")},
    };
    auto packed = engine::testing::PackBundle(persistentFolder().parent_path() / kBundle, kBundle, files);
    ASSERT_TRUE(packed);
    // The bundle is entered as already loaded, under the name the Show helpers pass to
    // CreateWindow.
    BundleLoader::bundlesLoaded.Set(kBundle, packed);
  }
  void TearDown() override {
    // The table is static and outlives the fixture, so item rows left in it would still be there
    // for the next test in the process.
    Config::PropData::PropConfigDic.Clear();
    GuideTest::TearDown();
  }
  // The guide's row names the task, and the trigger check then starts the guide as the current
  // one. The map-change test starts its guide another way, because the current guide would close
  // with the map.
  void StartGuide(int32_t id, int32_t task) {
    AddGuide(id, {{5, task}}, 100, 1);
    guides().CheckGuideTrigger();
  }
  // Opens a window of the pet bundle or the story one; each of `buttons`
  // counts its taps under its path.
  std::function<void()> Show(const char* bundle, const char* asset, const char* type,
                             std::vector<const char*> buttons = {}) {
    // The returned function runs later, when its step comes up, so it captures by value. The
    // strings are still bare pointers, which works because the callers pass literals.
    return [this, bundle, asset, type, buttons] {
      manager().CreateWindow(bundle, asset, type)->SetShowCoverBack(false).Open();
      // Opening takes some frames, so the buttons can be armed only after this wait. A failed
      // ASSERT leaves just this function, not the test that runs the step.
      ASSERT_TRUE(Pump([this, type] { return manager().GetWindow(type) != nullptr; }));
      for (const char* button : buttons) StoryWindows::Arm(manager().GetWindow(type), button, &taps_[button]);
    };
  }
  std::function<void()> ShowPet(const char* asset, const char* type, std::vector<const char*> buttons = {}) {
    return Show(kBundle, asset, type, std::move(buttons));
  }
  // A result window; its whole window counts its taps under `counter`.
  // The evolution's overlay is opened with the evolved pet (and no show
  // of its own here); the upgrade result with none.
  std::function<void()> ShowResult(const char* asset, const char* type, const char* counter) {
    return [this, asset, type, counter] {
      auto info = manager().CreateWindow(kBundle, asset, type);
      // Compared as a std::string because == on two const char* would compare addresses. The
      // parameter's order matters: the empty scene object first, then the pet id, stored as
      // int64_t.
      if (std::string(type) == "WinPetEvoEffectEnd")
        info->SetParam(std::any(std::vector<std::any>{std::any(engine::Ref<engine::SceneObject>()), std::any(kFree)}));
      info->SetShowCoverBack(false).Open();
      ASSERT_TRUE(Pump([this, type] { return manager().GetWindow(type) != nullptr; }));
      // After the window's own start, which sets its own tap handling.
      Settle(2);
      // Fetched after settling, so a window that closed itself during its start is caught by the
      // check below.
      MainWin* win = manager().GetWindow(type);
      ASSERT_NE(win, nullptr);
      // The counter sits on the window's root, as the whole window is the target.
      StoryWindows::Arm(win->gameObject(), &taps_[counter]);
    };
  }
  // The package's chooser as the evolution page opens it, offering `pets`
  // as material; its first material pet counts under "material", its close
  // under "bg/close".
  std::function<void()> ShowChooser(std::vector<int64_t> pets) {
    return [this, pets] {
      // The kind of choice comes first and the offered pets second. Line-up pets may be among
      // them: given 5 and 6, the chooser's first material pet is 6.
      std::vector<std::any> param{std::any(WinPetBagChoose::PetBagChooseType::CONSUME_PETS), std::any(pets)};
      manager()
          .CreateWindow(BundlePath::pet_ui, MainWinFile::pet_bag_choose, "WinPetBagChoose")
          ->SetParam(std::any(param))
          .SetShowCoverBack(false)
          .Open();
      // The window can exist before it is initialized, and its first material pet is read just
      // below, so the wait covers both. The null test must come first.
      ASSERT_TRUE(Pump([this] { return Chooser() && Chooser()->IsInitialize; }));
      StoryWindows::Arm(Chooser(), "bg/close", &taps_["bg/close"]);
      // The pet's row is reached through the chooser's own field and not by a path, so its counter
      // has a plain label.
      StoryWindows::Arm(Chooser()->FirstNeedConsumePetTran.get(), &taps_["material"]);
    };
  }
  // Looked up anew on each call, so no pointer is kept after the window closes. It is null while
  // no chooser is open, which ShowChooser's wait relies on.
  WinPetBagChoose* Chooser() { return manager().GetWindow<WinPetBagChoose>(); }
  // Closes the window if it is open, then sends the event, if one is given, whether or not there
  // was a window to close.
  std::function<void()> Hide(const char* type, const char* event = nullptr) {
    return [this, type, event] {
      if (MainWin* win = manager().GetWindow(type)) manager().CloseWindow(win);
      if (event) Messenger::Broadcast(event);
    };
  }
  static std::function<void()> Drama(GlobalEvent_Type type) {
    return [type] { Messenger::Broadcast(type, int32_t{7001}); };
  }
  // Without `in` the step does nothing and only checks, as for the row that shows right after the
  // guide starts.
  static GuideStep Row(std::string name, int32_t task, std::function<void()> in = {}) {
    return {.name = std::move(name), .in = std::move(in), .shows = Shows::Rect, .target = RowPath(task),
            .callback = Takes::Callback};
  }
  // Must stay a container with stable addresses: the armed controls hold pointers to the counters
  // while later windows add more. A std::map never moves its elements, and its [] starts a new
  // counter at 0.
  std::map<std::string, int> taps_;
};

// --- The first evolution ---

TEST_F(PetTaskGuidesTest, FourthWalksThroughTheEvolutionAndBackToTheRow) {
  StartGuide(FourthTaskGuide::kGuideId, 10003);
  GuideStepRunner run(*this, FourthTaskGuide::kGuideId);
  // The steps open and close the windows themselves instead of leaving that to the tapped
  // controls, so each window has to appear just when the guide waits for it. Moving a step changes
  // what the guide finds.
  ASSERT_TRUE(run.Run({
      Row("the row", 10003),
      {.name = "tap the row: the mask stays without its hand", .in = run.Tap()},
      {.name = "the last material slot's add",
       .in = ShowPet("Pet", "WinPet", {"bg/right/pet_main_evolvement/bg/menu1/pet_evolvement/scroll/list/item1/add",
                                       "bg/right/pet_main_evolvement/bg/menu1/btn_evolvement", "bg/top/btn_back"}),
       .shows = Shows::Circle, .target = "list/item1/add", .callback = Takes::Callback, .talk = "-1004544",
       .pos = engine::Vector2{23, -141}},
      {.name = "tap add", .in = run.Tap()},
      {.name = "the chooser's first material pet", .in = ShowChooser({kLinedUp, kFree}),
       .shows = Shows::Circle, .target = "pet_bag_choose/bg/gezi/bg/bg/scroll/list/item 0", .callback = Takes::Callback, .talk = "-1004546",
       .pos = engine::Vector2{477, 59}},
      {.name = "choose the pet: the chooser's close", .in = run.Tap(), .shows = Shows::Circle,
       .target = "pet_bag_choose/bg/close", .talk = "-1004547", .pos = engine::Vector2{477, 59}},
      {.name = "close the chooser: the evolve button",
       .in = [&] { run.Tap()(); Hide("WinPetBagChoose")(); }, .shows = Shows::Circle,
       .target = "menu1/btn_evolvement", .talk = "-1004548", .pos = engine::Vector2{-232, 59}},
      {.name = "evolve: all hidden", .in = run.Tap(), .shows = Shows::None, .talk = ""},
      {.name = "the evolution result", .in = ShowResult("EvoEnd", "WinPetEvoEffectEnd", kEvolutionTaps),
       .shows = Shows::Hand,
       .target = "EvoEnd", .talk = "-100632", .pos = engine::Vector2{82, -141}},
      {.name = "the upgrade result opens later and takes over",
       .in = ShowResult("Upgrade", "WinPetUpgradeSuccessEffect", kUpgradeTaps), .shows = Shows::Hand,
       .target = "Upgrade"},
      {.name = "tap the result: hand and talk go", .in = run.Tap(), .shows = Shows::None, .talk = ""},
      {.name = "the result closes: the back button",
       .in = [&] {
         // The overlay closes first and without an event, so neither result window is left open
         // when the upgrade result's close event goes out.
         Hide("WinPetEvoEffectEnd")();
         Hide("WinPetUpgradeSuccessEffect", "WinPetUpgradeSuccessEffectClose")();
       },
       .shows = Shows::Circle, .target = "top/btn_back", .callback = Takes::Callback, .talk = "-1004524",
       .pos = engine::Vector2{-232, 200}},
      Row("back: the row again", 10003, [&] { run.Tap()(); Hide("WinPet")(); }),
      {.name = "another task changes nothing", .in = run.Event("OnTaskCompleted", int32_t{10005}),
       .shows = Shows::Rect},
      {.name = "tap the row again", .in = run.Tap(), .shows = Shows::Rect},
  }));
  // A count of 0 would mean the guide kept the tap to itself, and 2 that it passed the tap on
  // twice.
  for (const char* button : {"bg/right/pet_main_evolvement/bg/menu1/pet_evolvement/scroll/list/item1/add", "material",
                             "bg/close", "bg/right/pet_main_evolvement/bg/menu1/btn_evolvement", "bg/top/btn_back"})
    EXPECT_EQ(taps_[button], 1) << button << " had the forwarded tap";
  EXPECT_EQ(taps_[kUpgradeTaps], 2) << "the player's tap on the result and the one passed on";
  EXPECT_EQ(taps_[kEvolutionTaps], 0) << "the later result had taken over";
  // Being back at the row, even tapped again, does not finish this guide. Only the removal of the
  // task below does, so both states are checked in this order.
  run.ExpectEnd(Ends::LeftRunning);
  ASSERT_TRUE(RemoveTask(10003));
  run.ExpectEnd(Ends::Completed);
  EXPECT_FALSE(WinTask::isOpenTaskGuideHand) << "the tracker's own hand stays off after the guide";
}

// Each early end on a fresh role: the steps after the row's tap, and the end.
struct FourthEnding {
  // Also the suffix of the generated test's name, so it must be unique and hold only letters,
  // digits and underscores.
  const char* name;
  // A function, because the steps need the live fixture and runner, which do not exist yet when
  // the parameter list is built. It takes the base fixture since FourthEndsTest is declared only
  // below.
  std::function<std::vector<GuideStep>(PetTaskGuidesTest&, GuideStepRunner&)> steps;
  Ends ends;
  // Without this gtest would print the parameter as raw bytes in its messages.
  friend void PrintTo(const FourthEnding& c, std::ostream* os) { *os << c.name; }
};

// The step lambdas below are not members, so the using lines and Remove make the protected helpers
// they need public.
class FourthEndsTest : public PetTaskGuidesTest, public ::testing::WithParamInterface<FourthEnding> {
 public:
  using PetTaskGuidesTest::Hide;
  using PetTaskGuidesTest::ShowChooser;
  using PetTaskGuidesTest::ShowPet;
  // Call it only once the pet window is open: the window is used without a null check.
  engine::SceneObject* LastAdd() {
    return manager().GetWindow("WinPet")->gameObject()->Find(
        "bg/right/pet_main_evolvement/bg/menu1/pet_evolvement/scroll/list/item1/add");
  }
  bool Remove(int32_t task) { return RemoveTask(task); }
};

TEST_P(FourthEndsTest, EndsEarly) {
  StartGuide(FourthTaskGuide::kGuideId, 10003);
  GuideStepRunner run(*this, FourthTaskGuide::kGuideId);
  std::vector<GuideStep> steps{Row("the row", 10003)};
  // The returned vector lives until the loop ends, so its steps can be moved out of it.
  for (auto& step : GetParam().steps(*this, run)) steps.push_back(std::move(step));
  run.RunEnding({.name = GetParam().name, .steps = steps, .ends = GetParam().ends});
}

INSTANTIATE_TEST_SUITE_P(
    Fourth, FourthEndsTest,
    ::testing::Values(
        FourthEnding{"NoActiveAddInTheLastSlot",
                     [](PetTaskGuidesTest& t, GuideStepRunner& run) {
                       // The cast holds because TEST_P builds each of these tests as a
                       // FourthEndsTest.
                       auto& f = static_cast<FourthEndsTest&>(t);
                       return std::vector<GuideStep>{
                           {.name = "the pet window open, its last add off",
                            .in = [&f] {
                              f.ShowPet("Pet", "WinPet")();
                              // The node stays in place but inactive, and this happens before the
                              // row is tapped, so the guide never sees the slot's add active.
                              f.LastAdd()->SetActive(false);
                            }},
                           {.name = "tap the row", .in = run.Tap()}};
                     },
                     Ends::ClosedUnreported},
        FourthEnding{"NoMaterialPetInTheChooser",
                     [](PetTaskGuidesTest& t, GuideStepRunner& run) {
                       // Pet 5 is in the line-up, so the chooser opens with no pet to point at.
                       // Unlike the case above, this end counts as completed.
                       auto& f = static_cast<FourthEndsTest&>(t);
                       return std::vector<GuideStep>{
                           {.name = "tap the row", .in = run.Tap()},
                           {.name = "the add", .in = f.ShowPet("Pet", "WinPet"), .shows = Shows::Circle,
                            .target = "item1/add"},
                           {.name = "tap add", .in = run.Tap()},
                           {.name = "a chooser offering only a lined-up pet",
                            .in = f.ShowChooser({kLinedUp})}};
                     },
                     Ends::Completed},
        FourthEnding{"TaskDoneWhileTheChooserIsAwaited",
                     [](PetTaskGuidesTest& t, GuideStepRunner& run) {
                       // No chooser is opened here, so the guide is still waiting when its task
                       // goes away and must end from within that wait.
                       auto& f = static_cast<FourthEndsTest&>(t);
                       return std::vector<GuideStep>{
                           {.name = "tap the row", .in = run.Tap()},
                           {.name = "the add", .in = f.ShowPet("Pet", "WinPet"), .shows = Shows::Circle},
                           {.name = "tap add", .in = run.Tap()},
                           {.name = "the task is done", .in = [&f] { ASSERT_TRUE(f.Remove(10003)); }}};
                     },
                     Ends::Completed}),
    [](const ::testing::TestParamInfo<FourthEnding>& info) { return std::string(info.param.name); });

// --- The star page or the drama entry ---

TEST_F(PetTaskGuidesTest, SeventhPetRoadLeadsBackToTheRowAndOnToTheDramaEntry) {
  StartGuide(SeventhTaskGuide::kGuideId, 10005);
  GuideStepRunner run(*this, SeventhTaskGuide::kGuideId);
  const char* progress = "bg/right/pet_main_star/bg/menu1/btn_progress";
  // The drama-entry window opened in the fourth step is never closed, so the second row tap finds
  // it with no new window. The pet window has to be hidden before that tap, as the guide follows
  // whichever road is open.
  ASSERT_TRUE(run.Run({
      Row("the row", 10005),
      {.name = "tap the row", .in = run.Tap()},
      {.name = "the pet window first: its star page's upgrade control",
       .in = ShowPet("Pet", "WinPet", {progress, "bg/top/btn_back"}), .shows = Shows::Circle,
       .target = "menu1/btn_progress", .callback = Takes::Callback, .talk = ""},
      {.name = "a drama-entry window now is not pointed at",
       .in = Show(StoryWindows::kBundle, "DramaEnter", "WinSpeakDramaEnter", {"bg/Button"}), .shows = Shows::Circle,
       .target = "menu1/btn_progress"},
      {.name = "upgrade: all hidden", .in = run.Tap(), .shows = Shows::None},
      {.name = "the upgrade result after 1 s", .in = ShowResult("Upgrade", "WinPetUpgradeSuccessEffect", kUpgradeTaps),
       .shows = Shows::Hand, .target = "Upgrade", .callback = Takes::Callback, .talk = "-100632",
       .pos = engine::Vector2{82, -141}},
      {.name = "tap the result", .in = run.Tap()},
      {.name = "the result closes: the back button",
       .in = Hide("WinPetUpgradeSuccessEffect", "WinPetUpgradeSuccessEffectClose"), .shows = Shows::Circle,
       .target = "top/btn_back", .callback = Takes::Callback, .talk = "-1004524", .pos = engine::Vector2{-232, 200}},
      Row("back: the row again", 10005, [&] { run.Tap()(); Hide("WinPet")(); }),
      {.name = "the second row tap: the drama entry open all along", .in = run.Tap(), .shows = Shows::Circle,
       .target = "DramaEnter/bg/Button", .callback = Takes::Callback},
  }));
  // The walk is split in two so that the flag can be read while the guide still runs; the enter
  // tap below ends it.
  EXPECT_FALSE(WinTask::isOpenTaskGuideHand) << "off while the guide leads";
  ASSERT_TRUE(run.Run({{.name = "enter", .in = run.Tap()}}));
  run.ExpectEnd(Ends::Completed);
  EXPECT_TRUE(WinTask::isOpenTaskGuideHand) << "its completion turns the tracker's own hand back on";
  EXPECT_EQ(taps_[progress], 1);
  EXPECT_EQ(taps_["bg/top/btn_back"], 1);
  // The counter was armed when the window opened, well before the guide first pointed at its
  // button.
  EXPECT_EQ(taps_["bg/Button"], 1);
  EXPECT_EQ(taps_[kUpgradeTaps], 2) << "the player's tap on the result and the one passed on";
}

TEST_F(PetTaskGuidesTest, SeventhDramaRoadBringsTheRowBackOnDialogsAndDramas) {
  StartGuide(SeventhTaskGuide::kGuideId, 10005);
  GuideStepRunner run(*this, SeventhTaskGuide::kGuideId);
  const GuideStep enter{.name = "the drama-entry button", .shows = Shows::Circle, .target = "DramaEnter/bg/Button",
                        .callback = Takes::Callback};
  // Copies the shared step and fills in its name and action, so the three visits to the button are
  // checked against the same target.
  auto enterAfter = [&](std::string name, std::function<void()> in) {
    GuideStep step = enter;
    step.name = std::move(name);
    step.in = std::move(in);
    return step;
  };
  // The pet window opened midway stays open, so both windows are there at the second row tap, and
  // the guide must again choose the drama entry.
  ASSERT_TRUE(run.Run({
      Row("the row", 10005),
      {.name = "tap the row", .in = run.Tap()},
      enterAfter("the drama entry first",
                 Show(StoryWindows::kBundle, "DramaEnter", "WinSpeakDramaEnter", {"bg/Button"})),
      {.name = "a pet window now is not pointed at", .in = ShowPet("Pet", "WinPet"), .shows = Shows::Circle,
       .target = "DramaEnter/bg/Button"},
      Row("an NPC dialog closes: the row", 10005, run.Event("WinDialogClose")),
      enterAfter("tap it: the drama entry again", run.Tap()),
      {.name = "a drama starts", .in = Drama(GlobalEvent_Type::剧情开始), .shows = Shows::None},
      Row("it ends: hidden, then the row", 10005, Drama(GlobalEvent_Type::剧情结束)),
      {.name = "another task changes nothing", .in = run.Event("OnTaskCompleted", int32_t{10003}),
       .shows = Shows::Rect},
  }));
  run.ExpectEnd(Ends::LeftRunning);
  ASSERT_TRUE(RemoveTask(10005));
  run.ExpectEnd(Ends::Completed);
  // The guide pointed at the button several times, but no step tapped it while it was the target,
  // so pointing alone must not count.
  EXPECT_EQ(taps_["bg/Button"], 0) << "the task ended it before the enter";
}

// A map change ends the waits running then; a guide that is not the
// current one (here started by a screen) stays open and its handlers'
// routines run on the new map. The current guide closes with the map.
TEST_F(PetTaskGuidesTest, SeventhStaysOpenAcrossAMapChangeAndGoesOnOnTheNewMap) {
  AddGuide(SeventhTaskGuide::kGuideId, {{5, 10005}}, 100, 1);
  Messenger::Broadcast(MapGuideEvents::kStartGuide, SeventhTaskGuide::kGuideId);
  // A precondition: were this guide the current one, the map change would close it and the rest
  // would test nothing.
  ASSERT_EQ(guides().currGuide, nullptr);
  GuideStepRunner run(*this, SeventhTaskGuide::kGuideId);
  ASSERT_TRUE(run.Run({
      Row("the row", 10005),
      {.name = "tap the row", .in = run.Tap()},
  }));
  // Kept to compare later: finding the same object after the map change shows that the guide was
  // not replaced by a new one.
  GuideBase* guide = Running(SeventhTaskGuide::kGuideId);
  ASSERT_GT(guide->RunningRoutines(), 0) << "it waits for the pet window or the drama entry";
  Messenger::Broadcast(MapGuideEvents::kMapDestroyed);
  Settle(2);
  EXPECT_EQ(Running(SeventhTaskGuide::kGuideId), guide) << "still open";
  EXPECT_EQ(guide->RunningRoutines(), 0) << "its waits ended with the map";
  ASSERT_TRUE(run.Run({
      Row("a dialog closes on the new map: the row", 10005, run.Event("WinDialogClose")),
  }));
  // The dialog's close started a new routine, so the guide is at work again on the new map and not
  // merely still listed.
  EXPECT_GT(guide->RunningRoutines(), 0);
  ASSERT_TRUE(RemoveTask(10005));
  run.ExpectEnd(Ends::Completed);
}

}  // namespace
