#pragma once
// Shared fixture of the physics tests: a fresh runtime on a manual clock, a
// log capture and the physics settings reset around each test.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Mesh.h"

namespace engine::test {

class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest() { Physics::ResetSettings(); }
  ~PhysicsTest() override { Physics::ResetSettings(); }

  static SceneObject* At(const char* name, Vector3 position, Vector3 euler = {}, Vector3 scale = Vector3::one()) {
    SceneObject* object = SceneObject::Create(name);
    object->SetPosition(position);
    object->SetEulerAngles(euler);
    object->SetLocalScale(scale);
    return object;
  }
  static BoxCollider* Box(const char* name, Vector3 position, Vector3 size, Vector3 euler = {}) {
    auto* box = At(name, position, euler)->AddComponent<BoxCollider>();
    box->SetSize(size);
    return box;
  }
  // A unit quad in the local xy plane, facing -z (towards a camera looking
  // along +z).
  static std::shared_ptr<Mesh> Quad() {
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices({{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}});
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    return mesh;
  }

  ScopedLogCapture log;
  Runtime runtime{ManualClock{}};
};

inline void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace engine::test
