/*
 * Runs the main HUD: it finds the button and panel nodes, loads the plugs that stand on it and
 * shows or hides everything together. Register installs hooks through which map and battle code
 * reach the open HUD. Awake publishes the HUD as OpenedHome, binds named calls and finds the
 * parts; Start then launches the plug routine, binds buttons and subscribes to events, using the
 * map type OnInit stored. From then on, notices and messages mostly end in ControlHomeActive,
 * which switches the main panel and the plugs as one. Update runs the timers, and OnDestroy undoes
 * the subscriptions.
 */
#include "home/WinHome.h"
#include "battle/boss/WinWorldBoss.h"
#include "engine/core/AnyParam.h"
#include "home/WinHomeUseItem.h"
#include "model/Family.h"
#include "model/Pet.h"

#include <memory>

#include "actors/CharacterManager.h"
#include "actors/HomeWindow.h"
#include "actors/Player.h"
#include "battle/dungeon/WinCopyBattle.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Input.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "home/HomeActivities.h"
#include "home/HomeParts.h"
#include "items/WinNewBag.h"
#include "model/Task.h"
#include "model/Team.h"
#include "model/User.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "net/NetDataController.h"
#include "net/NetDataControllerManager.h"
#include "pets/roster/WinPet.h"
#include "protocol/activity/NDCActivity.h"
#include "protocol/camp/NDCCampFight.h"
#include "protocol/common/NDCAccount.h"
#include "protocol/common/player_notices.pb.h"
#include "protocol/family/NDCFamily.h"
#include "protocol/pyrats/NDCPyrats.h"
#include "qz/Logger.h"
#include "tables/ActivityTables.h"
#include "tables/MapTables.h"
#include "tables/TaskTables.h"
#include "ui/controls/CommonControls.h"
#include "ui/localization/Localization.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WinInit.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowHooks.h"
#include "ui/windows/WindowManager.h"
#include "world/FamilyBattleFort.h"
#include "world/MainMapScene.h"
#include "world/MapObjectHooks.h"
#include "world/MapPath.h"
#include "world/MapSceneManager.h"
#include "world/MapDramas.h"
#include "world/WinJoyStick.h"
#include "world/WinMinMap.h"
#include "world/WinWorldMap.h"
#include "tasks/WinTask.h"

namespace {

using templateparts::NodeRef;

// Negative number strings are text ids for Localization; where a lookup fails, the id itself is
// shown.
constexpr const char* kNoPetText = "-1005687";
constexpr float kNoPetTipSeconds = 2;
constexpr const char* kGmCaption = "-1005400";
constexpr const char* kGmReviewCaption = "-100087";
constexpr float kTestKeySeconds = 3;
// The family battle's row of the activity overview (its level limit).
constexpr int32_t kFamilyBattleActivity = 29;

using templateparts::Child;
using homeparts::Text;

using templateparts::Show;

// Calls `fn` on the open HUD, when there is one.
template <class F>
void OnOpenHome(F fn) {
  // The ref is read at the moment of the call, so a hook fired with no HUD open does nothing.
  if (WinHome* home = WinHome::OpenedHome.get()) fn(*home);
}

}  // namespace

WinHome::WinHome() = default;

// Copies the base window only. The HUD's own refs and timers start at their defaults, and Awake
// finds the parts again for the copy.
WinHome::WinHome(const WinHome& other) : MainWin(other) {}

// The hooks capture no HUD; each one looks up OpenedHome when it is called. They can therefore be
// installed before the first HUD exists and stay valid when one HUD replaces another.
void WinHome::Register() {
  engine::ComponentRegistry::Register<WinHome>("WinHome");
  // The plug the HUD adds on every map.
  engine::ComponentRegistry::Register<WinMinMap>("WinMinMap");
  // The task tracker, added at the plug routine's task step.
  WinTask::Register();
  // The layers below reach the open HUD's strip and groups.
  MapPath::Hooks::autoFightOn = [] { return WinHome::OpenedHome && WinHome::OpenedHome->IsClickBeginFight(); };
  MapPath::Hooks::clickAutoMeetMonster = [] { OnOpenHome([](WinHome& home) { home.ClickAutoMeetMonster(); }); };
  MapObjectHooks::hideAutoFight = [] { OnOpenHome([](WinHome& home) { Show(home.GetAutoFight(), false); }); };
  MapObjectHooks::mainRoleStopMove = [] { OnOpenHome([](WinHome& home) { home.MainRoleStopMove(); }); };
  // These take their value from the MapObjectHooks assigned just above, so they must stay below
  // them. The world map hook further down depends on the joystick hook in the same way.
  NDCPyrats::Hooks::hideAutoFight = MapObjectHooks::hideAutoFight;
  NDCPyrats::Hooks::mainRoleStopMove = MapObjectHooks::mainRoleStopMove;
  WinJoyStick::Hooks::hideHomeGroup = [] { OnOpenHome([](WinHome& home) { home.HideGroup(); }); };
  WorldMapHooks::hideHomeGroup = WinJoyStick::Hooks::hideHomeGroup;
}

