// The black transition mask and the help bubble: self-closing windows.

#include <gtest/gtest.h>

#include <any>
#include <vector>

#include "TipsTestSupport.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "net/Messenger.h"
#include "ui/popups/RegisterPopupWindows.h"
#include "ui/popups/WinBlackTransitionMask.h"
#include "ui/popups/WinBubbleComponent.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"

namespace {

using Layer = WindowManager::WindowLayer;
using tipstest::TipsTest;

// Replaces the mask's clean-up with a counter, and gathers the opener's callbacks with their times
// so that tests can compare them with the timeline.
class PopupWindowTest : public TipsTest {
 protected:
  void SetUp() override {
    TipsTest::SetUp();
    RegisterPopupWindows();
    WinBlackTransitionMask::doGC = [this] { ++gcRuns; };
  }
  void TearDown() override {
    // doGC is static and its lambda holds this fixture, so it must be cleared before the fixture
    // goes away.
    WinBlackTransitionMask::doGC = nullptr;
    TipsTest::TearDown();
  }

  // One run of the mask's confirm callback: the engine time at which it came and the flag it was
  // passed.
  struct Call {
    double at;
    bool autoNav;
  };

  // Opens the mask as a transfer does; `calls` gets the opener's callbacks.
  std::shared_ptr<WindowManager::WindowInfo> OpenMask(std::any param, bool withCallback) {
    auto info = manager().CreateWindow(BundlePath::teleport_ui, MainWinFile::BlackTransitionMask,
                                       "WinBlackTransitionMask");
    // Parameters and layer are set on the record before Open, because the window reads them while
    // it is being created.
    info->SetLayer(Layer::IndependentUI).SetShowCoverBack(false).SetParam(std::move(param));
    if (withCallback)
      info->SetOpenWindowCallBack(WindowManager::Winopencallback([this](MainWin* win) {
        // The window does not exist until its bundle has loaded, so the callback is attached from
        // the open callback. Attaching it after OpenMask returned could be too late for a mask
        // that starts black, which calls back in its first frame.
        static_cast<WinBlackTransitionMask*>(win)->_ConfirmCallback =
            WinBlackTransitionMask::ConfirmCallBack([this](bool autoNav) {
              calls.push_back({engine::Time::time(), autoNav});
            });
      }));
    info->Open();
    EXPECT_TRUE(StepUntil([&] { return info->Win() != nullptr; }));
    return info;
  }
  // Steps until the mask has had its first frame; the time of that frame.
  double FirstFrame(WinBlackTransitionMask* mask) {
    while (mask->startFrame == 0) Step();
    // startFrame stays 0 until that frame has run. If it is already set on entry, no step is made
    // and the current time is returned.
    return engine::Time::time();
  }

