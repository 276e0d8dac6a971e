/*
 * Carries the road-hall boss traffic: requests go out unchanged or through BossRoom, and answers
 * come back over the game and map connections. Most handlers run Decode, which gives null for a
 * refused or unreadable packet, and then pass the shared message to a view. Handlers for counts,
 * emblems and plunder records first write to the user's challenge data, reached through Hall.
 * Start binds both command tables into one list, and OnDestroy releases that list.
 */
#include "protocol/roadhall/NDCClubBoss.h"

#include "actors/Npc.h"
#include "engine/core/ComponentRegistry.h"
#include "model/Club.h"
#include "model/User.h"
#include "net/ClientNetManager.h"
#include "net/NetDataControllerManager.h"
#include "net/PacketDecode.h"
#include "protocol/PbID.h"
#include "protocol/boss/BossRoom.h"
#include "protocol/ids/BossIds.h"
#include "protocol/ids/MapIds.h"
#include "protocol/ids/RoadHallIds.h"
#include "protocol/map/map_boss.pb.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowManager.h"

namespace {
namespace M = PbID::Message;

// Null without a user or without challenge data on that user. The pointer is borrowed from the
// user, so callers use it at once and don't keep it.
Model::ClubIndividualChallengeData* Hall() {
  const auto& me = Model::User::Me;
  return me ? me->My_ClubIndividualChallengeData.get() : nullptr;
}
}  // namespace

void NDCClubBoss::Register() { engine::ComponentRegistry::Register<NDCClubBoss>("NDCClubBoss"); }

NDCClubBoss* NDCClubBoss::Instance() { return NetDataControllerManager::Singleton().GetModel<NDCClubBoss>(); }

void NDCClubBoss::Start() {
  NetDataController::Start();
  using Handler = void (NDCClubBoss::*)(const Packet&);
  const std::pair<PbID::MessageId, Handler> game[] = {
      {M::RoadHallGetInfos, &NDCClubBoss::OnGetClubBossInfosResponse},
      {M::RoadHallGetBossRankInfo, &NDCClubBoss::OnGetClubBossRankInfosResponse},
      {M::RoadHallRobGlobalDmg, &NDCClubBoss::OnPlunderClubBossDamageResponse},
      {M::RoadHallRobDmgBattleFinished, &NDCClubBoss::OnPlunderClubBossFinishNotify},
      {M::RoadHallRobDmgRecordGetNew, &NDCClubBoss::OnAddNewPlunderClubBossRecordNotify},
      {M::RoadHallGetGlobalBossKillRecord, &NDCClubBoss::OnGetClubBossKillRecordResponse},
      {M::RoadHallGlobalDareCountChanged, &NDCClubBoss::OnClubBossAttackCountChangeNotify},
      {M::RoadHallAttackSingleBoss, &NDCClubBoss::OnAttackIndividualClubBossResponse},
      {M::RoadHallSweepSingleBoss, &NDCClubBoss::OnSweepIndividualClubBossResponse},
      {M::RoadHallSingleBattleFinished, &NDCClubBoss::OnIndividualClubBossFinishNotify},
      {M::RoadHallSingleBossCountChanged, &NDCClubBoss::OnIndividualClubBossAttackCountChangeNotify},
      {M::RoadHallAddMedalLv, &NDCClubBoss::OnEmblemLevelUpResponse},
      {M::CommonBossEnterMap, &NDCClubBoss::OnEnterMapResponse},
      {M::CommonBossExitMap, &NDCClubBoss::OnExitMapResponse},
      {M::CommonBossAttackBoss, &NDCClubBoss::OnAttackBossResponse},
      {M::CommonBossKillDeadCd, &NDCClubBoss::OnCommonBossKillDeadCdResponse},
      {M::CommonBossBattleFinished, &NDCClubBoss::OnBattleFinishedNotify},
  };
  const std::pair<PbID::MessageId, Handler> map[] = {
      {M::MapCommonBossMapInfo, &NDCClubBoss::OnClubBossMapInforNotify},
      {M::MapCommonBossMapAtterChanged, &NDCClubBoss::OnClubBossMapAtterChangedNotify},
      {M::MapCommonBossMapDmgChanged, &NDCClubBoss::OnWorldBossMapDmgChangedNotify},
      {M::MapCommonBossUserDataChanged, &NDCClubBoss::OnMapCommonBossUserDataChanged},
  };
  // Both connections share one list, so a single register call here and a single unregister call
  // in OnDestroy cover them all.
  ClientNetManager::AppendCommands(_clubChallengeCommandsList, ClientType::Game, this, game);
  ClientNetManager::AppendCommands(_clubChallengeCommandsList, ClientType::Map, this, map);
  ClientNetManager::RegisterCommands(_clubChallengeCommandsList);
  // The road-hall boss NPCs (kind 7) leave their record here.
  Receive(NPC::kSetBossData, &NDCClubBoss::SetBossData);
}

