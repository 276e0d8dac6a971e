#include "engine/sky/SkyWeather.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

constexpr int64_t kTicksPerSecond = TimeSpan::TicksPerSecond;
constexpr int64_t kTicksPerDay = TimeSpan::TicksPerDay;

// Woken skies, oldest first; the last live one is the instance.
std::vector<Ref<SkyWeather>>& Skies() {
  static std::vector<Ref<SkyWeather>> skies;
  return skies;
}

int32_t SeasonOf(int32_t month) {
  if (month >= 3 && month <= 5) return 1;
  if (month >= 6 && month <= 8) return 2;
  if (month >= 9 && month <= 11) return 3;
  return 4;
}

}  // namespace

SkyWeather::SkyWeather() { season_ = SeasonOf(now_.Month()); }

SkyWeather::SkyWeather(const SkyWeather& other)
    : Component(other),
      now_(other.now_),
      season_(other.season_),
      progressTime_(other.progressTime_),
      dayLengthMinutes_(other.dayLengthMinutes_),
      nightLengthMinutes_(other.nightLengthMinutes_),
      sunriseHour_(other.sunriseHour_),
      sunsetHour_(other.sunsetHour_),
      serializedTypes_(other.serializedTypes_),
      startWeather_(other.startWeather_),
      weatherTypes_(other.weatherTypes_),
      current_(other.current_),
      transitionSeconds_(other.transitionSeconds_),
      transitionLeft_(other.transitionLeft_),
      transitionTotal_(other.transitionTotal_),
      rain_(other.rain_),
      snow_(other.snow_),
      wetness_(other.wetness_),
      menuToggle_(other.menuToggle_),
      cloudRenderer_(other.cloudRenderer_),
      starRenderer_(other.starRenderer_),
      skyMaterial_(other.skyMaterial_),
      player_(other.player_),
      camera_(other.camera_) {}

SkyWeather* SkyWeather::instance() {
  auto& skies = Skies();
  while (!skies.empty() && !skies.back()) skies.pop_back();
  return skies.empty() ? nullptr : skies.back().get();
}

void SkyWeather::Awake() {
  Skies().push_back(Ref<SkyWeather>(this));
  if (!(sunriseHour_ >= 0 && sunriseHour_ < sunsetHour_ && sunsetHour_ <= 24)) {
    Log::Warning("SkyWeather: daylight from " + std::to_string(sunriseHour_) + " to " + std::to_string(sunsetHour_) +
                 " is refused; it runs from 7 to 19");
    sunriseHour_ = 7;
    sunsetHour_ = 19;
  }
  TakeSerializedWeather();
}

void SkyWeather::OnDestroy() {
  auto& skies = Skies();
  skies.erase(std::remove_if(skies.begin(), skies.end(),
                             [this](const Ref<SkyWeather>& s) { return !s || s.get() == this; }),
              skies.end());
}

void SkyWeather::RemapReferences(const RefRemap& remap) {
  remap.Apply(cloudRenderer_);
  remap.Apply(starRenderer_);
  remap.Apply(player_);
  remap.Apply(camera_);
}

void SkyWeather::TakeSerializedWeather() {
  for (WeatherType& type : serializedTypes_) AddWeatherType(std::move(type));
  serializedTypes_.clear();
  if (!startWeather_.empty()) {
    if (auto type = GetWeatherType(startWeather_))
      ChangeWeatherInstant(type);
    else
      Log::Warning("SkyWeather: no weather type named '" + startWeather_ + "' to start with");
    startWeather_.clear();
  }
}

// --- clock

double SkyWeather::timeOfDayHours() const {
  return static_cast<double>(now_.Ticks() % kTicksPerDay) / static_cast<double>(TimeSpan::TicksPerHour);
}

bool SkyWeather::isDay() const {
  const int32_t h = hour();
  return h >= sunriseHour_ && h < sunsetHour_;
}

void SkyWeather::UpdateSeason() { season_ = SeasonOf(now_.Month()); }

void SkyWeather::MoveClockTo(DateTime next) {
  const DateTime before = now_;
  now_ = next;
  if (before.Date() != now_.Date()) UpdateSeason();
  if (before.Hour() != now_.Hour()) onHourChanged();
}

void SkyWeather::SetDate(int32_t year, int32_t month, int32_t day) {
  DateTime date;
  try {
    date = DateTime(year, month, day);
  } catch (const std::exception& e) {
    throw std::out_of_range(std::string("SkyWeather::SetDate: ") + e.what());
  }
  MoveClockTo(DateTime(date.Ticks() + now_.Ticks() % kTicksPerDay));
}

void SkyWeather::SetTime(int32_t hour, int32_t minute, int32_t second, int32_t millisecond) {
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
      millisecond > 999)
    throw std::out_of_range("SkyWeather::SetTime: time of day out of range");
  const int64_t ticks = ((hour * 60LL + minute) * 60LL + second) * kTicksPerSecond +
                        millisecond * TimeSpan::TicksPerMillisecond;
  MoveClockTo(DateTime(now_.Ticks() - now_.Ticks() % kTicksPerDay + ticks));
}

