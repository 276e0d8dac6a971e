/*
 * Turns mount packets into changes of the current player's mount container and into view updates,
 * and passes requests on to the game or map connection. Start binds message ids to the handlers,
 * and OnDestroy hands the same list back to unregister them. The handlers that change the model
 * work in a fixed order: error code, decoding, container lookup, model change, then any view
 * update. A step that fails ends the handler, so no view hears of an answer that was not applied.
 * The ride invitations and applications leave the model alone and only reach the views.
 */
#include "protocol/common/NDCMounts.h"

#include <optional>

#include "engine/core/ComponentRegistry.h"
#include "model/MountContainer.h"
#include "model/User.h"
#include "net/ClientNetManager.h"
#include "net/Messenger.h"
#include "net/NetClient.h"
#include "net/PacketDecode.h"
#include "protocol/PbID.h"
#include "protocol/ids/MapIds.h"
#include "protocol/ids/PetIds.h"
#include "qz/Logger.h"

namespace {

using Packet = NDCMounts::Packet;

// A guard: the answers come only after a role entered with its mounts, and
// one that came before would otherwise write through a null container.
Model::MountContainer* Container(const char* handler) {
  const auto& me = Model::User::Me;
  if (!me || !me->m_MountContainerData) {
    Qz::Logger::LogErrorFormat("{0}: no current player or mount container; packet dropped", handler);
    return nullptr;
  }
  // The pointer is borrowed: the player keeps ownership, so a handler uses it within its own call
  // and looks it up again for the next packet.
  return me->m_MountContainerData.get();
}

// A foster answer without its container carries no level to apply: read as
// zeros it would set the mounts' level and experience to 0 and have the
// mount window draw them so. It is dropped with a log line.
template <class Answer>
bool HasContainer(const Answer& answer, const char* name) {
  if (answer.has_newestmountcontainer()) return true;
  Qz::Logger::LogErrorFormat("{0}: no mount container; the answer is dropped", name);
  return false;
}

}  // namespace

void NDCMounts::Register() { engine::ComponentRegistry::Register<NDCMounts>("NDCMounts"); }

void NDCMounts::Start() {
  NetDataController::Start();
  using Handler = void (NDCMounts::*)(const Packet&);
  // Each row names its connection because the table mixes game and map messages, and a command is
  // registered for a connection and an id together.
  struct Row {
    ClientType kind;
    PbID::MessageId id;
    Handler handler;
  };
  // Go by the message id rather than the handler's name when adding a row: the notice that someone
  // applies to ride goes to OnMountApplyRide, while the reply to an application goes to
  // OnMountBeApplyRideNotify.
  const Row table[] = {
      {ClientType::Game, PbID::Message::MountFoster, &NDCMounts::OnMountFoster},
      {ClientType::Game, PbID::Message::MountUpLvFoster, &NDCMounts::OnMountUpLvFoster},
      {ClientType::Game, PbID::Message::MountMountChanged, &NDCMounts::OnMountGetNew},
      {ClientType::Game, PbID::Message::MountSetDefault, &NDCMounts::OnMountSetDefault},
      {ClientType::Map, PbID::Message::MapRide, &NDCMounts::OnMountRide},
      {ClientType::Map, PbID::Message::MapInviteRide, &NDCMounts::OnMountInviteRide},
      {ClientType::Map, PbID::Message::MapBeInviteRideNotify, &NDCMounts::OnMountBeInviteRideNotify},
      {ClientType::Map, PbID::Message::MapHandleBeInviteRide, &NDCMounts::OnBeInviteRideMountResponse},
      {ClientType::Map, PbID::Message::MapReplyInviteRideNotify, &NDCMounts::OnMountReplyInviteRideNotify},
      {ClientType::Map, PbID::Message::MapBeApplyRideNotify, &NDCMounts::OnMountApplyRide},
      {ClientType::Map, PbID::Message::MapReplyApplyRideNotify, &NDCMounts::OnMountBeApplyRideNotify},
  };
  // Every entry binds its handler to this object, so the entries must be unregistered before the
  // controller goes away.
  for (const auto& row : table)
    _mountsCommandsList.push_back(
        CommandInfo{row.kind, PbID::ToUInt(row.id), Net::NetClient::PacketHandler(this, row.handler)});
  ClientNetManager::RegisterCommands(_mountsCommandsList);
}

