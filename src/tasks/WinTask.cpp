/*
 * Runs the HUD's task tracker: a list of MissonItem rows cloned from one template, a guide hand,
 * and tabs that share their space with the team, battle, copy and escort panels. Awake finds the
 * nodes and ties the message receivers, Start binds clicks and listeners, and StartSequence fills
 * the list, at once or when the tracker becomes visible. A full refresh goes through InitTaskShow
 * to InitTask, while a single changed task goes through RefreshTaskStata. UpdateBtnState turns the
 * shared flags such as showCampFightBtn into visible tabs. Waits that must survive a hidden
 * tracker run on the window manager and find it again through _Instance.
 */
#include "engine/core/AnyParam.h"
#include "net/TaskKeys.h"
#include "tasks/WinTask.h"

#include <algorithm>

#include "actors/CharacterManager.h"
#include "actors/Player.h"
#include "boot/update/UILoading.h"
#include "drama/TrackedTask.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/sky/SkyWeather.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "actors/HomeWindow.h"
#include "model/Camp.h"
#include "model/Family.h"
#include "model/Task.h"
#include "model/TaskManager.h"
#include "model/TaskStates.h"
#include "model/User.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "net/NetDataControllerManager.h"
#include "net/RoleReset.h"
#include "protocol/common/NDCAccount.h"
#include "protocol/camp/NDCCampFight.h"
#include "protocol/social/NDCTeam.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "qz/Tools.h"
#include "tables/CampTables.h"
#include "tables/ConstantTables.h"
#include "tables/MapTables.h"
#include "tables/TaskTables.h"
#include "tasks/JoinCampGuideStep.h"
#include "tasks/MissonItem.h"
#include "tasks/TaskTeamTab.h"
#include "tasks/TaskWindowParts.h"
#include "ui/hyperlink/HyperLinkManager.h"
#include "ui/localization/Localization.h"
#include "ui/windows/MainWin.h"
#include "ui/windows/WindowHooks.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowManager.h"
#include "world/GraphicSettings.h"
#include "world/MapGuideEvents.h"
#include "world/MapRoom.h"
#include "world/MapScene.h"
#include "world/MapSceneManager.h"

namespace {

using Model::Task;
using TT = Config::Task::TaskType;

constexpr const char* kJoinCamp = "JoinCamp";
// Pause between two looks at whether the tracker or its list is visible, so a waiting refresh
// comes about a tenth of a second late at most.
constexpr float kPollSeconds = 0.1f;
// Time without a key or touch after which Update offers the guide hand again.
constexpr float kIdleSeconds = 2.0f;
// First level without the guide hand: level 16 still gets it, level 17 does not. Update tests the
// same border as `> 16`, so the two have to change together.
constexpr int kGuideLevel = 17;

// The pointer belongs to the user object and is null while there is no user. Callers fetch it
// again for each use instead of storing it.
Model::TaskManager* TrackerTasks() {
  const auto& me = Model::User::Me;
  return me ? me->m_TaskManager.get() : nullptr;
}

// Level 0 without a user passes any "below level" test, so code that needs a real user has to test
// for one separately, as Update does.
int32_t TrackerLevel() { return Model::User::Me ? Model::User::Me->Lv() : 0; }
Player* TrackerActor() { return CharacterManager::Singleton().myCharacter.get(); }
bool TrackerReview() { return WindowHooks::IsBanShuReview(); }

// Asks for activeInHierarchy, so a node that is switched on under a hidden parent counts as not
// shown.
bool TrackerShown(const engine::Ref<engine::SceneObject>& node) { return node && node->activeInHierarchy(); }

WindowManager* TrackerWindows() { return WindowManager::Instance().get(); }

void TrackerOpen(BundlePath bundle, MainWinFile asset, const char* type, bool cover, std::any param = {}) {
  WindowManager* manager = TrackerWindows();
  if (!manager) return;
  auto info = manager->CreateWindow(bundle, asset, type);
  info->SetShowCoverBack(cover);
  if (param.has_value()) info->SetParam(std::move(param));
  info->Open();
}

// The HUD's window object, when it is open.
engine::SceneObject* TrackerHome() {
  WindowManager* manager = TrackerWindows();
  MainWin* home = manager ? manager->GetWindow(HomeWindow::kClass) : nullptr;
  // A window that is closing counts as closed, so no caller works under a node that is about to
  // go.
  return home && !home->closedOrClosing ? home->gameObject() : nullptr;
}

// The HUD's auto-fight control (its "automatic" mark on the meet-monster button).
constexpr const char* kHomeAutoFight = "MasterControl/RightTop/RightGroup/BT_AutoMeetMonster/Automatic";

engine::Text* TrackerText(const engine::Ref<engine::SceneObject>& parent, const char* path) {
  engine::SceneObject* node = parent ? parent->Find(path) : nullptr;
  return node ? node->GetComponent<engine::Text>() : nullptr;
}

MainWin* TrackerOpenWindow(std::string_view type) {
  WindowManager* manager = TrackerWindows();
  MainWin* open = manager ? manager->GetWindow(type) : nullptr;
  return open && !open->closedOrClosing ? open : nullptr;
}

// The HUD's anchor of its camp escort panel.
engine::SceneObject* TrackerTransportAnchor() {
  engine::SceneObject* home = TrackerHome();
  return home ? home->Find("MasterControl/CampTransportationPos") : nullptr;
}

bool TrackerTransportRuns() {
  const auto& me = Model::User::Me;
  return me && me->m_CampData && me->m_CampData->CampTransportData && me->m_CampData->CampTransportData->TransId > 0;
}

// The camp battle's page kinds ("CampFightResult").
constexpr int32_t kCampRankPage = 1;
constexpr int32_t kCampBeKillPage = 3;
constexpr int32_t kCampProgressPage = 4;
// Update refreshes the family battle texts on every tenth frame, which spares the lookups and
// string building on the other nine.
constexpr int kFamilyTextFrames = 10;

// The main-line plot of club class k (1..8).
int32_t TrackerPlotOfClass(int k) { return 100 * k + 101; }

// The types that may have a row. The full refresh and RefreshTaskStata both fall back on this test
// in their default branch, so a type left out here gets no row from either.
bool TrackerListsType(int32_t type) {
  switch (type) {
    case TT::新手: case TT::主线: case TT::支线: case TT::跑环: case TT::治安任务: case TT::试炼:
    case TT::家族: case TT::家族战: case TT::阵营:
      return true;
    default:
      return false;
  }
}

// The limit id of the first parallel target, or 0 when the list, the target or its limit is
// missing. RefreshTaskStata reads 0 as "no known target" and does not treat two zeros as equal.
int32_t TrackerFirstLimit(const Task& task) {
  const auto& parallel = task.CurrTaskParallelTargetList;
  if (parallel.empty() || !parallel.front() || !parallel.front()->taskLimit) return 0;
  return parallel.front()->taskLimit->limit_id;
}

}  // namespace

WinTask::WinTask() = default;
// Copies the base alone. Node references, flags and listeners start at their defaults, so a copy
// does not point at the nodes of the tracker it came from; its own Awake finds them.
WinTask::WinTask(const WinTask& other) : WinPlug(other) {}

void WinTask::Register() {
  engine::ComponentRegistry::Register<WinTask>("WinTask");
  engine::ComponentRegistry::Register<MissonItem>("MissonItem");
  engine::ComponentRegistry::Register<JoinCampGuideStep>("JoinCampGuideStep");
  engine::RegisterStaticReset("MissonItem", &MissonItem::ResetStatics, &MissonItem::StaticsAtDefault);
  // The guide hand is offered again once the process starts over.
  engine::RegisterStaticReset(
      "WinTask.guideHand", [] { isOpenTaskGuideHand = true; }, [] { return isOpenTaskGuideHand; });
  // The tracked task is the role's; a battle being created is lost with
  // the link that was creating it.
  RoleReset::Add("MissonItem.SelectTask", RoleReset::Scope::Role, [] {
    MissonItem::SelectTask.reset();
    MissonItem::SelectMisson = {};
  });
  RoleReset::Add("MissonItem.LoadBattleing", RoleReset::Scope::Connection, [] { MissonItem::LoadBattleing = false; });
}

