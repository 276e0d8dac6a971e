#pragma once
// engine::Collider: the base of every physics shape on a scene object.
//
// A collider takes part in queries and trigger contacts while it is enabled
// and its object is active in the hierarchy (it is listed from OnEnable to
// OnDisable). Its shape is placed through its object's world position,
// rotation and lossy scale at the moment of each query, so moving an object
// needs no synchronisation step.
//
// A trigger collider (isTrigger) is passed through by bodies and reports
// contacts instead; queries see it unless asked not to (Physics.h).
//
// Threads: main thread only.

#include "engine/core/Component.h"
#include "engine/physics/PhysicsShape.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Bounds.h"
#include "engine/render/Ray.h"

namespace engine {

class Rigidbody;
void RegisterPhysicsTypes();

class Collider : public Component {
 public:
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool value) { isTrigger_ = value; }
  // The body on this object or the nearest one above it, or nullptr. Kept
  // from one call to the next until the scene's structure changes (a new
  // parent or a component added or removed anywhere), so a physics step
  // does not walk every collider's ancestors again.
  Rigidbody* attachedRigidbody() const;
  // Whether this collider makes trigger contacts without a body (a
  // character controller does).
  virtual bool contactsWithoutBody() const { return false; }
  // The world box holding the shape.
  Bounds bounds() const;
  // This collider alone: the first entry of the ray within maxDistance. A
  // ray that starts inside the shape does not hit it.
  bool Raycast(const Ray& ray, RaycastHit& hitInfo, float maxDistance) const;
  // The point of the shape nearest to `position` (the position itself when
  // it is inside).
  Vector3 ClosestPoint(Vector3 position) const;

  // The shape in world space, as the queries see it now.
  virtual detail::PhysicsShape worldShape() const = 0;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend void RegisterPhysicsTypes();
  // The found body with the structure version it was found at; a copy of
  // the collider starts without one.
  struct BodyCache {
    Rigidbody* body = nullptr;
    uint64_t version = 0;  // 0: not looked up
    BodyCache() = default;
    BodyCache(const BodyCache&) {}
    BodyCache& operator=(const BodyCache&) {
      version = 0;
      return *this;
    }
  };
  bool isTrigger_ = false;
  mutable BodyCache body_;
};

namespace detail {
// The largest absolute component.
float MaxAbs(Vector3 v);
// The object's world matrix, rotation and lossy scale: the values
// SceneObject's getters give, with one walk up the parents for the matrix
// and one for the rotation (lossyScale alone walks both). A shape needs
// all three every physics step.
struct WorldPlacement {
  Matrix4x4 matrix;
  Quaternion rotation;
  Vector3 scale;
  explicit WorldPlacement(const SceneObject& object);
  Vector3 axis(int i) const;  // unit world axis 0 (x), 1 (y) or 2 (z)
};
}  // namespace detail

}  // namespace engine
