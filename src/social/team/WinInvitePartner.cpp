#include "social/team/WinInvitePartner.h"

#include <algorithm>
#include <string>

#include "actors/CharacterManager.h"
#include "actors/Player.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "model/Camp.h"
#include "model/Family.h"
#include "model/Friend.h"
#include "model/Team.h"
#include "model/User.h"
#include "net/NetDataControllerManager.h"
#include "protocol/common/NDCAccount.h"
#include "protocol/common/account.pb.h"
#include "protocol/social/NDCTeam.h"
#include "protocol/social/team_notices.pb.h"
#include "protocol/social/team_requests.pb.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "social/team/TeamParts.h"
#include "tables/AppearanceTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WindowManager.h"

namespace {

using teamparts::Child;
using teamparts::NodeRef;
using teamparts::SetLabel;
using teamparts::Show;

constexpr const char* kTabs[3] = {"BT_Friend_OFF", "BT_FamilyMember_OFF", "BT_NearbyPlayer_OFF"};
constexpr const char* kLogTexts[3] = {"在线好友：", "家族成员：", "附近玩家："};

void Spin(engine::SceneObject* loading) {
  if (engine::SceneObject* image = Child(loading, "Title/Image")) {
    engine::DOKill(image);
    engine::DOLocalRotate(image, engine::Vector3{0, 0, -360}, 2);
  }
}

WinInvitePartner* OpenPartnerWindow() {
  WindowManager* windows = WindowManager::Instance().get();
  return windows ? windows->GetWindow<WinInvitePartner>() : nullptr;
}

}  // namespace

// --- WinInvitePartner ---

void WinInvitePartner::Awake() {
  MainWin::Awake();
  engine::SceneObject* root = gameObject();
  engine::SceneObject* group = Child(root, "Bg/PanelGroup");
  for (int t = 0; t < 3; ++t) {
    engine::SceneObject* panel = group ? group->GetChild(t) : nullptr;
    panels_[t] = engine::Ref<engine::SceneObject>(panel);
    engine::SceneObject* view = panel ? panel->GetChild(0) : nullptr;
    engine::SceneObject* viewport = view ? view->GetChild(0) : nullptr;
    contents_[t] = engine::Ref<engine::SceneObject>(viewport ? viewport->GetChild(0) : nullptr);
    titles_[t] = engine::Ref<engine::SceneObject>(panel ? panel->GetChild(1) : nullptr);
    if (auto* scroll = view ? view->GetComponent<engine::ScrollRect>() : nullptr)
      scroll->onValueChanged.AddListener([this, t](engine::Vector2 pos) {
        if (pos.y <= -0.1f) OnPull(t);
      });
  }
  template_ = NodeRef(root, "Bg/ApplyInfor");
  loading_ = NodeRef(root, "Bg/Loading");
  Show(template_.get(), false);
  Show(loading_.get(), false);
  Receive("OnGetOtherUserInfo", &WinInvitePartner::OnGetOtherUserInfo);
  Receive("RecOnTeamAddTeammate", &WinInvitePartner::RecOnTeamAddTeammate);
  Receive("OnTeamRemoveTeammate", &WinInvitePartner::OnTeamRemoveTeammate);
}

void WinInvitePartner::Start() {
  MainWin::Start();
  const auto& me = Model::User::Me;
  if (me && me->m_FriendsData)
    for (const auto& [id, record] : me->m_FriendsData->friends)
      if (record && record->isOnline) friends_.push_back(record);
  if (me && me->m_FamilyData && me->m_FamilyData->FamilyMemberList.size() > 1)
    for (const auto& member : me->m_FamilyData->FamilyMemberList)
      if (member.roleid() != me->ID && member.isonline()) family_.push_back(member);
  engine::SceneObject* root = gameObject();
  const auto click = engine::EventTriggerType::PointerClick;
  for (int t = 0; t < 3; ++t)
    AddEventCallBack(Child(root, std::string("Bg/Left/ToggleGroup/") + kTabs[t]), click,
                     UIPointerCallback([this, t](auto&&...) {
                       CurrentButtonType = t;
                       SwitchPanel(t);
                     }),
                     UIType::Tab);
  AddEventCallBack(Child(root, "Bg/Title/BT_Close"), click, UIPointerCallback([this](auto&&...) { Close(); }),
                   UIType::UICloseButton);
  auto& controllers = NetDataControllerManager::Singleton();
  if (auto* account = controllers.GetModel(NDCType::NDCAccount)) account->AddView("OnGetOtherUserInfo", root);
  if (NDCTeam* team = teamparts::Controller())
    for (const char* view : {"RecOnTeamAddTeammate", "OnTeamRemoveTeammate"}) team->AddView(view, root);
  SwitchPanel(0);
}

