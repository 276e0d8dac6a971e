/*
 * Connects the common-boss and world-boss packets to the views that windows listen for. Start
 * binds ids on the game and map connections to handlers, and OnDestroy removes the same list.
 * Requests go out without waiting, and their answers come back later through those handlers. Most
 * handlers hand over to Pass, which stops on an error or a failed decode and otherwise sends the
 * message on as a view. The only game data kept here is bossData, which is filled by an NPC
 * message and not by a packet.
 */
#include "protocol/boss/NDCWorldBoss.h"

#include <algorithm>

#include "actors/Npc.h"
#include "engine/core/ComponentRegistry.h"
#include "model/User.h"
#include "net/ClientNetManager.h"
#include "net/NetDataControllerManager.h"
#include "net/PacketDecode.h"
#include "protocol/PbID.h"
#include "protocol/boss/BossRoom.h"
#include "protocol/ids/BossIds.h"
#include "protocol/ids/MapIds.h"
#include "protocol/map/map_boss.pb.h"
#include "tables/ConstantTables.h"

namespace {
namespace M = PbID::Message;
}

void NDCWorldBoss::Register() { engine::ComponentRegistry::Register<NDCWorldBoss>("NDCWorldBoss"); }

NDCWorldBoss* NDCWorldBoss::Instance() { return NetDataControllerManager::Singleton().GetModel<NDCWorldBoss>(); }

void NDCWorldBoss::Start() {
  NetDataController::Start();
  using Handler = void (NDCWorldBoss::*)(const Packet&);
  // Answers and notices of the game connection. The enter, exit and attack entries are here for
  // their errors alone: a successful answer to them changes nothing and sends no view.
  const std::pair<PbID::MessageId, Handler> game[] = {
      {M::CommonBossEnterMap, &NDCWorldBoss::OnEnterMapResponse},
      {M::CommonBossExitMap, &NDCWorldBoss::OnExitMapResponse},
      {M::CommonBossAttackBoss, &NDCWorldBoss::OnAttackBossResponse},
      {M::CommonBossInspire, &NDCWorldBoss::OnWorldBossInspireResponse},
      {M::CommonBossBattleFinished, &NDCWorldBoss::OnBattleFinishedNotify},
      {M::WorldBossGetInfos, &NDCWorldBoss::OnGetWorldBossInfosResponse},
      {M::CommonBossKillDeadCd, &NDCWorldBoss::OnCommonBossKillDeadCdResponse},
      {M::WorldBossGetBossRankInfo, &NDCWorldBoss::OnWorldBossGetBossRankInforResponse},
  };
  // These ids arrive on the map connection. They need their own table because AppendCommands takes
  // one ClientType for all the entries it is given.
  const std::pair<PbID::MessageId, Handler> map[] = {
      {M::MapCommonBossMapInfo, &NDCWorldBoss::OnWorldBossMapInforNotify},
      {M::MapCommonBossMapAtterChanged, &NDCWorldBoss::OnWorldBossMapAtterChangedNotify},
      {M::MapCommonBossMapDmgChanged, &NDCWorldBoss::OnWorldBossMapDmgChangedNotify},
      {M::MapCommonBossMapFamilyDmgChanged, &NDCWorldBoss::OnMapCommonBossMapFamilyDmgChanged},
      {M::MapCommonBossMapStateChanged, &NDCWorldBoss::OnWorldBossMapStateChangedNotify},
      {M::MapCommonBossUserDataChanged, &NDCWorldBoss::OnMapCommonBossUserDataChanged},
      {M::MapGetMirrorBossInfo, &NDCWorldBoss::OnMapGetMirrorBossInfoResponse},
  };
  // Both tables are gathered in one list before the single RegisterCommands call, so an entry
  // appended after that call would not be part of it.
  ClientNetManager::AppendCommands(_worldBossCommandsList, ClientType::Game, this, game);
  ClientNetManager::AppendCommands(_worldBossCommandsList, ClientType::Map, this, map);
  ClientNetManager::RegisterCommands(_worldBossCommandsList);
  // The boss NPCs of kinds 5 and 10 leave their record here.
  Receive(NPC::kSetBossData, &NDCWorldBoss::SetBossData);
}

