#pragma once
// WinHome: the heads-up display of every map scene, opened by the map
// scene's start routine from "homeui"/"home" with the map's type as its
// parameter. At most one exists; while it does, OpenedHome refers to it.
//
// What it carries (the template names every node below):
// - the player block (LeftTop): head, power, the level bar with its
//   percentage, the level-up banner and particle and the power-change
//   effect (HomePlayerBlock.cpp);
// - the clock and weather button with its detail panel, refreshed every
//   second above level 15, and the mystery shop's refresh countdown;
// - the button groups (HomeGroups.cpp): the foldable lower-right row behind
//   the switch button (folds by itself 3 s after the last touch), the "more"
//   panel, the role-action panel, the boss-map layout and the restoration
//   after a battle;
// - the automatic-battle button with its three faces and the strip of six
//   bobbing texts saying what the character does on its own, and the
//   reactions to the player's movement (HomeStrip.cpp);
// - its plug windows, added one after the other under their anchors
//   (InitWinPlug): currency bar, mini map, camp transport, boss plug of a boss
//   map, task tracker, dungeon page of a dungeon map, chat strip, notices,
//   unlock plug, quick-use item, weather text and device information. Plugs
//   built elsewhere are added by class name; a plug whose template or class
//   is missing is logged and skipped, and every later call on it too.
//
// The layers below (the map's gates, rooms, rides and objects, the NPC
// dialogue, the dramas, the battle session, path travel) find the open HUD
// by its class name and call it by name (actors/HomeWindow.h);
// WinHome::Register points the hooks of the movement and map layers at it.
//
// Threads: main thread only.

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "actors/HomeWindow.h"
#include "engine/core/MessageKey.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "net/EventKey.h"
#include "net/MessengerListener.h"
#include "ui/windows/MainWin.h"
#include "world/MapScene.h"

namespace engine {
class PointerEventData;
class Slider;
class Text;
}  // namespace engine
namespace Pb {
class UserExpChanged_Notify;
class Family_List;
class Family_All;
class Family_Boss_Summon_Resp;
class Camp_TransRobCollectionResult;
class Camp_TransCommit_Notify;
class BeInviteRideMount_Notify;
class ReplyInviteMount_Notify;
class BeApplyRideMount_Notify;
class ReplyApplyMount_Notify;
class Mount_MountChanged_Notify;
class Decorate_EquipChanged_Notify;
class TaskState;
class HangupData;
class Team_LeaderChanged_Notify;
class Activity_Open_Notify;
class Activity_Closed_Notify;
class Activity_GetOpenDatas_Response;
}  // namespace Pb
namespace Model {
class DynamicActivity;
}
struct HomeActivities;
class PlayerIcon;
class NetDataController;

class WinHome : public MainWin {
 public:
  // The texts of the automatic-battle strip.
  enum class TextType : int {
    全部关闭 = 0,
    自动寻路 = 1,
    自动遇敌 = 2,
    自动战斗 = 3,
    世界boss = 4,
    自动捕获 = 5,
    自动捕猎 = 6,
  };

  // Names other code uses to reach the HUD.
  // Whether the HUD's master control shows.
  static constexpr EventKey<bool> kShowOrHideEvent{"WinhomeUIShowOrHide"};
  static constexpr EventKey<> kSwitchMoveFinishEvent{"HomeSwitchMoveFinish"};
  static constexpr EventKey<> kLvUpMessageEvent{"LvUpMessage"};
  // Neither path finding nor automatic encounters run any more (the HUD's
  // move text was cleared).
  static constexpr EventKey<> kResetMoveEvent{"ResetMoveComplateCallBack"};
  static constexpr const char* kLevelUpBundle = "userinfo_ui";
  static constexpr const char* kLevelUpAsset = "LevelUp";
  static constexpr const char* kLevelUpParticleBundle = "particleeffect";
  static constexpr const char* kLevelUpParticle = "FX_lvup";
  static constexpr const char* kPickUpSound = "event:/UI/old/GetItem";
  // The fold slide's end and time.
  static constexpr float kSwitchFoldedX = 842;
  static constexpr float kSwitchSeconds = 0.5f;
  // Seconds without a touch before the lower-right row folds.
  static constexpr float kIdleFoldSeconds = 3;

