/*
 * Draws one achievement row and carries out the tap that collects its reward. The same component
 * serves as a group row, which stands for a chain by its first stage and can unfold the rest, and
 * as a single row, used for those child rows and for the recent-reach list. Either Init method
 * stores the data, looks up the nodes, fills the row and then wires it. A tap only sends the
 * request; ReceiveAchieve later updates the stored state, the list row, the page row and the
 * chain's place on the page.
 */
#include "look/WinAchieveRows.h"

#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "items/RewardCells.h"
#include "look/LookParts.h"
#include "look/WinAchieve.h"
#include "model/Task.h"
#include "model/TaskManager.h"
#include "model/User.h"
#include "net/GlobalEvent.h"
#include "net/NetDataControllerManager.h"
#include "protocol/task/NDCTask.h"
#include "protocol/task/task.pb.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "tables/RewardTables.h"
#include "tables/TaskTables.h"
#include "ui/localization/Localization.h"
#include "ui/redpoint/RPPListener.h"
#include "ui/windows/TemplateParts.h"

namespace {

using templateparts::Child;
using templateparts::NodeRef;
using templateparts::Show;
using templateparts::SetLabel;

// Null without a user or a task manager; the red-point condition then counts as not met.
Model::TaskManager* RowTasks() {
  Model::User* me = Model::User::Me.get();
  return me && me->m_TaskManager ? me->m_TaskManager.get() : nullptr;
}

}  // namespace

void WinAchieveInforSingle::Register() { engine::ComponentRegistry::Register<WinAchieveInforSingle>(kClassName); }

// Names the handler only; the row joins the controller's views in WireOnce.
WinAchieveInforSingle::WinAchieveInforSingle() {
  Receive(NDCTask::kReceiveAchieve, &WinAchieveInforSingle::ReceiveAchieve);
}

// A copy is a new row: it looks up its own parts when it is set up.
WinAchieveInforSingle::WinAchieveInforSingle(const WinAchieveInforSingle& other) : WinBase(other) {}

// Asked anew on each use instead of being stored, so a row does not hold on to a window that has
// begun to close. Callers have to expect null.
WinAchieve* WinAchieveInforSingle::Window() { return WinAchieve::Open(); }

// A group row answers with its chain's first stage, a single row with its own achievement, and a
// row without data with 0. It works as soon as the data is stored, even before a deferred row is
// filled.
int32_t WinAchieveInforSingle::ShownId() const {
  if (!AchieveDataList_Config_CanOpen.empty()) return AchieveDataList_Config_CanOpen.front()->id;
  return _achieveData_Config_NotOpen ? _achieveData_Config_NotOpen->id : 0;
}

// Returns 0 for in progress, 1 for receivable, 2 for received and -1 when no mark is on. It reads
// each mark's own flag, so a row inside a hidden panel still gives its mark.
int WinAchieveInforSingle::ShownMark() const {
  for (int i = 0; i < 3; ++i)
    if (_receiveState[i] && _receiveState[i]->activeSelf()) return i;
  return -1;
}

// Has to run before the row is filled, since the fill writes through these handles. The nodes for
// unfolding exist only on group rows and are looked up only there.
void WinAchieveInforSingle::LookUpParts(bool groupRow) {
  engine::SceneObject* root = gameObject();
  _left = NodeRef(root, "Left");
  _rewardGroup = NodeRef(root, "Rewards");
  _rewardTemplate = NodeRef(root, "RewardTemplate");
  _receive_Btn = NodeRef(root, "BT_Receive");
  // The window runs the load: a row may be made while the sliding panel is
  // still hidden, and a hidden object runs no routine.
  WinAchieve* win = Window();
  // Falls back to the row itself when no window is open.
  engine::Component* runner = win ? static_cast<engine::Component*>(win) : this;
  if (engine::SceneObject* over = Child(_receive_Btn.get(), "ReceiveOver"))
    ChangeSpriteAsync(Localization::GetLangBundle(), "activity_Receive", over->GetComponent<engine::Image>(), runner,
                      true, false);
  if (groupRow) {
    _achieveChilds = NodeRef(root, "Childs");
    _achieveChildGroup = NodeRef(_achieveChilds.get(), "ChildGroup");
    _toggle = NodeRef(root, "Bg");
  }
  for (int i = 0; i < 3; ++i) {
    engine::SceneObject* button = _receive_Btn.get();
    // The marks are the button's first three children by position, and SetReceiveState relies on
    // that order. A missing child leaves its slot empty.
    _receiveState[i] = engine::Ref<engine::SceneObject>(button && i < button->childCount() ? button->GetChild(i) : nullptr);
  }
  _achieveNameText = NodeRef(_left.get(), "Name");
  _achieveContentText = NodeRef(_left.get(), "Content");
  _achievePointText = NodeRef(_left.get(), "Point");
  _epithetIcon = NodeRef(root, "Epithet");
}

