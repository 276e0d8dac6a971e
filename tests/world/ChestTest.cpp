// Chests: the opened pose, the stale hand, the opened tip, the walk, the
// dismount first (given up after 5 s), the 2 s bar and the open request,
// the spread of the proximity checks.

#include <gtest/gtest.h>

#include "MapObjectsFixture.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "model/Explore.h"
#include "model/User.h"
#include "protocol/activity/explore.pb.h"
#include "protocol/common/mount.pb.h"
#include "protocol/ids/ActivityIds.h"
#include "ui/windows/WindowManager.h"
#include "world/Chest.h"
#include "world/WinChestProcess.h"
#include "world/WinJoyStick.h"

namespace maptest {
namespace {

using engine::Vector3;

// The chest's detail window lives above the map; the chest opens it by
// class name with itself as the parameter.
class ChestDetailDouble : public MainWin {
 public:
  engine::Ref<Chest> chest;
  void OnInit(std::any param) override {
    if (auto* target = std::any_cast<engine::Ref<Chest>>(&param)) chest = *target;
  }
};

class ChestTest : public MapObjectsFixture {
 protected:
  void SetUp() override {
    if (!engine::ComponentRegistry::Find("WinChestDetail"))
      engine::ComponentRegistry::Register<ChestDetailDouble>("WinChestDetail");
    MapObjectsFixture::SetUp();
    if (HasFatalFailure()) return;
    auto explore = std::make_shared<Model::Explore>(Pb::Probe());
    if (!explore->chestInfo) explore->chestInfo = std::make_unique<Model::ChestInfo>(Pb::ChestInfo());
    Model::User::Me->m_ExploreData = explore;
    HoldCamera();
  }
  void TearDown() override {
    Chest::ChestDiction.clear();
    MapObjectsFixture::TearDown();
  }
  static Config::Ptr<Config::ChestItem> Row(int32_t id, float x, float z) {
    auto row = std::make_shared<Config::ChestItem>();
    row->chest_id = id;
    row->chest_model = 3;
    row->region = Config::Array<float>{x, z};
    row->rotation = Config::Array<float>{0, 90, 0};
    return row;
  }
  // A chest object as the cells place it, its idle effect loaded.
  Chest* Place(int32_t id, float x, float z) {
    auto* object = engine::SceneObject::Create("chest");
    auto* chest = object->AddComponent<Chest>();
    chest->Init(Row(id, x, z));
    Pump([&] { return chest->ChestFxNormal.get() != nullptr; }, 10);
    return chest;
  }
  static void MarkOpened(int32_t id) { Model::User::Me->m_ExploreData->chestInfo->AlreadyOpList[id] = 2; }
  WinEnterChest* Hand() { return WindowManager::Instance()->GetWindow<WinEnterChest>(); }
  ChestDetailDouble* Detail() {
    return dynamic_cast<ChestDetailDouble*>(WindowManager::Instance()->GetWindow("WinChestDetail"));
  }
  WinChestProcess* Bar() { return WindowManager::Instance()->GetWindow<WinChestProcess>(); }
  std::vector<Pb::ProbeOpenChest> Opens() const {
    return server_->ReceivedAs<Pb::ProbeOpenChest>(ClientType::Game, PbID::Message::ProbeOpenChest);
  }
};

TEST_F(ChestTest, AnOpenedChestShowsItsPoseAndNeverOffersTheHand) {
  MarkOpened(7);
  Chest* chest = Place(7, 0, 1.5f);
  EXPECT_EQ(chest->gameObject()->name(), "7");
  EXPECT_FALSE(chest->ChestFxNormal);
  EXPECT_EQ(Chest::ChestDiction.count(7), 0u);
  StepFrames(12);
  // The offer may stand, its hand never shows.
  if (WinEnterChest* hand = Hand()) { EXPECT_FALSE(hand->gameObject()->Find("templete/hand")->activeInHierarchy()); }
  chest->OnClick();  // task auto-pathing can still call it
  Step();
  EXPECT_EQ(LastTip(), Text("-300245"));
  EXPECT_EQ(Detail(), nullptr);
}

TEST_F(ChestTest, TheHandOpensTheDetailOnlyWithinFifteenUnits) {
  Chest* chest = Place(9, 0, 15);
  me_->SetPositionNow({0, 0, 0});
  chest->OnClick();
  StepFrames(3);
  EXPECT_EQ(Detail(), nullptr) << "15 away";
  me_->SetPositionNow({0, 0, 0.5f});
  chest->OnClick();
  ASSERT_TRUE(Pump([&] { return Detail() != nullptr; }, 10));
  EXPECT_EQ(Detail()->chest.get(), chest);
}

TEST_F(ChestTest, OpeningWithinRangeStartsWithoutAWalkAndEndsInTheRequest) {
  Chest* chest = Place(10, 0, 2);
  ASSERT_NE(chest->ChestFxNormal.get(), nullptr);
  auto* camera = FirstControl::thirdCamera.get();
  const float distance = camera->InitialDistance;
  server_->ClearReceived();
  chest->ReadyToOpen();
  EXPECT_LE(camera->InitialDistance, 0.4f * distance) << "the camera moves in at once";
  EXPECT_GT(camera->InitialDistance, 0.3f * distance);
  StepSeconds(0.6);
  ASSERT_NE(Bar(), nullptr);
  StepSeconds(2.8);  // 0.5 s + 2 s bar + most of the 1 s pose
  EXPECT_EQ(Bar(), nullptr);
  Settle();
  EXPECT_TRUE(Opens().empty());
  EXPECT_TRUE(Moves().empty()) << "no walk within 3 units";
  StepSeconds(0.2);
  ASSERT_TRUE(Pump([&] { return !Opens().empty(); }, 3));
  EXPECT_EQ(Opens()[0].chestid(), 10);
  EXPECT_FLOAT_EQ(camera->InitialDistance, distance);
  EXPECT_FALSE(chest->ChestFxNormal);
  // The answer marks the chest opened.
  ASSERT_TRUE(Pump([&] { return chest->Opened(); }));
}

// A bar whose object is destroyed while it fills closes itself: the next
// opening shows a bar of its own.
TEST_F(ChestTest, ABarDestroyedWhileItFillsLeavesTheNextOpeningItsOwnBar) {
  Place(10, 0, 2)->ReadyToOpen();
  StepSeconds(0.6);
  ASSERT_NE(Bar(), nullptr);
  engine::Destroy(Bar()->gameObject());
  StepSeconds(3.5);
  Settle();
  EXPECT_EQ(WindowManager::Instance()->GetWinInfo<WinChestProcess>(), nullptr) << "its record is gone";
  Place(14, 0, 2)->ReadyToOpen();
  StepSeconds(0.6);
  ASSERT_NE(Bar(), nullptr);
  EXPECT_TRUE(Bar()->gameObject()->activeInHierarchy());
}

TEST_F(ChestTest, ARefusedOpeningTipsTheCodeAndLeavesTheChestClosed) {
  objects_->SetChestError(3007);
  Chest* chest = Place(11, 0, 2);
  chest->OpenChest();
  StepSeconds(3.6);
  ASSERT_TRUE(Pump([&] { return LastTip() == Text("3007"); }));
  EXPECT_FALSE(chest->Opened());
}

// A mounted player is taken off the mount first. When the map server
// answers the dismount the chest opens; when it stays silent the opening is
// given up after 5 s: the stick and the camera come back and the chest
// stays closed.
TEST_F(ChestTest, AnOpeningWaitsForTheDismountAtMostFiveSeconds) {
  for (bool answered : {true, false}) {
    SCOPED_TRACE(answered ? "answered" : "never answered");
    if (!answered)
      server_->OnPacket(ClientType::Map, fixtures::RideScript::kMountRide, [](fixtures::GameServer&, const auto&) {});
    Chest* chest = Place(answered ? 21 : 22, 0, 2);
    auto* camera = FirstControl::thirdCamera.get();
    const float distance = camera->InitialDistance;
    ASSERT_NE(WinJoyStick::Instance.get(), nullptr);
    me_->MountTeamOwnerID = kRoleId;
    server_->ClearReceived();
    chest->OpenChest();
    EXPECT_FALSE(WinJoyStick::Instance->gameObject()->activeSelf());
    ASSERT_TRUE(
        Pump([&] { return !server_->ReceivedAs<Pb::MountRide>(ClientType::Map, PbID::Message::MapRide).empty(); }));
    EXPECT_EQ(server_->ReceivedAs<Pb::MountRide>(ClientType::Map, PbID::Message::MapRide)[0].id(), 0);
    if (answered) {
      ASSERT_TRUE(Pump([&] { return !me_->IsRideMount(); }));
      StepSeconds(0.6);
      EXPECT_NE(Bar(), nullptr) << "the bar fills";
      ASSERT_TRUE(Pump([&] { return !Opens().empty(); }, 200));
    } else {
      StepSeconds(4.8);
      EXPECT_TRUE(me_->IsRideMount());
      EXPECT_FALSE(WinJoyStick::Instance->gameObject()->activeSelf()) << "still waiting";
      StepSeconds(0.4);
      EXPECT_TRUE(WinJoyStick::Instance->gameObject()->activeSelf()) << "given up";
      StepSeconds(4);
      Settle();
      EXPECT_EQ(Bar(), nullptr);
      EXPECT_TRUE(Opens().empty());
      EXPECT_FALSE(chest->Opened());
      me_->MountTeamOwnerID = 0;
    }
    EXPECT_TRUE(WinJoyStick::Instance->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(camera->InitialDistance, distance);
  }
}

TEST_F(ChestTest, ChecksOfChestsWhoseIdsAgreeModuloSixFallOnTheSameFrames) {
  me_->SetPositionNow({0, 0, 0});
  std::map<int32_t, int64_t> phase;
  for (int32_t id : {7, 13, 19, 8}) {
    Chest* chest = Place(id, 0, 1.5f);
    while (!chest->inautorange && !chest->enterChes) Step();
    phase[id] = engine::Time::frameCount() % 6;
    engine::DestroyImmediate(chest->gameObject());
    Pump([&] { return Hand() == nullptr && !WindowManager::Instance()->GetWinInfo<WinEnterChest>(); }, 10);
  }
  EXPECT_EQ(phase[7], phase[13]);
  EXPECT_EQ(phase[7], phase[19]);
  EXPECT_NE(phase[7], phase[8]);
}

TEST_F(ChestTest, TheRegistryKeepsTheEntryOfAChestTheCellsDestroy) {
  Chest* chest = Place(12, 0, 5);
  ASSERT_EQ(Chest::ChestDiction[12].get(), chest);
  engine::DestroyImmediate(chest);  // the cell keeps the object in its pool
  // Entries are replaced, never removed: this one now names no chest.
  ASSERT_EQ(Chest::ChestDiction.count(12), 1u);
  EXPECT_FALSE(Chest::ChestDiction[12]);
}

}  // namespace
}  // namespace maptest
