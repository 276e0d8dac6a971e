/*
 * Builds the activity centre once in Start and afterwards only redraws it. Rows are cloned in
 * sorted order, and SelectPage and SelectFilter merely switch them on or off. Points and chest
 * states are read afresh from the user's daily task data whenever UpdatePanel runs, which happens
 * at the start, on every daily notice and on every chest answer. A click on a chest sends a
 * request, shows a tip or opens a preview, but changes nothing on screen itself. Nodes must be
 * looked up before faces, rows and buttons are built, and rows must exist before a page is
 * selected.
 */
#include "activity/schedule/WinActivity.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "activity/schedule/ActivityItem.h"
#include "engine/core/AnyParam.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "home/WinHome.h"
#include "items/RewardManager.h"
#include "model/TaskManager.h"
#include "model/TaskStates.h"
#include "net/GlobalEvent.h"
#include "ui/redpoint/RPPListener.h"
#include "model/User.h"
#include "net/NetDataControllerManager.h"
#include "protocol/task/NDCTask.h"
#include "protocol/task/task.pb.h"
#include "tables/ActivityTables.h"
#include "tables/ItemTables.h"
#include "tables/RewardTables.h"
#include "tables/TaskRingTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace win_activity_detail {

using engine::SceneObject;
using templateparts::SetLabel;
using templateparts::Show;

// The daily notices the window redraws on (its receiver takes none of them).
constexpr std::string_view kDailyNotices[] = {
    NDCTask::kRecTaskDailyVitalityChanged.name, NDCTask::kRecTaskDailyStateChanged.name,
    NDCTask::kRecTaskDailyDayGoalChanged.name, NDCTask::kRecTaskDailyWeekGoalChanged.name};

// Null until there is a user with daily task data. The pointer is borrowed from the user, so fetch
// it again for each use and do not store it.
const Model::TaskDailyState* Daily() {
  const auto& me = Model::User::Me;
  return me ? me->m_TaskDailyStateData.get() : nullptr;
}

// A goal the data does not list reads as 0, the state of a chest not yet reached.
int32_t GoalState(const std::map<int32_t, int32_t>& goals, int n) {
  const auto found = goals.find(n);
  return found == goals.end() ? 0 : found->second;
}

// The first concrete item of a reward row: nested groups (kind 3) are
// followed to their first entry. Guard: eight levels at most, as a row that
// names itself would loop for ever.
const Config::Array<int32_t>* FirstItem(const std::shared_ptr<Config::Game_Reward>& reward) {
  // Example: a first entry {3, 12} leads on to reward row 12; if that row starts with {1, 50, 2},
  // this entry is the result. It points into the row's own storage, so the row must stay alive
  // while the result is used.
  auto row = reward;
  for (int depth = 0; row && depth < 8; ++depth) {
    // An empty row ends the search without an item.
    if (row->props_id.empty()) return nullptr;
    const auto& entry = row->props_id[0];
    if (entry.size() >= 2 && entry[0] == 3) {
      row = Config::Game_Reward::GetGameReward(entry[1]);
      continue;
    }
    return &entry;
  }
  // Reached when a nested id has no row or when eight levels were not enough.
  return nullptr;
}

// Draws a chest from one reward entry: element 1 is the item id and element 2 the count. When the
// item table lacks the id, countOnMissingItem decides whether the count is still written (weekly
// chests) or the chest is left as it is (daily chests).
void ChestFace(SceneObject* chest, const std::shared_ptr<Config::Game_Reward>& reward, engine::Component* owner,
               bool countOnMissingItem) {
  if (!chest) return;
  const Config::Array<int32_t>* entry = FirstItem(reward);
  // Elements 1 and 2 are read below, so a shorter entry is dropped here.
  if (!entry || entry->size() < 3) return;
  const auto item = Config::PropData::GetItem((*entry)[1]);
  if (!item && !countOnMissingItem) return;
  if (item) {
    if (SceneObject* frame = chest->Find("Off"))
      WinBase::ChangeSpriteAsync("prop_quality", "p_" + std::to_string(item->prop_quality),
                                 frame->GetComponent<engine::Image>(), owner, false, false);
    if (SceneObject* icon = chest->Find("Off/Icon"))
      WinBase::ChangeSpriteAsync("prop_icon", item->prop_icon, icon->GetComponent<engine::Image>(), owner, false, false);
  }
  SetLabel(chest->Find("Off/Count"), std::to_string((*entry)[2]));
}

