/*
 * Fills and runs one honour task row. The nodes are found first, then wiring hides the state
 * nodes, hooks the two buttons and adds the red points; from then on a draw picks button, stamp or
 * label from the task's state. A draw settles the finished and needed counts before the
 * description is built, because the text forms print both. The description comes from the task's
 * first completion limit, whose kind decides which names or numbers fill the bracketed marks.
 */
#include "look/WinHonorRows.h"

#include <string>
#include <utility>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "look/LookParts.h"
#include "look/WinHonor.h"
#include "model/Task.h"
#include "model/TaskManager.h"
#include "model/User.h"
#include "net/GlobalEvent.h"
#include "protocol/task/NDCTask.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "tables/ConstantTables.h"
#include "tables/DungeonTables.h"
#include "tables/MapTables.h"
#include "tables/TaskTables.h"
#include "tasks/TaskGotoPath.h"
#include "ui/localization/Localization.h"
#include "ui/redpoint/RPPListener.h"
#include "ui/windows/TemplateParts.h"

namespace {

using templateparts::NodeRef;
using templateparts::Show;
using templateparts::SetLabel;
using lookparts::TextOfId;

// The name form takes all three. The progress form uses only kDone and repeats the colours inline,
// because there the tag ends before the slash, so a colour change has to be made in both places.
constexpr const char* kRunning = "<color=#fc4646>{0}</color>";
constexpr const char* kReady = "<color=#01906f>{0}</color>";
constexpr const char* kDone = "<color=#018f70>{0}</color>";

// Null without a user or a task manager, so callers test the result.
Model::TaskManager* HonourRowTasks() {
  Model::User* me = Model::User::Me.get();
  return me && me->m_TaskManager ? me->m_TaskManager.get() : nullptr;
}

// The search resumes behind the inserted text, so a replacement that itself contains the mark is
// not replaced again. The mark must not be empty, or the loop would never end.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

}  // namespace

void HonorMainData::Register() { engine::ComponentRegistry::Register<HonorMainData>(kClassName); }

bool HonorMainData::ShowsProgressLabel(int32_t targetType) {
  switch (targetType) {
    case 4: case 12: case 22: case 23: case 30: case 35: case 57: case 63: case 64: return true;
    default: return false;
  }
}

// Finds the nodes by their scene names: "Button" is go, "Button (1)" submit, "Image" the stamp and
// "Text (1)" the progress label. ShowInit does nothing while the text or reward node is missing.
void HonorMainData::Awake() {
  MainWin::Awake();
  engine::SceneObject* root = gameObject();
  _text = NodeRef(root, "Text");
  _reward = NodeRef(root, "reward");
  _grid = NodeRef(_reward.get(), "grid");
  _go = NodeRef(root, "Button");
  _submit = NodeRef(root, "Button (1)");
  _stamp = NodeRef(root, "Image");
  _progress = NodeRef(root, "Text (1)");
}

void HonorMainData::Start() {
  MainWin::Start();
  Wire();
}

// Before Start has wired the row there is nothing to redraw; Wire makes the first draw itself.
void HonorMainData::OnEnable() {
  MainWin::OnEnable();
  if (_wired && CurrentTask) ShowInit();
}

// Runs once, or a click would be handled twice. The four state nodes start hidden because ShowInit
// leaves them alone for a state it does not handle.
void HonorMainData::Wire() {
  if (_wired) return;
  _wired = true;
  Show(_go.get(), false);
  Show(_submit.get(), false);
  Show(_stamp.get(), false);
  Show(_progress.get(), false);
  const engine::Ref<HonorMainData> self(this);
  AddEventCallBack(_submit.get(), engine::EventTriggerType::PointerClick,
                   UIPointerCallback(self, [this](engine::PointerEventData&) { SendTaskSubmit(); }),
                   UIType::CommonButton);
  AddEventCallBack(_go.get(), engine::EventTriggerType::PointerClick,
                   UIPointerCallback(self, [this](engine::PointerEventData&) { OnClickGoTo(); }), UIType::CommonButton);
  // A task assigned before Start is drawn here; one assigned later waits for the next ShowInit or
  // enable.
  if (CurrentTask) ShowInit();
  if (engine::SceneObject* submit = _submit.get()) {
    // Reads the row's task each time it runs, so a row given another task asks about that one.
    // Without a row, task or task manager the answer is false.
    auto check = [self] {
      Model::TaskManager* tasks = HonourRowTasks();
      HonorMainData* row = self.get();
      return tasks && row && row->CurrentTask && tasks->RPPCheckHonorCanReceiveAny(row->CurrentTask->TaskID);
    };
    // Two listeners, one per event, as the honour red points are grouped.
    submit->AddComponent<RPP::RPPListener>()->RegRPPEvents({GlobalEvent_Type::红点_头衔_可领取}, check)->OnUpdateEvent();
    submit->AddComponent<RPP::RPPListener>()->RegRPPEvents({GlobalEvent_Type::红点_头衔_可晋升}, check)->OnUpdateEvent();
  }
}

