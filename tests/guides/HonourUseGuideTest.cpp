// [guides][HonourUseGuide] Guide 13 over the real HUD and the real honour
// window: the title button (at once on the HUD, or once the HUD is back
// with its title button showing), the first drawn row's submit button once
// the page is drawn (its talk clear of the window's words), and the ends
// (its tap, the HUD's return, a page with no row, the HUD left before the
// title button showed: idle).
#include <gtest/gtest.h>

#include <map>

#include "GuideFixture.h"
#include "GuideStepRunner.h"
#include "StoryWindows.h"
#include "guides/scripts/HonourUseGuide.h"
#include "look/WinHonor.h"
#include "model/Pet.h"
#include "model/TaskManager.h"
#include "tables/AppearanceTables.h"
#include "tables/RewardTables.h"

namespace {

using guidetest::Ends;
using guidetest::GuideStep;
using guidetest::GuideStepRunner;
using guidetest::GuideTest;
using guidetest::Shows;
using guidetest::StoryWindows;
using guidetest::Takes;

// A window with no behaviour of its own, used to take the front place from the HUD.
class CoverTestWindow : public MainWin {};

// Serves as the packed file's name, the bundle's name and the key in bundlesLoaded, so Cover() can
// ask for the same bundle.
constexpr const char* kCoverBundle = "guide_honour_cover_ui";

class HonourUseGuideTest : public GuideTest {
 protected:
  void SetUp() override {
    GuideTest::SetUp();
    // A fatal failure in the base SetUp returns only from that function, so it has to be checked
    // before the folder and loader are used.
    if (HasFatalFailure()) return;
    StoryWindows::RegisterIfMissing<CoverTestWindow>("WinHonourTestCover");
    const std::map<std::string, std::string> files{{"templates/Cover.json", StoryWindows::Node("Cover")}};
    auto packed = engine::testing::PackBundle(persistentFolder().parent_path() / kCoverBundle, kCoverBundle, files);
    ASSERT_TRUE(packed);
    // Entered as already loaded, under the name CreateWindow is given in Cover().
    BundleLoader::bundlesLoaded.Set(kCoverBundle, packed);
  }
  // These tables are static and would otherwise carry one test's rows into the next.
  void TearDown() override {
    Config::TrainerLevel::TrainerLevelConfigDic.Clear();
    Config::Game_Reward::GameRewardConfigDic.Clear();
    GuideTest::TearDown();
  }

