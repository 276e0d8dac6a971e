// Entering a map: the loading road, the scene, its zones, its handler table
// and the map login, against the fake game server.
#include <gtest/gtest.h>

#include "boot/update/UILoading.h"
#include "engine/render/QualitySettings.h"
#include "support/PackedBundle.h"
#include "tables/DungeonTables.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "world/MapFixture.h"
#include "world/MapTransferGate.h"
#include "world/MapTravelSite.h"

namespace maptest {
namespace {

class MapEntryTest : public MapFixture {
 protected:
  // The open map's arena templates.
  void PackArenas() {
    const auto folder = persistentFolder().parent_path() / "arenas";
    auto bundle =
        engine::testing::PackBundle(folder, "splitscenes",
                                    {{"templates/sz.json", R"({"name": "sz"})"},
                                     {"templates/zhandou.json",
                                      R"json({"name": "zhandou", "children": [{"name": "building_jinjichang_01"},
              {"name": "building_jinjichang_01 (1)"},
              {"name": "da", "children": [{"name": "building_jinjichang_02"},
                                          {"name": "building_jinjichang_02 (1)"}]}]})json"}});
    ASSERT_TRUE(bundle);
    BundleLoader::bundlesLoaded.Set("splitscenes", bundle);
  }
};

// The open map places its three arena props hidden, with the hall's and
// the side building's second copies switched off.
TEST_F(MapEntryTest, TheOpenMapPlacesItsArenaPropsHidden) {
  ASSERT_NO_FATAL_FAILURE(PackArenas());
  ASSERT_NO_FATAL_FAILURE(EnterAndLogIn(kWorldMap));
  MapScene* scene = Scene();
  const char* names[] = {"building_jinjichang_01", "da", "sz(Clone)"};
  for (size_t slot = 0; slot < 3; ++slot) {
    ASSERT_TRUE(scene->fightPlaces[slot]) << slot;
    EXPECT_EQ(scene->fightPlaces[slot]->name(), names[slot]);
    EXPECT_FALSE(scene->fightPlaces[slot]->activeSelf()) << slot;
  }
  engine::SceneObject* zhandou = scene->fightPlaces[1]->parent();
  ASSERT_TRUE(zhandou);
  EXPECT_TRUE(zhandou->activeSelf());
  EXPECT_FALSE(zhandou->FindChild("building_jinjichang_01 (1)")->activeSelf());
  EXPECT_FALSE(scene->fightPlaces[1]->FindChild("building_jinjichang_02 (1)")->activeSelf());
  EXPECT_TRUE(scene->fightPlaces[1]->FindChild("building_jinjichang_02")->activeSelf());
}

TEST_F(MapEntryTest, WorldMapEntryBuildsZonesLogsInAndClosesTheLoadingWindow) {
  // A room's or a weather's snow and wet look do not carry into a new map.
  engine::ShaderGlobals::SetFloat("_SnowStrength", 1);
  engine::ShaderGlobals::SetFloat("_WetnessStrength", 1);
  ASSERT_NO_FATAL_FAILURE(EnterAndLogIn(kWorldMap));
  EXPECT_EQ(engine::ShaderGlobals::GetFloat("_SnowStrength"), 0);
  EXPECT_EQ(engine::ShaderGlobals::GetFloat("_WetnessStrength"), 0);
  MapScene* scene = Scene();
  EXPECT_EQ(scene->gameObject()->name(), "MapScene");
  EXPECT_NE(dynamic_cast<MainMapScene*>(scene), nullptr);
  EXPECT_EQ(MapScene::loadingTrace, (std::vector<float>{0.3f, 0.7f, 0.6f, 0.8f, 0.9f, 0.95f, 0.97f}));
  EXPECT_EQ(scene->commands.size(), 32u);

  // 200 x 130: ceil(3.125) = 4, ceil(2.03) = 3 raised to 4.
  ASSERT_EQ(scene->world->zones.size(), 16u);
  for (int x = -2; x <= 1; ++x)
    for (int z = -2; z <= 1; ++z) {
      auto it = scene->world->zones.find({x, z});
      ASSERT_NE(it, scene->world->zones.end()) << x << "," << z;
      EXPECT_FALSE(it->second->global);
      ASSERT_TRUE(it->second->container);
      EXPECT_EQ(it->second->container->name(), "x" + std::to_string(x) + "_z" + std::to_string(z));
      EXPECT_TRUE(it->second->NPCs);
    }
  // The zone the scene already held keeps its terrain and meshes.
  const auto& filled = scene->world->zones.at({-1, -1});
  EXPECT_TRUE(filled->terrain);
  EXPECT_EQ(filled->terrainMeshes.size(), 1u);
  EXPECT_EQ(filled->container->parent()->name(), "x-8~-1  z-8~-1");
  EXPECT_EQ(scene->world->zones.at({1, 0})->container->parent()->name(), "x0~7  z0~7");

  const auto logins = map_->Logins();
  ASSERT_EQ(logins.size(), 1u);
  EXPECT_EQ(logins[0].mapid(), 7001);
  EXPECT_EQ(logins[0].userid(), kRoleId);
  EXPECT_EQ(logins[0].token(), "tok-1");

  // Map_Info 30/30 with the default day hours 7 to 19.
  EXPECT_FLOAT_EQ(scene->world->_weather_avgSpeedRatio, 24);
  EXPECT_FLOAT_EQ(scene->world->_weather_nightRatio, 24);
  EXPECT_FLOAT_EQ(scene->world->_weather_dayRatio, 24);
  EXPECT_FLOAT_EQ(scene->world->_weather_secondsOfMorning, 1050);
  EXPECT_FLOAT_EQ(scene->world->_weather_secondsOfEvening, 2850);

  EXPECT_TRUE(Pump([&] { return !manager().GetWinInfo<UILoading>(); }, 10));
  EXPECT_TRUE(scene->Inited);
  // The start routine ends after the login: the screen may sleep again.
  EXPECT_TRUE(Pump([&] { return !GraphicSettings::NeverSleep(); }, 30));
  EXPECT_TRUE(engine::SceneObject::FindInScene("Lamp"));
  EXPECT_FALSE(engine::SceneObject::FindRootByPath("Camera"));
}

// The open map runs copy 0; a copy row of id 0 is read like any other, and
// its gate rows make the map's gates.
TEST_F(MapEntryTest, TheWorldMapTakesTheGatesOfCopyRowZero) {
  auto row = std::make_shared<Config::CopyMainData>();
  row->copy_point.Assign(
      std::vector<Config::Array<float>>{Config::Array<float>(std::vector<float>{3, 0, 4, 30, 0, 40})});
  Config::CopyMainData::CopyMainConfigDic.Set(0, row);
  ASSERT_NO_FATAL_FAILURE(EnterAndLogIn(kWorldMap));
  Config::CopyMainData::CopyMainConfigDic.Remove(0);
  MapTravelSite* site = MapTravelSite::Current();
  ASSERT_NE(site, nullptr);
  size_t gates = 0;
  for (const auto& gate : site->transferGates)
    if (gate && engine::Vector3::Distance(gate->desPos, {30, 0, 40}) < 1e-4f) ++gates;
  EXPECT_EQ(gates, 1u);
}

TEST_F(MapEntryTest, CopyMapWithoutZonesGetsOneGlobalZoneAndNoArenas) {
  ASSERT_NO_FATAL_FAILURE(PackArenas());
  ASSERT_NO_FATAL_FAILURE(EnterAndLogIn(kCopyMap));
  for (const auto& place : Scene()->fightPlaces) EXPECT_FALSE(place);
  MapScene* scene = Scene();
  ASSERT_EQ(scene->world->zones.size(), 1u);
  const auto& zone = scene->world->zones.at({0, 0});
  EXPECT_TRUE(zone->global);
  EXPECT_EQ(zone->container->name(), "GlobalZone");
  EXPECT_TRUE(zone->treesContainer);
  EXPECT_EQ(zone->NPCs->name(), "NPCs");
  EXPECT_EQ(scene->SplitBundle(), "map/sample_copy_split");
}

}  // namespace
}  // namespace maptest
