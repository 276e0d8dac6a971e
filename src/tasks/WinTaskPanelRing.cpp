// The task window's ring page: the pick page before the ring is taken, the
// running page (step count, the current task with its condition, the star
// reward, fast completion, star refresh, the full-star button and switch,
// ring tracking) and the finished page, with the reward boxes beside both,
// and the medal line.

#include <algorithm>
#include <string>

#include "actors/Player.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "items/RewardCells.h"
#include "model/Task.h"
#include "model/TaskManager.h"
#include "model/TaskStates.h"
#include "model/User.h"
#include "net/Messenger.h"
#include "net/NetDataControllerManager.h"
#include "protocol/common/NDCAccount.h"
#include "protocol/common/common.pb.h"
#include "protocol/task/NDCTask.h"
#include "protocol/task/task.pb.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "tables/ConstantTables.h"
#include "tables/ItemTables.h"
#include "tables/NpcTables.h"
#include "tables/RewardTables.h"
#include "tables/TaskRingTables.h"
#include "tables/TaskTables.h"
#include "tasks/MissonItem.h"
#include "tasks/RunRewardBoxGrid.h"
#include "tasks/TaskWindowParts.h"
#include "tasks/WinTaskPanel.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "world/MapObjectHooks.h"
#include "world/MapPath.h"

