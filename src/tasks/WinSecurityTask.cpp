/*
 * Runs a task window whose content follows a server-held state object. Start resolves the nodes,
 * subscribes to notices and binds the clicks, then a routine waits for the panel to show before
 * the first drawing. State notices, focus changes and a re-entry into the game go through
 * RedrawOrWait, which either draws at once or polls until the player's list holds the task the
 * state names. Init picks the view, and its panel step restarts a delayed continuation that can
 * press on by itself, while most clicks that lead elsewhere cancel that continuation. Two small
 * companion windows follow at the end.
 */
#include "tasks/WinSecurityTask.h"

#include <string>
#include <tuple>

#include "actors/HomeWindow.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "items/RewardCells.h"
#include "model/Task.h"
#include "model/TaskStates.h"
#include "model/User.h"
#include "net/Messenger.h"
#include "protocol/common/NDCAccount.h"
#include "protocol/ids/TaskIds.h"
#include "protocol/task/NDCTask.h"
#include "protocol/task/task.pb.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "tables/ConstantTables.h"
#include "tables/RechargeTables.h"
#include "tables/RewardTables.h"
#include "tables/TaskRingTables.h"
#include "tasks/TaskWindowParts.h"
#include "tasks/WinTaskExchange.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowManager.h"

namespace {

using taskparts::Child;
using taskparts::NodeRef;
using taskparts::PartRef;
using taskparts::Show;

// False as well when the node is active itself but sits under a hidden parent, so CanAutomaticTask
// acts only on a button that is really on screen.
bool SecurityActive(const engine::Ref<engine::SceneObject>& node) { return node && node->activeInHierarchy(); }

void SetSecurityText(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (label) label->SetText(text);
}

// Takes the column as a member pointer so that both reward lists share one reader. A missing
// constants row gives an empty list, which SecurityEntry then reads as zeros.
std::vector<int32_t> SecurityConstantList(Config::Array<int32_t> Config::GameConstant::*field) {
  auto row = Config::GameConstant::GetItemDefault();
  if (!row) return {};
  const auto& list = (*row).*field;
  return std::vector<int32_t>(list.begin(), list.end());
}

// Guard: an index past the list reads 0 instead of out of range.
int32_t SecurityEntry(const std::vector<int32_t>& list, size_t index) { return list.size() > index ? list[index] : 0; }

}  // namespace

// Node names in the template serve as the button ids, matched exactly and with case. A name
// outside the table gives nullopt, and ShowBtnUI then ignores the click, so renaming a node
// silently disconnects its button.
std::optional<WinSecurityTask::Btn_type> WinSecurityTask::ParseBtnType(std::string_view name) {
  static constexpr std::pair<std::string_view, Btn_type> kNames[] = {
      {"exitBtn", Btn_type::exitBtn},       {"exchangeBtn", Btn_type::exchangeBtn},
      {"buyMedalBtn", Btn_type::buyMedalBtn}, {"ExplainBtn", Btn_type::ExplainBtn},
      {"ReceiveBtn", Btn_type::ReceiveBtn}, {"GotoBtn", Btn_type::GotoBtn},
      {"QuickFinishBtn", Btn_type::QuickFinishBtn}, {"finishBtn", Btn_type::finishBtn},
  };
  for (const auto& [text, type] : kNames)
    if (text == name) return type;
  return std::nullopt;
}

// The exchange window is registered along with this one because OnClick opens it by its class
// name.
void WinSecurityTask::Register() {
  taskparts::RegisterOnce<WinSecurityTask>(kClassName);
  taskparts::RegisterOnce<SecurityBtn>(SecurityBtn::kClassName);
  taskparts::RegisterOnce<SecurityRewardBtns>(SecurityRewardBtns::kClassName);
  WinTaskExchange::Register();
}

// Rounds count from 1, so a state whose Round is greater than this number has finished them all.
int32_t WinSecurityTask::RoundCount() {
  return static_cast<int32_t>(Config::TaskSecurity::TaskSecurityConfigDic.Count());
}

// One tenth of the pool, rounded down, pays the hard rate and the rest pays the easy rate. With
// pool 25, multiple 2, easy 100 and hard 500 the hard part is 2 units, giving {100 * 23 * 2, 500 *
// 2 * 2} = {4600, 2000}. A pool below 10 has no hard part at all.
std::pair<int64_t, int64_t> WinSecurityTask::PoolShares(int64_t pool, int64_t multiple, int64_t easyPerUnit,
                                                        int64_t hardPerUnit) {
  const int64_t hard = pool / 10;
  return {easyPerUnit * (pool - hard) * multiple, hardPerUnit * hard * multiple};
}

