// Player movement: walking to the server's targets, stops, water, the
// joystick step on fixture slopes, flight legs, transfers and rooms.
#include <cmath>

#include "actors/ActorTestSupport.h"
#include "actors/Player.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/system/LayerMask.h"
#include "model/Team.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "qz/Tools.h"
#include "tables/HandbookTables.h"

namespace actortest {
namespace {

using engine::SceneObject;
using engine::Vector3;

Pb::Map_UnitMove MoveTo(int64_t id, Vector3 to, float speed = 8, int32_t type = 1) {
  Pb::Map_UnitMove move;
  move.set_id(id);
  move.set_speed(speed);
  move.set_movetype(type);
  move.mutable_nextpos()->set_x(to.x);
  move.mutable_nextpos()->set_y(to.y);
  move.mutable_nextpos()->set_z(to.z);
  return move;
}

class MovementTest : public ActorTest {
 protected:
  void SetUp() override {
    ActorTest::SetUp();
    me_ = AddMe();
    other_ = Add(Role(7));
    ShowBody(other_);
  }
  Player* me_ = nullptr;
  Player* other_ = nullptr;
};

TEST_F(MovementTest, OthersWalkToTheTargetAndArriveWithinTheStopDistance) {
  other_->OnUnitMove(MoveTo(7, {4, 0, 0}, 4));
  EXPECT_FLOAT_EQ(other_->speedMul(), 0.5f);
  StepFrames(15);  // half a second at 4 per second
  EXPECT_NEAR(other_->position().x, 2, 0.2f);
  EXPECT_GT(other_->moveTime, 0);
  StepFrames(30);
  EXPECT_LE(Vector3::Distance(other_->position(), {4, 0, 0}), 0.15f);
  EXPECT_EQ(other_->moveTime, 0);
  EXPECT_NEAR(other_->forward().x, 1, 1e-3f);
}

TEST_F(MovementTest, ABodylessPlayerStepsEveryThirdFrameThreeTimesAsFar) {
  world_->quality.playerNum = 0;  // the display limit shows nobody more
  Player* hidden = Add(Role(9));
  hidden->OnUnitMove(MoveTo(9, {10, 0, 0}, 6));
  std::vector<float> xs{hidden->position().x};
  for (int i = 0; i < 6; ++i) {
    ASSERT_FALSE(hidden->mainBody);
    Step();
    xs.push_back(hidden->position().x);
  }
  int moves = 0;
  for (size_t i = 1; i < xs.size(); ++i)
    if (xs[i] != xs[i - 1]) {
      ++moves;
      EXPECT_NEAR(xs[i] - xs[i - 1], 6 * 3 / 30.0f, 1e-3f);
    }
  EXPECT_EQ(moves, 2);
}

TEST_F(MovementTest, StopsWalkTurnOrOnlyHalt) {
  auto stop = [](std::optional<Vector3> pos, std::optional<Vector3> dir) {
    Pb::Map_UnitStop msg;
    msg.set_id(7);
    msg.set_speed(8);
    msg.set_movetype(1);
    if (pos) {
      msg.mutable_pos()->set_x(pos->x);
      msg.mutable_pos()->set_z(pos->z);
    }
    if (dir) {
      msg.mutable_dir()->set_x(dir->x);
      msg.mutable_dir()->set_z(dir->z);
    }
    return msg;
  };
  // pos and dir: walk there, then face dir once.
  other_->OnUnitStop(stop(Vector3{2, 0, 0}, Vector3{0, 0, -1}));
  StepFrames(20);
  EXPECT_LE(Vector3::Distance(other_->position(), {2, 0, 0}), 0.15f);
  // The base arrival turns it (other players walk by interpolation; the
  // facing they keep is the last one taken).
  // dir only: placed at the current target and turned at once.
  other_->OnUnitStop(stop(std::nullopt, Vector3{-1, 0, 0}));
  EXPECT_NEAR(other_->forward().x, -1, 1e-3f);
  // Neither: nothing but the halt, presence kept.
  const Vector3 before = other_->position();
  other_->OnUnitStop(stop(std::nullopt, std::nullopt));
  EXPECT_EQ(other_->position(), before);
  EXPECT_EQ(other_->nextPos(), before);
}

TEST_F(MovementTest, DeepWaterSinksTheBodyUnderTheSurface) {
  // A water volume on the water layer under (20, 0, 0).
  const int32_t waterLayer = Qz::Tools::Layers().Water;
  ASSERT_GE(waterLayer, 0);
  auto* water = SceneObject::Create("water");
  water->SetLayer(waterLayer);
  water->SetPosition({20, -0.5f, 0});
  water->AddComponent<engine::BoxCollider>()->SetSize({10, 1, 10});
  world_->ground = [](Vector3) { return -3.0f; };
  world_->water = [](Vector3) { return 0.0f; };
  struct Case {
    float bottom;
    float bodyY;
    bool deep;
  };
  for (const Case& c : {Case{-3, -1.52f, true}, Case{-1, -1, false}}) {
    world_->ground = [c](Vector3) { return c.bottom; };
    me_->TransferToPos({20, 0, 0}, true);
    EXPECT_NEAR(me_->position().y, 0, 1e-4f);
    EXPECT_NEAR(me_->mainBody->position().y, c.bodyY, 1e-4f);
    EXPECT_EQ(me_->navTag == waterLayer, c.deep);
  }
}

TEST_F(MovementTest, TheJoystickStepIsRefusedOnSteepGround) {
  // A floor at 0 and, from x = 1, a block 1.0 high: too high for the step
  // offset and beyond the 0.55 tolerance.
  const int32_t groundLayer = Qz::Tools::Layers().Ground;
  auto* floor = SceneObject::Create("floor");
  floor->SetLayer(groundLayer);
  floor->SetPosition({0, -0.5f, 0});
  floor->AddComponent<engine::BoxCollider>()->SetSize({40, 1, 40});
  auto* block = SceneObject::Create("block");
  block->SetLayer(groundLayer);
  block->SetPosition({3, 0.5f, 0});
  block->AddComponent<engine::BoxCollider>()->SetSize({2, 1, 4});
  me_->m_ftControl->NowMoveType = FirstControl::MoveType::JoyStickMove;
  me_->ResetFollowController();
  me_->SetnextPos({10, 0, 0});
  for (int i = 0; i < 30; ++i) {
    me_->SetnextPos(me_->position() + Vector3{1, 0, 0});
    Step();
  }
  EXPECT_LT(me_->position().x, 2.1f);  // held at the foot of the block
  EXPECT_GT(me_->position().x, 1.0f);
  EXPECT_NEAR(me_->position().y, 0, 0.05f);
}

TEST_F(MovementTest, OnlyASteeringPlayerClearsTheHandbookDisplay) {
  // A member following its captain (state 2) neither steers nor clears the
  // display; one about to follow (1) and a player on their own both do.
  struct Case {
    const char* name;
    int32_t followState;  // -1: no team
    bool steers;
  };
  const Case cases[] = {{"following", 2, false}, {"about to follow", 1, true}, {"no team", -1, true}};
  std::vector<bool> clears;
  FirstControl::cancelIllustrationShow = [&](bool logRefusal) { clears.push_back(logRefusal); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Model::User::Me->m_TeamInfoData = nullptr;
    if (c.followState >= 0) {
      auto team = std::make_shared<Model::TeamInfo>(nullptr);
      team->CaptainID = 5;
      for (int64_t id : {int64_t{5}, kMe}) {
        auto member = std::make_shared<Model::TeamInfo::TeamMember>();
        member->TeammateFollowState = id == kMe ? c.followState : 0;
        team->RecordTeammateSimpleInforDic[id] = member;
      }
      Model::User::Me->m_TeamInfoData = team;
    }
    me_->m_ftControl->StopMove(true);
    clears.clear();
    me_->m_ftControl->Move({0, 0, 1});
    EXPECT_EQ(clears, c.steers ? std::vector<bool>{true} : std::vector<bool>{});
    EXPECT_EQ(me_->m_ftControl->NowMoveType,
              c.steers ? FirstControl::MoveType::JoyStickMove : FirstControl::MoveType::Non);
  }
  // An auto-path clears the display (without the refusal line) even when the
  // player may not move and the trip is refused.
  Model::User::Me->m_TeamInfoData = nullptr;
  me_->m_ftControl->StopMove(true);
  me_->AddCanNotMove("Dead");
  clears.clear();
  me_->m_ftControl->MoveToDestination({0, 0, 5}, nullptr, 0);
  EXPECT_EQ(clears, std::vector<bool>{false});
  EXPECT_EQ(me_->m_ftControl->NowMoveType, FirstControl::MoveType::Non);
  me_->RemoveCanNotMove("Dead");
  FirstControl::cancelIllustrationShow = nullptr;
  Model::User::Me->m_TeamInfoData = nullptr;
}

TEST_F(MovementTest, FlightLegsInterpolateAndAZeroSpeedLegStaysPut) {
  other_->OnUnitMove(MoveTo(7, {0, 6, 8}, 8, 2));
  EXPECT_FLOAT_EQ(other_->NeedFlyTime, 1.25f);
  StepFrames(15);
  EXPECT_NEAR(other_->position().z, 3.2f, 0.3f);
  StepFrames(30);
  EXPECT_LE(Vector3::Distance(other_->position(), {0, 6, 8}), 0.15f);  // arrived: the leg stops
  const Vector3 at = other_->position();
  other_->OnUnitMove(MoveTo(7, {0, 8, 20}, 0, 2));
  EXPECT_TRUE(std::isinf(other_->NeedFlyTime));
  StepFrames(30);
  EXPECT_EQ(other_->position(), at);
}

TEST_F(MovementTest, RoomsSwitchTheWeatherAndLeavingRestoresIt) {
  world_->rooms = {5};
  Pb::Unit_Transfer into;
  into.set_id(kMe);
  into.set_roomid(5);
  into.mutable_pos()->set_x(3);
  std::vector<Vector3> done;
  Messenger::Listener listener;
  listener.AddListener<Vector3>(Player::kTransferDoneEvent,
                                engine::Delegate<void(Vector3)>([&](Vector3 d) { done.push_back(d); }));
  me_->OnUnitTransfer(into);
  EXPECT_EQ(world_->weather, std::string(Player::kRoomWeather));
  EXPECT_EQ(me_->RoomID, 5);
  Pb::Unit_Transfer out;
  out.set_id(kMe);
  me_->OnUnitTransfer(out);
  EXPECT_EQ(world_->weather, std::string("小雨"));
  EXPECT_EQ(world_->roomCalls, (std::vector<std::string>{"enter 5", "out 5"}));
  EXPECT_EQ(done.size(), 2u);
  EXPECT_EQ(world_->copyZoneUpdates, 2);

  // Entering while it is already the room weather keeps nothing to restore.
  world_->weather = Player::kRoomWeather;
  me_->OnUnitTransfer(into);
  me_->OnUnitTransfer(out);
  EXPECT_EQ(world_->weather, std::string(Player::kRoomWeather));

  // Leaving while the weather already is the remembered one switches nothing
  // and keeps it remembered: a later room left in clear weather restores it.
  world_->weather = "大雨";
  me_->OnUnitTransfer(into);
  world_->weather = "大雨";
  me_->OnUnitTransfer(out);
  EXPECT_EQ(me_->oldWeather, std::optional<std::string>("大雨"));
  world_->weather = Player::kRoomWeather;
  me_->OnUnitTransfer(into);
  me_->OnUnitTransfer(out);
  EXPECT_EQ(world_->weather, std::string("大雨"));
  EXPECT_FALSE(me_->oldWeather);
  listener.RemoveAllListener();
}

// A team member whose actor was made again goes with its captain under the
// new actor; a member whose role left the registry leaves the list.
TEST_F(MovementTest, ACaptainsTransferTakesAMembersNewActorAndDropsAGoneOne) {
  AddBundle("particleeffect", {{"templates/FX_tp.json", R"({"name": "FX_tp"})"}});
  Player* captain = Add(Role(9));
  Player* stays = Add(Role(11));
  captain->FollowPlayerList.emplace_back(stays);
  captain->FollowPlayerList.emplace_back(Add(Role(12)));
  captain->FollowPlayerList.emplace_back(other_);
  auto& registry = CharacterManager::Singleton();
  registry.ClearPlayer(11);
  registry.ClearPlayer(12);
  Step();
  ASSERT_FALSE(captain->FollowPlayerList[0]);
  Player* again = Add(Role(11));
  ASSERT_NE(again, nullptr);
  Pb::Unit_Transfer transfer;
  transfer.set_id(9);
  transfer.set_roomid(4);
  transfer.mutable_pos()->set_x(30);
  captain->OnUnitTransfer(transfer);
  ASSERT_EQ(captain->FollowPlayerList.size(), 2u);
  EXPECT_EQ(captain->FollowPlayerList[0].get(), again);
  EXPECT_EQ(captain->FollowPlayerList[1].get(), other_);
  for (Player* p : {again, other_}) {
    EXPECT_FLOAT_EQ(p->position().x, 30) << p->id;
    EXPECT_EQ(p->RoomID, 4) << p->id;
  }
}

TEST_F(MovementTest, OthersPlayTheTeleportEffectAtTheirOldPlace) {
  AddBundle("particleeffect", {{"templates/FX_tp.json", R"({"name": "FX_tp"})"}});
  other_->TransferToPos({2, 0, 2}, true);
  Pb::Unit_Transfer msg;
  msg.set_id(7);
  msg.mutable_pos()->set_x(9);
  other_->OnUnitTransfer(msg);
  SceneObject* effect = nullptr;
  StepUntil([&] { return (effect = CharacterManager::Singleton().CharacterHolder()->FindChild("FX_tp(Clone)")); });
  EXPECT_EQ(effect->localPosition(), Vector3(2, 0, 2));
  StepFrames(40);
  EXPECT_EQ(CharacterManager::Singleton().CharacterHolder()->FindChild("FX_tp(Clone)"), nullptr);
  Pb::Unit_Transfer mine;
  mine.set_id(kMe);
  me_->OnUnitTransfer(mine);
  StepFrames(5);
  EXPECT_EQ(CharacterManager::Singleton().CharacterHolder()->FindChild("FX_tp(Clone)"), nullptr);
}

TEST_F(MovementTest, AMoveForTheOwnPlayerIsLoggedAndAppliedAndBlockedActorsDropNotices) {
  ExpectError("自己收到OnUnitMove");
  me_->OnUnitMove(MoveTo(kMe, {3, 0, 0}));
  EXPECT_EQ(me_->nextPos(), Vector3(3, 0, 0));
  other_->AddCanNotMove("RideOnOthersMount");
  other_->OnUnitMove(MoveTo(7, {9, 0, 9}));
  EXPECT_EQ(other_->nextPos(), Vector3(0, 0, 0));
}

}  // namespace
}  // namespace actortest

