/*
 * Runs the family task window: it shows the player's current round with its conditions, rewards
 * and buttons, or a tip when there is no task to show. InitShow is the single redraw path, reached
 * from Start, server answers, state events, re-entering the game and regained focus. It reads the
 * family state from Model::User::Me and fetches the matching task, whose state decides which
 * buttons appear. A redraw that runs to its end also restarts a delayed continuation, which
 * presses the visible button for the player while the tracker still follows this kind of task.
 */
#include "tasks/WinGuildTask.h"

#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/PointerEventData.h"
#include "items/RewardCells.h"
#include "model/Chat.h"
#include "model/Task.h"
#include "model/TaskManager.h"
#include "model/TaskStates.h"
#include "model/User.h"
#include "net/Messenger.h"
#include "protocol/common/NDCAccount.h"
#include "protocol/ids/TaskIds.h"
#include "protocol/task/NDCTask.h"
#include "protocol/task/task.pb.h"
#include "qz/Format.h"
#include "tables/RewardTables.h"
#include "tables/TaskTables.h"
#include "tasks/TaskWindowParts.h"
#include "tasks/WinCampTask.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowManager.h"

namespace {

using taskparts::Child;
using taskparts::NodeRef;
using taskparts::Show;

// Null before the player exists or while no family state is held; InitShow treats both as round 0.
const Model::TaskFamilyState* FamilyState() {
  return Model::User::Me ? Model::User::Me->m_TaskFamilyStateData.get() : nullptr;
}

bool FamilyActive(const engine::Ref<engine::SceneObject>& node) { return node && node->activeInHierarchy(); }

// The reward of the round for the player's level; 0 when the bands lack it.
int32_t RoundReward(int32_t round) {
  // Without a player the level counts as 0, and the band lookup decides whether that yields a
  // reward.
  const int32_t level = Model::User::Me ? Model::User::Me->m_Lv : 0;
  auto band = Config::FamilyTask_ID::GetIdByLv(level);
  // Guard: a round without its reward gives 0 instead of reading out of range.
  if (!band || round < 1 || static_cast<size_t>(round) > band->reward.size()) return 0;
  // Rounds count from 1 and the list from 0: round 3 reads reward[2], and with five entries round
  // 6 has already returned 0 above.
  return band->reward[round - 1];
}

}  // namespace

void WinGuildTask::Register() { taskparts::RegisterOnce<WinGuildTask>(kClassName); }

// Looks up the nodes top down, since each lookup starts from one found before it. The reward cell
// template is hidden here and later cloned for each reward.
void WinGuildTask::Awake() {
  MainWin::Awake();
  engine::SceneObject* root = gameObject();
  bg = NodeRef(root, "bg");
  top = NodeRef(bg.get(), "top");
  mid = NodeRef(bg.get(), "mid");
  TaskContent = NodeRef(mid.get(), "Taskcontent");
  rewards = NodeRef(mid.get(), "rewards");
  if (rewards && rewards->childCount() > 0) grid_clone = NodeRef(rewards->GetChild(0), "grid");
  ReceiveTask = NodeRef(mid.get(), "ReceiveTask");
  Goto = NodeRef(mid.get(), "goto");
  FastFinishBtn = NodeRef(mid.get(), "finish");
  NoTaskTip = NodeRef(mid.get(), "NotaskTip");
  Line = NodeRef(mid.get(), "line");
  Show(grid_clone.get(), false);
}

