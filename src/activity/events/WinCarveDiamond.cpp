/*
 * Runs the window of one team activity, showing its members, its shared reward rate, its goal
 * groups and a page of tasks for each group. OnInit takes the activity id, Start finds the record
 * by that id and builds tabs and cells from its config, and the handlers bound there redraw parts
 * as the controller reports changes. Button methods mostly check local state and send a request,
 * and the matching handler shows the outcome later. Group indexes tie the parts together: they
 * name the cloned tabs, cells and pages and are the positions in goalGroupObjs. Task pages are
 * built on the first tap of their tab and kept in tabToContentDic, while taskObjDic finds a task's
 * cell by task id.
 */
#include "activity/events/WinCarveDiamond.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

#include "engine/core/AnyParam.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "items/RewardCells.h"
#include "items/RewardManager.h"
#include "model/CarveDiamondActivity.h"
#include "model/Friend.h"
#include "model/Pet.h"
#include "model/User.h"
#include "net/GlobalEvent.h"
#include "protocol/activity/NDCActivity.h"
#include "protocol/activity/dynamic_activity.pb.h"
#include "protocol/activity/million_diamond.pb.h"
#include "protocol/ExtendPB.h"
#include "social/friends/WinInviteFriend.h"
#include "tables/TaskTables.h"
#include "tasks/TaskGotoPath.h"
#include "ui/localization/Localization.h"
#include "ui/redpoint/RPPListener.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace {

using engine::SceneObject;
using eventparts::Child;
using eventparts::SetLabel;
using eventparts::Show;
using UIType = UIPointerEventTrigger::UIType;
using Task = Model::Task;

// The views the window registers for.
constexpr std::string_view kCarveViews[] = {
    NDCActivity::kUpdateCarveTeamMem.name,
    NDCActivity::kUpdateMillionDiamondGroupTaken.name,
    NDCActivity::kRecTeamMemCountChanged_Notify.name,
    NDCActivity::kRecSubmitActivityTask.name,
    NDCActivity::kActivityTaskStateChange.name,
    NDCActivity::kRecRateChanged_Notify.name,
    NDCActivity::kRecTakenDiamondRepsonse.name,
    NDCActivity::kDynamicGlobalStateChange.name,
};

// Both values serve the goal-group icons and the icon on the reward button, so a change here
// affects the two alike.
constexpr float kGroupShakeSeconds = 3;
constexpr float kGroupShakeStrength = 15;
constexpr const char* kIconBundle = "prop_icon";

// Cloned tabs and pages carry their group index as their name, and this reads it back: "2" gives
// 2. A name that does not start with a number, such as "MainPage", makes stoi throw and gives -1,
// which callers take as "not a group".
int32_t CarveIndexOf(const SceneObject* node) {
  if (!node) return -1;
  try {
    return std::stoi(node->name());
  } catch (...) {
    return -1;
  }
}

// Two decimals, rounded: 1.5 becomes "1.50". snprintf cuts text that would not fit in the buffer,
// so a huge rate is shortened and never written past the end.
std::string CarveRate(float rate) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(rate));
  return text;
}

// Attaches a red-point listener to the button's "RedPoint" child. The closing OnUpdateEvent call
// comes after the registration, so the check is already in place and the dot need not wait for the
// first event.
void CarveTie(SceneObject* button, std::vector<GlobalEvent_Type> events, std::function<bool()> check) {
  if (!button) return;
  auto* listener = button->AddComponent<RPP::RPPListener>();
  listener->SetRedPointObject(button->FindChild("RedPoint"));
  listener->RegRPPEvents(events, std::move(check));
  listener->OnUpdateEvent();
}

// The first tip of a target row, formatted with `value`; empty without one.
std::string CarveTargetTip(const Config::TaskLimit* row, int64_t value) {
  // A row without conditions also yields empty text, even though only its tip is formatted here.
  if (!row || row->limit_tips.size() == 0 || row->limit_condit.size() == 0) return {};
  return Localization::StrFormat(row->limit_tips[0], value);
}

}  // namespace

WinCarveDiamond::WinCarveDiamond() = default;
WinCarveDiamond::~WinCarveDiamond() = default;