// Guard: a maximum of 0 (or no table row) reads as 1.
float SliderMax(int32_t vitality) { return vitality > 0 ? static_cast<float>(vitality) : 1.0f; }

// Sets the value without notifying, so a redraw does not fire the slider's change callbacks.
void SetSlider(SceneObject* node, float value) {
  if (auto* slider = node ? node->GetComponent<engine::Slider>() : nullptr) slider->SetValueWithoutNotify(value);
}

// Switches one tab between its selected and plain look. Everything is set in both directions, so
// the call can be repeated and needs no knowledge of the former state.
void TabLook(SceneObject* tab, bool selected) {
  if (!tab) return;
  Show(tab->Find("Background/Checkmark"), selected);
  Show(tab->Find("Label/ON"), selected);
  Show(tab->Find("Label/OFF"), !selected);
  SceneObject* label = tab->Find("Label");
  if (!label) return;
  if (auto* text = label->GetComponent<engine::Text>())
    text->SetColor(selected ? engine::Color::white() : engine::Color32(0, 82, 159, 255).ToColor());
  // The two outlines are told apart only by their order on the label: the first and the second
  // component get different colours. Fewer than two is allowed.
  std::vector<engine::Outline*> outlines = label->GetComponents<engine::Outline>();
  const engine::Color first = selected ? engine::Color32(150, 89, 48, 255).ToColor() : engine::Color::white();
  const engine::Color second = selected ? engine::Color::white() : engine::Color32(189, 189, 189, 255).ToColor();
  if (!outlines.empty()) outlines[0]->SetEffectColor(first);
  if (outlines.size() > 1) outlines[1]->SetEffectColor(second);
}

}  // namespace win_activity_detail

using namespace win_activity_detail;

// --- Rows and pages ---

std::vector<std::shared_ptr<Config::ActivityOverview>> WinActivity::OrderedRows() {
  std::vector<std::shared_ptr<Config::ActivityOverview>> rows;
  for (const auto& [id, row] : Config::ActivityOverview::ActivityConfigDic)
    if (row) rows.push_back(row);
  // Puts rows with more points first. The split into groups below appends in this order, so it
  // also holds inside each group.
  for (size_t j = 0; j < rows.size(); ++j)
    for (size_t k = j + 1; k < rows.size(); ++k)
      if (ActivityItem::GetAllHuoyue(*rows[j]) < ActivityItem::GetAllHuoyue(*rows[k])) std::swap(rows[j], rows[k]);
  // Without a user the level is 0, so an unfinished row with a limit above 0 counts as locked.
  const int32_t level = Model::User::Me ? Model::User::Me->Lv() : 0;
  std::vector<std::shared_ptr<Config::ActivityOverview>> groups[4];
  for (const auto& row : rows) {
    // Done is tested before the level: a finished row whose limit is above the player's level
    // lands in group 2, not 3. Only rows that are neither done nor locked are split by main type.
    const bool done = Config::ActivityOverview::IsComplete(row->taskid);
    if (done)
      groups[2].push_back(row);
    else if (level < row->limit)
      groups[3].push_back(row);
    else
      groups[row->main_type == "2" ? 1 : 0].push_back(row);
  }
  std::vector<std::shared_ptr<Config::ActivityOverview>> ordered;
  // The group index is the order on screen: 0 open, 1 time-limited, 2 done, 3 locked.
  for (auto& group : groups) ordered.insert(ordered.end(), group.begin(), group.end());
  return ordered;
}

bool WinActivity::RowShown(const Config::ActivityOverview& row, int page, int32_t filter) {
  // Filter 0 lets every row pass; another number must be among the row's select_type values.
  const bool passes =
      filter == 0 || std::find(row.select_type.begin(), row.select_type.end(), filter) != row.select_type.end();
  if (!passes) return false;
  // Page 0 lists all main types, while the other pages compare their number as text: page 2 shows
  // the rows whose main_type is "2".
  return page == 0 || row.main_type == std::to_string(page);
}

