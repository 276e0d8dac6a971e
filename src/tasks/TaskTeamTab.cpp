/*
 * Runs the tracker's team tab: it draws the member and invite cells, turns team notices into
 * redraws, tips and windows, and walks the player after the captain. Awake finds the nodes, ties
 * events to handlers and installs the stop-follow hooks; Start binds the taps, adds the tab as a
 * view of the controllers and draws for the first time. SwicthTeam chooses the panel and
 * InitTeamMemberInfo fills reused cells from the user's team record. Following runs from Update: a
 * step walks to the captain's character when it is on the map, or asks for a position that comes
 * back in OnGetCaptainPos.
 */
#include "tasks/TaskTeamTab.h"

#include "actors/FirstControl.h"
#include "engine/core/AnyParam.h"
#include "tasks/TaskTeamCell.h"
#include "tasks/WinTask.h"
#include "world/WinWorldMap.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "model/Team.h"
#include "model/User.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "net/NetDataControllerManager.h"
#include "protocol/common/NDCAccount.h"
#include "protocol/common/account.pb.h"
#include "protocol/social/NDCTeam.h"
#include "qz/Logger.h"
#include "ui/localization/Localization.h"
#include "ui/windows/MainWin.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WinBase.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowManager.h"
#include "tables/DungeonTables.h"
#include "tables/MapTables.h"
#include "actors/CharacterManager.h"
#include "actors/Player.h"
#include "engine/core/Time.h"
#include "qz/Format.h"
#include "qz/Tools.h"
#include "world/MapPath.h"
#include "world/MapScene.h"
#include "world/MapSceneManager.h"

namespace {

// Set in Awake and cleared in OnDestroy by the tab it points to, so Instance() can be null and
// callers check it.
engine::Ref<TaskTeamTab> instance_;

// The team events the tab is added as a view for in Start. Each also has a Receive call in Awake,
// so a new team event needs an entry in both places. The two account events are added separately
// in Start.
constexpr std::string_view kViews[] = {
    NDCTeam::kOnTeamCreate.name,
    NDCTeam::kOnTeamBeReplyInviteTeamCreated.name,
    NDCTeam::kRecOnTeamAddTeammate.name,
    NDCTeam::kOnTeamRemoveTeammate.name,
    NDCTeam::kOnInviteJoinTeamNotice.name,
    NDCTeam::kInviteJoinNotice.name,
    NDCTeam::kApplyJoinNotice.name,
    NDCTeam::kOnTeamLeave.name,
    NDCTeam::kOnTeamMemberOnline.name,
    NDCTeam::kOnTeamGoalLevelChanged.name,
    NDCTeam::kAutoReqyuireApply.name,
    NDCTeam::kOnCaptainCall.name,
    NDCTeam::kOnTeamMemberOffline.name,
    NDCTeam::kOnTeamFollowStateChanged.name,
    NDCTeam::kOnFollowMemEnterFbFailed.name,
    NDCTeam::kOnTeamMemberDataChanged.name,
};

// SetParam is called only when a parameter was given. Without a window manager nothing opens.
void TabOpenTeamWindow(MainWinFile asset, const char* type, std::any param = {}) {
  WindowManager* windows = WindowManager::Instance().get();
  if (!windows) return;
  auto info = windows->CreateWindow(BundlePath::team_ui, asset, type);
  info->SetShowCoverBack(true);
  if (param.has_value()) info->SetParam(std::move(param));
  info->Open();
}

// Null when no window of that class is found. Callers send it messages by name, so they need not
// know the window's type.
engine::SceneObject* TabOpenWindow(std::string_view type) {
  WindowManager* windows = WindowManager::Instance().get();
  MainWin* window = windows ? windows->GetWindow(type) : nullptr;
  return window ? window->gameObject() : nullptr;
}

Model::TeamInfo* TabTeam() { return Model::User::Me ? Model::User::Me->m_TeamInfoData.get() : nullptr; }

// The name comes back already escaped for rich text, so callers must not escape it again. It is
// empty when the team has no record of the member.
std::string TabMemberName(int64_t id) {
  Model::TeamInfo* team = TabTeam();
  auto member = team ? team->GetTeammateInfor(id) : nullptr;
  return member ? engine::RichText::Escape(member->TeammateName) : std::string();
}

}  // namespace

TaskTeamTab* TaskTeamTab::Instance() { return instance_.get(); }

// Paths start below MasterControl. A missing node gives null, which the users of the stored
// references check for.
engine::SceneObject* TaskTeamTab::Node(const char* path) const {
  engine::SceneObject* master = gameObject()->Find("MasterControl");
  return master ? master->Find(path) : nullptr;
}

