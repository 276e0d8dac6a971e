#pragma once
// NDCChat: the chat controller (NDCType 14), as far as the dungeon window's
// shout for team mates and the battle window's quick messages reach it:
// packing an attachment into a chat request, sending the request (20403) on
// the game connection, and handing every chat message that arrives under
// the same id (a Pb::ChatResponse) to the views registered as
// "RevChatMsgRequest".
//
// An attachment is the kind and the proto3 encoding of the kind's record;
// its index in the request's list is the number of its placeholder in the
// text ("{0}" the first).
//
// A chat packet with a non-zero error code is shown as a 3 s tip of the
// code and reaches no view. The chat store is not fed here.
//
// Threads: main thread only (handlers run from ClientNetManager::Update).

#include <cstdint>
#include <memory>
#include <vector>

#include "net/ClientNetManager.h"
#include "net/NetDataController.h"
#include "protocol/social/chat.pb.h"

class NDCChat : public NetDataController {
 public:
  using Packet = std::shared_ptr<Net::NetPacket>;

  std::vector<CommandInfo> _chatCommandsList;

  static void Register();
  static NDCChat* Instance();

  void SendChatMsgRequest(const Pb::ChatRequest& request);

  // A chat message (answer or another player's line): to the views
  // "RevChatMsgRequest".
  void RevChatMsgRequest(const Packet& packet);

  static Pb::ChatAttach PackAttach(const google::protobuf::Message& record, int32_t kind);
  // Appends PackAttach(record, kind) to the request's attachments; returns
  // the same request.
  static Pb::ChatRequest& PackAttachTo(Pb::ChatRequest& request, const google::protobuf::Message& record, int32_t kind);

 protected:
  void Start() override;
  void OnDestroy() override;
};