  WinHome();
  WinHome(const WinHome& other);

  // The HUD while it exists, else none.
  static inline engine::Ref<WinHome> OpenedHome;

  // Registers the HUD and the plugs it links, and points the lower layers'
  // hooks at the open HUD.
  static void Register();

  // A boxed int32 map type; none keeps the world map.
  void OnInit(std::any param) override;
  MapScene::MapType MapType() const { return _mapType; }
  bool IsClickActionBtn() const { return _isClickActionBtn; }
  void SetIsClickActionBtn(bool clicked) { _isClickActionBtn = clicked; }
  bool IsClickBeginFight() const { return _isClickBeginFight; }
  bool IsClickSwitchBtn() const { return _isClickSwitchBtn; }
  bool IsSwitchBtnIsMoving() const { return _isSwitchBtnIsMoving; }
  // Whether the HUD folds its button group away by itself after a while
  // without input (a guide pointing into the group keeps it out).
  void SetIsStartCheckUserHaveOperation(bool value) { _isStartCheckUserHaveOperation = value; }
  bool IsClickMoreBtn() const { return _isClickMoreBtn; }
  bool IsClickWeatherAndTimeBtn() const { return _isClickWeatherAndTimeBtn; }
  // True once the plug routine added its last plug and filled the block.
  bool PlugsDone() const { return _plugsDone; }

  // The pet button.
  void ClickPet();
  // Opens the pet window on the page the parameters name (as WinPet's
  // OnInit reads them; none for its default page) when the player owns an
  // identified pet, else the no-pet tip. True when the window opens.
  bool OpenWinPetPage(std::any objs = {});
  // The backpack button.
  void ClickBackpack();
  // The pet window's openers (bag, tasks, result windows) ask the open HUD
  // by name (WinPet::kShowNoPetTip) when there is no pet to show.
  void ShowNoPetTip();

  // --- Shortcut buttons and red points (HomeButtons.cpp, HomeRedPoints.cpp) ---
  // The HUD's named calls its family button makes (answered by the notices'
  // part, and by the hyperlinks).
  static constexpr engine::MessageKey<std::vector<std::any>> kSetFamilyMainDataCall{"SetSave_Family_Main_Data"};
  static constexpr engine::MessageKey<> kSendFamilyRequestCall{"SendFamilyRequest"};
  // Its other named calls: the family notices' opening of the hall, and the
  // shortcut buttons the guides and the chat strip press by name.
  static constexpr engine::MessageKey<std::vector<std::any>> kOpenGuildMain{"OpenGuildMain"};
  static constexpr engine::MessageKey<> kClickPhoto{"ClickPhoto"};
  static constexpr engine::MessageKey<> kClickFriends{"ClickFriends"};
  static constexpr engine::MessageKey<> kClickPet{"ClickPet"};
  // The shortcut buttons' handlers: each opens its window behind its guard
  // (or shows the guard's tip) and collapses the panels as its button asks.
  void ClickRoleInformation();
  void ClickBecomeStronger();
  void ClickRechange();
  void ClickFirstRechange();
  void ClickTitle();
  void ClickLaxin();
  void ClickExplore();
  void ClickOffLine();
  void ClickAchievement();
  void ClickShop();
  void ClickMysteryMall();
  void ClickAuction();
  void ClickWelfare();
  void ClickActivities();
  void ClickGashapon();
  // Opens the survey page of the package's address settings in the browser;
  // anything but an http(s) address is logged and opens nothing.
  void ClickSurvey();
  // The chat strip's photo button.
  void ClickPhoto();
  void ClickPetIntensify();
  // Review mode: the help transfer to the map's birth point instead.
  void ClickGmService();
  void ClickIllustration();
  void ClickMount();
  void ClickTask();
  void ClickFriends();
  void ClickFamily();
  void ClickCamp();
  // The pet-promotion button: the line-up pets' growth hints
  // (WinPetPromote), or the empty-line-up tip when there are none.
  void ClickPetPromote();
  // The air-drop button: the air drop's information window, without the
  // cover, once the open panels are collapsed.
  void ClickAirDrop();
  // The choice of one reward a task target of the select-reward kind
  // offers: {task id, reward id, condition index} and the target indexes.
  void ShowRewardUI(std::vector<std::vector<int32_t>> choice);
  // The summoner of the player's own family boss summons: given before the
  // summons is sent; read by its answer, which puts it back to -1.
  void SetSaveOriginatorId(const int64_t& id);
  void TakeSaveOriginatorId(const std::function<void(int64_t)>& reader);
  // Puts the sixteen button dots on their buttons (once, on the first frame).
  void RegistrationRPPEvents();
  // The rules of the friends, switch, pet and more buttons.
  bool SocialAnyRP();
  bool AnyRPShow_1();
  bool GetPetsRedPoint();
  bool AnyRPShow_2();
  // Subscribed to the pet dot events; nothing to do yet.
  void ShowPetPromoteBtn();
  // The dot of one dynamic activity's entry (its listener by the activity's
  // kind), the rule behind it, and the dot of the carnival (1) or sale (2)
  // button while it stands for several activities.
  void CheckOperationalActivitiesRed(engine::SceneObject* entry, const std::shared_ptr<Model::DynamicActivity>& activity);
  bool GetActivitieRedByActivitieType(const std::shared_ptr<Model::DynamicActivity>& activity);
  bool GetOperationalActivitieRed(int group);

