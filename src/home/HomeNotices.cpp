// The HUD's reactions to what the controllers report: family answers, ride
// invitations, a new mount, a changed adornment, a reached achievement,
// offline income, joining a camp, the team leader, the camp battle and the
// light house; and the family request behind every way into the family
// windows.
#include <algorithm>
#include <memory>
#include <utility>

#include "camp/WinCampTransportation.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneObjectTemplate.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Routine.h"
#include "engine/core/Saturate.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RichText.h"
#include "battle/boss/WinWorldBoss.h"
#include "boot/loader/BundleLoader.h"
#include "family/WinGuildPetGuard.h"
#include "model/Hangup.h"
#include "net/WindowEventKeys.h"
#include "protocol/camp/NDCCamp.h"
#include "protocol/camp/NDCCampFight.h"
#include "protocol/common/NDCMounts.h"
#include "protocol/family/NDCFamily.h"
#include "home/HomeParts.h"
#include "home/WinHome.h"
#include "home/WinUnlockFunction.h"
#include "items/RewardManager.h"
#include "model/Camp.h"
#include "model/DecorateData.h"
#include "model/Family.h"
#include "model/TaskManager.h"
#include "model/Team.h"
#include "model/User.h"
#include "net/Messenger.h"
#include "net/NetDataControllerManager.h"
#include "protocol/PbID.h"
#include "protocol/camp/camp.pb.h"
#include "protocol/common/appearance.pb.h"
#include "protocol/common/mount.pb.h"
#include "protocol/family/family_activity.pb.h"
#include "protocol/family/family_records.pb.h"
#include "protocol/ids/FamilyIds.h"
#include "protocol/map/NDCWorldLevel.h"
#include "protocol/pet/NDCHangUp.h"
#include "protocol/pet/pet_records.pb.h"
#include "protocol/shop/NDCShop.h"
#include "protocol/social/InviteRideData.h"
#include "protocol/social/NDCTeam.h"
#include "protocol/social/team.pb.h"
#include "protocol/task/NDCTask.h"
#include "protocol/task/task_records.pb.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "tasks/WinTask.h"
#include "tables/AppearanceTables.h"
#include "tables/TaskTables.h"
#include "ui/controls/CommonControls.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/MessageBox.h"
#include "world/WinJoyStick.h"

