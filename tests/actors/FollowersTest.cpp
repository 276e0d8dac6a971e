// Followers and team following: the follow pet and air-drop followers in
// rows behind their player, their jumps and hiding, and team members kept
// behind their captain by the captain's follow list.

#include <gtest/gtest.h>

#include "ActorTestSupport.h"
#include "actors/FollowSummon.h"
#include "actors/TeamFollowControl.h"
#include "engine/assets/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "protocol/map/map.pb.h"
#include "tables/PetTables.h"

namespace actortest {
namespace {

using engine::Vector3;
using M = Player::UserModType;

class FollowersTest : public ActorTest {
 protected:
  static constexpr int64_t kWalker = 501, kFlyer = 502;
  static constexpr int32_t kCrate = 7;

  // The sample package's followers: a walk-only unit (501, pet model "101"),
  // a walking and flying one (502, "102") and the air-drop crate 7 of 502
  // with a follow limit of 3; the pet models, their heterochrome materials
  // and the born effect.
  void SetUp() override {
    ActorTest::SetUp();
    for (const char* name : {"json", "pets", "pet_effect"}) {
      OpenPackageBundle(name);
      if (HasFatalFailure()) return;
    }
    // The role units the fixture made stay beside the package's.
    auto man = Config::UnitItem::GetItem(1), woman = Config::UnitItem::GetItem(2);
    LoadPackageTables<Config::UnitItem, Config::AirDropItemData>();
    Config::UnitItem::UnitConfigDic.Set(1, man);
    Config::UnitItem::UnitConfigDic.Set(2, woman);
    ASSERT_TRUE(Config::UnitItem::GetItem(kWalker) && Config::UnitItem::GetItem(kFlyer));
    auto pet = std::make_shared<Config::PetData>();
    pet->pet_id = 9001;
    pet->pet_model = static_cast<int32_t>(kWalker);
    Config::PetData::PetDataConfigDic.Set(pet->pet_id, pet);
    me_ = AddMe();
  }
  void TearDown() override {
    Config::PetData::PetDataConfigDic.Clear();
    ClosePackageTables();
    FollowSummon::bornEffect = {};
    ActorTest::TearDown();
  }
  void Carry(Player* p, int32_t count) {
    Pb::WorldMap_RoleData msg = Role(p->id, p->position());
    if (count > 0) (*msg.mutable_airdropstate()->mutable_items())[kCrate] = count;
    p->OnDataUpdate(msg, M::BaseUserModMark_CarryAirDrop);
  }
  void WaitForBodies(Player* p) {
    StepUntil([&] {
      for (FollowSummon* f : p->FollowersInOrder())
        if (!f->mainBody) return false;
      return true;
    });
  }
  Player* me_ = nullptr;
};

TEST_F(FollowersTest, PlacesStandInRowsOfThreeBehindTheOwner) {
  const Vector3 at{10, 0, 10}, f{0, 0, 1}, r{1, 0, 0};
  const std::vector<std::pair<int, Vector3>> places = {
      {1, {9, 0, 9}}, {2, {10, 0, 9}}, {3, {11, 0, 9}}, {4, {9, 0, 8}}};
  for (const auto& [index, want] : places)
    EXPECT_EQ(FollowSummon::FormationPoint(index, at, f, r), want) << index;
}

TEST_F(FollowersTest, AirDropFollowersGrowToTheLimitShrinkToTheCountAndNumberAfterThePet) {
  me_->SetPet(9001);
  Carry(me_, 5);
  ASSERT_EQ(me_->AirDropFollowDic.size(), 1u);
  EXPECT_EQ(me_->AirDropFollowDic[0].second.size(), 3u) << "limit 3";
  std::vector<int> numbers;
  for (FollowSummon* f : me_->FollowersInOrder()) numbers.push_back(f->index);
  EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3, 4}));
  engine::SceneObject* third = me_->AirDropFollowDic[0].second[2]->gameObject();
  EXPECT_EQ(third->name(), std::to_string(kFlyer) + "followSummon");
  const engine::Ref<engine::SceneObject> gone(third);
  Carry(me_, 2);
  EXPECT_EQ(me_->AirDropFollowDic[0].second.size(), 2u);
  // A follower past the count goes at the end of the frame; one of an
  // item no longer carried goes at once (below).
  EXPECT_TRUE(gone);
  StepFrames(1);
  EXPECT_FALSE(gone);
  // Dropping the pet leaves the other followers' numbers; their own next
  // update numbers them from 1.
  me_->SetPet(0);
  StepFrames(2);
  numbers.clear();
  for (FollowSummon* f : me_->FollowersInOrder()) numbers.push_back(f->index);
  EXPECT_EQ(numbers, (std::vector<int>{2, 3}));
  Carry(me_, 2);
  numbers.clear();
  for (FollowSummon* f : me_->FollowersInOrder()) numbers.push_back(f->index);
  EXPECT_EQ(numbers, (std::vector<int>{1, 2}));
  const engine::Ref<engine::SceneObject> last(me_->AirDropFollowDic[0].second[0]->gameObject());
  Carry(me_, 0);
  EXPECT_TRUE(me_->AirDropFollowDic[0].second.empty());
  EXPECT_FALSE(last);
}