int32_t WinActivity::DailyState(int n) {
  const Model::TaskDailyState* daily = Daily();
  // Missing data reads as 0, so a click on a daily chest then opens its preview and sends no
  // request.
  return daily ? GoalState(daily->DayGoalStateDic, n) : 0;
}

int32_t WinActivity::WeekState(int n) {
  const Model::TaskDailyState* daily = Daily();
  return daily ? GoalState(daily->WeekGoalStateDic, n) : 0;
}

// --- Life ---

void WinActivity::OnInit(std::any param) {
  // The page is expected as an int32_t at the front of a list: a list starting with 2 opens the
  // time-limited tab. A parameter of another shape leaves activityType as it was.
  if (const auto* list = engine::ParamCast<std::vector<std::any>>(&param))
    if (!list->empty())
      if (const auto* page = engine::ParamCast<int32_t>(&list->front()))
        activityType = static_cast<ActivityType>(*page);
  // Guard: a page outside the four reads as the first.
  if (activityType < Richang || activityType > Ziyuanzhaohui) activityType = Richang;
}

engine::SceneObject* WinActivity::Node(const std::string& path) const { return gameObject()->Find(path); }

void WinActivity::Start() {
  MainWin::Start();
  _NDCTask = engine::Ref<NDCTask>(
      dynamic_cast<NDCTask*>(NetDataControllerManager::Singleton().GetModel(NDCType::NDCTask)));
  if (SceneObject* bg = Node("bg")) SetCaptureScreenBg(bg->GetComponent<engine::Image>());
  content_ = templateparts::NodeRef(gameObject(), "ActivityRoot/Bg/TopRight/DailyPanel/ViewPort/Content");
  emptyText_ = templateparts::NodeRef(gameObject(), "ActivityRoot/Bg/TopRight/DailyPanel/ViewPort/Text");
  // Looked up below content_, so content_ has to be set first.
  rowTemplate_ = templateparts::NodeRef(content_.get(), "TaskItem");
  // The template is only a source for copies and stays hidden; SelectPage decides which copies
  // show.
  Show(rowTemplate_.get(), false);
  for (int n = 1; n <= kDailyChests; ++n)
    baoxiangs[n - 1] = templateparts::NodeRef(gameObject(), "ActivityRoot/Bg/Top/huoyuejiangli/Baoxiang/" + std::to_string(n));
  for (int n = 1; n <= kWeeklyChests; ++n)
    weekBaoxiangs[n - 1] =
        templateparts::NodeRef(gameObject(), "ActivityRoot/Bg/WeekAward/huoyuejiangli/Baoxiang/" + std::to_string(n));
  // From here the order matters: faces and chest clicks use the chest references set above, and
  // SelectPage works on the items that BuildRows creates. currentPage_ is still -1, so this first
  // SelectPage is not taken for a repeat.
  BuildChestFaces();
  BuildRows();
  WireButtons();
  SelectPage(activityType);
  UpdatePanel();
  // AddView enters this window's object with the task controller for each notice, and RemoveView
  // in OnDestroy takes it out again. A name added here also needs its Receive below to reach a
  // method.
  if (NDCTask* task = _NDCTask.get()) {
    task->AddView(NDCTask::kRecTaskTakeDailyDayGoalBouns, gameObject());
    task->AddView(NDCTask::kRecTaskTakeDailyWeekGoalBonus, gameObject());
    for (std::string_view name : kDailyNotices) task->AddView(std::string(name), gameObject());
  }
  AddRedPoints();
  Receive(NDCTask::kRecTaskTakeDailyDayGoalBouns, &WinActivity::RecTaskTakeDailyDayGoalBouns);
  Receive(NDCTask::kRecTaskTakeDailyWeekGoalBonus, &WinActivity::RecTaskTakeDailyWeekGoalBonus);
  for (std::string_view name : kDailyNotices) Receive(std::string(name), &WinActivity::RecDailyNotice);
  IsInitialize = true;
}

void WinActivity::OnDestroy() {
  // The controller may already be gone at this point, so the reference is checked before use.
  if (NDCTask* task = _NDCTask.get()) task->RemoveView(gameObject());
  for (auto& tween : dailyShakes_) StopShake(tween);
  for (auto& tween : weekShakes_) StopShake(tween);
  MainWin::OnDestroy();
}

