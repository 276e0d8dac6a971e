/*
 * Runs the achievement window from node lookup to the closing slide. Awake fills the node handles,
 * Start wires the clicks and sends the request, and no row is made until GetAchieveStateResponse
 * has filled the type and group maps. From then on SwitchPanel either starts the two-step overview
 * routine or builds a type page from the type map. The rows call back into the window for states,
 * containers and changes to the recent-reach list. Because states are looked up by id at the
 * moment of use, a new state has to be stored before rows are refreshed.
 */
#include "look/WinAchieve.h"

#include <string>
#include <unordered_set>
#include <utility>

#include "actors/HomeWindow.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Slider.h"
#include "look/LookParts.h"
#include "look/WinAchieveRows.h"
#include "model/Task.h"
#include "model/TaskManager.h"
#include "model/User.h"
#include "net/GlobalEvent.h"
#include "net/NetDataControllerManager.h"
#include "protocol/task/NDCTask.h"
#include "protocol/task/task.pb.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "tables/TaskTables.h"
#include "ui/localization/Localization.h"
#include "ui/redpoint/RPPListener.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowManager.h"

namespace {

using templateparts::Child;
using templateparts::NodeRef;
using templateparts::Show;
using templateparts::SetLabel;

// Text key for the bar labels; StrFormat gets the received points first and the possible points
// second.
constexpr const char* kBarText = "-400623";

// Null while there is no user or the user has no task manager, so callers test the result before
// using it.
Model::TaskManager* AchieveTasks() {
  Model::User* me = Model::User::Me.get();
  return me && me->m_TaskManager ? me->m_TaskManager.get() : nullptr;
}

// The node takes the id as its name, and its local transform is reset so that it sits in the
// container without an offset of its own.
void Place(engine::SceneObject* clone, int32_t id) {
  clone->SetName(std::to_string(id));
  clone->SetActive(true);
  clone->SetLocalPosition(engine::Vector3{0, 0, 0});
  clone->SetLocalRotation(engine::Quaternion{});
  clone->SetLocalScale(engine::Vector3{1, 1, 1});
}

// Uses the row component the template brings along and adds one only when it has none, so a clone
// does not end up with two.
WinAchieveInforSingle* RowComponent(engine::SceneObject* clone) {
  auto* row = clone->GetComponent<WinAchieveInforSingle>();
  return row ? row : clone->AddComponent<WinAchieveInforSingle>();
}

// The children of a container, as handles: moving one reorders the rest.
std::vector<engine::Ref<engine::SceneObject>> ChildrenOf(engine::SceneObject* container) {
  std::vector<engine::Ref<engine::SceneObject>> children;
  for (int i = 0; container && i < container->childCount(); ++i)
    children.emplace_back(container->GetChild(i));
  return children;
}

// A child without a row component is passed over, and a null container gives an empty list.
std::vector<int32_t> RowIds(engine::SceneObject* container) {
  std::vector<int32_t> ids;
  for (int i = 0; container && i < container->childCount(); ++i)
    if (auto* row = container->GetChild(i)->GetComponent<WinAchieveInforSingle>()) ids.push_back(row->ShownId());
  return ids;
}

}  // namespace

void WinAchieve::Register() { engine::ComponentRegistry::Register<WinAchieve>(kClassName); }

// A window flagged closedOrClosing counts as not open, so rows that ask for it late get null and
// leave it alone.
WinAchieve* WinAchieve::Open() {
  WindowManager* manager = WindowManager::Instance().get();
  auto* win = manager ? dynamic_cast<WinAchieve*>(manager->GetWindow(kClassName)) : nullptr;
  return win && !win->closedOrClosing ? win : nullptr;
}

WinAchieve::WinAchieve() {
  Receive(NDCTask::kGetAchieveStateResponse, &WinAchieve::GetAchieveStateResponse);
  Receive(NDCTask::kAchieveReach, &WinAchieve::AchieveReach);
}