void TaskTeamTab::Awake() {
  instance_ = engine::Ref<TaskTeamTab>(this);
  using R = engine::Ref<engine::SceneObject>;
  _createTeam_Btn = R(Node("ControlChildObj/TeamPanel/CreateAndJion/BT_CreateTeam"));
  _joinTeam_Btn = R(Node("ControlChildObj/TeamPanel/CreateAndJion/BT_JionTeam"));
  createAndJionPanel = R(Node("ControlChildObj/TeamPanel/CreateAndJion"));
  TemmatePanel = R(Node("ControlChildObj/TeamPanel/OpenTeam"));
  _teammateGroup = R(TemmatePanel ? TemmatePanel->Find("TeammateGroup") : nullptr);
  _cellTemplate = R(TemmatePanel ? TemmatePanel->Find("TeammateInfor") : nullptr);
  _inviteTemplate = R(TemmatePanel ? TemmatePanel->Find("BT_InviteTeammate") : nullptr);
  _noticeTemplate = R(TemmatePanel ? TemmatePanel->Find("TeamNotice_Button") : nullptr);
  _teamToggleOn = R(Node("ControlChildObj/ToggleGroup/BT_Team_Toggle_OFF/Team_Toggle_ON"));
  // The cell, invite and notice nodes serve only as templates to copy, so they stay hidden and
  // each copy is switched on by itself. The join button is hidden along with them.
  for (auto* node : {_joinTeam_Btn.get(), _cellTemplate.get(), _inviteTemplate.get(), _noticeTemplate.get()})
    if (node) node->SetActive(false);
  Receive(NDCTeam::kOnTeamCreate, &TaskTeamTab::OnTeamCreate);
  Receive(NDCTeam::kOnTeamBeReplyInviteTeamCreated, &TaskTeamTab::OnTeamBeReplyInviteTeamCreated);
  Receive(NDCTeam::kRecOnTeamAddTeammate, &TaskTeamTab::RecOnTeamAddTeammate);
  Receive(NDCTeam::kOnTeamRemoveTeammate, &TaskTeamTab::OnTeamRemoveTeammate);
  Receive(NDCTeam::kOnInviteJoinTeamNotice, &TaskTeamTab::OnInviteJoinTeamNotice);
  Receive(NDCTeam::kInviteJoinNotice, &TaskTeamTab::InviteJoinNotice);
  Receive(NDCTeam::kApplyJoinNotice, &TaskTeamTab::ApplyJoinNotice);
  Receive(NDCTeam::kOnTeamLeave, &TaskTeamTab::OnTeamLeave);
  Receive(NDCTeam::kAutoReqyuireApply, &TaskTeamTab::AutoReqyuireApply);
  Receive(NDCTeam::kOnTeamMemberOnline, &TaskTeamTab::OnTeamMemberOnline);
  Receive(NDCTeam::kOnTeamMemberDataChanged, &TaskTeamTab::OnTeamMemberDataChanged);
  Receive(NDCTeam::kOnTeamGoalLevelChanged, &TaskTeamTab::OnTeamGoalLevelChanged);
  Receive(NDCAccount::kOnGetOtherUserInfo, &TaskTeamTab::OnGetOtherUserInfo);
  Receive(NDCTeam::kOnCaptainCall, &TaskTeamTab::OnCaptainCall);
  Receive(NDCAccount::kOnGetCaptainPos, &TaskTeamTab::OnGetCaptainPos);
  Receive(NDCTeam::kOnTeamMemberOffline, &TaskTeamTab::OnTeamMemberOffline);
  Receive(NDCTeam::kOnTeamFollowStateChanged, &TaskTeamTab::OnTeamFollowStateChanged);
  Receive(NDCTeam::kOnFollowMemEnterFbFailed, &TaskTeamTab::OnFollowMemEnterFbFailed);
  // Stopping the follow by hand (the joystick, the world map, an NPC row)
  // goes through the captain's cell.
  const auto cancel = [](int64_t captain) {
    // The tab is looked up at call time and not captured. The result says whether the captain has
    // a cell, not whether a request was sent: ClickCanceFollow may still decline because of the
    // follow state or the click gap.
    TaskTeamTab* tab = TaskTeamTab::Instance();
    WinTeammateInforInTaskPanelSingle* cell = tab ? tab->GetTeammateInfoSingle(captain) : nullptr;
    if (cell) cell->ClickCanceFollow();
    return cell != nullptr;
  };
  JoyStickFollow::cancelFollowInTaskPanel = cancel;
  // This hook returns nothing, so the wrapper drops the result.
  WorldMapHooks::cancelFollow = [cancel](int64_t captain) { cancel(captain); };
}

void TaskTeamTab::Start() {
  using UIType = WinBase::UIType;
  const auto click = engine::EventTriggerType::PointerClick;
  // The create, join and tab taps make no click sound of their own (the
  // tracker's tab binding sounds the tab's).
  auto bind = [&](engine::SceneObject* node, void (TaskTeamTab::*method)(), UIType type = UIType::Other) {
    WinBase::AddEventCallBack(node, click, UIPointerCallback([this, method](auto&&...) { (this->*method)(); }), type);
  };
  bind(_createTeam_Btn.get(), &TaskTeamTab::ClickCreateTeam);
  bind(_joinTeam_Btn.get(), &TaskTeamTab::ClickJoinTeam);
  bind(_teamToggleOn.get(), &TaskTeamTab::OnOpenTeamPanel, UIType::UIOpenButton);
  // The tab's own click switches the tracker to the tab first.
  bind(Node("ControlChildObj/ToggleGroup/BT_Team_Toggle_OFF"), &TaskTeamTab::SwicthTeam);
  auto& controllers = NetDataControllerManager::Singleton();
  if (NDCTeam* team = NDCTeam::Instance())
    for (std::string_view view : kViews) team->AddView(std::string(view), gameObject());
  if (auto* account = controllers.GetModel(NDCType::NDCAccount)) {
    account->AddView(NDCAccount::kOnGetOtherUserInfo, gameObject());
    account->AddView(NDCAccount::kOnGetCaptainPos, gameObject());
  }
  // The player may already be in a team when the tab starts, so the first drawing does not wait
  // for a notice.
  SwicthTeam();
}