// Every row answers taps and the receive view whatever state it was made
// in: the tap checks the shown mark, so a row that became receivable since
// works like a new one.
void WinAchieveInforSingle::WireOnce() {
  // A second pass would add the tap twice, and one tap would then send two requests.
  if (_wired) return;
  _wired = true;
  const engine::Ref<WinAchieveInforSingle> self(this);
  AddEventCallBack(_receive_Btn.get(), engine::EventTriggerType::PointerClick,
                   UIPointerCallback(self, [this](engine::PointerEventData&) { ClickReceive(); }), UIType::CommonButton);
  if (engine::SceneObject* button = _receive_Btn.get()) {
    // The button may already carry a listener from the template; a second one is not added.
    auto* listener = button->GetComponent<RPP::RPPListener>();
    if (!listener) listener = button->AddComponent<RPP::RPPListener>();
    // The id is fixed into the condition here, so the row's data must be stored before WireOnce is
    // called.
    const int32_t id = ShownId();
    listener->RegRPPEvents({GlobalEvent_Type::红点_成就_可领取}, [id] {
      Model::TaskManager* tasks = RowTasks();
      return tasks && tasks->RPPCheckAchieveCanReceiveAny(id);
    });
    listener->OnUpdateEvent();
  }
  if (NDCTask* tasks = NDCTask::Instance()) tasks->AddView(NDCTask::kReceiveAchieve, gameObject());
}

// The rows are appended to the list, not swapped in, so this is meant for a fresh clone. An empty
// chain returns before any front() call.
void WinAchieveInforSingle::InitCanOpenAchieveData(const Rows& group) {
  AchieveDataList_Config_CanOpen.insert(AchieveDataList_Config_CanOpen.end(), group.begin(), group.end());
  if (AchieveDataList_Config_CanOpen.empty()) return;
  LookUpParts(true);
  if (WinAchieve* win = Window())
    if (engine::SceneObject* container = win->GetAchieveGroup(AchieveDataList_Config_CanOpen.front()->taskClass1)) {
      auto* toggle = _toggle ? _toggle->GetComponent<engine::Toggle>() : nullptr;
      // The toggles of one page share the group found on that page's container.
      if (toggle) toggle->SetGroup(container->GetComponent<engine::ToggleGroup>());
    }
  InitAchieveInfor(true);
  const engine::Ref<WinAchieveInforSingle> self(this);
  AddEventCallBack(_toggle.get(), engine::EventTriggerType::PointerClick,
                   UIPointerCallback(self, [this](engine::PointerEventData&) { ClickAchieveOpenChild(); }),
                   UIType::CommonButton);
  WireOnce();
}

void WinAchieveInforSingle::InitNotOpenAchieveData(const Config::Ptr<Config::Task>& row, bool defer) {
  // Stored first, because WireOnce needs the id and the window looks listed rows up by it, whether
  // or not the fill is deferred.
  _achieveData_Config_NotOpen = row;
  LookUpParts(false);
  if (!defer) InitAchieveInfor(false);
  WireOnce();
}

