#pragma once
// engine::SkyWeather: the sky and weather system of the map scenes, as data.
// Nothing is drawn; the clock, the weather and the values a weather drives
// (rain sound, snow, wetness) are real and move with the engine clock.
//
// Ownership and lifetime. One SkyWeather component lives on the map scene's
// sky object, made from a template or by code. instance() is the live one
// (the latest woken when several overlap during a scene change) or none:
// no sky is a valid state, and every caller asks first. Deactivating the
// object (rooms switch the sky off indoors) freezes the clock and any
// transition; it stays the instance. The clock and the weather manager are
// this one component: where callers ask whether "the sky system and its
// manager" exist, instance() answers for both.
//
// Clock. A calendar date and a time of day (DateTime ticks). With
// progressTime on, Update moves the clock at two rates: the daylight hours
// [sunriseHour, sunsetHour) pass in dayLengthMinutes real minutes, the rest
// of the day in nightLengthMinutes (scaled engine time, split exactly at the
// phase borders). The map scenes switch the flow off and set the clock from
// the server's time every few frames. Whenever the hour changes, by flow or
// by a setter, onHourChanged fires once (a jump of several hours fires it
// once), after the new time is in place. The season follows the month
// (1 spring March-May, 2 summer, 3 autumn, 4 winter December-February) and
// is recomputed whenever the date changes and by UpdateSeason.
//
// Weather. Weather types are shared records found by name. ChangeWeather
// makes a type current at once and blends the driven values from where they
// stand to the type's over weatherTransitionSeconds (scaled engine time);
// ChangeWeatherInstant sets them at once. Changing to none is refused with a
// warning and keeps the current weather. Before any change the current
// weather is none and its name empty.
//
// Order in the frame: Update (the clock first, then the transition);
// onHourChanged handlers run inside it or inside the setter that moved the
// hour. Threads: main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Material.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/system/DateTime.h"

namespace engine {

void RegisterSkyTypes();

// One weather of the sky system. `rain` is the value of the rain sound
// parameter the weather drives (0 dry; the footstep sounds treat 0.99 and
// above as wet ground); `snow` and `wetness` are 0..1 strengths of the
// ground's snow and wet look. `icon` names the sprite that shows it.
struct WeatherType {
  std::string name;
  std::string icon;
  float rain = 0;
  float snow = 0;
  float wetness = 0;
};

class SkyWeather : public Component {
 public:
  SkyWeather();
  // A copy (Instantiate) takes the clock, the weather and the settings; the
  // hour-changed subscribers stay with the original.
  SkyWeather(const SkyWeather& other);

  static SkyWeather* instance();

  // --- clock
  DateTime dateTime() const { return now_; }
  int32_t year() const { return now_.Year(); }
  int32_t month() const { return now_.Month(); }
  int32_t day() const { return now_.Day(); }
  int32_t hour() const { return now_.Hour(); }
  int32_t minute() const { return now_.Minute(); }
  int32_t second() const { return now_.Second(); }
  int32_t millisecond() const { return now_.Millisecond(); }
  // Hours since midnight, with the fraction (13.5 at 13:30).
  double timeOfDayHours() const;
  int32_t season() const { return season_; }
  // Inside [sunriseHour, sunsetHour).
  bool isDay() const;
  bool isNight() const { return !isDay(); }

  // Date and time as given; the other part of the clock stays. Values out
  // of the calendar's range throw std::out_of_range and change nothing.
  void SetDate(int32_t year, int32_t month, int32_t day);
  void SetTime(int32_t hour, int32_t minute, int32_t second = 0, int32_t millisecond = 0);
  void SetTimeOfDay(int32_t hour, int32_t minute) { SetTime(hour, minute); }
  // A fraction of the day (0.5 is noon), clamped to [0, 1).
  void SetTimeOfDay(float dayFraction);
  void UpdateSeason();

