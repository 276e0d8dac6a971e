// The path-following agent on the test floor (NavFixture.h), stepped on the
// manual clock.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "NavFixture.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavAreaCost.h"
#include "support/RuntimeFixture.h"

namespace engine::test {
namespace {

// Records what the agent hands its owner.
class Owner : public Component {
 public:
  void OnReached() { ++reached; }
  // Notes the link before its first wait, so a test sees the name as soon as the crossing begins,
  // while `crossed` rises only if the routine is resumed a second later. It never moves the
  // object.
  Routine Cross(const NavLinkInfo& link) {
    links.push_back(link.name);
    static const WaitForSeconds wait1s{1};
    co_await wait1s;
    ++crossed;
  }
  // Counts first, then destroys the object that carries both this owner and the agent, while the
  // agent is still inside its callback.
  void DestroyAgentObject() {
    ++reached;
    Destroy(gameObject());
  }
  int reached = 0;
  int crossed = 0;
  std::vector<std::string> links;
};

class NavAgentTest : public engine::testing::RuntimeFixture {
 protected:
  // The active mesh is global state, so it is set once the runtime is up and withdrawn in TearDown
  // before the runtime goes. A test may replace it meanwhile.
  void SetUp() override {
    RuntimeFixture::SetUp();
    NavMesh::SetActive(LoadTestFloor());
    ASSERT_TRUE(NavMesh::active());
  }
  void TearDown() override {
    NavMesh::SetActive(nullptr);
    RuntimeFixture::TearDown();
  }

  // Makes motion easy to calculate: at 9999 u/s² the agent reaches its full 4 u/s in the first
  // frame, and at 360000°/s it faces any way at once. `object` and `owner` refer to the latest
  // agent made, so a test with several must keep its own pointers to the earlier ones.
  NavAgent* MakeAgent(Vector3 at, Vector3 destination) {
    object = SceneObject::Create("Walker");
    object->SetPosition(at);
    owner = object->AddComponent<Owner>();
    NavAgent* agent = object->AddComponent<NavAgent>();
    agent->SetMaxSpeed(4);
    agent->SetAcceleration(9999);
    agent->SetRotationSpeed(360000);
    agent->SetEndReachedDistance(0.15f);
    agent->SetRepathRate(5);
    agent->SetOnReachedEnd(Delegate<void()>(owner, &Owner::OnReached));
    agent->SetDestination(destination);
    return agent;
  }

  // Steps until `done` or `frames` frames; false when it never held.
  template <class F>
  bool StepUntil(F done, int frames = 600) {
    // The condition is tested before each step, and once more after the last, so one that the
    // final frame makes true still counts. The default of 600 frames is 20 seconds at 1/30 s each.
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      Step();
    }
    return done();
  }

