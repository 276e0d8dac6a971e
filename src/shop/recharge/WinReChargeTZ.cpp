/*
 * Draws the fund page from the player's tasks, in two levels that share one list. Start finds the
 * nodes, asks the server for the fund tasks and subscribes to the task views, and each of those
 * views leads to InitShow, which picks the level. FillLevel then draws the cells, the activation
 * button and the header. Tasks are looked up by id at every use, both when drawing and when a tap
 * arrives, so the page acts on the current state and not on what it last drew.
 */
#include "shop/recharge/WinReChargeTZ.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "model/ReRecharge.h"
#include "model/Task.h"
#include "model/TaskManager.h"
#include "model/TaskStates.h"
#include "model/User.h"
#include "net/GlobalEvent.h"
#include "net/NetDataControllerManager.h"
#include "protocol/activity/NDCRechargesRecord.h"
#include "protocol/task/NDCTask.h"
#include "protocol/task/task.pb.h"
#include "qz/Format.h"
#include "shop/recharge/RechargeParts.h"
#include "ui/localization/Localization.h"
#include "ui/redpoint/RPPListener.h"

namespace {

using rechargeparts::Child;
using rechargeparts::NodeRef;
using rechargeparts::SetLabel;
using rechargeparts::Show;

constexpr float kFundTipSeconds = 2;
constexpr int32_t kFundTaskType = 10;
// The task views the fund page redraws on (its receiver takes none of them).
constexpr std::string_view kFundViews[] = {NDCTask::kRevRechangeTasksStateResponse.name, NDCTask::kRecTaskSubmit.name,
                                           NDCTask::kRecTaskTaskStateChanged.name};

// Answers null when there is no player or no task manager, so callers handle that the same way as
// an unknown task.
Model::Task* FundTask(int32_t id) {
  Model::User* me = Model::User::Me.get();
  return me && me->m_TaskManager ? me->m_TaskManager->GetTask(id) : nullptr;
}

// The fund is not yet bought: its first task is missing or its first
// parallel target is not done.
bool FundNotActivated(Model::Task* first, bool missingCounts) {
  // missingCounts decides what a missing task means: FillLevel passes true, so the activation
  // button still shows without it. A task whose target list is empty, or whose first target is
  // null, counts as activated.
  if (!first) return missingCounts;
  const auto& targets = first->CurrTaskParallelTargetList;
  return !targets.empty() && targets[0] && targets[0]->state != Model::TaskTargetState::已完成;
}

}  // namespace

void WinReChargeTZ::Register() { rechargeparts::RegisterOnce<WinReChargeTZ>(kClassName); }

void WinReChargeTZ::Start() {
  WinPlug::Start();
  auto& controllers = NetDataControllerManager::Singleton();
  modelTask = engine::Ref<NDCTask>(dynamic_cast<NDCTask*>(controllers.GetModel(NDCType::NDCTask)));
  modelRechargesRecord = engine::Ref<NDCRechargesRecord>(NDCRechargesRecord::Instance());
  engine::SceneObject* root = gameObject();
  Top_bg_1 = NodeRef(root, "bg/top/bg");
  Top_bg_2 = NodeRef(root, "bg/top/bg (1)");
  recharge_jj_activate_btn = NodeRef(root, "bg/top/btn/btn0");
  recharge_jj_activate_btn_hui = NodeRef(root, "bg/top/btn/btn1");
  recharge_jj_item_clone_list = NodeRef(root, "bg/center/scroll/list");
  recharge_jj_item_clone = NodeRef(recharge_jj_item_clone_list.get(), "item");
  Top_bg_1_first_china = NodeRef(Top_bg_1.get(), "china");
  Top_bg_1_first_english = NodeRef(Top_bg_1.get(), "english");
  Top_bg_2_first_china = NodeRef(Top_bg_2.get(), "china");
  Top_bg_2_first_english = NodeRef(Top_bg_2.get(), "english");
  // Two templates are nested here: the reward cell inside the task cell, and the task cell itself.
  // Both are hidden so that neither shows as an entry.
  Show(Child(recharge_jj_item_clone.get(), "scroll/list/item"), false);
  Show(recharge_jj_item_clone.get(), false);
  // Every language other than English uses the china face.
  const bool english = Localization::GetLangBundle() == "localization_english";
  Show(Top_bg_1_first_china.get(), !english);
  Show(Top_bg_2_first_china.get(), !english);
  Show(Top_bg_1_first_english.get(), english);
  Show(Top_bg_2_first_english.get(), english);
  Pb::Task_TasksState_request request;
  request.set_tasktype(kFundTaskType);
  NDCTask::SendGetTasksState(request);
  // Both steps are needed: Receive ties the view's name to InitShow, and AddView tells the task
  // controller to notify this page's root. OnDestroy removes the root again.
  for (std::string_view view : kFundViews) {
    Receive(std::string(view), &WinReChargeTZ::InitShow);
    if (NDCTask* task = modelTask.get()) task->AddView(std::string(view), root);
  }
  // The page is first drawn by the answer to the tasks request.
}

