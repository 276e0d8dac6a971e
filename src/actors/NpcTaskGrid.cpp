/*
 * Shows one task of an NPC as a clickable row with its name and a marker for its state, and
 * carries the task on when clicked. Start binds the row's parts and InitShow fills them from the
 * task manager. OnClick looks the task up afresh and, by its state, shows a talk through
 * NpcTaskGridHooks or sends the accept or submit request, then closes the row. Only taskId is kept
 * between these steps, so it must be set before Start for the row to fill itself.
 */
#include "actors/NpcTaskGrid.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "model/Task.h"
#include "model/TaskManager.h"
#include "model/User.h"
#include "net/ClientNetManager.h"
#include "net/NetDataControllerManager.h"
#include "protocol/PbID.h"
#include "protocol/ids/TaskIds.h"
#include "protocol/task/task.pb.h"
#include "tables/DialogueTables.h"
#include "tables/TaskTables.h"
#include "ui/localization/Localization.h"

namespace {
// The pointer belongs to the task manager and is fetched anew for each use, never stored. Null
// means no user, no manager or no such task.
Model::Task* FindTask(int32_t id) {
  const auto& me = Model::User::Me;
  return me && me->m_TaskManager ? me->m_TaskManager->GetTask(id) : nullptr;
}
}  // namespace

std::string NpcTaskGrid::TypePrefix(int32_t taskType) {
  static const char* const kIds[] = {"-100674", "-100699", "-100683", "-100684", "-100685", "-100686", "-100687"};
  // Types count from 1 and the array from 0, so type 3 reads kIds[2], "-100683". Any type outside
  // 1 to 7 gets no prefix at all, not empty brackets.
  if (taskType < 1 || taskType > 7) return {};
  return Localization::StrFormat("[{0}]", Localization::GetString(kIds[taskType - 1]).value_or(""));
}

void NpcTaskGrid::Start() {
  modelTask = engine::Ref<NetDataController>(NetDataControllerManager::Singleton().GetModel(NDCType::NDCTask));
  engine::SceneObject* self = gameObject();
  if (engine::SceneObject* text = self->Find("Text")) desText = engine::Ref<engine::Text>(text->GetComponent<engine::Text>());
  Conduct = engine::Ref<engine::SceneObject>(self->Find("Conduct"));
  performable = engine::Ref<engine::SceneObject>(self->Find("performable"));
  Receive = engine::Ref<engine::SceneObject>(self->Find("Receive"));
  const std::string bundle = Localization::GetLangBundle();
  const std::pair<engine::SceneObject*, const char*> sprites[] = {
      {Conduct.get(), "btn_task_blue"}, {performable.get(), "btn_task_green"}, {Receive.get(), "btn_task_red"}};
  for (const auto& [marker, sprite] : sprites)
    if (marker) ChangeSpriteAsync(bundle, sprite, marker->GetComponent<engine::Image>(), true, false);
  // All markers start switched off, so none shows before the task's state is known.
  SwithTaskStata(false, false, false);
  AddEventCallBack(self, engine::EventTriggerType::PointerClick, UIPointerCallback(this, &NpcTaskGrid::OnClick),
                   UIType::CommonButton);
  // An id of 0 means no task has been assigned yet. InitShow may close the row, so it comes last.
  if (taskId != 0) InitShow();
}

engine::SceneObject* NpcTaskGrid::Marker(Btn_type type) const {
  switch (type) {
    case Btn_type::Conduct: return Conduct.get();
    case Btn_type::performable: return performable.get();
    case Btn_type::Receive: return Receive.get();
    default: return nullptr;
  }
}

void NpcTaskGrid::InitShow() {
  Model::Task* task = FindTask(taskId);
  // The task may have gone since the row was made; the row then closes instead of showing an empty
  // name.
  if (!task) {
    WinClose();
    return;
  }
  ShowTaskState(*task);
  if (engine::Text* text = desText.get())
    text->SetText(Localization::StrFormat("{0}{1}", TypePrefix(static_cast<int32_t>(task->TaskType)), task->TaskName));
}