void NDCClubBoss::SetBossData(const Pb::NpcCommonBossData& record) {
  // Each record gets a new object; whoever still holds the previous bossData keeps the old values
  // instead of seeing them change.
  bossData = std::make_shared<Pb::NpcCommonBossData>(record);
}

void NDCClubBoss::OnDestroy() {
  NetDataController::OnDestroy();
  ClientNetManager::UnRegisterCommands(_clubChallengeCommandsList);
  // Emptied after unregistering, so a later Start would build the list afresh without doubled
  // entries.
  _clubChallengeCommandsList.clear();
}

// --- requests ---

void NDCClubBoss::SendGetClubBossInfor(const Pb::RoadHall_GetInfos& msg) {
  // Like the other sends that take a message, this passes the caller's request on as it is; the
  // checks, if wanted, belong to the caller.
  ClientNetManager::SendPB(ClientType::Game, M::RoadHallGetInfos, msg);
}
void NDCClubBoss::SendGetClubBossRankInfor(const Pb::RoadHall_GetBossRankInfo& msg) {
  ClientNetManager::SendPB(ClientType::Game, M::RoadHallGetBossRankInfo, msg);
}
void NDCClubBoss::SendPlunderClubBoss(const Pb::RoadHall_RobGlobalDmg& msg) {
  ClientNetManager::SendPB(ClientType::Game, M::RoadHallRobGlobalDmg, msg);
}
void NDCClubBoss::SendGetClubBossKillRecord(const Pb::RoadHall_GetGlobalBossKillRecord& msg) {
  ClientNetManager::SendPB(ClientType::Game, M::RoadHallGetGlobalBossKillRecord, msg);
}
void NDCClubBoss::SendAttackIndividualClubBoss(const Pb::RoadHall_AttackSingleBoss& msg) {
  ClientNetManager::SendPB(ClientType::Game, M::RoadHallAttackSingleBoss, msg);
}
void NDCClubBoss::SendSweepIndividualClubBoss(const Pb::RoadHall_SweepSingleBoss& msg) {
  ClientNetManager::SendPB(ClientType::Game, M::RoadHallSweepSingleBoss, msg);
}
void NDCClubBoss::SendEmblemLevelUp(const Pb::RoadHall_AddMedalLv& msg) {
  ClientNetManager::SendPB(ClientType::Game, M::RoadHallAddMedalLv, msg);
}

// Takes the boss NPC instead of a message and leaves the request to BossRoom. A refused entry is
// handled in OnEnterMapResponse.
void NDCClubBoss::SendEnterBossMap(const NPC& boss) { BossRoom::SendEnter(boss); }

void NDCClubBoss::SendExitClubBoss(const Pb::CommonBoss_ExitMap& msg) {
  ClientNetManager::SendPB(ClientType::Game, M::CommonBossExitMap, msg);
}

// Also goes through BossRoom with the NPC itself, unlike the individual bosses, whose attack is a
// plain message.
void NDCClubBoss::SendAttackWorldBoss(const NPC& boss) { BossRoom::SendAttack(boss); }

void NDCClubBoss::SendBossKillDeadCd(const Pb::CommonBoss_KillDeadCd& msg) {
  ClientNetManager::SendPB(ClientType::Game, M::CommonBossKillDeadCd, msg);
}

// --- handlers ---

template <class T>
std::shared_ptr<T> NDCClubBoss::Decode(const Packet& packet, const char* handler) {
  // Refused comes first, so only accepted packets are decoded. Callers need a single null test,
  // because a refusal and a failed decode look the same to them.
  if (Refused(packet)) return nullptr;
  auto msg = Net::DecodeOrLog<T>(packet, handler);
  // Moved into a shared_ptr because the views, and the result window's parameter, take the message
  // in that form.
  return msg ? std::make_shared<T>(std::move(*msg)) : nullptr;
}

