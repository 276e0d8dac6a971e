#include "social/friends/WinSocialPanel.h"

#include <cmath>

#include "actors/CharacterManager.h"
#include "actors/Player.h"
#include "actors/RideMount.h"
#include "boot/sdk/SDKInterface.h"
#include "engine/core/AnyParam.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "home/WinHome.h"
#include "model/Camp.h"
#include "model/Family.h"
#include "model/Friend.h"
#include "model/Team.h"
#include "model/User.h"
#include "net/NetDataController.h"
#include "net/NetDataControllerManager.h"
#include "protocol/activity/NDCActivity.h"
#include "protocol/common/NDCAccount.h"
#include "protocol/common/NDCMounts.h"
#include "protocol/common/mount.pb.h"
#include "protocol/family/NDCFamily.h"
#include "protocol/social/NDCSocial.h"
#include "protocol/social/NDCTeam.h"
#include "protocol/social/friend.pb.h"
#include "protocol/social/team_requests.pb.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "qz/Tools.h"
#include "tables/AppearanceTables.h"
#include "tables/BattleTables.h"
#include "tables/MountTables.h"
#include "ui/controls/CommonControls.h"
#include "ui/localization/Localization.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "world/CampTransRobbery.h"

#include "social/mail/SocialUi.h"
#include "ui/windows/WindowFiles.h"

namespace {

using namespace SocialUi;
using templateparts::Tip;



int64_t MyCaptain() {
  return Model::User::Me && Model::User::Me->m_TeamInfoData ? Model::User::Me->m_TeamInfoData->CaptainID : 0;
}

int32_t MyTeam() {
  return Model::User::Me && Model::User::Me->m_TeamInfoData ? Model::User::Me->m_TeamInfoData->TeamID : 0;
}

Model::UserCampData* MyCamp() {
  return Model::User::Me && Model::User::Me->m_CampData ? Model::User::Me->m_CampData.get() : nullptr;
}

Player* Me() { return CharacterManager::Singleton().myCharacter.get(); }

int Seats(const Player& rider) {
  const RideMount* mount = rider.m_RideMount.get();
  return mount && mount->MountConfig ? mount->MountConfig->clothes : 0;
}

// A named call to a controller found by its kind; a kind without a
// controller answers nothing.
template <class T>
void CallController(NDCType type, const engine::MessageKey<T>& call, std::any argument) {
  if (NetDataController* controller = NetDataControllerManager::Singleton().GetModel(type))
    controller->gameObject()->SendMessage(call.name, std::move(argument));
}

}  // namespace

void WinSocialPanel::Register() {
  engine::ComponentRegistry::Register<WinSocialPanel>(kClassName);
}

void WinSocialPanel::OnInit(std::any param) {
  if (auto* player = engine::ParamCast<engine::Ref<Player>>(&param)) {
    _playerData = *player;
    fromMap = true;
    if (Player* p = player->get()) _playerID = p->id;
  } else if (auto* id = engine::ParamCast<int64_t>(&param)) {
    _playerID = *id;
  }
}

engine::SceneObject* WinSocialPanel::Button(const char* name) const {
  return buttonGroup ? buttonGroup->Find(name) : nullptr;
}

bool WinSocialPanel::Shows(const char* name) const {
  engine::SceneObject* button = Button(name);
  return button && button->activeSelf();
}

void WinSocialPanel::ShowButton(const char* name, bool on) {
  if (engine::SceneObject* button = Button(name)) button->SetActive(on);
}

const Pb::UserBaseInfo* WinSocialPanel::User() const {
  return _playerInfor && _playerInfor->has_user() ? &_playerInfor->user() : nullptr;
}

void WinSocialPanel::Awake() {
  MainWin::Awake();
  Receive(NDCAccount::kOnGetOtherUserInfo, &WinSocialPanel::OnGetOtherUserInfo);
  engine::SceneObject* root = gameObject();
  userInfor = engine::Ref<engine::SceneObject>(root->Find("BG/UserInfor"));
  buttonGroup = engine::Ref<engine::SceneObject>(root->Find("BG/ButtonGroup"));
  if (userInfor) userInfor->SetActive(false);
  if (engine::SceneObject* head = userInfor ? userInfor->Find("head_icon") : nullptr)
    playerIcon = engine::Ref<PlayerIcon>(head->AddComponent<PlayerIcon>());
  const engine::Ref<WinSocialPanel> self(this);
  AddEventCallBack(root, engine::EventTriggerType::PointerClick,
                   UIPointerCallback(self, [this](engine::PointerEventData&) { OnClick(); }), UIType::Other);
}

