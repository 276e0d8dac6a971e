// The weather clock on the manual clock (without a Main the server clock is
// the real time since start-up, the opening time 0) in a fixed time zone,
// the fixed sky of young players, and zone and special weathers.

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/platform/LocalTime.h"
#include "engine/sky/SkyWeather.h"
#include "WorldTestSupport.h"
#include "model/User.h"

namespace worldtest {
namespace {

using engine::Vector3;

class WeatherTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    ASSERT_TRUE(engine::TimeZoneSetting::Set("+08:00"));
    scene_ = MakeScene(3);
    auto* skyObject = engine::SceneObject::Create("Sky");
    sky_ = skyObject->AddComponent<engine::SkyWeather>();
    sky_->SetProgressTime(false);
    for (const char* name : {"晴天少云（晴天）", "rain", "snow", "fog"}) sky_->AddWeatherType({name, ""});
    Model::User::Me = std::make_shared<Model::User>(1);
    Model::User::Me->SetLv(30);
    // A game day of 24 real minutes: 10 of daylight (7:00 to 19:00), 14 of night.
    MapWorld& w = scene_->world;
    w._weather_dayRatio = 43200.0f / 600;
    w._weather_nightRatio = 43200.0f / 840;
    w._weather_avgSpeedRatio = 60;
    w._weather_secondsOfMorning = 25200 / w._weather_nightRatio;
    w._weather_secondsOfEvening = w._weather_secondsOfMorning + 600;
  }
  void TearDown() override {
    WorldTest::TearDown();
  }
  // Moves the clock to `seconds` since start-up, onto a frame of the clock
  // step, and runs it.
  void ClockAt(double seconds) {
    Step(seconds - engine::Time::realtimeSinceStartup());
    while (engine::Time::frameCount() % 4 != 0 || engine::Time::frameCount() % 30 == 0) Step(0);
    scene_->world.WeatherClockStep();
  }
  std::string SkyTime() const {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", sky_->year(), sky_->month(), sky_->day(),
                  sky_->hour(), sky_->minute(), sky_->second());
    return text;
  }
  TestMapScene* scene_ = nullptr;
  engine::SkyWeather* sky_ = nullptr;
};

TEST_F(WeatherTest, World_Weather_ClockRunsNightDayAndEveningAtTheirOwnPace) {
  // The game day starts at the zone's midnight: 16:00 UTC is 00:00 at +08:00,
  // so real second t of the game day is t + 16 h / 60 since start-up.
  const double dayStart = 16 * 3600.0 / 60;
  struct Case {
    double t;
    int day;
    double hours;
  } cases[] = {
      {dayStart + 245.0, 2, 3.5},          // night: 245 s x 51.43 = 3.5 h
      {dayStart + 490.0, 2, 7},            // morning
      {dayStart + 790.0, 2, 13},           // day: 300 s x 72 = 6 h after 7:00
      {dayStart + 1090.0, 2, 19},          // evening
      {dayStart + 1300.0, 2, 22},          // 210 s x 51.43 = 3 h after 19:00
      {dayStart + 1440.0 + 70, 3, 1},
  };
  for (const Case& c : cases) {
    ClockAt(c.t);
    EXPECT_EQ(sky_->day(), c.day) << c.t;
    // Within a second of game time (the ratios are single floats).
    EXPECT_NEAR(sky_->timeOfDayHours(), c.hours, 1.0 / 3600) << c.t;
  }
  EXPECT_EQ(sky_->season(), 4);  // January
  // Off while other code drives the weather, or while the sky's menu toggle is off.
  const std::string before = SkyTime();
  MapWorld::DisableSystemWeather = true;
  ClockAt(dayStart + 2000);
  EXPECT_EQ(SkyTime(), before);
  MapWorld::DisableSystemWeather = false;
  sky_->SetMenuToggle(false);
  ClockAt(dayStart + 2100);
  EXPECT_EQ(SkyTime(), before);
}

TEST_F(WeatherTest, World_Weather_YoungPlayersSeeAFixedSkyAndOneWeatherChange) {
  Model::User::Me->SetLv(15);
  MakeOwnCharacter({0, 0, 0});
  scene_->world.zoneWeathers[0] = sky_->GetWeatherType("rain");
  ClockAt(5000);
  EXPECT_EQ(SkyTime(), "2022-04-06 10:00:00");
  EXPECT_EQ(sky_->millisecond(), 0);
  EXPECT_EQ(sky_->currentWeatherName(), "晴天少云（晴天）");
  sky_->ChangeWeatherInstant(sky_->GetWeatherType("snow"));
  ClockAt(9000);
  EXPECT_EQ(sky_->currentWeatherName(), "snow");  // only the first time in a scene
  // UpdateWeather leaves the sky alone, unless the drama flag lifts the gate.
  scene_->world.UpdateWeather(true);
  EXPECT_EQ(sky_->currentWeatherName(), "snow");
  MapWorld::DramaReplySystemWeather = true;
  scene_->world.UpdateWeather(true);
  EXPECT_EQ(sky_->currentWeatherName(), "rain");
}