void WinTask::SetIsTrackTask(bool value) { _isTrackTask = value; }

engine::SceneObject* WinTask::Node(const char* path) const {
  engine::SceneObject* master = _masterControl.get();
  return master ? master->Find(path) : nullptr;
}

void WinTask::Awake() {
  WinPlug::Awake();
  // The newest tracker takes over the static reference. The hooks set in InstallAnswers and the
  // polling routine reach the tracker through it, and OnDestroy gives it up again.
  _Instance = engine::Ref<WinTask>(this);
  engine::SceneObject* root = gameObject();
  using R = engine::Ref<engine::SceneObject>;
  // Node() searches below this reference, so it has to be set ahead of the lookups that follow;
  // otherwise they would yield null.
  _masterControl = R(root->Find("MasterControl"));
  _openTask_Btn = R(Node("BT_OpenTask/BT_OpenTask"));
  _copybattle_btn = R(Node("ControlChildObj/ToggleGroup/BT_CopyBattle_Toggle_OFF"));
  _task_Btn = R(Node("ControlChildObj/ToggleGroup/BT_Task_Toggle_OFF"));
  _team_Btn = R(Node("ControlChildObj/ToggleGroup/BT_Team_Toggle_OFF"));
  Task_Toggle_ON = R(Node("ControlChildObj/ToggleGroup/BT_Task_Toggle_OFF/Task_Toggle_ON"));
  _campFight_Btn = R(Node("ControlChildObj/ToggleGroup/BT_CampFight_Toggle_OFF"));
  Team_Toggle_ON = R(Node("ControlChildObj/ToggleGroup/BT_Team_Toggle_OFF/Team_Toggle_ON"));
  _familybattle_Btn = R(Node("ControlChildObj/ToggleGroup/BT_FamilyBattle_Toggle_OFF"));
  ControlChildObj = R(Node("ControlChildObj"));
  taskPanel = R(Node("ControlChildObj/TaskPanel"));
  hand = R(Node("ControlChildObj/TaskPanel/hand"));
  GuidTaskTip = R(Node("ControlChildObj/TaskPanel/talk"));
  if (engine::SceneObject* text = GuidTaskTip ? GuidTaskTip->Find("Textbox/Text") : nullptr)
    guideTipText_ = engine::Ref<engine::Text>(text->GetComponent<engine::Text>());
  teamPanel = R(Node("ControlChildObj/TeamPanel"));
  campFightPanel = R(Node("ControlChildObj/CampFightPanel"));
  familyBattlePanel = R(Node("ControlChildObj/FamilyBattle"));
  content_ = R(Node("ControlChildObj/TaskPanel/Scroll View/Viewport/Content"));
  task_clone = R(content_ ? content_->Find("item") : nullptr);
  copyPanel = R(Node("ControlChildObj/copybattlebg"));
  using T = engine::Ref<engine::Text>;
  familyname = T(TrackerText(familyBattlePanel, "bg/familyname"));
  familyintegral = T(TrackerText(familyBattlePanel, "bg/familyintegral"));
  individualpoints = T(TrackerText(familyBattlePanel, "bg/individualpoints"));
  _logbuch_Btn = R(familyBattlePanel ? familyBattlePanel->Find("logbuch") : nullptr);
  _ranking_Btn = R(familyBattlePanel ? familyBattlePanel->Find("ranking") : nullptr);
  _camp_rank_Btn = R(campFightPanel ? campFightPanel->Find("rank") : nullptr);
  _camp_war_Btn = R(campFightPanel ? campFightPanel->Find("war") : nullptr);
  if (content_) TaskRectTran = engine::Ref<engine::RectTransform>(content_->GetComponent<engine::RectTransform>());
  templateparts::Show(templateparts::Child(teamPanel, "join"), false);
  templateparts::Show(hand, false);
  templateparts::Show(GuidTaskTip, false);
  // The template stays in the list as a hidden child and serves AddTaskClone and ShowJoinCamp as
  // their source. Code that walks the children by index has to reckon with it.
  templateparts::Show(task_clone, false);
  // The camp battle panel's score steps.
  const auto constant = Config::CampBattleConstant::GetCampBattleConstantData();
  // Label i takes entry i + 1, so entry 0 is not shown: "bg1/score1" gets Score[1] and "bg2/score"
  // gets Score[4]. A row with three entries fills the first two labels.
  static const char* const kScores[4] = {"bg1/score1", "bg1/score2", "bg1/score3", "bg2/score"};
  for (int i = 0; i < 4 && constant; ++i) {
    engine::SceneObject* node = campFightPanel ? campFightPanel->Find(kScores[i]) : nullptr;
    auto* text = node ? node->GetComponent<engine::Text>() : nullptr;
    // Guard: a label without its score keeps its text instead of reading out of range.
    if (text && static_cast<size_t>(i + 1) < constant->Score.size())
      text->SetText("+" + std::to_string(constant->Score[static_cast<size_t>(i + 1)]));
  }
  // The receivers are tied in Awake, before Start calls WatchControllers, so the messages the
  // controllers send to this object already have a method waiting.
  Receive(kRefreshTaskStata, &WinTask::RefreshTaskStata);
  Receive(kInitTaskShow, &WinTask::InitTaskShow);
  Receive(kHIdeSelectTaskFX, &WinTask::HIdeSelectTaskFX);
  Receive(kErgodicSelectTask, &WinTask::ErgodicSelectTask);
  Receive(kTrackSecurityTask, &WinTask::TrackSecurityTask);
  Receive(kSetTask, &WinTask::SetTask);
  Receive(kSetTaskActive, &WinTask::SetTaskActive);
  Receive(NDCTeam::kOnTeamLeaderChanged, &WinTask::OnTeamLeaderChanged);
  Receive("SwicthTeam", &WinTask::SwicthTeam);
  Receive(kCheckCampTransportation, &WinTask::CheckCampTransportation);
  Receive(kShowCampTransPanel, &WinTask::ShowCampTransPanel);
  Receive(NDCCampFight::kJoinCampBattleSucess, &WinTask::JoinCampBattleSucess);
  Receive(NDCCampFight::kCampBattleFinished, &WinTask::CampBattleFinished);
  Receive(NDCCampFight::kCampFightUserDataChange, &WinTask::CampFightUserDataChange);
  Receive(kJoinFamilyBattle, &WinTask::JoinFamilyBattle);
  Receive(kShowFamilyBattlePanel, &WinTask::ShowFamilyBattlePanel);
  Receive(kExitFamilyBattle, &WinTask::ExitFamilyBattle);
  Receive(khideFamilyBattle, &WinTask::hideFamilyBattle);
  Receive(kIsShowJoinCamp, &WinTask::IsShowJoinCamp);
  // Gained experience can lift the player to the level at which camps unlock, so the join-camp row
  // is checked again here.
  Receive(NDCAccount::kRecUserExpChanged_Notify, &WinTask::IsShowJoinCamp);
  InstallAnswers();
  // Added when the object does not carry one yet. OnTeamLeaderChanged and SwicthTeam look the tab
  // up on this same object and do nothing without it.
  if (!root->GetComponent<TaskTeamTab>()) root->AddComponent<TaskTeamTab>();
}

// Fills the static hooks through which other systems ask about the tracker. The lambdas capture
// nothing and go through statics, so they hold no pointer to this object; OnDestroy empties them
// again.
void WinTask::InstallAnswers() {
  GraphicSettings::Hooks::isTrackTask = [] { return WinTask::IsTrackTask(); };
  TrackedTask::selected = [] { return MissonItem::SelectTask; };
  HyperLinkManager::hooks.trackSecurityTask = [] {
    WinTask* tracker = WinTask::_Instance.get();
    Model::TaskManager* tasks = TrackerTasks();
    if (!tracker || !tasks) return;
    // Stops at the first family task in the dictionary's order, because TrackSecurityTask ends in
    // a row click and one click is enough.
    for (const auto& [id, record] : tasks->CommonTasksDataDic)
      if (record && record->TaskType == TT::家族) {
        tracker->TrackSecurityTask(record);
        return;
      }
  };
}