void WinSocialPanel::AskDetails() {
  if (auto* account = NetDataControllerManager::Singleton().GetModel<NDCAccount>()) {
    Pb::GetOtherUserInfo ask;
    ask.set_id(_playerID);
    account->GetOtherUserInfo(ask);
  }
}

void WinSocialPanel::Start() {
  MainWin::Start();
  if (auto* account = NetDataControllerManager::Singleton().GetModel(NDCType::NDCAccount))
    account->AddView(NDCAccount::kOnGetOtherUserInfo, gameObject());
  AskDetails();
  using Click = void (WinSocialPanel::*)();
  struct Line {
    const char* name;
    Click click;
    UIType kind;
  };
  const Line lines[] = {
      {"BT_SeeDetail", &WinSocialPanel::ClickSeeDetail, UIType::UIOpenButton},
      {"BT_AddFriend", &WinSocialPanel::ClickAddFriend, UIType::CommonButton},
      {"BT_RemoveFriend", &WinSocialPanel::ClickRemoveFriend, UIType::CommonButton},
      {"BT_SendMessage", &WinSocialPanel::ClickSendMessage, UIType::UIOpenButton},
      {"BT_JionBlackList", &WinSocialPanel::ClickJionBlackList, UIType::CommonButton},
      {"BT_RemoveBlackList", &WinSocialPanel::ClickRemoveBlackList, UIType::CommonButton},
      {"BT_InviteJionFamily", &WinSocialPanel::ClickInviteJionFamily, UIType::CommonButton},
      {"BT_ApplyJionFamily", &WinSocialPanel::ClickApplyJionFamily, UIType::CommonButton},
      {"BT_InviteRide", &WinSocialPanel::ClickInviteRide, UIType::CommonButton},
      {"BT_ApplicationRide", &WinSocialPanel::ClickApplicationRide, UIType::CommonButton},
      {"BT_ApplyJoinTeam", &WinSocialPanel::ClickApplyJoinTeam, UIType::CommonButton},
      {"BT_InviteJoinTeam", &WinSocialPanel::ClickInviteJoinTeam, UIType::CommonButton},
      {"BT_KickTeam", &WinSocialPanel::ClickKickTeam, UIType::CommonButton},
      {"BT_LeaveTeam", &WinSocialPanel::ClickLeaveTeam, UIType::CommonButton},
      {"BT_Study", &WinSocialPanel::ClickStudy, UIType::CommonButton},
      {"BT_ForcePK", &WinSocialPanel::ClickForcePK, UIType::CommonButton},
      {"BT_Seizer", &WinSocialPanel::ClickSeizer, UIType::CommonButton},
      {"BT_Robbery", &WinSocialPanel::ClickRobbery, UIType::CommonButton},
  };
  const engine::Ref<WinSocialPanel> self(this);
  for (const Line& line : lines)
    if (engine::SceneObject* button = Button(line.name)) {
      const Click click = line.click;
      AddEventCallBack(button, engine::EventTriggerType::PointerClick,
                       UIPointerCallback(self, [this, click](engine::PointerEventData&) { (this->*click)(); }),
                       line.kind);
    }
  // The family battle's button takes its own click, with no click sound.
  if (engine::SceneObject* fight = Button("BT_FamilyBattle"))
    if (auto* button = fight->GetComponent<engine::Button>())
      button->onClick.AddListener(this, &WinSocialPanel::OnClickFamilyBattle);
}