// bgRect is resolved here and not in Assignment, since the slide starts now and both Start and
// InitWhenShown read it later.
void WinSecurityTask::Awake() {
  MainWin::Awake();
  bgRect = NodeRef(gameObject(), "bg");
  if (bgRect) DoMoveUI({0, -800}, bgRect.get(), true, 1);
}

void WinSecurityTask::Start() {
  MainWin::Start();
  engine::SceneObject* root = gameObject();
  modelTask = engine::Ref<NDCTask>(NDCTask::Instance());
  if (NDCTask* task = modelTask.get()) {
    task->AddView(NDCTask::kRecTaskSubmitSecurityTask, root);
    task->AddView(NDCTask::kRecTaskSecurityTaskStateChanged, root);
    task->AddView(NDCTask::kRecTaskSecurityExchangePool, root);
    task->AddView(NDCTask::kRecTaskSecurityBuyMedalSuc, root);
    task->AddView(NDCTask::kRecTaskFastCompleteScurityTask, root);
  }
  // These are the same five names given to AddView above, now tied to their member handlers. A new
  // notice needs a line in both lists.
  Receive(NDCTask::kRecTaskSubmitSecurityTask, &WinSecurityTask::RecTaskSubmitSecurityTask);
  Receive(NDCTask::kRecTaskSecurityTaskStateChanged, &WinSecurityTask::RecTaskSecurityTaskStateChanged);
  Receive(NDCTask::kRecTaskSecurityExchangePool, &WinSecurityTask::RecTaskSecurityExchangePool);
  Receive(NDCTask::kRecTaskSecurityBuyMedalSuc, &WinSecurityTask::RecTaskSecurityBuyMedalSuc);
  Receive(NDCTask::kRecTaskFastCompleteScurityTask, &WinSecurityTask::RecTaskFastCompleteScurityTask);

  // The focus event brings the window up to date when it comes back to the front, for instance
  // after a window opened from here has closed. The other event redraws it after the game is
  // entered again.
  _listener.AddListener<>(WindowManager::kFocusChangedEvent, Messenger::Callback<>(this, &WinSecurityTask::WaitWinRefresh));
  _listener.AddListener<>(NDCAccount::kEnterGameEvent, Messenger::Callback<>(this, &WinSecurityTask::ReEnterGame));

  _rule_btn = NodeRef(bgRect.get(), "top/Rule");
  // Must run before btnsBtnArray is filled below: the array copies the references, and copies
  // taken earlier would be empty and leave the buttons without handlers.
  Assignment();
  ReadState();
  midTran = NodeRef(root, "bgleft/left/bg/mid");
  medalChoose = NodeRef(midTran.get(), "list");
  bronzeTran = NodeRef(medalChoose.get(), "1");
  const engine::Ref<WinSecurityTask> self(this);
  // A missing node is skipped, so a template may lack a button. The inner lambda captures handler
  // and node by value because bind and its arguments are gone by the time a click arrives; only
  // the window pointer and those copies are used then.
  auto bind = [&](engine::SceneObject* node, auto handler, UIType sound) {
    if (!node) return;
    AddEventCallBack(node, engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, [this, handler, node](engine::PointerEventData&) { handler(this, node); }),
                     sound);
  };
  bind(bronzeTran.get(), [](WinSecurityTask* w, engine::SceneObject*) { w->InitOnMedalType(); }, UIType::Other);
  btnsBtnArray = {exitBtn, exchangeBtn, buyMedalBtn, ExplainBtn, ReceiveBtn, GotoBtn, finishBtn, QuickFinishBtn};
  for (const auto& button : btnsBtnArray)
    bind(button.get(), [](WinSecurityTask* w, engine::SceneObject* n) { w->ShowBtnUI(n); }, UIType::CommonButton);
  bind(
      _rule_btn.get(), [](WinSecurityTask* w, engine::SceneObject*) { w->OpenRuleDic(); }, UIType::Other);
  bind(
      directBuy.get(), [](WinSecurityTask* w, engine::SceneObject*) { w->OnclickDirectBuy(); }, UIType::Other);
  StartRoutine(InitWhenShown());
}

engine::Routine WinSecurityTask::InitWhenShown() {
  // The panel slides in from hidden; its reward cells load their icons once
  // it shows.
  std::function<bool()> shown = [this] { return !bgRect || bgRect->activeInHierarchy(); };
  // Without a bg node the condition holds at once, so such a template is still drawn.
  co_await engine::WaitUntil(shown);
  Init();
}