namespace {

using taskparts::Child;
using taskparts::NodeRef;
using taskparts::RoleId;
using taskparts::SetLabel;
using taskparts::Show;

// At this star count DrawStars swaps the refresh buttons for the full mark, and OnClickMaxStar
// answers with a tip instead of sending a refresh.
constexpr int32_t kFullStars = 10;
constexpr float kTipSeconds = 2;
constexpr float kMedalLineSeconds = 1.5f;
// Row of the unlock table whose unlock_limt is the level OnClickJoinRunTask asks for.
constexpr int32_t kRingUnlock = 19;
constexpr int32_t kRingNpcShopType = 2;
// The step count always reads out of 100, whatever the ring's total.
constexpr int32_t kShownTotal = 100;
constexpr const char* kTrackKey = "跑环追踪";
constexpr const char* kMaxStarKey = "跑环满星开关";
// The home screen's auto-fight button, shown while the walk to the ring NPC runs.
constexpr const char* kAutoFightPath = "MasterControl/RightTop/RightGroup/BT_AutoMeetMonster/Automatic";

// The role id leads the key, so two roles on one device keep separate settings: role 1001 and part
// "x" give "1001,x".
std::string PrefKey(const char* part) { return Qz::Format("{0},{1}", RoleId(), part); }

// Null when there is no user or the user has no ring data yet, so callers test the result before
// reading it. The shared pointer keeps the state alive while a caller works with it, even if the
// user's ring data is replaced meanwhile.
std::shared_ptr<Model::TaskRingBaseState> RingBase() {
  Model::User* me = Model::User::Me.get();
  return me && me->m_TaskRingStateData ? me->m_TaskRingStateData->baseState : nullptr;
}

// The row depends on the ring type and the current step, so costs and star awards can change with
// each step. Callers look it up again instead of keeping it, and a step without a row gives null.
Config::Ptr<Config::TaskRing> RingRow(const Model::TaskRingBaseState& base) {
  return Config::TaskRing::FormRingGetTaskRing(base.m_RingType, base.CurrentStep);
}

// The item id travels as a one-element vector inside std::any. any_cast matches the exact type, so
// a reader of this parameter must ask for std::vector<int32_t>, not for a plain int.
void OpenGetWay(int32_t itemId) {
  WindowManager* manager = WindowManager::Instance().get();
  if (!manager) return;
  manager->CreateWindow(BundlePath::getway_ui, MainWinFile::GetWay, "WinGetWay")
      ->SetShowCoverBack(true)
      .SetParam(std::any(std::vector<int32_t>{itemId}))
      .Open();
}

// A missing node, or one without an Image, is skipped quietly, so a prefab lacking the part still
// shows the rest of the page.
void LoadSprite(MainWin& owner, const char* bundle, const std::string& name, engine::SceneObject* node) {
  if (auto* image = node ? node->GetComponent<engine::Image>() : nullptr) owner.ChangeSpriteAsync(bundle, name, image);
}

// The item and count a star reward entry gives: a kind-3 entry names a nested
// reward, whose heaviest entry (the first of equal weights) gives them.
std::pair<int32_t, int64_t> RewardEntry(const Config::Array<int32_t>& entry) {
  // Guard: an entry without item and count gives none, not read out of range.
  if (entry.size() < 3) return {0, 0};
  // Entries read as kind, id, count and, in nested rewards, weight. {1, 5001, 20} gives item 5001
  // with count 20 directly; {3, 70, 1} instead looks up reward 70, and the outer count 1 is not
  // used.
  if (entry[0] != 3) return {entry[1], entry[2]};
  const auto nested = Config::Game_Reward::GetGameReward(entry[1]);
  if (!nested || nested->props_id.empty()) return {0, 0};
  // The sort works on pointers into nested->props_id, which leaves the table row untouched; nested
  // must outlive them, as it does here.
  std::vector<const Config::Array<int32_t>*> order;
  for (const auto& inner : nested->props_id) order.push_back(&inner);
  // Descending by weight, and stable so that equal weights keep table order: weights 30, 50, 50
  // put the second entry first.
  std::stable_sort(order.begin(), order.end(), [](const auto* a, const auto* b) {
    // Guard: an entry without its weight weighs 0 instead of reading out of range.
    return (a->size() > 3 ? (*a)[3] : 0) > (b->size() > 3 ? (*b)[3] : 0);
  });
  // The chosen entry is taken as it stands. Its own kind is not looked at, so nesting is resolved
  // one level deep.
  const auto& first = *order.front();
  // Guard: an entry without item and count gives none, not read out of range.
  return first.size() >= 3 ? std::pair<int32_t, int64_t>{first[1], first[2]} : std::pair<int32_t, int64_t>{0, 0};
}

// Drops the children from index keep onwards. The ring page passes 1 to spare the hidden template
// at index 0, so the template must stay its parent's first child. With four children and keep 1,
// index 1 is removed three times, since the rest move down after each removal; a deferred destroy
// would leave the count unchanged and the loop would not end.
void DestroyFrom(engine::SceneObject* parent, size_t keep) {
  if (!parent) return;
  while (static_cast<size_t>(parent->childCount()) > keep) engine::DestroyImmediate(parent->GetChild(keep));
}

// The copy joins the template's own parent. FindRingParts hides the templates, so a copy starts
// hidden too and has to be switched on here. Null comes back when the template or its parent is
// missing.
engine::SceneObject* CloneShown(engine::SceneObject* tpl, const std::string& name) {
  if (!tpl || !tpl->parent()) return nullptr;
  engine::SceneObject* copy = engine::Instantiate(tpl, tpl->parent());
  copy->SetName(name);
  copy->SetActive(true);
  return copy;
}

}  // namespace

// --- Preferences ---

void WinTaskPanel::SaveIsMaxSatr(bool on) {
  const std::string key = PrefKey(kMaxStarKey);
  engine::PlayerPrefs::DeleteKey(key);
  // Stored as a float, 1 for on and 0 for off; GetIsMaxSatr reads anything above 0 as on.
  engine::PlayerPrefs::SetFloat(key, on ? 1.0f : 0.0f);
}

bool WinTaskPanel::GetIsMaxSatr() {
  const std::string key = PrefKey(kMaxStarKey);
  // A role that has not saved the switch reads as off.
  return engine::PlayerPrefs::HasKey(key) && engine::PlayerPrefs::GetFloat(key) > 0;
}

// --- Parts ---