// Views, listeners and the tip text are set up before the first InitShow; the click handlers are
// bound after it.
void WinGuildTask::Start() {
  MainWin::Start();
  engine::SceneObject* root = gameObject();
  _ndcTask = engine::Ref<NDCTask>(NDCTask::Instance());
  if (NDCTask* task = _ndcTask.get()) {
    task->AddView(NDCTask::kRecTaskFamilySubmit, root);
    task->AddView(NDCTask::kRecTaskFamilyFastComplete, root);
    task->AddView(NDCTask::kRecTaskFamilyStateChangedNotify, root);
  }
  Receive(NDCTask::kRecTaskFamilySubmit, &WinGuildTask::RecTaskFamilySubmit);
  Receive(NDCTask::kRecTaskFamilyFastComplete, &WinGuildTask::RecTaskFamilyFastComplete);
  Receive(NDCTask::kRecTaskFamilyStateChangedNotify, &WinGuildTask::RecTaskFamilyStateChangedNotify);
  using Cb = Messenger::Callback<>;
  _listener.AddListener<>(NDCAccount::kEnterGameEvent, Cb(this, &WinGuildTask::ReEnterGame));
  _listener.AddListener<>(WindowManager::kFocusChangedEvent, Cb(this, &WinGuildTask::WaitWinRefresh));
  // The controller's view message and this messenger event lead to the same handler, so a state
  // change from either source redraws the window.
  _listener.AddListener<>(NDCTask::kFamilyTaskStateEvent, Cb(this, &WinGuildTask::RecTaskFamilyStateChangedNotify));
  taskparts::SetLabel(NoTaskTip.get(), specialtask::TextOf("-100231"));
  Show(NoTaskTip.get(), false);
  InitShow();

  const engine::Ref<WinGuildTask> self(this);
  auto bind = [&](engine::SceneObject* node, void (WinGuildTask::*handler)(), UIType sound) {
    if (!node) return;
    AddEventCallBack(node, engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, [this, handler](engine::PointerEventData&) { (this->*handler)(); }), sound);
  };
  // The cost button inside the finish button has its own click: it opens the ways to get the
  // quick-finish item, while the surrounding button tries to finish the task.
  if (engine::SceneObject* cost = Child(FastFinishBtn.get(), "Button"))
    AddEventCallBack(
        cost, engine::EventTriggerType::PointerClick,
        UIPointerCallback(self, [](engine::PointerEventData&) { specialtask::OpenGetWay(specialtask::QuickItem()); }),
        UIType::Other);
  bind(Child(top.get(), "title/exit"), &WinGuildTask::OnClickClose, UIType::CommonButton);
  bind(Goto.get(), &WinGuildTask::OnClickGoDoneTaskBtn, UIType::CommonButton);
  bind(FastFinishBtn.get(), &WinGuildTask::OnClickFastFinish, UIType::CommonButton);
  bind(ReceiveTask.get(), &WinGuildTask::OnClickReceiveAwardBtn, UIType::UICloseButton);
}

// Listeners and views point at this window, so both are removed before the base class is
// destroyed.
void WinGuildTask::OnDestroy() {
  _listener.RemoveAllListener();
  if (NDCTask* task = _ndcTask.get()) task->RemoveView(gameObject());
  MainWin::OnDestroy();
}

// Switches between the task view and the tip. Passing true turns on all three action buttons at
// once, so InitShow must narrow them down by task state afterwards.
void WinGuildTask::ShowFinishTask(bool istrue) {
  Show(NoTaskTip.get(), !istrue);
  for (const auto& node : {TaskContent, rewards, ReceiveTask, FastFinishBtn, Line, Goto}) Show(node.get(), istrue);
}

void WinGuildTask::InitShow() {
  const Model::TaskFamilyState* state = FamilyState();
  const int32_t round = state ? state->Round : 0;
  const int32_t rewardId = RoundReward(round);
  // Cleared first, so the no-task branches don't leave the previous round's task behind.
  currTaskdate = nullptr;
  // A reward id of 0 also lands in the no-task view, so a round beyond the band's list shows the
  // tip rather than a task without rewards.
  if (state && round <= Model::TaskManager::TaskFamilyCount && state->TaskID != 0 && rewardId != 0) {
    engine::SceneObject* cells = rewards && rewards->childCount() > 0 ? rewards->GetChild(0) : nullptr;
    // Child 0 is the hidden template, so clearing starts at index 1; otherwise each redraw would
    // add its cells to the old ones. The condition lines below follow the same scheme.
    specialtask::RemoveChildrenFrom(cells, 1);
    currTaskdate = taskparts::HeldTask(state->TaskID);
    if (!currTaskdate) {
      // The task has not reached the player's list yet.
      ShowFinishTask(false);
      return;
    }
    ShowFinishTask(true);
    taskparts::SetLabel(Child(TaskContent.get(), "tasktitle/Text"), currTaskdate->TaskName);
    engine::SceneObject* desc = Child(TaskContent.get(), "taskDesc");
    specialtask::RemoveChildrenFrom(desc, 1);
    WinCampTask::DrawTaskContent(desc, Child(desc, "desc"), *currTaskdate);
    if (auto reward = Config::Game_Reward::GetGameReward(rewardId); reward && grid_clone && cells)
      for (const auto& entry : reward->props_id) {
        // Guard: an entry without item and count is passed over, not read out of range.
        if (entry.size() < 3) continue;
        engine::SceneObject* cell = engine::Instantiate(grid_clone.get(), cells);
        // The cell is named after the entry's second value: {1, 205, 3} gives a cell called "205".
        // The clone is then activated, because its template is inactive.
        cell->SetName(std::to_string(entry[1]));
        cell->SetActive(true);
        auto* data = cell->GetComponent<PropRewardData>();
        if (!data) data = cell->AddComponent<PropRewardData>();
        data->InitPropData(std::vector<int32_t>(entry.begin(), entry.end()), this);
      }
    // A task ready to hand in leaves only the receive button; one in progress offers going there
    // or finishing at once, and only then is the quick-finish cost worked out again.
    if (currTaskdate->TaskState == Model::Task::任务可提交) {
      Show(ReceiveTask.get(), true);
      Show(Goto.get(), false);
      Show(FastFinishBtn.get(), false);
    } else if (currTaskdate->TaskState == Model::Task::任务进行中) {
      Show(ReceiveTask.get(), false);
      Show(Goto.get(), true);
      Show(FastFinishBtn.get(), true);
      ShowQuickFinishItemShow();
    }
  } else {
    // Rounds used up, no task, or no level band for the level or round.
    ShowFinishTask(false);
  }
  RestartAutomatic();
}