// Undoes what Start set up, before the base class tears down, so that no notice finds a
// half-destroyed window. The view is removed by the same game object under which it was added.
void WinSecurityTask::OnDestroy() {
  _listener.RemoveAllListener();
  if (NDCTask* task = modelTask.get()) task->RemoveView(gameObject());
  MainWin::OnDestroy();
}

// The guard matters beyond saving time: a second run would hide nodes that Init has since shown
// and put a second click handler on quickFinishItem. The flag is set on the last line, once
// everything is resolved.
void WinSecurityTask::Assignment() {
  if (isTrueFirst) return;
  engine::SceneObject* root = gameObject();
  exitBtn = NodeRef(root, "bg/top/exitBtn");
  exchangeBtn = NodeRef(root, "bgleft/left/bg/down/exchangeBtn");
  buyMedalBtn = NodeRef(root, "bgleft/left/bg/down/buyMedalBtn");
  ExplainBtn = NodeRef(root, "bgleft/left/bg/down/ExplainBtn");
  ReceiveBtn = NodeRef(root, "bg/right/bg/Btns/ReceiveBtn");
  GotoBtn = NodeRef(root, "bg/right/bg/Btns/GotoBtn");
  QuickFinishBtn = NodeRef(root, "bg/right/bg/Btns/QuickFinishBtn");
  directBuy = NodeRef(root, "bgleft/left/bg/down/directBuy");
  MedalTran = NodeRef(root, "bg/right/bg/madel");
  AccumulativeNum = PartRef<engine::Text>(root, "bgleft/left/bg/top/AccumulativeNum");
  NeedMedalType = PartRef<engine::Text>(root, "bgleft/left/bg/down/NeedMedalNum");
  engine::SceneObject* need = Child(root, "bgleft/left/bg/down/NeedMedalNum");
  Multiple_2 = NodeRef(need, "Image");
  Multiple_3 = NodeRef(need, "Image (1)");
  Multiple_4 = NodeRef(need, "Image (2)");
  ConductTran = NodeRef(root, "bg/right/bg/bg/Conduct");
  taskname = PartRef<engine::Text>(ConductTran.get(), "Text");
  TaskDesc = PartRef<engine::Text>(ConductTran.get(), "TaskDesc/Text");
  medaltip = NodeRef(MedalTran.get(), "medalTip");
  bronzeImage = NodeRef(MedalTran.get(), "Image");
  silverImage = NodeRef(MedalTran.get(), "Image (1)");
  GoldImage = NodeRef(MedalTran.get(), "Image (2)");
  RewardMedalNum = PartRef<engine::Text>(MedalTran.get(), "Text");
  medalTip = PartRef<engine::Text>(MedalTran.get(), "tip");
  quickFinishItem = NodeRef(root, "bg/right/bg/Btns/Button");
  reward_parent = NodeRef(ConductTran.get(), "rewards");
  // The first child of the rewards node is the template cell. It is hidden below, stays in place
  // for the life of the window, and Init clones it for each reward entry.
  if (reward_parent && reward_parent->childCount() > 0)
    grid_clone = engine::Ref<engine::SceneObject>(reward_parent->GetChild(0));
  noRewardTip = NodeRef(root, "bgleft/left/bg/top/info/noTip");
  reward_grid_1 = NodeRef(root, "bgleft/left/bg/top/info/rewards/grid");
  reward_grid_2 = NodeRef(root, "bgleft/left/bg/top/info/rewards/grid (1)");
  reward_grid_1_num = PartRef<engine::Text>(reward_grid_1.get(), "num");
  reward_grid_2_num = PartRef<engine::Text>(reward_grid_2.get(), "num");
  // In both lists entry 0 is the reward item and entry 1 the amount per pool unit; ChangeNum reads
  // them in that layout.
  tasksecurity_reward_easy = SecurityConstantList(&Config::GameConstant::tasksecurity_reward_easy);
  tasksecurity_reward_hard = SecurityConstantList(&Config::GameConstant::tasksecurity_reward_hard);
  engine::SceneObject* info = Child(root, "bgleft/left/bg/top/info");
  Gold_Jackpot = NodeRef(info, "Gold_Jackpot");
  bronze_Jackpot = NodeRef(info, "bronze_Jackpot");
  silver_Jackpot = NodeRef(info, "silver_Jackpot");
  finishText = NodeRef(root, "bg/right/bg/bg/Text (4)");
  finishBtn = NodeRef(root, "bg/right/bg/Btns/finishBtn");
  taskparts::SetLabel(finishText.get(), specialtask::TextOf("-100723"));

  for (const auto& hidden : {Multiple_2, Multiple_3, Multiple_4, bronzeImage, silverImage, GoldImage, medaltip,
                             Gold_Jackpot, bronze_Jackpot, silver_Jackpot, reward_grid_1, reward_grid_2, buyMedalBtn,
                             finishText, finishBtn, noRewardTip, grid_clone})
    Show(hidden.get(), false);
  // The bronze medal's direct purchase: its price and currency.
  if (const auto* offers = Config::GameRecharge::GetGameRechargeList(9); offers && !offers->empty()) {
    const auto& offer = offers->front();
    // Guard: an offer without its price keeps the template's text instead of reading out
    // of range.
    if (offer && offer->spend.size() >= 2) {
      // The spend list holds the kind of payment at 0 and the price at 1, hence the size check of
      // 2 above.
      const auto price = static_cast<int64_t>(offer->spend[1]);
      const std::string currency =
          Config::GameRecharge::GetRechargeConsumeTypeName(static_cast<int32_t>(offer->spend[0]), offer->currency_type);
      taskparts::SetLabel(Child(directBuy.get(), "Text"),
                          Qz::Format("{0}{1}{2}", price, currency, specialtask::TextOf("-300148")));
    }
  }
  if (engine::SceneObject* cost = quickFinishItem.get())
    AddEventCallBack(
        cost, engine::EventTriggerType::PointerClick,
        UIPointerCallback(engine::Ref<WinSecurityTask>(this),
                          [](engine::PointerEventData&) { specialtask::OpenGetWay(specialtask::QuickItem()); }),
        UIType::Other);
  isTrueFirst = true;
}