void WinTaskPanel::FindRingParts() {
  // The paths below follow the prefab's node names, so renaming a node there means changing it
  // here. Several lookups start from a part found just before, which fixes their order.
  engine::SceneObject* run = right_Run.get();
  Right_Run_PickBgTran = NodeRef(run, "begin");
  // Only the English bundle gets this font size; other languages keep the one set in the prefab.
  if (Localization::GetLangBundle() == "localization_english")
    if (auto explain = taskparts::PartRef<engine::Text>(Right_Run_PickBgTran.get(), "mid/Explain/Text"))
      explain->SetFontSize(15);
  Run_ShowReward = NodeRef(Right_Run_PickBgTran.get(), "down/grids");
  Run_ShowReward_grid = NodeRef(Run_ShowReward.get(), "grid");
  // Hidden because it serves as the template CloneShown copies, not as a reward cell itself.
  Show(Run_ShowReward_grid.get(), false);
  Run_Join_Btn = NodeRef(Right_Run_PickBgTran.get(), "down/joinBtn");
  Run_Content = NodeRef(run, "content");
  engine::SceneObject* content = Run_Content.get();
  Run_Finish = NodeRef(content, "finish");
  Show(Run_Finish.get(), false);
  Run_Star_Content = NodeRef(content, "top/quality/starArr_light");
  Run_Task_Reward_Content = NodeRef(content, "down/grids");
  Run_Task_Reward_Clone = NodeRef(content, "down/grids/grid");
  Show(Run_Task_Reward_Clone.get(), false);
  Run_RewardboxContent = NodeRef(content, "left/bg/Scroll View/Viewport/Content");
  Run_rewardBox_clone = NodeRef(Run_RewardboxContent.get(), "item");
  Show(Run_rewardBox_clone.get(), false);
  Run_Explain = taskparts::PartRef<engine::Text>(content, "mid/bg/taskName/Explain");
  medalAddNum = taskparts::PartRef<engine::Text>(content, "top/feats/add");
  // Empty until a medal notice arrives, so no placeholder from the prefab shows.
  if (medalAddNum) medalAddNum->SetText("");
  // The switch begins off, in step with the toggle that BindRingButtons also sets off.
  isMaxStarStop = false;
  // Starting point for briefShowMedalAddNum: a level above this one counts as a rise.
  lastMedalLv = Model::User::Me ? Model::User::Me->MedalLv : 0;
}

// Needs FindRingParts to have run, since it reads Run_Join_Btn and Run_Content. The running page's
// other buttons are bound in showInitRunSecend.
void WinTaskPanel::BindRingButtons() {
  const engine::Ref<WinTaskPanel> self(this);
  auto bind = [&](engine::SceneObject* button, void (WinTaskPanel::*handler)()) {
    if (!button) return;
    AddEventCallBack(button, engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, [this, handler](engine::PointerEventData&) { (this->*handler)(); }),
                     UIType::CommonButton);
  };
  bind(Run_Join_Btn.get(), &WinTaskPanel::OnClickJoinRunTask);
  engine::SceneObject* content = Run_Content.get();
  if (auto* toggle = taskparts::PartRef<engine::Toggle>(content, "top/schedule/maxStarToggle").get()) {
    // Set without notice and before the listener is added, so this reset doesn't reach
    // OnClickMaxStarToggle and overwrite the role's saved setting.
    toggle->SetIsOnWithoutNotify(false);
    toggle->onValueChanged.AddListener(engine::Delegate<void(bool)>(self, [this](bool on) { OnClickMaxStarToggle(on); }));
  }
  // AddView names this game object as a receiver of the message, and the Receive calls below tie
  // the message to its handler. A new answer needs both halves.
  if (NDCTask* task = NDCTask::Instance()) {
    task->AddView(NDCTask::kRecTaskRefreshRingStar, gameObject());
    task->AddView(NDCTask::kRecTaskFastCompleteRingTask, gameObject());
    task->AddView(NDCTask::kRecRunTaskStateChanged, gameObject());
  }
  if (auto* account = NetDataControllerManager::Singleton().GetModel<NDCAccount>())
    account->AddView(NDCAccount::kOnUserMedalChanged_Notify, gameObject());
  Receive(NDCTask::kRecTaskRefreshRingStar, &WinTaskPanel::RecTaskRefreshRingStar);
  Receive(NDCTask::kRecTaskFastCompleteRingTask, &WinTaskPanel::RecTaskFastCompleteRingTask);
  Receive(NDCTask::kRecRunTaskStateChanged, &WinTaskPanel::RecRunTaskStateChanged);
  Receive(NDCAccount::kOnUserMedalChanged_Notify, &WinTaskPanel::OnUserMedalChanged_Notify);
  // A focus change, such as coming back from the window that tells how to get an item, recounts
  // the cost item through WaitWinRefresh.
  listener_.AddListener<>(WindowManager::kFocusChangedEvent, Messenger::Callback<>(this, &WinTaskPanel::WaitWinRefresh));
}

