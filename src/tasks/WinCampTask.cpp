/*
 * Draws the camp task window from the player's camp data and the camp's table row, and sends
 * refresh, quick finish and submit requests through the camp controller. Awake finds the nodes;
 * Start chooses the first view and hooks up buttons, controller messages and listeners.
 * InitTaskContent is the full redraw that task state answers, finish notices, game re-entry and
 * regained focus lead to. Requests that cost something pass a price check first. A redraw also
 * starts a delayed continuation that presses the visible award or go button while a task of this
 * type is selected; refreshing, quick finishing, cost icons and closing cancel it.
 */
#include "tasks/WinCampTask.h"

#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/PointerEventData.h"
#include "items/RewardCells.h"
#include "model/Camp.h"
#include "model/Chat.h"
#include "model/Task.h"
#include "model/TaskManager.h"
#include "model/User.h"
#include "net/Messenger.h"
#include "protocol/common/NDCAccount.h"
#include "protocol/camp/NDCCamp.h"
#include "protocol/ids/CampIds.h"
#include "protocol/ids/TaskIds.h"
#include "protocol/task/NDCTask.h"
#include "protocol/task/task.pb.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "tables/CampTables.h"
#include "tables/RewardTables.h"
#include "tables/TaskTables.h"
#include "tasks/TaskWindowParts.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/MessageBox.h"

namespace {

using taskparts::Child;
using taskparts::NodeRef;
using taskparts::Show;


const Model::UserCampData* MyCamp() { return Model::User::Me ? Model::User::Me->m_CampData.get() : nullptr; }

// Null without a current user, camp data or task data. The pointer belongs to the camp data, so
// callers fetch it again for each use instead of keeping it.
const Model::UserCampData::UserCampTaskData* CampTaskdata() {
  const Model::UserCampData* camp = MyCamp();
  return camp ? camp->CampTaskData.get() : nullptr;
}

// Asks for activeInHierarchy, so a button under a hidden parent counts as not shown even when its
// own flag is on.
bool CampActive(const engine::Ref<engine::SceneObject>& node) { return node && node->activeInHierarchy(); }

// Guard: an index past the list reads 0 instead of out of range.
int32_t CostAt(const Config::Array<int32_t>& list, size_t index) { return list.size() > index ? list[index] : 0; }

// Splits at one pair of marks: {before, inside, after}, or nothing when the
// text has not exactly one opening mark followed by one closing mark.
bool SplitPair(const std::string& text, char open, char close, std::string parts[3]) {
  const size_t first = text.find(open);
  if (first == std::string::npos) return false;
  const size_t second = text.find(close, first + 1);
  if (second == std::string::npos) return false;
  // Rejects a second opening mark, a second closing mark and a closing mark ahead of the pair:
  // "a>b<c>" fails because its first '>' stands before '<'. "Kill <wolves> now" passes and gives
  // "Kill ", "wolves" and " now".
  if (text.find(open, first + 1) != std::string::npos || text.find(close, second + 1) != std::string::npos ||
      text.find(close) < first)
    return false;
  parts[0] = text.substr(0, first);
  parts[1] = text.substr(first + 1, second - first - 1);
  parts[2] = text.substr(second + 1);
  return true;
}

// Expects the three parts in SplitPair's order; the middle one is the part between the marks.
std::string HighlightParts(const std::string parts[3]) {
  return Qz::Format(WinCampTask::kHighlight, parts[0], parts[1], parts[2]);
}

}  // namespace

void WinCampTask::Register() {
  taskparts::RegisterOnce<WinCampTask>(kClassName);
}

// Handles the '<' pair first and the '[' pair on the result. A bracketed 0 is a placeholder for
// num: "Gather [0] herbs" with num 5 highlights 5, while "[3]" keeps its 3. Marks that do not form
// exactly one pair leave the text as it was for that step.
std::string WinCampTask::SplitText(const std::string& text, int64_t num) {
  std::string out = text;
  std::string parts[3];
  if (out.find('<') != std::string::npos && SplitPair(out, '<', '>', parts)) out = HighlightParts(parts);
  if (out.find('[') == std::string::npos) return out;
  if (!SplitPair(out, '[', ']', parts)) return out;
  if (parts[1] == "0") parts[1] = std::to_string(num);
  return HighlightParts(parts);
}

