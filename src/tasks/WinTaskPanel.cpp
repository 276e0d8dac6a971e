/*
 * Builds a task window with three tabs from hidden template rows: a main page with one entry per
 * hall, a branch page split into ongoing and acceptable tasks, and a third page filled by
 * InitRuntTaskShow. Awake finds the nodes, Start binds the buttons and calls InitUIShow, and a
 * task state notification calls it again to rebuild the left column. Choosing a tab then rebuilds
 * its page. Cloned nodes are named after their tab number, hall number or task id, and the click
 * handlers read their target back from that name.
 */
#include "tasks/WinTaskPanel.h"

#include <algorithm>
#include <string>

#include "engine/core/AnyParam.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "model/Task.h"
#include "model/TaskManager.h"
#include "model/User.h"
#include "net/NetDataControllerManager.h"
#include "protocol/common/NDCAccount.h"
#include "protocol/task/NDCTask.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "tables/TaskTables.h"
#include "tasks/TaskWindowParts.h"
#include "tasks/WinMainTaskClone.h"
#include "tasks/WinTask.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowManager.h"

namespace {

// Hall n stands at index n - 1. A name is both the localization key of the hall's label and the
// name of its sprite in "task_ui", so changing one affects text and picture.
constexpr const char* kHallNames[WinTaskPanel::kHalls] = {"Tessmar", "Gaddon",  "Lostrel", "Merrith",
                                                          "Ombrel",  "Ulvane",  "Welbury", "Yarrin"};
// Sprite names in "challengeclub_ui", in the same hall order as kHallNames; the two arrays must be
// kept parallel.
constexpr const char* kBadges[WinTaskPanel::kHalls] = {"12", "6", "11", "5", "14", "13", "18", "10"};
// Text ids of tabs 1 to 3. Their position decides the tab, not their numeric order.
constexpr const char* kTabTexts[3] = {"-100257", "-100259", "-100258"};
// Scroll distance from one hall to the next on the main page, used by LoadMainTask.
constexpr float kHallStep = 100;
// Scroll distance from one row to the next on the branch page, used by OnClickBranchTaskChild.
constexpr float kBranchRowStep = 260;

using taskparts::Child;
using taskparts::HeldTask;
using taskparts::NodeRef;
using taskparts::RoleId;
using taskparts::SetLabel;
using taskparts::Show;

// An id without a string is returned itself, so a gap in the texts shows up as the bare id.
std::string TextOf(const char* id) { return Localization::GetString(id).value_or(id); }

// Reads the number a cloned node was named with. std::stoi throws on a name without leading digits
// or with too large a number; both give 0, which matches no tab or hall, as these count from 1.
int32_t NameNumber(const engine::SceneObject* node) {
  if (!node) return 0;
  try {
    return std::stoi(node->name());
  } catch (...) {
    return 0;
  }
}

// The hall's current main task, as the player holds it.
std::shared_ptr<Model::Task> ClassTask(int32_t hall) {
  // The manager's plain pointer is used only to get the id; the shared record is then looked up.
  // Null means that there is no manager or no current task in this hall.
  Model::TaskManager* tasks = taskparts::Tasks();
  const Model::Task* current = tasks ? tasks->GetClassTask(hall) : nullptr;
  return current ? HeldTask(current->TaskID) : nullptr;
}

engine::RectTransform* RectOf(engine::SceneObject* node) {
  return node ? node->GetComponent<engine::RectTransform>() : nullptr;
}

float ContentY(engine::SceneObject* content) {
  auto* rect = RectOf(content);
  return rect ? rect->anchoredPosition().y : 0;
}

// Only y changes; x is read back so that a vertical scroll does not shift the content sideways.
void SetContentY(engine::SceneObject* content, float y) {
  if (auto* rect = RectOf(content)) rect->SetAnchoredPosition({rect->anchoredPosition().x, y});
}

engine::Toggle* ToggleOf(engine::SceneObject* node) { return node ? node->GetComponent<engine::Toggle>() : nullptr; }

// A left row joins the toggle group of the column's tab `tab`.
void JoinTabGroup(engine::SceneObject* row, engine::SceneObject* column, const char* tab) {
  // The tab is found by its name, so it must be cloned before its rows join. InitUIShow keeps to
  // this by filling the rows right after their tab.
  engine::SceneObject* owner = column ? column->FindChild(tab) : nullptr;
  engine::Toggle* toggle = ToggleOf(row);
  if (toggle && owner) toggle->SetGroup(owner->GetComponent<engine::ToggleGroup>());
}

}  // namespace

