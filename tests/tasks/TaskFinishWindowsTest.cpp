// The task finish windows and the ring type buttons on the sample package's
// "task_ui" templates, registered as the app registers them, on a map of the
// fake game and map servers: the banners' own close, the hand-in dialog's
// request and answer, the medal explanation and the ring level rule.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "protocol/task/task.pb.h"
#include "tables/ConstantTables.h"
#include "tables/RewardTables.h"
#include "tables/TaskRingTables.h"
#include "tasks/TaskWindowsFixture.h"
#include "ui/localization/Localization.h"

namespace {

using taskwindows::TaskWindowsTest;

// Each banner is opened, tapped while it shakes, then checked just before and just after its time.
// The tap's result is not asserted: the point is that touching the banner neither closes it early
// nor keeps it up.
TEST_F(TaskWindowsTest, BannersShakeAndCloseThemselvesAfterTheirTimeWhateverThePlayerTouches) {
  struct Case {
    const char* asset;
    const char* type;
    double seconds;
    bool sound;
  };
  const Case cases[] = {
      {"TaskFinish", "WinTaskFinish", 1.5, true},
      {"TaskFinish_double", "WinTaskDoubleFinish", 1.2, false},
      {"TaskFinish_Triple", "WinTaskTripleFinish", 1.2, false},
      {"TaskFinish_fourfold", "WinTaskFourflodFinish", 1.2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    std::vector<std::string> sounds;
    // Each case installs a hook that writes to its own list, so a sound of an earlier banner
    // cannot count for the next one.
    WindowHooks::playUISound = [&sounds](const std::string& path) { sounds.push_back(path); };
    MainWin* win = Open(c.asset, c.type);
    ASSERT_NE(win, nullptr);
    engine::SceneObject* content = win->gameObject()->Find("Content");
    ASSERT_NE(content, nullptr);
    StepFor(0.2);
    EXPECT_NE(content->localScale(), engine::Vector3::one()) << "the ribbon shakes";
    Tap(content);
    // Counted from the end of Open, the first check falls 0.25 s before the banner's time and the
    // second 0.15 s after it. For 1.5 s that is 0.2 + 1.05 = 1.25 s, then 1.65 s.
    StepFor(c.seconds - 0.45);
    EXPECT_NE(Windows().GetWindow(c.type), nullptr) << "still up before its time";
    StepFor(0.4);
    EXPECT_EQ(Listed(c.type), nullptr) << "gone after its time";
    // The whole list is compared, so a sound played twice fails as much as a missing one.
    EXPECT_EQ(sounds, c.sound ? std::vector<std::string>{WinTaskFinish::kSound} : std::vector<std::string>{});
  }
}

TEST_F(TaskWindowsTest, TheMedalExplanationShowsTheMedalTextAndClosesOnItsBackdrop) {
  auto constants = Config::GameConstant::GetItemDefault();
  ASSERT_TRUE(constants);
  // The string parameter is kept in descstring, but the text on screen comes from the constants'
  // medal_Des.
  MainWin* win = Open("TaskExplain", "WinTaskExplain", std::string("kept"));
  auto* explain = dynamic_cast<WinTaskExplain*>(win);
  ASSERT_NE(explain, nullptr);
  EXPECT_EQ(explain->descstring, "kept");
  ASSERT_NE(explain->desc.get(), nullptr);
  // The expected text falls back to the raw medal_Des when the localization has no entry for it.
  EXPECT_EQ(explain->desc->text(), Localization::GetString(constants->medal_Des).value_or(constants->medal_Des));
  ASSERT_TRUE(Tap(explain->bgBtn.get()));
  EXPECT_TRUE(Pump([&] { return Listed("WinTaskExplain") == nullptr; }));
}

TEST_F(TaskWindowsTest, TheHandInDialogSendsItsTaskAndClosesOnTheAnswer) {
  struct Case {
    int32_t task;  // 0: opened without a task
    bool rewardLine;
  };
  const Case cases[] = {{7101, true}, {WinTaskFinshDialog::kNoRewardTask, false}, {0, false}};
  // Requests add up over the cases, so this counts the submits expected so far: the first two
  // cases wait for 1 and then 2.
  size_t sent = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.task);
    // The log also keeps the lines of earlier cases, so only the growth from here on tells whether
    // this dialog wrote the reward line.
    const size_t lines = log().Count("创建领取奖励界面");
    std::any param;
    if (c.task) param = MakeTask(c.task, Model::Task::任务可提交);
    auto* dialog = dynamic_cast<WinTaskFinshDialog*>(Open("TaskFinshDialog", "WinTaskFinshDialog", param));
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->mask_obj.get(), nullptr);
    EXPECT_FALSE(dialog->mask_obj->activeSelf());
    ASSERT_TRUE(Tap(dialog->NextBtn.get()));
    if (c.task) {
      ASSERT_TRUE(WaitRequests<Pb::Task_Submit>(PbID::Message::TaskSubmit, ++sent));
      EXPECT_EQ(Requests<Pb::Task_Submit>(PbID::Message::TaskSubmit).back().taskid(), c.task);
    } else {
      AllowError("提交任务为空");
    }
    // The controller's answer reaches the dialog as its view (empty here: the
    // dialog takes none of it).
    NDCTask::Instance()->_UpdateView_(NDCTask::kRecTaskSubmit.name);
    EXPECT_TRUE(Pump([&] { return Listed("WinTaskFinshDialog") == nullptr; }));
    EXPECT_EQ(log().Count("创建领取奖励界面"), lines + (c.rewardLine ? 1 : 0));
    // This looks through the whole log, so the case without a task has to stay last: once its line
    // is written, a later case with a task would find it too.
    EXPECT_EQ(log().Contains("提交任务为空"), c.task == 0);
  }
  EXPECT_EQ(Requests<Pb::Task_Submit>(PbID::Message::TaskSubmit).size(), 2u) << "nothing sent without a task";
}