void WinTask::OnInit(std::any param) {
  // A missing parameter or one of another type leaves _mapType as it was.
  if (const auto* type = engine::ParamCast<int32_t>(&param)) _mapType = *type;
}

void WinTask::Start() {
  WinPlug::Start();
  try {
    const std::string language = Localization::GetLangBundle();
    if (auto* image = _camp_rank_Btn ? _camp_rank_Btn->GetComponent<engine::Image>() : nullptr)
      ChangeSpriteAsync(language, "zhenyingz_ph", image, this, false, false);
    if (auto* image = _camp_war_Btn ? _camp_war_Btn->GetComponent<engine::Image>() : nullptr)
      ChangeSpriteAsync(language, "zhenyingz_zk", image, this, false, false);
    if (campFightPanel) campFightPanel->SetActive(false);
    WatchControllers(true);
    // Has its own try so that a failure in choosing the main-line plot does not keep the list from
    // being filled and the buttons from being bound.
    try {
      InitTrackMainTask();
    } catch (const std::exception& e) {
      Qz::Logger::LogError(e.what());
    }
    StartSequence();
    using Cb = Messenger::Callback<>;
    using Eb = Messenger::Callback<bool>;
    struct Binding {
      engine::SceneObject* control;
      void (WinTask::*method)();
      UIType type;
    };
    // The table lives on the stack of Start, so the click handlers copy `method` out of the entry
    // instead of keeping a reference to it.
    const Binding bindings[] = {
        {_task_Btn.get(), &WinTask::OnClickTask, UIType::CommonButton},
        {_team_Btn.get(), &WinTask::OnClickTeam, UIType::CommonButton},
        {_campFight_Btn.get(), &WinTask::SelectCampTab, UIType::CommonButton},
        {_familybattle_Btn.get(), &WinTask::SelectFamilyTab, UIType::CommonButton},
        // The copy toggle's change and the hand's own click make no click
        // sound.
        {_copybattle_btn.get(), &WinTask::OnClickCopy, UIType::Other},
        {_openTask_Btn.get(), &WinTask::OnClickOpen, UIType::Tab},
        {Task_Toggle_ON.get(), &WinTask::OnOpenTaskPanel, UIType::UIOpenButton},
        {hand.get(), &WinTask::OnclickHand, UIType::Other},
        {_camp_rank_Btn.get(), &WinTask::OnClickCampRank, UIType::CommonButton},
        {_camp_war_Btn.get(), &WinTask::OnClickCampWar, UIType::CommonButton},
        {_ranking_Btn.get(), &WinTask::OnClickRanking, UIType::CommonButton},
        {_logbuch_Btn.get(), &WinTask::OnClickLogbuch, UIType::CommonButton},
    };
    // The controls are the plug's own children: they go with it.
    for (const Binding& b : bindings)
      AddEventCallBack(b.control, engine::EventTriggerType::PointerClick,
                       UIPointerCallback([this, m = b.method](auto&&...) { (this->*m)(); }), b.type);
    _listener.AddListener<>(NDCAccount::kEnterGameEvent, Cb(this, &WinTask::RefreshTask));
    // The events that carry a bool and drive the guide hand sit in a listener of their own.
    // OnDestroy has to clear both listeners, or callbacks into a destroyed tracker would remain.
    _listenerGuid.AddListener<bool>(MapGuideEvents::kGuideWindowOpen, Eb(this, &WinTask::GuideOpenOrClose));
    _listenerGuid.AddListener<bool>(GlobalEvent_Type::寻路_开始, Eb(this, &WinTask::StarTaskPathfinding));
    _listenerGuid.AddListener<bool>(GlobalEvent_Type::寻路_结束, Eb(this, &WinTask::EndTaskPathfinding));
    _listener.AddListener<int32_t>(GlobalEvent_Type::剧情结束,
                                   Messenger::Callback<int32_t>(this, &WinTask::OpenJoinCamp));
    _listener.AddListener(taskkeys::kDialogCloseEvent, Cb(this, &WinTask::GuideOn));
    _listener.AddListener(taskkeys::kIllustrationCloseEvent, Cb(this, &WinTask::GuideOn));
    _listener.AddListener<>("FindRoadGotoAppraisal", Cb(this, &WinTask::GuideOff));
    _listener.AddListener<>(UILoading::kWinLoginClose, Cb(this, &WinTask::LoadingClose));
    _listener.AddListener<>(MapRoom::kLeftRoomEvent, Cb(this, &WinTask::LoadingClose));
    _listener.AddListener<>(Model::kGuildBattleStateEvent, Cb(this, &WinTask::OnFamilyBattleUpdate));
    _listener.AddListener<>(Player::kCampBattleDeathEvent, Cb(this, &WinTask::OnCampBattleUpdate));
    // A tracker created while the controller already holds battle data opens the panel itself
    // instead of waiting for a join message.
    if (NDCCampFight* fight = NDCCampFight::Instance(); fight && fight->ownerCampData) ShowCampFightPanel(true);
  } catch (const std::exception& e) {
    Qz::Logger::LogError(e.what());
  }
  // Set even after a logged exception. Until then OnEnable leaves the layout alone.
  started_ = true;
}

// Runs on every entry into the game, after which the role's tasks may differ. The main-line plot
// is chosen again first, and a failure there is logged without stopping the refresh of the list.
void WinTask::RefreshTask() {
  try {
    InitTrackMainTask();
  } catch (const std::exception& e) {
    Qz::Logger::LogError(e.what());
  }
  StartSequence();
}

// The rows (now or once the tracker shows), the team tab, the camp
// transport state and the guide hand: at the start and on every re-entry.
void WinTask::StartSequence() {
  // May do no more than schedule the filling, so the steps below must not count on the rows being
  // there.
  RefreshWhenShown();
  SwicthTeam();
  CheckCampTransportation();
  // True offers the hand where its conditions allow and clears the flag that a path walk may have
  // left set, so Update's idle timer runs again.
  EndTaskPathfinding(true);
}

void WinTask::RefreshWhenShown() {
  if (IsTaskShow()) {
    InitTaskShow();
    return;
  }
  // The earlier wait is stopped so that one loop polls at a time; otherwise repeated re-entries
  // would pile up loops that each fill the list.
  if (_waitTrackerShown.IsRunning()) _waitTrackerShown.Stop();
  // On "Main": the plug's own object is hidden while a talk covers the HUD,
  // and a re-entry's refresh comes just then.
  _waitTrackerShown = WindowManager::StartOnMain(InitTaskShowOnceShown());
}

engine::Routine WinTask::InitTaskShowOnceShown() {
  static const engine::WaitForSeconds poll{kPollSeconds};
  for (;;) {
    // Looked up afresh on each pass, since this routine runs outside the tracker and the one that
    // started it may be gone. The loop then goes on until another tracker is visible.
    WinTask* tracker = _Instance.get();
    if (tracker && tracker->IsTaskShow()) {
      tracker->InitTaskShow();
      co_return;
    }
    co_await poll;
  }
}

// Waits for the list as well as the tracker: with another tab open the tracker is visible while
// the task panel, and the list inside it, is not.
engine::Routine WinTask::WaitListShown() {
  static const engine::WaitForSeconds poll{kPollSeconds};
  while (!(TrackerShown(_masterControl) && TrackerShown(content_))) co_await poll;
  InitTask();
}

void WinTask::OnEnable() {
  WinPlug::OnEnable();
  // RefreshTaskStata skips the layout while the panel is hidden, so the rebuild is made up for
  // when the tracker is enabled again.
  if (started_ && TrackerShown(taskPanel)) StartLayoutRebuild();
}

// Adds or removes this object as a view of the two controllers. Each name added here needs a
// receiver in Awake, and the call with true has to be matched by one with false before the object
// goes.
void WinTask::WatchControllers(bool on) {
  NetDataControllerManager& controllers = NetDataControllerManager::Singleton();
  NetDataController* fight = controllers.GetModel(NDCType::NDCCampFight);
  NetDataController* account = controllers.GetModel(NDCType::NDCAccount);
  if (!on) {
    if (fight) fight->RemoveView(gameObject());
    if (account) account->RemoveView(NDCAccount::kRecUserExpChanged_Notify, gameObject());
    return;
  }
  if (fight) {
    fight->AddView(NDCCampFight::kJoinCampBattleSucess, gameObject());
    fight->AddView(NDCCampFight::kCampBattleFinished, gameObject());
    fight->AddView(NDCCampFight::kCampFightUserDataChange, gameObject());
  }
  if (account) account->AddView(NDCAccount::kRecUserExpChanged_Notify, gameObject());
}