// Halls count from 1, so 1 gives the first entry and 8 the last; 0 or 9 gives an empty string
// instead of an index outside the array.
const char* WinTaskPanel::HallName(int32_t hall) { return hall >= 1 && hall <= kHalls ? kHallNames[hall - 1] : ""; }

const char* WinTaskPanel::ClassBadge(int32_t hall) { return hall >= 1 && hall <= kHalls ? kBadges[hall - 1] : ""; }

void WinTaskPanel::Register() {
  taskparts::RegisterOnce<WinTaskPanel>(kClassName);
  // The row component is registered along with the window, since both pages add it to their cloned
  // rows.
  taskparts::RegisterOnce<WinMainTaskClone>(WinMainTaskClone::kClassName);
}

void WinTaskPanel::OnInit(std::any param) {
  // A tab number; the jump table's array of task buttons is taken too and,
  // like no parameter, opens the first tab.
  const auto* tab = engine::ParamCast<int32_t>(&param);
  if (!tab) engine::ParamCast<std::vector<std::any>>(&param);
  // Only 1 to 3 name a tab. With another number InitUIShow finds no match and selects nothing.
  InitSelect = tab ? *tab : 1;
  MainWin::OnInit(std::move(param));
}

void WinTaskPanel::Awake() {
  MainWin::Awake();
  // Marks this window as the open one; OnDestroy takes the mark back.
  opened_ = engine::Ref<WinTaskPanel>(this);
  engine::SceneObject* root = gameObject();
  Root = NodeRef(root, "Root");
  Bg = NodeRef(Root.get(), "bg");
  Top = NodeRef(Bg.get(), "Top");
  Btn_close = NodeRef(Top.get(), "exitBtn");
  _rule_btn = NodeRef(Top.get(), "Rule");
  Left_tran = NodeRef(Bg.get(), "left");
  right_main = NodeRef(Bg.get(), "right_main");
  right_branch = NodeRef(Bg.get(), "right_branch");
  right_Run = NodeRef(Bg.get(), "right_Run");
  left_tip_item = NodeRef(Left_tran.get(), "bg/BtnArr/item");
  left_tip_item_main = NodeRef(left_tip_item.get(), "mainBtn");
  left_tip_item_child = NodeRef(left_tip_item.get(), "child");
  // The templates stay inactive in their containers, and CloneRow switches on the copies alone.
  Show(left_tip_item_main.get(), false);
  Show(left_tip_item_child.get(), false);
  right_main_Content = NodeRef(right_main.get(), "bg/Mask/ViewPort/Content");
  right_main_Content_Tab = NodeRef(right_main_Content.get(), "Tab");
  right_main_Content_child = NodeRef(right_main_Content.get(), "Child");
  Show(right_main_Content_Tab.get(), false);
  Show(right_main_Content_child.get(), false);
  right_branch_tip = NodeRef(right_branch.get(), "bg/tip");
  right_branch_tip_left = NodeRef(right_branch_tip.get(), "left");
  right_branch_tip_right = NodeRef(right_branch_tip.get(), "right");
  right_branch_Content = NodeRef(right_branch.get(), "bg/Mask/ViewPort/Content");
  right_branch_Content_child = NodeRef(right_branch_Content.get(), "Child");
  Show(right_branch_Content_child.get(), false);
  FindRingParts();
  bgRect = NodeRef(root, "Root/bg");
  if (bgRect) DoMoveUI({0, -800}, bgRect.get(), true, 1);
}