// Besides registering the window class, this installs a hook that has three answers: no value when
// no window or record is there to ask, otherwise true or false for the team. The hook looks the
// window up on each call, so it holds no pointer to a closed one.
void WinCarveDiamond::Register() {
  eventparts::RegisterOnce<WinCarveDiamond>(kClassName);
  // The friend picker asks the open window's team.
  Model::FriendsData::carveDiamondTeamHas = [](int64_t roleId) -> std::optional<bool> {
    WinCarveDiamond* open = Open();
    if (!open || !open->activity) return std::nullopt;
    return open->activity->IsHaveThisPlayerInTeam(roleId);
  };
}

// Only looks up an existing window and creates none. The result is null without a manager, without
// such a window, or when the window under that name has another type.
WinCarveDiamond* WinCarveDiamond::Open() {
  WindowManager* manager = eventparts::Windows();
  return manager ? dynamic_cast<WinCarveDiamond*>(manager->GetWindow(kClassName)) : nullptr;
}

// Accepts the id as int32, as int64 (narrowed to int32), or as the first element of a value list.
// For a list such as {7, ...} the method calls itself with 7, so MainWin::OnInit runs a second
// time with the plain id. A parameter of another type leaves activityId unchanged.
void WinCarveDiamond::OnInit(std::any param) {
  MainWin::OnInit(param);
  if (const auto* id = engine::ParamCast<int32_t>(&param)) activityId = *id;
  if (const auto* id = engine::ParamCast<int64_t>(&param)) activityId = static_cast<int32_t>(*id);
  // The jump table hands the id as the first of its values.
  if (const auto* values = engine::ParamCast<std::vector<std::any>>(&param); values && !values->empty())
    OnInit(values->front());
}

