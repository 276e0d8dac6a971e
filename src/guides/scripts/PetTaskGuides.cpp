/*
 * Runs two main-task tutorials as chains of polling coroutines and tap handlers. A coroutine waits
 * until a window or control exists and points at it; the handler forwards the tap to the real
 * control, stops if that closed the guide, and otherwise starts the next coroutine. The base class
 * holds the moves both scripts share, above all the wait for the task's row, and the pet window
 * reference that later steps use to find the back button. Beside the chain, a listener for the
 * task's completion can end either guide at any step.
 */
#include "guides/scripts/PetTaskGuides.h"

#include "drama/WinSpeakDramaEnter.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/PointerEventData.h"
#include "guides/GuideBaseListen.h"
#include "guides/GuideManager.h"
#include "guides/WinGuide.h"
#include "home/WinHome.h"
#include "home/WinNpcDialog.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "pets/roster/WinPetBagChoose.h"
#include "pets/roster/WinPetUpgradeSuccessEffect.h"
#include "protocol/task/NDCTask.h"
#include "tasks/WinTask.h"
#include "ui/windows/WindowManager.h"

// --- Shared moves ---

MainWin* PetTaskGuide::Open(const char* type) {
  // The result is the base MainWin, so steps that need a window's own members cast it. Null covers
  // both a missing manager and a window that isn't open.
  WindowManager* windows = WindowManager::Instance().get();
  return windows ? windows->GetWindow(type) : nullptr;
}

// Accepts a null window, so steps can pass winpet.get() without first testing whether the window
// has gone.
engine::SceneObject* PetTaskGuide::Under(MainWin* window, const char* path) {
  engine::SceneObject* root = window ? window->gameObject() : nullptr;
  return root ? root->Find(path) : nullptr;
}

void PetTaskGuide::HideHand() {
  if (WinGuide* win = window()) win->HideForceGuideHand();
}

void PetTaskGuide::HideAllShown() {
  if (WinGuide* win = window()) win->HideAll(false);
}

// Shared first step of both scripts; they part at GuideWinOpen, which runs only once the HUD is
// ready.
engine::Routine PetTaskGuide::WaitWindowOpen() {
  while (!HomeReady()) co_await engine::NextFrame{};
  winHome = engine::Ref<WinHome>(HomeReady());
  OpenWindow();
  GuideWinOpen();
}

// The callback is taken by value because the coroutine may sleep many frames before using it; a
// reference to the caller's temporary lambda would be dead by then.
engine::Routine PetTaskGuide::WaitRow(TapCallback callback, bool holdTaskHand) {
  engine::SceneObject* row = nullptr;
  while (!(row = TaskRow(taskId_))) co_await engine::NextFrame{};
  if (holdTaskHand) HoldTaskHand();
  PointAt(row, "", {}, std::move(callback), Mark::Rectangle);
  // Started only after the hand is on the row, so that a dialog opened from it clears the hand.
  // Every row wait starts this watch anew.
  Restart("WaitNpcDialogOpen", WaitNpcDialogOpen());
}

// Fires once and ends. A dialog that is already open hides the hand on the first check.
engine::Routine PetTaskGuide::WaitNpcDialogOpen() {
  while (!Open("WinNpcDialog")) co_await engine::NextFrame{};
  HideAllShown();
}

// The event carries the id of whichever task completed: with taskId_ 10003, an event for 10005 is
// ignored.
void PetTaskGuide::OnTaskComleted(int32_t taskid) {
  if (taskid != taskId_) return;
  Complete();
  Close();
}

// --- Fourth: the first evolution ---

void PetTaskGuide::Register() {
  GuideManager::RegisterGuide(FourthTaskGuide::kGuideId, [](const Row& row) { return std::make_shared<FourthTaskGuide>(row); });
  GuideManager::RegisterGuide(SeventhTaskGuide::kGuideId,
                              [](const Row& row) { return std::make_shared<SeventhTaskGuide>(row); });
}

void FourthTaskGuide::Start() {
  GuideBase::Start();
  if (closed()) return;
  // Set before the first wait, so a task that completes while the HUD is still loading also ends
  // the guide.
  Listen(NDCTask::kTaskCompletedEvent, "OnTaskComleted", [this](int32_t id) { OnTaskComleted(id); });
  Restart("WaitWindowOpen", WaitWindowOpen());
}

void FourthTaskGuide::Complete() { GuideBase::Complete(); }
void FourthTaskGuide::Close() { GuideBase::Close(); }

void FourthTaskGuide::GuideWinOpen() {
  Restart("TaskStar", WaitRow([this](engine::PointerEventData& e) { ClickTaskGuideBtn(e); }, true));
}