void WinSocialPanel::OnGetOtherUserInfo(const Pb::GetOtherUserInfo_Response& answer) {
  // Every details answer reaches every view, whoever asked, and the menu
  // takes each one as its own. One without its player names nobody: before
  // the first fill the menu keeps waiting.
  // Guard: after the first fill such an answer would open the information
  // window on a zeroed record, a nameless player 0 who does not exist.
  if (!answer.has_user()) {
    Qz::Logger::LogWarning("WinSocialPanel.OnGetOtherUserInfo: answer without its player, ignored");
    return;
  }
  if (_isCanOpenWinUserInfo) {
    if (auto* manager = WindowManager::Instance().get())
      manager->CreateWindow(BundlePath::userinfo_ui, MainWinFile::UserInfo, "WinUserInfo")
          ->SetParam(std::any(answer.user()))
          .SetShowCoverBack(true)
          .Open();
    Close();
    return;
  }
  _playerInfor = answer;
  SetFriendButton();
  SetBlackListButton();
  SetFamilyButton();
  SetTeamButton();
  InitPlayerInfor();
  if (fromMap && _playerData) {
    SetRideButton();
    SetAirDropButton();
    SetRobberyButton();
    Player* me = Me();
    Player* p = _playerData.get();
    const bool familyBattle = NDCActivity::GuildBattleOpen && me && me->IsInFamilyBattle() && p->IsInFamilyBattle() &&
                              me->FamilyID != p->FamilyID && Qz::Tools::ServerTime() >= p->FamilyBattleCDEnd;
    ShowButton("BT_FamilyBattle", familyBattle);
    ShowButton("BT_Study", !familyBattle);
    ShowButton("BT_ForcePK", !familyBattle);
  } else {
    for (const char* name : {"BT_Seizer", "BT_InviteRide", "BT_ApplicationRide", "BT_Robbery", "BT_Study", "BT_ForcePK",
                             "BT_FamilyBattle"})
      ShowButton(name, false);
  }
  for (const char* name : {"BT_SeeDetail", "BT_AddFriend", "BT_SendMessage"}) ShowButton(name, true);
}

void WinSocialPanel::InitPlayerInfor() {
  const Pb::UserBaseInfo* user = User();
  if (!user) return;
  auto slot = [&](int32_t key) {
    auto it = user->equipdecorates().find(key);
    return it == user->equipdecorates().end() ? 0 : it->second;
  };
  // The card shows before its head is drawn: the head loads its pictures
  // on itself, which an object still hidden cannot do.
  if (userInfor) userInfor->SetActive(true);
  if (PlayerIcon* icon = playerIcon.get())
    if (slot(PlayerIcon::kBorderDecorate) != 0 && slot(PlayerIcon::kIconDecorate) != 0)
      icon->SetPlayer(slot(PlayerIcon::kBorderDecorate), slot(PlayerIcon::kIconDecorate), user->lv(),
                      user->has_campinfo() ? user->campinfo().id() : 0);
  auto write = [this](const char* path, const std::string& words) {
    if (engine::SceneObject* node = userInfor ? userInfor->Find(path) : nullptr)
      if (auto* label = node->GetComponent<engine::Text>()) label->SetText(words);
  };
  write("NameText", engine::RichText::Escape(user->nick()));
  write("DianzanText", Qz::Format("{0}：0", Lang("-100126")));
  auto title = Config::Title::GetItem(user->title());
  write("Epithet/Text", title ? Lang(title->Title_name) : Lang("-1005459"));
  write("SuperPower/Text", std::to_string(user->power()));
  _isCanOpenWinUserInfo = true;
  if (buttonGroup) buttonGroup->SetActive(true);
}

void WinSocialPanel::SetFriendButton() {
  const Model::FriendsData* data = Relations();
  const bool isFriend = data && data->IsFriend(_playerID);
  ShowButton("BT_RemoveFriend", isFriend);
  ShowButton("BT_JionBlackList", isFriend);
}

void WinSocialPanel::SetBlackListButton() {
  const Model::FriendsData* data = Relations();
  ShowButton("BT_RemoveBlackList", data && data->IsBlackList(_playerID) && !data->IsFriend(_playerID));
}

void WinSocialPanel::SetFamilyButton() {
  const Pb::UserBaseInfo* user = User();
  const int64_t mine = Model::User::Me && Model::User::Me->m_FamilyData ? Model::User::Me->m_FamilyData->FamilyID : 0;
  ShowButton("BT_InviteJionFamily", false);
  ShowButton("BT_ApplyJionFamily", mine == 0 && user && user->familyid() != 0);
}

