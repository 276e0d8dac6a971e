/*
 * Shows one recharge activity as a list of task rows with a reward panel for the chosen task.
 * OnInit has to store the activity id before Start, whose Init looks the activity up, builds a row
 * and a panel per task and ends in RefreshData. RefreshData redraws the rows, works out the amount
 * and hands the chosen task to Refresh; a row tap ends in the same Refresh, and a task state
 * change runs RefreshData again. Claims go out through NDCActivity, and the reply is passed on to
 * the RewardManager.
 */
#include "shop/offers/WinAccumulateRecharge.h"

#include <algorithm>
#include <string>
#include <utility>

#include "activity/recharge/RechargeActivities.h"
#include "engine/core/AnyParam.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/system/DateTime.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "items/RewardCells.h"
#include "items/RewardManager.h"
#include "model/Task.h"
#include "model/TaskStates.h"
#include "protocol/activity/NDCActivity.h"
#include "protocol/activity/dynamic_activity.pb.h"
#include "protocol/ExtendPB.h"
#include "qz/Logger.h"
#include "qz/Tools.h"
#include "shop/recharge/RechargeParts.h"
#include "shop/recharge/WinReCharge.h"
#include "tables/TaskTables.h"
#include "ui/localization/Localization.h"
#include "ui/models/ModelPreviews.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace {

using engine::SceneObject;
using rechargeparts::Child;
using rechargeparts::NodeRef;
using rechargeparts::SetLabel;
using rechargeparts::Show;
using UIType = UIPointerEventTrigger::UIType;
using State = Model::Task::TaskStateType;

// Clears any offset, rotation or scale a clone brings from its template; callers run it after
// SetParent, so the values are relative to the new parent.
void Place(SceneObject* object) {
  object->SetLocalPosition({0, 0, 0});
  object->SetLocalEulerAngles({0, 0, 0});
  object->SetLocalScale({1, 1, 1});
}

// Gives 0 for an empty list or a null first entry, so callers can print the result unchecked.
int32_t FirstNum(const std::vector<Model::Task::Target>& targets) {
  return !targets.empty() && targets[0] ? targets[0]->Num : 0;
}

// The activity's tasks keep the order the server sent them in; the window
// lists and chooses them by ascending task id.
void ByTaskId(std::vector<std::shared_ptr<Model::Task>>& tasks) {
  // Both pointers are dereferenced, so null tasks must be dropped before sorting, as Init and
  // RefreshData do.
  std::sort(tasks.begin(), tasks.end(), [](const auto& a, const auto& b) { return a->TaskID < b->TaskID; });
}

}  // namespace

// --- A row ---

void WinAccumulateRechargeInforSingle::InitData(const std::shared_ptr<Model::Task>& task, WinAccumulateRecharge* owner) {
  window = engine::Ref<WinAccumulateRecharge>(owner);
  SceneObject* root = gameObject();
  _icon = NodeRef(root, "Icon");
  _receiveOverObj = NodeRef(root, "ReceiveOver");
  _redPoint = NodeRef(root, "RedPoint");
  _chooseBorder = NodeRef(root, "ChooseBorder");
  _moneyText = NodeRef(root, "MoneyText");
  _rechargeData = task;
  Show(_receiveOverObj.get(), false);
  if (task && task->TaskConfig && !task->TaskConfig->icon.empty())
    if (auto* raw = _icon ? _icon->GetComponent<engine::RawImage>() : nullptr) ChangeRawImageByUrl(task->TaskConfig->icon, raw);
  SetLabel(_moneyText.get(), task ? task->TaskName : std::string());
  rechargeparts::OnTap(this, root, [this] { OnClick(); }, UIType::CommonButton, rechargeparts::EarlierTaps::Replace);
  // Comes last because it reads the node handles and _rechargeData set above.
  CheckRechargeState();
}

// Clearing _isDo lets a later CheckRechargeState start the shake again if the task is still ready.
void WinAccumulateRechargeInforSingle::StopShake() {
  if (SceneObject* icon = _icon.get()) engine::DOKill(icon);
  _isDo = false;
}

