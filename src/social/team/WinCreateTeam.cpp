/*
 * Keeps a row of member cards in step with the team record and turns the captain's clicks into
 * requests to the team controller. Awake caches the nodes and subscribes to notices, Start fills
 * the controls and then binds the clicks. Cards are children of content_, which also holds the
 * invite button, and they are found again by searching those children, so no separate card list
 * has to be maintained. Notices add, rebuild, reorder or destroy cards, while the button handlers
 * check membership and rank where needed and send a request without touching the cards.
 */
#include "social/team/WinCreateTeam.h"

#include <algorithm>
#include <string>

#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "model/Team.h"
#include "model/User.h"
#include "net/GlobalEvent.h"
#include "net/NetDataControllerManager.h"
#include "protocol/boss/NDCWorldBoss.h"
#include "protocol/boss/boss.pb.h"
#include "protocol/common/NDCAccount.h"
#include "protocol/social/NDCTeam.h"
#include "protocol/social/team_notices.pb.h"
#include "protocol/social/team_requests.pb.h"
#include "qz/Logger.h"
#include "social/team/TeamParts.h"
#include "social/team/WinTeammateInfor.h"
#include "tables/ConstantTables.h"
#include "tables/FamilyTables.h"
#include "tables/HandbookTables.h"
#include "tables/MapTables.h"
#include "tasks/TaskTeamTab.h"
#include "ui/localization/Localization.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/MessageBox.h"

namespace {

using templateparts::Child;
using templateparts::NodeRef;
using templateparts::SetLabel;
using templateparts::Show;
using templateparts::Tip;

constexpr const char* kContent = "Panel/Bg/Center/ViewPort/Content";
constexpr const char* kGroup = "Panel/Bg/ButtonGroup/";

// The pair of a [threshold, value] list searched from its end for the first
// threshold at most n; its index, or -1.
int FindPair(const Config::Array<Config::Array<int32_t>>& pairs, int32_t n) {
  // Searching from the end gives the highest threshold reached, provided the list is in ascending
  // order: with [1,0], [3,500], [5,1000] and n = 4 the result is index 1. Rows shorter than two
  // entries are skipped, so a caller may read element 1 of the row it gets.
  for (int i = static_cast<int>(pairs.size()) - 1; i >= 0; --i)
    if (pairs[static_cast<size_t>(i)].size() >= 2 && pairs[static_cast<size_t>(i)][0] <= n) return i;
  return -1;
}

}  // namespace

WinCreateTeam* WinCreateTeam::Current() {
  WindowManager* windows = WindowManager::Instance().get();
  return windows ? windows->GetWindow<WinCreateTeam>() : nullptr;
}

void WinCreateTeam::OnInit(std::any param) { (void)param; }

