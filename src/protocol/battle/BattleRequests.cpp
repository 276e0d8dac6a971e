#include "protocol/battle/BattleRequests.h"

#include "actors/HomeWindow.h"
#include "model/User.h"
#include "net/ClientNetManager.h"
#include "net/Messenger.h"
#include "protocol/PbID.h"
#include "protocol/battle/battle_requests.pb.h"
#include "protocol/ids/BattleIds.h"
#include "ui/windows/WindowManager.h"
#include "world/MapGuideEvents.h"
#include "world/MapStandIns.h"

std::optional<int32_t> BattleRequests::NoviceGuideId(const std::vector<int32_t>& condition) {
  if (condition.size() < 2 || condition[0] != kNoviceGuideCondition) return std::nullopt;
  return condition[1];
}

void BattleRequests::SendNoviceGuideBattle(int32_t noviceGuideId) {
  Pb::NoviceGuideBattleReqOrRsp request;
  request.set_noviceguideid(noviceGuideId);
  ClientNetManager::SendPB(ClientType::Game, PbID::Message::CreateNoviceGuideBattle, request);
  Messenger::Broadcast("CreateNoviceGuideBattle");
}

bool BattleRequests::EnterNoviceGuideBattle(int32_t noviceGuideId) {
  const auto& me = Model::User::Me;
  if (!me || me->GetBattlePetsCount() < 1) {
    if (me && me->PetCount() > 0) {
      // The home screen's pet page.
      HomeWindow::OpenWinPetPage();
    } else if (WindowManager* manager = WindowManager::Instance().get()) {
      manager->ShowTip("-300358", 5);
    }
    return false;
  }
  SendNoviceGuideBattle(noviceGuideId);
  // The guide battle's skill guide starts with it (the guides skip it once
  // completed).
  Messenger::Broadcast(MapGuideEvents::kStartGuide, int32_t{kNoviceGuide});
  // The task controller's battle-end listener and the NPC dialogue are
  // reached through stand-ins until they are built.
  MapStandIns::Record("ListenGuideBattleFinish");
  MapStandIns::Record("HideNpcDialogue");
  return true;
}

BattleRequests::ResultLine BattleRequests::CampBattleResultLine(
    const std::vector<Pb::BattleResultUserShowData>& winners, const std::vector<Pb::BattleResultUserShowData>& losers) {
  auto names = [](const std::vector<Pb::BattleResultUserShowData>& users) {
    std::string out;
    for (const auto& user : users) {
      if (!out.empty()) out += "、";
      out += user.user().nick();
    }
    return out;
  };
  const int32_t winCount = winners.empty() ? 0 : winners.front().wincount();
  const int32_t loseCount = losers.empty() ? 0 : losers.front().wincount();
  ResultLine line;
  line.args = {names(winners), names(losers)};
  if (winCount > 1 && loseCount > 1) {
    line.chatId = 1042;
    line.args.push_back(std::to_string(loseCount));
    line.args.push_back(std::to_string(winCount));
  } else if (winCount > 1) {
    line.chatId = 1039;
    line.args.push_back(std::to_string(winCount));
  } else if (loseCount > 1) {
    line.chatId = 1041;
    line.args.push_back(std::to_string(loseCount));
  } else {
    line.chatId = 1040;
  }
  return line;
}
