#pragma once
// The chat store of one player record: the server's messages by snapshot id
// and by channel, the display lists of lines per channel (looking-for-group
// lines also by team goal), the private conversations with their unread
// counters, the unread counts per channel and the state of the on-demand
// fetch of a message's full attachments.

#include <any>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Saturate.h"
#include "model/Chat.h"
#include "protocol/social/chat_records.pb.h"

namespace Model {

// One stored server message. The record sits in a std::any so that the
// chat controller can hand the stored record itself to its views (a view
// notice is a std::any lent to every receiver) instead of a copy; the
// record never moves, as the message is neither copied nor moved.
class Messages {
  std::any notice_;

 public:
  explicit Messages(const Pb::ChatResponse& record) : Messages(Pb::ChatResponse(record)) {}
  explicit Messages(Pb::ChatResponse&& record)
      : notice_(std::move(record)), chatResponse(*std::any_cast<Pb::ChatResponse>(&notice_)) {}
  Messages(const Messages&) = delete;
  Messages& operator=(const Messages&) = delete;

  // The record as a view notice: a std::any holding a Pb::ChatResponse.
  const std::any& Notice() const { return notice_; }

  Pb::ChatResponse& chatResponse;
};

// One private conversation.
struct MessagesArray {
  std::vector<std::shared_ptr<Messages>> MsgList;
  int32_t NewOfflineMsgCount = 0;
  int32_t NewUnreadMsgCount = 0;
  int32_t NewMsgCount() const { return engine::AddSat(NewOfflineMsgCount, NewUnreadMsgCount); }
};

class ChatMessageManager {
 public:
  using ChatList = std::vector<std::shared_ptr<Chat>>;
  using CloseAttachWin = std::function<void()>;
  using DelChatByAllChannel = std::function<void(int64_t)>;

  // Hooks to the chat windows and the chat controller. The controller
  // (NDCChat) installs the detail request when it starts; the chat page and
  // the emoji panel install theirs once the chat windows are built, and
  // until then no detail opens and no text counts as holding a big emoji.
  // The chat page's detail opener (WinChatPage.OpenHrefWindow): a full
  // attachment and the close hook.
  static std::function<void(const Pb::ChatFullAttach&, const CloseAttachWin&)> openHrefWindow;
  // Sends a detail request on the game connection (NDCChat.SendChatGetDetailInfo).
  static std::function<void(const Pb::ChatGetDetailInfoReq&)> sendChatGetDetailInfo;
  // The emoji panel's test for a big-emoji token in a raw text
  // (WinEmojiPanle.GetBigEmojiImage gives an id).
  static std::function<bool(const std::string&)> hasBigEmoji;

  static constexpr int32_t kQueueMax = 100;
  // Messages kept per private conversation, the oldest dropped past it.
  static constexpr int32_t MAXMSG = 30;
  // The partner's relation in a private conversation.
  enum class MessageType : int32_t { GoodFriendMes = 0, StrangerMes = 1, BlackListMes = 2 };

  ChatMessageManager();

  void InitGroupCFChats();
  // Files a server message: kept by its snapshot id and in its channel's
  // queue, its line filed into the channel's lists. Returns the message as
  // kept.
  std::shared_ptr<const Messages> OnNewMessage(Pb::ChatResponse&& record, int32_t excluded, bool offline);
  std::shared_ptr<const Messages> OnNewMessage(const Pb::ChatResponse& record, int32_t excluded, bool offline);
  void SortOutChat(int32_t channel, const std::shared_ptr<Chat>& line, int32_t excluded, bool offline);
  void AddNewChat(ChatList* list, const std::shared_ptr<Chat>& line, int32_t channel, bool noticeFirst);
  ChatList* GetChatGroup(int32_t channel);
  ChatList& GetChats(int32_t channel, int32_t groupIndex, int32_t goalIndex);
  ChatList* GetGroupCFChats(int32_t goalId);
  ChatList* GetGroupCFNotdifficultyChats(int32_t goalId);
  void SetChatNum(int32_t channel, int32_t change);