// The lookups go from parent to child: each handle is filled before a later line searches beneath
// it. A node that is not there leaves its handle empty, which is why later code tests get() before
// use.
void WinAchieve::Awake() {
  MainWin::Awake();
  _NDCTask = engine::Ref<NDCTask>(NDCTask::Instance());
  engine::SceneObject* root = gameObject();
  _backdrop = NodeRef(root, "BG");
  _monsterControl = NodeRef(root, "Main");
  _top = NodeRef(_monsterControl.get(), "Top");
  _left = NodeRef(_monsterControl.get(), "Left");
  _right = NodeRef(_monsterControl.get(), "Right");
  _btnTypeGroup = NodeRef(_left.get(), "TypeGroup");
  _close_Btn = NodeRef(_top.get(), "BT_Close");
  engine::SceneObject* pages = Child(_right.get(), "Pages");
  // Pages are taken by child order, not by name, so the order under "Pages" has to match
  // ButtonType: child 0 is the overview, child 3 the page for type 13.
  for (int i = 0; pages && i < BT_Count && i < pages->childCount(); ++i)
    _achievePanelArray[i] = engine::Ref<engine::SceneObject>(pages->GetChild(i));
  engine::SceneObject* overview = _achievePanelArray[0].get();
  _overviewPanelTop = NodeRef(overview, "Top");
  _overviewPanelBottom = NodeRef(overview, "Bottom");
  // The overview's rows sit under a node with a fixed name. ClickReceive compares a row's parent
  // with the same constant to tell whether the tap came from this list.
  _achieveGroup[0] = NodeRef(_overviewPanelBottom.get(), (std::string("Scroll/Mask/") + kRecentGroupName).c_str());
  for (int i = 1; i < BT_Count; ++i) _achieveGroup[i] = NodeRef(_achievePanelArray[i].get(), "Scroll/Mask/Content");
  for (int i = 0; i < BT_Count; ++i) BtnArray[i] = NodeRef(_btnTypeGroup.get(), kButtonNames[i]);
  _achieveBarArray[0] = NodeRef(_overviewPanelTop.get(), "TotalBar");
  engine::SceneObject* bars = Child(_overviewPanelTop.get(), "TypeBars");
  // Slot 0 already holds the total bar, so the type bars move up by one: child 0 goes to slot 1,
  // child 6 to slot 7.
  for (int i = 0; bars && i < BT_Count - 1 && i < bars->childCount(); ++i)
    _achieveBarArray[i + 1] = engine::Ref<engine::SceneObject>(bars->GetChild(i));
  for (int i = 0; i < BT_Count; ++i) _achieveBarProgressPointsTextArray[i] = NodeRef(_achieveBarArray[i].get(), "Text");
  _groupTemplate = NodeRef(_monsterControl.get(), "Templates/GroupRow");
  _singleTemplate = NodeRef(_monsterControl.get(), "Templates/SingleRow");
  if (engine::SceneObject* panel = _monsterControl.get()) DoMoveUI({0, -kSlide}, panel, true, kSlideSeconds);
}

void WinAchieve::Start() {
  MainWin::Start();
  // A further Start must not wire the buttons twice or send the request again.
  if (_activated) return;
  _activated = true;
  if (engine::SceneObject* bg = _backdrop.get()) SetCaptureScreenBg(bg->GetComponent<engine::Image>());
  const engine::Ref<WinAchieve> self(this);
  for (const auto& tab : BtnArray) {
    engine::SceneObject* button = tab.get();
    if (!button) continue;
    AddEventCallBack(button, engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, [this, target = engine::Ref<engine::SceneObject>(button)](
                                                 engine::PointerEventData&) { ClickAchieveType(target.get()); }),
                     UIType::Tab);
  }
  AddEventCallBack(_close_Btn.get(), engine::EventTriggerType::PointerClick,
                   UIPointerCallback(self, [this](engine::PointerEventData&) { ClickClose(); }), UIType::UICloseButton);
  // The window joins the views before the request goes out, so it is already listening when the
  // answer arrives.
  if (NDCTask* tasks = _NDCTask.get()) tasks->AddView(NDCTask::kGetAchieveStateResponse, gameObject());
  Pb::Task_TasksState_request ask;
  ask.set_tasktype(kAchieveTaskType);
  NDCTask::SendGetTasksState(ask);
}

