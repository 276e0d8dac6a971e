#include "tables/CampTables.h"

#include "tables/Localize.h"

namespace Config {

OrderedDict<CampBaseData::Key, Ptr<CampBaseData>> CampBaseData::CampBaseDataConfigDic;

Ptr<CampBaseData> CampBaseData::GetCampBaseData(Key id) { return CampBaseDataConfigDic.Get(id); }

void CampBaseData::InitConfigs(Rows<CampBaseData>& rows) {
  CampBaseDataConfigDic.Clear();
  for (auto& row : rows) {
    LocalizeInPlace(row->Camp_name);
    CampBaseDataConfigDic.Set(row->Camp_id, row);
  }
}

OrderedDict<CampData::Key, Ptr<CampData>> CampData::CampDataConfigDic;

Ptr<CampData> CampData::GetCampData(Key id) { return CampDataConfigDic.Get(id); }

void CampData::InitConfigs(Rows<CampData>& rows) {
  CampDataConfigDic.Clear();
  for (auto& row : rows) {
    LocalizeInPlace(row->prestige_name);
    CampDataConfigDic.Set(row->prestige_lvl, row);
  }
}

Rows<CampConstant> CampConstant::CampConstantConfigDic;

void CampConstant::InitConfigs(Rows<CampConstant>& rows) {
  CampConstantConfigDic.clear();
  for (auto& row : rows) {
    CampConstantConfigDic.push_back(row);
  }
}

OrderedDict<CampExchangeData::Key, Ptr<CampExchangeData>> CampExchangeData::CampExchangeDataConfigDic;

Ptr<CampExchangeData> CampExchangeData::GetExchangeData(Key id) { return CampExchangeDataConfigDic.Get(id); }

void CampExchangeData::InitConfigs(Rows<CampExchangeData>& rows) {
  CampExchangeDataConfigDic.Clear();
  for (auto& row : rows) {
    CampExchangeDataConfigDic.Set(row->exchange_id, row);
  }
}

OrderedDict<Campexchange_value::Key, Ptr<Campexchange_value>> Campexchange_value::CampExchangeConfigDic;

Ptr<Campexchange_value> Campexchange_value::GetCampExchange(Key id) { return CampExchangeConfigDic.Get(id); }

void Campexchange_value::InitConfigs(Rows<Campexchange_value>& rows) {
  CampExchangeConfigDic.Clear();
  for (auto& row : rows) {
    CampExchangeConfigDic.Set(row->id, row);
  }
}

OrderedDict<CampEscortTaskData::Key, Ptr<CampEscortTaskData>> CampEscortTaskData::CampEscortTaskDataConfigDic;

Ptr<CampEscortTaskData> CampEscortTaskData::GetCampEscortTaskData(Key id) { return CampEscortTaskDataConfigDic.Get(id); }

void CampEscortTaskData::InitConfigs(Rows<CampEscortTaskData>& rows) {
  CampEscortTaskDataConfigDic.Clear();
  for (auto& row : rows) {
    LocalizeInPlace(row->dest);
    CampEscortTaskDataConfigDic.Set(row->task_id, row);
  }
}

OrderedDict<CampEscortConstantData::Key, Ptr<CampEscortConstantData>> CampEscortConstantData::CampEscortConstantDataConfigDic;

void CampEscortConstantData::InitConfigs(Rows<CampEscortConstantData>& rows) {
  CampEscortConstantDataConfigDic.Clear();
  for (auto& row : rows) {
    CampEscortConstantDataConfigDic.Set(row->escort_max, row);
  }
}

OrderedDict<CampExpTaskData::Key, Ptr<CampExpTaskData>> CampExpTaskData::CampExpTaskDataConfigDic;

Ptr<CampExpTaskData> CampExpTaskData::GetCampTasksecurityData(Key id) { return CampExpTaskDataConfigDic.Get(id); }

void CampExpTaskData::InitConfigs(Rows<CampExpTaskData>& rows) {
  CampExpTaskDataConfigDic.Clear();
  for (auto& row : rows) {
    CampExpTaskDataConfigDic.Set(row->id, row);
  }
}

Ptr<CampBattleConstant> CampBattleConstant::CampConstantConfig;

void CampBattleConstant::InitConfigs(Rows<CampBattleConstant>& rows) {
  if (!rows.empty()) CampConstantConfig = rows.front();
}

Rows<CampBattleRankReward> CampBattleRankReward::CampBattleRankRewardConfig;

void CampBattleRankReward::InitConfigs(Rows<CampBattleRankReward>& rows) {
  for (auto& row : rows) {
    CampBattleRankRewardConfig.push_back(row);
  }
}

OrderedDict<CampBattleStrongHold::Key, Ptr<CampBattleStrongHold>> CampBattleStrongHold::CampBattleStrongConfigDic;

void CampBattleStrongHold::InitConfigs(Rows<CampBattleStrongHold>& rows) {
  CampBattleStrongConfigDic.Clear();
  for (auto& row : rows) {
    CampBattleStrongConfigDic.Set(row->id, row);
  }
}

}  // namespace Config
