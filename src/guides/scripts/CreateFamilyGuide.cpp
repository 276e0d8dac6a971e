/*
 * Leads the player from the HUD to the family windows as a chain of taps. Each step points the
 * hand at one control, and its tap handler points at the next one or starts a routine that polls
 * for the next window. Restart names the running step, and Done is the common end for the exit
 * tap, a missing later button and a return to the HUD.
 */
#include "guides/scripts/CreateFamilyGuide.h"

#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/PointerEventData.h"
#include "guides/GuideBaseListen.h"
#include "guides/GuideManager.h"
#include "guides/WinGuide.h"
#include "guides/scripts/FeatureGuideKit.h"
#include "home/WinHome.h"
#include "ui/windows/MainWin.h"
#include "ui/windows/WindowManager.h"

namespace {

const engine::Vector2 kFamilyTalk{398, -174};

}  // namespace

void CreateFamilyGuide::Register() {
  GuideManager::RegisterGuide(kGuideId, [](const Row& row) { return std::make_shared<CreateFamilyGuide>(row); });
}

void CreateFamilyGuide::GuideWinOpen() {
  WinHome* home = FeatureGuideKit::HudOnTop(winHome.get());
  // When the buttons are folded away the family button is out of reach, so the switch becomes the
  // first target and the one that must exist.
  const bool folded = home && home->IsClickSwitchBtn();
  if (!home || !FeatureGuideKit::Under(home, folded ? kSwitch : kFamilyBtn)) {
    Close();
    return;
  }
  Restart(folded ? "DelayGuide_1" : "DelayGuide_2", DelayGuide(folded));
}

engine::Routine CreateFamilyGuide::DelayGuide(bool switchButton) {
  // Lets a slide already under way finish before pointing. The winHome test also ends the wait if
  // the HUD goes away.
  while (winHome && winHome->IsSwitchBtnIsMoving()) {
    co_await engine::NextFrame{};
  }
  engine::SceneObject* target = FeatureGuideKit::Under(winHome.get(), switchButton ? kSwitch : kFamilyBtn);
  if (!target) co_return;
  if (switchButton)
    PointAt(target, "-1004516", kFamilyTalk, [this](engine::PointerEventData& e) { ClickSwitchBtn(e); }, Mark::Hand);
  else
    PointAtFamilyBtn();
}

// The player's tap slides the buttons out; the hand sits on the family
// button at once and moves with it.
void CreateFamilyGuide::ClickSwitchBtn(engine::PointerEventData&) {
  if (!currShowTran) return;
  // Clears the switch's hand and talk before the family button gets its own.
  if (WinGuide* win = window()) win->HideAll(false);
  PointAtFamilyBtn();
}

void CreateFamilyGuide::PointAtFamilyBtn() {
  engine::SceneObject* family = FeatureGuideKit::Under(winHome.get(), kFamilyBtn);
  if (!family) return;
  PointAt(family, "-1004517", kFamilyTalk, [this](engine::PointerEventData& e) { ClickFamilyBtn(e); }, Mark::Hand);
}

void CreateFamilyGuide::ClickFamilyBtn(engine::PointerEventData&) {
  Restart("WaitFamilyWinOpen", WaitFamilyWinOpen());
}

engine::Routine CreateFamilyGuide::WaitFamilyWinOpen() {
  MainWin* join = nullptr;
  while (!(join = FeatureGuideKit::Opened("WinGuildJoin"))) {
    co_await engine::NextFrame{};
  }
  engine::SceneObject* button = FeatureGuideKit::Under(join, kJoinBtn);
  if (!button) {
    // A missing button from here on counts as done, whereas a missing first target in GuideWinOpen
    // closes the guide unreported.
    Done();
    co_return;
  }
  PointAt(button, "-1004518", kFamilyTalk, [this](engine::PointerEventData& e) { ClickCreateFamilyBtn(e); },
          Mark::Hand);
  // Listened for only from this step: during the earlier ones the HUD itself holds the focus, and
  // a focus change there would end the guide at once.
  Listen(WindowManager::kFocusChangedEvent, "FocusWinChange", [this] { FocusWinChange(); });
}

void CreateFamilyGuide::ClickCreateFamilyBtn(engine::PointerEventData&) {
  Restart("WaitGuildMainWinOpen", WaitGuildMainWinOpen());
}

engine::Routine CreateFamilyGuide::WaitGuildMainWinOpen() {
  MainWin* family = nullptr;
  // The poll has no time limit of its own, but the focus listener set up in the previous step
  // still ends the guide if the player returns to the HUD.
  while (!(family = FeatureGuideKit::Opened("WinGuildMain"))) {
    co_await engine::NextFrame{};
  }
  engine::SceneObject* close = FeatureGuideKit::Under(family, kCloseBtn);
  if (!close) {
    Done();
    co_return;
  }
  PointAt(close, "-1004524", {485, 145}, [this](engine::PointerEventData& e) { ClickExit(e); }, Mark::Hand);
}

void CreateFamilyGuide::ClickExit(engine::PointerEventData&) { Done(); }

void CreateFamilyGuide::FocusWinChange() {
  if (winHome && FeatureGuideKit::Focused(winHome.get())) Done();
}

void CreateFamilyGuide::Done() {
  Complete();
  Close();
}
