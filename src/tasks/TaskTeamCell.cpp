/*
 * Draws one team member's cell and turns taps on it into team requests. InitData finds the child
 * nodes and binds the taps on its first call, then takes a member record and the captain's id, and
 * the later draws and taps compare those with the player's own id. The follow text reaches beyond
 * the cell: the player's own cell writes it onto the captain's cell, found through TaskTeamTab,
 * and polls in a routine while that cell is not there yet. The follow state is only read here;
 * changes to it are asked for through NDCTeam.
 */
#include "tasks/TaskTeamCell.h"

#include <string>
#include <utility>

#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "model/User.h"
#include "protocol/social/NDCTeam.h"
#include "protocol/social/team_records.pb.h"
#include "protocol/social/team_requests.pb.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "tasks/TaskTeamTab.h"
#include "ui/controls/CommonControls.h"
#include "ui/localization/Localization.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowManager.h"

namespace {

// 0 while there is no user, so callers can compare it with member and captain ids without a null
// check of their own.
int64_t CellMyId() { return Model::User::Me ? Model::User::Me->ID : 0; }

// Borrowed from the user's data; null without a user or a team record, so callers check it first.
Model::TeamInfo* CellTeam() { return Model::User::Me ? Model::User::Me->m_TeamInfoData.get() : nullptr; }

double Now() { return engine::Time::time(); }

}  // namespace

// Runs again each time the tab reuses the cell. Nodes and bindings are made once; the record, the
// captain and the drawing are replaced on every call. The tap handlers read memberId() at tap
// time, so bindings made for the first member also serve the later ones.
void WinTeammateInforInTaskPanelSingle::InitData(std::shared_ptr<Model::TeamInfo::TeamMember> member,
                                                 int64_t captainID) {
  engine::SceneObject* root = gameObject();
  if (!isInit_) {
    isInit_ = true;
    follow_ = engine::Ref<engine::SceneObject>(root->Find("BT_Follow"));
    cancel_ = engine::Ref<engine::SceneObject>(root->Find("BT_Cancel"));
    following_ = engine::Ref<engine::SceneObject>(root->Find("Follow"));
    offline_ = engine::Ref<engine::SceneObject>(root->Find("OFFLine"));
    captainIcon_ = engine::Ref<engine::SceneObject>(root->Find("Infor/CaptionOrTeammateIcon/Caption"));
    actions_ = engine::Ref<engine::SceneObject>(root->Find("CaptainClickTeammate"));
    bg_ = engine::Ref<engine::SceneObject>(root->Find("BG"));
    // A head without a PlayerIcon gets one here, so icon_ is set wherever the head node exists.
    if (engine::SceneObject* head = root->Find("Infor/head_icon"))
      icon_ = engine::Ref<PlayerIcon>(head->GetComponent<PlayerIcon>() ? head->GetComponent<PlayerIcon>()
                                                                         : head->AddComponent<PlayerIcon>());
    const auto click = engine::EventTriggerType::PointerClick;
    auto bind = [&](engine::SceneObject* node, void (WinTeammateInforInTaskPanelSingle::*method)()) {
      AddEventCallBack(node, click, UIPointerCallback([this, method](auto&&...) { (this->*method)(); }),
                       UIType::CommonButton);
    };
    bind(root, &WinTeammateInforInTaskPanelSingle::ClickTeammate);
    bind(follow_.get(), &WinTeammateInforInTaskPanelSingle::ClickFollow);
    bind(cancel_.get(), &WinTeammateInforInTaskPanelSingle::ClickCanceFollow);
    if (engine::SceneObject* group = actions_.get()) {
      AddEventCallBack(group->Find("ButtonGroup/BT_SeeDetail"), click, UIPointerCallback([this](auto&&...) {
                         // The tab opens the details at once when it holds them, else when the
                         // fetch answers, so the group can close right away.
                         if (TaskTeamTab* tab = TaskTeamTab::Instance()) tab->ShowDetailsWhenFetched(memberId());
                         ShowActionGroup(false);
                       }),
                       UIType::CommonButton);
      AddEventCallBack(group->Find("ButtonGroup/BT_ChangeCaptain"), click, UIPointerCallback([this](auto&&...) {
                         // This sends the request only. captainId_ keeps its value until the next
                         // InitData brings the new captain.
                         Pb::Team_TransLeader request;
                         request.set_userid(memberId());
                         if (NDCTeam* team = NDCTeam::Instance()) team->SendTransferCaptain(request);
                         ShowActionGroup(false);
                       }),
                       UIType::CommonButton);
      AddEventCallBack(group->Find("ButtonGroup/BT_KickTeammate"), click, UIPointerCallback([this](auto&&...) {
                         Pb::Team_Kick request;
                         request.set_userid(memberId());
                         if (NDCTeam* team = NDCTeam::Instance()) team->SendKickTeammate(request);
                         ShowActionGroup(false);
                       }),
                       UIType::CommonButton);
    }
  }
  member_ = std::move(member);
  captainId_ = captainID;
  // A reused cell may still have the group open from the member it showed before.
  ShowActionGroup(false);
  UpdateData();
}

