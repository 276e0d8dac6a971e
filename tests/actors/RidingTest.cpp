// Riding: the map server's riding data turned into seats on mount models,
// guests carried by their owner, leaving a flying mount, the water cost.

#include <gtest/gtest.h>

#include "ActorTestSupport.h"
#include "actors/FirstControl.h"
#include "actors/RideMount.h"
#include "engine/anim/Animator.h"
#include "engine/nav/NavAreaCost.h"
#include "net/GlobalEvent.h"

namespace actortest {
namespace {

using engine::Vector3;
using M = Player::UserModType;

// Sends map-server role messages to player actors and checks who ends up on which seat. A test
// calls Ride, which hands a message to the rider's OnDataUpdate; the outcome is read from the
// owner's m_RideMount, the parent of each rider's body and the event names gathered in events_.
// Seats come with the mount's model, which loads over stepped frames, so seat checks follow
// WaitForModel. The mount table is static and is emptied after each test.
class RidingTest : public ActorTest {
 protected:
  // The sample package's mounts.
  static constexpr int32_t kThreeSeats = 3;  // land, three seats, speed 1.5
  static constexpr int32_t kFlyer = 4;       // flying, two seats, with "fly_1"
  static constexpr int32_t kPlainFlyer = 5;  // flying, no "fly_1"
  static constexpr int32_t kSwimmer = 6;     // land and water, one seat

  void SetUp() override {
    ActorTest::SetUp();
    // The sample package's mounts: their rows, models, parachute and speed
    // effect.
    for (const char* name : {"json", "mount_model", "particleeffect"}) {
      OpenPackageBundle(name);
      // A fatal assertion inside the helper ends that helper alone, so without this check the
      // setup would go on without the bundle.
      if (HasFatalFailure()) return;
    }
    LoadPackageTables<Config::MountsMainData>();
    // The loader runs the parachute's and the speed effect's loads.
    engine::SceneObject::Create(BundleLoader::kObjectName)->AddComponent<BundleLoader>();
    // The riders' ride clips (none for these mounts).
    AddBundle("character/man/animation", {{"templates/none.json", R"({"name": "none"})"}});
    me_ = AddMe();
    a_ = Add(Role(7));
    b_ = Add(Role(8));
    ShowBody(a_);
    ShowBody(b_);
    events_.Listen({"坐骑_骑乘", "坐骑_下骑"});
  }
  void TearDown() override {
    Config::MountsMainData::MountsMainDataConfigDic.Clear();
    ClosePackageTables();
    ActorTest::TearDown();
  }

  // A riding update: `rider` sits on `owner`'s mount (0: on foot), seat
  // `seat`; its own mount is `horse`.
  static void Ride(Player* rider, int64_t owner, int32_t seat, int32_t horse = 0) {
    // The message starts from where the rider already stands. A horse of 0 sends the rider's
    // present Horse, so Ride(b_, a_->id, 2) leaves b_'s own mount number as it was.
    Pb::WorldMap_RoleData msg = Role(rider->id, rider->position());
    msg.set_mountteamownerid(owner);
    msg.set_mountteampos(seat);
    msg.set_horse(horse ? horse : rider->Horse);
    rider->OnDataUpdate(msg, M::BaseUserModMark_RidePassenger);
  }
  void WaitForModel(Player* owner) {
    StepUntil([&] { return owner->m_RideMount->MainObj.get() != nullptr; });
  }
  static engine::SceneObject* BodyParent(Player* p) { return p->mainBody ? p->mainBody->parent() : nullptr; }
  int Count(const std::string& name) const {
    return static_cast<int>(std::count(events_.names.begin(), events_.names.end(), name));
  }

