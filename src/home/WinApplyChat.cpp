/*
 * Runs a HUD row of notice buttons: counters for requests and unread messages, timed buttons for
 * running events, and one button for each limited activity handed over. Awake finds the nodes and
 * registers the named receivers; Start then fetches the controllers, fills the row through
 * InitData, binds the clicks and adds the event listeners. Model and controller events make a
 * refresh method re-read its data and show or hide its button. Timed buttons share ShowTimeDic,
 * whose entries Update counts down and retires at their end time. OnDestroy takes the listeners
 * and views off again.
 */
#include "home/WinApplyChat.h"

#include <algorithm>
#include <cstdlib>

#include "boot/main/Main.h"
#include "engine/core/Saturate.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "home/HomeParts.h"
#include "home/WinWorldGrade.h"
#include "model/Arena.h"
#include "model/ChatMessageManager.h"
#include "model/DynamicActivity.h"
#include "model/Friend.h"
#include "model/Gashapon.h"
#include "model/Mail.h"
#include "model/ReRecharge.h"
#include "model/Team.h"
#include "model/User.h"
#include "model/Camp.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "net/NetDataController.h"
#include "net/NetDataControllerManager.h"
#include "net/WindowEventKeys.h"
#include "protocol/activity/NDCActivity.h"
#include "protocol/activity/NDCRechargesRecord.h"
#include "protocol/common/NDCAccount.h"
#include "protocol/map/NDCWorldLevel.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "tables/ActivityTables.h"
#include "tables/ConstantTables.h"
#include "ui/hyperlink/HyperLinkManager.h"
#include "ui/localization/Localization.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace {

using templateparts::Child;
using templateparts::NodeRef;
using templateparts::Show;
using homeparts::TwoDigits;

constexpr const char* kDaysText = "-300097";
constexpr const char* kHoursText = "-400542";
constexpr const char* kNoCampTip = "-300004";
// This and the family value are compared with the type of an open or close notice in
// RecheckBattleOfType.
constexpr int32_t kCampBattleType = 35;
constexpr int32_t kFamilyBattleType = 29;
constexpr float kTipSeconds = 3;
// The activity-overview row of the family battle.
constexpr int32_t kFamilyBattleRow = 29;

engine::Ref<engine::Text> TextOf(engine::SceneObject* node) {
  return engine::Ref<engine::Text>(homeparts::Text(node));
}

// A window of the row's buttons, opened by class name.
void OpenByName(BundlePath bundle, MainWinFile asset, const char* type, bool cover, std::any param = {}) {
  WindowManager* manager = WindowManager::Instance().get();
  if (!manager) return;
  auto info = manager->CreateWindow(bundle, asset, type);
  info->SetShowCoverBack(cover);
  // An empty param is not handed on, so callers can pass a std::any that may hold nothing, as the
  // arena button does.
  if (param.has_value()) info->SetParam(std::move(param));
  info->Open();
}

// What a battle's controller answers by name; nothing while its class has no
// controller of its own (the manager's empty stand-in).
ApplyChatBattleTimes AskBattleTimes(NetDataController* controller, const char* name) {
  // The any carries a pointer to this local, so the controller must fill it during the call and
  // not keep it. If nothing answers, the struct goes back with its default values.
  ApplyChatBattleTimes times;
  if (controller && !dynamic_cast<EmptyNetDataController*>(controller)) controller->Invoke(name, std::any(&times));
  return times;
}

// False also covers a user or recharge data that is not there yet, so it does not prove that no
// gift was bought.
bool HadBoughtGift() {
  const auto& me = Model::User::Me;
  return me && me->m_ReRechargeData && me->m_ReRechargeData->IsHadBoughtGift();
}

}  // namespace

WinApplyChat::WinApplyChat() = default;

// Only the base is copied. The node refs, countdown entries and listener start at their defaults,
// so a copy does not share the source's buttons; Awake looks up its own.
WinApplyChat::WinApplyChat(const WinApplyChat& other) : WinPlug(other) {}