void WinHome::Awake() {
  MainWin::Awake();
  // From here on the hooks reach this HUD. If an older HUD is still alive, it has lost the place,
  // which its OnDestroy takes into account.
  OpenedHome = engine::Ref<WinHome>(this);
  // What the layers below ask of the open HUD by name (actors/HomeWindow.h).
  Receive(HomeWindow::kControlHomeActive, &WinHome::ControlHomeActiveCall);
  Receive(HomeWindow::kBattleStart, &WinHome::BattleStart);
  Receive(HomeWindow::kBattleEnd, &WinHome::BattleEnd);
  Receive(HomeWindow::kLeaveCopy, &WinHome::LeaveCopy);
  Receive(HomeWindow::kOpenWinPetPage, &WinHome::OpenWinPetPage);
  Receive(HomeWindow::kClickEndFightMonster, &WinHome::ClickEndFightMonster);
  Receive(HomeWindow::kShowRewardUI, &WinHome::ShowRewardUI);
  Receive(HomeWindow::kHideAutoPathTip, &WinHome::HideAutoPathTip);
  Receive(HomeWindow::kStopClubBossAutoBattle, &WinHome::StopClubBossAutoBattle);
  Receive(NDCFamily::kSetSaveOriginatorId, &WinHome::SetSaveOriginatorId);
  Receive(NDCFamily::kTakeSaveOriginatorId, &WinHome::TakeSaveOriginatorId);
  Receive(WinPet::kShowNoPetTip, &WinHome::ShowNoPetTip);
  // The account controller's notices (the HUD's object is the view).
  Receive(NDCAccount::kRecUserExpChanged_Notify, &WinHome::RecUserExpChanged_Notify);
  Receive(NDCAccount::kSetTriggerBattleComplate, &WinHome::SetTriggerBattleComplate);
  Receive(NDCAccount::kUpdatePower, &WinHome::UpdatePower);
  ReceiveNotices();
  NetDataControllerManager& controllers = NetDataControllerManager::Singleton();
  // The controllers are fetched here, ahead of Start, where RegisterEvents adds this object as a
  // view of the account controller.
  _NDCAccount = engine::Ref<NetDataController>(controllers.GetModel(NDCType::NDCAccount));
  _NDCActivity = engine::Ref<NetDataController>(controllers.GetModel(NDCType::NDCActivity));
  _NDCCampFight = engine::Ref<NetDataController>(controllers.GetModel(NDCType::NDCCampFight));
  // Must come before the lines below, which already work on the service button it finds.
  FindParts();
  // Hidden from level 30 on. ApplyReviewMode shows the button again whatever the level, so this
  // line has to run before it.
  if (Model::User::Me && Model::User::Me->Lv() > 29) Show(_gmService_Btn.get(), false);
  if (!WindowHooks::IsBanShuReview()) {
    // The caption is written outside review mode only; ApplyReviewMode sets another one on the
    // same label.
    if (engine::SceneObject* title = Child(_gmService_Btn.get(), "title"))
      templateparts::SetLabel(title, Localization::GetString(kGmCaption).value_or(kGmCaption));
    return;
  }
  ApplyReviewMode();
}