void WinAchieve::OnDestroy() {
  // Leaves the controller's views while the window's own object can still be named, before the
  // base class tears down.
  if (NDCTask* tasks = _NDCTask.get()) tasks->RemoveView(gameObject());
  MainWin::OnDestroy();
}

// Find gives a pointer to the stored handle, or null for an id outside the achievement table; both
// cases end in one nullable handle for the caller.
Config::Ptr<Config::Task> WinAchieve::RowOf(int32_t id) {
  const auto* row = Config::Task::AchieveDataDic.Find(id);
  return row ? *row : nullptr;
}

// --- The state answer ---

void WinAchieve::GetAchieveStateResponse(const std::shared_ptr<Pb::Task_TasksState_response>& answer) {
  // A missing answer changes nothing: pages, flags and maps stay as they were.
  if (!answer) return;
  for (auto& handle : _createAchieve) handle = {};
  _isCreateAchieve.fill(false);
  Model::TaskManager* tasks = AchieveTasks();
  // The model takes in the new states first, because the loop below copies its records and the
  // overview reads states through it.
  if (tasks)
    for (const Pb::TaskStateEntry& entry : answer->tasksstate()) tasks->RefreshAchieveData(entry.value());
  // The list and the two maps live as long as the window: each answer adds
  // to them, and the pages it has a built flag cleared for build again.
  if (tasks)
    for (const auto& [id, record] : tasks->AchieveTasksDataDic)
      if (record) _currentAchieveDataList_Service.push_back(record);
  // Sorted by id; the stable sort keeps records with the same id in the order they were added.
  std::stable_sort(_currentAchieveDataList_Service.begin(), _currentAchieveDataList_Service.end(),
                   [](const Record& a, const Record& b) { return a->TaskID < b->TaskID; });
  // The achievement types are the task classes from 综合 to 探索.
  using Class = Config::Task::TaskClassType;
  constexpr auto kFirstType = static_cast<int32_t>(Class::综合), kLastType = static_cast<int32_t>(Class::探索);
  for (const auto& [id, row] : Config::Task::AchieveDataDic) {
    if (!row) continue;
    // This check keeps the type map within 11 to 17, and the page arithmetic relies on that:
    // taskClass minus 10 then falls on pages 1 to 7.
    if (row->taskClass < kFirstType || row->taskClass > kLastType) {
      Qz::Logger::LogWarning(Qz::Format("WinAchieve: 成就{0}的类型{1}不在11到17之间，跳过", row->id, row->taskClass));
      continue;
    }
    // The lookup asks the model and then the list filled above, so it has to come after both have
    // been brought up to date.
    if (!GetCurrentAchieveDataList_Service(row->id)) {
      Qz::Logger::LogWarning(Qz::Format("WinAchieve: 成就{0}没有状态，跳过", row->id));
      continue;
    }
    _allAchieveTypeDataDic_Config[row->taskClass].push_back(row);
    _allAchieveGroupDataDic_Config[row->taskClass1].push_back(row);
  }
  // Ascending ids matter beyond looks: the first row of a group is taken as the chain's first
  // stage, and its id is how the chain's group row is found.
  for (auto& [key, list] : _allAchieveTypeDataDic_Config) SortList_3(list, true);
  for (auto& [key, list] : _allAchieveGroupDataDic_Config) SortList_3(list, true);
  // The maps must be complete by now, since the overview computes its bars and candidates from
  // them straight away.
  SwitchPanel(0);
  AddRedPointListeners();
}