namespace {

// A text id rather than a text. AchieveReach looks it up and falls back to the id itself when the
// language has no entry.
constexpr const char* kNoticeAchieveTip = "-400761";
constexpr float kNoticeAchieveTipSeconds = 3;
constexpr float kNoticeCampEffectSeconds = 3;
// Seconds between two looks at the window focus in CampJoinEffect, so the effect can start about
// 0.2 s after the HUD gets the focus.
constexpr float kNoticeFocusPoll = 0.2f;
// Must stay equal to kUnlockFamily in HomePlayerBlock.cpp. The family button is registered with
// the unlock plug under that number, and SendFamilyRequest asks the plug about the same one.
constexpr int kNoticeFamilyUnlockType = 4;
// The task state AchieveReach announces to the player; other states just refresh the stored data.
constexpr int32_t kNoticeTaskCanSubmit = 4;
constexpr const char* kNoticeAtFamilyBossTip = "-300477";
constexpr float kNoticeAtFamilyBossTipSeconds = 2;
constexpr const char* kNoticeSummonTitle = "-1005548";
constexpr const char* kNoticeSummonText = "-1005545";
constexpr const char* kNoticeSummonOk = "-200453";

// The views the HUD takes from each controller.
struct NoticeViews {
  NDCType controller;
  // An initializer_list merely points at its elements. They stay valid here because the braces
  // stand directly in the table's own initializer; assigning a braced list to this member later
  // would leave it dangling.
  std::initializer_list<std::string_view> names;
};
// Registering and unregistering both walk this table, so the views taken are exactly the views
// given back. A new controller notice needs its name here and a Receive line in ReceiveNotices:
// the first brings the message to the HUD's object, the second leads it to a method.
const NoticeViews kNoticeViews[] = {
    {NDCType::NDCMounts,
     {NDCMounts::kOnMountBeInviteRide.name, NDCMounts::kOnMountReplyInviteRide.name, NDCMounts::kOnMountApplyRide.name,
      NDCMounts::kOnMountBeApplyRide.name, NDCMounts::kOnMountGetNew.name}},
    {NDCType::NDCShop, {NDCShop::kOnRecChangeDecorate.name}},
    {NDCType::NDCTask, {NDCTask::kAchieveReach.name}},
    {NDCType::NDCHangUp, {NDCHangUp::kRevHangupGetInfo.name}},
    {NDCType::NDCFamily,
     {NDCFamily::kRevFamilyList.name, NDCFamily::kRevFamilyAll.name, NDCFamily::kRevFamilyBossSummonResp.name}},
    {NDCType::NDCCamp,
     {NDCCamp::kCampJoined.name, NDCCamp::kCampTransCollectionResult.name, NDCCamp::kCampTransCommitNotify.name}},
    {NDCType::NDCTeam, {NDCTeam::kOnTeamLeaderChanged.name}},
    {NDCType::NDCWorldLevel, {NDCWorldLevel::kViewName.name}},
    {NDCType::NDCCampFight, {NDCCampFight::kJoinCampBattleSucess.name, NDCCampFight::kCampBattleFinished.name}},
};

// Names the asset in the camp_ui bundle for camps 1 to 3. Null for another camp makes
// CampJoinEffect skip the load.
const char* CampEffectOf(int32_t camp) {
  switch (camp) {
    case 1: return "FX_zy_huo01";
    case 2: return "FX_zy_bing01";
    case 3: return "FX_zy_tiancai";
    default: return nullptr;
  }
}

// Gives 0 when there is no user, no adornment data or nothing recorded for the slot, so
// RedrawPortrait can pass the result on without a test of its own.
int32_t NoticeDecorate(int32_t slot) {
  const auto* data = Model::User::Me ? Model::User::Me->m_DecorateData.get() : nullptr;
  const int32_t* value = data ? data->equipDecorates.Find(slot) : nullptr;
  return value ? *value : 0;
}

// Creates the window's record without opening it: the caller sets parameters and cover first and
// then calls Open. The result is null when there is no window manager, so callers test it.
std::shared_ptr<WindowManager::WindowInfo> NoticeWindow(BundlePath bundle, MainWinFile file, const char* type) {
  WindowManager* manager = WindowManager::Instance().get();
  return manager ? manager->CreateWindow(bundle, file, type) : nullptr;
}

// Finds a window by its class name, for handlers that treat an open window differently. Null also
// stands for a window manager that is not there.
MainWin* OpenWindowNamed(std::string_view type) {
  WindowManager* manager = WindowManager::Instance().get();
  return manager ? manager->GetWindow(type) : nullptr;
}

}  // namespace

// Binds message keys to methods; RegisterNoticeViews separately asks the controllers to send to
// this object. The first three keys are calls from other windows and so have no entry in
// kNoticeViews.
void WinHome::ReceiveNotices() {
  Receive(kSendFamilyRequestCall, &WinHome::SendFamilyRequest);
  Receive(kSetFamilyMainDataCall, &WinHome::SetFamilyMainData);
  Receive(kOpenGuildMain, &WinHome::OpenGuildMain);
  Receive(NDCFamily::kRevFamilyList, &WinHome::RevFamilyList);
  Receive(NDCFamily::kRevFamilyAll, &WinHome::RevFamilyAll);
  Receive(NDCFamily::kRevFamilyBossSummonResp, &WinHome::RevFamilyBossSummonResp);
  Receive(NDCMounts::kOnMountBeInviteRide, &WinHome::OnMountBeInviteRide);
  Receive(NDCMounts::kOnMountReplyInviteRide, &WinHome::OnMountReplyInviteRide);
  Receive(NDCMounts::kOnMountApplyRide, &WinHome::OnMountApplyRide);
  Receive(NDCMounts::kOnMountBeApplyRide, &WinHome::OnMountBeApplyRide);
  Receive(NDCMounts::kOnMountGetNew, &WinHome::OnMountGetNew);
  Receive(NDCShop::kOnRecChangeDecorate, &WinHome::OnRecChangeDecorate);
  Receive(NDCTask::kAchieveReach, &WinHome::AchieveReach);
  Receive(NDCHangUp::kRevHangupGetInfo, &WinHome::RevHangupGetInfo);
  Receive(NDCCamp::kCampJoined, &WinHome::CampJoined);
  Receive(NDCCamp::kCampTransCollectionResult, &WinHome::CampTransCollectionResult);
  Receive(NDCCamp::kCampTransCommitNotify, &WinHome::CampTransCommitNotify);
  Receive(NDCTeam::kOnTeamLeaderChanged, &WinHome::OnTeamLeaderChanged);
  Receive(NDCWorldLevel::kViewName, &WinHome::RecWorldLevenInfo);
  Receive(NDCCampFight::kJoinCampBattleSucess, &WinHome::JoinCampBattleSucess);
  Receive(NDCCampFight::kCampBattleFinished, &WinHome::CampBattleFinished);
  // The light house's result reaches the home screen through its own part.
  if (engine::SceneObject* root = gameObject(); root && PlugClassKnown("HomeLightHouseResult"))
    root->AddComponent("HomeLightHouseResult");
}

