#include "protocol/rank/NDCRank.h"

#include "engine/core/ComponentRegistry.h"
#include "net/ClientNetManager.h"
#include "net/PacketDecode.h"
#include "protocol/PbID.h"
#include "protocol/ids/RankIds.h"
#include "ui/windows/WindowManager.h"

namespace {
constexpr ClientType kGame = ClientType::Game;
}

void NDCRank::Register() { engine::ComponentRegistry::Register<NDCRank>("NDCRank"); }

void NDCRank::Start() {
  NetDataController::Start();
  using Handler = void (NDCRank::*)(const Packet&);
  const std::pair<PbID::MessageId, Handler> table[] = {
      {PbID::Message::RankGetPetRank, &NDCRank::RevRankGetPetRankResponse},
      {PbID::Message::RankFirstReq, &NDCRank::OnRankFirstResponse},
  };
  ClientNetManager::AppendCommands(commands, kGame, this, table);
  ClientNetManager::RegisterCommands(commands);
}

void NDCRank::OnDestroy() {
  NetDataController::OnDestroy();
  ClientNetManager::UnRegisterCommands(commands);
}

void NDCRank::SendRankGetPetRank(const Pb::Rank_GetPetRank& rr) {
  ClientNetManager::SendPB(kGame, PbID::ToUInt(PbID::Message::RankGetPetRank), rr);
}

void NDCRank::RevRankGetPetRankResponse(const Packet& pkt) {
  PetRankResult result;
  result.errcode = static_cast<int32_t>(pkt->errcode());
  if (result.errcode != 0) {
    if (auto manager = WindowManager::Instance()) manager->ShowTip(pkt->errcode(), 3.0f);
  } else if (auto r = Net::DecodeOrLog<Pb::Rank_GetPetRank_Response>(pkt, "RevRankGetPetRankResponse")) {
    result.response = std::move(*r);
  } else {
    return;
  }
  UpdateView("RevRankGetPetRankResponse", result);
}

void NDCRank::RankFirstRequest() {
  ClientNetManager::SendPB(kGame, PbID::Message::RankFirstReq, Pb::Rank_First_Request());
}

void NDCRank::OnRankFirstResponse(const Packet& pkt) {
  if (pkt->errcode() != 0) {
    if (auto manager = WindowManager::Instance()) manager->ShowTip(pkt->errcode(), 3.0f);
    return;
  }
  auto r = Net::DecodeOrLog<Pb::Rank_First_Response>(pkt, "OnRankFirstResponse");
  if (!r) return;
  UpdateView(kRankFirstView, std::make_shared<Pb::Rank_First_Response>(std::move(*r)));
}