void WinTeammateInforInTaskPanelSingle::UpdateData() {
  if (!member_) return;
  engine::SceneObject* root = gameObject();
  templateparts::SetLabel(root->Find("Infor/NameText"), Localization::StrFormat("-400681", engine::RichText::Escape(member_->TeammateName)));
  const bool own = memberId() == CellMyId();
  // The player's own power is read from the user data, another member's from the team record.
  const int64_t power = own && Model::User::Me ? Model::User::Me->superPower() : member_->TeammatePower;
  templateparts::SetLabel(root->Find("Power"), Localization::StrFormat(Localization::GetString("-300120").value_or("{0}"), power));
  DrawHead();
  // These are two separate questions: whether this cell shows the captain, and whether the player
  // is the captain. With captain 7 and player 9, cell 7 gets both follow buttons and cell 9 none;
  // with player 7, no cell gets them.
  const bool captainCell = memberId() == captainId_;
  const bool iLead = CellMyId() == captainId_;
  templateparts::Show(follow_.get(), captainCell && !iLead);
  templateparts::Show(cancel_.get(), captainCell && !iLead);
  templateparts::Show(captainIcon_.get(), captainCell);
  if (engine::SceneObject* bg = bg_.get())
    ChangeSpriteSync("team_ui", captainCell ? kCaptainBg : kMemberBg, bg->GetComponent<engine::Image>());
  CheckNetState(member_->TeammateNetstat);
  CheckFollowState();
}

void WinTeammateInforInTaskPanelSingle::DrawHead() {
  PlayerIcon* icon = icon_.get();
  if (!icon || !member_) return;
  // The picture loads run on the head: they wait until it shows.
  headPending_ = !icon->gameObject()->activeInHierarchy();
  if (headPending_) return;
  // A decoration the record lacks counts as 0.
  const auto decoration = [&](int key) {
    auto it = member_->TeammateDecorateDic.find(key);
    return it == member_->TeammateDecorateDic.end() ? 0 : it->second;
  };
  icon->SetPlayer(decoration(PlayerIcon::kBorderDecorate), decoration(PlayerIcon::kIconDecorate),
                  member_->TeammateLevel, 0);
}

// DrawHead sets headPending_ anew, so a head that is still hidden stays pending for the next
// enable.
void WinTeammateInforInTaskPanelSingle::OnEnable() {
  WinBase::OnEnable();
  if (headPending_) DrawHead();
}

// The message only supplies the id; the drawing uses the team's record. If the team no longer has
// one, the cell goes on with the record it held. UpdateData sets the buttons by role alone, so the
// team-size rule has to come after it.
void WinTeammateInforInTaskPanelSingle::UpdateDate(const Pb::TeamMember& member) {
  Model::TeamInfo* team = CellTeam();
  if (auto record = team ? team->GetTeammateInfor(member.userid()) : nullptr) member_ = std::move(record);
  UpdateData();
  SetCaptainActiveFollow();
}