// Resolves the nodes from the outside in: the groups first, then the buttons relative to their
// group. A group must be assigned before anything that uses it as its root, so keep the order when
// adding parts. It only finds and hides things, and leaves the button handlers to Start.
void WinHome::FindParts() {
  _partsFound = true;
  engine::SceneObject* root = gameObject();
  _masterControl = NodeRef(root, "MasterControl");
  engine::SceneObject* master = _masterControl.get();
  _leftTopGroup = NodeRef(master, "LeftTop");
  _rightTop_UpGroup = NodeRef(master, "RightTop/Up");
  _rightTop_RightGroup = NodeRef(master, "RightTop/RightGroup");
  _rightDownGroup = NodeRef(master, "RightDown");
  _downGroup = NodeRef(master, "Down");
  _openMoreGroup = NodeRef(master, "RightTop/Down");
  _switchButtonGroup = NodeRef(_rightDownGroup.get(), "Mask/ButtonGroup");
  _switchImage = NodeRef(_rightDownGroup.get(), "BT_Switch/Icon");
  _actionButtonGroup = NodeRef(_downGroup.get(), "BT_Action/Mask");
  _weatherAndTimeDetailPanel = NodeRef(master, "WeatherAndTimeDetailPanel");
  _tipPos = NodeRef(master, "TipPos");
  _propPos = NodeRef(master, "PropPos");
  _propsPrefab = NodeRef(master, "Props");
  _superPowerEffectPrefab = NodeRef(master, "SuperPowerEffect");
  engine::SceneObject* right = _rightTop_RightGroup.get();
  _meetMonster = NodeRef(right, "BT_AutoMeetMonster/MeetMonster");
  _autoFight = NodeRef(right, "BT_AutoMeetMonster/Automatic");
  _battleText = NodeRef(right, "BT_AutoMeetMonster/battleing");
  _catchText = NodeRef(right, "BT_AutoMeetMonster/captureing");
  _worldBossText = NodeRef(right, "BT_AutoMeetMonster/worldboss");
  _autoCatchText = NodeRef(right, "BT_AutoMeetMonster/catch");

  _currencyUIPos = NodeRef(master, "CurrencyPos");
  _minMapUIPos = NodeRef(root, "MinMapPos");
  _taskTeamCopyUIPos = NodeRef(master, "TaskTeamCopyPos");
  _campTransportationPos = NodeRef(master, "CampTransportationPos");
  _chatUIPos = NodeRef(root, "ChatPos");
  _messageUIPos = NodeRef(root, "MessagePos");
  _noticeUIPos = NodeRef(root, "NoticePos");
  _worldBossUIPos = NodeRef(root, "WorldBossPos");
  _clubBossUIPos = NodeRef(root, "ClubBossPos");
  _copyBattlePos = NodeRef(master, "CopyBattlePos");
  _unlockFunctionUIPos = NodeRef(root, "UnlockFunctionPos");
  _unlockFunctionUIPos_LimitPos = NodeRef(root, "UnlockFunctionPos/LimitPos");

  engine::SceneObject* leftTop = _leftTopGroup.get();
  engine::SceneObject* up = _rightTop_UpGroup.get();
  _roleInformation_Btn = NodeRef(leftTop, "Rolehead/Border/BT_Infomation");
  _becomeStronger_Btn = NodeRef(leftTop, "MiddleTop/BT_BecomeStronger");
  _title_Btn = NodeRef(leftTop, "MiddleTop/BT_Title");
  _rechange_btn = NodeRef(leftTop, "MiddleTop/BT_Rechange");
  _offLine_Btn = NodeRef(master, "LeftTop/MiddleTop/BT_OffLine");
  _airDrop_Btn = NodeRef(master, "LeftTop/MiddleTop/BT_AirDrop");
  _petPromote_Btn = NodeRef(master, "LeftTop/MiddleTop/BT_PetPromote");
  _more_Btn = NodeRef(up, "ButtonGroup/BT_More");
  _welfare_Btn = NodeRef(up, "ButtonGroup/BT_Welfare");
  _survey_Btn = NodeRef(up, "ButtonGroup/BT_Survey");
  _serverCarnival_Btn = NodeRef(up, "ButtonGroup/BT_ServerCarnival");
  _serverCarnivalDown = NodeRef(_serverCarnival_Btn.get(), "CarnivalDown");
  _timelimitSale_Btn = NodeRef(up, "ButtonGroup/BT_TimeLimitSale");
  _timelimitSaleDwon = NodeRef(_timelimitSale_Btn.get(), "TimeLimitDown");
  dynamicBtnPrefab = NodeRef(up, "ButtonGroup/dynamicPrefab");
  _activities_Btn = NodeRef(up, "ButtonGroup/BT_Activities");
  _gashapon_Btn = NodeRef(up, "ButtonGroup/BT_Gashapon");
  _FirstRechange_btn = NodeRef(up, "ButtonGroup/BT_FirstRechange");
  _explore_Btn = NodeRef(master, "RightTop/Down/BT_Explore");
  _achievement_Btn = NodeRef(master, "RightTop/Down/BT_Achievement");
  _laxin_Btn = NodeRef(master, "RightTop/Down/BT_Laxin");
  _mysteryMall_Btn = NodeRef(master, "RightTop/Down/BT_MysteryMall");
  _auction_Btn = NodeRef(master, "RightTop/Down/BT_Auction");
  _pet_intensify_Btn = NodeRef(right, "BT_Intensify");
  _gmService_Btn = NodeRef(right, "BT_GMService");
  _autoMeetMonster_Btn = NodeRef(right, "BT_AutoMeetMonster");
  // These three are children of the auto-meet button, so they are searched from the ref set on the
  // line above.
  _nearMonster_Btn = NodeRef(_autoMeetMonster_Btn.get(), "Up");
  _startFight_Btn = NodeRef(_autoMeetMonster_Btn.get(), "Down");
  _endFight_Btn = NodeRef(_autoMeetMonster_Btn.get(), "Catching");
  _shop_Btn = NodeRef(root, "UnlockFunctionPos/BT_Shop");
  _timeLimitAct_Btn = NodeRef(root, "UnlockFunctionPos/timeLimit");
  engine::SceneObject* down = _rightDownGroup.get();
  _switch_Btn = NodeRef(down, "BT_Switch");
  _illustration_Btn = NodeRef(down, "Mask/ButtonGroup/BT_Illustration");
  _mounts_Btn = NodeRef(down, "Mask/ButtonGroup/BT_Mounts");
  _task_Btn = NodeRef(down, "Mask/ButtonGroup/BT_Task");
  _friends_Btn = NodeRef(down, "Mask/ButtonGroup/BT_Friends");
  _family_Btn = NodeRef(down, "Mask/ButtonGroup/BT_Family");
  // The sample layout's backpack button keeps the short name the road taps.
  _backpack_Btn = NodeRef(down, "Mask/ButtonGroup/BT_Backpack");
  _pet_Btn = NodeRef(down, "Mask/ButtonGroup/BT_Pet");
  _Camp_Btn = NodeRef(down, "Mask/ButtonGroup/BT_Camp");
  _weatherAndTime_Btn = NodeRef(master, "BT_WeatherAndTime");

  if (engine::SceneObject* bar = Child(master, "LevelBar")) _expBar = engine::Ref<engine::Slider>(bar->GetComponent<engine::Slider>());
  _curExpText = engine::Ref<engine::Text>(Text(Child(master, "LevelBar/CurExp/CurExpText")));
  _superPower = engine::Ref<engine::Text>(Text(Child(leftTop, "Rolehead/SuperPower/Text")));
  if (engine::SceneObject* head = Child(_roleInformation_Btn.get(), "head_icon")) {
    // An icon component already on the node is reused, and one is added only if it is absent, so
    // that the node does not end up with two.
    auto* icon = head->GetComponent<PlayerIcon>();
    _headIcon = engine::Ref<PlayerIcon>(icon ? icon : head->AddComponent<PlayerIcon>());
  }
  engine::SceneObject* clock = _weatherAndTime_Btn.get();
  _monthAndDayText_InBtn = engine::Ref<engine::Text>(Text(Child(clock, "Text_1")));
  _timeTxt_InBtn = engine::Ref<engine::Text>(Text(Child(clock, "Text_2")));
  engine::SceneObject* panel = _weatherAndTimeDetailPanel.get();
  _seasonText_InPanel = engine::Ref<engine::Text>(Text(Child(panel, "Text")));
  _monthAndDayText_InPanel = engine::Ref<engine::Text>(Text(Child(panel, "Text_1")));
  _timeTxt_InPanel = engine::Ref<engine::Text>(Text(Child(panel, "Text_2")));
  _weatherText_InPanel = engine::Ref<engine::Text>(Text(Child(panel, "Text_3")));
  // Cleared first so that a second run does not append the same icons again.
  _fourSeasonIconGroup.clear();
  if (engine::SceneObject* seasons = Child(clock, "SeasonGroup")) {
    for (int i = 0; i < seasons->childCount(); ++i) {
      engine::SceneObject* icon = seasons->GetChild(i);
      // All the season icons start hidden, and their order in the list is the child order of
      // "SeasonGroup".
      icon->SetActive(false);
      _fourSeasonIconGroup.emplace_back(icon);
    }
  }
  _weatherIcon = NodeRef(clock, "WeatherIcon");
  // The six strip texts share one place on the auto-meet button, so they all start hidden until a
  // state shows one.
  for (engine::SceneObject* text : {_meetMonster.get(), _battleText.get(), _autoFight.get(), _worldBossText.get(),
                                    _catchText.get(), _autoCatchText.get()})
    Show(text, false);
}

