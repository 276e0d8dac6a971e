#pragma once
// What the dungeon screens reach in layers above them: the guide manager's
// guides started by id and the server's record of a completed guide. The
// client installs both (the guides and the task controller); unset (tests
// of the screens alone), each call is recorded in DungeonHooks::calls
// ("CreateGuide 36", "CompleteGuide 101").
//
// Threads: main thread only.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct DungeonHooks {
  // GuideManager.CreateGuide(row of `guideId`) and GuideBase.Start.
  // Installed by Guides::Register.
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
  // Registered with the dungeon screens' types.
  static void Reset() {
    startGuide = nullptr;
    completeGuide = nullptr;
    calls.clear();
  }
  static bool AtDefault() { return !startGuide && !completeGuide && calls.empty(); }
  // Whether a guide is due: not completed by the player and not in review.
  static bool GuideDue(int32_t id);
};