void NDCMounts::OnDestroy() {
  NetDataController::OnDestroy();
  // Takes the list that Start filled; an entry dropped from it in between would stay registered
  // with a handler bound to this object.
  ClientNetManager::UnRegisterCommands(_mountsCommandsList);
}

// --- Requests ---

void NDCMounts::SendMountFoster(const Pb::MountFoster& message) {
  ClientNetManager::SendPB(ClientType::Game, PbID::Message::MountFoster, message);
}
void NDCMounts::SendMountUpLvFoster(const Pb::MountUpLvFoster& message) {
  ClientNetManager::SendPB(ClientType::Game, PbID::Message::MountUpLvFoster, message);
}
// The stored default is not changed here but in OnMountSetDefault, once the answer arrives. With
// default 7, choosing 7 broadcasts the event and sends nothing, while choosing 9 sends the request
// and leaves 7 in place until then.
void NDCMounts::SendSetDefaultMount(const Pb::MountRide& message) {
  const auto& me = Model::User::Me;
  // Without a player or a container there is no default to compare with, so the request is sent.
  if (me && me->m_MountContainerData && message.id() == me->m_MountContainerData->DefaultMountID) {
    Messenger::Broadcast(kRideDefaultEvent);
    return;
  }
  ClientNetManager::SendPB(ClientType::Game, PbID::Message::MountSetDefault, message);
}
void NDCMounts::SendMountInviteRide(const Pb::InviteRideMount& message) {
  ClientNetManager::SendPB(ClientType::Map, PbID::Message::MapInviteRide, message);
}
// Despite its name this sends a request: the player's answer to an invitation. Its result comes
// back to OnBeInviteRideMountResponse.
void NDCMounts::SendMountBeInviteRideNotify(const Pb::HandleBeInviteRideMount& message) {
  ClientNetManager::SendPB(ClientType::Map, PbID::Message::MapHandleBeInviteRide, message);
}
void NDCMounts::SendMountApplyRide(const Pb::ApplyRideMount& message) {
  ClientNetManager::SendPB(ClientType::Map, PbID::Message::MapApplyRide, message);
}
void NDCMounts::SendMountBeApplyRideNotify(const Pb::HandleBeApplyRideMount& message) {
  ClientNetManager::SendPB(ClientType::Map, PbID::Message::MapHandleBeApplyRide, message);
}

// --- Game answers ---

void NDCMounts::OnMountFoster(const Packet& pkt) {
  // Must come before Refused, which would take this code as an ordinary error and show a tip
  // instead of updating the view.
  if (pkt->errcode() == kCodeNotLevelUp) return UpdateView(kNotLevelUpMount);
  if (Refused(pkt)) return;
  const auto response = Net::DecodeOrLog<Pb::MountFosterResponse>(pkt, "MountFosterResponse");
  if (!response) return;
  if (!HasContainer(*response, "MountFosterResponse")) return;
  Model::MountContainer* container = Container("OnMountFoster");
  if (!container) return;
  container->UpdateData(response->newestmountcontainer());
  // The view is told after the container has changed, so a window that reads the model while
  // handling the update finds the new values.
  UpdateView(kOnMountFoster, *response);
}