void WinCreateTeam::Awake() {
  MainWin::Awake();
  engine::SceneObject* root = gameObject();
  content_ = NodeRef(root, kContent);
  inviteButton_ = NodeRef(content_.get(), "BT_InviteTeammate");
  inviteInfo_ = NodeRef(inviteButton_.get(), "info");
  cardTemplate_ = NodeRef(root, "Panel/Bg/Center/ViewPort/TeammateInfor");
  // The template only serves as the source for BuildCard, which has to switch each clone on
  // because it is copied from a hidden node.
  Show(cardTemplate_.get(), false);
  // The two anchors hold the captain's member panel: index 0 serves the card at place 1 and index
  // 1 the card at place 2.
  if (engine::SceneObject* group = Child(root, "FunctionButtonGroup"))
    for (int k = 0; k < 2; ++k) _functionButtonGroup[static_cast<size_t>(k)] = engine::Ref<engine::SceneObject>(group->GetChild(k));
  panel_ = NodeRef(root, "CaptainClickTeammate");
  seeDetail_ = NodeRef(panel_.get(), "ButtonGroup/BT_SeeDetail");
  dangerous_ = NodeRef(root, "Dangerous");
  autoToggleNode_ = NodeRef(root, std::string(kGroup) + "BT_AutoReceiveApply");
  if (autoToggleNode_) autoToggle_ = engine::Ref<engine::Toggle>(autoToggleNode_->GetComponent<engine::Toggle>());
  applyList_ = NodeRef(root, std::string(kGroup) + "BT_ApplyList");
  enterCopy_ = NodeRef(root, std::string(kGroup) + "BT_EnterCopy");
  enterCopyText_ = NodeRef(enterCopy_.get(), "Text");
  mask_ = NodeRef(root, std::string(kGroup) + "Mask");
  auto dropdown = [&](const char* path) {
    engine::SceneObject* node = Child(root, std::string("Panel/Bg/Top/") + path);
    return engine::Ref<engine::Dropdown>(node ? node->GetComponent<engine::Dropdown>() : nullptr);
  };
  targetDropdown_ = dropdown("Target/Dropdown");
  minDropdown_ = dropdown("Require/Dropdown");
  maxDropdown_ = dropdown("Require/Dropdown_2");
  customInputNode_ = NodeRef(root, "Panel/Bg/Top/CustomInput");
  if (customInputNode_)
    customInput_ = engine::Ref<engine::InputField>(customInputNode_->GetComponent<engine::InputField>());
  SetLabel(inviteInfo_.get(), "");
  AddEventCallBack(root, engine::EventTriggerType::PointerClick, UIPointerCallback([this](auto&&...) { OnClick(); }),
                   UIType::Other);
  Receive(NDCTeam::kOnTeamMemberDataChanged, &WinCreateTeam::OnTeamMemberDataChanged);
  Receive(NDCTeam::kRecOnTeamAddTeammate, &WinCreateTeam::RecOnTeamAddTeammate);
  Receive(NDCTeam::kOnTeamRemoveTeammate, &WinCreateTeam::OnTeamRemoveTeammate);
  Receive(NDCTeam::kOnTeamMemberOffline, &WinCreateTeam::OnTeamMemberOffline);
  Receive(NDCWorldBoss::kOnGetWorldBossInfor, &WinCreateTeam::OnGetWorldBossInfor);
  // The tracker's calls, made by name.
  Receive(kLoadTeammateInfor, &WinCreateTeam::LoadTeammateInfor);
  Receive(kTeammateOnline, &WinCreateTeam::TeammateOnline);
  Receive(kCaptainChange, &WinCreateTeam::CaptainChange);
  Receive(kRemoveTeammateInfor, static_cast<void (WinCreateTeam::*)()>(&WinCreateTeam::RemoveTeammateInfor));
  Receive(kUpdateTeamTargetAndLevelRequest, &WinCreateTeam::UpdateTeamTargetAndLevelRequest);
  // The notices received above are also registered with the team controller, which gets this
  // window's root as the view for each name. A new controller notice needs both its Receive call
  // and its name in this list.
  if (NDCTeam* team = teamparts::Controller())
    for (std::string_view view : {NDCTeam::kOnTeamMemberDataChanged.name, NDCTeam::kRecOnTeamAddTeammate.name,
                                  NDCTeam::kOnTeamRemoveTeammate.name, NDCTeam::kOnTeamMemberOffline.name})
      team->AddView(std::string(view), root);
  if (auto* boss = NetDataControllerManager::Singleton().GetModel(NDCType::NDCWorldBoss))
    boss->AddView(NDCWorldBoss::kOnGetWorldBossInfor, root);
  // Entering the game closes this window, since RefreshTeamInfo does nothing but call Close.
  _listener.AddListener<>(NDCAccount::kEnterGameEvent, MessengerListener::Callback<>(this, &WinCreateTeam::RefreshTeamInfo));
  _listener.AddListener<>(GlobalEvent_Type::消息通知_队伍申请,
                          MessengerListener::Callback<>(this, &WinCreateTeam::RedrawRedPoint));
}