// Cuts the HUD down to a fixed set of buttons. It relies on the refs from FindParts and runs at
// the end of Awake, so its choices win over the level rule applied there.
void WinHome::ApplyReviewMode() {
  for (engine::SceneObject* button :
       {_activities_Btn.get(), _gashapon_Btn.get(), _welfare_Btn.get(), _task_Btn.get(), _unlockFunctionUIPos.get(),
        _explore_Btn.get(), _illustration_Btn.get(), _offLine_Btn.get(), _auction_Btn.get(), _rechange_btn.get(),
        _achievement_Btn.get(), _laxin_Btn.get(), _title_Btn.get(), _pet_intensify_Btn.get(), _Camp_Btn.get()})
    Show(button, false);
  for (engine::SceneObject* button : {_mounts_Btn.get(), _family_Btn.get(), _shop_Btn.get()}) Show(button, true);
  // Several buttons of this panel were just hidden, so it is given a fixed smaller size to match.
  if (engine::SceneObject* more = Child(_masterControl.get(), "RightTop/Down"))
    if (auto* rect = more->GetComponent<engine::RectTransform>()) rect->SetSizeDelta({300, 117.6f});
  Show(_gmService_Btn.get(), true);
  if (engine::SceneObject* title = Child(_gmService_Btn.get(), "title"))
    templateparts::SetLabel(title, Localization::GetString(kGmReviewCaption).value_or(kGmReviewCaption));
}

void WinHome::OnInit(std::any param) {
  // The type must arrive as an int32_t. With any other parameter _mapType keeps its value, and
  // InitWinPlug chooses the plugs by that value.
  if (const auto* type = engine::ParamCast<int32_t>(&param)) _mapType = static_cast<MapScene::MapType>(*type);
}

void WinHome::Start() {
  MainWin::Start();
  // ShowNoPetTip tests this text for being empty, so the tip works only from here on.
  _openPetTip = Localization::GetString(kNoPetText).value_or(kNoPetText);
  // A routine from an earlier start is stopped first, as two running at once could add the same
  // plugs twice.
  _initWinPlug.Stop();
  // The plugs load over many frames while the rest of Start carries on, so code below must not
  // expect any of them to be there.
  _initWinPlug = StartRoutine(InitWinPlug());
  InitWeatherAndTime();
  InitDynamicActivity();
  // If the pet window is already open when the HUD starts, the HUD begins hidden behind it.
  if (WinPet::Find()) ControlHomeActive(false, false);
  if (_switchImage) _zRotate = _switchImage->localEulerAngles().z;
  engine::SceneObject* texts[6] = {_meetMonster.get(), _autoFight.get(), _battleText.get(),
                                   _catchText.get(), _worldBossText.get(), _autoCatchText.get()};
  for (int i = 0; i < 6; ++i) {
    // One wave runs per strip text. The old handle is stopped before it is replaced, so no text is
    // moved by two routines.
    _waves[i].Stop();
    if (texts[i]) _waves[i] = StartRoutine(StripWave(engine::Ref<engine::SceneObject>(texts[i])));
  }
  BindButtons();
  RegisterEvents();
  GetTimelimitActivities();
  // Without a player the loop is given 0 as its refresh time.
  TimeLoop(Model::User::Me ? Model::User::Me->nextRefreshTime : 0);
}

void WinHome::BindButtons() { BindShortcutButtons(); }