void WinActivity::Close() { MainWin::Close(); }

// Gives each tab and each daily chest a listener that asks the task data whether its red point
// shows; weekly chests get none. The checks capture only a function pointer or a number and look
// the user up on each call, so they hold no pointer to this window.
void WinActivity::AddRedPoints() {
  using Check = bool (Model::TaskManager::*)() const;
  // Indexed together with kTabNames, so both lists must keep the same order.
  static constexpr Check kTabChecks[4] = {&Model::TaskManager::AnyRPRichangShow_Inner,
                                          &Model::TaskManager::AnyRPTeamShow_Inner,
                                          &Model::TaskManager::AnyRPXianshiShow_Inner,
                                          &Model::TaskManager::AnyRPZiyuanzhaohuiShow_Inner};
  for (int t = 0; t < 4; ++t) {
    SceneObject* tab = Node(std::string("ActivityRoot/Bg/Left/ToggleGroup/") + kTabNames[t]);
    if (!tab) continue;
    auto* listener = tab->GetComponent<RPP::RPPListener>();
    // A listener already on the node is reused, so a tab does not end up with two.
    if (!listener) listener = tab->AddComponent<RPP::RPPListener>();
    const Check check = kTabChecks[t];
    listener->RegRPPEvents({GlobalEvent_Type::任务_完成}, [check] {
      const auto& me = Model::User::Me;
      return me && me->m_TaskManager && ((*me->m_TaskManager).*check)();
    });
    // Called once by hand, so the red point need not wait for the first event.
    listener->OnUpdateEvent();
  }
  for (int n = 1; n <= kDailyChests; ++n) {
    SceneObject* chest = baoxiangs[n - 1].get();
    if (!chest) continue;
    auto* listener = chest->GetComponent<RPP::RPPListener>();
    if (!listener) listener = chest->AddComponent<RPP::RPPListener>();
    // n is captured by value; a reference to the loop variable would be dangling when the event
    // comes.
    listener->RegRPPEvents({GlobalEvent_Type::活动_宝箱_可领取}, [n] {
      const Model::TaskDailyState* daily = Daily();
      return daily && daily->RPDailyBaoxiangCanGet(n);
    });
    listener->OnUpdateEvent();
  }
}

void WinActivity::BuildChestFaces() {
  for (int n = 1; n <= kDailyChests; ++n) {
    const auto bonus = Config::TaskDailyBonus::GetTaskDailyBonus(n);
    // The last argument is the one difference from the weekly loop: a daily chest with an unknown
    // item keeps its existing face.
    if (bonus) ChestFace(baoxiangs[n - 1].get(), Config::Game_Reward::GetGameReward(bonus->award), this, false);
  }
  for (int n = 1; n <= kWeeklyChests; ++n) {
    const auto bonus = Config::TaskDailyWeekBonus::GetTaskDailyWeekBonus(n);
    if (bonus) ChestFace(weekBaoxiangs[n - 1].get(), Config::Game_Reward::GetGameReward(bonus->award), this, true);
  }
}

void WinActivity::BuildRows() {
  SceneObject* templ = rowTemplate_.get();
  // Without a template there is nothing to clone and the list stays empty.
  if (!templ) return;
  for (const auto& row : OrderedRows()) {
    SceneObject* copy = Clone(templ, false, true);
    if (!copy) continue;
    // The row id becomes the object's name, and GetThisActivityToGuide finds the row by it.
    copy->SetName(std::to_string(row->id));
    auto* item = copy->AddComponent<ActivityItem>();
    // SelectPage skips items without a table row, so this must be set for the row to take part in
    // paging.
    item->activityOverview = row;
    // Both lists receive the same items; paging and the guide lookup read activityItems.
    activityItems.emplace_back(item);
    activityDaily.emplace_back(item);
  }
}