void WinInvitePartner::Close() {
  for (Tab& tab : tabs_)
    for (engine::RoutineHandle* slot : {&tab.first, &tab.pull, &tab.build}) {
      StopRoutine(*slot);
      *slot = {};
    }
  _userInforDic.clear();
  friends_.clear();
  family_.clear();
  MainWin::Close();
}

engine::SceneObject* WinInvitePartner::Content(int index) const {
  return index >= 0 && index < 3 ? contents_[static_cast<size_t>(index)].get() : nullptr;
}

void WinInvitePartner::SwitchPanel(int index) {
  for (auto& panel : panels_) Show(panel.get(), false);
  if (index < 0 || index > 2) return;
  Show(panels_[static_cast<size_t>(index)].get(), true);
  Tab& tab = tabs_[static_cast<size_t>(index)];
  if (tab.loaded) {
    StopRoutine(tab.build);
    tab.build = StartRoutine(Build(index));
    return;
  }
  StopRoutine(tab.first);
  tab.first = StartRoutine(FirstLoad(index));
}

engine::Routine WinInvitePartner::FirstLoad(int index) {
  Tab& tab = tabs_[static_cast<size_t>(index)];
  tab.loaded = true;
  Show(loading_.get(), true);
  Spin(loading_.get());
  co_await engine::WaitForSeconds(kFirstLoad);
  Show(loading_.get(), false);
  if (engine::SceneObject* image = Child(loading_.get(), "Title/Image")) engine::DOKill(image);
  StopRoutine(tab.build);
  tab.build = StartRoutine(Build(index));
}

void WinInvitePartner::OnPull(int index) {
  Tab& tab = tabs_[static_cast<size_t>(index)];
  if (tab.pulling || tab.complete) return;
  tab.pulling = true;
  StopRoutine(tab.pull);
  tab.pull = StartRoutine(Pull(index));
}

engine::Routine WinInvitePartner::Pull(int index) {
  Tab& tab = tabs_[static_cast<size_t>(index)];
  engine::SceneObject* content = Content(index);
  engine::SceneObject* indicator = loading_ && content ? engine::Instantiate(loading_.get(), content) : nullptr;
  if (indicator) {
    indicator->SetActive(true);
    Spin(indicator);
  }
  co_await engine::NextFrame{};
  if (indicator) engine::DestroyImmediate(indicator);
  StopRoutine(tab.build);
  tab.build = StartRoutine(Build(index));
  tab.pulling = false;
}

std::vector<int64_t> WinInvitePartner::Candidates(int index) const {
  std::vector<int64_t> ids;
  if (index == BT_Friend_OFF) {
    for (const auto& record : friends_) ids.push_back(record->id);
  } else if (index == BT_FamilyMember_OFF) {
    for (const auto& member : family_) ids.push_back(member.roleid());
  } else if (index == BT_NearbyPlayer_OFF) {
    const auto& characters = CharacterManager::Singleton();
    const int64_t me = teamparts::MyId();
    for (const auto& [id, player] : characters.players)
      if (id > 0 && id != me && player && !characters.delayDeletePlayers.count(id)) ids.push_back(id);
    std::sort(ids.begin(), ids.end());
  }
  return ids;
}

bool WinInvitePartner::HasCell(int index, int64_t id) const {
  for (engine::SceneObject* child : teamparts::Children(Content(index)))
    if (auto* cell = child->GetComponent<WinTeammateInforInInvitePanelSingle>(); cell && cell->candidateId() == id)
      return true;
  return false;
}

void WinInvitePartner::RequestRecord(int64_t id) {
  ++requests_;
  Pb::GetOtherUserInfo request;
  request.set_id(id);
  if (auto* account = NetDataControllerManager::Singleton().GetModel<NDCAccount>()) account->GetOtherUserInfo(request);
}

