#pragma once
// engine::Rigidbody: marks an object (and the colliders on it and below it)
// as a body. The game only uses bodies to take part in trigger contacts, so
// this is data: nothing integrates velocity or gravity.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class CollisionDetectionMode : int { Discrete = 0, Continuous = 1, ContinuousDynamic = 2, ContinuousSpeculative = 3 };

class Rigidbody : public Component {
 public:
  bool isKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool value) { isKinematic_ = value; }
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool value) { useGravity_ = value; }
  float mass() const { return mass_; }
  void SetMass(float value) { mass_ = value; }
  Vector3 velocity() const { return velocity_; }
  void SetVelocity(Vector3 value) { velocity_ = value; }
  CollisionDetectionMode collisionDetectionMode() const { return collisionDetectionMode_; }
  void SetCollisionDetectionMode(CollisionDetectionMode mode) { collisionDetectionMode_ = mode; }
  // The body's world position: its object's.
  Vector3 position() const;
  void SetPosition(Vector3 position);

 private:
  friend void RegisterPhysicsTypes();
  bool isKinematic_ = false;
  bool useGravity_ = true;
  float mass_ = 1;
  Vector3 velocity_;
  CollisionDetectionMode collisionDetectionMode_ = CollisionDetectionMode::Discrete;
};

}  // namespace engine
