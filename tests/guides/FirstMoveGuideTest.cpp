// [guides][FirstMoveGuide] The first walk over the real HUD on the current
// map: the talk, the markers loaded from the sample package into room 6 at
// their local places, the cursor on the joystick's handle, the ends (a
// drag on the handle once the cursor is there, a transfer gate, a map
// without room 6) and nothing left behind after Close: no marker, no drag
// listener, no late marker from a load that finished after it.
#include <gtest/gtest.h>

#include "GuideFixture.h"
#include "GuideStepRunner.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "guides/scripts/FirstMoveGuide.h"
#include "ui/controls/SmallControls.h"
#include "ui/pointer/UIDragEventTrigger.h"
#include "ui/windows/WindowFiles.h"
#include "world/MapTransferGate.h"
#include "world/MapTravelSite.h"
#include "world/WinJoyStick.h"

namespace {

using guidetest::Ends;
using guidetest::GuideStepRunner;
using guidetest::GuideTest;

class FirstMoveGuideTest : public GuideTest {
 protected:
  void SetUp() override {
    GuideTest::SetUp();
    if (HasFatalFailure()) return;
    // Room 6 as the map's room loader leaves it under the room holder.
    room_ = engine::SceneObject::Create(FirstMoveGuide::kRoom);
    room_->SetParent(MapTravelSite::Current()->RoomHolder(), false);
    // The joystick window's stick and its handle.
    stickObject_ = engine::SceneObject::Create("Joystick");
    auto* stick = stickObject_->AddComponent<FixedJoystick>();
    engine::SceneObject* handle = engine::SceneObject::Create("Handle");
    handle->SetParent(stickObject_, false);
    stick->handle = engine::Ref<engine::RectTransform>(handle->AddComponent<engine::RectTransform>());
    handle_ = handle;
    WinJoyStick::Joystick = engine::Ref<FixedJoystick>(stick);
  }
  void TearDown() override {
    WinJoyStick::Joystick = {};
    GuideTest::TearDown();
  }
  FirstMoveGuide* StartGuide() {
    AddGuide(FirstMoveGuide::kGuideId, {{3}});
    guides().CheckGuideTrigger();
    return dynamic_cast<FirstMoveGuide*>(Running(FirstMoveGuide::kGuideId));
  }
  // A drag on the handle as the event system delivers it; the number of
  // listeners it reached.
  size_t Drag() {
    auto* trigger = handle_->GetComponent<UIDragEventTrigger>();
    if (!trigger) return 0;
    const size_t listeners = trigger->delegates.size();
    engine::PointerEventData e;
    trigger->OnDrag(e);
    return listeners;
  }
  bool Loaded(FirstMoveGuide* guide) {
    return Pump([guide] { return guide->arrow() && guide->hint() && guide->cursor(); });
  }
  int RoomChildren() const { return room_->childCount(); }

  engine::SceneObject* room_ = nullptr;
  engine::SceneObject* stickObject_ = nullptr;
  engine::SceneObject* handle_ = nullptr;
};

TEST_F(FirstMoveGuideTest, TheMarkersStandAtTheirPlacesAndADragCompletesLeavingNothing) {
  FirstMoveGuide* guide = StartGuide();
  ASSERT_NE(guide, nullptr);
  GuideStepRunner run(*this, FirstMoveGuide::kGuideId);
  ASSERT_TRUE(run.Run({{.name = "the talk", .talk = "-1004542", .pos = engine::Vector2{-50, -120}}}));
  ASSERT_TRUE(Loaded(guide));
  EXPECT_EQ(guide->arrow()->parent(), room_);
  EXPECT_EQ(guide->arrow()->name(), "jiantou(Clone)");
  const engine::Vector3 arrowAt = guide->arrow()->localPosition();
  EXPECT_NEAR(arrowAt.x, 1.1f, 1e-5);
  EXPECT_NEAR(arrowAt.y, 0.1f, 1e-5);
  EXPECT_NEAR(arrowAt.z, -0.16f, 1e-5);
  EXPECT_NEAR(guide->arrow()->localEulerAngles().y, 230.f, 1e-3) << "turned -130 degrees";
  EXPECT_EQ(guide->hint()->parent(), room_);
  const engine::Vector3 hintAt = guide->hint()->localPosition();
  EXPECT_NEAR(hintAt.x, -2.3f, 1e-5);
  EXPECT_NEAR(hintAt.z, -3.1f, 1e-5);
  EXPECT_EQ(guide->cursor()->parent(), handle_);
  EXPECT_EQ(Drag(), 1u);
  run.ExpectEnd(Ends::Completed);
  Settle(2);
  EXPECT_EQ(RoomChildren(), 0) << "the markers are gone";
  EXPECT_EQ(handle_->childCount(), 0) << "the cursor is gone";
  EXPECT_EQ(Drag(), 0u) << "a later drag reaches nothing";
  EXPECT_EQ(Completions(FirstMoveGuide::kGuideId), 1);
}

TEST_F(FirstMoveGuideTest, ADragBeforeTheCursorHasLoadedDoesNotCompleteAGateDoes) {
  FirstMoveGuide* guide = StartGuide();
  ASSERT_NE(guide, nullptr);
  GuideStepRunner run(*this, FirstMoveGuide::kGuideId);
  ASSERT_EQ(guide->cursor(), nullptr);
  EXPECT_EQ(Drag(), 0u);
  run.ExpectEnd(Ends::LeftRunning);
  Messenger::Broadcast(MapTransferGate::kEnterEvent);
  run.ExpectEnd(Ends::Completed);
}

TEST_F(FirstMoveGuideTest, ALoadFinishingAfterCloseLeavesNoMarker) {
  FirstMoveGuide* guide = StartGuide();
  ASSERT_NE(guide, nullptr);
  ASSERT_EQ(guide->arrow(), nullptr) << "the loads are still on their way";
  guide->Close();
  Settle(10);
  EXPECT_EQ(RoomChildren(), 0);
  EXPECT_EQ(handle_->childCount(), 0);
  EXPECT_EQ(Drag(), 0u);
}

TEST_F(FirstMoveGuideTest, WithoutRoom6ItCountsAsDoneAtOnce) {
  engine::DestroyImmediate(room_);
  room_ = nullptr;
  StartGuide();
  GuideStepRunner run(*this, FirstMoveGuide::kGuideId);
  run.ExpectEnd(Ends::Completed);
}

TEST_F(FirstMoveGuideTest, AnotherWindowAboveTheHudDelaysItUntilTheHudIsOnTop) {
  manager().CreateWindow(BundlePath::task_ui, MainWinFile::TaskPanel, "WinTaskPanel")->Open();
  ASSERT_TRUE(Pump([] { return WinTaskPanel::Opened() != nullptr; }));
  FirstMoveGuide* guide = StartGuide();
  ASSERT_NE(guide, nullptr);
  GuideStepRunner run(*this, FirstMoveGuide::kGuideId);
  Wait(2);
  EXPECT_EQ(run.window(), nullptr) << "nothing shows under the other window";
  manager().CloseWindow(WinTaskPanel::Opened());
  ASSERT_TRUE(run.Run({{.name = "the talk", .talk = "-1004542"}}));
}

}  // namespace