void WinReChargeTZ::OnDestroy() {
  if (NDCTask* task = modelTask.get()) task->RemoveView(gameObject());
  WinPlug::OnDestroy();
}

// The first level stays until every one of its tasks is completed: with five rows and four
// completed, it is still shown. A null row or a missing task counts as not completed, and an empty
// list goes straight to the second level.
void WinReChargeTZ::InitShow() {
  for (const auto& row : Config::Task::ConfigRechargeJJList) {
    Model::Task* task = row ? FundTask(row->id) : nullptr;
    if (!task || task->TaskState != Model::Task::任务已完成) {
      CurrRechargeType = Config::GameRecharge::基金;
      Show(Top_bg_1.get(), true);
      Show(Top_bg_2.get(), false);
      InitJJData();
      return;
    }
  }
  // Set before drawing, as in the loop above, because FillLevel chooses its recharge rows by this
  // type.
  CurrRechargeType = Config::GameRecharge::基金充值二档;
  Show(Top_bg_1.get(), false);
  Show(Top_bg_2.get(), true);
  InitJJSecendData();
}

// Draws one level. The first task in the list doubles as the activation task: its first target
// tells whether the fund has been bought. recharges is refilled first because the tap and ShowTop
// both use its first row.
void WinReChargeTZ::FillLevel(int32_t level, const Config::Rows<Config::Task>& tasks) {
  recharges.clear();
  if (const auto* rows = Config::GameRecharge::GetGameRechargeList(CurrRechargeType)) recharges = *rows;
  Model::Task* first = tasks.empty() || !tasks[0] ? nullptr : FundTask(tasks[0]->id);
  Show(recharge_jj_activate_btn.get(), FundNotActivated(first, true));
  // The second button face stays hidden whether or not the fund is bought.
  Show(recharge_jj_activate_btn_hui.get(), false);
  if (engine::SceneObject* list = recharge_jj_item_clone_list.get(); list && recharge_jj_item_clone) {
    InitListData(list, recharge_jj_item_clone.get(), static_cast<int>(tasks.size()), 1);
    for (size_t i = 0; i < tasks.size(); ++i)
      if (engine::SceneObject* cell = list->GetChild(static_cast<int>(i) + 1)) {
        cell->SetActive(true);
        // The position in the list is passed along because the red point check finds its task by
        // level and index.
        initJJItemInfo(level, tasks[i], cell, false, static_cast<int32_t>(i));
      }
  }
  const engine::Ref<WinReChargeTZ> self(this);
  // Only the id goes into the tap, not the task pointer, so the tap finds the task as it is at
  // that moment.
  const int32_t firstId = tasks.empty() || !tasks[0] ? 0 : tasks[0]->id;
  rechargeparts::OnTap(this, recharge_jj_activate_btn.get(), [self, firstId] {
    WinReChargeTZ* page = self.get();
    if (!page) return;
    Model::Task* activation = FundTask(firstId);
    // Checked again on the tap, since the fund may have been bought after the button was drawn.
    // The order needs an existing task that is not yet activated and a recharge row; in every
    // other case the player gets the tip.
    if (activation && FundNotActivated(activation, false) && !page->recharges.empty() && page->recharges[0]) {
      if (NDCRechargesRecord* recharge = NDCRechargesRecord::Instance()) recharge->PlayReChargeOrder(*page->recharges[0]);
    } else {
      rechargeparts::Tip("-100377", kFundTipSeconds);
    }
  }, UIPointerEventTrigger::UIType::Other, rechargeparts::EarlierTaps::Replace);
  ShowTop();
}

// Writes the price and currency into the faces of both levels and both languages, so it need not
// know which one is visible. Without a first row the labels keep their text.
void WinReChargeTZ::ShowTop() {
  if (recharges.empty() || !recharges[0]) return;
  const auto& row = *recharges[0];
  const std::string price = Qz::Format("{0}", rechargeparts::Price(row));
  const std::string currency = Config::GameRecharge::GetRechargeConsumeTypeName(0, row.currency_type);
  for (engine::SceneObject* face : {Top_bg_1_first_china.get(), Top_bg_1_first_english.get()}) {
    SetLabel(Child(face, "Text (3)"), price);
    SetLabel(Child(face, "Text (4)"), currency);
    SetLabel(Child(face, "Text (5)"), "10");
  }
  for (engine::SceneObject* face : {Top_bg_2_first_china.get(), Top_bg_2_first_english.get()}) {
    SetLabel(Child(face, "Text"), price);
    SetLabel(Child(face, "Text (2)"), currency);
    SetLabel(Child(face, "Text (1)"), "9800");
  }
}

