#include "tables/HandbookTables.h"

#include "tables/Localize.h"

namespace Config {

OrderedDict<BattleField::Key, Ptr<BattleField>> BattleField::BattleFields;

Ptr<BattleField> BattleField::GetBattleField(Key id) { return BattleFields.Get(id); }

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

OrderedDict<PetIllustrationsData::Key, Ptr<PetIllustrationsData>> PetIllustrationsData::PetIllustrationsDataConfigDic;

Ptr<PetIllustrationsData> PetIllustrationsData::GetPetData(Key id) { return PetIllustrationsDataConfigDic.Get(id); }

void PetIllustrationsData::InitConfigs(Rows<PetIllustrationsData>& rows) {
  PetIllustrationsDataConfigDic.Clear();
  for (auto& row : rows) {
    LocalizeInPlace(row->info);
    PetIllustrationsDataConfigDic.Set(row->starup_id, row);
  }
}

OrderedDict<PetIllustrationsLvData::Key, Ptr<PetIllustrationsLvData>> PetIllustrationsLvData::PetIllustrationsLvDataConfigDic;

Ptr<PetIllustrationsLvData> PetIllustrationsLvData::GetPetIllustrationsLvData(Key level) { return PetIllustrationsLvDataConfigDic.Get(level); }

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