void WinTaskPanel::Start() {
  MainWin::Start();
  Receive(NDCTask::kRecTaskTaskStateChanged, &WinTaskPanel::RecTaskTaskStateChanged);
  const engine::Ref<WinTaskPanel> self(this);
  // Binds a click to a member function; a button the prefab lacks is passed over, so the others
  // still work.
  auto bind = [&](engine::SceneObject* button, void (WinTaskPanel::*handler)()) {
    if (!button) return;
    AddEventCallBack(button, engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, [this, handler](engine::PointerEventData&) { (this->*handler)(); }),
                     UIType::CommonButton);
  };
  bind(Btn_close.get(), &WinTaskPanel::OnClickCloseWin);
  bind(right_branch_tip_left.get(), &WinTaskPanel::OnClickBranchLeftLable);
  bind(right_branch_tip_right.get(), &WinTaskPanel::OnClickBranchRightLable);
  bind(_rule_btn.get(), &WinTaskPanel::OpenRuleDic);
  BindRingButtons();
  // Comes last because it may select a tab at once, which needs the nodes and ring parts to be set
  // up.
  InitUIShow();
}

void WinTaskPanel::OnDestroy() {
  listener_.RemoveAllListener();
  if (NDCTask* task = NDCTask::Instance()) task->RemoveView(gameObject());
  if (auto* account = NetDataControllerManager::Singleton().GetModel<NDCAccount>()) account->RemoveView(gameObject());
  // Another panel may have put itself into opened_ in its Awake meanwhile; its mark must survive
  // the end of this one.
  if (opened_.get() == this) opened_ = {};
  MainWin::OnDestroy();
}

// The notification's content is not read: the column is rebuilt from the task manager, and
// InitSelect picks the tab again.
void WinTaskPanel::RecTaskTaskStateChanged(std::shared_ptr<Pb::Task_TaskStateChanged_Notify>) { InitUIShow(); }

// Destroys the children from index keep onward, so templates standing first survive. The index
// stays fixed because each removal moves the next child into it: with 5 children and keep 2, index
// 2 is destroyed three times. The loop relies on DestroyImmediate lowering childCount at once; a
// deferred destroy would leave it running.
void WinTaskPanel::CleanChild(engine::SceneObject* parent, size_t keep) {
  if (!parent) return;
  while (static_cast<size_t>(parent->childCount()) > keep) {
    engine::SceneObject* child = parent->GetChild(keep);
    RemoveAllEventCallBack(child, engine::EventTriggerType::PointerClick);
    engine::DestroyImmediate(child);
  }
}

// The copy is placed under the template's own parent and switched on, since the template is
// inactive. Without a template or parent the result is null, which callers must check.
engine::SceneObject* WinTaskPanel::CloneRow(engine::SceneObject* tpl, const std::string& name) {
  if (!tpl || !tpl->parent()) return nullptr;
  engine::SceneObject* copy = engine::Instantiate(tpl, tpl->parent());
  copy->SetName(name);
  copy->SetActive(true);
  return copy;
}

// --- The whole window ---

void WinTaskPanel::InitUIShow() {
  // The branch tasks are collected before any row is built, because both the left rows and the
  // right page are made from local_Branch.
  local_Branch.clear();
  if (Model::TaskManager* tasks = taskparts::Tasks())
    for (const auto& [id, task] : tasks->GetUserTasks())
      if (task && task->TaskType == Config::Task::支线) local_Branch.emplace_back(id, task);
  // Two children are kept: the tab template and the row template.
  CleanChild(left_tip_item.get(), 2);
  const engine::Ref<WinTaskPanel> self(this);
  currTran = {};
  for (int32_t i = 1; i <= 3; ++i) {
    engine::SceneObject* tab = CloneRow(left_tip_item_main.get(), std::to_string(i));
    if (!tab) continue;
    SetLabel(Child(tab, "no"), TextOf(kTabTexts[i - 1]));
    SetLabel(Child(tab, "yes"), TextOf(kTabTexts[i - 1]));
    // The rows are cloned directly after their tab, so the column reads tab 1, main row, tab 2,
    // branch rows, tab 3.
    if (i == 1) InitLeftMainChlidShow();
    if (i == 2) InitLeftBranchChildShow();
    AddEventCallBack(tab, engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, [this, tab](engine::PointerEventData&) { OnClickLeftTip(tab); }),
                     UIType::Other);
    if (i == InitSelect) currTran = engine::Ref<engine::SceneObject>(tab);
  }
  // Selected after the loop, because OnClickLeftTip sets the look of the whole column and needs
  // all three tabs in it.
  if (currTran) OnClickLeftTip(currTran.get());
}