void WinAchieve::AddRedPointListeners() {
  // Starts at page 1 because the overview tab's red point does not use a listener; it is switched
  // by SetOverviewRedPointActive from the rows on show.
  for (int page = 1; page < BT_Count; ++page) {
    engine::SceneObject* button = BtnArray[page].get();
    if (!button) continue;
    auto* listener = button->AddComponent<RPP::RPPListener>();
    // The condition captures only the page number and fetches the task manager on each call, so it
    // holds no pointer to a model that may have been replaced.
    listener->RegRPPEvents({GlobalEvent_Type::红点_成就_可领取}, [page] {
      Model::TaskManager* tasks = AchieveTasks();
      return tasks && tasks->AcheiveAnyRPShow_Inner(page);
    });
    listener->OnUpdateEvent();
  }
}

void WinAchieve::AchieveReach(const Pb::TaskState& state) {
  const auto row = RowOf(state.taskid());
  if (!row) return;
  engine::SceneObject* container = GetAchieveGroup(row->taskClass1);
  // A page without rows ends the notice here, before the recent-reach list is touched.
  if (!container || container->childCount() == 0) return;
  std::vector<WinAchieveInforSingle*> groupRows;
  // The search also returns nested and inactive rows, so child rows have to be filtered out. The
  // calls to front() below rely on IsGroupRow() meaning that the chain list is not empty.
  for (WinAchieveInforSingle* cell : container->GetComponentsInChildren<WinAchieveInforSingle>(true))
    if (cell->IsGroupRow()) groupRows.push_back(cell);
  // The group row of a chain's first achievement.
  for (WinAchieveInforSingle* cell : groupRows)
    if (cell->AchieveDataList_Config_CanOpen.front()->id == row->id) return cell->SetReceiveState(state.state(), true);
  // Else the child row of the first expanded chain of the group.
  for (WinAchieveInforSingle* cell : groupRows) {
    engine::SceneObject* children = cell->GetAchieveChildGroup();
    // Child rows are made when a chain is first opened and are only hidden when it is folded, so a
    // chain that was opened once still passes this test.
    if (cell->AchieveDataList_Config_CanOpen.front()->taskClass1 != row->taskClass1 || !children ||
        children->childCount() == 0)
      continue;
    for (WinAchieveInforSingle* child : children->GetComponentsInChildren<WinAchieveInforSingle>(true))
      if (child->AchieveData_Config_NotOpen() && child->AchieveData_Config_NotOpen()->id == row->id)
        return child->SetReceiveState(state.state(), true);
    // The search stops at this chain even when none of its child rows matches.
    return;
  }
}

// --- Lookups ---

engine::SceneObject* WinAchieve::GetAchieveGroup(int32_t groupId) const {
  for (const auto& [type, list] : _allAchieveTypeDataDic_Config)
    for (const auto& row : list)
      if (row->taskClass1 == groupId) {
        const int page = row->taskClass - 10;
        return page >= 1 && page < BT_Count ? _achieveGroup[page].get() : nullptr;
      }
  return nullptr;
}

// Looks at direct children only and matches the id of a chain's first stage. To find the chain of
// a later stage, pass the first stage's id, as ReceiveAchieve does.
WinAchieveInforSingle* WinAchieve::GetWinAchieveInforSingle(engine::SceneObject* container, int32_t id) const {
  for (int i = 0; container && i < container->childCount(); ++i) {
    auto* row = container->GetChild(i)->GetComponent<WinAchieveInforSingle>();
    if (row && row->IsGroupRow() && row->AchieveDataList_Config_CanOpen.front()->id == id) return row;
  }
  return nullptr;
}

// The pointer is borrowed from the model or the list, which keep the ownership. A null entry in
// the model counts as no record and falls through to the list.
Model::Task* WinAchieve::GetCurrentAchieveDataList_Service(int32_t id) const {
  if (Model::TaskManager* tasks = AchieveTasks())
    if (const auto* record = tasks->AchieveTasksDataDic.Find(id); record && *record) return record->get();
  for (const Record& record : _currentAchieveDataList_Service)
    if (record->TaskID == id) return record.get();
  return nullptr;
}