void WinApplyChat::Awake() {
  WinPlug::Awake();
  engine::SceneObject* root = gameObject();
  bg = NodeRef(root, "bg");
  btn_list = NodeRef(root, "bg/btn_list");
  engine::SceneObject* list = btn_list.get();
  btn_team = NodeRef(list, "btn_team");
  btn_friend_add = NodeRef(list, "btn_friend_add");
  btn_email_refresh = NodeRef(list, "btn_email_refresh");
  btn_private_chat = NodeRef(list, "btn_private_chat");
  btn_DuelInfo = NodeRef(list, "btn_DuelInfo");
  flyMountObj = NodeRef(list, "flyMount");
  familyBattleObj = NodeRef(list, "familyBattle");
  campBattleObj = NodeRef(list, "campBattle");
  _levelFengyin_Btn = NodeRef(list, "BT_LevelFengyin");
  btn_Gashapon_First = NodeRef(list, "btn_gashapon_first");
  gashapon_first_time_text = TextOf(Child(btn_Gashapon_First.get(), "time"));
  btn_Activity_Item = NodeRef(list, "ActivityItem");
  Activity_Item_time_text = TextOf(Child(btn_Activity_Item.get(), "time"));
  // The order of these two arrays fixes the indexes of icons and texts: 0 to 3 are the pictured
  // buttons, 4 to 8 the counted ones. Mail, for example, is counted[2] and so lands in icons[6]
  // and texts[6]. Reordering one array moves both.
  engine::SceneObject* pictured[] = {_levelFengyin_Btn.get(), flyMountObj.get(), familyBattleObj.get(),
                                     campBattleObj.get()};
  engine::SceneObject* counted[] = {btn_team.get(), btn_friend_add.get(), btn_email_refresh.get(),
                                    btn_private_chat.get(), btn_DuelInfo.get()};
  for (int i = 0; i < 4; ++i) icons[i] = engine::Ref<engine::SceneObject>(pictured[i]);
  for (int i = 0; i < 5; ++i) icons[4 + i] = NodeRef(counted[i], "Icon");
  // Starts at 1 because no time label is looked up for the seal button; texts[0] is not assigned
  // here.
  for (int i = 1; i < 4; ++i) texts[i] = TextOf(Child(pictured[i], "time"));
  for (int i = 0; i < 5; ++i) texts[4 + i] = TextOf(Child(counted[i], "text"));

  // The hand-over and the HUD's show switch, by name.
  Receive(kOpenApplyChat, &WinApplyChat::OpenApplyChat);
  Receive(kCreateLimitActivity, &WinApplyChat::CreateLimitActivity);
  Receive(kCloseLimitActivity, &WinApplyChat::CloseLimitActivity);
  // The controllers' views (the plug's object is the view).
  Receive(NDCRechargesRecord::kRechargeView, &WinApplyChat::CheckFlyMountActivity);
  Receive(NDCActivity::kTimelimitActivityOpen, &WinApplyChat::OnActivityOpen);
  Receive(NDCActivity::kTimelimitActivityClose, &WinApplyChat::OnActivityClose);
  Receive(NDCActivity::kTimelimitActivityRecvAll, &WinApplyChat::OnActivityList);
  Receive(NDCWorldLevel::kViewName, &WinApplyChat::OnWorldLevelView);
  // A change of the player's experience goes to the same handler as the world level, since the
  // seal button depends on both levels.
  Receive(NDCAccount::kRecUserExpChanged_Notify, &WinApplyChat::OnWorldLevelView);
}

