/*
 * Leads the player through evolving one kind of pet: open the evolution tab, choose the pet, fill
 * the consume slot, press evolve and go back. The base class holds the lookups and the closing
 * stretch, from the evolve button to the success window's close event. The two subclasses bring
 * their own start, tab and chooser steps, and differ in which obstacles count as done and which
 * close unreported. Windows are looked up afresh along the way, since they come and go between
 * taps.
 */
#include "guides/scripts/PetGuidesEvolution.h"

#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/PointerEventData.h"
#include "guides/GuideBaseListen.h"
#include "guides/WinGuide.h"
#include "home/WinHome.h"
#include "model/Pet.h"
#include "model/PetBattleContainer.h"
#include "model/Task.h"
#include "model/TaskManager.h"
#include "model/TaskStates.h"
#include "model/User.h"
#include "pets/roster/WinPet.h"
#include "pets/roster/WinPetBagChoose.h"
#include "pets/roster/WinPetUpgradeSuccessEffect.h"
#include "tables/TaskTables.h"
#include "ui/windows/WindowManager.h"

namespace {

WinPet* EvolutionPetWindow() {
  WindowManager* windows = WindowManager::Instance().get();
  return windows ? windows->GetWindow<WinPet>() : nullptr;
}

// Follows the battle list's own order and stops at the first match: for ids 7, 9, 12 of kinds 3,
// 5, 5, kind 5 gives pet 9. Without a user or container, or with no match, the result is null.
const Model::Pet* FirstOfKind(int64_t kind) {
  const Model::User* me = Model::User::Me.get();
  if (!me || !me->m_PetBattleContainerData) return nullptr;
  for (int64_t id : me->m_PetBattleContainerData->BattlePetsList)
    if (const Model::Pet* pet = me->GetPet(id); pet && pet->ProtoId == kind) return pet;
  return nullptr;
}

// Reads marks such as "lock", "yes" and "choose". A missing parent or child reads as off, just
// like a hidden one.
bool ChildActive(engine::SceneObject* parent, const char* child) {
  engine::SceneObject* found = parent ? parent->FindChild(child) : nullptr;
  return found && found->activeInHierarchy();
}

}  // namespace

PetEvolutionGuide::PetEvolutionGuide(Row row, int64_t petKind) : PetHudGuide(std::move(row)), petKind_(petKind) {}

bool PetEvolutionGuide::IshaveThisBattlePet(int64_t kind) { return FirstOfKind(kind) != nullptr; }

engine::SceneObject* PetEvolutionGuide::PetCell() const {
  const Model::Pet* pet = FirstOfKind(petKind_);
  // Cells are named by the pet's Id, not its kind: pet 9 is found under
  // bg/down/bg/list/9/bg/frame.
  return pet ? Under(winpet.get(), "bg/down/bg/list/" + std::to_string(pet->Id) + "/bg/frame") : nullptr;
}

engine::SceneObject* PetEvolutionGuide::ConsumeSlot() const {
  engine::SceneObject* list = Under(winpet.get(), kConsumeList);
  // The slot sits in the list's last child: of three children, the one at index 2. The count test
  // keeps an empty list from asking for index -1.
  engine::SceneObject* last = list && list->childCount() > 0 ? list->GetChild(list->childCount() - 1) : nullptr;
  return last ? last->FindChild("add") : nullptr;
}

WinPetBagChoose* PetEvolutionGuide::Chooser() {
  WindowManager* windows = WindowManager::Instance().get();
  return windows ? windows->GetWindow<WinPetBagChoose>() : nullptr;
}

// The pointing is shared, but DelayShowWinPetBagChoose comes from the subclass, so each guide
// waits for the chooser in its own way.
void PetEvolutionGuide::PointAtSlot() {
  // Tapped, the slot opens the chooser; the chooser follows.
  Point(ConsumeSlot(), "-1004544", {23, -141}, [this](engine::PointerEventData&) {
    PassOn();
    if (!closed()) Restart("DelayShowWinPetBagChoose", DelayShowWinPetBagChoose());
  });
}

void PetEvolutionGuide::PointAtEvolve() {
  engine::SceneObject* evolve = Under(winpet.get(), kEvolve);
  Point(evolve, "-1004548", {-232, 59}, [this](engine::PointerEventData&) { ClickUpStar(); });
}

void PetEvolutionGuide::ClickUpStar() {
  PassOn();
  if (closed()) return;
  // The wait and the close listener are both set up on the tap, so a success window closed before
  // OpenUpgradeWin has found it still leads on.
  Restart("OpenUpgradeWin", OpenUpgradeWin());
  Listen(WinPetUpgradeSuccessEffect::kCloseEvent, "PetUpgradeSuccessEffectClose",
         [this] { PetUpgradeSuccessEffectClose(); });
}