void TaskTeamTab::OnDestroy() {
  // If another tab has run Awake since, instance_ and the hooks serve that one; clearing them here
  // would cut it off.
  if (instance_.get() != this) return;
  instance_ = {};
  JoyStickFollow::cancelFollowInTaskPanel = nullptr;
  WorldMapHooks::cancelFollow = nullptr;
}

// --- Panels and cells ---

void TaskTeamTab::SwicthTeam() {
  const Model::TeamInfo* team = TabTeam();
  // The member list decides, not the captain's id: a team record with no members shows the create
  // panel.
  const bool members = team && !team->RecordTeammateSimpleInforDic.empty();
  _isCreateTeam = members;
  if (createAndJionPanel) createAndJionPanel->SetActive(!members);
  if (TemmatePanel) TemmatePanel->SetActive(members);
  if (members) InitTeamMemberInfo();
}

// Cells and invite buttons are pooled: all are hidden first, then as many as needed are filled and
// shown, and new ones are made only when the pool runs short. Going from 5 members to 3 redraws
// cells 0 to 2 and leaves 3 and 4 hidden for later.
void TaskTeamTab::InitTeamMemberInfo() {
  if (!Model::User::Me) return;
  Model::TeamInfo* team = TabTeam();
  for (auto& cell : cells_)
    if (cell) cell->SetActive(false);
  for (auto& invite : invites_)
    if (invite) invite->SetActive(false);
  // Checked after the hiding, so without a team no old cells stay on screen.
  if (!team || !_teammateGroup || !_cellTemplate) return;
  size_t i = 0;
  for (const auto& [id, member] : team->RecordTeammateSimpleInforDic) {
    if (i == cells_.size()) cells_.emplace_back(engine::Instantiate(_cellTemplate.get(), _teammateGroup.get()));
    engine::SceneObject* cell = cells_[i++].get();
    if (!cell) continue;
    cell->SetName(std::to_string(id));
    // A reused cell keeps its component, and with it the nodes and tap bindings of its first
    // InitData.
    auto* single = cell->GetComponent<WinTeammateInforInTaskPanelSingle>();
    if (!single) single = cell->AddComponent<WinTeammateInforInTaskPanelSingle>();
    // Must come before InitData: a head that is not active in the hierarchy puts off its pictures,
    // and a hidden cell does not start the wait for the captain's cell.
    cell->SetActive(true);
    single->InitData(member, team->CaptainID);
    // This moves only the place on screen; cells_ keeps the order of the member list.
    if (id == team->CaptainID) cell->SetSiblingIndex(0);
  }
  const size_t count = team->RecordTeammateSimpleInforDic.size();
  // Invite buttons fill the list up to three rows: 1 member gives 3 - 1 = 2 buttons, 2 members
  // give 1, and 3 or more give none. count is unsigned, so the test count <= 2 has to come first;
  // with 5 members, 3 - 5 would wrap to a huge number.
  for (size_t k = 0; count <= 2 && k < 3 - count && _inviteTemplate; ++k) {
    if (k == invites_.size()) {
      engine::SceneObject* invite = engine::Instantiate(_inviteTemplate.get(), _teammateGroup.get());
      // Bound only when the button is made; binding on each reuse would add the handler again.
      WinBase::AddEventCallBack(invite, engine::EventTriggerType::PointerClick,
                                UIPointerCallback([this](auto&&...) { InviteTeammate(); }));
      invites_.emplace_back(invite);
    }
    if (engine::SceneObject* invite = invites_[k].get()) {
      invite->SetActive(true);
      invite->SetAsLastSibling();
    }
  }
}

void TaskTeamTab::ClearTeammate() {
  // The record is reset before the broadcast at the end, so a listener that reads the team finds
  // it already reset.
  if (Model::TeamInfo* team = TabTeam()) team->ResetTeamInfor();
  _isCreateTeam = false;
  if (createAndJionPanel) createAndJionPanel->SetActive(true);
  if (TemmatePanel) TemmatePanel->SetActive(false);
  Messenger::Broadcast(GlobalEvent::GetString(GlobalEvent_Type::消息通知_队伍申请));
}