// Puts the progress number, in colour, into the task's condition text. The table marks the place
// with [0], which is rewritten to {0} so that Format can fill it.
std::string WinReChargeTZ::ConditionText(const std::string& tips, int32_t shown, int32_t target) {
  std::string format = tips;
  // The replacement has the same length as the marker, so the search goes on right behind it, and
  // every marker in the text is converted.
  for (size_t at = format.find("[0]"); at != std::string::npos; at = format.find("[0]", at + 3))
    format.replace(at, 3, "{0}");
  // The colour follows the numbers: 3 of 10 takes #fc4646, and 10 of 10 takes #01906f.
  const std::string value = Qz::Format("<color={0}>{1}</color>", shown < target ? "#fc4646" : "#01906f", shown);
  return Qz::Format(format, value);
}

// Fills one task cell: condition text, rewards, and the button for the task's state. Nothing is
// written unless both the limit row and the player's task exist.
void WinReChargeTZ::initJJItemInfo(int32_t level, const Config::Ptr<Config::Task>& row, engine::SceneObject* cell,
                                   bool, int32_t index) {
  if (!row || !cell) return;
  // With no complete value, -1 is used as the id for the limit lookup.
  const int32_t limitId = row->completeValue.empty() ? -1 : row->completeValue[0];
  const auto limit = Config::TaskLimit::GetTaskLimit(limitId);
  Model::Task* task = FundTask(row->id);
  if (!limit || !task) return;
  const int32_t target =
      limit->limit_condit.size() >= 2 && limit->limit_condit[1].size() >= 2 ? limit->limit_condit[1][1] : 0;
  const auto& parallel = task->CurrTaskParallelTargetList;
  // The second parallel target holds the progress, as the first one stands for buying the fund.
  // With fewer than two targets, progress is 0.
  const int32_t progress = parallel.size() >= 2 && parallel[1] ? parallel[1]->Num : 0;
  const bool done = task->TaskState == Model::Task::任务可提交 || task->TaskState == Model::Task::任务已完成;
  // A finished task shows its full target whatever its counter says; otherwise progress is capped.
  // With a target of 10, progress 12 shows 10 and progress 4 shows 4.
  const int32_t shown = done ? target : std::min(progress, target);
  const std::string tips = limit->limit_tips.empty() ? std::string() : limit->limit_tips[0];
  SetLabel(Child(cell, "name"), ConditionText(tips, shown, target));
  engine::SceneObject* rewards = Child(cell, "scroll/list");
  rechargeparts::FillRewardCells(this, rewards, Child(rewards, "item"), rechargeparts::Rewards(row->task_reward, 4));
  SetLabel(Child(cell, "btn/btn1/Text"), Localization::StrFormat("-100368"));
  if (auto* image = Child(cell, "btn/btn2") ? Child(cell, "btn/btn2")->GetComponent<engine::Image>() : nullptr)
    ChangeSpriteAsync(Localization::GetLangBundle(), "activity_Receive", image, true, false);
  engine::SceneObject* claim = Child(cell, "btn/btn1");
  if (claim) {
    // Cells are reused between levels, and the old listener's check holds the earlier level and
    // index. It is destroyed at once so that only the new one is left on the button when events
    // arrive.
    if (auto* old = claim->GetComponent<RPP::RPPListener>()) engine::DestroyImmediate(old);
    auto* rp = claim->AddComponent<RPP::RPPListener>();
    rp->RegRPPEvents({GlobalEvent_Type::充值_钻石基金_领取奖励}, [level, index] {
      const Model::ReRecharge* record = rechargeparts::Record();
      return record && record->RPPCheckReChargeJJCanSubmit(level, index);
    });
    rp->OnUpdateEvent();
  }
  // Exactly one of the three shows: btn0 while the task is unfinished, btn1 when it can be
  // submitted, btn2 once it is completed.
  Show(Child(cell, "btn/btn0"), !done);
  Show(claim, task->TaskState == Model::Task::任务可提交);
  Show(Child(cell, "btn/btn2"), task->TaskState == Model::Task::任务已完成);
  const int32_t taskId = row->id;
  rechargeparts::OnTap(this, claim, [taskId] {
    // The state is read again so that a second tap on a task already completed sends nothing.
    Model::Task* ready = FundTask(taskId);
    if (ready && ready->TaskState == Model::Task::任务可提交) NDCTask::SendTaskSubmit(taskId);
  }, UIPointerEventTrigger::UIType::Other, rechargeparts::EarlierTaps::Replace);
}