void WinTask::OnDestroy() {
  SetIsTrackTask(false);
  WatchControllers(false);
  _listener.RemoveAllListener();
  _listenerGuid.RemoveAllListener();
  // Only the current tracker clears the statics. If a newer one has already run its Awake,
  // _Instance and the hooks serve that one and have to stay.
  if (_Instance.get() == this) {
    _Instance = {};
    GraphicSettings::Hooks::isTrackTask = nullptr;
    TrackedTask::selected = nullptr;
    HyperLinkManager::hooks.trackSecurityTask = nullptr;
  }
  WinPlug::OnDestroy();
}

bool WinTask::IsTaskShow() const { return TrackerShown(_masterControl); }

void WinTask::InitTaskShow() {
  if (TrackerShown(_masterControl) && TrackerShown(content_)) {
    InitTask();
    return;
  }
  // A new request replaces the pending wait. Several refreshes while the list is hidden therefore
  // end in a single InitTask, which reads the tasks as they stand at that moment.
  if (!_waitListShown.empty()) StopRoutine(_waitListShown);
  _waitListShown = StartRoutine(WaitListShown());
}

void WinTask::InitTask() {
  // Comes first because it may set isFinishHaveJoinCampTask, which ShowJoinCamp reads before it
  // adds the camp row. Sorting and layout follow once the rows are settled.
  CheckReconnectTaskContent();
  IsShowJoinCamp();
  WeightSort();
  if (taskPanel) StartLayoutRebuild();
  if (Player* me = TrackerActor(); me && me->RoomID == 0) AnalysisTaskWeather();
}

void WinTask::StartLayoutRebuild() {
  // Several requests within one frame collapse into the last one. The counter goes up per request,
  // so two calls in a frame add 2 although one rebuild runs.
  if (!_updateLayout.empty()) StopRoutine(_updateLayout);
  ++layoutRebuilds;
  _updateLayout = StartRoutine(UpdateLayoutNextFrame());
}

engine::Routine WinTask::UpdateLayoutNextFrame() {
  // Waits a frame so that rows handed to engine::Destroy have left the list before it is measured.
  // The rectangle is tested again afterwards because it may have gone meanwhile.
  co_await engine::NextFrame{};
  if (TaskRectTran) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(TaskRectTran.get());
}

// Returns a snapshot, so callers may destroy or reorder rows while walking it. Rows already marked
// for destruction are left out. `visibleOnly` looks at the row's own switch, so rows of a hidden
// panel still count as visible.
std::vector<MissonItem*> WinTask::Rows(bool visibleOnly) const {
  std::vector<MissonItem*> rows;
  engine::SceneObject* list = content_.get();
  if (!list) return rows;
  for (int i = 0; i < list->childCount(); ++i) {
    engine::SceneObject* child = list->GetChild(i);
    if (child->isBeingDestroyed()) continue;
    auto* row = child->GetComponent<MissonItem>();
    if (!row || (visibleOnly && !child->activeSelf())) continue;
    rows.push_back(row);
  }
  return rows;
}

// Brings the rows in line with the manager's tasks while reusing what is there. The first rows are
// given the tasks in order, surplus rows are destroyed and missing ones cloned: 3 rows and 5 tasks
// rebind 3 and clone up to 2, while 5 rows and 3 tasks destroy 2.
void WinTask::CheckReconnectTaskContent() {
  _task_list.clear();
  Model::TaskManager* tasks = TrackerTasks();
  if (!tasks) return;
  for (const auto& [id, record] : tasks->CommonTasksDataDic) {
    if (!record) continue;
    // WeightSort reads this stored value, so it is brought up to date for the present state before
    // any sorting.
    record->Weight = record->GetWeight(record->TaskType, record->TaskState);
    switch (record->TaskType) {
      case TT::新手:
        _task_list.push_back(record);
        SetGuideHandActive(true);
        break;
      case TT::主线:
        // A main-line task is listed when the role tracks its plot; the tasks of untracked classes
        // stay out of the list.
        if (Config::Task::GetTaskClassTrack(taskparts::RoleId(), record->PlotID) > 0) _task_list.push_back(record);
        break;
      case TT::阵营:
        _task_list.push_back(record);
        // A listed camp task rules out the join-camp row; ShowJoinCamp tests this flag before
        // adding it.
        isFinishHaveJoinCampTask = true;
        break;
      default:
        if (TrackerListsType(record->TaskType)) _task_list.push_back(record);
        break;
    }
  }
  _task_tran.clear();
  size_t next = 0;
  for (MissonItem* row : Rows(false)) {
    if (next < _task_list.size()) {
      row->task = _task_list[next++];
      row->TryInitTaskShow();
    } else {
      _task_tran.push_back(row->gameObject());
    }
  }
  // Destroy takes effect later, so these rows may still be children of the list for a moment.
  // Rows() passes over them, which keeps them out of the sorting that follows.
  for (engine::SceneObject* surplus : _task_tran) engine::Destroy(surplus);
  _task_tran.clear();
  for (; next < _task_list.size(); ++next) AddTaskClone(_task_list[next]);
}

void WinTask::AddTaskClone(const std::shared_ptr<Task>& task) {
  // A finished task gets no row, so fewer rows may be added than there are tasks left over.
  if (!task || task->TaskState == Task::任务已完成 || !task_clone) return;
  engine::SceneObject* row = WinBase::Clone(task_clone.get(), false, true);
  if (!row) return;
  auto* item = row->AddComponent<MissonItem>();
  // Set once AddComponent has returned, so anything MissonItem runs inside that call sees no task
  // yet.
  item->task = task;
  // From level 11 on a new row hides the guide hand. Up to level 10 a 新手 or 主线 task supplies the
  // tip text instead, and with it the hand.
  if (TrackerLevel() > 10)
    SetGuideHandActive(false);
  else if (task->TaskType == TT::新手 || task->TaskType == TT::主线)
    CheckGuideTaskTip(*task);
}

void WinTask::WeightSort() {
  std::vector<MissonItem*> rows = Rows(true);
  // Heaviest first. The stable sort keeps rows of equal weight in their present order, so they do
  // not swap places on a refresh: weights 5, 9, 5 become 9, then the first 5, then the second. A
  // row without a task counts as 0.
  std::stable_sort(rows.begin(), rows.end(), [](MissonItem* a, MissonItem* b) {
    const int32_t wa = a->task ? a->task->Weight : 0;
    const int32_t wb = b->task ? b->task->Weight : 0;
    return wa > wb;
  });
  // Moving the rows to the end one after another leaves them in sorted order. Children that are
  // not visible task rows, such as the hidden template, end up ahead of them.
  for (MissonItem* row : rows) row->gameObject()->SetAsLastSibling();
}