namespace actortest {
namespace {

TEST_F(ActorTest, TheBackAndForthWalkAlternatesOnceASecondAndWaitsOutBattles) {
  InstallFlatNavMesh();
  Player* me = AddMe({0, 0, 0});
  FirstControl* control = me->m_ftControl.get();
  // Each step starts an auto-path trip; the trips' targets in order, read
  // after the frame that started them.
  std::vector<engine::Vector3> trips;
  bool started = false;
  Messenger::Listener listener;
  listener.AddListener<>(GlobalEvent_Type::自动寻路_开始, Messenger::Callback<>([&] { started = true; }));
  auto note = [&] {
    if (started) trips.push_back(control->destination);
    started = false;
  };
  auto StepFrames = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      Step();
      note();
    }
  };
  me->SetRunningBackAndForth(true);
  note();
  StepFrames(61);  // two more steps
  ASSERT_EQ(trips.size(), 3u);
  EXPECT_NEAR(trips[0].x, 2.5f, 1e-4f);
  EXPECT_NEAR(trips[1].x, -2.5f, 1e-4f);
  EXPECT_NEAR(trips[2].x, 2.5f, 1e-4f);
  world_->inBattle = true;
  StepFrames(90);
  EXPECT_EQ(trips.size(), 3u);
  world_->inBattle = false;
  StepFrames(31);
  ASSERT_EQ(trips.size(), 4u);
  EXPECT_NEAR(trips[3].x, -2.5f, 1e-4f);  // the count went on where it stood
  listener.RemoveAllListener();
  // Auto-meet stops the walk; turning it on again starts a new one.
  me->AutoMeetMonster(false, engine::Vector3::zero());
  EXPECT_TRUE(me->autoMoveCoroutine.empty());
  me->SetRunningBackAndForth(true);
  EXPECT_FALSE(me->autoMoveCoroutine.empty());
}

}  // namespace
}  // namespace actortest