// --- The three views ---

void WinTaskPanel::InitRuntTaskShow() {
  const auto base = RingBase();
  if (!base) return;
  // A finished ring carries the same "not taken" state as one never begun, so the steps tell them
  // apart and this test must come before the pick page's. 100 of 100 steps is finished; 0 of 100
  // goes on to the pick page. The TotalStep > 0 part keeps 0 of 0 from counting as finished.
  if (base->RunTaskState == Model::TaskRingBaseState::未领取 && base->TotalStep > 0 &&
      base->CurrentStep >= base->TotalStep) {
    Show(Right_Run_PickBgTran.get(), false);
    Show(Run_Content.get(), true);
    ShowRunTaskFinishUI();
    return;
  }
  if (base->RunTaskState == Model::TaskRingBaseState::领取) {
    Show(Right_Run_PickBgTran.get(), false);
    Show(Run_Content.get(), true);
    showInitRunSecend();
    return;
  }
  // Only a ring not taken shows the pick page; any other state leaves the page as it is.
  if (base->RunTaskState != Model::TaskRingBaseState::未领取) return;
  Show(Right_Run_PickBgTran.get(), true);
  Show(Run_Content.get(), false);
  SetLabel(Child(Right_Run_PickBgTran.get(), "top/count/Text"), Qz::Format("<color=#068235>{0}</color>/1", 1));
  // Clears the cells of an earlier call, which would otherwise pile up as this method runs again
  // on ring changes.
  DestroyFrom(Run_ShowReward.get(), 1);
  const auto constants = Config::GameConstant::GetItemDefault();
  if (!constants || constants->RunTask_Reward.empty()) {
    Qz::Logger::LogError("GameConstant配表没有这个数据RunTask_Reward");
    return;
  }
  const engine::Ref<WinTaskPanel> self(this);
  for (int32_t id : constants->RunTask_Reward) {
    const auto item = Config::PropData::GetItem(id);
    engine::SceneObject* cell = CloneShown(Run_ShowReward_grid.get(), std::to_string(id));
    if (!cell || !item) continue;
    LoadSprite(*this, "prop_quality", Qz::Format("p_{0}", item->prop_quality), Child(cell, "quality"));
    LoadSprite(*this, "prop_icon", item->prop_icon, Child(cell, "icon"));
    // Copied out so that the click callback carries a plain id and doesn't depend on the item row.
    const int32_t propId = item->prop_id;
    AddEventCallBack(cell, engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, [propId](engine::PointerEventData&) { OpenGetWay(propId); }),
                     UIType::Other);
  }
}

void WinTaskPanel::ShowRingBoxes() {
  DestroyFrom(Run_RewardboxContent.get(), 1);
  // Boxes take the ids 1 to the table's row count, so the step award ids are expected to run
  // without gaps from 1.
  const size_t boxes = Config::TaskRingStepAward::TaskRingStepAwardConfigDic.Count();
  for (size_t i = 1; i <= boxes; ++i) {
    engine::SceneObject* copy = CloneShown(Run_rewardBox_clone.get(), std::to_string(i));
    if (!copy) return;
    auto* box = copy->GetComponent<RunRewardBoxGrid>();
    // A prefab that already carries the component keeps it; adding without the check would give
    // the box two.
    if (!box) box = copy->AddComponent<RunRewardBoxGrid>();
    // The id is assigned before ShowInit so that it is in place when the box sets itself up.
    box->id = static_cast<int32_t>(i);
    box->ShowInit();
  }
}

