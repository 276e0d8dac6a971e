// The character controller standing on, stepping onto and stopping at the
// colliders below it.

#include "PhysicsFixture.h"

namespace engine::test {
namespace {

class CharacterControllerTest : public PhysicsTest {
 protected:
  CharacterControllerTest() {
    Box("floor", {0, -0.5f, 0}, {100, 1, 100});  // top at y = 0
    controller = At("player_followobj", {0, 3, 0})->AddComponent<CharacterController>();
    // As the game sets up its own player's mover: feet at the object's origin.
    controller->SetCenter({0, 1.25f, 0});
    controller->SetHeight(2.5f);
    controller->SetSlopeLimit(50);
    controller->SetStepOffset(0.5f);
  }
  Vector3 position() const { return controller->gameObject()->position(); }
  CharacterController* controller = nullptr;
};

TEST_F(CharacterControllerTest, ALargeDownwardPartGluesItToTheGroundAndLedgesWithinTheStepAreClimbed) {
  EXPECT_EQ(controller->Move({1, -100, 0}), CollisionFlags::Below);
  ExpectNear(position(), {1, 0, 0});
  EXPECT_TRUE(controller->isGrounded());

  Box("step", {3, 0.2f, 0}, {2, 0.4f, 2});   // top at 0.4: within the step offset
  Box("wall", {7, 1, 0}, {2, 2, 2});         // top at 2: too high
  controller->Move({2, -100, 0});
  ExpectNear(position(), {3, 0.4f, 0});
  EXPECT_EQ(controller->Move({3, -100, 0}), CollisionFlags::Below | CollisionFlags::Sides);
  ExpectNear(position(), {3, 0.4f, 0});

  // Off the edge without a downward part: in the air, not grounded.
  controller->Move({0, 0, 5});
  ExpectNear(position(), {3, 0.4f, 5});  // ground lower than the feet is not pulled to
  EXPECT_FALSE(controller->isGrounded());
  controller->Move({0, 2, 0});
  ExpectNear(position(), {3, 2.4f, 5});
  EXPECT_FALSE(controller->isGrounded());
}

TEST_F(CharacterControllerTest, GroundSteeperThanTheSlopeLimitIsAWallAndGentleSlopesAreWalkedUp) {
  Box("steep", {3, 0, 0}, {2, 2, 4}, {0, 0, 60});
  Box("gentle", {-20, 3, 0}, {20, 2, 4}, {0, 0, 10});  // rising towards +x, above the floor
  controller->Move({0, -100, 0});
  const int flags = controller->Move({2.2f, -100, 0});
  EXPECT_TRUE(flags & CollisionFlags::Sides);
  ExpectNear(position(), {0, 0, 0});

  controller->gameObject()->SetPosition({-29, 5, 0});
  controller->Move({0, -100, 0});
  const float before = position().y;
  controller->Move({0.5f, -100, 0});
  EXPECT_NEAR(position().y - before, 0.5f * std::tan(10 * Mathf::Deg2Rad), 1e-3f);
  EXPECT_TRUE(controller->isGrounded());
}

// A solid the feet walk into stops the step; one they already stand in
// (the controller was placed inside it) does not hold them.
TEST_F(CharacterControllerTest, ASolidStopsTheFeetWalkingInButNotTheFeetStandingInIt) {
  controller->Move({0, -100, 0});
  Box("pillar", {0, 2, 0}, {2, 4, 2});  // around the feet
  Box("wall", {0, 2, 4}, {2, 4, 2});    // from z = 3 to 5
  controller->Move({0, -100, 0.5f});
  ExpectNear(position(), {0, 0, 0.5f});
  controller->Move({0, -100, 1.5f});  // out of the pillar
  ExpectNear(position(), {0, 0, 2});
  EXPECT_TRUE(controller->Move({0, -100, 1.5f}) & CollisionFlags::Sides);  // into the wall
  ExpectNear(position(), {0, 0, 2});
}

TEST_F(CharacterControllerTest, SimpleMoveFallsUnderGravityUntilItLands) {
  for (int frame = 0; frame < 60 && !controller->isGrounded(); ++frame) {
    runtime.Step(1.0 / 30);
    controller->SimpleMove({3, 7, 0});  // the y of the speed is ignored
  }
  EXPECT_TRUE(controller->isGrounded());
  EXPECT_NEAR(position().y, 0, 1e-3f);
  EXPECT_GT(position().x, 0);
  const float x = position().x;
  runtime.Step(1.0 / 30);
  EXPECT_TRUE(controller->SimpleMove({3, 0, 0}));
  EXPECT_NEAR(position().x - x, 0.1f, 1e-3f);
}

}  // namespace
}  // namespace engine::test