void WinAchieveInforSingle::InitAchieveInfor(bool groupRow) {
  // A group row shows its chain's first stage. The single achievement is used otherwise, and the
  // row stays as it is when there is none.
  const Config::Ptr<Config::Task> row =
      groupRow && !AchieveDataList_Config_CanOpen.empty() ? AchieveDataList_Config_CanOpen.front()
                                                          : _achieveData_Config_NotOpen;
  if (!row) return;
  SetLabel(_achieveNameText.get(), row->name());
  ShowCurrentAchieveProgressText(*row);
  SetLabel(_achievePointText.get(), std::to_string(row->achievement_point));
  // A refill shows the reward once, not once per fill.
  engine::SceneObject* container = _rewardGroup.get();
  if (container)
    for (int i = container->childCount() - 1; i >= 0; --i) engine::DestroyImmediate(container->GetChild(i));
  const auto reward = Config::Game_Reward::GetGameReward(row->task_reward);
  engine::SceneObject* cellTemplate = _rewardTemplate.get();
  if (!reward || !container || !cellTemplate) return;
  for (const auto& entry : reward->props_id) {
    // The second and third numbers are used, so shorter entries are passed over. An entry {1, 205,
    // 3} makes a cell named "205" and calls InitPropData(205, 3, false).
    if (entry.size() < 3) continue;
    engine::SceneObject* cell = engine::Instantiate(cellTemplate, container);
    cell->SetName(std::to_string(entry[1]));
    cell->SetActive(true);
    cell->SetLocalPosition(engine::Vector3{0, 0, 0});
    cell->SetLocalRotation(engine::Quaternion{});
    cell->SetLocalScale(engine::Vector3{1, 1, 1});
    auto* data = cell->GetComponent<PropRewardData>();
    if (!data) data = cell->AddComponent<PropRewardData>();
    data->InitPropData(entry[1], entry[2], false);
  }
}

// Sets the mark as well as the text, and through SetReceiveState also rechecks the overview's red
// point. Without a window or a record the state is 0, which shows no mark and a progress of 0.
void WinAchieveInforSingle::ShowCurrentAchieveProgressText(const Config::Task& row) {
  WinAchieve* win = Window();
  const Model::Task* record = win ? win->GetCurrentAchieveDataList_Service(row.id) : nullptr;
  _currentAchieveState = record ? record->TaskState : 0;
  SetReceiveState(_currentAchieveState, false);
  int64_t needed = 0;
  const auto limit = Config::TaskLimit::GetTaskLimit(row.id);
  // The goal is the last number of the first condition: {4, 10} gives 10. Without a limit row or
  // with an empty condition it stays 0.
  if (limit && !limit->limit_condit.empty() && !limit->limit_condit[0].empty()) needed = limit->limit_condit[0].back();
  int64_t reached = 0;
  if (_currentAchieveState == Model::Task::任务进行中) {
    // Logged and shown as 0 reached; the message names the achievement by its id when there is no
    // record to take a name from.
    if (!record || record->CurrTaskParallelTargetList.empty()) {
      Qz::Logger::LogError((record ? record->TaskName : std::to_string(row.id)) +
                           " 没有 当前并列组的所有简单任务目标 currTaskParallelTargets 为空");
    } else {
      reached = record->CurrTaskParallelTargetList.front()->Num;
      _recordCurrentAchievePoints = static_cast<int32_t>(reached);
    }
  } else if (_currentAchieveState == Model::Task::任务可提交 || _currentAchieveState == Model::Task::任务已完成) {
    // A reached achievement shows a full count, whatever the target list holds. With a goal of 10,
    // one in progress at 3 shows 3 and 10, a receivable or received one 10 and 10.
    reached = needed;
  }
  auto& editable = const_cast<Config::Task&>(row);
  SetLabel(_achieveContentText.get(), Localization::StrFormat(kProgressText, editable.desc(), reached, needed));
}

