/*
 * Walks the player from the HUD through the bag to using the mount item and leaving again, one
 * pointer at a time. Tap handlers hide the display and start the wait for the next control; the
 * routines and listeners then call Point. The value isforce, read once at construction, decides
 * both the kind of mark and whether a handler does the control's work itself. winbag is filled by
 * the bag wait and read by the later steps, so these must come after it.
 */
#include "guides/scripts/FirstMountGuide.h"

#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/PointerEventData.h"
#include "guides/GuideBaseListen.h"
#include "guides/GuideManager.h"
#include "guides/WinGuide.h"
#include "guides/scripts/FeatureGuideKit.h"
#include "home/WinHome.h"
#include "items/WinNewBag.h"
#include "look/WinGetNewMount.h"
#include "model/User.h"
#include "engine/core/Time.h"
#include "tables/TaskTables.h"
#include "ui/windows/WindowManager.h"

namespace {

// Talk positions for the HUD steps and the bag steps; the exit button passes its own.
const engine::Vector2 kHomeTalk{398, -174};
const engine::Vector2 kBagTalk{264, -190};

}  // namespace

void FirstMountGuide::Register() {
  GuideManager::RegisterGuide(kGuideId, [](const Row& row) { return std::make_shared<FirstMountGuide>(row); });
}

FirstMountGuide::FirstMountGuide(Row row) : HudGuide(std::move(row)) {
  // A row without guide data counts as soft.
  isforce = guideData ? guideData->isforce : 0;
}

void FirstMountGuide::GuideWinOpen() {
  winHome = engine::Ref<WinHome>(WinHome::OpenedHome.get());
  WinHome* home = winHome.get();
  // Without the HUD or its master control there is nothing to check.
  if (!home || !home->GetHomeMasterControl()) return;
  // The HUD exists at this point but may be covered by another window or have its master control
  // hidden; the guide then closes unreported.
  if (!FeatureGuideKit::HudOnTop(home)) {
    Close();
    return;
  }
  SwitchOrPetGuide();
}

void FirstMountGuide::SwitchOrPetGuide() {
  // The check after this choice relies on the chosen routine having run up to its first wait: with
  // the buttons at rest it has already set a pointer, with sliding buttons currShowTran is still
  // empty.
  if (winHome->IsClickSwitchBtn())
    Restart("DelayGuide_1", DelayGuide_1());
  else
    Restart("DelayGuide_2", DelayGuide_2());
  // Buttons still sliding (or nothing found): nothing to point at now.
  if (!closed() && !currShowTran) Close();
}

void FirstMountGuide::Point(engine::SceneObject* target, const char* talk, engine::Vector2 pos,
                            TapCallback callback) {
  PointAt(target, talk, pos, std::move(callback), isforce > 0 ? Mark::HandMasked : Mark::Hand);
}

// The HUD's backpack button, by its own path (none without it).
engine::SceneObject* FirstMountGuide::BagButton() const { return FeatureGuideKit::Under(winHome.get(), kBackpack); }

void FirstMountGuide::HideDisplay() {
  if (WinGuide* win = window()) win->HideAll(false);
}

engine::Routine FirstMountGuide::DelayGuide_1() {
  while (winHome && winHome->IsSwitchBtnIsMoving()) co_await engine::NextFrame{};
  // The loop also ends when the HUD is gone; Under then finds nothing and the guide ends here.
  engine::SceneObject* target = FeatureGuideKit::Under(winHome.get(), kSwitch);
  if (!target) {
    Close();
    Complete();
    co_return;
  }
  Point(target, "-1004516", kHomeTalk, [this](engine::PointerEventData& e) { ClickSwitchBtn(e); });
}

engine::Routine FirstMountGuide::DelayGuide_2() {
  while (winHome && winHome->IsSwitchBtnIsMoving()) co_await engine::NextFrame{};
  engine::SceneObject* target = BagButton();
  if (!target) {
    Done();
    co_return;
  }
  Point(target, "-1004538", kHomeTalk, [this](engine::PointerEventData& e) { ClickBagBtn(e); });
}

void FirstMountGuide::ClickSwitchBtn(engine::PointerEventData&) {
  // A second tap finds currShowTran emptied by the first and stops, so a forced guide does not
  // slide the buttons back.
  if (!currShowTran) return;
  // The slide has to begin before the wait below starts, or that wait would see still buttons and
  // point too early.
  if (isforce > 0 && winHome) winHome->SwitchBtnGroup();
  HideDisplay();
  currShowTran = {};
  Restart("WaitSwitchAniFinish", WaitSwitchAniFinish());
}