// A task ready to submit lights Conduct and one that can be accepted lights Receive. Active,
// running and finished tasks show no marker, and any other state leaves the markers as they were.
void NpcTaskGrid::ShowTaskState(const Model::Task& _taksdata) {
  switch (_taksdata.TaskState) {
    case Model::Task::任务可接受: SwithTaskStata(false, false, true); break;
    case Model::Task::任务可提交: SwithTaskStata(true, false, false); break;
    case Model::Task::任务激活:
    case Model::Task::任务进行中:
    case Model::Task::任务已完成: SwithTaskStata(false, false, false); break;
    default: break;
  }
}

void NpcTaskGrid::SwithTaskStata(bool conduct, bool perform, bool receive) {
  if (Conduct) Conduct->SetActive(conduct);
  if (performable) performable->SetActive(perform);
  if (Receive) Receive->SetActive(receive);
}

void NpcTaskGrid::OnClick(engine::PointerEventData& _buttonType) {
  (void)_buttonType;
  Model::Task* task = FindTask(taskId);
  if (!task) {
    WinClose();
    return;
  }
  auto row = Config::Task::GetTask(taskId);
  switch (task->TaskState) {
    case Model::Task::任务可提交: {
      // A missing config row counts as no talk, so the request still goes out. With a talk id,
      // only the talk is shown and nothing is sent from here.
      const int32_t talk = row ? row->refer_talk : 0;
      if (talk > 0) return Talk(*task, talk);
      SendTaskSubmit();
      WinClose();
      return;
    }
    case Model::Task::任务可接受: {
      const int32_t talk = row ? row->receive_talk : 0;
      if (talk > 0) return Talk(*task, talk);
      SendTaskAccept();
      WinClose();
      return;
    }
    case Model::Task::任务进行中: {
      if (task->TaskProcessTargetList.empty()) return;
      // Only the first unfinished target is followed. Its ConditIndex picks the matching entry in
      // both limit_condit and speak_in, so the two lists run in parallel.
      const auto& target = task->TaskProcessTargetList.front();
      const auto& limit = target ? target->taskLimit : nullptr;
      const int32_t index = target ? target->ConditIndex : -1;
      // Guard: a target without its limit row has no condition to read.
      if (!limit || index < 0) return;
      const auto& conditions = limit->limit_condit;
      // Guard: a condition index past the row's lists, or a talk condition
      // without its talk id, would be read out of range; it is taken as no
      // NPC talk.
      if (static_cast<size_t>(index) < conditions.size() && conditions[index].size() >= 2 && conditions[index][0] == 5)
        return Talk(*task, conditions[index][1]);
      const auto& speaks = limit->speak_in;
      auto speak = static_cast<size_t>(index) < speaks.size() ? Config::TaskSpeak::GetTaskSpeak(speaks[index]) : nullptr;
      // With no speech to show, the click still closes the row.
      if (!speak) {
        WinClose();
        return;
      }
      if (NpcTaskGridHooks::showTaskSpeak) NpcTaskGridHooks::showTaskSpeak(*task, speak);
      WinClose();
      return;
    }
    default:
      return;
  }
}

// The row closes even when no hook is installed, so a click never leaves it open after a talk.
void NpcTaskGrid::Talk(Model::Task& task, int32_t talkId) {
  if (NpcTaskGridHooks::showTaskSpeak) NpcTaskGridHooks::showTaskSpeak(task, Config::TaskSpeak::GetTaskSpeak(talkId));
  WinClose();
}

// The task controller's two requests, sent as it sends them.
void NpcTaskGrid::SendTaskAccept() {
  Pb::Task_Accept msg;
  msg.set_taskid(taskId);
  ClientNetManager::SendPB(ClientType::Game, PbID::Message::TaskAccept, msg);
}

void NpcTaskGrid::SendTaskSubmit() {
  Pb::Task_Submit msg;
  msg.set_taskid(taskId);
  ClientNetManager::SendPB(ClientType::Game, PbID::Message::TaskSubmit, msg);
}

// The hook hides the dialog's task list before the row closes itself. Callers return right after
// this and do not touch the row again.
void NpcTaskGrid::WinClose() {
  if (NpcTaskGridHooks::hideDialogTasks) NpcTaskGridHooks::hideDialogTasks();
  Close();
}
