// Battle units' special moves on the battle clock: the eight kinds by
// position over time, the queue's rules (the later of two due orders, a
// move that cannot be interrupted) and the map notices held meanwhile.
#include <cmath>

#include <gtest/gtest.h>

#include "actors/OrderedMoves.h"
#include "battle/FightCharacter.h"
#include "protocol/ids/BattleIds.h"
#include "protocol/map/map.pb.h"
#include "world/BattleFixture.h"

namespace maptest {
namespace {

using engine::Vector3;

constexpr int64_t kPet = 61;
constexpr int64_t kMonster = 62;

class OrderedMovesTest : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_NO_FATAL_FAILURE(EnterBattleWithOwnRole());
    ASSERT_NO_FATAL_FAILURE(CreatePetAndMonster(kPet, kMonster));
  }
  int64_t Now() { return Session()->NowTime(); }
  void StepTo(int64_t time) {
    while (Now() < time) Idle(std::min<int64_t>(100, time - Now()) / 1000.0);
  }
  // An order for the pet over the fake battle server, due on the next frame.
  // Waits until this order has arrived: a queue already holding an earlier
  // order must grow, or the next step could see only the first of two.
  void Order(int32_t type, int64_t moveTime, Vector3 moveSpeed, Vector3 accSpeed, const Pb::Fight_Target* target,
             int32_t align = 0, bool interruptable = true, int64_t delay = 100) {
    Pb::Fight_SpecialMove m;
    m.set_time(Now() + delay);
    m.set_id(kPet);
    m.set_type(type);
    m.set_align(align);
    m.set_movetime(moveTime);
    m.set_interruptable(interruptable);
    auto set = [](Pb::Vector3* out, Vector3 v) {
      out->set_x(v.x);
      out->set_y(v.y);
      out->set_z(v.z);
    };
    set(m.mutable_movespeed(), moveSpeed);
    set(m.mutable_accspeed(), accSpeed);
    if (target) *m.mutable_movetarget() = *target;
    const size_t queued = U(kPet)->chMoveManager->specialMovelist.size();
    ASSERT_TRUE(server_->SendMessage(ClientType::Battle, PbID::Message::BattleSpecialMove, m));
    ASSERT_TRUE(PumpStill([&] { return U(kPet)->chMoveManager->specialMovelist.size() > queued; }));
  }
  static Pb::Fight_Target Point(Vector3 p) {
    Pb::Fight_Target t;
    t.set_type(2);
    auto* pos = t.add_poses();
    pos->set_x(p.x);
    pos->set_y(p.y);
    pos->set_z(p.z);
    return t;
  }
};

