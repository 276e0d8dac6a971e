// The map's ways through: transfer gates and their hand button, rooms, and
// the dungeon gear (doors, light walls, triggers, blocking links).

#include <gtest/gtest.h>

#include "TravelSupport.h"
#include "actors/CharacterManager.h"
#include "actors/Player.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/Time.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMeshTag.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/sky/SkyWeather.h"
#include "engine/system/LayerMask.h"
#include "net/Messenger.h"
#include "protocol/ids/MapIds.h"
#include "tables/ConfigManager.h"
#include "tables/DungeonTables.h"
#include "tables/MapTables.h"
#include "ui/windows/WindowManager.h"
#include "world/MapGear.h"
#include "world/MapRoom.h"
#include "world/MapScene.h"
#include "world/MapTransferGate.h"
#include "actors/ThirdCamera.h"
#include "engine/ui/RectTransform.h"
#include "world/MapTravelSite.h"
#include "world/occlusion/IOClod.h"
#include "engine/render/Camera.h"
#include "engine/render/QualitySettings.h"

namespace maptest {
namespace {

using engine::Vector3;

// Shared base of the gate, room and gear tests. It supplies a template for the hand window and
// keeps the current travel site. Collider entries, exits and taps are mostly called directly, and
// their effect is read from the gate, the window or the messages the test server received.
class WaysTest : public TravelFixture {
 protected:
  void SetUp() override {
    TravelFixture::SetUp();
    if (HasFatalFailure()) return;
    // The hand starts inactive in this template, so a test that finds it active knows the window
    // switched it on.
    Pack("collection_model",
         {{"templates/FBMapTransferEnter.json",
           R"({"name": "FBMapTransferEnter", "rectTransform": {}, "children": [{"name": "templete", "rectTransform": {}, "children": [{"name": "hand", "active": false}]}]})"}});
    site_ = MapTravelSite::Current();
    ASSERT_NE(site_, nullptr);
  }
  void TearDown() override {
    // The gate row test loads this static table; it is emptied here so that later tests do not see
    // the rows.
    Config::CopyMainData::CopyMainConfigDic.Clear();
    TravelFixture::TearDown();
  }
  engine::Collider* MyCapsule() { return me_->gameObject()->GetComponent<engine::CapsuleCollider>(); }
  // Returns every transfer request received since the test began. The list grows, so a second
  // request shows as size 2, not as a new first entry.
  std::vector<Pb::Unit_Transfer> Transfers() const {
    return server_->ReceivedAs<Pb::Unit_Transfer>(ClientType::Map, PbID::Message::MapRoleTransfer);
  }
  WinEnterMapTransfer* HandWindow() { return WindowManager::Instance()->GetWindow<WinEnterMapTransfer>(); }
  MapTravelSite* site_ = nullptr;
};

// In these rows 6 entries give a one-way gate without a facing, 7 add the facing, and the row of 8
// is two-way with a facing.
TEST_F(WaysTest, GateRowsDecideTheLinkAndTheFacing) {
  struct Case {
    size_t entries;
    bool oneWay, hasEndDir;
    Vector3 endDir;
  };
  // The sample package's dungeon 9001 has a gate row of each length.
  const std::vector<Case> cases = {
      {7, true, true, {1, 0, 0}},
      {8, false, true, {1, 0, 0}},
      {6, true, false, {0, 0, 0}},
  };
  Config::ConfigManager::Load<Config::CopyMainData>(false);
  auto dungeon = Config::CopyMainData::GetCopyData(9001);
  ASSERT_TRUE(dungeon);
  // Equal sizes are required before the loop, which indexes both lists with the same counter.
  ASSERT_EQ(dungeon->copy_point.size(), cases.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    const std::vector<float> row(dungeon->copy_point[i].begin(), dungeon->copy_point[i].end());
    ASSERT_EQ(row.size(), c.entries);
    MapTransferGate* gate = MapTransferGate::FromCopyRow(row);
    ASSERT_NE(gate, nullptr) << c.entries;
    EXPECT_EQ(gate->oneWay, c.oneWay) << c.entries;
    EXPECT_EQ(gate->hasEndDir, c.hasEndDir) << c.entries;
    EXPECT_NEAR(Vector3::Distance(gate->endDir, c.endDir), 0, 1e-4f) << c.entries;
    EXPECT_EQ(gate->gameObject()->name(), "TransferGate");
    // Zero stands for no link, so the gate must have one as soon as it is made.
    EXPECT_NE(gate->link, 0u);
  }
  // Five entries cannot hold two positions of three numbers, so no gate is made.
  EXPECT_EQ(MapTransferGate::FromCopyRow({1, 2, 3, 4, 5}), nullptr);
  // A room gate of 6 entries still sends a facing: (0, 0, 0).
  auto room = std::make_shared<Config::RoomData>();
  room->roomId = 5;
  room->inRoomPoint.Assign(std::vector<Config::Array<float>>{Config::Array<float>(std::vector<float>{2, 0, 2, 30, 0, 30})});
  MapRoom mapRoom(room);
  // Building the room appended its entry gate to the site's list, so the newest gate is the
  // room's.
  MapTransferGate* roomGate = site_->transferGates.back().get();
  ASSERT_EQ(roomGate->routeType, MapTransferGate::GateType::EnterRoom);
  // Differs from the dungeon row of the same length above, where hasEndDir is false.
  EXPECT_TRUE(roomGate->hasEndDir);
  roomGate->OnClickTransfer();
  ASSERT_TRUE(Pump([&] { return !Transfers().empty(); }));
  EXPECT_EQ(Transfers()[0].roomid(), 5);
  EXPECT_EQ(Transfers()[0].dir().x(), 0);
  EXPECT_EQ(Transfers()[0].dir().z(), 0);
}

// The gap is compared strictly. Frames run at 30 a second: 45 frames are exactly 1.5 s and the tap
// is dropped, 48 frames are 1.6 s and it counts.
TEST_F(WaysTest, TapsCountOnlyMoreThanOneAndAHalfSecondsApart) {
  MapTransferGate* gate = MapTransferGate::FromCopyRow({1, 0, 1, 6, 0, 6, 0});
  // This tap counts only if more than 1.5 s have already passed since the start, which the login
  // in the fixture has to provide; FreshGateTest covers the opposite case.
  gate->OnClickTransfer();
  const double first = gate->lastTriggerTime;
  StepFrames(45);  // 1.5 s
  gate->OnClickTransfer();
  EXPECT_EQ(gate->lastTriggerTime, first);
  StepFrames(3);  // 1.6 s
  gate->OnClickTransfer();
  EXPECT_GT(gate->lastTriggerTime, first);
  ASSERT_TRUE(Pump([&] { return Transfers().size() >= 2; }));
  // Three taps, two requests: the dropped tap must send nothing, not merely leave the time
  // unchanged.
  EXPECT_EQ(Transfers().size(), 2u);
}

// A gate on its own in a runtime that has just started.
class FreshGateTest : public engine::testing::RuntimeFixture {};

// lastTriggerTime begins at 0, so the start of the runtime acts like an earlier tap: at 1 s the
// gap is too short, at 1.6 s it is long enough.
TEST_F(FreshGateTest, AFirstTapWithinOneAndAHalfSecondsOfTheStartIsIgnored) {
  auto* gate = engine::SceneObject::Create("gate")->AddComponent<MapTransferGate>();
  StepFrames(30);  // 1 s
  gate->OnClickTransfer();
  EXPECT_EQ(gate->lastTriggerTime, 0);
  StepFrames(18);  // 1.6 s
  gate->OnClickTransfer();
  EXPECT_NEAR(gate->lastTriggerTime, 1.6, 1e-3);
}

TEST_F(WaysTest, TheHandButtonFollowsTheGateWalkedIntoAndSkipsAnotherCaptainsMember) {
  MapTransferGate* a = MapTransferGate::FromCopyRow({1, 0, 1, 6, 0, 6});
  MapTransferGate* b = MapTransferGate::FromCopyRow({3, 0, 1, 8, 0, 6});
  a->OnTriggerEnter(MyCapsule());
  ASSERT_TRUE(Pump([&] { return HandWindow() != nullptr; }));
  EXPECT_EQ(HandWindow()->MapTransferTrigger.get(), a);
  EXPECT_TRUE(HandWindow()->gameObject()->Find("templete/hand")->activeSelf());
  b->OnTriggerEnter(MyCapsule());
  // Read without waiting: the open window is pointed at the new gate at once instead of being
  // closed and loaded again.
  EXPECT_EQ(HandWindow()->MapTransferTrigger.get(), b);
  // The window now belongs to b, so an exit from a must not close it. This is the order of events
  // when two volumes overlap.
  a->OnTriggerExit(MyCapsule());
  Step();
  ASSERT_NE(HandWindow(), nullptr) << "leaving the first gate keeps the re-aimed window";
  b->OnTriggerExit(MyCapsule());
  ASSERT_TRUE(Pump([&] { return HandWindow() == nullptr; }));
  // A member following another captain gets no button.
  me_->FollowCaptainID = 99;
  // State 2 together with another captain's id makes the player a follower, the same pair the
  // dungeon entrances check.
  me_->m_FollowState = 2;
  a->OnTriggerEnter(MyCapsule());
  EXPECT_FALSE(a->enterPlayer);
  // Opening takes some frames, so a null window right after the entry would prove nothing.
  StepFrames(5);
  EXPECT_EQ(HandWindow(), nullptr);
}

TEST_F(WaysTest, TheHandStandsOverTheGateAndHidesWhileTheGateIsBehindTheCamera) {
  MapTransferGate* gate = MapTransferGate::FromCopyRow({1, 0, 4, 6, 0, 6});
  ThirdCamera* camera = FirstControl::thirdCamera.get();
  ASSERT_NE(camera, nullptr);
  // Both switches are set before the camera is placed, so that its own movement does not replace
  // the position and angles given here.
  camera->IsAutoMove = true;
  camera->_isFollowTarget = false;
  camera->gameObject()->SetPosition({0, 2, -6});
  camera->gameObject()->SetEulerAngles({0, 0, 0});
  gate->OnTriggerEnter(MyCapsule());
  ASSERT_TRUE(Pump([&] { return HandWindow() != nullptr; }));
  Step();
  engine::SceneObject* group = HandWindow()->gameObject()->Find("templete");
  ASSERT_TRUE(group->activeSelf());
  engine::Vector2 expected;
  // The expected place comes from the window's own projection helper, so the test follows the
  // canvas size instead of fixed pixel numbers.
  ASSERT_TRUE(WinEnterButton::CanvasPointOver(gate->gameObject()->position(), {0, 70}, &expected));
  const engine::Vector2 placed = group->GetComponent<engine::RectTransform>()->anchoredPosition();
  EXPECT_NEAR(placed.x, expected.x, 1e-3f);
  EXPECT_NEAR(placed.y, expected.y, 1e-3f);
  engine::Vector2 bare;
  ASSERT_TRUE(WinEnterButton::CanvasPointOver(gate->gameObject()->position(), {0, 0}, &bare));
  // Checks the offset by itself: the hand sits 70 canvas units above the gate's projected point.
  EXPECT_NEAR(placed.y - bare.y, 70, 1e-3f);

  // The camera stands at z -6 and the gate at z 4. Turned by 180 degrees the camera looks along
  // -z, which puts the gate behind it.
  camera->gameObject()->SetEulerAngles({0, 180, 0});
  Step();
  EXPECT_FALSE(group->activeSelf()) << "behind the camera";
  camera->gameObject()->SetEulerAngles({0, 0, 0});
  Step();
  EXPECT_TRUE(group->activeSelf());
  // Coming back into view must give the same place as before, with no offset added twice.
  const engine::Vector2 again = group->GetComponent<engine::RectTransform>()->anchoredPosition();
  EXPECT_NEAR(again.x, placed.x, 1e-3f);
  EXPECT_NEAR(again.y, placed.y, 1e-3f);
}

TEST_F(WaysTest, AGateNearTheCameraShowsItsEffectAndJoinsTheOcclusionCulling) {
  Pack("fx_tip", {{"templates/FX_TP_effect.json", R"({"name": "FX_TP_effect"})"}});
  engine::SceneObject* eye = engine::SceneObject::Create("MainCamera");
  eye->SetTag("MainCamera");
  eye->AddComponent<engine::Camera>();
  // Puts the camera about 10 units from the gate: 2 in height and 10 along z.
  eye->SetPosition({1, 2, -6});
  MapTransferGate* gate = MapTransferGate::FromCopyRow({1, 0, 4, 6, 0, 6});
  ASSERT_TRUE(Pump([&] { return gate->FX_Tp.get() != nullptr; }));
  EXPECT_EQ(gate->FX_Tp->parent(), gate->gameObject());
  EXPECT_NE(gate->gameObject()->GetComponent<IOClod>(), nullptr);
  // A gate hidden while its effect loads still gets it.
  MapTransferGate* hidden = MapTransferGate::FromCopyRow({1, 0, 5, 6, 0, 6});
  // The load is started by hand and the gate hidden right after, so finishing it must not depend
  // on the gate being active.
  hidden->LoadEffect();
  hidden->gameObject()->SetActive(false);
  ASSERT_TRUE(Pump([&] { return hidden->FX_Tp.get() != nullptr; }));
}

// The route from x -25 to x 25 crosses a gap that only the gate's link bridges. Reaching the link
// sends a transfer request, and the walk goes on only after the transfer is done.
TEST_F(WaysTest, AutoPathsCrossARuntimeLinkTransferThereAndResumeOnlyOnTheirTransfer) {
  InstallMesh(false);  // two islands
  MapTransferGate* gate = MapTransferGate::FromCopyRow({-12, 0, 0, 12, 0, 0, 90});
  StepFrames(2);  // the link is applied between frames
  engine::NavPath path;
  // Proves first that the link joins the islands; otherwise a walk that fails later could be
  // blamed on the wrong part.
  ASSERT_TRUE(engine::NavMesh::active()->CalculatePath({-25, 0, 0}, {25, 0, 0}, -1, &path));
  ASSERT_EQ(path.status, engine::NavPathStatus::Complete);
  me_->SetPositionNow({-25, 0, 0});
  Step();
  bool arrived = false;
  me_->m_ftControl->MoveToDestination({25, 0, 0}, [&] { arrived = true; }, 0.5f);
  // Both states are brief, so they are latched while pumping. They serve only the failure message
  // below.
  bool entered = false, crossed = false;
  Pump([&] {
    entered = entered || gate->enterPlayer;
    crossed = crossed || (me_->moveAI && me_->moveAI->traversingOffMeshLink());
    return !Transfers().empty();
  }, 900);
  ASSERT_FALSE(Transfers().empty()) << "entered " << entered << " crossed " << crossed << " at " << me_->position().x;
  // The request carries the far end of the gate row, x 12, not the place where the player stands.
  EXPECT_NEAR(Transfers()[0].pos().x(), 12, 0.01f);
  ASSERT_TRUE(Pump([&] { return arrived; }, 900));
  EXPECT_NEAR(me_->position().x, 25, 1.0f) << me_->position().x << "," << me_->position().z;
  // Silence: the player stands where the link began, the agent off, and
  // the auto-path does not resume however long the wait.
  ride_->RefuseTransfers(true);
  me_->SetPositionNow({-25, 0, 0});
  Step();
  arrived = false;
  me_->m_ftControl->MoveToDestination({25, 0, 0}, [&] { arrived = true; }, 0.5f);
  // The received list still holds the first walk's request, so the second walk's makes it 2.
  ASSERT_TRUE(Pump([&] { return Transfers().size() == 2; }, 900));
  const float stood = me_->position().x;
  // 600 frames are 20 s, long enough for a timeout or a retry to show itself.
  StepFrames(600);
  EXPECT_FALSE(arrived);
  EXPECT_FALSE(me_->moveAI->enabled());
  EXPECT_NEAR(me_->position().x, stood, 0.5f);
  // The unanswered request must not be sent again.
  EXPECT_EQ(Transfers().size(), 2u);
  // The gate still waits: a transfer that comes late resumes the path.
  Messenger::Broadcast(Player::kTransferDoneEvent, me_->position());
  StepFrames(2);
  // The gate kept the goal of the interrupted path, and the late transfer hands it back to the
  // player.
  EXPECT_EQ(me_->nextPos(), gate->autoPathPos);
  // Ends the resumed path, so that the next walk starts from a standing player.
  me_->m_ftControl->StopMove(true);
  StepFrames(2);
  // A new walk takes the player on.
  bool walked = false;
  me_->m_ftControl->MoveToDestination(me_->position() + Vector3{0, 0, 5}, [&] { walked = true; }, 0.5f);
  EXPECT_TRUE(Pump([&] { return walked; }, 300));
}

// A reset of the links keeps every link a gate has, so a path planned during
// the two frames before the rebuild still crosses the gate; the rebuild then
// gives a link to a gate that has none.
TEST_F(WaysTest, ResettingTheLinksKeepsEachGatesLinkAndLinksTheGatesWithoutOneTwoFramesLater) {
  InstallMesh(false);  // two islands
  MapTransferGate* linked = MapTransferGate::FromCopyRow({-12, 0, 0, 12, 0, 0, 90});
  // Runs parallel to the first gate, 5 units along z, so removing its link leaves the first
  // crossing untouched.
  MapTransferGate* unlinked = MapTransferGate::FromCopyRow({-12, 0, 5, 12, 0, 5, 90});
  ASSERT_TRUE(linked && unlinked);
  unlinked->RemoveLink();
  StepFrames(2);  // the work items are applied between frames
  const uint32_t link = linked->link;
  ASSERT_NE(link, 0u);
  ASSERT_EQ(unlinked->link, 0u);
  site_->ResetLinks();
  for (int frame = 0; frame < 2; ++frame) {
    Step();
    // The same id, not just some link: dropping and recreating it would leave a moment in which
    // the path below fails.
    EXPECT_EQ(linked->link, link) << "frame " << frame;
    engine::NavPath path;
    ASSERT_TRUE(engine::NavMesh::active()->CalculatePath({-25, 0, 0}, {25, 0, 0}, -1, &path));
    EXPECT_EQ(path.status, engine::NavPathStatus::Complete) << "frame " << frame;
  }
  StepFrames(2);
  EXPECT_EQ(linked->link, link);
  EXPECT_NE(unlinked->link, 0u);
  // A nonzero id could be stale, so the link is also looked up in the registry.
  EXPECT_NE(engine::NavRuntimeLinks::Find(unlinked->link), nullptr);
}

// --- Rooms --------------------------------------------------------------------------

class RoomsTest : public WaysTest {
 protected:
  void SetUp() override {
    WaysTest::SetUp();
    if (HasFatalFailure()) return;
    // The sample package's rooms on map 3: the hall (1, model "hall", view
    // at x 20) and the study nested in it (2, "study", x 30).
    // Their models come from the package's "rooms", open with the package.
    Config::ConfigManager::Load<Config::RoomData>(false);
    site_->CreateRooms(kRoomMap);
  }
  void TearDown() override {
    // Cleared before the base teardown, because the room table is static as well.
    Config::RoomData::RoomDataConfigDic.Clear();
    WaysTest::TearDown();
  }
  static constexpr int32_t kRoomMap = 3;
  // The follow camera's view is locked at a room's camera place `at`
  // (facing the rooms' shared angles 0, 0, 0).
  static bool LockedAt(engine::Vector3 at) {
    ThirdCamera* camera = ThirdCamera::Instance.get();
    return camera && camera->_lockView && camera->_lockOffPos == at && camera->_lockAngle == engine::Vector3{};
  }
  // Asks only whether the view is locked, for moments when the place does not matter.
  static bool Locked() {
    ThirdCamera* camera = ThirdCamera::Instance.get();
    return camera && camera->_lockView;
  }
  // Entry gates and exits share one list. The two rooms give 2 entries, and each level entered
  // adds one exit.
  size_t Gates() const { return site_->transferGates.size(); }
};

// Follows one visit: outdoors, hall, study, hall, outdoors. RoomID is set to the destination
// before every EnterRoom or OutRoom call, since OutRoom has to tell a step into the parent room
// from a step outdoors.
TEST_F(RoomsTest, EnteringShowsLocksAndOpensTheWayOutAndLeavingOutdoorsUndoesIt) {
  // Outdoors it is turning to rain.
  auto* sky = engine::SceneObject::Create("sky")->AddComponent<engine::SkyWeather>();
  auto rain = sky->AddWeatherType({"rain", "", 1, 0, 0.8f});
  // With 30 s the change to rain is still under way when the hall is entered, so finding it
  // finished afterwards shows that the return completes it.
  sky->SetWeatherTransitionSeconds(30);
  sky->ChangeWeather(rain);
  ASSERT_TRUE(sky->isTransitioning());
  const size_t entries = Gates();
  EXPECT_EQ(entries, 2u);
  MapRoom* hall = site_->GetMapRoom(1);
  MapRoom* study = site_->GetMapRoom(2);
  // A nonzero value first, so that the zero read after entering is the room's doing.
  engine::ShaderGlobals::SetFloat("_SnowStrength", 0.5f);
  me_->RoomID = 1;
  hall->EnterRoom(false);
  EXPECT_FALSE(sky->gameObject()->activeSelf()) << "no sky or weather indoors";
  EXPECT_FLOAT_EQ(engine::ShaderGlobals::GetFloat("_SnowStrength"), 0) << "nor its snow";
  ASSERT_NE(ThirdCamera::Instance.get(), nullptr);
  EXPECT_FALSE(Locked()) << "the view locks once the model is there";
  ASSERT_TRUE(Pump([&] { return hall->ModelShown(); }));
  EXPECT_TRUE(LockedAt({20, 0, 0}));
  EXPECT_EQ(Gates(), entries + 1);
  // Into the nested room and back into the hall: the exits stay.
  me_->RoomID = 2;
  study->EnterRoom(false);
  ASSERT_TRUE(Pump([&] { return study->ModelShown(); }));
  EXPECT_EQ(Gates(), entries + 2);
  EXPECT_TRUE(LockedAt({30, 0, 0}));
  me_->RoomID = 1;
  // RoomID is already 1 here, so the player is still indoors and the lock must hold.
  study->OutRoom();
  EXPECT_TRUE(Locked()) << "leaving a nested room keeps the view locked";
  hall->EnterRoom(false);
  EXPECT_FALSE(study->ModelShown());
  // Entering the hall a second time adds no second exit: 2 entries and 2 exits remain, 4 gates.
  EXPECT_EQ(Gates(), entries + 2);
  // No waiting this time, as the hall's model was loaded on the first visit.
  EXPECT_TRUE(LockedAt({20, 0, 0}));
  // Outdoors: the tree's exits go, the camera and sky return.
  me_->RoomID = 0;
  // Leaving the outermost room also removes the nested study's exit, taking the count from 4 back
  // to 2.
  hall->OutRoom();
  EXPECT_EQ(Gates(), entries);
  EXPECT_FALSE(Locked());
  // The sky is back with its rain, at full strength at once.
  EXPECT_TRUE(sky->gameObject()->activeSelf());
  EXPECT_EQ(sky->currentWeatherName(), "rain");
  EXPECT_FALSE(sky->isTransitioning());
  EXPECT_FLOAT_EQ(sky->rainSoundParameter(), 1);
  EXPECT_FLOAT_EQ(sky->wetnessStrength(), 0.8f);
  engine::DestroyImmediate(sky->gameObject());
}

TEST_F(RoomsTest, ABornPlayerGetsTheExitsOfEveryLevelAndTheBornPositionClearsThem) {
  const size_t entries = Gates();
  // Without a sky system the snow and wet looks are left as they are.
  if (engine::SkyWeather* sky = engine::SkyWeather::instance()) engine::DestroyImmediate(sky->gameObject());
  ASSERT_EQ(engine::SkyWeather::instance(), nullptr);
  engine::ShaderGlobals::SetFloat("_SnowStrength", 0.5f);
  engine::ShaderGlobals::SetFloat("_WetnessStrength", 0.25f);
  me_->RoomID = 2;
  // The player appears in the study without having entered the hall, so both exits have to be made
  // in one call: 2 gates become 4.
  site_->GetMapRoom(2)->EnterRoom(true);
  EXPECT_FLOAT_EQ(engine::ShaderGlobals::GetFloat("_SnowStrength"), 0.5f);
  EXPECT_FLOAT_EQ(engine::ShaderGlobals::GetFloat("_WetnessStrength"), 0.25f);
  EXPECT_EQ(Gates(), entries + 2);
  site_->GetMapRoom(2)->ToBornPos();
  EXPECT_EQ(Gates(), entries);
}

// --- Gear ---------------------------------------------------------------------------

class GearTest : public WaysTest {
 protected:
  // The sample package's gear of dungeon 9001, placed as the map scene
  // places a dungeon's scene objects.
  engine::SceneObject* PackageGear(const char* name) {
    // The gear is instantiated once and later calls search that same copy, so two pieces fetched
    // by one test belong together.
    if (!gear_) {
      auto tmpl = std::dynamic_pointer_cast<engine::SceneObjectTemplate>(
          BundleLoader::LoadAssetSync("sceneobj", "sample_copy_9001", engine::AssetKind::SceneObjectTemplate));
      // A missing template gives null, which the tests assert on before using the object.
      if (!tmpl) return nullptr;
      gear_ = engine::Instantiate(*tmpl);
    }
    return gear_->Find(name);
  }
  engine::SceneObject* gear_ = nullptr;
  std::vector<Pb::Map_SetFbGearData> GearSends() const {
    return server_->ReceivedAs<Pb::Map_SetFbGearData>(ClientType::Map, PbID::Message::MapSetFbGearData);
  }
};

TEST_F(GearTest, ADoorToldOpenTwiceOpensOnceAndFreesItsWayAtItsOpenState) {
  engine::SceneObject* door = PackageGear("door");  // off at (-20, 0, -20)
  ASSERT_NE(door, nullptr);
  auto* link = door->GetComponent<FakeLink>();
  auto* gear = door->GetComponent<MapAutoDoor>();
  ASSERT_TRUE(link && gear);
  EXPECT_EQ(gear->doorId, 4);
  Messenger::Broadcast(MapScene::kGearChangedEvent, int32_t{4}, true);
  Messenger::Broadcast(MapScene::kGearChangedEvent, int32_t{4}, true);
  // A notice for another id must leave door 4 as it is; if taken, it would start closing.
  Messenger::Broadcast(MapScene::kGearChangedEvent, int32_t{5}, false);
  EXPECT_EQ(gear->openRuns, 1);
  // While the door is still opening its link blocks the way. It is released only when the open
  // state is reached.
  EXPECT_TRUE(link->enabled());
  StepFrames(20);
  EXPECT_FALSE(door->activeSelf());
  EXPECT_FALSE(link->enabled());
  Messenger::Broadcast(MapScene::kGearChangedEvent, int32_t{4}, false);
  StepFrames(20);
  EXPECT_EQ(gear->closeRuns, 1);
  EXPECT_TRUE(door->activeSelf());
  EXPECT_TRUE(link->enabled());
}

TEST_F(GearTest, AShownLightWallBlocksPathsAndAHiddenOneDoesNot) {
  engine::SceneObject* wall = PackageGear("wall");  // 4 wide, 200 long, at the origin
  ASSERT_NE(wall, nullptr);
  ASSERT_EQ(wall->GetComponent<MapLightWall>()->wallId, 9);
  auto straight = [] {
    engine::NavPath path;
    // The return value is not used; a partial path also counts as blocked, so only the status
    // decides.
    engine::NavMesh::active()->CalculatePath({-20, 0, 0}, {20, 0, 0}, -1, &path);
    return path.status == engine::NavPathStatus::Complete;
  };
  EXPECT_FALSE(straight()) << "shown: the wall cuts the square in two";
  Messenger::Broadcast(MapScene::kGearChangedEvent, int32_t{9}, true);
  // Checked without a frame in between: a wall, unlike the door, hides as soon as its notice
  // arrives.
  EXPECT_FALSE(wall->activeSelf());
  EXPECT_TRUE(straight());
  Messenger::Broadcast(MapScene::kGearChangedEvent, int32_t{9}, false);
  EXPECT_FALSE(straight());

  // Until its first notice a wall keeps its own colliders and its link's
  // configured switch; the notice that shows it takes the colliders and
  // turns the link on.
  auto* other = engine::SceneObject::Create("wall2");
  other->SetPosition({60, 0, 60});
  other->AddComponent<engine::BoxCollider>();
  auto* link = other->AddComponent<FakeLink>();
  // Switched off beforehand, so that finding it on at the end shows that the notice did it.
  link->SetEnabled(false);
  other->AddComponent<MapLightWall>()->wallId = 11;
  EXPECT_NE(other->GetComponent<engine::BoxCollider>(), nullptr);
  EXPECT_FALSE(link->enabled());
  // True hides the wall and false shows it, so the pair makes a full round before the colliders
  // are checked.
  Messenger::Broadcast(MapScene::kGearChangedEvent, int32_t{11}, true);
  Messenger::Broadcast(MapScene::kGearChangedEvent, int32_t{11}, false);
  Step();
  EXPECT_TRUE(other->activeSelf());
  EXPECT_EQ(other->GetComponent<engine::BoxCollider>(), nullptr);
  EXPECT_TRUE(link->enabled());
}

// Neither trigger is used up: a second entry and a kill beyond the required count send their
// request again.
TEST_F(GearTest, TriggersAskForTheirGearOnEveryEntryAndEveryCompletingKill) {
  // Kills {5, 6} counted {2, 1} clear wall 12; the area at (30, 0, 30), away
  // from the player, closes door 3 when any player enters it.
  ASSERT_TRUE(PackageGear("kill") && PackageGear("area"));
  auto* kill = PackageGear("kill")->GetComponent<MapTrigger>();
  auto* area = PackageGear("area")->GetComponent<MapTrigger>();
  ASSERT_TRUE(kill && area);
  EXPECT_EQ(kill->triggerType, MapTrigger::TriggerType::KillMonsters);
  EXPECT_EQ(area->triggerType, MapTrigger::TriggerType::GoGivenArea);
  Step();  // they start
  // Another player walking into the area asks as well.
  Pb::WorldMap_RoleData other;
  other.set_id(55);
  other.set_sex(1);
  Player* stranger = CharacterManager::Singleton().AddPlayer(other);
  ASSERT_TRUE(stranger && stranger->gameObject()->GetComponent<engine::CapsuleCollider>());
  area->OnTriggerEnter(stranger->gameObject()->GetComponent<engine::CapsuleCollider>());
  // One kill of each kind: 6 has its single kill, 5 has one of two, so nothing is sent yet.
  for (int32_t mine : {5, 6}) Messenger::Broadcast(CharacterManager::kMapMonsterKilledEvent, mine);
  EXPECT_EQ(kill->nowKillMonsters.size(), 2u);
  Messenger::Broadcast(CharacterManager::kMapMonsterKilledEvent, int32_t{5});  // completes both counts
  Messenger::Broadcast(CharacterManager::kMapMonsterKilledEvent, int32_t{6});  // and again on a later kill
  area->OnTriggerEnter(MyCapsule());
  // Four requests are due: the stranger's entry, the completing kill, the kill after it, and the
  // player's own entry. They are checked below in that order.
  Pump([&] { return GearSends().size() == 4; });
  ASSERT_EQ(GearSends().size(), 4u) << "kills " << kill->nowKillMonsters[5] << "," << kill->nowKillMonsters[6];
  const auto sent = GearSends();
  // The map goes from gear id to wanted state: false closes door 3, true clears wall 12.
  EXPECT_FALSE(sent[0].geardata().at(3));
  EXPECT_TRUE(sent[1].geardata().at(12));
  EXPECT_TRUE(sent[2].geardata().at(12));
  EXPECT_FALSE(sent[3].geardata().at(3));
}

TEST_F(GearTest, ABlockingLinkPushesBeyondItsNearEndWithATipAtMostEveryThreeSecondsOffTheGlobalMap) {
  // The last tip counts from time 0: within the first 3 s a contact pushes
  // without a tip.
  auto* object = engine::SceneObject::Create("link");
  object->SetPosition({5, 0, 5});
  object->AddComponent<engine::NavMeshLink>();
  auto* link = object->AddComponent<FakeLink>();
  EXPECT_EQ(object->GetComponent<engine::NavMeshLink>(), nullptr) << "the link's way is its capsules' to block";
  EXPECT_NEAR(Vector3::Distance(link->collider1pos, {5, 0, 3.5f}), 0, 1e-4f);
  Scene()->mapConfig->map_type = 2;
  const size_t tips = TipTexts().size();
  me_->SetPositionNow({5, 0, 5});
  link->OnTriggerEnter(MyCapsule());
  // The ends lie 1.5 units either side of the link's centre at z 5, and the push adds 0.7. From
  // the centre the player goes to the first end: 3.5 - 0.7 = 2.8.
  EXPECT_NEAR(me_->position().z, 3.5f - 0.7f, 1e-3f);
  Step();
  me_->SetPositionNow({5, 0, 6});
  link->OnTriggerEnter(MyCapsule());
  // From z 6 the end at 6.5 is nearer, so the push goes the other way, to 7.2.
  EXPECT_NEAR(me_->position().z, 6.5f + 0.7f, 1e-3f);
  Step();
  // Guards the next check: past 3 s a tip would be allowed and the count could differ.
  ASSERT_LT(engine::Time::time(), 3);
  EXPECT_EQ(TipTexts().size(), tips);
  // 95 frames are a little over 3 s, enough for the next tip.
  StepFrames(95);
  link->OnTriggerEnter(MyCapsule());
  // The second contact comes at the same time as the first and must not add a tip.
  link->OnTriggerEnter(MyCapsule());
  Step();
  EXPECT_EQ(TipTexts().size(), tips + 1);
  StepFrames(95);
  link->OnTriggerEnter(MyCapsule());
  Step();
  EXPECT_EQ(TipTexts().size(), tips + 2);
  Scene()->mapConfig->map_type = 1;
  // Waits out the interval again, so that the missing tip is due to the map type and not to the
  // timer.
  StepFrames(95);
  const size_t before = TipTexts().size();
  link->OnTriggerEnter(MyCapsule());
  Step();
  EXPECT_EQ(TipTexts().size(), before) << "no tip on the global map";
}

}  // namespace
}  // namespace maptest