void WinCreateTeam::Start() {
  MainWin::Start();
  SendBossRequest();
  // The choice lives in the user model so that it survives closing the window; without a user it
  // starts as off.
  _isClickAutoReqyuireApply = Model::User::Me && Model::User::Me->RecordIsAutoReqyuireApply;
  if (engine::Toggle* toggle = autoToggle_.get()) toggle->SetIsOnWithoutNotify(_isClickAutoReqyuireApply);
  // The controls get their first values before the value listeners are attached further down, so
  // this filling cannot reach the change handlers.
  InitTeamTarget();
  InitLevelRequest();
  InitCustomInput();
  InitTeammate();

  engine::SceneObject* root = gameObject();
  const auto click = engine::EventTriggerType::PointerClick;
  struct Binding {
    engine::SceneObject* node;
    void (WinCreateTeam::*method)();
    UIType type;
  };
  const std::string group = kGroup;
  const Binding bindings[] = {
      {Child(root, "Panel/BT_Back"), &WinCreateTeam::ClickClose, UIType::UICloseButton},
      {Child(root, group + "BT_OpenTeamShout"), &WinCreateTeam::ClickTeamShout, UIType::UIOpenButton},
      {applyList_.get(), &WinCreateTeam::ClickApplyList, UIType::UIOpenButton},
      {autoToggleNode_.get(), &WinCreateTeam::ClickAutoReceiveApply, UIType::CommonButton},
      {Child(root, group + "BT_ExitTeam"), &WinCreateTeam::ClickExitTeam, UIType::CommonButton},
      {Child(root, group + "BT_CallTeammate"), &WinCreateTeam::ClickCallTeammate, UIType::CommonButton},
      {enterCopy_.get(), &WinCreateTeam::ClickEnterCopy, UIType::CommonButton},
      {inviteButton_.get(), &WinCreateTeam::ClickInviteTeammate, UIType::UIOpenButton},
      {seeDetail_.get(), &WinCreateTeam::ClickSeeDetail, UIType::UIOpenButton},
      {Child(panel_.get(), "ButtonGroup/BT_ChangeCaptain"), &WinCreateTeam::ClickChangeCaptain, UIType::CommonButton},
      {Child(panel_.get(), "ButtonGroup/BT_KickTeammate"), &WinCreateTeam::ClickKickTeammate, UIType::CommonButton},
      {Child(dangerous_.get(), "Bg/BT_GO"), &WinCreateTeam::ClickConfirmGoToCopy, UIType::CommonButton},
  };
  // The method pointer is copied into the callback because the bindings array is local to Start
  // and is gone when a click arrives.
  for (const Binding& b : bindings)
    AddEventCallBack(b.node, click, UIPointerCallback([this, m = b.method](auto&&...) { (this->*m)(); }), b.type);
  if (engine::Dropdown* d = targetDropdown_.get()) d->onValueChanged.AddListener([this](int i) { OnTargetChange(i); });
  if (engine::Dropdown* d = minDropdown_.get()) d->onValueChanged.AddListener([this](int i) { OnRequireChangeMin(i); });
  if (engine::Dropdown* d = maxDropdown_.get()) d->onValueChanged.AddListener([this](int i) { OnRequireChangeMax(i); });
  if (engine::InputField* input = customInput_.get()) {
    input->onValueChanged.AddListener([this](std::string text) { OnCustomTextChanged(text); });
    input->onEndEdit.AddListener([this](std::string text) { OnCustomEditEnded(text); });
  }
  RedrawRedPoint();
}

void WinCreateTeam::OnDestroy() {
  _listener.RemoveAllListener();
  MainWin::OnDestroy();
}

void WinCreateTeam::RedrawRedPoint() { Show(Child(applyList_.get(), "RedPoint"), Model::TeamInfo::IsHaveTeamApplyReq()); }

void WinCreateTeam::RefreshTeamInfo() { Close(); }

// Role models are released while the cards still exist, because they are reached only through the
// card components. The base Close therefore has to come last.
void WinCreateTeam::Close() {
  ClearRoleModel();
  MainWin::Close();
}

// --- Cards ---

void WinCreateTeam::LoadTeammateInfor() {
  InitTeamTarget();
  InitLevelRequest();
  // After the first load this call usually changes nothing, because InitTeammate builds cards only
  // when none are present; the target and level controls are refreshed each time.
  InitTeammate();
}

// Makes the card for one member from the team's record of that id and returns null when the
// record, the template or the content node is absent. It does not check for an existing card, so
// callers must do that or destroy the old one first.
engine::SceneObject* WinCreateTeam::BuildCard(int64_t id) {
  Model::TeamInfo* team = teamparts::Team();
  auto record = team ? team->GetTeammateInfor(id) : nullptr;
  if (!record || !cardTemplate_ || !content_) return nullptr;
  engine::SceneObject* card = engine::Instantiate(cardTemplate_.get(), content_.get());
  // The node's name is the decimal member id, which GetTeammateObjIndexInGroup compares; renaming
  // a card would make that search miss it.
  card->SetName(std::to_string(id));
  card->SetActive(true);
  card->SetLocalPosition(engine::Vector3{});
  card->SetLocalEulerAngles(engine::Vector3{});
  card->SetLocalScale(engine::Vector3::one());
  card->AddComponent<WinTeammateInfor>()->InitData(record);
  // A new clone is appended after the invite button, so the button is pushed back to the end each
  // time.
  if (inviteButton_) inviteButton_->SetAsLastSibling();
  return card;
}