void FourthTaskGuide::ClickTaskGuideBtn(engine::PointerEventData& e) {
  // The order used by all tap handlers here: forwarding may complete the task and so close the
  // guide, therefore closed() is tested before anything new is started.
  Forward(e);
  if (closed()) return;
  HideHand();
  Restart("WaitPetEvolvementOpen", WaitPetEvolvementOpen());
}

engine::Routine FourthTaskGuide::WaitPetEvolvementOpen() {
  while (!Open("WinPet")) co_await engine::NextFrame{};
  winpet = engine::Ref<MainWin>(Open("WinPet"));
  engine::SceneObject* list = nullptr;
  // The page can arrive later than its window, so the list is looked up each frame. Opening had no
  // limit, but once the window has been seen, losing it ends the wait.
  for (;;) {
    if (!winpet) co_return;  // the pet window went before its page came
    if ((list = Under(winpet.get(), kMaterialList))) break;
    co_await engine::WaitForEndOfFrame{};
  }
  const int entries = list->childCount();
  // The last slot is used: with three entries that is index 2. An empty list yields null and takes
  // the closing branch below.
  engine::SceneObject* add = entries > 0 ? list->GetChild(entries - 1)->FindChild("add") : nullptr;
  if (!add || !add->activeInHierarchy()) {
    // Nothing to add here: the guide steps aside and may start again later.
    Close();
    co_return;
  }
  PointAt(add, "-1004544", {23, -141}, [this](engine::PointerEventData& e) { ClickPetConsume(e); }, Mark::Circle);
}

void FourthTaskGuide::ClickPetConsume(engine::PointerEventData& e) {
  Forward(e);
  if (closed()) return;
  HideHand();
  Restart("DelayShowWinPetBagChoose", DelayShowWinPetBagChoose());
}

engine::Routine FourthTaskGuide::DelayShowWinPetBagChoose() {
  static const engine::WaitForSeconds settle{1};
  co_await settle;
  WinPetBagChoose* chooser = nullptr;
  while (!(chooser = dynamic_cast<WinPetBagChoose*>(Open("WinPetBagChoose")))) co_await engine::WaitForEndOfFrame{};
  winpetChoose = engine::Ref<WinPetBagChoose>(chooser);
  // The first usable pet is read only after the chooser reports itself filled. Read earlier, a
  // cell not yet set would look like "no material pet" and complete the guide too soon.
  for (;;) {
    if (!winpetChoose) co_return;  // closed before it was filled
    if (winpetChoose->IsInitialize) break;
    co_await engine::NextFrame{};
  }
  engine::SceneObject* cell = winpetChoose->FirstNeedConsumePetTran.get();
  if (!cell) {
    // No pet can be given up for the evolution: the lesson cannot go on.
    Complete();
    Close();
    co_return;
  }
  PointAt(cell, "-1004546", {477, 59}, [this](engine::PointerEventData& e) { SelectPet(e); }, Mark::Circle);
}

void FourthTaskGuide::SelectPet(engine::PointerEventData& e) {
  Forward(e);
  if (closed()) return;
  HideHand();
  Restart("WaitChoosePetEnd", WaitChoosePetEnd());
}

engine::Routine FourthTaskGuide::WaitChoosePetEnd() {
  static const engine::WaitForSeconds settle{0.2f};
  co_await settle;
  engine::SceneObject* close = Under(winpetChoose.get(), kChooserClose);
  // The player may have closed the chooser during the pause; then no hand is shown and the guide
  // stays open for the task's completion event.
  if (!close) co_return;
  PointAt(close, "-1004547", {477, 59}, [this](engine::PointerEventData& e) { ClosePetChooseBag(e); }, Mark::Circle);
}

void FourthTaskGuide::ClosePetChooseBag(engine::PointerEventData& e) {
  Forward(e);
  if (closed()) return;
  HideHand();
  Restart("WinpetChooseClose", WinpetChooseClose());
}

engine::Routine FourthTaskGuide::WinpetChooseClose() {
  static const engine::WaitForSeconds settle{0.2f};
  co_await settle;
  engine::SceneObject* evolve = nullptr;
  // Goes back to the pet window kept from the earlier step and waits for its evolve button; a
  // closed pet window ends the wait.
  for (;;) {
    if (!winpet) co_return;
    if ((evolve = Under(winpet.get(), kEvolve))) break;
    co_await engine::WaitForEndOfFrame{};
  }
  PointAt(evolve, "-1004548", {-232, 59}, [this](engine::PointerEventData& e) { ClickUpStar(e); }, Mark::Circle);
}