// Clones one line per text under taskDesc, using line as the template. The template is hidden
// first and each clone is switched on by itself, so the template never shows as an empty row. A
// task in another state than the three handled here adds no lines.
void WinCampTask::DrawTaskContent(engine::SceneObject* taskDesc, engine::SceneObject* line, const Model::Task& task) {
  if (!taskDesc || !line) return;
  line->SetActive(false);
  std::vector<std::string> texts;
  if (task.TaskState == Model::Task::任务可提交 && !task.AllSimpleTargetList.empty()) {
    // A task ready to submit takes its texts from the last target of the whole list, and its
    // numbers from the conditions, so the required amounts are shown and not a running count.
    const auto& last = task.AllSimpleTargetList.back();
    if (const auto& limit = last ? last->taskLimit : nullptr)
      for (size_t i = 0; i < limit->limit_tips.size(); ++i) {
        // Guard: a tip without its condition counts 0 instead of reading out of range.
        const auto& goal = i < limit->limit_condit.size() ? limit->limit_condit[i] : Config::Array<int32_t>();
        // The amount is the last number of the condition, whatever its length: {4, 120, 8} gives
        // 8, and an empty condition gives 0.
        const int64_t amount = goal.empty() ? 0 : goal[goal.size() - 1];
        texts.push_back(SplitText(specialtask::TextOf(limit->limit_tips[i]), amount));
      }
  } else if (task.TaskState == Model::Task::任务进行中 && !task.CurrTaskParallelTargetList.empty()) {
    // While the task runs, the first parallel target supplies all the tips, but tip i shows the
    // Num of parallel target i. The two lists are matched by position only.
    const auto& first = task.CurrTaskParallelTargetList.front();
    if (const auto& limit = first ? first->taskLimit : nullptr)
      for (size_t i = 0; i < limit->limit_tips.size(); ++i) {
        // Guard: a tip without its target counts 0 instead of reading out of range.
        const auto& entry = i < task.CurrTaskParallelTargetList.size() ? task.CurrTaskParallelTargetList[i] : nullptr;
        texts.push_back(SplitText(specialtask::TextOf(limit->limit_tips[i]), entry ? entry->Num : 0));
      }
  } else if (task.TaskState == Model::Task::任务可接受) {
    texts.push_back(task.TaskDesc);
  }
  for (size_t i = 0; i < texts.size(); ++i) {
    engine::SceneObject* drawn = engine::Instantiate(line, taskDesc);
    drawn->SetName(std::to_string(i));
    drawn->SetActive(true);
    taskparts::SetLabel(drawn, texts[i]);
  }
}

// Null without camp data or without a row for the camp's id. Callers have to test the result
// before reading a price or limit from it.
Config::Ptr<Config::CampExpTaskData> WinCampTask::CampRow() {
  const Model::UserCampData* camp = MyCamp();
  return camp ? Config::CampExpTaskData::GetCampTasksecurityData(camp->Campid) : nullptr;
}

void WinCampTask::Awake() {
  MainWin::Awake();
  engine::SceneObject* root = gameObject();
  BgTran = NodeRef(root, "bg");
  TopTran = NodeRef(BgTran.get(), "top");
  exit = NodeRef(TopTran.get(), "title/exit");
  MidTran = NodeRef(BgTran.get(), "mid");
  Taskcontent = NodeRef(MidTran.get(), "Taskcontent");
  tasktitle = NodeRef(Taskcontent.get(), "tasktitle");
  starContent = NodeRef(tasktitle.get(), "starLv");
  StarTran = NodeRef(tasktitle.get(), "starLv/Image");
  taskDesc = NodeRef(Taskcontent.get(), "taskDesc");
  Refresh = NodeRef(Taskcontent.get(), "Refresh");
  RefItme = NodeRef(Refresh.get(), "RefItme");
  RefTask = NodeRef(Refresh.get(), "RefTask");
  rewards = NodeRef(MidTran.get(), "rewards");
  ReceiveTask = NodeRef(MidTran.get(), "ReceiveTask");
  // The first child of rewards is the cell container, and its "grid" node is the template that
  // InitTaskContent clones for each reward.
  if (rewards && rewards->childCount() > 0) rewards_itme = NodeRef(rewards->GetChild(0), "grid");
  ReceiveAward = NodeRef(MidTran.get(), "ReceiveAward");
  ImCompletion = NodeRef(MidTran.get(), "ImCompletion");
  ImFinishItme = NodeRef(ImCompletion.get(), "Diamonds");
  doubleReward = NodeRef(MidTran.get(), "doubleReward");
  NoTaskTip = NodeRef(MidTran.get(), "NotaskTip");
  Line = NodeRef(MidTran.get(), "line");
  _rule_btn = NodeRef(TopTran.get(), "title/Rule");
  rect = Taskcontent;
  // StarTran and rewards_itme are templates and stay hidden, as only their clones are switched on.
  // The other nodes are hidden until a redraw has chosen the view.
  for (const auto& hidden : {StarTran, rewards_itme, ReceiveTask, doubleReward, ReceiveAward, ImCompletion, NoTaskTip})
    Show(hidden.get(), false);
  taskparts::SetLabel(Child(ReceiveTask.get(), "Text"), specialtask::TextOf("-300023"));
  taskparts::SetLabel(NoTaskTip.get(), specialtask::TextOf("-300024"));
  _NDCTask = engine::Ref<NDCTask>(NDCTask::Instance());
  _NdcCamp = engine::Ref<NDCCamp>(NDCCamp::Instance());
}