void WinApplyChat::Start() {
  WinPlug::Start();
  NetDataControllerManager& controllers = NetDataControllerManager::Singleton();
  // The controllers have to be fetched before InitData runs, because its battle and world-level
  // checks read them and would find empty refs.
  ndcRechargeRecord = engine::Ref<NetDataController>(controllers.GetModel(NDCType::NDCRechargesRecord));
  ndcActivity = engine::Ref<NetDataController>(controllers.GetModel(NDCType::NDCActivity));
  _NDCWorldLevel = engine::Ref<NetDataController>(controllers.GetModel(NDCType::NDCWorldLevel));
  _NDCAccount = engine::Ref<NetDataController>(controllers.GetModel(NDCType::NDCAccount));
  _NDCCampFight = engine::Ref<NetDataController>(controllers.GetModel(NDCType::NDCCampFight));
  if (NetDataController* recharge = ndcRechargeRecord.get())
    recharge->AddView(NDCRechargesRecord::kRechargeView, gameObject());
  if (NetDataController* activity = ndcActivity.get()) {
    activity->AddView(NDCActivity::kTimelimitActivityOpen, gameObject());
    activity->AddView(NDCActivity::kTimelimitActivityClose, gameObject());
    activity->AddView(NDCActivity::kTimelimitActivityRecvAll, gameObject());
  }
  if (NetDataController* level = _NDCWorldLevel.get()) level->AddView(NDCWorldLevel::kViewName, gameObject());
  if (NetDataController* account = _NDCAccount.get())
    account->AddView(NDCAccount::kRecUserExpChanged_Notify, gameObject());
  InitData();
  BindClicks();
  using Cb = Messenger::Callback<>;
  using E = GlobalEvent_Type;
  // These callbacks hold a plain this, so OnDestroy has to remove them before the object goes.
  listener.AddListener<>(E::消息通知_队伍申请, Cb(this, &WinApplyChat::RefreshTeamData));
  listener.AddListener<>(E::消息通知_未读邮件更新, Cb(this, &WinApplyChat::RefreshEmailRefreshData));
  listener.AddListener<>(E::消息通知_好友申请, Cb(this, &WinApplyChat::RefreshFriendAddData));
  listener.AddListener<>(E::消息通知_未读私聊消息, Cb(this, &WinApplyChat::RefreshPrivateChatData));
  listener.AddListener<>(E::消息通知_竞技场战斗信息, Cb(this, &WinApplyChat::RefreshDuelInfoChatData));
  listener.AddListener<>(E::神秘扭蛋领取首次开启能量池奖励, Cb(this, &WinApplyChat::RefreshGashaponFirstOpenReward));
  listener.AddListener(windowkeys::kFlyMountNotice, Cb(this, &WinApplyChat::CheckFlyMountActivity));
  // Entering the game runs the whole fill again, so every step of InitData must stand being
  // repeated.
  listener.AddListener<>(NDCAccount::kEnterGameEvent, Cb(this, &WinApplyChat::InitData));
}

void WinApplyChat::OnDestroy() {
  listener.RemoveAllListener();
  // The camp controller is left out because Start adds no view to it; it is only asked for its
  // times.
  for (const auto& controller : {ndcRechargeRecord, ndcActivity, _NDCWorldLevel, _NDCAccount})
    if (NetDataController* live = controller.get()) live->RemoveView(gameObject());
  WinPlug::OnDestroy();
}

// Switches the background node and what lies under it, not the component's own object, so
// refreshes still reach the buttons while the row is hidden.
void WinApplyChat::OpenApplyChat(bool show) { Show(bg.get(), show); }

// Each step checks for its own data and returns without it, so one missing part of the user model
// does not hold up the others.
void WinApplyChat::InitData() {
  RefreshTeamData();
  RefreshEmailRefreshData();
  RefreshFriendAddData();
  RefreshPrivateChatData();
  RefreshDuelInfoChatData();
  CheckFlyMountActivity();
  CheckFamilyBattleActivity();
  CheckCampBattleActivity();
  UpdateWorldLevelState();
  RefreshGashaponFirstOpenReward();
}

// --- Counters ---

