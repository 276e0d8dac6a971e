#pragma once
// Registers the physics components by class name ("BoxCollider",
// "SphereCollider", "CapsuleCollider", "MeshCollider", "TerrainCollider",
// "CharacterController", "Rigidbody"), with their fields, so templates and
// bundles can carry them.

namespace engine {
void RegisterPhysicsTypes();
}