void WinTaskPanel::InitLeftMainChlidShow() {
  // InitUIShow has already cleaned the column when it calls this, so a row is checked before it is
  // destroyed.
  for (auto& row : Main_left_child_list)
    if (row) engine::DestroyImmediate(row.get());
  Main_left_child_list.clear();
  Model::TaskManager* tasks = taskparts::Tasks();
  if (tasks) tasks->ShowFinishTask();
  PlotId = Config::Task::GetCurrTaskClassTrack(RoleId());
  // Turns a plot number into its hall: 201 gives 200 / 100 - 1 = 1 and 901 gives 8. It is the
  // inverse of the i * 100 + 201 in OnClickTrackMain. A PlotId of 0 gives -1, which is no hall.
  const int32_t hall = (PlotId - 1) / 100 - 1;
  Curr_Main_task = ClassTask(hall);
  // Without a current task the tab stays without a row, and OnClickMainTaskChild has nothing to
  // open.
  if (!Curr_Main_task) {
    Qz::Logger::LogError("没有找到这个任务所属道馆id：" + std::to_string(hall));
    return;
  }
  engine::SceneObject* row = CloneRow(left_tip_item_child.get(), std::to_string(Curr_Main_task->TaskID));
  if (!row) return;
  JoinTabGroup(row, left_tip_item.get(), "1");
  SetLabel(Child(row, "no"), Curr_Main_task->TaskName);
  SetLabel(Child(row, "yes"), Curr_Main_task->TaskName);
  Main_left_child_list.emplace_back(row);
  const engine::Ref<WinTaskPanel> self(this);
  AddEventCallBack(row, engine::EventTriggerType::PointerClick,
                   UIPointerCallback(self, [this](engine::PointerEventData&) { OnClickMainTaskChild(); }),
                   UIType::Other);
}

void WinTaskPanel::InitLeftBranchChildShow() {
  // Clearing the lists is enough here, since InitUIShow has destroyed the rows themselves through
  // CleanChild.
  Branch_Ongoing_List.clear();
  Branch_CanPick_List.clear();
  const engine::Ref<WinTaskPanel> self(this);
  for (const auto& [id, task] : local_Branch) {
    const int32_t state = task->TaskState;
    // Acceptable tasks go to one list, running and submittable ones to the other; a task in
    // another state gets no row. InitBreanchTaskShow splits the right page the same way, and the
    // two must stay in step.
    auto* list = state == Model::Task::任务可接受 ? &Branch_CanPick_List
                 : state == Model::Task::任务进行中 || state == Model::Task::任务可提交 ? &Branch_Ongoing_List
                                                                                : nullptr;
    if (!list) continue;
    engine::SceneObject* row = CloneRow(left_tip_item_child.get(), std::to_string(task->TaskID));
    if (!row) continue;
    JoinTabGroup(row, left_tip_item.get(), "2");
    SetLabel(Child(row, "no"), task->TaskName);
    SetLabel(Child(row, "yes"), task->TaskName);
    // The callback hands over its own row, whose name, the task id, leads to the matching row on
    // the right page.
    AddEventCallBack(row, engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, [this, row](engine::PointerEventData&) { OnClickBranchTaskChild(row); }),
                     UIType::Other);
    list->emplace_back(row);
  }
  ShowBranchType();
}