int32_t WinAchieve::StateOf(int32_t id) const {
  const Model::Task* record = GetCurrentAchieveDataList_Service(id);
  return record ? record->TaskState : 0;
}

// Writes the state to each list record with this id and also to the record that lookups prefer.
// The model may hold a different object from the list, and changing only one would let StateOf and
// the list disagree.
void WinAchieve::SetAchieveStateData(int32_t id, int32_t state) {
  const auto value = static_cast<Model::Task::TaskStateType>(state);
  for (const Record& record : _currentAchieveDataList_Service)
    if (record->TaskID == id) record->TaskState = value;
  if (Model::Task* current = GetCurrentAchieveDataList_Service(id)) current->TaskState = value;
}

// Fills the caller's list with a copy, so sorting it here leaves the stored map order alone. An
// unknown group leaves the list empty rather than with its former content.
void WinAchieve::GetAchieveData_AchieveGroup(int32_t groupId, Rows& list, bool ascending) const {
  list.clear();
  if (const Rows* group = _allAchieveGroupDataDic_Config.Find(groupId)) list = *group;
  SortList_3(list, ascending);
}

// Works like the group lookup above, but by type (11 to 17).
void WinAchieve::GetAchieveData_AchieveType(int32_t type, Rows& list, bool ascending) const {
  list.clear();
  if (const Rows* rows = _allAchieveTypeDataDic_Config.Find(type)) list = *rows;
  SortList_3(list, ascending);
}

// In an ascending group the index is the stage: 0 for the chain's first achievement, 1 or more for
// the later ones. A missing id gives INT32_MIN, which fails the caller's "at least 1" test just as
// stage 0 does.
int32_t WinAchieve::GetAchieveIDInPlotIndex(const Rows& list, int32_t id) {
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i]->id == id) return static_cast<int32_t>(i);
  return INT32_MIN;
}

// Compares the object, not its contents, so two separate answers with equal fields are both
// accepted. A null answer is refused and does not replace the held one.
bool WinAchieve::TakeSubmitAnswer(const std::shared_ptr<const void>& answer) {
  if (!answer || answer == _lastSubmitAnswer) return false;
  _lastSubmitAnswer = answer;
  return true;
}

void WinAchieve::SortList_3(Rows& list, bool ascending) {
  std::stable_sort(list.begin(), list.end(), [ascending](const auto& a, const auto& b) {
    return ascending ? a->id < b->id : a->id > b->id;
  });
}

// Gives null for an index out of range, a missing node or a node without a slider; callers skip
// the bar then.
engine::Slider* WinAchieve::Bar(int index) const {
  engine::SceneObject* bar = index >= 0 && index < BT_Count ? _achieveBarArray[index].get() : nullptr;
  return bar ? bar->GetComponent<engine::Slider>() : nullptr;
}

// --- Pages ---

void WinAchieve::ClickAchieveType(engine::SceneObject* tab) {
  if (!tab) return;
  const auto kind = lookparts::KindOfName<ButtonType>(tab->name(), kButtonNames);
  if (kind && *kind <= BT_Explore_OFF) SwitchPanel(*kind);
}

void WinAchieve::SwitchPanel(int32_t page) {
  // Begins at 1, so only the type pages are hidden; the overview panel is left as it is when a
  // type page opens. For a page number out of range the type pages are still hidden, but
  // _shownPage keeps its value.
  for (int i = 1; i < BT_Count; ++i) Show(_achievePanelArray[i].get(), false);
  if (page < 0 || page >= BT_Count) return;
  _shownPage = page;
  Show(_achievePanelArray[page].get(), true);
  // Choosing the overview again within the 0.2 s wait stops the waiting run through its handle
  // before a new one starts. Only slot 0 is given a routine; type pages are built in one go.
  _createAchieve[page].Stop();
  _createAchieve[page] = {};
  if (page == 0)
    _createAchieve[0] = StartRoutine(BuildOverview());
  else
    BuildTypePage(page);
}

