#pragma once
// NDCChat: the chat controller (NDCType 14), as far as the dungeon window's
// shout for team mates reaches it: packing an attachment into a chat
// request and sending the request (20403) on the game connection.
//
// An attachment is the kind and the proto3 encoding of the kind's record;
// its index in the request's list is the number of its placeholder in the
// text ("{0}" the first).
//
// Threads: main thread only.

#include <cstdint>

#include "net/NetDataController.h"
#include "protocol/social/chat.pb.h"

class NDCChat : public NetDataController {
 public:
  static void Register();
  static NDCChat* Instance();

  void SendChatMsgRequest(const Pb::ChatRequest& request);

  static Pb::ChatAttach PackAttach(const google::protobuf::Message& record, int32_t kind);
  // Appends PackAttach(record, kind) to the request's attachments; returns
  // the same request.
  static Pb::ChatRequest& PackAttachTo(Pb::ChatRequest& request, const google::protobuf::Message& record, int32_t kind);
};