// Called before each decision so that no handler works on an old pointer. Without a user the state
// is null, which the rest of the window reads as round 0 with no task and an empty pool.
void WinSecurityTask::ReadState() {
  securityTask = Model::User::Me ? Model::User::Me->m_TaskSecurityStateData : nullptr;
}

// True means there is nothing to wait for, which includes having no state at all. Only a state
// that names a nonzero task id not yet in the player's list gives false, and that is what starts
// the polling.
bool WinSecurityTask::HasRoundTask() const {
  // Guard: a state without a round task (id 0) has no task to wait for, so
  // it is drawn again at once; waiting for task 0 would leave the medal and
  // pool panels showing the counts from before an exchange or a purchase.
  return !securityTask || securityTask->TaskID == 0 || taskparts::HeldTask(securityTask->TaskID) != nullptr;
}

void WinSecurityTask::ShowBtnUI(engine::SceneObject* clicked) {
  if (!clicked) return;
  if (const auto type = ParseBtnType(clicked->name())) OnClick(*type);
}

// Every branch that opens another window first calls StopAutomatic, so the continuation cannot
// hand in or walk off while the player is reading something else. ReceiveBtn and GotoBtn do by
// hand what the continuation would do, and leave it running.
void WinSecurityTask::OnClick(Btn_type button) {
  switch (button) {
    case Btn_type::exitBtn: WinClose(); return;
    case Btn_type::exchangeBtn:
      StopAutomatic();
      // The exchange opens only if the held medal is of the kind on display. With haveMadalType 2
      // and CurrMedalType 1 the tip window opens instead and is told kind 1, the one required.
      if (static_cast<int32_t>(CurrMedalType) == haveMadalType)
        specialtask::OpenWindow(BundlePath::task_ui, MainWinFile::Taskexchange, "WinTaskExchange", true,
                                std::any(haveMadalType));
      else
        specialtask::OpenWindow(BundlePath::bag_ui, MainWinFile::ExchangeMedalTip, "WinExchangeMedalTip", true,
                                std::any(static_cast<int32_t>(CurrMedalType)));
      return;
    case Btn_type::ExplainBtn:
      StopAutomatic();
      specialtask::OpenWindow(BundlePath::task_ui, MainWinFile::TaskExplain, "WinTaskExplain", true);
      return;
    case Btn_type::ReceiveBtn: SendTaskSubmitSecurityTask(); return;
    case Btn_type::GotoBtn: Goto(); return;
    case Btn_type::QuickFinishBtn: {
      StopAutomatic();
      const int32_t item = specialtask::QuickItem();
      // With enough of the item the request goes out; with too few, the click leads to the ways of
      // getting that item.
      if (specialtask::Held(item) >= specialtask::QuickNeed())
        SendTaskFastCompleteScurityTask();
      else
        specialtask::OpenGetWay(item);
      return;
    }
    case Btn_type::finishBtn:
      StopAutomatic();
      WinClose();
      return;
    default: return;
  }
}