  // Honour levels 1 and 2; level 1 lists these tasks (ready to hand in).
  void LayHonour(const std::vector<int32_t>& tasks) {
    for (int32_t id : {1, 2}) {
      auto row = std::make_shared<Config::TrainerLevel>();
      row->id = id;
      row->full_name = "阶" + std::to_string(id);
      row->name = "名" + std::to_string(id);
      row->type = 1;
      row->type2 = id;
      // Only level 1 gets the tasks; level 2 is laid with an empty list. With no tasks given,
      // level 1 is empty too and the loop below adds nothing.
      row->target = Config::Array<int32_t>(id == 1 ? tasks : std::vector<int32_t>{});
      row->reward = 8800 + id;
      row->Stage_reward = 8800 + id;
      row->reward_cost = Config::Array<int32_t>({0, 0});
      Config::TrainerLevel::TrainerLevelConfigDic.Set(id, row);
    }
    auto* manager = Model::User::Me->m_TaskManager.get();
    // One number ties the rows together: task 9101 gets limit 9101 and reward 9101, the reward
    // with an empty props list. The rows are in the tables before the task itself is handed to the
    // manager.
    for (int32_t id : tasks) {
      auto row = std::make_shared<Config::Task>();
      row->id = id;
      row->type = WinHonor::kHonourTaskType;
      row->task_reward = id;
      row->completeValue = Config::Array<int32_t>({id});
      row->task_name = "头衔" + std::to_string(id);
      Config::Task::TaskConfigs.Set(id, row);
      auto limit = std::make_shared<Config::TaskLimit>();
      limit->limit_id = id;
      limit->limit_tips = Config::Array<Config::Text>({"完成[0]"});
      limit->limit_condit = Config::Array<Config::Array<int32_t>>({Config::Array<int32_t>({41, 30, 0, 5})});
      Config::TaskLimit::TaskLimikConfigDic.Set(id, limit);
      auto reward = std::make_shared<Config::Game_Reward>();
      reward->reward_id = id;
      reward->props_id = Config::Array<Config::Array<int32_t>>();
      Config::Game_Reward::GameRewardConfigDic.Set(id, reward);
      manager->AddOrUpdateTask(fixtures::TaskScript::State(id, 4), true);
    }
    // Matches the page that ToHonour waits for.
    Model::User::Me->CurrentHonourLevel = 1;
  }
  // Condition kind 3 passes without further values, so the guide is due on this pass. Tests lay
  // the honour data first and create the runner afterwards, so its constructor finds the guide
  // already running.
  void StartGuide() {
    AddGuide(HonourUseGuide::kGuideId, {{3}});
    guides().CheckGuideTrigger();
  }
  // Returns null when the window does not come to the front in time, so callers assert on the
  // result before going on.
  MainWin* Cover() {
    manager().CreateWindow(kCoverBundle, "Cover", "WinHonourTestCover")->Open();
    if (!Pump([] { return FeatureFocus("WinHonourTestCover"); })) return nullptr;
    return WindowManager::Instance()->GetWindow("WinHonourTestCover");
  }
  // True only for a window that exists and is the front normal window; being open behind another
  // one is not enough.
  static bool FeatureFocus(const char* type) {
    WindowManager* windows = WindowManager::Instance().get();
    MainWin* win = windows ? windows->GetWindow(type) : nullptr;
    return win && windows->FocusNormalWin() == win;
  }
  // Needs the HUD to be open, since OpenedHome is dereferenced without a check.
  static engine::SceneObject* TitleButton() {
    return WinHome::OpenedHome->gameObject()->Find(HonourUseGuide::kTitleBtn);
  }
  // A pure expectation without input, so it can wait for the pointer after whatever the test did
  // before. The position has to equal the bubble's anchored position exactly.
  static GuideStep TitlePointer() {
    return {.name = "the title button", .shows = Shows::Hand, .target = "MiddleTop/BT_Title",
            .callback = Takes::Callback, .talk = "-1004568", .pos = engine::Vector2{-153, 79}};
  }
  // The target is a path ending: task 9101 expects the pointed control's path to end in
  // "9101/Button (1)".
  static GuideStep RowPointer(int32_t task) {
    return {.name = "the first row's submit button", .shows = Shows::Hand,
            .target = std::to_string(task) + "/Button (1)", .callback = Takes::Callback, .talk = "-1004569",
            .pos = engine::Vector2{448.9f, -196.6f}};
  }
  // The title button's tap (the player's), then the honour window's page.
  void ToHonour(GuideStepRunner& run) {
    // The tap step expects nothing, so it matches as soon as the tap is done; the wait for the
    // window and its page is the Pump below. An ASSERT failing here returns only from this helper,
    // which is why callers wrap it in ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(run.Run({TitlePointer(), {.name = "tap it", .in = run.Tap()}}));
    ASSERT_TRUE(Pump([] { return WinHonor::Open() && WinHonor::Open()->ShownPage() == 1; }));
  }
};

TEST_F(HonourUseGuideTest, OnTheHudTheTitleButtonThenTheFirstRowsSubmitButton) {
  LayHonour({9101, 9102});
  StartGuide();
  GuideStepRunner run(*this, HonourUseGuide::kGuideId);
  ASSERT_NO_FATAL_FAILURE(ToHonour(run));
  // The first step is read before the row's pointer is due. The pointer then gets 200 frames
  // instead of the default 120, to leave room for the page's delay.
  ASSERT_TRUE(
      run.Run({{.name = "no row pointer before the page's delay", .shows = Shows::None}, RowPointer(9101)}, 200));
  // Has to run while the second talk is still shown, so it comes before the tap.
  run.ExpectTalkCoversNoWords(WinHonor::Open()->gameObject());
  ASSERT_TRUE(run.Run({{.name = "tap it", .in = run.Tap()}}));
  run.ExpectEnd(Ends::Completed);
  EXPECT_EQ(Completions(HonourUseGuide::kGuideId), 1);
}

TEST_F(HonourUseGuideTest, TheHonourWindowClosedBeforeTheRowsTapReportsIt) {
  LayHonour({9101});
  StartGuide();
  GuideStepRunner run(*this, HonourUseGuide::kGuideId);
  ASSERT_NO_FATAL_FAILURE(ToHonour(run));
  ASSERT_TRUE(run.Run({RowPointer(9101)}, 200));
  // The row is pointed at but never tapped; closing the window alone must lead to the one
  // completion.
  manager().CloseWindow(WinHonor::Open());
  run.ExpectEnd(Ends::Completed);
}

TEST_F(HonourUseGuideTest, APageWithoutARowReportsItWithoutASecondPointer) {
  // Both levels exist but list no tasks, so page 1 opens without a row to point at.
  LayHonour({});
  StartGuide();
  GuideStepRunner run(*this, HonourUseGuide::kGuideId);
  ASSERT_NO_FATAL_FAILURE(ToHonour(run));
  run.ExpectEnd(Ends::Completed);
}

TEST_F(HonourUseGuideTest, StartedUnderAnotherWindowItWaitsForTheHudAndItsTitleButton) {
  LayHonour({9101});
  // The cover must be in front before the guide starts; otherwise the HUD would be in front and
  // the title button would be pointed at straight away.
  MainWin* cover = Cover();
  ASSERT_NE(cover, nullptr);
  StartGuide();
  GuideStepRunner run(*this, HonourUseGuide::kGuideId);
  // The second of game time matters: without it the empty screen would match at once and prove
  // nothing about waiting.
  ASSERT_TRUE(run.Run({{.name = "nothing under the other window", .in = run.Wait(1), .shows = Shows::None}}));
  ASSERT_NE(run.guide(), nullptr);
  EXPECT_FALSE(run.guide()->closed()) << "it waits rather than closes";
  // Hidden before the cover closes, so the HUD's return and the button's return are two separate
  // events. The guide must stay silent after the first and point only after the second.
  TitleButton()->SetActive(false);
  manager().CloseWindow(cover);
  ASSERT_TRUE(Pump([] { return FeatureFocus("WinHome"); }));
  ASSERT_TRUE(run.Run({{.name = "the title button still hidden", .in = run.Wait(0.5), .shows = Shows::None}}));
  TitleButton()->SetActive(true);
  ASSERT_TRUE(run.Run({TitlePointer()}));
}

TEST_F(HonourUseGuideTest, TheHudLeftBeforeItsTitleButtonShowedLeavesItIdle) {
  LayHonour({9101});
  MainWin* cover = Cover();
  ASSERT_NE(cover, nullptr);
  StartGuide();
  GuideStepRunner run(*this, HonourUseGuide::kGuideId);
  // Keeps the guide from pointing during the short time the HUD is in front between the two
  // covers.
  TitleButton()->SetActive(false);
  manager().CloseWindow(cover);
  ASSERT_TRUE(Pump([] { return FeatureFocus("WinHome"); }));
  // The HUD loses the front again before the button is shown, so the button's return now happens
  // behind another window.
  ASSERT_NE(Cover(), nullptr);
  TitleButton()->SetActive(true);
  // One second passes with the button active, giving a wrongly waiting guide time to show its
  // pointer. The end is then checked without further time passing.
  ASSERT_TRUE(run.Run({{.name = "no pointer", .in = run.Wait(1), .shows = Shows::None}}));
  run.ExpectEnd(Ends::LeftRunning);
}

}  // namespace
