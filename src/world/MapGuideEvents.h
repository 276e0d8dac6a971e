#pragma once
// The events by which a map scene tells the tutorial guides (which sit
// above it) that it has finished its map login (a trigger pass is due) and
// that it is being destroyed (every running guide closes, uncompleted), that
// a copy's map has loaded, and by which a screen on a map starts a guide of
// its own by id (an int; the guides skip a completed one). The guides' own
// mask window tells of itself here too, for the screens below the guides.

#include <cstdint>

#include "net/EventKey.h"

struct MapGuideEvents {
  static constexpr EventKey<> kMapLoaded{"MapSceneGuideCheck"};
  static constexpr EventKey<> kMapDestroyed{"MapSceneGuideClose"};
  static constexpr EventKey<int32_t> kStartGuide{"ScreenStartGuide"};
  // A copy's map finished its map login (after kMapLoaded).
  static constexpr EventKey<> kCopyLoaded{"FBLoaded"};
  // The guides' mask window opened (true) or closed (false); declared here,
  // below the guides, because the task tracker hears it.
  static constexpr EventKey<bool> kGuideWindowOpen{"GuideWinOpenOrClose"};
};
