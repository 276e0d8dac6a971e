/*
 * Leads a pet guide from the HUD to the pet window and supplies the pointing, talk and closing
 * steps the scripts build on. SwitchOrPetGuide picks the button, DelayGuide waits out the slide
 * and points, and the tap handlers carry on until AfterPetButton, which by default starts the
 * script's WaitPetWinOpen. The steps share winHome, winpet, currShowTran and the hud plan, so
 * HomeFocused has to run before a HUD control is looked up.
 */
#include "guides/scripts/PetGuidesHud.h"

#include <algorithm>

#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/PointerEventData.h"
#include "guides/GuideBaseListen.h"
#include "guides/WinGuide.h"
#include "home/WinHome.h"
#include "pets/roster/WinPet.h"
#include "tables/TaskTables.h"
#include "ui/pointer/UIPointerEventTrigger.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WindowManager.h"

PetHudGuide::PetHudGuide(Row row) : GuideBase(std::move(row)) {
  if (guideData) isforce = guideData->isforce;
}

void PetHudGuide::Close() { GuideBase::Close(); }

MainWin* PetHudGuide::Focus() {
  WindowManager* windows = WindowManager::Instance().get();
  return windows ? windows->FocusNormalWin() : nullptr;
}

MainWin* PetHudGuide::OpenedWindow(const char* type) {
  WindowManager* windows = WindowManager::Instance().get();
  return windows ? windows->GetWindow(type) : nullptr;
}

// A null window, a missing root and a missing path all give null, so callers test once. Without
// `active` a hidden control is returned too.
engine::SceneObject* PetHudGuide::Under(engine::Component* window, const std::string& path, bool active) {
  engine::SceneObject* root = window ? window->gameObject() : nullptr;
  engine::SceneObject* found = root ? root->Find(path) : nullptr;
  if (found && active && !found->activeInHierarchy()) return nullptr;
  return found;
}

bool PetHudGuide::HomeFocused() {
  // Taken anew on each call, even when the answer is false; later lookups and ListenReturnHome
  // work with this reference.
  winHome = engine::Ref<WinHome>(WinHome::OpenedHome.get());
  WinHome* home = winHome.get();
  if (!home || Focus() != home) return false;
  engine::SceneObject* master = home->GetHomeMasterControl();
  return master && master->activeInHierarchy();
}

// --- HUD stage ---

bool PetHudGuide::StartFromHome() {
  // The first test keeps the guide's window from opening over an unfocused HUD; the second catches
  // a focus that changed while it opened.
  if (!HomeFocused() || !OpenWindow() || !HomeFocused()) {
    Close();
    return false;
  }
  return SwitchOrPetGuide();
}

bool PetHudGuide::SwitchOrPetGuide() {
  const bool folded = winHome && winHome->IsClickSwitchBtn();
  engine::SceneObject* target = Under(winHome.get(), folded ? kSwitch : kPetBtn);
  if (!target) {
    Close();
    return false;
  }
  // Kept before the wait: with lookUpAfterSlide off, DelayGuide points at this object instead of
  // searching again.
  currShowTran = engine::Ref<engine::SceneObject>(target);
  Restart(folded ? "delayGuide_1" : "delayGuide_2", DelayGuide(folded));
  return !closed();
}

engine::Routine PetHudGuide::DelayGuide(bool switchButton) {
  float slid = 0;
  while (winHome && winHome->IsSwitchBtnIsMoving()) {
    // Frame times are summed before the test: with a limit of 1 and frames of 0.4 s the sums run
    // 0.4, 0.8, 1.2, and the third pass gives up. A limit of 0 waits as long as the slide lasts.
    slid += engine::Time::deltaTime();
    if (hud.slideLimit > 0 && slid > hud.slideLimit) {
      if (switchButton) {
        Close();
        co_return;
      }
      break;  // the pet button is pointed at, slide or not
    }
    co_await engine::NextFrame{};
  }
  engine::SceneObject* target =
      hud.lookUpAfterSlide ? Under(winHome.get(), switchButton ? kSwitch : kPetBtn) : currShowTran.get();
  if (!target) {
    if (hud.lookUpAfterSlide) Close();
    co_return;
  }
  if (switchButton) {
    Point(target, hud.switchTalk, kHudTalkPos, [this](engine::PointerEventData& e) { ClickSwitchBtn(e); });
  } else {
    Point(target, hud.petTalk, kHudTalkPos, [this](engine::PointerEventData& e) { ClickPetBtn(e); });
  }
}

void PetHudGuide::ClickSwitchBtn(engine::PointerEventData&) {
  if (!currShowTran) return;
  if (isforce > 0) {
    if (hud.switchThroughHome) {
      if (WinHome* home = winHome.get()) home->SwitchBtnGroup();
    } else {
      PassOn();
    }
  }
  // The action above can end the guide, for instance through the listener for a hidden HUD, and a
  // closed guide must not start another step.
  if (closed()) return;
  if (hud.hideOnSwitch) HideAll();
  // waitSlideAfterSwitch wins over petAtOnceAfterSwitch; with neither set, the slide-end event
  // leads on. currShowTran can be released here because PassOn has already used it.
  if (hud.waitSlideAfterSwitch) {
    currShowTran = {};
    Restart("WaitSwitchAniFinish", WaitSwitchAniFinish());
    return;
  }
  if (hud.petAtOnceAfterSwitch) {
    DelayClickSwitch();
    return;
  }
  Listen(WinHome::kSwitchMoveFinishEvent.name, "DelayClickSwitch", [this] { DelayClickSwitch(); });
}