void FourthTaskGuide::ClickUpStar(engine::PointerEventData& e) {
  Forward(e);
  if (closed()) return;
  HideAllShown();
  // Both waits run side by side under different names, so neither replaces the other and each
  // points at its own window when it opens.
  Restart("OpenUpgradeWin", WaitResultWindow("WinPetUpgradeSuccessEffect"));
  Restart("PetEvoeffectEnd", WaitResultWindow("WinPetEvoEffectEnd"));
  Listen(WinPetUpgradeSuccessEffect::kCloseEvent, "PetUpgradeSuccessEffectClose",
         [this] { PetUpgradeSuccessEffectClose(); });
}

// The pointer is kept across suspensions, so the name must outlive the routine; string literals
// do, a temporary string's buffer would not.
engine::Routine FourthTaskGuide::WaitResultWindow(const char* type) {
  static const engine::WaitForSeconds settle{1};
  co_await settle;
  MainWin* result = nullptr;
  while (!(result = Open(type))) co_await engine::WaitForEndOfFrame{};
  PointAt(result->gameObject(), "-100632", {82, -141}, [this](engine::PointerEventData& e) { ClickBreak(e); },
          Mark::Hand);
}

// Starts no further step: the next one comes from the result window's close event, not from this
// tap.
void FourthTaskGuide::ClickBreak(engine::PointerEventData& e) {
  Forward(e);
  if (closed()) return;
  if (WinGuide* win = window()) win->HideTalk();
}

void FourthTaskGuide::PetUpgradeSuccessEffectClose() {
  // If the pet window was closed in the meantime there is no back button, and the guide simply
  // waits for the task to complete.
  engine::SceneObject* back = Under(winpet.get(), kPetBack);
  if (!back) return;
  PointAt(back, "-1004524", {-232, 200}, [this](engine::PointerEventData& e) { ClickClose(e); }, Mark::Circle);
}

void FourthTaskGuide::ClickClose(engine::PointerEventData& e) {
  Forward(e);
  if (closed()) return;
  HideHand();
  // The same row wait as at the start, but without holding the tracker's hand and with a callback
  // that ends the chain.
  Restart("NextTaskStar", WaitRow([this](engine::PointerEventData& e) { ClickNextTaskGuideBtn(e); }, false));
}

// Last link of the chain: after this tap only the completion event for the task is awaited.
void FourthTaskGuide::ClickNextTaskGuideBtn(engine::PointerEventData& e) {
  Forward(e);
  if (closed()) return;
  HideHand();
}

// --- Seventh: the star page or the drama entry ---

void SeventhTaskGuide::Start() {
  GuideBase::Start();
  if (closed()) return;
  Listen(NDCTask::kTaskCompletedEvent, "OnTaskComleted", [this](int32_t id) { OnTaskComleted(id); });
  Restart("WaitWindowOpen", WaitWindowOpen());
}

void SeventhTaskGuide::Complete() {
  // The tracker may show its own hint hand again.
  WinTask::isOpenTaskGuideHand = true;
  GuideBase::Complete();
}

void SeventhTaskGuide::Close() { GuideBase::Close(); }

void SeventhTaskGuide::GuideWinOpen() { TaskStar(); }

void SeventhTaskGuide::TaskStar() {
  // From here the row is tapped, and the drama events below clear whatever the guide is showing
  // when a drama starts or ends. They use two keys because one handler serves two events.
  Restart("TaskStar", WaitRow([this](engine::PointerEventData& e) { ClickTaskGuideBtn(e); }, true));
  Listen<int32_t>(Messenger::EventName(GlobalEvent_Type::剧情结束), "OnDramaOpen.end", [this](int32_t) { OnDramaOpen(); });
  Listen<int32_t>(Messenger::EventName(GlobalEvent_Type::剧情开始), "OnDramaOpen.start", [this](int32_t) { OnDramaOpen(); });
}

void SeventhTaskGuide::OnDramaOpen() { HideAllShown(); }

// From the first tap on, a drama end has two listeners: one hides what is shown, this one starts
// the wait for the row again.
void SeventhTaskGuide::ListenForRowAgain() {
  Listen(WinNpcDialog::kCloseEvent, "WinDialogClose", [this] { WinDialogClose(); });
  Listen<int32_t>(Messenger::EventName(GlobalEvent_Type::剧情结束), "OnSecondDramaEnd", [this](int32_t) { WinDialogClose(); });
}