void WinTaskPanel::ShowRunTaskFinishUI() {
  const auto base = RingBase();
  SetLabel(Child(Run_Content.get(), "top/schedule/Text"),
           Qz::Format("<color=#fa3637>{0}</color><color=#1c2953>/{1}</color>", base ? base->CurrentStep : 0, kShownTotal));
  ShowRingBoxes();
  Show(Run_Finish.get(), true);
}

void WinTaskPanel::ShowRingCost() {
  // Without ring state or a row for the step, the three cost fields and the label keep their last
  // values.
  const auto base = RingBase();
  const auto ring = base ? RingRow(*base) : nullptr;
  if (!ring) return;
  // Guard: a cost the row lacks reads 0 instead of out of range.
  itemData = ring->fastCompleteCost.size() > 1 ? ring->fastCompleteCost[1] : 0;
  // The cost row reads as kind, item, count: {1, 5001, 3} gives itemData 5001 and needNum 3.
  needNum = ring->fastCompleteCost.size() > 2 ? ring->fastCompleteCost[2] : 0;
  // These fields outlive the call: OnClickFinsihRunTask decides from haveNum and needNum, and the
  // cost box opens its window for itemData.
  haveNum = Model::User::Me ? Model::User::Me->GetPileItemsCount(itemData) : 0;
  SetLabel(Child(Run_Content.get(), "down/inputBg/Text"),
           Qz::Format(haveNum < needNum ? "<color=#FF0022>{0}</color>/{1}" : "<color=#02be02>{0}</color>/{1}", haveNum,
                      needNum));
}

