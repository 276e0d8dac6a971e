#include "tasks/WinMainTaskClone.h"

#include <algorithm>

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
#include "tasks/WinTaskPanel.h"
#include "ui/localization/Localization.h"

namespace {

engine::Ref<engine::SceneObject> RowPart(engine::SceneObject* parent, const char* path) {
  return engine::Ref<engine::SceneObject>(parent ? parent->Find(path) : nullptr);
}

void ShowRowPart(engine::SceneObject* node, bool shown) {
  if (node) node->SetActive(shown);
}

void WriteRowText(engine::SceneObject* node, const std::string& text) {
  if (auto* label = node ? node->GetComponent<engine::Text>() : nullptr) label->SetText(text);
}

Model::TaskManager* Manager() {
  return Model::User::Me && Model::User::Me->m_TaskManager ? Model::User::Me->m_TaskManager.get() : nullptr;
}

}  // namespace

void WinMainTaskClone::Awake() {
  MainWin::Awake();
  FindParts();
}

void WinMainTaskClone::FindParts() {
  engine::SceneObject* root = gameObject();
  _node = RowPart(root, "node");
  _taskName = RowPart(_node.get(), "name");
  _taskLimit = RowPart(_taskName.get(), "limit");
  ShowRowPart(_taskLimit.get(), false);
  _mid = RowPart(_node.get(), "mid");
  _desc = RowPart(_node.get(), "desc");
  _reward = RowPart(_node.get(), "reward");
  _rewardRoot = RowPart(_reward.get(), "root");
  _rewardItem = RowPart(_rewardRoot.get(), "item");
  _state = RowPart(_node.get(), "State");
  _btns = RowPart(_node.get(), "btns");
  _fangqiBtn = RowPart(_btns.get(), "fangqi");
  _gotoBtn = RowPart(_btns.get(), "goto");
  _mask = RowPart(_node.get(), "mask");
  ShowRowPart(_mask.get(), false);
}

void WinMainTaskClone::Start() {
  MainWin::Start();
  ShowRowPart(_fangqiBtn.get(), false);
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
  if (!_node) FindParts();
  _taskConfig = Config::Task::GetTask(_taskID);
  Model::TaskManager* tasks = Manager();
  _modelTask = nullptr;
  if (tasks)
    if (const auto* held = tasks->GetUserTasks().Find(_taskID)) _modelTask = *held;
  if (!_taskConfig) return;
  _taskState = 0;
  if (_taskConfig->type == Config::Task::支线) {
    _taskState = _modelTask ? _modelTask->TaskState : 0;
  } else if (_taskConfig->type == Config::Task::主线) {
    if (_modelTask) {
      _taskState = _modelTask->TaskState;
    } else if (tasks) {
      const int32_t plot = _taskConfig->plot;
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

void WinMainTaskClone::ShowTaskStata(const Config::Task& row) {
  WriteRowText(_taskName.get(), row.task_name);
  WriteRowText(_desc ? _desc->Find("desc") : nullptr, row.task_desc);

  // Reward cells: the template stays, the others are made anew.
  if (engine::SceneObject* root = _rewardRoot.get()) {
    for (size_t i = root->childCount(); i > 1; --i) engine::DestroyImmediate(root->GetChild(i - 1));
    auto reward = Config::Game_Reward::GetGameReward(row.task_reward);
    if (reward && _rewardItem)
      for (const auto& original : reward->props_id) {
        const Config::Array<int32_t>* entry = &original;
        // A nested reward shows its own first entry.
        if (entry->size() >= 2 && (*entry)[0] == 3) {
          auto nested = Config::Game_Reward::GetGameReward((*entry)[1]);
          if (!nested || nested->props_id.empty()) continue;
          entry = &nested->props_id[0];
        }
        if (entry->size() < 3) continue;
        engine::SceneObject* cell = engine::Instantiate(_rewardItem.get(), root);
        cell->SetName(std::to_string((*entry)[1]));
        cell->SetActive(true);
        auto* data = cell->GetComponent<PropRewardData>();
        if (!data) data = cell->AddComponent<PropRewardData>();
        data->InitPropData((*entry)[1], (*entry)[2], false);
      }
    ShowRowPart(_rewardItem.get(), false);
  }

  // Marks, bar and condition by state.
  const int32_t state = _taskState;
  const bool ongoing = state == 3 || state == 4;
  ShowRowPart(_state ? _state->Find("Ongoing") : nullptr, ongoing);
  ShowRowPart(_state ? _state->Find("Init") : nullptr, state <= 2);
  ShowRowPart(_state ? _state->Find("finish") : nullptr, state == 5);
  ShowRowPart(_btns.get(), state >= 2 && state <= 4);
  if (state == 2 || state == 4) ShowRowPart(_fangqiBtn.get(), false);
  ShowRowPart(_mask.get(), state == 0);
  if ((state == 0 || state == 1) && row.activeConds >= 1) {
    auto limit = Config::GameLimitItem::GetItem(row.activeConds);
    if (!limit) {
      Qz::Logger::LogError("game_limit表没有这个id：" + std::to_string(row.activeConds));
    } else {
      const std::string tip = Localization::GetString(limit->limit_tips).value_or(limit->limit_tips);
      WriteRowText(_taskLimit.get(), state == 0 ? Localization::StrFormat("-100716", tip) : tip);
      ShowRowPart(_taskLimit.get(), true);
    }
  }

  // The target text.
  std::shared_ptr<Config::TaskLimit> limit;
  if (state == 1) {
    if (_modelTask && !_modelTask->CurrTaskParallelTargetList.empty() && _modelTask->CurrTaskParallelTargetList[0])
      limit = _modelTask->CurrTaskParallelTargetList[0]->taskLimit;
  } else if (!row.completeValue.empty()) {
    limit = Config::TaskLimit::GetTaskLimit(state >= 4 ? row.completeValue[row.completeValue.size() - 1]
                                                       : row.completeValue[0]);
  }
  WriteRowText(_mid ? _mid->Find("desc") : nullptr, TargetText(limit.get()));
}

void WinMainTaskClone::OnClickGoto() {
  if (!_modelTask) return;
  TaskGotoPath::BeginTask(_modelTask)->GoToTask();
  if (WinTaskPanel* panel = WinTaskPanel::Opened()) panel->WinClose();
}

void WinMainTaskClone::OnClickfangqi() {
  if (!_modelTask) return;
  Pb::Task_Abandon request;
  request.set_taskid(_taskID);
  NDCTask::SendTaskAbandon(request);
}
