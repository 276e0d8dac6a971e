// Path travel on the world map against the fake map server: the journey
// kinds (near, mount first, city routes with rides and walks, room gates,
// copy entrances and leaving copies, escorts, a zero target), the role-state
// check and the teleport.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/render/PixelTexture2D.h"
#include "model/MountContainer.h"
#include "protocol/common/mount.pb.h"
#include "protocol/ids/MapIds.h"
#include "tables/ConfigManager.h"
#include "tables/DungeonTables.h"
#include "tables/MapTables.h"
#include "tables/MountTables.h"
#include "world/MapPath.h"
#include "world/MapTransferBusShip.h"
#include "world/MapWorld.h"
#include "world/OwnPlayerFixture.h"

namespace maptest {
namespace {

using engine::Vector3;

// Two cities side by side along x: A (x below 250) and B. A's bus station 1
// rides to B's bus station 2, from which B's quay 3 is walked to.
constexpr int32_t kCityA = 501, kCityB = 502;
// The inner room's row names the gate room as its parent, and the gate room has parent 0. A
// journey into 51 therefore has to climb to 50 and start at that room's gate.
constexpr int32_t kGateRoom = 50, kInnerRoom = 51;
const Vector3 kStation1{10, 0, 5}, kStation2{300, 0, 5}, kQuay3{330, 0, -5}, kGate{30, 0, 0};
const Vector3 kCopyEntrance{15, 0, -3};

// Sets up one player on a flat strip with two cities, three stations, two nested rooms and one
// copy entrance. The tests start a journey, read the leg the controller is walking, put the player
// at its end and look at what follows.
class MapPathTest : public OwnPlayerFixture {
 protected:
  // The bounds are set in the constructor so that they are in place before the base SetUp runs.
  // They have to hold the farthest target used here, x = 400.
  MapPathTest() {
    minX_ = -20;
    maxX_ = 500;
    halfZ_ = 20;
  }
  void SetUp() override {
    OwnPlayerFixture::SetUp();
    // A fatal assertion inside the base SetUp returns from that function alone. Without this check
    // the lines below would go on to use a player and a scene that may not exist.
    if (HasFatalFailure()) return;
    AddCities();
    AddStations();
    // The escort tests write IsInCampTrans straight through this pointer, so it has to exist even
    // when the login left it empty.
    if (!me_->m_CampTransData) me_->m_CampTransData = std::make_unique<CampTrans>(me_);
    auto room = [](int32_t id, int32_t parent, Vector3 gate) {
      auto row = std::make_shared<Config::RoomData>();
      row->roomId = id;
      row->room = parent;
      row->map = kWorldMap;
      row->inRoomPoint = Config::Array<Config::Array<float>>{Config::Array<float>{gate.x, gate.y, gate.z}};
      Config::RoomData::RoomDataConfigDic.Set(id, row);
    };
    room(kGateRoom, 0, kGate);
    // The inner gate lies exactly on the point the room journeys aim for, (40, 0, 10). After the
    // outer gate at (30, 0, 0) one more leg therefore ends the trip.
    room(kInnerRoom, kGateRoom, {40, 0, 10});
    auto copy = std::make_shared<Config::CopyData>();
    copy->copy_id = 900;
    copy->map_id = kCopyMap;
    copy->copy_point = Config::Array<float>{kCopyEntrance.x, kCopyEntrance.y, kCopyEntrance.z};
    Config::CopyData::CopyDataConfigs.Set(copy->copy_id, copy);
    // The sample package's mounts, for the mount-first journeys.
    Config::ConfigManager::Load<Config::MountsMainData>(false);
  }

