/*
 * Runs a long scripted walk as a chain of polling routines, tap callbacks and window events. A
 * routine waits for a control and points at it; the tap callback passes the tap on to the control
 * and starts or arms the next step. Where the player may leave a window in more than one way, the
 * next step hangs on that window's event and not on the tap. The refs to the home, gacha and pet
 * windows are shared between steps and tested again after waits, since a window can close in
 * between.
 */
#include "guides/scripts/ThirdTaskGuide.h"

#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/PointerEventData.h"
#include "guides/GuideBaseListen.h"
#include "guides/GuideManager.h"
#include "guides/WinGuide.h"
#include "home/WinHome.h"
#include "model/User.h"
#include "net/GlobalEvent.h"
#include "pets/roster/WinNewPetShow.h"
#include "pets/roster/WinPet.h"
#include "pets/roster/WinPetSubsetBag.h"
#include "protocol/task/NDCTask.h"
#include "shop/gacha/WinGashapon.h"
#include "shop/gacha/WinGashaponRewardShow.h"
#include "ui/windows/WindowManager.h"

namespace {

// These helpers give null when there is no window manager or no such window, so callers can poll
// them without further checks.
WindowManager* Windows() { return WindowManager::Instance().get(); }
MainWin* Open(const char* type) { return Windows() ? Windows()->GetWindow(type) : nullptr; }
MainWin* Focus() { return Windows() ? Windows()->FocusNormalWin() : nullptr; }

// Accepts a null window and passes null on, so a closed window and a missing control look the same
// to the caller.
engine::SceneObject* Under(engine::Component* window, const char* path) {
  engine::SceneObject* root = window ? window->gameObject() : nullptr;
  return root ? root->Find(path) : nullptr;
}


}  // namespace

void ThirdTaskGuide::Register() {
  GuideManager::RegisterGuide(kGuideId, [](const Row& row) { return std::make_shared<ThirdTaskGuide>(row); });
}

void ThirdTaskGuide::Start() {
  GuideBase::Start();
  if (closed()) return;
  Restart("WaitWindowOpen", WaitWindowOpen());
}

void ThirdTaskGuide::Complete() { GuideBase::Complete(); }
void ThirdTaskGuide::Close() { GuideBase::Close(); }

void ThirdTaskGuide::Forward(engine::PointerEventData& e) { ForwardTap(currShowTran.get(), e); }
void ThirdTaskGuide::HideHand() {
  if (WinGuide* win = window()) win->HideForceGuideHand();
}
void ThirdTaskGuide::HideAllShown() {
  if (WinGuide* win = window()) win->HideAll(false);
}

// --- Task stretch ---

engine::Routine ThirdTaskGuide::WaitWindowOpen() {
  while (!HomeReady()) {
    co_await engine::NextFrame{};
  }
  // HomeReady is asked again in the same step that ended the loop, with no wait between. The ref
  // is kept for the pet stretch, which starts much later.
  winHome = engine::Ref<WinHome>(HomeReady());
  OpenWindow();
  Restart("TaskStar", TaskStar());
}

// This first pointing calls HoldTaskHand; the second row step, NextTaskStar, does not.
engine::Routine ThirdTaskGuide::TaskStar() {
  for (;;) {
    if (engine::SceneObject* row = TaskRow(kTaskId)) {
      HoldTaskHand();
      PointAt(row, "", {}, [this](engine::PointerEventData& e) { ClickTaskGuideBtn(e); }, Mark::Rectangle);
      co_return;
    }
    co_await engine::NextFrame{};
  }
}

// The gacha stretch hangs on the listener added here, so a "GashponStart" sent before this tap is
// not heard. The closed() test keeps a guide ended by the tap from listening or waiting again.
void ThirdTaskGuide::ClickTaskGuideBtn(engine::PointerEventData& e) {
  Forward(e);
  if (closed()) return;
  HideHand();
  Listen(WinGashapon::kStartEvent, "GashponStart", [this] { WaitGashponWindowOpen(); });
  Restart("WaitNpcDialogOpen", WaitNpcDialogOpen());
}

// Started by the tap on the row in both the first and the last row step, not when the mask is
// drawn.
engine::Routine ThirdTaskGuide::WaitNpcDialogOpen() {
  for (;;) {
    if (Open("WinNpcDialog")) {
      HideAllShown();
      co_return;
    }
    co_await engine::NextFrame{};
  }
}

