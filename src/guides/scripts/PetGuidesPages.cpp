/*
 * Leads the player through single pages of the pet window, one script per guide, by alternating
 * timed coroutines with tap handlers. A coroutine waits for a window or a pause, then points at a
 * control; the tap handler starts the next coroutine or ends the guide. The open pet window is
 * kept in winpet, which can turn empty during a pause, so steps look at it again after waking. A
 * script ends through CompleteAndClose when the lesson counts as done, and through Close alone
 * when it could not be given.
 */
#include "guides/scripts/PetGuidesPages.h"

#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/PointerEventData.h"
#include "guides/GuideBaseListen.h"
#include "guides/WinGuide.h"
#include "home/WinHome.h"
#include "model/Pet.h"
#include "model/User.h"
#include "pets/roster/WinNewPetShow.h"
#include "pets/roster/WinPet.h"
#include "pets/roster/WinPetMainProperty.h"
#include "pets/roster/WinPetRestraint.h"
#include "pets/roster/WinPetSubsetBag.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WindowManager.h"

namespace {

// Null means either no window manager or no open pet window; callers treat both the same way.
WinPet* PagesPetWindow() {
  WindowManager* windows = WindowManager::Instance().get();
  return windows ? windows->GetWindow<WinPet>() : nullptr;
}

template <class T>
T* PagesOpened() {
  WindowManager* windows = WindowManager::Instance().get();
  return windows ? windows->GetWindow<T>() : nullptr;
}

}  // namespace

// --- 33 and 34 ---

const PetPageGuide::Variant PetPageGuide::kAttribute{33, "查看Mirvale属性。", "bg/left/menu/btn_property", "-1004531",
                                                     false};
const PetPageGuide::Variant PetPageGuide::kBond{34, "查看宠物羁绊！", "bg/left/menu/btn_love", "查看宠物羁绊！", true};

// The variant is kept by reference, so it must outlive the guide; both subclasses pass one of the
// static constants above.
PetPageGuide::PetPageGuide(Row row, const Variant& variant) : PetHudGuide(std::move(row)), variant_(variant) {
  // Hands only: the player stays free to use the screen.
  isforce = 0;
  hud.switchTalk = "-1004519";
  hud.petTalkAfterSwitch = variant.talkAfterSwitch;
  hud.slideLimit = 5;
}

// There are two ways in: a focused HUD starts at the pet button, and an already open pet window
// starts inside it. With neither, or when the guide window can't be opened, the guide closes
// without completing.
void PetPageGuide::Start() {
  PetHudGuide::Start();
  if (closed()) return;
  if (HomeFocused() && OpenWindow()) {
    GuideWinOpen();
  } else if (PagesPetWindow() && OpenWindow()) {
    GuidePetWinOpen();
  } else {
    Close();
  }
}

void PetPageGuide::GuideWinOpen() {
  // Focus is tested a second time because OpenWindow has run since the test in Start.
  if (!HomeFocused()) {
    Close();
    return;
  }
  if (!SwitchOrPetGuide()) return;
  ListenHomeHidden();
  ListenFocusWinPet();
}

void PetPageGuide::GuidePetWinOpen() {
  ListenFocusWinPet();
  HideAll();
  WinPet* pet = PagesPetWindow();
  // Guide 34 started on the bond page has no tab left to point at, so it goes straight to the
  // list. Guide 33 on its own page makes the matching shortcut later, in WaitPetWinOpen.
  if (variant_.bond && pet && pet->currPetMenu == WinPet::PET_MENU::btn_love) {
    winpet = engine::Ref<WinPet>(pet);
    ListenReturnHome(true);
    Restart("WaitClickPetLove", WaitClickPetLove());
  } else {
    StartPetWinWait();
  }
}

engine::Routine PetPageGuide::WaitPetWinOpen() {
  co_await AwaitPetWindow();
  if (closed()) co_return;
  co_await engine::WaitForSeconds(1);
  // Closed during that second: nothing to point at, and the wait ends.
  if (!winpet) co_return;
  ListenReturnHome(true);
  // With the property page already selected the tab step is skipped: a tap on the current tab
  // would teach nothing. The return-home listener is set before this branch, so it covers both
  // roads.
  if (!variant_.bond && winpet->currPetMenu == WinPet::PET_MENU::btn_property) {
    Restart("WaitClickPetLaye", WaitClickPetLaye());
    co_return;
  }
  // The hand stands on the window's root over the tab, its tap taken on
  // the tab.
  engine::SceneObject* tab = Under(winpet.get(), variant_.tab);
  Point(
      tab, variant_.tabTalk, {-232, -190},
      [this](engine::PointerEventData&) {
        HideAll();
        if (variant_.bond)
          Restart("WaitClickPetLove", WaitClickPetLove());
        else
          Restart("WaitClickPetLaye", WaitClickPetLaye());
      },
      -1, winpet->gameObject());
}

