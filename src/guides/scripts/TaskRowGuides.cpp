/*
 * Leads a player by pointing again and again at one task's row in the HUD tracker. Control runs as
 * a chain of polling routines: wait for the home screen, open the guide window, wait for the row,
 * mask it, then watch for the NPC dialog that lifts the mask. The tap callback given to the mask
 * decides what follows, and the derived guides hook in by overriding OnRowFound and
 * ClickTaskGuideBtn. A completion event for the guide's own task completes and closes it whatever
 * step is running.
 */
#include "guides/scripts/TaskRowGuides.h"

#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/PointerEventData.h"
#include "guides/GuideBaseListen.h"
#include "guides/GuideManager.h"
#include "guides/WinGuide.h"
#include "home/WinHome.h"
#include "home/WinNpcDialog.h"
#include "pets/capture/WinCapturePet.h"
#include "protocol/battle/Battle.h"
#include "protocol/task/NDCTask.h"
#include "tables/TaskTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WindowManager.h"
#include "qz/Format.h"
#include "qz/Logger.h"

namespace {


// Without a window manager nothing counts as open, so the callers simply poll on.
bool WindowOpen(const char* type) {
  WindowManager* windows = WindowManager::Instance().get();
  return windows && windows->GetWindow(type);
}

}  // namespace

TaskRowGuide::TaskRowGuide(Row row, int32_t taskId) : GuideBase(std::move(row)), taskId_(taskId) {}

void TaskRowGuide::Start() {
  GuideBase::Start();
  // The base Start may already have closed the guide; then no listener and no wait may be set up.
  if (closed()) return;
  Listen(NDCTask::kTaskCompletedEvent, "OnTaskComleted", [this](int32_t id) { OnTaskComleted(id); });
  Restart("WaitWindowOpen", WaitWindowOpen());
}

void TaskRowGuide::Complete() { GuideBase::Complete(); }
void TaskRowGuide::Close() { GuideBase::Close(); }

// The event carries the id of whichever task was completed, so other ids are ignored.
void TaskRowGuide::OnTaskComleted(int32_t taskid) {
  if (taskid != taskId_) return;
  Complete();
  Close();
}

engine::Routine TaskRowGuide::WaitWindowOpen() {
  while (!HomeUp()) {
    co_await engine::NextFrame{};
  }
  GuideWinOpen();
}

// A guide window that fails to open is only logged and the row wait starts anyway. That is why the
// later steps test window() before using it.
void TaskRowGuide::GuideWinOpen() {
  if (!OpenWindow()) Qz::Logger::LogWarning(Qz::Format("引导{0}打不开引导窗口", Guide_id()));
  Restart("TaskStar", WaitRow("TaskStar", [this](engine::SceneObject* row) { OnRowFound(row); }));
}

// Looks before it waits, so a row that is already there is reported without losing a frame, and
// `found` runs once. The parameters are taken by value because they must live in the routine
// across its waits; a reference to the caller's temporary lambda would dangle.
engine::Routine TaskRowGuide::WaitRow(std::string step, std::function<void(engine::SceneObject*)> found) {
  (void)step;
  for (;;) {
    if (engine::SceneObject* row = TaskRow(taskId_)) {
      found(row);
      co_return;
    }
    co_await engine::NextFrame{};
  }
}

void TaskRowGuide::OnRowFound(engine::SceneObject* row) {
  MaskRow(row, [this](engine::PointerEventData& e) { ClickTaskGuideBtn(e); });
}

void TaskRowGuide::MaskRow(engine::SceneObject* row, TapCallback callback) {
  HoldTaskHand();
  PointAt(row, "", {}, std::move(callback), Mark::Rectangle);
  // The dialog watch ends once it has lifted a mask, so each new mask needs its own. Without this
  // restart a second pointing would stay up over the dialog.
  Restart("WaitNpcDialogOpen", WaitNpcDialogOpen());
}

// Only the hand goes here. The mask is left to WaitNpcDialogOpen, so the player can't tap
// elsewhere during the walk.
void TaskRowGuide::ClickTaskGuideBtn(engine::PointerEventData& eventData) {
  WalkFromRow(eventData);
  if (WinGuide* win = window()) win->HideForceGuideHand();
}