// Shared by the go button and the automatic continuation, so both track the task and close the
// window in the same way.
void WinSecurityTask::Goto() {
  specialtask::TrackTaskOfType(kTaskType);
  WinClose();
}

// The view depends on the round against the number of table rows: with 10 rows, round 10 still
// shows a task and round 11 shows the finished view. A null state, or one with task id 0, draws
// only the medal and pool panels and leaves the task texts as they were.
void WinSecurityTask::Init() {
  ReadState();
  const int32_t rounds = RoundCount();
  const Model::TaskSecurityState* state = securityTask.get();
  const int32_t round = state ? state->Round : 0;
  // Kept as a lambda because several exits of Init need it. It captures locals by reference and so
  // must not outlive this call.
  const auto drawPanels = [&] {
    // Medals: the first kind held (count at least 1) is shown.
    if (state)
      for (const auto& [kind, count] : state->MedalCountDic) {
        // Other kinds are passed over, since kind - 1 indexes the three names below.
        if (kind < 1 || kind > 3) continue;
        // A kind with count 0 draws the purchase view and the loop goes on, so a later held kind
        // can replace it. If kind 1 has 0 and is met before kind 2 with 3, the purchase view is
        // set first and then overwritten by the silver image and "3", where the loop stops.
        if (count >= 1) {
          Show(exchangeBtn.get(), true);
          Show(RewardMedalNum ? RewardMedalNum->gameObject() : nullptr, true);
          Show(directBuy.get(), false);
          Show(medaltip.get(), false);
          // OnClick compares this with CurrMedalType to choose between the exchange and the tip.
          haveMadalType = kind;
          Show(bronzeImage.get(), kind == 1);
          Show(silverImage.get(), kind == 2);
          Show(GoldImage.get(), kind == 3);
          SetSecurityText(RewardMedalNum, std::to_string(count));
          static constexpr const char* kNames[] = {"-100216", "-100219", "-100221"};
          SetSecurityText(medalTip, Qz::Format("{0}:", specialtask::TextOf(kNames[kind - 1])));
          break;
        }
        Show(exchangeBtn.get(), false);
        Show(RewardMedalNum ? RewardMedalNum->gameObject() : nullptr, false);
        Show(directBuy.get(), true);
        Show(medaltip.get(), true);
        SetSecurityText(medalTip, specialtask::TextOf("-100718"));
      }
    InitOnMedalType();
    // Each pass starts the delay over, so the continuation fires only after the window has gone
    // without a redraw for that long.
    RestartAutomatic();
  };

  if (rounds < round) {
    Show(finishText.get(), true);
    Show(finishBtn.get(), true);
    for (const auto& hidden : {ConductTran, GotoBtn, QuickFinishBtn, quickFinishItem, MedalTran})
      Show(hidden.get(), false);
    drawPanels();
    return;
  }
  Show(finishText.get(), false);
  Show(finishBtn.get(), false);
  Show(ConductTran.get(), true);
  if (!state || state->TaskID == 0) {
    drawPanels();
    return;
  }
  // RedrawOrWait and WaitTaskStar come here only once the task is held or the rounds are over, so
  // among the callers here it is the first drawing from InitWhenShown that can meet a missing
  // task. It logs the id and closes the window instead of waiting.
  const auto task = taskparts::HeldTask(state->TaskID);
  if (!task) {
    Qz::Logger::LogError(kMissingTask + std::to_string(state->TaskID));
    WinClose();
    return;
  }
  SetSecurityText(taskname, task->TaskName);
  SetSecurityText(TaskDesc, task->TaskDesc);
  // Clears the cells of the previous drawing so that they do not pile up. Index 0 is spared
  // because it is grid_clone, the source of the new cells.
  specialtask::RemoveChildrenFrom(reward_parent.get(), 1);
  auto row = Config::TaskSecurity::GetTaskSecurity(round);
  int32_t rewardId = 0;
  if (row && state->Difficult == Model::TaskSecurityState::SecurityDifficult_Hard) rewardId = row->hardawardId;
  if (row && state->Difficult == Model::TaskSecurityState::SecurityDifficult_Easy) rewardId = row->awardId;
  if (rewardId == 0) return;
  if (auto reward = Config::Game_Reward::GetGameReward(rewardId); reward && grid_clone && reward_parent)
    for (const auto& entry : reward->props_id) {
      // Guard: an entry without item and count is passed over, not read out of range.
      if (entry.size() < 3) continue;
      // In a reward entry the item is at index 1 and the count at index 2, which is why three
      // values are required.
      engine::SceneObject* cell = engine::Instantiate(grid_clone.get(), reward_parent.get());
      cell->SetName(std::to_string(entry[1]));
      // The template was hidden in Assignment, so its clone has to be switched on.
      cell->SetActive(true);
      auto* data = cell->GetComponent<PropRewardData>();
      if (!data) data = cell->AddComponent<PropRewardData>();
      data->InitPropData(entry[1], entry[2], false);
    }
  // A task ready to hand in shows only the receive button; one in progress shows go and instant
  // finish with its cost. Any other state leaves the buttons as they are. CanAutomaticTask later
  // reads this same visibility to choose its action, so the buttons decide more than the look.
  if (task->TaskState == Model::Task::任务可提交) {
    Show(ReceiveBtn.get(), true);
    Show(GotoBtn.get(), false);
    Show(QuickFinishBtn.get(), false);
    Show(quickFinishItem.get(), false);
  } else if (task->TaskState == Model::Task::任务进行中) {
    Show(ReceiveBtn.get(), false);
    Show(GotoBtn.get(), true);
    Show(QuickFinishBtn.get(), true);
    Show(quickFinishItem.get(), true);
    ShowQuickFinishItemShow();
  }
  drawPanels();
}