void WinCampTask::OnEnable() {
  MainWin::OnEnable();
  // The task list lays itself out again once it shows.
  if (rect && rect->activeInHierarchy()) StartRoutine(RebuildRectNextFrame());
}

// Waits one frame before rebuilding the layout. The node is tested after the wait, since it may be
// gone by then.
engine::Routine WinCampTask::RebuildRectNextFrame() {
  co_await engine::NextFrame{};
  if (auto* layout = rect ? rect->GetComponent<engine::RectTransform>() : nullptr)
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(layout);
}

void WinCampTask::Start() {
  MainWin::Start();
  engine::SceneObject* root = gameObject();
  // Without camp task data nothing is drawn here, and the first picture comes from a later redraw.
  // A missing row still goes to InitTaskContent, which logs it and shows the no-task view.
  if (const auto* data = CampTaskdata()) {
    auto row = CampRow();
    if (!row) {
      InitTaskContent();
    } else if (row->task_number < data->Count) {
      ShowFinishCampTask(true);
    } else if (data->TaskId < 1) {
      // A TaskId below 1 means there is no task to draw yet, so the panel data is requested from
      // the controller instead.
      if (NDCCamp* camp = _NdcCamp.get()) camp->SendCampOpenExpTaskPanelReq();
    } else {
      InitTaskContent();
    }
  }
  const engine::Ref<WinCampTask> self(this);
  // Binds a click on a node to a member function; a node missing from the prefab is skipped,
  // leaving that button without a handler.
  auto bind = [&](const engine::Ref<engine::SceneObject>& node, void (WinCampTask::*handler)()) {
    if (!node) return;
    AddEventCallBack(node.get(), engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, [this, handler](engine::PointerEventData&) { (this->*handler)(); }),
                     UIType::CommonButton);
  };
  bind(exit, &WinCampTask::OnClickClose);
  bind(RefTask, &WinCampTask::OnClickRefTaskBtn);
  bind(ReceiveAward, &WinCampTask::OnClickReceiveAwardBtn);
  bind(ImCompletion, &WinCampTask::OnTaskFastCanSubmitCampExpTask);
  bind(ReceiveTask, &WinCampTask::OnClickGoDoneTaskBtn);
  bind(RefItme, &WinCampTask::OnClickRefItemBtn);
  bind(ImFinishItme, &WinCampTask::OnClickImCompletionItemBtn);
  bind(engine::Ref<engine::SceneObject>(Child(doubleReward.get(), "Diamonds")), &WinCampTask::OnClickdoubleRewardItemBtn);
  bind(_rule_btn, &WinCampTask::OpenRuleDic);

  // Each message needs two steps under the same name: AddView registers this window's object with
  // the controller, and Receive ties the name to a method. A name changed in one place must be
  // changed in the other.
  if (NDCCamp* camp = _NdcCamp.get()) {
    camp->AddView(NDCCamp::kOnCampRefreshExpTaskReq, root);
    camp->AddView("OnCampFastFinishExpTask", root);
    camp->AddView(NDCCamp::kOnTaskSubmitCampExpTask, root);
    camp->AddView(NDCCamp::kOnCampFinishExpTaskNotify, root);
  }
  if (NDCTask* task = _NDCTask.get()) task->AddView(NDCTask::kRevCampTasksStateResponse, root);
  Receive(NDCCamp::kOnCampRefreshExpTaskReq, &WinCampTask::OnCampRefreshExpTaskReq);
  Receive("OnCampFastFinishExpTask", &WinCampTask::OnCampFastFinishExpTask);
  Receive(NDCCamp::kOnTaskSubmitCampExpTask, &WinCampTask::OnTaskSubmitCampExpTask);
  Receive(NDCCamp::kOnCampFinishExpTaskNotify, &WinCampTask::OnCampFinishExpTaskNotify);
  Receive(NDCTask::kRevCampTasksStateResponse, &WinCampTask::RevCampTasksStateResponse);
  // These callbacks are bound to this window, so OnDestroy has to remove them before the object
  // goes away.
  _listener.AddListener<>(NDCAccount::kEnterGameEvent, Messenger::Callback<>(this, &WinCampTask::ReEnterGame));
  _listener.AddListener<>(WindowManager::kFocusChangedEvent, Messenger::Callback<>(this, &WinCampTask::WaitWinRefresh));
}

