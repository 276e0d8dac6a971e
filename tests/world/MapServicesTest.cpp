// The world services in the map scene, on the sample world of the sample
// package against the fake game server: the zone grid streams around the
// start, the pictures arrive from the bundles, the ground reads the map's
// floors and water, the streamer finds its zone templates, the lamps follow
// the sky, and the weather notices reach the sky.

#include <gtest/gtest.h>

#include "boot/main/Main.h"
#include "engine/assets/AssetBundle.h"
#include "engine/physics/RegisterPhysicsTypes.h"
#include "engine/render/Camera.h"
#include "engine/render/PixelTexture2D.h"
#include "engine/sky/RegisterSkyTypes.h"
#include "engine/sky/SkyWeather.h"
#include "qz/ProjectLayers.h"
#include "world/MapFixture.h"
#include "world/MapGround.h"
#include "world/Streamer.h"
#include "world/WeatherLimit.h"

namespace maptest {
namespace {

class MapServicesTest : public MapFixture {
 protected:
  void RegisterTypes() override {
    MapFixture::RegisterTypes();
    Qz::ProjectLayers::Install();
  }
};

TEST_F(MapServicesTest, World_MapServices_TheSampleWorldStreamsReadsItsPicturesAndGround) {
  ASSERT_NO_FATAL_FAILURE(EnterAndLogIn(kWorldMap));
  MapScene* scene = Scene();
  MapWorld& world = *scene->world;
  // Zones stream only while Main has a main camera (an inactive Main, made once
  // the map is entered: none of its start-up runs).
  auto* mainObject = engine::SceneObject::Create("Main");
  mainObject->SetActive(false);
  engine::DontDestroyOnLoad(mainObject);
  Main* main = mainObject->AddComponent<Main>();
  Main::_instance = main;
  auto* cameraObject = engine::SceneObject::Create("MainCamera");
  engine::DontDestroyOnLoad(cameraObject);
  main->m_MainCamera = cameraObject->AddComponent<engine::Camera>();

  ASSERT_TRUE(Pump([&] { return world.weatherZoneTexture && world.monsterColorTexture2D && world._mapColorTexture2D; },
                   30));
  EXPECT_EQ(world.GetTexturePos(world.weatherZoneTexture.get(), {0, 0, 0}), (engine::Vector2Int{10, 6}));
  EXPECT_EQ(engine::Color32::FromColor(world.GetTextureColor(world.monsterColorTexture2D.get(), {60, 0, -20})),
            (engine::Color32{0, 3, 232, 255}));

  // The start placeholder stands at (10, 0, 20): zone (0, 0).
  Step();
  EXPECT_EQ(world.currentZone, world.zones.at({0, 0}).get());
  // Its trees fill on the cell's frames; the bushes after its chests.
  MapGrid* start = world.currentZone;
  ASSERT_TRUE(start->trees);
  EXPECT_TRUE(Pump([&] { return (*start->trees)[0]->childCount() == 1 && (*start->trees)[1]->childCount() == 1; }, 30));

  // Stacked floors and water.
  EXPECT_FLOAT_EQ(MapGround::GetGroundPos({30, 3.2f, 10}, false), 3);
  EXPECT_FLOAT_EQ(MapGround::GetGroundPos({30, 6.1f, 10}, false), 6);
  EXPECT_FLOAT_EQ(MapGround::GetGroundPos({60, 0.3f, -40}, false), 0);
  EXPECT_FLOAT_EQ(MapGround::GetWaterPos({-40, 0, 30}), 0.5f);

  // A streamer over the sample world's split bundle follows the start
  // placeholder and builds its zone from the template.
  auto* streamerObject = engine::SceneObject::Create("Streamer");
  streamerObject->SetActive(false);
  Streamer* streamer = streamerObject->AddComponent<Streamer>();
  streamer->fullSize = 256;
  streamer->bundleName = "map/sample_world_split";
  streamerObject->SetActive(true);
  scene->SetStreamerPlayer(scene->initPosObj.get());
  ASSERT_EQ(world.mapStreamers.size(), 1u);
  EXPECT_TRUE(Pump([&] { return world.IsStreamerLoaded({10, 0, 20}); }, 120));
  Streamer::StreamerZone* zone = streamer->GetZone({10, 0, 20});
  ASSERT_TRUE(zone && zone->zoneObject);
  EXPECT_EQ(zone->zoneObject->parent(), start->container.get());
  EXPECT_FALSE(zone->zoneObject->Find("house_collision(Clone)"));
  EXPECT_TRUE(zone->zoneObject->Find("house(Clone)"));

  Main::_instance = {};
  // Loads still under way finish before the bundles close.
  for (int i = 0; i < 200 && engine::AssetBundle::PendingOperations() > 0; ++i) Step();
}

TEST_F(MapServicesTest, World_MapServices_WeatherNoticesAndLampsFollowTheSky) {
  ASSERT_NO_FATAL_FAILURE(EnterAndLogIn(kWorldMap));
  MapScene* scene = Scene();
  engine::SkyWeather* sky = engine::SkyWeather::instance();
  ASSERT_NE(sky, nullptr);
  Pb::Map_WeatherChanged_Notify notice;
  (*notice.mutable_weathers())[1] = "小雨";
  ASSERT_TRUE(map_->Send(ClientType::Map, 1010408, notice));
  ASSERT_TRUE(Pump([&] { return scene->world->zoneWeathers.count(1) > 0; }, 60));
  EXPECT_EQ(scene->world->zoneWeathers.at(1), sky->GetWeatherType("小雨"));

  Pb::Map_SpecWeatherChanged_Notify spec;
  Pb::SpecWeatherData& data = (*spec.mutable_weathers())[7];
  data.set_specid(70);
  data.mutable_center()->set_x(10);
  data.mutable_center()->set_z(20);
  data.set_range(15);
  data.set_weather("大雾");
  ASSERT_TRUE(map_->Send(ClientType::Map, 1010409, spec));
  ASSERT_TRUE(Pump([&] { return scene->world->weatherSpecialZones.ContainsKey(7); }, 60));
  EXPECT_EQ(scene->world->weatherSpecialZones.Find(7)->id, 70);
  EXPECT_EQ(scene->world->weatherSpecialZones.Find(7)->weather, sky->GetWeatherType("大雾"));
  // The zones keep the order they were first received in: a known one keeps
  // its place, new ones follow in the notice's wire order (not by key).
  const auto noticeOf = [](std::initializer_list<int32_t> keys) {
    std::vector<uint8_t> bytes;
    for (int32_t key : keys) {
      Pb::Map_SpecWeatherChanged_Notify one;  // concatenated entries merge into one map
      (*one.mutable_weathers())[key].set_weather("小雨");
      const auto entry = fixtures::GameServer::Encode(one);
      bytes.insert(bytes.end(), entry.begin(), entry.end());
    }
    return bytes;
  };
  ASSERT_TRUE(server_->Send(ClientType::Map, 1010409, noticeOf({9, 3, 7})));
  ASSERT_TRUE(Pump([&] { return scene->world->weatherSpecialZones.Count() == 3; }, 60));
  EXPECT_EQ(scene->world->weatherSpecialZones.Keys(), (std::vector<int32_t>{7, 9, 3}));
  ASSERT_TRUE(server_->Send(ClientType::Map, 1010409, noticeOf({3, 9})));
  ASSERT_TRUE(Pump([&] { return scene->world->weatherSpecialZones.Count() == 2; }, 60));
  EXPECT_EQ(scene->world->weatherSpecialZones.Keys(), (std::vector<int32_t>{9, 3}));

  // The lamps registered with the manager and follow the sky's hours.
  WeatherLimitManager* manager = WeatherLimitManager::Existing();
  ASSERT_NE(manager, nullptr);
  engine::SceneObject* night = engine::SceneObject::FindRootByPath("Lamps")->Find("NightLamp");
  ASSERT_NE(night, nullptr);
  sky->SetTime(12, 0);
  EXPECT_FALSE(night->activeSelf());
  sky->SetTime(22, 0);
  EXPECT_TRUE(night->activeSelf());
}

}  // namespace
}  // namespace maptest
