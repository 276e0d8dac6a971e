#pragma once
// The challenge-club (road-hall) progress of the current player,
// Model::ClubIndividualChallengeData (Model::User::My_ClubIndividualChallengeData):
// shared-boss challenges left, personal bosses, emblem levels and the
// plunder records with their red point. Beside it the NPC-challenge wins,
// Model::NpcChallengeInfo (Model::User::m_NPCChallengeinfoData).
//
// The club-boss controller's notices reach the operations below as the
// values they carry.
//
// Threads: main thread only.

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "model/Pet.h"
#include "protocol/ExtendPB.h"
#include "protocol/battle/battle_records.pb.h"
#include "tables/OrderedDict.h"

namespace Model {

class ClubIndividualChallengeData {
 public:
  struct RPPData {
    RPP::State NewPlunderRecord = RPP::State::PS_Hide;
  };

  struct RoadHallRobRecord {
    // None: nothing changes.
    void FormPB(const Pb::RoadHallRobRecord* record);
    int64_t AttackerID = 0;
    std::string AttackerName;
    int64_t DefenderID = 0;
    std::string DefenderName;
    bool IsWin = false;
    int32_t GetPlunderDamage = 0;
    int64_t PlunderEndTime = 0;
  };

  struct RoadHallSingleBossData {
    void FormPB(const Pb::RoadHallSingleBossData* record);
    int32_t BossID = 0;
    bool IsPassed = false;
    int32_t TodayChallengeNumber = 0;
  };

  static constexpr int32_t NoEmblem = std::numeric_limits<int32_t>::min();

  // `wire`: where the record lies in the packet it came in, so that the
  // personal bosses keep the order the server sent them in (none: the
  // decoded map's order).
  explicit ClubIndividualChallengeData(const Pb::UserRoadHallData* record, const WireSpot& wire = {});
  // The login refill; none changes nothing.
  void FormPB(const Pb::UserRoadHallData* record, const WireSpot& wire = {});

  void UpdateNationalClubBossAttackCount(int32_t globalDareCount, int64_t globalNextTime);
  // After a sweep (passed false) or a personal boss battle; a passed flag is
  // never taken back.
  void UpdatePersonalAttackClubBossCount(int32_t bossId, int32_t count, bool passed);
  // The changed counts of the count notice (boss id -> count).
  void UpdatePersonalAttackClubBossCount(const google::protobuf::Map<int32_t, int32_t>& singleBossCount);
  void UpdateEmblemData(int32_t medalId, int32_t lv);
  // A new plunder (none: a blank one) raises the plunder red point.
  void AddNewPlunderClubBossRecord(const Pb::RoadHallRobRecord* record);
  void RPPClearPlunderNewRecord();
  bool RPPPlunderRecord() const { return _RPPData.NewPlunderRecord == RPP::State::PS_Display; }
  bool IsPlunderSucceed(int64_t defenderId) const;
  // NoEmblem for an emblem the player has no level of.
  int32_t GetEmblemLevel(int32_t emblemId) const;

  int32_t ChallengeNumber = 0;
  int64_t NextChallengeTime = 0;
  RPPData _RPPData;
  std::shared_ptr<RoadHallRobRecord> _challengePlunderRecord;
  std::shared_ptr<RoadHallSingleBossData> _clubBossData;
  std::map<int32_t, int32_t> EmblemLevleDataDic;
  std::vector<std::shared_ptr<RoadHallRobRecord>> ChallengePlunderRecordDataList;
  // In the order the bosses first arrived; a refill keeps a known boss in
  // its place and appends a new one.
  Config::OrderedDict<int32_t, std::shared_ptr<RoadHallSingleBossData>> ClubBossDataDic;
};

class NpcChallengeInfo {
 public:
  explicit NpcChallengeInfo(const Pb::NpcChallengeInfo* record) { FromPB(record); }
  // Replaces the counts; none empties them.
  void FromPB(const Pb::NpcChallengeInfo* record);
  // NPC table id -> challenges won.
  std::map<int32_t, int32_t> ChallengeInfoDic;
};

}  // namespace Model