namespace actortest {
namespace {

// Auto-fight at the field of a capturable pet, a core pet or a monster: the
// field's centre at ground height, by the map path on map 1, to the spot,
// keeping the HUD's auto-fight; the arrival starts the nearest search.
TEST_F(ActorTest, AutoFightAtAChosenFieldWalksByTheMapPathToItsCentre) {
  Player* me = AddMe({0, 0, 0});
  auto field = std::make_shared<Config::BattleField>();
  field->battle_id = 1;
  field->map_id = 1;
  field->monster_center = {20, 9, 30};
  field->core_pet = 66;
  field->capture_pet = {{77}};
  field->monsters = {{55}};
  Config::BattleField::BattleFields.Set(1, field);
  world_->ground = [](engine::Vector3 p) { return p.x == 20 && p.z == 30 ? 4.0f : 0.0f; };
  struct Case {
    const char* name;
    void (Player::*meet)(bool, int32_t);
    int32_t id;
  };
  const Case cases[] = {{"capture pet", &Player::AutoMeetCatchPet, 77},
                        {"core pet", &Player::AutoMeetCatchCorePet, 66},
                        {"monster", &Player::AutoMeetCatchMoster, 55}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    world_->mapPathTrips.clear();
    (me->*c.meet)(true, c.id);
    EXPECT_TRUE(me->IsAutoMeetMonster());
    ASSERT_EQ(world_->mapPathTrips.size(), 1u);
    const auto& trip = world_->mapPathTrips[0];
    EXPECT_EQ(trip.desPos, engine::Vector3(20, 4, 30));
    EXPECT_EQ(trip.mapId, 1);
    EXPECT_EQ(trip.stopDis, 0);
    EXPECT_FALSE(trip.stopMeetMonster);
    ASSERT_TRUE(trip.arrived);
    // Off, or with no id, it stops and walks nowhere.
    (me->*c.meet)(false, c.id);
    EXPECT_FALSE(me->IsAutoMeetMonster());
    (me->*c.meet)(true, 0);
    EXPECT_EQ(world_->mapPathTrips.size(), 1u) << "id 0 aims at the origin, within 3 of the player";
  }
  Config::BattleField::BattleFields.Clear();
}

// Two floors across a gap joined by an off-mesh link: the own player's trip
// pauses 1 s on the link and arrives on the far floor with one callback.
TEST_F(ActorTest, AnAutoPathPausesOneSecondOnAnOffMeshLink) {
  engine::NavBuildInput input;
  input.vertices = {{-10, 0, -5}, {-1, 0, -5}, {-1, 0, 5}, {-10, 0, 5}, {1, 0, -5}, {10, 0, -5}, {10, 0, 5}, {1, 0, 5}};
  input.triangles = {0, 2, 1, 0, 3, 2, 4, 6, 5, 4, 7, 6};
  input.triangleTags = {0, 0, 0, 0};
  input.links.push_back({{-1.5f, 0, 0}, {1.5f, 0, 0}, true, 0, "gap"});
  std::string error;
  auto bytes = engine::NavMeshBuilder::Build(input, &error);
  ASSERT_TRUE(bytes) << error;
  engine::NavMesh::SetActive(engine::NavMesh::Load(*bytes, "gap"));
  Player* me = AddMe({-6, 0, 0});
  int callbacks = 0;
  me->m_ftControl->MoveToDestination({6, 0, 0}, [&] { ++callbacks; }, 0);
  int onLink = 0;
  for (int i = 0; i < 150 && callbacks == 0; ++i) {
    Step();
    if (me->moveAI && me->moveAI->traversingOffMeshLink()) ++onLink;
  }
  EXPECT_EQ(callbacks, 1);
  EXPECT_NEAR(onLink, 30, 2);  // 1 s of 30 frames
  ASSERT_TRUE(ASPlayerAI::currentLink);
  EXPECT_EQ(ASPlayerAI::currentLink->name, "gap");
  EXPECT_GT(me->position().x, 5);
}

}  // namespace
}  // namespace actortest

