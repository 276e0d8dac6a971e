#pragma once
// The events by which a map scene tells the tutorial guides (which sit
// above it) that it has finished its map login (a trigger pass is due) and
// that it is being destroyed (every running guide closes, uncompleted), and
// by which a screen on a map starts a guide of its own by id (an int; the
// guides skip a completed one).

#include <cstdint>

struct MapGuideEvents {
  static constexpr const char* kMapLoaded = "MapSceneGuideCheck";
  static constexpr const char* kMapDestroyed = "MapSceneGuideClose";
  static constexpr const char* kStartGuide = "ScreenStartGuide";
};