void WinHome::RegisterEvents() {
  // A view is called by name on this object, so each name added here also needs its Receive line
  // in Awake. The three below have theirs.
  if (NetDataController* account = _NDCAccount.get()) {
    account->AddView(NDCAccount::kRecUserExpChanged_Notify, gameObject());
    account->AddView(NDCAccount::kSetTriggerBattleComplate, gameObject());
    account->AddView(NDCAccount::kUpdatePower, gameObject());
  }
  RegisterNoticeViews();
  InitActivityEntries();
  RegistrationRPPEvents();
  using Cb = Messenger::Callback<>;
  // The cast selects the form of MainRoleStartMove without parameters, which the plain callback
  // needs.
  const auto startMove = static_cast<void (WinHome::*)()>(&WinHome::MainRoleStartMove);
  // All of these go through _listener, so OnDestroy can drop them with one call. Adding a listener
  // around it would leave a callback to a destroyed HUD.
  _listener.AddListener<>(GlobalEvent_Type::控制移动_开始, Cb(this, startMove));
  _listener.AddListener<>(GlobalEvent_Type::控制移动_结束, Cb(this, &WinHome::MainRoleStopMove));
  _listener.AddListener<>(GlobalEvent_Type::自动寻路_开始, Cb(this, &WinHome::MainRoleAutoMove));
  _listener.AddListener<>(GlobalEvent_Type::充值_首充, Cb(this, &WinHome::OnFirstRecharge));
  _listener.AddListener<>(GlobalEvent_Type::地图_进入刷怪区域, Cb(this, &WinHome::EnterMonsterArea));
  _listener.AddListener<>(GlobalEvent_Type::地图_离开刷怪区域, Cb(this, &WinHome::LeaveMonsterArea));
  // The start and end of pathfinding share one handler, which gets nothing but the event's bool.
  _listener.AddListener<bool>(GlobalEvent_Type::寻路_开始, Messenger::Callback<bool>(this, &WinHome::Pathfinding));
  _listener.AddListener<bool>(GlobalEvent_Type::寻路_结束, Messenger::Callback<bool>(this, &WinHome::Pathfinding));
  _listener.AddListener<int>(GlobalEvent_Type::剧情开始, Messenger::Callback<int>(this, &WinHome::DramaStart));
  _listener.AddListener<bool>(Player::kAutoMeetChangedEvent, Messenger::Callback<bool>(this, &WinHome::AutoMeetChange));
  _listener.AddListener<>(NDCAccount::kEnterGameEvent, Cb(this, &WinHome::UserOnEnterGame));
  _listener.AddListener<>(Model::kGuildBattleStateEvent, Cb(this, &WinHome::OnGuildBattleUpdate));
  _listener.AddListener<>(MapSceneManager::kUnlockCheckEvent, Cb(this, &WinHome::CheckUnlockFunction));
}

// Finding an entry is not enough: the registry can hold a type that is not registered, and such a
// type counts as unknown here.
bool WinHome::PlugClassKnown(std::string_view type) {
  const engine::ComponentType* known = engine::ComponentRegistry::Find(type);
  return known && known->registered;
}

engine::Routine WinHome::AddPlugAndWait(BundlePath bundle, PlugWinFile file, std::string type,
                                        engine::SceneObject* anchor) {
  // A plug whose feature is not in this client yet: nothing stands there.
  if (!PlugClassKnown(type)) co_return;
  // The flag is shared between the routine and the completion callback. If the routine is stopped
  // while the plug still loads, the callback writes to memory it co-owns, not to a dead local.
  auto arrived = std::make_shared<bool>(false);
  // The callback ignores its argument and sets the flag even for a null plug, so that one plug
  // that did not load does not hold up the chain.
  AddWinPlug(bundle, file, std::move(type), anchor,
             WinplugCompleted([arrived](WinPlug*) { *arrived = true; }));
  std::function<bool()> done = [arrived] { return *arrived; };
  co_await engine::WaitUntil(done);
}

