/*
 * Sends the hang-up requests over the game connection and handles their answers. A handler decodes
 * the body, writes what it carries into the current player's hang-up record and then passes the
 * message on to the views by key. The model step comes first because the message is moved into the
 * view call, and because views may read the record. Start and OnDestroy share one command list,
 * which ties the handlers to the controller's life.
 */
#include "protocol/pet/NDCHangUp.h"

#include <utility>

#include "net/ClientNetManager.h"
#include "protocol/ids/PetIds.h"
#include "protocol/pet/NDCPet.h"
#include "engine/core/ComponentRegistry.h"
#include "model/Hangup.h"
#include "model/User.h"
#include "net/PacketDecode.h"
#include "protocol/ExtendPB.h"
#include "protocol/PbID.h"
#include "tables/MapObjectTables.h"
#include "ui/windows/WindowManager.h"

namespace {

namespace M = PbID::Message;

// Looked up anew for each answer rather than kept, since the current player can be absent or
// replaced between two answers. Null when there is no player or the player has no record.
Model::HangupData* Record() {
  Model::User* me = Model::User::Me.get();
  return me ? me->m_HangupData.get() : nullptr;
}

}  // namespace

void NDCHangUp::Register() { engine::ComponentRegistry::Register<NDCHangUp>("NDCHangUp"); }

void NDCHangUp::Start() {
  NetDataController::Start();
  using Handler = void (NDCHangUp::*)(const Packet&);
  const std::pair<PbID::MessageId, Handler> table[] = {
      {M::HangupSet, &NDCHangUp::RevHangupSet},
      {M::HangupGetInfo, &NDCHangUp::RevHangupGetInfo},
      {M::HangupTakeReward, &NDCHangUp::RevHangUpRewardTakeResponse},
      {M::HangupSetCapturePet, &NDCHangUp::RevHangupSetCapturePetResp},
      {M::HangupSetAutoCapture, &NDCHangUp::RevHangUpSetAutoCaptureResp},
  };
  ClientNetManager::AppendCommands(commands, ClientType::Game, this, table);
  ClientNetManager::RegisterCommands(commands);
}

// Unregisters the very list that Start filled, so commands must not be changed in between.
void NDCHangUp::OnDestroy() {
  NetDataController::OnDestroy();
  ClientNetManager::UnRegisterCommands(commands);
}

// --- Sends ---

void NDCHangUp::SendHangupGetInfo() {
  // The request is the header alone.
  ClientNetManager* net = ClientNetManager::Instance();
  if (!net) return;
  // Without a game client the request is dropped silently; nothing is kept to be sent later.
  if (auto client = net->GetClient(ClientType::Game)) client->SendPacket(Net::NetPacket::NewPBPacket(M::HangupGetInfo, nullptr));
}

// Defines one send per use; only the message type and the id differ. The id is given without its
// namespace, as the macro adds M itself. The message goes out as the caller filled it.
#define NDCHANGUP_SEND(method, type, id) \
  void NDCHangUp::method(const type& rr) { ClientNetManager::SendPB(ClientType::Game, PbID::ToUInt(M::id), rr); }
NDCHANGUP_SEND(SendHangUpRewardTakeRequest, Pb::HangUpRewardTake_Request, HangupTakeReward)
NDCHANGUP_SEND(SendHangupSetCapturePet, Pb::HangupSetCapturePet, HangupSetCapturePet)
NDCHANGUP_SEND(SendHangUpSetAutoCapture, Pb::HangUpSetAutoCapture, HangupSetAutoCapture)
NDCHANGUP_SEND(SendHangupSet, Pb::Setting, HangupSet)
#undef NDCHANGUP_SEND

// --- Handlers ---