void WinInvitePartner::CreateCell(int index, int64_t id) {
  engine::SceneObject* content = Content(index);
  if (!content || !template_) return;
  engine::SceneObject* copy = engine::Instantiate(template_.get(), content);
  copy->SetName(std::to_string(id));
  copy->SetActive(true);
  copy->SetLocalPosition(engine::Vector3{});
  copy->SetLocalEulerAngles(engine::Vector3{});
  copy->SetLocalScale(engine::Vector3::one());
  auto* cell = copy->AddComponent<WinTeammateInforInInvitePanelSingle>();
  cell->SetWindow(this);
  if (index == BT_Friend_OFF) {
    for (const auto& record : friends_)
      if (record->id == id) cell->InitFriendsData(record);
  } else if (index == BT_FamilyMember_OFF) {
    for (const auto& member : family_)
      if (member.roleid() == id) cell->InitFamliyMemberData(member);
  } else {
    cell->InitNearbyPlayerData(CharacterManager::Singleton().GetPlayer(id), id);
  }
}

engine::Routine WinInvitePartner::Build(int index) {
  Tab& tab = tabs_[static_cast<size_t>(index)];
  std::vector<int64_t> ids = Candidates(index);
  Qz::Logger::Log(kLogTexts[index] + std::to_string(ids.size()));
  engine::SceneObject* title = titles_[static_cast<size_t>(index)].get();
  if (index != BT_NearbyPlayer_OFF) {
    Show(title, ids.empty());
  } else if (ids.empty()) {
    // The nearby label shows once the scene holds the player alone, and
    // stays for the window's life.
    const auto& characters = CharacterManager::Singleton();
    if (characters.players.count(teamparts::MyId())) Show(title, true);
  }
  if (ids.empty()) co_return;
  std::vector<int64_t> missing;
  for (int64_t id : ids)
    if (!HasCell(index, id)) missing.push_back(id);
  // The first page comes in one frame; the rest three a frame.
  const size_t first = ids.size() < kPage ? missing.size() : std::min(missing.size(), kPage);
  for (size_t i = 0; i < first; ++i) RequestRecord(missing[i]);
  for (size_t i = 0; i < first; ++i) CreateCell(index, missing[i]);
  co_await engine::WaitForSeconds(0.1f);
  int made = 0;
  for (size_t i = first; i < missing.size(); ++i) RequestRecord(missing[i]);
  for (size_t i = first; i < missing.size(); ++i) {
    if (HasCell(index, missing[i])) continue;
    CreateCell(index, missing[i]);
    if (++made % kCellsPerFrame == 0) co_await engine::NextFrame{};
  }
  tab.complete = index != BT_NearbyPlayer_OFF;
  co_await engine::WaitForSeconds(0.1f);
  for (WinTeammateInforInInvitePanelSingle* cell : Cells(index)) cell->CheckLoad();
}

std::vector<WinTeammateInforInInvitePanelSingle*> WinInvitePartner::Cells(int index) const {
  std::vector<WinTeammateInforInInvitePanelSingle*> cells;
  for (engine::SceneObject* child : teamparts::Children(Content(index)))
    if (auto* cell = child->GetComponent<WinTeammateInforInInvitePanelSingle>()) cells.push_back(cell);
  return cells;
}

void WinInvitePartner::OnGetOtherUserInfo(const Pb::GetOtherUserInfo_Response& answer) {
  if (answer.has_user()) _userInforDic.try_emplace(answer.user().roleid(), answer.user());
}

const Pb::UserBaseInfo* WinInvitePartner::GetUserInfor(int64_t id) const {
  auto it = _userInforDic.find(id);
  return it == _userInforDic.end() ? nullptr : &it->second;
}

void WinInvitePartner::MarkTeam(int64_t id, bool inTeam) {
  for (int t = 0; t < 3; ++t)
    for (WinTeammateInforInInvitePanelSingle* cell : Cells(t))
      if (cell->candidateId() == id) cell->Refresh(inTeam);
}

void WinInvitePartner::RecOnTeamAddTeammate(const Pb::Team_MemAdded_Notify& notice) {
  MarkTeam(notice.member().userid(), true);
}

void WinInvitePartner::OnTeamRemoveTeammate(const Pb::Team_MemRemoved_Notify& notice) {
  MarkTeam(notice.userid(), false);
}

// --- WinTeammateInforInInvitePanelSingle ---

void WinTeammateInforInInvitePanelSingle::SetWindow(WinInvitePartner* window) {
  window_ = engine::Ref<WinInvitePartner>(window);
}

