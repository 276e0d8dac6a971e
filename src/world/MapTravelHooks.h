#pragma once
// What the map's gates ask of the new-pet handbook announcement, which lies
// above the map scenes: a gate tap waits while the announcement refuses to
// clear (NewIllustrationStage.ClearAllPetIllustration). The client installs
// it at start-up; unset, nothing is in the way.
//
// Threads: main thread only.

#include <functional>

struct MapTravelHooks {
  // Stays a hook: the announcement is neither a window nor a controller the
  // gate could find by name.
  static inline std::function<bool()> handbookBlocks;
  static bool HandbookBlocks() { return handbookBlocks && handbookBlocks(); }
  static void Reset() { handbookBlocks = nullptr; }
};