void TaskTeamTab::LoadTeammateInfor(bool isNotice) {
  // A changed team brings its tab forward, unless a camp or family battle
  // panel holds the tracker.
  if (WinTask* tracker = gameObject()->GetComponent<WinTask>(); tracker && tracker->showTaskBtn())
    tracker->OnClickTeam();
  // The team window, when open, is told to load the members again as well, so it and the tab
  // follow the same change.
  if (engine::SceneObject* window = TabOpenWindow("WinCreateTeam")) window->SendMessage("LoadTeammateInfor");
  SwicthTeam();
  if (isNotice) Messenger::Broadcast(GlobalEvent::GetString(GlobalEvent_Type::消息通知_队伍申请));
}

void TaskTeamTab::TellTeamWindow(const char* call) {
  if (engine::SceneObject* window = TabOpenWindow("WinCreateTeam")) window->SendMessage(call);
}

engine::SceneObject* TaskTeamTab::GetTeammateObj(int64_t id) const {
  WinTeammateInforInTaskPanelSingle* cell = GetTeammateInfoSingle(id);
  return cell ? cell->gameObject() : nullptr;
}

WinTeammateInforInTaskPanelSingle* TaskTeamTab::GetTeammateInfoSingle(int64_t id) const {
  // Hidden cells are passed over because they keep the last member they drew; without the
  // activeSelf test a member who left could still be found.
  for (const auto& cell : cells_)
    if (cell && cell->activeSelf())
      if (auto* single = cell->GetComponent<WinTeammateInforInTaskPanelSingle>(); single && single->memberId() == id)
        return single;
  return nullptr;
}

void TaskTeamTab::HideActionGroups() {
  // Hidden cells are included, as a group's own active flag outlasts the hiding of its cell.
  for (const auto& cell : cells_)
    if (auto* single = cell ? cell->GetComponent<WinTeammateInforInTaskPanelSingle>() : nullptr)
      single->ShowActionGroup(false);
}

void TaskTeamTab::OnTeamFollowStateChanged(const TeamFollowStates& changed) {
  // The controller has written the states; here the cells follow them, in
  // the notice's order up to the captain's own entry.
  const Model::TeamInfo* team = TabTeam();
  if (!team || team->CaptainID == 0) return;
  const int64_t me = Model::User::Me ? Model::User::Me->ID : 0;
  for (const auto& [id, state] : changed.states) {
    if (id == team->CaptainID) break;
    if (id == me) {
      // Forgets where the last walk went. Otherwise a new follow towards the same spot would count
      // as near enough in WalkTo and the player would stay put.
      _capatinPos = {};
      Player* own = CharacterManager::Singleton().myCharacter.get();
      // The walk already under way does not end with the state, so a stopped follow has to halt
      // the character here.
      if (state == 0 && own && own->m_ftControl) own->m_ftControl->StopMove(true);
    }
    if (WinTeammateInforInTaskPanelSingle* cell = GetTeammateInfoSingle(id)) cell->CheckFollowState();
  }
}

// The pointer leads into TeammateInforDic, so it must not be kept once the entry may be erased, as
// OnTeamRemoveTeammate does.
const Pb::UserBaseInfo* TaskTeamTab::GetTeammateInfor(int64_t id) const {
  auto it = TeammateInforDic.find(id);
  return it == TeammateInforDic.end() ? nullptr : &it->second;
}

int32_t TaskTeamTab::GetTeammateSex(int64_t id) const {
  const Pb::UserBaseInfo* record = GetTeammateInfor(id);
  // INT32_MIN means that no record has been fetched for this id; callers have to test for it
  // before using the value.
  return record ? record->sex() : INT32_MIN;
}

// --- Buttons ---

void TaskTeamTab::ClickCreateTeam() { TabOpenTeamWindow(MainWinFile::NewJoinTeam, "WinApplyJoinTeam"); }

void TaskTeamTab::ClickJoinTeam() { TabOpenTeamWindow(MainWinFile::NewJoinTeam, "WinApplyJoinTeam"); }

void TaskTeamTab::OnOpenTeamPanel() {
  const Model::TeamInfo* team = TabTeam();
  // Here a captain id other than 0 is what counts as having a team; without one the window for
  // joining opens instead.
  if (team && team->CaptainID != 0)
    TabOpenTeamWindow(MainWinFile::CreateTeam, "WinCreateTeam");
  else
    TabOpenTeamWindow(MainWinFile::NewJoinTeam, "WinApplyJoinTeam");
}

void TaskTeamTab::InviteTeammate() {
  // Closes any open action group, so none is left open behind the invite window.
  HideActionGroups();
  TabOpenTeamWindow(MainWinFile::InvitePartner, "WinInvitePartner");
}

// --- Views ---

void TaskTeamTab::OnTeamCreate(const Pb::Team_Create_Response& answer) {
  (void)answer;
  SwicthTeam();
  if (engine::SceneObject* window = TabOpenWindow("WinJoinTeam"))
    if (auto* win = window->GetComponent<MainWin>()) win->Close();
  // Has to follow SwicthTeam, which sets the flag from the member list: should that list still be
  // empty, the flag is true all the same.
  _isCreateTeam = true;
  templateparts::Tip("-1005460", 3);
}

void TaskTeamTab::OnTeamBeReplyInviteTeamCreated(const Pb::Team_BeReplyInviteTeamCreated_Notify& notice) {
  (void)notice;
  LoadTeammateInfor(false);
}