WinInvitePartner* WinTeammateInforInInvitePanelSingle::Window() const {
  return window_ ? window_.get() : OpenPartnerWindow();
}

void WinTeammateInforInInvitePanelSingle::Find() {
  engine::SceneObject* root = gameObject();
  invite_ = NodeRef(root, "BT_Invite");
  already_ = NodeRef(invite_.get(), "AlreadyInvite");
  cdImage_ = NodeRef(already_.get(), "LoadingCD");
  haveTeam_ = NodeRef(root, "HaveTeam");
  _isImageLoadDownArray = {false, false};
  RemoveAllEventCallBack(invite_.get(), engine::EventTriggerType::PointerClick);
  AddEventCallBack(invite_.get(), engine::EventTriggerType::PointerClick,
                   UIPointerCallback([this](auto&&...) { ClickInvite(); }), UIType::CommonButton);
}

void WinTeammateInforInInvitePanelSingle::InitFriendsData(std::shared_ptr<Model::Friend> record) {
  kind_ = 1;
  FriendData = std::move(record);
  id_ = FriendData ? FriendData->id : 0;
  Find();
  UpdateData();
}

void WinTeammateInforInInvitePanelSingle::InitFamliyMemberData(const Pb::Family_Member_list_Item& record) {
  kind_ = 2;
  FamilyData = record;
  id_ = record.roleid();
  Find();
  UpdateData();
}

void WinTeammateInforInInvitePanelSingle::InitNearbyPlayerData(Player* player, int64_t id) {
  kind_ = 3;
  PlayerData = engine::Ref<Player>(player);
  id_ = id;
  Find();
  UpdateData();
}

bool WinTeammateInforInInvitePanelSingle::haveTeam() const { return haveTeam_ && haveTeam_->activeSelf(); }

std::string WinTeammateInforInInvitePanelSingle::secondsText() const {
  engine::SceneObject* text = cdImage_ ? cdImage_->GetChild(0) : nullptr;
  return teamparts::LabelOf(text);
}

bool WinTeammateInforInInvitePanelSingle::Fill() {
  WinInvitePartner* window = Window();
  const Pb::UserBaseInfo* record = window ? window->GetUserInfor(id_) : nullptr;
  if (!record) return false;
  engine::SceneObject* root = gameObject();
  const std::string name = kind_ == 1 && FriendData ? FriendData->name : record->nick();
  const int32_t level = kind_ == 1 && FriendData ? FriendData->lv : record->lv();
  SetLabel(Child(root, "PlayerName"), teamparts::Escaped(name));
  SetLabel(Child(root, "PlayerName/Level"), Localization::StrFormat("-400673", level));
  SetLabel(Child(root, "HeadImage/Level"), std::to_string(level));
  SetLabel(Child(root, "SuperPower"), Localization::StrFormat("-400680", record->power()));
  const auto decoration = [&](int key) {
    auto it = record->equipdecorates().find(key);
    return it == record->equipdecorates().end() ? 0 : it->second;
  };
  if (kind_ == 1 && FriendData && FriendData->decorate) {
    const auto& dic = *FriendData->decorate;
    LoadHeadImage(dic.count(5) ? dic.at(5) : 0, dic.count(1) ? dic.at(1) : 0);
  } else if (kind_ == 2) {
    LoadHeadImage(FamilyData.icon(), FamilyData.headframe());
  } else {
    LoadHeadImage(decoration(5), decoration(1));
  }
  return true;
}

void WinTeammateInforInInvitePanelSingle::UpdateData() {
  if (kind_ == 3) {
    PlayerData = engine::Ref<Player>(CharacterManager::Singleton().GetPlayer(id_));
    if (!PlayerData) return;
    if (PlayerData->FollowCaptainID != 0) Show(haveTeam_.get(), true);
  }
  WinInvitePartner* window = Window();
  const Pb::UserBaseInfo* record = window ? window->GetUserInfor(id_) : nullptr;
  if (record && kind_ != 3 && record->teamleaderid() != 0) Show(haveTeam_.get(), true);
  if (!Fill()) {
    StopRoutine(wait_);
    wait_ = StartRoutine(WaitData());
  }
}

engine::Routine WinTeammateInforInInvitePanelSingle::WaitData() {
  // Looks every 0.1 s for as long as the cell lives.
  for (;;) {
    co_await engine::WaitForSeconds(0.1f);
    if (Fill()) co_return;
  }
}