// [0] takes the first name and [1] the second, wherever they occur; a null name leaves its mark in
// the text.
TEST(TaskFinshDialogTalk, PlaceholdersTakeTheGivenNamesOnly) {
  const std::string npc = "Mira", player = "Ann";
  EXPECT_EQ(WinTaskFinshDialog::AnalysisTalk(&npc, &player, "[0] meets [1], [0] waves"), "Mira meets Ann, Mira waves");
  EXPECT_EQ(WinTaskFinshDialog::AnalysisTalk(&npc, nullptr, "[0] and [1]"), "Mira and [1]");
  EXPECT_EQ(WinTaskFinshDialog::AnalysisTalk(nullptr, nullptr, "[0]"), "[0]");
  // Here each mark is replaced by itself. A replacement that searched its own output again would
  // find [0] forever and never return.
  const std::string self = "[0]";
  EXPECT_EQ(WinTaskFinshDialog::AnalysisTalk(&self, nullptr, "[0][0]"), "[0][0]") << "a name holding the mark ends";
}

TEST_F(TaskWindowsTest, RingButtonsStartTheRingFromItsLevelOnAndTipTheLevelBelowIt) {
  // Ring kind 1, 2 or 3 points to limit row 811, 812 or 813, which asks for level 10, 20 or 30.
  for (int32_t kind : {1, 2, 3}) {
    auto ring = std::make_shared<Config::TaskRingType>();
    ring->id = kind;
    ring->ringType = kind;
    ring->acceptLimit = 810 + kind;
    Config::TaskRingType::TaskRingTypeConfigDic.Set(kind, ring);
    auto limit = std::make_shared<Config::GameLimitItem>();
    limit->limit_id = 810 + kind;
    limit->limit_condit = Config::Array<Config::Array<int32_t>>{Config::Array<int32_t>{1, 10 * kind}};
    Config::GameLimitItem::GameLimitItemConfigDic.Set(810 + kind, limit);
  }
  struct Case {
    const char* path;
    int32_t level;
    int32_t startedRing;  // 0: none
  };
  const Case cases[] = {
      {"first/firstBtn", 10, 1},     // exactly at the level
      {"secend/secendBtn", 19, 0},   // one below
      {"thread/threadBtn", 45, 3},
  };
  size_t sent = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    Model::User::Me->SetLv(c.level);
    MainWin* win = Open("TaskRunBtns", "TaskRunBtns");
    ASSERT_NE(win, nullptr);
    ASSERT_TRUE(Tap(win->gameObject()->Find(c.path)));
    if (c.startedRing) {
      ASSERT_TRUE(WaitRequests<Pb::Task_StartRing>(PbID::Message::TaskStartRing, ++sent));
      EXPECT_EQ(Requests<Pb::Task_StartRing>(PbID::Message::TaskStartRing).back().ringtype(), c.startedRing);
      EXPECT_TRUE(Pump([&] { return Listed("TaskRunBtns") == nullptr; }));
    } else {
      // A refusal sends nothing that could be waited for, so a fixed time passes before the tip
      // and the still open window are checked.
      StepFor(0.2);
      // 20 is the level of kind 2, the one case that is refused; another refused case would need
      // its own number here.
      EXPECT_EQ(Tips().back(), Localization::StrFormat(TaskRunBtns::kLevelTip, 20));
      ASSERT_NE(Windows().GetWindow("TaskRunBtns"), nullptr);
      Windows().GetWindow("TaskRunBtns")->Close();
      EXPECT_TRUE(Pump([&] { return Listed("TaskRunBtns") == nullptr; }));
    }
  }
  // Two of the three cases start a ring, so a request slipping out of the refused one would make
  // this three.
  EXPECT_EQ(Requests<Pb::Task_StartRing>(PbID::Message::TaskStartRing).size(), 2u);
  EXPECT_EQ(TaskRunBtns::ParseBtnType("fourthBtn"), std::nullopt);
  // Both tables are static and outlast the test, so its rows are taken out again for the tests
  // after it.
  Config::TaskRingType::TaskRingTypeConfigDic.Clear();
  Config::GameLimitItem::GameLimitItemConfigDic.Clear();
}

}  // namespace