// The controllers are reached through Refs and tested, because either may already be gone when the
// window is destroyed.
void WinCampTask::OnDestroy() {
  _listener.RemoveAllListener();
  if (NDCCamp* camp = _NdcCamp.get()) camp->RemoveView(gameObject());
  if (NDCTask* task = _NDCTask.get()) task->RemoveView(gameObject());
  MainWin::OnDestroy();
}

// Switches between the no-task text and the whole task view. Passing false turns on all the
// buttons together, so InitTaskContent has to narrow them down by task state afterwards.
void WinCampTask::ShowFinishCampTask(bool finished) {
  Show(NoTaskTip.get(), finished);
  for (const auto& node : {Taskcontent, rewards, ReceiveAward, ImCompletion, ReceiveTask, doubleReward, Line})
    Show(node.get(), !finished);
}

// Can run any number of times: it removes the clones of the last drawing before adding new ones.
// Each early return leaves the no-task view showing.
void WinCampTask::InitTaskContent() {
  const auto* data = CampTaskdata();
  auto row = CampRow();
  if (!data || !row) {
    // Without the camp's row there is nothing to draw: the no-task view.
    if (const Model::UserCampData* camp = MyCamp(); camp && !row)
      Qz::Logger::LogError(kMissingRow + std::to_string(camp->Campid));
    ShowFinishCampTask(true);
    return;
  }
  // The limit itself still counts as open: with task_number 10, a Count of 10 draws the task and
  // 11 shows the no-task view. The continuation started here finds both of its buttons hidden and
  // so presses nothing.
  if (row->task_number < data->Count) {
    ShowFinishCampTask(true);
    RestartAutomatic();
    return;
  }
  // The camp data only names the task; its state and targets come from the player's held record,
  // and without that record there is nothing to draw.
  CurTaksData = taskparts::HeldTask(data->TaskId);
  if (!CurTaksData) {
    ShowFinishCampTask(true);
    return;
  }
  ShowFinishCampTask(false);
  Show(NoTaskTip.get(), false);
  engine::SceneObject* cells = rewards && rewards->childCount() > 0 ? rewards->GetChild(0) : nullptr;
  // Child 0 of each container is the template, so clearing starts at index 1. Clearing from 0
  // would destroy what the next clones are made from.
  specialtask::RemoveChildrenFrom(cells, 1);
  specialtask::RemoveChildrenFrom(starContent.get(), 1);
  curConfigTask = Config::Task::GetTask(data->TaskId);
  if (curConfigTask) taskparts::SetLabel(Child(tasktitle.get(), "Text"), curConfigTask->name());
  // Two children are kept here, because both "desc" and "rewardDesc" are looked up again right
  // below. They must therefore be the first two children of taskDesc.
  specialtask::RemoveChildrenFrom(taskDesc.get(), 2);
  DrawTaskContent(taskDesc.get(), Child(taskDesc.get(), "desc"), *CurTaksData);
  // Guard: a row without its multiple shows 0 instead of reading out of range.
  const double multiple = !row->task_Multiple.empty() && row->task_Multiple[0].size() > 1 ? row->task_Multiple[0][1] : 0;
  taskparts::SetLabel(Child(taskDesc.get(), "rewardDesc"), Localization::StrFormat("-300025", data->Count, multiple));
  const int32_t difficulty = curConfigTask ? curConfigTask->Difficulty() : 0;
  // Despite its name the flag does not forbid a refresh: from difficulty 3 on, the refresh button
  // asks for confirmation first.
  NoCanRefreshTask = difficulty > 2;
  if (StarTran && starContent)
    for (int32_t i = 0; i < difficulty; ++i) engine::Instantiate(StarTran.get(), starContent.get())->SetActive(true);
  if (!curConfigTask || curConfigTask->task_reward < 1) {
    // The hiding lasts only for this drawing, as ShowFinishCampTask(false) switches rewards on
    // again at the next one.
    Show(rewards.get(), false);
  } else if (auto reward = Config::Game_Reward::GetGameReward(curConfigTask->task_reward); reward && rewards_itme && cells) {
    // Of each entry, the second number is the item id and the third the count: {2, 3001, 5} makes
    // a cell named "3001" with the label "5".
    for (const auto& entry : reward->props_id) {
      // Guard: an entry without item and count is passed over, not read out of range.
      if (entry.size() < 3) continue;
      engine::SceneObject* cell = engine::Instantiate(rewards_itme.get(), cells);
      cell->SetName(std::to_string(entry[1]));
      cell->SetActive(true);
      auto* data = cell->GetComponent<PropRewardData>();
      if (!data) data = cell->AddComponent<PropRewardData>();
      data->InitPropData(std::vector<int32_t>(entry.begin(), entry.end()), this);
      taskparts::SetLabel(cell->Find("Num"), std::to_string(entry[2]));
    }
  }
  // A finished task offers only the award button; a running one offers go, refresh and quick
  // finish. Both hide the double reward.
  if (CurTaksData->TaskState == Model::Task::任务可提交) {
    Show(ReceiveTask.get(), false);
    Show(ReceiveAward.get(), true);
    Show(doubleReward.get(), false);
    NoHideRefTaskBtn(false, row.get());
    NoHideImFinish(false, row.get());
  } else if (CurTaksData->TaskState == Model::Task::任务进行中) {
    Show(ReceiveTask.get(), true);
    Show(ReceiveAward.get(), false);
    Show(doubleReward.get(), false);
    NoHideRefTaskBtn(true, row.get());
    NoHideImFinish(true, row.get());
  }
  // Comes after the buttons are set, since the continuation decides by which of them is showing.
  RestartAutomatic();
}

