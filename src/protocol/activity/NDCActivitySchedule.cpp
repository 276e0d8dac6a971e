// NDCActivity's time-limited activities: the server's scheduled events (the
// world boss, air drops, the camp transport, the family battle, the camp
// fight) open (230001) and close (230002) by notice, and the list of those
// open now (230003) is asked for on entering. The controller turns them
// into the flags other features read, hands the air drop and the camp fight
// to their own controllers (found by kind, by named call) and passes every
// notice on to its views.
//
// Threads: main thread only.

#include "net/ClientNetManager.h"
#include "model/Family.h"
#include "net/Messenger.h"
#include "net/NetDataControllerManager.h"
#include "net/PacketDecode.h"
#include "protocol/activity/ExploreControllers.h"
#include "protocol/activity/NDCActivity.h"
#include "protocol/activity/activity_records.pb.h"
#include "protocol/boss/boss_records.pb.h"
#include "protocol/ids/ActivityIds.h"
#include "qz/Logger.h"

namespace {

constexpr int32_t kScheduleLastKind = 35;

bool ScheduleSameByKindAlone(int32_t type) {
  return type == NDCActivity::FamilyBoss || type == NDCActivity::CampTrans || type == NDCActivity::FamilyBattle ||
         type == NDCActivity::CampFight;
}

int32_t ScheduleOpenBossId(const std::string& data) {
  Pb::WorldBoss_OpenData boss;
  return boss.ParseFromString(data) ? boss.bossdata().bossid() : 0;
}

int32_t ScheduleDropNpc(const std::string& data) {
  Pb::AirDrop_OpenData drop;
  return drop.ParseFromString(data) ? drop.npcid() : 0;
}

NetDataController* ScheduleController(NDCType type) { return NetDataControllerManager::Singleton().GetModel(type); }

// The camp fight's controller starts its fight with the notice; until it
// is there, the start is logged.
void ScheduleStartCampFight(const Pb::Activity_Open_Notify& notice) {
  NetDataController* fight = ScheduleController(NDCType::NDCCampFight);
  if (fight && dynamic_cast<EmptyNetDataController*>(fight)) fight = nullptr;  // the manager's stand-in
  if (!fight || !fight->Invoke(NDCActivity::kCampFightStartCall, std::any(notice)))
    Qz::Logger::Log(Qz::Format("NDCActivity: the camp fight {0}-{1} opened; no camp-fight controller takes it",
                               notice.starttime(), notice.endtime()));
}

NDCAirDrop* ScheduleAirDrop() { return dynamic_cast<NDCAirDrop*>(ScheduleController(NDCType::NDCAirDrop)); }

}  // namespace

void NDCActivity::RecTimelimitActivityOpen(const Pb::Activity_Open_Notify& notice) {
  switch (notice.type()) {
    case WorldBoss:
      // Whether the camera may shake (no battle, the home window focused,
      // a world map, a follow camera) is for the map's side to say.
      Messenger::Broadcast(kWorldBossAppearEvent);
      break;
    case AirDrop: {
      Pb::AirDrop_OpenData drop;
      if (!drop.ParseFromString(notice.data())) {
        Qz::Logger::LogError("NDCActivity: an air-drop notice without its record; the air drop is not started");
        break;
      }
      if (NDCAirDrop* airDrop = ScheduleAirDrop()) airDrop->RecAirDropStart(drop);
      break;
    }
    case CampTrans:
      Messenger::Broadcast(kCampTransStateEvent, true);
      break;
    case FamilyBattle:
      GuildBattleOpen = true;
      GuildBattleEndTime = static_cast<double>(notice.endtime());
      break;
    case CampFight:
      ScheduleStartCampFight(notice);
      break;
    default:
      break;
  }
  UpdateView(kTimelimitActivityOpen, notice);
}

void NDCActivity::RecTimelimitActivityClose(const Pb::Activity_Closed_Notify& notice) {
  switch (notice.type()) {
    case AirDrop:
      if (NDCAirDrop* airDrop = ScheduleAirDrop()) airDrop->RecAirDropFinish();
      break;
    case CampTrans:
      Messenger::Broadcast(kCampTransStateEvent, false);
      Qz::Logger::LogError(kCampTransOverLog);
      break;
    case FamilyBattle:
      GuildBattleOpen = false;
      GuildBattleEndTime = 0;
      Messenger::Broadcast(Model::kGuildBattleStateEvent);
      break;
    default:
      break;
  }
  UpdateView(kTimelimitActivityClose, notice);
}