// Adds the plugs one after another, each waiting for the one before, so they arrive in a fixed
// order. The map type decides on the boss page, the copy page and the right-hand buttons. InitUser
// and _plugsDone come last, when the awaited plugs have reported back.
engine::Routine WinHome::InitWinPlug() {
  using MT = MapScene::MapType;
  co_await AddPlugAndWait(BundlePath::commonui, PlugWinFile::Currency, "WinCurrency", _currencyUIPos.get());
  co_await AddPlugAndWait(BundlePath::map_ui, PlugWinFile::MinMap, "WinMinMap", _minMapUIPos.get());
  co_await AddPlugAndWait(BundlePath::camp_ui, PlugWinFile::CampTransportation, "WinCampTransportation",
                          _campTransportationPos.get());
  // A boss map: the room is cleared for the boss page, then the page comes.
  if (_mapType == MT::RoadHallBoss) {
    // The space is cleared before the load begins, so the ordinary panels do not stand there while
    // the boss page is on its way.
    SetActive_WorldBossUI(false);
    co_await AddPlugAndWait(BundlePath::challengeclub_ui, PlugWinFile::ClubBoss, "WinClubBoss", _clubBossUIPos.get());
  } else if (_mapType == MT::WorldBoss) {
    SetActive_WorldBossUI(false);
    co_await AddPlugAndWait(BundlePath::worldboss_ui, PlugWinFile::WorldBoss, "WinWorldBoss", _worldBossUIPos.get());
  }
  // Written out instead of using AddPlugAndWait because this plug must be initialised with the map
  // type when it arrives. The test on PlugNamed keeps a tracker that is already there from being
  // added twice.
  if (!PlugNamed("WinTask") && PlugClassKnown("WinTask")) {
    auto arrived = std::make_shared<bool>(false);
    const engine::Ref<WinHome> self(this);
    const int32_t mapType = static_cast<int32_t>(_mapType);
    AddWinPlug(BundlePath::task_ui, PlugWinFile::Task, "WinTask", _taskTeamCopyUIPos.get(),
               WinplugCompleted([arrived, mapType](WinPlug* plug) {
                 // The plug gets the map type as an int32_t, the same form the HUD's own OnInit
                 // reads.
                 if (plug) InitWindow(plug, std::any(mapType));
                 *arrived = true;
               }));
    std::function<bool()> done = [arrived] { return *arrived; };
    co_await engine::WaitUntil(done);
  }
  // Boss maps skip this block, so their right-hand buttons stay as the boss branch above left
  // them.
  if (_mapType != MT::WorldBoss && _mapType != MT::RoadHallBoss) {
    if (_mapType == MT::Copy) {
      // Not waited for: the page fills itself from the map scene's wave notice.
      if (!GetWinPlug<WinCopyBattle>())
        AddWinPlug<WinCopyBattle>(BundlePath::gamecopy_ui, PlugWinFile::CopyBattle, _copyBattlePos.get());
      SetActiveOrHideRightTop_RightGroupFunctionBtn(false);
    } else {
      SetActiveOrHideRightTop_RightGroupFunctionBtn(true);
    }
  }
  // A copy page left over from an earlier map is closed on every other kind of map.
  if (_mapType != MT::Copy)
    if (WinCopyBattle* page = GetWinPlug<WinCopyBattle>()) page->Close();
  co_await AddPlugAndWait(BundlePath::chat_ui, PlugWinFile::chat_main, "WinChatMain", _chatUIPos.get());
  co_await AddPlugAndWait(BundlePath::apply_chat_ui, PlugWinFile::apply_chat, "WinApplyChat", _messageUIPos.get());
  co_await AddPlugAndWait(BundlePath::chat_ui, PlugWinFile::chat_notice, "WinChatNotice", _noticeUIPos.get());
  co_await AddPlugAndWait(BundlePath::chat_ui, PlugWinFile::chat_dlb_tip, "WinChatDlbTip", _noticeUIPos.get());
  co_await AddPlugAndWait(BundlePath::commonui, PlugWinFile::UnlockFunction, "WinUnlockFunction",
                          _unlockFunctionUIPos_LimitPos.get());
  // This plug also needs work on arrival: it is told which HUD hosts it. The HUD is captured as a
  // ref and tested, since it may be gone by the time the load ends.
  if (PlugClassKnown("WinHomeUseItem")) {
    auto arrived = std::make_shared<bool>(false);
    const engine::Ref<WinHome> self(this);
    AddWinPlug(BundlePath::bag_ui, PlugWinFile::HomeUseItem, "WinHomeUseItem", _masterControl.get(),
               WinplugCompleted([arrived, self](WinPlug* plug) {
                 // The quick-use plug keeps its host under this name.
                 if (plug && self) plug->Invoke(WinHomeUseItem::kSetWinHome, self.get());
                 *arrived = true;
               }));
    std::function<bool()> done = [arrived] { return *arrived; };
    co_await engine::WaitUntil(done);
  }
  co_await AddPlugAndWait(BundlePath::bag_ui, PlugWinFile::WeatherText, "WinWeatherTest", _rightTop_RightGroup.get());
  co_await AddPlugAndWait(BundlePath::deviceinfo_ui, PlugWinFile::device_info, "WinDeviceInfo",
                          Child(gameObject(), "DeviceInfoPos"));
  InitUser();
  // Set after InitUser, so a true value means both the plugs and the user data have been handled.
  _plugsDone = true;
}

// Searches by class name, so callers need not include the plug's type. Refs to destroyed plugs are
// passed over, and the first live match is returned, or null.
WinPlug* WinHome::PlugNamed(std::string_view type) const {
  for (const auto& plug : winPlugs)
    if (WinPlug* live = plug.get(); live && live->typeName() == type) return live;
  return nullptr;
}

// A call to a plug that is not on the HUD is dropped silently. This is what lets ControlHomeActive
// address both boss pages on every map.
void WinHome::CallPlug(std::string_view type, std::string_view name, std::any arg) const {
  if (WinPlug* plug = PlugNamed(type)) plug->Invoke(name, std::move(arg));
}

void WinHome::StopClubBossAutoBattle() {
  if (PlugNamed("WinClubBoss")) CallPlug("WinClubBoss", WinClubBoss::kSetAutoBattleState, false);
}

void WinHome::OnDestroy() {
  // A new HUD may have taken the place in its Awake before this one is destroyed. Clearing without
  // the test would cut the hooks off from the new HUD.
  if (OpenedHome.get() == this) OpenedHome = {};
  // The callbacks point at this object, so they are removed before the base class tears it down.
  _listener.RemoveAllListener();
  _tweenerSwitch_move.Kill();
  UnregisterNoticeViews();
  MainWin::OnDestroy();
}

void WinHome::ClickPet() { OpenWinPetPage(); }

void WinHome::ClickBackpack() {
  WinNewBag::Open(WinNewBag::Type_open::Goods);
  HideGroup();
}

bool WinHome::OpenWinPetPage(std::any objs) {
  // The groups fold before the pet window opens; without an identified pet
  // only the tip comes and the open panels stay.
  bool identified = false;
  // One identified pet is enough. Null entries in the bag count as not identified, and without a
  // player the result stays false.
  if (Model::User::Me)
    for (const auto& [id, pet] : Model::User::Me->PetBagDic()) identified = identified || (pet && pet->isIndentify);
  if (identified) HideGroup();
  return WinPet::OpenWinPetPage(std::move(objs));
}

// The running scene's own configuration wins. The type given at opening serves only while there is
// no scene or it has no configuration yet.
MapScene::MapType WinHome::CurrentMapType() const {
  MapScene* scene = MapSceneManager::Sington().nowMapScene.get();
  if (scene && scene->mapConfig) return static_cast<MapScene::MapType>(scene->mapConfig->map_type);
  return _mapType;
}

