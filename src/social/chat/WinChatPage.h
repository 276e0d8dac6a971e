#pragma once
// WinChatPage: the full chat window ("chat_ui"/"chat_page"). A panel slides
// in from the left with eight channel tabs, one message list, and the input
// bar of the player channels.
//
// Opening: without a parameter, or with [channel, attachment kind,
// Pb::ChatAttachItem or Pb::ChatAttachPet] to share an item or a pet (the
// input shows its name and the send carries it as "{0}").
// Tabs: the world tab is chosen; a locked world channel falls to the first
// unlocked channel of the order world, ordinary, family, team, group, camp,
// system, and the tabs before it show "lock". Team without a team, camp
// without camp data are refused with a tip. Review mode hides the team,
// group and camp tabs.
// Lists: rows are pooled (a redraw clones only the missing rows and moves
// the surplus to the end; the rows of messages that fell off the old end
// are reused for the new ones). The list follows the newest message when
// it is near the end, on a tab change, or for the player's own message
// outside the comprehensive, group and system channels; otherwise the tip
// counts the new messages.
// Player rows: the sender's head icon (worn border and portrait, level),
// the bubble picture of the worn bubble decoration and the label of the
// row's channel (in the comprehensive list a message's own channel).
// Sending: the shared send rules (ChatSendRules), then the item cost with
// its OK/Cancel box; a purchase the page started sends its text once the
// shop reports it, without asking the rules again.
//
// Threads: main thread only.

#include <any>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "model/Chat.h"
#include "net/MessengerListener.h"
#include "protocol/social/chat_records.pb.h"
#include "ui/windows/MainWin.h"

namespace engine {
class InputField;
class ScrollRect;
class Toggle;
}  // namespace engine
namespace Pb {
class ChatFullAttach;
class ChatResponse;
class ChatHistoryData;
class ChatGetDetailInfoResp;
}  // namespace Pb

class WinEmojiPanle;

class WinChatPage : public MainWin {
 public:
  static constexpr const char* kClassName = "WinChatPage";
  using ChatType = Model::Chat::ChatType;
  using ChatAttachType = Model::Chat::ChatAttachType;
  using ChatList = std::vector<std::shared_ptr<Model::Chat>>;

  static constexpr float kSlide = 605;
  static constexpr float kSlideSeconds = 0.8f;
  static constexpr float kTipSeconds = 2;
  static constexpr int kTabCount = 8;
  static constexpr float kBubbleMax = 304;
  static constexpr float kBubblePad = 55;
  // The worn-decoration slot of the chat bubble.
  static constexpr int32_t kBubbleDecorate = 3;
  // Messages this far apart (seconds) get their own time label.
  static constexpr int64_t kTimeGap = 60;
  static constexpr int64_t day_seconds = 86400;
  static constexpr const char* kJoinKey = "shenqingrudui";
  static constexpr const char* kHelpKey = "yaoqingbangzhu";

  static void Register();

  // Tab index to channel and back.
  static ChatType GetChatType(int menu_btn_index);
  // The bubble picture (in "prop_icon") of a worn bubble decoration; empty
  // when the decoration has no row.
  static std::string BubbleSprite(int32_t decoration);
  static int GetMenuBtnIndex(ChatType type);
  static const std::array<ChatType, 7>& UnlockOrder();
  // The time text of a message time: "yyyy-MM-dd HH:mm" for a message more
  // than a day older than the server time, else "HH:mm:ss".
  static std::string GetFormatTime(int64_t time);
  // The text a row shows: the player's words escaped (no markup of theirs
  // reaches the label), then the attachments' links in place of "{0}"...
  static std::string DisplayText(Model::Chat& chat);
  // A tapped attachment link of `chat`: every attachment whose key matches
  // acts (player: details request; item: its window; pet: the detail fetch).
  static void OnClickText(const std::shared_ptr<Model::Chat>& chat, const std::string& hrefName);
  // Opens the window of an attachment's full form: a pet in the comparison
  // window, an item in its details or ways-to-get window; other kinds
  // nothing. The chat store calls it once the details are in.
  static void OpenHrefWindow(const Pb::ChatFullAttach& full);
  // Kept for callers outside the page; nothing on the page calls them.
  void ReceiveMsgEvent(int32_t id, const std::string& message, bool flag);
  // Both actors on the map, the player in a camp, the camps apart and one
  // of the two escorting a camp transport.
  bool IsOtherRoleCamp(int64_t userId) const;
  // The user is among the player's recent teammates.
  bool IsRecordTeammateSimple(int64_t userId) const;

  void OnInit(std::any param) override;

  void InitData(bool is_menu);
  void RefreshMsgData(engine::SceneObject* tab);
  void SetMenuButton(int index);
  int GetMsgNumByType(ChatType type) const;
  bool IsShowChatRedPoint(ChatType type);
  void RefreshNewItemByChatType(int num, ChatType type);
  void RefreshNewItem(int num) { RefreshNewItemByChatType(num, curr_type); }
  void SetMsgTipText(ChatType type);
  void ClosePage();
  void HideChatChildPage();
  void OnJoinFamily();
  // The emoji button: shows or hides the emoji area.
  void OnExpression();

  // --- Input and sending ---
  void SendChatMsg(std::optional<std::string> str0);
  void SendChatMsgRequest(std::optional<std::string> str0);
  void ClearChatInputData();
  void RevBigImageData(const std::string& str);
  void BuyComplate();
  void ChatCountDown();