void WinApplyChat::SetBtnData(int32_t number, engine::SceneObject* button) {
  if (!button) return;
  // Zero or less hides the button and leaves its old label; the label is written again before a
  // later count matters.
  if (number < 1) {
    button->SetActive(false);
    return;
  }
  button->SetActive(true);
  templateparts::SetLabel(Child(button, "text"), std::to_string(number));
}

// The counter refreshes share one pattern: with no data they return early and leave the button as
// it was, rather than treating the gap as a count of 0.
void WinApplyChat::RefreshTeamData() {
  const auto& me = Model::User::Me;
  if (!me || !me->m_TeamInfoData) {
    Qz::Logger::LogWarning("Model.User.Me.m_TeamInfo.RecordTeamApplyReqInforDic is null !!!");
    return;
  }
  SetBtnData(static_cast<int32_t>(me->m_TeamInfoData->RecordTeamApplyReqInforDic.size()), btn_team.get());
}

void WinApplyChat::RefreshEmailRefreshData() {
  const auto& me = Model::User::Me;
  if (!me || !me->m_MailData) {
    Qz::Logger::LogWarning("Model.User.Me.mail is null !!!");
    return;
  }
  SetBtnData(me->m_MailData->GetNotReadEmailCount(), btn_email_refresh.get());
}

void WinApplyChat::RefreshFriendAddData() {
  const auto& me = Model::User::Me;
  if (!me || !me->m_FriendsData) {
    Qz::Logger::LogWarning("Model.User.Me.FriendsData.friendApplyReqs is null !!!");
    return;
  }
  SetBtnData(static_cast<int32_t>(me->m_FriendsData->friendApplyReqs.size()), btn_friend_add.get());
}

void WinApplyChat::RefreshPrivateChatData() {
  const auto& me = Model::User::Me;
  if (!me || !me->m_ChatData) return;
  SetBtnData(me->m_ChatData->GetAllNotReadMSGCount(), btn_private_chat.get());
}

void WinApplyChat::RefreshDuelInfoChatData() {
  const auto& me = Model::User::Me;
  if (!me || !me->m_ArenaData) return;
  for (const Model::ArenaBattleRecord& record : me->m_ArenaData->battleRecords) {
    if (record.IsRead) continue;
    const bool attacked = record.attId == me->ID;
    // isWin is told from the attacker's side, so it is turned round when the player defended: a
    // record with another attId and isWin true is a defeat for the player.
    const bool won = attacked ? record.isWin : !record.isWin;
    if (won) {
      // A win hides the button but the scan goes on, so an unread defeat further down the list can
      // still show it.
      Show(btn_DuelInfo.get(), false);
      continue;
    }
    // The first unread defeat with addRank of 1 or more ends the scan, so the badge reads 1
    // however many such records there are.
    if (record.addRank >= 1) {
      SetBtnData(1, btn_DuelInfo.get());
      return;
    }
  }
}

// --- Timed buttons ---

void WinApplyChat::HideTimed(engine::SceneObject* button) {
  if (!button) return;
  button->SetActive(false);
  // Dropping the entry together with the button keeps UpdateShowTime from writing to a hidden
  // button, and lets ShowTimed append a new one without a duplicate.
  std::erase_if(ShowTimeDic, [&](const auto& entry) { return entry.first.get() == button; });
}

// Appends without looking for an older entry, so call HideTimed on the same button first, as the
// three battle and mount checks do. Otherwise the earlier end time would stay in the list and
// could hide the button too soon.
void WinApplyChat::ShowTimed(engine::SceneObject* button, double endTime) {
  if (!button) return;
  button->SetActive(true);
  ShowTimeDic.emplace_back(engine::Ref<engine::SceneObject>(button), endTime);
}

