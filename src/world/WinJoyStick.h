#pragma once
// The joystick window: each frame its stick's direction goes to the current
// map scene (the main map turns it into a step of the own player, or of the
// battle pet); a release stops the player 0.1 s later, so a shorter gap in
// the input does not. Its ride button refuses in a fixed order, accepting at
// most one click per 3 s; its switch keeps the battle pet-control choice per
// user.
//
// Threads: main thread only.

#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "ui/windows/MainWin.h"

class FixedJoystick;

class WinJoyStick : public MainWin {
 public:
  static inline engine::Ref<WinJoyStick> Instance;

  engine::Ref<FixedJoystick> Joystick;
  // The tip about following the captain has shown (set by the movement
  // controller, cleared after more than 1 s of idle frames).
  bool IsFollowing = false;

  void Awake() override;
  void Start() override;
  void Update() override;

  // The ride button. The text id of the refusal tip shown, or empty when the
  // click went through to the mount.
  std::string ClickRide();
  // The pet-control switch: flips the stored choice; the new value.
  int32_t ClickSwitch();
  // The preference key of the pet-control choice of the current user.
  static std::string FightPetControlKey();

  bool isMoving() const { return _isMoveing; }

 private:
  double _lastmove = -3.4028235e38;
  double _lastClickTime = -3.4028235e38;
  engine::Vector3 _moveVec;
  bool _isMoveing = false;
  float _followTitleCDTime = 0;
};