  // --- Controller views ---
  void RevChatMsgRequest(const std::any& rr);
  void RecChatHistoryData(std::any rr);
  void RevChatGetDetailInfo(std::any) {}
  void OnTeamLeave();
  void RevCreateChat();
  void RevUserOnEnterGame();

  // --- State (read by tests and the road) ---
  ChatType curr_type = ChatType::WORLD;
  ChatAttachType chatAttachType = ChatAttachType::NONE;
  std::optional<Pb::ChatAttachItem> save_pb_item;
  std::optional<Pb::ChatAttachPet> save_pb_pet;
  std::string BigImageData;
  bool IsOnDestroy = true;
  engine::Ref<engine::SceneObject> bg, Msgtip, Msgtiptext, jiantou, send_btn, send_btn_text, expression_btn,
      dlb_bg_toggle, down_tran, rect;
  std::array<engine::Ref<engine::SceneObject>, kTabCount> menu_btn;
  std::array<engine::Ref<engine::SceneObject>, 3> down_bgs;
  engine::Ref<engine::SceneObject> scroll0, scroll1, msg_item_list0, msg_item_clone0, msg_item_list1, msg_item_clone1;
  engine::Ref<engine::InputField> chat_input;
  ChatList tem_save_curr_chats;
  float rect_height = 0;
  // Shown message rows of the shown list.
  int ShownRows() const;
  // The row a message is shown in (none when it is not shown).
  engine::SceneObject* RowOf(const Model::Chat* chat) const;

  // --- Group filters: the group channel's goal and difficulty ---
  // 0 shows every goal (or every difficulty); g (d) the goal group g (its row d).
  int32_t curr_group_require_index = 0;
  int32_t curr_group_require_nd_index = 0;
  engine::Ref<engine::SceneObject> group_target_info, group_target_arrow, group_target_item_clone_scroll,
      group_target_item_clone_list, group_target_item_clone, group_require_tran, group_require_info,
      group_require_arrow, group_require_item_clone_scroll, group_require_item_clone_list, group_require_item_clone;
  void OnClickGroupTarget(int32_t goal);
  void OnClickGroupRequire(int32_t difficulty);
  void OnClickTargetArrow();
  void OnClickRequireArrow();

  // --- Template removals and big-emoji pictures ---
  // A template's removal rule (its first entry the kind, its second the
  // seconds): kind 3 removes the message after the seconds (one timer per
  // message), kind 2 once the redraw that showed it ends; other kinds keep it.
  // `drawnIn` is the channel whose list the row was filled from: the removal
  // looks there, whichever tab is shown when it runs.
  void DelChatMsgModel(const std::shared_ptr<Model::Chat>& chat, ChatType drawnIn, const std::vector<int32_t>& model);
  void DelChatMsg(const std::shared_ptr<Model::Chat>& chat, ChatType drawnIn, bool is_refresh);
  // Big-emoji pictures waiting to be made, one per frame, newest first.
  std::vector<std::pair<std::string, engine::Ref<engine::SceneObject>>> AddCreateBQList;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // The purchase the page started: once the shop reports a purchase the
  // big emoji it held, or else the input's text as it is then, is sent.
  struct PendingPurchase {
    std::optional<std::string> text;
  };

  engine::ScrollRect* ShownScroll() const;
  engine::SceneObject* ShownList() const;
  bool IsSystemChannel(ChatType type) const;
  void BuildTabs();
  // Each tab's red point: lit while its channel has unseen messages.
  void BuildTabRedPoints();
  void FindGroupFilters();
  void InitGroupTargetList();
  void RefreshGroupRequireList();
  void HideGroupLists();
  void Bind(engine::SceneObject* button, void (WinChatPage::*click)(), UIType kind = UIType::CommonButton);
  void ReuseRows(engine::SceneObject* list, engine::SceneObject* clone, const ChatList& chats);
  void SetMsgItemInfo(engine::SceneObject* row, const std::shared_ptr<Model::Chat>& chat, bool isSystem,
                      const Model::Chat* up_chat, const ChatList& chats);
  // The sender's head icon (border, portrait, level) and chat bubble on a
  // player row's side.
  void ShowSender(engine::SceneObject* side, const Model::Chat::ChatUserInfo& sender);
  void OnLink(const std::shared_ptr<Model::Chat>& chat, const std::string& key);
  void OnSendClick();
  void OnTipClick();
  // The chat-bubble adornments.
  void OnBubbleClick();
  void OnInputChanged();
  void ApplyShare();
  engine::Routine ChatCountDownIE();
  engine::Routine ClosePageIE();
  engine::Routine CreateFeelIE();
  engine::Routine SetBigEmojiContentIE(engine::Ref<WinEmojiPanle> panel);
  engine::Routine DelChatMsgByTime(std::weak_ptr<Model::Chat> chat, ChatType drawnIn, float seconds);
  engine::Routine ScrollToNewestIE(engine::Ref<engine::ScrollRect> scroll, engine::Ref<engine::SceneObject> list);

  MessengerListener listener;
  std::optional<PendingPurchase> pending_;
  // Kind-2 removals found while a redraw walks the list.
  std::vector<std::shared_ptr<Model::Chat>> removeAfterWalk_;
  bool walking_ = false;
  engine::RoutineHandle feelRoutine_{};
  engine::RoutineHandle scrollRoutine_{};
  bool IsRunChatCountDown = true;
};
