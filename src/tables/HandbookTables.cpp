#include "tables/HandbookTables.h"

#include "tables/Localize.h"

namespace Config {

OrderedDict<int32_t, Ptr<BattleField>> BattleField::BattleFields;

Ptr<BattleField> BattleField::GetBattleField(int32_t id) { return BattleFields.Get(id); }

void BattleField::InitConfigs(Rows<BattleField>& rows) {
  BattleFields.Clear();
  for (auto& row : rows) {
    LocalizeInPlace(row->battle_name);
    LocalizeInPlace(row->air_speak);
    BattleFields.Set(row->battle_id, row);
  }
}

Ptr<CaptureConstant> CaptureConstant::configs;

void CaptureConstant::InitConfigs(Rows<CaptureConstant>& rows) {
  if (!rows.empty()) configs = rows.front();
}

OrderedDict<int32_t, Ptr<PetIllustrationsData>> PetIllustrationsData::PetIllustrationsDataConfigDic;

Ptr<PetIllustrationsData> PetIllustrationsData::GetItem(int32_t id) { return PetIllustrationsDataConfigDic.Get(id); }

void PetIllustrationsData::InitConfigs(Rows<PetIllustrationsData>& rows) {
  PetIllustrationsDataConfigDic.Clear();
  for (auto& row : rows) {
    LocalizeInPlace(row->info);
    PetIllustrationsDataConfigDic.Set(row->starup_id, row);
  }
}

OrderedDict<int32_t, Ptr<PetIllustrationsLvData>> PetIllustrationsLvData::PetIllustrationsLvDataConfigDic;

Ptr<PetIllustrationsLvData> PetIllustrationsLvData::GetItem(int32_t id) { return PetIllustrationsLvDataConfigDic.Get(id); }

void PetIllustrationsLvData::InitConfigs(Rows<PetIllustrationsLvData>& rows) {
  PetIllustrationsLvDataConfigDic.Clear();
  for (auto& row : rows) {
    PetIllustrationsLvDataConfigDic.Set(row->level, row);
  }
}

OrderedDict<int32_t, Rows<PetIllustrationsPopData>> PetIllustrationsPopData::PetIllustrationsPopDataConfigDic;

void PetIllustrationsPopData::InitConfigs(Rows<PetIllustrationsPopData>& rows) {
  PetIllustrationsPopDataConfigDic.Clear();
  for (auto& row : rows) {
    PetIllustrationsPopDataConfigDic[row->Pop_ID].push_back(row);
  }
}

}  // namespace Config