// The red dot goes off first and only the ready state turns it back on. A state outside the three
// cases leaves tint, overlay and tween as they were.
void WinAccumulateRechargeInforSingle::CheckRechargeState() {
  Show(_redPoint.get(), false);
  if (!_rechargeData) return;
  auto* tint = _icon ? _icon->GetComponent<engine::RawImage>() : nullptr;
  switch (_rechargeData->TaskState) {
    case State::任务已完成:
      // Colour channels run from 0 to 1, so byte values are divided by 255: 75 becomes about 0.29,
      // which darkens the icon.
      if (tint) tint->SetColor({75 / 255.0f, 71 / 255.0f, 69 / 255.0f, 1});
      Show(_receiveOverObj.get(), true);
      // The tweens stop; the shake counts as started all the same.
      if (SceneObject* icon = _icon.get()) engine::DOKill(icon);
      break;
    case State::任务可提交:
      Show(_redPoint.get(), true);
      if (tint) tint->SetColor(engine::Color::white());
      Show(_receiveOverObj.get(), false);
      // RefreshData calls this on every refresh, so _isDo keeps a second shake from being stacked
      // on the first. The loop count of -1 repeats without end; the tween has to be killed
      // explicitly.
      if (!_isDo && _icon) {
        engine::DOShakePosition(_icon.get(), 3, {15, 0, 0}, 10, 90, false, true).SetLoops(-1);
        _isDo = true;
      }
      break;
    case State::任务进行中:
      if (tint) tint->SetColor(engine::Color::white());
      Show(_receiveOverObj.get(), false);
      break;
    default: break;
  }
}

void WinAccumulateRechargeInforSingle::OnClick() {
  WinAccumulateRecharge* owner = window.get();
  if (!owner || !_rechargeData) return;
  // Sits before the check for the row already chosen, so repeated taps on that row still send the
  // claim.
  if (_rechargeData->TaskState == State::任务可提交) owner->Claim(_rechargeData->TaskID);
  if (CurrentRecharge.get() == this) return;
  // Clears every row, not just CurrentRecharge, because SwitchPanel also sets the border for a
  // task that RefreshData chose without a tap.
  for (auto& [id, row] : owner->rows)
    if (row) Show(row->_chooseBorder.get(), false);
  CurrentRecharge = engine::Ref<WinAccumulateRechargeInforSingle>(this);
  Show(_chooseBorder.get(), true);
  owner->Refresh(_rechargeData);
}

void WinAccumulateRechargeInforSingle::OnDestroy() {
  StopShake();
  WinBase::OnDestroy();
}

// --- The window ---

void WinAccumulateRecharge::OnInit(std::any param) {
  MainWin::OnInit(param);
  // A parameter that does not hold an int32_t leaves _dynamicID unchanged, which is 0 in a new
  // window.
  if (const auto* id = engine::ParamCast<int32_t>(&param)) _dynamicID = *id;
}

void WinAccumulateRecharge::Awake() {
  MainWin::Awake();
  _NDCActivity = engine::Ref<NDCActivity>(NDCActivity::Instance());
  SceneObject* border = Child(gameObject(), "BG/Border");
  _close_Btn = NodeRef(border, "BT_Close");
  picIcon = NodeRef(border, "Icon");
  _rechargeGroup = NodeRef(border, "Bottom/Mask/RechargeGroup");
  rowTemplate = NodeRef(border, "Bottom/Mask/RechargeItem");
  _accumulateRecharge_Btn = NodeRef(border, "Middle/Border/BT_AccumulateRecharge");
  _propPanelGroup = NodeRef(border, "Middle/Border/RecordPanelGroup");
  cellTemplate = NodeRef(border, "Middle/Border/PropReward");
  panelTemplate = NodeRef(border, "Middle/Border/Mask");
  _currentAccumulateRechargeMoneyText = NodeRef(border, "Middle/Title/Border/MoneyText");
  _rechargeMoneyText = NodeRef(border, "Middle/Border/Title/MoneyText");
  _activityTimeText = NodeRef(border, "Middle/Title/Border/Time/TimeText");
  // The templates serve only as sources for Clone, so they stay hidden themselves.
  Show(rowTemplate.get(), false);
  Show(panelTemplate.get(), false);
  Show(cellTemplate.get(), false);
  // The preview is added only when the picture's first child is named Camera. SetActivityTime
  // later takes a set modleIcon as the sign to show dates instead of a countdown.
  if (SceneObject* pic = picIcon.get(); pic && pic->childCount() > 0 && pic->GetChild(0)->name() == "Camera")
    modleIcon = engine::Ref<WinModleIcon>(pic->AddComponent<WinModleIcon>());
}

