// Map pictures: world points to pixels through the map's corners, city and
// weather-zone lookups by colour, and copy areas.

#include <gtest/gtest.h>

#include "actors/ThirdCamera.h"
#include "engine/render/PixelTexture2D.h"
#include "WorldTestSupport.h"

namespace worldtest {
namespace {

using engine::Vector2Int;
using engine::Vector3;

class PictureTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    scene_ = MakeScene(3);
    scene_->map->offset_1.Assign(std::vector<float>{-100, -50});
    scene_->map->offset_2.Assign(std::vector<float>{100, 50});
  }
  // A 4 x 2 picture with one colour per pixel column on row 0 and row 1.
  static std::shared_ptr<engine::PixelTexture2D> Picture(engine::Color32 fill, engine::Color32 at21) {
    auto texture = std::make_shared<engine::PixelTexture2D>("pic", 4, 2, engine::TextureFormat::RGBA32, false);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 4; ++x) texture->SetPixel(x, y, fill.ToColor());
    texture->SetPixel(2, 1, at21.ToColor());
    return texture;
  }
  TestMapScene* scene_ = nullptr;
};

TEST_F(PictureTest, World_Pictures_PointToPixelThroughTheCorners) {
  MapWorld& world = scene_->world;
  struct Case {
    Vector3 p;
    Vector2Int pixel;
  } cases[] = {{{-100, 0, -50}, {0, 0}}, {{0, 0, 0}, {200, 100}}, {{99.9f, 0, 49.9f}, {399, 199}},
               {{-100.7f, 0, -50}, {-1, 0}} /* toward zero */};
  for (const Case& c : cases) {
    const Vector2Int got = world.GetPosInImage(400, 200, c.p);
    EXPECT_EQ(got.x, c.pixel.x) << c.p.x;
    EXPECT_EQ(got.y, c.pixel.y) << c.p.z;
  }
  // Corners with fewer than two values, or coincident corners, give (0, 0).
  scene_->map->offset_2.Assign(std::vector<float>{-100, -50});
  EXPECT_EQ(world.GetPosInImage(400, 200, {10, 0, 10}), (Vector2Int{0, 0}));
  scene_->map->offset_1.Assign(std::vector<float>{1});
  EXPECT_EQ(world.GetPosInImage(400, 200, {10, 0, 10}), (Vector2Int{0, 0}));
  EXPECT_EQ(world.GetTexturePos(static_cast<const engine::PixelTexture2D*>(nullptr), {}), (Vector2Int{0, 0}));
}

TEST_F(PictureTest, World_Pictures_CityByPackedColourWeatherZoneByHex) {
  MapWorld& world = scene_->world;
  EXPECT_EQ(world.GetCityByPos({}), nullptr);  // no picture
  EXPECT_EQ(world.GetWeatherZoneId({}), 0);
  const engine::Color blue = world.GetTextureColor(nullptr, {});
  EXPECT_EQ(engine::Color32::FromColor(blue), (engine::Color32{0, 0, 255, 255}));

  auto city = std::make_shared<Config::CityData>();
  city->city_id = 12;
  city->map_id = 3;
  Config::OrderedDict<int32_t, Config::Ptr<Config::CityData>> byColor;
  byColor.Set(0x10A0FF, city);
  Config::CityData::CityDataConfigDic_ByMapAndColor.Set(3, byColor);
  auto zone = std::make_shared<Config::WeatherZone>();
  zone->id = 44;
  zone->map_id = 3;
  zone->zone_type = "地区";
  zone->color = "10A0FF";
  Config::WeatherZone::WeatherZoneConfigDic.Set(44, zone);

  world._mapColorTexture2D = Picture({0, 0, 0, 255}, {0x10, 0xA0, 0xFF, 255});
  world.weatherZoneTexture = world._mapColorTexture2D;
  // Pixel (2, 1) of a 4 x 2 picture over 200 x 100 units: x in [0, 50), z in [0, 50).
  EXPECT_EQ(world.GetCityByPos({10, 0, 10}), city);
  EXPECT_EQ(world.GetWeatherZoneId({10, 0, 10}), 44);
  EXPECT_EQ(world.GetCityByPos({-60, 0, -40}), nullptr);
  EXPECT_EQ(world.GetWeatherZoneId({-60, 0, -40}), 0);
}

TEST_F(PictureTest, World_Pictures_LoadedFromTheMapBundles) {
  auto png = [](engine::Color32 colour) {
    auto bytes = Picture(colour, colour)->EncodeToPNG();
    return std::string(bytes.begin(), bytes.end());
  };
  AddBundle("json", {{"m_weather.png", png({1, 2, 3, 255})}, {"m_MonsterSpawn.png", png({255, 255, 255, 255})}});
  AddBundle("minmap", {{"m_minmap.bytes", png({200, 0, 0, 255})}});
  MapWorld& world = scene_->world;
  world.LoadPictures("m", true);
  for (int i = 0; i < 10 && !(world.weatherZoneTexture && world.monsterColorTexture2D && world._mapColorTexture2D);
       ++i)
    Step();
  ASSERT_TRUE(world.weatherZoneTexture && world.monsterColorTexture2D && world._mapColorTexture2D);
  EXPECT_EQ(engine::Color32::FromColor(world.GetTextureColor(world.weatherZoneTexture.get(), {})),
            (engine::Color32{1, 2, 3, 255}));
  EXPECT_EQ(world._mapColorTexture2D->width(), 4);  // the image's size, not 512
  EXPECT_EQ(engine::Color32::FromColor(world.GetTextureColor(world._mapColorTexture2D.get(), {})).r, 200);
  // A copy map has no monster picture; missing pictures leave the fields unset.
  TestMapScene* copy = MakeScene(4, 2);
  copy->world.LoadPictures("none", false);
  Step(), Step();
  EXPECT_FALSE(copy->world.weatherZoneTexture || copy->world.monsterColorTexture2D || copy->world._mapColorTexture2D);
}

