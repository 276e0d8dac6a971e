#pragma once
// Stand-ins for the windows a task's target opens whose screens are not
// built yet (shop centre, explore, social, mounts, world map, handbook,
// activity, exchange, chat, clubs, arena, camp trials, the store item and
// its shortage windows). Each is registered under the class name the real window will
// take, only while no class holds that name, and keeps the parameter it was
// opened with, so the open is taken and can be seen.
//
// Threads: main thread only.

#include <any>
#include <string>

#include "ui/windows/MainWin.h"

class TaskTargetWindow : public MainWin {
 public:
  TaskTargetWindow() = default;
  TaskTargetWindow(const TaskTargetWindow& other) : MainWin(other) {}
  std::any param;
  void OnInit(std::any p) override;
};

namespace TaskTargetWindows {
// The class names the stand-ins take.
inline constexpr const char* kClasses[] = {
    "WinShopCenter",   "WinExplore",         "WinSocial",          "WinMounts",
    "WinWorldMap",     "WinIllustration",    "WinActivity",        "WinExchange",
    "WinChatPage",     "WinNewPersonalChallengeClub", "WinNewNationalChallengeClub",
    "WinDuelCenter",   "WinPetAppraisal",    "WinMysteryShopItemInforSingle",
    "WinGetWay",       "WinGashapon",        "WinMysteryshop",
    "WinBattleMap",
};
// Registers the stand-ins whose names no class holds. The app's start-up
// calls it after the real windows are registered.
void Register();
}  // namespace TaskTargetWindows
