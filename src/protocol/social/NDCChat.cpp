#include "protocol/social/NDCChat.h"

#include "engine/core/ComponentRegistry.h"
#include "net/ClientNetManager.h"
#include "net/NetDataControllerManager.h"
#include "protocol/PbID.h"

void NDCChat::Register() { engine::ComponentRegistry::Register<NDCChat>("NDCChat"); }

NDCChat* NDCChat::Instance() { return NetDataControllerManager::Singleton().GetModel<NDCChat>(); }

void NDCChat::SendChatMsgRequest(const Pb::ChatRequest& request) {
  ClientNetManager::SendPB(ClientType::Game, PbID::Message::ChatChatRequest, request);
}

Pb::ChatAttach NDCChat::PackAttach(const google::protobuf::Message& record, int32_t kind) {
  Pb::ChatAttach attach;
  attach.set_type(kind);
  attach.set_extradata(record.SerializeAsString());
  return attach;
}

Pb::ChatRequest& NDCChat::PackAttachTo(Pb::ChatRequest& request, const google::protobuf::Message& record, int32_t kind) {
  *request.add_chatattaches() = PackAttach(record, kind);
  return request;
}