// Start must follow OnInit, since the record is looked up by activityId. If no record is found,
// the fixed buttons are still bound, but no group tabs or group cells are made.
void WinCarveDiamond::Start() {
  MainWin::Start();
  NDCActivity* controller = eventparts::Activities();
  activity = Model::CarveDiamondActivity::Find(activityId, controller ? &controller->dynamicActivities : nullptr);
  root = eventparts::NodeRef(gameObject(), "root");
  SceneObject* top = root.get();
  tasksItem = eventparts::NodeRef(top, "Bg/Tasks/Item");
  headItem = eventparts::NodeRef(top, "Bg/MainPage/BottomPanel/Right/Btns/item");
  addTeamerObj = eventparts::NodeRef(top, "Bg/MainPage/BottomPanel/Right/Btns/Add");
  rewardBtn = eventparts::NodeRef(top, "Bg/MainPage/MiddlePanel/Reward");
  teamText = eventparts::NodeRef(top, "Bg/MainPage/BottomPanel/Right/Text");
  Show(tasksItem.get(), false);
  Show(headItem.get(), false);
  const int32_t id = activityId;
  // The red-point checks capture the id and this lookup instead of the window or its record, so
  // they do not depend on either staying alive. The controller is fetched anew on each check and
  // may be null.
  auto registry = [] {
    NDCActivity* now = eventparts::Activities();
    return now ? &now->dynamicActivities : nullptr;
  };

  // Tabs: the main one, then one per goal group.
  SceneObject* mainTab = Child(top, "Bg/Left/Btn_1");
  SceneObject* tabTemplate = Child(top, "Bg/Left/BtnItem");
  Show(tabTemplate, false);
  if (mainTab) {
    btn_tabs.emplace_back(mainTab);
    // The main page already exists in the layout. Mapping it here keeps SwitchTab from trying to
    // build a task page for this tab.
    tabToContentDic[mainTab] = eventparts::NodeRef(top, "Bg/MainPage");
  }
  const size_t groups = activity ? activity->config.GoalGroups.size() : 0;
  for (size_t i = 0; i < groups && tabTemplate; ++i) {
    SceneObject* tab = Clone(tabTemplate, false, true);
    // SwitchTab turns this name back into the group index, so it must stay a plain number.
    tab->SetName(std::to_string(i));
    const std::string& name = activity->config.GoalGroups[i].Name;
    SetLabel(Child(tab, "Text"), name);
    SetLabel(Child(tab, "Off/Text"), name);
    btn_tabs.emplace_back(tab);
    const int32_t index = static_cast<int32_t>(i);
    // The dot is checked per group: the index is captured by value, giving each tab its own answer
    // to the same event.
    CarveTie(tab, {GlobalEvent_Type::百万钻石_任务目标能领取}, [id, index, registry] {
      return Model::CarveDiamondActivity::GetOtherTaskMidOrRed(id, index, registry());
    });
  }
  for (const auto& tab : btn_tabs) {
    SceneObject* node = tab.get();
    eventparts::OnTap(this, node, [this, node] { SwitchTab(node); }, UIType::Tab);
  }

  eventparts::OnTap(
      this, rewardBtn.get(), [this] { GetDiamond(); }, UIType::Other);
  SceneObject* rule = Child(top, "Bg/MainPage/MiddlePanel/Rule");
  SetLabel(Child(rule, "Text"), eventparts::TextOf(kRuleText));
  eventparts::OnTap(
      this, rule, [this] { ClickRule(); }, UIType::Other);

  SceneObject* groupTemplate = Child(top, "Bg/MainPage/BottomPanel/Left/Btns/item");
  Show(groupTemplate, false);
  // Cells are added in GoalGroups order, one per group, so a position in goalGroupObjs is also the
  // group's index. UpdatePageGroupData and UpdateMillionDiamondGroupTaken rely on that match.
  for (size_t i = 0; i < groups && groupTemplate; ++i) {
    SceneObject* cell = Clone(groupTemplate, false, true);
    cell->SetName(std::to_string(i));
    const auto& group = activity->config.GoalGroups[i];
    SetLabel(Child(cell, "Name"), group.Name);
    if (auto* icon = Child(cell, "Icon") ? Child(cell, "Icon")->GetComponent<engine::RawImage>() : nullptr)
      ChangeRawImageByUrl(group.Icon, icon);
    goalGroupObjs.emplace_back(cell);
    const int32_t index = static_cast<int32_t>(i);
    eventparts::OnTap(
        this, cell, [this, index] { ClickTaskGroupReward(index); }, UIType::Other);
  }
  eventparts::OnTap(
      this, addTeamerObj.get(), [this] { ClickAddTTeamer(); }, UIType::Other);

  // Each name in kCarveViews has a Receive binding below. A new event needs an entry in both
  // places, and OnDestroy removes the views by the same game object.
  if (controller)
    for (std::string_view view : kCarveViews) controller->AddView(std::string(view), gameObject());
  Receive(NDCActivity::kUpdateCarveTeamMem, &WinCarveDiamond::UpdateCarveTeamMem);
  Receive(NDCActivity::kRecTeamMemCountChanged_Notify, &WinCarveDiamond::RecTeamMemCountChanged_Notify);
  Receive(NDCActivity::kUpdateMillionDiamondGroupTaken, &WinCarveDiamond::UpdateMillionDiamondGroupTaken);
  Receive(NDCActivity::kRecSubmitActivityTask, &WinCarveDiamond::RecSubmitActivityTask);
  Receive(NDCActivity::kActivityTaskStateChange, &WinCarveDiamond::ActivityTaskStateChange);
  Receive(NDCActivity::kRecRateChanged_Notify, &WinCarveDiamond::RecRateChanged_Notify);
  Receive(NDCActivity::kDynamicGlobalStateChange, &WinCarveDiamond::DynamicGlobalStateChange);
  Receive(NDCActivity::kRecTakenDiamondRepsonse, &WinCarveDiamond::RecTakenDiamondRepsonse);

  // Groups and rate can be drawn at once from the record. The team is drawn only when the member
  // list requested further down arrives.
  UpdatePageGroupData();
  UpdateDiamondRate();
  if (activity)
    SetLabel(Child(top, "Bg/MainPage/MiddlePanel/Time"),
             Localization::StrFormat(kPeriodText, eventparts::StampText(activity->startTime),
                                     eventparts::StampText(activity->endTime)));
  eventparts::OnTap(
      this, Child(top, "Bg/Btn_Close"), [this] { Close(); }, UIType::Other);
  // Sent after the Receive calls, so the handler for the answer is already bound.
  if (activity) activity->SendGetTeamMemInfo();
  CarveTie(mainTab, {GlobalEvent_Type::百万钻石_群组目标能领取},
           [id, registry] { return Model::CarveDiamondActivity::GetSurveyOrRed(id, registry()); });
}

void WinCarveDiamond::OnDestroy() {
  // Shakes act on this window's icons, so they end before the base class tears the window down.
  shakes.StopAll();
  if (NDCActivity* controller = eventparts::Activities()) controller->RemoveView(gameObject());
  MainWin::OnDestroy();
}