// Subscribes the HUD's object under every name in the table. A controller that GetModel does not
// find is passed over, and its notices do not arrive through this call.
void WinHome::RegisterNoticeViews() {
  NetDataControllerManager& controllers = NetDataControllerManager::Singleton();
  for (const NoticeViews& views : kNoticeViews)
    if (NetDataController* controller = controllers.GetModel(views.controller))
      for (std::string_view name : views.names) controller->AddView(std::string(name), gameObject());
}

// Undoes RegisterNoticeViews with the same names and the same object. It has to run while
// gameObject() still gives that object, or the controllers would keep entries for the HUD.
void WinHome::UnregisterNoticeViews() {
  NetDataControllerManager& controllers = NetDataControllerManager::Singleton();
  for (const NoticeViews& views : kNoticeViews)
    if (NetDataController* controller = controllers.GetModel(views.controller))
      for (std::string_view name : views.names) controller->RemoveView(std::string(name), gameObject());
}

// --- Family ---

void WinHome::SendFamilyRequest() {
  // At the family boss the family windows stay shut.
  if (auto* boss = GetWinPlug<WinWorldBoss>(); boss && boss->IsFamilyBoss()) {
    if (WindowManager* manager = WindowManager::Instance().get())
      manager->ShowTip(kNoticeAtFamilyBossTip, kNoticeAtFamilyBossTipSeconds);
    return;
  }
  // The plug decides whether the family feature is open. Without it the question cannot be
  // answered, so the request is logged and dropped.
  auto* unlock = GetWinPlug<WinUnlockFunction>();
  if (!unlock) {
    Qz::Logger::LogError("功能解锁窗口丢失！！！");
    return;
  }
  // A true answer ends the request here; false lets it go on.
  if (unlock->GetIsCanClickUnlockFunctionBtn(kNoticeFamilyUnlockType)) return;
  NDCFamily* family = NDCFamily::Instance();
  if (!family) return;
  Model::User* me = Model::User::Me.get();
  // FamilyID 0 means no family, and a user without family data counts the same. FamilyID 0
  // therefore asks for FamilyList, the record RevFamilyList shows in the join window, while
  // FamilyID 12 asks for FamilyAll, which RevFamilyAll puts into the main window.
  const bool member = me && me->m_FamilyData && me->m_FamilyData->FamilyID != 0;
  family->SendFamily_Request(member ? NDCFamily::FamilyRequestId::FamilyAll : NDCFamily::FamilyRequestId::FamilyList);
}

// Keeps the main window's parameters until the family record arrives. This has to happen before
// RevFamilyAll runs, which otherwise logs an error and opens nothing. A later call replaces the
// earlier list.
void WinHome::SetFamilyMainData(std::vector<std::any> parameters) { Save_Family_Main_Data = std::move(parameters); }

