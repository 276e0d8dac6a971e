#pragma once
// WinSocial: the social window ("social_ui"/"WinSocial"). The left side has
// two pages chosen by two toggles: the friends page (friends, strangers and
// the black list in collapsible sections, and the invitation section) and
// the mailbox (SocialMailbox). The right side shows one panel at a time: the
// private chat with the chosen player, the chosen mail, the invitation page
// or the empty-page tip. The invitation page's behaviour is a component
// added by class name (kInvitePageClass) to the window's root when it is
// registered; the window opens it with the named call kOpenInviteMessage.
//
// Opening: no parameter, or [page, partner id(, invitation sub-page)];
// page 0 the friends page (the partner's chat, or the first friend's), 1 the
// mailbox, 2 no page until a toggle. Each page is built by its first toggle.
// The panel slides in from 800 units above; the exit button slides it away
// and closes half a second later, bringing the HUD back unless a boss map or
// the new-handbook presentation is showing.
//
// Red points: unread mails on the mail toggle, new private messages on the
// friends toggle and each section, applications on the application button;
// counts show as the number up to 100 and "99+" beyond.
//
// Friends page: friends with new messages first (map order), then online
// before offline, each by falling favour (an exchange sort, so equal
// favours may change places). Private chat: at most 60 characters (UTF-16
// units), never to a black-listed player; opening a conversation with
// offline messages sends one seen notice. The details of a player in none of
// the lists are asked for (10306); any details answer about a player in none
// of the lists makes a stranger cell, unless the player action menu is open
// (the answer is then the menu's).
//
// Threads: main thread only.

#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/MessageKey.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "ui/windows/MainWin.h"

namespace engine {
class InputField;
}
namespace Model {
class Friend;
template <class K, class V>
class Dictionary;
using FriendDic = Dictionary<int64_t, std::shared_ptr<Friend>>;
}  // namespace Model
namespace Pb {
class ChatResponse;
class GetOtherUserInfo_Response;
class Friend_BeAdded_Notify;
class Friend_BeRemoved_Notify;
class Friend_Online_Notify;
class Friend_Offline_Notify;
class Friend_DataChanged_Notify;
class Friend_BlackListRemoved_Notify;
class Friend_AddBlackList_Response;
class Friend_FavorChanged_Notify;
class Mail_Read_Response;
class Mail_TakeAttach_Response;
class Mail_TakeAttachMultiple_Response;
class Mail_Delete_Response;
class Mail_DeleteMultiple_Response;
class Mail_Received_Notify;
}  // namespace Pb

class FriendItem;
class SocialMailbox;
class WinEmojiPanle;

class WinSocial : public MainWin {
 public:
  // The named calls it answers, each with the type it carries.
  static constexpr engine::MessageKey<int64_t> kOnJumpChat{"OnJumpChat"};
  static constexpr const char* kClassName = "WinSocial";
  enum class Menue_Page : int32_t { Friend = 0, Email = 1, Non = 2 };
  enum class Btn_type : int32_t {
    exit = 0, DeleteReadBtn = 1, OnekeycollectionBtn = 2, OnekeydeletionBtn = 3, receiveBtn = 4, deleteBtn = 5,
    COUNT = 6
  };
  // Model::FriendType's kinds of list.
  enum class FriendType : int32_t { Friend = 1, Stranger = 2, BlackList = 3 };

  static constexpr int Max_Message = 60;
  static constexpr float kSlide = 800;
  static constexpr float kSlideSeconds = 1;
  static constexpr float kCloseDelay = 0.5f;
  static constexpr float kTipSeconds = 2;
  static constexpr const char* kNoFriendText = "-300177";
  static constexpr const char* kNoMailText = "-300176";
  static constexpr const char* kEmptyText = "-300172";
  static constexpr const char* kTooLongText = "-300173";
  static constexpr const char* kBlackListedText = "-300174";
  static constexpr const char* kPartnerText = "-300175";
  static constexpr const char* kRuleText = "-1004311";

  static constexpr const char* kInvitePageClass = "WinSocialInvite";
  static constexpr const char* kOpenInviteMessage = "OnInvite";

  static void Register();

  WinSocial();
  ~WinSocial() override;

  void OnInit(std::any param) override;
  void Close() override;
  void OnJumpChat(int64_t chatID);
  void ShowMenuUI(engine::SceneObject* clicked);
  void OnClick(Btn_type type);
  void OnFriendToggle();
  void OnEmailToggle();
  void ShowInit();
  bool EmailCountRPP();
  bool NotReadMSGRPP();
  bool GoodFriendTipRPP();
  bool StrangerTipRPP();
  bool BlackListTipRPP();
  bool ApplyListRPP();
  void OpenRuleDic();
  void OnAddFriend();
  void OnApplyList();