void WinApplyChat::CheckFlyMountActivity() {
  engine::SceneObject* button = flyMountObj.get();
  HideTimed(button);
  const auto& me = Model::User::Me;
  if (!me || HadBoughtGift()) return;
  // The key contains the user's ID, so accounts that share a device keep separate end times.
  const std::string key = Qz::Format(kFlyMountEndKey, me->ID);
  if (!engine::PlayerPrefs::HasKey(key)) return;
  const std::string stored = engine::PlayerPrefs::GetString(key);
  char* end = nullptr;
  const double endTime = std::strtod(stored.c_str(), &end);
  // strtod leaves end at the start when it finds no number; the button then stays hidden instead
  // of taking 0 as an end time.
  if (end == stored.c_str()) return;
  if (endTime > Main::ServerTime()) ShowTimed(button, endTime);
}

void WinApplyChat::CheckFamilyBattleActivity() {
  engine::SceneObject* button = familyBattleObj.get();
  HideTimed(button);
  const auto* activity = dynamic_cast<const NDCActivity*>(ndcActivity.get());
  // The end time is not compared with the clock here. If it has already passed, the next countdown
  // pass hides the button and drops the entry.
  if (NDCActivity::GuildBattleOpen && activity) ShowTimed(button, activity->GuildBattleEndTime);
}

void WinApplyChat::CheckCampBattleActivity() {
  engine::SceneObject* button = campBattleObj.get();
  HideTimed(button);
  const ApplyChatBattleTimes times = AskBattleTimes(_NDCCampFight.get(), ApplyChatBattleTimes::kCampBattleTimes);
  const double now = Main::ServerTime();
  // Both bounds are exclusive: with a start of 100 and an end of 200, the button shows from just
  // after 100 until just before 200.
  if (now > times.startTime && now < times.endTime) ShowTimed(button, times.endTime);
}

// An open or a close notice re-checks only the battle of its kind; the full
// list re-checks both.
void WinApplyChat::OnActivityOpen(const Pb::Activity_Open_Notify& record) { RecheckBattleOfType(record.type()); }

void WinApplyChat::OnActivityClose(const Pb::Activity_Closed_Notify& record) { RecheckBattleOfType(record.type()); }

// The message itself is not read; both checks take the state from the controllers.
void WinApplyChat::OnActivityList(const Pb::Activity_GetOpenDatas_Response&) {
  CheckFamilyBattleActivity();
  CheckCampBattleActivity();
}

// Types other than these two are ignored, so notices of other activities leave the row alone.
void WinApplyChat::RecheckBattleOfType(int32_t type) {
  if (type == kCampBattleType)
    CheckCampBattleActivity();
  else if (type == kFamilyBattleType)
    CheckFamilyBattleActivity();
}

std::string WinApplyChat::CountdownText(int64_t seconds) {
  // Whole units, rounded down: 86400 s is 1 day and 172799 s is still 1 day, while 86399 s falls
  // through to 23 hours.
  if (seconds > 86399) return Localization::StrFormat(kDaysText, seconds / 86400);
  if (seconds > 3599) return Localization::StrFormat(kHoursText, seconds / 3600);
  // Reached with 3599 s or less, so the minutes stay below 60: 3599 gives 59 and 59, 65 gives 1
  // and 5.
  return TwoDigits(seconds / 60) + ":" + TwoDigits(seconds % 60);
}

void WinApplyChat::Update() {
  WinPlug::Update();
  UpdateShowTime();
}

void WinApplyChat::UpdateShowTime() {
  totalTime += engine::Time::deltaTime();
  // With an empty list the time keeps adding up and is not reset. After an idle spell longer than
  // kCountdownSeconds, a newly added button therefore gets its label in the next update.
  if (totalTime <= kCountdownSeconds || ShowTimeDic.empty()) return;
  totalTime = 0;
  const double now = Main::ServerTime();
  waitDelateObj.clear();
  for (const auto& [button, endTime] : ShowTimeDic) {
    engine::SceneObject* live = button.get();
    // Saturated: a server's end time may lie past what a count of seconds holds.
    const auto left = engine::SaturateCast<int64_t>(endTime - now);
    // Entries whose object is gone are retired along with those whose time is up. They are only
    // noted here, because erasing from ShowTimeDic inside this loop would upset the iteration.
    if (!live || left < 1) {
      waitDelateObj.push_back(button);
      continue;
    }
    templateparts::SetLabel(Child(live, "time"), CountdownText(left));
  }
  for (const auto& button : waitDelateObj) {
    // The object may be gone already, so hiding is conditional, but the entry is erased either
    // way. A finished activity item is only hidden; BuildActivityItems destroys it at the next
    // rebuild.
    if (engine::SceneObject* live = button.get(); live && live->activeSelf()) live->SetActive(false);
    std::erase_if(ShowTimeDic, [&](const auto& entry) { return entry.first == button; });
  }
  waitDelateObj.clear();
}

