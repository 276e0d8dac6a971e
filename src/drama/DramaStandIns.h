#pragma once
// The least the dramas and talk windows call on parts not built yet: the
// home HUD (WinHome.ControlHomeActive), the new-pet show's confirm, the
// approach prompts' hide flags, the gather prompt's pause flag, the guide
// manager's drama notices, the task tracker's selected task and the
// follow camera's lock. Each records its call in DramaStandIns::calls
// ("ControlHomeActive 0 0"); the parts that build them replace these.
//
// Threads: main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Model {
class Task;
}

struct DramaStandIns {
  static inline std::vector<std::string> calls;
  static void Record(std::string line) { calls.push_back(std::move(line)); }

  // The approach prompts (WinNpcEnter, WinPlayerEnter, WinFamilyBattleFortTip,
  // WinEnterCollection, WinEnterMapTransfer, WinEnterPostcard, WinEnterChest)
  // keep their prompt hidden while this is set.
  static inline bool promptsHidden = false;
  // The gather prompt's pause flag (Collection.isPause).
  static inline bool collectionIsPause = false;
  // The task selected in the task tracker (MissonItem.SelectTask); none
  // until the tracker is built.
  static inline std::function<std::shared_ptr<Model::Task>()> selectedTask;

  static void ResetForTesting() {
    calls.clear();
    promptsHidden = false;
    collectionIsPause = false;
    selectedTask = nullptr;
  }
};
