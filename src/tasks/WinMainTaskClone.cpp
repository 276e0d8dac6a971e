/*
 * Turns a task id into one drawn task row. The owner sets the id and calls InitShow, which loads
 * the config row and the held task, derives a state number from them and hands over to
 * ShowTaskStata for the drawing. The node references come from FindParts, run by Awake or, if they
 * are still empty, by InitShow, and the drawing depends on them. The two tap handlers act on the
 * held task stored by InitShow and do nothing without one.
 */
#include "tasks/WinMainTaskClone.h"

#include <algorithm>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "items/RewardCells.h"
#include "model/Task.h"
#include "model/TaskManager.h"
#include "model/TaskStates.h"
#include "model/User.h"
#include "protocol/task/NDCTask.h"
#include "protocol/task/task.pb.h"
#include "qz/Logger.h"
#include "tables/RewardTables.h"
#include "tables/TaskTables.h"
#include "tasks/MissonItem.h"
#include "tasks/TaskGotoPath.h"
#include "tasks/TaskWindowParts.h"
#include "tasks/WinTaskPanel.h"
#include "ui/localization/Localization.h"

namespace {

using taskparts::HeldTask;
using taskparts::NodeRef;

}  // namespace

void WinMainTaskClone::Awake() {
  MainWin::Awake();
  FindParts();
}

// The order matters: each lookup starts from a part found earlier, so _node comes first and
// _reward before _rewardRoot. The limit label starts hidden because ShowTaskStata turns it on only
// when there is a condition to show.
void WinMainTaskClone::FindParts() {
  engine::SceneObject* root = gameObject();
  _node = NodeRef(root, "node");
  _taskName = NodeRef(_node.get(), "name");
  _taskLimit = NodeRef(_taskName.get(), "limit");
  taskparts::Show(_taskLimit.get(), false);
  _mid = NodeRef(_node.get(), "mid");
  _desc = NodeRef(_node.get(), "desc");
  _reward = NodeRef(_node.get(), "reward");
  _rewardRoot = NodeRef(_reward.get(), "root");
  _rewardItem = NodeRef(_rewardRoot.get(), "item");
  _state = NodeRef(_node.get(), "State");
  _btns = NodeRef(_node.get(), "btns");
  _fangqiBtn = NodeRef(_btns.get(), "fangqi");
  _gotoBtn = NodeRef(_btns.get(), "goto");
  _mask = NodeRef(_node.get(), "mask");
  taskparts::Show(_mask.get(), false);
}

void WinMainTaskClone::Start() {
  MainWin::Start();
  taskparts::Show(_fangqiBtn.get(), false);
  if (_gotoBtn) {
    const engine::Ref<WinMainTaskClone> self(this);
    AddEventCallBack(_gotoBtn.get(), engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, [this](engine::PointerEventData&) { OnClickGoto(); }), UIType::CommonButton);
  }
}

void WinMainTaskClone::InitShow() {
  if (_taskID < 1) {
    // The template row stays as it is.
    engine::Destroy(this);
    return;
  }
  // The drawing below needs the parts, so they are looked up here if Awake has not done so yet.
  if (!_node) FindParts();
  _taskConfig = Config::Task::GetTask(_taskID);
  Model::TaskManager* tasks = taskparts::Tasks();
  _modelTask = HeldTask(_taskID);
  // Without a config row nothing is redrawn and _taskState keeps its earlier value, though
  // _modelTask is already replaced.
  if (!_taskConfig) return;
  // Starting from 0 matters: a branch task that is not held, or a task of neither type below,
  // stays at 0 and is drawn masked.
  _taskState = 0;
  if (_taskConfig->type == Config::Task::支线) {
    _taskState = _modelTask ? _modelTask->TaskState : 0;
  } else if (_taskConfig->type == Config::Task::主线) {
    if (_modelTask) {
      _taskState = _modelTask->TaskState;
    } else if (tasks) {
      const int32_t plot = _taskConfig->plot;
      // A main task that is not held is either finished or not yet open. It counts as finished
      // when its whole plot is in complateTaskPlots, or when its id is among the finished tasks
      // listed for that plot.
      bool done = tasks->complateTaskPlots.Find(plot) != nullptr;
      if (const auto* list = tasks->currTaskPlotComplateTask.Find(plot))
        done = done || std::any_of(list->begin(), list->end(), [this](const auto& row) { return row && row->id == _taskID; });
      _taskState = done ? Model::Task::任务已完成 : 0;
    }
  }
  ShowTaskStata(*_taskConfig);
}

std::string WinMainTaskClone::TargetText(const Config::TaskLimit* limit) {
  std::string text;
  if (!limit) return text;
  for (size_t i = 0; i < limit->limit_tips.size(); ++i) {
    text += MissonItem::SplitText(limit->limit_tips[i], 0);  // localized at load
    if (i % 2 == 0) text += ";";
  }
  return text;
}

