/*
 * Runs two kinds of guide around the copy and light-house windows. FirstEntryCopy goes from the
 * map-load event through a poll for the HUD and its copy panel to a timed talk, with focus changes
 * as an early way out. The window-button guides share one routine driven by a Kind record: it
 * waits for the named window, points at one control and finishes on its tap.
 */
#include "guides/scripts/CopyWindowGuides.h"

#include "battle/dungeon/WinCopyBattle.h"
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
#include "ui/windows/WindowManager.h"
#include "world/MapGuideEvents.h"

namespace {

// The guide id comes from the same kKind record that the class passes to its base, so an id is
// written in one place. FirstEntryCopy has no kKind and is registered by hand.
template <class G>
void RegisterWindowGuide() {
  GuideManager::RegisterGuide(G::kKind.guideId, [](const GuideBase::Row& row) { return std::make_shared<G>(row); });
}

}  // namespace

namespace CopyWindowGuides {

void Register() {
  GuideManager::RegisterGuide(FirstEntryCopy::kGuideId,
                              [](const GuideBase::Row& row) { return std::make_shared<FirstEntryCopy>(row); });
  RegisterWindowGuide<FristOpenCopyUi>();
  RegisterWindowGuide<FristGameCopyVictoryGuide>();
  RegisterWindowGuide<FirstWinLightHouseOpen>();
}

}  // namespace CopyWindowGuides

// --- The first copy ---

void FirstEntryCopy::Start() {
  GuideBase::Start();
  if (closed()) return;
  Listen(MapGuideEvents::kCopyLoaded, "WaitCopyBattleWindowOpen", [this] { WaitCopyBattleWindowOpen(); });
}

void FirstEntryCopy::WaitCopyBattleWindowOpen() {
  if (FeatureGuideKit::MapType() != kCopyMapType) {
    Close();
    return;
  }
  Restart("WaiteCopyBattleWin", WaiteCopyBattleWin());
}

engine::Routine FirstEntryCopy::WaiteCopyBattleWin() {
  for (;;) {
    WinHome* home = WinHome::OpenedHome.get();
    WinCopyBattle* panel = home ? home->GetWinPlug<WinCopyBattle>() : nullptr;
    // Both are needed in the same frame: the HUD can be open before it hosts the copy panel, and
    // the loop then goes on polling.
    if (home && panel) {
      winHome = engine::Ref<WinHome>(home);
      winCopyBattle = engine::Ref<WinCopyBattle>(panel);
      if (!OpenWindow()) {
        Close();
        co_return;
      }
      GuideWinOpen();
      Listen(WindowManager::kFocusChangedEvent, "WaitWindowOpen", [this] { WaitWindowOpen(); });
      co_return;
    }
    co_await engine::NextFrame{};
  }
}

void FirstEntryCopy::GuideWinOpen() {
  if (closed()) return;
  // Set before the checks below, so the mark stays even when one of them ends the guide early.
  FeatureGuideKit::MarkForPlayer(kMark);
  WinHome* home = FeatureGuideKit::HudOnTop(winHome.get());
  if (!home) {
    Close();
    return;
  }
  WinCopyBattle* panel = home->GetWinPlug<WinCopyBattle>();
  winCopyBattle = engine::Ref<WinCopyBattle>(panel);
  // The copy page went again: nothing to show, and the guide stays.
  if (!panel) return;
  engine::SceneObject* pos = FeatureGuideKit::Under(panel, kGuidePos);
  if (!pos) {
    Close();
    return;
  }
  currShowTran = engine::Ref<engine::SceneObject>(pos);
  WinGuide* win = window();
  win->ShowTalk({200, 0}, Localization::GetString("-1004528").value_or("-1004528"), false);
  // Reported as soon as the talk is up, so neither the timed close nor an early one can lose the
  // completion.
  Complete();
  Restart("WaiteTalkClose", WaiteTalkClose());
  win->ShowHandGuide(pos, nullptr, false, 0);
}

engine::Routine FirstEntryCopy::WaiteTalkClose() {
  static const engine::WaitForSeconds talk{kTalkSeconds};
  co_await talk;
  Close();
}

void FirstEntryCopy::WaitWindowOpen() {
  const int32_t type = FeatureGuideKit::MapType();
  // A negative type decides nothing and 2 is still the copy, so both leave the guide open; type 1,
  // for example, ends it.
  if (type < 0 || type == kCopyMapType) return;
  Complete();
  Close();
}

// --- The window-button guides ---

void WindowButtonGuide::Start() {
  GuideBase::Start();
  if (closed()) return;
  if (!OpenWindow()) {
    Close();
    return;
  }
  GuideWinOpen();
}

void WindowButtonGuide::GuideWinOpen() { Restart(kind_.routine, OpenWindow_()); }

engine::Routine WindowButtonGuide::OpenWindow_() {
  static const engine::WaitForSeconds firstLook{kFirstLookSeconds};
  co_await firstLook;
  for (;;) {
    // Tested before the lookup below, so a window found in one pass gets its hand only after the
    // next end of frame. If it goes away in between, the reference is empty and the search simply
    // continues.
    if (MainWin* win = watched.get()) {
      engine::SceneObject* control = FeatureGuideKit::Under(win, kind_.control);
      if (WinGuide* guideWin = window()) guideWin->HideMask();
      PointAt(control, kind_.talk ? kind_.talk : "", kind_.talkPos,
              [this](engine::PointerEventData& e) { ClickGoChallenge(e); }, Mark::Hand);
      co_return;
    }
    watched = engine::Ref<MainWin>(FeatureGuideKit::Opened(kind_.windowClass));
    co_await engine::WaitForEndOfFrame{};
  }
}

// The button's own handler does its work; the guide is done with it.
void WindowButtonGuide::ClickGoChallenge(engine::PointerEventData&) {
  Complete();
  Close();
}
