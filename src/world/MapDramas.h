#pragma once
// MapDramas: the own player's drama as the map scene, the battle and the
// task talk reach it. The dramas sit above them, so the drama manager
// (DramaManager, src/drama) installs the three calls when it wakes and
// removes them when it goes. Without a drama manager no drama plays:
// PlayMyDrama does nothing, MyDrama answers no and CloseCurDrama has
// nothing to stop, as the manager's own calls do while there is none.
//
// Threads: main thread only.

#include <cstdint>
#include <functional>

struct MapDramas {
  // Installed by DramaManager::Awake, removed by its OnDestroy.
  static inline std::function<void(int32_t)> playMyDrama;
  static inline std::function<bool()> myDramaPlays;
  static inline std::function<void()> closeCurDrama;

  static void PlayMyDrama(int32_t dramaId) {
    if (playMyDrama) playMyDrama(dramaId);
  }
  // The own player's drama plays (DramaManager.MyDrama is set).
  static bool MyDrama() { return myDramaPlays && myDramaPlays(); }
  // Stops the own drama that runs, if any.
  static void CloseCurDrama() {
    if (closeCurDrama) closeCurDrama();
  }
};
