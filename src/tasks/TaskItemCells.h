#pragma once
// The task cells that window templates carry, each showing one task the
// template's owner hands it:
// - MainTaskItem: a main task's name, difficulty, description and one
//   state mark (or, with only a table row, the row's texts as done);
// - BranchTaskItem: a branch task with its first reward and a track mark
//   whose tap tracks or untracks the task on the HUD's tracker;
// - DailyTaskItem: a daily task with every reward and a hand-in button.
// Each finds its parts when it starts and shows its task then
// (MainTaskItem again whenever it is enabled).
//
// Threads: main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "ui/windows/MainWin.h"

namespace Config {
struct Task;
}
namespace Model {
class Task;
}
namespace Pb {
class Task_TaskStateChanged_Notify;
}

// What the three cells share: the description formatting ("[0]" filled from
// the part after "/", a bracketed span shown plainly or as a link) and the
// state-mark children in template order.
class TaskItemCell : public MainWin {
 public:
  // The description of a cell; `link` shows a bracketed span filled from
  // the "/" part as a link (the daily cell does).
  static std::string SplitText(const std::string& desc, bool link);

  engine::Ref<engine::SceneObject> taskType, taskname, taskDis, taskState;
  std::vector<engine::Ref<engine::SceneObject>> btnsArray;
  std::shared_ptr<Model::Task> taskData;

 protected:
  TaskItemCell() = default;
  TaskItemCell(const TaskItemCell& other) : MainWin(other) {}

  // Finds the marks by name under `taskState`, in `names` order, and gives
  // each the click handler, which passes on the clicked mark's name.
  void FindMarks(const std::vector<const char*>& names);
  // Every mark hidden, then the one at `index` (if any) shown.
  void ShowOnlyMark(int index);
  virtual void OnClickMark(const std::string& name) { (void)name; }
};

class MainTaskItem : public TaskItemCell {
 public:
  static constexpr const char* kClassName = "MainTaskItem";
  enum class Btn_type : int32_t {
    weilingqu = 0, fangqi = 1, jinxingzhong = 2, kewancheng = 3, yiwancheng = 4, kelingqu = 5, zhuizong = 6, COUNT = 7
  };

  MainTaskItem() = default;
  MainTaskItem(const MainTaskItem& other) : TaskItemCell(other) {}

  engine::Ref<engine::SceneObject> Superpowers, LimitTip;
  std::shared_ptr<Config::Task> configTaskData;

  void Init();
  void showTaskStata(int index);

 protected:
  void OnEnable() override;
  void Start() override;

 private:
  engine::Routine RebuildLayoutNextFrame();
  bool partsFound_ = false;
};

class BranchTaskItem : public TaskItemCell {
 public:
  static constexpr const char* kClassName = "BranchTaskItem";
  using Btn_type = MainTaskItem::Btn_type;

  BranchTaskItem() = default;
  BranchTaskItem(const BranchTaskItem& other) : TaskItemCell(other) {}

  engine::Ref<engine::SceneObject> reward, grid_clone, TatskIcon, zhuizong;
  bool istrack = false;

  void Init();
  void swithTaskState(int index);
  void isTaskTrack(bool on);

 protected:
  void Start() override;
  void OnClickMark(const std::string& name) override;

 private:
  engine::RoutineHandle waitTaskShow_;
};

class DailyTaskItem : public TaskItemCell {
 public:
  static constexpr const char* kClassName = "DailyTaskItem";
  enum class Btn_type : int32_t { qianwng = 0, ketijiao = 1, yiwancheng = 2, COUNT = 3 };

  DailyTaskItem() = default;
  DailyTaskItem(const DailyTaskItem& other) : TaskItemCell(other) {}

  engine::Ref<engine::SceneObject> reward_content, reward_clone, reward, TatskIcon;

  void Init();
  void showTaskState(bool go, bool submit, bool done);
  void RecTaskTaskStateChanged(std::shared_ptr<Pb::Task_TaskStateChanged_Notify> notice);

 protected:
  void Start() override;
  void OnDestroy() override;
  void OnClickMark(const std::string& name) override;
};

namespace TaskItemCells {
// Registers the three cells by class name. Idempotent.
void Register();
}  // namespace TaskItemCells