void WinAccumulateRecharge::Start() {
  MainWin::Start();
  Init();
  rechargeparts::OnTap(this, _close_Btn.get(), [this] { Close(); }, UIType::UICloseButton,
                       rechargeparts::EarlierTaps::Replace);
  rechargeparts::OnTap(this, _accumulateRecharge_Btn.get(), [] {
    if (WindowManager* manager = rechargeparts::Windows())
      manager->CreateWindow(BundlePath::recharge_ui, MainWinFile::recharge, WinReCharge::kClassName)
          ->SetShowCoverBack(true)
          .Open();
  }, UIType::UIOpenButton, rechargeparts::EarlierTaps::Replace);
  Receive(NDCActivity::kRecSubmitActivityTask, &WinAccumulateRecharge::RecSubmitActivityTask);
  Receive(NDCActivity::kActivityTaskStateChange, &WinAccumulateRecharge::ActivityTaskStateChange);
  if (NDCActivity* controller = _NDCActivity.get()) {
    // The same two keys go to Receive and to AddView; OnDestroy takes the object out again with a
    // single RemoveView.
    controller->AddView(NDCActivity::kRecSubmitActivityTask, gameObject());
    controller->AddView(NDCActivity::kActivityTaskStateChange, gameObject());
  }
}

void WinAccumulateRecharge::OnDestroy() {
  if (NDCActivity* controller = _NDCActivity.get()) controller->RemoveView(gameObject());
  MainWin::OnDestroy();
}

void WinAccumulateRecharge::Close() {
  if (WinModleIcon* icon = modleIcon.get()) icon->DestryModel();
  // A window that shows dates never starts the countdown, so the flag guards against stopping a
  // routine that countdown_ does not hold.
  if (countdownRunning_) StopRoutine(countdown_);
  countdownRunning_ = false;
  for (auto& [id, row] : rows)
    if (row) row->StopShake();
  MainWin::Close();
}

// Bytes of multibyte UTF-8 characters lie outside '0' to '9' and drop out. Separate groups of
// digits run together: a name containing 3 and later 648 gives 3648.
std::string WinAccumulateRecharge::Digits(const std::string& name) {
  std::string out;
  std::copy_if(name.begin(), name.end(), std::back_inserter(out), [](char c) { return c >= '0' && c <= '9'; });
  return out;
}

// For x = 3725 the arguments are 1, 2 and 5. Hours are not split into days, so 90000 gives 25, 0
// and 0. Division truncates towards zero, so -61 gives 0, -1 and -1.
std::string WinAccumulateRecharge::CountdownText(int64_t x) {
  return Localization::StrFormat("-1006041", x / 3600, x % 3600 / 60, x % 3600 % 60);
}

void WinAccumulateRecharge::Init() {
  NDCActivity* controller = _NDCActivity.get();
  // The cast gives null when the id is unknown or belongs to another kind of activity; the window
  // then stays without rows, amount or time text.
  _rechargeActivity = controller ? std::dynamic_pointer_cast<RechargeActivity>(controller->FindDynamicActivity(_dynamicID))
                                 : nullptr;
  if (!_rechargeActivity) return;
  const auto& dresses = _rechargeActivity->config.Dresses;
  if (dresses.empty()) {
    if (WinModleIcon* icon = modleIcon.get()) icon->Init();
  } else if (dresses.size() == 2) {
    if (WinModleIcon* icon = modleIcon.get()) {
      std::vector<int64_t> man, woMan;
      // Expects one of the two entries under "0". Two other keys would both write woMan and leave
      // man empty.
      for (const auto& [key, ids] : dresses) (key == "0" ? man : woMan) = ids;
      icon->Init(man, woMan);
    }
  } else {
    SceneObject* pic = picIcon.get();
    for (const auto& [url, values] : dresses) {
      if (auto* raw = pic ? pic->GetComponent<engine::RawImage>() : nullptr) ChangeRawImageByUrl(url, raw);
      // Each entry writes the same label, so with several entries the last one that has values
      // decides the text.
      if (pic && pic->childCount() > 0 && !values.empty())
        if (auto* label = pic->GetChild(0)->GetComponent<engine::Text>())
          label->SetText(_rechargeActivity->GetLangStr(std::to_string(values[0])));
    }
  }
  _accumulateRechargeDataList.clear();
  for (const auto& [id, task] : _rechargeActivity->taskManager.allTaskDataDic)
    if (task) _accumulateRechargeDataList.push_back(task);
  ByTaskId(_accumulateRechargeDataList);
  for (const auto& task : _accumulateRechargeDataList) {
    // The task id keys rows, _propPanelDic and _isCreateRechargeDic alike, which is how
    // SwitchPanel matches a row with its panel.
    const int32_t id = task->TaskID;
    SceneObject* panel = panelTemplate ? WinBase::Clone(panelTemplate.get(), false, true) : nullptr;
    if (panel) {
      panel->SetParent(_propPanelGroup.get(), false);
      panel->SetName(std::to_string(id));
      Place(panel);
    }
    SceneObject* row = rowTemplate ? WinBase::Clone(rowTemplate.get(), false, true) : nullptr;
    if (row) {
      row->SetParent(_rechargeGroup.get(), false);
      row->SetName(task->TaskName);
      Place(row);
      auto* single = row->AddComponent<WinAccumulateRechargeInforSingle>();
      single->InitData(task, this);
      rows[id] = engine::Ref<WinAccumulateRechargeInforSingle>(single);
    }
    _propPanelDic[id] = engine::Ref<SceneObject>(panel);
    _isCreateRechargeDic[id] = false;
  }
  SetActivityTime();
  // Must follow the loop, since it redraws the rows and shows the chosen panel. False reuses the
  // activity and list just read.
  RefreshData(false);
}