// Draws the pool side for CurrMedalType and is also the click handler of the bronze tab. The pool
// is looked up by medal type, and no entry counts as 0. Below 1 unit the tip replaces both reward
// cells; otherwise ChangeNum shows and fills them.
void WinSecurityTask::InitOnMedalType() {
  const int32_t type = static_cast<int32_t>(CurrMedalType);
  static constexpr const char* kNeedTexts[] = {"-100238", "-100720", "-100721"};
  if (type >= 1 && type <= 3) {
    SetSecurityText(NeedMedalType, specialtask::TextOf(kNeedTexts[type - 1]));
    Show(Multiple_2.get(), type == 1);
    Show(Multiple_3.get(), type == 2);
    Show(Multiple_4.get(), type == 3);
    Show(bronze_Jackpot.get(), type == 1);
    Show(silver_Jackpot.get(), type == 2);
    Show(Gold_Jackpot.get(), type == 3);
  }
  int32_t pool = 0;
  if (securityTask)
    if (auto it = securityTask->PoolDataDic.find(type); it != securityTask->PoolDataDic.end()) pool = it->second;
  SetSecurityText(AccumulativeNum, Localization::StrFormat("-100719", pool));
  if (pool < 1) {
    Show(noRewardTip.get(), true);
    Show(reward_grid_1.get(), false);
    Show(reward_grid_2.get(), false);
    return;
  }
  Show(noRewardTip.get(), false);
  ChangeNum();
}

void WinSecurityTask::ChangeNum() {
  Show(reward_grid_1.get(), true);
  Show(reward_grid_2.get(), true);
  const int32_t type = static_cast<int32_t>(CurrMedalType);
  int64_t pool = 0;
  if (securityTask)
    if (auto it = securityTask->PoolDataDic.find(type); it != securityTask->PoolDataDic.end()) pool = it->second;
  // The factor comes from the row of this medal type. Without a row it is 0 and both cells read 0,
  // whatever the pool holds.
  auto vip = Config::TaskSecurityVip::GetTaskSecurity(type);
  const int64_t multiple = vip ? vip->Multiple : 0;
  const auto [easy, hard] =
      PoolShares(pool, multiple, SecurityEntry(tasksecurity_reward_easy, 1), SecurityEntry(tasksecurity_reward_hard, 1));
  const std::tuple<engine::SceneObject*, int32_t, int64_t> cells[] = {
      {reward_grid_1.get(), SecurityEntry(tasksecurity_reward_easy, 0), easy},
      {reward_grid_2.get(), SecurityEntry(tasksecurity_reward_hard, 0), hard}};
  for (const auto& [cell, item, count] : cells) {
    if (!cell) continue;
    // The pool's reward cells (made once they show, for their icons).
    auto* data = cell->GetComponent<PropRewardData>();
    // The item is set only once, when the component is first added, with a count of 0. Later
    // drawings reuse the component and change just its number and the label, so a different item
    // would need InitPropData again.
    if (!data) {
      data = cell->AddComponent<PropRewardData>();
      data->InitPropData(item, 0, false);
    }
    data->_propNumber = count;
    taskparts::SetLabel(cell->Find("num"), Qz::Format("{0}", count));
  }
}

void WinSecurityTask::ShowQuickFinishItemShow() {
  specialtask::ShowQuickCost(this, quickFinishItem.get(), specialtask::QuickItem(), specialtask::QuickNeed());
}