void WinCreateTeam::InitTeammate() {
  // A single child means that only the invite button is there. Any other count returns at once,
  // which keeps repeated calls from building a second set of cards.
  if (!content_ || teamparts::Children(content_.get()).size() != 1) return;
  Model::TeamInfo* team = teamparts::Team();
  if (!team) return;
  for (const auto& [id, member] : team->RecordTeammateSimpleInforDic) BuildCard(id);
  ShowTeammateInfo();
  // An empty team is no error; the message is logged only when there are members but none of their
  // cards belongs to the captain.
  if (!team->RecordTeammateSimpleInforDic.empty() && !MoveCaptainFirst()) Qz::Logger::LogError("captainObj == null");
}

bool WinCreateTeam::MoveCaptainFirst() {
  const Model::TeamInfo* team = teamparts::Team();
  engine::SceneObject* captain = team ? GetTeammateObj(team->CaptainID) : nullptr;
  if (captain) captain->SetAsFirstSibling();
  return captain != nullptr;
}

// Writes the bonus text beside the invite button from two threshold tables, both searched with the
// same member count. If a table is absent or has no matching row, the text is cleared, so old
// percentages do not stay on screen.
void WinCreateTeam::ShowTeammateInfo() {
  const auto constant = Config::GameConstant::GetItemDefault();
  const auto capture = Config::CaptureConstant::configs;
  // The count is one above TeamAllNum, so without a user model the tables are searched with 1.
  const int32_t n = (Model::User::Me ? Model::User::Me->TeamAllNum() : 0) + 1;
  if (!constant) {
    SetLabel(inviteInfo_.get(), "");
    return;
  }
  const int exp = FindPair(constant->TeamExp, n);
  const int probability = capture ? FindPair(capture->Team_probability, n) : -1;
  if (exp < 0 || probability < 0) {
    SetLabel(inviteInfo_.get(), "");
    return;
  }
  // Table values are hundredths of a percent: 1250 is formatted from 12.5.
  const auto percent = [](int32_t value) { return Localization::StrFormat("-400669", static_cast<double>(value) / 100); };
  const std::string a1 = percent(constant->TeamExp[static_cast<size_t>(exp)][1]);
  const std::string a2 = percent(capture->Team_probability[static_cast<size_t>(probability)][1]);
  // The first row of the experience table, index 0, gets a different wording from the higher rows.
  SetLabel(inviteInfo_.get(), Localization::StrFormat(teamparts::TextOf(constant->TeamExp_info),
                                                      teamparts::TextOf(exp == 0 ? "-100653" : "-100485"), a1, a2));
}

void WinCreateTeam::RecOnTeamAddTeammate(const Pb::Team_MemAdded_Notify& notice) {
  // One slot: a later notice's wait replaces an earlier one's, card and all.
  StopRoutine(_addTeammate);
  _addTeammate = StartRoutine(AddTeammate(notice.member().userid()));
}

// The id is passed by value because the coroutine outlives the notice it came from. The record is
// looked up only after the wait, so a member whose record is gone by then gets no card, though the
// bonus text is still refreshed.
engine::Routine WinCreateTeam::AddTeammate(int64_t id) {
  co_await engine::WaitForSeconds(kAddDelay);
  // A member who already has a card gets no second one.
  if (!GetTeammateObj(id)) BuildCard(id);
  ShowTeammateInfo();
}

void WinCreateTeam::OnTeamRemoveTeammate(const Pb::Team_MemRemoved_Notify& notice) {
  RemoveTeammateInfor(notice.userid());
}