TEST_F(FollowersTest, AFollowerNearItsOwnerIdlesFarOnLandJumpsAndFlyingFliesAfter) {
  InstallFlatNavMesh(30);
  me_->SetPet(9001);
  WaitForBodies(me_);
  FollowSummon* pet = me_->m_FollowPet.get();
  StepFrames(40);  // the born effect's wait and the walk to the place
  const Vector3 place = pet->gameObject()->position();
  me_->SetPositionNow(me_->position() + Vector3{0, 0, 1});  // within 2.5: stays
  StepFrames(5);
  EXPECT_EQ(pet->gameObject()->position(), place);
  // 9 away on land: a jump to the mesh point nearest its place.
  me_->SetPositionNow({9, 0, 0});
  Step();
  const Vector3 expect = FollowSummon::FormationPoint(1, me_->position(), me_->forward(),
                                                      me_->gameObject()->rotation() * Vector3::right());
  const Vector3 jumped = pet->gameObject()->position();
  EXPECT_NEAR(jumped.x, expect.x, 0.05f);
  EXPECT_NEAR(jumped.z, expect.z, 0.05f);
  EXPECT_NEAR(jumped.y, 0, 0.2f) << "on the mesh";
  // Flying: a walk-only pet hides; a flying follower flies after.
  Carry(me_, 1);
  WaitForBodies(me_);
  StepFrames(20);
  FollowSummon* flyer = me_->AirDropFollowDic[0].second[0].get();
  me_->moveType = Character::MoveType::Fly;
  me_->SetPositionNow({0, 5, 9});
  const Vector3 before = flyer->gameObject()->position();
  StepFrames(3);
  EXPECT_FALSE(pet->mainBody->activeSelf());
  EXPECT_TRUE(flyer->mainBody->activeSelf());
  const Vector3 after = flyer->gameObject()->position();
  EXPECT_GT(Vector3::Distance(before, after), 0.1f);
  EXPECT_LT(Vector3::Distance(after, me_->position()), Vector3::Distance(before, me_->position()));
}

TEST_F(FollowersTest, ATransferOrAPlaceChangeTakesTheFollowersAlong) {
  me_->SetPet(9001);
  Carry(me_, 1);
  WaitForBodies(me_);
  const std::vector<FollowSummon*> followers = me_->FollowersInOrder();
  ASSERT_EQ(followers.size(), 2u);
  Pb::Unit_Transfer transfer;
  transfer.set_id(me_->id);
  transfer.mutable_pos()->set_x(40);
  transfer.mutable_pos()->set_z(40);
  me_->OnUnitTransfer(transfer);
  for (FollowSummon* f : followers) EXPECT_EQ(f->gameObject()->position(), (Vector3{40, 0, 39}));
  me_->ChangePos({-40, 0, -40}, {0, 0, 1});
  for (FollowSummon* f : followers) EXPECT_EQ(f->gameObject()->position(), (Vector3{-40, 0, -41}));
}

