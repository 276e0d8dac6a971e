/*
 * Copies the player's challenge-club and NPC-challenge records from protobuf messages into
 * long-lived model objects, then applies smaller updates to them. The two User methods create each
 * object on the first user record and refill that same object afterwards, so pointers already held
 * to it stay valid. A club refill also reuses plunder and boss entries where it can, and leaves
 * everything untouched when the record is absent. Changes to the plunder red point store the new
 * state before broadcasting, so a listener that reads it back gets the current value.
 */
#include "model/Club.h"

#include <algorithm>

#include "model/User.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "protocol/ExtendPB.h"
#include "qz/Logger.h"

namespace Model {

void ClubIndividualChallengeData::RoadHallRobRecord::FormPB(const Pb::RoadHallRobRecord* record) {
  if (!record) return;
  AttackerID = record->attid();
  AttackerName = ExtendPB::ToText(record->attname());
  DefenderID = record->defid();
  DefenderName = ExtendPB::ToText(record->defname());
  IsWin = record->iswin();
  GetPlunderDamage = record->gaindmg();
  PlunderEndTime = record->time();
}

// Overwrites IsPassed in both directions, unlike the count update after a battle, which can only
// set it.
void ClubIndividualChallengeData::RoadHallSingleBossData::FormPB(const Pb::RoadHallSingleBossData* record) {
  if (!record) return;
  BossID = record->bossid();
  IsPassed = record->ispassed();
  TodayChallengeNumber = record->count();
}

// Both latest-entry pointers get blank objects before the fill, so they are non-null even when the
// record is absent or holds no plunders or bosses.
ClubIndividualChallengeData::ClubIndividualChallengeData(const Pb::UserRoadHallData* record, const WireSpot& wire)
    : _challengePlunderRecord(std::make_shared<RoadHallRobRecord>()),
      _clubBossData(std::make_shared<RoadHallSingleBossData>()) {
  FormPB(record, wire);
}

void ClubIndividualChallengeData::FormPB(const Pb::UserRoadHallData* record, const WireSpot& wire) {
  if (!record) return;
  ChallengeNumber = record->globaldarecount();
  NextChallengeTime = record->globalnexttime();

  const auto& robs = record->globalrobrecords();
  if (robs.empty()) {
    ChallengePlunderRecordDataList.clear();
  } else {
    for (int i = 0; i < robs.size(); ++i) {
      if (static_cast<size_t>(i) < ChallengePlunderRecordDataList.size()) {
        ChallengePlunderRecordDataList[static_cast<size_t>(i)]->FormPB(&robs[i]);
      } else {
        _challengePlunderRecord = std::make_shared<RoadHallRobRecord>();
        _challengePlunderRecord->FormPB(&robs[i]);
        ChallengePlunderRecordDataList.push_back(_challengePlunderRecord);
      }
    }
    // The loop has already grown the list to at least this size, so this only cuts a leftover
    // tail. With 5 entries held and 3 received, the first 3 are overwritten and the last 2
    // dropped.
    ChallengePlunderRecordDataList.resize(static_cast<size_t>(robs.size()));
    _RPPData.NewPlunderRecord = RPP::State::PS_Hide;
    Messenger::Broadcast(GlobalEvent_Type::红点_道馆_新掠夺记录);
  }

  const auto& bosses = record->singlebossdatas();
  if (bosses.empty()) {
    ClubBossDataDic.Clear();
    Qz::Logger::Log("#道馆# SingleBossDatas个人挑战Boss数据null");
  } else {
    constexpr int kSingleBossDatasField = 4;
    // Iteration order of a protobuf map is unspecified, and new bosses are appended as they are
    // met, so the wire order has to be followed here.
    for (const auto& [key, boss] : ExtendPB::InWireOrder(bosses, wire, kSingleBossDatasField)) {
      std::shared_ptr<RoadHallSingleBossData> entry;
      if (!ClubBossDataDic.TryGetValue(boss->bossid(), entry)) {
        _clubBossData = entry = std::make_shared<RoadHallSingleBossData>();
        ClubBossDataDic.Set(boss->bossid(), entry);
      }
      entry->FormPB(boss);
    }
    // Every received boss is in the dictionary by now, so with distinct boss ids a differing count
    // means stale entries. Holding 1, 2, 3 after receiving 2 and 3 gives 3 against 2, and boss 1
    // is removed.
    if (ClubBossDataDic.Count() != bosses.size()) {
      for (int32_t id : ClubBossDataDic.Keys()) {
        const bool received = std::any_of(bosses.begin(), bosses.end(),
                                          [&](const auto& boss) { return boss.second.bossid() == id; });
        if (!received) ClubBossDataDic.Remove(id);
      }
    }
  }

  const auto& medals = record->medallvdata();
  // An empty medal map keeps the levels already held, whereas empty plunder or boss data clears
  // its container.
  if (medals.empty()) {
    Qz::Logger::Log("#道馆# MedalLvData勋章数据null");
    return;
  }
  EmblemLevleDataDic = std::map<int32_t, int32_t>(medals.begin(), medals.end());
}

void ClubIndividualChallengeData::UpdateNationalClubBossAttackCount(int32_t globalDareCount, int64_t globalNextTime) {
  ChallengeNumber = globalDareCount;
  NextChallengeTime = globalNextTime;
}

void ClubIndividualChallengeData::UpdatePersonalAttackClubBossCount(int32_t bossId, int32_t count, bool passed) {
  std::shared_ptr<RoadHallSingleBossData> boss;
  // A boss that no refill has delivered is ignored rather than created.
  if (!ClubBossDataDic.TryGetValue(bossId, boss)) return;
  boss->TodayChallengeNumber = count;
  if (passed) boss->IsPassed = true;
}

void ClubIndividualChallengeData::UpdatePersonalAttackClubBossCount(
    const google::protobuf::Map<int32_t, int32_t>& singleBossCount) {
  for (const auto& [id, count] : singleBossCount) {
    std::shared_ptr<RoadHallSingleBossData> boss;
    if (ClubBossDataDic.TryGetValue(id, boss)) boss->TodayChallengeNumber = count;
  }
}

void ClubIndividualChallengeData::UpdateEmblemData(int32_t medalId, int32_t lv) {
  // Changes only emblems already present; a new emblem enters through a refill.
  if (auto it = EmblemLevleDataDic.find(medalId); it != EmblemLevleDataDic.end()) it->second = lv;
}

void ClubIndividualChallengeData::AddNewPlunderClubBossRecord(const Pb::RoadHallRobRecord* record) {
  _challengePlunderRecord = std::make_shared<RoadHallRobRecord>();
  _challengePlunderRecord->FormPB(record);
  ChallengePlunderRecordDataList.push_back(_challengePlunderRecord);
  _RPPData.NewPlunderRecord = RPP::State::PS_Display;
  Messenger::Broadcast(GlobalEvent_Type::红点_道馆_新掠夺记录);
}

void ClubIndividualChallengeData::RPPClearPlunderNewRecord() {
  _RPPData.NewPlunderRecord = RPP::State::PS_Hide;
  Messenger::Broadcast(GlobalEvent_Type::红点_道馆_新掠夺记录);
}

bool ClubIndividualChallengeData::IsPlunderSucceed(int64_t defenderId) const {
  // The first record for this defender decides, so a later win does not change the answer while an
  // earlier loss is listed.
  for (const auto& record : ChallengePlunderRecordDataList)
    if (record->DefenderID == defenderId) return record->IsWin;
  return false;
}

int32_t ClubIndividualChallengeData::GetEmblemLevel(int32_t emblemId) const {
  const auto it = EmblemLevleDataDic.find(emblemId);
  // NoEmblem is the lowest int32_t, which keeps a missing emblem distinct from a stored level 0;
  // test for it before doing arithmetic on the result.
  return it == EmblemLevleDataDic.end() ? NoEmblem : it->second;
}

void NpcChallengeInfo::FromPB(const Pb::NpcChallengeInfo* record) {
  // Map insert does not overwrite existing keys, so old counts must be cleared first for the new
  // ones to take effect.
  ChallengeInfoDic.clear();
  if (record) ChallengeInfoDic.insert(record->challengeinfo().begin(), record->challengeinfo().end());
}

}  // namespace Model

namespace Model {

void User::InitIndividualChallenge(const Pb::User& user, const WireSpot& wire) {
  constexpr int kRoadHallDataField = 49;
  // An absent record is passed as null: an existing object keeps its progress, and a new one
  // starts with defaults.
  const Pb::UserRoadHallData* record = user.has_roadhalldata() ? &user.roadhalldata() : nullptr;
  if (My_ClubIndividualChallengeData)
    My_ClubIndividualChallengeData->FormPB(record, wire.At(kRoadHallDataField));
  else
    My_ClubIndividualChallengeData = std::make_shared<ClubIndividualChallengeData>(record, wire.At(kRoadHallDataField));
}

void User::InitNpcChallengeInfo(const Pb::User& user) {
  // Here null empties the existing counts, unlike the club data above.
  const Pb::NpcChallengeInfo* record = user.has_challengeinfo() ? &user.challengeinfo() : nullptr;
  if (m_NPCChallengeinfoData)
    m_NPCChallengeinfoData->FromPB(record);
  else
    m_NPCChallengeinfoData = std::make_shared<NpcChallengeInfo>(record);
}

}  // namespace Model