  // --- Show and hide (WinHome.cpp) ---
  // Shows or hides the HUD's content and its plugs. A show is refused,
  // changing nothing, while the current map scene is in a battle, while the
  // NPC dialogue window is open, or while the player's cutscene plays unless
  // isDaramOpen (the cutscene itself asks). A hide always runs. Broadcasts
  // "WinhomeUIShowOrHide" with `show` when not refused.
  void ControlHomeActive(bool show, bool isDaramOpen);
  // ControlHomeActive as the layers below call it by name.
  void ControlHomeActiveCall(HomeWindow::ActiveSwitch change);
  // A battle takes the screen: the HUD's content and its dungeon page hide.
  void BattleStart();
  // A walk to another map from inside a dungeon: the dungeon page, when the
  // HUD has it, asks whether to leave.
  void LeaveCopy();
  // The family-battle panel follows the family battle's state.
  void OnGuildBattleUpdate();
  // After every enter-game response.
  void UserOnEnterGame();

  // --- Activity entries (HomeActivities.cpp) ---
  // Rebuilds the carnival and sale buttons with their drop-downs and the
  // single activity buttons from the activity controller, and hands the
  // other groups to the notification row.
  void InitDynamicActivity();
  // Asks for the open time-limited activities once the mini map is there.
  void GetTimelimitActivities();
  void ClickServerCarnival(engine::PointerEventData& data);
  void ClickLimitSale(engine::PointerEventData& data);
  void ClickDynamicActivity(engine::PointerEventData& data);
  void ClickTimelimitActivity(engine::PointerEventData& data);
  void OnClickSwitchActivity(engine::PointerEventData& data);
  // Opens the activity's window by its kind.
  void CreateDynamicActivity(const std::shared_ptr<Model::DynamicActivity>& activity);
  void TimelimitActivityOpen(const Pb::Activity_Open_Notify& record);
  void TimelimitActivityClose(const Pb::Activity_Closed_Notify& closed);
  void TimelimitActivityRecvAll(const Pb::Activity_GetOpenDatas_Response& response);
  void SwitchLimitActivity(const Pb::Activity_Open_Notify& record);
  void CloseNowTimelimitActi();
  void InitRecharge();
  void InitFirstRecharge();
  // After any gacha draw: the first mystery gacha's window while its reward
  // waits.
  void OpenWinFirstGashapon();
  // The city of the air drop's exchange NPC on the current map;
  // INT32_MIN without the mini map.
  int32_t GetAirDropCityID();
  // The entries' state (none before the HUD's first start).
  const HomeActivities* Activities() const { return _activities.get(); }