  SceneObject* object = nullptr;
  Owner* owner = nullptr;
};

// The comparisons are strict, so a point touching a face of the wall is still outside. Height is
// ignored.
bool InsideWall(Vector3 p) { return p.x > -1 && p.x < 1 && p.z > -5 && p.z < 5; }

TEST_F(NavAgentTest, WalksAroundTheWallAndOverTheLinkAndReportsArrivalOnce) {
  NavAgent* agent = MakeAgent({-8, 0, 0}, {17, 0, 0});
  Ref<NavAgent> ref(agent);
  bool crossedLink = false;
  // The condition doubles as a probe of each frame: it checks the position on the way and
  // remembers the crossing, because traversingOffMeshLink is false again by the time the path
  // ends.
  ASSERT_TRUE(StepUntil([&] {
    EXPECT_FALSE(InsideWall(object->position()));
    crossedLink = crossedLink || agent->traversingOffMeshLink();
    return agent->reachedEndOfPath();
  }));
  EXPECT_TRUE(crossedLink);
  EXPECT_EQ(agent->currentLink().name, "Bridge");
  // A frame covers 4/30 = 0.133, so merely halting in the first frame within 0.15 could leave the
  // agent as near as 0.017. The tolerance accepts 0.10 to 0.20, which asks it to stop at the
  // radius itself.
  EXPECT_NEAR(Vector3::Distance(object->position(), {17, 0, 0}), 0.15f, 0.05f);
  EXPECT_LE(agent->remainingDistance(), 0.15f + 1e-3f);
  EXPECT_EQ(owner->reached, 1);
  StepFrames(300);  // ten seconds more: two more searches of the same trip
  EXPECT_EQ(owner->reached, 1);
  EXPECT_NEAR(Vector3::Distance(object->position(), {17, 0, 0}), 0.15f, 0.05f);

  // A new destination arms the callback again.
  agent->SetDestination({18, 0, 2});
  // Asks for the search now instead of leaving it to the repath interval of 5 s.
  agent->SearchPath();
  ASSERT_TRUE(StepUntil([&] { return owner->reached == 2; }));
}

TEST_F(NavAgentTest, OwnersLinkRoutineHoldsTheAgentAtTheLinkThenItGoesOnFromTheEnd) {
  // Starting at x = 5, already past the wall, leaves a straight walk to the link's start at x = 9.
  NavAgent* agent = MakeAgent({5, 0, 0}, {17, 0, 0});
  agent->SetOffMeshLinkRoutine(Delegate<Routine(const NavLinkInfo&)>(owner, &Owner::Cross));
  ASSERT_TRUE(StepUntil([&] { return agent->traversingOffMeshLink(); }));
  ASSERT_EQ(owner->links, std::vector<std::string>{"Bridge"});
  const Vector3 waitingAt = object->position();
  EXPECT_NEAR(waitingAt.x, 9, 0.5f);
  // 25 frames are 0.83 s of the routine's 1 s wait, and the 30 allowed next carry it past the end.
  StepFrames(25);  // under a second: still waiting where it was
  EXPECT_TRUE(agent->traversingOffMeshLink());
  EXPECT_EQ(object->position(), waitingAt);
  EXPECT_EQ(owner->crossed, 0);
  ASSERT_TRUE(StepUntil([&] { return !agent->traversingOffMeshLink(); }, 30));
  EXPECT_EQ(owner->crossed, 1);
  // Cross does not move the object, so it is the agent that puts it at the link's far end once the
  // routine finishes.
  EXPECT_NEAR(object->position().x, 15, 0.5f);
  ASSERT_TRUE(StepUntil([&] { return agent->reachedEndOfPath(); }));
  EXPECT_EQ(owner->reached, 1);
}

TEST_F(NavAgentTest, SpeedAccelerationRotationAndStopKeepTheirMeaning) {
  // From rest, facing +z, toward +x on open ground: one frame of 1/30 s.
  struct Case {
    float acceleration, rotationSpeed;
    float moved;    // along x
    float yaw;      // degrees after the frame
  } cases[] = {
      {9999, 360000, 4.0f / 30, 90},        // full speed, turned at once
      {30, 360000, 1.0f / 30, 90},          // 30 u/s² reaches 1 u/s in the first frame
      {9999, 90, 4.0f / 30, 3},             // 90°/s turns 3° a frame
  };
  for (const Case& c : cases) {
    NavAgent* agent = MakeAgent({-8, 0, -8}, {8, 0, -8});
    agent->SetAcceleration(c.acceleration);
    agent->SetRotationSpeed(c.rotationSpeed);
    Step();
    EXPECT_NEAR(object->position().x - -8, c.moved, 1e-3f) << c.acceleration << " " << c.rotationSpeed;
    EXPECT_NEAR(object->eulerAngles().y, c.yaw, 0.01f) << c.acceleration << " " << c.rotationSpeed;
    // Removed at once, so that the next case starts with no earlier walker on the same spot.
    DestroyImmediate(object);
  }

  NavAgent* agent = MakeAgent({-8, 0, -8}, {8, 0, -8});
  // Stopping holds back movement but not the search: the path exists and its full length, 8 - (-8)
  // = 16, remains.
  agent->SetIsStopped(true);
  StepFrames(10);
  EXPECT_EQ(object->position(), Vector3(-8, 0, -8));
  EXPECT_TRUE(agent->hasPath());
  EXPECT_NEAR(agent->remainingDistance(), 16, 0.01f);
  agent->SetIsStopped(false);
  StepFrames(30);
  EXPECT_NEAR(object->position().x, -4, 0.01f);  // one second at 4 u/s
  EXPECT_NEAR(agent->velocity().x, 4, 0.01f);
  EXPECT_NEAR(agent->remainingDistance(), 12, 0.01f);
}

TEST_F(NavAgentTest, ClosedLinkIsNoticedAtTheNextSearchAndThePartialPathEndsAtTheGap) {
  NavAgent* agent = MakeAgent({-8, 0, -8}, {17, 0, 0});
  agent->SetRepathRate(1);
  Step();
  ASSERT_EQ(agent->pathStatus(), NavPathStatus::Complete);
  // Openness belongs to the mesh, not to the agent, whose path in hand stays as it was until it
  // searches again.
  NavMesh::active()->SetLinkOpen(NavMesh::active()->FindLink("Bridge")->id, false);
  StepFrames(10);
  EXPECT_EQ(agent->pathStatus(), NavPathStatus::Complete);  // not searched again yet
  // With the 10 frames before, 35 frames or 1.17 s have passed, more than the repath interval of 1
  // s. The agent has walked under 5 units by then and is still far from the link.
  StepFrames(25);
  EXPECT_EQ(agent->pathStatus(), NavPathStatus::Partial);
  ASSERT_TRUE(StepUntil([&] { return agent->reachedEndOfPath(); }));
  // The main floor ends at x = 10 and the island starts at 14, so the partial path stops just
  // short of the edge. Reaching the end of a partial path calls the owner too.
  EXPECT_GT(object->position().x, 9);
  EXPECT_LT(object->position().x, 10);
  EXPECT_FALSE(agent->currentLink().id);
  EXPECT_EQ(owner->reached, 1);
}

TEST_F(NavAgentTest, AreaMaskKeepsTheAgentOffTheRoad) {
  NavAgent* agent = MakeAgent({-8, 0, 4}, {8, 0, 4});
  // Bit n of the mask allows tag n, so clearing bit 3 bars the road at z 6 to 10. The only way
  // past the wall is then the strip with z between 5 and 6, and the check on z allows 0.01 for
  // rounding at the road's edge.
  agent->SetAreaMask(~(1 << 3));
  // The wall blocks z < 5; the way round at z > 5 is narrow but walkable.
  ASSERT_TRUE(StepUntil([&] {
    EXPECT_LE(object->position().z, 6.01f);
    return agent->reachedEndOfPath();
  }));
  EXPECT_EQ(owner->reached, 1);
}

TEST_F(NavAgentTest, CallbackThatDestroysTheAgentsObjectEndsItsWork) {
  NavAgent* agent = MakeAgent({-8, 0, -8}, {-6, 0, -8});
  agent->SetOnReachedEnd(Delegate<void()>(owner, &Owner::DestroyAgentObject));
  Ref<Owner> ownerRef(owner);
  Ref<SceneObject> objectRef(object);
  // Only the Refs may be asked after this, because the raw pointers `agent`, `object` and `owner`
  // dangle once the object is gone. The frames stepped afterwards would expose work still done for
  // the dead agent.
  ASSERT_TRUE(StepUntil([&] { return !objectRef; }));
  EXPECT_FALSE(ownerRef);
  StepFrames(5);
}

TEST_F(NavAgentTest, DeadRoutineOwnerLeavesTheCrossingToTheAgent) {
  NavAgent* agent = MakeAgent({5, 0, 0}, {17, 0, 0});
  SceneObject* other = SceneObject::Create("Other");
  Owner* gone = other->AddComponent<Owner>();
  agent->SetOffMeshLinkRoutine(Delegate<Routine(const NavLinkInfo&)>(gone, &Owner::Cross));
  // The delegate's target dies before the agent reaches the link, so the agent has to cross by
  // itself. The arrival callback is bound to the walker's own Owner, which is still alive.
  DestroyImmediate(other);
  ASSERT_TRUE(StepUntil([&] { return agent->reachedEndOfPath(); }));
  EXPECT_EQ(owner->reached, 1);
}

TEST_F(NavAgentTest, DisablingDuringACrossingStopsTheRoutineAndDropsThePath) {
  NavAgent* agent = MakeAgent({5, 0, 0}, {17, 0, 0});
  agent->SetOffMeshLinkRoutine(Delegate<Routine(const NavLinkInfo&)>(owner, &Owner::Cross));
  ASSERT_TRUE(StepUntil([&] { return agent->traversingOffMeshLink(); }));
  agent->SetEnabled(false);
  EXPECT_FALSE(agent->traversingOffMeshLink());
  EXPECT_FALSE(agent->hasPath());
  // The crossing routine is counted on the agent, not on the Owner whose method it is, so
  // disabling the agent is what ends it.
  EXPECT_EQ(agent->routineCount(), 0u);
  // Two seconds would be ample for the routine's 1 s wait, so `crossed` staying 0 shows that it
  // was cancelled and not just left running unseen.
  StepFrames(60);
  EXPECT_EQ(owner->crossed, 0);
  EXPECT_NEAR(object->position().x, 9, 0.5f);
  // Enabled again, it searches at once and goes on.
  agent->SetEnabled(true);
  ASSERT_TRUE(StepUntil([&] { return agent->reachedEndOfPath(); }));
}

TEST_F(NavAgentTest, WithoutAMeshOrDestinationThereIsNoPath) {
  NavAgent* agent = MakeAgent({-8, 0, -8}, {8, 0, -8});
  // The mesh goes before the first step, so the agent has a destination but nothing to search.
  NavMesh::SetActive(nullptr);
  StepFrames(5);
  EXPECT_FALSE(agent->hasPath());
  EXPECT_EQ(object->position(), Vector3(-8, 0, -8));
  EXPECT_TRUE(std::isinf(agent->remainingDistance()));
  DestroyImmediate(object);

  NavMesh::SetActive(LoadTestFloor());
  SceneObject* idle = SceneObject::Create("Idle");
  NavAgent* lone = idle->AddComponent<NavAgent>();
  StepFrames(5);
  EXPECT_FALSE(lone->hasPath());
  // A destination that was never set is not finite, which tells it apart from a real one at the
  // origin.
  EXPECT_FALSE(std::isfinite(lone->destination().x));
}

// A strip 400 long of 1-wide floors whose tags alternate, so that every
// floor is a polygon of its own and an end-to-end search expands about 400.
std::shared_ptr<NavMesh> LongStrip() {
  // Baked once and kept, as the test floor is. A failed bake is reported by EXPECT, since ASSERT
  // cannot be used in a lambda that returns a value, and yields empty bytes.
  static const std::vector<uint8_t> bytes = [] {
    NavBuildInput in;
    for (int i = 0; i < 400; ++i) AddFloor(in, static_cast<float>(i), 0, static_cast<float>(i + 1), 2, i % 2 ? 3 : 0);
    std::string error;
    auto baked = NavMeshBuilder::Build(in, &error);
    EXPECT_TRUE(baked) << error;
    return baked ? *baked : std::vector<uint8_t>{};
  }();
  return NavMesh::Load(bytes, "long strip");
}

TEST_F(NavAgentTest, SearchesShareAFrameBudgetAndALongOneArrivesInALaterFrame) {
  NavMesh::SetActive(LongStrip());
  ASSERT_TRUE(NavMesh::active());
  NavPath direct;
  // The direct query completes within this call, so its corners serve as the reference for the
  // search spread over frames.
  ASSERT_TRUE(NavMesh::active()->CalculatePath({0.5f, 0, 1}, {399.5f, 0, 1}, NavMesh::kAllAreas, &direct));
  // A short search finishes within the frame it is asked in.
  NavAgent* near = MakeAgent({0.5f, 0, 1}, {5.5f, 0, 1});
  near->SearchPath();
  EXPECT_FALSE(near->pathPending());
  EXPECT_TRUE(near->hasPath());
  // An end-to-end one needs more than one frame's 250 iterations.
  NavAgent* far = MakeAgent({0.5f, 0, 1}, {399.5f, 0, 1});
  far->SearchPath();
  EXPECT_TRUE(far->pathPending());
  EXPECT_FALSE(far->hasPath());
  int frames = 0;
  // The cap of 10 turns a search that never finishes into a failure instead of a hang.
  while (far->pathPending() && frames < 10) {
    Step();
    ++frames;
  }
  // About 400 expansions at 250 a frame: the call itself spends what the short search left of the
  // first 250, and the rest fits in the next frame or two.
  EXPECT_GE(frames, 1);
  EXPECT_LE(frames, 2);
  ASSERT_TRUE(far->hasPath());
  EXPECT_EQ(far->path().status, NavPathStatus::Complete);
  ASSERT_EQ(far->path().corners.size(), direct.corners.size());
  EXPECT_LT(Vector3::Distance(far->path().corners.back(), direct.corners.back()), 1e-3f);
  // A search left waiting when its agent goes is dropped with it.
  NavAgent* gone = MakeAgent({0.5f, 0, 1}, {399.5f, 0, 1});
  gone->SearchPath();
  DestroyImmediate(gone->gameObject());
  StepFrames(3);
  EXPECT_EQ(NavMesh::active()->pendingSearches(), 0u);
}

TEST_F(NavAgentTest, AnAgentsSearchWeighsAreasByTheirCostsAsADirectQueryDoes) {
  const Vector3 from{-8, 0, 8}, to{8, 0, 8};  // both ends on the road
  NavPath plain;
  ASSERT_TRUE(NavMesh::active()->CalculatePath(from, to, NavMesh::kAllAreas, &plain));
  NavAreaCost::SetAreaCost(3, 50);  // the road is dear: the search leaves it
  NavPath costed;
  ASSERT_TRUE(NavMesh::active()->CalculatePath(from, to, NavMesh::kAllAreas, &costed));
  // Without costs the way is straight along z = 8, clear of the wall that ends at z = 5. More
  // corners prove that the cost changed the route; otherwise the comparison below could pass for
  // an agent that ignored costs.
  ASSERT_GT(costed.corners.size(), plain.corners.size());
  NavAgent* agent = MakeAgent(from, to);
  agent->SearchPath();
  // The search may be shared out over frames, so its path is read only once it is no longer
  // pending.
  ASSERT_TRUE(StepUntil([&] { return !agent->pathPending(); }));
  ASSERT_TRUE(agent->hasPath());
  ASSERT_EQ(agent->path().corners.size(), costed.corners.size());
  for (size_t i = 0; i < costed.corners.size(); ++i)
    EXPECT_LT(Vector3::Distance(agent->path().corners[i], costed.corners[i]), 1e-3f) << i;
}

}  // namespace
}  // namespace engine::test