// The one-second pause leaves the page time to appear. A pet window closed during it counts as
// done here, since the page was already reached.
engine::Routine PetPageGuide::WaitClickPetLaye() {
  co_await engine::WaitForSeconds(1);
  if (!winpet) {
    CompleteAndClose();
    co_return;
  }
  engine::SceneObject* button = Under(winpet.get(), kAttributeBtn);
  Point(button, "查看Mirvale属性。", {-87, 185}, [this](engine::PointerEventData&) {
    HideAll();
    Restart("WaitClickPetAttribute", WaitClickPetAttribute());
  });
}

engine::Routine PetPageGuide::WaitClickPetAttribute() {
  co_await engine::WaitForSeconds(1);
  if (!winpet) {
    CompleteAndClose();
    co_return;
  }
  // No restraint window: the guide waits for the way home.
  WinPetRestraint* restraint = PagesOpened<WinPetRestraint>();
  if (!restraint) co_return;
  // The mask is held through a Ref because the player can close the restraint window during the
  // two-second talk. After the pause both the mask and the window are tested, so the hand is never
  // put on a control that has gone.
  engine::Ref<engine::SceneObject> mask(Under(restraint, "Mask"));
  Talk({-232, 59}, "-100546");
  co_await engine::WaitForSeconds(2);
  if (!mask || !PagesOpened<WinPetRestraint>()) co_return;
  Point(mask.get(), "", {}, [this](engine::PointerEventData&) { ClickEnd(); });
}

engine::Routine PetPageGuide::WaitClickPetLove() {
  co_await engine::WaitForSeconds(1);
  if (!winpet) {
    CompleteAndClose();
    co_return;
  }
  engine::SceneObject* list = Under(winpet.get(), kBondList);
  // Child 0 is the template, so the first real entry is child 1. A list holding only the template
  // has a childCount of 1, fails the test and gives no row.
  engine::SceneObject* row = list && list->childCount() > 1 ? list->GetChild(1) : nullptr;
  Point(row, "羁绊会提供高额的属性提升，努力收集更多Mirvale吧！", {-87, 185},
        [this](engine::PointerEventData&) { ClickEnd(); });
  // The page speaks for itself: the back button follows, tapped or not.
  co_await engine::WaitForSeconds(2);
  HideAll();
  co_await engine::WaitForSeconds(2);
  ClickEnd();
}

// Reached from a tap on the mask, from a tap on the bond row, and from the bond routine's own
// timer about four seconds after the row is shown. It must therefore cope with a pet window that
// has gone in the meantime: that case only closes, while a window lacking a back button completes.
void PetPageGuide::ClickEnd() {
  if (!winpet) {
    Close();
    return;
  }
  engine::SceneObject* back = Under(winpet.get(), kPetBack);
  if (!back) {
    CompleteAndClose();
    return;
  }
  Point(back, "-1004524", {-232, 200}, [this](engine::PointerEventData&) { CompleteAndClose(); });
}

// --- 5 ---

void PetUpgardeGuide::Start() {
  PetHudGuide::Start();
  if (closed()) return;
  // The listener is set before the check for an open window, so a pet window that is open but not
  // focused yet is picked up at a later focus change.
  Listen(WindowManager::kFocusChangedEvent, "WaitWindowOpen", [this] { WaitWindowOpen(); });
  if (WinPet* pet = PagesPetWindow()) {
    winpet = engine::Ref<WinPet>(pet);
    WaitWindowOpen();
  }
}

// Runs on focus changes until the pet window has the focus; earlier calls return without effect
// and leave the listener in place.
void PetUpgardeGuide::WaitWindowOpen() {
  if (!winpet) winpet = engine::Ref<WinPet>(PagesPetWindow());
  if (!winpet || Focus() != winpet.get()) return;
  // Dropped before the guide window opens, so that later focus changes don't start the script a
  // second time.
  Unlisten("WaitWindowOpen");
  if (!OpenWindow()) {
    Close();
    return;
  }
  GuideWinOpen();
}

void PetUpgardeGuide::GuideWinOpen() {
  if (!winpet || Focus() != winpet.get()) {
    Close();
    return;
  }
  if (winpet->currPetMenu != WinPet::PET_MENU::btn_property) {
    StartPetWinWait();
    return;
  }
  engine::SceneObject* upgrade = Under(winpet.get(), kUpgrade);
  if (!upgrade) {
    CompleteAndClose();
    return;
  }
  // Set before the test for an inactive button: when no hand can be shown, the return to the HUD
  // is what still ends the guide.
  ListenReturnHome(true);
  if (!upgrade->activeInHierarchy()) return;
  Point(upgrade, "-1004572", {264, -190}, [this](engine::PointerEventData&) { OnClickUpLv(); });
}