void HonorMainData::ShowInit() {
  if (!_text || !_reward || !CurrentTask) return;
  ChangeSpriteAsync(Localization::GetLangBundle(), "Completed", _stamp ? _stamp->GetComponent<engine::Image>() : nullptr);
  const Model::Task& task = *CurrentTask;
  const Config::Task* row = task.TaskConfig.get();
  const auto limit = row && !row->completeValue.empty() ? Config::TaskLimit::GetTaskLimit(row->completeValue[0]) : nullptr;
  // The needed count is the last number of the first condition row: {24, 5, 2, 10} needs 10.
  // Without a limit or a condition row it is 0.
  _finishMaxNum = limit && !limit->limit_condit.empty() && !limit->limit_condit[0].empty()
                      ? limit->limit_condit[0].back()
                      : 0;
  const int32_t state = task.TaskState;
  // Hiding overrides the task's own state for the buttons and stamp, but the text below is still
  // coloured by the real state.
  if (_isHideTaksState) {
    Show(_go.get(), false);
    Show(_submit.get(), false);
    Show(_stamp.get(), false);
    Show(_progress.get(), false);
  } else if (state == Model::Task::任务已完成) {
    Show(_go.get(), false);
    Show(_submit.get(), false);
    Show(_stamp.get(), true);
    Show(_progress.get(), false);
    // A submittable or completed task counts as full, whatever its targets report.
    FinishNum = _finishMaxNum;
  } else if (state == Model::Task::任务可提交) {
    Show(_go.get(), false);
    Show(_submit.get(), true);
    Show(_stamp.get(), false);
    Show(_progress.get(), false);
    FinishNum = _finishMaxNum;
  } else if (state == Model::Task::任务进行中) {
    // The go button is not set here because each of the three cases below decides it.
    Show(_submit.get(), false);
    Show(_stamp.get(), false);
    Show(_progress.get(), false);
    if (!task.CurrTaskParallelTargetList.empty() && task.CurrTaskParallelTargetList.front())
      FinishNum = task.CurrTaskParallelTargetList.front()->Num;
    if (task.TaskProcessTargetList.empty() || !task.TaskProcessTargetList.front()) {
      // Nothing to walk toward: no go button, and the progress counts 0.
      Qz::Logger::LogError(Qz::Format("HonorMainData: 任务{0}没有任务目标", task.TaskID));
      FinishNum = 0;
      Show(_go.get(), false);
    } else if (ShowsProgressLabel(task.TaskProcessTargetList.front()->type)) {
      Show(_go.get(), false);
      Show(_progress.get(), true);
    } else {
      Show(_go.get(), true);
    }
  }
  // Comes after the state branches because Description prints the FinishNum and _finishMaxNum
  // settled above.
  SetLabel(_text.get(), Localization::StrFormat("-100698", AimIndex, Description(state)));
  if (row) honorparts::FillRewards(_reward.get(), _grid.get(), row->task_reward, 1);
}

// The condition row reads kind, first argument, second argument, with the needed count last: {24,
// 5, 2, 10} puts the name of map 5 in [1], that of difficulty 2 in [2] and the count out of 10 in
// [0]. Missing arguments read as 0, and a missing limit gives an empty text. CurrentTask must be
// set.
std::string HonorMainData::Description(int32_t state) {
  const Config::Task* row = CurrentTask->TaskConfig.get();
  const auto limit = row && !row->completeValue.empty() ? Config::TaskLimit::GetTaskLimit(row->completeValue[0]) : nullptr;
  if (!limit) return std::string();
  const std::string text = limit->limit_tips.empty() ? std::string() : TextOfId(limit->limit_tips[0]);
  if (limit->limit_condit.empty() || limit->limit_condit[0].empty()) return SlicingText(text, state, FinishNum, 0);
  const auto& cond = limit->limit_condit[0];
  const int32_t kind = cond[0];
  const int32_t one = cond.size() > 1 ? cond[1] : 0;
  const int32_t two = cond.size() > 2 ? cond[2] : 0;
  switch (kind) {
    // Kinds 8 and 35 use the name form: [0] becomes a name and no count is shown.
    case 8: {
      const auto copy = Config::CopyMainData::GetCopyData(one);
      return SlicingText(text, state, copy ? TextOfId(copy->map_res) : std::string());
    }
    case 24: {
      const auto map = Config::MapData::GetMapItem(one);
      return SlicingText(text, state, FinishNum, _finishMaxNum, map ? TextOfId(map->map_name) : std::string(),
                         Config::CopyMainData::GetCopyDifficultyStr(two).value_or(std::string()));
    }
    case 35: {
      const auto task = Config::Task::GetTask(one);
      return SlicingText(text, state, task ? task->name() : std::string());
    }
    // The argument indexes both the grade colours and the grade names, so it is checked against
    // both; out of range, [1] is filled with nothing.
    case 38:
    case 40: {
      std::string grade;
      if (const auto constants = Config::GameConstant::GetItemDefault();
          constants && one >= 0 && static_cast<size_t>(one) < constants->pet_score2color.size() &&
          !constants->pet_score2color[one].empty() && static_cast<size_t>(one) < constants->pet_score2name.size())
        grade = Qz::Format("<color={0}>{1}</color>", constants->pet_score2color[one][0],
                           TextOfId(constants->pet_score2name[one]));
      return SlicingText(text, state, FinishNum, _finishMaxNum, grade);
    }
    case 41:
    case 67:
    case 68:
      return SlicingText(text, state, FinishNum, _finishMaxNum, std::to_string(one));
    default:
      return SlicingText(text, state, FinishNum, _finishMaxNum);
  }
}

