#pragma once
// TrackedTask: the task the HUD's task tracker follows (MissonItem.SelectTask),
// as the drama windows below the tracker read it. The tracker (WinTask,
// src/tasks) installs `selected` when it starts and removes it when it
// goes; without a tracker no task is followed.
//
// Threads: main thread only.

#include <functional>
#include <memory>

namespace Model {
class Task;
}

struct TrackedTask {
  // Installed by WinTask::InstallAnswers, removed by WinTask::OnDestroy.
  static inline std::function<std::shared_ptr<Model::Task>()> selected;

  static std::shared_ptr<Model::Task> Selected() { return selected ? selected() : nullptr; }
};
