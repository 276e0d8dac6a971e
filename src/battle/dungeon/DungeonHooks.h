#pragma once
// What the dungeon screens reach in layers that are not built yet: the
// guide manager's generic guides (a guide row started by id) and the
// server's record of a completed guide. Unset, each call is recorded in
// DungeonHooks::calls ("CreateGuide 36", "CompleteGuide 101"); the layers
// that build them install the hooks.
//
// Threads: main thread only.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct DungeonHooks {
  // GuideManager.CreateGuide(row of `guideId`) and GuideBase.Start.
  // Installed by guides once they are built.
  static inline std::function<void(int32_t)> startGuide;
  // NDCTask.SendCompleteGuide(guideId), the report GuideBase.Complete makes.
  // Installed by the task controller while it runs.
  static inline std::function<void(int32_t)> completeGuide;
  static inline std::vector<std::string> calls;

  static void StartGuide(int32_t id) {
    if (startGuide)
      startGuide(id);
    else
      calls.push_back("CreateGuide " + std::to_string(id));
  }
  static void CompleteGuide(int32_t id) {
    if (completeGuide)
      completeGuide(id);
    else
      calls.push_back("CompleteGuide " + std::to_string(id));
  }
  static void Reset() {
    startGuide = nullptr;
    completeGuide = nullptr;
    calls.clear();
  }
  // Whether a guide is due: not completed by the player and not in review.
  static bool GuideDue(int32_t id);
};
