/*
 * Shows one activity's details from its table row and the player's progress on its task. OnInit
 * keeps the row that Start and UpdatPanel read, so the parameter has to arrive before Start runs.
 * Start finds the nodes and wires the taps, then UpdatPanel writes the labels and has ShowReward
 * clone a cell for each usable reward entry. rewardDic links a cell to its entry, which lets
 * OnReward turn a tap into the item's window.
 */
#include "activity/schedule/WinActivityReward.h"

#include <utility>

#include "activity/schedule/ActivityItem.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/AnyParam.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "items/RewardCells.h"
#include "model/Task.h"
#include "model/TaskManager.h"
#include "model/TaskStates.h"
#include "model/User.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "tables/ActivityTables.h"
#include "tables/ItemTables.h"
#include "tables/TaskTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace {

using engine::SceneObject;
using templateparts::SetLabel;

// Falls back to the id itself, so a text without a translation shows its key instead of an empty
// label.
std::string TextOf(const std::string& id) { return Localization::GetString(id).value_or(id); }


}  // namespace

void WinActivityReward::OnInit(std::any param) {
  // A parameter of another type, or an empty Ref, leaves both members unset. UpdatPanel then
  // returns at once and OnJoin only closes.
  if (auto* row = engine::ParamCast<engine::Ref<ActivityItem>>(&param); row && *row) {
    activityItem = *row;
    activityOverview = activityItem->activityOverview;
  }
  // The move comes last because row points into param.
  MainWin::OnInit(std::move(param));
}

void WinActivityReward::Start() {
  MainWin::Start();
  SceneObject* root = gameObject();
  // Parents are looked up before their children, since the later lookups start from Top, Center,
  // Bottom and RewardContent.
  Top = templateparts::NodeRef(root, "bg/Top");
  Center = templateparts::NodeRef(root, "bg/Center");
  Bottom = templateparts::NodeRef(root, "bg/Bottom");
  Join = templateparts::NodeRef(root, "bg/Join");
  TopBord = templateparts::NodeRef(Top.get(), "Icon");
  TopIcon = templateparts::NodeRef(Top.get(), "Icon/Image");
  TopTitle = templateparts::NodeRef(Top.get(), "Title");
  Times = templateparts::NodeRef(Top.get(), "Times");
  Huoyue = templateparts::NodeRef(Top.get(), "Huoyue");
  ActivityTime = templateparts::NodeRef(Center.get(), "Time");
  Condition = templateparts::NodeRef(Center.get(), "Condition");
  Describe = templateparts::NodeRef(Center.get(), "Describe");
  BottomDescribe = templateparts::NodeRef(Bottom.get(), "Describe");
  RewardContent = templateparts::NodeRef(Bottom.get(), "RewardList/ViewPort/Content");
  RewardTemplate = templateparts::NodeRef(RewardContent.get(), "RewardItem");
  const engine::Ref<WinActivityReward> self(this);
  if (Join)
    AddEventCallBack(Join.get(), engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, [this](engine::PointerEventData&) { OnJoin(); }), UIType::Other);
  AddEventCallBack(root, engine::EventTriggerType::PointerClick,
                   UIPointerCallback(self, [this](engine::PointerEventData&) { Close(); }), UIType::Other);
  UpdatPanel();
  if (activityOverview && TopIcon)
    ChangeSpriteAsync(kIconBundle, activityOverview->pic_path, TopIcon->GetComponent<engine::Image>());
}

void WinActivityReward::UpdatPanel() {
  if (!activityOverview) return;
  const Config::ActivityOverview& row = *activityOverview;
  // n is the number of times that count and d the times done. With d = 2, n = 5 and 10 active
  // points, Times gets 2 and 5 and Huoyue gets 20 and 50. The casts widen before multiplying, so
  // the products cannot overflow 32 bits.
  const int32_t n = GetTaskTime(row.taskid);
  const int32_t d = GetCompleteCount(row.taskid);
  SetLabel(TopTitle.get(), TextOf(row.name));
  SetTimesAndHuoyue(Times.get(), d, n, TextOf("-300005"));
  SetTimesAndHuoyue(Huoyue.get(), static_cast<int64_t>(d) * row.active_point,
                    static_cast<int64_t>(n) * row.active_point, TextOf("-300006"));
  SetLabel(ActivityTime.get(), Localization::StrFormat("-300011", GetActivityTime(row)));
  SetLabel(Condition.get(), Localization::StrFormat("-300012", row.limit));
  SetLabel(Describe.get(), Localization::StrFormat("-300013", TextOf(row.info)));
  // ShowReward only adds cells and clears none, so this method is meant to run once per window; a
  // second call would append the list again.
  for (const auto& entry : row.reward_Show) ShowReward(std::vector<int32_t>(entry.begin(), entry.end()));
}

void WinActivityReward::SetTimesAndHuoyue(SceneObject* text, int64_t countReal, int64_t countAll,
                                          const std::string& desc) {
  SetLabel(text, ActivityItem::CountText(desc, countReal, countAll));
}

int32_t WinActivityReward::GetTaskTime(int32_t id) { return ActivityItem::TaskTimesCounting(id, &IsCanSplit); }

bool WinActivityReward::IsCanSplit(int32_t ch) {
  switch (ch) {
    case 13: case 14: case 15: case 16: case 19: case 20: case 21: case 24: case 27: case 28: case 29: case 91:
    case 92:
      return true;
    default:
      return false;
  }
}

