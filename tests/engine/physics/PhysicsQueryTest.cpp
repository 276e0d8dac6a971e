// Ray casts, sphere casts and overlaps against the collider shapes.

#include <array>
#include <cmath>
#include <functional>

#include "PhysicsFixture.h"
#include "engine/physics/RegisterPhysicsTypes.h"

namespace engine::test {
namespace {

using PhysicsQueryTest = PhysicsTest;

// Checks the static Physics queries by placing colliders at simple coordinates and comparing hits
// with distances worked out by hand. Most tests build their shapes through the fixture's At and
// Box helpers, cast or overlap, then look at the distance, point, normal or object reported. The
// colliders of a test share one world, so leftovers and layers affect later casts in it. The
// fixture resets the physics settings around each test, which lets a test change them freely.
TEST_F(PhysicsQueryTest, RaysHitEachShapeWhereItIsPlacedTurnedAndScaled) {
  struct Case {
    const char* name;
    // A builder and not a ready object, so that a case's shape exists only while that case runs.
    std::function<SceneObject*()> build;
    Ray ray;
    float distance;
    Vector3 normal;
  };
  // The sphere's radius 0.5 grows by the largest scale, 3, to 1.5. The turned box has its 4 long
  // side along z, so its front is at 10 - 2 = 8. The controller's object is tipped by 90 degrees,
  // yet the hit is at y = 1, the top of an upright capsule; one lying down would be hit at 0.5, a
  // distance of 9.5.
  const Case cases[] = {
      {"sphere scaled by its largest axis",
       [] { return At("s", {0, 0, 10}, {}, {1, 3, 1})->AddComponent<SphereCollider>()->gameObject(); }, Ray({0, 0, 0}, {0, 0, 1}),
       10 - 1.5f, {0, 0, -1}},
      {"box turned 90 degrees about y",
       [] { return Box("b", {0, 0, 10}, {4, 1, 1}, {0, 90, 0})->gameObject(); }, Ray({0, 0, 0}, {0, 0, 1}), 8, {0, 0, -1}},
      {"box hit on its top",
       [] { return Box("b", {5, 0, 0}, {2, 2, 2})->gameObject(); }, Ray({5, 10, 0}, {0, -1, 0}), 9, {0, 1, 0}},
      {"capsule along x, hit on its side",
       [] {
         auto* c = At("c", {0, 0, 10})->AddComponent<CapsuleCollider>();
         c->SetDirection(0);
         // Height includes the caps: the capsule spans x from -3 to 3, and its straight part ends
         // at 2.5 with radius 0.5. The ray at x = 2 therefore meets the side, at y = 0.5.
         c->SetHeight(6);
         return c->gameObject();
       },
       Ray({2, 5, 10}, {0, -1, 0}), 4.5f, {0, 1, 0}},
      {"capsule along x, hit on its cap",
       [] {
         auto* c = At("c", {0, 0, 10})->AddComponent<CapsuleCollider>();
         c->SetDirection(0);
         // The cap's tip is at x = 3, which is 7 from the ray's start at x = 10.
         c->SetHeight(6);
         return c->gameObject();
       },
       Ray({10, 0, 10}, {-1, 0, 0}), 7, {1, 0, 0}},
      {"mesh quad scaled by 4",
       [] {
         // Scaled by 4 the quad reaches 2 from its centre. The ray at (1.5, 1.5) would miss it at
         // its own size, where it reaches only 0.5.
         auto* m = At("m", {0, 0, 10}, {}, {4, 4, 4})->AddComponent<MeshCollider>();
         m->SetSharedMesh(Quad());
         return m->gameObject();
       },
       Ray({1.5f, 1.5f, 0}, {0, 0, 1}), 10, {0, 0, -1}},
      {"character controller stays upright",
       [] { return At("cc", {0, 0, 10}, {90, 0, 0})->AddComponent<CharacterController>()->gameObject(); }, Ray({0, 10, 10}, {0, -1, 0}),
       9, {0, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject* object = c.build();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(c.ray, hit));
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    ExpectNear(hit.point, c.ray.GetPoint(c.distance));
    ExpectNear(hit.normal, c.normal);
    EXPECT_EQ(hit.transform(), hit.collider->gameObject());
    EXPECT_FALSE(Physics::Raycast(c.ray, c.distance - 0.01f)) << "beyond maxDistance";
    // Most cases build around z = 10, so a shape left behind could be hit by the next case's ray.
    DestroyImmediate(object);
  }
}

// Shapes read their object's placement in one pass; it must be exactly what
// the object's own getters say, under turned and scaled parents too.
TEST_F(PhysicsQueryTest, AShapesPlacementIsTheObjectsWorldPlacement) {
  SceneObject* root = At("root", {3, 1, -2}, {10, 70, -20}, {2, 1.5f, 0.5f});
  SceneObject* mid = SceneObject::Create("mid", root);
  mid->SetLocalPosition({0.5f, 2, 1});
  mid->SetLocalEulerAngles({-35, 200, 5});
  // Uneven scales under turned parents, with one axis mirrored, make the order in which the
  // placement is combined matter.
  mid->SetLocalScale({0.75f, -1, 3});
  SceneObject* leaf = SceneObject::Create("leaf", mid);
  leaf->SetLocalPosition({1, -1, 4});
  leaf->SetLocalEulerAngles({80, 0, 45});
  for (const SceneObject* object : {root, mid, leaf}) {
    const detail::WorldPlacement placed(*object);
    const Matrix4x4 m = object->localToWorldMatrix();
    // Compared exactly, not within a tolerance: the one-pass placement must give the same floats
    // as the getters, so a change to the arithmetic of either side can fail here.
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) EXPECT_EQ(placed.matrix.m[i][j], m.m[i][j]) << object->name();
    EXPECT_TRUE(placed.rotation == object->rotation()) << object->name();
    EXPECT_TRUE(placed.scale == object->lossyScale()) << object->name();
    EXPECT_TRUE(placed.axis(2) == object->rotation() * Vector3::forward()) << object->name();
  }
}

TEST_F(PhysicsQueryTest, RaysStartingInsideAShapeOrMeetingTheBackOfATriangleMissIt) {
  Box("box", {0, 0, 0}, {2, 2, 2});
  At("ball", {10, 0, 0})->AddComponent<SphereCollider>()->SetRadius(2);
  At("quad", {20, 0, 0})->AddComponent<MeshCollider>()->SetSharedMesh(Quad());
  // The ray is long enough to leave the box through its far side, and that exit does not count as
  // a hit either.
  EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 0}, {1, 0.3f, 0}), 5));
  EXPECT_FALSE(Physics::Raycast(Ray({10, 1, 0}, {0, 0, 1}), 5));
  EXPECT_FALSE(Physics::Raycast(Ray({20, 0, 5}, {0, 0, -1}), 10));  // from behind the quad
  EXPECT_TRUE(Physics::Raycast(Ray({20, 0, -5}, {0, 0, 1}), 10));
}