void SeventhTaskGuide::ClickTaskGuideBtn(engine::PointerEventData& e) {
  Forward(e);
  if (closed()) return;
  HideHand();
  // Two waits race, since the tap may lead to the pet window or to the drama entry. The one that
  // finds its control or window first stops the other.
  Restart("WaitPetEvolvementOpen", WaitPetEvolvementOpen());
  Restart("WinSpeakDramaEnterOpen", WinSpeakDramaEnterOpen());
  ListenForRowAgain();
}

engine::Routine SeventhTaskGuide::WaitPetEvolvementOpen() {
  engine::SceneObject* progress = nullptr;
  // Unlike the fourth guide's wait, this one doesn't give up when the pet window closes: it looks
  // the window up again each frame until the star control appears or the drama road stops it.
  for (;;) {
    if (MainWin* pet = Open("WinPet")) {
      if (!winpet) winpet = engine::Ref<MainWin>(pet);
      if ((progress = Under(pet, kStarProgress))) break;
    }
    co_await engine::WaitForEndOfFrame{};
  }
  PointAt(progress, "", {}, [this](engine::PointerEventData& e) { ClickUpstar(e); }, Mark::Circle);
  // The pet window road has won, so a drama entry opening later must not move the hand away from
  // this step.
  StopRoutine("WinSpeakDramaEnterOpen");
}

void SeventhTaskGuide::ClickUpstar(engine::PointerEventData& e) {
  Forward(e);
  if (closed()) return;
  HideAllShown();
  Restart("OpenUpgradeWin", OpenUpgradeWin());
  // Registered on the tap, before the result window can be closed, so the step to the back button
  // isn't missed.
  Listen(WinPetUpgradeSuccessEffect::kCloseEvent, "PetUpgradeSuccessEffectClose",
         [this] { PetUpgradeSuccessEffectClose(); });
}

engine::Routine SeventhTaskGuide::OpenUpgradeWin() {
  static const engine::WaitForSeconds settle{1};
  co_await settle;
  MainWin* result = nullptr;
  while (!(result = Open("WinPetUpgradeSuccessEffect"))) co_await engine::WaitForEndOfFrame{};
  PointAt(result->gameObject(), "-100632", {82, -141}, [this](engine::PointerEventData& e) { ClickBreak(e); },
          Mark::Hand);
}

// Only passes the tap on; the window's close event brings the back button step.
void SeventhTaskGuide::ClickBreak(engine::PointerEventData& e) { Forward(e); }

void SeventhTaskGuide::PetUpgradeSuccessEffectClose() {
  engine::SceneObject* back = Under(winpet.get(), kPetBack);
  if (!back) return;
  PointAt(back, "-1004524", {-232, 200}, [this](engine::PointerEventData& e) { ClickWinPetClose(e); }, Mark::Circle);
}

void SeventhTaskGuide::ClickWinPetClose(engine::PointerEventData& e) {
  Forward(e);
  if (closed()) return;
  SecondTaskStar();
}

// Serves the back button tap as well as the dialog and drama events, so the row can be offered any
// number of times until the guide ends.
void SeventhTaskGuide::SecondTaskStar() {
  Restart("SecondTaskStar", WaitRow([this](engine::PointerEventData& e) { OnClickSecondTask(e); }, true));
  ListenForRowAgain();
}

// Closes a loop: the row's tap opens a dialog, WaitNpcDialogOpen hides the hand, and the dialog's
// close leads back to the row.
void SeventhTaskGuide::WinDialogClose() { SecondTaskStar(); }

void SeventhTaskGuide::OnClickSecondTask(engine::PointerEventData& e) {
  Forward(e);
  if (closed()) return;
  HideHand();
  // This time only the drama entry is awaited; the pet window road isn't started again.
  Restart("WinSpeakDramaEnterOpen", WinSpeakDramaEnterOpen());
}

engine::Routine SeventhTaskGuide::WinSpeakDramaEnterOpen() {
  MainWin* enter = nullptr;
  while (!(enter = Open("WinSpeakDramaEnter"))) co_await engine::NextFrame{};
  if (engine::SceneObject* button = Under(enter, kEnterButton)) {
    if (auto* speak = dynamic_cast<WinSpeakDramaEnter*>(enter)) speak->HideHand(false);
    PointAt(button, "", {}, [this](engine::PointerEventData& e) { ClickEnterBattleBtn(e); }, Mark::Circle);
  }
  // Runs even when the button wasn't found: the open drama window alone settles which road the
  // task took.
  StopRoutine("WaitPetEvolvementOpen");
}

// Completes on the tap itself without waiting for the task's event. If forwarding already closed
// the guide, the check keeps it from completing a second time.
void SeventhTaskGuide::ClickEnterBattleBtn(engine::PointerEventData& e) {
  Forward(e);
  if (closed()) return;
  HideAllShown();
  Complete();
  Close();
}