engine::Routine PetUpgardeGuide::WaitPetWinOpen() {
  // Looks once per frame with no time limit; the assignment inside the condition also stores the
  // window for the steps below.
  while (!(winpet = engine::Ref<WinPet>(PagesPetWindow()))) {
    co_await engine::NextFrame{};
  }
  Point(Under(winpet.get(), kPropertyTab), "", {}, [this](engine::PointerEventData&) { ClickPetPropertyBtn(); });
  ListenReturnHome(true);
}

// A forced guide selects the property page itself and then points at the upgrade button. A soft
// one ends here as completed if that button is active, because the player's own tap works the tab.
// With an inactive button both stay open and wait for the return home.
void PetUpgardeGuide::ClickPetPropertyBtn() {
  WinPet* pet = winpet.get();
  if (isforce > 0 && pet) pet->ShowPetRightUI(WinPet::PET_MENU::btn_property);
  engine::SceneObject* upgrade = Under(pet, kUpgrade);
  if (!upgrade) {
    CompleteAndClose();
    return;
  }
  if (!upgrade->activeInHierarchy()) return;
  if (isforce <= 0) {
    CompleteAndClose();
    return;
  }
  Point(upgrade, "-1004572", {264, -190}, [this](engine::PointerEventData&) { OnClickUpLv(); });
}

// The guide completes in both modes, even when the forced one finds no property page to open the
// level-up from.
void PetUpgardeGuide::OnClickUpLv() {
  if (isforce > 0)
    if (WinPet* pet = winpet.get())
      if (auto* page = pet->GetWinPlug<WinPetMainProperty>()) page->OpenPetPropertyUpgrade();
  CompleteAndClose();
}

// --- 22 ---

ReleaseGuide::ReleaseGuide(Row row) : PetHudGuide(std::move(row)) { hud.switchTalk = "-1004573"; }

void ReleaseGuide::Start() {
  PetHudGuide::Start();
  if (closed()) return;
  if (!HomeFocused() || !OpenWindow()) {
    Close();
    return;
  }
  // A sliding group gives the first step no target: the guide closes and
  // a later pass may start it again.
  if (!HomeFocused() || (winHome && winHome->IsSwitchBtnIsMoving())) {
    Close();
    return;
  }
  SwitchOrPetGuide();
}

engine::Routine ReleaseGuide::WaitPetWinOpen() {
  co_await AwaitPetWindow();
  if (closed()) co_return;
  co_await engine::WaitForSeconds(1);
  if (engine::SceneObject* warehouse = Under(winpet.get(), kWarehouse))
    Point(warehouse, "-1004538", {264, -190}, [this](engine::PointerEventData&) {
      // The tap goes to the real button first, since that is what opens the bag. Passing it on may
      // close the guide, hence the check before the next wait starts.
      PassOn();
      if (closed()) return;
      HideAll();
      Restart("waitForPetBagOpen", WaitForPetBagOpen());
    });
  // Set whether or not the button was found, so a guide without a hand can still end on the way
  // home.
  ListenReturnHome();
}

engine::Routine ReleaseGuide::WaitForPetBagOpen() {
  engine::SceneObject* release = nullptr;
  // The button is polled by its path because it exists only once the bag has been put into the pet
  // window, some time after the tap.
  while (!(release = Under(winpet.get(), kRelease))) {
    // The pet window gone: the wait ends; the way home completes the guide.
    if (!winpet) co_return;
    co_await engine::WaitForEndOfFrame{};
  }
  // The release button's own confirmation shows; the guide goes no further
  // than the tap.
  Point(release, "-1004574", {200, -36}, [this](engine::PointerEventData&) {
    PassOn();
    if (closed()) return;
    Restart("waitForPetBagClose", WaitForPetBagClose());
  });
}

engine::Routine ReleaseGuide::WaitForPetBagClose() {
  co_await engine::WaitForSeconds(0.5f);
  if (WinGuide* win = window()) win->HideHand();
  Talk({0, 0}, "-1004575");
  co_await engine::WaitForSeconds(5);
  CompleteAndClose();
}

// --- 9 ---

FirstFinishAuthenticate::FirstFinishAuthenticate(Row row) : PetHudGuide(std::move(row)) {
  // The player works the real controls.
  isforce = 0;
  hud.petTalk = "-1004529";
  hud.petTalkAfterSwitch = "-1004529";
  hud.lookUpAfterSlide = false;
  hud.hideOnSwitch = false;
}

