#pragma once
// What the map objects (collection points, chests, drop boxes, reward props,
// postcard spots) ask of the home HUD's automatic-battle strip (installed by
// WinHome::Register): hiding its auto-fight button and its stop-move
// refresh; without a HUD they do nothing. Also the small steps the objects share: the own
// character, a tip, ending the character's held action.
//
// Threads: main thread only.

#include <functional>
#include <string>

#include "engine/core/RoutineFwd.h"

class Player;

struct MapObjectHooks {
  // WinHome.GetAutoFight: the auto-fight button is hidden.
  static inline std::function<void()> hideAutoFight;
  // WinHome.MainRoleStopMove: the auto-fight and meet-monster buttons hide
  // unless the own character is auto-meeting monsters.
  static inline std::function<void()> mainRoleStopMove;

  static void HideAutoFight();
  static void MainRoleStopMove();

  // The own character, or none.
  static Player* Me();
  // Gets the own character off its mount and waits until it stands: a
  // child routine for the map objects that are opened on foot. With
  // `giveUpSeconds` above 0 the wait ends after that long even while the
  // character still rides (the caller looks whether it does).
  static engine::Routine Dismount(float giveUpSeconds = 0);
  // A tip by text id for `seconds`.
  static void Tip(const std::string& textId, float seconds);
  // Ends the own character's held (non-interruptible) action: its motion
  // manager's current action cleared and `interrupt` set.
  static void EndHeldAction(Player* player);
  // Interrupts the character's action (its motion manager's `interrupt`).
  static void InterruptAction(Player* player);

  static void Reset() {
    hideAutoFight = nullptr;
    mainRoleStopMove = nullptr;
  }
};
