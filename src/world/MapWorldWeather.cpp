// The weather clock and the weather zones of a map.
//
// The game day runs at its own pace: the server's time since opening is
// stretched by _weather_avgSpeedRatio, and within a real game day the night
// before morning, the daylight hours and the evening each move at their own
// ratio (times of day in the client's time zone), so daylight (DayStartHour to DayEndHour) takes the login answer's
// day minutes and night the rest.

#include <algorithm>
#include <cmath>
#include <utility>

#include "actors/CharacterManager.h"
#include "boot/main/Main.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/sky/SkyWeather.h"
#include "engine/system/DateTime.h"
#include "model/User.h"
#include "world/MapWorld.h"

namespace {

// With no user this is false and the running clock applies; level 15 has the fixed sky, level 16
// no longer.
bool BelowFixedSkyLevel() { return Model::User::Me && Model::User::Me->Lv() < MapWorld::kFixedSkyLevel; }

}  // namespace

MapWorld::WeatherProfile MapWorld::GetWeatherType(const std::string& weatherTypeName) {
  engine::SkyWeather* sky = engine::SkyWeather::instance();
  return sky ? sky->GetWeatherType(weatherTypeName) : nullptr;
}

void MapWorld::WeatherClockStep() {
  const int64_t frame = engine::Time::frameCount();
  if (frame % 4 != 0 || DisableSystemWeather) return;
  engine::SkyWeather* sky = engine::SkyWeather::instance();
  if (!sky || !sky->menuToggle()) return;
  if (BelowFixedSkyLevel()) {
    sky->SetDate(2022, 4, 6);
    sky->SetTime(10, 0, 0, 0);
    // Date and time are set again on every pass, which holds the clock at 10:00, while the flag
    // lets the weather change be requested once.
    if (!_isSetDefaultWeather) {
      _isSetDefaultWeather = true;
      sky->ChangeWeather(GetWeatherType(kFixedSkyWeather));
    }
    return;
  }
  const double serverTime = Main::ServerTime();
  const double openServerTime = static_cast<double>(Main::OpenServerTime());
  const double ratio = _weather_avgSpeedRatio;
  // Stretches the time since opening: at a ratio of 24, one real hour after opening gives one game
  // day after it.
  const double uniform = (serverTime - openServerTime) * ratio + openServerTime;
  const engine::DateTime uniformTime = Main::TimeStampToDateTime(uniform).ToLocalTime();
  const double T = uniformTime.TimeOfDay().TotalSeconds();
  const double midnight = uniform - T;
  // T counts stretched seconds since local midnight; dividing by the ratio, which must not be
  // zero, turns them into real seconds into this game day. At 24, T = 43200 gives r = 1800 of
  // 3600.
  const double r = T / ratio;
  // Each later stretch starts at its fixed hour, so the clock runs without a jump only if the
  // ratios fit the bounds: with morning at r = 600 and DayStartHour 7, the night ratio has to be
  // 42, as 600 * 42 = 25200 = 7 * 3600.
  double game;
  if (r < _weather_secondsOfMorning)
    game = midnight + r * _weather_nightRatio;
  else if (r < _weather_secondsOfEvening)
    game = midnight + _weather_DayStartHour * 3600.0 + (r - _weather_secondsOfMorning) * _weather_dayRatio;
  else
    game = midnight + _weather_DayEndHour * 3600.0 + (r - _weather_secondsOfEvening) * _weather_nightRatio;
  const engine::DateTime gameTime = Main::TimeStampToDateTime(game).ToLocalTime();
  sky->SetDate(gameTime.Year(), gameTime.Month(), gameTime.Day());
  sky->SetTime(gameTime.Hour(), gameTime.Minute(), gameTime.Second(), gameTime.Millisecond());
  sky->UpdateSeason();
  if (frame % 30 == 0) UpdateWeather(false);
}

void MapWorld::UpdateWeather(bool immediately) {
  if (DisableSystemWeather) return;
  if (!DramaReplySystemWeather && BelowFixedSkyLevel()) return;
  engine::Component* component = view.SceneComponent();
  if (!component || !component->enabled()) return;
  engine::SkyWeather* sky = engine::SkyWeather::instance();
  engine::SceneObject* own = CharacterManager::MyCharacterObject();
  if (!sky || !own) return;
  const engine::Vector3 p = own->position();
  for (const auto& [id, zone] : weatherSpecialZones) {
    if (!zone.weather) continue;
    // Taking the zone's own height leaves a horizontal distance, so a player high above the centre
    // is still inside.
    const engine::Vector3 at{p.x, zone.center.y, p.z};
    if (engine::Vector3::Distance(zone.center, at) < zone.range) {
      sky->ChangeWeather(zone.weather);
      return;
    }
  }
  auto it = zoneWeathers.find(GetWeatherZoneId(p));
  // A zone with no weather assigned leaves the sky as it is.
  if (it == zoneWeathers.end()) return;
  if (immediately)
    sky->ChangeWeatherInstant(it->second);
  else
    sky->ChangeWeather(it->second);
}

void MapWorld::OnWeatherChange(const std::map<int32_t, std::string>& weathers) {
  if (!engine::SkyWeather::instance()) return;
  // Merges into the table: zones the message does not name keep their weather.
  for (const auto& [id, name] : weathers) zoneWeathers[id] = GetWeatherType(name);
  UpdateWeather(false);
}

void MapWorld::OnSpecWeatherChange(const std::vector<std::pair<int32_t, SpecWeather>>& weathers) {
  if (!engine::SkyWeather::instance()) return;
  for (const auto& [key, spec] : weathers) {
    // A known key takes only the new weather; its centre and range stay as first given.
    if (WeatherZone* known = weatherSpecialZones.Find(key)) {
      known->weather = GetWeatherType(spec.weather);
      continue;
    }
    WeatherZone zone;
    zone.id = spec.specId;
    zone.center = spec.center;
    zone.range = spec.range;
    zone.weather = GetWeatherType(spec.weather);
    weatherSpecialZones.Set(key, std::move(zone));
  }
  specWeatherZoneToRemove.clear();
  // The notice is the full set, so keys it lacks are dropped: with 1, 2, 3 known and a notice of
  // 2, 4, the zones left are 2, 4. Keys are collected first because removing while iterating could
  // upset the loop.
  for (const auto& [key, zone] : weatherSpecialZones)
    if (std::none_of(weathers.begin(), weathers.end(), [key](const auto& entry) { return entry.first == key; }))
      specWeatherZoneToRemove.push_back(key);
  for (int32_t key : specWeatherZoneToRemove) weatherSpecialZones.Remove(key);
  UpdateWeather(false);
}
