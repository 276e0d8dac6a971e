#pragma once
// NDCChat: the chat controller (NDCType 14). Every chat line comes and goes
// through it on the game connection:
//
//   20403  the player's line out (SendChatMsgRequest); every delivered line
//          in (RevChatMsgRequest): filed into the player's chat store, then
//          view "RevChatMsgRequest" (with the record the store keeps, not
//          a copy, when it keeps one)
//   20408  the private recipient is offline: tip -300386 for 5 s
//   20409  the details of a line's attachments: out from the chat store's
//          detail fetch, in to the store (view "RevChatGetDetailInfo")
//   20410  the public history after login, applied once per chat store
//          (view "RecChatHistoryData")
//   20411  the private conversations with their offline counts (event 138)
//   20412  the player has seen a friend's offline messages (out only)
//
// Filing (OnNewMessage): channel 9 keeps the last 8 activity notices
// (event 140) apart from every chat list; any other line from a sender on
// the blacklist is logged and dropped from the store (the views of 20403
// still hear of it); private lines go into
// their conversation (event 138).
//
// An attachment is the kind and the proto3 encoding of the kind's record;
// its index in the request's list is the number of its placeholder in the
// text ("{0}" the first).
//
// A packet with a non-zero error code is shown as a 3 s tip of the code;
// the store and the views stay as they were.
//
// Threads: main thread only (handlers run from ClientNetManager::Update).

#include <cstdint>
#include <memory>
#include <vector>

#include "net/CommandInfo.h"
#include "net/NetDataController.h"
#include "protocol/social/chat.pb.h"

namespace Pb {
class ChatGetDetailInfoResp;
class ChatHistoryData;
class ChatResponse;
}  // namespace Pb

class NDCChat : public NetDataController {
 public:
  using Packet = std::shared_ptr<Net::NetPacket>;

  // Activity notices (channel 9) kept at most.
  static constexpr size_t kLumbroxMax = 8;
  static constexpr float kOfflineTipSeconds = 5;
  static constexpr const char* kOfflineTip = "-300386";

  // The views this controller updates, each with what it carries.
  static constexpr engine::MessageKey<Pb::ChatResponse> kRevChatMsgRequest{"RevChatMsgRequest"};
  static constexpr engine::MessageKey<Pb::ChatGetDetailInfoResp> kRevChatGetDetailInfo{"RevChatGetDetailInfo"};
  static constexpr engine::MessageKey<Pb::ChatHistoryData> kRecChatHistoryData{"RecChatHistoryData"};

  std::vector<CommandInfo> _chatCommandsList;

  static void Register();
  static NDCChat* Instance();

  void SendChatMsgRequest(const Pb::ChatRequest& request);
  void SendChatGetDetailInfo(const Pb::ChatGetDetailInfoReq& request);
  void SendChatPrivateHadSaw(const Pb::ChatPrivateHadSaw_Req& request);
  // The player looks at the conversation with `partner` (the social
  // window, on opening it and on each line of the open partner): offline
  // messages waiting are acknowledged (20412), both counts drop to 0 and
  // event 138 is raised.
  void SeeConversation(int64_t partner);

  void RevChatMsgRequest(const Packet& packet);
  void RecChatResponseIsOnline(const Packet& packet);
  void RevChatGetDetailInfo(const Packet& packet);
  void RecChatHistoryData(const Packet& packet);
  void ChatPrivateData(const Packet& packet);

  // Files one delivered line into the current player's chat store.
  // `delChatType` is a channel a templated line must not show in (-1 for
  // none); `OffLineChat` marks lines replayed from the history. False when
  // the line was dropped (no current player, or a blacklisted sender).
  static bool OnNewMessage(const Pb::ChatResponse& message, int32_t delChatType, bool OffLineChat);

  static Pb::ChatAttach PackAttach(const google::protobuf::Message& record, int32_t kind);
  // Appends PackAttach(record, kind) to the request's attachments; returns
  // the same request.
  static Pb::ChatRequest& PackAttachTo(Pb::ChatRequest& request, const google::protobuf::Message& record, int32_t kind);

 protected:
  void Start() override;
  void OnDestroy() override;
};
