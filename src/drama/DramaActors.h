#pragma once
// What the drama clips ask of the own player's actor and its controls: one
// place, so that the actor layer's changes touch only this file.
//
// Threads: main thread only.

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {
class Animator;
class SceneObject;
}

struct DramaActors {
  // The own actor's object, or none.
  static engine::SceneObject* OwnActorObject();
  // The own actor's visible model, or none.
  static engine::SceneObject* OwnBody();
  // FirstControl.StopMove(true) when the own actor and its controller exist.
  static void StopOwnMovement();
  // Character.TransferToPos(pos, true) on the own actor, when it exists.
  static void TransferOwnTo(engine::Vector3 pos);
  // Moves the follow camera (FirstControl.thirdCamera) to `pos`; false
  // without one.
  static bool MoveFollowCameraTo(engine::Vector3 pos);
  // The value of a CharacterMotionManager.ChActionType name (exact; a
  // decimal number is the value itself); none for any other text.
  static std::optional<int32_t> ParseAction(std::string_view name);
  // CharacterMotionManager.LoadRideClip for the own role's sex, without a
  // routine handle or a completion.
  static void LoadRideClip(engine::Animator* animator, int32_t mountId);
};
