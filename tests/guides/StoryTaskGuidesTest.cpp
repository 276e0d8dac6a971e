// [guides][FirstTaskGuide][ElevenTaskGuide][TwelveTaskGuide] The story task
// guides over the real HUD tracker: the row masks, dramas hiding and
// re-showing the first guide's row, the one mask of the eleventh against the
// mask per dialog close of the twelfth, and how each ends.
#include <gtest/gtest.h>

#include "GuideFixture.h"
#include "GuideStepRunner.h"
#include "guides/scripts/StoryTaskGuides.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"

namespace {

using guidetest::Ends;
using guidetest::GuideStepRunner;
using guidetest::GuideTest;
using guidetest::Shows;
using guidetest::Takes;

std::string RowPath(int32_t task) { return "Content/" + std::to_string(task); }

class StoryTaskGuidesTest : public GuideTest {
 protected:
  StoryTaskGuidesTest() { held_ = {10000, 10019, 10020}; }
  void StartGuide(int32_t id, int32_t task) {
    AddGuide(id, {{5, task}}, 100, 1);
    guides().CheckGuideTrigger();
  }
  static std::function<void()> Drama(GlobalEvent_Type type) {
    return [type] { Messenger::Broadcast(type, int32_t{7001}); };
  }
};

TEST_F(StoryTaskGuidesTest, FirstHidesForEachDramaAndShowsTheRowAfterIt) {
  const size_t taskListeners = Messenger::ListenerCount("OnTaskCompleted");
  StartGuide(FirstTaskGuide::kGuideId, 10000);
  GuideStepRunner run(*this, FirstTaskGuide::kGuideId);
  const auto row = [](std::string name) {
    return guidetest::GuideStep{.name = std::move(name), .shows = Shows::Rect, .target = RowPath(10000),
                                .callback = Takes::Callback};
  };
  std::vector<guidetest::GuideStep> steps{row("the row")};
  for (int drama = 1; drama <= 3; ++drama) {
    steps.push_back({.name = "drama start", .in = Drama(GlobalEvent_Type::剧情开始), .shows = Shows::None});
    auto again = row("drama end");
    again.in = Drama(GlobalEvent_Type::剧情结束);
    steps.push_back(again);
  }
  steps.push_back({.name = "another task", .in = run.Event("OnTaskCompleted", int32_t{10019}), .shows = Shows::Rect});
  steps.push_back({.name = "tap the row", .in = run.Tap(), .shows = Shows::None});
  ASSERT_TRUE(run.Run(steps));
  EXPECT_FALSE(WinTask::isOpenTaskGuideHand);
  EXPECT_EQ(Messenger::ListenerCount("OnTaskCompleted"), taskListeners + 1) << "the task is heard once";
  ASSERT_TRUE(RemoveTask(10000));
  run.ExpectEnd(Ends::Completed);
  EXPECT_EQ(Messenger::ListenerCount("OnTaskCompleted"), taskListeners);
}

TEST_F(StoryTaskGuidesTest, FirstWhoseTaskIsGoneCompletesAtOnce) {
  AllowError(FirstTaskGuide::kRowMissing);
  ASSERT_TRUE(RemoveTask(10000));
  StartGuide(FirstTaskGuide::kGuideId, 10019);  // due on another task
  GuideStepRunner run(*this, FirstTaskGuide::kGuideId);
  run.ExpectEnd(Ends::Completed);
  EXPECT_EQ(log().Count(FirstTaskGuide::kRowMissing), 1u);
}

TEST_F(StoryTaskGuidesTest, ADramaEndAfterTheTaskWentCompletesTheFirst) {
  AllowError(FirstTaskGuide::kRowMissing);
  StartGuide(FirstTaskGuide::kGuideId, 10000);
  GuideStepRunner run(*this, FirstTaskGuide::kGuideId);
  ASSERT_TRUE(run.Run({{.name = "the row", .shows = Shows::Rect},
                       {.name = "drama start", .in = Drama(GlobalEvent_Type::剧情开始), .shows = Shows::None}}));
  // The task goes while the drama plays; the row is not there to come back.
  WinTask::_Instance->gameObject()->Find(
      "MasterControl/ControlChildObj/TaskPanel/Scroll View/Viewport/Content/10000")->SetActive(false);
  Drama(GlobalEvent_Type::剧情结束)();
  run.ExpectEnd(Ends::Completed);
}

TEST_F(StoryTaskGuidesTest, ElevenMasksOnceAndTwelveAfterEveryDialogClose) {
  StartGuide(ElevenTaskGuide::kGuideId, 10019);
  GuideStepRunner eleven(*this, ElevenTaskGuide::kGuideId);
  ASSERT_TRUE(eleven.Run({
      {.name = "row", .shows = Shows::Rect, .target = RowPath(10019), .callback = Takes::Callback},
      {.name = "tap", .in = eleven.Tap(), .shows = Shows::None},
      {.name = "dialog closes", .in = eleven.Event("WinDialogClose"), .shows = Shows::None},
      {.name = "another dialog closes", .in = eleven.Event("WinDialogClose"), .shows = Shows::None},
      {.name = "the other guide's task", .in = eleven.Event("OnTaskCompleted", int32_t{10020})},
  }));
  eleven.ExpectEnd(Ends::LeftRunning);
  ASSERT_TRUE(RemoveTask(10019));
  eleven.ExpectEnd(Ends::Completed);

  StartGuide(TwelveTaskGuide::kGuideId, 10020);
  GuideStepRunner twelve(*this, TwelveTaskGuide::kGuideId);
  std::vector<guidetest::GuideStep> steps{
      {.name = "row", .shows = Shows::Rect, .target = RowPath(10020), .callback = Takes::Callback},
      {.name = "tap", .in = twelve.Tap(), .shows = Shows::None}};
  for (int dialog = 1; dialog <= 3; ++dialog) {
    steps.push_back({.name = "dialog " + std::to_string(dialog) + " closes", .in = twelve.Event("WinDialogClose"),
                     .shows = Shows::Rect, .target = RowPath(10020), .callback = Takes::Callback});
    steps.push_back({.name = "tap again", .in = twelve.Tap(), .shows = Shows::None});
  }
  steps.push_back({.name = "the other guide's task", .in = twelve.Event("OnTaskCompleted", int32_t{10019}),
                   .shows = Shows::None});
  ASSERT_TRUE(twelve.Run(steps));
  twelve.ExpectEnd(Ends::LeftRunning);
  // Done while its mask is up: complete, close, no mask left.
  ASSERT_TRUE(twelve.Run({{.name = "last close", .in = twelve.Event("WinDialogClose"), .shows = Shows::Rect}}));
  ASSERT_TRUE(RemoveTask(10020));
  twelve.ExpectEnd(Ends::Completed);
}

}  // namespace
