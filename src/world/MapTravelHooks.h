#pragma once
// What the map's gear, rooms, gates and bus and ship rides ask of parts
// built beside them: the home HUD, the joystick, the follow camera's fixed
// views, path travel's journeys and role check, the mini map's NPC-entry
// marker and the handbook display. Unset hooks are recorded in
// MapTravelHooks::calls ("ControlHomeActive 0", "CreatePath 1,2,3") and
// answer as "nothing in the way"; the parts that own them install them.
//
// Threads: main thread only.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace Config {
struct TeleportData;
}

struct MapTravelHooks {
  static inline std::vector<std::string> calls;
  static void Record(std::string line) { calls.push_back(std::move(line)); }

  // WinHome.ControlHomeActive(show, false).
  static inline std::function<void(bool)> controlHomeActive;
  // WinJoyStick.ShowOrHideUI(show).
  static inline std::function<void(bool)> showJoyStick;
  // ThirdCamera.ChangeViewToBusStation(on, row); row is null when off.
  static inline std::function<void(bool, const Config::TeleportData*)> changeViewToBusStation;
  // ThirdCamera.LockCameraView(position, euler angles) / UnLockCameraView().
  static inline std::function<void(engine::Vector3, engine::Vector3)> lockCameraView;
  static inline std::function<void()> unLockCameraView;
  // MapPath.CreatePath(target).Go().
  static inline std::function<void(engine::Vector3)> createPathGo;
  // MapPath.CheckRoleState(""): false when the role state blocks (with
  // its own tips).
  static inline std::function<bool()> checkRoleState;
  // WinMinMap.ShowOrHideNPCEnterTrance(show).
  static inline std::function<void(bool)> showNpcEnterTrance;
  // The new-pet handbook display refuses to clear (ClearAllPetIllustration).
  static inline std::function<bool()> handbookBlocks;
  // Whether an NPC dialogue window (WinNpcDialog) is open.
  static inline std::function<bool()> npcDialogOpen;

  static void ControlHomeActive(bool show);
  static void ShowJoyStick(bool show);
  static void ChangeViewToBusStation(bool on, const Config::TeleportData* row);
  static void LockCameraView(engine::Vector3 position, engine::Vector3 rotation);
  static void UnLockCameraView();
  static void CreatePathGo(engine::Vector3 target);
  static bool CheckRoleState();
  static void ShowNpcEnterTrance(bool show);
  static bool HandbookBlocks() { return handbookBlocks && handbookBlocks(); }
  static bool NpcDialogOpen() { return npcDialogOpen && npcDialogOpen(); }

  static void Reset();
};