void WinTeammateInforInTaskPanelSingle::SetCaptainActiveFollow() {
  if (!member_) return;
  const bool captainCell = memberId() == captainId_;
  // In a team of one there is nobody to follow, so the captain's cell loses its buttons; other
  // cells are left as they are.
  if (!Model::User::Me || Model::User::Me->TeamAllNum() <= 1) {
    if (captainCell) HideFollowAndHideBtn();
    return;
  }
  if (memberId() == CellMyId()) {
    if (CellMyId() == captainId_) HideFollowAndHideBtn();
  } else if (captainCell) {
    templateparts::Show(follow_.get(), true);
    templateparts::Show(cancel_.get(), true);
  } else {
    HideFollowAndHideBtn();
  }
}

// Going offline also hides the following mark. Coming online does not bring it back; that is left
// to CheckFollowState.
void WinTeammateInforInTaskPanelSingle::CheckNetState(bool online) {
  templateparts::Show(offline_.get(), !online);
  if (!online) templateparts::Show(following_.get(), false);
}

void WinTeammateInforInTaskPanelSingle::CheckFollowState() {
  // A cell left behind by a tracker that went away draws nothing.
  if (!member_ || !TaskTeamTab::Instance()) return;
  if (memberId() == captainId_) return templateparts::Show(following_.get(), false);
  const int32_t state = member_->TeammateFollowState;
  if (memberId() == CellMyId()) Qz::Logger::LogError(Qz::Format("CheckFollowState Me.followState:{0}", state));
  // States 1 and 2 both count as following and differ only in the mark's text. SetFollow goes no
  // further unless this is the player's own cell. A state other than 0, 1 or 2 leaves the marks as
  // they were.
  if (state == 1 || state == 2) {
    SetFollow(true, 0);
    templateparts::Show(following_.get(), true);
    if (engine::SceneObject* node = following_.get())
      templateparts::SetLabel(node, Localization::GetString(state == 2 ? "-400684" : "-400779").value_or(""));
  } else if (state == 0) {
    SetFollow(false, 0);
    templateparts::Show(following_.get(), false);
  }
}

void WinTeammateInforInTaskPanelSingle::SetFollow(bool following, int64_t id) {
  if (!member_) return;
  const int64_t me = CellMyId();
  const bool captainCell = memberId() == captainId_;
  // With captain 7 and player 9, SetFollow(true, 0) goes on only in cell 9, and SetFollow(true, 9)
  // only in cell 7. The captain's own client never gets past this line with id 0, as its own cell
  // is the captain's.
  if (id != 0 ? (id != me || !captainCell) : (memberId() != me || captainCell)) return;
  SetFollowText(following);
}

void WinTeammateInforInTaskPanelSingle::SetFollowText(bool following) {
  // A newer state ends a wait for the captain's cell, also when it is
  // written at once: the wait would write the older state over it.
  StopRoutine(_waitForCaptainCreateDone);
  _waitForCaptainCreateDone = {};
  if (WriteFollowText(following)) return;
  // The captain's cell is drawn after this one: a shown cell waits for it; a
  // hidden one writes nothing.
  if (!gameObject()->activeInHierarchy()) return;
  _waitForCaptainCreateDone = StartRoutine(WaitForCaptainCreateDone(following));
}

// The result only says whether the captain's cell was found, which is what ends the poll below.
bool WinTeammateInforInTaskPanelSingle::WriteFollowText(bool following) const {
  TaskTeamTab* tab = TaskTeamTab::Instance();
  engine::SceneObject* captain = tab ? tab->GetTeammateObj(captainId_) : nullptr;
  if (!captain) return false;
  templateparts::SetLabel(captain->Find("BT_Follow/Text"), Localization::GetString(following ? "-400684" : "-400685").value_or(""));
  return true;
}

// Tries at once, then every 0.1 s until the text is written or the tab is gone. The value of
// `following` is fixed at the start, so a newer state needs a new routine.
engine::Routine WinTeammateInforInTaskPanelSingle::WaitForCaptainCreateDone(bool following) {
  while (TaskTeamTab::Instance() && !WriteFollowText(following)) co_await engine::WaitForSeconds(kCaptainCellPoll);
}

