// Weather-limited objects follow the sky's day phase and hours, keep the
// weather state they were registered with, and only the lit one nearest to
// the own character is drawn per pixel.

#include <gtest/gtest.h>

#include "engine/render/Light.h"
#include "engine/sky/SkyWeather.h"
#include "world/WeatherLimit.h"
#include "WorldTestSupport.h"

namespace worldtest {
namespace {

// Drives a sky whose time and weather change only when a test sets them, and checks which limited
// objects are active and how their lights are drawn. SetUp puts the sky in place first, because an
// object is judged against it on waking. Each test then sets the hour, the weather or the own
// character's position before it calls Limited, and later moves that same state to see which
// objects react.
class WeatherLimitTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    sky_ = engine::SceneObject::Create("Sky")->AddComponent<engine::SkyWeather>();
    sky_->SetProgressTime(false);
    sky_->AddWeatherType({"rain", ""});
    sky_->AddWeatherType({"sun", ""});
  }
  // A limited object configured by `setup` before it wakes.
  WeatherLimit* Limited(const std::function<void(WeatherLimit&)>& setup, bool light = false,
                        engine::Vector3 at = {}) {
    auto* object = engine::SceneObject::Create("lamp");
    object->SetPosition(at);
    // Inactive before the components go on, so the limit wakes at SetActive(true) with the fields
    // from `setup` and the light already there, not with its defaults.
    object->SetActive(false);
    if (light) object->AddComponent<engine::Light>()->SetRange(10);
    auto* limit = object->AddComponent<WeatherLimit>();
    setup(*limit);
    object->SetActive(true);
    return limit;
  }
  engine::SkyWeather* sky_ = nullptr;
};

TEST_F(WeatherLimitTest, World_WeatherLimit_DayNightAndHours) {
  sky_->SetTime(12, 0);
  WeatherLimit* dayOnly = Limited([](WeatherLimit& w) { w.limitDayNight = true; });
  WeatherLimit* nightOnly = Limited([](WeatherLimit& w) {
    w.limitDayNight = true;
    w.nightOnly = true;
  });
  WeatherLimit* evening = Limited([](WeatherLimit& w) {
    w.limitHour = true;
    w.hours = {18, 19, 20};
  });
  // Ids count registrations from 1, so the night object in between took 2.
  EXPECT_EQ(dayOnly->Id(), 1);
  EXPECT_EQ(evening->Id(), 3);
  EXPECT_TRUE(dayOnly->gameObject()->activeSelf());
  EXPECT_FALSE(nightOnly->gameObject()->activeSelf());
  EXPECT_FALSE(evening->gameObject()->activeSelf());

  // The evening object is inactive here, so the hour change has to reach objects that are switched
  // off too.
  sky_->SetTime(18, 0);
  EXPECT_TRUE(evening->gameObject()->activeSelf());
  // Only the hour counts for `hours`: 20:30 still matches 20, and 21:00 is the first miss.
  sky_->SetTime(20, 30);  // night from 19:00
  EXPECT_FALSE(dayOnly->gameObject()->activeSelf());
  EXPECT_TRUE(nightOnly->gameObject()->activeSelf());
  EXPECT_TRUE(evening->gameObject()->activeSelf());
  sky_->SetTime(21, 0);
  EXPECT_FALSE(evening->gameObject()->activeSelf());

  // Destroyed objects leave the manager.
  engine::DestroyImmediate(evening->gameObject());
  // Only the evening object set limitHour, so its removal empties the list.
  EXPECT_EQ(WeatherLimitManager::Existing()->allHourObjects.size(), 0u);
}

TEST_F(WeatherLimitTest, World_WeatherLimit_WeatherIsJudgedAtRegistrationOnly) {
  sky_->ChangeWeatherInstant(sky_->GetWeatherType("rain"));
  auto rainbow = [](WeatherLimit& w) {
    w.limitWeather = true;
    w.weathers = {"rain"};
  };
  WeatherLimit* first = Limited(rainbow);
  EXPECT_TRUE(first->gameObject()->activeSelf());
  sky_->ChangeWeatherInstant(sky_->GetWeatherType("sun"));
  sky_->SetTime(15, 0);  // an hour change re-evaluates hours, not weather
  EXPECT_TRUE(first->gameObject()->activeSelf());
  // Same setup as the first, but registered under sun, so it starts hidden while the first stays
  // shown.
  WeatherLimit* second = Limited(rainbow);
  EXPECT_FALSE(second->gameObject()->activeSelf());
}

TEST_F(WeatherLimitTest, World_WeatherLimit_TheNearerLitLampGoesPerPixelAtItsNextCheck) {
  // Needed before the lamps, as the closest light is already chosen when they wake: a is 5 away,
  // within its range of 10, and b is 12 away.
  engine::SceneObject* own = MakeOwnCharacter({0, 0, 0});
  WeatherLimit* a = Limited([](WeatherLimit&) {}, true, {5, 0, 0});
  WeatherLimit* b = Limited([](WeatherLimit&) {}, true, {12, 0, 0});
  WeatherLimitManager* manager = WeatherLimitManager::Existing();
  EXPECT_EQ(manager->closestLight.get(), a->light());
  EXPECT_EQ(a->light()->renderMode(), engine::LightRenderMode::ForcePixel);
  EXPECT_EQ(a->light()->shadows(), engine::LightShadows::Soft);
  EXPECT_EQ(b->light()->renderMode(), engine::LightRenderMode::ForceVertex);

  // Now a is 9 away and b 2: both are in range, so distance alone decides.
  own->SetPosition({14, 0, 0});
  Step(0.1);
  EXPECT_EQ(manager->closestLight.get(), a->light());  // not checked yet
  for (int i = 0; i < 3; ++i) Step(0.1);
  EXPECT_EQ(manager->closestLight.get(), b->light());
  EXPECT_EQ(a->light()->renderMode(), engine::LightRenderMode::ForceVertex);
  EXPECT_EQ(b->light()->renderMode(), engine::LightRenderMode::ForcePixel);

  // Out of every range: the closest light is given up.
  own->SetPosition({200, 0, 0});
  for (int i = 0; i < 4; ++i) Step(0.1);
  EXPECT_EQ(manager->closestLight.get(), nullptr);
  EXPECT_EQ(b->light()->shadows(), engine::LightShadows::None);
}

}  // namespace
}  // namespace worldtest