// The player's own id means the team is over for this window, so all cards go. For another member
// the record is removed only when a card is found.
void WinCreateTeam::RemoveTeammateInfor(int64_t id) {
  if (id == teamparts::MyId()) {
    RemoveTeammateInfor();
  } else if (engine::SceneObject* card = GetTeammateObj(id)) {
    if (Model::TeamInfo* team = teamparts::Team()) team->RemoveTeamInfor(id);
    // The model is cleared first because it is looked up through the card, which the next line
    // destroys.
    ClearRoleModel(id);
    engine::DestroyImmediate(card);
  }
  ShowTeammateInfo();
}

// Empties the row but keeps the invite button, which returns content_ to the one-child state that
// InitTeammate needs before it builds cards again.
void WinCreateTeam::RemoveTeammateInfor() {
  for (engine::SceneObject* child : teamparts::Children(content_.get()))
    if (child != inviteButton_.get()) {
      if (auto* card = child->GetComponent<WinTeammateInfor>()) card->ClearTeammateModel();
      engine::DestroyImmediate(child);
    }
}

void WinCreateTeam::OnTeamMemberOffline(int64_t id) {
  if (WinTeammateInfor* card = GetTeammateCard(id)) card->CheckNetState(false);
}

void WinCreateTeam::OnTeamMemberDataChanged(const Pb::TeamMember& member) {
  if (WinTeammateInfor* card = GetTeammateCard(member.userid())) {
    card->UpdateDate(member);
    return;
  }
  // There is one waiting slot for all members: an update for a second member without a card ends
  // the wait for the first, whose update is then dropped. A newer update for the same member
  // replaces the older one in the same way.
  StopRoutine(_waitWinTeammateInforNotNull);
  _waitWinTeammateInforNotNull = StartRoutine(WaitCard(member));
}

// The member is taken by value, since the notice it was copied from need not last until the card
// appears.
engine::Routine WinCreateTeam::WaitCard(Pb::TeamMember member) {
  // Polls for as long as the card is missing.
  for (;;) {
    co_await engine::WaitForSeconds(0.1f);
    if (WinTeammateInfor* card = GetTeammateCard(member.userid())) {
      card->UpdateDate(member);
      co_return;
    }
  }
}

// Replaces the member's card with a fresh one built from the current record, at the same place in
// the row. A member without a card is ignored.
void WinCreateTeam::TeammateOnline(const Pb::TeamMember& member) {
  engine::SceneObject* old = GetTeammateObj(member.userid());
  if (!old) return;
  // The place must be read before the old card is destroyed. With captain, A and B in the row, A
  // has place 1; its new card is built behind B, the captain is moved to the front, and A is then
  // put back at 1.
  const int place = old->GetSiblingIndex();
  ClearRoleModel(member.userid());
  engine::DestroyImmediate(old);
  engine::SceneObject* card = BuildCard(member.userid());
  MoveCaptainFirst();
  if (card) card->SetSiblingIndex(place);
}

void WinCreateTeam::CaptainChange(int64_t id) {
  const Model::TeamInfo* team = teamparts::Team();
  if (!team) return;
  // Every card gets its state, not just the new captain's, so the previous captain loses the mark
  // in the same pass. The id comes from the caller and is not compared with the team's CaptainID.
  for (const auto& [member, record] : team->RecordTeammateSimpleInforDic) {
    WinTeammateInfor* card = GetTeammateCard(member);
    if (!card) continue;
    card->CheckCaptainState(member == id);
    if (member == id) card->gameObject()->SetAsFirstSibling();
  }
}

// Counts only children that carry a card, so the invite button does not shift the result. With
// captain, A and B in the row, B gives 2; an id without a card gives kNoCard.
int32_t WinCreateTeam::GetTeammateObjIndexInGroup(int64_t id) const {
  int32_t place = 0;
  for (engine::SceneObject* child : teamparts::Children(content_.get())) {
    if (!child->GetComponent<WinTeammateInfor>()) continue;
    if (child->name() == std::to_string(id)) return place;
    ++place;
  }
  return kNoCard;
}

engine::SceneObject* WinCreateTeam::GetTeammateObj(int64_t id) const {
  WinTeammateInfor* card = GetTeammateCard(id);
  return card ? card->gameObject() : nullptr;
}

// The common lookup behind the other card searches. It matches the id held by the card component
// rather than the node's name, and returns null when there is no such card.
WinTeammateInfor* WinCreateTeam::GetTeammateCard(int64_t id) const {
  for (engine::SceneObject* child : teamparts::Children(content_.get()))
    if (auto* card = child->GetComponent<WinTeammateInfor>(); card && card->memberId() == id) return card;
  return nullptr;
}

