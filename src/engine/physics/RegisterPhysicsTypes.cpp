/*
 * Describes the physics components to the serializer: each gets a class name and a list of field
 * names tied to member pointers. The members are private, so the classes name this function as a
 * friend. Members left out of a list are not registered and keep what their class or other code
 * gives them.
 */
#include "engine/physics/RegisterPhysicsTypes.h"

#include "engine/assets/SerializedFields.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/core/OnceRegistration.h"

namespace engine {

void RegisterPhysicsTypes() {
  // Makes repeated calls return at once, so no class is registered twice.
  static bool done = false;
  if (done) return;
  done = true;
  const engine::OnceRegistration once;
  // isTrigger_ belongs to the base class, so each collider that offers it has to list it again
  // under its own name.
  SerializedFields::Register<BoxCollider>("BoxCollider")
      .Field("isTrigger", &Collider::isTrigger_)
      .Field("center", &BoxCollider::center_)
      .Field("size", &BoxCollider::size_);
  SerializedFields::Register<SphereCollider>("SphereCollider")
      .Field("isTrigger", &Collider::isTrigger_)
      .Field("center", &SphereCollider::center_)
      .Field("radius", &SphereCollider::radius_);
  SerializedFields::Register<CapsuleCollider>("CapsuleCollider")
      .Field("isTrigger", &Collider::isTrigger_)
      .Field("center", &CapsuleCollider::center_)
      .Field("radius", &CapsuleCollider::radius_)
      .Field("height", &CapsuleCollider::height_)
      .Field("direction", &CapsuleCollider::direction_);
  // Only the flags are registered here; the mesh is not among the fields.
  SerializedFields::Register<MeshCollider>("MeshCollider")
      .Field("isTrigger", &Collider::isTrigger_)
      .Field("convex", &MeshCollider::convex_);
  SerializedFields::Register<CharacterController>("CharacterController")
      .Field("center", &CharacterController::center_)
      .Field("radius", &CharacterController::radius_)
      .Field("height", &CharacterController::height_)
      .Field("slopeLimit", &CharacterController::slopeLimit_)
      .Field("stepOffset", &CharacterController::stepOffset_);
  // The terrain data is set by code, as for the terrain itself.
  SerializedFields::Register<TerrainCollider>("TerrainCollider");
  // velocity_ and collisionDetectionMode_ are not listed, so registration does not expose them.
  SerializedFields::Register<Rigidbody>("Rigidbody")
      .Field("isKinematic", &Rigidbody::isKinematic_)
      .Field("useGravity", &Rigidbody::useGravity_)
      .Field("mass", &Rigidbody::mass_);
}

}  // namespace engine