void WinActivity::WireButtons() {
  const engine::Ref<WinActivity> self(this);
  // Wraps an action without arguments as a pointer click bound to this window's handle. The
  // actions capture this, and their t, n or number by value, because they run long after the loops
  // have ended.
  auto click = [&](SceneObject* node, std::function<void()> action, UIType kind) {
    AddEventCallBack(node, engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, [action = std::move(action)](engine::PointerEventData&) { action(); }),
                     kind);
  };
  for (int t = 0; t < 4; ++t)
    click(
        Node(std::string("ActivityRoot/Bg/Left/ToggleGroup/") + kTabNames[t]), [this, t] { SelectPage(t); },
        UIType::Other);
  if (SceneObject* filters = Node("ActivityRoot/Bg/TopRight/SmallType")) {
    for (int i = 0; i < filters->childCount(); ++i) {
      SceneObject* toggle = filters->GetChild(i);
      // Stored before the name is parsed, so an unbound toggle still has its checkmark updated by
      // SelectFilter.
      temptoggle.emplace_back(toggle);
      int32_t number = 0;
      // Guard: a toggle whose name is no number would throw; it is left
      // unbound.
      try {
        // The toggle's name is its filter number. Use plain digits: "01" would select filter 1,
        // but SelectFilter compares the name with "1" and would not check it.
        number = std::stoi(toggle->name());
      } catch (const std::exception&) {
        continue;
      }
      click(
          toggle, [this, number] { SelectFilter(number); }, UIType::Other);
    }
  }
  for (int n = 1; n <= kDailyChests; ++n)
    click(
        baoxiangs[n - 1].get(), [this, n] { ClickDailyChest(n); }, UIType::Other);
  for (int n = 1; n <= kWeeklyChests; ++n)
    click(
        weekBaoxiangs[n - 1].get(), [this, n] { ClickWeekChest(n); }, UIType::Other);
  click(
      Node("ActivityRoot/Bg/Week"), [this] { ClickWeek(); }, UIType::Other);
  click(
      Node("ActivityRoot/Bg/Title/Close"), [this] { ClickClose(); }, UIType::Other);
  // The filter in force starts checked.
  SelectFilter(CurrentSmallType);
}

// Redraws the checkmarks on every call, but the rows only when the filter really changed and a
// page is already open. The call at the end of WireButtons therefore only sets the checkmarks.
void WinActivity::SelectFilter(int32_t filter) {
  const bool changed = filter != CurrentSmallType;
  CurrentSmallType = filter;
  for (const auto& toggle : temptoggle)
    if (SceneObject* node = toggle.get()) Show(node->Find("Background/Checkmark"), node->name() == std::to_string(filter));
  if (changed && currentPage_ >= 0) {
    const int page = currentPage_;
    // SelectPage returns early for the current page, so the page is cleared first to force the
    // rows through the new filter.
    currentPage_ = -1;
    SelectPage(page);
  }
}

// Ignores a page outside 0 to 3 and the page already open. Otherwise it records the page, redraws
// the tabs and sets each row's visibility from RowShown; no rows are created or destroyed.
void WinActivity::SelectPage(int page) {
  if (page < 0 || page > 3 || page == currentPage_) return;
  currentPage_ = page;
  activityType = static_cast<ActivityType>(page);
  CurrentMenue = templateparts::NodeRef(gameObject(), std::string("ActivityRoot/Bg/Left/ToggleGroup/") + kTabNames[page]);
  ShowTabLook(page);
  bool any = false;
  for (const auto& item : activityItems) {
    ActivityItem* row = item.get();
    if (!row || !row->activityOverview) continue;
    const bool shown = RowShown(*row->activityOverview, page, CurrentSmallType);
    row->gameObject()->SetActive(shown);
    any = any || shown;
  }
  // The empty text shows exactly when no row passed both page and filter.
  Show(emptyText_.get(), !any);
}

void WinActivity::ShowTabLook(int page) {
  for (int t = 0; t < 4; ++t) TabLook(Node(std::string("ActivityRoot/Bg/Left/ToggleGroup/") + kTabNames[t]), t == page);
}

// --- Points and chests ---

void WinActivity::Shake(engine::SceneObject* chest, engine::Tweener& tween) {
  // An active shake is left alone, so repeated redraws do not stack a second tween on the same
  // chest.
  if (!chest || tween.IsActive()) return;
  // Shakes along x only, three seconds a round; -1 loops it without end, so it runs until
  // StopShake kills it.
  tween = engine::DOShakePosition(chest, 3, engine::Vector3{15, 0, 0}, 10, 90, false, true).SetLoops(-1);
}