void WinSocialPanel::SetTeamButton() {
  const Pb::UserBaseInfo* user = User();
  bool invite = false, apply = false, kick = false, leave = false;
  if (user && !SDKInterface::IsBanShuReview()) {
    const int64_t leader = user->teamleaderid(), captain = MyCaptain();
    if (leader == 0) invite = true;
    else if (leader != captain) invite = apply = true;
    else if (user->roleid() != captain) kick = true;
    else leave = true;
  }
  ShowButton("BT_InviteJoinTeam", invite);
  ShowButton("BT_ApplyJoinTeam", apply);
  ShowButton("BT_KickTeam", kick);
  ShowButton("BT_LeaveTeam", leave);
}

void WinSocialPanel::SetRideButton() {
  Player* p = _playerData.get();
  const bool rides = p && p->IsRideMount();
  ShowButton("BT_ApplicationRide", rides);
  ShowButton("BT_InviteRide", !rides);
}

void WinSocialPanel::SetAirDropButton() {
  Player* p = _playerData.get();
  ShowButton("BT_Seizer", p && !p->MapAirDropItemDic.empty());
}

void WinSocialPanel::SetRobberyButton() {
  Player* p = _playerData.get();
  const Model::UserCampData* camp = MyCamp();
  const bool mineFree = camp && (!camp->CampTransportData || camp->CampTransportData->TransId <= 0);
  ShowButton("BT_Robbery", p && p->CampID != 0 && mineFree && p->IsCampTrans());
}

// --- Actions ---

void WinSocialPanel::OnClick() { Close(); }

void WinSocialPanel::ClickSeeDetail() {
  if (_playerID == MyId()) {
    if (auto* manager = WindowManager::Instance().get())
      manager->CreateWindow(BundlePath::userinfo_ui, MainWinFile::UserInfo, "WinUserInfo")->SetShowCoverBack(true).Open();
    return;
  }
  AskDetails();
}

void WinSocialPanel::ClickAddFriend() {
  Pb::Friend_ApplyAdd request;
  request.set_recvid(_playerID);
  if (NDCSocial* social = NDCSocial::Instance()) social->Friend_ApplyAdd(request);
  Close();
}

void WinSocialPanel::ClickRemoveFriend() {
  Pb::Friend_Remove request;
  request.set_id(_playerID);
  if (NDCSocial* social = NDCSocial::Instance()) social->Friend_Remove(request);
  Close();
}

void WinSocialPanel::ClickSendMessage() {
  if (_playerID == MyId()) {
    Tip("-400686", 3);
    return;
  }
  if (WindowManager* manager = WindowManager::Instance().get())
    manager->CreateWindow(BundlePath::social_ui, MainWinFile::WinSocial, "WinSocial")
        ->SetShowCoverBack(true)
        .SetParam(std::any(std::vector<std::any>{int32_t{0}, _playerID}))
        .Open();
  Close();
}

void WinSocialPanel::ClickJionBlackList() {
  Pb::Friend_AddBlackList request;
  request.set_id(_playerID);
  if (NDCSocial* social = NDCSocial::Instance()) social->Friend_AddBlackList(request);
  Close();
}

void WinSocialPanel::ClickRemoveBlackList() {
  Pb::Friend_RemoveBlackList request;
  request.set_id(_playerID);
  if (NDCSocial* social = NDCSocial::Instance()) social->Friend_RemoveBlackList(request);
  Close();
}

void WinSocialPanel::ClickInviteJionFamily() {
  Tip("-300396", 3);
  Close();
}

void WinSocialPanel::ClickApplyJionFamily() {
  if (const Pb::UserBaseInfo* user = User())
    CallController(NDCType::NDCFamily, NDCFamily::kSendFamilyJoinRequest, user->familyid());
  Close();
}