TEST_F(FollowersTest, AHeterochromeFollowPetWearsItsColouringOnEverySkinnedPart) {
  for (bool heterochrome : {false, true}) {
    me_->SetPet(0);
    me_->isPetHeterochrome = heterochrome;
    me_->SetPet(9001);
    WaitForBodies(me_);
    FollowSummon* pet = me_->m_FollowPet.get();
    ASSERT_NE(pet, nullptr);
    const auto parts = pet->mainBody->GetComponentsInChildren<engine::SkinnedMeshRenderer>(true);
    ASSERT_EQ(parts.size(), 2u);
    for (auto* part : parts) {
      ASSERT_TRUE(part->sharedMaterial());
      // The colouring "101_b" is of kind 3; the model's own material not.
      EXPECT_EQ(part->sharedMaterial()->GetFloat("_Kind") == 3, heterochrome) << heterochrome;
    }
    if (heterochrome) {
      EXPECT_NE(parts[0]->sharedMaterial(), parts[1]->sharedMaterial()) << "each part its own copy";
    }
  }
}

TEST_F(FollowersTest, AWalkOnlyFollowerHidesInWater) {
  me_->SetPet(9001);
  WaitForBodies(me_);
  StepFrames(40);
  FollowSummon* pet = me_->m_FollowPet.get();
  ASSERT_TRUE(pet->mainBody->activeSelf());
  me_->navTag = 4;  // standing on the water layer
  Step();
  EXPECT_FALSE(pet->mainBody->activeSelf());
  me_->navTag = 0;
  StepFrames(2);
  EXPECT_TRUE(pet->mainBody->activeSelf());
}

// --- Team following -----------------------------------------------------------------

class TeamTest : public ActorTest {
 protected:
  void SetUp() override {
    ActorTest::SetUp();
    captain_ = Add(Role(40));
    for (int64_t id : {41, 42, 43}) members_.push_back(Add(Role(id, {0, 0, -1})));
  }
  void List(std::vector<int64_t> ids) {
    Pb::WorldMap_RoleData msg = Role(40);
    msg.set_followid(40);
    msg.set_followstate(1);
    for (int64_t id : ids) msg.add_followmems(id);
    captain_->OnDataUpdate(msg, M::BaseUserModMark_TeamFollow);
  }
  int Place(Player* p) { return p->_teamFollow ? p->_teamFollow->teamPlace : 0; }
  Player* captain_ = nullptr;
  std::vector<Player*> members_;
};

TEST_F(TeamTest, AReorderedListChangesNothingAGrownOneRePlacesEveryoneADroppedMemberStopsIfItStillFollows) {
  List({41, 42});
  EXPECT_EQ(Place(members_[0]), 1);
  EXPECT_EQ(Place(members_[1]), 2);
  TeamFollowControl* kept = members_[0]->_teamFollow.get();
  List({42, 41});
  EXPECT_EQ(Place(members_[0]), 1) << "same members: nothing changes";
  EXPECT_EQ(members_[0]->_teamFollow.get(), kept);
  List({42, 41, 43});
  EXPECT_EQ(Place(members_[1]), 1);
  EXPECT_EQ(Place(members_[0]), 2);
  EXPECT_EQ(Place(members_[2]), 3);
  // 43 follows another captain by now: dropping it leaves it be; 41 still
  // follows this one and stops.
  members_[0]->FollowCaptainID = 40;
  members_[2]->FollowCaptainID = 77;
  List({42});
  EXPECT_FALSE(members_[0]->_teamFollow);
  EXPECT_TRUE(members_[2]->_teamFollow);
  EXPECT_EQ(Place(members_[1]), 1);
}

TEST_F(TeamTest, PlaceTwoKeepsThreeFromTheCaptainAndALateMemberIsAttachedWhenItAppears) {
  List({41, 42});
  captain_->SetPositionNow({0, 0, 10});
  captain_->SetnextPos({0, 0, 10});
  StepFrames(60);
  EXPECT_NEAR(Vector3::Distance(members_[1]->nextPos(), captain_->position()), 3, 0.05f);
  List({41, 42, 60});
  EXPECT_EQ(captain_->_waitCreatTeamerID, std::vector<int64_t>{60});
  Player* late = Add(Role(60));
  StepFrames(4);
  EXPECT_EQ(Place(late), 3);
  EXPECT_TRUE(captain_->_waitCreatTeamerID.empty());
}

}  // namespace
}  // namespace actortest