void WinHome::RevFamilyList(const Pb::Family_List& list) {
  if (auto info = NoticeWindow(BundlePath::guild_ui, MainWinFile::guild_join, "WinGuildJoin")) {
    // The join window's first menu (0) with the list.
    info->SetParam(std::vector<std::any>{0, list}).SetShowCoverBack(true);
    info->Open();
  }
  HideGroup();
}

void WinHome::RevFamilyAll(const Pb::Family_All& all) {
  // Unset and empty are different here: an empty list passes this test and is filled up below.
  if (!Save_Family_Main_Data) {
    Qz::Logger::LogError("Save_Family_Main_Data is null");
    return;
  }
  std::vector<std::any>& parameters = *Save_Family_Main_Data;
  // The main window gets the family record at index 3. A list of one entry grows to four, with
  // indexes 1 and 2 as empty std::any values; a list of four or more keeps its length.
  if (parameters.size() < 4) parameters.resize(4);
  parameters[3] = all;
  // The argument is taken by value, so the window gets a copy. The saved list stays for the next
  // answer, which overwrites index 3 again.
  OpenGuildMain(parameters);
  HideGroup();
}

// Reached in two ways, by the kOpenGuildMain message and directly from RevFamilyAll. The list
// belongs to this call and can be moved into the window's record.
void WinHome::OpenGuildMain(std::vector<std::any> parameters) {
  if (auto info = NoticeWindow(BundlePath::guild_ui, MainWinFile::guild_main, "WinGuildMain")) {
    info->SetParam(std::move(parameters)).SetShowCoverBack(true).SetFullScreen(true);
    info->Open();
  }
}

void WinHome::RevFamilyBossSummonResp(const Pb::Family_Boss_Summon_Resp& summon) {
  WindowManager* manager = WindowManager::Instance().get();
  // The summoner named themselves: their name goes into the question inert.
  const std::string summoner = engine::RichText::Escape(summon.originatorname());
  MessageBox* box = manager ? manager->ShowMessageBox(TextOfId(kNoticeSummonTitle),
                                                      Localization::StrFormat(kNoticeSummonText, summoner),
                                                      MessageBoxButtonType::MB_OKCANCEL)
                            : nullptr;
  // Covers both a missing window manager and a box that could not be shown.
  if (!box) return;
  box->Settext_ok(TextOfId(kNoticeSummonOk));
  // The id is copied out because the click comes after this handler has returned, when the message
  // reference may no longer be valid.
  const int64_t bossId = summon.bosssid();
  box->SetButtonMessage(MessageBox::IDOK,
                        Dialog::ClickCallback([bossId] { WinGuildPetGuard::GotoFamilyBossBattle(bossId); }));
}

// --- Two-seat rides ---

void WinHome::OnMountBeInviteRide(const Pb::BeInviteRideMount_Notify& invite) {
  // Guard: the inviter is looked up by the whole 64-bit id; cut to 32 bits
  // an id beyond that range would never match its recorded window, and one
  // inviter would get a second window.
  if (InviteRideDataSingleton::Instance().IsSameInviteRide(invite.inviteuserid())) return;
  // The invitation and the application window share the RideNotice layout; the class name decides
  // which behaviour it gets.
  auto info = NoticeWindow(BundlePath::mounts_ui, MainWinFile::RideNotice, "WinInviteRide");
  if (!info) return;
  // The window opens later, perhaps after the HUD has gone. The callback therefore holds a Ref and
  // tests it instead of keeping a plain this.
  const engine::Ref<WinHome> self(this);
  const int64_t inviter = invite.inviteuserid();
  info->SetParam(invite).SetShowCoverBack(false).SetOpenWindowCallBack(
      WindowManager::Winopencallback([self, inviter](MainWin* window) {
        if (WinHome* home = self.get()) home->GetInviteRideNotice(window, inviter);
      }));
  info->Open();
}

// Records the opened window under the inviter's id, which is what the IsSameInviteRide test in
// OnMountBeInviteRide relies on to drop a repeated invitation.
void WinHome::GetInviteRideNotice(MainWin* window, int64_t inviteUserID) {
  InviteRideDataSingleton::Instance().Add(inviteUserID, window);
}