// --- Gacha stretch ---

void ThirdTaskGuide::WaitGashponWindowOpen() { Restart("WaiteForGashaponWin", WaiteForGashaponWin()); }

// The window ref is stored before the focus test, so it is set even when this run ends early and a
// later event starts the search again.
engine::Routine ThirdTaskGuide::WaiteForGashaponWin() {
  while (!Open("WinGashapon")) {
    co_await engine::NextFrame{};
  }
  MainWin* gacha = Open("WinGashapon");
  winGashapon = engine::Ref<engine::Component>(gacha);
  // Another window in front: the stretch waits for the next "GashponStart".
  if (Focus() != gacha) co_return;
  Restart("waitGashaponWinOpenFind", waitGashaponWinOpenFind());
}

// The ref is tested every frame, so closing the gacha window ends the search.
engine::Routine ThirdTaskGuide::waitGashaponWinOpenFind() {
  for (;;) {
    if (!winGashapon) co_return;
    if (engine::SceneObject* single = Under(winGashapon.get(), kSingle)) {
      HideHand();
      PointAt(single, "-1004533", {249, -127}, [this](engine::PointerEventData& e) { ClickBall(e); }, Mark::Circle);
      // From here two events lead on: the new pet's show closing starts the wait for the summary,
      // and the summary's own destroy event, armed in ClickBall, points at the back button.
      Listen(WinNewPetShow::kWinNewPetShowClose, "WinNewPetShowClose", [this] { WinNewPetShowClose(); });
      co_return;
    }
    co_await engine::NextFrame{};
  }
}

void ThirdTaskGuide::ClickBall(engine::PointerEventData& e) {
  Forward(e);
  HideAllShown();
  Listen(WinGashaponRewardShow::kDestroyEvent, "WaitRewardClose", [this] { WaitRewardClose(); });
}

void ThirdTaskGuide::WinNewPetShowClose() {
  Restart("WaitWinGashaponRewardShowOpen", WaitWinGashaponRewardShowOpen());
}

// The first loop waits as long as it takes for the summary to open. The second looks for its
// confirm button and gives up if the summary closes first.
engine::Routine ThirdTaskGuide::WaitWinGashaponRewardShowOpen() {
  while (!Open("WinGashaponRewardShow")) {
    co_await engine::WaitForEndOfFrame{};
  }
  for (;;) {
    MainWin* reward = Open("WinGashaponRewardShow");
    if (!reward) co_return;  // closed unaided: G8 follows on its own event
    if (engine::SceneObject* sure = Under(reward, kSure)) {
      PointAt(sure, "", {}, [this](engine::PointerEventData& e) { ClickSure(e); }, Mark::Circle);
      co_return;
    }
    co_await engine::NextFrame{};
  }
}

// Starts no next step: the summary's destroy event does that, so closing it by any other way leads
// on just the same.
void ThirdTaskGuide::ClickSure(engine::PointerEventData& e) {
  Forward(e);
  HideAllShown();
}

// Looked up once without polling. With the gacha window gone there is no back button and nothing
// is pointed at.
void ThirdTaskGuide::WaitRewardClose() {
  engine::SceneObject* back = Under(winGashapon.get(), kBack);
  if (!back) return;
  PointAt(back, "-1004524", {-232, 169}, [this](engine::PointerEventData& e) { ClickBack(e); }, Mark::Circle);
}

void ThirdTaskGuide::ClickBack(engine::PointerEventData& e) {
  Forward(e);
  HideHand();
  // Added before the pet stretch starts, so a completion during any of its steps ends the guide.
  Listen(NDCTask::kTaskCompletedEvent, "OnTaskComleted", [this](int32_t id) { OnTaskComleted(id); });
  Restart("SecondPetGoFight", SecondPetGoFight());
}

void ThirdTaskGuide::OnTaskComleted(int32_t taskid) {
  if (taskid != kTaskId) return;
  Complete();
  Close();
}

// --- Pet stretch ---