  // --- Button groups (HomeGroups.cpp) ---
  // Folds the lower-right row away, or brings it back, in 0.5 s.
  void SwitchBtnGroup();
  // The end of a fold slide: "HomeSwitchMoveFinish".
  void SwitchMoveCALL();
  // The switch button: collapses the panels, then folds or unfolds.
  void ClickSwitchBtnGroup();
  // Collapses every open panel.
  void HideGroup();
  void HideActionGroup();
  void HideMoreGroup();
  void HideTimelimitSaleDwon();
  void HideFunctionPreviewGroup();
  void ClickMore();
  void ClickWeatherAndTime();
  void SetActiveOrHideMap(bool show);
  void SetActiveOrHideLeftTopFunctionBtn(bool show);
  void SetActiveOrHideRightTopFunctionBtn(bool show);
  void SetActiveOrHideRightTop_RightGroupFunctionBtn(bool show);
  void SetActiveOrHideRightDownFunctionBtn(bool show);
  void SetActiveOrHideTask(bool show);
  void SetActiveOrHideChat(bool show);
  void SetActiveOrHideMessageQueue(bool show);
  void SetActiveOrHideCopyBattle(bool show);
  void SetActiveOrHideTimeLimitedActivity(bool show);
  void SetActiveOrHideUnlockFunction(bool show);
  // The boss-map layout: the mini map, the left-top group and the right-top
  // rows follow `show`.
  void SetActive_WorldBossUI(bool show);
  // After a battle: the HUD shows again unless the pet window is open, the
  // auto-path text hides and the boss or dungeon plug comes back.
  void BattleEnd();
  // World map, not in battle, and a time-limited activity shown or waiting
  // (HomeActivities.cpp).
  bool ControlTimelimitActivity() const;
  engine::SceneObject* GetHomeMasterControl();
  engine::SceneObject* GetCurrencyUIPos();
  engine::SceneObject* GetCampTransportationPos();
  engine::SceneObject* GetSwitchButtonGroup();
  engine::SceneObject* GetActionButtonGroup();
  engine::SceneObject* GetAutoFight();
  engine::SceneObject* GetMeetMonster();
  // The backpack button's object, where items fly to; none without it.
  engine::SceneObject* GetBackpackButton();
  engine::SceneObject* GetPropsPrefab();
  engine::SceneObject* GetTipPos();
  engine::SceneObject* GetPropPos();
  engine::SceneObject* GetTimeLimitActButton();

  // --- Automatic-battle strip (HomeStrip.cpp) ---
  // The button's faces from the server's battle switch and the monster area.
  void SetTriggerBattleComplate();
  void EnterMonsterArea();
  void LeaveMonsterArea();
  // Starts automatic monster meeting (strip text 2).
  void ClickAutoMeetMonster();
  // Stops it, and with it the hang-up battling the offline-income window
  // started (Model::HangupData::IsHangUpBattle).
  void ClickEndFightMonster();
  // Shows the strip text of `type` (TextType) and hides the others; any
  // other value hides all six.
  void ShowMoveTextType(int type);
  // The player takes control: the strip's automatic texts go and the tracked
  // task is dropped (with false, the guide mask's case, it is kept).
  void MainRoleStartMove();
  void MainRoleStartMove(bool clearTask);
  void MainRoleStopMove();
  void HideAutoPathTip();
  // The joystick's step on a club boss map: the plug's automatic battle off.
  void StopClubBossAutoBattle();
  void MainRoleAutoMove();
  void AutoMeetChange(bool autoMeet);
  void Pathfinding(bool isPathfinding);
  void DramaStart(int dramID);

