#pragma once
// WinSocialPanel: the player action menu ("userinfo_ui"/"UserSocialInfor").
// Opened with a scene character (a tapped player on the map) or with a role
// id (from a list); it asks for the player's details (10306) and, on the
// first details answer, shows the card (head, name, likes, title, power)
// and the actions that fit the relation: friend, black list, family,
// team (by the user's captain against mine; none in review mode) and, with
// a scene character only, riding, the air-drop seize, the escort robbery
// and the spar and forced fight (or the family battle while it runs).
//
// The menu does not tell its own answers from other windows': after the
// first fill, the next details answer (See details asks again) opens the
// full information window and closes the menu. An answer without its player
// is logged and changes nothing.
//
// Actions send through the controller that owns them; the family join and
// battle go by named call to the family controller found by its kind
// ("SendFamilyJoinRequest" with the family id, "SendFamilyBattleFight" with
// the role id). The escort robbery makes the robbing prompt's own checks and
// request (CampTransRobbery::TryRob).
//
// Threads: main thread only.

#include <any>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "protocol/common/account.pb.h"
#include "ui/windows/MainWin.h"

class Player;
class PlayerIcon;

class WinSocialPanel : public MainWin {
 public:
  static constexpr const char* kClassName = "WinSocialPanel";

  static void Register();

  void OnInit(std::any param) override;
  void OnGetOtherUserInfo(const Pb::GetOtherUserInfo_Response& answer);
  void InitPlayerInfor();
  void SetFriendButton();
  void SetBlackListButton();
  void SetFamilyButton();
  void SetTeamButton();
  void SetRideButton();
  void SetAirDropButton();
  void SetRobberyButton();

  void ClickSeeDetail();
  void ClickAddFriend();
  void ClickRemoveFriend();
  void ClickSendMessage();
  void ClickJionBlackList();
  void ClickRemoveBlackList();
  void ClickInviteJionFamily();
  void ClickApplyJionFamily();
  void ClickInviteRide();
  void ClickApplicationRide();
  void ClickApplyJoinTeam();
  void ClickInviteJoinTeam();
  void ClickKickTeam();
  void ClickLeaveTeam();
  void ClickStudy();
  void ClickForcePK();
  void ClickSeizer();
  void ClickRobbery();
  void OnClickFamilyBattle();
  void OnClick();

  engine::Ref<Player> _playerData;
  bool fromMap = false;
  int64_t _playerID = 0;
  std::optional<Pb::GetOtherUserInfo_Response> _playerInfor;
  bool _isCanOpenWinUserInfo = false;
  engine::Ref<engine::SceneObject> userInfor, buttonGroup;
  engine::Ref<PlayerIcon> playerIcon;

  engine::SceneObject* Button(const char* name) const;
  bool Shows(const char* name) const;

 protected:
  void Awake() override;
  void Start() override;

 private:
  void AskDetails();
  void ShowButton(const char* name, bool on);
  const Pb::UserBaseInfo* User() const;
};