void TaskRowGuide::WalkFromRow(engine::PointerEventData& eventData) { ForwardTap(currShowTran.get(), eventData); }

void TaskRowGuide::LiftMask() {
  if (WinGuide* win = window()) win->HideAll(false);
}

// The first check comes before any wait, so a dialog that is already open lifts the mask at once.
engine::Routine TaskRowGuide::WaitNpcDialogOpen() {
  for (;;) {
    if (WindowOpen("WinNpcDialog")) {
      LiftMask();
      co_return;
    }
    co_await engine::NextFrame{};
  }
}

// --- Tenth ---

void TenthTaskGuide::OnRowFound(engine::SceneObject* row) {
  ++pointings_;
  TaskRowGuide::OnRowFound(row);
}

// The close listener is added by the first tap, so a dialog closed before that moves nothing on.
void TenthTaskGuide::ClickTaskGuideBtn(engine::PointerEventData& eventData) {
  TaskRowGuide::ClickTaskGuideBtn(eventData);
  dialogClose_ = 1;
  Listen(WinNpcDialog::kCloseEvent, "WinDialogClose", [this] { WinDialogClose(); });
}

// The stage changes on a tap, not on a close. Tap one sets 1 and the close points again; tap two
// sets 2 and the close points a third time; tap three sets 3 and later closes match no branch. A
// second close without a tap between repeats the same stage and counts one more pointing.
void TenthTaskGuide::WinDialogClose() {
  // The first handler points again with the second click; the second with
  // the third; the third does nothing.
  if (dialogClose_ == 1)
    Restart("NextTaskStar", WaitRow("NextTaskStar", [this](engine::SceneObject* row) {
              ++pointings_;
              MaskRow(row, [this](engine::PointerEventData& e) { ClickNextTaskGuideBtn(e); });
            }));
  else if (dialogClose_ == 2)
    Restart("ThreeTaskStar", WaitRow("ThreeTaskStar", [this](engine::SceneObject* row) {
              ++pointings_;
              MaskRow(row, [this](engine::PointerEventData& e) { ClickThreeTaskGuideBtn(e); });
            }));
}

void TenthTaskGuide::ClickNextTaskGuideBtn(engine::PointerEventData& eventData) {
  WalkFromRow(eventData);
  if (WinGuide* win = window()) win->HideForceGuideHand();
  dialogClose_ = 2;
}

void TenthTaskGuide::ClickThreeTaskGuideBtn(engine::PointerEventData& eventData) {
  // The hand stays until the dialog hides all.
  WalkFromRow(eventData);
  dialogClose_ = 3;
}

// --- Sixth ---

void SixthTaskGuide::OnRowFound(engine::SceneObject* row) {
  TaskRowGuide::OnRowFound(row);
  // Both listeners are added only once the row is masked, so a battle or capture window before
  // that is not noticed.
  Listen(Battle::kCreatBattle, "CreatBattle", [this] { CreatBattle(); });
  Listen(WindowManager::kFocusChangedEvent, "WindowChangedOpen", [this] { WindowChangedOpen(); });
}

void SixthTaskGuide::ClickTaskGuideBtn(engine::PointerEventData& eventData) {
  TaskRowGuide::ClickTaskGuideBtn(eventData);
}

// A created battle takes the mask away even if no NPC dialog has opened.
void SixthTaskGuide::CreatBattle() { LiftMask(); }

// Runs on each focus change and ignores those that don't bring the capture window to the front.
// The listener is removed at the first match, so this stretch starts only once.
void SixthTaskGuide::WindowChangedOpen() {
  WindowManager* windows = WindowManager::Instance().get();
  auto* capture = windows ? dynamic_cast<WinCapturePet*>(windows->FocusNormalWin()) : nullptr;
  if (!capture) return;
  winCapturePet = engine::Ref<WinCapturePet>(capture);
  Unlisten("WindowChangedOpen");
  Restart("CapturePetWinOpen", CapturePetWinOpen());
}