void WinTaskPanel::OnClickLeftTip(engine::SceneObject* selected) {
  if (!selected) return;
  const int32_t n = NameNumber(selected);
  // Goes through the whole column, including task rows. Those are named by task id, so they
  // normally differ from the chosen tab's name and take the unselected look.
  if (engine::SceneObject* column = left_tip_item.get())
    for (size_t i = 0; i < static_cast<size_t>(column->childCount()); ++i) {
      engine::SceneObject* child = column->GetChild(i);
      if (engine::Toggle* toggle = ToggleOf(child)) toggle->SetIsOn(false);
      const bool chosen = child->name() == selected->name();
      Show(Child(child, "yes"), chosen);
      Show(Child(child, "no"), !chosen);
    }
  // Set after the loop, which has just switched off the toggles of all children, this one
  // included.
  if (engine::Toggle* toggle = ToggleOf(selected)) toggle->SetIsOn(true);
  Show(right_main.get(), n == 1);
  Show(right_branch.get(), n == 2);
  Show(right_Run.get(), n == 3);
  auto showRows = [](std::vector<engine::Ref<engine::SceneObject>>& rows, bool shown) {
    for (auto& row : rows) Show(row.get(), shown);
  };
  if (n == 1) {
    InitMainTaskShow();
    showRows(Main_left_child_list, true);
    showRows(Branch_Ongoing_List, false);
    showRows(Branch_CanPick_List, false);
  } else if (n == 3) {
    showRows(Main_left_child_list, false);
    showRows(Branch_Ongoing_List, false);
    showRows(Branch_CanPick_List, false);
    InitRuntTaskShow();
  } else if (n == 2) {
    // Must be set before the page is built, because ShowBranchType at its end reads it to decide
    // which left and right rows appear. That is also why the branch lists are not shown or hidden
    // here.
    branch_Type = Branch_type::进行中;
    showRows(Main_left_child_list, false);
    InitBreanchTaskShow();
  }
}

// --- The main page ---

void WinTaskPanel::ClassIsActive(engine::SceneObject* tab, bool active) {
  engine::SceneObject* node = Child(tab, "node");
  Show(Child(node, "mask"), !active);
  Show(Child(node, "NotActive"), !active);
  Show(Child(node, "Toggle"), active);
  Show(Child(node, "Slider"), active);
  Show(Child(node, "jindu"), active);
}

void WinTaskPanel::InitMainTaskShow() {
  // Keeps the Tab and Child templates. The map and list below refer to the destroyed rows, so they
  // are emptied together with them; LoadMainTask would otherwise take an old entry for rows it can
  // show again.
  CleanChild(right_main_Content.get(), 2);
  class_dic.clear();
  Main_left_Class_list.clear();
  Model::TaskManager* tasks = taskparts::Tasks();
  const engine::Ref<WinTaskPanel> self(this);
  for (int32_t hall = 1; hall <= kHalls; ++hall) {
    engine::SceneObject* tab = CloneRow(right_main_Content_Tab.get(), std::to_string(hall));
    if (!tab) continue;
    engine::SceneObject* node = Child(tab, "node");
    SetLabel(Child(node, "name"), TextOf(HallName(hall)));
    if (auto* badge = Child(node, "daoguanSige"))
      ChangeSpriteSync("challengeclub_ui", ClassBadge(hall), badge->GetComponent<engine::Image>());
    if (node) ChangeSpriteSync("task_ui", HallName(hall), node->GetComponent<engine::Image>());
    const bool finished = tasks && tasks->GetFinishTaskPlot(HallPlot(hall));
    // A finished hall counts as open even when it has no current task.
    const bool open = ClassTask(hall) != nullptr || finished;
    ClassIsActive(tab, open);
    if (open) {
      const auto* done = tasks ? tasks->GetFinishTaskList(hall) : nullptr;
      const auto* rows = Config::Task::GetClassTask(hall);
      const size_t total = rows ? rows->size() : 0;
      // A hall without rows shows no progress rather than dividing by zero.
      // The share is rounded to two places with ties to even (1 of 8 is 0.12).
      const double share = total == 0 ? 0.0 : static_cast<double>(done ? done->size() : 0) / total;
      const double value = std::nearbyint(share * 100) / 100;
      if (auto* slider = Child(node, "Slider") ? Child(node, "Slider")->GetComponent<engine::Slider>() : nullptr)
        slider->SetValue(static_cast<float>(value));
      // The second rounding is needed because value * 100 can fall just below a whole number: 0.29
      // * 100 is 28.999999999999996 in double and a bare cast would print 28%. For 1 of 3, value
      // is 0.33 and the label 33%.
      SetLabel(Child(node, "jindu"), Qz::Format("{0}%", static_cast<int>(std::nearbyint(value * 100))));
    }
    AddEventCallBack(tab, engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, [this, tab](engine::PointerEventData&) { OnClickCalssTask(tab); }),
                     UIType::Other);
    engine::SceneObject* toggle = Child(node, "Toggle");
    // A finished hall cannot be tracked, so its toggle is hidden and gets no callback.
    if (finished) {
      Show(toggle, false);
    } else if (toggle) {
      AddEventCallBack(toggle, engine::EventTriggerType::PointerClick,
                       UIPointerCallback(self, [this, toggle](engine::PointerEventData&) { OnClickTrackMain(toggle); }),
                       UIType::Other);
      // The tracked hall is marked by running its click handler, which also writes the tracking
      // values again.
      if (PlotId == HallPlot(hall)) OnClickTrackMain(toggle);
    }
    Main_left_Class_list.emplace_back(tab);
  }
}