TEST_F(WeatherTest, World_Weather_ZoneWeathersAndSpecialZones) {
  engine::SceneObject* own = MakeOwnCharacter({0, 0, 0});
  MapWorld& world = scene_->world;
  world.OnWeatherChange({{0, "rain"}, {5, "no such"}});
  EXPECT_EQ(world.zoneWeathers.at(5), nullptr);
  EXPECT_EQ(sky_->currentWeatherName(), "rain");
  EXPECT_TRUE(sky_->isTransitioning());

  MapWorld::SpecWeather fog{901, {10, 50, 0}, 20, "fog"};
  world.OnSpecWeatherChange({{1, fog}});
  EXPECT_EQ(sky_->currentWeatherName(), "fog");  // within 20 of its centre (height ignored)
  // A known key gets only the new weather; its centre and range stay.
  MapWorld::SpecWeather moved{902, {500, 0, 500}, 1, "snow"};
  world.OnSpecWeatherChange({{1, moved}, {2, MapWorld::SpecWeather{903, {900, 0, 900}, 5, "fog"}}});
  ASSERT_EQ(world.weatherSpecialZones.Count(), 2u);
  EXPECT_EQ(world.weatherSpecialZones.Find(1)->id, 901);
  EXPECT_EQ(world.weatherSpecialZones.Find(1)->center.x, 10);
  EXPECT_EQ(sky_->currentWeatherName(), "snow");
  // Leaving the special zone gives the zone weather back at the next evaluation.
  own->SetPosition({40, 0, 0});
  world.UpdateWeather(true);
  EXPECT_EQ(sky_->currentWeatherName(), "rain");
  EXPECT_FALSE(sky_->isTransitioning());
  // Keys missing from a message are removed.
  world.OnSpecWeatherChange({{2, MapWorld::SpecWeather{903, {}, 0, "fog"}}});
  EXPECT_EQ(world.weatherSpecialZones.Count(), 1u);
  EXPECT_TRUE(world.weatherSpecialZones.ContainsKey(2));
}

// Where special zones overlap, the one received first decides, whatever the
// keys; a zone dropped and sent again comes after the others.
TEST_F(WeatherTest, World_Weather_OverlappingSpecialZonesGoInTheOrderFirstReceived) {
  MakeOwnCharacter({0, 0, 0});
  MapWorld& world = scene_->world;
  const MapWorld::SpecWeather snow{1, {0, 0, 0}, 20, "snow"}, fog{2, {5, 0, 0}, 20, "fog"};
  world.OnSpecWeatherChange({{9, snow}, {3, fog}});
  EXPECT_EQ(sky_->currentWeatherName(), "snow");
  world.OnSpecWeatherChange({{3, fog}, {9, snow}});
  EXPECT_EQ(sky_->currentWeatherName(), "snow") << "a known zone keeps its place";
  world.OnSpecWeatherChange({{3, fog}});
  EXPECT_EQ(sky_->currentWeatherName(), "fog");
  world.OnSpecWeatherChange({{9, snow}, {3, fog}});
  EXPECT_EQ(sky_->currentWeatherName(), "fog") << "the zone sent again comes last";
}

TEST_F(WeatherTest, World_Weather_NoticesWithoutAWeatherSystemAreIgnored) {
  MakeOwnCharacter({0, 0, 0});
  MapWorld& world = scene_->world;
  engine::DestroyImmediate(sky_->gameObject());
  ASSERT_EQ(engine::SkyWeather::instance(), nullptr);
  world.OnWeatherChange({{0, "rain"}, {4, "fog"}});
  world.OnSpecWeatherChange({{1, MapWorld::SpecWeather{901, {900, 0, 900}, 5, "fog"}}});
  EXPECT_TRUE(world.zoneWeathers.empty());
  EXPECT_TRUE(world.weatherSpecialZones.empty());

  // A weather system that comes later starts from nothing the notices said.
  sky_ = engine::SceneObject::Create("Sky")->AddComponent<engine::SkyWeather>();
  sky_->SetProgressTime(false);
  for (const char* name : {"rain", "snow", "fog"}) sky_->AddWeatherType({name, ""});
  world.WeatherClockStep();
  EXPECT_NE(sky_->currentWeatherName(), "rain");
  EXPECT_TRUE(world.zoneWeathers.empty());
  EXPECT_TRUE(world.weatherSpecialZones.empty());
}

}  // namespace
}  // namespace worldtest
