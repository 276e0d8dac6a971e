// The own player's movement controller against the fake map server: the
// stick's move reports and stops, auto-path trips on a flat navigation mesh,
// and the transfer request.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>

#include "support/WindowProbes.h"
#include "actors/FirstControl.h"
#include "actors/PetSteering.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "model/User.h"
#include "net/GlobalEvent.h"
#include "protocol/ids/CommonIds.h"
#include "protocol/ids/MapIds.h"
#include "qz/Tools.h"
#include "engine/system/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/render/Ray.h"
#include "engine/nav/NavMeshBuilder.h"
#include "actors/ActorWorld.h"
#include "protocol/NetPacket.h"
#include "model/Team.h"
#include "protocol/common/mount.pb.h"
#include "tables/MountTables.h"
#include "engine/platform/PlayerPrefs.h"
#include "ui/controls/SmallControls.h"
#include "world/WinJoyStick.h"
#include "actors/ThirdCamera.h"
#include "engine/platform/Screen.h"
#include "engine/ui/RectTransform.h"
#include "model/MountContainer.h"
#include "net/Messenger.h"
#include "world/OwnPlayerFixture.h"

namespace maptest {
namespace {

using engine::Vector3;

class MapControlTest : public OwnPlayerFixture {};

// The battle's controlled pet as the movement controller sees it; the own
// player's body stands in for the pet's.
struct SteeringProbe : PetSteering {
  Character* body = nullptr;
  bool accept = true;
  std::vector<Vector3> targets;
  int stops = 0;
  Character* SteeredCharacter() override { return body; }
  bool Move(Vector3 target) override {
    targets.push_back(target);
    return accept;
  }
  void StopMove() override { ++stops; }
};

TEST_F(MapControlTest, InABattleTheStickSteersTheControlledPetHalfASecondAheadAlongTheCamera) {
  SteeringProbe pet;
  pet.body = me_;
  const auto installed = PetSteering::controlled;
  PetSteering::controlled = [&pet] { return &pet; };
  FirstControl::thirdCamera->gameObject()->SetEulerAngles({0, 90, 0});  // the stick's up points along +x
  const Vector3 from = me_->position();
  control_->MovePet({0, 0, 1});
  ASSERT_EQ(pet.targets.size(), 1u);
  const Vector3 expected = from + Vector3{1, 0, 0} * me_->Speed() * 0.5f;
  EXPECT_NEAR(pet.targets[0].x, expected.x, 1e-4);
  EXPECT_NEAR(pet.targets[0].z, expected.z, 1e-4);
  EXPECT_EQ(control_->NowMoveType, FirstControl::MoveType::JoyStickMove);
  // A pet that may not move leaves the controller's state alone.
  control_->StopPetMove();
  EXPECT_EQ(pet.stops, 1);
  EXPECT_EQ(control_->NowMoveType, FirstControl::MoveType::Non);
  pet.accept = false;
  control_->MovePet({0, 0, 1});
  EXPECT_EQ(control_->NowMoveType, FirstControl::MoveType::Non);
  // Without a controlled pet nothing is steered and nothing is sent for the player.
  PetSteering::controlled = [] { return static_cast<PetSteering*>(nullptr); };
  control_->MovePet({0, 0, 1});
  control_->StopPetMove();
  EXPECT_EQ(pet.targets.size(), 2u);
  EXPECT_EQ(pet.stops, 1);
  Settle();
  EXPECT_TRUE(Moves().empty());
  PetSteering::controlled = installed;
}

TEST_F(MapControlTest, AHeldStickReportsTwiceASecondAheadOfThePlayerAndTheReleaseStopsOnce) {
  // The camera looks along +x from behind: pushing the stick up walks the
  // player that way.
  FirstControl::thirdCamera->HorizontalAngle = 180;
  FirstControl::thirdCamera->MoveCameraToPlayer();
  Hold(1);
  Settle();
  ASSERT_EQ(Moves().size(), 1u);  // the first moving frame reports at once
  const auto first = Moves()[0];
  EXPECT_EQ(first.id(), kRoleId);
  EXPECT_EQ(first.movetype(), 1);
  EXPECT_FLOAT_EQ(first.speed(), me_->Speed());
  EXPECT_NEAR(me_->nextPos().z, me_->position().z, 1e-4f);
  // The report aims 0.6 s ahead along the facing, on the ground.
  EXPECT_NEAR(first.nextpos().x(), me_->Speed() * 0.6f, 0.3f);
  EXPECT_NEAR(first.nextpos().z(), 0, 1e-3f);
  EXPECT_NEAR(first.nextpos().y(), 0, 1e-3f);
  EXPECT_GT(me_->nextPos().x, me_->position().x + 7);  // one second ahead at speed 8
  // Every move of the stick asks the HUD to take a club boss fight off its
  // automatic battle, not only the first.
  const auto stops = [] {
    return std::count(maptest::WinHome::calls.begin(), maptest::WinHome::calls.end(), "StopClubBossAutoBattle");
  };
  const auto firstStops = stops();
  EXPECT_GE(firstStops, 1);
  Hold(44);  // 1.5 s in all
  Settle();
  EXPECT_GT(stops(), firstStops + 40);
  const auto moves = Moves();
  ASSERT_EQ(moves.size(), 3u);
  // Half a second of walking between reports.
  for (size_t i = 1; i < moves.size(); ++i)
    EXPECT_NEAR(moves[i].nextpos().x() - moves[i - 1].nextpos().x(), me_->Speed() * 0.5f, 0.3f);
  EXPECT_TRUE(Stops().empty());
  Scene()->OnUintMoveStop();
  Scene()->OnUintMoveStop();  // a second stop sends nothing
  control_->StopMove(false);
  Settle();
  ASSERT_EQ(Stops().size(), 1u);
  EXPECT_EQ(Stops()[0].id(), kRoleId);
  EXPECT_EQ(control_->NowMoveType, FirstControl::MoveType::Non);
}

TEST_F(MapControlTest, LostInputStopsAtTheFirstDueTimeWithoutInputSinceTheLastReport) {
  // Input after the first report re-arms it: the second due time (0.5 s)
  // still reports; the third (1 s) finds nothing new and stops.
  Hold(3);
  StepFrames(20);
  Settle();
  EXPECT_EQ(Moves().size(), 2u);
  EXPECT_TRUE(Stops().empty());
  StepFrames(15);
  Settle();
  EXPECT_EQ(Moves().size(), 2u);
  EXPECT_EQ(Stops().size(), 1u);
  EXPECT_FALSE(control_->isMoving());
}

// The own player follows its captain (follow state 2, or 1: about to
// follow) in a team of two.
void FollowTheCaptain(int32_t state = 2) {
  auto team = std::make_shared<Model::TeamInfo>(nullptr);
  team->CaptainID = 5;
  for (int64_t id : {int64_t{5}, kRoleId}) {
    auto member = std::make_shared<Model::TeamInfo::TeamMember>();
    member->TeammateFollowState = id == kRoleId ? state : 0;
    team->RecordTeammateSimpleInforDic[id] = member;
  }
  Model::User::Me->m_TeamInfoData = team;
}

TEST_F(MapControlTest, AFollowingTeamMemberDoesNotSteerAndWithoutTheJoystickWindowGetsNoTip) {
  // The map's start opened the joystick window: close it.
  ASSERT_NE(WinJoyStick::Instance.get(), nullptr);
  engine::Destroy(WinJoyStick::Instance->gameObject());
  Step();
  ASSERT_EQ(WinJoyStick::Instance.get(), nullptr);
  FollowTheCaptain();
  Hold(20);
  Settle();
  EXPECT_TRUE(Moves().empty());
  EXPECT_TRUE(TipTexts().empty());
  EXPECT_EQ(control_->NowMoveType, FirstControl::MoveType::Non);
  Model::User::Me->m_TeamInfoData = nullptr;
}

TEST_F(MapControlTest, AMemberAboutToFollowSteersAndTheTaskTrackerCancelsTheFollowing) {
  FollowTheCaptain(1);
  std::vector<int64_t> cancelled;
  bool hasRow = false;  // the tracker has no row for the captain yet
  JoyStickFollow::cancelFollowInTaskPanel = [&](int64_t captain) {
    cancelled.push_back(captain);
    return hasRow;
  };
  Hold(2);
  EXPECT_TRUE(TipTexts().empty());
  hasRow = true;
  Hold(1);
  Model::User::Me->m_TeamInfoData = nullptr;
  EXPECT_EQ(cancelled, (std::vector<int64_t>{5, 5, 5}));
  EXPECT_EQ(TipTexts(), std::vector<std::string>{"-300291"});
  Settle();
  EXPECT_FALSE(Moves().empty());
}

TEST_F(MapControlTest, AnAutoPathArrivesStopsOnceAndCallsBackOnce) {
  int callbacks = 0;
  int trips = 0;
  Messenger::Listener listener;
  listener.AddListener<>(GlobalEvent_Type::自动寻路_开始, Messenger::Callback<>([&] { ++trips; }));
  control_->MoveToDestination({6, 0, 4}, [&] { ++callbacks; }, 1);
  StepFrames(3);
  control_->MoveToDestination({6.3f, 0, 4}, [&] { callbacks += 10; }, 1);  // the same trip goes on
  ASSERT_TRUE(Pump([&] { return callbacks != 0; }, 120));
  StepFrames(30);
  Settle();
  EXPECT_EQ(callbacks, 10);  // the second request's callback, once
  EXPECT_EQ(trips, 1);
  Vector3 end = me_->position();
  end.y = 0;
  // Within stop + 0.5 when the check ran; the agent takes at most that
  // frame's step more.
  EXPECT_LE(Vector3::Distance(end, {6.3f, 0, 4}), 1.5f + me_->Speed() / 30) << end.x << "," << end.z;
  EXPECT_EQ(Stops().size(), 1u);
  EXPECT_FALSE(Moves().empty());
  listener.RemoveAllListener();
}

// The frame that ends a trip goes on to its move report: a trip the arrival
// callback starts is reported in that same frame.
TEST_F(MapControlTest, ATripTheArrivalCallbackStartsIsReportedInTheArrivalFrame) {
  bool next = false;
  auto startNext = [&] {
    control_->MoveToDestination({8, 0, 6}, nullptr, 1);
    next = true;
  };
  control_->MoveToDestination({1.2f, 0, 0}, startNext, 1);
  Step();
  Settle();
  ASSERT_TRUE(next);
  EXPECT_EQ(Stops().size(), 1u);
  EXPECT_EQ(Moves().size(), 1u);
  EXPECT_EQ(control_->NowMoveType, FirstControl::MoveType::AutoPathMove);
}

TEST_F(MapControlTest, TheGroundWalkRefusesASteepStepAndTheFlightLineRisesOverAWall) {
  ExpectError("GetRightMovePos angle:");
  auto box = [](const char* name, int layer, Vector3 at, Vector3 size) {
    auto* object = engine::SceneObject::Create(name);
    object->SetLayer(layer);
    object->SetPosition(at);
    object->AddComponent<engine::BoxCollider>()->SetSize(size);
  };
  // Flat ground: the end of the walk, one angle line per half-unit step.
  const auto lines = [&] {
    const auto all = log().Lines();
    return std::count_if(all.begin(), all.end(),
                         [](const auto& l) { return l.text.find("GetRightMovePos angle:") != std::string::npos; });
  };
  const Vector3 flat = control_->GetRightMovePos({2, 0, 0}, {0, 0, 0});
  EXPECT_NEAR(flat.x, 2, 1e-4f);
  EXPECT_NEAR(flat.y, 0, 1e-4f);
  EXPECT_EQ(lines(), 4);
  // A block 1.5 high from x = 1.25: the third step meets it and the walk
  // ends where that step began.
  box("block", Qz::Tools::Layers().Ground, {2.25f, 0.75f, -5}, {2, 1.5f, 2});
  const Vector3 blocked = control_->GetRightMovePos({2, 0, 0}, {0, 0, -5});
  EXPECT_NEAR(blocked.x, 1, 1e-4f);
  EXPECT_NEAR(blocked.y, 0, 1e-4f);

  // The flight line: free answers the line itself, a near target the
  // direction, a low wall the raised line over it, a towering one straight up.
  EXPECT_EQ(control_->GetNonCollisionDir({0, 1, 0}, {0, 1, 8}), Vector3(0, 0, 8));
  box("wall", Qz::Tools::Layers().Building, {0, 2, 10}, {6, 4, 1});
  box("tower", Qz::Tools::Layers().Building, {10, 100, 10}, {6, 200, 1});
  EXPECT_EQ(control_->GetNonCollisionDir({0, 1, 9}, {0, 1, 10.8f}), Vector3(0, 0, 1));
  const Vector3 over = control_->GetNonCollisionDir({0, 1, 0}, {0, 1, 20});
  EXPECT_NEAR(over.z, 20, 1e-4f);
  EXPECT_GT(over.y, 6);
  EXPECT_LT(over.y, 7.5f);
  EXPECT_EQ(control_->GetNonCollisionDir({10, 1, 0}, {10, 1, 20}), Vector3(0, 1, 0));
}

TEST_F(MapControlTest, TurningBlendsByTheFrameTimeAndATransferEndCanFinishTheTrip) {
  Step(0.002);  // a blend factor of 0.2
  control_->RotatePlayer({1, 0, 0});
  EXPECT_GT(me_->forward().x, 0.1f);
  EXPECT_LT(me_->forward().x, 0.9f);
  Step();  // a full frame turns all the way
  control_->RotatePlayer({1, 0, 0});
  EXPECT_NEAR(me_->forward().x, 1, 1e-3f);

  int callbacks = 0;
  auto count = [&] { ++callbacks; };
  control_->MoveToDestination({6, 0, 4}, count, 1);
  control_->PlayerTransferComplated({0, 0, 0});  // still far: the trip goes on
  EXPECT_EQ(control_->NowMoveType, FirstControl::MoveType::AutoPathMove);
  me_->TransferToPos({6, 0, 5.2f}, true);
  control_->PlayerTransferComplated({6, 0, 5.2f});
  EXPECT_EQ(callbacks, 1);
  EXPECT_FALSE(control_->isMoving());
  Settle();
  EXPECT_EQ(Stops().size(), 1u);
}

TEST_F(MapControlTest, NoMeshNodeNearThePlayerDropsTheTrip) {
  me_->TransferToPos({40, 0, 40}, true);
  bool called = false;
  control_->MoveToDestination({0, 0, 0}, [&] { called = true; }, 1);
  EXPECT_FALSE(control_->CanFindGroundPath());
  EXPECT_EQ(control_->NowMoveType, FirstControl::MoveType::Non);
  // A target already within the stop distance answers at once.
  control_->MoveToDestination({40.5f, 0, 40}, [&] { called = true; }, 1);
  EXPECT_TRUE(called);
}

TEST_F(MapControlTest, ATransferSendsTheGroundHeightOutsideRoomsAndIsRefusedWhileLanding) {
  const Vector3 target{3, 7, 2};
  const float ground = ActorWorld::Get().GetGroundPos(target, false);
  EXPECT_TRUE(control_->UnitTransfer(target, {0, 0, 1}, 0));
  EXPECT_TRUE(control_->UnitTransfer(target, {0, 0, 1}, 12));
  me_->moveType = Character::MoveType::LandFromSky;
  EXPECT_FALSE(control_->UnitTransfer(target, {0, 0, 1}, 0));
  EXPECT_FALSE(control_->IsCanTransfer());
  me_->moveType = Character::MoveType::MoveOnLand;
  Settle();
  const auto sent = server_->ReceivedAs<Pb::Unit_Transfer>(ClientType::Map, PbID::Message::MapRoleTransfer);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_FLOAT_EQ(sent[0].pos().y(), ground);
  EXPECT_EQ(sent[0].roomid(), 0);
  EXPECT_FLOAT_EQ(sent[1].pos().y(), 7);
  EXPECT_EQ(sent[1].roomid(), 12);
}

TEST_F(MapControlTest, AMapsNavigationBundleBecomesTheActiveMeshUntilTheSceneGoes) {
  const auto flat = engine::NavMesh::active();
  Scene()->LoadNavMesh("map/sample_navmesh", "sample");
  ASSERT_TRUE(Pump([&] { return engine::NavMesh::active() != flat; }));
  const auto sample = engine::NavMesh::active();
  EXPECT_NE(sample->FindLink("Map/Bridge"), nullptr);
  // A map whose package has no navigation bundle keeps the mesh there is.
  Scene()->LoadNavMesh("map/nothing_navmesh", "nothing");
  StepFrames(3);
  EXPECT_EQ(engine::NavMesh::active(), sample);
  MapSceneManager::Sington().GoEmptyScene();
  StepFrames(3);
  EXPECT_EQ(engine::NavMesh::active(), nullptr);
}

// The own player seated by the map server on its own flying mount (ceiling
// `fly_height` 6); the follow camera is held still so that its pitch can be set.
class FlightTest : public MapControlTest {
 protected:
  void SetUp() override {
    MapControlTest::SetUp();
    if (HasFatalFailure()) return;
    Pb::Map_RoleUpdate_Notify seat;
    *seat.mutable_userdata() = MapScript::RoleOnMount(kRoleId, 0, 0, 15270025);
    seat.set_modtype(-1);
    ASSERT_TRUE(map_->Send(ClientType::Map, PbID::ToUInt(PbID::Message::MapRoleUpdate), seat));
    ASSERT_TRUE(Pump([&] { return me_->IsRideMount(); }));
    // The mount's row, until the riding code gives the seat its mount.
    if (!me_->m_RideMount) me_->m_RideMount = std::make_unique<RideMount>(me_);
    auto row = std::make_shared<Config::MountsMainData>();
    row->Fly_Type = 2;
    row->fly_height = 6;
    me_->m_RideMount->MountConfig = row;
    FirstControl::thirdCamera->SetEnabled(false);
  }
  void TearDown() override {
    if (FirstControl::thirdCamera) FirstControl::thirdCamera->SetEnabled(true);
    MapControlTest::TearDown();
  }
  // The camera looks along +z, `pitch` degrees down (negative: up).
  static void Look(float pitch) { FirstControl::thirdCamera->gameObject()->SetEulerAngles({pitch, 0, 0}); }
};

TEST_F(FlightTest, TheStickClimbsUnderTheCeilingStaysInsideTheBoundAndTouchesDownToWalk) {
  Look(-30);  // looking up: the mount climbs
  me_->TransferToPos({0, 1, 0}, true);
  Hold(60);
  EXPECT_EQ(me_->moveType, Character::MoveType::Fly);
  EXPECT_GT(me_->position().y, 3);
  EXPECT_LE(me_->position().y, 6 + 0.1f);
  EXPECT_GT(me_->position().z, 5);
  // At the edge of the flight square the mount goes no further.
  me_->gameObject()->SetPosition({0, 3, 999.8f});
  Hold(10);
  EXPECT_LT(me_->position().z, 1000);
  EXPECT_GT(me_->position().z, 999);
  // Looking down near the ground: it touches down and walks.
  me_->gameObject()->SetPosition({0, 0.3f, 0});
  Look(40);
  Hold(2);
  EXPECT_EQ(me_->moveType, Character::MoveType::MoveOnLand);
  Settle();
  ASSERT_FALSE(Moves().empty());
  EXPECT_EQ(Moves().front().movetype(), 2);  // the flight was reported as flight
}

TEST_F(FlightTest, AutoFlyLegsAreAtMostTwentyAndClimbOverAnObstacle) {
  // A wall across the way, on a layer flight collides with.
  auto* wall = engine::SceneObject::Create("wall");
  wall->SetLayer(Qz::Tools::Layers().Building);
  wall->SetPosition({0, 2, 10});
  wall->AddComponent<engine::BoxCollider>()->SetSize({20, 4, 1});
  me_->TransferToPos({0, 1, 0}, true);
  bool arrived = false;
  control_->MoveToDestinationFly({0, 0, 60}, [&] { arrived = true; }, 1);
  ASSERT_EQ(me_->moveType, Character::MoveType::Fly);
  // The first leg meets the wall: it turns upward and flies one second.
  const Vector3 from = me_->_flyPos;
  const Vector3 leg = me_->nextPos();
  EXPECT_LE(Vector3::Distance(from, leg), 20 + 1e-3f);
  EXPECT_GT(leg.y, from.y + 0.5f);
  ASSERT_TRUE(Pump([&] { return me_->position().z > 12; }, 300));
  EXPECT_GT(me_->position().y, 4);  // over the wall's top
  StepFrames(30);
  const Vector3 a = me_->_flyPos, b = me_->nextPos();
  EXPECT_LE(Vector3::Distance(a, b), 20 + 1e-3f);
  ASSERT_TRUE(Pump([&] { return arrived; }, 600));
  EXPECT_FALSE(control_->isMoving());
}

// A battle the map scene holds, for the buttons' battle states.
struct StubBattle : MapBattle {
  int64_t BattleGroundId() const override { return 1; }
  const std::string& BattleToken() const override { return token; }
  int64_t NowTime() const override { return 0; }
  void update() override {}
  void CloseBattle() override {}
  int32_t BattleKind() const override { return 0; }
  std::string token;
};

// The joystick window the map's start opened from the sample template.
class JoyStickWindowTest : public MapControlTest {
 protected:
  void SetUp() override {
    MapControlTest::SetUp();
    if (HasFatalFailure()) return;
    window_ = WinJoyStick::Instance.get();
    ASSERT_NE(window_, nullptr);
    stick_ = WinJoyStick::Joystick.get();
    ASSERT_NE(stick_, nullptr);
    // The stick's values are set by the test, not by pointer input.
    stick_->SetEnabled(false);
  }
  void TearDown() override {
    if (mounted_) Config::MountsMainData::MountsMainDataConfigDic.Remove(kMount);
    MapControlTest::TearDown();
  }
  // A land mount whose camera sits at height 2.5, 3 to 14 away.
  static constexpr int32_t kMount = 4242;
  void AddMount() {
    auto row = std::make_shared<Config::MountsMainData>();
    row->Mounts_id = kMount;
    row->Fly_Type = 1;
    row->Camera_Change.Assign(std::vector<float>{2.5f, 14, 3});
    Config::MountsMainData::MountsMainDataConfigDic.Set(kMount, row);
    mounted_ = true;
  }
  bool Shows(const char* path) const {
    engine::SceneObject* object = window_->gameObject()->Find(path);
    return object && object->activeInHierarchy();
  }
  FixedJoystick* stick_ = nullptr;
  WinJoyStick* window_ = nullptr;
  bool mounted_ = false;
};

TEST_F(JoyStickWindowTest, AShortGapKeepsThePlayerWalkingAndALongerOneStopsItOnce) {
  stick_->inputVector = {0, 1};
  StepFrames(10);
  EXPECT_TRUE(control_->isMoving());
  stick_->inputVector = {0, 0};
  Step(0.05);  // a 0.05 s gap
  stick_->inputVector = {0, 1};
  StepFrames(3);
  stick_->inputVector = {0, 0};
  Step(0.05);
  EXPECT_TRUE(control_->isMoving());
  Step(0.1);  // 0.15 s after the last input
  EXPECT_FALSE(control_->isMoving());
  StepFrames(10);
  fixtures::GameServer::WaitFor([&] { return !Stops().empty(); }, std::chrono::seconds(5));
  Settle();  // and nothing more arrives
  EXPECT_EQ(Stops().size(), 1u);
  EXPECT_FALSE(Moves().empty());
}

TEST_F(JoyStickWindowTest, TheMapServerSeesAReportEveryHalfSecondAndTheStopJustAfterTheReleaseDelay) {
  // The script stamps arrivals with the time of the frame that sent them.
  std::atomic<double> clock{0};
  map_->SetClock([&] { return clock.load(); });
  // After each frame a heartbeat goes out behind whatever the frame sent; once
  // it has arrived, so has the frame's report, stamped with the frame's time.
  auto heartbeats = [&] {
    const auto all = server_->Received(ClientType::Map, true);
    return std::count_if(all.begin(), all.end(), [](const auto& p) { return p.id == 0; });
  };
  auto frame = [&] {
    clock = engine::Time::time() + kFrameSeconds;
    Step();
    const auto sent = heartbeats();
    ASSERT_TRUE(Scene()->mapClient->SendPacket(Net::NetPacket::NewPBPacket(PbID::Message::None, nullptr)) == 0);
    ASSERT_TRUE(fixtures::GameServer::WaitFor([&] { return heartbeats() > sent; }, std::chrono::seconds(5)));
  };
  stick_->inputVector = {0, 1};
  const double first = engine::Time::time() + kFrameSeconds;
  for (int i = 0; i < 40; ++i) frame();
  const double lastInput = engine::Time::time();
  stick_->inputVector = {0, 0};
  for (int i = 0; i < 10; ++i) frame();
  std::vector<double> moves, stops;
  for (const auto& stamp : map_->Stamps())
    (stamp.id == MapScript::kMapRoleMove ? moves : stops).push_back(stamp.time);
  ASSERT_EQ(moves.size(), 3u);
  // The first frame with the stick held.
  EXPECT_NEAR(moves[0], first, 1e-6);
  for (size_t i = 1; i < moves.size(); ++i) {
    EXPECT_GE(moves[i] - moves[i - 1], 0.5 - 1e-6);
    EXPECT_LE(moves[i] - moves[i - 1], 0.5 + kFrameSeconds + 1e-6);
  }
  ASSERT_EQ(stops.size(), 1u);
  EXPECT_GE(stops[0] - lastInput, 0.1 - 1e-6);
  EXPECT_LE(stops[0] - lastInput, 0.1 + kFrameSeconds + 1e-6);
}

TEST_F(JoyStickWindowTest, TheFollowTipShowsOnceUntilTheWindowClearsItsFlagAfterASecondIdle) {
  // The window counts idle time from its start and starts afresh only when
  // it clears the flag: clear one so that the count starts here (the map
  // entry may have ended less than a second after the window started).
  window_->IsFollowing = true;
  for (int i = 0; i < 60 && window_->IsFollowing; ++i) Step();
  ASSERT_FALSE(window_->IsFollowing);
  FollowTheCaptain();
  auto tips = [&] {
    const auto texts = TipTexts();
    return std::count(texts.begin(), texts.end(), "-300440");
  };
  stick_->inputVector = {0, 1};
  StepFrames(20);
  EXPECT_EQ(tips(), 1);
  EXPECT_TRUE(window_->IsFollowing);
  stick_->inputVector = {0, 0};
  StepFrames(25);  // not yet more than 1 s idle
  EXPECT_TRUE(window_->IsFollowing);
  StepFrames(10);
  EXPECT_FALSE(window_->IsFollowing);
  stick_->inputVector = {0, 1};
  StepFrames(3);
  EXPECT_EQ(tips(), 2);
  Settle();
  EXPECT_TRUE(Moves().empty());
  Model::User::Me->m_TeamInfoData = nullptr;
}

TEST_F(JoyStickWindowTest, TheRideButtonRefusesInOrderAndTakesOneClickPerThreeSeconds) {
  struct Case {
    const char* what;
    std::function<void()> set;
    std::string tip;
  };
  using Battle = StubBattle;
  if (!me_->m_CampTransData) me_->m_CampTransData = std::make_unique<CampTrans>(me_);
  const std::vector<Case> cases = {
      {"camp transport, not counted", [&] { me_->m_CampTransData->IsInCampTrans = true; }, "-300345"},
      {"air-drop items, not counted", [&] { me_->m_CampTransData->IsInCampTrans = false; me_->MapAirDropItemDic[1] = 1; },
       "-300325"},
      {"within 3 s of time 0", [&] { me_->MapAirDropItemDic.clear(); }, "-300346"},
      {"no mount owned after 3 s: accepted", [&] { StepFrames(91); }, "-300347"},
      {"within 3 s of the last accepted", [] {}, "-300346"},
      {"in a battle after 3 s", [&] { StepFrames(91); Scene()->battle = std::make_shared<Battle>(); }, "-300244"},
      {"on a copy map after 3 s",
       [&] {
         Scene()->battle = nullptr;
         StepFrames(91);
         Scene()->mapConfig->map_type = 2;
       },
       "-300135"},
  };
  const int32_t mapType = Scene()->mapConfig->map_type;
  for (const Case& c : cases) {
    c.set();
    EXPECT_EQ(window_->ClickRide(), c.tip) << c.what;
  }
  Scene()->mapConfig->map_type = mapType;
  // Riding with an own mount: the click dismounts.
  StepFrames(91);
  me_->MountTeamOwnerID = kRoleId;
  me_->Horse = 3;
  EXPECT_EQ(window_->ClickRide(), "");
  // The dismount request: MountRide with mount 0.
  auto rides = [&] { return server_->ReceivedAs<Pb::MountRide>(ClientType::Map, PbID::Message::MapRide); };
  ASSERT_TRUE(Pump([&] { return !rides().empty(); }));
  EXPECT_EQ(rides().size(), 1u);
  EXPECT_EQ(rides()[0].id(), 0);
  me_->MountTeamOwnerID = 0;
}

TEST_F(JoyStickWindowTest, ThePetControlChoiceIsStoredPerUser) {
  // The ride button is a common button; the switch carries no click kind.
  using Kind = UIPointerEventTrigger::UIType;
  EXPECT_EQ(engine::testing::ClickKinds(window_->_ride_Btn.get()), std::vector<Kind>{Kind::CommonButton});
  EXPECT_EQ(engine::testing::ClickKinds(window_->_switch_Btn.get()), std::vector<Kind>{Kind::Other});
  const std::string key = "FightPetControl" + std::to_string(Model::User::Me->ID);
  EXPECT_EQ(WinJoyStick::FightPetControlKey(), key);
  EXPECT_EQ(window_->ClickSwitch(), 1);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(key, 0), 1);
  // A second role on the same phone starts from its own (absent) choice.
  auto first = Model::User::Me;
  Model::User::Me = std::make_shared<Model::User>(kRoleId + 1);
  EXPECT_EQ(WinJoyStick::FightPetControlKey(), "FightPetControl" + std::to_string(kRoleId + 1));
  EXPECT_EQ(window_->ClickSwitch(), 1);
  EXPECT_EQ(window_->ClickSwitch(), 0);
  Model::User::Me = first;
  EXPECT_EQ(engine::PlayerPrefs::GetInt(key, 0), 1);
  EXPECT_EQ(window_->ClickSwitch(), 0);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(key, 5), 0);
}