engine::Routine ThirdTaskGuide::SecondPetGoFight() {
  for (;;) {
    WinHome* home = winHome.get();
    engine::SceneObject* master = home ? home->GetHomeMasterControl() : nullptr;
    if (home && Focus() == home && master && master->activeInHierarchy()) break;
    // The HUD it took is gone: the wait ends.
    if (!home) co_return;
    co_await engine::WaitForEndOfFrame{};
  }
  // The loop left with winHome set and nothing has been awaited since, so it can be used directly.
  // When the buttons are folded the path is switch, then pet button; otherwise it goes straight to
  // the pet button.
  if (winHome->IsClickSwitchBtn())
    Restart("delayGuide_1", DelayGuide(kSwitch, "-1004576", true));
  else
    Restart("delayGuide_2", DelayGuide(kPetBtn, "-1004519", false));
}

// Waits until the button group stops moving, so that the hand is placed on the target's final
// position. `switchButton` selects only the tap callback; offset and mark are the same for both.
// If the HUD goes during the wait, the target is null and the routine ends.
engine::Routine ThirdTaskGuide::DelayGuide(std::string path, std::string talk, bool switchButton) {
  while (winHome && winHome->IsSwitchBtnIsMoving()) co_await engine::NextFrame{};
  engine::SceneObject* target = Under(winHome.get(), path.c_str());
  if (!target) co_return;
  if (switchButton)
    PointAt(target, talk, {398, -174}, [this](engine::PointerEventData& e) { ClickSwitchBtn(e); }, Mark::Circle);
  else
    PointAt(target, talk, {398, -174}, [this](engine::PointerEventData& e) { ClickPetBtn(e); }, Mark::Circle);
}

void ThirdTaskGuide::ClickSwitchBtn(engine::PointerEventData& e) {
  Forward(e);
  // Switched off here and on again in ClickPetBtn; keep the two calls paired.
  if (WinHome* home = winHome.get()) home->SetIsStartCheckUserHaveOperation(false);
  HideHand();
  Restart("waitSwitchAniFinish", DelayGuide(kPetBtn, "-1004519", false));
}

void ThirdTaskGuide::ClickPetBtn(engine::PointerEventData& e) {
  Forward(e);
  if (WinHome* home = winHome.get()) home->SetIsStartCheckUserHaveOperation(true);
  HideHand();
  Restart("waitPetWinOpen", WaitPetWinOpen());
  // From this tap on, the HUD coming to the front cuts the pet stretch short, wherever it stands.
  Listen(WindowManager::kFocusChangedEvent, "FocusWinChange", [this] { FocusWinChange(); });
}

engine::Routine ThirdTaskGuide::WaitPetWinOpen() {
  while (!Windows() || !Windows()->GetWindow<WinPet>()) {
    co_await engine::NextFrame{};
  }
  winpet = engine::Ref<WinPet>(Windows()->GetWindow<WinPet>());
  static const engine::WaitForSeconds settle{1};
  // The pet window can close during this second; the lookup then gives null and nothing is pointed
  // at.
  co_await settle;
  engine::SceneObject* warehouse = Under(winpet.get(), kWarehouse);
  if (!warehouse) co_return;
  PointAt(warehouse, "-1004538", {264, -190}, [this](engine::PointerEventData& e) { ClickPetBagBtn(e); }, Mark::Circle);
}

void ThirdTaskGuide::ClickPetBagBtn(engine::PointerEventData& e) {
  Forward(e);
  StopRoutine("waitPetWinOpen");
  HideAllShown();
  // These two routines work as a pair on the bag's close button: WaitPetBegOpen hides it when the
  // page appears, and WaitPetBattle shows it again and points at it.
  Restart("WaitPetBattle", WaitPetBattle());
  Restart("WaitPetBegOpen", WaitPetBegOpen());
  Listen(WinPetSubsetBag::kClosePetBagNotify, "ClosePetBagNotify", [this] { ClosePetBagNotify(); });
}

// The bag is a page plugged into the pet window, not a window of its own, so it is reached through
// winpet and is null until the page exists.
engine::SceneObject* ThirdTaskGuide::PetBagPage() const {
  WinPet* pet = winpet.get();
  WinPetSubsetBag* bag = pet ? pet->GetWinPlug<WinPetSubsetBag>() : nullptr;
  return bag ? bag->gameObject() : nullptr;
}

engine::SceneObject* ThirdTaskGuide::BagClose() const {
  engine::SceneObject* page = PetBagPage();
  return page ? page->Find(kBagClose) : nullptr;
}