// A cost is {kind, id, amount}. Kind 1 with an id other than 1 shows the diamonds owned, and other
// kinds show the held count of item id. With 7 held, {2, 501, 3} reads "7/3", the 3 in colour.
void WinCampTask::ShowCost(engine::SceneObject* cell, const Config::Array<int32_t>& cost) {
  if (!cell) return;
  const int32_t kind = CostAt(cost, 0), id = CostAt(cost, 1), amount = CostAt(cost, 2);
  if (kind == 1 && id == 1) return;  // gold: the cell stays as the template drew it
  engine::SceneObject* icon = cell->Find("Diamonds");
  specialtask::ShowItemIcon(this, icon, id);
  const auto& me = Model::User::Me;
  const std::string have = kind == 1 ? (me ? me->GetDiamondNum() : std::string("0"))
                                     : std::to_string(specialtask::Held(id));
  taskparts::SetLabel(Child(icon, "Text"), Qz::Format("{0}/<color=#0263bd>{1}</color>", have, amount));
}

// The price is drawn only when the block is shown, so the owned amount is as fresh as the last
// redraw.
void WinCampTask::NoHideRefTaskBtn(bool show, const Config::CampExpTaskData* row) {
  Show(Refresh.get(), show);
  if (show && row) ShowCost(RefItme.get(), row->Refresh_consume);
}

void WinCampTask::NoHideImFinish(bool show, const Config::CampExpTaskData* row) {
  Show(ImCompletion.get(), show);
  if (show && row) ShowCost(ImCompletion.get(), row->quick_consume);
}

void WinCampTask::NoHideDoubleReward(bool show, const Config::CampExpTaskData* row) {
  Show(doubleReward.get(), show);
  if (show && row) ShowCost(doubleReward.get(), row->double_consume);
}