engine::Routine SixthTaskGuide::CapturePetWinOpen() {
  for (;;) {
    WinCapturePet* capture = winCapturePet.get();
    if (!capture) co_return;  // the capture window went: nothing to point at
    if (engine::SceneObject* ball = capture->gameObject()->Find(kSuperballPath)) {
      PointAt(ball, "-1004583", {0, -127}, [this](engine::PointerEventData& e) { ClicksuperballBtn(e); }, Mark::Circle);
      // The way back to the row is armed only when the super ball is pointed at.
      Listen(Battle::kBattleFinishNotify, "DramaBattleWin",
             [this](int32_t type, bool won) { DramaBattleWin(type, won); });
      co_return;
    }
    co_await engine::NextFrame{};
  }
}

// The throw ball is looked up once, straight after the tap, with no polling. If it or the capture
// window is missing, the guide closes without completing.
void SixthTaskGuide::ClicksuperballBtn(engine::PointerEventData& eventData) {
  ForwardTap(currShowTran.get(), eventData);
  WinCapturePet* capture = winCapturePet.get();
  engine::SceneObject* ball = capture ? capture->gameObject()->Find(kBallPath) : nullptr;
  if (!ball) {
    Close();
    return;
  }
  if (WinGuide* win = window()) win->HideForceGuideHand();
  PointAt(ball, "-1004526", {249, -127}, [this](engine::PointerEventData& e) { ClickBall(e); }, Mark::Circle);
  Listen(WinCapturePet::kSuccessEvent, "CaptureBeginDrag", [this] { CaptureBeginDrag(); });
}

void SixthTaskGuide::ClickBall(engine::PointerEventData& eventData) {
  ForwardTap(currShowTran.get(), eventData);
  LiftMask();
}

// Runs on the capture window's kSuccessEvent. If the text has no localized entry, the key itself
// is shown.
void SixthTaskGuide::CaptureBeginDrag() {
  WinGuide* win = window();
  if (!win) return;
  win->HideForceGuideHand();
  win->HideAll(false);
  win->ShowTalk({249, -127}, Localization::GetString("-1004527").value_or("-1004527"), false);
  Restart("WaitHideHandTip", WaitHideHandTip());
}

engine::Routine SixthTaskGuide::WaitHideHandTip() {
  static const engine::WaitForSeconds shown{2};
  co_await shown;
  // The guide window may have gone during the 2 s, so it is fetched again after the wait.
  if (WinGuide* win = window()) win->HideTalk();
}

// Battle type and result are both ignored, so a lost battle leads back to the row as well.
void SixthTaskGuide::DramaBattleWin(int32_t, bool) {
  Restart("NextTaskStar", WaitRow("NextTaskStar", [this](engine::SceneObject* row) {
            MaskRow(row, [this](engine::PointerEventData& e) { ClickNextTaskGuideBtn(e); });
          }));
}

void SixthTaskGuide::ClickNextTaskGuideBtn(engine::PointerEventData& eventData) {
  WalkFromRow(eventData);
  // The forwarded tap may have ended the guide, and a closed guide must not start a new row wait.
  if (closed()) return;
  if (WinGuide* win = window()) win->HideForceGuideHand();
  // The row is masked again at once and after every tap until the dialog
  // opens or the task is done.
  Restart("NextTaskStar", WaitRow("NextTaskStar", [this](engine::SceneObject* row) {
            MaskRow(row, [this](engine::PointerEventData& e) { ClickNextTaskGuideBtn(e); });
          }));
}

// --- Registration ---

void TaskRowGuide::Register() {
  // Each factory builds a fresh guide from its table row. The derived classes have no Register of
  // their own, so a new task-row guide needs an entry here.
  GuideManager::RegisterGuide(ThirteenTaskGuide::kGuideId, [](const Row& row) { return std::make_shared<ThirteenTaskGuide>(row); });
  GuideManager::RegisterGuide(TenthTaskGuide::kGuideId, [](const Row& row) { return std::make_shared<TenthTaskGuide>(row); });
  GuideManager::RegisterGuide(SixthTaskGuide::kGuideId,
                              [](const Row& row) { return std::make_shared<SixthTaskGuide>(row); });
}