// Applies one changed task without a full refresh. A task the manager no longer holds loses its
// row; a held one updates its own row, takes over a main-line row, or gets a new row if none
// matched. Order, layout and weather follow while the panel is visible.
void WinTask::RefreshTaskStata(std::shared_ptr<Task> task) {
  if (!task) return;
  task->Weight = task->GetWeight(task->TaskType, task->TaskState);
  Model::TaskManager* tasks = TrackerTasks();
  bool matched = false;
  bool inPlace = false;
  if (!tasks || !tasks->GetTask(task->TaskID)) {
    // DestroyImmediate takes the row out at once, so the sorting further down no longer meets it.
    // The walk goes over a snapshot and is not disturbed.
    for (MissonItem* row : Rows(false))
      if (row->task && row->task->TaskID == task->TaskID) engine::DestroyImmediate(row->gameObject());
  } else {
    if (!content_) return;
    bool removed = false;
    for (MissonItem* row : Rows(false)) {
      if (!row->task) continue;
      if (row->task->TaskID == task->TaskID) {
        if (task->TaskState == Task::任务已完成) {
          engine::DestroyImmediate(row->gameObject());
          // Keeps the branch below from taking the finished task for one that still lacks a row.
          removed = true;
          break;
        }
        // Has to be worked out before row->task is replaced, since it compares the new target with
        // the row's old one. A running task with an unchanged, non-zero limit gets the in-place
        // refresh; anything else sets the row up anew.
        const bool sameTarget = task->TaskState == Task::任务进行中 && TrackerFirstLimit(*task) != 0 &&
                                TrackerFirstLimit(*task) == TrackerFirstLimit(*row->task);
        row->task = task;
        if (sameTarget) {
          row->RefreshTaskShow();
          inPlace = true;
        } else {
          row->TryInitTaskShow();
        }
        if (task->TaskType == TT::新手) {
          CheckGuideTaskTip(*task);
          if (!HandShown()) SetGuideHandActive(true);
        }
        // A row that was hidden comes back when its task is running or ready to hand in.
        if (!row->gameObject()->activeSelf() &&
            (task->TaskState == Task::任务进行中 || task->TaskState == Task::任务可提交))
          row->gameObject()->SetActive(true);
        matched = true;
        break;
      }
      // Ids differ but both tasks are main-line: the next task of the story takes over the
      // existing row, so the list does not lose one row and gain another.
      if (row->task->TaskType == TT::主线 && task->TaskType == TT::主线) {
        row->task = task;
        row->TryInitTaskShow();
        matched = true;
      }
    }
    if (!matched && !removed) {
      switch (task->TaskType) {
        case TT::新手:
          AddTaskClone(task);
          SetGuideHandActive(true);
          break;
        case TT::主线: {
          if (task->TaskState == Task::任务已完成) break;
          bool given = false;
          if (Config::Task::GetTaskClassTrack(taskparts::RoleId(), task->PlotID) > 0)
            for (MissonItem* row : Rows(false))
              if (row->task && row->task->TaskType == TT::主线) {
                row->task = task;
                row->TryInitTaskShow();
                given = true;
              }
          if (!given) AddTaskClone(task);
          break;
        }
        case TT::阵营:
          AddTaskClone(task);
          isFinishHaveJoinCampTask = true;
          // With the camp task now held by the manager the offer is no longer wanted, so this call
          // removes the join-camp row.
          IsShowJoinCamp();
          break;
        default:
          if (TrackerListsType(task->TaskType)) AddTaskClone(task);
          break;
      }
    }
  }
  // With the panel hidden the rows above are already updated, while order, layout and weather stay
  // as they are.
  if (!TrackerShown(taskPanel)) return;
  WeightSort();
  if (!_updateLayout.empty()) StopRoutine(_updateLayout);
  // No row took the task, as after a row was added or removed, so the size of the list may have
  // changed.
  if (!matched && !inPlace) StartLayoutRebuild();
  if (Player* me = TrackerActor(); me && me->RoomID == 0) AnalysisTaskWeather();
}

// --- Main-line class ---

void WinTask::InitTrackMainTask() {
  // Makes sure a main-line plot is tracked. A choice already made is kept unless its task is still
  // at 任务激活 and another class may have one further on.
  Model::TaskManager* tasks = TrackerTasks();
  if (!tasks) return;
  const int64_t user = taskparts::RoleId();
  // With the last class finished there is nothing left to choose, so the tracker stays on the last
  // plot.
  if (Model::TaskManager::IsFinishLastClubClass()) {
    _isNextFinishPlotID = Model::TaskManager::kLastClassPlot;
    tasks->SelectTrackMainTask(_isNextFinishPlotID);
    return;
  }
  int tracked = 0;
  for (int k = 1; k <= 8; ++k) {
    // Class 1 gives plot 201 and class 8 gives 901. `tracked` stays 0 when the role tracks none of
    // the eight.
    _plotID = TrackerPlotOfClass(k);
    if (Config::Task::GetTaskClassTrack(user, _plotID) > 0) {
      tracked = k;
      break;
    }
  }
  if (tracked == 0) {
    TrackForwardClass();
    return;
  }
  Task* current = tasks->GetClassTask(tracked);
  // A missing task, or one in any state but 任务激活, leaves the present choice alone.
  if (!current || current->TaskState != Task::任务激活) return;
  for (int k = 1; k <= 8; ++k) {
    Task* candidate = tasks->GetClassTask(k);
    // The lowest class whose task is in another state wins. If none is found, the search goes on
    // in TrackForwardClass.
    if (candidate && candidate->TaskState != Task::任务激活) {
      tasks->SelectTrackMainTask(TrackerPlotOfClass(k));
      return;
    }
  }
  TrackForwardClass();
}

void WinTask::TrackForwardClass() {
  Model::TaskManager* tasks = TrackerTasks();
  if (!tasks) return;
  // Takes the first class in order that is unfinished and has a task. With plot 201 finished and
  // no task for class 2, class 3 is chosen and plot 401 tracked.
  for (int k = 1; k <= 8; ++k) {
    const int32_t plot = TrackerPlotOfClass(k);
    if (tasks->GetFinishTaskPlot(plot) || !tasks->HaveClubTask(k)) continue;
    _isNextFinishPlotID = plot;
    tasks->SelectTrackMainTask(plot);
    return;
  }
  // No class qualified, so the plot remembered from an earlier choice is selected again.
  tasks->SelectTrackMainTask(_isNextFinishPlotID);
}

// --- Highlight ---

void WinTask::Highlight(engine::SceneObject* row) {
  auto* image = row ? row->GetComponent<engine::Image>() : nullptr;
  if (!image) return;
  // The sprite's name is compared first, so a row that already has the frame does not load it
  // again.
  if (!image->sprite() || image->sprite()->name() != "task_frame") ChangeSpriteSync("fx_tip", "task_frame", image);
  image->SetColor(engine::Color::white());
  // Remembered so that HIdeSelectTaskFX can undo the marking. Callers run that method first;
  // otherwise the row marked before would stay lit with nothing pointing to it.
  currTrackTaskEffect_ = engine::Ref<engine::SceneObject>(row);
  SetIsTrackTask(true);
}

void WinTask::ErgodicSelectTask(int32_t taskid) {
  if (!content_) return;
  // Clears the old mark before the search, so an id without a visible row leaves no row marked and
  // tracking off.
  HIdeSelectTaskFX();
  for (MissonItem* row : Rows(true))
    if (row->task && row->task->TaskID == taskid) {
      Highlight(row->gameObject());
      return;
    }
}

void WinTask::HIdeSelectTaskFX() {
  if (engine::SceneObject* row = currTrackTaskEffect_.get()) {
    if (auto* image = row->GetComponent<engine::Image>()) {
      if (!image->sprite() || image->sprite()->name() != "frame_task1")
        ChangeSpriteSync("uires_public", "frame_task1", image);
      image->SetColor(engine::Color::black());
    }
    // Sent when a marked row was there to be cleared. The resets below run in either case, so
    // calling this method twice is harmless.
    Messenger::Broadcast(kSeveranceEvent);
  }
  currTrackTaskEffect_ = {};
  _isStartCheckUserHaveOperation = false;
  SetIsTrackTask(false);
}

// Tracks a task as if the player had clicked its row. The row gets the given record first so that
// the click acts on current data; a task without a row changes nothing.
void WinTask::TrackSecurityTask(std::shared_ptr<Task> task) {
  if (!task) return;
  for (MissonItem* row : Rows(false))
    if (row->task && row->task->TaskID == task->TaskID) {
      row->task = task;
      row->TryInitTaskShow();
      row->OnClick();
    }
}

void WinTask::OnclickHand() {
  // The hand stands for the first visible row, which after WeightSort is the heaviest one.
  std::vector<MissonItem*> rows = Rows(true);
  if (!rows.empty()) rows.front()->OnClick();
}

// Switches the nodes without touching a flag, so the next UpdateBtnState decides their visibility
// afresh.
void WinTask::SetTask(bool IsShow) {
  templateparts::Show(taskPanel, IsShow);
  templateparts::Show(_task_Btn, IsShow);
}