// interval holds the time of the last hand-in, and its start value far in the past lets the first
// one through. After a send at 10.0 a click at 12.5 is dropped and one at 13.0 goes out. The
// automatic continuation passes through the same check, so it cannot double a click by the player.
void WinSecurityTask::SendTaskSubmitSecurityTask() {
  const double now = engine::Time::time();
  if (now - interval < kSubmitEvery) return;
  interval = now;
  NDCTask::SendTaskSubmitSecurityTask(securityTask ? securityTask->TaskID : 0);
}

void WinSecurityTask::SendTaskFastCompleteScurityTask() { NDCTask::SendTaskFastCompleteScurityTask(); }

void WinSecurityTask::OpenRuleDic() {
  WindowManager* manager = WindowManager::Instance().get();
  if (!manager) return;
  manager->CreateWindow(BundlePath::rule_dic_ui, MainWinFile::TipPanel_Large, "WinRuleDic")
      ->SetShowCoverBack(false)
      .SetParam(std::any(std::vector<std::any>{int32_t{1}, specialtask::TextOf("-1004315")}))
      .Open();
}

// Passes the same number 9 with which Assignment looks up the price on this button.
void WinSecurityTask::OnclickDirectBuy() {
  specialtask::OpenWindow(BundlePath::bag_ui, MainWinFile::BuyTip, "WinBuyTip", true, std::any(int32_t{9}));
}

void WinSecurityTask::WinClose() {
  StartRoutine(CloseMove());
}

// The slide and the home view start first, and the window closes half a second later so that the
// movement can be seen. After Close only the window manager is used and no member of this window.
// An open WinItemReward is closed along with it.
engine::Routine WinSecurityTask::CloseMove() {
  if (bgRect) DoMoveUI({0, 800}, bgRect.get(), false, 1);
  HomeWindow::ControlHomeActive(true);
  co_await engine::WaitForSeconds(0.5f);
  Close();
  if (WindowManager* manager = WindowManager::Instance().get())
    if (MainWin* reward = manager->GetWindow("WinItemReward")) reward->Close();
}

// With no continuation pending this does nothing, and the selected task stays selected. Otherwise
// it cancels the routine and also drops the selection, so that the next redraw does not pick up
// the automatic run again.
void WinSecurityTask::StopAutomatic() {
  if (continuation_.empty()) return;
  StopRoutine(continuation_);
  continuation_ = {};
  specialtask::ClearSelectedTask();
}

// Unlike StopAutomatic it keeps the selected task, since a mere redraw should not end the player's
// automatic run.
void WinSecurityTask::RestartAutomatic() {
  if (!continuation_.empty()) StopRoutine(continuation_);
  continuation_ = StartRoutine(CanAutomaticTask());
}

engine::Routine WinSecurityTask::CanAutomaticTask() {
  co_await engine::WaitForSeconds(specialtask::kContinueAfter);
  // Cleared before acting, so that continuing() turns false and a StopAutomatic reached from here
  // on does not try to stop the routine that is running.
  continuation_ = {};
  // The selection may have changed during the wait, so it is checked now and not when the routine
  // was started.
  if (!specialtask::SelectedTaskIs(kTaskType)) co_return;
  if (SecurityActive(ReceiveBtn)) {
    // The round check keeps a receive button still showing from an earlier drawing from handing in
    // once all rounds are done.
    if (securityTask && securityTask->Round <= RoundCount()) SendTaskSubmitSecurityTask();
  } else if (SecurityActive(GotoBtn)) {
    Goto();
  }
}

// Replaces a running poll, so several notices in a row still leave a single one.
void WinSecurityTask::StartWaitTask() {
  if (!waitTask_.empty()) StopRoutine(waitTask_);
  waitTask_ = StartRoutine(WaitTaskStar());
}

// Checks first and sleeps after, reading the state anew each 0.2 s because both the state and the
// task list can change meanwhile. There is no limit on the tries; the loop ends when the task
// arrives or the state no longer names one. The handle is cleared before Init so that waiting() is
// false during the drawing.
engine::Routine WinSecurityTask::WaitTaskStar() {
  while (!HasRoundTask()) {
    co_await engine::WaitForSeconds(kWaitEvery);
    ReadState();
  }
  waitTask_ = {};
  Init();
}