// Returns whether the player can pay, and on failure also tells the player, so callers simply
// return. For kind 1, id 1 is checked against gold and other ids against diamonds: {1, 2, 50} with
// 40 diamonds gives the tip and false. Nothing is deducted here.
bool WinCampTask::PriceMet(Cost cost) {
  auto row = CampRow();
  if (!row) return false;
  const auto& list = cost == Cost::Refresh ? row->Refresh_consume
                     : cost == Cost::Quick ? row->quick_consume
                                           : row->double_consume;
  const int32_t kind = CostAt(list, 0), id = CostAt(list, 1), amount = CostAt(list, 2);
  const auto& me = Model::User::Me;
  if (kind == 1) {
    const int64_t have = me ? (id == 1 ? me->Gold : me->Diamond) : 0;
    if (have >= amount) return true;
    templateparts::Tip("-300028", 3);
    return false;
  }
  if (specialtask::Held(id) >= amount) return true;
  // A missing item leads to the window on how to get it, except for the double reward, which only
  // shows a tip.
  if (cost == Cost::Double)
    templateparts::Tip("-300028", 3);
  else
    specialtask::OpenGetWay(id);
  return false;
}

// The continuation is stopped first, so it cannot press a button while the player is deciding in
// the message box.
void WinCampTask::OnClickRefTaskBtn() {
  StopAutomatic();
  if (!NoCanRefreshTask) {
    RefreshCampTask();
    return;
  }
  WindowManager* manager = WindowManager::Instance().get();
  if (!manager) return;
  MessageBox* box = manager->ShowMessageBox(specialtask::TextOf("-300016"), specialtask::TextOf("-400433"),
                                            MessageBox::ButtonType::MB_OKCANCEL);
  if (box) box->SetButtonMessage(MessageBox::IDOK, Dialog::ClickCallback(this, &WinCampTask::RefreshCampTask));
}

// The price is checked here and not in the click handler, so the direct path and the confirmed one
// both pass it, and the amount is compared at the moment of sending.
void WinCampTask::RefreshCampTask() {
  if (!PriceMet(Cost::Refresh)) return;
  if (NDCCamp* camp = _NdcCamp.get()) camp->SendCampRefreshExpTaskReq();
}

void WinCampTask::SubmitCampTask(bool isDoubleSubmit) {
  NDCCamp* camp = _NdcCamp.get();
  if (!camp) return;
  Pb::Task_SubmitCampExpTask_Request request;
  request.set_isdoublesubmit(isDoubleSubmit);
  camp->SendTaskSubmitCampExpTask(request);
}

// Leaves the continuation and the selected task alone, so after an automatic submit the next
// redraw can carry on with the following task.
void WinCampTask::OnClickReceiveAwardBtn() { SubmitCampTask(false); }

void WinCampTask::OnClickDoubleRewardBtn() {
  if (!PriceMet(Cost::Double)) return;
  SubmitCampTask(true);
}

// Stops the continuation even when the price is then not met, because the click shows that the
// player has taken over.
void WinCampTask::OnTaskFastCanSubmitCampExpTask() {
  StopAutomatic();
  if (!PriceMet(Cost::Quick)) return;
  if (NDCCamp* camp = _NdcCamp.get()) camp->SendTaskFastCanSubmitCampExpTask();
}

// Does not call StopAutomatic, which could clear the selected task just as tracking of this task
// type begins.
void WinCampTask::OnClickGoDoneTaskBtn() {
  Close();
  specialtask::TrackTaskOfType(kTaskType);
}

// Opens the ways to get the refresh item; the item id is the second number of the cost, and a
// shorter list gives 0.
void WinCampTask::OnClickRefItemBtn() {
  StopAutomatic();
  if (auto row = CampRow()) specialtask::OpenGetWay(CostAt(row->Refresh_consume, 1));
}

void WinCampTask::OnClickImCompletionItemBtn() {
  StopAutomatic();
  if (auto row = CampRow()) specialtask::OpenGetWay(CostAt(row->quick_consume, 1));
}

void WinCampTask::OnClickdoubleRewardItemBtn() {
  StopAutomatic();
  if (auto row = CampRow()) specialtask::OpenGetWay(CostAt(row->double_consume, 1));
}