  bool progressTime() const { return progressTime_; }
  void SetProgressTime(bool flowing) { progressTime_ = flowing; }
  float dayLengthMinutes() const { return dayLengthMinutes_; }
  float nightLengthMinutes() const { return nightLengthMinutes_; }
  // Lengths must be above zero; others are refused with a warning.
  void SetDayLength(float minutes);
  void SetNightLength(float minutes);
  int32_t sunriseHour() const { return sunriseHour_; }
  int32_t sunsetHour() const { return sunsetHour_; }

  Event<> onHourChanged;

  // --- weather
  const std::vector<std::shared_ptr<WeatherType>>& weatherTypes() const { return weatherTypes_; }
  // Adds a type; a type with the name of one already there replaces it in
  // its place. Returns the stored record.
  std::shared_ptr<WeatherType> AddWeatherType(WeatherType type);
  // The first type of that name, or none.
  std::shared_ptr<WeatherType> GetWeatherType(std::string_view name) const;

  const std::shared_ptr<WeatherType>& currentWeatherType() const { return current_; }
  // Empty while there is no current weather.
  std::string currentWeatherName() const { return current_ ? current_->name : std::string(); }
  void ChangeWeather(const std::shared_ptr<WeatherType>& type);
  void ChangeWeatherInstant(const std::shared_ptr<WeatherType>& type);
  bool isTransitioning() const { return transitionLeft_ > 0; }
  float weatherTransitionSeconds() const { return transitionSeconds_; }
  void SetWeatherTransitionSeconds(float seconds) { transitionSeconds_ = seconds < 0 ? 0 : seconds; }

  // The driven values as they stand now (blended during a transition).
  float rainSoundParameter() const { return rain_.now; }
  float snowStrength() const { return snow_.now; }
  float wetnessStrength() const { return wetness_.now; }

  // --- the parts the quality settings switch, and whom the sky follows
  bool menuToggle() const { return menuToggle_; }
  void SetMenuToggle(bool on) { menuToggle_ = on; }
  Renderer* cloudRenderer() const { return cloudRenderer_.get(); }
  void SetCloudRenderer(Renderer* renderer) { cloudRenderer_ = renderer; }
  Renderer* starRenderer() const { return starRenderer_.get(); }
  void SetStarRenderer(Renderer* renderer) { starRenderer_ = renderer; }
  const std::shared_ptr<Material>& skyMaterial() const { return skyMaterial_; }
  void SetSkyMaterial(std::shared_ptr<Material> material) { skyMaterial_ = std::move(material); }
  SceneObject* player() const { return player_.get(); }
  Camera* camera() const { return camera_.get(); }
  void SetPlayerAndCamera(SceneObject* player, Camera* camera) {
    player_ = player;
    camera_ = camera;
  }

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  void RemapReferences(const RefRemap& remap) override;

 private:
  friend void RegisterSkyTypes();
  struct Driven {
    float from = 0, to = 0, now = 0;
  };

  void MoveClockTo(DateTime next);
  void AdvanceClock(double realSeconds);
  void StartWeather(const std::shared_ptr<WeatherType>& type, bool instant);
  // The serialized weather list and start weather, taken in at Awake.
  void TakeSerializedWeather();

  DateTime now_{2000, 1, 1, 12, 0, 0};
  int32_t season_ = 4;
  bool progressTime_ = true;
  float dayLengthMinutes_ = 12;
  float nightLengthMinutes_ = 12;
  int32_t sunriseHour_ = 7;
  int32_t sunsetHour_ = 19;

  std::vector<WeatherType> serializedTypes_;
  std::string startWeather_;
  std::vector<std::shared_ptr<WeatherType>> weatherTypes_;
  std::shared_ptr<WeatherType> current_;
  float transitionSeconds_ = 10;
  float transitionLeft_ = 0;
  float transitionTotal_ = 0;
  Driven rain_, snow_, wetness_;

  bool menuToggle_ = true;
  Ref<Renderer> cloudRenderer_;
  Ref<Renderer> starRenderer_;
  std::shared_ptr<Material> skyMaterial_;
  Ref<SceneObject> player_;
  Ref<Camera> camera_;
};

}  // namespace engine