// Draws the cost and keeps the result in CanFastFinish, which OnClickFastFinish relies on instead
// of checking the price again.
void WinGuildTask::ShowQuickFinishItemShow() {
  CanFastFinish = specialtask::ShowQuickCost(this, Child(FastFinishBtn.get(), "Button"), specialtask::QuickItem(),
                                             specialtask::QuickNeed());
}

void WinGuildTask::OnClickReceiveAwardBtn() { NDCTask::SendTaskFamilySubmit(); }

// Either branch ends the pending continuation and clears the tracker's selection, so the redraw
// after the answer starts a wait that does nothing unless a task of this type is selected again.
void WinGuildTask::OnClickFastFinish() {
  if (CanFastFinish) {
    NDCTask::SendTaskFamilyFastComplete();
  } else {
    specialtask::OpenGetWay(specialtask::QuickItem());
  }
  StopAutomatic(true);
}

// Passing false keeps the tracker's selection, since the player is being sent to this very task.
void WinGuildTask::OnClickGoDoneTaskBtn() {
  Close();
  specialtask::TrackTaskOfType(kTaskType);
  StopAutomatic(false);
}

void WinGuildTask::OnClickClose() {
  Close();
  StopAutomatic(true);
}

void WinGuildTask::WinClose() { Close(); }

void WinGuildTask::RecTaskFamilySubmit(std::shared_ptr<Pb::TaskFamily_Submit_Resp> response) {
  if (response) HandInResult(*response);
}

void WinGuildTask::RecTaskFamilyFastComplete(std::shared_ptr<Pb::TaskFamily_Submit_Resp> response) {
  if (response) HandInResult(*response);
}

// Shared by the normal hand-in and the instant finish. Item tips come first, then the chat notice
// and the experience tip, which is left out at 0. The finish window opens only if it isn't already
// open, and InitShow then draws whatever the family state holds now.
void WinGuildTask::HandInResult(const Pb::TaskFamily_Submit_Resp& response) {
  for (const auto& entry : response.items()) specialtask::RewardTip(entry.key(), entry.value());
  // An answer naming no task row has no name for the chat notice.
  if (auto row = Config::Task::GetTask(response.taskid()))
    Model::Chat::CreateChat(static_cast<int32_t>(Model::Chat::ChatType::SYSTEM),
                            static_cast<int32_t>(Model::Chat::Chat_Notice_id::Task_reward),
                            std::vector<std::string>{row->name()}, "", true);
  if (response.exp() != 0) specialtask::RewardTip(specialtask::kRoleExpItem, response.exp());
  if (!specialtask::IsOpen("WinTaskFinish"))
    specialtask::OpenWindow(BundlePath::achieve_ui, MainWinFile::AchieveFinish, "WinTaskFinish", false);
  InitShow();
}

void WinGuildTask::RecTaskFamilyStateChangedNotify() { InitShow(); }

void WinGuildTask::ReEnterGame() { InitShow(); }

// The focus event concerns any window, so the redraw happens only when this one is now in front.
void WinGuildTask::WaitWinRefresh() {
  WindowManager* manager = WindowManager::Instance().get();
  if (manager && manager->FocusNormalWin() == this) InitShow();
}

void WinGuildTask::StopAutomatic(bool clearSelected) {
  if (!continuation_.empty()) StopRoutine(continuation_);
  continuation_ = {};
  // The tracker forgets its task whether or not a continuation was pending.
  if (clearSelected) specialtask::ClearSelectedTask();
}

// Stopping the old routine first leaves at most one pending, and each redraw makes the wait begin
// again from zero.
void WinGuildTask::RestartAutomatic() {
  if (!continuation_.empty()) StopRoutine(continuation_);
  continuation_ = StartRoutine(CanAutomaticTask());
}

engine::Routine WinGuildTask::CanAutomaticTask() {
  co_await engine::WaitForSeconds(specialtask::kContinueAfter);
  // The handle is emptied before any handler runs, because OnClickGoDoneTaskBtn calls
  // StopAutomatic, which would otherwise stop the routine it is being called from.
  continuation_ = {};
  // Checked after the wait, not before, so closing the window or choosing another task in the
  // meantime cancels the automatic step.
  if (!specialtask::SelectedTaskIs(kTaskType)) co_return;
  // Button visibility stands in for the task state. In the no-task view both are hidden and the
  // routine ends without acting.
  if (FamilyActive(ReceiveTask))
    OnClickReceiveAwardBtn();
  else if (FamilyActive(Goto))
    OnClickGoDoneTaskBtn();
}
