/*
 * Runs three guides that each point a hand at one control and end when it is tapped. Each start
 * lets the base start run first and stops if that closed the guide. The ride and fight guides then
 * wait in named routines for their control, while the encounter guide points at once and also
 * listens for an event. Complete comes before Close where a guide ends as done; Close alone leaves
 * it unreported.
 */
#include "guides/scripts/OneStepGuides.h"

#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/PointerEventData.h"
#include "guides/GuideBaseListen.h"
#include "guides/GuideManager.h"
#include "guides/WinGuide.h"
#include "guides/scripts/FeatureGuideKit.h"
#include "home/WinHome.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "ui/windows/MainWin.h"

namespace {

// G must offer kGuideId and a constructor from Row. The manager receives a factory, so a guide is
// built only when the lambda is called.
template <class G>
void RegisterOneStepGuide() {
  GuideManager::RegisterGuide(G::kGuideId, [](const GuideBase::Row& row) { return std::make_shared<G>(row); });
}

// Takes a lookup result unchecked: null counts as not shown.
bool ShownInHierarchy(const engine::SceneObject* control) { return control && control->activeInHierarchy(); }

}  // namespace

namespace OneStepGuides {

void Register() {
  RegisterOneStepGuide<MountsGuide>();
  RegisterOneStepGuide<AutoFightGuide>();
  RegisterOneStepGuide<AutoCaptureGuide>();
}

}  // namespace OneStepGuides

// --- Mounts ---

void MountsGuide::Start() {
  GuideBase::Start();
  if (closed()) return;
  winhome = engine::Ref<WinHome>(WinHome::OpenedHome.get());
  if (!FeatureGuideKit::HudOnTop(winhome.get())) {
    Close();
    return;
  }
  Restart("ShowWinJoyStick", ShowWinJoyStick());
}

engine::Routine MountsGuide::ShowWinJoyStick() {
  engine::SceneObject* ride = nullptr;
  for (;;) {
    // Looked up again on each pass, since the window may not be there yet or its button may still
    // be hidden. The loop leaves only with a shown button, so ride is not null below.
    winJoyStick = engine::Ref<MainWin>(FeatureGuideKit::Opened("WinJoyStick"));
    ride = FeatureGuideKit::Under(winJoyStick.get(), kRideBtn);
    if (ShownInHierarchy(ride)) break;
    co_await engine::NextFrame{};
  }
  if (!OpenWindow()) {
    Close();
    co_return;
  }
  // "Up" showing means the player is on foot: the tap mounts.
  const bool onFoot = ShownInHierarchy(ride->Find("Up"));
  // Both branches point at the same button and end the same way; only the talk differs: -1004571
  // with "Up" shown, -1004570 without.
  if (onFoot)
    PointAt(ride, "-1004571", {448.9f, -196.6f}, [this](engine::PointerEventData& e) { ClickDownMounts(e); },
            Mark::Hand);
  else
    PointAt(ride, "-1004570", {448.9f, -196.6f}, [this](engine::PointerEventData& e) { ClickUpMounts(e); },
            Mark::Hand);
}

// The ride button's own handler mounts or dismounts; the closing talk goes
// with the window at once.
void MountsGuide::ClickDownMounts(engine::PointerEventData&) { Done(); }
void MountsGuide::ClickUpMounts(engine::PointerEventData&) { Done(); }

void MountsGuide::Done() {
  if (WinGuide* win = window()) win->HideAll(false);
  Complete();
  Close();
}

// --- Automatic fight ---

void AutoFightGuide::Start() {
  GuideBase::Start();
  if (closed()) return;
  Restart("WaitWindowOpen", WaitWindowOpen());
}

engine::Routine AutoFightGuide::WaitWindowOpen() {
  for (;;) {
    if (MainWin* battle = FeatureGuideKit::Opened("WinBattle")) {
      winBattle = engine::Ref<MainWin>(battle);
      break;
    }
    co_await engine::NextFrame{};
  }
  if (!OpenWindow()) {
    Close();
    co_return;
  }
  GuideWinOpen();
}

void AutoFightGuide::GuideWinOpen() {
  // Only a missing button ends the guide here; a hidden one is judged after the wait in
  // ShowTalkAndHand.
  if (!FeatureGuideKit::Under(winBattle.get(), kAutoBtn)) {
    Close();
    return;
  }
  Restart("ShowTalkAndHand", ShowTalkAndHand());
}

engine::Routine AutoFightGuide::ShowTalkAndHand() {
  for (;;) {
    // Read through the Ref again after each suspension, because the window can go away while the
    // routine waits.
    MainWin* battle = winBattle.get();
    // The battle window it took is gone: the wait ends.
    if (!battle) co_return;
    if (!isOnclickSkill && battle->gameObject()->activeInHierarchy()) break;
    co_await engine::NextFrame{};
  }
  isOnclickSkill = true;
  engine::SceneObject* button = FeatureGuideKit::Under(winBattle.get(), kAutoBtn);
  if (!ShownInHierarchy(button)) {
    Close();
    co_return;
  }
  PointAt(button, "-1004515", {398, -174}, [this](engine::PointerEventData& e) { ClickAutoBtn(e); }, Mark::Hand);
}

void AutoFightGuide::ClickAutoBtn(engine::PointerEventData&) {
  if (WinGuide* win = window()) win->HideHand();
  Complete();
  Close();
}

// --- Automatic encounters ---

void AutoCaptureGuide::Start() {
  GuideBase::Start();
  if (closed()) return;
  // The listener stands before the HUD checks and the pointing, so leaving the area ends the guide
  // as done at whatever step it has reached.
  Listen(Messenger::EventName(GlobalEvent_Type::地图_离开刷怪区域), "LeaveMonsterArea", [this] { LeaveMonsterArea(); });
  winHome = engine::Ref<WinHome>(WinHome::OpenedHome.get());
  if (!FeatureGuideKit::HudOnTop(winHome.get()) || !OpenWindow()) {
    Close();
    return;
  }
  GuideWinOpen();
}

void AutoCaptureGuide::GuideWinOpen() {
  // Tested a second time, after OpenWindow has run. Losing the HUD here counts as done, while the
  // same result in Start closes unreported.
  if (!FeatureGuideKit::HudOnTop(winHome.get())) {
    Done();
    return;
  }
  engine::SceneObject* button = FeatureGuideKit::Under(winHome.get(), kAutoMeetBtn);
  if (!button) {
    Done();
    return;
  }
  PointAt(button, "-1004514", {398, -174}, [this](engine::PointerEventData& e) { ClickBtn(e); }, Mark::Hand);
}

void AutoCaptureGuide::ClickBtn(engine::PointerEventData&) { Done(); }
void AutoCaptureGuide::LeaveMonsterArea() { Done(); }

void AutoCaptureGuide::Done() {
  Complete();
  Close();
}
