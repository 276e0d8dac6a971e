/*
 * Sends the handbook level-up request and handles two messages: its answer and the notice of newly
 * unlocked entries. Both update the current player's handbook first. The answer then goes to a
 * view, while the notice goes to the new-entry queue, and there only if the player can watch at
 * that moment. The model is therefore current even when nothing is shown.
 */
#include "protocol/pet/NDCIllustration.h"

#include <utility>

#include "actors/CharacterManager.h"
#include "actors/Player.h"
#include "net/ClientNetManager.h"
#include "protocol/ids/PetIds.h"
#include "protocol/pet/ControlGetNewIllustrationData.h"
#include "protocol/pet/NDCPet.h"
#include "engine/core/ComponentRegistry.h"
#include "model/Handbook.h"
#include "model/User.h"
#include "net/PacketDecode.h"
#include "protocol/PbID.h"

namespace {

namespace M = PbID::Message;

// Null without a current player or without a handbook; callers test it and go on with their
// remaining steps.
Model::UserPetIllData* Handbook() {
  Model::User* me = Model::User::Me.get();
  return me ? me->m_PetIllustrationData.get() : nullptr;
}

}  // namespace

void NDCIllustration::Register() { engine::ComponentRegistry::Register<NDCIllustration>("NDCIllustration"); }

void NDCIllustration::Start() {
  NetDataController::Start();
  using Handler = void (NDCIllustration::*)(const Packet&);
  const std::pair<PbID::MessageId, Handler> table[] = {
      {M::PetIllAddExp, &NDCIllustration::OnPetIllAddExp},
      {M::PetIllGetNew, &NDCIllustration::OnPetIllGetNew},
  };
  ClientNetManager::AppendCommands(_illustrationCommandsList, ClientType::Game, this, table);
  ClientNetManager::RegisterCommands(_illustrationCommandsList);
}

void NDCIllustration::OnDestroy() {
  NetDataController::OnDestroy();
  ClientNetManager::UnRegisterCommands(_illustrationCommandsList);
}

void NDCIllustration::SendPetIllLvUp(const Pb::PetIll_AddExp& msg) {
  ClientNetManager::SendPB(ClientType::Game, M::PetIllAddExp, msg);
}

// False as well while there is no character manager or no own character, for example before the
// character has been created. A character standing on land but riding a mount also gives false.
bool NDCIllustration::CanWatchPresentation() {
  if (!CharacterManager::Exists()) return false;
  Player* me = CharacterManager::Singleton().myCharacter.get();
  if (!me) return false;
  return me->moveType == Character::MoveType::MoveOnLand && !me->IsInOrOnWater() && !me->IsRideMount();
}

void NDCIllustration::OnPetIllAddExp(const Packet& pkt) {
  if (Refused(pkt)) return;
  auto msg = Net::DecodeOrLog<Pb::PetIll_AddExp_Response>(pkt, "NDCIllustration.OnPetIllAddExp");
  if (!msg) return;
  // An answer without a state changes no entry; the view is told all the same.
  if (Model::UserPetIllData* handbook = Handbook(); handbook && msg->has_illstate())
    handbook->UpdatePetIllustrationInfor(msg->illstate());
  UpdateView(kAddExpView, std::move(*msg));
}

void NDCIllustration::OnPetIllGetNew(const Packet& pkt) {
  if (Refused(pkt)) return;
  auto msg = Net::DecodeOrLog<Pb::PetIll_GetNew_Notify>(pkt, "NDCIllustration.OnPetIllGetNew");
  if (!msg) return;
  ControlGetNewIllustrationData& queue = ControlGetNewIllustrationData::Instance();
  // Stored before the watch test, so the last notice is kept even when it is not presented. A
  // later notice overwrites it.
  queue.PetIll_GetNew_Notify = *msg;
  // Unlocked before the queue is called, because that call refreshes open cells and may start the
  // announcement, and both should find the entries unlocked.
  if (Model::UserPetIllData* handbook = Handbook())
    for (const auto& state : msg->illstates()) handbook->UnlockPetIllustrationInfor(state);
  if (!CanWatchPresentation()) return;
  // Any other type ends here with the notice kept and its entries unlocked, but with no cell
  // refreshed and nothing queued.
  if (msg->gettype() == 2)
    queue.SetData_Battle(*msg);
  else if (msg->gettype() == 1)
    queue.SetData(*msg);
}
