// The ring reward boxes: when a box is reached (before and after the ring is
// taken), its label and picture, its red point and what a tap opens.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "model/TaskStates.h"
#include "protocol/task/task.pb.h"
#include "tasks/TaskWindowsFixture.h"
#include "ui/localization/Localization.h"
#include "ui/redpoint/RPPListener.h"

namespace {

using Base = Model::TaskRingBaseState;

// Fixture that builds a reward box by hand instead of through the task window. Ring puts the ring
// into the user's model and Box then creates the component, in that order, so the first draw finds
// the ring. CloseAll ends a case by removing the host window and the flop window a tap may have
// opened.
class RunRewardBoxTest : public taskwindows::TaskWindowsTest {
 protected:
  // Replaces the whole ring state. Just goal 1 gets an entry, so freeFlips concerns box 1, and box
  // 3 is drawn without a goal of its own.
  void Ring(Base::RunState state, int32_t step, int32_t freeFlips) {
    auto ring = std::make_shared<Model::TaskRingState>(Pb::TaskRingState());
    ring->baseState = std::make_shared<Base>(Pb::TaskRingBaseState());
    ring->baseState->RunTaskState = state;
    ring->baseState->CurrentStep = step;
    auto goal = std::make_shared<Model::TaskRingGoalState>(Pb::TaskRingGoalState());
    goal->ID = 1;
    goal->ResidualCount = freeFlips;
    ring->GoalStateDic[1] = goal;
    Model::User::Me->m_TaskRingStateData = ring;
  }
  // A box as the task window makes one: a copy of its box template under an
  // open window, with the component added and its goal set.
  RunRewardBoxGrid* Box(int32_t id) {
    MainWin* host = Open("TaskRunBtns", "TaskRunBtns");
    EXPECT_NE(host, nullptr);
    // EXPECT does not leave the function, and ASSERT cannot be used in one that returns a value,
    // so the null host is handled here and the caller asserts on the result.
    if (!host) return nullptr;
    engine::SceneObject* item = engine::SceneObject::Create("item", host->gameObject());
    item->AddComponent<engine::RectTransform>()->SetSizeDelta({120, 120});
    engine::SceneObject* button = engine::SceneObject::Create("Button", item);
    button->AddComponent<engine::RectTransform>()->SetSizeDelta({120, 120});
    button->AddComponent<engine::Image>();
    engine::SceneObject* label = engine::SceneObject::Create("Text", button);
    label->AddComponent<engine::RectTransform>();
    label->AddComponent<engine::Text>();
    engine::SceneObject* dot = engine::SceneObject::Create("RedPoint", item);
    dot->AddComponent<engine::RectTransform>();
    // Added once the children are in place, so the component can find Button, Text and RedPoint
    // under its item.
    auto* box = dynamic_cast<RunRewardBoxGrid*>(item->AddComponent(RunRewardBoxGrid::kClassName));
    // The id decides which steps the box stands for, so it is set before ShowInit draws: box 1
    // stands for 50 steps and box 3 for 150.
    box->id = id;
    box->ShowInit();
    StepFor(1.2);  // the red-point pass
    return box;
  }
  // Works after either outcome of a tap, since a window that is not open is skipped. Waiting until
  // neither is listed keeps a flop window from one case out of the next one's check.
  void CloseAll() {
    for (const char* type : {"TaskRunBtns", "WinRunTaskFlop"})
      if (MainWin* win = Windows().GetWindow(type)) win->Close();
    Pump([] { return Listed("TaskRunBtns") == nullptr && Listed("WinRunTaskFlop") == nullptr; });
  }
};

TEST_F(RunRewardBoxTest, ABoxIsReachedAtItsStepsBeforeTheRingIsTakenAndPastThemAfter) {
  struct Case {
    Base::RunState state;
    int32_t step;
    int32_t freeFlips;
    bool reached;
    bool dot;
  };
  const Case cases[] = {
      {Base::未领取, 50, 1, true, true},    // not taken: 50 reaches box 1
      {Base::未领取, 49, 1, false, false},
      {Base::领取, 50, 1, false, false},    // taken: 51 needed
      {Base::领取, 51, 1, true, true},
      {Base::领取, 51, 0, true, false},     // reached without flips: no dot, still opens
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    Ring(c.state, c.step, c.freeFlips);
    RunRewardBoxGrid* box = Box(1);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Reached(), c.reached);
    // The dot needs a free flip as well as a reached box, so it is checked apart from Reached().
    EXPECT_EQ(box->gameObject()->Find("RedPoint")->activeSelf(), c.dot);
    ASSERT_TRUE(Tap(box->boxBtn.get()));
    if (c.reached) {
      EXPECT_TRUE(Pump([] { return Windows().GetWindow("WinRunTaskFlop") != nullptr; }));
      auto* flop = dynamic_cast<WinRunTaskFlop*>(Windows().GetWindow("WinRunTaskFlop"));
      ASSERT_NE(flop, nullptr);
      EXPECT_EQ(flop->id, 1);
    } else {
      StepFor(0.2);
      // The tip names the box's own threshold of 50, not the step the ring has got to.
      EXPECT_EQ(Tips().back(), Localization::StrFormat("-300809", 50));
      EXPECT_EQ(Windows().GetWindow("WinRunTaskFlop"), nullptr);
    }
    CloseAll();
  }
}

TEST_F(RunRewardBoxTest, TheLabelNamesTheBoxsStepsAndThePictureIsTheOpenedChestEitherWay) {
  Ring(Base::未领取, 0, 1);
  RunRewardBoxGrid* box = Box(3);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->desc->text(), Localization::StrFormat("-100711", 150));
  auto* picture = box->boxBtn->GetComponent<engine::Image>();
  ASSERT_TRUE(Pump([&] { return picture->sprite() != nullptr; }));
  // The ring stands at step 0, far from the 150 this box needs, and the picture is the opened
  // chest all the same.
  EXPECT_EQ(picture->sprite()->name(), "box_opened");
  // A ring notice moves the box along: now it is reached.
  Pb::Task_RingBaseStateChanged_Notify notice;
  // The ring stays not taken, so step 150 itself is enough for box 3; a taken ring would need 151.
  notice.mutable_basestate()->set_state(Base::未领取);
  notice.mutable_basestate()->set_step(150);
  server_->SendMessage(ClientType::Game, PbID::Message::TaskRingBaseStateChanged, notice);
  // The notice travels through the fake server, so the test waits until the box has the new step
  // in rank before asking whether it is reached.
  ASSERT_TRUE(Pump([&] { return box->rank == 150; }));
  EXPECT_TRUE(box->Reached());
  EXPECT_EQ(box->desc->text(), Localization::StrFormat("-100711", 150));
  CloseAll();
}

}  // namespace