// --- Handlers ---

void WinCarveDiamond::UpdateCarveTeamMem(const Pb::DynamicActivity_MillionDiamond_GetTeamInfo_Response& response) {
  if (!activity) return;
  // The answer carries the whole team, so it replaces the stored list instead of adding to it.
  activity->TeamMem.assign(response.mems().begin(), response.mems().end());
  DrawTeam();
}

// Head k shows member k, and existing heads are reused. Going from three members to two rewrites
// the first two heads and hides the third, which is shown again if the team grows.
void WinCarveDiamond::DrawTeam() {
  if (!activity) return;
  const auto& members = activity->TeamMem;
  SceneObject* templ = headItem.get();
  for (size_t k = 0; k < members.size(); ++k) {
    SceneObject* head = k < teamHeads.size() ? teamHeads[k].get() : nullptr;
    if (!head && templ) {
      head = Clone(templ, false, true);
      teamHeads.emplace_back(head);
      // The tap is bound once per head, but the head may later show someone else. It therefore
      // reads the role id from the node's name when tapped, and the Ref covers a node that is gone
      // by then.
      eventparts::OnTap(
          this, head,
          [this, node = engine::Ref<SceneObject>(head)] {
            if (SceneObject* h = node.get()) OnSeeUserInfo(std::stoll(h->name()));
          },
          UIType::Other);
    }
    // A null head here means there is no template to clone, so later members could not get one
    // either.
    if (!head) break;
    head->SetActive(true);
    // This name is the source of the role id for the tap above and must remain a parsable number.
    head->SetName(std::to_string(members[k].user().roleid()));
    if (auto* icon = Child(head, "Icon") ? Child(head, "Icon")->GetComponent<engine::Image>() : nullptr)
      ChangeSpriteSync(kIconBundle, std::to_string(members[k].user().icon()), icon);
  }
  for (size_t k = members.size(); k < teamHeads.size(); ++k) Show(teamHeads[k].get(), false);
  if (SceneObject* add = addTeamerObj.get()) {
    // The add button shows only while there is room: with a maximum of 5 it is visible at 4
    // members and hidden at 5. It is moved to the end because new heads are created after it.
    add->SetActive(static_cast<int32_t>(members.size()) < activity->config.MaxTeamMemCount);
    add->SetAsLastSibling();
  }
  SetLabel(teamText.get(), Localization::StrFormat(kTeamText, static_cast<int32_t>(members.size())));
}

// The notice brings no member data, so the list is requested again and DrawTeam runs when
// UpdateCarveTeamMem gets the answer.
void WinCarveDiamond::RecTeamMemCountChanged_Notify() {
  if (activity) activity->SendGetTeamMemInfo();
}

void WinCarveDiamond::UpdateMillionDiamondGroupTaken(
    const Pb::DynamicActivity_MillionDiamond_TakeGroupBonuse_Response& response) {
  if (!activity || response.activityid() != activityId) return;
  const int32_t index = response.conindex();
  // The index comes from the response, so it is checked before use. goalGroupObjs never has more
  // cells than the groups it was built from, so this one check also covers the GoalGroups access
  // below.
  if (index < 0 || index >= static_cast<int32_t>(goalGroupObjs.size())) return;
  SceneObject* cell = goalGroupObjs[static_cast<size_t>(index)].get();
  Show(Child(cell, "Open"), true);
  Show(Child(cell, "RedPoint"), false);
  shakes.Stop(Child(cell, "Icon"));
  const auto reward = activity->GetRewardById(activity->config.GoalGroups[static_cast<size_t>(index)].AwardId);
  if (!reward) return;
  std::vector<std::pair<int32_t, int64_t>> items;
  // The second and third values of an entry form the pair for the reward display: {1, 8, 50}
  // becomes {8, 50}. Shorter entries are skipped, as they have no third value to read.
  for (const auto& entry : reward->props_id)
    if (entry.size() >= 3) items.emplace_back(entry[1], entry[2]);
  ShowReward(items);
}

void WinCarveDiamond::RecSubmitActivityTask(const Pb::DynamicActivity_SubmitTask_Response& response) {
  if (response.activityid() != activityId) return;
  ShowReward(ExtendPB::ToOrderedPairs(response.items()));
}