// --- Seal and first mystery gacha ---

void WinApplyChat::OnWorldLevelView(std::any) { UpdateWorldLevelState(); }

void WinApplyChat::UpdateWorldLevelState() {
  auto* level = dynamic_cast<NDCWorldLevel*>(_NDCWorldLevel.get());
  const auto& me = Model::User::Me;
  // Every condition must hold, and the level has to equal the limit exactly: with a curlimitlv of
  // 60, a player at 60 sees the button and one at 59 does not. Until the world-level response is
  // there it stays hidden.
  const bool show = !WinWorldGradeNotice::SkipTickedToday() && level && level->WorldLevelGetInfoResponse && me &&
                    me->Lv() == level->WorldLevelGetInfoResponse->curlimitlv();
  Show(_levelFengyin_Btn.get(), show);
}

void WinApplyChat::RefreshGashaponFirstOpenReward() {
  engine::SceneObject* button = btn_Gashapon_First.get();
  const auto& me = Model::User::Me;
  const Model::MysteryGashaponInfo* mystery =
      me && me->m_GashaponData ? me->m_GashaponData->mysteryGashaponInfo.get() : nullptr;
  WindowManager* manager = WindowManager::Instance().get();
  // While the reward window is open its button stays off the row, even if the reward can still be
  // claimed.
  const bool windowOpen = manager && manager->GetWindow("WinFirstGashaponLlimitActivity");
  const bool show = mystery && !windowOpen && mystery->CanGetFirstOpenGashaponReward;
  Show(button, show);
  if (!show) return;
  // The subtraction saturates, so an extreme EndTime cannot overflow. The minutes are not split
  // into hours: 3700 s gives 61 and 40.
  const int64_t left = engine::SubSat(mystery->EndTime, static_cast<int64_t>(Main::ServerTime()));
  templateparts::SetLabel(gashapon_first_time_text.get(), TwoDigits(left / 60) + ":" + TwoDigits(left % 60));
}

// --- Clicks ---

void WinApplyChat::Bind(engine::SceneObject* button, void (WinApplyChat::*click)(), bool other) {
  if (!button) return;
  const engine::Ref<WinApplyChat> self(this);
  AddEventCallBack(button, engine::EventTriggerType::PointerClick,
                   UIPointerCallback(self, [this, click](engine::PointerEventData&) { (this->*click)(); }),
                   other ? UIType::Other : UIType::CommonButton);
}