engine::Routine PetEvolutionGuide::OpenUpgradeWin() {
  co_await engine::WaitForSeconds(1);
  WinPetUpgradeSuccessEffect* shown = nullptr;
  for (;;) {
    WindowManager* windows = WindowManager::Instance().get();
    if ((shown = windows ? windows->GetWindow<WinPetUpgradeSuccessEffect>() : nullptr)) break;
    co_await engine::WaitForEndOfFrame{};
  }
  // The window closes through its own controls; its close leads on.
  Point(shown->gameObject(), "-100632", {82, -141}, [](engine::PointerEventData&) {});
}

void PetEvolutionGuide::PetUpgradeSuccessEffectClose() {
  // Taken anew, since the pet window held from before the evolution may no longer be the open one.
  winpet = engine::Ref<WinPet>(EvolutionPetWindow());
  engine::SceneObject* back = Under(winpet.get(), kPetBack);
  if (!back) {
    CompleteAndClose();
    return;
  }
  Point(back, "-1004524", {-232, 200}, [this](engine::PointerEventData&) { CompleteAndClose(); });
}

// --- 31 ---

SecondPetEvolutionGuide::SecondPetEvolutionGuide(Row row) : PetEvolutionGuide(std::move(row), kPetKind) {
  hud.switchThroughHome = true;
  hud.keepSlideListener = true;
  hud.lookUpAfterSlide = false;
}

void SecondPetEvolutionGuide::Start() {
  PetHudGuide::Start();
  if (closed()) return;
  // Without a pet of this kind there is nothing to evolve, and the guide is reported as done. The
  // home check below closes it unreported instead.
  if (!IshaveThisBattlePet(kPetKind)) {
    CompleteAndClose();
    return;
  }
  if (!HomeFocused() || !OpenWindow()) {
    Close();
    return;
  }
  GuideWinOpen();
}

void SecondPetEvolutionGuide::GuideWinOpen() {
  if (!HomeFocused()) {
    Close();
    return;
  }
  if (!SwitchOrPetGuide()) return;
  ListenFocusWinPet();
}

engine::Routine SecondPetEvolutionGuide::WaitPetWinOpen() {
  co_await AwaitPetWindow();
  if (closed()) co_return;
  co_await engine::WaitForSeconds(1);
  engine::SceneObject* tab = Under(winpet.get(), kEvolveTab);
  // A missing or locked tab ends this guide as done; FirstPetEvolutionGuide closes unreported in
  // the same case.
  if (!tab || ChildActive(tab, "lock")) {
    CompleteAndClose();
    co_return;
  }
  ListenReturnHome();
  // The tab is already selected, so its tap is skipped.
  if (ChildActive(tab, "yes")) {
    ChoosePet();
    co_return;
  }
  Point(tab, "-1004543", {-232, 59}, [this](engine::PointerEventData&) {
    PassOn();
    if (!closed()) ChoosePet();
  });
}

void SecondPetEvolutionGuide::ChoosePet() {
  engine::SceneObject* cell = PetCell();
  if (!cell) {
    CompleteAndClose();
    return;
  }
  // A pet already chosen needs no tap. The two ways also judge a missing or hidden slot
  // differently: this one closes unreported, while the way through DelayShowSelectPet completes.
  if (ChildActive(cell, "choose")) {
    Restart("WaitPetEvolvementOpen", WaitPetEvolvementOpen());
    return;
  }
  Point(cell, "-1004545", {23, -141}, [this](engine::PointerEventData&) {
    PassOn();
    if (!closed()) Restart("DelayShowSelectPet", DelayShowSelectPet());
  });
}

engine::Routine SecondPetEvolutionGuide::DelayShowSelectPet() {
  // The tap was only just passed on, so the page gets a tenth of a second. The slot is then read
  // once, without polling.
  co_await engine::WaitForSeconds(0.1f);
  engine::SceneObject* slot = winpet ? ConsumeSlot() : nullptr;
  if (!slot || !slot->activeInHierarchy()) {
    CompleteAndClose();
    co_return;
  }
  PointAtSlot();
}

engine::Routine SecondPetEvolutionGuide::WaitPetEvolvementOpen() {
  while (!Under(winpet.get(), kConsumeList)) co_await engine::WaitForEndOfFrame{};
  engine::SceneObject* slot = ConsumeSlot();
  if (!slot || !slot->activeInHierarchy()) {
    Close();
    co_return;
  }
  PointAtSlot();
}