void WinSocialPanel::ClickInviteRide() {
  Player* p = _playerData.get();
  Player* me = Me();
  if (!p) return;
  if (p->IsRideMount()) return Tip("-300251", 2);
  if (!me || !me->IsRideMount()) return Tip("-300252", 2);
  if (!me->m_RideMount) return;
  const int seats = Seats(*me);
  if (seats < 2) return Tip("-300253", 2);
  if (me->m_RideMount->PassengersCount() >= seats) return Tip("-300254", 2);
  Pb::InviteRideMount request;
  request.set_beinviteuserid(_playerID);
  if (auto* mounts = NetDataControllerManager::Singleton().GetModel<NDCMounts>()) mounts->SendMountInviteRide(request);
  Close();
}

void WinSocialPanel::ClickApplicationRide() {
  Player* p = _playerData.get();
  Player* me = Me();
  if (!p) return;
  if (me && me->IsRideMount()) return Tip("-300258", 2);
  if (!p->IsRideMount()) return Tip("-300259", 2);
  if (!p->m_RideMount) return;
  const int seats = Seats(*p);
  if (seats < 2) return Tip("-300260", 2);
  if (p->m_RideMount->PassengersCount() >= seats) return Tip("-300254", 2);
  Pb::ApplyRideMount request;
  request.set_beapplyuserid(_playerID);
  if (auto* mounts = NetDataControllerManager::Singleton().GetModel<NDCMounts>()) mounts->SendMountApplyRide(request);
  Close();
}

void WinSocialPanel::ClickApplyJoinTeam() {
  if (MyTeam() == 0) {
    Player* me = Me();
    if (!me) return;
    Player* p = _playerData.get();
    const Model::UserCampData* camp = MyCamp();
    if (p && camp && camp->Campid != p->CampID && (me->IsCampTrans() || p->IsCampTrans())) return Tip("-300248", 3);
  }
  Pb::Team_ApplyJoin request;
  request.set_userid(_playerID);
  if (auto* team = NetDataControllerManager::Singleton().GetModel<NDCTeam>()) team->SendApplyJoinTeam(request);
  Close();
}

void WinSocialPanel::ClickInviteJoinTeam() {
  Player* me = Me();
  if (!me) return;
  const Model::UserCampData* camp = MyCamp();
  const Pb::UserBaseInfo* user = User();
  Player* p = _playerData.get();
  if (camp && user && user->has_campinfo() && p && camp->Campid != user->campinfo().id() &&
      (me->IsCampTrans() || p->IsCampTrans()))
    return Tip("-300248", 3);
  Pb::Team_InviteJoin request;
  request.set_userid(_playerID);
  if (auto* team = NetDataControllerManager::Singleton().GetModel<NDCTeam>()) team->SendInviteJoinTeam(request);
  Close();
}

void WinSocialPanel::ClickKickTeam() {
  // Shown for a member of my team even when I do not lead it: then nothing
  // is sent.
  if (MyId() == MyCaptain()) {
    Pb::Team_Kick request;
    request.set_userid(_playerID);
    if (auto* team = NetDataControllerManager::Singleton().GetModel<NDCTeam>()) team->SendKickTeammate(request);
  }
  Close();
}

void WinSocialPanel::ClickLeaveTeam() {
  if (MyId() != MyCaptain())
    if (auto* team = NetDataControllerManager::Singleton().GetModel<NDCTeam>()) team->SendTeammateLeaveTeam();
  Close();
}

void WinSocialPanel::ClickStudy() {
  const Pb::UserBaseInfo* user = User();
  if (!user || !NDCSocial::ClickStudy(*user)) return;
  Close();
}

void WinSocialPanel::ClickForcePK() {
  const Pb::UserBaseInfo* user = User();
  if (!user || !NDCSocial::ClickForcePK(*user)) return;
  Close();
}

void WinSocialPanel::ClickSeizer() {
  NDCSocial::TryRob(_playerID, true);
  Close();
}

void WinSocialPanel::ClickRobbery() {
  // The same checks and request as the robbing prompt's button.
  Player* p = _playerData.get();
  if (!p || !CampTransRobbery::TryRob(*p)) return;
  Close();
}

void WinSocialPanel::OnClickFamilyBattle() {
  CallController(NDCType::NDCFamily, NDCFamily::kSendFamilyBattleFight, _playerID);
}