void WinHome::OnMountReplyInviteRide(const Pb::ReplyInviteMount_Notify& reply) {
  if (auto info = NoticeWindow(BundlePath::mounts_ui, MainWinFile::RideNoticeReply, "WinInviteRideReply")) {
    info->SetParam(reply).SetShowCoverBack(false);
    info->Open();
  }
}

// Handles a request from another player, as the message type shows; the answer to such a request
// comes in through OnMountBeApplyRide.
void WinHome::OnMountApplyRide(const Pb::BeApplyRideMount_Notify& request) {
  MainWin* shown = OpenWindowNamed("WinApplicationRide");
  // A repeat is dropped when the open window is the one recorded below and belongs to the same
  // applicant. With applicant 7 on screen, a second request from 7 does nothing, while one from 8
  // goes on to its own window.
  if (shown && shown == _applyRideWindow.get() && _applyRideUserID == request.applyuserid()) return;
  auto info = NoticeWindow(BundlePath::mounts_ui, MainWinFile::RideNotice, "WinApplicationRide");
  if (!info) return;
  const engine::Ref<WinHome> self(this);
  const int64_t applicant = request.applyuserid();
  info->SetParam(request).SetShowCoverBack(false).SetOpenWindowCallBack(
      WindowManager::Winopencallback([self, applicant](MainWin* window) {
        if (WinHome* home = self.get()) {
          // Window and applicant are recorded together, once the window exists. Setting the id
          // before the opening could pair a new applicant with the previous window and swallow a
          // request.
          home->_applyRideWindow = engine::Ref<MainWin>(window);
          home->_applyRideUserID = applicant;
        }
      }));
  info->Open();
}

void WinHome::OnMountBeApplyRide(const Pb::ReplyApplyMount_Notify& reply) {
  if (auto info = NoticeWindow(BundlePath::mounts_ui, MainWinFile::RideNoticeReply, "WinApplicationRideReply")) {
    info->SetParam(reply).SetShowCoverBack(false);
    info->Open();
  }
}

// --- Mounts and adornments ---

void WinHome::OnMountGetNew(const Pb::Mount_MountChanged_Notify& changed) {
  // The steps here do not depend on one another: without a joystick or an open mounts window the
  // later ones still run.
  if (WinJoyStick* joystick = WinJoyStick::Instance.get()) joystick->IsHaveMount();
  if (MainWin* mounts = OpenWindowNamed("WinMounts")) mounts->Invoke("UpdateMyMount", changed);
  // The shop's current mount cell (ZuojiItem, above the HUD) refreshes its
  // state, so the detail panel drops the buy button of a mount now owned.
  Messenger::Broadcast(windowkeys::kUpdateCurrentMountCell);
  if (auto info = NoticeWindow(BundlePath::getreward_ui, MainWinFile::GetNewMount, "WinGetNewMount")) {
    info->SetShowCoverBack(false);
    info->Open();
  }
}

void WinHome::OnRecChangeDecorate(const Pb::Decorate_EquipChanged_Notify& changed) {
  // The portrait does not carry the 队标 adornment, so that type updates the team data instead; any
  // other type leads to a redraw.
  if (changed.type() != Config::DecorateItem::队标) {
    RedrawPortrait();
    return;
  }
  Model::User* me = Model::User::Me.get();
  Model::TeamInfo* team = me ? me->m_TeamInfoData.get() : nullptr;
  // The 队标 is stored for the captain, so nothing is written for an ordinary member or for a user
  // with no team (TeamID 0).
  if (!team || team->TeamID == 0 || team->CaptainID != me->ID) return;
  auto mine = team->GetTeammateInfor(me->ID);
  if (!mine) return;
  auto entry = mine->TeammateDecorateDic.find(Config::DecorateItem::队标);
  // Overwrites the value the dictionary already holds; a teammate entry without a 队标 stays as it
  // is.
  if (entry != mine->TeammateDecorateDic.end()) entry->second = changed.id();
}

// --- Achievements ---