void WinApplyChat::BindClicks() {
  // Static functions need no object, so they turn into the plain function pointers that bindFn
  // takes, as do the lambdas without captures below.
  struct Plain {
    static void Team() { OpenByName(BundlePath::team_ui, MainWinFile::ApplyList, "WinControlApplyList", false); }
    static void Friend() { OpenByName(BundlePath::social_ui, MainWinFile::WinApplyList, "WinApplyList", false); }
    static void Social(int32_t page) {
      // The page travels as int32_t and the second value as int64_t. A std::any is read back by
      // its exact type, so changing either type here would break a reader that casts to the
      // present one.
      OpenByName(BundlePath::social_ui, MainWinFile::WinSocial, "WinSocial", false,
                 std::any(std::vector<std::any>{page, int64_t{0}}));
    }
    static void Gashapon() {
      OpenByName(BundlePath::gashapon_ui, MainWinFile::first_gashapon_limit_activity,
                 "WinFirstGashaponLlimitActivity", true);
    }
  };
  const engine::Ref<WinApplyChat> self(this);
  auto bindFn = [&](engine::SceneObject* button, void (*click)()) {
    if (!button) return;
    AddEventCallBack(button, engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, [click](engine::PointerEventData&) { click(); }), UIType::CommonButton);
  };
  bindFn(btn_team.get(), &Plain::Team);
  bindFn(btn_friend_add.get(), &Plain::Friend);
  // WinSocial's pages: mail 1, friends 0.
  bindFn(btn_email_refresh.get(), [] { Plain::Social(1); });
  bindFn(btn_private_chat.get(), [] { Plain::Social(0); });
  bindFn(btn_Gashapon_First.get(), &Plain::Gashapon);
  if (engine::SceneObject* arena = btn_DuelInfo.get())
    AddEventCallBack(arena, engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self,
                                       [this](engine::PointerEventData&) {
                                         const auto& me = Model::User::Me;
                                         std::any records;
                                         // Without arena data the any stays empty and the window
                                         // opens without a param.
                                         if (me && me->m_ArenaData) records = me->m_ArenaData;
                                         OpenByName(BundlePath::duelcenter_ui, MainWinFile::WarNewspaper,
                                                    "WinWarNewspaper", false, std::move(records));
                                         // The row leaves the HUD with the tap.
                                         Close();
                                       }),
                     UIType::CommonButton);
  Bind(flyMountObj.get(), &WinApplyChat::ClickFlyMount, true);
  Bind(familyBattleObj.get(), &WinApplyChat::ClickFamilyBattle, true);
  Bind(campBattleObj.get(), &WinApplyChat::ClickCampBattle, true);
  Bind(_levelFengyin_Btn.get(), &WinApplyChat::ClickLevelFengyin, false);
}

void WinApplyChat::ClickLevelFengyin() {
  auto* level = dynamic_cast<NDCWorldLevel*>(_NDCWorldLevel.get());
  // Without the world-level response there is nothing to explain, so the tap does nothing.
  if (!level || !level->WorldLevelGetInfoResponse) return;
  OpenByName(BundlePath::worldlevel_ui, MainWinFile::WorldGradeTip, WinWorldGradeNotice::kClassName, true);
}

void WinApplyChat::ClickFlyMount() {
  // The gift may have been bought since the button was shown. The re-check then hides the button
  // and drops its countdown, and the purchase window does not open.
  if (HadBoughtGift()) {
    CheckFlyMountActivity();
    return;
  }
  OpenByName(BundlePath::recharge_ui, MainWinFile::buyFlyMount, "WinBuyFlyMount", true);
}

void WinApplyChat::ClickFamilyBattle() {
  const auto row = Config::ActivityOverview::GetItem(kFamilyBattleRow);
  // The jump target is the second element of fb_type, so a shorter list is logged and refused
  // before it is indexed.
  if (!row || row->fb_type.size() < 2) {
    Qz::Logger::LogError("WinApplyChat: the family battle's activity row has no jump");
    return;
  }
  HyperLinkManager::Instance().OpenWindow(row->fb_type[1], 0, HyperLinkManager::Action());
}

void WinApplyChat::ClickCampBattle() {
  // The running battle is tested first, so its info window opens without a look at the player's
  // camp; only the way to the join window needs a Campid of 1 or more.
  if (AskBattleTimes(_NDCCampFight.get(), ApplyChatBattleTimes::kCampBattleTimes).inBattle) {
    OpenByName(BundlePath::camp_ui, MainWinFile::CampFightInfo, "WinCampFightInfo", false);
    return;
  }
  // A missing user or missing camp data is treated like having no camp and ends in the same tip.
  const auto& me = Model::User::Me;
  if (!me || !me->m_CampData || me->m_CampData->Campid < 1) {
    if (WindowManager* manager = WindowManager::Instance().get()) manager->ShowTip(kNoCampTip, kTipSeconds);
    return;
  }
  OpenByName(BundlePath::camp_ui, MainWinFile::CampFightJoin, "WinCampFightJoin", false);
}