  // A city is found by colour: the position picks a pixel of the picture, and the pixel's colour
  // picks the city. The two keys, 0xFF0000 and 0x00FF00, must match the red and green pixels
  // painted below, or a position would belong to no city.
  void AddCities() {
    Config::OrderedDict<int32_t, Config::Ptr<Config::CityData>> byColor;
    for (auto [id, color] : {std::pair{kCityA, 0xFF0000}, {kCityB, 0x00FF00}}) {
      auto city = std::make_shared<Config::CityData>();
      city->city_id = id;
      city->map_id = kWorldMap;
      Config::CityData::CityDataConfigDic.Set(id, city);
      byColor.Set(color, city);
    }
    Config::CityData::CityDataConfigDic_ByMapAndColor.Set(kWorldMap, byColor);
    // The city picture: two pixels over x in [-20, 480).
    Scene()->mapConfig->offset_1.Assign(std::vector<float>{-20, -20});
    // The two offsets span 500 units in x, so each of the two pixels covers 250. Station 1 at x =
    // 10 falls on the red one, stations 2 and 3 at 300 and 330 on the green one.
    Scene()->mapConfig->offset_2.Assign(std::vector<float>{480, 20});
    auto picture = std::make_shared<engine::PixelTexture2D>("cities", 2, 1, engine::TextureFormat::RGBA32, false);
    picture->SetPixel(0, 0, engine::Color32{255, 0, 0, 255}.ToColor());
    picture->SetPixel(1, 0, engine::Color32{0, 255, 0, 255}.ToColor());
    Scene()->world->_mapColorTexture2D = picture;
    // The journeys here start between x = 0 and x = 61, on the red pixel, so the current city has
    // to be A to agree with the picture.
    Scene()->nowCityId = kCityA;
  }
  static void Station(int32_t id, int32_t city, int32_t type, Vector3 at) {
    auto row = std::make_shared<Config::TeleportData>();
    row->id = id;
    row->belong = city;
    row->type = type;
    row->bus_point = Config::Array<float>{at.x, at.y, at.z};
    Config::TeleportData::TeleportDataConfigDic.Set(id, row);
    // The lookup by city and type is emptied after each new row, so that it keeps nothing gathered
    // before the row was there.
    Config::TeleportData::_teleportsByCityAndType.Clear();
  }
  // The id is built from the two cities, 501 and 502 giving 501502. A second call for the same
  // pair therefore replaces the first route, which the broken-route test relies on.
  static void Route(int32_t from, int32_t to, std::vector<int32_t> stations) {
    auto row = std::make_shared<Config::CityTransferRoute>();
    row->id = from * 1000 + to;
    row->startCity = from;
    row->endCity = to;
    row->route = Config::Array<int32_t>(stations);
    Config::CityTransferRoute::TransferRouteDataConfigDic.Set(row->id, row);
  }
  // Stations 1 and 2 share a type and station 3 has another. That makes the stretch from 1 to 2 a
  // ride and the one from 2 to 3 a walk.
  static void AddStations() {
    Station(1, kCityA, Config::TeleportData::车站, kStation1);
    Station(2, kCityB, Config::TeleportData::车站, kStation2);
    Station(3, kCityB, Config::TeleportData::码头, kQuay3);
    Route(kCityA, kCityB, {1, 2, 3});
  }

  // The current leg's target, on the ground plane.
  Vector3 Target() const { return {control_->destination.x, 0, control_->destination.z}; }
  // False while a journey waits for its mount or for a ride, so a journey can be under way without
  // this being true.
  bool Walking() const { return control_->NowMoveType == FirstControl::MoveType::AutoPathMove; }
  // Puts the player at the current leg's end and lets the controller see it.
  void ArriveAtLeg() {
    me_->TransferToPos(control_->destination, true);
    Step();
  }
  // Heights are dropped on both sides, because a leg's end may be put on the ground. A gap in x
  // and z below 0.3 passes.
  static void ExpectNear(Vector3 got, Vector3 want, const char* what) {
    EXPECT_LT(Vector3::Distance({got.x, 0, got.z}, {want.x, 0, want.z}), 0.3f)
        << what << ": " << got.x << "," << got.z << " want " << want.x << "," << want.z;
  }

