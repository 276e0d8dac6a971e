/*
 * Walks the player through filling the pet line-up and through a pet's star-up, on top of the
 * shared HUD stage. The line-up guides compare the pet count with their goal first and complete
 * without a display when it is met. Otherwise the pet window is awaited, and each tap handler
 * leads on to the next control or ends the guide. Controls are looked up under winpet, so it has
 * to be filled before each of those steps.
 */
#include "guides/scripts/PetGuidesLineUp.h"

#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/PointerEventData.h"
#include "guides/GuideBaseListen.h"
#include "guides/GuideManager.h"
#include "guides/WinGuide.h"
#include "home/WinHome.h"
#include "model/User.h"
#include "pets/roster/WinPet.h"
#include "pets/roster/WinPetSubsetBag.h"
#include "pets/roster/WinPetUpgradeSuccessEffect.h"
#include "ui/windows/WindowManager.h"

namespace {

// Without a user the count is 0, so the goal reads as unmet and the guide goes on.
int32_t BattlePets() {
  const Model::User* me = Model::User::Me.get();
  return me ? me->GetBattlePetsCount() : 0;
}

engine::SceneObject* BagClose(WinPet* pet) {
  WinPetSubsetBag* bag = pet ? pet->GetWinPlug<WinPetSubsetBag>() : nullptr;
  engine::SceneObject* root = bag ? bag->gameObject() : nullptr;
  return root ? root->Find(PetGoFightGuide::kBagClose) : nullptr;
}

WinPet* OpenPet() {
  WindowManager* windows = WindowManager::Instance().get();
  return windows ? windows->GetWindow<WinPet>() : nullptr;
}

}  // namespace

// --- Guide 24 ---

ThirdPetGoFightGuide::ThirdPetGoFightGuide(Row row) : PetHudGuide(std::move(row)) {
  // Hands only: the pointed controls keep their own actions.
  isforce = 0;
  hud.switchTalk = "-1004576";
  hud.petAtOnceAfterSwitch = true;
  hud.lookUpAfterSlide = false;
}

void ThirdPetGoFightGuide::Register() {
  GuideManager::RegisterGuide(kGuideId, [](const Row& row) { return std::make_shared<ThirdPetGoFightGuide>(row); });
}

void ThirdPetGoFightGuide::Start() {
  PetHudGuide::Start();
  if (closed()) return;
  // Tested before OpenWindow, so a met goal opens no guide window: 3 pets complete the guide here,
  // 2 go on.
  if (BattlePets() >= 3) {
    CompleteAndClose();
    return;
  }
  if (!HomeFocused() || !OpenWindow()) {
    Close();
    return;
  }
  SwitchOrPetGuide();
}

engine::Routine ThirdPetGoFightGuide::WaitPetWinOpen() {
  co_await AwaitPetWindow();
  if (closed()) co_return;
  co_await engine::WaitForSeconds(1);
  if (engine::SceneObject* warehouse = Under(winpet.get(), kWarehouse))
    Point(warehouse, "-1004538", {264, -190}, [this](engine::PointerEventData& e) { ClickPetBagBtn(e); });
  // Registered even when the warehouse button is missing, so going back to the HUD still completes
  // the guide. A HUD focus before the pet window was found does not count.
  ListenReturnHome();
}

void ThirdPetGoFightGuide::ClickPetBagBtn(engine::PointerEventData&) {
  StopRoutine("waitPetWinOpen");
  CompleteAndClose();
}

// --- The fight guides ---

PetGoFightGuide::PetGoFightGuide(Row row, int32_t battlePets) : PetHudGuide(std::move(row)), battlePets_(battlePets) {
  hud.switchThroughHome = true;
  hud.petThroughHome = true;
  hud.switchTalk = battlePets == 1 ? "-1004549" : "-1004576";
  hud.lookUpAfterSlide = false;
  // The switch tap then leads to WaitSwitchAniFinish and no slide-end listener is registered. That
  // routine looks the pet button up afresh, so lookUpAfterSlide being off affects just the first
  // hand.
  hud.waitSlideAfterSwitch = true;
}