void WinActivity::StopShake(engine::Tweener& tween) {
  if (tween.IsActive()) tween.Kill();
  // The handle is emptied as well, so that IsActive reads false and Shake can start anew.
  tween = engine::Tweener();
}

// The range test comes before the array access, so an n outside the chests gives false.
bool WinActivity::DailyShaking(int n) const { return n >= 1 && n <= kDailyChests && dailyShakes_[n - 1].IsActive(); }
bool WinActivity::WeekShaking(int n) const { return n >= 1 && n <= kWeeklyChests && weekShakes_[n - 1].IsActive(); }

// Redraws points, sliders and chests from the current data; missing data counts as 0 points. It
// can be called at any time after Start has looked up the nodes.
void WinActivity::UpdatePanel() {
  const Model::TaskDailyState* daily = Daily();
  const int32_t vitality = daily ? daily->Vitality : 0;
  const int32_t week = daily ? daily->WeekVitality : 0;
  const auto& dayRows = Config::TaskDailyBonus::TaskDailyBonusConfigDic;
  const auto& weekRows = Config::TaskDailyWeekBonus::TaskDailyWeekBonusConfigDic;
  // The row count serves as the id of the top row, so ids must run from 1 without gaps and the
  // last row must carry the highest points.
  const auto dayTop = Config::TaskDailyBonus::GetTaskDailyBonus(static_cast<int32_t>(dayRows.Count()));
  const auto weekTop = Config::TaskDailyWeekBonus::GetTaskDailyWeekBonus(static_cast<int32_t>(weekRows.Count()));
  SetLabel(Node("ActivityRoot/Bg/Top/HuoyueCount/Huoyuedu"), std::to_string(vitality));
  // SliderMax returns a float, so this is no integer division: 60 points against a top row of 150
  // give 0.4.
  SetSlider(Node("ActivityRoot/Bg/Top/huoyuejiangli/Slider"), vitality / SliderMax(dayTop ? dayTop->vitality : 0));
  SetLabel(Node("ActivityRoot/Bg/WeekAward/HuoyueCount/Huoyuedu"), std::to_string(week));
  SetSlider(Node("ActivityRoot/Bg/WeekAward/huoyuejiangli/Slider"), week / SliderMax(weekTop ? weekTop->vitality : 0));

  for (int n = 1; n <= kWeeklyChests; ++n) {
    SceneObject* chest = weekBaoxiangs[n - 1].get();
    StopShake(weekShakes_[n - 1]);
    Show(chest ? chest->Find("Open") : nullptr, true);
    // With 700 weekly points chest 1 (500) is reached and chest 2 (1000) is not.
    const bool reached = week >= kWeekThresholds[n - 1];
    if (!reached) {
      Show(chest ? chest->Find("Open") : nullptr, false);
      continue;
    }
    // State 2 means taken: the chest is shown open and rests. Any other state of a reached chest
    // makes it shake.
    const bool taken = WeekState(n) == 2;
    Show(chest ? chest->Find("Open") : nullptr, taken);
    if (!taken) Shake(chest, weekShakes_[n - 1]);
  }
  for (int n = 1; n <= kDailyChests; ++n) {
    SceneObject* chest = baoxiangs[n - 1].get();
    SceneObject* open = chest ? chest->Find("Open") : nullptr;
    Show(chest ? chest->Find("Off") : nullptr, true);
    // Chest n needs 30 times n points: 65 points reach chests 1 (30) and 2 (60), but not chest 3
    // (90).
    if (vitality < kDailyStep * n) {
      Show(open, false);
      continue;
    }
    // Stopped first on every redraw, so a chest that has just been taken comes to rest; one still
    // to take starts again below.
    StopShake(dailyShakes_[n - 1]);
    const bool taken = DailyState(n) == 2;
    Show(open, taken);
    if (!taken) Shake(chest, dailyShakes_[n - 1]);
  }
}