void WinTaskPanel::OnClickTrackMain(engine::SceneObject* toggle) {
  if (!toggle) return;
  Show(Child(toggle, "on"), true);
  // The toggle lies under tab/node/Toggle, so the tab that carries the hall number is two levels
  // up.
  engine::SceneObject* tab = toggle->parent() ? toggle->parent()->parent() : nullptr;
  const int32_t hall = NameNumber(tab);
  // Writes all halls, so that choosing one clears the others: hall 3 sets plot 401 to 1 and the
  // seven others to 0. If no tab is found, hall is 0 and all are set to 0.
  for (int32_t i = 0; i < kHalls; ++i)
    Config::Task::SetTaskClassTrack(RoleId(), i * 100 + 201, hall == i + 1 ? 1.0f : 0.0f);
}

// Clicks are dropped while an earlier one is still loading. The rows of all halls are hidden
// first, so at most one hall is open, and a second click on the open hall leaves it closed. A null
// tab, as OnClickMainTaskChild may pass, is ignored.
void WinTaskPanel::OnClickCalssTask(engine::SceneObject* tab) {
  if (!tab || Loading()) return;
  for (auto& [hall, rows] : class_dic)
    for (auto& row : rows) Show(row.get(), false);
  load_ = StartRoutine(LoadMainTask(NameNumber(tab)));
}

// Acts like a click on the hall entry the current main task belongs to, with the hall read from
// the task table. Because that click toggles, pressing the row again closes the hall.
void WinTaskPanel::OnClickMainTaskChild() {
  if (!Curr_Main_task) return;
  auto row = Config::Task::GetTask(Curr_Main_task->TaskID);
  if (!row) return;
  engine::SceneObject* tab = nullptr;
  for (auto& each : Main_left_Class_list)
    if (each && NameNumber(each.get()) == row->taskClass) tab = each.get();
  OnClickCalssTask(tab);
}

// Gives the rows in display order: the current task, the next id if the table has it, then the
// earlier tasks. With rows 103 to 107 and 105 current this is 105, 106, 103, 104, and 107 stays
// out. A finished hall lists all its rows in table order, a hall without a current task only its
// first.
std::vector<int32_t> WinTaskPanel::SortMainTaskId(int32_t hall) const {
  std::vector<int32_t> ids;
  const auto* rows = Config::Task::GetClassTask(hall);
  if (!rows || rows->empty()) return ids;
  Model::TaskManager* tasks = taskparts::Tasks();
  if (tasks && tasks->GetFinishTaskPlot(HallPlot(hall))) {
    for (const auto& row : *rows) ids.push_back(row->id);
    return ids;
  }
  const auto current = ClassTask(hall);
  if (!current) return {rows->front()->id};
  ids.push_back(current->TaskID);
  if (Config::Task::GetTask(current->TaskID + 1)) ids.push_back(current->TaskID + 1);
  for (const auto& row : *rows)
    if (row->id < current->TaskID) ids.push_back(row->id);
  return ids;
}