  // --- Notices (HomeNotices.cpp) ---
  // The family request behind every way into the family windows: the whole
  // family (2030100) for a member, the family list (2030000) otherwise;
  // nothing at a family boss (tip), while the unlock plug's family button is
  // locked or while the unlock plug is missing (logged).
  void SendFamilyRequest();
  // The family main window with `parameters` (its four-element array).
  void OpenGuildMain(std::vector<std::any> parameters);
  // Stores the family main window's parameters for the next family answer.
  void SetFamilyMainData(std::vector<std::any> parameters);
  // The ride invitation window's open-callback: records it by inviter in
  // the waiting invitations.
  void GetInviteRideNotice(MainWin* window, int64_t inviteUserID);
  void RevFamilyList(const Pb::Family_List& list);
  void RevFamilyAll(const Pb::Family_All& all);
  // Another member summons the family to its boss: an OK/Cancel box whose
  // OK goes to that boss's battle.
  void RevFamilyBossSummonResp(const Pb::Family_Boss_Summon_Resp& summon);
  void OnMountBeInviteRide(const Pb::BeInviteRideMount_Notify& invite);
  void OnMountReplyInviteRide(const Pb::ReplyInviteMount_Notify& reply);
  void OnMountApplyRide(const Pb::BeApplyRideMount_Notify& request);
  void OnMountBeApplyRide(const Pb::ReplyApplyMount_Notify& reply);
  void OnMountGetNew(const Pb::Mount_MountChanged_Notify& changed);
  void OnRecChangeDecorate(const Pb::Decorate_EquipChanged_Notify& changed);
  // The portrait drawn again from the current player; a hidden portrait
  // cannot load its pictures, so it is drawn when it is shown again.
  void RedrawPortrait();
  void RedrawHiddenPortrait();
  void AchieveReach(const Pb::TaskState& taskState);
  void RevHangupGetInfo(const Pb::HangupData& data);
  // The camp's effect plays 3 s under the HUD once the HUD is on top.
  void CampJoined();
  // The robbery chest's items, shown as rewards.
  void CampTransCollectionResult(std::shared_ptr<Pb::Camp_TransRobCollectionResult> result);
  // The captain delivered the escort: a member who is not the captain gets
  // the base and extra rewards as one list and loses the escort panels.
  void CampTransCommitNotify(std::shared_ptr<Pb::Camp_TransCommit_Notify> commit);
  void OnTeamLeaderChanged(const Pb::Team_LeaderChanged_Notify& notice);
  void RecWorldLevenInfo();
  void JoinCampBattleSucess();
  void CampBattleFinished();
  // The family main window's parameters kept for the next family answer;
  // none until a caller stores them.
  std::optional<std::vector<std::any>> Save_Family_Main_Data;

  // --- Player block, clock and weather (HomePlayerBlock.cpp) ---
  void InitUser();
  void InitUserInfo();
  void CheckUnlockFunction();
  void SetRechargeIcon();
  void OnFirstRecharge();
  void RecUserExpChanged_Notify(const Pb::UserExpChanged_Notify& msg);
  void UpdatePower(int64_t power);
  void InitWeatherAndTime();
  // Counts `time` seconds down, then marks the mystery shop refreshed and
  // raises its red-point event (101).
  void TimeLoop(int time);
  bool RecordRefreshTime() const;