TEST_F(JoyStickWindowTest, TheRideButtonMountsAndItsIconAndTheCameraFollowTheOwnRidingEvents) {
  AddMount();
  me_->Horse = kMount;
  auto& user = *Model::User::Me;
  if (!user.m_MountContainerData) user.m_MountContainerData = std::make_shared<Model::MountContainer>(user, Pb::MountContainer{});
  user.m_MountContainerData->MountsIDList = {kMount};
  window_->IsHaveMount();
  EXPECT_TRUE(Shows("BT_Ride"));
  EXPECT_TRUE(Shows("BT_Ride/Up"));
  EXPECT_FALSE(Shows("BT_Ride/Down"));
  // On foot with an own mount, past the first 3 s: the click asks to mount it.
  StepFrames(91);
  EXPECT_EQ(window_->ClickRide(), "");
  auto rides = [&] { return server_->ReceivedAs<Pb::MountRide>(ClientType::Map, PbID::Message::MapRide); };
  ASSERT_TRUE(Pump([&] { return !rides().empty(); }));
  EXPECT_EQ(rides()[0].id(), kMount);
  // The own player seated: "Down", and the camera of the mount.
  me_->MountTeamOwnerID = kRoleId;
  Messenger::Broadcast(GlobalEvent_Type::坐骑_骑乘, me_);
  EXPECT_TRUE(Shows("BT_Ride/Down"));
  EXPECT_FALSE(Shows("BT_Ride/Up"));
  EXPECT_FLOAT_EQ(FirstControl::thirdCamera->_initialHeight, 2.5f);
  EXPECT_FLOAT_EQ(FirstControl::thirdCamera->MaxDistance, 14);
  // Off again: "Up", and the normal camera.
  me_->MountTeamOwnerID = 0;
  Messenger::Broadcast(GlobalEvent_Type::坐骑_下骑, me_);
  EXPECT_TRUE(Shows("BT_Ride/Up"));
  EXPECT_FLOAT_EQ(FirstControl::thirdCamera->_initialHeight, ThirdCamera::_defaultInitialHeight);
  // A mount row of no known flight kind leaves the camera as it is.
  Config::MountsMainData::MountsMainDataConfigDic.Find(kMount)->get()->Fly_Type = 7;
  window_->SetCameraParam(true, kRoleId);
  EXPECT_FLOAT_EQ(FirstControl::thirdCamera->_initialHeight, ThirdCamera::_defaultInitialHeight);
  EXPECT_FALSE(window_->waitingForRiders());
}

