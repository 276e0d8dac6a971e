/*
 * Guides the first draw, the first capture and the super ball, each driven by window events. The
 * draw guide moves its hand from the draw button to the back button once the reward window is
 * destroyed. The two capture guides share a base that waits until the capture window has the
 * focus, opens the guide's window and calls the subclass's GuideWinOpen. Their Done methods
 * complete before closing, while a capture guide whose ball is missing closes unreported.
 */
#include "guides/scripts/DrawAndCaptureGuides.h"

#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/PointerEventData.h"
#include "guides/GuideBaseListen.h"
#include "guides/WinGuide.h"
#include "guides/scripts/FeatureGuideKit.h"
#include "pets/capture/WinCapturePet.h"
#include "shop/gacha/WinGashapon.h"
#include "shop/gacha/WinGashaponRewardShow.h"
#include "ui/localization/Localization.h"
#include "ui/windows/MainWin.h"
#include "ui/windows/WindowManager.h"

namespace {

// An id without a translation is shown as the id itself, so the talk is never empty for want of a
// text.
std::string DrawGuideText(const char* id) { return Localization::GetString(id).value_or(id); }

}  // namespace

// --- The first draw ---

void FirstGashponGuide::Start() {
  GuideBase::Start();
  if (closed()) return;
  // Each start event begins the wait again, which gives a guide that found the window behind
  // another one a further chance.
  Listen(WinGashapon::kStartEvent, "WaitWindowOpen", [this] { Restart("WaiteForGashaponWin", WaiteForGashaponWin()); });
  // Heard from the start, so leaving the draw window counts as done at whatever step the guide
  // stands, even without a draw.
  Listen(WinGashapon::kCloseEvent, "WaitWinClose", [this] { Done(); });
}

engine::Routine FirstGashponGuide::WaiteForGashaponWin() {
  for (;;) {
    winGashapon = engine::Ref<MainWin>(FeatureGuideKit::Opened("WinGashapon"));
    if (winGashapon) break;
    co_await engine::NextFrame{};
  }
  // Behind another window: the next "GashponStart" looks again.
  if (!FeatureGuideKit::Focused(winGashapon.get()) || !OpenWindow()) co_return;
  GuideWinOpen();
}

void FirstGashponGuide::GuideWinOpen() {
  // Marked before the button is looked up, so the mark is set even if the button is missing.
  FeatureGuideKit::MarkForPlayer(kMark);
  engine::SceneObject* single = FeatureGuideKit::Under(winGashapon.get(), "Single");
  if (!single) {
    Done();
    return;
  }
  if (WinGuide* win = window()) win->HideMask();
  // The draw spends currency: never tapped on the player's behalf.
  PointAt(single, "-1004533", {249, -127}, [this](engine::PointerEventData& e) { ClickBall(e); }, Mark::Hand);
}

void FirstGashponGuide::ClickBall(engine::PointerEventData&) {
  // Only the tap starts this listener, so a reward window destroyed earlier does not move the hand
  // to the back button.
  Listen(WinGashaponRewardShow::kDestroyEvent, "WaitRewardClose", [this] { WaitRewardClose(); });
}

void FirstGashponGuide::WaitRewardClose() {
  engine::SceneObject* back = FeatureGuideKit::Under(winGashapon.get(), "Back");
  if (!back) {
    Done();
    return;
  }
  PointAt(back, "-1004524", {-232, 169}, [this](engine::PointerEventData& e) { ClickBack(e); }, Mark::Hand);
}

void FirstGashponGuide::ClickBack(engine::PointerEventData&) { Done(); }

void FirstGashponGuide::Done() {
  Complete();
  Close();
}

// --- The first capture ---

void CaptureWindowGuide::Start() {
  GuideBase::Start();
  if (closed()) return;
  Listen(WindowManager::kFocusChangedEvent, "WaitWindowOpen", [this] { WaitWindowOpen(); });
}

