/*
 * Drives the HUD guides as chains of coroutines and tap callbacks: a wait ends by pointing at a
 * control, and the tap on it clears the pointer and starts the next wait. The five row guides
 * share one chain and differ only in their Kind record; the lost-battle guide runs its own, one
 * step longer. State passes between steps through refs such as currShowTran and winHome. Once the
 * second window's target is pointed at, a focus listener gives both chains a second way to finish,
 * beside the last tap.
 */
#include "guides/scripts/ActivityGuides.h"

#include "activity/schedule/ActivityItem.h"
#include "activity/schedule/WinActivity.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/PointerEventData.h"
#include "guides/GuideBaseListen.h"
#include "guides/GuideManager.h"
#include "guides/WinGuide.h"
#include "guides/scripts/FeatureGuideKit.h"
#include "home/WinHome.h"
#include "home/WinStronger.h"
#include "ui/windows/WindowManager.h"

namespace {

// Shared by the five row guides: the first point serves the button step, the second the row step,
// whichever row is shown.
const engine::Vector2 kActivityButtonTalk{206, 169};
const engine::Vector2 kActivityRowTalk{398, -174};

// G must offer a static kKind with a guideId and a constructor taking a Row. The guide object is
// built only when the registered factory is called.
template <class G>
void RegisterActivityGuide() {
  GuideManager::RegisterGuide(G::kKind.guideId, [](const GuideBase::Row& row) { return std::make_shared<G>(row); });
}

}  // namespace

void ActivityRowGuide::Register() {
  RegisterActivityGuide<SecurityTaskGuide>();
  RegisterActivityGuide<FirstArneraGuide>();
  RegisterActivityGuide<PavilionChallengePerGuide>();
  RegisterActivityGuide<PavilionChallengeAllGuide>();
  RegisterActivityGuide<FirstLighthouseGuide>();
  // Registered by hand because this class has a kGuideId and no kKind, which the template needs.
  GuideManager::RegisterGuide(FirstBattleFailGuide::kGuideId,
                              [](const Row& row) { return std::make_shared<FirstBattleFailGuide>(row); });
}

void ActivityRowGuide::GuideWinOpen() {
  winHome = engine::Ref<WinHome>(WinHome::OpenedHome.get());
  engine::SceneObject* button = FeatureGuideKit::Under(winHome.get(), kActivitiesBtn);
  if (!button) {
    Close();
    return;
  }
  currShowTran = engine::Ref<engine::SceneObject>(button);
  Restart("DelayGuide_1", DelayGuide_1());
}

engine::Routine ActivityRowGuide::DelayGuide_1() {
  const double since = engine::Time::time();
  for (;;) {
    // A null button counts as hidden, so it is waited for under the same limit.
    engine::SceneObject* button = currShowTran.get();
    if (button && button->activeInHierarchy()) break;
    const double waited = engine::Time::time() - since;
    // With buttonSeconds 5, a wait of exactly 5 s goes on and the next frame past it closes the
    // guide without Complete. With 0 the first test fails, so the wait has no end.
    if (kind_.buttonSeconds > 0 && waited > kind_.buttonSeconds) {
      Close();
      co_return;
    }
    co_await engine::NextFrame{};
  }
  PointAt(currShowTran.get(), "-1004525", kActivityButtonTalk,
          [this](engine::PointerEventData& e) { ClickActivityBtn(e); }, Mark::Hand);
}

// The player's tap opens the activity window through the button's own
// handler; the guide only follows.
void ActivityRowGuide::ClickActivityBtn(engine::PointerEventData&) {
  if (WinGuide* win = window()) win->HideAll(false);
  Restart("WaitActivityWinOpen", WaitActivityWinOpen());
}

engine::Routine ActivityRowGuide::WaitActivityWinOpen() {
  for (;;) {
    // Looked up anew on each pass, so a window closed and opened again during the wait is picked
    // up.
    WindowManager* windows = WindowManager::Instance().get();
    WinActivity* activity = windows ? windows->GetWindow<WinActivity>() : nullptr;
    winActivity = engine::Ref<WinActivity>(activity);
    if (!activity) {
      co_await engine::NextFrame{};
      continue;
    }
    // Rows are asked for only after the window reports itself built; a missing row or start button
    // leads to another try.
    if (activity->IsInitialize) {
      ActivityItem* row = activity->GetThisActivityToGuide(kind_.activityId);
      if (engine::SceneObject* start = row ? row->gameObject()->Find(kStartBtn) : nullptr) {
        PointAt(start, kind_.rowTalk, kActivityRowTalk, [this](engine::PointerEventData& e) { ClickActivityItem(e); },
                Mark::Hand);
        // Listening starts only now: heard earlier, the HUD regaining focus before the row came
        // would end the guide as done.
        Listen(WindowManager::kFocusChangedEvent, "FocusWinChange", [this] { FocusWinChange(); });
        co_return;
      }
    }
    // A missing window is polled each frame, but an open one without its row only every half
    // second plus a frame.
    static const engine::WaitForSeconds retry{kRetrySeconds};
    co_await retry;
    co_await engine::NextFrame{};
  }
}