// Redraws the running page from the ring state, the task and ring tables and the live task. It
// runs again on ring changes, so cells are cleared and callbacks removed before new ones are
// added.
void WinTaskPanel::showInitRunSecend() {
  engine::SceneObject* content = Run_Content.get();
  const auto base = RingBase();
  if (!base) return;
  SetLabel(Child(content, "top/schedule/Text"),
           Qz::Format("<color=#fa3637>{0}</color><color=#1c2953>/{1}</color>", base->CurrentStep, kShownTotal));
  const auto row = Config::Task::GetTask(base->TaskID);
  if (!row) return;
  SetLabel(Child(content, "mid/bg/taskName"), row->name());
  SetLabel(Child(content, "mid/bg/taskName/Text/super"), row->difficulty());
  const auto ring = RingRow(*base);
  const engine::Ref<WinTaskPanel> self(this);
  if (ring) {
    ShowRingCost();
    if (const auto item = Config::PropData::GetItem(itemData))
      LoadSprite(*this, "prop_icon", item->prop_icon, Child(content, "down/inputBg/zuanshi"));
    if (engine::SceneObject* input = Child(content, "down/inputBg")) {
      // Without this, each redraw would add one more callback and a single click would open
      // several windows.
      RemoveAllEventCallBack(input, engine::EventTriggerType::PointerClick);
      // The lambda reads itemData at the click, not now, so it follows a later ShowRingCost.
      AddEventCallBack(input, engine::EventTriggerType::PointerClick,
                       UIPointerCallback(self, [this](engine::PointerEventData&) { OpenGetWay(itemData); }),
                       UIType::Other);
    }
  }
  DestroyFrom(Run_Task_Reward_Content.get(), 1);
  // Guard: a star without its reward row shows no reward instead of reading out of range.
  if (ring && base->CurrentStar >= 1 && base->CurrentStar <= static_cast<int32_t>(ring->awards.size())) {
    // Stars count from 1 and awards from 0, so 3 stars take awards[2].
    if (const auto reward = Config::Game_Reward::GetGameReward(ring->awards[base->CurrentStar - 1])) {
      for (const auto& entry : reward->props_id) {
        const auto [item, count] = RewardEntry(entry);
        engine::SceneObject* cell = CloneShown(Run_Task_Reward_Clone.get(), std::to_string(reward->reward_id));
        if (!cell) break;
        auto* grid = cell->GetComponent<ShowRewardGridData>();
        if (!grid) grid = cell->AddComponent<ShowRewardGridData>();
        grid->game_prop_id = item;
        grid->ActualNum = count;
      }
    }
  }
  ShowRingBoxes();
  isTrackRunTask = Model::TaskManager::GetTrackRunTask(RoleId());
  if (auto* toggle = taskparts::PartRef<engine::Toggle>(content, "mid/bg/Toggle").get()) {
    // Set without notice, so drawing the saved state does not save it again. The old listeners go
    // before the new one is added, or one click would call OnClickTrackRunTask once per redraw.
    toggle->SetIsOnWithoutNotify(isTrackRunTask);
    toggle->onValueChanged.RemoveAllListeners();
    toggle->onValueChanged.AddListener(engine::Delegate<void(bool)>(self, [this](bool on) { OnClickTrackRunTask(on); }));
  }
  // The row above is the task's table data; this is the player's running copy, which holds the
  // state and the target counts.
  Model::TaskManager* tasks = taskparts::Tasks();
  Model::Task* task = tasks ? tasks->GetTask(base->TaskID) : nullptr;
  if (!task) return;
  if (task->TaskState == Model::Task::任务进行中 && !task->CurrTaskParallelTargetList.empty() &&
      task->CurrTaskParallelTargetList.front() && task->CurrTaskParallelTargetList.front()->taskLimit) {
    // The conditions come from the first target's limit, while progress is matched by position:
    // condition 1 pairs limit_tips[1] with targets[1]->Num.
    const auto& limit = *task->CurrTaskParallelTargetList.front()->taskLimit;
    for (size_t j = 0; j < limit.limit_condit.size(); ++j) {
      // Guard: a condition without its tip or target reads empty and 0 instead of out of range.
      const std::string tip = j < limit.limit_tips.size() ? limit.limit_tips[j] : std::string();
      const auto& targets = task->CurrTaskParallelTargetList;
      const int64_t num = j < targets.size() && targets[j] ? targets[j]->Num : 0;
      if (Run_Explain) Run_Explain->SetText(MissonItem::SplitText(tip, num));
    }
  }
  // The running page's buttons take no click kind of their own.
  auto bindOnce = [&](const char* path, void (WinTaskPanel::*handler)()) {
    engine::SceneObject* button = Child(content, path);
    if (!button) return;
    RemoveAllEventCallBack(button, engine::EventTriggerType::PointerClick);
    AddEventCallBack(button, engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, [this, handler](engine::PointerEventData&) { (this->*handler)(); }),
                     UIType::Other);
  };
  bindOnce("down/CompleteBtn", &WinTaskPanel::OnClickFinsihRunTask);
  bindOnce("top/schedule/fullStarBtn", &WinTaskPanel::OnClickMaxStar);
  bindOnce("top/left/goldRefBtn", &WinTaskPanel::OnClickGlodRefreshRunTask);
  bindOnce("top/left/DiamondsBtn", &WinTaskPanel::OnClickDiamondsRefreshRunTask);
}

// --- Ring actions ---

void WinTaskPanel::OnClickMaxStarToggle(bool on) {
  // While this is on, OnClickMaxStar sends no refresh and just flips isMaxStop.
  isMaxStarStop = on;
  SaveIsMaxSatr(on);
}

void WinTaskPanel::OnClickFinsihRunTask() {
  // Compares the counts ShowRingCost last stored, not a fresh count, which is why WaitWinRefresh
  // renews them on focus changes. Holding exactly the needed number passes.
  if (haveNum < needNum) {
    OpenGetWay(itemData);
    return;
  }
  // The page is not touched here; RecTaskFastCompleteRingTask redraws it when the answer comes.
  NDCTask::SendTaskFastCompleteRingTask();
}

