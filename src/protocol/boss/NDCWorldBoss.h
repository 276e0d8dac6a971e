#pragma once
// NDCWorldBoss: the world and family boss controller (NDCType 16). It sends
// the common-boss requests of world and family bosses and the world-boss
// list and ranking requests on the game connection, takes their answers and
// the map server's boss-room notices, and hands each by name to the windows
// registered for it (the world-boss HUD, the boss list and its rows, the
// team window, the mini map). It holds `bossData`, the boss record of the
// world or family boss NPC most recently set up on the map; the record is
// never cleared, so it outlives the boss room.
//
// Error answers show their code for 3 s and go no further, with three
// rules: the enter refusal 10002 below level 10 shows "-300450" for 5 s; the
// boss-list refusal stays silent while the world boss is locked for the
// player; the ids the club-boss controller handles as well reach both
// controllers, so their errors show one tip from each (BossRoom). An inspire
// refusal leaves the inspire the HUD counted when it asked.
//
// Threads: main thread only.

#include <memory>
#include <vector>

#include "net/CommandInfo.h"
#include "net/NetDataController.h"
#include "protocol/boss/BossRoom.h"
#include "protocol/boss/boss.pb.h"
#include "protocol/boss/boss_records.pb.h"

class NPC;

namespace Pb {
class Map_CommonBossMapInfo_Notify;
class Map_CommonBossMapAtterChanged_Notify;
class Map_CommonBossMapDmgChanged_Notify;
class Map_CommonBossMapFamilyDmgChanged_Notify;
class Map_CommonBossMapStateChanged;
class Map_GetMirrorBossInfo_Response;
}  // namespace Pb

class NDCWorldBoss : public NetDataController {
 public:
  using Packet = std::shared_ptr<Net::NetPacket>;
  // The world boss's views: each answer or notice as it was decoded (the
  // inspire count as a number). The views both boss controllers send are
  // BossRoom's.
  template <class T>
  using View = BossRoom::View<T>;
  static constexpr engine::MessageKey<int32_t> kOnWorldBossInspire{"OnWorldBossInspire"};
  static constexpr View<Pb::WorldBoss_GetInfos_Response> kOnGetWorldBossInfor{"OnGetWorldBossInfor"};
  static constexpr View<Pb::WorldBoss_GetBossRankInfo_Response> kOnGetWorldBossRankInfor{"OnGetWorldBossRankInfor"};
  static constexpr View<Pb::Map_CommonBossMapInfo_Notify> kOnMapWorldBossMapInforNotify{"OnMapWorldBossMapInforNotify"};
  static constexpr View<Pb::Map_CommonBossMapAtterChanged_Notify> kOnWorldBossMapAtterChangedNotify{
      "OnWorldBossMapAtterChangedNotify"};
  static constexpr View<Pb::Map_CommonBossMapDmgChanged_Notify> kOnWorldBossMapDmgChangedNotify{
      "OnWorldBossMapDmgChangedNotify"};
  static constexpr View<Pb::Map_CommonBossMapFamilyDmgChanged_Notify> kOnMapCommonBossMapFamilyDmgChanged{
      "OnMapCommonBossMapFamilyDmgChanged"};
  static constexpr View<Pb::Map_CommonBossMapStateChanged> kOnWorldBossMapStateChangedNotify{
      "OnWorldBossMapStateChangedNotify"};
  static constexpr View<Pb::Map_GetMirrorBossInfo_Response> kOnMapGetMirrorBossInfo{"OnMapGetMirrorBossInfo"};
  static constexpr const char* kEnterLowLevelText = "-300450";
  static constexpr int32_t kWorldBossUnlockType = 10;

  std::vector<CommandInfo> _worldBossCommandsList;
  // The boss record of the latest world or family boss NPC; none until one.
  std::shared_ptr<Pb::NpcCommonBossData> bossData;
  // A boss NPC's record becomes bossData (the NPCs call it by name).
  void SetBossData(const Pb::NpcCommonBossData& record);

  void SendEnterBossMap(const NPC& boss);
  void SendExitWorldBoss(const Pb::CommonBoss_ExitMap& msg);
  void SendAttackWorldBoss(const NPC& boss);
  void SendWorldBossInspire(const Pb::CommonBoss_Inspire& msg);
  void SendGetWorldBossInfor(const Pb::WorldBoss_GetInfos& msg);
  void SendBossKillDeadCd(const Pb::CommonBoss_KillDeadCd& msg);
  void SendGetWorldBossRankInfor(const Pb::WorldBoss_GetBossRankInfo& msg);

  void OnEnterMapResponse(const Packet& packet);
  void OnExitMapResponse(const Packet& packet);
  void OnAttackBossResponse(const Packet& packet);
  void OnWorldBossInspireResponse(const Packet& packet);
  void OnBattleFinishedNotify(const Packet& packet);
  void OnGetWorldBossInfosResponse(const Packet& packet);
  void OnCommonBossKillDeadCdResponse(const Packet& packet);
  void OnWorldBossGetBossRankInforResponse(const Packet& packet);
  void OnWorldBossMapInforNotify(const Packet& packet);
  void OnWorldBossMapAtterChangedNotify(const Packet& packet);
  void OnWorldBossMapDmgChangedNotify(const Packet& packet);
  void OnMapCommonBossMapFamilyDmgChanged(const Packet& packet);
  void OnWorldBossMapStateChangedNotify(const Packet& packet);
  void OnMapCommonBossUserDataChanged(const Packet& packet);
  void OnMapGetMirrorBossInfoResponse(const Packet& packet);

  // The controller of the running set; none outside a game session.
  static NDCWorldBoss* Instance();
  static void Register();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  // A refusal stops the handler; on an id both boss controllers handle each
  // shows its own tip.
  template <class T>
  void Pass(const Packet& packet, const char* handler, const View<T>& view);
};