void NDCWorldBoss::SetBossData(const Pb::NpcCommonBossData& record) {
  // A new object is made for each NPC instead of overwriting the old one, so whoever still holds
  // the earlier pointer keeps an unchanged record.
  bossData = std::make_shared<Pb::NpcCommonBossData>(record);
}

void NDCWorldBoss::OnDestroy() {
  NetDataController::OnDestroy();
  // The list names what has to be unregistered, so it is cleared only afterwards. Emptying it also
  // means that a second Start would not append to old entries.
  ClientNetManager::UnRegisterCommands(_worldBossCommandsList);
  _worldBossCommandsList.clear();
}

// --- requests ---

void NDCWorldBoss::SendEnterBossMap(const NPC& boss) { BossRoom::SendEnter(boss); }

void NDCWorldBoss::SendExitWorldBoss(const Pb::CommonBoss_ExitMap& msg) {
  ClientNetManager::SendPB(ClientType::Game, M::CommonBossExitMap, msg);
}

void NDCWorldBoss::SendAttackWorldBoss(const NPC& boss) { BossRoom::SendAttack(boss); }

void NDCWorldBoss::SendWorldBossInspire(const Pb::CommonBoss_Inspire& msg) {
  ClientNetManager::SendPB(ClientType::Game, M::CommonBossInspire, msg);
}

void NDCWorldBoss::SendGetWorldBossInfor(const Pb::WorldBoss_GetInfos& msg) {
  ClientNetManager::SendPB(ClientType::Game, M::WorldBossGetInfos, msg);
}

void NDCWorldBoss::SendBossKillDeadCd(const Pb::CommonBoss_KillDeadCd& msg) {
  ClientNetManager::SendPB(ClientType::Game, M::CommonBossKillDeadCd, msg);
}

void NDCWorldBoss::SendGetWorldBossRankInfor(const Pb::WorldBoss_GetBossRankInfo& msg) {
  ClientNetManager::SendPB(ClientType::Game, M::WorldBossGetBossRankInfo, msg);
}

// --- handlers ---

template <class T>
void NDCWorldBoss::Pass(const Packet& packet, const char* handler, const View<T>& view) {
  // The error check comes before decoding, so a refused packet shows its tip and its body is never
  // read.
  if (Refused(packet)) return;
  // The handler name is passed along for the log, so a body that fails to decode can be traced to
  // its packet. No view is sent then, and windows keep what they last showed.
  const auto msg = Net::DecodeOrLog<T>(packet, handler);
  if (!msg) return;
  // The message is copied into shared ownership, so a receiver may keep it after this handler
  // returns.
  UpdateView(view, std::make_shared<T>(*msg));
}

void NDCWorldBoss::OnEnterMapResponse(const Packet& packet) {
  // Refused is not used here because it would show its own tip, while a refused enter has a level
  // rule of its own. Success needs no action from this handler.
  if (packet->errcode() == 0) return;
  BossRoom::TipEnterRefusal(packet->errcode(), kEnterLowLevelText);
}

// Called for its error tip only; the result is ignored because nothing follows.
void NDCWorldBoss::OnExitMapResponse(const Packet& packet) { Refused(packet); }

void NDCWorldBoss::OnAttackBossResponse(const Packet& packet) { Refused(packet); }

void NDCWorldBoss::OnWorldBossInspireResponse(const Packet& packet) {
  // A refusal leaves the HUD's counted inspire in place; the next boss map
  // notice sets the count again.
  if (Refused(packet)) return;
  const auto msg = Net::DecodeOrLog<Pb::CommonBoss_Inspire_Response>(packet, "OnWorldBossInspireResponse");
  if (!msg) return;
  // Pass does not fit here, since this view carries the bare count and not the decoded message.
  UpdateView(kOnWorldBossInspire, static_cast<int32_t>(msg->count()));
}