void FirstFinishAuthenticate::Start() {
  // Tested before the base Start, so a player at level 16 or above completes the guide without any
  // window opening, while level 15 goes on. With no user model yet the limit isn't applied.
  const Model::User* me = Model::User::Me.get();
  if (me && me->Lv() >= kLevelLimit) {
    CompleteAndClose();
    return;
  }
  PetHudGuide::Start();
  if (closed()) return;
  StartFromHome();
}

engine::Routine FirstFinishAuthenticate::WaitPetWinOpen() {
  co_await AwaitPetWindow();
  if (closed()) co_return;
  co_await engine::WaitForSeconds(1.5f);
  engine::SceneObject* warehouse = Under(winpet.get(), kWarehouse);
  // Closed meanwhile: nothing more is shown.
  if (!warehouse) co_return;
  Point(warehouse, "-1004530", {264, -190},
        [this](engine::PointerEventData&) { Restart("delayShowPetSubSet", DelayShowPetSubSet()); });
  ListenReturnHome();
}

engine::Routine FirstFinishAuthenticate::DelayShowPetSubSet() {
  co_await engine::WaitForSeconds(0.5f);
  WinPetSubsetBag* bag = winpet ? winpet->GetWinPlug<WinPetSubsetBag>() : nullptr;
  // Without the bag the step ends quietly and the guide stays open; the return-home listener set
  // earlier remains its way out.
  if (!bag) co_return;
  // The first unappraised pet on the bag's shown page, by the bag's own
  // choice of its item element.
  engine::SceneObject* item = bag->GetNotIndentifyPetTrans();
  // Guard: the item element carries no tap trigger (its cell does), so a
  // hand on it would never hear the player's tap and the guide would stall
  // on the cell; the hand goes on the item's cell.
  engine::SceneObject* cell = item ? item->parent() : nullptr;
  // No cell usually means no unappraised pet on the page, so there is nothing to teach and the
  // guide completes instead of waiting.
  if (!cell) {
    CompleteAndClose();
    co_return;
  }
  Point(cell, "-1004531", {117, 102.3f},
        [this](engine::PointerEventData&) { Restart("delayShowPetContrast", DelayShowPetContrast()); });
}

// Polls until the appraisal button can be tapped. Each pass fetches the pet window afresh, notes
// whether the bag is in it, pauses 0.15 s and acts only if the bag was there and the window still
// stands. A missing button completes the guide; an inactive one means another pass.
engine::Routine FirstFinishAuthenticate::DelayShowPetContrast() {
  for (;;) {
    winpet = engine::Ref<WinPet>(PagesPetWindow());
    if (!winpet) co_return;
    const bool bag = winpet->GetWinPlug<WinPetSubsetBag>() != nullptr;
    co_await engine::WaitForSeconds(0.15f);
    if (bag && winpet) {
      GotoAppraisal = engine::Ref<engine::SceneObject>(Under(winpet.get(), kAppraisal));
      if (!GotoAppraisal) {
        CompleteAndClose();
        co_return;
      }
      if (GotoAppraisal->activeInHierarchy()) {
        Point(GotoAppraisal.get(), "-1004532", {0, -170}, [this](engine::PointerEventData&) { CompleteAndClose(); });
        co_return;
      }
      // While the button is inactive the old hand and mask are taken away, so they don't stay on
      // the pet cell that was already tapped.
      if (WinGuide* win = window()) {
        win->HideHand();
        win->HideMask();
      }
    }
    co_await engine::NextFrame{};
  }
}

// --- 37 ---

void FirstGetGoodPet::Start() {
  GuideBase::Start();
  if (closed()) return;
  OpenWindow();
  Restart("OpenWin", OpenWin());
}

engine::Routine FirstGetGoodPet::OpenWin() {
  // The reveal is awaited without a limit after the first half second, so the guide may be started
  // before its window exists.
  co_await engine::WaitForSeconds(0.5f);
  WinNewPetShow* show = nullptr;
  while (!(show = PagesOpened<WinNewPetShow>())) {
    co_await engine::WaitForEndOfFrame{};
  }
  WinGuide* win = window();
  if (!win) co_return;
  win->HideMask();
  // The text key itself is shown when the localization has no entry for it.
  win->ShowTalk({-50, 109}, Localization::GetString("-1005428").value_or("-1005428"), false);
  // The talk has no tap step of its own: the reveal's close event is what completes the guide, and
  // it is heard only from this point on.
  Listen(WinNewPetShow::kWinNewPetShowClose, "FocusWinChange", [this] {
    Complete();
    Close();
  });
}