// The flag matters only when the rounds are over and the named task is not held. With 10 rows and
// round 11, true draws the finished view at once, while false polls for the task first. Whenever
// the task is held, or none is named, both draw directly.
void WinSecurityTask::RedrawOrWait(bool onlyWhenRoundsLeft) {
  ReadState();
  const bool roundsLeft = !securityTask || securityTask->Round <= RoundCount();
  if (!HasRoundTask() && (roundsLeft || !onlyWhenRoundsLeft))
    StartWaitTask();
  else
    Init();
}

void WinSecurityTask::RecTaskSecurityTaskStateChanged() { RedrawOrWait(true); }
void WinSecurityTask::RecTaskSecurityExchangePool() { RedrawOrWait(false); }
void WinSecurityTask::RecTaskSecurityBuyMedalSuc() { RedrawOrWait(false); }
void WinSecurityTask::ReEnterGame() { RedrawOrWait(false); }

// The event reports focus changes in general, so the window first checks that it is itself the
// front normal window. This keeps it from redrawing, and restarting its continuation, beneath
// another one.
void WinSecurityTask::WaitWinRefresh() {
  WindowManager* manager = WindowManager::Instance().get();
  if (!manager || manager->FocusNormalWin() != this) return;
  RedrawOrWait(true);
}

// The window redraws on the state notice that follows either answer.
void WinSecurityTask::RecTaskSubmitSecurityTask(std::shared_ptr<Pb::Task_SubmitSecurityTask_Response>) {}

void WinSecurityTask::RecTaskFastCompleteScurityTask() {}

// --- Companions ---

void SecurityBtn::Start() {
  MainWin::Start();
  modelTask = engine::Ref<NDCTask>(NDCTask::Instance());
  EntryBtn = NodeRef(gameObject(), "EntryBtn");
  if (EntryBtn)
    AddEventCallBack(
        EntryBtn.get(), engine::EventTriggerType::PointerClick,
        UIPointerCallback(engine::Ref<SecurityBtn>(this), [this](engine::PointerEventData&) { OnClick(); }),
        UIType::Other);
}

// Closes right after the request without waiting for an answer.
void SecurityBtn::OnClick() {
  NDCTask::SendTaskStartSecurityTask();
  Close();
}

// Overridden so that each way of closing this window also closes the NPC dialog, if one is open.
void SecurityBtn::Close() {
  MainWin::Close();
  if (WindowManager* manager = WindowManager::Instance().get())
    if (MainWin* dialog = manager->GetWindow("WinNpcDialog")) dialog->Close();
}

void SecurityRewardBtns::Start() {
  MainWin::Start();
  modelTask = engine::Ref<NDCTask>(NDCTask::Instance());
  engine::SceneObject* root = gameObject();
  firstBtn = NodeRef(root, "firstBtn");
  secendBtn = NodeRef(root, "secendBtn");
  threadBtn = NodeRef(root, "threadBtn");
  fourBtn = NodeRef(root, "fourBtn");
  btnsArray = {firstBtn, secendBtn, threadBtn, fourBtn};
  for (size_t i = 0; i < btnsArray.size(); ++i) {
    if (!btnsArray[i]) continue;
    // Btn_type starts at 1 while the array starts at 0, so index 2 gives threadBtn = 3. A missing
    // button is skipped without shifting the others.
    const auto type = static_cast<Btn_type>(i + 1);
    AddEventCallBack(btnsArray[i].get(), engine::EventTriggerType::PointerClick,
                     UIPointerCallback(engine::Ref<SecurityRewardBtns>(this),
                                       [this, type](engine::PointerEventData&) { OnClick(type); }));
  }
}

void SecurityRewardBtns::OnClick(Btn_type type) {
  const auto& me = Model::User::Me;
  // The conditional gives a temporary pointer, and binding it to a const reference keeps it alive
  // to the end of the function.
  const auto& state = me ? me->m_TaskSecurityStateData : nullptr;
  auto row = state ? Config::TaskSecurity::GetTaskSecurity(state->Round) : nullptr;
  // The first button needs no price and closes at once, as does any button when there is no user,
  // no state or no row for the round.
  if (!row || type == Btn_type::firstBtn) {
    Close();
    return;
  }
  // Picks the price list of the chosen button, with fourBtn as the remaining case. The price is at
  // index 1 and is only compared with the player's diamonds; nothing is deducted here.
  const Config::Array<int32_t>* need = type == Btn_type::secendBtn   ? &row->doubleAwardNeed
                                       : type == Btn_type::threadBtn ? &row->tripleAwardNeed
                                                                     : &row->fourTimesAwardNeed;
  // Guard: a row without its price reads 0 instead of out of range.
  const int64_t price = need->size() > 1 ? (*need)[1] : 0;
  if (me && price < me->Diamond) Close();
}
