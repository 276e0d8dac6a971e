#pragma once
// The map's HUD ("WinHome") as the layers below it reach it: found by its
// class name among the window manager's open windows and called by name
// (the HUD declares the receivers). Without an open HUD nothing happens.
// The actors, the map scenes, the dramas, the battle session and window and
// the task paths share it; the HUD itself sits above all of them.
//
// Threads: main thread only.

#include <cstdint>
#include <vector>

namespace HomeWindow {

inline constexpr const char* kClass = "WinHome";
// The receivers' names.
inline constexpr const char* kControlHomeActive = "ControlHomeActive";
inline constexpr const char* kBattleStart = "BattleStart";
inline constexpr const char* kBattleEnd = "BattleEnd";
inline constexpr const char* kLeaveCopy = "LeaveCopy";
inline constexpr const char* kOpenWinPetPage = "OpenWinPetPage";
inline constexpr const char* kClickEndFightMonster = "ClickEndFightMonster";
inline constexpr const char* kShowRewardUI = "ShowRewardUI";
inline constexpr const char* kHideAutoPathTip = "HideAutoPathTip";
inline constexpr const char* kStopClubBossAutoBattle = "StopClubBossAutoBattle";

// The argument of the "ControlHomeActive" call.
struct ActiveSwitch {
  bool show = false;
  bool isDaramOpen = false;
};

// WinHome.ControlHomeActive(show, isDaramOpen).
void ControlHomeActive(bool show, bool isDaramOpen = false);
// A battle takes the screen: the HUD hides with its dungeon page.
void BattleStart();
// WinHome.BattleEnd: the HUD comes back after a battle.
void BattleEnd();
// The HUD's dungeon page, when it shows, asks whether to leave the dungeon
// (WinCopyBattle.OnExit, an OK/Cancel box).
void LeaveCopy();
// WinHome.OpenWinPetPage: the pet window on its default page, or the HUD's
// no-pet tip.
void OpenWinPetPage();
// WinHome.ClickEndFightMonster: the HUD's stop-fighting action (automatic
// monster meeting and the hang-up battling end).
void ClickEndFightMonster();
// WinHome.ShowRewardUI: the HUD opens the reward choice of a select-reward
// task target ({task id, reward id, condition index}, target indexes).
// False when no HUD is open.
bool ShowRewardUI(std::vector<std::vector<int32_t>> choice);
// WinHome.HideAutoPathTip: the HUD drops its auto-path and monster-meeting
// line.
void HideAutoPathTip();
// The HUD's club-boss plug, when it holds one, turns its automatic battle
// off (WinClubBoss.SetAutoBattleState(false)).
void StopClubBossAutoBattle();

}  // namespace HomeWindow