void PetHudGuide::DelayClickSwitch() {
  if (!hud.keepSlideListener) Unlisten("DelayClickSwitch");
  engine::SceneObject* target = Under(winHome.get(), kPetBtn);
  // Guard: a HUD without its pet button leaves nothing to point at; the
  // guide would hang over the HUD with no target to tap, so it closes.
  if (!target) {
    Close();
    return;
  }
  Point(target, hud.petTalkAfterSwitch, kHudTalkPos, [this](engine::PointerEventData& e) { ClickPetBtn(e); });
}

engine::Routine PetHudGuide::WaitSwitchAniFinish() {
  // slideLimit is not applied here: the wait ends with the slide or when the HUD is gone, and then
  // Under gives null.
  while (winHome && winHome->IsSwitchBtnIsMoving()) {
    co_await engine::NextFrame{};
  }
  engine::SceneObject* target = Under(winHome.get(), kPetBtn);
  if (!target) co_return;
  Point(target, hud.petTalkAfterSwitch, kHudTalkPos, [this](engine::PointerEventData& e) { ClickPetBtn(e); });
}

void PetHudGuide::ClickPetBtn(engine::PointerEventData&) {
  if (isforce > 0 && hud.petThroughHome) {
    if (WinHome* home = winHome.get()) home->ClickPet();
  } else {
    PassOn();
  }
  if (closed()) return;
  HideAll();
  AfterPetButton();
}

void PetHudGuide::AfterPetButton() { StartPetWinWait(); }

engine::Routine PetHudGuide::WaitPetWinOpen() { co_return; }

void PetHudGuide::StartPetWinWait() {
  // Set before the routine starts and not reset afterwards, so the focus listener can tell a stage
  // that ran from one that never began.
  petWaitStarted_ = true;
  Restart("waitPetWinOpen", WaitPetWinOpen());
}

engine::Routine PetHudGuide::AwaitPetWindow() {
  for (;;) {
    // Looked up before the first suspension, so a window already open is taken without losing a
    // frame.
    WindowManager* windows = WindowManager::Instance().get();
    if (WinPet* pet = windows ? windows->GetWindow<WinPet>() : nullptr) {
      winpet = engine::Ref<WinPet>(pet);
      co_return;
    }
    co_await engine::NextFrame{};
  }
}

// --- Listeners ---

void PetHudGuide::ListenFocusWinPet() {
  Listen(WindowManager::kFocusChangedEvent, "FocusWinPet", [this] {
    // Guard: only a stage never started is started here, not one that has
    // finished. A finished one started again when a window over the pet
    // window closes (the star-up's success window, whose tap hands the
    // focus back) would pull the hand off the back button onto the star-up
    // button again and lead the player into a second star-up.
    if (!dynamic_cast<WinPet*>(Focus()) || petWaitStarted_) return;
    Unlisten("FocusWinPet");
    StartPetWinWait();
  });
}

void PetHudGuide::ListenHomeHidden() {
  Listen<bool>(WinHome::kShowOrHideEvent.name, "WinHomeUIShowOrHide", [this](bool shown) {
    if (!shown && window()) Close();
  });
}

void PetHudGuide::ListenReturnHome(bool anyHome) {
  Listen(WindowManager::kFocusChangedEvent, "FocusWinChange", [this, anyHome] {
    MainWin* focus = Focus();
    // The null test matters: with no focused window and an empty winHome, two null pointers would
    // compare equal and complete the guide.
    const bool home = anyHome ? dynamic_cast<WinHome*>(focus) != nullptr : (focus && focus == winHome.get());
    if (home) CompleteAndClose();
  });
}

// --- Steps ---

void PetHudGuide::Point(engine::SceneObject* target, const std::string& talk, engine::Vector2 pos,
                        std::function<void(engine::PointerEventData&)> callback, int force,
                        engine::SceneObject* handUnder) {
  if (!target) return;
  // At -1 the guide's isforce decides; 0 gives a bare hand even in a forced guide, and 1 gives the
  // mask even in a soft one.
  const bool masked = force < 0 ? isforce > 0 : force > 0;
  // Text ids are negative numbers; any other talk is shown as it stands.
  const bool textId = !talk.empty() && talk.front() == '-';
  // "-1004519" goes to PointAt as an id, while a text such as "Tap here" leaves that argument
  // empty and is shown by Talk afterwards.
  PointAt(target, textId ? talk : std::string(), pos, std::move(callback), masked ? Mark::HandMasked : Mark::Hand,
          handUnder);
  if (!textId && !talk.empty()) Talk(pos, talk);
}

void PetHudGuide::Talk(engine::Vector2 pos, const std::string& talk) {
  WinGuide* win = window();
  if (!win || talk.empty()) return;
  const bool textId = talk.front() == '-';
  win->ShowTalk(pos, textId ? Localization::GetString(talk).value_or(talk) : talk, false);
}

void PetHudGuide::PassOn() {
  if (isforce > 0) PassOnFirst(currShowTran.get());
}

void PetHudGuide::HideAll() {
  if (WinGuide* win = window()) win->HideAll(false);
}

void PetHudGuide::CompleteAndClose() {
  // A tap and the return to the HUD can both end a guide; this keeps the completion from being
  // reported twice.
  if (closed()) return;
  Complete();
  Close();
}