// While this node is hidden IsTaskShow is false, and refreshes asked for meanwhile wait until it
// is shown again.
void WinTask::SetTaskActive(bool show) { templateparts::Show(_masterControl, show); }

// --- Guide hand ---

bool WinTask::HandShown() const { return hand && hand->activeSelf(); }

void WinTask::SetGuideHandActive(bool on) {
  // In review mode the hand is left exactly as it is, neither shown nor hidden.
  if (!hand || TrackerReview()) return;
  engine::SceneObject* home = TrackerHome();
  engine::SceneObject* autoFight = home ? home->Find(kHomeAutoFight) : nullptr;
  // The hand appears when it is asked for, the level is below 17, isOpenTaskGuideHand is still set
  // and the automatic fight is not running. If one of these fails, hand and tip are hidden. With
  // the HUD closed the fight mark is not found and counts as not running.
  if (on && TrackerLevel() < kGuideLevel && isOpenTaskGuideHand && !(autoFight && autoFight->activeInHierarchy())) {
    hand->SetActive(true);
    GuideOpenTaskTip(true);
    return;
  }
  hand->SetActive(false);
  GuideOpenTaskTip(false);
}

void WinTask::GuideOpenTaskTip(bool on) {
  if (!GuidTaskTip) return;
  // The bubble needs a text, so an empty tip hides it even when the hand is shown.
  const bool show = on && !_taskGuideTip.empty();
  if (show && guideTipText_) guideTipText_->SetText(_taskGuideTip);
  GuidTaskTip->SetActive(show);
}

// Takes the tip from the first unfinished target that has a guide text. The text is stored before
// EndTaskPathfinding is called, because that call puts it on screen. Without a running task or a
// text the hand is hidden.
void WinTask::CheckGuideTaskTip(const Task& task) {
  _taskGuideTip.clear();
  if (task.TaskState == Task::任务进行中) {
    for (const auto& target : task.TaskProcessTargetList) {
      if (!target || target->state == Model::TaskTargetState::已完成 || !target->taskLimit) continue;
      const auto& speak = target->taskLimit->guide_speak;
      if (speak.empty() || speak.front().empty()) continue;
      // If the language file lacks the entry, its id is shown as the text.
      _taskGuideTip = Localization::GetString(speak.front()).value_or(speak.front());
      EndTaskPathfinding(true);
      return;
    }
  }
  EndTaskPathfinding(false);
}

void WinTask::StarTaskPathfinding(bool) {
  if (!hand) return;
  // Holds back the idle timer in Update, so the hand does not reappear during the walk.
  // EndTaskPathfinding and HIdeSelectTaskFX lift it again.
  _isStartCheckUserHaveOperation = true;
  if (hand->activeSelf()) hand->SetActive(false);
}

void WinTask::EndTaskPathfinding(bool flag) {
  if (!hand) return;
  if (flag) {
    // A hand that is already up needs its tip refreshed and nothing more; otherwise the full
    // conditions of SetGuideHandActive decide.
    if (hand->activeSelf())
      GuideOpenTaskTip(true);
    else
      SetGuideHandActive(true);
  } else if (hand->activeSelf()) {
    SetGuideHandActive(false);
  }
  _isStartCheckUserHaveOperation = false;
}

// The meaning is turned round: an open guide window hides the hand, and closing it offers the hand
// again.
void WinTask::GuideOpenOrClose(bool open) { SetGuideHandActive(!open); }

void WinTask::Update() {
  if (!TrackerActor() || !Model::User::Me) return;
  // Stands ahead of the level test, so the family battle texts are refreshed at any level.
  if (++frames_ >= kFamilyTextFrames) {
    frames_ = 0;
    RefreshFamilyBattleTexts();
  }
  // The idle timer rests during a path walk and from level 17 on.
  if (_isStartCheckUserHaveOperation || TrackerLevel() > 16) return;
  _nextTime2 += engine::Time::deltaTime();
  if (engine::Input::anyKey() || engine::Input::touchCount() > 0) {
    // Notes the clock reading of the latest input. With the last input at 3.5 the hand is offered
    // once the clock reaches 5.5, and then both values start again from 0.
    _recordUserHaveOperationTime = _nextTime2;
  } else if (_nextTime2 >= _recordUserHaveOperationTime + kIdleSeconds && !HandShown()) {
    SetGuideHandActive(true);
    _nextTime2 = 0;
    _recordUserHaveOperationTime = 0;
  }
}

// --- Tabs and panels ---

bool WinTask::showTaskBtn() const {
  // The task tab gives way to a camp battle, an escort, a family battle or a copy.
  return !showCampFightBtn && !showCampTransBtn && !showFamilyBattleBtn && !showCopyBtn;
}

// The team tab stays beside the battles and gives way to the escort and to review mode.
bool WinTask::showTeamBtn() const { return !showCampTransBtn && !TrackerReview(); }

bool WinTask::TaskToggleOn() const { return Task_Toggle_ON && Task_Toggle_ON->activeSelf(); }

void WinTask::UpdateBtnState() {
  // Without this panel the tracker's nodes are taken as not found, and nothing is switched.
  if (!campFightPanel) {
    Qz::Logger::LogError("WinTask is NULL");
    return;
  }
  templateparts::Show(campFightPanel, showCampFightBtn);
  templateparts::Show(_campFight_Btn, showCampFightBtn);
  templateparts::Show(_familybattle_Btn, showFamilyBattleBtn);
  templateparts::Show(familyBattlePanel, showFamilyBattleBtn);
  templateparts::Show(_copybattle_btn, showCopyBtn);
  templateparts::Show(copyPanel, showCopyBtn);
  templateparts::Show(_task_Btn, showTaskBtn());
  // Needs the toggle as well as the flags, so a refresh of the tabs does not open the task list
  // over a team tab the player has chosen.
  templateparts::Show(taskPanel, showTaskBtn() && TaskToggleOn());
  templateparts::Show(_team_Btn, showTeamBtn());
  templateparts::Show(_openTask_Btn, showTeamBtn());
  templateparts::Show(teamPanel, showTeamBtn() && Team_Toggle_ON && Team_Toggle_ON->activeSelf());
}

void WinTask::ClickTask() {
  templateparts::Show(Task_Toggle_ON, true);
  templateparts::Show(Team_Toggle_ON, false);
  templateparts::Show(copyPanel, false);
  templateparts::Show(templateparts::Child(_familybattle_Btn, "Camp_Toggle_ON"), false);
  // During a running escort the task tab shows the escort panel under the HUD's anchor in place of
  // the list; exactly one of the two is switched on.
  const bool transport = TrackerTransportRuns();
  templateparts::Show(taskPanel, !transport);
  if (engine::SceneObject* anchor = TrackerTransportAnchor()) anchor->SetActive(transport);
  templateparts::Show(teamPanel, false);
}

// The HUD reaches the team tab through the tracker plug.
void WinTask::OnTeamLeaderChanged(const Pb::Team_LeaderChanged_Notify& notice) {
  if (auto* tab = gameObject()->GetComponent<TaskTeamTab>()) tab->OnTeamLeaderChanged(notice);
}

void WinTask::SwicthTeam() {
  if (auto* tab = gameObject()->GetComponent<TaskTeamTab>()) tab->SwicthTeam();
}

void WinTask::OnClickTask() { ClickTask(); }

// Hides the battle panels but leaves their flags set, so a battle still going on gets its panel
// back at the next UpdateBtnState.
void WinTask::OnClickTeam() {
  templateparts::Show(Task_Toggle_ON, false);
  templateparts::Show(Team_Toggle_ON, true);
  templateparts::Show(copyPanel, false);
  templateparts::Show(taskPanel, false);
  templateparts::Show(campFightPanel, false);
  templateparts::Show(templateparts::Child(_campFight_Btn, "Camp_Toggle_ON"), false);
  templateparts::Show(templateparts::Child(_familybattle_Btn, "Camp_Toggle_ON"), false);
  templateparts::Show(familyBattlePanel, false);
  templateparts::Show(teamPanel, true);
}

void WinTask::OnClickCopy() {
  templateparts::Show(copyPanel, true);
  templateparts::Show(taskPanel, false);
  templateparts::Show(teamPanel, false);
}

