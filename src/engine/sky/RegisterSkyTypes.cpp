#include "engine/sky/RegisterSkyTypes.h"

#include "engine/assets/SerializedFields.h"
#include "engine/sky/SkyWeather.h"
#include "engine/core/OnceRegistration.h"

namespace engine {

template <>
struct FieldJson<WeatherType> {
  static constexpr bool kSupported = true;
  static bool Read(const nlohmann::json& v, WeatherType& out, const FieldReadContext& context, std::string* error) {
    if (!v.is_object()) return detail::Fail(error, "is not a weather object");
    auto name = v.find("name");
    if (name == v.end() || !name->is_string() || name->get<std::string>().empty())
      return detail::Fail(error, "has no name");
    WeatherType type;
    type.name = name->get<std::string>();
    if (auto icon = v.find("icon"); icon != v.end()) {
      if (!icon->is_string()) return detail::Fail(error, "has an icon that is not a text");
      type.icon = icon->get<std::string>();
    }
    for (auto [key, field] : {std::pair{"rain", &type.rain}, std::pair{"snow", &type.snow},
                              std::pair{"wetness", &type.wetness}}) {
      auto it = v.find(key);
      if (it == v.end()) continue;
      if (!FieldJson<float>::Read(*it, *field, context, error)) {
        if (error) *error = std::string(key) + " " + *error;
        return false;
      }
    }
    out = std::move(type);
    return true;
  }
};

void RegisterSkyTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  const engine::OnceRegistration once;
  SerializedFields::Register<SkyWeather>("SkyWeather")
      .Field("progressTime", &SkyWeather::progressTime_)
      .Field("dayLengthMinutes", &SkyWeather::dayLengthMinutes_)
      .Field("nightLengthMinutes", &SkyWeather::nightLengthMinutes_)
      .Field("sunriseHour", &SkyWeather::sunriseHour_)
      .Field("sunsetHour", &SkyWeather::sunsetHour_)
      .Field("weatherTransitionSeconds", &SkyWeather::transitionSeconds_)
      .Field("menuToggle", &SkyWeather::menuToggle_)
      .Field("cloudRenderer", &SkyWeather::cloudRenderer_)
      .Field("starRenderer", &SkyWeather::starRenderer_)
      .Field("weatherTypes", &SkyWeather::serializedTypes_)
      .Field("startWeather", &SkyWeather::startWeather_);
}

}  // namespace engine