TEST_F(JoyStickWindowTest, TheMountCameraWaitsForTheMountsOwnerToAppear) {
  AddMount();
  window_->SetCameraParam(true, 7);
  EXPECT_TRUE(window_->waitingForRiders());
  StepFrames(10);
  EXPECT_TRUE(window_->waitingForRiders());
  EXPECT_FLOAT_EQ(FirstControl::thirdCamera->_initialHeight, ThirdCamera::_defaultInitialHeight);
  // The owner's actor arrives, with its mount (the mount's model is not
  // part of this test: the role arrives on foot).
  Pb::Map_RoleCreate create;
  auto* owner = create.add_roles();
  *owner = MapScript::Role(7, 5, 5);
  owner->set_horse(kMount);
  ASSERT_TRUE(map_->Send(ClientType::Map, PbID::ToUInt(PbID::Message::MapRoleCreate), create));
  ASSERT_TRUE(Pump([&] { return !window_->waitingForRiders(); }));
  EXPECT_FLOAT_EQ(FirstControl::thirdCamera->_initialHeight, 2.5f);
  // The owner's body finishes loading before the map goes.
  ASSERT_TRUE(Pump([&] {
    Player* owner = CharacterManager::Singleton().GetPlayer(7);
    return owner && owner->mainBody;
  }));
}