  Player* me_ = nullptr;
  Player* a_ = nullptr;
  Player* b_ = nullptr;
  EventLog events_;
};

TEST_F(RidingTest, RidersArrivingBeforeTheModelAreAllSeatedWithTheMountsSpeedWhenItComes) {
  Ride(a_, a_->id, 1, kThreeSeats);
  Ride(b_, a_->id, 2);
  Ride(me_, a_->id, 3);
  RideMount& mount = *a_->m_RideMount;
  EXPECT_EQ(mount.PassengersCount(), 3);
  EXPECT_TRUE(mount._seatsList.empty());
  EXPECT_EQ(Count("坐骑_骑乘"), 1);  // the owner took a new mount; the others wait for seats
  WaitForModel(a_);
  ASSERT_EQ(mount._seatsList.size(), 3u);
  const std::vector<Player*> riders = {a_, b_, me_};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(BodyParent(riders[i]), mount._seatsList[i].get()) << i;
    EXPECT_EQ(riders[i]->mainBody->localPosition(), Vector3::zero()) << i;
    EXPECT_FLOAT_EQ(riders[i]->speedMul(), 1.5f) << i;
  }
  // The one event from before the model came plus three more after it: 1 + 3 = 4.
  EXPECT_EQ(Count("坐骑_骑乘"), 4);
  EXPECT_TRUE(a_->CanMove());
  EXPECT_FALSE(b_->CanMove()) << "a guest does not steer";
  EXPECT_FALSE(me_->CanMove());
  EXPECT_EQ(mount.MainObj->layer(), engine::LayerMask::NameToLayer("RoleModel"));
}

TEST_F(RidingTest, ACaptainsTransferTakesTheGuestsOfAMembersMountAlong) {
  Ride(a_, a_->id, 1, kThreeSeats);
  Ride(b_, a_->id, 2);
  Player* captain = Add(Role(9));
  // The captain's follow list holds a_ but not b_. b_ can reach (40, 40) through its seat on a_'s
  // mount, so the transfer has to pass from the captain to the member and on to the guest.
  captain->FollowPlayerList.emplace_back(a_);
  Pb::Unit_Transfer transfer;
  transfer.set_id(captain->id);
  transfer.mutable_pos()->set_x(40);
  transfer.mutable_pos()->set_z(40);
  captain->OnUnitTransfer(transfer);
  for (Player* p : {a_, b_}) {
    EXPECT_FLOAT_EQ(p->position().x, 40) << p->id;
    EXPECT_FLOAT_EQ(p->position().z, 40) << p->id;
  }
}

TEST_F(RidingTest, AGuestTakingAHeldSeatSendsTheHolderHomeAndASameMountReloadsNothing) {
  Ride(a_, a_->id, 1, kThreeSeats);
  Ride(b_, a_->id, 2);
  WaitForModel(a_);
  RideMount& mount = *a_->m_RideMount;
  engine::SceneObject* model = mount.MainObj.get();
  // Seats count from 1 and the lists from 0, so seat 2 is index 1. When me_ takes it, b_'s body
  // must go back under b_'s own object, or two bodies would share the seat.
  Ride(me_, a_->id, 2);
  EXPECT_EQ(BodyParent(b_), b_->gameObject());
  EXPECT_EQ(BodyParent(me_), mount._seatsList[1].get());
  EXPECT_EQ(mount.Passengers[1].get(), me_);
  // The same mount again: the owner's seat fixed, nothing reloaded or told.
  events_.names.clear();
  Ride(a_, a_->id, 1, kThreeSeats);
  StepFrames(3);
  EXPECT_EQ(mount.MainObj.get(), model);
  EXPECT_TRUE(events_.names.empty());
}

TEST_F(RidingTest, AGuestChangingMountsLeavesTheOldSeatFirst) {
  Ride(a_, a_->id, 1, kThreeSeats);
  Ride(b_, b_->id, 1, kThreeSeats);
  WaitForModel(a_);
  WaitForModel(b_);
  Ride(me_, a_->id, 2);
  // The first ride's events are dropped, so the two checked below belong to the change of mounts,
  // and their order shows that a_'s seat is given up before b_'s is taken.
  events_.names.clear();
  Ride(me_, b_->id, 2);
  ASSERT_EQ(events_.names.size(), 2u);
  EXPECT_EQ(events_.names[0], "坐骑_下骑");
  EXPECT_EQ(events_.names[1], "坐骑_骑乘");
  EXPECT_FALSE(a_->m_RideMount->Passengers[1]);
  EXPECT_EQ(BodyParent(me_), b_->m_RideMount->_seatsList[1].get());
}

TEST_F(RidingTest, ALateModelForAReplacedMountIsDropped) {
  Ride(a_, a_->id, 1, kThreeSeats);
  // Horse is changed directly, with no second Ride, while the model for mount 3 is still loading.
  // Once Horse says 6, that model must not be attached.
  a_->Horse = kSwimmer;  // a newer mount chosen while the first loads
  StepFrames(5);
  EXPECT_FALSE(a_->m_RideMount->MainObj);
}

TEST_F(RidingTest, DismountingThreeRidersTellsEachAndEmptiesEverySeat) {
  Ride(a_, a_->id, 1, kThreeSeats);
  Ride(b_, a_->id, 2);
  Ride(me_, a_->id, 3);
  WaitForModel(a_);
  events_.names.clear();
  // The owner alone gets a message, with owner 0. The guests' events, the return of their bodies
  // and their speed going from 1.5 back to 1 all have to follow from the owner's dismount.
  Ride(a_, 0, 0);
  EXPECT_EQ(Count("坐骑_下骑"), 3);
  EXPECT_EQ(a_->m_RideMount->PassengersCount(), 0);
  EXPECT_FALSE(a_->m_RideMount->MainObj);
  EXPECT_FALSE(a_->m_RideMount->MountConfig);
  for (Player* p : {a_, b_, me_}) {
    EXPECT_EQ(BodyParent(p), p->gameObject());
    EXPECT_FLOAT_EQ(p->speedMul(), 1);
  }
  EXPECT_TRUE(me_->CanMove());
}

TEST_F(RidingTest, SeatsOutsideOneToFiveAndMountsWithoutARowAreRefused) {
  Ride(a_, a_->id, 1, 999);
  EXPECT_FALSE(a_->m_RideMount->MountConfig) << "no row: on foot";
  EXPECT_TRUE(log().Contains("坐骑999不在表中"));
  Ride(a_, a_->id, 1, kThreeSeats);
  WaitForModel(a_);
  // 0 and 6 lie just outside the range. Seat 0 with an owner id is a refused seat, not a dismount.
  // The passenger left is the owner, and the three refusals give the three log lines counted
  // below.
  for (int32_t seat : {0, 6, -1}) {
    Ride(b_, a_->id, seat);
    EXPECT_EQ(a_->m_RideMount->PassengersCount(), 1) << seat;
    EXPECT_EQ(BodyParent(b_), b_->gameObject()) << seat;
  }
  EXPECT_EQ(log().Count("不在1到5之间"), 3u);
}

TEST_F(RidingTest, AGuestWhoseOwnerIsNotHereYetTakesItsSeatWhenTheOwnerArrives) {
  // No player 50 exists yet, so b_'s claim to seat 2 has to be kept until that owner is created
  // and rides.
  Ride(b_, 50, 2);
  StepFrames(3);
  Player* owner = Add(Role(50));
  ShowBody(owner);
  Ride(owner, owner->id, 1, kThreeSeats);
  WaitForModel(owner);
  EXPECT_EQ(owner->m_RideMount->Passengers[1].get(), b_);
  EXPECT_EQ(BodyParent(b_), owner->m_RideMount->_seatsList[1].get());
}

TEST_F(RidingTest, GuestsArePulledToTheirOwnerWithinThirty) {
  Ride(a_, a_->id, 1, kThreeSeats);
  Ride(b_, a_->id, 2);
  Ride(me_, a_->id, 3);
  WaitForModel(a_);
  // b_ is exactly 30 from the owner, which still counts as near; me_ is at 30.5, which does not.
  a_->SetPositionNow({5, 0, 0});
  b_->SetPositionNow({5, 0, 30});
  me_->SetPositionNow({5, 0, 30.5f});
  StepFrames(3);
  EXPECT_NEAR(Vector3::Distance(b_->position(), a_->position()), 0, 0.01f);
  EXPECT_NEAR(me_->position().z, 30.5f, 0.01f) << "30.5 away: left alone";
}

TEST_F(RidingTest, LeavingAFlyingMountLandsLowAndOpensTheParachuteHigh) {
  for (float height : {0.5f, 3.0f}) {
    SCOPED_TRACE(height);
    me_->Horse = kFlyer;
    Ride(me_, me_->id, 1, kFlyer);
    WaitForModel(me_);
    me_->moveType = Character::MoveType::Fly;
    me_->SetPositionNow({0, height, 0});
    Ride(me_, 0, 0);
    StepFrames(3);
    if (height < 1) {
      EXPECT_EQ(me_->moveType, Character::MoveType::MoveOnLand);
      EXPECT_FALSE(me_->m_RideMount->ParachuteObj);
    } else {
      EXPECT_EQ(me_->moveType, Character::MoveType::LandFromSky);
      ASSERT_TRUE(me_->m_RideMount->ParachuteObj);
      // After the high exit the body does not return to the player's own object as on a plain
      // dismount: it hangs from a seat while the player comes down in LandFromSky.
      EXPECT_EQ(BodyParent(me_)->name(), "seat_1");
    }
  }
}

TEST_F(RidingTest, TheOwnPlayerOnAMountThatIsNotAGroundMountPaysTwentyForWater) {
  const int water = engine::NavAreaCost::GetAreaFromName("Water");
  Ride(a_, a_->id, 1, kFlyer);
  WaitForModel(a_);
  EXPECT_FLOAT_EQ(engine::NavAreaCost::GetAreaCost(water), 1) << "only the own player's mount";
  me_->Horse = kThreeSeats;
  Ride(me_, me_->id, 1, kThreeSeats);
  WaitForModel(me_);
  EXPECT_FLOAT_EQ(engine::NavAreaCost::GetAreaCost(water), 1) << "a ground mount";
  Ride(me_, 0, 0);
  // Mount 6 goes on land and water, so it does not count as a ground mount here and raises the
  // cost from 1 to 20. The area cost is shared by the whole navigation and outlives the mount, so
  // the dismount has to put it back.
  me_->Horse = kSwimmer;
  Ride(me_, me_->id, 1, kSwimmer);
  WaitForModel(me_);
  EXPECT_FLOAT_EQ(engine::NavAreaCost::GetAreaCost(water), 20);
  Ride(me_, 0, 0);
  EXPECT_FLOAT_EQ(engine::NavAreaCost::GetAreaCost(water), 1);
}

TEST_F(RidingTest, AFlyingMountAlternatesItsFlourishAndOneWithoutItOnlyFlies) {
  RideMount::SeedFlyRandom(7);
  for (int32_t mountId : {kFlyer, kPlainFlyer}) {
    SCOPED_TRACE(mountId);
    a_->Horse = mountId;
    Ride(a_, a_->id, 1, mountId);
    WaitForModel(a_);
    RideMount& mount = *a_->m_RideMount;
    a_->moveType = Character::MoveType::Fly;
    bool flourish = false;
    // moveTime is set by hand in steps of 0.1 up to 30, about 300 calls with no frame stepped. The
    // flag latches because the flourish alternates with plain flying and the last call may fall in
    // either.
    for (float t = 0.1f; t < 30; t += 0.1f) {
      a_->moveTime = t;
      mount.RidemountMoving();
      flourish = flourish || mount.myAnimator->GetInteger("actionType") == RideMount::kFly1;
    }
    EXPECT_EQ(flourish, mountId == kFlyer);
    EXPECT_FLOAT_EQ(mount.Fly_1time, mountId == kFlyer ? 1.5f : 0);
    Ride(a_, 0, 0);
  }
}

}  // namespace
}  // namespace actortest