TEST_F(PhysicsQueryTest, RaycastTakesTheNearestVisibleColliderThroughMaskTriggersAndActivity) {
  BoxCollider* near = Box("near", {0, 0, 5}, {1, 1, 1});
  BoxCollider* mid = Box("mid", {0, 0, 10}, {1, 1, 1});
  BoxCollider* far = Box("far", {0, 0, 15}, {1, 1, 1});
  const Ray ray({0, 0, 0}, {0, 0, 1});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(ray, hit));
  EXPECT_EQ(hit.collider.get(), near);

  near->gameObject()->SetLayer(2);  // "Ignore Raycast" is left out by default
  ASSERT_TRUE(Physics::Raycast(ray, hit));
  EXPECT_EQ(hit.collider.get(), mid);
  ASSERT_TRUE(Physics::Raycast(ray, hit, Physics::kInfinity, Physics::AllLayers));
  EXPECT_EQ(hit.collider.get(), near);

  // With near disabled, the nearest candidate left is mid, now a trigger. The casts below show who
  // decides whether it counts: the global setting by default, and an explicit Ignore or Collide
  // over it.
  mid->SetIsTrigger(true);
  near->SetEnabled(false);
  ASSERT_TRUE(Physics::Raycast(ray, hit, Physics::kInfinity, Physics::AllLayers));
  EXPECT_EQ(hit.collider.get(), mid);
  ASSERT_TRUE(Physics::Raycast(ray, hit, Physics::kInfinity, Physics::AllLayers, QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.collider.get(), far);
  Physics::SetQueriesHitTriggers(false);
  ASSERT_TRUE(Physics::Raycast(ray, hit, Physics::kInfinity, Physics::AllLayers));
  EXPECT_EQ(hit.collider.get(), far);
  ASSERT_TRUE(Physics::Raycast(ray, hit, Physics::kInfinity, Physics::AllLayers, QueryTriggerInteraction::Collide));
  EXPECT_EQ(hit.collider.get(), mid);

  far->gameObject()->SetActive(false);
  // Nothing is left to hit: near is disabled, far is inactive, and mid is a trigger while the
  // global setting still leaves triggers out.
  EXPECT_FALSE(Physics::Raycast(ray, hit, Physics::kInfinity, Physics::AllLayers));
  // Collide makes mid hittable again, so these two casts miss because of their distance, NaN or
  // negative, and not for want of a target.
  EXPECT_FALSE(Physics::Raycast(ray, hit, std::nanf(""), Physics::AllLayers, QueryTriggerInteraction::Collide));
  EXPECT_FALSE(Physics::Raycast(ray, hit, -1, Physics::AllLayers, QueryTriggerInteraction::Collide));
}