TEST_F(JoyStickWindowTest, ShowingTheWindowShowsTheButtonsOfTheScene) {
  struct Case {
    const char* what;
    bool show, battle;
    int team;  // the stored pet-control choice
    bool ride, swtch, single;
  };
  const Case cases[] = {
      {"hidden", false, false, 0, false, false, false},
      {"outside battles", true, false, 0, true, false, false},
      {"in a battle, single control", true, true, 0, false, true, true},
      {"in a battle, team control", true, true, 1, false, true, false},
  };
  for (const Case& c : cases) {
    Scene()->battle = c.battle ? std::make_shared<StubBattle>() : nullptr;
    engine::PlayerPrefs::SetInt(WinJoyStick::FightPetControlKey(), c.team);
    window_->ShowOrHideUI(c.show);
    EXPECT_EQ(window_->gameObject()->activeSelf(), c.show) << c.what;
    EXPECT_EQ(window_->_ride_Btn->activeSelf(), c.ride) << c.what;
    EXPECT_EQ(window_->_switch_Btn->activeSelf(), c.swtch) << c.what;
    if (c.swtch) {
      EXPECT_EQ(window_->_single->activeSelf(), c.single) << c.what;
      EXPECT_EQ(window_->_team->activeSelf(), !c.single) << c.what;
    }
  }
  // A battle's end shows the ride button and hides the switch.
  Scene()->battle = nullptr;
  Messenger::Broadcast("BattleFinishNotify", int32_t{1}, true);
  EXPECT_TRUE(window_->_ride_Btn->activeSelf());
  EXPECT_FALSE(window_->_switch_Btn->activeSelf());
  engine::PlayerPrefs::DeleteKey(WinJoyStick::FightPetControlKey());
}

TEST_F(JoyStickWindowTest, TheCameraTurnsByMouseOnlyFromTheCameraControlArea) {
  // The area: the left half of the screen.
  auto* area = WinJoyStick::_cameraControl->GetComponent<engine::RectTransform>();
  area->SetAnchorMax({0.5f, 1});
  const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  const engine::Vector2 left{w * 0.25f, h * 0.5f}, right{w * 0.75f, h * 0.5f};
  EXPECT_TRUE(WinJoyStick::IsPosInCameraControlArea(left));
  EXPECT_FALSE(WinJoyStick::IsPosInCameraControlArea(right));
  ASSERT_TRUE(ThirdCamera::Hooks::isPosInCameraControlArea);
  EXPECT_TRUE(ThirdCamera::Hooks::isPosInCameraControlArea(left));
  EXPECT_FALSE(ThirdCamera::Hooks::isPosInCameraControlArea(right));
  // Without the window there is no area.
  engine::Destroy(window_->gameObject());
  Step();
  EXPECT_FALSE(WinJoyStick::IsPosInCameraControlArea(left));
}

}  // namespace
}  // namespace maptest