void PetGoFightGuide::Start() {
  PetHudGuide::Start();
  if (closed()) return;
  if (BattlePets() >= battlePets_) {
    CompleteAndClose();
    return;
  }
  if (!HomeFocused() || !OpenWindow()) {
    Close();
    return;
  }
  GuideWinOpen();
}

// Two waits without a time limit: the pet window, then the line-up count. With a goal of 2 and one
// pet in the line-up it polls each frame and moves on at 2. A missing bag close button completes
// the guide, since the goal is reached by then.
engine::Routine PetGoFightGuide::WaitPetBattle() {
  while (!(winpet = engine::Ref<WinPet>(OpenPet()))) {
    co_await engine::WaitForEndOfFrame{};
  }
  // The player fills the line-up in the pet window meanwhile.
  while (BattlePets() < battlePets_) co_await engine::WaitForEndOfFrame{};
  engine::SceneObject* close = BagClose(winpet.get());
  if (!close) {
    CompleteAndClose();
    co_return;
  }
  Point(close, "-1004547", {398, 120}, [this](engine::PointerEventData& e) { ClickPetBagCloseBtn(e); });
}

void PetGoFightGuide::PointAtBack() {
  // Fetched again, because the window kept by an earlier step may have been closed or reopened
  // since.
  winpet = engine::Ref<WinPet>(OpenPet());
  engine::SceneObject* back = Under(winpet.get(), kPetBack);
  if (!back) {
    CompleteAndClose();
    return;
  }
  Point(back, "-1004524", {-232, 200}, [this](engine::PointerEventData& e) { ClickClose(e); });
}

void PetGoFightGuide::ClickClose(engine::PointerEventData&) {
  if (isforce > 0)
    if (WinPet* pet = winpet.get()) pet->ClosePage();
  CompleteAndClose();
}

void FirstPetGoFightGuide::GuideWinOpen() {
  if (!HomeFocused()) {
    Close();
    return;
  }
  // Also catches a pet window opened without the guide's tap. Listening for the return home starts
  // here, so a HUD focus before the pet window cannot complete the guide.
  Listen(WindowManager::kFocusChangedEvent, "FocusWinPet", [this] {
    if (!dynamic_cast<WinPet*>(Focus())) return;
    Unlisten("FocusWinPet");
    ListenReturnHome();
    HideAll();
    Restart("WaitPetBattle", WaitPetBattle());
  });
  SwitchOrPetGuide();
}

void FirstPetGoFightGuide::AfterPetButton() { Restart("WaitPetBattle", WaitPetBattle()); }

void FirstPetGoFightGuide::ClickPetBagCloseBtn(engine::PointerEventData&) {
  Restart("WaitForPetBagClose", WaitForPetBagClose());
}

engine::Routine FirstPetGoFightGuide::WaitForPetBagClose() {
  co_await AwaitPetWindow();
  if (closed()) co_return;
  engine::SceneObject* follow = Under(winpet.get(), kFollow);
  // Ends without a display; the return-home listener set on the pet window's focus can still
  // complete the guide.
  if (!follow) co_return;
  Point(follow, "-1004550", {0, 140}, [this](engine::PointerEventData& e) { ClickFellowBtn(e); });
}

void FirstPetGoFightGuide::ClickFellowBtn(engine::PointerEventData&) { PointAtBack(); }

void SecondPetGoFightGuide::GuideWinOpen() {
  if (!HomeFocused()) {
    Close();
    return;
  }
  SwitchOrPetGuide();
}

engine::Routine SecondPetGoFightGuide::WaitPetWinOpen() {
  co_await AwaitPetWindow();
  if (closed()) co_return;
  co_await engine::WaitForSeconds(1);
  // Point ignores a null target, so a missing button shows no hand and the listener below is still
  // set.
  Point(Under(winpet.get(), kWarehouse), "-1004538", {264, -190},
        [this](engine::PointerEventData& e) { ClickPetBagBtn(e); });
  ListenReturnHome();
}

void SecondPetGoFightGuide::ClickPetBagBtn(engine::PointerEventData&) {
  // A forced guide opens the bag itself; WaitPetBattle later looks for the close button inside
  // that bag.
  if (isforce > 0)
    if (WinPet* pet = winpet.get()) pet->ShowPetBag(true);
  StopRoutine("waitPetWinOpen");
  Restart("WaitPetBattle", WaitPetBattle());
}

