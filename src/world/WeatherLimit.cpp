/*
 * Shows and hides scene objects by the sky's clock and weather, and picks the one light that gets
 * the costly render mode. Awake hands the component to the manager, which tests its conditions and
 * answers through the fail setters; later the sky's hour event drives the same setters through the
 * manager's maps. The light routines run one per component and compete for a single shared slot,
 * the manager's closestLight.
 */
#include "world/WeatherLimit.h"

#include <algorithm>

#include "actors/CharacterManager.h"
#include "engine/assets/SerializedFields.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Light.h"
#include "engine/sky/SkyWeather.h"

// ---------------------------------------------------------------- WeatherLimit

void WeatherLimit::SetLimitDayNightFail(bool fail) {
  _limitDayNightFail = fail;
  ApplyVisibility();
}
void WeatherLimit::SetLimitHourFail(bool fail) {
  _limitHourFail = fail;
  ApplyVisibility();
}
void WeatherLimit::SetLimitWeatherFail(bool fail) {
  _limitWeatherFail = fail;
  ApplyVisibility();
}

// The flags combine, so passing one condition can't show an object that another still hides: with
// the hour flag set, a change from day to night leaves it inactive.
void WeatherLimit::ApplyVisibility() {
  gameObject()->SetActive(!_limitDayNightFail && !_limitHourFail && !_limitWeatherFail);
}

void WeatherLimit::Awake() {
  WeatherLimitManager::Instance()->AddLimitObject(this);
  if (auto* light = GetComponent<engine::Light>()) {
    _light = light;
    light->SetRenderMode(engine::LightRenderMode::ForceVertex);
    light->SetShadowResolution(engine::LightShadowResolution::Low);
  }
}

void WeatherLimit::OnEnable() {
  // Needs the light found in Awake; an object without one runs no routine.
  if (_light) checklight = StartRoutine(CheckInLight());
}

void WeatherLimit::OnDisable() {
  if (!checklight.empty()) StopRoutine(checklight);
  // The handle is emptied so that a second OnDisable does not stop a routine that has already
  // ended.
  checklight = {};
}

// Uses the static call, which looks at the existing instance, so tearing down a scene does not
// create a new manager.
void WeatherLimit::OnDestroy() { WeatherLimitManager::RemoveLimitObject(this); }

engine::Routine WeatherLimit::CheckInLight() {
  static const engine::WaitForSeconds every{0.2f};
  for (;;) {
    // Light, character and manager are looked up again on each pass, since they may have gone
    // during the wait.
    engine::Light* light = _light.get();
    engine::SceneObject* own = CharacterManager::MyCharacterObject();
    WeatherLimitManager* manager = WeatherLimitManager::Existing();
    if (light && own && manager) {
      const float d = engine::Vector3::Distance(gameObject()->position(), own->position());
      engine::Light* closest = manager->closestLight.get();
      // The reach is the light's range plus 20 units: a light of range 10 competes while the
      // character is less than 30 away.
      if (d < light->range() + 20) {
        // An empty slot is taken at once. Otherwise this light must be strictly nearer than the
        // holder: against a holder at 12, it wins at 9 but not at 12 or 15. The holder is not
        // compared with itself.
        const bool nearer =
            !closest || (closest != light && d < engine::Vector3::Distance(closest->gameObject()->position(),
                                                                           own->position()));
        if (nearer) {
          if (closest) closest->SetRenderMode(engine::LightRenderMode::ForceVertex);
          light->SetRenderMode(engine::LightRenderMode::ForcePixel);
          light->SetShadows(engine::LightShadows::Soft);
          manager->closestLight = light;
        }
      } else if (closest == light) {
        light->SetRenderMode(engine::LightRenderMode::ForceVertex);
        light->SetShadows(engine::LightShadows::None);
        // Emptying the slot lets the next light within its own reach claim it without a distance
        // comparison.
        manager->closestLight = nullptr;
      }
    }
    co_await every;
  }
}

void WeatherLimit::Register() {
  engine::SerializedFields::Register<WeatherLimit>("WeatherLimit")
      .Field("limitDayNight", &WeatherLimit::limitDayNight)
      .Field("nightOnly", &WeatherLimit::nightOnly)
      .Field("limitHour", &WeatherLimit::limitHour)
      .Field("hours", &WeatherLimit::hours)
      .Field("limitWeather", &WeatherLimit::limitWeather)
      .Field("weathers", &WeatherLimit::weathers);
  engine::ComponentRegistry::Register<WeatherLimitManager>("WeatherLimitManager");
}