TEST_F(PhysicsQueryTest, LinecastHitsOnlyBetweenItsEndsThroughTheLayerMask) {
  BoxCollider* wall = Box("wall", {0, 0, 10}, {4, 4, 1});
  wall->gameObject()->SetLayer(9);
  Box("behind", {0, 0, 20}, {4, 4, 1})->gameObject()->SetLayer(8);
  struct Case {
    const char* name;
    Vector3 start, end;
    int mask;
    bool hits;
    float distance;
  };
  // Distances are measured from the start of the line. The wall fills z from 9.5 to 10.5, so a
  // line from z = 15 back to 0 meets its rear face after 4.5. The last case starts on the front
  // face but has no direction to cast along.
  const Case cases[] = {
      {"through the wall", {0, 0, 0}, {0, 0, 15}, 1 << 9, true, 9.5f},
      {"stopping short of the wall", {0, 0, 0}, {0, 0, 9}, 1 << 9, false, 0},
      {"backwards from behind", {0, 0, 15}, {0, 0, 0}, 1 << 9, true, 4.5f},
      {"the wall's layer left out", {0, 0, 0}, {0, 0, 25}, 1 << 8, true, 19.5f},
      {"neither layer", {0, 0, 0}, {0, 0, 25}, 1 << 3, false, 0},
      {"no length", {0, 0, 9.5f}, {0, 0, 9.5f}, Physics::AllLayers, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RaycastHit hit;
    ASSERT_EQ(Physics::Linecast(c.start, c.end, hit, c.mask), c.hits);
    // The overload without a hit must agree with the one that fills it.
    EXPECT_EQ(Physics::Linecast(c.start, c.end, c.mask), c.hits);
    if (c.hits) {
      EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
    }
  }
}

TEST_F(PhysicsQueryTest, RaycastAllGivesEveryHitAndNonAllocKeepsTheNearestThatFit) {
  // Created out of order on purpose for the buffer check: keeping the first three created (30, 10,
  // 25) would give other distances than keeping the nearest three. The front faces are at 9.5,
  // 14.5, 19.5, 24.5 and 29.5.
  for (int z : {30, 10, 25, 15, 20}) Box("b", {0, 0, static_cast<float>(z)}, {1, 1, 1});
  const Ray ray({0, 0, 0}, {0, 0, 1});
  EXPECT_EQ(Physics::RaycastAll(ray).size(), 5u);
  EXPECT_EQ(Physics::RaycastAll(ray, 20).size(), 3u);

  std::array<RaycastHit, 3> buffer;
  ASSERT_EQ(Physics::RaycastNonAlloc(ray, buffer), 3);
  std::array<float, 3> distances{buffer[0].distance, buffer[1].distance, buffer[2].distance};
  // Sorted first, so the check is on which hits were kept and not on their order in the buffer.
  std::sort(distances.begin(), distances.end());
  EXPECT_EQ(distances, (std::array<float, 3>{9.5f, 14.5f, 19.5f}));
  std::array<RaycastHit, 8> roomy;
  EXPECT_EQ(Physics::RaycastNonAlloc(ray, roomy, 16), 2);
  EXPECT_EQ(Physics::RaycastNonAlloc(ray, std::span<RaycastHit>()), 0);
}

TEST_F(PhysicsQueryTest, ClosestPointAndOverlapsSeeTheShapesBounds) {
  BoxCollider* box = Box("box", {0, 0, 0}, {2, 2, 2}, {0, 45, 0});
  auto* capsule = At("capsule", {10, 0, 0})->AddComponent<CapsuleCollider>();  // y from -1 to 1, radius 0.5
  auto* quad = At("quad", {20, 0, 0})->AddComponent<MeshCollider>();
  quad->SetSharedMesh(Quad());

  ExpectNear(box->ClosestPoint({0.1f, 0.2f, 0}), {0.1f, 0.2f, 0});  // inside
  // Turned by 45 degrees, the box points an edge along x, at half its diagonal: sqrt(2), about
  // 1.414.
  ExpectNear(box->ClosestPoint({5, 0, 0}), {std::sqrt(2.0f), 0, 0});
  ExpectNear(capsule->ClosestPoint({10, 5, 0}), {10, 1, 0});
  ExpectNear(quad->ClosestPoint({20.2f, 0.1f, -3}), {20.2f, 0.1f, 0});
  ExpectNear(box->bounds().extents, {std::sqrt(2.0f), 1, std::sqrt(2.0f)});

  const auto names = [](const std::vector<Collider*>& hits) {
    std::vector<std::string> out;
    for (Collider* c : hits) out.push_back(c->gameObject()->name());
    return out;
  };
  using V = std::vector<std::string>;
  // The sphere reaches back to x = 1.4, just short of the edge at 1.414.
  EXPECT_EQ(names(Physics::OverlapSphere({1.9f, 0, 0}, 0.5f)), V{"box"});  // reaches the turned corner
  EXPECT_EQ(names(Physics::OverlapSphere({1.9f, 0, 1.9f}, 0.5f)), V{});    // the corner turned away
  // The centre of the upper cap is at (10, 0.5), 0.64 from the sphere's centre. Less the radius
  // 0.5 that leaves a gap of 0.14, within 0.2.
  EXPECT_EQ(names(Physics::OverlapSphere({10.5f, 0.9f, 0}, 0.2f)), V{"capsule"});
  EXPECT_EQ(names(Physics::OverlapSphere({20, 0, 0.3f}, 0.25f)), V{});
  // The second argument holds half sizes: this box runs from x = 9.9 to 20.1.
  EXPECT_EQ(names(Physics::OverlapBox({15, 0, 0}, {5.1f, 0.1f, 0.1f})), (V{"capsule", "quad"}));
  EXPECT_EQ(names(Physics::OverlapBox({10, 2.2f, 0}, {1, 0.5f, 1})), V{});
  // Turned by 80 degrees the box reaches about 1.07 down, to y = 1.13, still above the capsule's
  // top at 1.
  EXPECT_EQ(names(Physics::OverlapBox({10, 2.2f, 0}, {1, 0.5f, 1}, Quaternion::Euler(0, 0, 80))), V{});
  EXPECT_EQ(names(Physics::OverlapBox({10.5f, 1.3f, 0}, {0.5f, 0.5f, 0.5f}, Quaternion::Euler(0, 0, 45))),
            V{"capsule"});
  // Both boxes turn an edge towards the other: this one reaches down to z = 2.5 - 1.414 = 1.086,
  // past the other's edge at 1.414. Unturned, it stops at 1.5 and misses.
  EXPECT_EQ(names(Physics::OverlapBox({0, 0, 2.5f}, {1, 1, 1}, Quaternion::Euler(0, 45, 0))), V{"box"});
  EXPECT_EQ(names(Physics::OverlapBox({0, 0, 2.5f}, {1, 1, 1})), V{});
}

TEST_F(PhysicsQueryTest, SphereCastStopsWhereTheBallFirstTouches) {
  Box("wall", {0, 0, 10}, {10, 10, 1});
  // Fills z from -3.5 to -2.5, so the last cast, with radius 1 from z = -2, overlaps it from the
  // start.
  At("ball", {0, 0, -3})->AddComponent<SphereCollider>();
  RaycastHit hit;
  ASSERT_TRUE(Physics::SphereCast(Ray({3, 0, 0}, {0, 0, 1}), 1, hit));
  // The distance is how far the ball's centre travels: the wall's face at 9.5 less the radius 1.
  // The hit point lies on the wall itself, and a limit of 8 falls short of the touch.
  EXPECT_NEAR(hit.distance, 8.5f, 1e-3f);
  ExpectNear(hit.point, {3, 0, 9.5f});
  ExpectNear(hit.normal, {0, 0, -1});
  EXPECT_EQ(hit.transform()->name(), "wall");
  EXPECT_FALSE(Physics::SphereCast(Ray({3, 0, 0}, {0, 0, 1}), 1, hit, 8));
  // Touching the ball where it starts: only the wall counts.
  ASSERT_TRUE(Physics::SphereCast(Ray({0, 0, -2}, {0, 0, 1}), 1, hit));
  EXPECT_EQ(hit.transform()->name(), "wall");
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

TEST_F(PhysicsQueryTest, RegisteredShapesAreAddedByClassName) {
  // Adding components by name relies on the types being registered first.
  RegisterPhysicsTypes();
  SceneObject* object = At("named", {0, 0, 5});
  for (const char* name :
       {"BoxCollider", "SphereCollider", "CapsuleCollider", "MeshCollider", "CharacterController", "Rigidbody"})
    EXPECT_NE(object->AddComponent(name), nullptr) << name;
  // Six components were added, but the Rigidbody is no collider; the CharacterController does
  // count as one.
  EXPECT_EQ(Physics::colliders().size(), 5u);
}

}  // namespace
}  // namespace engine::test