void WinTask::OnClickOpen() {
  engine::SceneObject* body = ControlChildObj.get();
  if (!body) return;
  engine::DOLocalMoveX(body, _isOpenTask ? -500.0f : 0.0f, 0.7f);
  // Closing adds half a turn and opening takes it back, so the angle goes 0, 180, 0 and does not
  // grow with repeated clicks.
  Z_Rotate += _isOpenTask ? 180.0f : -180.0f;
  if (engine::SceneObject* button = _openTask_Btn.get())
    engine::DOLocalRotate(button, engine::Vector3{0, 0, Z_Rotate}, 0.5f);
  // Flipped at once and not at the end of the slide, so a click during the movement sends the
  // panel back the other way.
  _isOpenTask = !_isOpenTask;
}

void WinTask::OnOpenTaskPanel() {
  if (TrackerReview()) return;
  TrackerOpen(BundlePath::task_ui, MainWinFile::TaskPanel, "WinTaskPanel", true);
}

void WinTask::SelectCampTab() {
  templateparts::Show(Team_Toggle_ON, false);
  templateparts::Show(templateparts::Child(_campFight_Btn, "Camp_Toggle_ON"), true);
  templateparts::Show(teamPanel, false);
  templateparts::Show(campFightPanel, true);
}

void WinTask::SelectFamilyTab() {
  templateparts::Show(Task_Toggle_ON, false);
  templateparts::Show(teamPanel, false);
  templateparts::Show(Team_Toggle_ON, false);
  templateparts::Show(taskPanel, false);
  templateparts::Show(familyBattlePanel, true);
  templateparts::Show(templateparts::Child(_familybattle_Btn, "Camp_Toggle_ON"), true);
}

void WinTask::ShowCampFightPanel(bool show) {
  // The flag has to be set before UpdateBtnState, which reads it. On closing, the task tab is
  // selected again unless another panel still claims the space.
  showCampFightBtn = show;
  UpdateBtnState();
  if (show) {
    CampFightUserDataChange();
    SelectCampTab();
  }
  else if (showTaskBtn())
    ClickTask();
}

void WinTask::JoinCampBattleSucess() { ShowCampFightPanel(true); }

void WinTask::CampFightUserDataChange() {
  NDCCampFight* fight = NDCCampFight::Instance();
  // Without battle data the last score stays on the label.
  if (!fight || !fight->ownerCampData) return;
  if (engine::Text* score = TrackerText(campFightPanel, "bg3/score"))
    score->SetText(Qz::Tools::GetStaticIntString(fight->ownerCampData->score));
}

void WinTask::OnClickCampRank() { TrackerOpen(BundlePath::camp_ui, MainWinFile::CampFightResult, "WinCampResult", false, kCampRankPage); }
void WinTask::OnClickCampWar() {
  TrackerOpen(BundlePath::camp_ui, MainWinFile::CampFightResult, "WinCampResult", false, kCampProgressPage);
}

void WinTask::OnCampBattleUpdate() {
  Player* me = TrackerActor();
  if (!me || !me->isInCampBattle) return;
  // Ranking, progress and defeat pages share one window class, so whichever is open is closed
  // before the defeat page is opened.
  if (MainWin* open = TrackerOpenWindow("WinCampResult")) open->Close();
  // Compared in server time: with a revival at 1000 the page opens at 995 and no longer at 1000.
  if (Qz::Tools::ServerTime() < static_cast<double>(me->campReliveTime))
    TrackerOpen(BundlePath::camp_ui, MainWinFile::CampFightResult, "WinCampResult", false, kCampBeKillPage);
}

void WinTask::RefreshFamilyBattleTexts() {
  const auto& family = Model::User::Me ? Model::User::Me->m_FamilyData : nullptr;
  Player* me = TrackerActor();
  if (!me || !family || family->FamilyID == 0) return;
  // Escaped so that markup characters in a family's name show as plain text instead of changing
  // the label's format.
  if (familyname) familyname->SetText(engine::RichText::Escape(family->FamilyName));
  engine::SceneObject* home = TrackerHome();
  engine::SceneObject* panel = home ? home->Find("guild_battle") : nullptr;
  if (engine::Component* plug = panel ? panel->GetComponent("WinGuildBattle") : nullptr) {
    // The pair carries the question and the answer: the family id goes in as `first`, and the
    // score is read back from `second` if the call reports success.
    std::pair<int64_t, int32_t> ask{family->FamilyID, 0};
    if (plug->Invoke("GetFamilyScore", &ask) && familyintegral)
      familyintegral->SetText(Qz::Tools::GetStaticIntString(ask.second));
  }
  if (individualpoints) individualpoints->SetText(Qz::Tools::GetStaticIntString(me->familyBattleScore()));
}

void WinTask::OnFamilyBattleUpdate() {
  Player* me = TrackerActor();
  const auto& family = Model::User::Me ? Model::User::Me->m_FamilyData : nullptr;
  if (!me || !family || family->FamilyID == 0) return;
  // The update also arrives outside the battle, in which case the panel is taken down.
  if (!me->IsInFamilyBattle()) {
    ShowFamilyBattlePanel(false);
    return;
  }
  MainWin* result = TrackerOpenWindow("WinFamilyBattleResult");
  // The result window is opened if the player still waits for revival and it is not open yet. One
  // that is already open gets its revival data refreshed instead of being created twice.
  if (Qz::Tools::ServerTime() < static_cast<double>(me->familyBattleReliveTime) && !result)
    TrackerOpen(BundlePath::camp_ui, MainWinFile::FamilyBattleResult, "WinFamilyBattleResult", true);
  else if (result)
    result->Invoke("InitPlayerReliveInfo");
  // The tab is selected on the first update of a battle. Later updates find the flag set and leave
  // the tab the player has picked.
  if (!showFamilyBattleBtn) {
    showFamilyBattleBtn = true;
    UpdateBtnState();
    SelectFamilyTab();
  }
}

void WinTask::OnClickRanking() { TrackerOpen(BundlePath::camp_ui, MainWinFile::FamilyBattleResult, "WinFamilyBattleResult", true); }
void WinTask::OnClickLogbuch() {
  // The family battle map's bundle has no entry of its own in the bundle table.
  if (WindowManager* manager = TrackerWindows())
    manager->CreateWindow(BundlePath::minmap, MainWinFile::FamilyBattleMap, "WinBattleMap")
        ->SetShowCoverBack(true)
        .Open();
}
void WinTask::CampBattleFinished() { ShowCampFightPanel(false); }

void WinTask::JoinFamilyBattle() {
  showFamilyBattleBtn = true;
  UpdateBtnState();
  SelectFamilyTab();
}

void WinTask::ShowFamilyBattlePanel(bool show) {
  showFamilyBattleBtn = show;
  // Both tab and panel follow the flag just set; the selection below then settles which of the
  // tabs is open.
  UpdateBtnState();
  if (show)
    SelectFamilyTab();
  else if (showTaskBtn())
    ClickTask();
}

void WinTask::ExitFamilyBattle() { ShowFamilyBattlePanel(false); }

// Leaves showFamilyBattleBtn as it is, so the next UpdateBtnState can bring the panel back, and
// OnFamilyBattleUpdate does not select the tab again meanwhile.
void WinTask::hideFamilyBattle() {
  templateparts::Show(familyBattlePanel, false);
  templateparts::Show(_familybattle_Btn, false);
}

void WinTask::CheckCampTransportation() {
  const auto& me = Model::User::Me;
  // Needs a camp and a running escort. Nothing is hidden when they are missing; that takes a call
  // of ShowCampTransPanel with false.
  if (!me || !me->m_CampData || me->m_CampData->Campid == 0 || !TrackerTransportRuns()) return;
  // Switches the anchor on first, so the panel below it is active when the message is sent down.
  ShowCampTransPanel(true);
  // The HUD's escort panel under its anchor shows the running escort.
  if (engine::SceneObject* anchor = TrackerTransportAnchor())
    anchor->BroadcastMessage("ControlCampTransportation", std::any(true));
}