  // The HUD template's nodes by path, looked up once when the object is
  // created.
  engine::Ref<engine::SceneObject> _masterControl, _leftTopGroup, _rightTop_UpGroup, _rightTop_RightGroup,
      _rightDownGroup, _downGroup, _openMoreGroup, _switchButtonGroup, _switchImage, _actionButtonGroup,
      _weatherAndTimeDetailPanel, _tipPos, _propPos, _propsPrefab, _superPowerEffectPrefab;
  engine::Ref<engine::SceneObject> _meetMonster, _autoFight, _battleText, _catchText, _worldBossText, _autoCatchText;
  engine::Ref<engine::SceneObject> _currencyUIPos, _minMapUIPos, _taskTeamCopyUIPos, _campTransportationPos,
      _chatUIPos, _messageUIPos, _noticeUIPos, _worldBossUIPos, _clubBossUIPos, _copyBattlePos, _unlockFunctionUIPos,
      _unlockFunctionUIPos_LimitPos;
  engine::Ref<engine::SceneObject> _roleInformation_Btn, _becomeStronger_Btn, _title_Btn, _rechange_btn, _offLine_Btn,
      _more_Btn, _welfare_Btn, _survey_Btn, _serverCarnival_Btn, _serverCarnivalDown, _timelimitSale_Btn,
      _timelimitSaleDwon, dynamicBtnPrefab, _activities_Btn, _gashapon_Btn, _FirstRechange_btn, _explore_Btn,
      _achievement_Btn, _laxin_Btn, _mysteryMall_Btn, _auction_Btn, _pet_intensify_Btn, _gmService_Btn,
      _autoMeetMonster_Btn, _nearMonster_Btn, _startFight_Btn, _endFight_Btn, _shop_Btn, _timeLimitAct_Btn,
      _switch_Btn, _illustration_Btn, _mounts_Btn, _task_Btn, _friends_Btn, _family_Btn, _backpack_Btn, _pet_Btn,
      _Camp_Btn, _weatherAndTime_Btn, _petPromote_Btn, _airDrop_Btn;
  engine::Ref<engine::Slider> _expBar;
  engine::Ref<engine::Text> _curExpText, _superPower, _monthAndDayText_InBtn, _timeTxt_InBtn, _seasonText_InPanel,
      _monthAndDayText_InPanel, _timeTxt_InPanel, _weatherText_InPanel;
  engine::Ref<PlayerIcon> _headIcon;
  bool _portraitOwed = false;
  std::vector<engine::Ref<engine::SceneObject>> _fourSeasonIconGroup;
  engine::Ref<engine::SceneObject> _weatherIcon;
  engine::Ref<engine::SceneObject> LvUpObj_UI, LvUpObj_Particle, _superPowerObj, objWinGuildBattle;
  engine::Ref<WinPlug> winGuildBattle;
  // The id of the player who just summoned the family boss from this
  // client, -1 for none.
  int64_t saveOriginatorId = -1;
  bool isLimitTimeActiOpen = false;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // What every start of a manual move does to the strip.
  void StopAutoStrip();
  // Creation lookups (also re-run by the getters asked before creation).
  void FindParts();
  void ApplyReviewMode();
  void BindButtons();
  // --- Shortcut buttons and red points (HomeButtons.cpp, HomeRedPoints.cpp) ---
  void BindShortcutButtons();
  // Whether the unlock plug lets the button of `type` open its window (false,
  // logged, without the plug).
  bool UnlockPlugReleases(int type);
  bool RechargeAnyRP();
  bool TitleAnyRP();
  bool WelfareAnyRP();
  bool ActivitiesAnyRP();
  bool GashaponAnyRP();
  bool ExploreAnyRP();
  bool AchievementAnyRP();
  bool MysteryMallAnyRP();
  bool IllustrationAnyRP();
  bool MountsAnyRP();
  bool FamilyAnyRP();
  bool CampAnyRP();
  void RegisterEvents();
  // --- Activity entries (HomeActivities.cpp) ---
  // Binds the entries' buttons and views, then builds them.
  void InitActivityEntries();
  void RebuildDropDown(engine::SceneObject* panel, const std::vector<std::shared_ptr<Model::DynamicActivity>>& list,
                       int columns);
  void ShowOnEntry(engine::SceneObject* entry, const std::shared_ptr<Model::DynamicActivity>& activity);
  // The carnival or sale button's dot over its group; a reused entry's old dot goes.
  void AttachGroupRedPoint(engine::SceneObject* button, int group);
  void DropEntryRedPoint(engine::SceneObject* entry);
  void ShowTimelimitRecord(const Pb::Activity_Open_Notify& record);
  void ShowActivityDetail(const Pb::Activity_Open_Notify& record);
  void ShowSwitchByQueue();
  void ClickCampEscort();
  engine::Routine ActivityStateTexts(engine::Ref<WinHome> home);
  engine::Routine HandOverToApplyChat(engine::Ref<WinHome> home,
                                      std::vector<std::shared_ptr<Model::DynamicActivity>> rest, bool any);
  engine::Routine WaitMinMapThenAsk(engine::Ref<WinHome> home);
  engine::Routine InitWinPlug();
  // --- Notices (HomeNotices.cpp) ---
  // The receivers of the notices above and the HUD's registration with the
  // controllers that send them.
  void ReceiveNotices();
  void RegisterNoticeViews();
  void UnregisterNoticeViews();
  engine::Routine CampJoinEffect(engine::Ref<WinHome> home);
  // Adds one plug by class name and waits for it (or for its failure).
  engine::Routine AddPlugAndWait(BundlePath bundle, PlugWinFile file, std::string type, engine::SceneObject* anchor);
  // Whether a plug class of that name is registered.
  static bool PlugClassKnown(std::string_view type);
  // The first plug of the registered class `type`, or none.
  WinPlug* PlugNamed(std::string_view type) const;
  // Calls `name` on the plug of class `type` when the HUD has it.
  void CallPlug(std::string_view type, std::string_view name, std::any arg = {}) const;
  // The same, by the plug's declared name: the argument has the key's type.
  void CallPlug(std::string_view type, const engine::MessageKey<void>& key) const { CallPlug(type, key.name); }
  template <class T, class U>
  requires engine::detail::FitsKey<T, U>
  void CallPlug(std::string_view type, const engine::MessageKey<T>& key, U&& arg) const {
    CallPlug(type, key.name, std::any(std::forward<U>(arg)));
  }
  // The current map scene's type, else the one the HUD was opened with.
  MapScene::MapType CurrentMapType() const;
  // Whether ControlHomeActive refuses a show now.
  static bool ShowRefused(bool isDaramOpen);
  // The unlock anchor's children by the map type (second half of the right
  // column's visibility); false when the anchor is not ready yet.
  bool ApplyUnlockAnchorChildren(bool show);
  // The level bar from a level and experience.
  void ShowLevelBar(int32_t level, int64_t exp);
  void ClearLevelUpLeftovers();
  static engine::Routine LevelUpRoutine(engine::Ref<WinHome> home);
  static engine::Routine LevelUpUnlockCheck(engine::Ref<WinHome> home);
  engine::Routine StripWave(engine::Ref<engine::SceneObject> text);
  engine::Routine TimeLoopRoutine(int time);
  // Runs the unlock plug's check `check` with the map type once the plug is
  // active (0.1 s polls).
  engine::Routine WaitUnlockFunctionActive(engine::Ref<WinHome> home, engine::MessageKey<int> check);
  void ShowClockButton(bool show);