void TaskTeamTab::RecOnTeamAddTeammate(const Pb::Team_MemAdded_Notify& notice) {
  // Drawn before the check below, so the list is brought up to date even when the notice carries
  // no member.
  InitTeamMemberInfo();
  // No member record: no name to tell.
  if (!notice.has_member()) return;
  templateparts::Tip(Localization::StrFormat("-300255", engine::RichText::Escape(notice.member().name())), 2);
}

void TaskTeamTab::OnTeamRemoveTeammate(const Pb::Team_MemRemoved_Notify& notice) {
  const int64_t me = Model::User::Me ? Model::User::Me->ID : 0;
  const bool mine = notice.userid() == me;
  // Choice: the tip names the member from the member's record, and the team
  // controller drops that record before this notice comes; taken together the
  // two rules would never tell a kick or a leave. So the record is read from
  // the member's cell, which still holds it until the cells are drawn again
  // (the team's record as a fallback). A member with neither gets no tip.
  const Model::TeamInfo::TeamMember* record = nullptr;
  if (const WinTeammateInforInTaskPanelSingle* cell = GetTeammateInfoSingle(notice.userid())) record = cell->member();
  if (!record && TabTeam()) record = TabTeam()->GetTeammateInfor(notice.userid()).get();
  const bool known = record != nullptr;
  // Copied now because the redraw below gives the cells other records, and the cell may be the
  // last owner of this one. After that `record` must not be used, which is why `known` is kept as
  // well.
  const std::string name = known ? engine::RichText::Escape(record->TeammateName) : std::string();
  // When the player is the one who goes, the fetched details of all members are dropped; otherwise
  // only those of the member who left.
  if (mine)
    TeammateInforDic.clear();
  else
    TeammateInforDic.erase(notice.userid());
  if (mine)
    ClearTeammate();
  else
    InitTeamMemberInfo();
  if (!known) return;
  // A kick has one text for the player and another, with the name, for the rest. Leaving by choice
  // has a single text with the name, also for the player.
  if (notice.iskicked())
    templateparts::Tip(mine ? Localization::StrFormat("-300256") : Localization::StrFormat("-300257", name), 2);
  else
    templateparts::Tip(Localization::StrFormat("-300275", name), 2);
}

void TaskTeamTab::OnInviteJoinTeamNotice(const Pb::Team_BeInvitedJoin_Notify& notice) {
  // An invitation of the sender whose invitation is already on screen opens
  // nothing more; the window records itself under its sender once open.
  if (WindowManager* windows = WindowManager::Instance().get())
    for (const auto& record : windows->_winInfoList) {
      MainWin* open = record ? record->Win() : nullptr;
      // A window that is closing does not count as on screen, so a fresh invitation from the same
      // sender can still open.
      if (!open || open->closedOrClosing || record->Type() != "WinInviteJoinTeam") continue;
      // The cast gives null when the parameter holds another type, and such a record never counts
      // as a match.
      const auto* shown = engine::ParamCast<Pb::Team_BeInvitedJoin_Notify>(&record->Param());
      if (shown && shown->req().senderid() == notice.req().senderid()) return;
    }
  TabOpenTeamWindow(MainWinFile::InviteJoinTeam, "WinInviteJoinTeam", std::any(notice));
}

void TaskTeamTab::InviteJoinNotice(const Pb::Team_ReplyInviteJoin_Response& answer) {
  (void)answer;
  LoadTeammateInfor(false);
}

void TaskTeamTab::ApplyJoinNotice(const Pb::Team_BeAgreeApplyJoin_Notify& notice) {
  TabOpenTeamWindow(MainWinFile::TeamNotice, "WinApplyJoinTeamNotice", std::any(notice));
}

void TaskTeamTab::AutoReqyuireApply(int64_t id) {
  // With this flag set, an open application list is not told about the new applicant.
  if (Model::User::Me && Model::User::Me->RecordIsAutoReqyuireApply) return;
  if (engine::SceneObject* window = TabOpenWindow("WinControlApplyList")) window->SendMessage("UpdateApplyList", id);
}

void TaskTeamTab::OnTeamLeave() {
  // The window is told and closed before ClearTeammate resets the team record, so it gets its
  // message while the record is still whole.
  if (engine::SceneObject* window = TabOpenWindow("WinCreateTeam")) {
    window->SendMessage("RemoveTeammateInfor");
    if (auto* win = window->GetComponent<MainWin>()) win->Close();
  }
  ClearTeammate();
}

void TaskTeamTab::OnTeamMemberOnline(const Pb::TeamMember& member) {
  if (engine::SceneObject* window = TabOpenWindow("WinCreateTeam")) window->SendMessage("TeammateOnline", member);
  // The cells are drawn from the team record, not from the member in the message, so the record
  // must hold the new state before this runs.
  InitTeamMemberInfo();
  templateparts::Tip(Localization::StrFormat("-300287", engine::RichText::Escape(member.name())), 2);
}