void NDCClubBoss::OnGetClubBossInfosResponse(const Packet& packet) {
  if (auto msg = Decode<Pb::RoadHall_GetInfos_Response>(packet, "OnGetClubBossInfosResponse"))
    UpdateView(kOnGetClubBossInfor, msg);
}

void NDCClubBoss::OnGetClubBossRankInfosResponse(const Packet& packet) {
  if (auto msg = Decode<Pb::RoadHall_GetBossRankInfo_Response>(packet, "OnGetClubBossRankInfosResponse"))
    UpdateView(kOnGetClubBossRankInfor, msg);
}

void NDCClubBoss::OnPlunderClubBossDamageResponse(const Packet& packet) {
  // This code has a text of its own, shown before the common handling. The packet still goes on to
  // Refused afterwards, as with every other code.
  if (packet->errcode() == kPlunderOnce) templateparts::Tip(kPlunderOnceText, BossRoom::kTipSeconds);
  // The result is not needed: an accepted plunder changes nothing here, and the views hear of one
  // through OnPlunderClubBossFinishNotify.
  Refused(packet);
}

void NDCClubBoss::OnPlunderClubBossFinishNotify(const Packet& packet) {
  if (auto msg = Decode<Pb::RoadHall_RobDmgBattleFinished_Notify>(packet, "OnPlunderClubBossFinishNotify"))
    UpdateView(kOnPlunderClubBossFinish, msg);
}

void NDCClubBoss::OnAddNewPlunderClubBossRecordNotify(const Packet& packet) {
  auto msg = Decode<Pb::RoadHall_RobDmgRecordGetNew_Notify>(packet, "OnAddNewPlunderClubBossRecordNotify");
  if (!msg) return;
  // An unset protobuf field reads as an empty default record, so has_record is tested and null is
  // passed instead. The address points into msg and holds only while msg lives.
  if (auto* hall = Hall()) hall->AddNewPlunderClubBossRecord(msg->has_record() ? &msg->record() : nullptr);
}

void NDCClubBoss::OnGetClubBossKillRecordResponse(const Packet& packet) {
  if (auto msg = Decode<Pb::RoadHall_GetGlobalBossKillRecord_Response>(packet, "OnGetClubBossKillRecordResponse"))
    UpdateView(kOnGetClubBossKillRecord, msg);
}

void NDCClubBoss::OnClubBossAttackCountChangeNotify(const Packet& packet) {
  auto msg = Decode<Pb::RoadHall_GlobalDareCountChanged_Notify>(packet, "OnClubBossAttackCountChangeNotify");
  if (!msg) return;
  // The model is updated before the view is told, so a view that reads the counts back from the
  // model finds the new ones. Without challenge data the view still gets the message.
  if (auto* hall = Hall()) hall->UpdateNationalClubBossAttackCount(msg->globaldarecount(), msg->globalnexttime());
  UpdateView(kOnClubBossAttackCountChangeNotify, msg);
}

void NDCClubBoss::OnAttackIndividualClubBossResponse(const Packet& packet) {
  if (auto msg = Decode<Pb::RoadHall_AttackSingleBoss_Response>(packet, "OnAttackIndividualClubBossResponse"))
    UpdateView(kOnAttackIndividualClubBoss, msg);
}

void NDCClubBoss::OnSweepIndividualClubBossResponse(const Packet& packet) {
  auto msg = Decode<Pb::RoadHall_SweepSingleBoss_Response>(packet, "OnSweepIndividualClubBossResponse");
  if (!msg) return;
  // The sweep answer supplies a boss id and a count, and the last argument is fixed to false; the
  // battle notice below fills the same argument from ispassed().
  if (auto* hall = Hall()) hall->UpdatePersonalAttackClubBossCount(msg->bossid(), msg->count(), false);
  UpdateView(kOnSweepIndividualClubBoss, msg);
}

void NDCClubBoss::OnIndividualClubBossFinishNotify(const Packet& packet) {
  auto msg = Decode<Pb::RoadHall_SingleBattleFinished_Notify>(packet, "OnIndividualClubBossFinishNotify");
  if (!msg) return;
  // Done before the window is created, so the count is stored even when there is no window manager
  // to show the result.
  if (auto* hall = Hall()) hall->UpdatePersonalAttackClubBossCount(msg->bossid(), msg->count(), msg->ispassed());
  if (auto windows = WindowManager::Instance())
    windows->CreateWindow(kResultBundle, kResultFile, kResultWindow)
        ->SetParam(std::any(msg))
        .SetShowCoverBack(false)
        .Open();
}

