/*
 * Forwards the position to the owning object, so the body keeps no copy that could drift.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/SceneObject.h"

namespace engine {

Vector3 Rigidbody::position() const { return gameObject()->position(); }
void Rigidbody::SetPosition(Vector3 position) { gameObject()->SetPosition(position); }

}  // namespace engine