// --- Activity items ---

void WinApplyChat::CreateLimitActivity(const ApplyChatActivities& activities) { BuildActivityItems(&activities); }

void WinApplyChat::CloseLimitActivity() { BuildActivityItems(nullptr); }

// A null list only clears: the old items are destroyed and none are made, which is how
// CloseLimitActivity uses it.
void WinApplyChat::BuildActivityItems(const ApplyChatActivities* activities) {
  engine::SceneObject* list = btn_list.get();
  if (!list) {
    Qz::Logger::LogError("WinApplyChat: the row has no btn_list");
    return;
  }
  // Collected first and destroyed afterwards, because DestroyImmediate takes a child out at once
  // and would shift the indexes of the loop. The underscore in the searched name matters: the
  // template is called ActivityItem and so is not caught.
  std::vector<engine::SceneObject*> old;
  for (int i = 0; i < list->childCount(); ++i)
    if (engine::SceneObject* child = list->GetChild(i); child->name().find("Activity_") != std::string::npos)
      old.push_back(child);
  for (engine::SceneObject* child : old) {
    // Takes the item out of ShowTimeDic before it is destroyed, so no countdown entry is left
    // pointing at it.
    HideTimed(child);
    engine::DestroyImmediate(child);
  }
  engine::SceneObject* templ = btn_Activity_Item.get();
  if (!activities || !templ) return;
  const engine::Ref<WinApplyChat> self(this);
  for (const ApplyChatActivity& activity : *activities) {
    engine::SceneObject* item = engine::Instantiate(templ, templ->parent());
    item->SetActive(true);
    // This prefix is what the next rebuild searches for; an item named otherwise would be left
    // behind in the row.
    item->SetName("Activity_" + std::to_string(activity.id));
    // Each new item goes to the front, so the row shows the list backwards: activities A, B, C end
    // up as C, B, A.
    item->SetAsFirstSibling();
    if (auto* picture = item->GetComponent<engine::RawImage>()) ChangeRawImageByUrl(activity.icon, picture);
    // Added directly, since a fresh item cannot have an older entry.
    ShowTimeDic.emplace_back(engine::Ref<engine::SceneObject>(item), activity.endTime);
    // The lambda holds its own copy of the activity, because the tap comes long after the loop and
    // the caller's list may be gone by then.
    AddEventCallBack(item, engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, [this, activity](engine::PointerEventData&) {
                       CreateDynamicActivity(activity);
                     }),
                     UIType::CommonButton);
  }
}

void WinApplyChat::CreateDynamicActivity(const ApplyChatActivity& activity) {
  // An activity without a record counts as not ended. An ended one, or one of another type than
  // the accumulated recharge, ignores the tap.
  const bool ended = activity.record && activity.record->state == Model::DynamicActivity::State::End;
  if (activity.type != ApplyChatActivity::kAccumulateRecharge || ended) return;
  OpenByName(BundlePath::recharge_ui, MainWinFile::LimitRecharge, "WinAccumulateRecharge", true,
             std::any(activity.id));
}

int WinApplyChat::GetPlayerNowLevelMaxExperience(int level) {
  // The bar is measured against the next level's row, capped at 100: level 42 reads row 43, while
  // 99 and 100 both read row 100.
  const int next = level > 99 ? 100 : level + 1;
  const auto& rows = Config::PlayerLv::PlayerLvConfigDic;
  // Find can return null, and the entry it finds can itself be empty, so both are tested; with no
  // usable row at all the result is 0.
  if (const auto* row = rows.Find(next); row && *row) return static_cast<int>((*row)->lvl_exp);
  // The last level: a full bar of its own row.
  if (const auto* row = rows.Find(level); row && *row) return static_cast<int>((*row)->lvl_exp);
  return 0;
}
