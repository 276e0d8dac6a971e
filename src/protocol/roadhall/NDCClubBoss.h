#pragma once
// NDCClubBoss: the challenge-club (road-hall) boss controller (NDCType 17).
// It sends the road-hall requests (shared-boss list, ranking, plunder, kill
// records, personal-boss attack and sweep, emblem level) and the common-boss
// requests of road-hall boss rooms on the game connection; it takes their
// answers, the road-hall notices and the map server's boss-room notices,
// keeps the player's road-hall model current from them (always before the
// views are told, so a view that reads the model sees the new state) and
// hands each by name to the windows registered for it. It holds `bossData`,
// the boss record of the road-hall boss NPC most recently set up.
//
// Error answers show their code for 3 s and go no further, with these
// rules: a plunder refused as already done (170006) first shows "-300504";
// an enter refusal 10002 below level 10 shows "-300507" for 5 s. A code's
// text is keyed by its number alone, so the codes 170001 to 170004, which
// name purchase errors as well, show one text for both. The ids the world-boss
// controller handles as well reach both controllers, so their errors show
// one tip from each (BossRoom).
//
// Threads: main thread only.

#include <memory>
#include <string>
#include <vector>

#include "net/CommandInfo.h"
#include "net/NetDataController.h"
#include "protocol/boss/BossRoom.h"
#include "protocol/boss/boss.pb.h"
#include "protocol/boss/boss_records.pb.h"
#include "protocol/roadhall/road_hall.pb.h"
#include "ui/windows/WindowFiles.h"

class NPC;

namespace Pb {
class Map_CommonBossMapInfo_Notify;
class Map_CommonBossMapAtterChanged_Notify;
class Map_CommonBossMapDmgChanged_Notify;
}  // namespace Pb

class NDCClubBoss : public NetDataController {
 public:
  using Packet = std::shared_ptr<Net::NetPacket>;
  // The road hall's views: each answer or notice as it was decoded. The
  // views both boss controllers send are BossRoom's.
  template <class T>
  using View = BossRoom::View<T>;
  static constexpr View<Pb::RoadHall_GetInfos_Response> kOnGetClubBossInfor{"OnGetClubBossInfor"};
  static constexpr View<Pb::RoadHall_GetBossRankInfo_Response> kOnGetClubBossRankInfor{"OnGetClubBossRankInfor"};
  static constexpr View<Pb::RoadHall_GetGlobalBossKillRecord_Response> kOnGetClubBossKillRecord{"OnGetClubBossKillRecord"};
  static constexpr View<Pb::RoadHall_GlobalDareCountChanged_Notify> kOnClubBossAttackCountChangeNotify{"OnClubBossAttackCountChangeNotify"};
  static constexpr View<Pb::RoadHall_AttackSingleBoss_Response> kOnAttackIndividualClubBoss{"OnAttackIndividualClubBoss"};
  static constexpr View<Pb::RoadHall_SweepSingleBoss_Response> kOnSweepIndividualClubBoss{"OnSweepIndividualClubBoss"};
  static constexpr View<Pb::RoadHall_SingleBossCountChanged_Notify> kOnIndividualClubBossAttackCountChange{"OnIndividualClubBossAttackCountChange"};
  static constexpr View<Pb::RoadHall_AddMedalLv_Response> kOnEmblemLevelUp{"OnEmblemLevelUp"};
  static constexpr View<Pb::RoadHall_RobDmgBattleFinished_Notify> kOnPlunderClubBossFinish{"OnPlunderClubBossFinish"};
  static constexpr View<Pb::Map_CommonBossMapInfo_Notify> kOnClubBossMapInforNotify{"OnClubBossMapInforNotify"};
  static constexpr View<Pb::Map_CommonBossMapAtterChanged_Notify> kOnClubBossMapAtterChangedNotify{
      "OnClubBossMapAtterChangedNotify"};
  static constexpr View<Pb::Map_CommonBossMapDmgChanged_Notify> kOnClubBossMapDmgChangedNotify{
      "OnClubBossMapDmgChangedNotify"};
  static constexpr const char* kEnterLowLevelText = "-300507";
  static constexpr const char* kPlunderOnceText = "-300504";
  static constexpr uint32_t kPlunderOnce = 170006;
  static constexpr BundlePath kResultBundle = BundlePath::worldboss_ui;
  static constexpr MainWinFile kResultFile = MainWinFile::WorldBossBattleOver;
  static constexpr const char* kResultWindow = "WinPersonalChallengeBossBattleOver";

  std::vector<CommandInfo> _clubChallengeCommandsList;
  // The boss record of the latest road-hall boss NPC; none until one.
  std::shared_ptr<Pb::NpcCommonBossData> bossData;
  // A road-hall boss NPC's record becomes bossData (the NPCs call it by name).
  void SetBossData(const Pb::NpcCommonBossData& record);

  void SendGetClubBossInfor(const Pb::RoadHall_GetInfos& msg);
  void SendGetClubBossRankInfor(const Pb::RoadHall_GetBossRankInfo& msg);
  void SendPlunderClubBoss(const Pb::RoadHall_RobGlobalDmg& msg);
  void SendGetClubBossKillRecord(const Pb::RoadHall_GetGlobalBossKillRecord& msg);
  void SendAttackIndividualClubBoss(const Pb::RoadHall_AttackSingleBoss& msg);
  void SendSweepIndividualClubBoss(const Pb::RoadHall_SweepSingleBoss& msg);
  void SendEmblemLevelUp(const Pb::RoadHall_AddMedalLv& msg);
  void SendEnterBossMap(const NPC& boss);
  void SendExitClubBoss(const Pb::CommonBoss_ExitMap& msg);
  void SendAttackWorldBoss(const NPC& boss);
  void SendBossKillDeadCd(const Pb::CommonBoss_KillDeadCd& msg);

  void OnGetClubBossInfosResponse(const Packet& packet);
  void OnGetClubBossRankInfosResponse(const Packet& packet);
  void OnPlunderClubBossDamageResponse(const Packet& packet);
  void OnPlunderClubBossFinishNotify(const Packet& packet);
  void OnAddNewPlunderClubBossRecordNotify(const Packet& packet);
  void OnGetClubBossKillRecordResponse(const Packet& packet);
  void OnClubBossAttackCountChangeNotify(const Packet& packet);
  void OnAttackIndividualClubBossResponse(const Packet& packet);
  void OnSweepIndividualClubBossResponse(const Packet& packet);
  void OnIndividualClubBossFinishNotify(const Packet& packet);
  void OnIndividualClubBossAttackCountChangeNotify(const Packet& packet);
  void OnEmblemLevelUpResponse(const Packet& packet);
  void OnEnterMapResponse(const Packet& packet);
  void OnExitMapResponse(const Packet& packet);
  void OnAttackBossResponse(const Packet& packet);
  void OnCommonBossKillDeadCdResponse(const Packet& packet);
  void OnBattleFinishedNotify(const Packet& packet);
  void OnClubBossMapInforNotify(const Packet& packet);
  void OnClubBossMapAtterChangedNotify(const Packet& packet);
  void OnWorldBossMapDmgChangedNotify(const Packet& packet);
  void OnMapCommonBossUserDataChanged(const Packet& packet);

  static NDCClubBoss* Instance();
  static void Register();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  // The message of an answer without an error; a refusal is shown as the
  // tip of its code and gives none.
  template <class T>
  std::shared_ptr<T> Decode(const Packet& packet, const char* handler);
};
