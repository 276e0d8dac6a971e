// Riding on the map servers: the ride requests, the role updates that answer
// them, the refusals, guests, and team following with its cancel request.

#include <gtest/gtest.h>

#include "TravelSupport.h"
#include "actors/RideMount.h"
#include "actors/TeamFollowControl.h"
#include "engine/system/LayerMask.h"
#include "net/ClientNetManager.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "protocol/ids/MapIds.h"

namespace maptest {
namespace {

using engine::Vector3;

// Plays riding and team following as a conversation with the scripted server: a call on the player
// sends a request, the server's role update comes back, and only that update changes the mount
// state. Pump therefore stands between an action and the checks of its outcome. Requests are read
// from ride_, which records what the server received, while on_ and off_ count the mount events
// broadcast on the client. Other players enter through the same server messages as in play, by way
// of AddOther.
class RidingTravelTest : public TravelFixture {
 protected:
  void SetUp() override {
    TravelFixture::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so it has to be checked
    // here before going on.
    if (HasFatalFailure()) return;
    // The delegates ignore the player they are given, so the counters do not tell the own rides
    // from those of others.
    listener_.AddListener<Player*>(GlobalEvent_Type::坐骑_骑乘, engine::Delegate<void(Player*)>([this](Player*) { ++on_; }));
    listener_.AddListener<Player*>(GlobalEvent_Type::坐骑_下骑, engine::Delegate<void(Player*)>([this](Player*) { ++off_; }));
  }
  void TearDown() override {
    // The delegates capture this fixture, so they go before the base teardown can broadcast
    // anything to them.
    listener_.RemoveAllListener();
    TravelFixture::TearDown();
  }
  // Sends a role-create message and pumps until the character manager knows the id. Only x and z
  // of the position are sent. The result is null if the role never arrives, since the checks here
  // do not stop the test.
  Player* AddOther(int64_t id, Vector3 at) {
    Pb::Map_RoleCreate create;
    *create.add_roles() = fixtures::MapScript::Role(id, at.x, at.z);
    EXPECT_TRUE(map_->Send(ClientType::Map, PbID::ToUInt(PbID::Message::MapRoleCreate), create));
    Player* p = nullptr;
    EXPECT_TRUE(Pump([&] { return (p = CharacterManager::Singleton().GetPlayer(id)) != nullptr; }));
    return p;
  }
  Messenger::Listener listener_;
  int on_ = 0, off_ = 0;
};

TEST_F(RidingTravelTest, RideOnAsksTheServerAndItsAnswerSeatsTheRiderAndRideOffReversesIt) {
  me_->Horse = kLandMount;
  ASSERT_TRUE(me_->RideOn());
  ASSERT_TRUE(Pump([&] { return me_->m_RideMount->MainObj.get() != nullptr; }));
  EXPECT_EQ(ride_->RideRequests(), std::vector<int32_t>{kLandMount});
  // A rider on his own mount carries his own role id as the owner; 0 means not mounted.
  EXPECT_EQ(me_->MountTeamOwnerID, kRoleId);
  EXPECT_EQ(me_->mainBody->parent()->name(), "seat_1");
  EXPECT_FLOAT_EQ(me_->speedMul(), 1.5f);
  EXPECT_GE(on_, 1);
  me_->RideOff();
  ASSERT_TRUE(Pump([&] { return me_->MountTeamOwnerID == 0; }));
  // Getting off is sent as a ride request too, with mount id 0.
  EXPECT_EQ(ride_->RideRequests(), (std::vector<int32_t>{kLandMount, 0}));
  EXPECT_EQ(off_, 1);
  EXPECT_FALSE(me_->m_RideMount->MainObj);
  EXPECT_FLOAT_EQ(me_->speedMul(), 1);
  EXPECT_TRUE(me_->RideOffComplate());
}

TEST_F(RidingTravelTest, RefusedRideRequestsSendNothing) {
  struct Case {
    const char* what;
    std::function<void()> set;
    std::function<bool()> act;
    const char* tip;  // none: silent
  };
  // The map row is changed by the dungeon case, so its type is kept here for reset to restore.
  const int32_t mapType = Scene()->mapConfig->map_type;
  // Restores a state in which riding is allowed, so what a case sets is the only reason for its
  // refusal.
  auto reset = [&] {
    me_->Horse = kLandMount;
    me_->RoomID = 0;
    me_->isInCampBattle = false;
    me_->moveType = Character::MoveType::MoveOnLand;
    me_->SetPositionNow({0, 0, 0});
    Scene()->mapConfig->map_type = mapType;
  };
  // The switching case returns false by itself, so there only the tip is tested.
  const std::vector<Case> cases = {
      {"flying mount in a camp battle", [&] { me_->Horse = kFlyMount; me_->isInCampBattle = true; },
       [&] { return me_->RideOn(); }, "-300793"},
      {"land mount high in the air", [&] { me_->moveType = Character::MoveType::Fly; me_->SetPositionNow({0, 3, 0}); },
       [&] { return me_->RideOn(); }, "-300134"},
      {"land mount while landing", [&] { me_->moveType = Character::MoveType::LandFromSky; },
       [&] { return me_->RideOn(); }, "-300134"},
      {"no mount to switch to", [&] { me_->Horse = 0; }, [&] { me_->SwitchRidingState(); return false; }, "-300246"},
      {"a dungeon map", [&] { Scene()->mapConfig->map_type = 2; }, [&] { return me_->RideOn(); }, nullptr},
      {"inside a room", [&] { me_->RoomID = 3; }, [&] { return me_->RideOn(); }, nullptr},
      {"no own mount", [&] { me_->Horse = 0; }, [&] { return me_->RideOn(); }, nullptr},
      {"a mount without a row", [&] { me_->Horse = 77; }, [&] { return me_->RideOn(); }, nullptr},
  };
  for (const Case& c : cases) {
    reset();
    c.set();
    // Tips pile up over the cases, so each one is judged by the growth of the list: one more, or
    // none for a silent refusal.
    const size_t tips = TipTexts().size();
    EXPECT_FALSE(c.act()) << c.what;
    Step();
    const auto shown = TipTexts();
    if (c.tip) {
      ASSERT_EQ(shown.size(), tips + 1) << c.what;
      EXPECT_NE(shown.back().find(c.tip), std::string::npos) << c.what << ": " << shown.back();
    } else {
      EXPECT_EQ(shown.size(), tips) << c.what;
    }
  }
  reset();
  // Within 0.5 of the ground any mount may be ridden while flying.
  me_->moveType = Character::MoveType::Fly;
  // The limit itself still counts as near the ground; the same mount at height 3 was refused
  // above.
  me_->SetPositionNow({0, 0.5f, 0});
  EXPECT_TRUE(me_->RideOn());
  ASSERT_TRUE(Pump([&] { return !ride_->RideRequests().empty(); }));
  // The list holds this one request alone, which also proves that none of the refused cases sent
  // anything.
  EXPECT_EQ(ride_->RideRequests(), std::vector<int32_t>{kLandMount});
}

TEST_F(RidingTravelTest, GuestsSeatedByTheServerWaitForTheModelAndOutOfRangeSeatsAreRefused) {
  Player* owner = AddOther(20, {2, 0, 0});
  owner->ShowOrHidePlayerBody(true);
  ASSERT_TRUE(Pump([&] { return owner->mainBody.get() != nullptr; }));
  ASSERT_TRUE(ride_->SeatGuest(20, 20, 1, kLandMount));
  // The guest's update names the owner and seat 2 but no mount; the mount comes from the owner's
  // own update.
  ASSERT_TRUE(ride_->SeatGuest(kRoleId, 20, 2));
  // Waits for the owner's mount model as well as the guest's update, because the seat to hang the
  // body on is part of that model.
  ASSERT_TRUE(Pump([&] { return me_->MountTeamOwnerID == 20 && owner->m_RideMount->MainObj; }));
  EXPECT_EQ(me_->mainBody->parent()->name(), "seat_2");
  EXPECT_FALSE(me_->CanMove());
  ASSERT_TRUE(ride_->SeatGuest(kRoleId, 20, 6));
  // The seat number is stored even when it is out of range; the refusal shows only in the log.
  ASSERT_TRUE(Pump([&] { return me_->MountTeamPos == 6; }));
  EXPECT_TRUE(log().Contains("不在1到5之间"));
  // Off the mount, the guest walks again.
  ASSERT_TRUE(ride_->SeatGuest(kRoleId, 0, 0));
  ASSERT_TRUE(Pump([&] { return me_->MountTeamOwnerID == 0; }));
  EXPECT_TRUE(me_->CanMove());
  EXPECT_EQ(me_->mainBody->parent(), me_->gameObject());
}

TEST_F(RidingTravelTest, AMemberFarBehindAsksAtEveryFrameUntilTheFollowEnds) {
  // The game connection as after the login (the map tests skip it).
  ClientNetManager::Singleton().GetClient(ClientType::Game)->authenticated = true;
  Player* captain = AddOther(30, {0, 0, 0});
  // The captain lists the own player; the own record follows it.
  Pb::WorldMap_RoleData mine;
  mine.set_id(kRoleId);
  mine.set_followid(30);
  mine.set_followstate(2);
  ASSERT_TRUE(ride_->RoleUpdate(mine, fixtures::RideScript::kFollowMask));
  ASSERT_TRUE(ride_->Follow(30, {kRoleId}, 30, 1));
  ASSERT_TRUE(Pump([&] { return me_->_teamFollow.get() != nullptr; }));
  // A member that falls behind; the server stays quiet for a while.
  ride_->AnswerCancelFollow(false);
  captain->SetPositionNow({35, 0, 0});
  captain->SetnextPos({35, 0, 0});
  const Vector3 at = me_->position();
  StepFrames(75);  // 2.5 s: one request per frame
  // The server counts on its side of the connection, so the last requests may still be on their
  // way when the frames are done.
  EXPECT_TRUE(fixtures::GameServer::WaitFor([&] { return ride_->CancelFollowCount() >= 75; }));
  // Exactly one request a frame: a throttle would give fewer, a double send more.
  EXPECT_EQ(ride_->CancelFollowCount(), 75u);
  EXPECT_LT(Vector3::Distance(me_->position(), at), 0.5f) << "not steered meanwhile";
  // Answered now: the captain's list drops the member, and the asking ends
  // with the follow mode.
  ride_->AnswerCancelFollow(true);
  ASSERT_TRUE(Pump([&] { return !me_->_teamFollow; }));
  const size_t asked = ride_->CancelFollowCount();
  EXPECT_GT(asked, 75u);
  StepFrames(10);
  // The condition is never true, so this is a plain wait of 50 ms that lets late requests arrive
  // before the count is compared.
  fixtures::GameServer::WaitFor([] { return false; }, std::chrono::milliseconds(50));
  EXPECT_EQ(ride_->CancelFollowCount(), asked);
}

}  // namespace
}  // namespace maptest