  // --- Friends page and private chat ---
  void InitFriend();
  void OnGoodFriendTip();
  void OnStrangerTip();
  void OnBlackListTip();
  // The invitation page takes the right side: the three sections close
  // (arrows to 0, the invitation header's to 90) and the layout refreshes.
  void OpenInvitePage();
  bool InvitePageShown() const;
  using FriendList = std::vector<std::shared_ptr<Model::Friend>>;
  static FriendList RankFriendByMSG(const Model::FriendDic& friendDic);
  static void RankByFavor(FriendList& friends);
  FriendItem* CreateFriendCell(engine::SceneObject* parent, std::shared_ptr<Model::Friend> friend_, FriendType type);
  void UpdateFriendTip();
  void UpdateChatPanel(FriendItem* friendItem);
  void ShowChatMSG(FriendItem* friendItem);
  void CreatDialogCell(const Pb::ChatResponse& message);
  void CreateNewMyChatMessage(const Pb::ChatResponse& message);
  void CreateNewFriendChatMessage(const Pb::ChatResponse& message);
  void ClearDialogMessage();
  void OnSend();
  void OnEmojiIcon();
  void OnSendSmallEmoji(const std::string& emojiName);
  void OnSendBigEmoji(const std::string& emojiName);
  void OnClickThis(engine::SceneObject* selected);
  // The voice button has no action.
  void OnVoice() {}

  // --- Views ---
  void RevChatMsgRequest(const Pb::ChatResponse& message);
  void RecFriend_BeAdded_Notify(const Pb::Friend_BeAdded_Notify& notice);
  void RecFriend_BeRemoved_Notify(const Pb::Friend_BeRemoved_Notify& notice);
  void RecFriend_Online_Notify(const Pb::Friend_Online_Notify& notice);
  void RecFriend_Offline_Notify(const Pb::Friend_Offline_Notify& notice);
  void RecFriend_DataChanged_Notify(const Pb::Friend_DataChanged_Notify& notice);
  void RecFriend_BlackListRemoved_Notify(const Pb::Friend_BlackListRemoved_Notify& notice);
  void RecFriend_AddBlackList_Response(const Pb::Friend_AddBlackList_Response& answer);
  void RecFriendFavorChanged(const Pb::Friend_FavorChanged_Notify& notice);
  void OnGetOtherUserInfo(const Pb::GetOtherUserInfo_Response& answer);
  void RecMailRead(const Pb::Mail_Read_Response& answer);
  void RecMailTakeAttach(const Pb::Mail_TakeAttach_Response& answer);
  void RecMailDelete(const Pb::Mail_Delete_Response& answer);
  void RecMailReceived(const Pb::Mail_Received_Notify& notice);
  void RecMailDeleteMultiple(const Pb::Mail_DeleteMultiple_Response& answer);
  void RecMailTakeAttachMultiple(const Pb::Mail_TakeAttachMultiple_Response& answer);

  // --- State (read by tests and the road) ---
  int32_t menue_Page = 0;
  Menue_Page current_page = Menue_Page::Non;
  int64_t DefaultChatID = 0;
  bool isInviteActive = false;
  bool IsJampInvite = false;
  int32_t nowPage = 0;
  bool IsFriendInit = false;
  std::map<int64_t, engine::Ref<FriendItem>> friends, strangers, blackLists;
  // Cells in the order they were made, per section (the first friend cell
  // is the first one made).
  std::vector<engine::Ref<FriendItem>> friendOrder;
  engine::Ref<FriendItem> ChattingFriend;
  std::vector<engine::Ref<engine::SceneObject>> DialogMessage;
  std::optional<std::string> BigImageData;
  SocialMailbox& mailbox() { return *mailbox_; }

  engine::Ref<engine::SceneObject> bg, friendToggle, emailToggle, friendContent, emailContent, mailPanel, chat,
      tip, invitePage, goodFriend, stranger, blacklist, inviteSection, sectionsContent, dialogList, myChatItem,
      friendChatItem, emojiArea, emojiIcon, partnerLine;
  engine::Ref<engine::InputField> inputField;
  engine::Ref<WinEmojiPanle> emojiPanel;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  enum class Right { Chat, Mail, Tip, Invite };
  void ShowRight(Right shown, const char* tipText = nullptr);
  void SetTipText(const char* textId);
  void ChatOrNoFriendTip();
  void SettleSelection();
  void ToggleSection(engine::SceneObject* section, engine::SceneObject* others1, engine::SceneObject* others2);
  bool SectionOpen(engine::SceneObject* section) const;
  void AddRedPoints();
  void RemoveCell(std::map<int64_t, engine::Ref<FriendItem>>& cells, int64_t id);
  // Gives the cell of `id` the model's current record and redraws it with `redraw`.
  void RefreshCell(int64_t id, bool isFriend, void (FriendItem::*redraw)());
  void SeeConversation(int64_t partner);
  engine::Routine ClosingIE();
  engine::Routine UpdateLayoutIE();
  engine::Routine UpdateLayoutIE(engine::Ref<engine::SceneObject> rect);
  void HomeRestore();
  bool ChatShown() const;

  std::unique_ptr<SocialMailbox> mailbox_;
};