void WinCreateTeam::ClearRoleModel(int64_t id) {
  if (WinTeammateInfor* card = GetTeammateCard(id)) card->ClearTeammateModel();
}

void WinCreateTeam::ClearRoleModel() {
  for (engine::SceneObject* child : teamparts::Children(content_.get()))
    if (auto* card = child->GetComponent<WinTeammateInfor>()) card->ClearTeammateModel();
}

// --- The captain's member panel ---

void WinCreateTeam::ActiveFunctionPanel(int64_t teammateID, int64_t captainID) {
  (void)captainID;
  // The id is stored before any check, because the panel's buttons carry no id of their own and
  // act on this field.
  _recordClickTeammateID = teammateID;
  const int32_t place = GetTeammateObjIndexInGroup(teammateID);
  // Place 0 is the captain's card and gets no panel. Only places 1 and 2 have an anchor, so place
  // 2 uses anchor index 1.
  if (place == kNoCard || place < 1 || place > 2 || !panel_) return;
  engine::SceneObject* anchor = _functionButtonGroup[static_cast<size_t>(place - 1)].get();
  if (!anchor) return;
  // The panel leaves its original parent here, so later code must reach it through panel_ and not
  // by its path from the root. Position and scale are reset so that it sits exactly on the new
  // anchor.
  panel_->SetParent(anchor, false);
  panel_->SetLocalPosition(engine::Vector3{});
  panel_->SetLocalScale(engine::Vector3::one());
  panel_->SetActive(true);
  // Members with a negative id get the panel without the details button.
  Show(seeDetail_.get(), teammateID >= 0);
}

void WinCreateTeam::SetCaptainClickTeammateObjActive(bool shown) { Show(panel_.get(), shown); }

void WinCreateTeam::ClickSeeDetail() {
  // Without the tracker's record the details are fetched and shown when they
  // come: the information window opened with no record would show the
  // player's own details in place of the member's.
  if (TaskTeamTab* tab = TaskTeamTab::Instance()) {
    if (const Pb::UserBaseInfo* record = tab->GetTeammateInfor(_recordClickTeammateID))
      teamparts::Open(BundlePath::userinfo_ui, MainWinFile::UserInfo, "WinUserInfo", true, std::any(*record));
    else
      tab->ShowDetailsWhenFetched(_recordClickTeammateID);
  }
  SetCaptainClickTeammateObjActive(false);
}

// Only asks for the change; the cards are reordered when CaptainChange is called, not here.
void WinCreateTeam::ClickChangeCaptain() {
  Pb::Team_TransLeader request;
  request.set_userid(_recordClickTeammateID);
  if (NDCTeam* team = teamparts::Controller()) team->SendTransferCaptain(request);
  SetCaptainClickTeammateObjActive(false);
}

void WinCreateTeam::ClickKickTeammate() {
  Pb::Team_Kick request;
  request.set_userid(_recordClickTeammateID);
  if (NDCTeam* team = teamparts::Controller()) team->SendKickTeammate(request);
  SetCaptainClickTeammateObjActive(false);
}

// A click on the window's background dismisses whichever of the member panel and the warning box
// is showing.
void WinCreateTeam::OnClick() {
  if (teamparts::Shown(panel_.get())) SetCaptainClickTeammateObjActive(false);
  if (teamparts::Shown(dangerous_.get())) Show(dangerous_.get(), false);
}

// --- Buttons ---

void WinCreateTeam::ClickInviteTeammate() { teamparts::Open(MainWinFile::InvitePartner, "WinInvitePartner", true); }

void WinCreateTeam::ClickTeamShout() {
  if (!teamparts::InTeam()) return Tip("-100205", 2);
  if (!teamparts::IAmCaptain()) return Tip("-300410", 2);
  Model::TeamInfo* team = teamparts::Team();
  const auto target = team->TeamTargetData();
  // A custom target is described only by its text, so a shout with that text empty is refused
  // before the shout window opens.
  if (target && target->type_id == Config::TeamData::自定义 && GetCustomInput().empty()) return Tip("-300412", 3);
  teamparts::Open(MainWinFile::TeamShout, "WinTeamShout", true);
}