engine::Routine WinTaskPanel::LoadMainTask(int32_t hall) {
  // A hall other than the open one is opened; the same hall again means close, and its rows were
  // already hidden by OnClickCalssTask.
  if (hall != Main_Select_class) {
    Main_Select_class = hall;
    auto found = class_dic.find(hall);
    // Rows built earlier are shown again instead of being cloned twice.
    if (found != class_dic.end()) {
      for (auto& row : found->second) Show(row.get(), true);
    } else {
      engine::SceneObject* tab = nullptr;
      for (auto& each : Main_left_Class_list)
        if (each && NameNumber(each.get()) == hall) tab = each.get();
      auto& rows = class_dic[hall];
      int offset = 1;
      for (int32_t id : SortMainTaskId(hall)) {
        engine::SceneObject* copy = CloneRow(right_main_Content_child.get(), std::to_string(id));
        if (!copy) break;
        // CloneRow appends at the end, so the copies are moved behind their tab. With the tab at
        // index 4 they take 5, 6, 7, and the growing offset keeps the order of SortMainTaskId.
        if (tab) copy->SetSiblingIndex(tab->GetSiblingIndex() + offset++);
        auto* row = copy->AddComponent<WinMainTaskClone>();
        // The id has to be set before InitShow, which fills the row.
        row->SetTaskID(id);
        rows.emplace_back(copy);
        row->InitShow();
      }
    }
    // The short pause leaves the layout time to take in the new rows before the scroll position is
    // set. Hall 3 scrolls to 3 * 100 - 100 = 200, hall 1 to the top.
    co_await engine::WaitForSeconds(0.1f);
    SetContentY(right_main_Content.get(), hall * kHallStep - kHallStep);
  } else {
    ClickIndex = 1;
    // Back to no open hall, so that the next click on this one opens it again.
    Main_Select_class = 0;
    ClickIndex = 0;
  }
  // The closing branch has no other wait. Without this one the routine could end inside
  // StartRoutine, before its handle is stored in load_, and the stored handle would block later
  // clicks.
  co_await engine::NextFrame{};
  load_ = {};
}

// --- The branch page ---

void WinTaskPanel::ShowRightBranchTaskClone(const std::shared_ptr<Model::Task>& task,
                                             std::vector<engine::Ref<engine::SceneObject>>& into) {
  // The copy is named after the task id, which OnClickBranchTaskChild compares with the left row's
  // name.
  engine::SceneObject* copy = CloneRow(right_branch_Content_child.get(), std::to_string(task->TaskID));
  if (!copy) return;
  auto* row = copy->AddComponent<WinMainTaskClone>();
  // The row's link to this panel is set on the branch page only, and before InitShow runs.
  row->_wintaskpanel = engine::Ref<WinTaskPanel>(this);
  row->SetTaskID(task->TaskID);
  into.emplace_back(copy);
  row->InitShow();
}

void WinTaskPanel::InitBreanchTaskShow() {
  // One child is kept, the row template.
  CleanChild(right_branch_Content.get(), 1);
  Branch_Ongoing_Task_List.clear();
  Branch_CanPick_Task_List.clear();
  Branch_Ongoing_Task_Y = 0;
  Branch_CanPick_Task_Y = 0;
  for (const auto& [id, task] : local_Branch) {
    const int32_t state = task->TaskState;
    if (state == Model::Task::任务可接受)
      ShowRightBranchTaskClone(task, Branch_CanPick_Task_List);
    else if (state == Model::Task::任务进行中 || state == Model::Task::任务可提交)
      ShowRightBranchTaskClone(task, Branch_Ongoing_Task_List);
  }
  ShowBranchType();
}

