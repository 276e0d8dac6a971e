#include "protocol/social/NDCChat.h"

#include <string>
#include <utility>

#include "engine/core/ComponentRegistry.h"
#include "net/NetDataControllerManager.h"
#include "net/PacketDecode.h"
#include "protocol/PbID.h"
#include "protocol/ids/SocialIds.h"
#include "protocol/social/chat_records.pb.h"
#include "ui/windows/WindowManager.h"

namespace {
namespace M = PbID::Message;
}  // namespace

void NDCChat::Register() { engine::ComponentRegistry::Register<NDCChat>("NDCChat"); }

NDCChat* NDCChat::Instance() { return NetDataControllerManager::Singleton().GetModel<NDCChat>(); }

void NDCChat::Start() {
  NetDataController::Start();
  using Handler = void (NDCChat::*)(const Packet&);
  // Requests and chat messages share one id.
  const std::pair<PbID::MessageId, Handler> game[] = {
      {M::ChatChatRequest, &NDCChat::RevChatMsgRequest},
  };
  ClientNetManager::AppendCommands(_chatCommandsList, ClientType::Game, this, game);
  ClientNetManager::RegisterCommands(_chatCommandsList);
}

void NDCChat::OnDestroy() {
  NetDataController::OnDestroy();
  ClientNetManager::UnRegisterCommands(_chatCommandsList);
}

void NDCChat::SendChatMsgRequest(const Pb::ChatRequest& request) {
  ClientNetManager::SendPB(ClientType::Game, M::ChatChatRequest, request);
}

void NDCChat::RevChatMsgRequest(const Packet& packet) {
  if (packet->errcode() != 0) {
    if (WindowManager* windows = WindowManager::Instance().get())
      windows->ShowTip(std::to_string(packet->errcode()), 3);
    return;
  }
  auto message = Net::DecodeOrLog<Pb::ChatResponse>(packet, "RevChatMsgRequest");
  if (!message) return;
  UpdateView("RevChatMsgRequest", std::move(*message));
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
