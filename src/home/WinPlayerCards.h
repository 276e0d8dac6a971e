#pragma once
// The two small cards of another player.
//
// WinOtherInfo ("chat_ui"/"other_info", opened by chat with the player's
// Pb::UserBaseInfo): head, name, level and family, and six buttons (full
// information, add friend, private chat, black list, team invitation,
// family invitation). Every press closes the card, but a team invitation
// without a team of one's own, which tips "90101" and sends nothing.
//
// WinPlayerInfo (the friend card, opened with [kind, record]: 1 and 3 a
// Model::Friend, 2 a Pb::ChatUserInfo, 4 a Model::FriendApplyReq, 5 a
// Pb::UserBaseInfo): head, camp badge, name and level, and its buttons kept
// in step with the friend notices while it is open, whichever player they
// name. Every information answer that reaches it opens the information
// window with the answer's player.
//
// The friend sends go through FriendSends (below); the team invitation
// through the team controller, the information request through the account
// controller.
//
// Threads: main thread only.

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "protocol/common/user_base_info.pb.h"
#include "ui/windows/MainWin.h"

namespace Pb {
class ChatUserInfo;
class GetOtherUserInfo_Response;
class Friend_BeAdded_Notify;
class Friend_BeRemoved_Notify;
class Friend_BlackListRemoved_Notify;
class Friend_AddBlackList_Response;
}
namespace Model {
class Friend;
class FriendApplyReq;
}

// The friend controller's four sends the cards make, by the name of the
// social controller's operation, with the other player's role id. Without
// a social controller (no game session) nothing is sent.
namespace FriendSends {
inline constexpr const char* kApplyAdd = "Friend_ApplyAdd";              // 140001
inline constexpr const char* kRemove = "Friend_Remove";                  // 140007
inline constexpr const char* kAddBlackList = "Friend_AddBlackList";      // 140009
inline constexpr const char* kRemoveBlackList = "Friend_RemoveBlackList";  // 140010
void Send(std::string_view name, int64_t id);
}  // namespace FriendSends

class WinOtherInfo : public MainWin {
 public:
  static constexpr const char* kClassName = "WinOtherInfo";
  std::optional<Pb::UserBaseInfo> pb_user;
  engine::Ref<engine::SceneObject> bg, name_text, head_icon, head_icon_bg, icon_level_text, level_text, jz_name_text,
      btns_list;
  // look_info, add_friend, private_chat, add_black_list, invite_team,
  // invite_family.
  std::vector<engine::Ref<engine::SceneObject>> btns;

  void OnInit(std::any param) override;
  void ShowMenuBtns();
  void InitData();
  void OnButton(engine::SceneObject* pressed);

 protected:
  void Start() override;
};

class WinPlayerInfo : public MainWin {
 public:
  static constexpr const char* kClassName = "WinPlayerInfo";
  enum FriendType : int { Friend = 1, Stranger = 2, BlackList = 3, Apply = 4, Searched = 5, NotDefine = 6 };

  int friendType = NotDefine;
  std::shared_ptr<Model::Friend> friend_;
  std::shared_ptr<Pb::ChatUserInfo> chatUserInfo;
  std::shared_ptr<Model::FriendApplyReq> friendApplyReq;
  std::optional<Pb::UserBaseInfo> userBaseInfo;
  int64_t id = 0;
  engine::Ref<engine::SceneObject> Mask, icon, headBox, campicon, headLevel, friendName, lv, guild, chakanxinxi,
      addFriend, delectFriend, chat, addBlackList, removeBlackList;

  void OnInit(std::any param) override;
  void UpdateButtonGroup(int64_t shown);
  void SetHeadIcon(int32_t picture, int32_t frame);
  void SetCampIcon(int32_t camp);

  void OnChakanxinxi();
  void OnAddFriend();
  void OnDelectFriend();
  void OnChat();
  void OnAddBlackList();
  void OnRemoveBlackList();
  void OnClose();

  // The views of the account and social controllers; none asks which
  // player the message is about.
  void OnGetOtherUserInfo(const Pb::GetOtherUserInfo_Response& answer);
  void RecFriend_BeAdded_Notify(const Pb::Friend_BeAdded_Notify& notice);
  void RecFriend_BeRemoved_Notify(const Pb::Friend_BeRemoved_Notify& notice);
  void RecFriend_BlackListRemoved_Notify(const Pb::Friend_BlackListRemoved_Notify& notice);
  void RecFriend_AddBlackList_Response(const Pb::Friend_AddBlackList_Response& answer);
  void RecFriend_ApplyAdd_Response();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Fill(const std::string& name, int32_t level, const std::map<int32_t, int32_t>& decorations, int32_t camp);
  void ShowFriendButtons(bool isFriend);
  void ShowBlackButtons(bool black);
};