void WinAccumulateRecharge::SetActivityTime() {
  if (!_rechargeActivity) return;
  if (modleIcon) {
    const auto text = [](int64_t stamp) {
      std::string s = Qz::Tools::TimeFromUnixstamp(stamp).ToString();
      std::replace(s.begin(), s.end(), '/', '-');
      return s;
    };
    SetLabel(_activityTimeText.get(), text(_rechargeActivity->startTime) + "~" + text(_rechargeActivity->endTime));
    return;
  }
  // Without this check a second call would start another loop writing to the same label.
  if (countdownRunning_) return;
  countdownRunning_ = true;
  countdown_ = StartRoutine(Countdown());
}

// Writes before it waits, so the text appears at once. Time left is taken afresh from the server
// time on each pass, so small delays in the waits do not add up. The loop has no end of its own
// and runs past endTime until it is stopped.
engine::Routine WinAccumulateRecharge::Countdown() {
  for (;;) {
    if (_rechargeActivity)
      SetLabel(_activityTimeText.get(),
               CountdownText(static_cast<int64_t>(static_cast<double>(_rechargeActivity->endTime) - Qz::Tools::ServerTime())));
    co_await engine::WaitForSeconds(1);
  }
}

// With true, the activity and its sorted list are read again from the controller. Rows and panels
// are made only in Init, so a task added since then gets neither here.
void WinAccumulateRecharge::RefreshData(bool isRefreshData) {
  if (isRefreshData) {
    NDCActivity* controller = _NDCActivity.get();
    _rechargeActivity =
        controller ? std::dynamic_pointer_cast<RechargeActivity>(controller->FindDynamicActivity(_dynamicID)) : nullptr;
    if (!_rechargeActivity) return;
    _accumulateRechargeDataList.clear();
    for (const auto& [id, task] : _rechargeActivity->taskManager.allTaskDataDic)
      if (task) _accumulateRechargeDataList.push_back(task);
    ByTaskId(_accumulateRechargeDataList);
  }
  if (!_rechargeActivity || _accumulateRechargeDataList.empty()) return;
  std::vector<std::shared_ptr<Model::Task>> running, ready, done;
  for (const auto& [id, task] : _rechargeActivity->taskManager.allTaskDataDic) {
    if (!task) continue;
    if (task->TaskState == State::任务进行中) running.push_back(task);
    if (task->TaskState == State::任务可提交) ready.push_back(task);
    if (task->TaskState == State::任务已完成) done.push_back(task);
  }
  // After sorting, front() is the lowest task id in a list and back() the highest; the choices
  // below depend on that.
  for (auto* list : {&running, &ready, &done}) ByTaskId(*list);
  for (const auto* list : {&ready, &done, &running})
    for (const auto& task : *list)
      if (auto it = rows.find(task->TaskID); it != rows.end() && it->second) {
        // The row needs the new task object before it redraws, because CheckRechargeState reads
        // only _rechargeData.
        it->second->_rechargeData = task;
        it->second->CheckRechargeState();
      }
  // Taken from the lowest running task; with none running, from the highest ready task, then the
  // highest done one. Two ready tasks with first targets 100 and 200, in id order, and none
  // running give 200.
  int32_t amount = 0;
  if (!running.empty())
    amount = FirstNum(running.front()->TaskProcessTargetList);
  else if (!ready.empty())
    amount = FirstNum(ready.back()->AllSimpleTargetList);
  else if (!done.empty())
    amount = FirstNum(done.back()->AllSimpleTargetList);
  SetLabel(_currentAccumulateRechargeMoneyText.get(), std::to_string(amount));
  // With tasks 1 and 2 done and 3 to 5 running, finished is 2, neither 0 nor 5, so task 3 is
  // chosen. Were task 2 still ready, it would win over all others.
  const size_t finished = ready.size() + done.size();
  std::shared_ptr<Model::Task> chosen;
  if (!ready.empty())
    chosen = ready.front();
  else if (finished == 0)
    chosen = _accumulateRechargeDataList.front();
  else if (finished == _accumulateRechargeDataList.size())
    chosen = _accumulateRechargeDataList.back();
  else if (!running.empty())
    chosen = running.front();
  // Null when some tasks are done, none is ready or running and the rest are in another state; the
  // earlier selection then stays.
  if (!chosen) return;
  Refresh(chosen);
}

