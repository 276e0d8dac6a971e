// The dungeon entrances of the main map: one volume per entrance row, the
// dungeon window opened once per visit, a member following the captain
// ignored, and the flag cleared by the next role login.
#include <gtest/gtest.h>

#include <any>
#include <vector>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "model/Team.h"
#include "model/User.h"
#include "net/Messenger.h"
#include "protocol/common/NDCAccount.h"
#include "tables/DungeonTables.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "world/GameCopyTrigger.h"
#include "world/MapFixture.h"

namespace maptest {
namespace {

// The dungeon window itself lives with the dungeons; only its record is read here.
class WinCopy : public StandInWindow {};

// Ties the two config rows together: the entrance row names this city in belong_id, and the city
// row maps it to kWorldMap.
constexpr int32_t kCity = 41;

// Puts one city row and one entrance row into the tables, logs in, and waits for the entrance to
// appear. The tests then call OnTriggerEnter themselves with a chosen collider, so nobody has to
// walk.
class DungeonEntranceTest : public MapFixture {
 protected:
  void RegisterTypes() override {
    MapFixture::RegisterTypes();
    engine::ComponentRegistry::Register<WinCopy>("WinCopy");
  }
  void SetUp() override {
    MapFixture::SetUp();
    // A fatal assertion in the base SetUp only returns from that function, so the failure has to
    // be checked before going on.
    if (HasFatalFailure()) return;
    auto city = std::make_shared<Config::CityData>();
    city->city_id = kCity;
    city->map_id = kWorldMap;
    Config::CityData::CityDataConfigDic.Set(kCity, city);
    auto entrance = std::make_shared<Config::CopyData>();
    entrance->copy_id = 9001;
    entrance->copy_name = "cave";
    entrance->belong_id = kCity;
    entrance->copy_point.Assign(std::vector<float>{12, 1, 30});
    Config::CopyData::CopyDataConfigs.Add(9001, entrance);
    // The window opens on the sample package's "gamecopy_ui"/"Copy".
    ASSERT_NO_FATAL_FAILURE(EnterAndLogIn(kWorldMap));
    // The tests use Entrance() without a null check, which holds because SetUp does not finish
    // cleanly before the volume exists.
    ASSERT_TRUE(Pump([&] { return Entrance() != nullptr; }));
    player_ = engine::SceneObject::Create("me");
    // The tag sets this capsule apart from the untagged stone, which must open nothing.
    player_->SetTag("Player");
    capsule_ = player_->AddComponent<engine::CapsuleCollider>();
  }
  void TearDown() override {
    // The team set by the follow test must not outlive it. Me is checked because SetUp may have
    // failed before the login.
    if (Model::User::Me) Model::User::Me->m_TeamInfoData = nullptr;
    MapFixture::TearDown();
    // The tables are static, so rows left here would show up in later tests.
    Config::CopyData::CopyDataConfigs.Clear();
    Config::CityData::CityDataConfigDic.Clear();
  }
  static GameCopyTrigger* Entrance() {
    for (GameCopyTrigger* t : engine::SceneObject::FindComponentsInScene<GameCopyTrigger>())
      if (t->gameObject()->name() == "cave") return t;
    return nullptr;
  }
  // Counts window records, not window objects. A record is there as soon as the window is asked
  // for, while GetWindow may still return null during loading.
  static size_t CopyWindows() {
    size_t n = 0;
    for (const auto& info : WindowManager::Instance()->_winInfoList)
      if (info->Type() == "WinCopy") ++n;
    return n;
  }
  // Waits for the opened window and closes it as the player would.
  void CloseCopyWindow() {
    ASSERT_TRUE(Pump([] { return WindowManager::Instance()->GetWindow<WinCopy>() != nullptr; }));
    WindowManager::Instance()->CloseWindow(WindowManager::Instance()->GetWindow<WinCopy>());
    ASSERT_TRUE(Pump([] { return CopyWindows() == 0; }));
  }
  engine::SceneObject* player_ = nullptr;
  engine::CapsuleCollider* capsule_ = nullptr;
};

TEST_F(DungeonEntranceTest, TheEntranceStandsAtItsRowAsASolidKinematicCapsule) {
  GameCopyTrigger* entrance = Entrance();
  EXPECT_EQ(entrance->gameObject()->parent()->name(), "GameCopyTrigger");
  EXPECT_EQ(entrance->gameObject()->localPosition(), (engine::Vector3{12, 1, 30}));
  auto* capsule = entrance->gameObject()->GetComponent<engine::CapsuleCollider>();
  ASSERT_NE(capsule, nullptr);
  EXPECT_FLOAT_EQ(capsule->radius(), 2.2f);
  EXPECT_FLOAT_EQ(capsule->height(), 8);
  EXPECT_FALSE(capsule->isTrigger());
  auto* body = entrance->gameObject()->GetComponent<engine::Rigidbody>();
  ASSERT_NE(body, nullptr);
  // Kinematic and without gravity, the body is not moved by forces and stays at its row's
  // position.
  EXPECT_TRUE(body->isKinematic());
  EXPECT_FALSE(body->useGravity());
}

TEST_F(DungeonEntranceTest, WalkingInTwiceOpensTheWindowOnceUntilTheNextLogin) {
  GameCopyTrigger* entrance = Entrance();
  // Something that is not the player opens nothing.
  auto* stone = engine::SceneObject::Create("stone")->AddComponent<engine::CapsuleCollider>();
  entrance->OnTriggerEnter(stone);
  EXPECT_EQ(CopyWindows(), 0u);
  EXPECT_FALSE(entrance->IsTrigger);

  entrance->OnTriggerEnter(capsule_);
  ASSERT_EQ(CopyWindows(), 1u);
  auto info = WindowManager::Instance()->GetWinInfo<WinCopy>();
  ASSERT_TRUE(info);
  // any_cast throws on a type mismatch, so this also pins the exact parameter types the window
  // receives.
  const auto param = std::any_cast<std::vector<std::any>>(info->Param());
  ASSERT_EQ(param.size(), 2u);
  EXPECT_EQ(std::any_cast<int32_t>(param[0]), GameCopyTrigger::kWindowFromTrigger);
  EXPECT_EQ(std::any_cast<engine::Ref<GameCopyTrigger>>(param[1]).get(), entrance);
  EXPECT_TRUE(entrance->IsTrigger);
  // Entered again twice: here while the window may still be loading, and below once it exists. The
  // flag has to cover both.
  entrance->OnTriggerEnter(capsule_);
  ASSERT_TRUE(Pump([] { return WindowManager::Instance()->GetWindow<WinCopy>() != nullptr; }));
  entrance->OnTriggerEnter(capsule_);
  // Gives a wrongly opened second window a few frames to appear before the counts are read.
  StepWithIo(5);
  EXPECT_EQ(CopyWindows(), 1u);
  EXPECT_EQ(engine::SceneObject::FindComponentsInScene<WinCopy>().size(), 1u);

  // Closed by the player: the flag holds until the dungeon window or a new
  // login clears it.
  ASSERT_NO_FATAL_FAILURE(CloseCopyWindow());
  entrance->OnTriggerEnter(capsule_);
  EXPECT_EQ(CopyWindows(), 0u);

  Messenger::Broadcast(NDCAccount::kEnterGameEvent);
  EXPECT_FALSE(entrance->IsTrigger);
  entrance->OnTriggerEnter(capsule_);
  EXPECT_EQ(CopyWindows(), 1u);
}

// Leaving out takes three things together: a nonzero team, a captain other than the player, and
// follow state 2. Each of the last three rows changes one of them, and the window opens.
TEST_F(DungeonEntranceTest, OnlyAMemberFollowingAnotherCaptainIsLeftOut) {
  struct Case {
    const char* what;
    int32_t team;
    int64_t captain;
    int32_t followState;
    bool opens;
  };
  const Case cases[] = {
      {"member following the captain", 5, 99, 2, false},
      {"member not following", 5, 99, 1, true},
      {"captain", 5, kRoleId, 2, true},
      {"no team", 0, 99, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto team = std::make_shared<Model::TeamInfo>(nullptr);
    team->TeamID = c.team;
    team->CaptainID = c.captain;
    auto own = std::make_shared<Model::TeamInfo::TeamMember>();
    own->TeammateID = kRoleId;
    own->TeammateFollowState = c.followState;
    team->RecordTeammateSimpleInforDic[kRoleId] = own;
    Model::User::Me->m_TeamInfoData = team;
    // Clears IsTrigger from the case before. Without it the "captain" case would open nothing,
    // because "member not following" has already set the flag.
    Entrance()->OnEntryGame();
    Entrance()->OnTriggerEnter(capsule_);
    EXPECT_EQ(CopyWindows(), c.opens ? 1u : 0u);
    // An ignored entry must leave the flag unset too, or the member could not open the window
    // after he stops following.
    EXPECT_EQ(Entrance()->IsTrigger, c.opens);
    // The next case counts windows from zero, so an opened one has to be gone first.
    if (c.opens) { ASSERT_NO_FATAL_FAILURE(CloseCopyWindow()); }
  }
}

}  // namespace
}  // namespace maptest