// Each kind by its positions relative to the start at T/2 and T (T = 1 s,
// frames of 100 ms) and whether the move is still running after T.
TEST_F(OrderedMovesTest, TheEightMovesOverTime) {
  struct Case {
    const char* name;
    int32_t type;
    Vector3 moveSpeed, accSpeed;
    Vector3 target;  // relative to the start; a point target
    bool hasTarget;
    Vector3 half, end;
    bool hiddenMidway;
  };
  const float pi = engine::Mathf::PI;
  const Case cases[] = {
      {"idle", 0, {}, {}, {3, 0, 0}, true, {3, 0, 0}, {3, 0, 0}, false},
      {"knock-back (per ms)", 1, {0.002f, 0, 0}, {}, {}, false, {1, 0, 0}, {1.8f, 0, 0}, false},
      // 4/9 a step: the remaining distance over the remaining time, the first
      // step already a frame into the move.
      {"forward at a time", 2, {}, {}, {4, 0, 0}, true, {20.0f / 9, 0, 0}, {4, 0, 0}, false},
      {"forward at a speed", 3, {0, 0, 20}, {}, {30, 0, 0}, true, {10, 0, 0}, {20, 0, 0}, false},
      {"teleport", 4, {}, {}, {5, 0, 0}, true, {0, 0, 0}, {5, 0, 0}, true},
      {"parabola", 5, {}, {0, 10, 0}, {4, 0, 0}, true, {2, 1.25f, 0}, {4, 0, 0}, false},
      {"forward at a speed for a time", 6, {0, 0, 2}, {}, {10, 0, 0}, true, {1, 0, 0}, {1.8f, 0, 0}, false},
      // Centre 2 to the -x side, half a turn a second, counter-clockwise.
      {"circle", 7, {}, {-1, 2, pi}, {-2, 0, 0}, true, {-2 + 2 * std::cos(pi / 2), 0, 2 * std::sin(pi / 2)},
       {-2 + 2 * std::cos(0.9f * pi), 0, 2 * std::sin(0.9f * pi)}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FightCharacter* pet = U(kPet);
    const Vector3 start = pet->position();
    const Pb::Fight_Target target = Point(start + c.target);
    ASSERT_NO_FATAL_FAILURE(Order(c.type, 1000, c.moveSpeed, c.accSpeed, c.hasTarget ? &target : nullptr));
    Idle(0.1);  // due: the move starts
    ASSERT_TRUE(pet->chMoveManager->IsSpecialMoving());
    const int64_t s = pet->chMoveManager->current()->startTime;
    StepTo(s + 500);
    const Vector3 half = pet->position() - start;
    EXPECT_NEAR(half.x, c.half.x, 0.05f);
    EXPECT_NEAR(half.z, c.half.z, 0.05f);
    if (c.type == 5) { EXPECT_NEAR(half.y, c.half.y, 1e-3f); }
    EXPECT_EQ(pet->mainBody->activeSelf(), !c.hiddenMidway);
    StepTo(s + 1000);
    const Vector3 end = pet->position() - start;
    EXPECT_NEAR(end.x, c.end.x, 0.1f);
    EXPECT_NEAR(end.z, c.end.z, 0.05f);
    EXPECT_TRUE(pet->mainBody->activeSelf());
    EXPECT_EQ(pet->chMoveManager->current()->isCompleted, c.type != 3) << "only the fixed speed is still under way";
    StepTo(s + 3000);
    EXPECT_FALSE(pet->chMoveManager->IsSpecialMoving());
  }
}

// The circle's end test mixes rad/s with ms, as the server does:
// (angularSpeed x moveTime) mod 2, times pi, at most 0.1 puts the unit back
// on its start; a full turn at 2 pi rad/s does not.
TEST_F(OrderedMovesTest, CircleEndTestKeepsTheServersFormula) {
  FightCharacter* pet = U(kPet);
  for (auto [speed, back] : {std::pair{0.002f, true}, std::pair{2 * engine::Mathf::PI, false}}) {
    SCOPED_TRACE(speed);
    const Vector3 start = pet->position();
    const Pb::Fight_Target centre = Point(start + Vector3{-2, 0, 0});
    ASSERT_NO_FATAL_FAILURE(Order(7, 1000, {}, {1, 2, speed}, &centre));
    Idle(0.1);
    const int64_t s = pet->chMoveManager->current()->startTime;
    StepTo(s + 1000);
    EXPECT_EQ(Vector3::Distance(pet->position(), start) < 1e-3f, back);
    StepTo(s + 1200);
  }
  {
    // The centre is the target's first position whatever kind it names.
    const Vector3 start = pet->position();
    Pb::Fight_Target centre = Point(start + Vector3{-2, 0, 0});
    centre.set_type(1);
    ASSERT_NO_FATAL_FAILURE(Order(7, 1000, {}, {-1, 2, engine::Mathf::PI}, &centre));
    Idle(0.1);
    const int64_t s = pet->chMoveManager->current()->startTime;
    StepTo(s + 500);
    const Vector3 half = pet->position() - start;
    EXPECT_NEAR(half.x, -2, 0.05f);
    EXPECT_NEAR(half.z, 2, 0.05f);
    StepTo(s + 1200);
  }
  // No time to run: the end step at once, back on the start, which also
  // ends a walk that was under way. No centre: done where it stands.
  struct Case {
    const char* name;
    int64_t moveTime;
    bool centred;
  };
  for (const Case& c : {Case{"no time", 0, true}, Case{"time below zero", -50, true}, Case{"no centre", 1000, false}}) {
    SCOPED_TRACE(c.name);
    const Vector3 from = pet->position();
    const Pb::Fight_Target centre = Point(from + Vector3{-2, 0, 0});
    if (c.centred) pet->SetnextPos(from + Vector3{5, 0, 0});
    ASSERT_NO_FATAL_FAILURE(Order(7, c.moveTime, {}, {1, 2, 1}, c.centred ? &centre : nullptr));
    for (int frame = 0; frame < 3; ++frame) Idle(0.1);  // due, stepped, collected
    EXPECT_FALSE(pet->chMoveManager->IsSpecialMoving());
    EXPECT_LT(Vector3::Distance(pet->position(), from), 1e-4f);
    if (c.centred) { EXPECT_LT(Vector3::Distance(pet->nextPos(), from), 1e-4f) << "the walk ends there"; }
  }
  const Vector3 at = pet->position();
  const Pb::Fight_Target centre = Point(at + Vector3{-2, 0, 0});
  ASSERT_NO_FATAL_FAILURE(Order(5, 0, {}, {0, 10, 0}, &centre));
  Idle(0.1);
  Idle(0.1);
  EXPECT_FALSE(std::isnan(pet->position().x));
  EXPECT_NEAR(pet->position().x, at.x - 2, 1e-4f) << "a zero-time parabola lands at once";
}

// Of two orders due in one frame only the later runs; a move that cannot be
// interrupted holds the queue; a stop received during a knock-back makes
// the unit walk there afterwards, without the stop's facing.
TEST_F(OrderedMovesTest, QueueRulesAndHeldNotices) {
  FightCharacter* pet = U(kPet);
  const Vector3 start = pet->position();
  const Pb::Fight_Target far = Point(start + Vector3{9, 0, 0});
  const Pb::Fight_Target near = Point(start + Vector3{2, 0, 0});
  ASSERT_NO_FATAL_FAILURE(Order(4, 300, {}, {}, &far));
  ASSERT_NO_FATAL_FAILURE(Order(4, 300, {}, {}, &near));
  Idle(0.1);
  EXPECT_TRUE(pet->chMoveManager->specialMovelist.empty());
  Idle(0.5);
  EXPECT_NEAR(pet->position().x, start.x + 2, 1e-4f);

  ASSERT_NO_FATAL_FAILURE(Order(1, 500, {0.001f, 0, 0}, {}, nullptr, 0, false));
  Idle(0.1);
  const int64_t s = pet->chMoveManager->current()->startTime;
  ASSERT_NO_FATAL_FAILURE(Order(4, 100, {}, {}, &far));
  Pb::Map_UnitStop stop;
  stop.set_id(kPet);
  stop.set_speed(4);
  stop.mutable_pos()->set_x(start.x + 3);
  stop.mutable_pos()->set_z(1);
  stop.mutable_dir()->set_x(-1);
  pet->OnUnitStop(stop);
  StepTo(s + 500);
  EXPECT_FALSE(pet->chMoveManager->specialMovelist.empty()) << "held by the knock-back";
  EXPECT_TRUE(pet->chMoveManager->hasUnitStop);
  StepTo(s + 600);
  EXPECT_FALSE(pet->chMoveManager->hasUnitStop) << "replayed when the knock-back was collected";
  EXPECT_NEAR(pet->nextPos().x, start.x + 3, 1e-4f);
  EXPECT_NEAR(pet->nextPos().z, 1, 1e-4f);
  EXPECT_GT(Vector3::Distance(pet->stopMoveDir, Vector3{-1, 0, 0}), 0.5f) << "without its facing";
  EXPECT_TRUE(pet->chMoveManager->specialMovelist.empty()) << "the held order started then";
}

// A stop without a position held during a knock-back is replayed without
// one: it ends the walk and sends the unit nowhere (not to the origin).
TEST_F(OrderedMovesTest, AHeldStopWithoutAPositionSendsTheUnitNowhere) {
  FightCharacter* pet = U(kPet);
  ASSERT_NO_FATAL_FAILURE(Order(1, 300, {0.001f, 0, 0}, {}, nullptr));
  Idle(0.1);
  ASSERT_TRUE(pet->chMoveManager->IsSpecialMoving());
  const int64_t s = pet->chMoveManager->current()->startTime;
  const Vector3 target = pet->nextPos();
  ASSERT_GT(target.magnitude(), 1) << "the unit's target lies off the origin";
  Pb::Map_UnitStop stop;
  stop.set_id(kPet);
  stop.set_speed(4);
  pet->OnUnitStop(stop);
  ASSERT_TRUE(pet->chMoveManager->hasUnitStop);
  StepTo(s + 400);
  ASSERT_FALSE(pet->chMoveManager->IsSpecialMoving());
  EXPECT_FALSE(pet->chMoveManager->hasUnitStop) << "replayed";
  EXPECT_NEAR(Vector3::Distance(pet->nextPos(), target), 0, 1e-4f);
  const Vector3 stood = pet->position();
  Idle(1);
  EXPECT_LT(Vector3::Distance(pet->position(), stood), 0.5f) << "no walk to the origin";
}

}  // namespace
}  // namespace maptest