void NDCActivity::RecActivityDatas(const Pb::Activity_GetOpenDatas_Response& response, uint32_t errcode) {
  // The family battle's mark is rebuilt by every list, a refused one too:
  // a refusal lists nothing as open.
  const bool wasOpen = GuildBattleOpen;
  GuildBattleOpen = false;
  if (errcode != 0) {
    if (GuildBattleOpen != wasOpen) Messenger::Broadcast(Model::kGuildBattleStateEvent);
    return;
  }
  for (const Pb::Activity_Open_Notify& entry : response.data()) {
    switch (entry.type()) {
      case AirDrop:
        if (NDCAirDrop* airDrop = ScheduleAirDrop()) {
          Pb::AirDrop_OpenData drop;
          drop.set_npcid(ScheduleDropNpc(entry.data()));
          airDrop->ReconectAirDrop(drop);
        }
        break;
      case CampTrans:
        Messenger::Broadcast(kCampTransStateEvent, true);
        break;
      case FamilyBattle:
        GuildBattleOpen = true;
        GuildBattleEndTime = static_cast<double>(entry.endtime());
        break;
      case CampFight:
        ScheduleStartCampFight(entry);
        break;
      default:
        break;
    }
  }
  UpdateView(kTimelimitActivityRecvAll, response);
  if (GuildBattleOpen != wasOpen) Messenger::Broadcast(Model::kGuildBattleStateEvent);
}

void NDCActivity::DecodeTimelimitOpen(const Packet& packet) {
  // An open notice with an error code is dropped without a tip.
  if (packet->errcode() != 0) return;
  if (auto notice = Net::DecodeOrLog<Pb::Activity_Open_Notify>(packet, "RecTimelimitActivityOpen"))
    RecTimelimitActivityOpen(*notice);
}

void NDCActivity::DecodeTimelimitClose(const Packet& packet) {
  if (auto notice = Net::DecodeOrLog<Pb::Activity_Closed_Notify>(packet, "RecTimelimitActivityClose"))
    RecTimelimitActivityClose(*notice);
}

void NDCActivity::DecodeTimelimitAll(const Packet& packet) {
  if (packet->errcode() != 0) {
    RecActivityDatas(Pb::Activity_GetOpenDatas_Response(), packet->errcode());
    return;
  }
  if (auto response = Net::DecodeOrLog<Pb::Activity_GetOpenDatas_Response>(packet, "RecActivityDatas"))
    RecActivityDatas(*response);
}

void NDCActivity::SendGetTimelimitActivity() {
  ++listRequests;
  ClientNetManager::SendPB(ClientType::Game, PbID::Message::ActivityGetOpenDatas, Pb::Activity_GetOpenDatas());
}

bool NDCActivity::CompareLimitActivity(const Pb::Activity_Open_Notify& open, const Pb::Activity_Closed_Notify& closed) {
  if (open.type() != closed.type() || open.type() > kScheduleLastKind) return false;
  if (ScheduleSameByKindAlone(open.type())) return true;
  if (open.type() == WorldBoss) {
    Pb::WorldBoss_CloseData gone;
    return gone.ParseFromString(closed.data()) && ScheduleOpenBossId(open.data()) == gone.bossid();
  }
  if (open.type() == AirDrop) return ScheduleDropNpc(open.data()) == ScheduleDropNpc(closed.data());
  return false;
}

bool NDCActivity::CompareLimitActivity(const Pb::Activity_Open_Notify& shown, const Pb::Activity_Open_Notify& again) {
  if (shown.type() != again.type() || shown.type() > kScheduleLastKind) return false;
  if (ScheduleSameByKindAlone(shown.type())) return true;
  if (shown.type() == WorldBoss) return ScheduleOpenBossId(shown.data()) == ScheduleOpenBossId(again.data());
  if (shown.type() == AirDrop) return ScheduleDropNpc(shown.data()) == ScheduleDropNpc(again.data());
  return false;
}