void NDCMounts::OnMountUpLvFoster(const Packet& pkt) {
  if (pkt->errcode() == kCodeNotLevelUp) return UpdateView(kNotLevelUpMount);
  // Only this handler treats the full-level code apart; in OnMountFoster the same code goes
  // through Refused like other errors.
  if (pkt->errcode() == kCodeFullLevel) return UpdateView(kOnMountFullLv);
  if (Refused(pkt)) return;
  const auto response = Net::DecodeOrLog<Pb::MountUpLvFosterResponse>(pkt, "MountUpLvFosterResponse");
  if (!response) return;
  if (!HasContainer(*response, "MountUpLvFosterResponse")) return;
  Model::MountContainer* container = Container("OnMountUpLvFoster");
  if (!container) return;
  container->UpdateData(response->newestmountcontainer());
  UpdateView(kOnMountLevelUp, *response);
}

void NDCMounts::OnMountGetNew(const Packet& pkt) {
  if (Refused(pkt)) return;
  const auto notice = Net::DecodeOrLog<Pb::Mount_MountChanged_Notify>(pkt, "Mount_MountChanged_Notify");
  if (!notice) return;
  Model::MountContainer* container = Container("OnMountGetNew");
  if (!container) return;
  container->UpdateData(*notice);
  // The container takes in every decoded notice, but the view hears only of one that carries a
  // mount not marked temporary. A notice with istemp set therefore changes the model silently.
  if (notice->has_mount() && !notice->mount().istemp()) UpdateView(kOnMountGetNew, *notice);
}

// Stores the id from the answer, which SendSetDefaultMount compares with on the next choice. No
// view is updated here.
void NDCMounts::OnMountSetDefault(const Packet& pkt) {
  if (Refused(pkt)) return;
  const auto response = Net::DecodeOrLog<Pb::MountRide>(pkt, "MountRide");
  if (!response) return;
  if (Model::MountContainer* container = Container("OnMountSetDefault")) container->DefaultMountID = response->id();
}

// --- Map answers and notices ---

void NDCMounts::OnMountRide(const Packet& pkt) { Refused(pkt); }

void NDCMounts::OnMountInviteRide(const Packet& pkt) {
  if (Refused(pkt)) return;
  // The decoded value is discarded, as a successful invitation changes neither model nor views;
  // decoding serves only to log an answer that can't be read.
  Net::DecodeOrLog<Pb::InviteRideMountResponse>(pkt, "InviteRideMountResponse");
}

void NDCMounts::OnMountBeInviteRideNotify(const Packet& pkt) {
  if (Refused(pkt)) return;
  if (auto notice = Net::DecodeOrLog<Pb::BeInviteRideMount_Notify>(pkt, "BeInviteRideMount_Notify"))
    UpdateView(kOnMountBeInviteRide, *notice);
}

// Nothing follows on success. The second argument is how many seconds the error tip stays.
void NDCMounts::OnBeInviteRideMountResponse(const Packet& pkt) { Refused(pkt, 5); }

void NDCMounts::OnMountReplyInviteRideNotify(const Packet& pkt) {
  if (Refused(pkt)) return;
  if (auto notice = Net::DecodeOrLog<Pb::ReplyInviteMount_Notify>(pkt, "ReplyInviteMount_Notify"))
    UpdateView(kOnMountReplyInviteRide, *notice);
}

void NDCMounts::OnMountApplyRide(const Packet& pkt) {
  if (Refused(pkt)) return;
  if (auto notice = Net::DecodeOrLog<Pb::BeApplyRideMount_Notify>(pkt, "BeApplyRideMount_Notify"))
    UpdateView(kOnMountApplyRide, *notice);
}

// Carries the other side's reply to an application to ride, not a new application; those arrive in
// OnMountApplyRide.
void NDCMounts::OnMountBeApplyRideNotify(const Packet& pkt) {
  if (Refused(pkt)) return;
  if (auto notice = Net::DecodeOrLog<Pb::ReplyApplyMount_Notify>(pkt, "ReplyApplyMount_Notify"))
    UpdateView(kOnMountBeApplyRide, *notice);
}
