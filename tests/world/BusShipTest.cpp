// Bus stations and quays: the station volume and its window, the bus ride's
// show and transfer, the ferry wait and the ship ride.

#include <gtest/gtest.h>

#include "TravelSupport.h"
#include "actors/Player.h"
#include "engine/core/Time.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/system/LayerMask.h"
#include "engine/ui/Text.h"
#include "actors/ThirdCamera.h"
#include "boot/main/Main.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "protocol/ids/MapIds.h"
#include "ui/popups/WinBlackTransitionMask.h"
#include "ui/windows/WindowManager.h"
#include "world/MapBusStation.h"
#include "world/MapPath.h"
#include "world/MapScene.h"
#include "world/MapShip.h"
#include "world/WinJoyStick.h"
#include "model/User.h"
#include "model/Team.h"
#include "world/WinMinMap.h"
#include "tables/ConfigManager.h"
#include "world/OwnDramas.h"
#include "tables/MapTables.h"
#include "support/WindowProbes.h"
#include "ui/windows/WindowFiles.h"

namespace maptest {
namespace {

using engine::Vector3;

// Follows bus and ferry journeys from the station volume or the quay window to the server transfer
// or the boarding drama. Stops from the sample tables go to a station trigger or straight to
// MapTransferBusShip, a singleton that keeps the running ride between frames, while the tests
// watch windows, camera, HUD calls and server messages. The current city, the ship times and the
// player's move type are shared state set by hand, and they must be in place before the call that
// depends on them. For a ferry, the ship times are filled first, and kShipInfosEvent is broadcast
// once the waiting window is open.
class BusShipTest : public TravelFixture {
 protected:
  void SetUp() override {
    TravelFixture::SetUp();
    if (HasFatalFailure()) return;
    // The sample package's stations and quays: buses 11 (city 1), 12 (city
    // 2) and 13 (city 3, which has no row); quays 22 and 21 (city 1, as near
    // as each other), 23 (city 2) and 24 (city 4, no ship time); city 2's
    // point at (40, 0, 40).
    Config::ConfigManager::Load<Config::TeleportData>(false);
    Config::ConfigManager::Load<Config::CityData>(false);
    for (int32_t id : {11, 12, 13, 21, 22, 23, 24}) ASSERT_TRUE(Stop(id)) << id;
    ASSERT_TRUE(Config::CityData::GetCityData(2));
    // City 3 must stay without a row: the walk to a station's own boarding point is tested through
    // it.
    ASSERT_FALSE(Config::CityData::GetCityData(3));
    Scene()->nowCityId = 1;
    // Created after the tables are loaded and told to watch the ship drama alone, which is how
    // boarding is detected.
    dramas_ = std::make_unique<OwnDramas>(std::vector<int32_t>{MapPath::shipDramaId});
  }
  void TearDown() override {
    dramas_.reset();
    Config::TeleportData::TeleportDataConfigDic.Clear();
    // Stops are kept in two static tables, by id and by city and type. Both are cleared, or one
    // would still hand out rows the other no longer has.
    Config::TeleportData::_teleportsByCityAndType.Clear();
    Config::CityData::CityDataConfigDic.Clear();
    TravelFixture::TearDown();
  }
  static std::shared_ptr<Config::TeleportData> Stop(int32_t id) { return Config::TeleportData::GetTeleportData(id); }
  // The tests pass this capsule to OnTriggerEnter themselves, so no physics contact is needed to
  // enter a station.
  engine::Collider* MyCapsule() { return me_->gameObject()->GetComponent<engine::CapsuleCollider>(); }
  BusStationTrigger* Station(int32_t id) {
    // The cast is unchecked, so the current scene has to be a MainMapScene. The new trigger is the
    // last entry of busStations, and the caller only borrows the pointer.
    auto* main = static_cast<MainMapScene*>(Scene());
    main->CreatBusStationTrigger(Stop(id));
    return main->busStations.back().get();
  }
  // Null while no such window exists, which the tests use as the sign that it is closed.
  template <class W>
  W* Window() { return WindowManager::Instance()->GetWindow<W>(); }
  std::vector<Pb::Unit_Transfer> Transfers() const {
    return server_->ReceivedAs<Pb::Unit_Transfer>(ClientType::Map, PbID::Message::MapRoleTransfer);
  }
  // The own player walks to `target` (on the ground plane).
  bool WalksTo(Vector3 target) const {
    const FirstControl* control = me_->m_ftControl.get();
    // A destination may be left over from an earlier walk, so it counts only while auto-pathing is
    // active.
    if (!control || control->NowMoveType != FirstControl::MoveType::AutoPathMove) return false;
    // Height is dropped on both sides and 0.3 is allowed for path rounding: a destination of
    // (40.2, 5, 40) is 0.2 from (40, 0, 40) and matches.
    return Vector3::Distance({control->destination.x, 0, control->destination.z}, {target.x, 0, target.z}) < 0.3f;
  }
  static bool JoyStickShown() {
    // A joystick that was never created counts as hidden.
    WinJoyStick* joystick = WinJoyStick::Instance.get();
    return joystick && joystick->gameObject()->activeSelf();
  }
  // The follow camera shows the bus station (it moves on its own).
  static bool CameraOnTheBus() {
    ThirdCamera* camera = ThirdCamera::Instance.get();
    return camera && camera->IsAutoMove;
  }
  // The ferry's drama was started (boarding).
  bool Dramas27() const { return dramas_->Count(MapPath::shipDramaId) > 0; }
  std::unique_ptr<OwnDramas> dramas_;
};

TEST_F(BusShipTest, AStationOpensItsWindowForTheStickOnlyAndAChoiceWalksToTheCityPoint) {
  BusStationTrigger* station = Station(11);
  EXPECT_EQ(station->gameObject()->position(), (Vector3{5, 0, 5}));
  // Two refusals are set up in a row, first auto-pathing, then following the captain, and the
  // single wait below covers both.
  me_->m_ftControl->NowMoveType = FirstControl::MoveType::AutoPathMove;
  station->OnTriggerEnter(MyCapsule());
  // Following the captain is the own record's state in the team model.
  auto team = std::make_shared<Model::TeamInfo>(nullptr);
  team->TeamID = 5;
  team->CaptainID = 30;
  auto own = std::make_shared<Model::TeamInfo::TeamMember>();
  own->TeammateID = kRoleId;
  own->TeammateFollowState = 2;
  team->RecordTeammateSimpleInforDic[kRoleId] = own;
  Model::User::Me->m_TeamInfoData = team;
  // Back on the stick, so that only the follow state can be what refuses the second entry.
  me_->m_ftControl->NowMoveType = FirstControl::MoveType::JoyStickMove;
  station->OnTriggerEnter(MyCapsule());
  StepFrames(5);
  EXPECT_EQ(Window<WinBusStation>(), nullptr) << "auto-pathing or following: no window";
  // The team's dictionary holds this same object, so the change is seen without storing the record
  // again.
  own->TeammateFollowState = 1;
  // A camp battle refuses with its tip.
  me_->isInCampBattle = true;
  station->OnTriggerEnter(MyCapsule());
  StepFrames(5);
  EXPECT_EQ(Window<WinBusStation>(), nullptr) << "in a camp battle: no window";
  ASSERT_FALSE(TipTexts().empty());
  // A missing window alone could not be told apart from the two refusals before, so the tip's id
  // is checked as well.
  EXPECT_NE(TipTexts().back().find("-1005500"), std::string::npos) << TipTexts().back();
  me_->isInCampBattle = false;
  station->OnTriggerEnter(MyCapsule());
  ASSERT_TRUE(Pump([&] { return Window<WinBusStation>() != nullptr; }));
  WinBusStation* win = Window<WinBusStation>();
  EXPECT_EQ(win->_currentBusStationName->text(), "stop11");
  engine::SceneObject* group = win->_busStationGroup.get();
  // Three bus stops are loaded, and the one the player stands at is left out, which leaves 12 and
  // 13.
  ASSERT_EQ(group->childCount(), 2);
  EXPECT_EQ(group->GetChild(0)->name(), "stop12");
  // The window's own object closes it (a close button); a row is a common
  // button.
  using Kind = UIPointerEventTrigger::UIType;
  EXPECT_EQ(engine::testing::ClickKinds(win->gameObject()), std::vector<Kind>{Kind::UICloseButton});
  EXPECT_EQ(engine::testing::ClickKinds(group->GetChild(0)), std::vector<Kind>{Kind::CommonButton});
  // Stop 12 belongs to city 2, so the walk goes to that city's point and not to the stop itself.
  group->GetChild(0)->GetComponent<WinBusStationSingle>()->ClickBusStation();
  EXPECT_TRUE(WalksTo({40, 0, 40})) << "to the city's point";
  // The choice resets the flag, and the next entry opens the window again.
  EXPECT_FALSE(station->_isTrigger);
  // Back on the stick, into the station again.
  me_->m_ftControl->NowMoveType = FirstControl::MoveType::JoyStickMove;
  station->OnTriggerEnter(MyCapsule());
  // The window from the first choice may still be closing and be found by GetWindow, so the wait
  // skips it. A click on it would test the wrong window.
  ASSERT_TRUE(Pump([&] { return Window<WinBusStation>() != nullptr && !Window<WinBusStation>()->closedOrClosing; }));
  // The second row is stop 13, whose city 3 has no row.
  Window<WinBusStation>()->_busStationGroup->GetChild(1)->GetComponent<WinBusStationSingle>()->ClickBusStation();
  EXPECT_TRUE(WalksTo({60, 0, 60})) << "no city row: the station's boarding point";
}

// The station asks only for the tag of what walks in, and the own
// player's state.
TEST_F(BusShipTest, AColliderTaggedPlayerOpensTheStationWindow) {
  BusStationTrigger* station = Station(11);
  // The move type is read from the own player even though another object walks in, so it has to
  // allow the window.
  me_->m_ftControl->NowMoveType = FirstControl::MoveType::JoyStickMove;
  engine::SceneObject* walker = engine::SceneObject::Create("walker");
  auto* capsule = walker->AddComponent<engine::CapsuleCollider>();
  station->OnTriggerEnter(capsule);
  StepFrames(5);
  EXPECT_EQ(Window<WinBusStation>(), nullptr) << "untagged: no window";
  // The tag is the only thing changed between the two entries, so it alone decides the outcome.
  walker->SetTag("Player");
  station->OnTriggerEnter(capsule);
  EXPECT_TRUE(Pump([&] { return Window<WinBusStation>() != nullptr; }));
  // The walker was created by this test, so the test also removes it.
  engine::DestroyImmediate(walker);
}

TEST_F(BusShipTest, TheQuayWindowListsTheOtherCitiesQuaysAsCommonButtonsAndClosesOnItsOwnObject) {
  WindowManager::Instance()->CreateWindow(BundlePath::teleport_ui, MainWinFile::BusStation, "WinShip")->Open();
  // The rows may appear later than the window. Waiting for at least one also keeps the loop below
  // from passing on an empty list.
  ASSERT_TRUE(Pump([&] {
    WinShip* win = Window<WinShip>();
    return win && win->_shipGroup && win->_shipGroup->childCount() > 0;
  }));
  WinShip* win = Window<WinShip>();
  using Kind = UIPointerEventTrigger::UIType;
  EXPECT_EQ(engine::testing::ClickKinds(win->gameObject()), std::vector<Kind>{Kind::UICloseButton});
  engine::SceneObject* group = win->_shipGroup.get();
  for (int i = 0; i < group->childCount(); ++i) {
    SCOPED_TRACE(group->GetChild(i)->name());
    EXPECT_EQ(engine::testing::ClickKinds(group->GetChild(i)), std::vector<Kind>{Kind::CommonButton});
  }
}

TEST_F(BusShipTest, ABusHopShowsTheBusThreeSecondsMasksTransfersAndGivesTheHudBackASecondAfterTheMask) {
  Station(11);
  // The HUD's mini map, which the end of the show looks for.
  auto* miniMap = engine::SceneObject::Create("MinMap")->AddComponent<WinMinMap>();
  bool carried = false;
  const double start = engine::Time::time();
  ASSERT_TRUE(JoyStickShown());
  ASSERT_FALSE(CameraOnTheBus());
  // Drops calls recorded earlier, so a match below can only come from this ride.
  WinHome::calls.clear();
  MapTransferBusShip::Singleton().BusOrShipTransfer(Stop(11), Stop(12), [&] { carried = true; });
  // No frame has run since the call: camera, HUD and joystick have to switch inside
  // BusOrShipTransfer.
  EXPECT_TRUE(CameraOnTheBus());
  EXPECT_TRUE(WinHome::Called("ControlHomeActive 0 0"));
  EXPECT_FALSE(JoyStickShown());
  double masked = -1, sent = -1, back = -1;
  // Each moment is recorded at its first sighting only. The loop ends when all three are known, or
  // after 180 steps, and a moment never seen stays at -1 and fails its check.
  for (int i = 0; i < 180 && (masked < 0 || sent < 0 || back < 0); ++i) {
    StepAtRest();
    const double t = engine::Time::time() - start;
    if (masked < 0 && Window<WinBlackTransitionMask>()) masked = t;
    if (sent < 0 && !Transfers().empty()) sent = t;
    if (back < 0 && WinHome::Called("ControlHomeActive 1 0")) back = t;
  }
  EXPECT_NEAR(masked, 3, 0.1);
  // The mask comes at about 3 seconds and the HUD one second later, at about 4.
  EXPECT_NEAR(back, 4, 0.1);
  EXPECT_TRUE(JoyStickShown());
  EXPECT_FALSE(CameraOnTheBus());
  // The request goes out 0.6 seconds after the mask at the earliest, with 0.05 allowed for frame
  // steps: a mask seen at 3.0 means nothing before 3.55.
  EXPECT_GE(sent, masked + 0.6 - 0.05);
  // The transfer goes to stop 12 at x 50, not to the city point at x 40 that a walk from the
  // station window heads for.
  EXPECT_NEAR(Transfers()[0].pos().x(), 50, 0.01f);
  ASSERT_TRUE(Pump([&] { return carried; }));

  // Without the mini map the show ends with the bus's station view and the
  // HUD and joystick still hidden, until the next ride.
  engine::DestroyImmediate(miniMap->gameObject());
  carried = false;
  WinHome::calls.clear();
  MapTransferBusShip::Singleton().BusOrShipTransfer(Stop(11), Stop(12), [&] { carried = true; });
  // The journey itself does not depend on the mini map, so the callback still comes.
  ASSERT_TRUE(Pump([&] { return carried; }));
  // Leaves time for the HUD to return, so that its absence below means something.
  for (int i = 0; i < 60; ++i) StepAtRest();
  EXPECT_TRUE(CameraOnTheBus());
  EXPECT_FALSE(JoyStickShown());
  EXPECT_FALSE(WinHome::Called("ControlHomeActive 1 0"));
}

TEST_F(BusShipTest, ARefusedHopWaitsForItsTransferAndANewRideReplacesARunningOne) {
  Station(11);
  // The server turns the request down, so no transfer reaches the player and the ride has nothing
  // to finish on.
  ride_->RefuseTransfers(true);
  int first = 0, second = 0;
  MapTransferBusShip::Singleton().BusOrShipTransfer(Stop(11), Stop(12), [&] { ++first; });
  StepFrames(600);  // show, mask, request, and more than 10 s of silence
  EXPECT_EQ(first, 0) << "a refused transfer does not continue the journey";
  EXPECT_TRUE(MapTransferBusShip::Singleton().Running());
  // The ride still waits for its transfer: the next one carries it on.
  Messenger::Broadcast(Player::kTransferDoneEvent, Vector3{50, 0, 50});
  // The callback runs inside the broadcast, with no frame in between.
  EXPECT_EQ(first, 1);
  first = 0;
  // A ride started during another: only the second one continues.
  ride_->RefuseTransfers(false);
  MapTransferBusShip::Singleton().BusOrShipTransfer(Stop(11), Stop(12), [&] { ++first; });
  StepFrames(10);
  auto none = std::make_shared<Config::TeleportData>();
  // Replaces the first ride after 10 frames, while its show is still running. A starting stop with
  // nothing filled in still brings the ride to its callback.
  MapTransferBusShip::Singleton().BusOrShipTransfer(none, Stop(12), [&] { ++second; });
  ASSERT_TRUE(Pump([&] { return second == 1; }));
  // Gives the replaced ride time to call back if it were still alive.
  StepFrames(150);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

// A time kept from an earlier answer that has passed since boards at once.
TEST_F(BusShipTest, TheFerryWaitBoardsAShipDueWithinASecondAndCountsALaterOne) {
  struct Case {
    int64_t inMs;
    bool boardsAtOnce;
    bool boardsLater = true;
  };
  // 800 ms is under a second and boards on the event, 1500 ms counts down first, and -2000 ms is a
  // departure already past, which boards as well.
  for (const Case& c : {Case{800, true}, Case{1500, false}, Case{-2000, true}}) {
    SCOPED_TRACE(c.inMs);
    // The drama of the previous case is ended before the count is cleared. With an old count left,
    // Dramas27 would be true before anything boards.
    OwnDramas::EndOwnDrama();
    dramas_->Clear();
    Scene()->mapShipTimes.clear();
    // Ship times are in milliseconds and the server time is in seconds, hence the factor: 100 s
    // with 800 ms to go is stored as 100800.
    Scene()->mapShipTimes[21] = static_cast<int64_t>(Main::ServerTime() * 1000) + c.inMs;
    MapTransferBusShip::Singleton().BusOrShipTransfer(Stop(21), Stop(23), {});
    ASSERT_TRUE(Pump([&] { return Window<WinSailingFerries>() != nullptr; }));
    Step();  // the window starts
    WinSailingFerries* win = Window<WinSailingFerries>();
    // Quays 21 and 22 are equally far away, and 21 wins. The ship time above is stored under that
    // same id.
    EXPECT_EQ(win->quayPos, (Vector3{0, 0, -10})) << "equal distances: the smaller id";
    EXPECT_EQ(engine::testing::ClickKinds(win->_quit_Btn.get()),
              std::vector<UIPointerEventTrigger::UIType>{UIPointerEventTrigger::UIType::CommonButton});
    // The response is empty, so the wait can only take its time from mapShipTimes.
    Messenger::Broadcast(MapScene::kShipInfosEvent, Pb::Map_GetShipInfos_Response{});
    Step();
    EXPECT_EQ(Dramas27(), c.boardsAtOnce);
    if (!c.boardsLater) {
      StepFrames(90);
      EXPECT_FALSE(Dramas27());
      win->ClickQuit();
      StepFrames(5);
      continue;
    }
    if (!c.boardsAtOnce) {
      // Only the 1500 ms case comes here: the remaining time is on display before the ship boards.
      EXPECT_FALSE(win->_timeText->text().empty());
      ASSERT_TRUE(Pump([&] { return Dramas27(); }, 90));
    }
    // Quitting after boarding does nothing.
    const size_t tips = TipTexts().size();
    // The window may already be gone after boarding, so the click is made only if it is still
    // there. No new tip may appear either way.
    if (WinSailingFerries* still = Window<WinSailingFerries>()) still->ClickQuit();
    EXPECT_EQ(TipTexts().size(), tips);
    StepFrames(5);
    EXPECT_EQ(Window<WinSailingFerries>(), nullptr);
  }
}

TEST_F(BusShipTest, WalkingAwayEndsACountdownAndAQuayWithoutATimeWaitsUntilQuit) {
  Scene()->nowCityId = 4;
  me_->SetPositionNow({0, 0, 0});
  MapTransferBusShip::Singleton().BusOrShipTransfer(Stop(24), Stop(23), {});
  ASSERT_TRUE(Pump([&] { return Window<WinSailingFerries>() != nullptr; }));
  Messenger::Broadcast(MapScene::kShipInfosEvent, Pb::Map_GetShipInfos_Response{});
  // Long enough for a boarding to show, if a missing time were taken as a ship that is due.
  StepFrames(60);
  EXPECT_FALSE(Dramas27()) << "no ship time: no countdown, no boarding";
  EXPECT_TRUE(Window<WinSailingFerries>()->_timeText->text().empty());
  // 20 units would end a running countdown, whose limit is 15, but without a ship time the
  // distance does not matter.
  me_->SetPositionNow({20, 0, 0});
  StepFrames(3);
  ASSERT_NE(Window<WinSailingFerries>(), nullptr) << "no countdown: the wait lasts until quit";
  Window<WinSailingFerries>()->ClickQuit();
  StepFrames(5);
  ASSERT_EQ(Window<WinSailingFerries>(), nullptr);

  // With a ship a minute away: 15 from the quay keeps the wait, more ends it.
  me_->SetPositionNow({0, 0, 0});
  // A minute ahead, so the countdown cannot run out during the few frames below and only the
  // distance can end the wait.
  Scene()->mapShipTimes[24] = static_cast<int64_t>(Main::ServerTime() * 1000) + 60000;
  MapTransferBusShip::Singleton().BusOrShipTransfer(Stop(24), Stop(23), {});
  ASSERT_TRUE(Pump([&] { return Window<WinSailingFerries>() != nullptr; }));
  Step();
  Messenger::Broadcast(MapScene::kShipInfosEvent, Pb::Map_GetShipInfos_Response{});
  StepFrames(3);
  EXPECT_FALSE(Window<WinSailingFerries>()->_timeText->text().empty());
  // The limit is inclusive: exactly 15 keeps the wait and 15.5 ends it.
  me_->SetPositionNow({15, 0, 0});
  StepFrames(3);
  ASSERT_NE(Window<WinSailingFerries>(), nullptr) << "15 away: still waiting";
  me_->SetPositionNow({15.5f, 0, 0});
  Step();
  const auto tips = TipTexts();
  ASSERT_FALSE(tips.empty());
  // The tip is already there after one frame, and the window gets three more to close.
  EXPECT_NE(tips.back().find("-300452"), std::string::npos) << tips.back();
  StepFrames(3);
  EXPECT_EQ(Window<WinSailingFerries>(), nullptr);
}

}  // namespace
}  // namespace maptest