void NDCHangUp::RevHangupSet(const Packet& pkt) {
  // The result is kept instead of returning at once, because a refused answer must still reach the
  // views. With an error code and a readable body, the saved tip and the record step are skipped
  // but the view call is made.
  const bool ok = !Refused(pkt);
  if (ok) {
    if (WindowManager* windows = WindowManager::Instance().get()) windows->ShowTip(kSavedTip, 2.0f);
  }
  // A body that does not decode carries no settings: the saved ones stay.
  auto msg = Net::DecodeOrLog<Pb::Setting>(pkt, "NDCHangUp.RevHangupSet");
  if (!msg) return;
  if (ok) {
    if (Model::HangupData* record = Record()) record->HangupSettingData.FromPB(&*msg);
  }
  UpdateView(kRevHangupSet, std::move(*msg));
}

void NDCHangUp::RevHangupGetInfo(const Packet& pkt) {
  if (Refused(pkt)) return;
  auto msg = Net::DecodeOrLog<Pb::HangupData>(pkt, "NDCHangUp.RevHangupGetInfo");
  if (!msg) return;
  // A position without a table row leaves the whole record as it was, not just its position. The
  // views still get the message, so they can be shown data the record does not hold.
  if (Model::HangupData* record = Record(); record && Config::HangUpPosition::GetItem(msg->currenthanguppos()))
    record->FromPB(&*msg, WireSpot::InBody(*pkt));
  UpdateView(kRevHangupGetInfo, std::move(*msg));
}

void NDCHangUp::RevHangUpRewardTakeResponse(const Packet& pkt) {
  if (Refused(pkt)) return;
  auto msg = Net::DecodeOrLog<Pb::HangUpRewardTake_Response>(pkt, "NDCHangUp.RevHangUpRewardTakeResponse");
  if (!msg) return;
  if (Model::HangupData* record = Record()) {
    // The counts are taken over as the answer states them, not reduced locally, so a repeated
    // answer does no harm.
    record->freeCount = msg->freecount();
    record->PayCount = msg->paycount();
  }
  // Field numbers in the answer's message definition, used to find the maps in the raw body. They
  // must change together with that definition, or the order can no longer be read from the right
  // place.
  constexpr int kRewardField = 2, kAwardsField = 3, kUseBallsField = 5;
  RewardTake taken;
  const WireSpot body = WireSpot::InBody(*pkt);
  // The awards map lies inside the reward message, so the search first steps into that field; the
  // used balls lie directly in the body. If the server sent id 7 before id 3, the list holds 7 and
  // then 3, whatever order the decoded map gives.
  for (const auto& [id, count] : ExtendPB::InWireOrder(msg->reward().awards(), body.At(kRewardField), kAwardsField))
    taken.awards.emplace_back(id, *count);
  for (const auto& [id, used] : ExtendPB::InWireOrder(msg->useballs(), body, kUseBallsField))
    taken.useBalls.emplace_back(id, *used);
  // Moved only after both loops, which still read the maps inside the message.
  taken.response = std::move(*msg);
  UpdateView(kRevHangUpRewardTakeResponse, std::move(taken));
}

void NDCHangUp::RevHangupSetCapturePetResp(const Packet& pkt) {
  if (Refused(pkt)) return;
  auto msg = Net::DecodeOrLog<Pb::HangupSetCapturePet_Resp>(pkt, "NDCHangUp.RevHangupSetCapturePetResp");
  if (!msg) return;
  // The position is taken from the answer, not from the request, so the record changes only once
  // the server has confirmed it.
  if (Model::HangupData* record = Record()) record->capturepetHangPos = msg->capturepethangpos();
  UpdateView(kRevHangupSetCapturePetResp, std::move(*msg));
}

void NDCHangUp::RevHangUpSetAutoCaptureResp(const Packet& pkt) {
  if (Refused(pkt)) return;
  auto msg = Net::DecodeOrLog<Pb::HangUpSetAutoCapture_Resp>(pkt, "NDCHangUp.RevHangUpSetAutoCaptureResp");
  if (!msg) return;
  if (Model::HangupData* record = Record()) record->captureOpen = msg->isopen();
  UpdateView(kRevHangUpSetAutoCaptureResp, std::move(*msg));
}