void WinAchieve::BuildTypePage(int32_t page) {
  if (_isCreateAchieve[page]) return;
  // Set before the node checks: a page whose container or template is missing is not tried again
  // until the next answer clears the flags.
  _isCreateAchieve[page] = true;
  engine::SceneObject* container = _achieveGroup[page].get();
  engine::SceneObject* group = _groupTemplate.get();
  if (!container || !group) return;
  Rows rows;
  // The reverse of the step in GetAchieveGroup: page 3 reads type 13.
  GetAchieveData_AchieveType(page + 10, rows, true);
  Config::OrderedDict<int32_t, Rows> groups;
  // The rows come in ascending id order, so the front of each chain is its lowest id. With ids
  // 101, 102 and 103 in one group, the group row stands for 101.
  for (const auto& row : rows) groups[row->taskClass1].push_back(row);
  for (auto& [groupId, list] : groups) {
    engine::SceneObject* clone = engine::Instantiate(group, container);
    Place(clone, groupId);
    RowComponent(clone)->InitCanOpenAchieveData(list);
  }
  // A second pass, because a finished chain moved to the end during the first would be followed by
  // the clones made after it.
  for (const auto& child : ChildrenOf(container))
    if (child)
      if (auto* row = child->GetComponent<WinAchieveInforSingle>())
        row->CheckAchieveGroupAllReceive(row->AchieveDataList_Config_CanOpen);
}

engine::Routine WinAchieve::BuildOverview() {
  // A full recent list ends the run after the bars: no row is added, none
  // filled again, and the overview's red point stays as it is.
  if (!OverviewFirstStep()) co_return;
  // The rows added by the first step were made with defer and show no texts or marks yet;
  // OverviewSecondStep fills them after this wait.
  co_await engine::WaitForSeconds(kSecondStepSeconds);
  OverviewSecondStep();
}

