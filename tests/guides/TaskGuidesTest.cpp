// [guides][TaskRowGuides][ThirdTaskGuide] The task guides' scripts over the
// real HUD tracker: each step's target and display, the row's tap going to
// the real row, the mask staying over the walk until the NPC dialog opens
// (the story guides' too), the capture stretch of guide 42 through the real
// capture window, and the task's completion closing a guide at any step
// with no mask left.
#include <gtest/gtest.h>

#include "GuideFixture.h"
#include "StoryWindows.h"
#include "guides/scripts/StoryTaskGuides.h"
#include "guides/scripts/TaskRowGuides.h"
#include "model/TaskManager.h"
#include "model/User.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"
#include "pets/capture/WinCapturePet.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "ui/pointer/UIPointerEventTrigger.h"
#include "ui/windows/WindowFiles.h"

namespace {

using guidetest::GuideTest;

class TaskGuidesTest : public GuideTest {
 protected:
  TaskGuidesTest() { held_ = {10021, 10008, 10017, 10019}; }

  // Starts guide `id` by a pass and waits until it points.
  WinGuide* Pointing(int32_t id, int32_t task) {
    AddGuide(id, {{5, task}});
    guides().CheckGuideTrigger();
    if (!Pump([id] { return Window(id) && Window(id)->currEventTrigger; })) return nullptr;
    return Window(id);
  }
  // What the window shows now: "rect <target>", "circle <target>", "none".
  static std::string Display(WinGuide* win) {
    if (!win || !win->forceGuide->activeSelf()) return "none";
    const bool rect = win->RectGuideMask->activeSelf();
    return std::string(rect ? "rect " : "circle ") + (win->currEventTrigger ? "waiting" : "tapped");
  }
  bool TapHole(WinGuide* win) {
    Wait(1.2);
    return Driver().Tap(win->RectangleRrCircle ? win->RectGuideMask.get() : win->forceGudieMask.get());
  }
  bool Remove(int32_t task) {
    Pb::Task_TasksStateRemoved_Notify removal;
    auto* entry = removal.add_tasktasksstateremovednotify();
    entry->set_key(task);
    entry->mutable_value()->set_id(task);
    return PushUntilView(PbID::ToUInt(PbID::Message::TaskTaskStateRemoved), removal, "RecTaskStateRemoved");
  }
  // A row tap the tracker's row takes: counted on the real row's trigger.
  int rowTaps_ = 0;
  void CountRowTaps(int32_t task) {
    auto* trigger = Row(task)->GetComponent<UIPointerEventTrigger>();
    ASSERT_NE(trigger, nullptr);
    trigger->AddClickListener(UIPointerCallback([this](engine::PointerEventData&) { ++rowTaps_; }));
  }
};

TEST_F(TaskGuidesTest, ThirteenMasksTheRowThenLetsTheTapWalkAndKeepsTheMaskOverTheWalk) {
  WinGuide* win = Pointing(ThirteenTaskGuide::kGuideId, 10021);
  ASSERT_NE(win, nullptr);
  EXPECT_EQ(Running(49)->window(), win);
  EXPECT_FALSE(WinTask::isOpenTaskGuideHand) << "the tracker's own hand is off while the guide points";
  EXPECT_EQ(Display(win), "rect waiting");
  // The hole sits on the row, as wide as the row and 10 taller.
  auto* row = Row(10021)->GetComponent<engine::RectTransform>();
  auto* hole = win->RectGuideMask->GetComponent<engine::RectTransform>();
  Wait(1.2);
  EXPECT_FLOAT_EQ(hole->sizeDelta().x, row->rect().width);
  EXPECT_FLOAT_EQ(hole->sizeDelta().y, row->rect().height + 10);
  CountRowTaps(10021);
  ASSERT_TRUE(TapHole(win));
  EXPECT_EQ(rowTaps_, 1) << "the tap reached the real row";
  // The talk NPC is nowhere on this map: no walk and no dialog; the mask
  // stays, its hole tapped.
  Settle(3);
  EXPECT_EQ(Display(win), "rect tapped");
  EXPECT_NE(Running(49), nullptr) << "the guide waits for its task";
  ASSERT_TRUE(Remove(10021));
  Settle(3);
  EXPECT_EQ(Running(49), nullptr);
  EXPECT_EQ(manager().IndependentUI->FindChild("Guide"), nullptr);
  EXPECT_FALSE(WinTask::isOpenTaskGuideHand) << "the tracker's own hand stays off after the guide";
  EXPECT_EQ(Completions(49), 1);
}

// The row is there but not shown (the tracker's task panel hidden, as the
// team tab hides it): the guide points at it all the same.
TEST_F(TaskGuidesTest, ARowGuidePointsAtItsRowWhileTheTrackerHidesIt) {
  engine::SceneObject* panel = WinTask::_Instance->gameObject()->Find("MasterControl/ControlChildObj/TaskPanel");
  ASSERT_NE(panel, nullptr);
  panel->SetActive(false);
  WinGuide* win = Pointing(ThirteenTaskGuide::kGuideId, 10021);
  ASSERT_NE(win, nullptr);
  EXPECT_FALSE(Row(10021)->activeInHierarchy());
  EXPECT_EQ(Running(49)->pointed(), Row(10021));
  EXPECT_EQ(Display(win), "rect waiting");
}

TEST_F(TaskGuidesTest, TenthPointsAfterEachOfTheFirstTwoDialogsOnly) {
  WinGuide* win = Pointing(TenthTaskGuide::kGuideId, 10008);
  ASSERT_NE(win, nullptr);
  auto* guide = static_cast<TenthTaskGuide*>(Running(46));
  for (int pointing = 1; pointing <= 3; ++pointing) {
    ASSERT_TRUE(Pump([&] { return guide->pointings() == pointing && win->currEventTrigger; })) << pointing;
    ASSERT_TRUE(TapHole(win)) << pointing;
    Settle(2);
    Messenger::Broadcast("WinDialogClose");
    Settle(3);
  }
  // A fourth dialog close brings nothing more.
  Messenger::Broadcast("WinDialogClose");
  Settle(5);
  EXPECT_EQ(guide->pointings(), 3);
  EXPECT_FALSE(win->currEventTrigger);
  ASSERT_TRUE(Remove(10008));
  Settle(3);
  EXPECT_EQ(Running(46), nullptr);
  EXPECT_EQ(Completions(46), 1);
}

TEST_F(TaskGuidesTest, SixthHidesForTheBattleAndGoesBackToTheRowAfterIt) {
  WinGuide* win = Pointing(SixthTaskGuide::kGuideId, 10017);
  ASSERT_NE(win, nullptr);
  Messenger::Broadcast("CreatBattle");
  EXPECT_EQ(Display(win), "none");
  // A battle end before the capture window pointed leads nowhere yet.
  Messenger::Broadcast("BattleFinishNotify", int32_t{2}, false);
  Settle(10);
  EXPECT_EQ(Display(win), "none");
  EXPECT_NE(Running(42), nullptr);
  // Done at any step: complete, close, nothing left on the screen.
  ASSERT_TRUE(Remove(10017));
  Settle(3);
  EXPECT_EQ(Running(42), nullptr);
  EXPECT_EQ(manager().IndependentUI->FindChild("Guide"), nullptr);
  EXPECT_EQ(Completions(42), 1);
}

TEST_F(TaskGuidesTest, SixthPointsAtTheSuperBallThenTheThrowAndTalksAfterTheCapture) {
  if (!engine::ComponentRegistry::Find("WinCapturePet")) WinCapturePet::Register();
  WinGuide* win = Pointing(SixthTaskGuide::kGuideId, 10017);
  ASSERT_NE(win, nullptr);
  GuideBase* guide = Running(42);
  Messenger::Broadcast("CreatBattle");
  EXPECT_EQ(Display(win), "none");
  // The capture course opens the real capture window on its sample template.
  manager().CreateWindow(BundlePath::battle_ui, MainWinFile::capture, "WinCapturePet")->SetShowCoverBack(false).Open();
  ASSERT_TRUE(Pump([&] { return guide->pointed() && guide->pointed()->name() == "superball"; }));
  MainWin* capture = manager().GetWindow("WinCapturePet");
  ASSERT_NE(capture, nullptr);
  EXPECT_EQ(guide->pointed(), capture->gameObject()->Find(SixthTaskGuide::kSuperballPath));
  EXPECT_EQ(Display(win), "circle waiting");
  EXPECT_TRUE(win->talk->activeSelf());
  EXPECT_EQ(win->talk->GetComponent<engine::RectTransform>()->anchoredPosition(), (engine::Vector2{0, -127}));
  // The super ball's tap goes to the window's own button, then the throw.
  ASSERT_TRUE(TapHole(win));
  ASSERT_TRUE(Pump([&] { return guide->pointed() == capture->gameObject()->Find(SixthTaskGuide::kBallPath); }));
  EXPECT_EQ(Display(win), "circle waiting");
  EXPECT_EQ(win->talk->GetComponent<engine::RectTransform>()->anchoredPosition(), (engine::Vector2{249, -127}));
  ASSERT_TRUE(TapHole(win));
  Settle(2);
  EXPECT_EQ(Display(win), "none") << "the throw is the player's own";
  // A capture: its talk for 2 s.
  Messenger::Broadcast("PetCaptrueSuccess");
  EXPECT_TRUE(win->talk->activeSelf());
  Wait(1.5);
  EXPECT_TRUE(win->talk->activeSelf());
  Wait(0.7);
  EXPECT_FALSE(win->talk->activeSelf());
  // The battle's end, whatever its outcome, brings the row back.
  manager().CloseWindow(capture);
  Messenger::Broadcast("BattleFinishNotify", int32_t{2}, false);
  ASSERT_TRUE(Pump([&] { return Display(win) == "rect waiting"; }));
  EXPECT_EQ(guide->pointed(), Row(10017));
  ASSERT_TRUE(Remove(10017));
  Settle(3);
  EXPECT_EQ(Running(42), nullptr);
  EXPECT_EQ(manager().IndependentUI->FindChild("Guide"), nullptr);
  EXPECT_EQ(Completions(42), 1);
}

// The row's mask lifts once the talk's dialog is open, and only then: the
// walk's end or the row's end leaves it; the guide waits on for its task.
// So for the task-row script and for a story guide on it.
TEST_F(TaskGuidesTest, TheRowMaskLiftsOnTheDialogOnly) {
  ASSERT_TRUE(guidetest::StoryWindows::Prepare(persistentFolder().parent_path()));
  struct Case {
    std::string name;
    std::function<void()> lift;
    std::string shows;
  };
  const std::vector<std::pair<int32_t, int32_t>> guides{{ThirteenTaskGuide::kGuideId, 10021},
                                                        {ElevenTaskGuide::kGuideId, 10019}};
  for (const auto& [id, task] : guides) {
    const std::vector<Case> cases{
        {"the NPC dialog opens",
         [this] {
           manager().CreateWindow(guidetest::StoryWindows::kBundle, "Dialog", "WinNpcDialog")->SetShowCoverBack(false).Open();
           ASSERT_TRUE(Pump([this] { return manager().GetWindow("WinNpcDialog") != nullptr; }));
         },
         "none"},
        {"the walk ends", [] { Messenger::Broadcast(Messenger::EventName(GlobalEvent_Type::寻路_结束), true); },
         "rect waiting"},
        {"the row goes", [task = task] { engine::DestroyImmediate(Row(task)); }, "rect waiting"},
    };
    for (const auto& [name, lift, shows] : cases) {
      SCOPED_TRACE("guide " + std::to_string(id) + ": " + name);
      WinGuide* win = Pointing(id, task);
      ASSERT_NE(win, nullptr);
      ASSERT_EQ(Display(win), "rect waiting");
      lift();
      Settle(3);
      EXPECT_EQ(Display(win), shows);
      EXPECT_NE(Running(id), nullptr);
      // Ready for the next case (the row's end comes last): no guide, no
      // dialog.
      Running(id)->Close();
      if (MainWin* dialog = manager().GetWindow("WinNpcDialog")) manager().CloseWindow(dialog);
      Settle(3);
    }
  }
}

TEST_F(TaskGuidesTest, ARowGuideWhoseTaskIsNotHeldWaitsForItsRow) {
  AddGuide(ThirteenTaskGuide::kGuideId, {{3}});  // due, but 10021 is dropped without a report
  Model::User::Me->m_TaskManager->RemoveTask(10021);
  WinTask::_Instance->InitTaskShow();
  Settle(3);
  ASSERT_EQ(Row(10021), nullptr);
  guides().CheckGuideTrigger();
  Settle(30);
  ASSERT_NE(Running(49), nullptr);
  EXPECT_EQ(Row(10021), nullptr);
  EXPECT_EQ(log().Count("引导49等待的目标消失"), 0u);
  EXPECT_EQ(Completions(49), 0);
}

}  // namespace