void WinAccumulateRecharge::Refresh(const std::shared_ptr<Model::Task>& task) {
  if (!task) return;
  // Set before SwitchPanel, which takes the amount text and the reward from this field and not
  // from the id it is given.
  _currentRechargeData = task;
  _recordCurrentRechargeID = task->TaskID;
  CheckCurrentRechargeState(task->TaskState);
  SwitchPanel(task->TaskID);
}

// A state outside these three leaves the button as it was.
void WinAccumulateRecharge::CheckCurrentRechargeState(int32_t state) {
  if (state == State::任务进行中) Show(_accumulateRecharge_Btn.get(), true);
  if (state == State::任务可提交 || state == State::任务已完成) Show(_accumulateRecharge_Btn.get(), false);
}

void WinAccumulateRecharge::SwitchPanel(int32_t id) {
  for (auto& [taskId, panel] : _propPanelDic) Show(panel.get(), taskId == id);
  for (auto& [taskId, row] : rows)
    if (row) Show(row->_chooseBorder.get(), taskId == id);
  SetLabel(_rechargeMoneyText.get(), _currentRechargeData ? Digits(_currentRechargeData->TaskName) : std::string());
  if (_isCreateRechargeDic[id] || !_rechargeActivity) return;
  // Set before the cells are made, so later visits only switch visibility, even if no reward was
  // found the first time.
  _isCreateRechargeDic[id] = true;
  const auto panel = _propPanelDic[id];
  SceneObject* group = panel ? Child(panel.get(), "RecordGroup") : nullptr;
  const auto reward = _currentRechargeData ? _rechargeActivity->GetRewardById(_currentRechargeData->Reward) : nullptr;
  if (!reward || !group || !cellTemplate) return;
  for (const auto& entry : reward->props_id) {
    SceneObject* cell = WinBase::Clone(cellTemplate.get(), false, true);
    if (!cell) continue;
    cell->SetParent(group, false);
    // The entry's second number names the cell; a shorter entry gives 0.
    cell->SetName(std::to_string(entry.size() > 1 ? entry[1] : 0));
    Place(cell);
    // The template may already carry the component, so one is added only when missing.
    auto* data = cell->GetComponent<PropRewardData>();
    if (!data) data = cell->AddComponent<PropRewardData>();
    data->InitPropData(std::vector<int32_t>(entry.begin(), entry.end()), this);
  }
}

void WinAccumulateRecharge::Claim(int32_t taskId) {
  // Every click on a ready row sends; the row shakes on until its state
  // changes.
  NDCActivity* controller = _NDCActivity.get();
  if (!controller) return;
  controller->SendSubmitActivityTask(_dynamicID, taskId);
}

void WinAccumulateRecharge::RecSubmitActivityTask(const Pb::DynamicActivity_SubmitTask_Response& response) {
  // Replies for other activities are ignored.
  if (response.activityid() != _dynamicID) return;
  // Handed over as a map of the window's own: an empty one leaves the list.
  RewardManager::ItemDictionary items{ExtendPB::ToOrderedPairs(response.items())};
  if (RewardManager* rewards = RewardManager::Instance()) rewards->SetReward(items);
}

void WinAccumulateRecharge::ActivityTaskStateChange(int32_t activityId) {
  // Reads everything again instead of patching one row, because the amount and the chosen task
  // depend on the states of all tasks.
  if (activityId == _dynamicID) RefreshData(true);
}
