// The static idle special move on a real actor.
#include "actors/ActorTestSupport.h"
#include "actors/StaticIdle.h"
#include "engine/nav/NavAgent.h"

namespace actortest {
namespace {

using engine::SceneObject;
using engine::Vector3;

// Constructs StaticIdle on a bare character and checks the two halves of its work: the constructor
// places the character and switches its navigation agent off, and update compares the world clock
// with the move time. The clock is set by hand, so the test decides when time passes.
class StaticIdleTest : public ActorTest {
 protected:
  void SetUp() override {
    ActorTest::SetUp();
    world_->now = 1000;
    body_ = SceneObject::Create("role");
    body_->SetPosition({4, 0, 4});
    ch_ = body_->AddComponent<Character>();
    ch_->moveAI = engine::Ref<engine::NavAgent>(body_->AddComponent<engine::NavAgent>());
  }
  SceneObject* body_ = nullptr;
  Character* ch_ = nullptr;
};

TEST_F(StaticIdleTest, OnlyAPointTargetMovesTheCharacter) {
  auto target = [](int32_t type, std::vector<Vector3> poses) {
    auto t = std::make_shared<FightTarget>();
    t->type = type;
    t->poses = std::move(poses);
    return t;
  };
  struct Case {
    std::shared_ptr<FightTarget> target;
    Vector3 expected;
  };
  const Case cases[] = {{nullptr, {4, 0, 4}},
                        {target(1, {{9, 0, 9}}), {4, 0, 4}},
                        {target(2, {}), {4, 0, 4}},
                        {target(2, {{7, 1, 2}, {9, 9, 9}}), {7, 1, 2}}};
  for (const Case& c : cases) {
    // Position and agent are put back for each case, since the constructor under test changes
    // both. Of two points the first is taken, (7, 1, 2).
    body_->SetPosition({4, 0, 4});
    ch_->moveAI->SetEnabled(true);
    FightSpecialMove move;
    move.moveTime = 500;
    move.moveTarget = c.target;
    StaticIdle idle(ch_, move);
    EXPECT_EQ(body_->position(), c.expected);
    EXPECT_EQ(ch_->nextPos(), c.expected);
    EXPECT_FALSE(ch_->moveAI->enabled());
  }
}

TEST_F(StaticIdleTest, CompletesOnceTheMoveTimeHasPassed) {
  FightSpecialMove instant;
  StaticIdle zero(ch_, instant);
  zero.update();
  EXPECT_TRUE(zero.isCompleted);

  FightSpecialMove timed;
  timed.moveTime = 300;
  StaticIdle idle(ch_, timed);
  // 200 of 300 is too early; the next 100 reach exactly 300, which already completes the move.
  world_->now += 200;
  idle.update();
  EXPECT_FALSE(idle.isCompleted);
  world_->now += 100;
  idle.update();
  EXPECT_TRUE(idle.isCompleted);
  EXPECT_EQ(idle.movedTime, 300);
}

}  // namespace
}  // namespace actortest