namespace actortest {
namespace {

// A parachute landing ends on the ground walking at full speed; cancelled
// half-way it returns to flight where it is.
TEST_F(ActorTest, ALandingEndsOnTheGroundAndACancelReturnsToFlight) {
  Player* me = AddMe({0, 0, 0});
  FirstControl* control = me->m_ftControl.get();
  me->gameObject()->SetPosition({0, 4.5f, 0});
  me->moveType = Character::MoveType::Fly;
  control->UnitLandFromRideMount();
  EXPECT_EQ(me->moveType, Character::MoveType::LandFromSky);
  EXPECT_FLOAT_EQ(me->speedMul(), 0.5f);
  EXPECT_FALSE(control->UnitTransfer({1, 0, 1}, {0, 0, 1}, 0));  // refused while landing
  for (int i = 0; i < 90 && me->moveType == Character::MoveType::LandFromSky; ++i) Step();
  EXPECT_EQ(me->moveType, Character::MoveType::MoveOnLand);
  EXPECT_NEAR(me->position().y, 0, 1e-3f);
  EXPECT_FLOAT_EQ(me->speedMul(), 1);
  EXPECT_FALSE(control->isMoving());

  me->gameObject()->SetPosition({0, 4.5f, 0});
  me->moveType = Character::MoveType::Fly;
  control->UnitLandFromRideMount();
  StepFrames(5);
  const float y = me->position().y;
  EXPECT_LT(y, 4.5f);
  control->CancelLand();
  EXPECT_EQ(me->moveType, Character::MoveType::Fly);
  EXPECT_FLOAT_EQ(me->speedMul(), 1);
  StepFrames(5);
  EXPECT_NEAR(me->position().y, y, 1e-3f);
}

}  // namespace
}  // namespace actortest