void WinCampTask::OpenRuleDic() {
  WindowManager* manager = WindowManager::Instance().get();
  if (!manager) return;
  manager->CreateWindow(BundlePath::rule_dic_ui, MainWinFile::TipPanel_Little, "WinRuleDic")
      ->SetShowCoverBack(false)
      .SetParam(std::any(std::vector<std::any>{int32_t{0}, specialtask::TextOf("-1004316")}))
      .Open();
}

// A close by the player also ends automatic play, while WinClose only closes the window.
void WinCampTask::OnClickClose() {
  Close();
  StopAutomatic();
}

void WinCampTask::WinClose() { Close(); }

// The controller has stored the new task; the next redraw shows it.
void WinCampTask::OnCampRefreshExpTaskReq() {}

void WinCampTask::OnCampFinishExpTaskNotify() { InitTaskContent(); }

// Draws nothing: the new state reaches the window through the task state answer, the finish notice
// or a focus change, which do redraw.
void WinCampTask::OnCampFastFinishExpTask() {}

void WinCampTask::RevCampTasksStateResponse() { InitTaskContent(); }

void WinCampTask::ReEnterGame() { InitTaskContent(); }

// Focus changes of other windows arrive here too, so it redraws only when this one is the focused
// normal window. That redraw also starts the continuation's wait afresh.
void WinCampTask::WaitWinRefresh() {
  WindowManager* manager = WindowManager::Instance().get();
  if (manager && manager->FocusNormalWin() == this) InitTaskContent();
}

void WinCampTask::OnTaskSubmitCampExpTask(std::shared_ptr<Pb::Task_SubmitCampExpTask_Response> response) {
  if (!response) return;
  // Without the task's row the whole answer is dropped, tips included, as the chat line needs the
  // task's name.
  auto row = Config::Task::GetTask(response->taskid());
  if (!row) return;
  for (const auto& entry : response->items()) specialtask::RewardTip(entry.key(), entry.value());
  Model::Chat::CreateChat(static_cast<int32_t>(Model::Chat::ChatType::SYSTEM),
                          static_cast<int32_t>(Model::Chat::Chat_Notice_id::Task_reward),
                          std::vector<std::string>{row->name()}, "", true);
  if (response->roleexp() != 0) specialtask::RewardTip(specialtask::kRoleExpItem, response->roleexp());
  if (response->petexp() != 0) specialtask::RewardTip(specialtask::kPetExpItem, response->petexp());
  // Both finish screens below open under this one class name, so a single test keeps a second one
  // from opening over the first.
  if (specialtask::IsOpen("WinTaskFinish")) return;
  Model::TaskManager* tasks = taskparts::Tasks();
  // The task's presence in the achievement data picks the achievement prefab; without a task
  // manager the ordinary one is used.
  const bool achievement = tasks && tasks->AchieveTasksDataDic.Find(response->taskid()) != nullptr;
  if (achievement)
    specialtask::OpenWindow(BundlePath::achieve_ui, MainWinFile::AchieveFinish, "WinTaskFinish", false);
  else
    specialtask::OpenWindow(BundlePath::task_ui, MainWinFile::TaskFinish, "WinTaskFinish", false);
}

// Acts only while a wait is pending. Once the wait has run out the handle is empty, and a later
// call leaves the selected task as it is.
void WinCampTask::StopAutomatic() {
  if (continuation_.empty()) return;
  StopRoutine(continuation_);
  continuation_ = {};
  specialtask::ClearSelectedTask();
}

// Replaces a pending wait, so several redraws in a row lead to one press, counted from the last of
// them.
void WinCampTask::RestartAutomatic() {
  if (!continuation_.empty()) StopRoutine(continuation_);
  continuation_ = StartRoutine(CanAutomaticTask());
}

engine::Routine WinCampTask::CanAutomaticTask() {
  co_await engine::WaitForSeconds(specialtask::kContinueAfter);
  // Emptied before anything else, since the routine is past its wait; an old handle would make
  // StopAutomatic treat it as pending and clear the selected task.
  continuation_ = {};
  // The selection is read after the wait, so a choice changed in the meantime counts.
  if (!specialtask::SelectedTaskIs(kTaskType)) co_return;
  if (CampActive(ReceiveAward))
    OnClickReceiveAwardBtn();
  else if (CampActive(ReceiveTask))
    OnClickGoDoneTaskBtn();
}
