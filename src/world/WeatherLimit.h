#pragma once
// Scene objects seen only at certain times: a WeatherLimit component states
// the conditions (day or night, hours, weather types), and the one
// WeatherLimitManager keeps every such object and switches it on or off
// from the sky system's clock and weather.
//
// Visibility. Each of the three fail flags, when set through its setter,
// makes the object active exactly when no flag is set. Day/night and hour
// conditions are evaluated at registration and on every hour change of the
// sky system; the weather condition only at registration, so an object
// keeps the weather state it was registered with.
//
// Lights. A limited object with a light is drawn per vertex; while it is
// enabled it checks every 0.2 s whether it is the lit object nearest to the
// own character, and only that one is drawn per pixel with soft shadows.
//
// Lifetime. The manager is made on first use on its own object
// "WeatherLimitManager" and lives until that object is destroyed (with the
// map scene); objects register when created and unregister when destroyed.
// Main thread only.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "engine/render/Light.h"

class WeatherLimitManager;

class WeatherLimit : public engine::Component {
 public:
  bool limitDayNight = false;
  bool nightOnly = false;
  bool limitHour = false;
  std::vector<int32_t> hours;
  bool limitWeather = false;
  std::vector<std::string> weathers;

  int32_t Id() const { return _id; }
  // Stores the value only while the id is below 1.
  void SetId(int32_t id) {
    if (_id < 1) _id = id;
  }
  bool limitDayNightFail() const { return _limitDayNightFail; }
  void SetLimitDayNightFail(bool fail);
  bool limitHourFail() const { return _limitHourFail; }
  void SetLimitHourFail(bool fail);
  bool limitWeatherFail() const { return _limitWeatherFail; }
  void SetLimitWeatherFail(bool fail);
  engine::Light* light() const { return _light.get(); }

  engine::Routine CheckInLight();

  static void Register();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void ApplyVisibility();
  int32_t _id = 0;
  bool _limitDayNightFail = false;
  bool _limitHourFail = false;
  bool _limitWeatherFail = false;
  engine::Ref<engine::Light> _light;
  engine::RoutineHandle checklight;
};

class WeatherLimitManager : public engine::Component {
 public:
  static WeatherLimitManager* Instance();
  // The instance without making one.
  static WeatherLimitManager* Existing() { return _instance.get(); }

  void AddLimitObject(WeatherLimit* go);
  static void RemoveLimitObject(WeatherLimit* go);
  void OnHourChange();

  int32_t idgen = 1;
  std::map<int32_t, engine::Ref<WeatherLimit>> allDaynightObjects;
  std::map<int32_t, engine::Ref<WeatherLimit>> allHourObjects;
  std::map<int32_t, engine::Ref<WeatherLimit>> allWeatherObjects;
  bool night = false;
  engine::Ref<engine::Light> closestLight;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  static inline engine::Ref<WeatherLimitManager> _instance;
  engine::Ref<engine::Component> subscribedSky_;
};
