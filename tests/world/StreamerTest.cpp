// Zone streaming of big objects on a packed bundle of zone templates: the
// zone records, the load queue, the copies over frames, delayed destruction,
// a missing template, preloads and the "buildings loaded" event.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Time.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "qz/Tools.h"
#include "world/Streamer.h"
#include "WorldTestSupport.h"

namespace worldtest {
namespace {

using engine::Vector3;
using State = Streamer::LoadingState;

int g_loadedEvents = 0;
void OnBuildingsLoaded() { ++g_loadedEvents; }

class StreamerTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    g_loadedEvents = 0;
    Messenger::AddGlobalListener<>(GlobalEvent::GetString(GlobalEvent_Type::地图_建筑加载完成),
                                   Messenger::Callback<>(&OnBuildingsLoaded));
    Qz::Tools::CRandom() = engine::Random(11);
    // Zone (0, 0) holds two buildings and a collision helper; (-1, 0) and
    // the others have no template.
    AddBundle("split", {{"templates/x0_z0_Big.json",
                         R"({"name": "x0_z0_Big", "localPosition": [0, 0, 0], "children": [
                              {"name": "house"}, {"name": "house_collision"}, {"name": "tower"}]})"},
                        {"templates/x1_z0_Big.json", R"({"name": "x1_z0_Big", "children": [{"name": "hut"}]})"}});
  }
  Streamer* MakeStreamer(int32_t fullSize = 512, int32_t loadingRange = 1, int32_t unloadingRange = 2) {
    auto* object = engine::SceneObject::Create("Streamer");
    object->SetActive(false);
    auto* streamer = object->AddComponent<Streamer>();
    streamer->fullSize = fullSize;
    streamer->loadingRange = loadingRange;
    streamer->unloadingRange = unloadingRange;
    streamer->bundleName = "split";
    object->SetActive(true);
    return streamer;
  }
  engine::SceneObject* Player(Vector3 at) {
    auto* player = engine::SceneObject::Create("player");
    player->SetPosition(at);
    return player;
  }
  void StepUntil(const std::function<bool()>& done, int limit = 300) {
    for (int i = 0; i < limit && !done(); ++i) Step();
  }
};

TEST_F(StreamerTest, World_Streamer_ZoneRecordsCoverTheSquare) {
  Streamer* standard = MakeStreamer(2048);
  EXPECT_EQ(standard->zones.size(), 32u * 32u);
  EXPECT_TRUE(standard->zones.count({-16, -16}));
  EXPECT_TRUE(standard->zones.count({15, 15}));
  EXPECT_FALSE(standard->zones.count({16, 0}));
  Streamer* odd = MakeStreamer(192);  // 3 zones an axis give 4: -2 .. 1
  EXPECT_EQ(odd->zones.size(), 16u);
  EXPECT_TRUE(odd->zones.count({-2, 1}));
  ExpectError("tileSize 64 不能整除 fullSize 100");
  MakeStreamer(100);
  // Outside the square there is no zone: it counts as loaded, and a preload finds nothing.
  EXPECT_TRUE(odd->IsZoneLoaded({500, 0, 0}));
  EXPECT_EQ(odd->PreLoadZone({500, 0, 0}, 1), nullptr);
}

TEST_F(StreamerTest, World_Streamer_LoadsNearestFirstOneBatchAtATimeAndSkipsCollisionChildren) {
  Streamer* streamer = MakeStreamer();
  streamer->player = Player({10, 0, 10});
  Streamer::StreamerZone* centre = streamer->zones.at({0, 0}).get();
  // The first position check comes after positionCheckTime.
  StepUntil([&] { return centre->loadingState != State::Idle; }, 30);
  // The first check queued the 3 x 3 around (0, 0), nearest first, and started one load.
  EXPECT_EQ(centre->loadingState, State::Loading);
  ASSERT_EQ(streamer->zonesToLoad.size(), 8u);
  for (size_t i = 0; i < 8; ++i) {  // the four sides before the four corners
    const auto [x, z] = streamer->zonesToLoad[i]->pos;
    EXPECT_EQ(x * x + z * z, i < 4 ? 1 : 2) << i;
  }
  // The children are copied over frames: the first one in the frame the
  // zone object appears.
  StepUntil([&] { return static_cast<bool>(centre->zoneObject); }, 30);
  ASSERT_TRUE(centre->zoneObject);
  EXPECT_EQ(centre->zoneObject->childCount(), 1);
  int most = 0;
  StepUntil([&] {
    most = std::max(most, streamer->zoneLoadingCount);
    return streamer->zonesToLoad.empty() && streamer->zoneLoadingCount == 0;
  });
  EXPECT_EQ(most, 1);
  EXPECT_EQ(centre->loadingState, State::Loaded);
  engine::SceneObject* built = centre->zoneObject.get();
  ASSERT_NE(built, nullptr);
  EXPECT_EQ(built->name(), "x0_z0_Big");
  ASSERT_EQ(built->childCount(), 2);
  EXPECT_EQ(built->GetChild(0)->name(), "house(Clone)");
  EXPECT_EQ(built->GetChild(1)->name(), "tower(Clone)");
  // A zone without template counts as loaded and is remembered.
  Streamer::StreamerZone* empty = streamer->zones.at({-1, 0}).get();
  EXPECT_EQ(empty->loadingState, State::Loaded);
  EXPECT_TRUE(empty->noTemplateObject);
  EXPECT_EQ(streamer->loadedZones.size(), 9u);
  EXPECT_GE(g_loadedEvents, 1);
  // Moving within the zone changes nothing.
  streamer->player->SetPosition({60, 0, 60});
  for (int i = 0; i < 30; ++i) Step();
  EXPECT_TRUE(streamer->zonesToLoad.empty());
  EXPECT_EQ(streamer->zoneLoadingCount, 0);
  // Far away the template-less zone goes idle; back in range it is loaded
  // again without being asked for.
  streamer->player->SetPosition({270, 0, 10});
  StepUntil([&] { return empty->loadingState == State::Idle; }, 30);
  ASSERT_EQ(empty->loadingState, State::Idle);
  streamer->player->SetPosition({10, 0, 10});
  StepUntil([&] { return empty->loadingState != State::Idle; }, 30);
  EXPECT_EQ(empty->loadingState, State::Loaded);
  EXPECT_EQ(std::count(streamer->zonesToLoad.begin(), streamer->zonesToLoad.end(), empty), 0);
}