// Left rows and right page are switched together, so both sides show the same group. Hidden rows
// stay alive, and a change of group needs no rebuild.
void WinTaskPanel::ShowBranchType() {
  const bool ongoing = branch_Type == Branch_type::进行中;
  for (auto* list : {&Branch_Ongoing_List, &Branch_Ongoing_Task_List})
    for (auto& row : *list) Show(row.get(), ongoing);
  for (auto* list : {&Branch_CanPick_List, &Branch_CanPick_Task_List})
    for (auto& row : *list) Show(row.get(), !ongoing);
}

void WinTaskPanel::OnClickBranchLeftLable() {
  // The switch keeps the scroll position: the content's y is read before the
  // rows change and put back after.
  branch_Type = Branch_type::进行中;
  // "Label (1)" is shown on the side that is not chosen, so the two calls must always be opposite.
  Show(Child(right_branch_tip_left.get(), "Label (1)"), false);
  Show(Child(right_branch_tip_right.get(), "Label (1)"), true);
  Branch_Ongoing_Task_Y = ContentY(right_branch_Content.get());
  ShowBranchType();
  SetContentY(right_branch_Content.get(), Branch_Ongoing_Task_Y);
}

void WinTaskPanel::OnClickBranchRightLable() {
  branch_Type = Branch_type::可接取;
  Show(Child(right_branch_tip_left.get(), "Label (1)"), true);
  Show(Child(right_branch_tip_right.get(), "Label (1)"), false);
  Branch_CanPick_Task_Y = ContentY(right_branch_Content.get());
  ShowBranchType();
  SetContentY(right_branch_Content.get(), Branch_CanPick_Task_Y);
}

void WinTaskPanel::OnClickBranchTaskChild(engine::SceneObject* row) {
  if (!row) return;
  // Only the list on display is searched; the hidden one takes no part in the scroll position.
  const auto& rows = branch_Type == Branch_type::进行中 ? Branch_Ongoing_Task_List : Branch_CanPick_Task_List;
  float y = 0;
  // The row's place in the visible list gives the offset: index 2 scrolls to 260 * 2 = 520.
  // Without a match y stays 0, the top.
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i] && rows[i]->name() == row->name()) y = kBranchRowStep * static_cast<float>(i);
  SetContentY(right_branch_Content.get(), y);
}

// --- Rule and close ---

void WinTaskPanel::OpenRuleDic() {
  WindowManager* manager = WindowManager::Instance().get();
  if (!manager) return;
  manager->CreateWindow(BundlePath::rule_dic_ui, MainWinFile::TipPanel_Large, "WinRuleDic")
      ->SetShowCoverBack(false)
      .SetParam(std::any(std::vector<std::any>{int32_t{1}, TextOf("-1004310")}))
      .Open();
}

void WinTaskPanel::OnClickCloseWin() { WinClose(); }

// Starts the slide-out; the window itself closes at the end of closeMove.
void WinTaskPanel::WinClose() { StartRoutine(closeMove()); }

engine::Routine WinTaskPanel::closeMove() {
  if (bgRect) DoMoveUI({0, 800}, bgRect.get(), false, 1);
  co_await engine::WaitForSeconds(0.5f);
  // The task tracker is refreshed on the way out, but only if it exists and has a parent window.
  if (WinTask* tracker = WinTask::_Instance.get(); tracker && tracker->parentWin) {
    if (tracker->IsTaskShow()) {
      tracker->InitTaskShow();
    } else {
      // A wait started earlier is stopped first, so at most one is pending through this handle.
      if (!waitTaskShow_.empty()) StopRoutine(waitTaskShow_);
      waitTaskShow_ = StartRoutine(WinTask::InitTaskShowOnceShown());
    }
  }
  // Comes last, after the slide-out and the tracker refresh, since both are run by this window's
  // routine.
  Close();
}