bool WinAchieve::OverviewFirstStep() {
  // The point lists are rebuilt on each run, otherwise a return to the overview would append a
  // second set of figures. The candidate sets are kept.
  _recordAllAchievePointsList.clear();
  _recordFinishAchievePointsList.clear();
  int k = 0;
  // Takes an id once and stops at 20 per state, so the candidates are the first ones met going
  // through the types in map order and each type by id.
  auto note = [](auto& set, const Config::Ptr<Config::Task>& row) {
    if (set.Count() < kRecentCandidates && !set.ContainsKey(row->id)) set.Set(row->id, row);
  };
  // One pass does both the bars and the candidates. For a type with rows of 10, 20 and 30 points,
  // the first two received, the bar gets maximum 60 and value 30.
  for (const auto& [type, list] : _allAchieveTypeDataDic_Config) {
    int32_t all = 0, received = 0;
    for (const auto& row : list) {
      all += row->achievement_point;
      const int32_t state = StateOf(row->id);
      if (state == Model::Task::任务已完成) received += row->achievement_point;
      if (state == Model::Task::任务进行中) note(_recentlyReachAchieveDataDic_Config_Accept, row);
      if (state == Model::Task::任务可提交) note(_recentlyReachAchieveDataDic_Config_CanSubmit, row);
      if (state == Model::Task::任务已完成) note(_recentlyReachAchieveDataDic_Config_Finish, row);
    }
    if (engine::Slider* bar = Bar(k + 1)) {
      bar->SetMaxValue(static_cast<float>(all));
      bar->SetValue(static_cast<float>(received));
    }
    _recordAllAchievePointsList.push_back(all);
    _recordFinishAchievePointsList.push_back(received);
    // There are seven type bars, slots 1 to 7; stopping here keeps both k + 1 and the label index
    // below inside the arrays.
    if (++k >= BT_Count - 1) break;
  }
  int32_t all = 0, received = 0;
  for (int32_t v : _recordAllAchievePointsList) all += v;
  for (int32_t v : _recordFinishAchievePointsList) received += v;
  // The totals are appended only after both sums are done, so they do not count themselves. They
  // also guarantee at least one entry, which keeps size() - 1 below from wrapping when the maps
  // are empty.
  _recordAllAchievePointsList.push_back(all);
  _recordFinishAchievePointsList.push_back(received);
  if (engine::Slider* bar = Bar(0)) {
    bar->SetMaxValue(static_cast<float>(all));
    bar->SetValue(static_cast<float>(received));
  }
  const size_t last = _recordAllAchievePointsList.size() - 1;
  for (size_t i = 0; i < _recordAllAchievePointsList.size(); ++i) {
    // The total is last in the lists but first among the labels. With seven types, entry 7 goes to
    // label 0, while entries 0 to 6 go to labels 1 to 7.
    const int text = i == last ? 0 : static_cast<int>(i) + 1;
    SetLabel(_achieveBarProgressPointsTextArray[text].get(),
            Localization::StrFormat(kBarText, _recordFinishAchievePointsList[i], _recordAllAchievePointsList[i]));
  }
  engine::SceneObject* container = _achieveGroup[0].get();
  if (!container || container->childCount() >= static_cast<int>(kRecentCandidates)) return false;
  // An achievement already listed keeps its one row: every return to the
  // overview and every new answer runs this again.
  std::unordered_set<int32_t> listed;
  for (int32_t id : RowIds(container)) listed.insert(id);
  auto add = [&](const Config::Ptr<Config::Task>& row) {
    if (listed.insert(row->id).second) AddRecentRow(row, true);
  };
  // Twenty candidates in the first set are added without topping up. Otherwise the second set
  // fills the list until it has 21 rows: with an empty list, 5 receivable and 20 other finished
  // ones, all 5 go in and then 16 of the finished.
  auto fill = [&](const auto& first, const auto& then) {
    if (first.Count() == kRecentCandidates) {
      for (const auto& [id, row] : first) add(row);
      return;
    }
    for (const auto& [id, row] : first) add(row);
    for (const auto& [id, row] : then) {
      if (container->childCount() >= static_cast<int>(kRecentRows)) break;
      add(row);
    }
  };
  // Receivable achievements come first, topped up with finished ones. Without any receivable,
  // finished ones lead, topped up with those in progress, which stand alone only if both other
  // sets are empty.
  if (!_recentlyReachAchieveDataDic_Config_CanSubmit.empty())
    fill(_recentlyReachAchieveDataDic_Config_CanSubmit, _recentlyReachAchieveDataDic_Config_Finish);
  else if (!_recentlyReachAchieveDataDic_Config_Finish.empty())
    fill(_recentlyReachAchieveDataDic_Config_Finish, _recentlyReachAchieveDataDic_Config_Accept);
  else
    for (const auto& [id, row] : _recentlyReachAchieveDataDic_Config_Accept) add(row);
  return true;
}

// Fills each row in the list, including rows from earlier runs whose state may have changed. The
// checks that run inside each fill can only turn the red point off, so the result of the whole
// scan is applied at the end.
void WinAchieve::OverviewSecondStep() {
  bool receivable = false;
  for (const auto& child : ChildrenOf(_achieveGroup[0].get())) {
    auto* row = child ? child->GetComponent<WinAchieveInforSingle>() : nullptr;
    if (!row) continue;
    row->InitAchieveInfor(false);
    if (StateOf(row->ShownId()) == Model::Task::任务可提交) receivable = true;
  }
  SetOverviewRedPointActive(receivable);
}

