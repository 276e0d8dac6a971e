#include "protocol/social/NDCTeam.h"

#include <string>
#include <utility>

#include "engine/core/ComponentRegistry.h"
#include "model/Team.h"
#include "model/User.h"
#include "net/NetDataControllerManager.h"
#include "net/PacketDecode.h"
#include "protocol/PbID.h"
#include "protocol/ids/SocialIds.h"
#include "ui/windows/WindowManager.h"

namespace {

namespace M = PbID::Message;

// A failed packet: the code as a 3 s tip; true when the handler stops.
bool Failed(const NDCTeam::Packet& packet) {
  if (packet->errcode() == 0) return false;
  if (WindowManager* windows = WindowManager::Instance().get()) windows->ShowTip(std::to_string(packet->errcode()), 3);
  return true;
}

// The player's team record from `team`: refreshed in place when it exists
// (whoever holds it keeps the same object), as at role entry.
void ReplaceTeamRecord(const Pb::TeamInfo& team) {
  Model::User* me = Model::User::Me.get();
  if (!me) return;
  if (me->m_TeamInfoData)
    me->m_TeamInfoData->FormPB(&team);
  else
    me->m_TeamInfoData = std::make_shared<Model::TeamInfo>(&team);
}

}  // namespace

void NDCTeam::Register() { engine::ComponentRegistry::Register<NDCTeam>("NDCTeam"); }

NDCTeam* NDCTeam::Instance() { return NetDataControllerManager::Singleton().GetModel<NDCTeam>(); }

void NDCTeam::Start() {
  NetDataController::Start();
  using Handler = void (NDCTeam::*)(const Packet&);
  const std::pair<PbID::MessageId, Handler> game[] = {
      {M::TeamCreate, &NDCTeam::OnTeamCreate},
      {M::TeamGoalLevelChanged, &NDCTeam::OnTeamGoalLevelChanged},
  };
  ClientNetManager::AppendCommands(_teamCommandsList, ClientType::Game, this, game);
  ClientNetManager::RegisterCommands(_teamCommandsList);
}

void NDCTeam::OnDestroy() {
  NetDataController::OnDestroy();
  ClientNetManager::UnRegisterCommands(_teamCommandsList);
}

void NDCTeam::SendTeamCreate(const Pb::Team_Create& request) { ClientNetManager::SendPB(ClientType::Game, M::TeamCreate, request); }

void NDCTeam::SendInviteJoinTeam(const Pb::Team_InviteJoin& request) {
  ClientNetManager::SendPB(ClientType::Game, M::TeamInviteJoin, request);
}

void NDCTeam::SendSetTeamTarget(const Pb::Team_SetGoal& request) {
  ClientNetManager::SendPB(ClientType::Game, M::TeamSetGoal, request);
}

void NDCTeam::OnTeamCreate(const Packet& packet) {
  if (Failed(packet)) return;
  auto answer = Net::DecodeOrLog<Pb::Team_Create_Response>(packet, "OnTeamCreate");
  if (!answer) return;
  ReplaceTeamRecord(answer->team());
  UpdateView("OnTeamCreate", *answer);
  UpdateView("AotuTeamShoutCreateTeam", std::move(*answer));
}

void NDCTeam::OnTeamGoalLevelChanged(const Packet& packet) {
  if (Failed(packet)) return;
  auto notice = Net::DecodeOrLog<Pb::Team_GoalLevelChanged_Notify>(packet, "OnTeamGoalLevelChanged");
  if (!notice) return;
  UpdateView("OnTeamGoalLevelChanged", *notice);
  UpdateView("AotuTeamShoutSetTeamTarget", std::move(*notice));
}