void WinCarveDiamond::ActivityTaskStateChange(int32_t changed) {
  if (changed != activityId) return;
  // One task's change can alter both its own cell and the completed count of its group, so both
  // drawings are refreshed.
  UpdateTaskState();
  UpdatePageGroupData();
}

void WinCarveDiamond::RecRateChanged_Notify(int32_t changed) {
  if (changed == activityId) UpdateDiamondRate();
}

// The rate button's shake depends on the activity having reached its End state, so a state change
// redraws it even if the rate is the same.
void WinCarveDiamond::DynamicGlobalStateChange() { UpdateDiamondRate(); }

void WinCarveDiamond::RecTakenDiamondRepsonse(const Pb::DynamicActivity_MillionDiamond_TakeDiamond_Response& response) {
  if (!activity || response.activityid() != activityId) return;
  // The taken flag is read from the record and is not set here. The reward is shown from the
  // response either way.
  if (activity->isTakenDiamond) {
    Show(Child(rewardBtn.get(), "IsGet"), true);
    shakes.Stop(Child(rewardBtn.get(), "Icon"));
  }
  ShowReward({{2, response.diamond()}});
}

void WinCarveDiamond::ShowReward(const std::vector<std::pair<int32_t, int64_t>>& items) {
  // An empty list is dropped here, so callers need not check before calling.
  if (items.empty()) return;
  if (RewardManager* rewards = RewardManager::Instance()) rewards->SetReward(items);
}

// --- Drawing ---

void WinCarveDiamond::UpdatePageGroupData() {
  if (!activity) return;
  const auto& groups = activity->config.GoalGroups;
  // Bounded by both lists, because there are no cells when the group template was missing.
  for (size_t i = 0; i < groups.size() && i < goalGroupObjs.size(); ++i) {
    SceneObject* cell = goalGroupObjs[i].get();
    if (!cell) continue;
    const auto& group = groups[i];
    // The dot starts hidden and comes back only for a group that is complete but not yet taken.
    // With 3 needed, 2 done gives a red "2" over 3 and no dot; 3 done gives a green "3", a dot and
    // a shaking icon until the reward is taken.
    Show(Child(cell, "RedPoint"), false);
    const bool complete = activity->GroupComplete(group);
    SetLabel(Child(cell, "Info"), Qz::Format(complete ? "<color=#06F137>{0}</color>/{1}" : "<color=#FF1A1A>{0}</color>/{1}",
                                             group.complateCount, group.AtLeastCount));
    SceneObject* icon = Child(cell, "Icon");
    if (complete && group.isGet) {
      shakes.Stop(icon);
    } else if (complete) {
      shakes.Start(icon, kGroupShakeSeconds, kGroupShakeStrength, false);
      Show(Child(cell, "RedPoint"), true);
    }
    Show(Child(cell, "Open"), group.isGet);
  }
}

void WinCarveDiamond::UpdateDiamondRate() {
  if (!activity) return;
  SceneObject* button = rewardBtn.get();
  SetLabel(Child(button, "Rate"), Localization::StrFormat(kRateText, CarveRate(activity->teamRealRate)));
  // Shaking needs all three: the activity ended, the diamonds not taken, and a rate above zero. It
  // is stopped in RecTakenDiamondRepsonse once the record says they are taken, or when the window
  // is destroyed.
  if (activity->state == Model::DynamicActivity::State::End && !activity->isTakenDiamond && activity->teamRealRate > 0)
    shakes.Start(Child(button, "Icon"), kGroupShakeSeconds, kGroupShakeStrength, false);
  Show(Child(button, "IsGet"), activity->isTakenDiamond);
}

void WinCarveDiamond::SwitchTab(engine::SceneObject* selected) {
  if (!selected) return;
  // A task page is built the first time its tab is chosen and reused afterwards. A build that
  // returns null is not stored, so the next tap tries again.
  if (!tabToContentDic.count(selected) && activity) {
    const int32_t index = CarveIndexOf(selected);
    if (index >= 0 && index < static_cast<int32_t>(activity->config.GoalGroups.size()))
      if (SceneObject* page = InitGroupTasks(index)) tabToContentDic[selected] = engine::Ref<SceneObject>(page);
  }
  for (const auto& tab : btn_tabs) Show(Child(tab.get(), "Off"), tab.get() == selected);
  // Shows the page mapped to the chosen tab and hides the others, including the main page.
  for (const auto& [tab, page] : tabToContentDic) Show(page.get(), tab == selected);
}