void WinTaskPanel::OnClickGlodRefreshRunTask() {
  const auto base = RingBase();
  const auto ring = base ? RingRow(*base) : nullptr;
  if (!ring || !Model::User::Me) return;
  // Having exactly the price is enough. The new star count comes back through
  // RecTaskRefreshRingStar.
  if (Model::User::Me->Gold < ring->refreshGold) {
    templateparts::Tip("-300463", kTipSeconds);
    return;
  }
  Pb::Task_RefreshRingStar msg;
  msg.set_refreshtype(Model::TaskRingBaseState::金币);
  NDCTask::SendTaskRefreshRingStar(msg);
}

void WinTaskPanel::OnClickDiamondsRefreshRunTask() {
  const auto base = RingBase();
  const auto ring = base ? RingRow(*base) : nullptr;
  if (!ring || !Model::User::Me) return;
  // Being short of diamonds leads to the recharge prompt, where being short of gold gives a plain
  // tip.
  if (Model::User::Me->Diamond < ring->refreshDiamond) {
    if (WindowManager* manager = WindowManager::Instance().get()) manager->DiamondShortageJumpRecharge();
    return;
  }
  Pb::Task_RefreshRingStar msg;
  msg.set_refreshtype(Model::TaskRingBaseState::钻石);
  NDCTask::SendTaskRefreshRingStar(msg);
}

void WinTaskPanel::OnClickMaxStar() {
  const auto base = RingBase();
  if (!base) return;
  // Tested before the switch, so a full ring gives the tip whether the switch is on or off.
  if (base->CurrentStar >= kFullStars) {
    templateparts::Tip("-300409", kTipSeconds);
    return;
  }
  if (isMaxStarStop) {
    isMaxStop = !isMaxStop;
    return;
  }
  // Gold first; short of it, the tip and then diamonds.
  const auto ring = RingRow(*base);
  if (!ring || !Model::User::Me) return;
  Pb::Task_RefreshRingStar msg;
  // One press sends at most one refresh. With prices of 100 gold and 5 diamonds, a player with 50
  // gold and 8 diamonds sees the tip and then pays in diamonds; with 3 diamonds the tip is
  // followed by the recharge prompt.
  if (Model::User::Me->Gold >= ring->refreshGold) {
    msg.set_refreshtype(Model::TaskRingBaseState::金币);
    NDCTask::SendTaskRefreshRingStar(msg);
    return;
  }
  templateparts::Tip("-300463", kTipSeconds);
  if (Model::User::Me->Diamond >= ring->refreshDiamond) {
    msg.set_refreshtype(Model::TaskRingBaseState::钻石);
    NDCTask::SendTaskRefreshRingStar(msg);
  } else if (WindowManager* manager = WindowManager::Instance().get()) {
    manager->DiamondShortageJumpRecharge();
  }
}

void WinTaskPanel::OnClickTrackRunTask(bool on) {
  isTrackRunTask = on;
  // Kept under the role id as 1 or 0; showInitRunSecend asks TaskManager for it again when it sets
  // the toggle.
  Model::TaskManager::SaveTrackRunTask(RoleId(), on ? 1.0f : 0.0f);
}

void WinTaskPanel::OnClickJoinRunTask() {
  const auto unlock = Config::UnlockPreviewData::GetUnlockPreview(kRingUnlock);
  // A missing unlock row means level 0, which sets no real limit. A missing user is refused like
  // one below the level.
  const int32_t level = unlock ? unlock->unlock_limt : 0;
  if (!Model::User::Me || Model::User::Me->Lv() < level) {
    if (WindowManager* manager = WindowManager::Instance().get())
      manager->ShowTip(Qz::Format(Localization::GetString("-100164").value_or("-100164") + "{0}", level), kTipSeconds,
                       false, false);
    return;
  }
  // The window closes before the walk begins; what follows works on the home screen and the
  // player, not on this panel's parts.
  WinClose();
  if (WindowManager* manager = WindowManager::Instance().get())
    if (MainWin* home = manager->GetWindow("WinHome")) Show(Child(home->gameObject(), kAutoFightPath), true);
  Player* me = MapObjectHooks::Me();
  if (!me) return;
  // The ring NPC is looked up by shop type from the player's nextPos(), and the path then leads to
  // the position returned.
  const engine::Vector3 target = Config::NPCData::GetShopTypeNpc(me->nextPos(), kRingNpcShopType);
  MapPath::CreatePath(target, nullptr)->Go();
}

