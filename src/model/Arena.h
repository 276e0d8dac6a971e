#pragma once
// The arena (duel centre) state of the current player: Model::ArenaUserData
// (held by Model::User::m_ArenaData while the player has arena data) and the
// duel centre's shared opponent positions, ArenaUserPosData::ArenaPosDatas.
//
// Threads: main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "model/Pet.h"
#include "protocol/arena/arena_records.pb.h"
#include "protocol/rank/rank_records.pb.h"

namespace Model {

struct ArenaUserDataBase {
  ArenaUserDataBase() = default;
  explicit ArenaUserDataBase(const Pb::ArenaUserDataBase& record) { FormPB(record); }
  void FormPB(const Pb::ArenaUserDataBase& record);
  int64_t updateTime = 0;
  bool hasLastRank = false;
  int32_t winCount = 0;
  int32_t revFreeCount = 0;
  int32_t remainBuyRevCount = 0;
  int32_t buyRevCount = 0;
  int32_t duelCount = 0;
  int32_t refreshCount = 0;  // set only by the controller's refresh answers
  int32_t remainRefreshCount = 0;
  int64_t refreshNextTime = 0;
};

struct ArenaEnemyRecord {
  explicit ArenaEnemyRecord(const Pb::ArenaEnemyRecord& record) { FormPB(record); }
  void FormPB(const Pb::ArenaEnemyRecord& record);
  int64_t id = 0;
  std::map<int32_t, int32_t> decorate;
  int32_t lv = 0;
  std::string name;
  int32_t count = 0;
  int64_t power = 0;
};

struct ArenaBattleRecord {
  explicit ArenaBattleRecord(const Pb::ArenaBattleRecord& record) { FormPB(record); }
  void FormPB(const Pb::ArenaBattleRecord& record);
  int64_t attId = 0;
  std::string attName;
  int64_t defId = 0;
  std::string defName;
  bool isWin = false;
  int32_t attRank = 0;
  int32_t defRank = 0;
  int64_t time = 0;
  int32_t addRank = 0;
  bool IsRead = false;
};

struct ArenaPosEnemyInfo {
  explicit ArenaPosEnemyInfo(const Pb::ArenaPosEnemyInfo& record) { FormPB(record); }
  void FormPB(const Pb::ArenaPosEnemyInfo& record);
  int64_t enemyId = 0;
  std::map<int32_t, int32_t> decorate;
  int32_t lv = 0;
  std::string name;
  int32_t rank = 0;
  int64_t power = 0;
  std::vector<Pb::PetProtoSimpleShow> pets;
};

// One opponent position of the duel centre.
struct ArenaUserPosData {
  enum class Arena_state : int32_t { no_Unlock = 0, Refresh_finish = 1, Refresh_ing = 2 };

  // The positions shown now; one list for the whole client.
  static inline std::vector<std::shared_ptr<ArenaUserPosData>> ArenaPosDatas;
  // Positions with an opponent first, by ascending rank; the others after.
  static void SortPosdata();

  explicit ArenaUserPosData(const Pb::ArenaUserPosData& record) { FormPB(record); }
  void FormPB(const Pb::ArenaUserPosData& record);
  int32_t index = 0;
  Arena_state state = Arena_state::no_Unlock;
  int64_t enemyId = 0;
  int64_t nextTime = 0;
  std::unique_ptr<ArenaPosEnemyInfo> enemyInfo;  // only in state 1
};

// A ranking entry.
struct ArenaRankInfo {
  explicit ArenaRankInfo(const Pb::RankBaseInfo& record);
  int64_t roleid = 0;
  std::string username;
  std::string nick;
  int32_t lv = 0;
  int32_t vipLv = 0;
  int32_t sex = 0;
  int32_t title = 0;
  std::map<int32_t, int32_t> equipDecorates;
  int32_t exp = 0;
  std::vector<int32_t> equipFashionDresses;
  int32_t followPetId = 0;
  int64_t power = 0;
  int32_t petCount = 0;
  int32_t dressCount = 0;
  int32_t mountCount = 0;
  int32_t rideMount = 0;
};

class ArenaUserData {
 public:
  enum class achive_state : int32_t { ArenaGoalState_Idle = 0, ArenaGoalState_CanTake = 1, ArenaGoalState_Taken = 2 };

  // The stored states accompany the three events; the buttons ask the
  // checks below.
  struct Arena_redDot {
    RPP::State target_RPDic = RPP::State::PS_Hide;
    RPP::State daily_RPDic = RPP::State::PS_Hide;
    RPP::State Revenge_RPDic = RPP::State::PS_Hide;
  };

  explicit ArenaUserData(const Pb::ArenaUserData& record) { FormPB(record); }
  // Replaces the lists, refills the counters (kept when the record has
  // none), merges the goals, raises the stored states and broadcasts the
  // three arena events.
  void FormPB(const Pb::ArenaUserData& record);

  bool isLastReward() const { return lastRank >= 0 && !lastRankTaken; }
  bool isAchiveReward() const;
  bool isRevenge() const { return !enemys.empty(); }

  Arena_redDot arenareddot;
  std::unique_ptr<ArenaUserDataBase> baseData;
  std::vector<ArenaEnemyRecord> enemys;
  std::vector<ArenaBattleRecord> battleRecords;
  int32_t rank = 0;
  int32_t lastRank = 0;
  bool lastRankTaken = false;
  std::map<int32_t, int32_t> achiveData;
};

}  // namespace Model