TEST_F(StreamerTest, World_Streamer_FarZonesWaitThenGoAndComingBackKeepsTheObject) {
  Streamer* streamer = MakeStreamer(512, 0, 0);
  engine::SceneObject* player = Player({10, 0, 10});
  streamer->player = player;
  Streamer::StreamerZone* zone = streamer->zones.at({0, 0}).get();
  StepUntil([&] { return zone->loadingState == State::Loaded; });
  engine::SceneObject* built = zone->zoneObject.get();
  ASSERT_NE(built, nullptr);

  // One zone away: the zone waits for destruction, 5 s plus 0-4 s.
  player->SetPosition({70, 0, 10});
  StepUntil([&] { return zone->loadingState == State::NeedDestroy; }, 30);
  ASSERT_EQ(zone->loadingState, State::NeedDestroy);
  const double now = engine::Time::unscaledTime();
  EXPECT_GE(zone->doUnloadTime, now + 5 - 0.6);
  EXPECT_LE(zone->doUnloadTime, now + 9);
  // Back before it went: the same object, loaded again without a load.
  player->SetPosition({10, 0, 10});
  StepUntil([&] { return zone->loadingState == State::Loaded; }, 30);
  EXPECT_EQ(zone->zoneObject.get(), built);

  player->SetPosition({70, 0, 10});
  StepUntil([&] { return zone->loadingState == State::Idle; }, 400);
  EXPECT_EQ(zone->loadingState, State::Idle);
  EXPECT_FALSE(zone->zoneObject);
  EXPECT_FALSE(streamer->loadedZones.count(zone));
  EXPECT_TRUE(GraphicSettings::NeedUnloadResource);
}

TEST_F(StreamerTest, World_Streamer_PreloadLoadsAtOnceAndProtectsThirtySeconds) {
  Streamer* streamer = MakeStreamer(512, 0, 0);
  engine::SceneObject* player = Player({200, 0, 200});
  streamer->player = player;
  Step();
  const int before = g_loadedEvents;
  Streamer::StreamerZone* zone = streamer->PreLoadZone({10, 0, 10}, 1);
  ASSERT_EQ(zone, streamer->zones.at({0, 0}).get());
  EXPECT_EQ(zone->loadingState, State::Loading);
  EXPECT_EQ(streamer->zones.at({1, 1})->loadingState, State::Loading);
  EXPECT_EQ(streamer->zoneLoadingCount, 9);  // bypasses the batch limit
  StepUntil([&] { return streamer->zoneLoadingCount == 0; });
  EXPECT_EQ(zone->loadingState, State::Loaded);
  EXPECT_GT(g_loadedEvents, before);
  // Far from the player, but protected for 30 s.
  player->SetPosition({-200, 0, 200});
  StepUntil([&] { return zone->loadingState == State::NeedDestroy; }, 30);
  for (int i = 0; i < 20 * 30; ++i) Step();  // 20 s
  EXPECT_TRUE(zone->zoneObject);
  for (int i = 0; i < 12 * 30; ++i) Step();
  EXPECT_FALSE(zone->zoneObject);
}

}  // namespace
}  // namespace worldtest

namespace worldtest {
namespace {

TEST_F(StreamerTest, World_Streamer_TheMapSceneFindsItsStreamersAndPreloadsBigObjects) {
  TestMapScene* scene = MakeScene();
  scene->world.BuildZones(nullptr, 0, 0);
  Streamer* near = MakeStreamer(512, 1, 2);  // a loading range of 1 is not asked to preload
  Streamer* wide = MakeStreamer(512, 2, 3);
  auto* start = engine::SceneObject::Create("initPos");
  scene->world.SetStreamerPlayer(start);
  ASSERT_EQ(scene->world.mapStreamers.size(), 2u);
  EXPECT_EQ(near->player.get(), start);
  EXPECT_TRUE(scene->world.IsStreamerLoaded({500, 0, 500}));  // outside both squares
  EXPECT_FALSE(scene->world.IsStreamerLoaded({10, 0, 10}));
  Streamer::StreamerZone* zone = scene->world.PreLoadBigObj({10, 0, 10}, 0);
  ASSERT_NE(zone, nullptr);
  EXPECT_EQ(zone, wide->zones.at({0, 0}).get());
  EXPECT_EQ(zone->loadingState, State::Loading);
  EXPECT_EQ(near->zones.at({0, 0})->loadingState, State::Idle);
  // The zone's object goes under the cell that holds it.
  StepUntil([&] { return zone->loadingState == State::Loaded; });
  ASSERT_TRUE(zone->zoneObject);
  EXPECT_EQ(zone->zoneObject->parent()->name(), "GlobalZone");
}

}  // namespace
}  // namespace worldtest