// Gives 0 while the user, the task manager or the task is absent. A finished task reports the full
// GetTaskTime count without looking at its target state, so it reads as 5 of 5 rather than as
// whatever the last target holds.
int32_t WinActivityReward::GetCompleteCount(int32_t taskID) {
  const auto& me = Model::User::Me;
  Model::Task* task = me && me->m_TaskManager ? me->m_TaskManager->GetTask(taskID) : nullptr;
  if (!task) return 0;
  if (task->TaskState == Model::Task::任务已完成) return GetTaskTime(taskID);
  return task->m_TaskTargetState ? GetCount(*task->m_TaskTargetState) : 0;
}

// A type above Simple_COUNT is a composite: the search goes down into its first child in progress
// and takes that child's count, or its own Num when no child is in progress. A simple target
// counts only while in progress. Children of which the first is done and the second is in progress
// with Num 3 give 3.
int32_t WinActivityReward::GetCount(const Model::TaskTargetState& taskTarget) {
  if (taskTarget.type > Model::TaskTargetState::Simple_COUNT) {
    for (const auto& child : taskTarget.ChildTaskTargetList)
      if (child && child->state == Model::TaskTargetState::进行中) return GetCount(*child);
    return taskTarget.Num;
  }
  return taskTarget.state == Model::TaskTargetState::进行中 ? taskTarget.Num : 0;
}

// Days {1, 3} without hours give "每周", the two day names joined by "，", then "全天". An empty week
// leaves out the "每周" part, so the text holds the hours alone.
std::string WinActivityReward::GetActivityTime(const Config::ActivityOverview& row) {
  std::string text;
  if (!row.week.empty()) {
    text = "每周";
    for (size_t i = 0; i < row.week.size(); ++i) {
      if (i > 0) text += "，";
      text += Config::ActivityOverview::GetWeek(row.week[i]);
    }
  }
  if (row.time.empty()) return text + "全天";
  ActivityItem::AppendTimeRanges(text, row, "\u3000");
  return text;
}

// Builds the label sprite's name: type 3 gives "icon_tip_3", which ShowReward loads from the
// language bundle.
std::string WinActivityReward::GetRewardDesc(int32_t type) { return Qz::Format("icon_tip_{0}", type); }

// GR[1] is the item id and GR[2] an optional label kind. Entries with fewer than two numbers, or
// with an item the table lacks, get no cell.
void WinActivityReward::ShowReward(const std::vector<int32_t>& GR) {
  SceneObject* templ = RewardTemplate.get();
  SceneObject* content = RewardContent.get();
  if (!templ || !content || GR.size() < 2) return;
  const auto item = Config::PropData::GetItem(GR[1]);
  if (!item) return;
  SceneObject* cell = engine::Instantiate(templ, content);
  cell->SetActive(true);
  cell->SetName(std::to_string(item->prop_id));
  SceneObject* icon = cell->Find("Bord/Icon");
  SceneObject* frame = cell->Find("Bord");
  // The icon loads on Main, the frame on the window.
  ItemCell::LoadSprite(nullptr, ItemCell::kIconBundle, item->prop_icon,
                       icon ? icon->GetComponent<engine::Image>() : nullptr, item->prop_name());
  ItemCell::LoadSprite(this, ItemCell::kFrameBundle, ItemCell::FrameName(item->prop_quality),
                       frame ? frame->GetComponent<engine::Image>() : nullptr, item->prop_name());
  if (SceneObject* tag = cell->Find("Bord/Type")) {
    // A missing third number counts as 0, and 0 hides the label node.
    const int32_t kind = GR.size() > 2 ? GR[2] : 0;
    tag->SetActive(kind != 0);
    if (kind != 0)
      ChangeSpriteAsync(Localization::GetLangBundle(), GetRewardDesc(kind), tag->GetComponent<engine::Image>());
  }
  const engine::Ref<WinActivityReward> self(this);
  const engine::Ref<SceneObject> target(cell);
  AddEventCallBack(cell, engine::EventTriggerType::PointerClick,
                   UIPointerCallback(self, [this, target](engine::PointerEventData&) { OnReward(target.get()); }),
                   UIType::Other);
  // The map owns a copy of the entry. Its key is used for lookup only and is not dereferenced.
  rewardDic[cell] = GR;
}

void WinActivityReward::OnReward(SceneObject* cell) {
  auto it = rewardDic.find(cell);
  if (it == rewardDic.end()) return;
  const std::vector<int32_t>& entry = it->second;
  // entry[0] and entry[1] exist because ShowReward stores no entry shorter than two.
  std::vector<int32_t> param{entry[1]};
  // A pet's entry carries the pet's three values after its id.
  if (entry[0] == ItemCell::kPetEntryKind) {
    // Indices 4 to 6 are read, hence at least seven numbers: {kind, 501, 1, 0, 7, 8, 9} passes
    // {501, 7, 8, 9}. A shorter pet entry is logged and the window opens with the id alone.
    if (entry.size() >= 7) {
      param = {entry[1], entry[4], entry[5], entry[6]};
    } else {
      Qz::Logger::LogErrorFormat("WinActivityReward: 宠物奖励 {0} 缺少参数", entry[1]);
    }
  }
  if (WindowManager* windows = WindowManager::Instance().get())
    windows->CreateWindow(BundlePath::getway_ui, MainWinFile::GetWay, "WinGetWay")
        ->SetShowCoverBack(true)
        .SetParam(std::any(std::move(param)))
        .Open();
}

void WinActivityReward::OnJoin() {
  // The row may be gone by the time of the tap; the panel closes either way.
  if (ActivityItem* row = activityItem.get()) row->OnSelect();
  Close();
}
