/*
 * Each function forwards to a receiver of the open HUD through Call, which looks the window up
 * afresh, so no pointer to it is kept between calls; only ShowRewardUI hands the outcome back.
 */
#include "actors/HomeWindow.h"

#include <any>

#include "ui/windows/MainWin.h"
#include "ui/windows/WindowManager.h"

namespace HomeWindow {
namespace {

bool Call(const char* name, std::any arg = {}) {
  WindowManager* manager = WindowManager::Instance().get();
  // On the component itself: the HUD may have hidden its own object.
  MainWin* home = manager ? manager->GetWindow(kClass) : nullptr;
  return home && home->Invoke(name, std::move(arg));
}

}  // namespace

// Both flags travel as one ActiveSwitch inside the std::any, so the receiver has to take out
// exactly that type.
void ControlHomeActive(bool show, bool isDaramOpen) { Call(kControlHomeActive, ActiveSwitch{show, isDaramOpen}); }

void BattleStart() { Call(kBattleStart); }

void BattleEnd() { Call(kBattleEnd); }

void LeaveCopy() { Call(kLeaveCopy); }

void OpenWinPetPage() { Call(kOpenWinPetPage); }

void ClickEndFightMonster() { Call(kClickEndFightMonster); }

bool ShowRewardUI(std::vector<std::vector<int32_t>> choice) { return Call(kShowRewardUI, std::move(choice)); }

void HideAutoPathTip() { Call(kHideAutoPathTip); }

void StopClubBossAutoBattle() { Call(kStopClubBossAutoBattle); }

}  // namespace HomeWindow
