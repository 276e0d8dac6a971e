/*
 * Sends the ranking requests and routes their answers, both over the game connection and under the
 * same message id. Six of the handlers only choose a message type, a view and a logging flag for
 * Pass, which does the refusing, decoding and handing on. The pet-kind ranking has its own path
 * because its view takes a PetRankResult instead of a shared message. Start fills the command
 * table that OnDestroy unregisters and empties.
 */
#include "protocol/rank/NDCRank.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "net/ClientNetManager.h"
#include "net/PacketDecode.h"
#include "protocol/PbID.h"
#include "protocol/ids/RankIds.h"
#include "qz/Logger.h"
#include "ui/windows/WindowManager.h"

namespace {
namespace M = PbID::Message;
constexpr ClientType kGame = ClientType::Game;
// The rankings whose refusals are logged as well as tipped.
constexpr bool kLogged = true;
constexpr bool kTipOnly = false;
}  // namespace

void NDCRank::Register() { engine::ComponentRegistry::Register<NDCRank>("NDCRank"); }

void NDCRank::Start() {
  NetDataController::Start();
  using Handler = void (NDCRank::*)(const Packet&);
  const std::pair<PbID::MessageId, Handler> table[] = {
      {M::RankSuperpower, &NDCRank::OnRankSuperpowerResponse},
      {M::RankMount, &NDCRank::OnRank_GetMountRank_Response},
      {M::RankFirstReq, &NDCRank::OnRankFirstResponse},
      {M::RankFashionDressReq, &NDCRank::OnRank_FashionDress_Response},
      {M::RankPetReq, &NDCRank::OnRank_Pet_Response},
      {M::RankFamilyReq, &NDCRank::OnRankFamily_Response},
      {M::RankGetPetRank, &NDCRank::RevRankGetPetRankResponse},
  };
  // The member pointers in the table are bound to this object, which is why OnDestroy has to
  // unregister them.
  ClientNetManager::AppendCommands(commands, kGame, this, table);
  ClientNetManager::RegisterCommands(commands);
}

void NDCRank::OnDestroy() {
  NetDataController::OnDestroy();
  ClientNetManager::UnRegisterCommands(commands);
  // Emptied so that another Start would not append to a list still holding the old entries.
  commands.clear();
}

// --- sends ---

void NDCRank::PowerRankSearch(const Pb::Rank_Search& msg) { ClientNetManager::SendPB(kGame, M::RankSuperpower, msg); }

void NDCRank::MountRankSearch(const Pb::Rank_Search& msg) { ClientNetManager::SendPB(kGame, M::RankMount, msg); }

// For callers with nothing to specify: an empty request goes through the overload below.
void NDCRank::RankFirstRequest() { RankFirstRequest(Pb::Rank_First_Request()); }

void NDCRank::RankFirstRequest(const Pb::Rank_First_Request& msg) {
  ClientNetManager::SendPB(kGame, M::RankFirstReq, msg);
}

void NDCRank::RankFashionDressRequest(const Pb::Rank_FashionDress_Request& msg) {
  ClientNetManager::SendPB(kGame, M::RankFashionDressReq, msg);
}

void NDCRank::RankPetRequest(const Pb::Rank_Pet_Request& msg) { ClientNetManager::SendPB(kGame, M::RankPetReq, msg); }

void NDCRank::RankFamilyRequest(const Pb::Rank_Family_Request& msg) {
  ClientNetManager::SendPB(kGame, M::RankFamilyReq, msg);
}

void NDCRank::SendRankGetPetRank(const Pb::Rank_GetPetRank& rr) {
  ClientNetManager::SendPB(kGame, M::RankGetPetRank, rr);
}

// --- handlers ---

template <class T>
void NDCRank::Pass(const Packet& pkt, const View<T>& view, bool logged) {
  // The log line has to come before Refused, which ends the call for a refused answer. An answer
  // with code 5 logs the head followed by 5.
  if (logged && pkt->errcode() != 0) Qz::Logger::LogError(std::string(kErrorLogHead) + std::to_string(pkt->errcode()));
  if (Refused(pkt, kErrorTipSeconds)) return;
  // The view's name also serves as the label for a failed decode, so the log shows which ranking
  // broke.
  auto r = Net::DecodeOrLog<T>(pkt, view.name.data());
  if (!r) return;
  // The view's key is typed on a shared_ptr, so the decoded message is moved into one instead of
  // being copied.
  UpdateView(view, std::make_shared<T>(std::move(*r)));
}

void NDCRank::OnRankSuperpowerResponse(const Packet& pkt) {
  Pass<Pb::Rank_GetSuperpowerRank_Response>(pkt, kSuperpowerView, kLogged);
}

void NDCRank::OnRank_GetMountRank_Response(const Packet& pkt) {
  Pass<Pb::Rank_GetMountRank_Response>(pkt, kMountView, kLogged);
}

void NDCRank::OnRankFirstResponse(const Packet& pkt) { Pass<Pb::Rank_First_Response>(pkt, kRankFirstView, kLogged); }

void NDCRank::OnRank_FashionDress_Response(const Packet& pkt) {
  Pass<Pb::Rank_FashionDress_Response>(pkt, kFashionDressView, kLogged);
}

void NDCRank::OnRank_Pet_Response(const Packet& pkt) { Pass<Pb::Rank_Pet_Response>(pkt, kPetView, kTipOnly); }

void NDCRank::OnRankFamily_Response(const Packet& pkt) {
  Pass<Pb::Rank_Family_Response>(pkt, kFamilyView, kTipOnly);
}

void NDCRank::RevRankGetPetRankResponse(const Packet& pkt) {
  // A refusal is its tip alone; no view hears of it.
  if (Refused(pkt, kErrorTipSeconds)) return;
  // An answer that can't be decoded ends here as well, so the view never gets a half-filled
  // result.
  auto r = Net::DecodeOrLog<Pb::Rank_GetPetRank_Response>(pkt, kPetKindView.name.data());
  if (!r) return;
  PetRankResult result;
  result.response = std::move(*r);
  UpdateView(kPetKindView, result);
}