void TaskTeamTab::OnTeamMemberDataChanged(const Pb::TeamMember& member) {
  for (const auto& cell : cells_) {
    auto* single = cell && cell->activeSelf() ? cell->GetComponent<WinTeammateInforInTaskPanelSingle>() : nullptr;
    // Only this member's cell is redrawn; the pool, the order and the invite buttons stay as they
    // are.
    if (single && single->memberId() == member.userid()) single->UpdateDate(member);
  }
}

void TaskTeamTab::OnTeamLeaderChanged(const Pb::Team_LeaderChanged_Notify& notice) {
  if (engine::SceneObject* window = TabOpenWindow("WinCreateTeam")) window->SendMessage("CaptainChange", notice.leaderid());
  InitTeamMemberInfo();
  if (Model::User::Me && notice.leaderid() == Model::User::Me->ID)
    templateparts::Tip(Localization::GetString("-300288").value_or("-300288"), 2);
  else
    templateparts::Tip(Localization::StrFormat("-300289", TabMemberName(notice.leaderid())), 2);
}

void TaskTeamTab::OnTeamGoalLevelChanged(const Pb::Team_GoalLevelChanged_Notify& notice) {
  // The one place a goal or level change reaches the player's team record.
  if (Model::User::Me && Model::User::Me->m_TeamInfoData) {
    Model::TeamInfo& record = *Model::User::Me->m_TeamInfoData;
    record.TeamTarget = notice.goalid();
    record.TeamTargetName = notice.targetname();
    record.TeamLevelLimitMin = notice.levelmin();
    record.TeamLevelLimitMax = notice.levelmax();
  }
  // Sent after the record is written, so the window finds the new goal and levels when it reads
  // them.
  TellTeamWindow("UpdateTeamTargetAndLevelRequest");
}

// Only one id can be pending. Asking for 9 and then for 11 before any answer leaves 11 pending:
// the answer for 9 is just stored, and the answer for 11 opens the window.
void TaskTeamTab::ShowDetailsWhenFetched(int64_t id) {
  if (const Pb::UserBaseInfo* record = GetTeammateInfor(id)) {
    OpenUserInfo(*record);
    return;
  }
  pendingDetails_ = id;
  Pb::GetOtherUserInfo request;
  request.set_id(id);
  if (auto* account = NetDataControllerManager::Singleton().GetModel<NDCAccount>()) account->GetOtherUserInfo(request);
}

void TaskTeamTab::OnGetOtherUserInfo(const Pb::GetOtherUserInfo_Response& answer) {
  if (!answer.has_user()) return;
  // try_emplace leaves a record that is already held for this id as it is.
  TeammateInforDic.try_emplace(answer.user().roleid(), answer.user());
  // Answers to other requests arrive here too, so only the pending id opens a window. It is
  // cleared first, and a repeated answer then opens nothing.
  if (pendingDetails_ != 0 && answer.user().roleid() == pendingDetails_) {
    pendingDetails_ = 0;
    OpenUserInfo(answer.user());
  }
}

void TaskTeamTab::OpenUserInfo(const Pb::UserBaseInfo& record) {
  WindowManager* windows = WindowManager::Instance().get();
  if (!windows) return;
  auto info = windows->CreateWindow(BundlePath::userinfo_ui, MainWinFile::UserInfo, "WinUserInfo");
  info->SetShowCoverBack(true);
  // std::any takes a copy of the record, so the window does not depend on the entry in
  // TeammateInforDic.
  info->SetParam(std::any(record));
  info->Open();
}

// --- The captain call ---

void TaskTeamTab::SendGetCaptainPos() {
  // The answer arrives later in OnGetCaptainPos, which reads _isCaptainCall to choose between a
  // walk and the call window. The flag therefore has to be right before this is called.
  const Model::TeamInfo* team = TabTeam();
  if (!team) return;
  Pb::GetOtherUserPos request;
  request.set_id(team->CaptainID);
  if (auto* account = NetDataControllerManager::Singleton().GetModel<NDCAccount>()) account->SendGetOtherUserPos(request);
}

void TaskTeamTab::OnCaptainCall(const Pb::Team_BeClumped_Notify& notice) {
  Model::TeamInfo* team = TabTeam();
  if (!Model::User::Me || !team) return;
  auto own = team->GetTeammateInfor(Model::User::Me->ID);
  // A player in follow state 2 is not shown the call; one in state 0 or 1 is.
  if (own && own->TeammateFollowState == 2) return;
  // A further call updates the open window, so calls do not pile up windows.
  if (engine::SceneObject* window = TabOpenWindow("WinCaptainCall")) {
    window->SendMessage("UpdateCallContent", notice);
    return;
  }
  WindowManager* windows = WindowManager::Instance().get();
  if (!windows) return;
  auto info = windows->CreateWindow(BundlePath::team_ui, MainWinFile::CaptainCall, "WinCaptainCall");
  info->SetShowCoverBack(false);
  info->SetParam(std::any(notice));
  info->Open();
}