void WinCarveDiamond::WriteGroupTitle(engine::SceneObject* page, int32_t index) {
  if (!activity || index < 0 || index >= static_cast<int32_t>(activity->config.GoalGroups.size())) return;
  const auto& group = activity->config.GoalGroups[static_cast<size_t>(index)];
  // The numbers passed are the group's task count, the count needed, the count done, and the count
  // needed again. Five tasks with 3 needed and 2 done pass 5, 3, 2, 3.
  SetLabel(Child(page, "title"), Localization::StrFormat(kPageTitleText, static_cast<int32_t>(group.TaskGoals.size()),
                                                         group.AtLeastCount, group.complateCount, group.AtLeastCount));
}

// The caller must pass a valid group index, as SwitchTab does: the loop over the goals uses it
// without a check of its own.
engine::SceneObject* WinCarveDiamond::InitGroupTasks(int32_t index) {
  SceneObject* templ = tasksItem.get();
  if (!templ || !activity) return nullptr;
  SceneObject* page = Clone(templ, false, true);
  page->SetName(std::to_string(index));
  // Written directly because the page is not in tabToContentDic yet, so the title pass in
  // UpdateTaskState does not reach it.
  WriteGroupTitle(page, index);
  SceneObject* cellTemplate = Child(page, "Scroll View/Viewport/Content/item");
  Show(cellTemplate, false);
  // Four runs, each in the group's order: can be submitted, in progress
  // here, in progress elsewhere, done.
  std::vector<int32_t> runs[4];
  std::vector<int32_t> seen;
  for (const auto& goal : activity->config.GoalGroups[static_cast<size_t>(index)].TaskGoals) {
    if (!activity->GetTaskById(goal.TaskId)) continue;
    // A task listed twice in the group gets one cell. taskObjDic keeps one cell per task id, so a
    // second would push the first out of later refreshes.
    if (std::find(seen.begin(), seen.end(), goal.TaskId) != seen.end()) continue;
    const auto task = activity->taskManager.GetTask(goal.TaskId);
    if (!task) continue;
    int run = -1;
    switch (task->TaskState) {
      case Task::任务可提交: run = 0; break;
      case Task::任务进行中: {
        auto info = TaskGotoPath::BeginTask(task);
        // Without path information the task counts as in progress here. UpdateTaskState applies
        // the same test to choose between the "Go" button and the state picture.
        run = info && info->TaskIsNeedGoToPash(task) ? 2 : 1;
        break;
      }
      case Task::任务已完成: run = 3; break;
      default: break;
    }
    // Tasks in any other state get no cell.
    if (run < 0) continue;
    seen.push_back(goal.TaskId);
    runs[run].push_back(goal.TaskId);
  }
  // Goals A (in progress here), B (done) and C (can be submitted) come out as C, A, B. This order
  // is set when the page is built; later refreshes change what a cell shows, not its place.
  for (const auto& run : runs)
    for (int32_t taskId : run) CreatTaskCell(cellTemplate, taskId);
  // The new cells are already in taskObjDic, so this call sets their buttons and texts before the
  // page is shown.
  UpdateTaskState();
  page->SetActive(true);
  return page;
}

// Fills in only what does not change with progress: icon, name, taps and rewards. The description,
// the buttons and the state picture are left to UpdateTaskState, which finds the cell through
// taskObjDic.
void WinCarveDiamond::CreatTaskCell(engine::SceneObject* cellTemplate, int32_t taskId) {
  const auto row = activity ? activity->GetTaskById(taskId) : nullptr;
  if (!cellTemplate || !row) return;
  SceneObject* cell = Clone(cellTemplate, false, true);
  cell->SetName(std::to_string(taskId));
  taskObjDic[taskId] = engine::Ref<SceneObject>(cell);
  if (auto* icon = Child(cell, "IconBg/Icon") ? Child(cell, "IconBg/Icon")->GetComponent<engine::RawImage>() : nullptr)
    ChangeRawImageByUrl(row->icon, icon);
  SetLabel(Child(cell, "TaskName"), row->name());
  eventparts::OnTap(
      this, Child(cell, "Get"), [this, taskId] { ClickGetReward(taskId); }, UIType::Other);
  eventparts::OnTap(
      this, Child(cell, "Go"), [this, taskId] { ClickGoTask(taskId); }, UIType::Other);
  if (const auto reward = activity->GetRewardById(row->task_reward)) {
    SceneObject* itemTemplate = Child(cell, "Reward/goods/Item");
    Show(itemTemplate, false);
    for (const auto& entry : reward->props_id) {
      // The third value is required here too, and the second one names the item node.
      if (!itemTemplate || entry.size() < 3) continue;
      SceneObject* item = Clone(itemTemplate, false, true);
      std::vector<int32_t> values(entry.begin(), entry.end());
      if (auto* data = item->AddComponent<PropRewardData>()) data->InitPropData(values, this);
      item->SetName(std::to_string(entry[1]));
    }
  }
}