// All marks go off before one comes on, so at most one shows; a state outside the three leaves
// none, and taps are then ignored. With recent set, the window makes a new list row, whose own
// fill comes back here with recent false, and that ends the chain of calls.
void WinAchieveInforSingle::SetReceiveState(int32_t state, bool recent) {
  for (auto& mark : _receiveState) Show(mark.get(), false);
  if (state == Model::Task::任务已完成) Show(_receiveState[2].get(), true);
  if (state == Model::Task::任务可提交) Show(_receiveState[1].get(), true);
  if (state == Model::Task::任务进行中) Show(_receiveState[0].get(), true);
  WinAchieve* win = Window();
  if (!win) return;
  if (recent)
    win->AddRecentReachAchieveData(ShownId());
  else
    win->CheckRecentReachAchieveRedPoint();
}

void WinAchieveInforSingle::ClickReceive() {
  engine::SceneObject* parent = gameObject()->parent();
  // Noted at the tap because the answer comes later: ReceiveAchieve uses it to tell a reward
  // collected from the recent-reach list from one collected on a page.
  _isInRecentReachAchieveGroup = parent && parent->name() == WinAchieve::kRecentGroupName;
  // Only the receivable mark lets the request out; a tap on a row in progress or already received
  // ends here.
  if (ShownMark() != 1) return;
  if (!AchieveDataList_Config_CanOpen.empty())
    NDCTask::SendTaskSubmit(AchieveDataList_Config_CanOpen.front()->id);
  else if (_achieveData_Config_NotOpen)
    NDCTask::SendTaskSubmit(_achieveData_Config_NotOpen->id);
}

void WinAchieveInforSingle::ReceiveAchieve(const std::shared_ptr<Pb::Task_Submit_Response>& answer) {
  WinAchieve* win = Window();
  // The order counts: TakeSubmitAnswer uses the answer up, so it comes last. If a row showing
  // another achievement asked first, the matching row would be turned away.
  if (!win || !answer || ShownId() != answer->taskid() || !win->TakeSubmitAnswer(answer)) return;
  const int32_t id = answer->taskid();
  const int32_t state = Model::Task::GetTask_StateByID(answer->taskstate().state());
  // Stored before any row is touched, since the list order, the red point and the all-received
  // check read the state back by id.
  win->SetAchieveStateData(answer->taskstate().taskid(), state);
  bool fromList = false;
  engine::SceneObject* recent = win->GetRecentReachAchieveGroup();
  for (int i = 0; recent && i < recent->childCount(); ++i) {
    auto* row = recent->GetChild(i)->GetComponent<WinAchieveInforSingle>();
    // Only a list row that was itself tapped counts. A row listed there while the tap came from a
    // page is left for the rebuild further down.
    if (!row || row->ShownId() != id || !row->IsInRecentReachAchieveGroup()) continue;
    row->SetReceiveState(state, false);
    row->gameObject()->SetAsLastSibling();
    fromList = true;
    break;
  }
  if (Model::TaskManager* tasks = RowTasks()) tasks->RPPClearAchieveCanReceive(id);
  const auto config = Config::Task::AchieveDataDic.Find(id);
  if (!config || !*config) return;
  Rows group;
  win->GetAchieveData_AchieveGroup((*config)->taskClass1, group, true);
  // With a group of 101, 102 and 103, id 102 is stage 1 and is looked for among the child rows
  // under 101, while id 101 is stage 0 and is the group row itself.
  const int32_t stage = WinAchieve::GetAchieveIDInPlotIndex(group, id);
  engine::SceneObject* page = win->GetAchieveGroup((*config)->taskClass1);
  if (stage >= 1) {
    WinAchieveInforSingle* owner = page && !group.empty() ? win->GetWinAchieveInforSingle(page, group.front()->id) : nullptr;
    engine::SceneObject* children = owner ? owner->GetAchieveChildGroup() : nullptr;
    for (int i = 0; children && i < children->childCount(); ++i) {
      auto* child = children->GetChild(i)->GetComponent<WinAchieveInforSingle>();
      if (!child || child->ShownId() != id) continue;
      // When the tap came from the list, its row is already up to date and only the page row is
      // marked. Otherwise the achievement is also put into the list anew.
      child->SetReceiveState(state, !fromList);
      break;
    }
  } else if (WinAchieveInforSingle* owner = page ? win->GetWinAchieveInforSingle(page, id) : nullptr) {
    owner->SetReceiveState(state, !fromList);
  }
  // The chain is looked up by its first stage whichever stage was collected. After a tap in the
  // recent-reach list its place on the page is not changed here.
  if (!fromList && page)
    if (WinAchieveInforSingle* owner = group.empty() ? nullptr : win->GetWinAchieveInforSingle(page, group.front()->id))
      owner->CheckAchieveGroupAllReceive(group);
}

