/*
 * Reads a battle id out of a limit condition and sends it to the game server, keeping no state
 * between calls.
 */
#include "protocol/battle/BattleRequests.h"

#include "net/ClientNetManager.h"
#include "net/Messenger.h"
#include "protocol/PbID.h"
#include "protocol/battle/battle_requests.pb.h"

std::optional<int32_t> BattleRequests::NoviceGuideId(const std::vector<int32_t>& condition) {
  // Size is tested first, so {} and {100} give none, while {100, 7} gives 7.
  if (condition.size() < 2 || condition[0] != kNoviceGuideCondition) return std::nullopt;
  return condition[1];
}

void BattleRequests::SendNoviceGuideBattle(int32_t noviceGuideId) {
  Pb::NoviceGuideBattleReqOrRsp request;
  request.set_noviceguideid(noviceGuideId);
  ClientNetManager::SendPB(ClientType::Game, PbID::Message::CreateNoviceGuideBattle, request);
  Messenger::Broadcast(kCreateNoviceGuideBattle);
}