bool WinTeammateInforInTaskPanelSingle::actionGroupShown() const { return actions_ && actions_->activeSelf(); }

void WinTeammateInforInTaskPanelSingle::ShowActionGroup(bool shown) { templateparts::Show(actions_.get(), shown); }

void WinTeammateInforInTaskPanelSingle::ClickTeammate() {
  TaskTeamTab* tab = TaskTeamTab::Instance();
  if (!tab || !member_) return;
  const bool own = memberId() == CellMyId();
  // Read before HideActionGroups, which closes this cell's group too; read later, it would be
  // false every time and a second tap would open the group again.
  const bool wasOpen = actionGroupShown();
  tab->HideActionGroups();
  if (CellMyId() == captainId_ && !own) {
    if (!wasOpen) {  // a second tap only closes it
      ShowActionGroup(true);
      templateparts::Show(actions_ ? actions_->Find("ButtonGroup/BT_SeeDetail") : nullptr, true);
    }
    return;
  }
  if (own) {
    WindowManager* windows = WindowManager::Instance().get();
    if (windows) windows->CreateWindow(BundlePath::team_ui, MainWinFile::CreateTeam, "WinCreateTeam")->SetShowCoverBack(true).Open();
  }
}

void WinTeammateInforInTaskPanelSingle::ClickFollow() {
  if (!member_ || CellMyId() == captainId_ || memberId() == CellMyId()) return;
  // A follow the player asks for is no captain call, so a later position answer leads to a walk
  // and not to the call window.
  if (TaskTeamTab* tab = TaskTeamTab::Instance()) tab->SetIsCaptainCall(false);
  if (!member_->TeammateNetstat) {
    if (WindowManager* windows = WindowManager::Instance().get()) windows->ShowTip("-300294", 3);
    return;
  }
  Model::TeamInfo* team = CellTeam();
  auto mine = team ? team->GetTeammateInfor(CellMyId()) : nullptr;
  // Each cell keeps its own click times. After a request at 10.0 s, taps up to and including 11.0
  // s are dropped. The start value of -10 lets a tap at time 0 through, as 0 + 10 is more than 1.
  if (!mine || mine->TeammateFollowState != 0 || Now() - lastClickFollowTime <= kClickGap) return;
  lastClickFollowTime = Now();
  if (NDCTeam* controller = NDCTeam::Instance()) controller->SendTeamSetFollowing();
}

void WinTeammateInforInTaskPanelSingle::HideFollowAndHideBtn() {
  templateparts::Show(follow_.get(), false);
  templateparts::Show(cancel_.get(), false);
}

void WinTeammateInforInTaskPanelSingle::CancelFollow() {
  // Only the player's own request stops a follow: the other followers'
  // clients send theirs.
  if (!member_ || memberId() != CellMyId() || CellMyId() == captainId_) return;
  // This runs in the player's own cell, so member_ is the player's record; ClickCanceFollow runs
  // in the captain's cell and has to look that record up.
  if (member_->TeammateFollowState == 0 || Now() - lastClickCancelTime <= kClickGap) return;
  lastClickCancelTime = Now();
  if (NDCTeam* controller = NDCTeam::Instance()) controller->SendTeamCancelFollow();
}

// The joystick and world map hooks call this too, without a tap on the button, so the role and
// state are checked here and not left to the button's visibility.
void WinTeammateInforInTaskPanelSingle::ClickCanceFollow() {
  if (!member_ || CellMyId() == captainId_ || memberId() == CellMyId()) return;
  Model::TeamInfo* team = CellTeam();
  auto mine = team ? team->GetTeammateInfor(CellMyId()) : nullptr;
  if (!mine || mine->TeammateFollowState == 0 || Now() - lastClickCancelTime <= kClickGap) return;
  lastClickCancelTime = Now();
  if (NDCTeam* controller = NDCTeam::Instance()) controller->SendTeamCancelFollow();
}