void WinTeammateInforInInvitePanelSingle::CheckLoad() {
  if (!(_isImageLoadDownArray[0] && _isImageLoadDownArray[1])) UpdateData();
}

void WinTeammateInforInInvitePanelSingle::LoadHeadImage(int32_t portrait, int32_t frame) {
  engine::SceneObject* root = gameObject();
  const auto load = [&](int32_t id, const char* path, size_t flag) {
    if (_isImageLoadDownArray[flag]) return;
    _isImageLoadDownArray[flag] = true;
    const auto row = Config::DecorateItem::GetItem(id);
    auto* image = Child(root, path) ? Child(root, path)->GetComponent<engine::Image>() : nullptr;
    if (row && image) ChangeSpriteAsync("prop_icon", row->prop_icon1, image);
  };
  load(frame, "HeadImage/Border", 0);
  load(portrait, "HeadImage/Head", 1);
}

void WinTeammateInforInInvitePanelSingle::Refresh(bool inTeam) { Show(haveTeam_.get(), inTeam); }

void WinTeammateInforInInvitePanelSingle::ClickInvite() {
  if (!CharacterManager::Singleton().myCharacter) return;
  WinInvitePartner* window = Window();
  const Pb::UserBaseInfo* record = window ? window->GetUserInfor(id_) : nullptr;
  int32_t level = 0;
  std::string name;
  if (kind_ == 1 && FriendData) {
    level = FriendData->lv;
    name = FriendData->name;
  } else if (kind_ == 2) {
    level = FamilyData.level();
    name = FamilyData.name();
  } else if (kind_ == 3) {
    PlayerData = engine::Ref<Player>(CharacterManager::Singleton().GetPlayer(id_));
    if (!PlayerData) {
      Qz::Logger::LogError(Qz::Format("距离太远，CharacterManager.Singleton.GetPlayer中取不到‘{0}’玩家",
                                      record ? record->nick() : std::to_string(id_)));
      return;
    }
    level = PlayerData->Level;
    name = PlayerData->nickName;
  }
  const auto& me = Model::User::Me;
  if (me && me->m_TeamInfoData &&
      (level < me->m_TeamInfoData->TeamLevelLimitMin ||
       (me->m_TeamInfoData->TeamLevelLimitMax > 0 && level > me->m_TeamInfoData->TeamLevelLimitMax)))
    return teamparts::Tip(Localization::StrFormat("-400765", teamparts::Escaped(name)), 3);
  if (kind_ == 3 && me && me->m_CampData && me->m_CampData->Campid != PlayerData->CampID) {
    Player* own = CharacterManager::Singleton().myCharacter.get();
    if ((own && own->IsCampTrans()) || PlayerData->IsCampTrans()) return teamparts::Tip("-300248", 3);
  }
  if (!_isClickInvite) {
    _isClickInvite = true;
    Show(already_.get(), true);
    if (auto* image = cdImage_ ? cdImage_->GetComponent<engine::Image>() : nullptr) image->SetFillAmount(kCDTime);
    SetLabel(cdImage_ ? cdImage_->GetChild(0) : nullptr, "11");
    Pb::Team_InviteJoin request;
    request.set_userid(id_);
    if (NDCTeam* team = teamparts::Controller()) team->SendInviteJoinTeam(request);
  }
  StopRoutine(countdown_);
  countdown_ = StartRoutine(RefreshCDTime());
}

engine::Routine WinTeammateInforInInvitePanelSingle::RefreshCDTime() {
  engine::Image* image = cdImage_ ? cdImage_->GetComponent<engine::Image>() : nullptr;
  engine::SceneObject* text = cdImage_ ? cdImage_->GetChild(0) : nullptr;
  for (int n = 1;; ++n) {
    if (kCDTime <= static_cast<float>(n)) {
      if (image) image->SetFillAmount(0);
      SetLabel(text, "");
      _isClickInvite = false;
      Show(already_.get(), false);
      co_return;
    }
    if (image) image->SetFillAmount((kCDTime - static_cast<float>(n)) / kCDTime);
    SetLabel(text, std::to_string(static_cast<int>(kCDTime) - n));
    co_await engine::WaitForSeconds(1);
  }
}

void WinTeammateInforInInvitePanelSingle::OnDisable() {
  StopRoutine(countdown_);
  countdown_ = {};
  WinBase::OnDisable();
}