void WinHome::AchieveReach(const Pb::TaskState& taskState) {
  Model::User* me = Model::User::Me.get();
  // The stored data is refreshed before the state is tested, so it follows the states that are not
  // announced as well.
  if (me && me->m_TaskManager) me->m_TaskManager->RefreshAchieveData(taskState);
  if (taskState.state() != kNoticeTaskCanSubmit) return;
  if (MainWin* achieve = OpenWindowNamed("WinAchieve")) {
    // The open achievement window marks the cell itself; no tip.
    achieve->Invoke(NDCTask::kAchieveReach.name, taskState);
    return;
  }
  WindowManager* manager = WindowManager::Instance().get();
  if (!manager) return;
  // A task id with no table row still gets a tip, with the number as its name: id 1203 shows
  // "1203".
  auto row = Config::Task::GetTask(taskState.taskid());
  const std::string name = row ? row->name() : std::to_string(taskState.taskid());
  const std::string format = Localization::GetString(kNoticeAchieveTip).value_or(kNoticeAchieveTip);
  manager->ShowTip_GetNewReward(-1, "", 0, 0, kNoticeAchieveTipSeconds, Qz::Format(format, name), false);
}

// --- Offline income ---

void WinHome::RevHangupGetInfo(const Pb::HangupData&) {
  // The income window belongs to the Global map type; on another map the notice is ignored and the
  // HUD stays as it is.
  if (_mapType != MapScene::MapType::Global) return;
  if (auto info = NoticeWindow(BundlePath::off_line_income_ui, MainWinFile::off_line_income, "WinOffLineIncome")) {
    info->SetShowCoverBack(true);
    info->Open();
  }
  HideMoreGroup();
  ControlHomeActive(false, false);
}

// --- Camp ---

void WinHome::CampTransCollectionResult(std::shared_ptr<Pb::Camp_TransRobCollectionResult> result) {
  // The result arrives as a shared pointer and may be null.
  if (!result) return;
  RewardManager::Items items;
  for (const auto& entry : result->getitems()) items.emplace_back(entry.key(), entry.value());
  if (RewardManager* rewards = RewardManager::Instance()) rewards->SetReward(items);
}

void WinHome::CampTransCommitNotify(std::shared_ptr<Pb::Camp_TransCommit_Notify> commit) {
  Model::User* me = Model::User::Me.get();
  const Model::TeamInfo* team = me ? me->m_TeamInfoData.get() : nullptr;
  // The notice is acted on by team members other than the captain. A TeamID below 1 means no team.
  // The test for team also covers a missing user, so me can be used in the last comparison.
  if (!commit || !team || team->TeamID < 1 || team->CaptainID == me->ID) return;
  // One list in arrival order; an item in both maps gets both counts.
  RewardManager::Items items;
  // Base rewards come first, then the extra ones. With a base of 5 of item 101 and an extra of 3
  // of item 101 and 1 of item 102, the list becomes 101 with 8 and 102 with 1.
  for (const auto* part : {&commit->basereward(), &commit->exreward()})
    for (const auto& entry : *part) {
      // A linear search keeps the arrival order that a map keyed by item would lose.
      auto same = std::find_if(items.begin(), items.end(), [&](const auto& item) { return item.first == entry.key(); });
      if (same != items.end())
        same->second = engine::AddSat(same->second, entry.value());  // held at the count's bounds
      else
        items.emplace_back(entry.key(), entry.value());
    }
  if (RewardManager* rewards = RewardManager::Instance()) rewards->SetReward(RewardManager::ItemDictionary{items});
  CallPlug("WinCampTransportation", WinCampTransportation::kControlCampTransportation, false);
  if (auto* tracker = GetWinPlug<WinTask>()) tracker->ShowCampTransPanel(false);
}

// Draws from the model as it is now, so callers pass nothing and may call it after any change to
// level, camp or adornments. Without an icon or a user it returns and leaves the owed flag alone.
void WinHome::RedrawPortrait() {
  PlayerIcon* icon = _headIcon.get();
  Model::User* me = Model::User::Me.get();
  if (!icon || !me) return;
  // The portrait's pictures load on its own object, which cannot run while
  // the HUD hides it: the drawing waits for the portrait to come back.
  if (!icon->gameObject()->activeInHierarchy()) {
    // Several changes while the portrait is hidden become one drawing, made later with the values
    // of that moment.
    _portraitOwed = true;
    return;
  }
  _portraitOwed = false;
  // Camp 0 stands for a user without camp data, in the same way as 0 stands for an empty adornment
  // slot.
  icon->SetPlayer(NoticeDecorate(PlayerIcon::kBorderDecorate), NoticeDecorate(PlayerIcon::kIconDecorate), me->Lv(),
                  me->m_CampData ? me->m_CampData->Campid : 0);
}

