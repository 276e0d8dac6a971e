/*
 * Leads the player from the HUD into the handbook as a chain in which each tap or finished wait
 * sets up the next pointer. A tap handler hides the current display and then starts a routine or a
 * listener, which looks up the next control and calls PointAt. The focus listener joins only at
 * the last pointer, and the paths that count as done go through Complete.
 */
#include "guides/scripts/FirstIllustratedGuide.h"

#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/PointerEventData.h"
#include "guides/GuideBaseListen.h"
#include "guides/GuideManager.h"
#include "guides/WinGuide.h"
#include "guides/scripts/FeatureGuideKit.h"
#include "home/WinHome.h"
#include "ui/localization/Localization.h"
#include "ui/windows/MainWin.h"
#include "ui/windows/WindowManager.h"

void FirstIllustratedGuide::Register() {
  GuideManager::RegisterGuide(kGuideId, [](const Row& row) { return std::make_shared<FirstIllustratedGuide>(row); });
}

void FirstIllustratedGuide::GuideWinOpen() {
  if (!FeatureGuideKit::HudOnTop(winHome.get())) {
    Close();
    return;
  }
  Restart("WaiteAnimation", WaiteAnimation());
}

// Waits for the buttons to stand still, then points at the switch or the
// handbook button.
engine::Routine FirstIllustratedGuide::WaiteAnimation() {
  while (winHome && winHome->IsSwitchBtnIsMoving()) {
    co_await engine::NextFrame{};
  }
  // The HUD it took is gone: the wait ends.
  if (!winHome) co_return;
  // Folded buttons need the switch pointer first; otherwise the handbook button is already in
  // reach and is pointed at directly.
  if (winHome->IsClickSwitchBtn()) {
    engine::SceneObject* switchBtn = FeatureGuideKit::Under(winHome.get(), kSwitch);
    if (!switchBtn) {
      // A missing switch reports the guide as done, while a missing handbook button closes it
      // unreported.
      Done();
      co_return;
    }
    PointAt(switchBtn, "-1004534", {448.9f, -196.6f}, [this](engine::PointerEventData& e) { ClickSwitchBtn(e); },
            Mark::Hand);
    co_return;
  }
  PointHandbookButton();
}

void FirstIllustratedGuide::PointHandbookButton() {
  engine::SceneObject* button = FeatureGuideKit::Under(winHome.get(), kHandbookBtn);
  if (!button) {
    Close();
    return;
  }
  PointAt(button, "-1004535", {0, -184}, [this](engine::PointerEventData& e) { ClickIllustrationBtn(e); },
          Mark::Hand);
}

// The player's tap slides the buttons out; their slide's end brings the
// handbook button.
void FirstIllustratedGuide::ClickSwitchBtn(engine::PointerEventData&) {
  // The first tap empties currShowTran below, so a repeated tap stops here and adds no second
  // listener.
  if (!currShowTran) return;
  if (WinGuide* win = window()) win->HideAll(false);
  currShowTran = {};
  Listen(WinHome::kSwitchMoveFinishEvent.name, "DelayClickSwitch", [this] { DelayClickSwitch(); });
}

void FirstIllustratedGuide::DelayClickSwitch() {
  // Dropped on its first call, so a later slide of the buttons does not bring the pointer back.
  Unlisten("DelayClickSwitch");
  PointHandbookButton();
}

void FirstIllustratedGuide::ClickIllustrationBtn(engine::PointerEventData&) {
  if (WinGuide* win = window()) win->HideAll(false);
  Restart("WaitIllustrationWinOpen", WaitIllustrationWinOpen());
}

engine::Routine FirstIllustratedGuide::WaitIllustrationWinOpen() {
  while (!FeatureGuideKit::Opened("WinIllustration")) {
    co_await engine::NextFrame{};
  }
  static const engine::WaitForSeconds settle{kEntrySeconds};
  co_await settle;
  // The window is fetched again because it may have closed during the 2 s; Under then gets null
  // and the guide ends as done.
  engine::SceneObject* entry = FeatureGuideKit::Under(FeatureGuideKit::Opened("WinIllustration"), kEntry);
  if (!entry) {
    Done();
    co_return;
  }
  PointAt(entry, "-1004536", {206, 169}, [this](engine::PointerEventData& e) { ClickIllustrationData(e); },
          Mark::Hand);
  // Heard only from here on, so focus changes on the way into the handbook cannot end the guide
  // early.
  Listen(WindowManager::kFocusChangedEvent, "FocusWinChange", [this] { FocusWinChange(); });
}

void FirstIllustratedGuide::ClickIllustrationData(engine::PointerEventData&) {
  if (WinGuide* win = window()) {
    win->HideAll(false);
    win->HideMask();
    win->ShowTalk({-260, 0}, {-260, -30}, Localization::GetString("-1004537").value_or("-1004537"), false);
  }
  // Reported before the last talk, so the guide counts even if it is cut short within those 3 s.
  Complete();
  Restart("WaiteForOver", WaiteForOver());
}

engine::Routine FirstIllustratedGuide::WaiteForOver() {
  static const engine::WaitForSeconds over{kLastTalkSeconds};
  co_await over;
  Close();
}

void FirstIllustratedGuide::FocusWinChange() {
  // The event only says that the focus moved, so the HUD has to be checked as its new holder.
  if (winHome && FeatureGuideKit::Focused(winHome.get())) Done();
}

void FirstIllustratedGuide::Done() {
  Complete();
  Close();
}