void SkyWeather::SetTimeOfDay(float dayFraction) {
  const double f = std::clamp(static_cast<double>(dayFraction), 0.0, 1.0);
  int64_t ticks = static_cast<int64_t>(std::llround(f * static_cast<double>(kTicksPerDay)));
  if (ticks >= kTicksPerDay) ticks = kTicksPerDay - 1;
  MoveClockTo(DateTime(now_.Ticks() - now_.Ticks() % kTicksPerDay + ticks));
}

void SkyWeather::SetDayLength(float minutes) {
  if (!(minutes > 0)) {
    Log::Warning("SkyWeather: a day length of " + std::to_string(minutes) + " minutes is refused");
    return;
  }
  dayLengthMinutes_ = minutes;
}

void SkyWeather::SetNightLength(float minutes) {
  if (!(minutes > 0)) {
    Log::Warning("SkyWeather: a night length of " + std::to_string(minutes) + " minutes is refused");
    return;
  }
  nightLengthMinutes_ = minutes;
}

void SkyWeather::AdvanceClock(double realSeconds) {
  const double daylightHours = static_cast<double>(sunsetHour_ - sunriseHour_);
  // Game seconds per real second in each phase.
  const double dayRate = daylightHours * 3600.0 / (static_cast<double>(dayLengthMinutes_) * 60.0);
  const double nightRate = (24.0 - daylightHours) * 3600.0 / (static_cast<double>(nightLengthMinutes_) * 60.0);
  const int64_t sunrise = sunriseHour_ * TimeSpan::TicksPerHour;
  const int64_t sunset = sunsetHour_ * TimeSpan::TicksPerHour;

  int64_t ticks = now_.Ticks();
  double left = realSeconds;
  // A handful of phase borders at most per frame; the bound only guards
  // against lengths so short that a frame spans many days.
  for (int guard = 0; left > 0 && guard < 64; ++guard) {
    const int64_t inDay = ticks % kTicksPerDay;
    const bool day = inDay >= sunrise && inDay < sunset;
    const double rate = day ? dayRate : nightRate;
    // Ticks to the next border of the phase.
    int64_t toBorder = day ? sunset - inDay : (inDay < sunrise ? sunrise - inDay : kTicksPerDay - inDay + sunrise);
    const double wanted = left * rate * static_cast<double>(kTicksPerSecond);
    if (wanted < static_cast<double>(toBorder)) {
      ticks += static_cast<int64_t>(std::llround(wanted));
      break;
    }
    ticks += toBorder;
    left -= static_cast<double>(toBorder) / static_cast<double>(kTicksPerSecond) / rate;
  }
  ticks = std::min(ticks, DateTime::MaxTicks);
  MoveClockTo(DateTime(ticks));
}

void SkyWeather::Update() {
  if (progressTime_ && Time::deltaTime() > 0) AdvanceClock(Time::deltaTime());
  if (transitionLeft_ > 0) {
    transitionLeft_ = std::max(0.0f, transitionLeft_ - Time::deltaTime());
    const float t = transitionTotal_ > 0 ? 1.0f - transitionLeft_ / transitionTotal_ : 1.0f;
    for (Driven* d : {&rain_, &snow_, &wetness_}) d->now = d->from + (d->to - d->from) * t;
  }
}

// --- weather

std::shared_ptr<WeatherType> SkyWeather::AddWeatherType(WeatherType type) {
  auto record = std::make_shared<WeatherType>(std::move(type));
  for (auto& existing : weatherTypes_)
    if (existing->name == record->name) {
      if (current_ == existing) current_ = record;
      existing = record;
      return record;
    }
  weatherTypes_.push_back(record);
  return record;
}

std::shared_ptr<WeatherType> SkyWeather::GetWeatherType(std::string_view name) const {
  for (const auto& type : weatherTypes_)
    if (type->name == name) return type;
  return nullptr;
}

void SkyWeather::ChangeWeather(const std::shared_ptr<WeatherType>& type) { StartWeather(type, false); }

void SkyWeather::ChangeWeatherInstant(const std::shared_ptr<WeatherType>& type) { StartWeather(type, true); }

void SkyWeather::StartWeather(const std::shared_ptr<WeatherType>& type, bool instant) {
  if (!type) {
    Log::Warning("SkyWeather: no weather type to change to; the weather stays " +
                 (current_ ? "'" + current_->name + "'" : std::string("none")));
    return;
  }
  current_ = type;
  rain_.to = type->rain;
  snow_.to = type->snow;
  wetness_.to = type->wetness;
  if (instant || transitionSeconds_ <= 0) {
    for (Driven* d : {&rain_, &snow_, &wetness_}) d->from = d->now = d->to;
    transitionLeft_ = transitionTotal_ = 0;
    return;
  }
  for (Driven* d : {&rain_, &snow_, &wetness_}) d->from = d->now;
  transitionLeft_ = transitionTotal_ = transitionSeconds_;
}

}  // namespace engine
