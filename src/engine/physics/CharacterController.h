#pragma once
// engine::CharacterController: an upright capsule moved by code, which stands
// on the colliders below it.
//
// Move(motion) moves the object by `motion` and then settles it on the
// ground: the feet are probed straight down at the new place, from
// stepOffset above them to where the motion ends. Ground found there stops
// a downward motion on its surface (a large downward part, such as the
// game's (0, -100, 0), just glues the controller to the ground) and lifts
// the feet onto ledges up to stepOffset high; ground steeper than slopeLimit
// that would lift the feet is a wall: the sideways part of the motion is
// dropped. An upward motion is not limited (there is no ceiling test), and
// nothing stops sideways motion but such steep ground.
// The probes ignore trigger colliders and the colliders of the controller's
// own object.
//
// SimpleMove(speed) moves by speed per second over the frame's delta time,
// ignoring its y, with a fall speed that grows by gravity while the
// controller is in the air; it answers isGrounded.
//
// The capsule itself is a collider: rays hit it and it takes part in trigger
// contacts. It stays upright whatever the object's rotation.

#include "engine/physics/Collider.h"

namespace engine {

// What a Move touched (bits).
struct CollisionFlags {
  enum : int { None = 0, Sides = 1, Above = 2, Below = 4 };
};

class CharacterController : public Collider {
 public:
  Vector3 center() const { return center_; }
  void SetCenter(Vector3 center) { center_ = center; }
  float radius() const { return radius_; }
  void SetRadius(float radius) { radius_ = radius; }
  float height() const { return height_; }
  void SetHeight(float height) { height_ = height; }
  float slopeLimit() const { return slopeLimit_; }  // degrees
  void SetSlopeLimit(float degrees) { slopeLimit_ = degrees; }
  float stepOffset() const { return stepOffset_; }
  void SetStepOffset(float offset) { stepOffset_ = offset; }
  // Whether the last move ended on the ground.
  bool isGrounded() const { return isGrounded_; }
  int collisionFlags() const { return collisionFlags_; }  // CollisionFlags bits

  int Move(Vector3 motion);  // CollisionFlags bits
  bool SimpleMove(Vector3 speed);

  detail::PhysicsShape worldShape() const override;
  bool contactsWithoutBody() const override { return true; }

 private:
  friend void RegisterPhysicsTypes();
  // The world height of the highest ground under (x, z) between top and
  // bottom, with its normal.
  bool ProbeGround(Vector3 at, float top, float bottom, float& ground, Vector3& normal) const;

  Vector3 center_;
  float radius_ = 0.5f;
  float height_ = 2;
  float slopeLimit_ = 45;
  float stepOffset_ = 0.3f;
  bool isGrounded_ = false;
  int collisionFlags_ = CollisionFlags::None;
  float fallSpeed_ = 0;
};

}  // namespace engine