void WinActivity::OpenPreview(const std::shared_ptr<Config::Game_Reward>& reward) {
  WindowManager* windows = WindowManager::Instance().get();
  if (!windows || !reward) return;
  auto info = windows->CreateWindow(BundlePath::explore_ui, MainWinFile::BaoxiangDetail, "WinRewardDetail");
  if (!info) return;
  // The reward row travels as a shared_ptr inside std::any, so the receiver has to cast to exactly
  // that type.
  info->SetShowCoverBack(true).SetParam(std::any(reward));
  info->Open();
}

// The goal state alone decides here, not the points: 2 shows the tip, 1 asks the server for the
// reward, and anything else opens the preview.
void WinActivity::ClickDailyChest(int n) {
  const int32_t state = DailyState(n);
  if (state == 2) return templateparts::Tip(kDailyTakenTip, 5);
  if (state == 1) {
    Pb::Task_TakeDailyDayGoalBouns request;
    request.set_goalid(n);
    NDCTask::SendTaskTakeDailyDayGoalBouns(request);
    return;
  }
  const auto bonus = Config::TaskDailyBonus::GetTaskDailyBonus(n);
  if (bonus) OpenPreview(Config::Game_Reward::GetGameReward(bonus->award));
}

// Unlike the daily chests, the points are tested first and the state only afterwards. n must be 1
// or 2, as it indexes the thresholds without a check.
void WinActivity::ClickWeekChest(int n) {
  const Model::TaskDailyState* daily = Daily();
  const int32_t week = daily ? daily->WeekVitality : 0;
  if (week < kWeekThresholds[n - 1]) {
    const auto bonus = Config::TaskDailyWeekBonus::GetTaskDailyWeekBonus(n);
    if (bonus) OpenPreview(Config::Game_Reward::GetGameReward(bonus->award));
    return;
  }
  if (WeekState(n) == 2) return templateparts::Tip(kWeekTakenTip, 5);
  Pb::Task_TakeDailyWeekGoalBonus request;
  request.set_goalid(n);
  NDCTask::SendTaskTakeDailyWeekGoalBonus(request);
}

void WinActivity::ClickWeek() {
  WindowManager* windows = WindowManager::Instance().get();
  if (!windows) return;
  if (auto info = windows->CreateWindow(BundlePath::activity_ui, MainWinFile::WeekAward, "ActivityWeekAward")) {
    info->SetShowCoverBack(false);
    info->Open();
  }
}

void WinActivity::ClickClose() {
  // A home window, if there is one, is switched on before this window closes.
  if (WindowManager* windows = WindowManager::Instance().get())
    if (auto* home = windows->GetWindow<WinHome>()) home->ControlHomeActive(true, false);
  Close();
}

// Finds a row by its id and moves it to the top of the list. It does not change page or filter, so
// the row may be hidden; null means no such row.
ActivityItem* WinActivity::GetThisActivityToGuide(int32_t id) {
  for (const auto& item : activityItems) {
    ActivityItem* row = item.get();
    if (!row || row->gameObject()->name() != std::to_string(id)) continue;
    row->gameObject()->SetSiblingIndex(0);
    return row;
  }
  return nullptr;
}

// --- Answers ---

namespace win_activity_detail {
// A template because the daily and weekly answers are separate message types with the same items
// field. Pairs keep the order of the answer, and duplicate keys are not merged.
template <class Response>
RewardManager::Items RewardItems(const Response& response) {
  RewardManager::Items items;
  for (const auto& entry : response.items()) items.emplace_back(entry.key(), entry.value());
  return items;
}
}  // namespace win_activity_detail

void WinActivity::RecTaskTakeDailyDayGoalBouns(std::shared_ptr<Pb::Task_TakeDailyDayGoalBouns_Response> response) {
  // The redraw reads the user's data, not the answer, so the chest shows as taken only if its
  // state there is already 2. An empty answer still redraws but shows no reward.
  UpdatePanel();
  if (response)
    if (RewardManager* rewards = RewardManager::Instance()) rewards->SetReward(RewardItems(*response));
}

void WinActivity::RecTaskTakeDailyWeekGoalBonus(std::shared_ptr<Pb::Task_TakeDailyWeekGoalBonus_Response> response) {
  UpdatePanel();
  if (response)
    if (RewardManager* rewards = RewardManager::Instance()) rewards->SetReward(RewardItems(*response));
}

void WinActivity::RecDailyNotice() { UpdatePanel(); }