// Meant for the moment the portrait can be seen again. Called too early it does no harm:
// RedrawPortrait finds the object still inactive and sets the flag again.
void WinHome::RedrawHiddenPortrait() {
  if (_portraitOwed) RedrawPortrait();
}

void WinHome::CampJoined() {
  RedrawPortrait();
  // Ends a routine still waiting from an earlier join, so two of them do not both play an effect
  // once the HUD gets the focus.
  _campJoinEffect.Stop();
  _campJoinEffect = StartRoutine(CampJoinEffect(engine::Ref<WinHome>(this)));
}

// Waits until the HUD is the focused normal window, loads the camp's effect, and removes it after
// the hold time. The HUD comes in as a Ref because it can go away during any of the waits.
engine::Routine WinHome::CampJoinEffect(engine::Ref<WinHome> home) {
  static const engine::WaitForSeconds poll{kNoticeFocusPoll};
  static const engine::WaitForSeconds shown{kNoticeCampEffectSeconds};
  for (;;) {
    WindowManager* manager = WindowManager::Instance().get();
    // Tested on every pass, since the wait below may have outlived the HUD.
    if (!home) co_return;
    if (manager && manager->FocusNormalWin() == home.get()) break;
    co_await poll;
  }
  Model::User* me = Model::User::Me.get();
  // A shared cell between the routine and the load callback. The callback writes the copy into it
  // and the routine reads it after the wait; shared ownership keeps the cell alive whichever of
  // them ends last.
  auto effect = std::make_shared<engine::Ref<engine::SceneObject>>();
  if (me && me->m_CampData && me->m_CampData->Campid > 0)
    if (const char* asset = CampEffectOf(me->m_CampData->Campid)) {
      const std::string name = asset;
      BundleLoader::VoidLoadAssetAsync(
          "camp_ui", name,
          [home, effect, name](std::shared_ptr<engine::Asset> loaded) {
            auto prefab = std::dynamic_pointer_cast<engine::SceneObjectTemplate>(loaded);
            // The load may finish after the HUD has gone, and an asset of another kind leaves
            // prefab null; in both cases there is nothing to show.
            if (!home || !prefab) return;
            engine::SceneObject* copy = engine::Instantiate(*prefab, home->gameObject());
            if (!copy) return;
            copy->SetName(name);
            copy->SetLocalScale({1, 1, 1});
            copy->SetLocalPosition({0, 0, 0});
            *effect = engine::Ref<engine::SceneObject>(copy);
          },
          engine::AssetKind::SceneObjectTemplate);
    }
  co_await shown;
  // The cell is empty when the user has no camp, the camp has no effect or the load brought
  // nothing.
  if (engine::SceneObject* played = effect->get()) engine::Destroy(played);
}

// --- Team, camp battle, world level ---

void WinHome::OnTeamLeaderChanged(const Pb::Team_LeaderChanged_Notify& notice) {
  // Passes the notice on to the task plug under the same key, so the HUD itself keeps no state
  // about the leader.
  CallPlug("WinTask", NDCTeam::kOnTeamLeaderChanged, notice);
}

void WinHome::RecWorldLevenInfo() {}

void WinHome::JoinCampBattleSucess() {
  // A tip that is already there is kept instead of adding a second one, and an unregistered class
  // is not asked for at all.
  if (PlugNamed("WinCampFightTip") || !PlugClassKnown("WinCampFightTip")) return;
  AddWinPlug(BundlePath::camp_ui, PlugWinFile::CampFightTip, "WinCampFightTip", _masterControl.get(),
             WinplugCompleted([](WinPlug*) {}));
}

void WinHome::CampBattleFinished() {
  // The battle can end without a tip on the HUD, so its absence is normal.
  if (WinPlug* tip = PlugNamed("WinCampFightTip")) tip->Close();
}