// ---------------------------------------------------------------- WeatherLimitManager

namespace {
bool HourIn(const std::vector<int32_t>& hours, int32_t hour) {
  return std::find(hours.begin(), hours.end(), hour) != hours.end();
}
}  // namespace

WeatherLimitManager* WeatherLimitManager::Instance() {
  if (!_instance) {
    auto* object = engine::SceneObject::Create("WeatherLimitManager");
    _instance = object->AddComponent<WeatherLimitManager>();
  }
  return _instance.get();
}

void WeatherLimitManager::AddLimitObject(WeatherLimit* go) {
  // Ids start at 1 because 0 means not numbered yet. An object with several conditions sits in
  // several maps under the same id.
  if (go->Id() < 1) go->SetId(idgen++);
  engine::SkyWeather* sky = engine::SkyWeather::instance();
  if (go->limitDayNight) {
    allDaynightObjects[go->Id()] = go;
    // nightOnly false means day only. With night false, a nightOnly object fails and is hidden,
    // while one without it passes.
    go->SetLimitDayNightFail(go->nightOnly != night);
  }
  if (go->limitHour) {
    allHourObjects[go->Id()] = go;
    // Without a sky the condition counts as met. With one, an empty hour list matches no hour and
    // the object stays hidden.
    go->SetLimitHourFail(sky ? !HourIn(go->hours, sky->hour()) : false);
  }
  if (go->limitWeather) {
    allWeatherObjects[go->Id()] = go;
    bool fail = false;
    // A missing sky or weather type leaves fail false, so the object is not hidden for weather
    // that can't be read.
    if (sky && sky->currentWeatherType()) {
      const std::string name = sky->currentWeatherName();
      fail = std::find(go->weathers.begin(), go->weathers.end(), name) == go->weathers.end();
    }
    go->SetLimitWeatherFail(fail);
  }
}

void WeatherLimitManager::RemoveLimitObject(WeatherLimit* go) {
  WeatherLimitManager* manager = _instance.get();
  if (!manager) return;
  // The limit switches select the maps to clean, so they must still hold the values they had at
  // registration.
  if (go->limitDayNight) manager->allDaynightObjects.erase(go->Id());
  if (go->limitHour) manager->allHourObjects.erase(go->Id());
  if (go->limitWeather) manager->allWeatherObjects.erase(go->Id());
}

void WeatherLimitManager::OnHourChange() {
  engine::SkyWeather* sky = engine::SkyWeather::instance();
  if (!sky) return;
  const bool nowNight = !sky->isDay();
  // Day and night objects are touched only when the state flips; hour objects are tested again on
  // every call.
  if (nowNight != night) {
    night = nowNight;
    for (auto& [id, object] : allDaynightObjects)
      if (WeatherLimit* limit = object.get()) limit->SetLimitDayNightFail(night != limit->nightOnly);
  }
  const int32_t hour = sky->hour();
  for (auto& [id, object] : allHourObjects)
    if (WeatherLimit* limit = object.get()) limit->SetLimitHourFail(!HourIn(limit->hours, hour));
}

void WeatherLimitManager::OnEnable() {
  if (engine::SkyWeather* sky = engine::SkyWeather::instance()) {
    sky->onHourChanged += engine::Delegate<void()>(this, &WeatherLimitManager::OnHourChange);
    // Remembers which sky was subscribed to, so that OnDisable unsubscribes from that one even if
    // the current instance has changed.
    subscribedSky_ = sky;
  }
  // Brings night and the objects up to date now instead of waiting for the next hour event.
  OnHourChange();
}

void WeatherLimitManager::OnDisable() {
  if (auto* sky = static_cast<engine::SkyWeather*>(subscribedSky_.get()))
    sky->onHourChanged -= engine::Delegate<void()>(this, &WeatherLimitManager::OnHourChange);
  subscribedSky_ = nullptr;
}

void WeatherLimitManager::OnDestroy() {
  // Clears the shared reference only if it still points here, so a replacement manager keeps its
  // place.
  if (_instance.get() == this) _instance = nullptr;
}
