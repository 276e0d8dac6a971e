#pragma once
// PetSteering: the battle pet that the own player steers with the joystick,
// as the movement controller (FirstControl) reaches it. The battle units
// live in a layer above the actors and install `controlled`; outside a
// battle, or before an own pet has joined, it answers none.
//
// Threads: main thread only.

#include <functional>

#include "engine/core/Math.h"

class Character;

class PetSteering {
 public:
  virtual ~PetSteering() = default;
  // The steered pet's actor (position, speed, forward axis).
  virtual Character* SteeredCharacter() = 0;
  // A new target for this frame; false (nothing changes) while the pet may
  // not move: a move block or a special move.
  virtual bool Move(engine::Vector3 target) = 0;
  // The joystick was let go: a stop goes out at once.
  virtual void StopMove() = 0;

  // The controlled pet's steering, or none.
  static inline std::function<PetSteering*()> controlled;
};