void TaskTeamTab::OnGetCaptainPos(const Pb::GetOtherUserPos_Response& answer) {
  // Where the captain is, against where the player is and whether the
  // captain called: a walk after the captain, or the call window's content.
  MapScene* scene = MapSceneManager::Sington().nowMapScene.get();
  // 0 when there is no scene or map row. That fits none of the cases below, so the answer is then
  // dropped.
  const int32_t own = scene && scene->mapConfig ? scene->mapConfig->map_type : 0;
  // The flag is read when the answer comes, not when the position was asked for, so a change made
  // in between decides.
  const bool call = _isCaptainCall;
  const engine::Vector3 pos{answer.pos().x(), answer.pos().y(), answer.pos().z()};
  // Without the captain's position there is nowhere to walk (not the map's
  // origin).
  const bool placed = answer.has_pos();
  if (answer.maptype() == 2 && own == 2) {
    // Both are in a copy, but perhaps not the same one. With the player in instance 40 and the
    // captain in 41, the event goes out even without a call, since a position in another instance
    // is no place to walk to here.
    if ((scene && scene->mapInstId != answer.maprefprotoid()) || call)
      Messenger::Broadcast(kCaptainCallInCopyEvent, answer);
    else if (placed)
      WalkNow(pos);  // in the captain's copy the walk goes at once, however near
  } else if (answer.maptype() == 2 && own == 1) {
    if (call) return Messenger::Broadcast(kCaptainCallInCopyEvent, answer);
    // The captain is in a copy and the player is not, so the captain's position is of no use on
    // this map. The walk goes to the city point that belongs to the copy instead.
    if (const auto point = GetTransferPoint(static_cast<int32_t>(answer.mapid()))) WalkTo(*point);
  } else if (answer.maptype() == 1 && own == 2) {
    // The player is in a copy and the captain is not: no walk is started, and the event goes out
    // with or without a call.
    Messenger::Broadcast(kCaptainCallEvent, answer);
  } else if (answer.maptype() == 1 && own == 1) {
    if (call) return Messenger::Broadcast(kCaptainCallEvent, answer);
    if (placed) WalkTo(pos);
  }
}

void TaskTeamTab::OnTeamMemberOffline(int64_t id) {
  const Model::TeamInfo* team = TabTeam();
  const bool captain = team && id == team->CaptainID;
  if (WinTeammateInforInTaskPanelSingle* cell = GetTeammateInfoSingle(id)) {
    // The mark is drawn from the cell's member record and not from the notice, so the record must
    // already say offline when this runs.
    cell->CheckNetState(cell->member() && cell->member()->TeammateNetstat);
    if (captain) cell->HideFollowAndHideBtn();
  }
  templateparts::Tip(Localization::StrFormat("-300276", TabMemberName(id)), 2);
  if (!captain) return;
  if (engine::SceneObject* window = TabOpenWindow("WinCaptainCall"))
    if (auto* win = window->GetComponent<MainWin>()) win->Close();
  // Nobody follows an offline captain, or the follow step would tip "the
  // captain is offline" on and on; the walk ends at the first member who
  // does not follow.
  for (const auto& [memberId, member] : team->RecordTeammateSimpleInforDic) {
    if (memberId == team->CaptainID || !member) continue;
    const int32_t state = member->TeammateFollowState;
    if (state == 0) break;
    if (state != 1 && state != 2) continue;
    // CancelFollow acts only in the player's own cell, so however many cells the loop visits, at
    // most one request is sent.
    if (WinTeammateInforInTaskPanelSingle* cell = GetTeammateInfoSingle(memberId)) cell->CancelFollow();
  }
}

// --- Following the captain ---

void TaskTeamTab::Update() {
  // Steps run on frames 3, 6, 9 and so on; FollowStep then limits the actual work by time.
  if (++frame_ % 3 == 0) FollowStep();
}

void TaskTeamTab::FollowStep() {
  Model::TeamInfo* team = TabTeam();
  if (!team || !Model::User::Me || team->TeamID == 0) return;
  const int64_t me = Model::User::Me->ID;
  auto mine = team->GetTeammateInfor(me);
  // Only state 1 walks after the captain. A player in state 2 and the captain both stop here.
  if (!mine || me == team->CaptainID || mine->TeammateFollowState != 1) return;
  const double now = engine::Time::time();
  // The interval starts only once every check above has passed, so time spent not following does
  // not push the next step back.
  if (now < _intervalTime) return;
  _intervalTime = now + kFollowInterval;
  // A position asked for by this step must end in a walk, so a flag left from an earlier captain
  // call is cleared first.
  _isCaptainCall = false;
  FollowCaptain();
}

void TaskTeamTab::FollowCaptain() {
  Model::TeamInfo* team = TabTeam();
  auto captain = team ? team->GetTeammateInfor(team->CaptainID) : nullptr;
  if (!captain) return;
  if (!captain->TeammateNetstat) return templateparts::Tip("-300294", 3);
  // The captain's character on this map gives the position directly; only without it is the server
  // asked.
  Player* player = CharacterManager::Singleton().GetPlayer(team->CaptainID);
  if (!player) return SendGetCaptainPos();
  engine::SceneObject* body = player->mainBody ? player->mainBody.get() : player->gameObject();
  WalkTo(body->position());
}

