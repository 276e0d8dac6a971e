// The sample package's isle (map 6) entered with the package's own rows:
// its chests, postcard spots, dungeon entrance, fort and rebirth circle,
// gathering points and NPCs stand where their rows say, the rescue goes to
// its born position, and its conditioned NPCs and task-finish cutscenes obey
// their conditions.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/Explore.h"
#include "model/TaskManager.h"
#include "model/User.h"
#include "net/ClientNetManager.h"
#include "net/Messenger.h"
#include "net/TaskKeys.h"
#include "protocol/activity/NDCActivity.h"
#include "protocol/activity/explore.pb.h"
#include "engine/sky/SkyWeather.h"
#include "tables/DungeonTables.h"
#include "tables/FamilyTables.h"
#include "tables/MapObjectTables.h"
#include "tables/RewardTables.h"
#include "tables/TableHooks.h"
#include "tables/TaskTables.h"
#include "world/OwnDramas.h"
#include "world/Chest.h"
#include "world/Collection.h"
#include "world/FamilyBattleFort.h"
#include "world/GameCopyTrigger.h"
#include "world/MapFixture.h"
#include "world/PostcardTrigger.h"

namespace maptest {
namespace {

constexpr int32_t kIsle = 6;

class SampleIsleTest : public MapFixture {
 protected:
  template <class T>
  static void Load() {
    Config::ConfigManager::Load<T>(false);
  }
  template <class T>
  static void Empty() {
    Config::Rows<T> none;
    T::InitConfigs(none);
  }
  void SetUp() override {
    MapFixture::SetUp();
    if (HasFatalFailure()) return;
    Load<Config::NPCData>();
    Load<Config::Task>();
    Load<Config::ChestItem>();
    Load<Config::PostCardData>();
    Load<Config::CityData>();
    Load<Config::CopyData>();
    Load<Config::FamilyBattle>();
    Load<Config::TriggerItem>();
    Load<Config::GameLimitItem>();
    Load<Config::CollectionData>();
    Model::User::Me->m_ExploreData = std::make_shared<Model::Explore>(Pb::Probe());
    Model::User::InstallTableHooks();  // the cutscenes' level conditions read the role
    ASSERT_NO_FATAL_FAILURE(EnterAndLogIn(kIsle));
  }
  void TearDown() override {
    NDCActivity::GuildBattleOpen = false;
    Config::TableHooks::currentPlayer = nullptr;
    MapFixture::TearDown();
    Empty<Config::NPCData>();
    Empty<Config::ChestItem>();
    Empty<Config::PostCardData>();
    Empty<Config::FamilyBattle>();
    Empty<Config::TriggerItem>();
    Empty<Config::GameLimitItem>();
    Empty<Config::CollectionData>();
    Config::Task::TaskConfigs.Clear();
    Config::CopyData::CopyDataConfigs.Clear();
    Config::CityData::CityDataConfigDic.Clear();
  }
  static MainMapScene* Main() { return dynamic_cast<MainMapScene*>(Scene()); }
  static NPC* Npc(int32_t id) { return CharacterManager::Singleton().GetNpcById(id); }
  static Model::TaskManager& Tasks() { return *Model::User::Me->m_TaskManager; }
  template <class T>
  static std::vector<T*> All() {
    return engine::SceneObject::FindComponentsInScene<T>();
  }
  static Chest* ChestOf(int32_t id) {
    for (Chest* chest : All<Chest>())
      if (chest->config && chest->config->chest_id == id) return chest;
    return nullptr;
  }
};

TEST_F(SampleIsleTest, TheIslesObjectsStandWhereTheirRowsSayAndTheRescueGoesToItsBornPosition) {
  ASSERT_EQ(Scene()->mapConfig->map_res, "sample_isle");
  // Chests and postcard spots come with the isle's one cell, as the
  // streamer loads it around the player.
  ASSERT_EQ(Scene()->world->zones.size(), 1u);
  Scene()->world->zones.begin()->second->Load();
  ASSERT_TRUE(Pump([] { return ChestOf(6101) && ChestOf(6102) && All<PostcardTrigger>().size() == 2; }));
  EXPECT_FLOAT_EQ(ChestOf(6101)->gameObject()->position().x, 8);
  EXPECT_FLOAT_EQ(ChestOf(6101)->gameObject()->position().z, 8);
  EXPECT_FLOAT_EQ(ChestOf(6102)->gameObject()->position().x, -8);
  std::vector<float> spots;
  for (PostcardTrigger* spot : All<PostcardTrigger>()) spots.push_back(spot->gameObject()->position().x);
  std::sort(spots.begin(), spots.end());
  EXPECT_EQ(spots, (std::vector<float>{-10, 10}));

  // The dungeon entrance of city 61.
  std::vector<GameCopyTrigger*> entrances = All<GameCopyTrigger>();
  ASSERT_EQ(entrances.size(), 1u);
  EXPECT_EQ(entrances[0]->gameObject()->name(), "isle_cave");
  EXPECT_EQ(entrances[0]->gameObject()->localPosition(), (engine::Vector3{12, 0, -10}));

  // The NPC behind an unfinished task waits hidden; the others stand.
  ASSERT_TRUE(Npc(6101) && Npc(6102) && Npc(6103));
  EXPECT_TRUE(Npc(6101)->IsNeedHide());
  EXPECT_FALSE(Npc(6103)->IsNeedHide());

  // The fort's flag and the rebirth circle of the isle's city.
  NDCActivity::GuildBattleOpen = true;
  Main()->OnGuildBattleUpdate();
  ASSERT_TRUE(Pump([] { return !All<FamilyBattleFort>().empty(); }));
  ASSERT_EQ(All<FamilyBattleFort>().size(), 1u);
  EXPECT_EQ(All<FamilyBattleFort>()[0]->gameObject()->position(), (engine::Vector3{-8, 0, 8}));
  engine::SceneObject* holder = engine::SceneObject::FindRootByPath("FamilyBattleObjects");
  ASSERT_NE(holder, nullptr);
  engine::SceneObject* circle = nullptr;
  for (int i = 0; i < holder->childCount(); ++i)
    if (!holder->GetChild(i)->GetComponent<FamilyBattleFort>()) circle = holder->GetChild(i);
  ASSERT_NE(circle, nullptr);
  EXPECT_EQ(circle->position(), (engine::Vector3{-12, 0.1f, 12}));
  EXPECT_FLOAT_EQ(circle->localScale().x, 2);

  // The rescue sends the player to the row's born position.
  ClientNetManager::Singleton().GetClient(ClientType::Game)->authenticated = true;
  Model::User::Me->LastHelpTransferTime = 0;
  Scene()->SendHelpTransfer();
  ASSERT_TRUE(Pump([&] { return !server_->ReceivedAs<Pb::HelpTransferRequest>(ClientType::Game, 10313).empty(); }));
  const auto request = server_->ReceivedAs<Pb::HelpTransferRequest>(ClientType::Game, 10313).front();
  EXPECT_EQ(request.pos().x(), 4);
  EXPECT_EQ(request.pos().y(), 0.5f);
  EXPECT_EQ(request.pos().z(), 6);
}

TEST_F(SampleIsleTest, TheIslesNpcsAndCutscenesObeyTheirConditions) {
  // NPC 6102 is away from 20:00 to 23:00.
  engine::SkyWeather* sky = engine::SkyWeather::instance();
  ASSERT_TRUE(sky);
  sky->SetTime(12, 0);
  ASSERT_TRUE(Npc(6102));
  sky->SetTime(21, 0);
  EXPECT_EQ(Npc(6102), nullptr);
  sky->SetTime(6, 0);
  ASSERT_TRUE(Npc(6102));
  EXPECT_FALSE(Npc(6102)->IsNeedHide());

  // NPC 6101 comes once task 9601 (plot 961) is complete and handed in.
  Pb::TaskState held;
  held.set_taskid(9601);
  held.set_state(1);
  Tasks().AddOrUpdateTask(held, false);
  Pb::TaskPlotState done;
  done.set_plotid(961);
  Tasks().AddComplatedTaskPlot(done);
  Tasks().RemoveTask(9601);
  Messenger::Broadcast("OnPlayerTaskChange");
  Step();
  ASSERT_TRUE(Npc(6101));
  EXPECT_FALSE(Npc(6101)->IsNeedHide());

  // Task 9601's first cutscene wants level 30: at level 5 the second plays.
  OwnDramas dramas({101, 102, 103});
  Messenger::Broadcast(taskkeys::kTaskFinishEvent, int32_t{9601});
  EXPECT_EQ(dramas.started(), std::vector<int32_t>{102});
  OwnDramas::EndOwnDrama();
  Model::User::Me->SetLv(30);
  Messenger::Broadcast(taskkeys::kTaskFinishEvent, int32_t{9601});
  EXPECT_EQ(dramas.started(), (std::vector<int32_t>{102, 101}));
  OwnDramas::EndOwnDrama();
  // Task 9602's row is a battle drama: consumed, nothing played.
  Messenger::Broadcast(taskkeys::kTaskFinishEvent, int32_t{9602});
  EXPECT_EQ(dramas.Count(103), 0u);
}

TEST_F(SampleIsleTest, TheIslesGatheringPointsStandOnTheGroundOrAtTheirHeight) {
  const auto ground = Config::CollectionData::GetCollection(6101);
  const auto high = Config::CollectionData::GetCollection(6102);
  ASSERT_TRUE(ground && high);
  Collection::CreateCollectionsUpTo(ground, 2);
  Collection::CreateCollectionsUpTo(high, 1);
  std::vector<engine::Vector3> at;
  for (Collection* point : All<Collection>()) at.push_back(point->collection_pos);
  std::sort(at.begin(), at.end(), [](engine::Vector3 a, engine::Vector3 b) { return a.x < b.x; });
  ASSERT_EQ(at.size(), 3u);
  // The isle's ground lies at 0.5; the raised herb keeps its 2.5.
  EXPECT_NEAR(at[0].y, 2.5f, 1e-5f);
  EXPECT_NEAR(at[1].y, 0.5f, 1e-3f);
  EXPECT_NEAR(at[2].y, 0.5f, 1e-3f);
}

}  // namespace
}  // namespace maptest