// Redraws the cells of the pages built so far, then their titles. For each cell the two buttons
// and the state picture are hidden first, and at most one of them is shown again, so nothing is
// left over from the previous state.
void WinCarveDiamond::UpdateTaskState() {
  if (!activity) return;
  const double now = eventparts::Now();
  for (const auto& [taskId, ref] : taskObjDic) {
    SceneObject* cell = ref.get();
    const auto task = activity->taskManager.GetTask(taskId);
    if (!cell || !task) continue;
    SceneObject* get = Child(cell, "Get");
    SceneObject* go = Child(cell, "Go");
    SceneObject* state = Child(cell, "State");
    Show(get, false);
    Show(go, false);
    Show(state, false);
    auto* stateImage = state ? state->GetComponent<engine::Image>() : nullptr;
    auto showState = [&](const std::string& bundle, const char* sprite) {
      Show(state, true);
      if (stateImage) ChangeSpriteSync(bundle, sprite, stateImage);
    };
    // Done or ready: the last simple target's row, with its first
    // condition's last number.
    auto doneTip = [&] {
      // A finished task shows its goal rather than a running count: a last target whose first
      // condition is {4, 20} puts 20 into the tip. If any part is missing, the description keeps
      // its old text.
      const auto& targets = task->AllSimpleTargetList;
      const Config::TaskLimit* row = targets.empty() || !targets.back() ? nullptr : targets.back()->taskLimit.get();
      if (!row || row->limit_condit.size() == 0 || row->limit_condit[0].size() == 0) return;
      SetLabel(Child(cell, "Desc"), CarveTargetTip(row, row->limit_condit[0][row->limit_condit[0].size() - 1]));
    };
    switch (task->TaskState) {
      case Task::任务已完成:
        showState(Localization::GetLangBundle(), "activity_Receive");
        doneTip();
        break;
      case Task::任务可提交:
        Show(get, true);
        doneTip();
        break;
      case Task::任务进行中: {
        // Its result is not used here; it runs before CurrTaskParallelTargetList is read, and that
        // order should be kept.
        task->GetProcessTarget();
        if (!task->CurrTaskParallelTargetList.empty()) {
          // Only the first parallel target is described, with its current Num instead of the goal
          // that doneTip uses.
          const auto& target = task->CurrTaskParallelTargetList.front();
          if (target && target->taskLimit) SetLabel(Child(cell, "Desc"), CarveTargetTip(target->taskLimit.get(), target->Num));
        }
        // The period is tested before the path, so no "Go" button appears outside it. A time
        // exactly equal to startTime or endTime still counts as inside.
        if (now < static_cast<double>(activity->startTime)) {
          showState("activity_ui", "btn_weikaiqi");
        } else if (now > static_cast<double>(activity->endTime)) {
          showState("activity_ui", "btn_yiguoqi");
        } else {
          auto info = TaskGotoPath::BeginTask(task);
          if (info && info->TaskIsNeedGoToPash(task))
            Show(go, true);
          else
            showState("activity_ui", "btn_task_blue_1");
        }
        break;
      }
      default: break;
    }
  }
  // The main page is in this map as well, but its name gives -1, so only numbered task pages get a
  // title.
  for (const auto& [tab, page] : tabToContentDic)
    if (SceneObject* node = page.get(); node && CarveIndexOf(node) >= 0) WriteGroupTitle(node, CarveIndexOf(node));
}

// --- Buttons ---