void WinTask::ShowCampTransPanel(bool show) {
  // The flag takes away the task and the team tab together, through showTaskBtn and showTeamBtn.
  showCampTransBtn = show;
  UpdateBtnState();
  if (show) templateparts::Show(taskPanel, false);
  if (engine::SceneObject* anchor = TrackerTransportAnchor()) anchor->SetActive(show);
}

// --- Join-camp row ---

void WinTask::IsShowJoinCamp() {
  const auto& me = Model::User::Me;
  Model::TaskManager* tasks = TrackerTasks();
  // Looked up quietly: a package without the row simply offers no camp.
  const auto* found = Config::UnlockPreviewData::UnlockPreviewDataConfigs.Find(20);
  // Two steps can fail here: the row may be absent, or its entry may be null. Both count as "no
  // camp to offer".
  const auto unlock = found ? *found : nullptr;
  // The row is offered from the unlock level on, as long as the player has neither camp data nor a
  // camp task. The null tests stand ahead of the members they protect, so their order matters.
  const bool wanted = !TrackerReview() && me && !me->m_CampData && unlock && me->Lv() >= unlock->unlock_limt && tasks &&
                      !tasks->GetTypeTask(TT::阵营);
  ShowJoinCamp(wanted);
}

// May be called repeatedly with the same value. Showing refreshes an existing row instead of
// adding a second, and hiding without a row returns early.
void WinTask::ShowJoinCamp(bool show) {
  engine::SceneObject* list = content_.get();
  if (!list) return;
  if (show) {
    if (isFinishHaveJoinCampTask) return;
    if (engine::SceneObject* row = list->FindChild(kJoinCamp)) {
      if (auto* step = row->GetComponent<JoinCampGuideStep>()) step->InitShow();
      ishaveJoinCamp = true;
      return;
    }
    if (ishaveJoinCamp || !task_clone) return;
    engine::SceneObject* row = WinBase::Clone(task_clone.get(), false, true);
    if (!row) return;
    // The later lookups, the marking in SelectJoinCamp and the removal below go by this name.
    row->SetName(kJoinCamp);
    row->AddComponent<JoinCampGuideStep>();
    ishaveJoinCamp = true;
    return;
  }
  if (!ishaveJoinCamp) return;
  // Runs backwards because DestroyImmediate shifts the children behind the removed one; going
  // forwards would skip a child.
  for (int i = list->childCount() - 1; i >= 0; --i)
    if (list->GetChild(i)->name() == kJoinCamp) engine::DestroyImmediate(list->GetChild(i));
  ishaveJoinCamp = false;
}

void WinTask::SelectJoinCamp() {
  if (!content_) return;
  HIdeSelectTaskFX();
  // Without a join-camp row this passes null, and Highlight leaves everything unmarked.
  Highlight(content_->FindChild(kJoinCamp));
}

void WinTask::OpenJoinCamp(int32_t dramaId) {
  // The end of any drama offers the hand again; the window below belongs to drama 43 alone.
  SetGuideHandActive(true);
  if (dramaId == 43) TrackerOpen(BundlePath::camp_ui, MainWinFile::CampTrials, "WinCampTrials", false);
}

// --- Weather hints ---

void WinTask::AnalysisTaskWeather() {
  engine::SceneObject* list = content_.get();
  if (!list) return;
  // Child 0 is passed over, since WeightSort leaves the hidden template ahead of the visible rows.
  // The first task that asks for a weather on this map decides, and the rest are not looked at.
  for (int i = 1; i < list->childCount(); ++i) {
    // The join-camp row takes up a place in the list, so the hand moves to its second position
    // while that row exists.
    if (auto* rect = hand ? hand->GetComponent<engine::RectTransform>() : nullptr)
      rect->SetAnchoredPosition(ishaveJoinCamp ? HandSecondPos : HandFirstPos);
    auto* row = list->GetChild(i)->GetComponent<MissonItem>();
    if (row && row->task && CheckTaskOpenWeather(*row->task)) return;
  }
  RecoveryWeather();
}

// True means the task claims the weather on this map, even if the sky already has it. The caller
// then leaves out RecoveryWeather, which would otherwise undo it.
bool WinTask::CheckTaskOpenWeather(const Task& task) {
  if (task.TaskState != Task::任务进行中) return false;
  MapScene* scene = MapSceneManager::Sington().nowMapScene.get();
  const int32_t mapId = scene && scene->mapConfig ? scene->mapConfig->map_id : 0;
  for (const auto& target : task.TaskProcessTargetList) {
    if (!target || target->state == Model::TaskTargetState::已完成) continue;
    if (!target->taskLimit) {
      Qz::Logger::LogError(Qz::Format("target.taskLimit不存在:{0}", task.TaskID));
      continue;
    }
    const auto& limit = target->taskLimit;
    // A target counts when it names the present map and a weather; a weather of 0 means it asks
    // for none.
    if (limit->weather_map_id != mapId || limit->task_Need_weather == 0) continue;
    const std::string* name = Config::TaskLimit::Weather_type_dic.Find(limit->task_Need_weather);
    const std::string weather = name ? *name : std::string();
    engine::SkyWeather* sky = engine::SkyWeather::instance();
    // A sky that already has the wanted weather is left alone, so repeated refreshes of the list
    // do not set it anew.
    if (!sky || sky->currentWeatherName() != weather) {
      WindowManager::StartOnMain(ChangeWeather(limit, weather));
    }
    return true;
  }
  return false;
}

// Limit and name are taken by value because the routine resumes a second after the caller has
// returned; references would no longer be valid by then.
engine::Routine WinTask::ChangeWeather(std::shared_ptr<Config::TaskLimit> limit, std::string weather) {
  static const engine::WaitForSeconds second{1.0f};
  co_await second;
  // Keeps the system weather from replacing the one the task needs. RecoveryWeather lifts it again
  // above level 15.
  MapWorld::DisableSystemWeather = true;
  engine::SkyWeather* sky = engine::SkyWeather::instance();
  if (!sky) co_return;
  if (limit->weather_Need_time != 0) {
    // Turns an hour into a fraction of the day: 18 becomes 0.75. An hour of 0 counts as "not
    // given" and leads to the branch below.
    sky->SetTimeOfDay(static_cast<float>(limit->weather_Need_time) / 24.0f);
  } else if (TrackerLevel() <= 15) {
    sky->SetDate(2022, 4, 6);
    sky->SetTime(10, 0, 0, 0);
  }
  // A missing type is logged and still handed to the sky, which keeps its
  // weather for a type it does not have.
  auto type = weather.empty() ? nullptr : sky->GetWeatherType(weather);
  if (!type) Qz::Logger::LogError(Qz::Format("没有此类型的天气{0}", limit->task_Need_weather));
  sky->ChangeWeatherInstant(type);
}

void WinTask::RecoveryWeather() {
  // Above level 15 the weather goes back to the system. Up to level 15 a fixed clear morning is
  // restored instead.
  if (TrackerLevel() > 15) {
    MapWorld::DisableSystemWeather = false;
    // Raised just for the one UpdateWeather call and lowered right after it, so later updates do
    // not run under it.
    MapWorld::DramaReplySystemWeather = true;
    MapScene* scene = MapSceneManager::Sington().nowMapScene.get();
    if (scene && scene->world) scene->world->UpdateWeather(false);
    MapWorld::DramaReplySystemWeather = false;
    return;
  }
  if (!engine::SkyWeather::instance()) return;
  WindowManager::StartOnMain(RestoreClearSky());
}

engine::Routine WinTask::RestoreClearSky() {
  static const engine::WaitForSeconds seconds{2.0f};
  co_await seconds;
  // Fetched after the wait, since the sky may have gone or been replaced during the two seconds.
  engine::SkyWeather* sky = engine::SkyWeather::instance();
  if (!sky) co_return;
  sky->SetDate(2022, 4, 6);
  sky->SetTime(10, 0, 0, 0);
  // If the sky does not know this type, date and time are still set and the weather stays as it
  // is.
  if (auto type = sky->GetWeatherType(kClearWeather)) sky->ChangeWeather(type);
}

void WinTask::LoadingClose() {
  // Leaving a room or closing the loading screen can mean another map, so the tasks' weather
  // wishes are checked against it again.
  if (Player* me = TrackerActor(); me && me->RoomID == 0) AnalysisTaskWeather();
}