// Moves the chain's group row to the end of its page once each stage is received; a single stage
// in another state stops it. The empty group is turned away first, because the loop would
// otherwise take it as fully received.
void WinAchieveInforSingle::CheckAchieveGroupAllReceive(const Rows& group) {
  WinAchieve* win = Window();
  if (group.empty() || !win) return;
  for (const auto& row : group)
    if (win->StateOf(row->id) != Model::Task::任务已完成) return;
  engine::SceneObject* container = win->GetAchieveGroup(group.front()->taskClass1);
  // The row that moves is found by the group's first id, so it need not be the one this was called
  // on.
  if (WinAchieveInforSingle* owner = win->GetWinAchieveInforSingle(container, group.front()->id))
    owner->gameObject()->SetAsLastSibling();
}

// _isClick holds whether the chain is unfolded and flips with each tap. A chain of one stage has
// nothing to show, yet its flag flips too, so the two stay in step over the next tap.
void WinAchieveInforSingle::ClickAchieveOpenChild() {
  if (_isClick) {
    Show(_achieveChilds.get(), false);
  } else if (AchieveDataList_Config_CanOpen.size() >= 2) {
    Show(_achieveChilds.get(), true);
    WinAchieve* win = Window();
    engine::SceneObject* children = _achieveChildGroup.get();
    engine::SceneObject* single = win ? win->SingleTemplate() : nullptr;
    // The child rows are made at the first unfolding and afterwards only shown or hidden. The flag
    // is set only when container and template are there, so a failed attempt is made again at the
    // next unfolding.
    if (!_isCreateAchieve && children && single) {
      _isCreateAchieve = true;
      // Starts at 1 because the group row already shows the first stage: a chain of four gets
      // three child rows.
      for (size_t i = 1; i < AchieveDataList_Config_CanOpen.size(); ++i) {
        const auto& row = AchieveDataList_Config_CanOpen[i];
        engine::SceneObject* clone = engine::Instantiate(single, children);
        clone->SetName(std::to_string(row->id));
        clone->SetActive(true);
        clone->SetLocalPosition(engine::Vector3{0, 0, 0});
        clone->SetLocalRotation(engine::Quaternion{});
        clone->SetLocalScale(engine::Vector3{1, 1, 1});
        auto* cell = clone->GetComponent<WinAchieveInforSingle>();
        if (!cell) cell = clone->AddComponent<WinAchieveInforSingle>();
        cell->InitNotOpenAchieveData(row, false);
      }
    }
    engine::SceneObject* page = win ? win->GetAchieveGroup(AchieveDataList_Config_CanOpen.front()->taskClass1) : nullptr;
    for (int i = 0; page && i < page->childCount(); ++i) {
      auto* other = page->GetChild(i)->GetComponent<WinAchieveInforSingle>();
      // Keeps one chain unfolded per page. Going through SetAchieveChildOpen also resets the other
      // row's flag, so its next tap unfolds it again.
      if (other && other != this && other->IsGroupRow()) other->SetAchieveChildOpen(false);
    }
  }
  _isClick = !_isClick;
}

// Changes the flag and the visible part together, so the next tap starts from what is on screen.
// It makes no child rows; that happens only in ClickAchieveOpenChild.
void WinAchieveInforSingle::SetAchieveChildOpen(bool open) {
  _isClick = open;
  Show(_achieveChilds.get(), open);
}