void CaptureWindowGuide::WaitWindowOpen() {
  // This name is both a field and a window class. Alone it means the field; before "::", as in
  // WinCapturePet::kSuccessEvent, C++ looks only for types and namespaces and so finds the class.
  WinCapturePet = engine::Ref<MainWin>(FeatureGuideKit::Opened("WinCapturePet"));
  if (!FeatureGuideKit::Focused(WinCapturePet.get())) return;
  // Dropped before anything opens, so later focus changes cannot open the guide's window a second
  // time.
  Unlisten("WaitWindowOpen");
  if (!OpenWindow()) {
    Close();
    return;
  }
  GuideWinOpen();
}

void FirstCaptureGuide::Start() {
  CaptureWindowGuide::Start();
  if (closed()) return;
  // Added after the base Start and its closed check; the capture window's finish then ends the
  // guide as done whether or not the ball was ever pointed at.
  Listen(WinCapturePet::kFinishCloseEvent, "WaitWinCaptureClose", [this] { Done(); });
}

void FirstCaptureGuide::GuideWinOpen() {
  engine::SceneObject* ball = FeatureGuideKit::Under(WinCapturePet.get(), "offset/bottom/shot/ball");
  if (!ball) {
    Close();
    return;
  }
  if (WinGuide* win = window()) win->HideMask();
  // The throw is the button's own; the guide only shows where it is.
  PointAt(ball, "-1004526", {249, -127}, [](engine::PointerEventData&) {}, Mark::Hand);
  Listen(WinCapturePet::kSuccessEvent, "CaptureBeginDrag", [this] { CaptureBeginDrag(); });
  Restart("WaitHideHandTip", WaitHideHandTip());
}

// Only the hint goes after 3 s. The guide stays open and keeps listening for the capture's
// success.
engine::Routine FirstCaptureGuide::WaitHideHandTip() {
  static const engine::WaitForSeconds shown{3};
  co_await shown;
  if (WinGuide* win = window()) {
    win->HideHand();
    win->HideTalk();
  }
}

// Runs on the success event, despite its name: the hint is replaced by a closing talk, and a
// success at 10 s ends the guide at 12 s.
void FirstCaptureGuide::CaptureBeginDrag() {
  if (WinGuide* win = window()) {
    win->HideAll(false);
    win->HideMask();
    win->HideHand();
    win->ShowTalk({249, -127}, DrawGuideText("-1004527"), false);
  }
  Restart("ShowTalkAndHand", ShowTalkAndHand());
}

engine::Routine FirstCaptureGuide::ShowTalkAndHand() {
  static const engine::WaitForSeconds last{2};
  co_await last;
  Done();
}

void FirstCaptureGuide::Done() {
  Complete();
  Close();
}

// --- The super ball ---

void UseSuperballGuid::GuideWinOpen() {
  engine::SceneObject* ball = FeatureGuideKit::Under(WinCapturePet.get(), "offset/bottom/superball");
  if (!ball) {
    Close();
    return;
  }
  PointAt(ball, "-1004583", {0, -127}, [this](engine::PointerEventData& e) { ClickJoystickBtn(e); }, Mark::Hand);
  // The event reports every window's closing, so WindowClosed has to pick out the capture window.
  Listen<MainWin*>(MainWin::kWinCloseEvent, "Close", [this](MainWin* win) { WindowClosed(win); });
}

// Guard: the hand's tap already reached the ball through its own trigger.
// Passed on again, the one tap would choose the ball twice, and without a
// super ball held it would open the quick purchase twice.
void UseSuperballGuid::ClickJoystickBtn(engine::PointerEventData&) { Done(); }

void UseSuperballGuid::WindowClosed(MainWin* win) {
  const MainWin* capture = WinCapturePet.get();
  // The type name is compared as well as the pointer, so the close is still recognised when the
  // stored reference is already empty or names another instance. A null window is ignored.
  if (win && (win == capture || win->typeName() == "WinCapturePet")) Done();
}

void UseSuperballGuid::Done() {
  Complete();
  Close();
}