// Tells whether showing the HUD must wait: during a battle, while an NPC dialog is open, or while
// a drama plays. isDaramOpen lifts only the drama rule, so a caller passing true is still refused
// in battle.
bool WinHome::ShowRefused(bool isDaramOpen) {
  MapScene* scene = MapSceneManager::Sington().nowMapScene.get();
  if (scene && scene->IsInBattle()) return true;
  WindowManager* manager = WindowManager::Instance().get();
  if (manager && manager->GetWindow("WinNpcDialog")) return true;
  return !isDaramOpen && MapDramas::MyDrama();
}

void WinHome::ControlHomeActive(bool show, bool isDaramOpen) {
  // The test covers showing only; hiding goes through in any state. A refused call returns before
  // anything changes, so no panel is half switched and no event is sent.
  if (show && ShowRefused(isDaramOpen)) return;
  Show(_masterControl.get(), show);
  // Done after the panel is active again, for a portrait that changed while the HUD was hidden.
  if (show) RedrawHiddenPortrait();
  Messenger::Broadcast(kShowOrHideEvent, show);
  const MapScene::MapType type = CurrentMapType();
  // On other map types the map is not touched here, whether the HUD shows or hides.
  if (type == MapScene::MapType::Global || type == MapScene::MapType::Copy) SetActiveOrHideMap(show);
  SetActiveOrHideTask(show);
  SetActiveOrHideChat(show);
  SetActiveOrHideMessageQueue(show);
  SetActiveOrHideCopyBattle(show);
  SetActiveOrHideUnlockFunction(show);
  SetActiveOrHideTimeLimitedActivity(show);
  Show(_shop_Btn.get(), show);
  Show(_unlockFunctionUIPos_LimitPos.get(), show);
  // The panel is looked up on first need and kept. OnGuildBattleUpdate does the same, so either
  // may come first.
  if (!objWinGuildBattle) objWinGuildBattle = NodeRef(gameObject(), "guild_battle");
  if (engine::SceneObject* panel = objWinGuildBattle.get()) {
    Player* me = MapObjectHooks::Me();
    // Showing the HUD is not enough for this panel: the guild battle must be open and the player
    // inside it. Hiding always turns it off.
    panel->SetActive(show && NDCActivity::GuildBattleOpen && me && me->IsInFamilyBattle());
  }
  CallPlug("WinClubBoss", WinClubBoss::kControlCall, show);
  CallPlug("WinWorldBoss", WinWorldBoss::kControlCall, show);
  // The family battle's fort tip follows the HUD.
  WinFamilyBattleFortTip::ishide = !show;
  if (WindowManager* manager = WindowManager::Instance().get())
    if (auto* fortTip = manager->GetWindow<WinFamilyBattleFortTip>()) fortTip->ShowOrHideUI(show);
}

void WinHome::ControlHomeActiveCall(HomeWindow::ActiveSwitch change) { ControlHomeActive(change.show, change.isDaramOpen); }

void WinHome::BattleStart() {
  ControlHomeActive(false, false);
  if (WinCopyBattle* page = GetWinPlug<WinCopyBattle>()) page->SetPageVisible(false);
}

void WinHome::LeaveCopy() {
  // Does nothing when the map has no copy page.
  if (WinCopyBattle* page = GetWinPlug<WinCopyBattle>()) page->OnExit();
}

void WinHome::ShowNoPetTip() {
  // Before the first frame the tip's text is not read yet: no tip.
  WindowManager* manager = WindowManager::Instance().get();
  if (manager && !_openPetTip.empty()) manager->ShowTip(_openPetTip, kNoPetTipSeconds, false, false);
}

void WinHome::OnGuildBattleUpdate() {
  Player* me = MapObjectHooks::Me();
  // Without a player object neither the panel nor the prompt can be decided, so both wait for the
  // next state event.
  if (!me) return;
  if (!objWinGuildBattle) objWinGuildBattle = NodeRef(gameObject(), "guild_battle");
  if (engine::SceneObject* panel = objWinGuildBattle.get()) {
    if (NDCActivity::GuildBattleOpen && me->IsInFamilyBattle()) {
      // The plug is added once and kept by ref. Later updates only switch the panel it stands on.
      if (!winGuildBattle) winGuildBattle = engine::Ref<WinPlug>(AddWinPlug(panel, "WinGuildBattle"));
      // The panel follows the main panel: if the battle opens while the HUD is hidden, it stays
      // off until ControlHomeActive shows it.
      if (!panel->activeSelf()) panel->SetActive(_masterControl && _masterControl->activeSelf());
    } else if (panel->activeSelf()) {
      panel->SetActive(false);
    }
  }
  // The family battle's prompt, once per run, for a player outside the
  // battle who has the family battle's level.
  if (NDCActivity::GuildBattleOpen && HomeActivities::guildStartIsShow && !me->IsInFamilyBattle()) {
    const auto row = Config::ActivityOverview::GetItem(kFamilyBattleActivity);
    // The flag is cleared only after the level test passes, so a player below the limit can still
    // get the prompt after reaching it.
    if (row && Model::User::Me && Model::User::Me->Lv() >= row->limit) {
      HomeActivities::guildStartIsShow = false;
      if (WindowManager* manager = WindowManager::Instance().get())
        manager->CreateWindow(BundlePath::guild_ui, MainWinFile::guildstart, "WinGuildStart")
            ->SetShowCoverBack(true)
            .Open();
    }
  }
}

void WinHome::SetSaveOriginatorId(const int64_t& id) { saveOriginatorId = id; }

