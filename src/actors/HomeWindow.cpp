#include "actors/HomeWindow.h"

#include <any>

#include "ui/windows/MainWin.h"
#include "ui/windows/WindowManager.h"

namespace HomeWindow {
namespace {

void Call(const char* name, std::any arg = {}) {
  WindowManager* manager = WindowManager::Instance().get();
  // On the component itself: the HUD may have hidden its own object.
  if (MainWin* home = manager ? manager->GetWindow(kClass) : nullptr) home->Invoke(name, std::move(arg));
}

}  // namespace

void ControlHomeActive(bool show, bool isDaramOpen) { Call(kControlHomeActive, ActiveSwitch{show, isDaramOpen}); }

void BattleStart() { Call(kBattleStart); }

void BattleEnd() { Call(kBattleEnd); }

void LeaveCopy() { Call(kLeaveCopy); }

void OpenWinPetPage() { Call(kOpenWinPetPage); }

}  // namespace HomeWindow