engine::Routine SecondPetEvolutionGuide::DelayShowWinPetBagChoose() {
  co_await engine::WaitForSeconds(1);
  // Up to 5 s of frames for the chooser; a chooser that never comes ends the
  // walk as done.
  float t = 0;
  // The Ref is renewed on each pass, so it is empty when the limit breaks the loop, and the next
  // test relies on that. With the second waited above, the chooser has about 1 + 5 = 6 seconds
  // after the tap.
  while (!(winpetChoose = engine::Ref<WinPetBagChoose>(Chooser()))) {
    t += engine::Time::deltaTime();
    if (t > kChooserLimit) break;
    co_await engine::NextFrame{};
  }
  if (!winpetChoose) {
    CompleteAndClose();
    co_return;
  }
  // This wait has no time limit. It ends when the chooser is ready or gone, and a gone one gives a
  // null cell below.
  while (winpetChoose && !winpetChoose->IsInitialize) {
    co_await engine::NextFrame{};
  }
  engine::SceneObject* cell = winpetChoose ? winpetChoose->GetFirstNeedConsumePetTran() : nullptr;
  if (!cell) {
    CompleteAndClose();
    co_return;
  }
  Point(cell, "-1004546", {477, 59}, [this](engine::PointerEventData&) { SelectPet(); });
}

void SecondPetEvolutionGuide::SelectPet() {
  PassOn();
  if (closed()) return;
  engine::SceneObject* close = Under(winpetChoose.get(), kChooserClose);
  // Used both by the close button's tap and when that button is missing. The handler copies it,
  // because this function has returned long before the tap comes.
  const auto toEvolve = [this] {
    HideAll();
    if (WinGuide* win = window()) win->HideMask();
    Restart("WinpetChooseClose", WinpetChooseClose());
  };
  if (!close) {
    toEvolve();
    return;
  }
  Point(close, "-1004547", {477, 59}, [this, toEvolve](engine::PointerEventData&) {
    PassOn();
    if (!closed()) toEvolve();
  });
}

// Asks the window manager instead of winpetChoose, so the evolve button is pointed at only once no
// chooser is open.
engine::Routine SecondPetEvolutionGuide::WinpetChooseClose() {
  while (Chooser()) co_await engine::NextFrame{};
  PointAtEvolve();
}

// --- 14 ---

FirstPetEvolutionGuide::FirstPetEvolutionGuide(Row row) : PetEvolutionGuide(std::move(row), kPetKind) {
  hud.switchTalk = "-1004519";
  hud.switchThroughHome = true;
  hud.petThroughHome = true;
}

void FirstPetEvolutionGuide::Start() {
  PetHudGuide::Start();
  if (closed()) return;
  // A missing pet closes unreported here, together with the other two obstacles, while
  // SecondPetEvolutionGuide reports that case as done.
  if (!IshaveThisBattlePet(kPetKind) || !HomeFocused() || !OpenWindow()) {
    Close();
    return;
  }
  GuideWinOpen();
}

void FirstPetEvolutionGuide::GuideWinOpen() {
  // Two listeners share one event. FocusWinChange is added only after the pet window has taken the
  // focus, so a focus on the HUD before that does not end the guide.
  Listen(WindowManager::kFocusChangedEvent, "FocusWinPet", [this] {
    if (!dynamic_cast<WinPet*>(Focus())) return;
    Listen(WindowManager::kFocusChangedEvent, "FocusWinChange", [this] { FocusWinChange(); });
    StartPetWinWait();
  });
  // The button is taken only when the row stands and it is pointed at: a
  // row still sliding (or no button) leaves nothing taken, and the guide
  // closes unreported for a later pass.
  const bool folded = winHome && winHome->IsClickSwitchBtn();
  Restart(folded ? "delayGuide_1" : "delayGuide_2", DelayGuide(folded));
  // Read in the same call as Restart, so only what the routine did before its first wait counts.
  if (!closed() && !currShowTran) Close();
}

engine::Routine FirstPetEvolutionGuide::WaitPetWinOpen() {
  co_await AwaitPetWindow();
  if (closed()) co_return;
  // Dropped here so that the pet window regaining the focus later, for example after the chooser,
  // does not start the wait over.
  Unlisten("FocusWinPet");
  // The evolution page is already the current one, so the tab is neither checked nor tapped.
  if (winpet->currPetMenu == WinPet::PET_MENU::btn_evolvement) {
    ChoosePet();
    co_return;
  }
  co_await engine::WaitForSeconds(0.3f);
  engine::SceneObject* tab = Under(winpet.get(), kEvolveTab);
  if (!tab || ChildActive(tab, "lock")) {
    Close();
    co_return;
  }
  if (ChildActive(tab, "yes")) {
    ChoosePet();
    co_return;
  }
  Point(tab, "-1004543", {-232, 59}, [this](engine::PointerEventData&) {
    // Forced, the page is switched by a direct call instead of passing the tap on. ChoosePet
    // follows either way while the guide is open.
    if (isforce > 0)
      if (WinPet* pet = winpet.get()) pet->ShowPetRightUI(WinPet::PET_MENU::btn_evolvement);
    if (!closed()) ChoosePet();
  });
}