void WinHome::TakeSaveOriginatorId(const std::function<void(int64_t)>& reader) {
  // Reading also clears. After 42 was stored, the first take passes 42 to the reader and the next
  // passes -1, meaning none. The value is cleared even when the reader is empty.
  const int64_t held = std::exchange(saveOriginatorId, -1);
  if (reader) reader(held);
}

// Brings the HUD in line with a session that has just begun, including a reconnect while it is
// already open. Old session data goes first, then visibility is settled, then the lists and timers
// are asked for again.
void WinHome::UserOnEnterGame() {
  if (!gameObject()) return;
  // A held id belongs to the previous session, so it is reset to the "none" value.
  saveOriginatorId = -1;
  if (Model::User::Me && Model::User::Me->m_TeamInfoData && Model::User::Me->m_TeamInfoData->TeamID != 0)
    CallPlug("WinTask", "SwicthTeam", true);
  // This first call can hide the HUD, for an open pet window or a running drama. With a scene,
  // show is requested again below, and there ShowRefused decides: during a drama the HUD stays
  // hidden.
  ControlHomeActive(!WinPet::Find() && !MapDramas::MyDrama(), false);
  if (MapScene* scene = MapSceneManager::Sington().nowMapScene.get()) {
    // The buses of the old session's stations do not survive the new one.
    if (auto* mainMap = dynamic_cast<MainMapScene*>(scene)) mainMap->CleanAllBus();
    ControlHomeActive(true, false);
    if (WinJoyStick* joystick = WinJoyStick::Instance.get()) joystick->ShowOrHideUI(true);
  }
  // The open shared club window rebuilds its list for the new session.
  if (WindowManager* manager = WindowManager::Instance().get())
    if (MainWin* club = manager->GetWindow("WinNewNationalChallengeClub"); club && club->gameObject())
      club->gameObject()->SendMessage("LoginFromDisconnection");
  // No scene counts as not being in battle, so the request is also made then.
  if (MapScene* scene = MapSceneManager::Sington().nowMapScene.get(); !scene || !scene->IsInBattle())
    GetTimelimitActivities();
  SetTriggerBattleComplate();
}

void WinHome::Update() {
  // Idle fold: the lower-right row goes away 3 s after the last touch.
  if (_isStartCheckUserHaveOperation) {
    // _nextTime2 is a running clock and _recordUserHaveOperationTime its reading at the last
    // input. With input last seen at 5.0, the row folds once the clock reaches 8.0, and both go
    // back to 0.
    _nextTime2 += engine::Time::deltaTime();
    if (engine::Input::anyKey() || engine::Input::touchCount() > 0) {
      // A key or finger held down moves the mark each frame, so the row does not fold during a
      // long press.
      _recordUserHaveOperationTime = _nextTime2;
    } else if (_nextTime2 >= _recordUserHaveOperationTime + kIdleFoldSeconds && !_isClickSwitchBtn) {
      SwitchBtnGroup();
      _nextTime2 = 0;
      _recordUserHaveOperationTime = 0;
    }
  }
  // Everything below waits for the player, the test keys included; the idle fold above does not.
  if (!Model::User::Me) return;
  // From level 16 on the clock display is refreshed about once a second rather than every frame.
  if (Model::User::Me->Lv() > 15) {
    _nextTime += engine::Time::deltaTime();
    if (_nextTime >= 1) {
      InitWeatherAndTime();
      _nextTime = 0;
    }
  }
  // The timer starts only when both the level-up panel and its particles exist, so neither is
  // removed while the other is still loading.
  if (_isLvUpUICreate && _isLvUpEffectCreate) {
    _nextTime1 += engine::Time::deltaTime();
    if (_nextTime1 > 0.8f) {
      engine::Destroy(LvUpObj_UI.get());
      engine::Destroy(LvUpObj_Particle.get());
      // The refs, timer and flags are all reset together, so the next level-up starts its 0.8 s
      // from zero.
      LvUpObj_UI = {};
      LvUpObj_Particle = {};
      _nextTime1 = 0;
      _isLvUpUICreate = false;
      _isLvUpEffectCreate = false;
      return;
    }
  }
  // The test keys: the test-battle panel and the camp battle's test refresh
  // (test commands the server accepts or ignores).
  using engine::Input;
  using engine::KeyCode;
  if (Input::GetKey(KeyCode::LeftShift) && Input::GetKeyDown(KeyCode::P)) {
    // With _clickPTime at 0 a press opens the panel once the game clock is past 3 s. A press
    // before that stores its time, say 2, and then only a press after 5 opens it.
    if (engine::Time::time() > _clickPTime + kTestKeySeconds) {
      _clickPTime = 0;
      // A panel loaded earlier is switched on again. If its ref is empty, it is loaded anew.
      if (WinPlug* test = _winbattleTest.get()) {
        test->gameObject()->SetActive(true);
      } else {
        const engine::Ref<WinHome> self(this);
        AddWinPlug(BundlePath::commonui, PlugWinFile::TestBattleSet, "WinTestBattleSet", gameObject(),
                   WinplugCompleted([self](WinPlug* plug) {
                     // The load ends later, so the HUD is tested before the ref is stored in it.
                     if (self) self->_winbattleTest = engine::Ref<WinPlug>(plug);
                   }));
      }
      HideGroup();
    } else if (_clickPTime == 0) {
      _clickPTime = engine::Time::time();
    }
  }
  // GetKeyDown is true only in the frame the key goes down, so holding C sends the command once.
  if (Input::GetKey(KeyCode::LeftShift) && Input::GetKeyDown(KeyCode::C))
    if (NDCCampFight* campFight = NDCCampFight::Instance()) campFight->SendOpenTestCampFight();
}
