/*
 * Passes calls on to an installed function object or, when none is set, writes the call and its
 * arguments as one line of text through Record. A set hook replaces the record; the two do not
 * both happen. CheckRoleState stands apart: it records nothing and answers true when no hook is
 * set.
 */
#include "world/MapTravelHooks.h"

#include "tables/MapTables.h"

namespace {
std::string V(engine::Vector3 v) {
  auto f = [](float x) {
    // std::to_string gives six decimals: 1.5 arrives as 1.500000 and leaves as 1.5, while 10
    // arrives as 10.000000, where the loop stops at the point, so the zero of 10 survives.
    std::string s = std::to_string(x);
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
  };
  return f(v.x) + "," + f(v.y) + "," + f(v.z);
}
}  // namespace

void MapTravelHooks::ControlHomeActive(bool show) {
  if (controlHomeActive) return controlHomeActive(show);
  Record(std::string("ControlHomeActive ") + (show ? "1" : "0"));
}

void MapTravelHooks::ShowJoyStick(bool show) {
  if (showJoyStick) return showJoyStick(show);
  Record(std::string("ShowJoyStick ") + (show ? "1" : "0"));
}

void MapTravelHooks::ChangeViewToBusStation(bool on, const Config::TeleportData* row) {
  if (changeViewToBusStation) return changeViewToBusStation(on, row);
  // A null row is written as id 0; a hook gets the pointer as it is and has to allow for null.
  Record(std::string("ChangeViewToBusStation ") + (on ? "1 " : "0 ") + std::to_string(row ? row->id : 0));
}

void MapTravelHooks::LockCameraView(engine::Vector3 position, engine::Vector3 rotation) {
  if (lockCameraView) return lockCameraView(position, rotation);
  Record("LockCameraView " + V(position) + " " + V(rotation));
}

void MapTravelHooks::UnLockCameraView() {
  if (unLockCameraView) return unLockCameraView();
  Record("UnLockCameraView");
}

void MapTravelHooks::CreatePathGo(engine::Vector3 target) {
  if (createPathGo) return createPathGo(target);
  Record("CreatePath " + V(target));
}

bool MapTravelHooks::CheckRoleState() { return checkRoleState ? checkRoleState() : true; }

void MapTravelHooks::ShowNpcEnterTrance(bool show) {
  if (showNpcEnterTrance) return showNpcEnterTrance(show);
  Record(std::string("ShowNpcEnterTrance ") + (show ? "1" : "0"));
}

void MapTravelHooks::Reset() {
  calls.clear();
  controlHomeActive = nullptr;
  showJoyStick = nullptr;
  changeViewToBusStation = nullptr;
  lockCameraView = nullptr;
  unLockCameraView = nullptr;
  createPathGo = nullptr;
  checkRoleState = nullptr;
  showNpcEnterTrance = nullptr;
  handbookBlocks = nullptr;
  npcDialogOpen = nullptr;
}
