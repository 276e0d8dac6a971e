// The sky and weather system: the clock at its day and night rates, the
// hour-changed event, date and season, weather types and transitions, the
// one instance, and the template fields.

#include "engine/sky/SkyWeather.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/assets/SerializedFields.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "engine/sky/RegisterSkyTypes.h"

namespace engine::test {
namespace {

class SkyWeatherTest : public ::testing::Test {
 protected:
  SkyWeather* MakeSky(const char* name = "EnviroSky") {
    return SceneObject::Create(name)->AddComponent<SkyWeather>();
  }
  static std::string Clock(const SkyWeather& sky) { return sky.dateTime().ToString("yyyy-MM-dd HH:mm:ss"); }

  ScopedLogCapture log;
  Runtime runtime{ManualClock{}};
};

TEST_F(SkyWeatherTest, ClockRunsAtTheDayAndNightRatesSplitAtTheBorders) {
  // Daylight 7:00-19:00 in 12 real minutes (60 game seconds per second),
  // the other 12 hours in 6 minutes (120 per second).
  struct Case {
    int h, m, s;
    double stepSeconds;
    const char* after;
  } cases[] = {
      {10, 0, 0, 1, "2022-04-06 10:01:00"},
      {22, 0, 0, 1, "2022-04-06 22:02:00"},
      {18, 59, 0, 2, "2022-04-06 19:02:00"},   // 1 s of day, then 1 s of night
      {6, 58, 0, 2, "2022-04-06 07:01:00"},    // 1 s of night, then 1 s of day
      {23, 59, 0, 1, "2022-04-07 00:01:00"},   // over midnight into the next day
  };
  for (const Case& c : cases) {
    SkyWeather* sky = MakeSky();
    sky->SetDayLength(12);
    sky->SetNightLength(6);
    sky->SetDate(2022, 4, 6);
    sky->SetTime(c.h, c.m, c.s);
    runtime.Step(c.stepSeconds);
    EXPECT_EQ(Clock(*sky), c.after) << c.h << ":" << c.m;
    DestroyImmediate(sky->gameObject());
  }

  // A whole game day takes 18 real minutes, in frames of 1/30 s.
  SkyWeather* sky = MakeSky();
  sky->SetDayLength(12);
  sky->SetNightLength(6);
  sky->SetDate(2022, 4, 6);
  sky->SetTime(18, 0);
  runtime.StepFrames(18 * 60 * 30, 1.0 / 30);
  EXPECT_EQ(sky->dateTime().ToString("yyyy-MM-dd HH:mm"), "2022-04-07 18:00");
}

TEST_F(SkyWeatherTest, ClockStandsWhenFlowIsOffTimeIsFrozenOrTheSkyIsSwitchedOff) {
  SkyWeather* sky = MakeSky();
  sky->SetTime(12, 0);
  sky->SetProgressTime(false);
  runtime.Step(10);
  EXPECT_EQ(sky->minute(), 0);

  sky->SetProgressTime(true);
  Time::SetTimeScale(0);
  runtime.Step(10);
  EXPECT_EQ(sky->minute(), 0);
  Time::SetTimeScale(1);

  sky->gameObject()->SetActive(false);  // indoors
  runtime.Step(10);
  EXPECT_EQ(sky->minute(), 0);
  sky->gameObject()->SetActive(true);
  runtime.Step(1);
  EXPECT_EQ(sky->minute(), 1);  // 12-minute days by default: a game minute per real second
}

TEST_F(SkyWeatherTest, HourChangedFiresOncePerChangeAfterTheNewTimeIsSet) {
  SkyWeather* sky = MakeSky();
  sky->SetTime(9, 58);
  std::vector<int> seen;
  struct Listener : Component {
    std::vector<int>* seen = nullptr;
    SkyWeather* sky = nullptr;
    void OnHour() { seen->push_back(sky->hour()); }
  };
  auto* listener = sky->gameObject()->AddComponent<Listener>();
  listener->seen = &seen;
  listener->sky = sky;
  sky->onHourChanged += Delegate<void()>(listener, &Listener::OnHour);

  runtime.Step(1);  // 9:59: no change
  EXPECT_TRUE(seen.empty());
  runtime.Step(1);  // 10:00 by flow
  sky->SetTime(10, 30);  // same hour
  sky->SetTime(15, 0);   // a jump of five hours fires once
  sky->SetTimeOfDay(0.75f);  // 18:00
  sky->SetDate(2030, 1, 1);  // another day at the same hour
  EXPECT_EQ(seen, (std::vector<int>{10, 15, 18}));
}

TEST_F(SkyWeatherTest, DateSeasonAndTimeOfDay) {
  SkyWeather* sky = MakeSky();
  struct Case {
    int month;
    int season;
  } seasons[] = {{3, 1}, {5, 1}, {6, 2}, {8, 2}, {9, 3}, {11, 3}, {12, 4}, {1, 4}, {2, 4}};
  for (const Case& c : seasons) {
    sky->SetDate(2022, c.month, 6);
    EXPECT_EQ(sky->season(), c.season) << c.month;
  }

  sky->SetDate(2022, 4, 6);
  sky->SetTime(10, 0, 0, 0);
  EXPECT_EQ(Clock(*sky), "2022-04-06 10:00:00");
  sky->SetTimeOfDay(0.5f);
  EXPECT_EQ(Clock(*sky), "2022-04-06 12:00:00");
  EXPECT_DOUBLE_EQ(sky->timeOfDayHours(), 12.0);
  sky->SetTimeOfDay(1.0f);  // clamped just below midnight: the date stays
  EXPECT_EQ(Clock(*sky), "2022-04-06 23:59:59");
  sky->SetTimeOfDay(7, 0);
  EXPECT_TRUE(sky->isDay());
  sky->SetTimeOfDay(19, 0);
  EXPECT_TRUE(sky->isNight());

  EXPECT_THROW(sky->SetTime(24, 0), std::out_of_range);
  EXPECT_THROW(sky->SetDate(2022, 2, 30), std::out_of_range);
  EXPECT_EQ(sky->dateTime().ToString("yyyy-MM-dd HH:mm"), "2022-04-06 19:00");

  // New year by flow: winter stays winter, the year moves on.
  sky->SetDate(2022, 12, 31);
  sky->SetTime(23, 59, 59);
  runtime.Step(1);
  EXPECT_EQ(sky->year(), 2023);
  EXPECT_EQ(sky->season(), 4);
}

TEST_F(SkyWeatherTest, NonPositiveDayOrNightLengthsAreRefused) {
  SkyWeather* sky = MakeSky();
  sky->SetDayLength(20);
  sky->SetDayLength(0);
  sky->SetNightLength(-1);
  EXPECT_EQ(sky->dayLengthMinutes(), 20);
  EXPECT_EQ(sky->nightLengthMinutes(), 12);
  EXPECT_EQ(log->Count("is refused"), 2u);
  sky->SetTime(12, 0);
  runtime.Step(1);  // still a sane clock
  EXPECT_EQ(sky->dateTime().ToString("HH:mm:ss"), "12:00:36");
}

TEST_F(SkyWeatherTest, WeatherChangesAtOnceOrBlendsOverTheTransition) {
  SkyWeather* sky = MakeSky();
  auto clear = sky->AddWeatherType({"晴天少云（晴天）", "icon_sun", 0, 0, 0});
  auto storm = sky->AddWeatherType({"雷阵雨", "icon_storm", 3, 0, 1});
  EXPECT_EQ(sky->GetWeatherType("雷阵雨"), storm);
  EXPECT_EQ(sky->GetWeatherType("沙尘暴"), nullptr);
  EXPECT_EQ(sky->currentWeatherType(), nullptr);
  EXPECT_EQ(sky->currentWeatherName(), "");

  sky->ChangeWeatherInstant(storm);
  EXPECT_EQ(sky->currentWeatherName(), "雷阵雨");
  EXPECT_FALSE(sky->isTransitioning());
  EXPECT_EQ(sky->rainSoundParameter(), 3);
  EXPECT_EQ(sky->wetnessStrength(), 1);

  sky->SetWeatherTransitionSeconds(4);
  sky->ChangeWeather(clear);
  EXPECT_EQ(sky->currentWeatherName(), "晴天少云（晴天）");  // the name changes at once
  EXPECT_TRUE(sky->isTransitioning());
  runtime.Step(1);
  EXPECT_FLOAT_EQ(sky->rainSoundParameter(), 2.25f);
  // Turning back mid-way starts from where the values stand.
  sky->ChangeWeather(storm);
  runtime.Step(2);
  EXPECT_FLOAT_EQ(sky->rainSoundParameter(), 2.25f + 0.75f * 0.5f);
  runtime.Step(5);
  EXPECT_FALSE(sky->isTransitioning());
  EXPECT_EQ(sky->rainSoundParameter(), 3);

  // Frozen time holds a transition where it is.
  sky->ChangeWeather(clear);
  Time::SetTimeScale(0);
  runtime.Step(10);
  EXPECT_EQ(sky->rainSoundParameter(), 3);
  Time::SetTimeScale(1);

  sky->ChangeWeatherInstant(nullptr);
  EXPECT_EQ(sky->currentWeatherName(), "晴天少云（晴天）");
  EXPECT_TRUE(log->Contains("no weather type to change to"));

  // Replacing a type by name keeps its place and follows into the current.
  auto clear2 = sky->AddWeatherType({"晴天少云（晴天）", "icon_sun2", 0, 0, 0});
  EXPECT_EQ(sky->weatherTypes().size(), 2u);
  EXPECT_EQ(sky->weatherTypes().front(), clear2);
  EXPECT_EQ(sky->currentWeatherType(), clear2);
}

TEST_F(SkyWeatherTest, InstanceIsTheLatestLiveSkyOrNone) {
  EXPECT_EQ(SkyWeather::instance(), nullptr);
  SkyWeather* first = MakeSky("first");
  EXPECT_EQ(SkyWeather::instance(), first);
  SkyWeather* second = MakeSky("second");
  EXPECT_EQ(SkyWeather::instance(), second);
  second->gameObject()->SetActive(false);  // switched off indoors: still the sky
  EXPECT_EQ(SkyWeather::instance(), second);
  DestroyImmediate(second->gameObject());
  EXPECT_EQ(SkyWeather::instance(), first);
  Destroy(first->gameObject());
  runtime.Step(0.1);
  EXPECT_EQ(SkyWeather::instance(), nullptr);
}

TEST_F(SkyWeatherTest, ACopyKeepsClockAndWeatherButNotTheSubscribers) {
  SkyWeather* sky = MakeSky();
  SceneObject* clouds = SceneObject::Create("CloudDome", sky->gameObject());
  auto* dome = clouds->AddComponent<MeshRenderer>();
  sky->SetCloudRenderer(dome);
  sky->ChangeWeatherInstant(sky->AddWeatherType({"小雨", "", 1, 0, 0}));
  sky->SetTime(8, 59);
  int fired = 0;
  struct Listener : Component {
    int* fired = nullptr;
    void OnHour() { ++*fired; }
  };
  auto* listener = SceneObject::Create("listener")->AddComponent<Listener>();
  listener->fired = &fired;
  sky->onHourChanged += Delegate<void()>(listener, &Listener::OnHour);

  SkyWeather* copy = Instantiate(sky->gameObject())->GetComponent<SkyWeather>();
  EXPECT_EQ(copy->currentWeatherName(), "小雨");
  EXPECT_EQ(copy->hour(), 8);
  EXPECT_EQ(copy->cloudRenderer()->gameObject()->parent(), copy->gameObject());  // its own dome
  copy->SetTime(10, 0);
  EXPECT_EQ(fired, 0);
  sky->SetTime(10, 0);
  EXPECT_EQ(fired, 1);
}

class NoReferences : public FieldReadContext {
 public:
  Object* Resolve(const nlohmann::json&, std::string* error) const override {
    *error = "no references here";
    return nullptr;
  }
};

TEST_F(SkyWeatherTest, TemplateFieldsCarryTheWeatherList) {
  RegisterSkyTypes();
  SceneObject* object = SceneObject::Create("Sky");
  object->SetActive(false);  // as a template builds it: fields first, then awake
  auto* sky = static_cast<SkyWeather*>(object->AddComponent("SkyWeather"));
  ASSERT_NE(sky, nullptr);
  SerializedFields::Apply(*sky, nlohmann::json::parse(R"({
      "progressTime": false, "dayLengthMinutes": 20, "nightLengthMinutes": 10,
      "weatherTransitionSeconds": 6, "menuToggle": false,
      "weatherTypes": [{"name": "晴天", "icon": "w1"}, {"name": "小雨", "icon": "w2", "rain": 1.5, "wetness": 0.5}],
      "startWeather": "小雨"})"),
                          NoReferences(), "test");
  object->SetActive(true);
  EXPECT_FALSE(sky->progressTime());
  EXPECT_EQ(sky->dayLengthMinutes(), 20);
  EXPECT_EQ(sky->nightLengthMinutes(), 10);
  EXPECT_EQ(sky->weatherTransitionSeconds(), 6);
  EXPECT_FALSE(sky->menuToggle());
  ASSERT_EQ(sky->weatherTypes().size(), 2u);
  EXPECT_EQ(sky->GetWeatherType("晴天")->icon, "w1");
  EXPECT_EQ(sky->currentWeatherName(), "小雨");
  EXPECT_EQ(sky->rainSoundParameter(), 1.5f);

  // A weather without a name is a field fault, logged; the list stays empty.
  SceneObject* other = SceneObject::Create("Sky2");
  other->SetActive(false);
  auto* bad = static_cast<SkyWeather*>(other->AddComponent("SkyWeather"));
  SerializedFields::Apply(*bad, nlohmann::json::parse(R"({"weatherTypes": [{"icon": "w1"}], "startWeather": "x"})"),
                          NoReferences(), "test");
  other->SetActive(true);
  EXPECT_TRUE(log->Contains("has no name"));
  EXPECT_TRUE(log->Contains("no weather type named 'x'"));
  EXPECT_TRUE(bad->weatherTypes().empty());
}

}  // namespace
}  // namespace engine::test