  // The text of the tip `act` shows, or "" when it shows none.
  std::string TipOf(const std::function<void()>& act) const {
    const size_t before = TipTexts().size();
    act();
    const auto after = TipTexts();
    return after.size() > before ? after.back() : std::string();
  }

  // The ride the bus and ship transfer was last asked for, as (from, to)
  // stop ids; (0, 0) for none.
  static std::pair<int32_t, int32_t> AskedRide() {
    const auto& ride = MapTransferBusShip::Singleton();
    return {ride.startPort ? ride.startPort->id : 0, ride.endPort ? ride.endPort->id : 0};
  }
  // The server has carried the player: the ride's continuation runs, and
  // the transfer forgets the ride.
  static void RideArrives() {
    // The continuation is copied out before the reset wipes it, and run after the reset. In this
    // order a ride that the continuation itself asks for stays visible to AskedRide.
    auto done = MapTransferBusShip::Singleton().complateCallBack;
    MapTransferBusShip::ResetForTesting();
    ASSERT_TRUE(done);
    done();
  }
  // Counts from the start of the test, not since the last call, so a second journey on the same
  // mount brings the count to 2.
  size_t MountRequests(int32_t mount) const {
    size_t n = 0;
    for (const auto& ride : server_->ReceivedAs<Pb::MountRide>(ClientType::Map, PbID::Message::MapRide))
      n += ride.id() == mount ? 1 : 0;
    return n;
  }
};

TEST_F(MapPathTest, JourneysTakeTheirFirstLegByKind) {
  // `set` changes the path between its creation and Go; `before` changes the player after the
  // per-case reset. `firstLeg` is compared only when `moves` is true.
  struct Case {
    const char* what;
    Vector3 from;
    Vector3 to;
    std::function<void(MapPath::PathInfo&)> set;
    std::function<void()> before;
    bool moves;
    Vector3 firstLeg;
    bool calledAtOnce;
  };
  // The rows sit on both sides of the limits. From x = 60 to 260 is 200 and goes by station, while
  // from 61 it is 199 and is walked. The escort target at 1.9 lies inside the stop distance of 2
  // but outside the 0.5 that was set, so the callback runs at once.
  const std::vector<Case> cases = {
      {"already near", {0, 0, 0}, {1, 0, 0}, nullptr, nullptr, false, {}, true},
      {"same city, straight", {0, 0, 0}, {20, 0, 10}, nullptr, nullptr, true, {20, 0, 10}, false},
      {"other city at 200: to the first station", {60, 0, 0}, {260, 0, 0}, nullptr, nullptr, true, kStation1, false},
      {"other city nearer than 200: walked", {61, 0, 0}, {260, 0, 0}, nullptr, nullptr, true, {260, 0, 0}, false},
      {"a room: its outermost gate first", {0, 0, 0}, {40, 0, 10},
       [](MapPath::PathInfo& p) { p.SetRoomId(kInnerRoom); }, nullptr, true, kGate, false},
      {"the room the player is in: straight", {0, 0, 0}, {40, 0, 10},
       [](MapPath::PathInfo& p) { p.SetRoomId(kInnerRoom); }, [&] { me_->RoomID = kInnerRoom; }, true, {40, 0, 10},
       false},
      {"the current map's id counts as none", {0, 0, 0}, {20, 0, 10},
       [](MapPath::PathInfo& p) { p.SetMapId(kWorldMap); }, nullptr, true, {20, 0, 10}, false},
      {"a copy map from the open world: its entrance", {0, 0, 0}, {5, 0, 5},
       [](MapPath::PathInfo& p) { p.SetMapId(kCopyMap); }, nullptr, true, kCopyEntrance, false},
      {"an escort walks straight past cities with stop 2", {0, 0, 0}, {400, 0, 0},
       [](MapPath::PathInfo& p) { p.SetStopDis(0.5f); }, [&] { me_->m_CampTransData->IsInCampTrans = true; }, true,
       {400, 0, 0}, false},
      {"an escort's stop distance is 2 whatever was set", {0, 0, 0}, {1.9f, 0, 0},
       [](MapPath::PathInfo& p) { p.SetStopDis(0.5f); }, [&] { me_->m_CampTransData->IsInCampTrans = true; }, false,
       {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one player, so the last journey is stopped before the player is moved. The
    // room and escort flags are cleared before `before` runs, otherwise the reset would undo what
    // the case sets.
    control_->StopMove(false);
    me_->TransferToPos(c.from, true);
    me_->RoomID = 0;
    if (me_->m_CampTransData) me_->m_CampTransData->IsInCampTrans = false;
    Step();
    if (c.before) c.before();
    int called = 0;
    auto path = MapPath::CreatePath(c.to, [&] { ++called; });
    if (c.set) c.set(*path);
    // Go answers whether the request was taken, not whether the player moves: the two cases that
    // are already near return true as well.
    EXPECT_TRUE(path->Go()) << "taken";
    EXPECT_EQ(called, c.calledAtOnce ? 1 : 0);
    EXPECT_EQ(Walking(), c.moves);
    if (c.moves) ExpectNear(Target(), c.firstLeg, "first leg");
  }
  me_->m_CampTransData->IsInCampTrans = false;
}

TEST_F(MapPathTest, ACityRouteRidesSameKindStationsWalksMixedOnesAndEndsWithTheCallback) {
  int called = 0;
  // The target is 400 away and in city B, so the route 1, 2, 3 applies: walk to (10, 5), ride to
  // (300, 5), walk to (330, -5), then walk to (400, 0).
  MapPath::CreatePath({400, 0, 0}, [&] { ++called; })->SetStopDis(1).Go();
  ExpectNear(Target(), kStation1, "to the first station");
  ArriveAtLeg();
  // Bus station to bus station: ridden by the transfer.
  EXPECT_EQ(AskedRide(), (std::pair<int32_t, int32_t>{1, 2}));
  EXPECT_FALSE(Walking());
  // The player has to stand at station 2 before the continuation runs, as after a real ride,
  // because the next leg starts from there.
  me_->TransferToPos(kStation2, true);
  ASSERT_NO_FATAL_FAILURE(RideArrives());
  // Bus station to quay: walked.
  ExpectNear(Target(), kQuay3, "to the quay");
  EXPECT_TRUE(Walking());
  ArriveAtLeg();
  // RideArrives has reset the transfer, so (0, 0) shows that nothing has asked for a ride since.
  EXPECT_EQ(AskedRide(), (std::pair<int32_t, int32_t>{0, 0})) << "no second ride";
  ExpectNear(Target(), {400, 0, 0}, "the last leg");
  EXPECT_EQ(called, 0);
  ArriveAtLeg();
  EXPECT_EQ(called, 1);
  // The extra frames would reveal a callback that runs again after the arrival.
  StepFrames(5);
  EXPECT_EQ(called, 1);
}

TEST_F(MapPathTest, ARoomJourneyWalksOnFromTheGateAndACopyEntranceNeverCallsBack) {
  int called = 0;
  MapPath::CreatePath({40, 0, 10}, [&] { ++called; })->SetRoomId(kInnerRoom).Go();
  ExpectNear(Target(), kGate, "gate");
  ArriveAtLeg();
  ExpectNear(Target(), {40, 0, 10}, "inside");
  EXPECT_EQ(called, 0);
  ArriveAtLeg();
  EXPECT_EQ(called, 1);

  // Adding 10 instead of 1 keeps the two journeys apart: a callback from this one would give 11
  // where 1 is expected.
  MapPath::CreatePath({5, 0, 5}, [&] { called += 10; })->SetMapId(kCopyMap).Go();
  ExpectNear(Target(), kCopyEntrance, "entrance");
  ArriveAtLeg();
  StepFrames(3);
  EXPECT_EQ(called, 1);
  EXPECT_FALSE(Walking());
}

TEST_F(MapPathTest, RequestsForOtherMapsLeaveACopyOrAreRefused) {
  // A map that is not a copy, asked from the open world.
  auto plain = std::make_shared<Config::MapData>();
  plain->map_id = 77;
  plain->map_type = 1;
  Config::MapData::MapDataConfigDic.Set(77, plain);
  // Starts as true, so the false expected below can come only from Go's answer.
  bool taken = true;
  EXPECT_EQ(TipOf([&] { taken = MapPath::CreatePath({20, 0, 10}, nullptr)->SetMapId(77).Go(); }), "-300320");
  EXPECT_FALSE(taken);
  EXPECT_FALSE(Walking());
  // Inside a copy, any other map only offers to leave it.
  const int32_t type = Scene()->mapConfig->map_type;
  // This changes the scene's own map config so that the open world passes for a copy. The old type
  // is put back straight after the request, before the results are checked.
  Scene()->mapConfig->map_type = 2;
  EXPECT_TRUE(MapPath::CreatePath({20, 0, 10}, nullptr)->SetMapId(kCopyMap + 1).Go()) << "leaving is the trip";
  Scene()->mapConfig->map_type = type;
  EXPECT_EQ(std::count(WinHome::calls.begin(), WinHome::calls.end(), "LeaveCopy"), 1)
      << "the open HUD's dungeon page is asked";
  EXPECT_FALSE(Walking());
}

TEST_F(MapPathTest, TheMountIsWaitedForAtMostTwoSeconds) {
  // The sample's land mount: each journey first asks the map server to
  // mount it.
  constexpr int32_t kMount = 3;
  me_->Horse = kMount;
  // The mount never appears: the journey starts without it after 2 s.
  const double start = engine::Time::time();
  EXPECT_TRUE(MapPath::CreatePath({20, 0, 10}, nullptr)->Go()) << "the mount wait is the trip's start";
  ASSERT_TRUE(Pump([&] { return MountRequests(kMount) == 1; }));
  EXPECT_FALSE(Walking());
  // The limit of 200 is generous: going by 15 frames for 0.5 s, two seconds take about 60 frames.
  // The time checks below do the exact work.
  ASSERT_TRUE(Pump([&] { return Walking(); }, 200));
  EXPECT_GE(engine::Time::time() - start, 2.0);
  EXPECT_LE(engine::Time::time() - start, 2.2);
  // The mount appears after 0.5 s: the journey starts then.
  control_->StopMove(false);
  MapPath::CreatePath({20, 0, 10}, nullptr)->Go();
  StepFrames(15);
  EXPECT_FALSE(Walking());
  me_->MountTeamOwnerID = kRoleId;
  me_->m_RideMount = std::make_unique<RideMount>(me_);
  me_->m_RideMount->MainObj = engine::Ref<engine::SceneObject>(engine::SceneObject::Create("mount"));
  // These four frames end about 0.63 s after the request, well short of the 2 s limit, so the
  // start is due to the mount and not to the wait running out.
  StepFrames(4);
  EXPECT_TRUE(Walking());
  EXPECT_TRUE(Pump([&] { return MountRequests(kMount) == 2; }));
  me_->MountTeamOwnerID = 0;
}

TEST_F(MapPathTest, ABrokenRouteEndsTheJourneyUnmovedWithALogLine) {
  // Station 1 is valid and would be the first leg, yet the player must not set off: the missing
  // second stop has to be found before any walking starts.
  Route(kCityA, kCityB, {1, 99, 3});  // station 99 has no teleport row
  EXPECT_FALSE(MapPath::CreatePath({400, 0, 0}, nullptr)->Go());
  EXPECT_FALSE(Walking());
  EXPECT_EQ(log().Count("station 99 without a teleport row"), 1u);
  // With no routes left the journey fails for a different reason, so a different log line is
  // expected.
  Config::CityTransferRoute::TransferRouteDataConfigDic.Clear();
  EXPECT_FALSE(MapPath::CreatePath({400, 0, 0}, nullptr)->Go());
  EXPECT_FALSE(Walking());
  EXPECT_EQ(log().Count("no route"), 1u);
}

TEST_F(MapPathTest, AZeroTargetIsAnErrorAndTheTeleportAsksTheMapServer) {
  ExpectError("目标点错误");
  int called = 0;
  EXPECT_FALSE(MapPath::CreatePath({0, 0, 0}, [&] { ++called; })->Go());
  EXPECT_EQ(log().Count("目标点错误"), 1u);
  EXPECT_EQ(called, 0);
  EXPECT_FALSE(Walking());

  MapPath::Teleport({12, 5, -3});
  // The request travels to the fake server over a connection, so it is waited for. Once the wait
  // succeeds the list has a first entry to read.
  ASSERT_TRUE(Pump([&] {
    return !server_->ReceivedAs<Pb::Unit_Transfer>(ClientType::Map, PbID::Message::MapRoleTransfer).empty();
  }));
  const auto sent = server_->ReceivedAs<Pb::Unit_Transfer>(ClientType::Map, PbID::Message::MapRoleTransfer)[0];
  EXPECT_EQ(sent.id(), kRoleId);
  EXPECT_FLOAT_EQ(sent.pos().x(), 12);
  EXPECT_FLOAT_EQ(sent.pos().y(), 0);  // put on the ground
  EXPECT_EQ(sent.roomid(), 0);
}

TEST_F(MapPathTest, TheRoleStateCheckRefusesInItsOrder) {
  NPC guard;
  guard.npc_type = 12;
  NPC plain;
  plain.npc_type = 1;
  // Refusal and tip are separate fields because a plain entry during an escort is refused without
  // showing a tip.
  struct Case {
    const char* what;
    bool escort, airDrop, campBattle;
    std::string name;
    const NPC* npc;
    bool refused;
    std::string tip;
  };
  // The escort is judged first, and its answer is final. "transport" passes with all three states
  // set, and Open on a plain NPC passes although an air drop is held. The NPC matters for Open:
  // type 12 is refused and type 1 is let through.
  const std::vector<Case> cases = {
      {"nothing", false, false, false, "", nullptr, false, ""},
      {"escort, plain entry: silent", true, false, false, "", nullptr, true, ""},
      {"escort, Open on a guard", true, false, false, "Open", &guard, true, "-300323"},
      {"escort, Open on a plain NPC", true, false, false, "Open", &plain, false, ""},
      {"escort, transport", true, true, true, "transport", nullptr, false, ""},
      {"escort, any other", true, false, false, "Shop", nullptr, true, "-300323"},
      {"escort and air drop, Open on a plain NPC", true, true, false, "Open", &plain, false, ""},
      {"air drop, exchange", false, true, false, "AirDropExchange", nullptr, false, ""},
      {"air drop, plain entry", false, true, false, "", nullptr, true, "-300325"},
      {"camp battle", false, false, true, "Open", nullptr, true, "-1005500"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    me_->m_CampTransData->IsInCampTrans = c.escort;
    me_->MapAirDropItemDic.clear();
    // A single entry is enough to count as carrying an air drop; an empty table means none.
    if (c.airDrop) me_->MapAirDropItemDic[1] = 1;
    me_->isInCampBattle = c.campBattle;
    bool refused = false;
    // The call runs inside TipOf, which compares the tips before and after it, so `refused` is
    // filled by the time the next line reads it.
    EXPECT_EQ(TipOf([&] { refused = MapPath::CheckRoleState(c.name, c.npc); }), c.tip);
    EXPECT_EQ(refused, c.refused);
  }
  me_->m_CampTransData->IsInCampTrans = false;
  me_->MapAirDropItemDic.clear();
  me_->isInCampBattle = false;
}

}  // namespace
}  // namespace maptest
