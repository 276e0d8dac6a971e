#pragma once
// WinInviteFriend ("social_ui"/"WinInviteFriend"): the carve-diamond
// activity's friend picker. It lists the online friends outside the
// activity's team (none while the activity window is closed) by falling
// favour (an exchange sort: equal favours may change places), one
// SelectedFriend cell each with a Send button. The filter matches a part of
// the name as typed, or, lower-cased, a part of the name's pinyin (without
// the spaces between syllables) or of its initials; back clears it.
//
// Send: while the activity team has no member yet, an OK/Cancel box
// (-300661) asks first, and only OK sends; the invitation
// (DynamicActivity_MillionDiamond_InviteJoinTeam, 240404) goes out once per
// cell, whose Send turns into the sent mark.
//
// Opened with the activity window's Model::CarveDiamondActivity: the team
// count the Send reads is the one last reported, not a copy of the opening.
//
// Threads: main thread only.

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "ui/windows/MainWin.h"

namespace Model {
class CarveDiamondActivity;
class Friend;
}
namespace Pb {
class Friend_FavorChanged_Notify;
}

class SelectedFriend : public MainWin {
 public:
  static constexpr const char* kClassName = "SelectedFriend";
  std::shared_ptr<Model::Friend> friend_;
  std::vector<std::function<void(SelectedFriend*)>> OnSend;
  void RecFriendFavorChanged(const Pb::Friend_FavorChanged_Notify& notice);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};

class WinInviteFriend : public MainWin {
 public:
  static constexpr const char* kClassName = "WinInviteFriend";
  static constexpr const char* kNoFriendText = "-300153";
  static constexpr const char* kNoMatchText = "-300151";
  static constexpr const char* kEmptyTeamText = "-300661";

  static void Register();
  using FriendList = std::vector<std::shared_ptr<Model::Friend>>;
  static FriendList RankByFavor(const FriendList& friends);
  // Whether a name matches a typed filter.
  static bool Matches(const std::string& name, const std::string& typed);

  void OnInit(std::any param) override;
  void Initialize();
  void CreateFriendItem(std::shared_ptr<Model::Friend> friend_);
  void OnSend(SelectedFriend* cell);
  void OnInput(const std::string& text);
  void SelectFriend(const std::string& text);
  void OnBack();
  void ShowAllFriend();
  void ShowThisFriend(const std::string& name);

  std::shared_ptr<Model::CarveDiamondActivity> activity;
  std::vector<engine::Ref<SelectedFriend>> selectedFriends;
  engine::Ref<engine::SceneObject> list, cellTemplate, tip, input, back;

 protected:
  void Start() override;

 private:
  void Invite(const engine::Ref<SelectedFriend>& cell);
  void SetTip(const char* textId);
};