// --- Answers ---

void WinTaskPanel::RecTaskRefreshRingStar(std::shared_ptr<Pb::Task_RefreshRingStar_Response> response) {
  // An empty answer draws no stars.
  DrawStars(response ? response->star() : 0);
}

void WinTaskPanel::DrawStars(int32_t stars) {
  engine::SceneObject* content = Run_Content.get();
  Show(Child(content, "top/left"), stars != kFullStars);
  Show(Child(content, "top/AlreadyFull"), stars == kFullStars);
  engine::SceneObject* lights = Run_Star_Content.get();
  if (!lights) return;
  // All lights go off first, so a refresh that lowers the count also dims the extra ones. 3 stars
  // then light children 0, 1 and 2.
  for (size_t i = 0; i < static_cast<size_t>(lights->childCount()); ++i) lights->GetChild(i)->SetActive(false);
  // Bounded by the children as well as by stars, so a count above the number of lights cannot
  // reach past the last one.
  for (size_t i = 0; i < static_cast<size_t>(lights->childCount()) && static_cast<int32_t>(i) < stars; ++i)
    lights->GetChild(i)->SetActive(true);
}

// The answer's content is not used: the finish window opens and the page is redrawn from the
// user's ring state.
void WinTaskPanel::RecTaskFastCompleteRingTask(std::shared_ptr<Pb::Task_FastCompleteRingTask_Response>) {
  if (WindowManager* manager = WindowManager::Instance().get())
    manager->CreateWindow(BundlePath::task_ui, MainWinFile::TaskFinish, "WinTaskFinish")->SetShowCoverBack(false).Open();
  InitRuntTaskShow();
}

// Goes through the full choice of view, since a state change can move the ring between the pick,
// running and finished pages.
void WinTaskPanel::RecRunTaskStateChanged() { InitRuntTaskShow(); }

void WinTaskPanel::OnUserMedalChanged_Notify(const Pb::UserMedalChanged_Notify&) {
  // A notice that comes while the window is hidden is dropped and lastMedalLv stays as it was, so
  // a level gained then is announced by the next visible notice.
  if (!gameObject()->activeInHierarchy()) return;
  StartRoutine(briefShowMedalAddNum());
}

engine::Routine WinTaskPanel::briefShowMedalAddNum() {
  Model::User* me = Model::User::Me.get();
  if (me && medalAddNum) {
    // A level rise takes the line in place of the points. lastMedalLv is raised with it, so the
    // next notice at the same level shows points again.
    if (lastMedalLv < me->MedalLv) {
      medalAddNum->SetText(Localization::GetString("-100420").value_or("-100420"));
      lastMedalLv = me->MedalLv;
    } else {
      const auto* account = NetDataControllerManager::Singleton().GetModel<NDCAccount>();
      // The gain is the difference to the account's earlier count: 130 now against 120 before
      // shows "+10". Without the account model the earlier count is taken as 0.
      medalAddNum->SetText(Qz::Format("+{0}", me->Medal - (account ? account->lastMedalcount : 0)));
    }
  }
  co_await engine::WaitForSeconds(kMedalLineSeconds);
  // Checked again because the text may have been destroyed during the wait.
  if (medalAddNum) medalAddNum->SetText("");
}

void WinTaskPanel::WaitWinRefresh() {
  // Focus changes also arrive when no ring data or step row exists; there is then no cost to
  // recount.
  const auto base = RingBase();
  if (!base || !RingRow(*base)) return;
  ShowRingCost();
}