// With 3 of 10 done, "Win [0] fights" reads "Win 3/10 fights" with the 3 in red; once submittable
// it reads 10/10 whatever finish says. A text without [0] comes back unchanged, even for a
// completed task.
std::string HonorMainData::SlicingText(const std::string& text, int32_t state, int32_t finish, int32_t need) {
  if (text.find("[0]") == std::string::npos) return text;
  std::string out = text;
  switch (state) {
    case Model::Task::任务进行中:
      ReplaceAll(out, "[0]", Qz::Format("<color=#fc4646>{0}</color>/{1}", finish, need));
      return out;
    case Model::Task::任务可提交:
      ReplaceAll(out, "[0]", Qz::Format("<color=#01906f>{0}</color>/{1}", need, need));
      return out;
    case Model::Task::任务已完成:
      ReplaceAll(out, "[0]", Qz::Format("<color=#018f70>{0}</color>/{1}", need, need));
      // The whole sentence is wrapped as well, so the words around the count take the done colour
      // too.
      return Qz::Format(kDone, out);
    default:
      return out;
  }
}

// Fills [1] before handing on, so a text with [1] but no [0] still gets its name.
std::string HonorMainData::SlicingText(const std::string& text, int32_t state, int32_t finish, int32_t need,
                                       const std::string& one) {
  std::string out = text;
  ReplaceAll(out, "[1]", one);
  return SlicingText(out, state, finish, need);
}

std::string HonorMainData::SlicingText(const std::string& text, int32_t state, int32_t finish, int32_t need,
                                       const std::string& one, const std::string& two) {
  std::string out = text;
  ReplaceAll(out, "[2]", two);
  return SlicingText(out, state, finish, need, one);
}

std::string HonorMainData::SlicingText(const std::string& text, int32_t state, const std::string& name) {
  if (text.find("[0]") == std::string::npos) return text;
  std::string out = text;
  switch (state) {
    case Model::Task::任务进行中:
      ReplaceAll(out, "[0]", Qz::Format(kRunning, name));
      return out;
    case Model::Task::任务可提交:
      ReplaceAll(out, "[0]", Qz::Format(kReady, name));
      return out;
    case Model::Task::任务已完成:
      ReplaceAll(out, "[0]", Qz::Format(kDone, name));
      return Qz::Format(kDone, out);
    default:
      return out;
  }
}

void HonorMainData::SendTaskSubmit() {
  if (!CurrentTask) return;
  const double now = engine::Time::time();
  // A tap within 0.5 s of the last accepted one is dropped and does not move the mark: after one
  // at 10.0, a tap at 10.3 is ignored and one at 10.5 goes through.
  if (now - _intervalTime < kSubmitInterval) return;
  _intervalTime = now;
  NDCTask::SendTaskSubmit(CurrentTask->TaskID);
  // The red point is cleared at once, without waiting for the answer.
  if (Model::TaskManager* tasks = HonourRowTasks()) tasks->RPPClearHonorCanReceive(CurrentTask->TaskID);
}

// The honour window closes even when BeginTask returns nothing. The row is part of that window, so
// WinClose stays the last step.
void HonorMainData::OnClickGoTo() {
  if (!CurrentTask) return;
  if (auto info = TaskGotoPath::BeginTask(CurrentTask)) info->GoToTask();
  if (WinHonor* win = WinHonor::Open()) win->WinClose();
}

void HonorMainData::Close() { WinBase::Close(); }
