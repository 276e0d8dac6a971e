// The animation states, read from the parameter writes of the real role
// animator of the sample package.
#include "actors/ActorTestSupport.h"
#include "actors/RideMount.h"
#include "engine/anim/Animator.h"

#include <cmath>

namespace actortest {
namespace {

// Feeds the motion manager queued actions or movement state, steps frames, and compares the
// animator parameter writes with the expected ones. SetUp turns on write tracing for the own
// player, Queue adds entries stamped on the world clock, and Passes folds the trace into pairs and
// empties it. An expectation on Passes therefore covers only the frames since the previous call.
// The riding tests add a second player, and the one that checks writes turns tracing on for that
// player's animator itself.
class MotionTest : public ActorTest {
 protected:
  void SetUp() override {
    ActorTest::SetUp();
    me_ = AddMe();
    animator_ = me_->animator();
    ASSERT_NE(animator_, nullptr);
    animator_->traceWrites = true;
    manager_ = me_->motionManager.get();
  }
  // (actionType, interrupt) of every pass that wrote, in order.
  std::vector<std::pair<int, bool>> Passes() {
    std::vector<std::pair<int, bool>> out;
    const auto& trace = animator_->writeTrace;
    // Writes are taken two at a time, so a pass must write actionType and then interrupt. A
    // trailing unpaired write is dropped without a failure.
    for (size_t i = 0; i + 1 < trace.size(); i += 2) {
      EXPECT_EQ(trace[i].parameter, "actionType");
      EXPECT_EQ(trace[i + 1].parameter, "interrupt");
      out.emplace_back(static_cast<int>(trace[i].value), trace[i + 1].value != 0);
    }
    animator_->writeTrace.clear();
    return out;
  }
  void Queue(std::string name, int64_t time, int64_t duration, bool interruptable) {
    manager_->MotionChange({time, me_->id, std::move(name), duration, interruptable});
  }
  Player* me_ = nullptr;
  engine::Animator* animator_ = nullptr;
  CharacterMotionManager* manager_ = nullptr;
};

// Both entries are due at 1000, yet only dance (52) is written. With duration 0 it still blocks
// movement three seconds later, and win (57) gets its turn only after Setinterrupt, whose flag
// shows up as true in that pass.
TEST_F(MotionTest, ANonInterruptableOpenAnimationHoldsTheQueueUntilInterrupted) {
  world_->now = 1000;
  Queue("dance", 1000, 0, false);
  Queue("win", 1000, 60000, true);
  Step();
  EXPECT_EQ(Passes(), (std::vector<std::pair<int, bool>>{{52, false}}));
  for (int i = 0; i < 3; ++i) {
    world_->now += 1000;
    Step();  // the waiting entry keeps the passes running every frame
  }
  EXPECT_EQ(Passes(), (std::vector<std::pair<int, bool>>{{0, false}, {0, false}, {0, false}}));
  EXPECT_FALSE(manager_->IsCanMove());
  manager_->Setinterrupt(true);
  Step();
  EXPECT_EQ(Passes(), (std::vector<std::pair<int, bool>>{{57, true}}));
}

// At 1000 both dance (900) and talk1 (1000) are due, but the single pass writes only 55, so the
// replaced dance leaves no trace. At 1001 win becomes due and takes over from talk1 before its 300
// have run out.
TEST_F(MotionTest, InterruptableEntriesAreReplacedInOnePassAndExpiryPulsesInterrupt) {
  world_->now = 1000;
  Queue("dance", 900, 0, true);
  Queue("talk1", 1000, 300, true);
  Queue("win", 1001, 300, true);  // not due yet
  Step();
  EXPECT_EQ(Passes(), (std::vector<std::pair<int, bool>>{{55, false}}));
  world_->now = 1001;
  Step();
  EXPECT_EQ(Passes(), (std::vector<std::pair<int, bool>>{{57, false}}));
  world_->now = 1302;  // past 1001 + 300: the next idle pass (every 4th frame) ends it
  StepFrames(4);
  EXPECT_EQ(Passes(), (std::vector<std::pair<int, bool>>{{0, true}}));
}

TEST_F(MotionTest, AnUnknownActionIsLoggedAndConsumed) {
  ExpectError("action is not exist:flap");
  Queue("flap", 0, 0, false);
  Step();
  // The entry must leave the queue even though nothing plays, and the pass still writes the
  // neutral pair.
  EXPECT_TRUE(manager_->unitAnimations.empty());
  EXPECT_EQ(Passes(), (std::vector<std::pair<int, bool>>{{0, false}}));
}

TEST_F(MotionTest, WalkingRunsAndCountsFootstepsStandingPushesOutOfRun) {
  // The own player walks by joystick on flat ground.
  me_->m_ftControl->NowMoveType = FirstControl::MoveType::JoyStickMove;
  // Frames without a pass are skipped below, so this flag keeps the test from succeeding without
  // one comparison.
  bool checked = false;
  for (int i = 0; i < 40; ++i) {
    // The target is moved one unit ahead of the current position before each step, which keeps the
    // player from arriving.
    me_->SetnextPos(me_->position() + engine::Vector3{1, 0, 0});
    Step();
    auto passes = Passes();
    if (passes.empty()) continue;
    EXPECT_EQ(passes, (std::vector<std::pair<int, bool>>{{2, false}}));
    // A begun interval counts as a step: a moveTime of 2.5 intervals gives 3.
    EXPECT_EQ(me_->footStepN(), static_cast<int>(std::ceil(me_->moveTime / me_->footStepInterval)));
    checked = true;
  }
  EXPECT_TRUE(checked);
  EXPECT_GE(me_->footStepN(), 3);
  ASSERT_TRUE(animator_->GetCurrentAnimatorStateInfo(0).IsName("run"));
  me_->m_ftControl->NowMoveType = FirstControl::MoveType::Non;
  std::vector<std::pair<int, bool>> standing;
  // Four frames contain exactly one idle pass, hence a single pair with interrupt set.
  for (int i = 0; i < 4; ++i) {
    Step();
    for (auto pass : Passes()) standing.push_back(pass);
  }
  EXPECT_EQ(standing, (std::vector<std::pair<int, bool>>{{0, true}}));
  EXPECT_EQ(me_->footStepN(), 0);
  StepFrames(10);
  EXPECT_TRUE(animator_->GetCurrentAnimatorStateInfo(0).IsName("idle"));
}

TEST_F(MotionTest, SeatTwoWalkingWritesRideRunTwoAndOtherSeatsKeepTheLastState) {
  Player* other = Add(Role(7));
  ShowBody(other);
  engine::Animator* animator = other->animator();
  animator->traceWrites = true;
  other->Horse = 5;
  other->MountTeamOwnerID = 7;
  other->MountTeamPos = 2;
  Pb::Map_UnitMove move;
  move.set_speed(1);
  move.set_movetype(1);
  // At speed 1 a target this far keeps the rider walking through all twelve frames stepped below.
  move.mutable_nextpos()->set_x(50);
  other->OnUnitMove(move);
  ExpectError("没有找到Bundle:character/man/animation");  // the ride clips' bundle is not open here
  // The trace is searched backwards and not cleared, so for seat 4 the 49 may still be the write
  // made in seat 2.
  auto lastWrite = [&] {
    StepFrames(4);
    for (auto it = animator->writeTrace.rbegin(); it != animator->writeTrace.rend(); ++it)
      if (it->parameter == "actionType") return static_cast<int>(it->value);
    return -1;
  };
  EXPECT_EQ(lastWrite(), 49);
  EXPECT_EQ(other->motionManager->LoadedClip_MountId, 5);
  other->MountTeamPos = 4;
  EXPECT_EQ(lastWrite(), 49);
  other->MountTeamPos = 1;
  EXPECT_EQ(lastWrite(), 47);
}

TEST_F(MotionTest, AStandingRiderLeavesAMountWithoutAnimatorAlone) {
  Player* other = Add(Role(7));
  ShowBody(other);
  other->Horse = 5;
  other->MountTeamOwnerID = 7;
  other->MountTeamPos = 1;
  ExpectError("没有找到Bundle:character/man/animation");
  ASSERT_TRUE(other->m_RideMount);
  RideMount& mount = *other->m_RideMount;
  mount.MainObj = engine::Ref<engine::SceneObject>(engine::SceneObject::Create("mount", other->gameObject()));
  mount.myAnimator = {};
  // These two values are markers: eight frames give two idle passes, and neither may change them.
  mount.NextflyChangetime = 3;
  mount.CurflyType = 1;
  StepFrames(8);
  // The mount's idle is only asked of a mount that can play it.
  EXPECT_FLOAT_EQ(mount.NextflyChangetime, 3);
  EXPECT_EQ(mount.CurflyType, 1);
}

TEST_F(MotionTest, PassesRunEveryFourthFrameWhenIdle) {
  int passes = 0;
  for (int i = 0; i < 12; ++i) {
    Step();
    passes += static_cast<int>(Passes().size());
  }
  EXPECT_EQ(passes, 3);
}

TEST_F(MotionTest, EmoteZeroInterruptsTheCurrentAction) {
  Queue("dance", 0, 0, false);
  // Calling update directly runs the pass at once, without waiting for the fourth frame.
  manager_->update();
  Passes();
  manager_->InterrupeCurAction();
  EXPECT_FALSE(manager_->currPlayAnimation);
  EXPECT_TRUE(animator_->GetBool("interrupt"));
  EXPECT_TRUE(manager_->IsCanMove());
}

}  // namespace
}  // namespace actortest
