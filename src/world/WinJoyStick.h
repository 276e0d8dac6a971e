#pragma once
// The joystick window: each frame its stick's direction goes to the current
// map scene (the main map turns it into a step of the own player, or of the
// battle pet); a release stops the player 0.1 s later, so a shorter gap in
// the input does not. Its ride button refuses in a fixed order, accepting at
// most one click per 3 s, and mounts or dismounts the own player; its icon
// shows "Down" while the player rides and "Up" otherwise. Its switch keeps
// the battle pet-control choice per user. It keeps the follow camera matched
// to the mount the own player rides, waiting for the riders' actors when
// they do not exist yet.
//
// The camera-control area ("CameraControl", optional) is where a mouse drag
// turns the follow camera (IsPosInCameraControlArea).
//
// Threads: main thread only.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/RoutineFwd.h"
#include "engine/core/Ref.h"
#include "net/MessengerListener.h"
#include "ui/windows/MainWin.h"

class FixedJoystick;
class Player;
class ThirdCamera;

class WinJoyStick : public MainWin {
 public:
  // What the window reaches of features built elsewhere; unset: nothing.
  struct Hooks {
    // WinHome.HideGroup() on the open HUD, before a ride click acts.
    // Installed by WinHome::Register.
    static inline std::function<void()> hideHomeGroup;
    // WinAllMountsInforList.Instance.SetMountRideActive(riding, 0).
    // Installed by WinAllMountsInforList::Register (src/look).
    static inline std::function<void(bool riding)> setMountRideActive;
    // The battle formation's isOthersFollow (the team choice of the switch).
    // Stays a hook: the formation belongs to the battle units above the map
    // scenes; the client installs it.
    static inline std::function<void(bool follow)> setOthersFollow;
    static void Reset() {
      hideHomeGroup = nullptr;
      setMountRideActive = nullptr;
      setOthersFollow = nullptr;
    }
  };

  static inline engine::Ref<WinJoyStick> Instance;
  static inline engine::Ref<FixedJoystick> Joystick;
  static inline engine::Ref<engine::SceneObject> _cameraControl;

  // The tip about following the captain has shown (set by the movement
  // controller, cleared after more than 1 s of idle frames).
  bool IsFollowing = false;
  // A finger or the mouse holds the stick this frame.
  bool onControl = false;

  engine::Ref<engine::SceneObject> _ride_Btn, _up, _down;
  engine::Ref<engine::SceneObject> _switch_Btn, _single, _team;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Shows or hides the window with the buttons of the current scene: in a
  // battle the pet-control switch (with the stored choice), else the ride
  // button.
  void ShowOrHideUI(bool show);
  void ShowOrHideRide(bool show);
  // The ride button shows when the user owns a mount; its icon follows the
  // own player's riding state.
  void IsHaveMount();
  void CheckRideState(bool riding);
  static void ShowCameraControl();
  static void HideCameraControl();
  static bool IsPosInCameraControlArea(engine::Vector2 pos);
  bool IsPosInJoyStickArea(engine::Vector2 pos) const;

  // The ride button. The text id of the refusal tip shown, or empty when the
  // click went through to the mount.
  std::string ClickRide();
  // The pet-control switch: flips the stored choice; the new value.
  int32_t ClickSwitch();
  // The preference key of the pet-control choice of the current user.
  static std::string FightPetControlKey();

  // Mount and dismount events (23/24) of any player; only the own user's
  // change the window.
  void SetRide(Player* player);
  void SetRideDown(Player* player);
  void SetRideState(bool riding, int64_t mountOwnerID);
  // Matches the follow camera to the mount of `mountOwnerID` (0: the normal
  // settings).
  void SetCameraParam(bool riding, int64_t mountOwnerID);
  void BattleStart();
  void BattleFinished(int32_t type, bool isWin);

  bool isMoving() const { return _isMoveing; }
  bool waitingForRiders() const { return _waitMeCreateDone.IsRunning(); }

 private:
  engine::Routine WaitMeCreateDone(bool riding, int64_t mountOwnerID);
  // Step 3 of the camera match: both players exist.
  static void ApplyMountCamera(bool riding, int64_t mountOwnerID, Player& owner, Player& me, ThirdCamera* camera);

  double _lastmove = -3.4028235e38;
  double _lastClickTime = 0;
  engine::Vector3 _moveVec;
  bool _isMoveing = false;
  bool _controlMoveClickHomeSwitchBtn = false;
  float _followTitleCDTime = 0;
  MessengerListener _listener;
  engine::RoutineHandle _waitMeCreateDone;
};