  void SaveNewMessage(const Pb::ChatResponse& record, bool history);
  void SaveMessage(int64_t partner, const Pb::ChatResponse& record, bool history);
  void PickOutNewStranger(int64_t id, const Pb::ChatResponse& record);
  static std::map<int32_t, int32_t> GetDictionaryFromPB(const google::protobuf::Map<int32_t, int32_t>& map);
  int32_t GetGoodFriendMSGCount() const;
  int32_t GetStrangerMSGCount() const;
  int32_t GetBlackListMSGCount() const;
  int32_t GetAllNotReadMSGCount() const;
  int32_t GetThisFriendMessageCount(int64_t partner) const;
  void ClearMessage();
  void ClearThisFriendMSG(int64_t id);
  void ClearThisStangerMSG(int64_t id);
  void ClearThisBlackListMSG(int64_t id);
  void ClearMsgData();
  // What a chat history rebuilds: the public lists, the stored messages
  // and per-channel state. Private conversations, their counts and the
  // strangers stay (private data may have come before the history).
  void ClearPublicData();
  void OnReconnect();
  bool IsHaveChatMess(int64_t snapshotId) const;
  void OpenAttachWin(int64_t snapshotId, int32_t attachIndex);
  void FetchFullData(int64_t snapshotId);
  void OnGetFullData(const Pb::ChatGetDetailInfoResp& response);

  // Runs the removers of a message: its line leaves every list holding it.
  void delChatByAllChannel(int64_t snapshotId);
  // Empties one channel's list; its lines stay in the other lists.
  void ClearChatGroup(int32_t channel);
  // Takes the line at `at` out of `list` with its remover, for the readers
  // that remove lines themselves (a banner done with its head, a row that
  // deletes itself): a remover left behind would outlive its line.
  void RemoveChat(ChatList& list, ChatList::const_iterator at);
  // How many removers are registered (one per line standing in a list).
  size_t RemoverCount() const;

  std::map<int64_t, MessagesArray> FriendChatMSG;
  std::map<int64_t, MessagesArray> StrangerChatMSG;
  std::map<int64_t, MessagesArray> BlackListChatMSG;
  ChatList LumbroxChatMSG;
  ChatList comprehensive_chats;
  ChatList private_chats;
  ChatList group_chats;
  std::vector<std::vector<ChatList>> group_cf_chats;
  std::vector<ChatList> group_cf1_chats;
  ChatList guild_chats;
  ChatList world_chats;
  ChatList world_dlb_chats;
  ChatList team_chats;
  ChatList ordinary_chats;
  ChatList camp_chats;
  ChatList system_chats;
  int32_t chat_max = 30;
  std::map<int32_t, int32_t> SaveDynamicNums;
  std::map<int32_t, int32_t> SaveSendChatCDTimes;
  std::map<std::string, std::shared_ptr<void>> chatAttachObjs;
  ChatList notice_chats;
  std::unordered_map<int64_t, std::shared_ptr<Messages>> AllChatMessages;
  // Made on first use for channels 0 to 20000.
  std::unordered_map<int32_t, std::deque<std::shared_ptr<Messages>>> ChatMessagesByChannel;
  // The chat history applied last (an encoded one is kept whole); none after
  // a change of role.
  std::optional<Pb::ChatHistoryData> chatHistoryData;
  CloseAttachWin closeAttachWin;

 private:
  struct Remover {
    ChatList* list;
    const Chat* line;
  };
  using RemoverMap = std::unordered_map<int64_t, std::vector<Remover>>;
  void Unregister(int64_t snapshotId, const ChatList* list, const Chat* line);
  // The removers of a message, made empty when it had none.
  std::vector<Remover>& RemoversOf(int64_t snapshotId);
  // Takes a message's removers out of the map; the caller hands the node
  // back through Recycle once done with them.
  RemoverMap::node_type TakeRemovers(RemoverMap::iterator at);
  void Recycle(RemoverMap::node_type node);
  void KeepMessage(int64_t snapshotId, const std::shared_ptr<Messages>& message);
  void ForgetMessage(int64_t snapshotId);
  void OpenFull(const Pb::ChatResponse& record, int32_t index);

  // Snapshot ids whose details were asked for; each stays until a
  // reconnect or ClearMsgData, so a message is asked for once.
  std::set<int64_t> FullDataFecthing;
  int64_t AttachWin_ChatId = 0;
  int32_t AttachWin_AttachIndex = 0;
  // By snapshot id: the lists a line of that message stands in.
  RemoverMap removers_;
  size_t removerCount_ = 0;
  // A full store lets one message go for every one it takes in: the last
  // entries let go are kept to file the next ones, so that a line in
  // steady chat makes no allocation for them.
  RemoverMap::node_type spareRemovers_;
  decltype(AllChatMessages)::node_type spareMessage_;
};

}  // namespace Model