  MapScene::MapType _mapType = MapScene::MapType::Global;
  bool _isClickActionBtn = false;
  bool _isClickBeginFight = false;
  bool _isClickWeatherAndTimeBtn = false;
  bool _isClickMoreBtn = false;
  bool _isClickSwitchBtn = false;
  bool _isSwitchBtnIsMoving = false;
  bool _isStartCheckUserHaveOperation = true;
  bool _plugsDone = false;
  bool _partsFound = false;
  float _recordUserHaveOperationTime = 0;
  float _nextTime = 0;
  float _nextTime1 = 0;
  float _nextTime2 = 0;
  int32_t _recordCurrentLevel = 0;
  int64_t _recordCurrentSuperPower = 0;
  float _zRotate = 0;
  double _clickPTime = 0;
  std::string _openPetTip;
  // --- Activity entries (HomeActivities.cpp) ---
  std::shared_ptr<HomeActivities> _activities;
  bool _isLvUpUICreate = false;
  bool _isLvUpEffectCreate = false;
  engine::Tween _tweenerSwitch_move;
  // --- Notices (HomeNotices.cpp) ---
  engine::RoutineHandle _campJoinEffect;
  // The ride application window shown and whose application it shows.
  engine::Ref<MainWin> _applyRideWindow;
  int64_t _applyRideUserID = 0;
  MessengerListener _listener;
  engine::Ref<WinPlug> _winbattleTest;
  engine::Ref<NetDataController> _NDCAccount, _NDCActivity, _NDCCampFight;
  engine::RoutineHandle _initWinPlug, _InitUserInfor, _waitMinMapCreateDown, _waitUnlockFunction, _lvUpCorotine,
      _waitLvUpUnlock, _timeLoop, _waitUnlockAnchor;
  engine::RoutineHandle _waves[6];
  // What the clock button shows now (none before its first refresh).
  struct ClockFace {
    int32_t month, day, hour, minute, season;
    const void* weather;
    bool operator==(const ClockFace&) const = default;
  };
  std::optional<ClockFace> _clockFace;
};