// With defer the row knows its achievement but stays unfilled until OverviewSecondStep; without it
// the row is complete on return. Null means that the container, the template or the table row is
// missing.
WinAchieveInforSingle* WinAchieve::AddRecentRow(const Config::Ptr<Config::Task>& row, bool defer) {
  engine::SceneObject* container = _achieveGroup[0].get();
  engine::SceneObject* single = _singleTemplate.get();
  if (!container || !single || !row) return nullptr;
  engine::SceneObject* clone = engine::Instantiate(single, container);
  Place(clone, row->id);
  WinAchieveInforSingle* cell = RowComponent(clone);
  cell->InitNotOpenAchieveData(row, defer);
  return cell;
}

// --- The recent-reach list ---

void WinAchieve::AddRecentReachAchieveData(int32_t id) {
  engine::SceneObject* container = _achieveGroup[0].get();
  const auto row = RowOf(id);
  if (!container || !row) return;
  engine::SceneObject* gone = nullptr;
  for (int i = 0; i < container->childCount(); ++i) {
    auto* cell = container->GetChild(i)->GetComponent<WinAchieveInforSingle>();
    if (cell && cell->ShownId() == id) {
      gone = container->GetChild(i);
      break;
    }
  }
  if (!gone && container->childCount() > 0) gone = container->GetChild(container->childCount() - 1);
  // Destroyed at once rather than later, so the old row is no longer among the children when the
  // new one is placed and the list is scanned.
  if (gone) engine::DestroyImmediate(gone);
  WinAchieveInforSingle* cell = AddRecentRow(row, false);
  if (!cell) return;
  // The position depends on the stored state, not on the one a caller passed to SetReceiveState,
  // so that state has to be stored first.
  const int32_t state = StateOf(id);
  if (state == Model::Task::任务可提交)
    cell->gameObject()->SetAsFirstSibling();
  else
    cell->gameObject()->SetAsLastSibling();
  bool receivable = false;
  for (const auto& child : ChildrenOf(container)) {
    auto* shown = child ? child->GetComponent<WinAchieveInforSingle>() : nullptr;
    if (!shown) continue;
    const int32_t s = StateOf(shown->ShownId());
    // Received rows move behind the others. Going through the copied handles in order keeps the
    // received rows in their former order among themselves.
    if (s == Model::Task::任务已完成) child->SetAsLastSibling();
    if (s == Model::Task::任务可提交) receivable = true;
  }
  if (!receivable) SetOverviewRedPointActive(false);
}

// Can only turn the red point off: one receivable row leaves it as it is, and an empty list clears
// it.
void WinAchieve::CheckRecentReachAchieveRedPoint() {
  for (const auto& child : ChildrenOf(_achieveGroup[0].get())) {
    auto* shown = child ? child->GetComponent<WinAchieveInforSingle>() : nullptr;
    if (shown && StateOf(shown->ShownId()) == Model::Task::任务可提交) return;
  }
  SetOverviewRedPointActive(false);
}

void WinAchieve::SetOverviewRedPointActive(bool active) {
  Show(Child(BtnArray[0].get(), "RedPoint"), active);
}

// --- Closing ---

void WinAchieve::ClickClose() {
  // Guard: a second click while the panel slides out would close the window twice.
  if (_closing) return;
  // Not reset anywhere, since the routine started here ends by closing the window.
  _closing = true;
  StartRoutine(Closing());
}

// Home is brought back before the wait, so it is there while the panel moves away. The close comes
// 0.5 s into a slide of 1 s, so the window goes before the movement has run its full length.
engine::Routine WinAchieve::Closing() {
  if (engine::SceneObject* panel = _monsterControl.get()) DoMoveUI({0, kSlide}, panel, false, kSlideSeconds);
  HomeWindow::ControlHomeActive(true, false);
  co_await engine::WaitForSeconds(kCloseDelay);
  MainWin::Close();
}

// Closes directly, without the slide or the wait; ClickClose is the way that plays them.
void WinAchieve::Close() { MainWin::Close(); }