void WinMainTaskClone::ShowTaskStata(Config::Task& row) {
  // Through the row's readers: a row no held task has read yet still shows its texts.
  taskparts::SetLabel(_taskName.get(), row.name());
  taskparts::SetLabel(_desc ? _desc->Find("desc") : nullptr, row.desc());

  // Reward cells: the template stays, the others are made anew.
  if (engine::SceneObject* root = _rewardRoot.get()) {
    // Child 0 is the template. Going from the back keeps the remaining indexes right while
    // children vanish: with four children, 3, 2 and 1 are destroyed.
    for (size_t i = root->childCount(); i > 1; --i) engine::DestroyImmediate(root->GetChild(i - 1));
    auto reward = Config::Game_Reward::GetGameReward(row.task_reward);
    if (reward && _rewardItem)
      for (const auto& original : reward->props_id) {
        const Config::Array<int32_t>* entry = &original;
        // A nested reward shows its own first entry.
        if (entry->size() >= 2 && (*entry)[0] == 3) {
          // For an entry {3, 50, 1} reward 50 is looked up and its first entry takes the place of
          // this one. Only one level is opened; a nested reward that is missing or empty yields no
          // cell.
          auto nested = Config::Game_Reward::GetGameReward((*entry)[1]);
          if (!nested || nested->props_id.empty()) continue;
          entry = &nested->props_id[0];
        }
        // Guard: an entry without item and count is passed over, not read out of range.
        if (entry->size() < 3) continue;
        engine::SceneObject* cell = engine::Instantiate(_rewardItem.get(), root);
        cell->SetName(std::to_string((*entry)[1]));
        // The template is hidden after the loop, so on a later redraw its copies would start
        // hidden without this.
        cell->SetActive(true);
        auto* data = cell->GetComponent<PropRewardData>();
        if (!data) data = cell->AddComponent<PropRewardData>();
        // The whole entry: a pet's grade and colour ride behind the count.
        data->InitPropData(std::vector<int32_t>(entry->begin(), entry->end()), _wintaskpanel.get());
      }
    taskparts::Show(_rewardItem.get(), false);
  }

  // Marks, bar and condition by state.
  const int32_t state = _taskState;
  // States as drawn here: 0 shows "Init" under the mask, 1 "Init" alone, 2 "Init" with the button
  // bar, 3 and 4 "Ongoing" with the bar, 5 "finish".
  const bool ongoing = state == 3 || state == 4;
  taskparts::Show(_state ? _state->Find("Ongoing") : nullptr, ongoing);
  taskparts::Show(_state ? _state->Find("Init") : nullptr, state <= 2);
  taskparts::Show(_state ? _state->Find("finish") : nullptr, state == 5);
  taskparts::Show(_btns.get(), state >= 2 && state <= 4);
  if (state == 2 || state == 4) taskparts::Show(_fangqiBtn.get(), false);
  taskparts::Show(_mask.get(), state == 0);
  // An activeConds below 1 means no condition. State 0 wraps the condition's tip in text -100716,
  // state 1 shows the bare tip.
  if ((state == 0 || state == 1) && row.activeConds >= 1) {
    auto limit = Config::GameLimitItem::GetItem(row.activeConds);
    if (!limit) {
      Qz::Logger::LogError("game_limit表没有这个id：" + std::to_string(row.activeConds));
    } else {
      const std::string tip = Localization::GetString(limit->limit_tips).value_or(limit->limit_tips);
      taskparts::SetLabel(_taskLimit.get(), state == 0 ? Localization::StrFormat("-100716", tip) : tip);
      taskparts::Show(_taskLimit.get(), true);
    }
  }

  // The target text.
  std::shared_ptr<Config::TaskLimit> limit;
  // State 1 takes the held task's first parallel target. Otherwise completeValue decides: for {11,
  // 12, 13}, states 0, 2 and 3 use 11, while 4 and 5 use 13. If no limit is found, the label is
  // set to an empty text, so no old target remains.
  if (state == 1) {
    if (_modelTask && !_modelTask->CurrTaskParallelTargetList.empty() && _modelTask->CurrTaskParallelTargetList[0])
      limit = _modelTask->CurrTaskParallelTargetList[0]->taskLimit;
  } else if (!row.completeValue.empty()) {
    limit = Config::TaskLimit::GetTaskLimit(state >= 4 ? row.completeValue[row.completeValue.size() - 1]
                                                       : row.completeValue[0]);
  }
  taskparts::SetLabel(_mid ? _mid->Find("desc") : nullptr, TargetText(limit.get()));
}

void WinMainTaskClone::OnClickGoto() {
  if (!_modelTask) return;
  TaskGotoPath::BeginTask(_modelTask)->GoToTask();
  if (WinTaskPanel* panel = WinTaskPanel::Opened()) panel->WinClose();
}

// Only sends the request; the row itself is not changed here.
void WinMainTaskClone::OnClickfangqi() {
  if (!_modelTask) return;
  Pb::Task_Abandon request;
  request.set_taskid(_taskID);
  NDCTask::SendTaskAbandon(request);
}
