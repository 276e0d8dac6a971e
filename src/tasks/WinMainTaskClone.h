#pragma once
// WinMainTaskClone: one task row of the task window's main and branch pages:
// name, description, target text, reward cells, the state marks
// ("Ongoing", "Init", "finish"), the button bar and, for a main task not
// yet open, its mask and activation condition. Its go button pursues the
// task and closes the task window. The window adds it to a copy of its row
// template, sets TaskID (and the owning window for branch rows) and calls
// InitShow.
//
// Threads: main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "ui/windows/MainWin.h"

class WinTaskPanel;
namespace Config {
struct Task;
struct TaskLimit;
}  // namespace Config
namespace Model {
class Task;
}

class WinMainTaskClone : public MainWin {
 public:
  static constexpr const char* kClassName = "WinMainTaskClone";

  int32_t TaskID() const { return _taskID; }
  void SetTaskID(int32_t id) { _taskID = id; }

  engine::Ref<engine::SceneObject> _taskLimit, _node, _taskName, _mid, _desc, _reward, _rewardRoot, _rewardItem, _state,
      _btns, _fangqiBtn, _gotoBtn, _mask;
  std::shared_ptr<Model::Task> _modelTask;
  std::shared_ptr<Config::Task> _taskConfig;
  int32_t _taskState = 0;
  engine::Ref<WinTaskPanel> _wintaskpanel;

  void InitShow();
  void ShowTaskStata(Config::Task& row);
  void OnClickGoto();
  void OnClickfangqi();
  // The target text of a limit: each tip highlighted, the odd ones (first,
  // third, ...) followed by ";".
  static std::string TargetText(const Config::TaskLimit* limit);

 protected:
  void Awake() override;
  void Start() override;

 private:
  void FindParts();
  int32_t _taskID = 0;
};
