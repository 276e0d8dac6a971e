#pragma once
// Stand-ins of what the map scene calls on parts not built yet: the world
// maps' steps whose windows are not registered record their calls in
// MapStandIns::calls. (The guides hear the map scene through the events of
// world/MapGuideEvents.h.) MapDramas is the drama
// manager as the map scene and the battle reach it: it stays, as the dramas
// sit above them (without a drama manager, "PlayMyDrama 55" is recorded).
//
// Threads: main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "protocol/NetPacket.h"

struct MapStandIns {
  static inline std::vector<std::string> calls;
  static void Record(std::string line) { calls.push_back(std::move(line)); }
  static void ResetForTesting() {
    calls.clear();
    myDramaPlaying = false;
  }
  // DramaManager.MyDrama: the player's own cutscene plays.
  static inline bool myDramaPlaying = false;
};

// The drama manager as the map scene and the battle reach it: the drama
// layer (built on top of them) installs the calls while its manager lives;
// without it the calls are recorded.
struct MapDramas {
  static inline std::function<void(int32_t)> playMyDrama;
  static inline std::function<bool()> myDramaPlays;
  static inline std::function<void()> closeCurDrama;
  static void PlayMyDrama(int32_t dramaId) {
    if (playMyDrama)
      playMyDrama(dramaId);
    else
      MapStandIns::Record("PlayMyDrama " + std::to_string(dramaId));
  }
  static bool MyDrama() { return myDramaPlays ? myDramaPlays() : MapStandIns::myDramaPlaying; }
  // Stops the own cutscene that runs, if any.
  static void CloseCurDrama() {
    if (closeCurDrama)
      closeCurDrama();
    else
      MapStandIns::Record("CloseCurDrama");
  }
};

// The bus stations the main map scene creates.
#include "world/MapBusStation.h"