  std::vector<Call> calls;
  int gcRuns = 0;
};

// Walks the whole timeline, measured from the first frame: callback at 0.6 s, still fully black at
// 0.9 s, lifting at 1.25 s, closed just after 1.5 s.
TEST_F(PopupWindowTest, MaskFadesToBlackCallsBackOnceAtTheDarkestMomentAndCloses) {
  auto info = OpenMask(std::vector<std::any>{false}, true);
  auto* mask = dynamic_cast<WinBlackTransitionMask*>(info->Win());
  ASSERT_NE(mask, nullptr);
  engine::Ref<engine::SceneObject> object(mask->gameObject());
  EXPECT_EQ(object->parent(), layer(Layer::IndependentUI));
  const double first = FirstFrame(mask);
  Step();
  EXPECT_EQ(gcRuns, 1) << "the clean-up on the frame after the first";
  StepTo(first, 0.5);
  EXPECT_TRUE(calls.empty());
  // Goes one frame plus a millisecond beyond 0.6 s in single-frame steps, so the callback is sure
  // to have come despite rounding of the frame times.
  StepTo(first, 0.6 + kFrameSeconds + 1e-3, kFrameSeconds);
  // The timeline counts the first frame's time too: 0.6 s after the first
  // frame began, within one frame.
  ASSERT_EQ(calls.size(), 1u);
  // The accepted span is one frame wide. With frames of 0.02 s, for instance, it would run from
  // first + 0.58 to first + 0.60, with 1e-6 for rounding.
  EXPECT_GE(calls[0].at, first - kFrameSeconds + 0.6 - 1e-6);
  EXPECT_LE(calls[0].at, first + 0.6 + 1e-6);
  EXPECT_FALSE(calls[0].autoNav);
  StepTo(first, 0.9);
  EXPECT_EQ(mask->_canvasGroup->alpha(), 1.0f) << "black";
  StepTo(first, 1.25);
  EXPECT_GT(mask->_canvasGroup->alpha(), 0.5f) << "lifting to half";
  EXPECT_LT(mask->_canvasGroup->alpha(), 1.0f);
  StepTo(first, 1.45);
  // Alive at 1.45 s and gone by 1.6 s: the two checks enclose the closing time without depending
  // on the exact frame.
  ASSERT_TRUE(object);
  StepTo(first, 1.6);
  EXPECT_FALSE(object) << "closed just after 1.5 s";
  EXPECT_TRUE(manager()._winInfoList.empty());
  EXPECT_EQ(calls.size(), 1u);
  EXPECT_EQ(gcRuns, 1);
}

// The short form of the timeline: there is no fade, the callback comes in the first frame, and the
// mask closes after 0.5 s.
TEST_F(PopupWindowTest, MaskStartingBlackCallsBackAtOnceStaysBlackAndClosesHalfASecondLater) {
  auto info = OpenMask(std::vector<std::any>{true, true}, true);
  auto* mask = dynamic_cast<WinBlackTransitionMask*>(info->Win());
  engine::Ref<engine::SceneObject> object(mask->gameObject());
  const double first = FirstFrame(mask);
  ASSERT_EQ(calls.size(), 1u) << "within the first frame";
  EXPECT_TRUE(calls[0].autoNav);
  // The Ref is tested on every pass because mask dangles once the object is destroyed. The limit
  // of one second ends the loop if the mask fails to close.
  while (object && engine::Time::time() < first + 1) {
    EXPECT_EQ(mask->_canvasGroup->alpha(), 1.0f) << "never half-transparent";
    Step();
  }
  EXPECT_FALSE(object);
  EXPECT_GT(engine::Time::time(), first + 0.5);
  // Allows three frames for the closing and for the step in which the loop notices it.
  EXPECT_LT(engine::Time::time(), first + 0.5 + 3 * kFrameSeconds);
  EXPECT_EQ(calls.size(), 1u);
}

// An empty any leaves both flags false, so the mask takes the long timeline and is gone by 1.6 s,
// even with nobody to call back.
TEST_F(PopupWindowTest, MaskWithoutCallbackOrParameterStillRunsAndCloses) {
  auto info = OpenMask({}, false);
  auto* mask = dynamic_cast<WinBlackTransitionMask*>(info->Win());
  EXPECT_FALSE(mask->_isAutoNavigate);
  EXPECT_FALSE(mask->_isStartBlack);
  engine::Ref<engine::SceneObject> object(mask->gameObject());
  const double first = FirstFrame(mask);
  StepTo(first, 1.6);
  EXPECT_FALSE(object);
}

class BubbleTest : public PopupWindowTest {
 protected:
  WinBubbleComponent* OpenBubble() {
    auto info = manager().CreateWindow(BundlePath::task_ui, MainWinFile::BubbleComponent, "WinBubbleComponent");
    // The text is wrapped in std::string explicitly; a bare literal would be stored in the any as
    // const char*, and a cast to std::string would then fail.
    info->SetShowCoverBack(false).SetParam(
        std::vector<std::any>{std::string("长按可查看详情"), engine::Vector3(300, 700, 0)});
    info->Open();
    EXPECT_TRUE(StepUntil([&] { return info->Win() != nullptr; }));
    // One more frame after the window exists, so that the bubble has been updated before its text
    // and position are read.
    Step();
    return dynamic_cast<WinBubbleComponent*>(info->Win());
  }
};

// Taps the bubble at 2 s, well before it would close by itself, then runs on to 6 s. The automatic
// close due at about 5 s must not announce a second closing.
TEST_F(BubbleTest, BubbleShowsItsTextAtThePlaceAndClosesWhenTappedPendingCloseDoesNothingMore) {
  WinBubbleComponent* bubble = OpenBubble();
  ASSERT_NE(bubble, nullptr);
  engine::Ref<engine::SceneObject> object(bubble->gameObject());
  EXPECT_EQ(bubble->info_text->text(), "长按可查看详情");
  const engine::Vector3 at = bubble->bg->position();
  EXPECT_NEAR(at.x, 300, 1e-3);
  EXPECT_NEAR(at.y, 700, 1e-3);

  const double start = engine::Time::time();
  StepTo(start, 2);
  ASSERT_TRUE(object);
  // Counted from here on, so the single expected event can only come from the tap or the later
  // timer.
  int closes = 0;
  Messenger::Listener listener;
  listener.AddListener<MainWin*>(MainWin::kWinCloseEvent, Messenger::Callback<MainWin*>([&](MainWin*) { ++closes; }));
  // The path leads to the text inside the bubble, so a tap on the content closes it; no separate
  // close button is needed.
  EXPECT_TRUE(ui().Tap(object->GetPath() + "/bg/list/text"));
  Step();
  EXPECT_FALSE(object);
  StepTo(start, 6);
  EXPECT_EQ(closes, 1);
  // The callback captures closes by reference and must not outlive it.
  listener.RemoveAllListener();
}

// The limits of 4.9 s and 5.05 s leave more room below than above, because start is read a little
// after the bubble appeared and its five seconds may already be running.
TEST_F(BubbleTest, BubbleClosesByItselfAfterFiveSeconds) {
  WinBubbleComponent* bubble = OpenBubble();
  engine::Ref<engine::SceneObject> object(bubble->gameObject());
  const double start = engine::Time::time();
  StepTo(start, 4.9);
  EXPECT_TRUE(object);
  StepTo(start, 5.05);
  EXPECT_FALSE(object);
  EXPECT_TRUE(manager()._winInfoList.empty());
}

}  // namespace