void WinCreateTeam::ClickApplyList() {
  if (!teamparts::InTeam()) return Tip("-100205", 2);
  if (!teamparts::IAmCaptain()) return Tip("-300410", 2);
  teamparts::Open(MainWinFile::ApplyList, "WinControlApplyList", true);
}

void WinCreateTeam::ClickAutoReceiveApply() {
  if (!teamparts::InTeam()) return Tip("-100205", 2);
  if (!teamparts::IAmCaptain()) {
    // The click may already have flipped the toggle on screen, so a member who is not captain has
    // it put back to off. The stored choice stays as it was.
    if (engine::Toggle* toggle = autoToggle_.get()) toggle->SetIsOnWithoutNotify(false);
    return Tip("-300410", 2);
  }
  // The field decides the state and the toggle is made to follow it, without raising its change
  // event.
  _isClickAutoReqyuireApply = !_isClickAutoReqyuireApply;
  if (engine::Toggle* toggle = autoToggle_.get()) toggle->SetIsOnWithoutNotify(_isClickAutoReqyuireApply);
  if (Model::User::Me) Model::User::Me->RecordIsAutoReqyuireApply = _isClickAutoReqyuireApply;
  const Model::TeamInfo* team = teamparts::Team();
  // The acceptance choice travels inside the team goal message, so the current target, its class
  // and the custom text are sent along with it to keep them as they are.
  Pb::Team_SetGoal request;
  request.set_teamtype(Config::TeamData::GetClassIdByCloneId(team->TeamTarget));
  request.set_targetname(GetCustomInput());
  request.set_goalid(team->TeamTarget);
  request.set_autoagree(_isClickAutoReqyuireApply);
  if (NDCTeam* controller = teamparts::Controller()) controller->SendSetTeamTarget(request);
}

void WinCreateTeam::ClickExitTeam() {
  if (!teamparts::InTeam()) return Tip("-100205", 2);
  using MT = Config::MapData::MapType;
  const int32_t type = teamparts::MapType();
  // The lambda captures nothing, so the message box can run it after this method has returned.
  auto leave = [] {
    if (NDCTeam* team = teamparts::Controller()) team->SendTeammateLeaveTeam();
  };
  // On these four map types the request goes out at once. An ordinary copy asks for confirmation
  // first, and on any other type the click has no effect.
  if (type == MT::大地图 || type == MT::世界BOSS || type == MT::道馆 || type == MT::天空道馆) {
    leave();
  } else if (type == MT::普通副本) {
    WindowManager* windows = WindowManager::Instance().get();
    MessageBox* box = windows ? windows->ShowMessageBox(Localization::GetString("-300016"),
                                                        Localization::GetString("-1005981"),
                                                        MessageBox::ButtonType::MB_OKCANCEL)
                              : nullptr;
    if (box) box->SetButtonMessage(MessageBox::IDOK, Dialog::ClickCallback(engine::Ref<WinCreateTeam>(this), leave));
  }
}

void WinCreateTeam::ClickCallTeammate() {
  if (!Model::User::Me) return;
  if (!teamparts::InTeam()) return Tip("-100205", 2);
  if (!teamparts::IAmCaptain()) return Tip("-300410", 3);
  const Model::TeamInfo* team = teamparts::Team();
  // The captain is in this dictionary too, so a size of 1 means there is nobody to call.
  if (team->RecordTeammateSimpleInforDic.size() < 2) return Tip("-300423", 3);
  using MT = Config::MapData::MapType;
  const int32_t type = teamparts::MapType();
  if (type == MT::世界BOSS || type == MT::道馆)
    return Tip(Localization::StrFormat("-400764", teamparts::TextOf(type == MT::世界BOSS ? "-1005982" : "-1005983")), 3);
  bool anyOnline = false;
  // The captain's own connection does not count, and a member without a record is treated as
  // offline. One other member online is enough to send the call.
  for (const auto& [id, member] : team->RecordTeammateSimpleInforDic)
    if (id != team->CaptainID && member && member->TeammateNetstat) anyOnline = true;
  if (!anyOnline) return Tip("-300420", 3);
  if (NDCTeam* controller = teamparts::Controller()) controller->SendCaptainCall();
}

void WinCreateTeam::ClickClose() { Close(); }