void SecondPetGoFightGuide::ClickPetBagCloseBtn(engine::PointerEventData&) { PointAtBack(); }

// --- Star-up ---

FinishPetUpStar::FinishPetUpStar(Row row) : PetHudGuide(std::move(row)) {
  hud.switchThroughHome = true;
  hud.petThroughHome = true;
  hud.switchTalk = "-1004519";
  hud.petTalk = "-1004520";
  hud.petTalkAfterSwitch = "-1004520";
}

void FinishPetUpStar::Start() {
  PetHudGuide::Start();
  if (closed()) return;
  if (!HomeFocused() || !OpenWindow()) {
    Close();
    return;
  }
  // The listeners come after a successful first step, so a guide closed for a missing button
  // registers none.
  if (!SwitchOrPetGuide()) return;
  ListenHomeHidden();
  ListenFocusWinPet();
}

engine::Routine FinishPetUpStar::WaitPetWinOpen() {
  co_await AwaitPetWindow();
  if (closed()) co_return;
  // A pet window already on the star page needs no tap on the tab, so the star-up button is
  // awaited directly.
  if (winpet->currPetMenu == WinPet::PET_MENU::btn_star) {
    co_await WaitPetStarWinOpen();
    ListenReturnHome(true);
    co_return;
  }
  engine::SceneObject* tab = Under(winpet.get(), kStarTab);
  if (!tab) {
    CompleteAndClose();
    co_return;
  }
  ListenReturnHome(true);
  Point(tab, "-1004521", {-232, 59}, [this](engine::PointerEventData& e) { ClickPetStarBtn(e); });
}

void FinishPetUpStar::ClickPetStarBtn(engine::PointerEventData&) {
  WinPet* pet = winpet.get();
  if (!pet) {
    Close();
    return;
  }
  if (isforce > 0) pet->ShowPetRightUI(WinPet::PET_MENU::btn_star);
  Restart("WaitPetStarWinOpen", WaitPetStarWinOpen());
}

engine::Routine FinishPetUpStar::WaitPetStarWinOpen() {
  // Polls without a limit; the button only has to exist, as Under is called here without `active`.
  engine::SceneObject* button = nullptr;
  while (!(button = Under(winpet.get(), kStarUp))) co_await engine::WaitForEndOfFrame{};
  Point(button, "-1004522", {82, -141}, [this](engine::PointerEventData& e) { ClickUpstar(e); });
}

void FinishPetUpStar::ClickUpstar(engine::PointerEventData&) {
  // Comes before HideAll because it works on the control still being pointed at.
  PassOn();
  if (closed()) return;
  HideAll();
  Restart("OpenUpgradeWin", OpenUpgradeWin());
}

engine::Routine FinishPetUpStar::OpenUpgradeWin() {
  co_await engine::WaitForSeconds(1);
  WindowManager* windows = nullptr;
  WinPetUpgradeSuccessEffect* shown = nullptr;
  // Both pointers are assigned in the condition, so a missing window manager just costs another
  // frame and `shown` is non-null once the loop ends.
  while (!((windows = WindowManager::Instance().get()) && (shown = windows->GetWindow<WinPetUpgradeSuccessEffect>()))) {
    co_await engine::WaitForEndOfFrame{};
  }
  Point(shown->gameObject(), "-100632", {82, -141}, [this](engine::PointerEventData& e) { ClickBreak(e); });
}

void FinishPetUpStar::ClickBreak(engine::PointerEventData&) {
  // Without the pet window the guide closes unreported, whereas a missing back button further down
  // still completes it, the star-up being over.
  if (!winpet) {
    Close();
    return;
  }
  // The success window closes on its own tap, forced or not.
  PassOnFirst(currShowTran.get());
  if (closed()) return;
  engine::SceneObject* back = Under(winpet.get(), kPetBack);
  if (!back) {
    CompleteAndClose();
    return;
  }
  // Force 0 shows a bare hand even in a forced guide: the player's own tap works the back button,
  // and the callback only completes the guide.
  Point(back, "-1004524", {-232, 200}, [this](engine::PointerEventData&) { CompleteAndClose(); }, 0);
}