engine::Routine FirstMountGuide::WaitSwitchAniFinish() {
  while (winHome && winHome->IsSwitchBtnIsMoving()) co_await engine::NextFrame{};
  engine::SceneObject* target = BagButton();
  if (!target) co_return;
  Point(target, "-1004539", kHomeTalk, [this](engine::PointerEventData& e) { ClickBagBtn(e); });
}

void FirstMountGuide::ClickBagBtn(engine::PointerEventData&) {
  // Forced: the mask took the tap, so the button's own click opens the bag.
  if (isforce > 0) PassOnFirst(BagButton());
  HideDisplay();
  Restart("WaitBagWinOpen", WaitBagWinOpen());
}

engine::Routine FirstMountGuide::WaitBagWinOpen() {
  // The cast gives null for a window of another type. The frame wait also runs after the bag is
  // found, so IsInitialized is read one frame later.
  while (!winbag) {
    winbag = engine::Ref<WinNewBag>(dynamic_cast<WinNewBag*>(FeatureGuideKit::Opened("WinNewBag")));
    co_await engine::NextFrame{};
  }
  // A bag whose goods have not loaded a frame after it was found: nothing
  // more is shown.
  if (!winbag || !winbag->IsInitialized) co_return;
  co_await engine::WaitForSeconds(static_cast<float>(kCellDelaySeconds));
  // The bag can close during either wait, so winbag is tested before the lookup and again after
  // the end of the frame. A bag without the item counts as done.
  engine::SceneObject* cell = winbag ? winbag->GetThisProp(kMountItem) : nullptr;
  co_await engine::WaitForEndOfFrame{};
  if (!cell || !winbag) {
    Done();
    co_return;
  }
  Point(cell, "-1004541", kBagTalk, [this](engine::PointerEventData& e) { ClickPropBtn(e); });
}

void FirstMountGuide::ClickPropBtn(engine::PointerEventData&) {
  HideDisplay();
  WaitForAniFinish();
}

void FirstMountGuide::WaitForAniFinish() {
  // Fetched again because the tap may come after the bag was closed or reopened; without a bag no
  // pointer follows.
  winbag = engine::Ref<WinNewBag>(dynamic_cast<WinNewBag*>(FeatureGuideKit::Opened("WinNewBag")));
  if (!winbag) return;
  engine::SceneObject* use = FeatureGuideKit::Under(winbag.get(), kUseBtn);
  if (!use) {
    Done();
    return;
  }
  Point(use, "-1004540", kBagTalk, [this](engine::PointerEventData& e) { ClickUsePropBtn(e); });
  // Until the use button is shown, the HUD regaining the focus does not end the guide.
  Listen(WindowManager::kFocusChangedEvent, "FocusWinChange", [this] { FocusWinChange(); });
}

void FirstMountGuide::ClickUsePropBtn(engine::PointerEventData&) {
  if (isforce > 0) {
    const Model::User* me = Model::User::Me.get();
    // The bag wants the player's own item, not the config id, so the pile is looked up first; with
    // none left nothing is used.
    Model::ItemPtr item = me ? me->GetPileItemByConfig(kMountItem) : nullptr;
    if (item && winbag) winbag->ChooseUseBtn(item);
  }
  HideDisplay();
  // The exit pointer waits for this event, so it does not appear while the new-mount window is
  // still open.
  Listen(WinGetNewMount::kClosedEvent.name, "WinGetNewMountClose", [this] { WinGetNewMountClose(); });
}

void FirstMountGuide::WinGetNewMountClose() {
  if (!winbag) return;
  engine::SceneObject* exit = FeatureGuideKit::Under(winbag.get(), kExitBtn);
  if (!exit) {
    Done();
    return;
  }
  Point(exit, "-1004567", {-232, 216}, [this](engine::PointerEventData& e) { ClickBagBreak(e); });
}

void FirstMountGuide::ClickBagBreak(engine::PointerEventData&) { Done(); }

void FirstMountGuide::FocusWinChange() {
  if (winHome && FeatureGuideKit::Focused(winHome.get())) Done();
}

void FirstMountGuide::Done() {
  Complete();
  Close();
}
