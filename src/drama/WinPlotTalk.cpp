/*
 * Shows either plot lines or a task's own text, and turns the closing click into that task's next
 * message. OnInit unpacks the parameter into taskcontent, PlotID and talk_id; Start reads them
 * together with CurrTask, so these must be set before it runs. With a plot, clicks go to
 * ClickLines while talkIDList holds entries. Once it is empty, the task's state picks the message
 * and the window closes.
 */
#include "drama/WinPlotTalk.h"

#include <vector>

#include "engine/core/AnyParam.h"
#include "model/TaskManager.h"
#include "protocol/task/NDCTask.h"
#include "engine/ui/Text.h"
#include "model/Task.h"
#include "model/User.h"

namespace {

// The first matching type wins: int32_t 42 gives "42". A null C string, a null task or an unlisted
// type gives empty text.
std::string TextForm(const std::any& value) {
  if (const auto* text = engine::ParamCast<std::string>(&value)) return *text;
  if (const auto* text = engine::ParamCast<const char*>(&value)) return *text ? *text : "";
  if (const auto* number = engine::ParamCast<int32_t>(&value)) return std::to_string(*number);
  // A task (the tracker row's): its description.
  if (const auto* task = engine::ParamCast<std::shared_ptr<Model::Task>>(&value)) return *task ? (*task)->TaskDesc : "";
  return {};
}

Model::Task* TaskOf(int32_t id) {
  if (id == 0 || !Model::User::Me || !Model::User::Me->m_TaskManager) return nullptr;
  return Model::User::Me->m_TaskManager->GetTask(id);
}

}  // namespace

void WinPlotTalk::OnInit(std::any param) {
  const auto* items = engine::ParamCast<std::vector<std::any>>(&param);
  // Anything but a list keeps the defaults; so does a missing entry or an id that is not an
  // int32_t.
  if (!items) return;
  if (items->size() > 0) taskcontent = TextForm((*items)[0]);
  if (items->size() > 1)
    if (const int32_t* id = engine::ParamCast<int32_t>(&(*items)[1])) PlotID = *id;
  if (items->size() > 2)
    if (const int32_t* id = engine::ParamCast<int32_t>(&(*items)[2])) talk_id = *id;
}

void WinPlotTalk::Start() {
  bgBtn = engine::Ref<engine::SceneObject>(gameObject()->Find("bg"));
  AddEventCallBack(bgBtn.get(), engine::EventTriggerType::PointerClick, UIPointerCallback(this, &WinPlotTalk::OnClick));
  playerInfo = engine::Ref<engine::SceneObject>(gameObject()->Find("mid/playerInfo"));
  engine::SceneObject* text = gameObject()->Find("mid/playerInfo/Text");
  desc = engine::Ref<engine::Text>(text ? text->GetComponent<engine::Text>() : nullptr);
  // The task text needs a task without a plot: CurrTask 5 with PlotID 0 shows it, while PlotID 7
  // starts the lines.
  if (CurrTask == 0 || PlotID != 0)
    InitPlotShow();
  else
    ShowTaskTalk();
}

void WinPlotTalk::ShowTaskTalk() {
  if (!desc) return;
  desc->SetText("");
  desc->SetText(taskcontent);
}

void WinPlotTalk::OnClick(engine::PointerEventData&) {
  if (talkIDList.empty()) {
    // Looked up at the click, so the step follows the task's present state; with no task, the
    // click just closes.
    if (Model::Task* task = TaskOf(CurrTask)) {
      switch (task->TaskState) {
        case Model::Task::任务可提交:
          SendTaskSubmit(task->TaskID);
          break;
        case Model::Task::任务进行中:
          SendFinishTalk(talk_id);
          ShowTaskTalk();
          break;
        case Model::Task::任务可接受:
          SendTaskAccept(task->TaskID);
          break;
        default:
          break;
      }
    }
    Close();
    return;
  }
  if (PlotID == 0 && CurrTask != 0) {
    ShowTaskTalk();
    return;
  }
  ClickLines(FirstLine(PlotID));
}

void WinPlotTalk::SendTaskAccept(int32_t _id) { NDCTask::SendTaskAccept(_id); }
void WinPlotTalk::SendFinishTalk(int32_t _id) { NDCTask::SendTaskNpcTalk(_id); }
void WinPlotTalk::SendTaskSubmit(int32_t _id) { NDCTask::SendTaskSubmit(_id); }