TEST_F(PictureTest, World_Pictures_CopyAreaHoldsTheActorAndSetsTheCorners) {
  scene_->map->map_type = 2;
  auto area = std::make_shared<Config::CopyMapData>();
  area->Copymap_id = 301;
  area->group_id = 3;
  area->offset_1.Assign(std::vector<float>{0, 0});
  area->offset_2.Assign(std::vector<float>{20, 10});
  Config::CopyMapData::CopyMapDataConfigDic.Set(301, area);
  // The follow camera turns behind its target on every refresh.
  engine::SceneObject* followed = engine::SceneObject::Create("followed");
  followed->SetLocalEulerAngles({0, 30, 0});
  ThirdCamera* camera = ThirdCamera::CreateThirdCamera(followed);
  MapWorld& world = scene_->world;
  world.UpdateCopyZone();  // no own character yet
  EXPECT_EQ(world.copyZone, nullptr);
  EXPECT_NEAR(camera->HorizontalAngle, 240, 1e-3f);
  engine::SceneObject* own = MakeOwnCharacter({5, 0, 5});
  world.UpdateCopyZone();
  EXPECT_EQ(world.copyZone, area);
  EXPECT_EQ(world.GetPosInImage(200, 100, {10, 0, 5}), (Vector2Int{100, 50}));
  own->SetPosition({20, 0, 5});  // on the edge: the rectangle is open
  world.UpdateCopyZone();
  EXPECT_EQ(world.copyZone, nullptr);
}

}  // namespace
}  // namespace worldtest

// The monster-area test on odd frames with the real tip: entering an area
// shows the tip (which marks the map as in the area when it knows it),
// stores the first-entry preference and broadcasts 108; white broadcasts 109.
#include "engine/assets/SceneObjectTemplate.h"
#include "engine/core/Time.h"
#include "engine/platform/PlayerPrefs.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "tables/HandbookTables.h"
#include "tables/PetTables.h"
#include "ui/windows/WindowManager.h"

namespace worldtest {
namespace {

int g_enter = 0, g_leave = 0;
void OnEnter() { ++g_enter; }
void OnLeave() { ++g_leave; }

class MonsterAreaTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    g_enter = g_leave = 0;
    Messenger::AddGlobalListener<>(GlobalEvent::GetString(GlobalEvent_Type::地图_进入刷怪区域),
                                   Messenger::Callback<>(&OnEnter));
    Messenger::AddGlobalListener<>(GlobalEvent::GetString(GlobalEvent_Type::地图_离开刷怪区域),
                                   Messenger::Callback<>(&OnLeave));
    auto* managerObject = engine::SceneObject::Create("WindowManager");
    engine::SceneObject::Create("IndependentUI", managerObject);
    auto* manager = managerObject->AddComponent<WindowManager>();
    std::string error;
    auto tree = engine::TemplateTree::ParseTemplate(R"({"name": "Tip_EnterMeetEnemy"})", &error);
    ASSERT_TRUE(tree) << error;
    manager->TipEnterMeetEnemy = std::make_shared<engine::SceneObjectTemplate>("Tip_EnterMeetEnemy", *tree);
    scene_ = MakeScene(3);
    scene_->map->offset_1.Assign(std::vector<float>{0, 0});
    scene_->map->offset_2.Assign(std::vector<float>{40, 20});
    // Left half white, right half the area 0x000102 (258).
    auto picture = std::make_shared<engine::PixelTexture2D>("monster", 4, 2, engine::TextureFormat::RGBA32, false);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 4; ++x)
        picture->SetPixel(x, y, x < 2 ? engine::Color::white() : engine::Color32{0, 1, 2, 255}.ToColor());
    scene_->world.monsterColorTexture2D = picture;
  }
  void TearDown() override {
    Config::BattleField::BattleFields.Clear();
    Config::PetData::PetDataConfigDic.Clear();
    WorldTest::TearDown();
  }
  // Runs the test on the next odd frame.
  void OddFrame() {
    Step();
    if (engine::Time::frameCount() % 2 == 0) Step();
    scene_->world.MonsterAreaStep();
  }
  TestMapScene* scene_ = nullptr;
};

TEST_F(MonsterAreaTest, World_MonsterArea_EnterWithTheTipAndLeave) {
  engine::SceneObject* own = MakeOwnCharacter({5, 0, 5});
  OddFrame();
  EXPECT_EQ(g_enter + g_leave, 0);
  // An area the tables do not know: the tip clears the mark, so the test repeats.
  own->SetPosition({30, 0, 5});
  OddFrame();
  EXPECT_EQ(g_enter, 1);
  EXPECT_FALSE(scene_->world.IsInMonsterArea);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("FirstEnterMonsterArea"), 1);
  OddFrame();
  EXPECT_EQ(g_enter, 2);

  auto field = std::make_shared<Config::BattleField>();
  field->battle_id = 258;
  field->core_pet = 77;
  Config::BattleField::BattleFields.Set(258, field);
  auto pet = std::make_shared<Config::PetData>();
  pet->pet_id = 77;
  Config::PetData::PetDataConfigDic.Set(77, pet);
  OddFrame();
  EXPECT_EQ(g_enter, 3);
  EXPECT_TRUE(scene_->world.IsInMonsterArea);
  OddFrame();
  EXPECT_EQ(g_enter, 3);  // inside: once

  own->SetPosition({5, 0, 5});
  OddFrame();
  EXPECT_EQ(g_leave, 1);
  EXPECT_FALSE(scene_->world.IsInMonsterArea);
}

}  // namespace
}  // namespace worldtest