engine::Routine ThirdTaskGuide::WaitPetBegOpen() {
  while (!PetBagPage()) {
    if (!winpet) co_return;
    co_await engine::NextFrame{};
  }
  // Kept in until a second pet is in the line-up; the pet window's back
  // button still closes the bag page.
  if (engine::SceneObject* close = BagClose()) close->SetActive(false);
}

// With one pet in the line-up the wait goes on; with two the count passes 1 and the close button
// returns. BagClose must find the button while it is inactive, since WaitPetBegOpen has switched
// it off.
engine::Routine ThirdTaskGuide::WaitPetBattle() {
  for (;;) {
    if (!winpet) co_return;  // the pet window closed meanwhile
    const Model::User* me = Model::User::Me.get();
    engine::SceneObject* close = BagClose();
    if (me && me->GetBattlePetsCount() > 1 && close) {
      close->SetActive(true);
      PointAt(close, "-1004547", {398, 120}, [this](engine::PointerEventData& e) { ClickPetBagCloseBtn(e); },
              Mark::Circle);
      co_return;
    }
    co_await engine::WaitForEndOfFrame{};
  }
}

// The next step does not start here but on the bag's close notice, which is also how leaving by
// another button is covered.
void ThirdTaskGuide::ClickPetBagCloseBtn(engine::PointerEventData& e) {
  if (currShowTran) Forward(e);
}

void ThirdTaskGuide::ClosePetBagNotify() {
  Restart("waitForPetBagClose", WaitForPetBagClose());
  // Whichever of these four windows is open is closed too, so none is left over the pet window
  // while the follow toggle is pointed at.
  if (WindowManager* windows = Windows())
    for (const char* type : {"WinPetSubsetBagSort", "WinPetBagChoose", "WinPetContrast", "WinPetSubsetBagFilter"})
      if (MainWin* win = windows->GetWindow(type)) windows->CloseWindow(win);
}

engine::Routine ThirdTaskGuide::WaitForPetBagClose() {
  while (!Windows() || !Windows()->GetWindow<WinPet>()) {
    co_await engine::NextFrame{};
  }
  winpet = engine::Ref<WinPet>(Windows()->GetWindow<WinPet>());
  engine::SceneObject* follow = Under(winpet.get(), kFollow);
  // If the toggle is missing the routine just ends; the FocusWinChange listener still leads on
  // when the player returns to the HUD.
  if (!follow) co_return;
  PointAt(follow, "-1004550", {0, 140}, [this](engine::PointerEventData& e) { ClickFellowBtn(e); }, Mark::Circle);
}

// Moves on to the back button after one tap, whatever state the toggle ends in.
void ThirdTaskGuide::ClickFellowBtn(engine::PointerEventData& e) {
  Forward(e);
  engine::SceneObject* back = Under(winpet.get(), kPetBack);
  if (!back) return;
  PointAt(back, "-1004524", {-232, 200}, [this](engine::PointerEventData& e) { ClickClose(e); }, Mark::Circle);
}

// Both this tap and FocusWinChange start the last step under the same routine name.
void ThirdTaskGuide::ClickClose(engine::PointerEventData& e) {
  Forward(e);
  Restart("NextTaskStar", NextTaskStar());
}

void ThirdTaskGuide::FocusWinChange() {
  if (!dynamic_cast<WinHome*>(Focus())) return;
  Restart("NextTaskStar", NextTaskStar());
}

engine::Routine ThirdTaskGuide::NextTaskStar() {
  // Dropped first, so that later returns to the HUD, such as after a dialog, don't start this step
  // again.
  Unlisten("FocusWinChange");
  for (;;) {
    if (engine::SceneObject* row = TaskRow(kTaskId)) {
      PointAt(row, "", {}, [this](engine::PointerEventData& e) { ClickNextTaskGuideBtn(e); }, Mark::Rectangle);
      co_return;
    }
    co_await engine::NextFrame{};
  }
}

// The hand is not hidden here; it stays until the dialog opens and everything is hidden. After
// that only the completion event ends the guide.
void ThirdTaskGuide::ClickNextTaskGuideBtn(engine::PointerEventData& e) {
  Forward(e);
  if (closed()) return;
  Restart("WaitNpcDialogOpen", WaitNpcDialogOpen());
}
