#pragma once
// The least the dramas and talk windows call on parts not built yet. Each
// records its call in DramaStandIns::calls.
// The guide manager, above the dramas, hears the timed pet choice's drama
// notices as the events kGuideDramaStart and kGuideDramaEnd (an int).
// The task tracker's selected task is reached through selectedTask.
//
// Threads: main thread only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Model {
class Task;
}

struct DramaStandIns {
  static constexpr const char* kGuideDramaStart = "GuideDramaStart";
  static constexpr const char* kGuideDramaEnd = "GuideDramaEnd";
  static inline std::vector<std::string> calls;
  static void Record(std::string line) { calls.push_back(std::move(line)); }

  // The task selected in the task tracker (MissonItem.SelectTask); none
  // until then. Installed by the HUD's task tracker once it is built.
  static inline std::function<std::shared_ptr<Model::Task>()> selectedTask;

  static void ResetForTesting() {
    calls.clear();
    selectedTask = nullptr;
  }
};