void NDCWorldBoss::OnBattleFinishedNotify(const Packet& packet) {
  Pass<Pb::CommonBoss_BattleFinished_Notify>(packet, "OnBattleFinishedNotify", BossRoom::kOnBattleFinished);
}

void NDCWorldBoss::OnGetWorldBossInfosResponse(const Packet& packet) {
  if (packet->errcode() != 0) {
    const auto row = Config::UnlockPreviewData::GetUnlockPreview(kWorldBossUnlockType);
    const auto& me = Model::User::Me;
    // With an unlock level of 30, a level 29 player sees nothing and a level 30 player sees the
    // error tip. If the table row or the player is missing, the tip is shown as well.
    if (row && me && me->Lv() < row->unlock_limt) return;
    Refused(packet);
    return;
  }
  // Only answers with error code 0 get this far, so the refusal check inside Pass lets them
  // through.
  Pass<Pb::WorldBoss_GetInfos_Response>(packet, "OnGetWorldBossInfosResponse", kOnGetWorldBossInfor);
}

void NDCWorldBoss::OnCommonBossKillDeadCdResponse(const Packet& packet) {
  Pass<Pb::CommonBoss_KillDeadCd_Response>(packet, "OnCommonBossKillDeadCdResponse", BossRoom::kBossKillDeadCd);
}

void NDCWorldBoss::OnWorldBossGetBossRankInforResponse(const Packet& packet) {
  Pass<Pb::WorldBoss_GetBossRankInfo_Response>(packet, "OnWorldBossGetBossRankInforResponse", kOnGetWorldBossRankInfor);
}

// From here down, each handler forwards one map-server message unchanged. Nothing is stored in the
// controller, so a window that needs the latest values later has to keep them itself.
void NDCWorldBoss::OnWorldBossMapInforNotify(const Packet& packet) {
  Pass<Pb::Map_CommonBossMapInfo_Notify>(packet, "OnWorldBossMapInforNotify", kOnMapWorldBossMapInforNotify);
}

void NDCWorldBoss::OnWorldBossMapAtterChangedNotify(const Packet& packet) {
  Pass<Pb::Map_CommonBossMapAtterChanged_Notify>(packet, "OnWorldBossMapAtterChangedNotify",
                                                 kOnWorldBossMapAtterChangedNotify);
}

void NDCWorldBoss::OnWorldBossMapDmgChangedNotify(const Packet& packet) {
  Pass<Pb::Map_CommonBossMapDmgChanged_Notify>(packet, "OnWorldBossMapDmgChangedNotify",
                                               kOnWorldBossMapDmgChangedNotify);
}

void NDCWorldBoss::OnMapCommonBossMapFamilyDmgChanged(const Packet& packet) {
  Pass<Pb::Map_CommonBossMapFamilyDmgChanged_Notify>(packet, "OnMapCommonBossMapFamilyDmgChanged",
                                                     kOnMapCommonBossMapFamilyDmgChanged);
}

void NDCWorldBoss::OnWorldBossMapStateChangedNotify(const Packet& packet) {
  Pass<Pb::Map_CommonBossMapStateChanged>(packet, "OnWorldBossMapStateChangedNotify",
                                          kOnWorldBossMapStateChangedNotify);
}

void NDCWorldBoss::OnMapCommonBossUserDataChanged(const Packet& packet) {
  Pass<Pb::Map_CommonBossUserDataChanged_Notify>(packet, "OnMapCommonBossUserDataChanged",
                                                 BossRoom::kOnMapCommonBossUserDataChanged);
}

void NDCWorldBoss::OnMapGetMirrorBossInfoResponse(const Packet& packet) {
  Pass<Pb::Map_GetMirrorBossInfo_Response>(packet, "OnMapGetMirrorBossInfoResponse", kOnMapGetMirrorBossInfo);
}