void WinCarveDiamond::GetDiamond() {
  if (!activity || activity->isTakenDiamond) return;
  // Claiming opens at endTime itself; one second earlier only shows the tip. Nothing is marked as
  // taken here, as the answer arrives in RecTakenDiamondRepsonse.
  if (eventparts::Now() < static_cast<double>(activity->endTime)) {
    eventparts::Tip(kNotEndedText, 3);
    return;
  }
  activity->SendGetMillionDiamond();
}

void WinCarveDiamond::ClickRule() {
  // The first tap finds the panel, fills in its text and binds the tap that hides it; later taps
  // just toggle it. If the panel is not found, ruleObj stays empty and the next tap searches
  // again.
  if (!ruleObj) {
    ruleObj = eventparts::NodeRef(root.get(), "Bg/MainPage/Rule");
    SceneObject* rule = ruleObj.get();
    if (!rule) return;
    SetLabel(Child(rule, "Content"), activity ? activity->config.Desc : std::string());
    rule->SetActive(true);
    eventparts::OnTap(
        this, rule, [this] { Show(ruleObj.get(), false); }, UIType::Other);
    return;
  }
  if (SceneObject* rule = ruleObj.get()) rule->SetActive(!rule->activeSelf());
}

// A tap has three outcomes: a tip if the reward was taken, a preview of the reward if the group is
// incomplete, and a request if it can be claimed.
void WinCarveDiamond::ClickTaskGroupReward(int32_t index) {
  if (!activity || index < 0 || index >= static_cast<int32_t>(activity->config.GoalGroups.size())) return;
  const auto& group = activity->config.GoalGroups[static_cast<size_t>(index)];
  if (group.isGet) {
    eventparts::Tip(kTakenText, 5);
    return;
  }
  if (!activity->GroupComplete(group)) {
    if (WindowManager* manager = eventparts::Windows())
      if (auto reward = activity->GetRewardById(group.AwardId))
        manager->CreateWindow(BundlePath::explore_ui, MainWinFile::BaoxiangDetail, "WinRewardDetail")
            ->SetParam(std::any(std::shared_ptr<Config::Game_Reward>(reward)))
            .SetShowCoverBack(true)
            .Open();
    return;
  }
  // The cell is redrawn only by the response, whose conindex names the group.
  activity->SendGetGroupReward(index);
}

void WinCarveDiamond::ClickAddTTeamer() {
  if (!activity) return;
  // A full team is not checked here, because DrawTeam hides the button in that case.
  if (eventparts::Now() > static_cast<double>(activity->endTime)) {
    eventparts::Tip(kEndedText, 3);
    return;
  }
  if (WindowManager* manager = eventparts::Windows())
    manager->CreateWindow(BundlePath::social_ui, MainWinFile::WinInviteFriend, WinInviteFriend::kClassName)
        ->SetParam(std::any(activity))
        .SetShowCoverBack(false)
        .Open();
}

void WinCarveDiamond::OnSeeUserInfo(int64_t roleId) {
  WindowManager* manager = eventparts::Windows();
  if (!manager) return;
  // The player's own head opens a different window from a teammate's. If the own user is not set,
  // the head is treated as a teammate's.
  if (Model::User::Me && Model::User::Me->ID == roleId) {
    manager->CreateWindow(BundlePath::userinfo_ui, MainWinFile::UserInfo, "WinUserInfo")->SetShowCoverBack(true).Open();
    return;
  }
  manager->CreateWindow(BundlePath::userinfo_ui, MainWinFile::UserSocialInfor, "WinSocialPanel")
      ->SetParam(std::any(roleId))
      .SetShowCoverBack(false)
      .Open();
}

void WinCarveDiamond::ClickGetReward(int32_t taskId) {
  if (NDCActivity* controller = eventparts::Activities()) controller->SendSubmitActivityTask(activityId, taskId);
  // The cell moves to the end of its list right after sending, without waiting for the answer. Its
  // button and picture change only when UpdateTaskState runs.
  if (const auto found = taskObjDic.find(taskId); found != taskObjDic.end())
    if (SceneObject* cell = found->second.get()) cell->SetAsLastSibling();
}

void WinCarveDiamond::ClickGoTask(int32_t taskId) {
  if (activity)
    if (const auto task = activity->taskManager.GetTask(taskId))
      if (auto info = TaskGotoPath::BeginTask(task)) info->GoToTask();
  // Closes even if no task or path was found. It comes last because the steps above still use the
  // window's activity.
  Close();
}
