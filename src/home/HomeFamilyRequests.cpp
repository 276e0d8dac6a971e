/*
 * Carries family requests to the game server and brings the answers back to the views. Start ties
 * two message ids to their handlers through the commands list, and OnDestroy releases that same
 * list, so it must stay intact in between. Sending returns at once; the answer arrives later in a
 * handler. There it is checked for an error code, then decoded, and only a decoded record is moved
 * on to UpdateView.
 */
#include "home/HomeFamilyRequests.h"

#include <utility>

#include "engine/core/ComponentRegistry.h"
#include "net/NetClient.h"
#include "net/PacketDecode.h"
#include "protocol/NetPacket.h"
#include "protocol/PbID.h"
#include "protocol/family/family_records.pb.h"
#include "protocol/ids/FamilyIds.h"
#include "ui/windows/WindowManager.h"

namespace {

// A refused answer: the code's tip, and no view hears of it.
bool FamilyAnswerAccepted(const HomeFamilyRequests::Packet& pkt) {
  if (!pkt) return false;
  if (pkt->errcode() == 0) return true;
  if (WindowManager* windows = WindowManager::Instance().get()) windows->ShowTip(pkt->errcode());
  return false;
}

}  // namespace

void HomeFamilyRequests::Register() {
  const engine::ComponentType* known = engine::ComponentRegistry::Find("NDCFamily");
  // A type that is known but not yet registered does not stop the registration.
  if (known && known->registered) return;
  engine::ComponentRegistry::Register<HomeFamilyRequests>("NDCFamily");
}

void HomeFamilyRequests::Start() {
  NetDataController::Start();
  namespace M = PbID::Message;
  using Handler = void (HomeFamilyRequests::*)(const Packet&);
  const std::pair<PbID::MessageId, Handler> table[] = {
      {M::FamilyList, &HomeFamilyRequests::RevFamilyList},
      {M::FamilyAll, &HomeFamilyRequests::RevFamilyAll},
  };
  // The list is filled before it is registered; the other way round these two handlers would be
  // missing from the registration.
  ClientNetManager::AppendCommands(commands, ClientType::Game, this, table);
  ClientNetManager::RegisterCommands(commands);
}

void HomeFamilyRequests::OnDestroy() {
  NetDataController::OnDestroy();
  ClientNetManager::UnRegisterCommands(commands);
}

void HomeFamilyRequests::SendFamily_Request(uint32_t id) {
  ClientNetManager* net = ClientNetManager::Instance();
  if (!net) return;
  // Without a game connection the request is dropped, not queued.
  if (auto client = net->GetClient(ClientType::Game)) client->SendPacket(Net::NetPacket::NewPBPacket(id, nullptr));
}

void HomeFamilyRequests::RevFamilyList(const Packet& pkt) {
  if (!FamilyAnswerAccepted(pkt)) return;
  if (auto list = Net::DecodeOrLog<Pb::Family_List>(pkt, "Family_List")) UpdateView("RevFamilyList", std::move(*list));
}

void HomeFamilyRequests::RevFamilyAll(const Packet& pkt) {
  if (!FamilyAnswerAccepted(pkt)) return;
  if (auto all = Net::DecodeOrLog<Pb::Family_All>(pkt, "Family_All")) UpdateView("RevFamilyAll", std::move(*all));
}
