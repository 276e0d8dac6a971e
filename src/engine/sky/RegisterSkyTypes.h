#pragma once
// Registers the sky and weather component by class name ("SkyWeather"), so
// a map scene's template can carry it. Fields: "progressTime",
// "dayLengthMinutes", "nightLengthMinutes", "sunriseHour", "sunsetHour",
// "weatherTransitionSeconds", "menuToggle", "cloudRenderer" and
// "starRenderer" ({"$ref": path, "component": ...}), "weatherTypes" (an
// array of {"name", "icon", "rain", "snow", "wetness"}, every key but
// "name" optional) and "startWeather" (the name of the type current from
// the start). The sky material is set by code. Call once at start-up;
// later calls do nothing.

namespace engine {

void RegisterSkyTypes();

}  // namespace engine
