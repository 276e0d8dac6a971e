// Air-drop and transport-drop boxes: the dismount before the request, the
// 0.5-unit movement check, the two cancels, a battle, a second "Open" and a
// full bar that waits for the server.

#include <gtest/gtest.h>

#include "MapObjectsFixture.h"
#include "StandingBattle.h"
#include "actors/Npc.h"
#include "fixtures/gameserver/NpcScript.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "net/NetDataControllerManager.h"
#include "protocol/activity/airdrop.pb.h"
#include "protocol/ids/ActivityIds.h"
#include "protocol/ids/CampIds.h"
#include "protocol/ids/MapIds.h"
#include "protocol/map/map_feature_records.pb.h"
#include "protocol/map/map.pb.h"
#include "tables/ActivityTables.h"
#include "tables/NpcTables.h"
#include "protocol/activity/ExploreControllers.h"
#include "ui/windows/WindowManager.h"
#include "world/OpenAirDrop.h"
#include "world/WinChestProcess.h"

namespace maptest {
namespace {

using engine::Vector3;


// Drives OpenAirDrop on box NPCs pushed by a scripted map server, and checks what reaches the
// servers and when the progress bar opens and closes. A test gets a box from Box, passes it to
// Open, then runs frames until the request or the bar appears. Boxes of type 9 ask the game server
// with a carry-drop message, boxes of type 12 ask the map server with a broadcast action. Checks
// that something was not sent first give frames and messages time to pass, since an empty list
// right after the call proves nothing. The config tables are static, so they are filled before a
// test and cleared after it.
class BoxPickupTest : public MapObjectsFixture {
 protected:
  static constexpr int32_t kPickupSeconds = 3;
  void SetUp() override {
    MapObjectsFixture::SetUp();
    // A fatal failure in the base SetUp returns only from that function, so without this check the
    // code below would go on with a half-built fixture.
    if (HasFatalFailure()) return;
    npcs_ = std::make_unique<fixtures::NpcScript>(*map_);
    auto constants = std::make_shared<Config::AirDropConstant>();
    constants->id = 1;
    constants->collection_time = kPickupSeconds;
    Config::AirDropConstant::AirDropConstantDic.Set(1, constants);
    // Row ids are 900 plus the type, so 9 gives 909 and 12 gives 912. Box builds the same sum, so
    // a new type needs a row here first.
    for (int32_t type : {9, 12}) {
      auto row = std::make_shared<Config::NPCData>(900 + type);
      row->npc_type = type;
      row->height = 1;
      row->radius = 0.5f;
      row->npc_scale = {1, 1, 1};
      Config::NPCData::NPCDataConfigDic.Set(900 + type, row);
    }
    me_->SetPositionNow({0, 0, 0});
  }
  void TearDown() override {
    Config::AirDropConstant::AirDropConstantDic.Clear();
    Config::NPCData::NPCDataConfigDic.Clear();
    // The script was built on *map_, so it goes before the base fixture takes the map down.
    npcs_.reset();
    MapObjectsFixture::TearDown();
  }
  // A box NPC of `type` pushed by the map server 1 unit ahead.
  NPC* Box(int32_t type, int64_t mapId) {
    EXPECT_TRUE(npcs_->Create({fixtures::NpcScript::Npc(mapId, 900 + type, 0, 1)}));
    NPC* npc = nullptr;
    // The condition also assigns npc, so the last poll leaves the pointer that is returned. If the
    // NPC never arrives, the expectation fails and the result is null.
    EXPECT_TRUE(Pump([&] { return (npc = CharacterManager::Singleton().GetNpcById(CharacterManager::NpcKey(mapId))) != nullptr; }));
    return npc;
  }
  // The component is looked up after the call, so on a repeated open this returns the one still
  // attached to the box.
  OpenAirDrop* Open(NPC* npc) {
    OpenAirDrop::OpenBox(npc);
    return npc->gameObject()->GetComponent<OpenAirDrop>();
  }
  WinChestProcess* Bar() { return WindowManager::Instance()->GetWindow<WinChestProcess>(); }
  static NDCAirDrop* AirDrop() { return NetDataControllerManager::Singleton().GetModel<NDCAirDrop>(); }
  // Holds everything received since the last ClearReceived, so the counts add up over several
  // opens in one test.
  std::vector<Pb::AirDrop_CarryDrop> Carries() const {
    return server_->ReceivedAs<Pb::AirDrop_CarryDrop>(ClientType::Game, PbID::Message::AirDropCarryDrop);
  }
  std::vector<Pb::Unit_BroadcastAction> TransportDrops() const {
    return server_->ReceivedAs<Pb::Unit_BroadcastAction>(ClientType::Map, PbID::Message::MapCollectionTransDrop);
  }
  size_t CarryCancels() const {
    return server_->ReceivedAs<Pb::AirDrop_CancelCarryDrop>(ClientType::Game, PbID::Message::AirDropCancelCarryDrop).size();
  }
  std::unique_ptr<fixtures::NpcScript> npcs_;
};

TEST_F(BoxPickupTest, MountedTheRequestWaitsForTheDismount) {
  NPC* box = Box(9, 501);
  me_->Horse = kLandMount;
  ASSERT_TRUE(me_->RideOn());
  ASSERT_TRUE(Pump([&] { return me_->IsRideMount(); }));
  // Only what follows the opening of the box may count below.
  server_->ClearReceived();
  Open(box);
  // No frame has run the dismount's answer yet: the box asks for nothing.
  ASSERT_TRUE(fixtures::GameServer::WaitFor([&] { return !ride_->RideRequests().empty(); }, std::chrono::seconds(2)));
  Settle();
  // Request 0 is the dismount. Its answer takes effect only once frames run, so the player still
  // counts as mounted here.
  EXPECT_EQ(ride_->RideRequests().back(), 0);
  EXPECT_TRUE(me_->IsRideMount());
  EXPECT_TRUE(Carries().empty()) << "still mounted";
  ASSERT_TRUE(Pump([&] { return !Carries().empty(); }));
  EXPECT_EQ(Carries()[0].dropid(), 50100);  // the box's server id
  EXPECT_FALSE(me_->IsRideMount());
}

TEST_F(BoxPickupTest, DuringTheActivityAStepOfMoreThanHalfAUnitDropsThePickup) {
  AirDrop()->isOpen = true;
  struct Case {
    float step;
    bool dropped;
  };
  int64_t id = 600;
  for (const Case& c : {Case{0.4f, false}, Case{0.6f, true}}) {
    SCOPED_TRACE(c.step);
    // Both cases start at the origin. Otherwise the second would go from 0.4 to 0.6, a step of
    // only 0.2, and stay under the limit.
    me_->SetPositionNow({0, 0, 0});
    NPC* box = Box(9, ++id);
    Open(box);
    ASSERT_TRUE(Pump([&] { return Bar() != nullptr; }));
    me_->SetPositionNow({c.step, 0, 0});
    StepFrames(2);
    EXPECT_EQ(Bar() == nullptr, c.dropped);
    EXPECT_EQ(box->gameObject()->GetComponent<OpenAirDrop>() == nullptr, c.dropped);
    // After the 0.4 step the pickup is still running, so it is removed by hand to keep it out of
    // the next case.
    if (auto* opener = box->gameObject()->GetComponent<OpenAirDrop>()) engine::DestroyImmediate(opener);
    Step();
  }
}

TEST_F(BoxPickupTest, TheStickCancelsATransportDropAtOnceAnAirDropOnTheServersAnswer) {
  NPC* transport = Box(12, 701);
  Open(transport);
  // The bar and the request may come in either order, so both are awaited.
  ASSERT_TRUE(Pump([&] { return Bar() != nullptr && TransportDrops().size() == 1; }));
  const auto drop = TransportDrops()[0];
  EXPECT_EQ(drop.type(), 1);
  EXPECT_EQ(drop.id(), 70100);
  // The broadcast action is only an envelope: the actual request is serialized in its data field
  // and names the box again.
  Pb::Map_CollectCampTransDrop asked;
  ASSERT_TRUE(asked.ParseFromString(drop.data()));
  EXPECT_EQ(asked.npcid(), 70100);
  EXPECT_TRUE(Carries().empty()) << "a transport drop asks the map server";
  Messenger::Broadcast(GlobalEvent_Type::控制移动_开始);
  // No frame runs between the broadcast and this check, so the bar has to close inside the event
  // handler.
  EXPECT_EQ(Bar(), nullptr) << "closed at once";
  ASSERT_TRUE(Pump([&] {
    return server_->ReceivedAs<Pb::CancelCampTransDropCollection>(ClientType::Map, PbID::Message::CampTransDropCollectionCancel).size() == 1;
  }));
  EXPECT_EQ(CarryCancels(), 0u);

  // With the server's answer withheld, the cancel is sent but the bar has to stay.
  objects_->SetAnswerCancel(false);
  NPC* airDrop = Box(9, 702);
  Open(airDrop);
  ASSERT_TRUE(Pump([&] { return Bar() != nullptr; }));
  Messenger::Broadcast(GlobalEvent_Type::控制移动_开始);
  ASSERT_TRUE(Pump([&] { return CarryCancels() == 1; }));
  StepFrames(5);
  EXPECT_NE(Bar(), nullptr) << "the air drop waits for the server";
  objects_->SetAnswerCancel(true);
  // The first cancel went unanswered, so the stick has to start again to send one that the server
  // now answers.
  Messenger::Broadcast(GlobalEvent_Type::控制移动_开始);
  ASSERT_TRUE(Pump([&] { return Bar() == nullptr; }));
  // Cancelled, the component stays and the same box starts nothing more.
  server_->ClearReceived();
  ASSERT_NE(Open(airDrop), nullptr);
  StepFrames(3);
  Settle();
  EXPECT_TRUE(Carries().empty());
  EXPECT_EQ(Bar(), nullptr);
}

TEST_F(BoxPickupTest, ASecondOpenDoesNothingAndTheFullBarWaitsForTheServer) {
  NPC* box = Box(9, 801);
  Open(box);
  ASSERT_TRUE(Pump([&] { return Carries().size() == 1; }));
  Open(box);
  StepFrames(3);
  Settle();
  EXPECT_EQ(Carries().size(), 1u);
  // 63 seconds against a fill time of 3, so the bar has long been full and only the missing answer
  // keeps it open.
  StepSeconds(kPickupSeconds + 60);
  ASSERT_NE(Bar(), nullptr) << "the full bar waits for the server";
  EXPECT_NE(box->gameObject()->GetComponent<OpenAirDrop>(), nullptr);
  Open(box);
  StepFrames(3);
  Settle();
  EXPECT_EQ(Carries().size(), 1u);
}

TEST_F(BoxPickupTest, ABattleDuringTheActivityClosesTheBar) {
  AirDrop()->isOpen = true;
  NPC* box = Box(9, 901);
  Open(box);
  ASSERT_TRUE(Pump([&] { return Bar() != nullptr; }));
  Scene()->battle = std::make_shared<StandingBattle>();
  // Unlike a cancel answered by the server, a battle removes the component together with the bar.
  StepFrames(2);
  EXPECT_EQ(Bar(), nullptr);
  EXPECT_EQ(box->gameObject()->GetComponent<OpenAirDrop>(), nullptr);
  Scene()->battle.reset();
}

}  // namespace
}  // namespace maptest
