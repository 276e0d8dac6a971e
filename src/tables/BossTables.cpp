#include "tables/BossTables.h"

#include "tables/Localize.h"

namespace Config {

OrderedDict<BossBattleData::Key, Ptr<BossBattleData>> BossBattleData::BossbattleDataConfigDic;

Ptr<BossBattleData> BossBattleData::GetBossData(Key id) { return BossbattleDataConfigDic.Get(id); }

void BossBattleData::InitConfigs(Rows<BossBattleData>& rows) {
  BossbattleDataConfigDic.Clear();
  for (auto& row : rows) {
    LocalizeInPlace(row->copy_name);
    BossbattleDataConfigDic.Set(row->id, row);
  }
}

OrderedDict<BossInspireData::Key, Ptr<BossInspireData>> BossInspireData::BossInspireDataConfigDic;

Ptr<BossInspireData> BossInspireData::GetBossInspireData(Key id) { return BossInspireDataConfigDic.Get(id); }

void BossInspireData::InitConfigs(Rows<BossInspireData>& rows) {
  BossInspireDataConfigDic.Clear();
  for (auto& row : rows) {
    BossInspireDataConfigDic.Set(row->Inspire_num, row);
  }
}

OrderedDict<BossRankRewardData::Key, Ptr<BossRankRewardData>> BossRankRewardData::BossRankRewardDataConfigDic_ID;

Ptr<BossRankRewardData> BossRankRewardData::GetBossRankRewardData_ByID(Key id) { return BossRankRewardDataConfigDic_ID.Get(id); }

void BossRankRewardData::InitConfigs(Rows<BossRankRewardData>& rows) {
  BossRankRewardDataConfigDic_ID.Clear();
  for (auto& row : rows) {
    BossRankRewardDataConfigDic_ID.Add(row->id, row);
  }
}

OrderedDict<RoadHall::Key, Ptr<RoadHall>> RoadHall::RoadHallConfigDic;

Ptr<RoadHall> RoadHall::GetRoadHall(Key id) { return RoadHallConfigDic.Get(id); }

void RoadHall::InitConfigs(Rows<RoadHall>& rows) {
  RoadHallConfigDic.Clear();
  for (auto& row : rows) {
    LocalizeInPlace(row->Hall_name);
    RoadHallConfigDic.Set(row->Hall_id, row);
  }
}

OrderedDict<ClubBattleData::Key, Ptr<ClubBattleData>> ClubBattleData::ClubBattleDataConfigDic_ByBossID;

Ptr<ClubBattleData> ClubBattleData::GetClubBattleData(Key id) { return ClubBattleDataConfigDic_ByBossID.Get(id); }

void ClubBattleData::InitConfigs(Rows<ClubBattleData>& rows) {
  ClubBattleDataConfigDic_ByBossID.Clear();
  for (auto& row : rows) {
    LocalizeInPlace(row->monster_name);
    ClubBattleDataConfigDic_ByBossID.Set(row->id, row);
  }
}

OrderedDict<int32_t, Rows<ClubBossRankRewardData>> ClubBossRankRewardData::ClubBossRankRewardDataConfigDic;

const Rows<ClubBossRankRewardData>* ClubBossRankRewardData::GetAllClubBossRankRewardData(int32_t id) { return ClubBossRankRewardDataConfigDic.Find(id); }

void ClubBossRankRewardData::InitConfigs(Rows<ClubBossRankRewardData>& rows) {
  ClubBossRankRewardDataConfigDic.Clear();
  for (auto& row : rows) {
    ClubBossRankRewardDataConfigDic[row->Boss_id].push_back(row);
  }
}

OrderedDict<ClubEmblemData::Key, Ptr<ClubEmblemData>> ClubEmblemData::ClubEmblemDataConfigDic;

Ptr<ClubEmblemData> ClubEmblemData::GetClubEmblemData(Key id) { return ClubEmblemDataConfigDic.Get(id); }

void ClubEmblemData::InitConfigs(Rows<ClubEmblemData>& rows) {
  ClubEmblemDataConfigDic.Clear();
  for (auto& row : rows) {
    ClubEmblemDataConfigDic.Set(row->id, row);
  }
}

OrderedDict<ClubEmblemLevelUpData::Key, Ptr<ClubEmblemLevelUpData>> ClubEmblemLevelUpData::ClubEmblemLevelUpDataConfigDic;

Ptr<ClubEmblemLevelUpData> ClubEmblemLevelUpData::GetClubEmblemLevelUpData(Key id) { return ClubEmblemLevelUpDataConfigDic.Get(id); }

void ClubEmblemLevelUpData::InitConfigs(Rows<ClubEmblemLevelUpData>& rows) {
  ClubEmblemLevelUpDataConfigDic.Clear();
  for (auto& row : rows) {
    ClubEmblemLevelUpDataConfigDic.Set(row->level, row);
  }
}

OrderedDict<int32_t, Rows<ClubEmblemPropertyData>> ClubEmblemPropertyData::ClubEmblemPropertyDataConfigDIC;

const Rows<ClubEmblemPropertyData>* ClubEmblemPropertyData::GetClubEmblemAllPropertyData(int32_t id) { return ClubEmblemPropertyDataConfigDIC.Find(id); }

void ClubEmblemPropertyData::InitConfigs(Rows<ClubEmblemPropertyData>& rows) {
  ClubEmblemPropertyDataConfigDIC.Clear();
  for (auto& row : rows) {
    ClubEmblemPropertyDataConfigDIC[row->medal_Id].push_back(row);
  }
}

OrderedDict<RoadHallConstantData::Key, Ptr<RoadHallConstantData>> RoadHallConstantData::RoadHallConstantDataConfigDic;

void RoadHallConstantData::InitConfigs(Rows<RoadHallConstantData>& rows) {
  RoadHallConstantDataConfigDic.Clear();
  for (auto& row : rows) {
    RoadHallConstantDataConfigDic.Set(row->GlobalMaxDareCount, row);
  }
}

OrderedDict<LightHouseData::Key, Ptr<LightHouseData>> LightHouseData::LightHouseConfigDic;

Ptr<LightHouseData> LightHouseData::GetItemByLayer(Key id) { return LightHouseConfigDic.Get(id); }

void LightHouseData::InitConfigs(Rows<LightHouseData>& rows) {
  LightHouseConfigDic.Clear();
  for (auto& row : rows) {
    LightHouseConfigDic.Set(row->layer, row);
  }
}

}  // namespace Config