void FirstPetEvolutionGuide::ChoosePet() {
  engine::SceneObject* cell = PetCell();
  if (!cell) {
    Close();
    return;
  }
  // Chosen already or tapped now, both ways meet in WaitPetEvolvementOpen.
  if (ChildActive(cell, "choose")) {
    Restart("WaitPetEvolvementOpen", WaitPetEvolvementOpen());
    return;
  }
  Point(cell, "-1004545", {23, -141}, [this](engine::PointerEventData&) {
    PassOn();
    if (!closed()) Restart("WaitPetEvolvementOpen", WaitPetEvolvementOpen());
  });
}

engine::Routine FirstPetEvolutionGuide::WaitPetEvolvementOpen() {
  while (!Under(winpet.get(), kConsumeList)) co_await engine::WaitForEndOfFrame{};
  engine::SceneObject* slot = ConsumeSlot();
  if (!slot || !slot->activeInHierarchy()) {
    Close();
    co_return;
  }
  PointAtSlot();
}

engine::Routine FirstPetEvolutionGuide::DelayShowWinPetBagChoose() {
  co_await engine::WaitForSeconds(1);
  // The order matters: the Ref is renewed first, and IsInitialize is read only when it is not
  // empty. The loop therefore leaves with a ready chooser that can be used below without a test.
  while (!(winpetChoose = engine::Ref<WinPetBagChoose>(Chooser())) || !winpetChoose->IsInitialize) {
    co_await engine::WaitForEndOfFrame{};
  }
  engine::SceneObject* cell = winpetChoose->GetFirstNeedConsumePetTran();
  if (!cell) co_return;
  Point(cell, "-1004546", {477, 59}, [this](engine::PointerEventData&) {
    PassOn();
    if (!closed()) Restart("WaitChoosePetEnd", WaitChoosePetEnd());
  });
}

engine::Routine FirstPetEvolutionGuide::WaitChoosePetEnd() {
  co_await engine::WaitForSeconds(0.2f);
  const std::function<void()> toEvolve = [this] {
    HideAll();
    if (WinGuide* win = window()) win->HideMask();
    Restart("WinpetChooseClose", WinpetChooseClose());
  };
  engine::SceneObject* close = Under(winpetChoose.get(), kChooserClose);
  if (!close) {
    toEvolve();
    co_return;
  }
  Point(close, "-1004547", {477, 59}, [this, toEvolve](engine::PointerEventData&) {
    PassOn();
    if (!closed()) toEvolve();
  });
  // A chooser closed by other means than the pointed button leads on as well. The listener removes
  // itself on the first event, and both ways start the wait under the same routine name.
  Listen(WinPetBagChoose::kWinPetBagChooseClose, "MonitorPetChooseClose", [this] {
    Unlisten("MonitorPetChooseClose");
    Restart("WinpetChooseClose", WinpetChooseClose());
  });
}

engine::Routine FirstPetEvolutionGuide::WinpetChooseClose() {
  co_await engine::WaitForSeconds(0.2f);
  while (!Under(winpet.get(), kEvolve)) co_await engine::WaitForEndOfFrame{};
  PointAtEvolve();
}

// Holds by default: without guide data, with fewer than two numbers, or for another kind. For {19,
// 500, 7} it holds when task 500 is finished, or when the user has it with a target whose limit_id
// is 7; for {19, 500} only when it is finished.
bool FirstPetEvolutionGuide::ConditionHolds() const {
  if (!guideData) return true;
  const auto& c = guideData->complete_condition;
  if (c.size() < 2 || c[0] != kConditionKind) return true;
  const Model::User* me = Model::User::Me.get();
  const Model::TaskManager* tasks = me ? me->m_TaskManager.get() : nullptr;
  // Without a user or task manager the task cannot be confirmed, so the answer is no.
  if (!tasks) return false;
  if (tasks->CheckTaskComplate(c[1])) return true;
  // Kind 19 names a task and, third, a stage of it: without the stage only
  // the finished task meets it.
  if (c.size() < 3) return false;
  if (!tasks->GetUserTasks().ContainsKey(c[1])) return false;
  const Model::Task* task = tasks->GetTask(c[1]);
  if (!task) return false;
  for (const auto& target : task->TaskProcessTargetList)
    if (target && target->taskLimit && target->taskLimit->limit_id == c[2]) return true;
  return false;
}

void FirstPetEvolutionGuide::FocusWinChange() {
  // Focus moving to other windows, such as the chooser, is ignored. Back on the HUD the guide
  // closes in either case, and the condition only decides whether it is reported.
  if (!dynamic_cast<WinHome*>(Focus())) return;
  if (ConditionHolds()) Complete();
  Close();
}
