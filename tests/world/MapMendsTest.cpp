// The map road's guards against dead ends: a map scene that does not load,
// a day or night of no length, a map without bus stations, and the map
// controllers' registrations when they are destroyed.
#include <gtest/gtest.h>

#include "boot/main/Main.h"
#include "boot/update/UILoading.h"
#include "engine/render/Camera.h"
#include "net/NetDataControllerManager.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "world/MapFixture.h"

namespace maptest {
namespace {

constexpr int32_t kMissingSceneMap = 90;

class MapMendsTest : public MapFixture {
 protected:
  std::shared_ptr<Net::NetClient> Client(ClientType kind) { return ClientNetManager::Singleton().GetClient(kind); }
  size_t Handlers(ClientType kind, uint32_t id) {
    const auto& handlers = Client(kind)->Handlers;
    auto it = handlers.find(id);
    return it == handlers.end() ? 0 : it->second.size();
  }
};

TEST_F(MapMendsTest, AMapSceneThatDoesNotLoadClosesTheLoadingWindow) {
  auto row = std::make_shared<Config::MapData>(*Config::MapData::GetMapItem(kWorldMap));
  row->map_id = kMissingSceneMap;
  row->map_res = "no_such_scene";
  Config::MapData::MapDataConfigDic.Set(kMissingSceneMap, row);
  ExpectError("no_such_scene");
  ASSERT_TRUE(map_->SendEnter(map_->Enter(kMissingSceneMap, 7090, "tok-9")));
  ASSERT_TRUE(Pump([&] { return manager().GetWinInfo<UILoading>() != nullptr; }, 60));
  // The bounded wait ends (one line a frame), the manager gives up and the
  // player is not left behind the loading window; no map is built and no
  // map login goes out.
  EXPECT_TRUE(Pump([&] { return !manager().GetWinInfo<UILoading>(); }, 200));
  EXPECT_FALSE(Scene());
  EXPECT_EQ(log().Count("scene.isLoaded=False, scene.IsValid() = False"),
            static_cast<size_t>(BundleLoader::kSceneWaitFrames));
  EXPECT_TRUE(log().Contains("地图场景加载失败：no_such_scene"));
  EXPECT_EQ(map_->loginCount(), 0);
}

TEST_F(MapMendsTest, ADayOrNightOfNoLengthKeepsTheClock) {
  map_->SetMapInfo(fixtures::MapScript::Info(1700000000, 30, 0));
  ASSERT_NO_FATAL_FAILURE(EnterAndLogIn(kWorldMap));
  const MapWorld& world = *Scene()->world;
  EXPECT_FLOAT_EQ(world._weather_avgSpeedRatio, 1);
  EXPECT_FLOAT_EQ(world._weather_nightRatio, 1);
  EXPECT_FLOAT_EQ(world._weather_dayRatio, 1);
  EXPECT_FLOAT_EQ(world._weather_secondsOfMorning, 0);
  EXPECT_FLOAT_EQ(world._weather_secondsOfEvening, 0);
  EXPECT_TRUE(log().Contains("the clock is kept"));
  // The rest of the login goes on: the loading window closes, the camera is on.
  EXPECT_TRUE(Pump([&] { return !manager().GetWinInfo<UILoading>(); }, 10));
  if (Main* main = Main::Existing())
    if (engine::Camera* camera = main->DefaultMainCamera.get()) { EXPECT_TRUE(camera->enabled()); }
}

TEST_F(MapMendsTest, AMapWithoutBusStationsHasNoNearestOne) {
  ASSERT_NO_FATAL_FAILURE(EnterAndLogIn(kCopyMap, 7002, "tok-copy"));
  auto* scene = dynamic_cast<MainMapScene*>(Scene());
  ASSERT_NE(scene, nullptr);
  ASSERT_TRUE(scene->busStations.empty());
  EXPECT_EQ(scene->GetNearBusStation(), nullptr);
}

// A re-made set of controllers leaves no handler of the old map controller
// behind. The world-level controller's registration is never taken back:
// the old one's stays beside the new one's until the next record finds it
// dead and the client drops it.
TEST_F(MapMendsTest, TheMapControllerLetsGoOfItsIdsAndTheWorldLevelsStaysUntilFoundDead) {
  ASSERT_NE(NetDataControllerManager::Singleton().GetModel<NDCWorldLevel>(), nullptr);
  EXPECT_EQ(Handlers(ClientType::Game, 270003), 1u);
  EXPECT_EQ(Handlers(ClientType::Game, 100101), 1u);
  NetDataControllerManager::Singleton().ClearModels(false);
  EXPECT_EQ(Handlers(ClientType::Game, 270003), 1u);
  EXPECT_EQ(Handlers(ClientType::Game, 100101), 0u);
  NetDataControllerManager::Singleton().InitModels();
  Step();  // the new controllers register when they start
  EXPECT_EQ(Handlers(ClientType::Game, 270003), 2u);
  EXPECT_EQ(Handlers(ClientType::Game, 100101), 1u);
  auto* level = NetDataControllerManager::Singleton().GetModel<NDCWorldLevel>();
  ASSERT_NE(level, nullptr);
  Pb::WorldLevel_GetInfo_Response record;
  record.set_curlimitlv(40);
  ASSERT_TRUE(map_->Send(ClientType::Game, 270003, record));
  ASSERT_TRUE(Pump([&] { return level->WorldLevelGetInfoResponse != nullptr; }));
  EXPECT_EQ(level->WorldLevelGetInfoResponse->curlimitlv(), 40);
  EXPECT_TRUE(log().Contains("dropped 1 handler(s) of destroyed objects for message 270003"));
  EXPECT_EQ(Handlers(ClientType::Game, 270003), 1u);
}

}  // namespace
}  // namespace maptest
