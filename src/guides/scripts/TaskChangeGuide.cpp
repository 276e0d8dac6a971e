#include "guides/scripts/TaskChangeGuide.h"

#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/PointerEventData.h"
#include "guides/GuideBaseListen.h"
#include "guides/GuideManager.h"
#include "guides/WinGuide.h"
#include "home/WinHome.h"
#include "tasks/WinTaskPanel.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WindowManager.h"

namespace {

const engine::Vector2 kHudTalk{398, -174};
const engine::Vector2 kPanelTalk{264, -190};

engine::SceneObject* HudControl(WinHome* home, const char* path) {
  engine::SceneObject* root = home ? home->gameObject() : nullptr;
  return root ? root->Find(path) : nullptr;
}

}  // namespace

void TaskChangeGuide::Register() {
  GuideManager::RegisterGuide(kGuideId, [](const Row& row) { return std::make_shared<TaskChangeGuide>(row); });
}

bool TaskChangeGuide::HudReady() const {
  WinHome* home = winHome.get();
  WindowManager* windows = WindowManager::Instance().get();
  engine::SceneObject* master = home ? home->GetHomeMasterControl() : nullptr;
  return home && windows && windows->FocusNormalWin() == home && master && master->activeInHierarchy();
}

void TaskChangeGuide::Start() {
  GuideBase::Start();
  if (closed()) return;
  winHome = engine::Ref<WinHome>(WinHome::OpenedHome.get());
  if (!HudReady() || !OpenWindow()) {
    Close();
    return;
  }
  GuideWinOpen();
}

void TaskChangeGuide::GuideWinOpen() {
  if (!HudReady()) {
    Close();
    return;
  }
  SwitchOrTaskGuide();
  Listen<bool>(WinHome::kShowOrHideEvent.name, "WinHomeUIShowOrHide", [this](bool show) {
    if (!show && window()) Close();
  });
}

void TaskChangeGuide::SwitchOrTaskGuide() {
  const bool folded = winHome->IsClickSwitchBtn();
  if (!HudControl(winHome.get(), folded ? kSwitch : kTaskBtn)) {
    Close();
    return;
  }
  if (folded)
    Restart("DelayGuide_1", DelayGuide(kSwitch, "-1004516", true));
  else
    Restart("DelayGuide_2", DelayGuide(kTaskBtn, "-1004577", false));
}

engine::Routine TaskChangeGuide::DelayGuide(std::string path, std::string talk, bool switchButton) {
  while (winHome && winHome->IsSwitchBtnIsMoving()) co_await engine::NextFrame{};
  engine::SceneObject* target = HudControl(winHome.get(), path.c_str());
  if (!target) co_return;
  if (switchButton)
    PointAt(target, talk, kHudTalk, [this](engine::PointerEventData& e) { ClickSwitchBtn(e); }, Mark::Hand);
  else
    PointAt(target, talk, kHudTalk, [this](engine::PointerEventData& e) { ClickTaskBtn(e); }, Mark::Hand);
}

// The switch's own handler slides the buttons in; the hand goes on the task
// button at once and moves with it.
void TaskChangeGuide::ClickSwitchBtn(engine::PointerEventData&) {
  if (!currShowTran) return;
  if (WinGuide* win = window()) win->HideAll(false);
  engine::SceneObject* task = winHome ? winHome->gameObject()->Find(kTaskBtn) : nullptr;
  if (!task) return;
  PointAt(task, "-1004577", kHudTalk, [this](engine::PointerEventData& e) { ClickTaskBtn(e); }, Mark::Hand);
}

// The task button's own handler opens the task window.
void TaskChangeGuide::ClickTaskBtn(engine::PointerEventData&) {
  if (WinGuide* win = window()) win->HideAll(false);
  Restart("WaitTaskWinOpen", WaitTaskWinOpen());
}

namespace {

// The open task window's main tab, once the window has built its left column.
engine::SceneObject* PanelMainTab() {
  WinTaskPanel* panel = WinTaskPanel::Opened();
  return panel && panel->left_tip_item ? panel->left_tip_item->FindChild(TaskChangeGuide::kMainTab) : nullptr;
}

}  // namespace

engine::Routine TaskChangeGuide::WaitTaskWinOpen() {
  // Guard: the task layout WinTaskShow is opened by nothing and never sets
  // its Initialize, so a wait for it would never end: the guide would stay
  // on the HUD unfinished, never reported done. The guide waits instead for
  // the task window that the task button opens, until that window has built
  // its main tab, and its talks point at that tab, which the window's cover
  // leaves reachable (the HUD's button lies under that cover).
  while (!PanelMainTab()) co_await engine::NextFrame{};
  static const engine::WaitForSeconds settle{kSettleSeconds};
  co_await settle;
  engine::SceneObject* target = PanelMainTab();
  if (!target) {
    Done();
    co_return;
  }
  PointAt(target, "-1004578", kPanelTalk, [this](engine::PointerEventData& e) { ClickshenhuiBtn(e); }, Mark::Hand);
  Listen(WindowManager::kFocusChangedEvent, "FocusWinChange", [this] { FocusWinChange(); });
}

void TaskChangeGuide::ClickshenhuiBtn(engine::PointerEventData&) {
  engine::SceneObject* target = currShowTran.get();
  if (!target) {
    Done();
    return;
  }
  PointAt(target, "-1004579", kPanelTalk, [this](engine::PointerEventData&) { Restart("DelayShowTip", DelayShowTip()); },
          Mark::Hand);
}

engine::Routine TaskChangeGuide::DelayShowTip() {
  static const engine::WaitForSeconds settle{kSettleSeconds};
  co_await settle;
  if (WinGuide* win = window()) {
    win->HideMask();
    win->ShowTalk(kPanelTalk, Localization::GetString("-1004580").value_or("-1004580"), false);
    win->HideHand();
  }
  static const engine::WaitForSeconds last{kLastTalkSeconds};
  co_await last;
  Done();
}

void TaskChangeGuide::FocusWinChange() {
  WindowManager* windows = WindowManager::Instance().get();
  if (windows && winHome && windows->FocusNormalWin() == winHome.get()) Done();
}

void TaskChangeGuide::Done() {
  Complete();
  Close();
}