void ActivityRowGuide::ClickActivityItem(engine::PointerEventData&) { Done(); }

void ActivityRowGuide::FocusWinChange() {
  if (winHome && FeatureGuideKit::Focused(winHome.get())) Done();
}

void ActivityRowGuide::Done() {
  // Complete marks the difference from the early exits, which call Close alone.
  Complete();
  Close();
}

// --- After a lost battle: the power-up window ---

void FirstBattleFailGuide::GuideWinOpen() {
  engine::SceneObject* button = FeatureGuideKit::Under(winHome.get(), kStrongerBtn);
  if (!button) {
    Close();
    return;
  }
  currShowTran = engine::Ref<engine::SceneObject>(button);
  Restart("DelayGuide_1", DelayGuide_1());
}

engine::Routine FirstBattleFailGuide::DelayGuide_1() {
  // Unlike the row guides, this wait has no time limit.
  for (;;) {
    engine::SceneObject* button = currShowTran.get();
    if (button && button->activeInHierarchy()) break;
    co_await engine::NextFrame{};
  }
  PointAt(currShowTran.get(), "-1005505", {392, -101}, [this](engine::PointerEventData& e) { ClickStrongerBtn(e); },
          Mark::Hand);
}

void FirstBattleFailGuide::ClickStrongerBtn(engine::PointerEventData&) {
  if (WinGuide* win = window()) win->HideAll(false);
  Restart("WaitStrongerWinOpen", WaitStrongerWinOpen());
}

engine::Routine FirstBattleFailGuide::WaitStrongerWinOpen() {
  for (;;) {
    WindowManager* windows = WindowManager::Instance().get();
    if (WinStronger* stronger = windows ? windows->GetWindow<WinStronger>() : nullptr) {
      winStronger = engine::Ref<WinStronger>(stronger);
      break;
    }
    co_await engine::NextFrame{};
  }
  static const engine::WaitForSeconds settle{kSettleSeconds};
  co_await settle;
  engine::SceneObject* list = FeatureGuideKit::Under(winStronger.get(), kPetList);
  // The list itself is the fallback when no pet in it is active. With children 0 and 1 inactive
  // and 2 active, the loop stops at child 2.
  engine::SceneObject* target = list;
  for (int i = 0; list && i < list->childCount(); ++i)
    if (engine::SceneObject* pet = list->GetChild(i); pet->activeInHierarchy()) {
      target = pet;
      break;
    }
  PointAt(target, "-1005506", {215, 137}, [this](engine::PointerEventData& e) { ClickPetInfo(e); }, Mark::Hand);
  Listen(WindowManager::kFocusChangedEvent, "FocusWinChange", [this] { FocusWinChange(); });
}

// The pet's own tap shows its rows; the weakest of them comes next.
void FirstBattleFailGuide::ClickPetInfo(engine::PointerEventData&) {
  if (WinGuide* win = window()) win->HideAll(false);
  // Read at the tap, not when the window was found, since the pet's tap is what brings up its
  // rows.
  engine::SceneObject* weakest = winStronger ? winStronger->GuideTran.get() : nullptr;
  // Without a row no new hand is shown, and the focus listener set in the previous step still ends
  // the guide when the HUD returns.
  if (!weakest) return;
  PointAt(weakest, "-1005507", {165, -260}, [this](engine::PointerEventData& e) { ClickZjiejing(e); }, Mark::Hand);
}

void FirstBattleFailGuide::ClickZjiejing(engine::PointerEventData&) { Done(); }

void FirstBattleFailGuide::FocusWinChange() {
  if (winHome && FeatureGuideKit::Focused(winHome.get())) Done();
}

void FirstBattleFailGuide::Done() {
  Complete();
  Close();
}