void NDCClubBoss::OnIndividualClubBossAttackCountChangeNotify(const Packet& packet) {
  auto msg = Decode<Pb::RoadHall_SingleBossCountChanged_Notify>(packet, "OnIndividualClubBossAttackCountChangeNotify");
  if (!msg) return;
  // This overload takes the notice's singlebosscount() alone, with no boss id, unlike the calls
  // made after a sweep or a battle.
  if (auto* hall = Hall()) hall->UpdatePersonalAttackClubBossCount(msg->singlebosscount());
  UpdateView(kOnIndividualClubBossAttackCountChange, msg);
}

void NDCClubBoss::OnEmblemLevelUpResponse(const Packet& packet) {
  auto msg = Decode<Pb::RoadHall_AddMedalLv_Response>(packet, "OnEmblemLevelUpResponse");
  if (!msg) return;
  // Stored ahead of the view update for the same reason as the counts: a redraw may read the level
  // from the model.
  if (auto* hall = Hall()) hall->UpdateEmblemData(msg->medalid(), msg->lv());
  UpdateView(kOnEmblemLevelUp, msg);
}

void NDCClubBoss::OnEnterMapResponse(const Packet& packet) {
  // An accepted entry needs nothing from this handler. A refusal bypasses Refused, because
  // BossRoom picks the tip and is given this controller's own wording for a level that is too low.
  if (packet->errcode() == 0) return;
  BossRoom::TipEnterRefusal(packet->errcode(), kEnterLowLevelText);
}

// Called for its handling of a refusal; the result is dropped since nothing follows a success.
void NDCClubBoss::OnExitMapResponse(const Packet& packet) { Refused(packet); }

void NDCClubBoss::OnAttackBossResponse(const Packet& packet) { Refused(packet); }

void NDCClubBoss::OnCommonBossKillDeadCdResponse(const Packet& packet) {
  // The key belongs to BossRoom and not to this class, so a view has to register under BossRoom's
  // key to hear of it. The battle-finished and user-data notices work the same way.
  if (auto msg = Decode<Pb::CommonBoss_KillDeadCd_Response>(packet, "OnCommonBossKillDeadCdResponse"))
    UpdateView(BossRoom::kBossKillDeadCd, msg);
}

void NDCClubBoss::OnBattleFinishedNotify(const Packet& packet) {
  if (auto msg = Decode<Pb::CommonBoss_BattleFinished_Notify>(packet, "OnBattleFinishedNotify"))
    UpdateView(BossRoom::kOnBattleFinished, msg);
}

void NDCClubBoss::OnClubBossMapInforNotify(const Packet& packet) {
  // The map-connection notices go straight to the views; none of the four writes to the challenge
  // data.
  if (auto msg = Decode<Pb::Map_CommonBossMapInfo_Notify>(packet, "OnClubBossMapInforNotify"))
    UpdateView(kOnClubBossMapInforNotify, msg);
}

void NDCClubBoss::OnClubBossMapAtterChangedNotify(const Packet& packet) {
  if (auto msg = Decode<Pb::Map_CommonBossMapAtterChanged_Notify>(packet, "OnClubBossMapAtterChangedNotify"))
    UpdateView(kOnClubBossMapAtterChangedNotify, msg);
}

void NDCClubBoss::OnWorldBossMapDmgChangedNotify(const Packet& packet) {
  // The handler is named after the world boss, but the key it updates is the club boss one, so
  // club boss views receive it.
  if (auto msg = Decode<Pb::Map_CommonBossMapDmgChanged_Notify>(packet, "OnWorldBossMapDmgChangedNotify"))
    UpdateView(kOnClubBossMapDmgChangedNotify, msg);
}

void NDCClubBoss::OnMapCommonBossUserDataChanged(const Packet& packet) {
  if (auto msg = Decode<Pb::Map_CommonBossUserDataChanged_Notify>(packet, "OnMapCommonBossUserDataChanged"))
    UpdateView(BossRoom::kOnMapCommonBossUserDataChanged, msg);
}