// Measures from the target of the last walk, not from the player, so small moves of the captain do
// not start a new path each step. From (10, 0, 0) to (13, 0, 4) the squared distance is 9 + 16 =
// 25, so a new walk starts only if kFollowDistance is 5 or less. Squares are compared to avoid a
// root.
void TaskTeamTab::WalkTo(engine::Vector3 target) {
  const engine::Vector3 d{target.x - _capatinPos.x, target.y - _capatinPos.y, target.z - _capatinPos.z};
  if (d.x * d.x + d.y * d.y + d.z * d.z < kFollowDistance * kFollowDistance) return;
  WalkNow(target);
  // Remembered only after a walk was started; storing skipped targets too would let a slowly
  // moving captain get away without ever passing the distance.
  _capatinPos = target;
}

// The walk alone: the position it goes to is not remembered for the
// nearness test.
void TaskTeamTab::WalkNow(engine::Vector3 target) { MapPath::CreatePath(target, nullptr)->Go(); }

// Goes from the copy to its city: the row whose copy_id matches gives a group_id, and the first
// city whose map_id equals it gives the point. The copy is found by its copy_id field, not by the
// key of the table.
std::optional<engine::Vector3> TaskTeamTab::GetTransferPoint(int32_t copyId) {
  for (const auto& [id, copy] : Config::CopyMainData::CopyMainConfigDic) {
    if (!copy || copy->copy_id != copyId) continue;
    for (const auto& [cityId, city] : Config::CityData::CityDataConfigDic)
      if (city && city->map_id == copy->group_id) {
        // Written only when a city is found; the fallback below leaves the earlier city in place.
        _recordCopyInCityID = city->city_id;
        return Qz::Tools::ArrayToVector3(std::span<const float>(city->City_point.data(), city->City_point.size()));
      }
  }
  // No city for the copy: where the player stands. Without a character on
  // the map there is no such place, and no walk.
  Player* own = CharacterManager::Singleton().myCharacter.get();
  if (!own) return std::nullopt;
  engine::SceneObject* body = own->mainBody ? own->mainBody.get() : own->gameObject();
  return body->position();
}

void TaskTeamTab::ShowNotice(const std::string& text) {
  if (!_noticeTemplate) return;
  WindowManager* windows = WindowManager::Instance().get();
  engine::SceneObject* layer = windows ? windows->LayerRoot(WindowLayer::Top) : nullptr;
  // Goes on the top window layer; without one it is placed beside the template.
  engine::SceneObject* panel = engine::Instantiate(_noticeTemplate.get(), layer ? layer : _noticeTemplate->parent());
  panel->SetName("TeamNotice_Button");
  // Clears the offset, turn and scale copied from the template, so the panel sits at the origin of
  // its new parent.
  panel->SetLocalPosition(engine::Vector3{});
  panel->SetLocalRotation(engine::Quaternion::identity());
  panel->SetLocalScale(engine::Vector3::one());
  panel->SetActive(true);
  // The panel's own class sits with the team windows: made and told by name.
  if (!panel->GetComponent<MainWin>()) panel->AddComponent("TeamNotice_Button");
  // If nothing on the panel takes the message, the text is written straight into its label, so the
  // notice still shows its words.
  if (!panel->SendMessage("SetNoticenContent", text)) templateparts::SetLabel(panel->Find("Bg/Content"), text);
  notices.emplace_back(panel);
}

void TaskTeamTab::OnFollowMemEnterFbFailed(const Pb::Team_FollowMemEnterFbFailed_Notify& notice) {
  const int64_t me = Model::User::Me ? Model::User::Me->ID : 0;
  Qz::Logger::LogError(Qz::Format("_enterFail.UserId:{0}me:{1}Errcode:{2}", notice.userid(), me, notice.errcode()));
  const Model::TeamInfo* team = TabTeam();
  const auto copy = Config::CopyMainData::GetCopyData(notice.fbid());
  // Falls back to the text id when the copy's name has no translation, and to an empty name when
  // there is no row for the copy.
  const std::string copyName = copy ? Localization::GetString(copy->map_res).value_or(copy->map_res) : std::string();
  // The captain is told which member failed and for which copy, without the reason. The others get
  // past the next check only for their own failure, and then see the reason.
  if (team && team->CaptainID == me)
    return ShowNotice(Localization::StrFormat("-400766", engine::RichText::Escape(notice.username()), copyName));
  if (notice.userid() != me) return;
  const int32_t code = notice.errcode();
  if (code < 100001 || code > 100012) return;
  // The text ids run in step with the codes: 100001 gives -400767 and 100012 gives -400767 - 11 =
  // -400778. A code outside the range has no such text, hence the check above.
  const std::string id = "-" + std::to_string(400767 + (code - 100001));
  // This code's text takes arguments, the captain's name and the copy's; the other codes show
  // their text as it stands.
  if (code == 100002)
    return ShowNotice(Localization::StrFormat(id, TabMemberName(team ? team->CaptainID : 0), copyName));
  ShowNotice(Localization::GetString(id).value_or(id));
}
