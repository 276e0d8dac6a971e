#include "tables/EquipTables.h"

#include "tables/Localize.h"

namespace Config {

OrderedDict<int32_t, Ptr<EquipBaseData>> EquipBaseData::EquipBaseConfigDic_ByID;

Ptr<EquipBaseData> EquipBaseData::GetEquipBaseDataByID(int32_t id) { return EquipBaseConfigDic_ByID.Get(id); }

void EquipBaseData::InitConfigs(Rows<EquipBaseData>& rows) {
  EquipBaseConfigDic_ByID.Clear();
  for (auto& row : rows) {
    LocalizeInPlace(row->skill_info);
    EquipBaseConfigDic_ByID.Set(row->item_id, row);
  }
}

OrderedDict<int32_t, Ptr<EquipLevelData>> EquipLevelData::EquipLevelConfigDic;

Ptr<EquipLevelData> EquipLevelData::GetEquipLevelDataByID(int32_t id) { return EquipLevelConfigDic.Get(id); }

void EquipLevelData::InitConfigs(Rows<EquipLevelData>& rows) {
  EquipLevelConfigDic.Clear();
  for (auto& row : rows) {
    EquipLevelConfigDic.Set(row->id, row);
  }
}

OrderedDict<int32_t, Ptr<EquipPropertyData>> EquipPropertyData::EquipPropertyConfigDic;

Ptr<EquipPropertyData> EquipPropertyData::GetEquipPropertyDataByPropertyID(int32_t id) { return EquipPropertyConfigDic.Get(id); }

void EquipPropertyData::InitConfigs(Rows<EquipPropertyData>& rows) {
  EquipPropertyConfigDic.Clear();
  for (auto& row : rows) {
    EquipPropertyConfigDic.Add(row->id, row);
  }
}

OrderedDict<int32_t, Ptr<EquipSkillData>> EquipSkillData::EquipSkillConfigDic;

Ptr<EquipSkillData> EquipSkillData::GetEquipSkillData(int32_t id) { return EquipSkillConfigDic.Get(id); }

void EquipSkillData::InitConfigs(Rows<EquipSkillData>& rows) {
  EquipSkillConfigDic.Clear();
  for (auto& row : rows) {
    EquipSkillConfigDic.Set(row->id, row);
  }
}

OrderedDict<int32_t, Ptr<EquipStrongData>> EquipStrongData::EquipStrongConfigDic;

Ptr<EquipStrongData> EquipStrongData::GetEquipStrongData(int32_t id) { return EquipStrongConfigDic.Get(id); }

void EquipStrongData::InitConfigs(Rows<EquipStrongData>& rows) {
  EquipStrongConfigDic.Clear();
  for (auto& row : rows) {
    EquipStrongConfigDic.Set(row->lv, row);
  }
}

OrderedDict<int64_t, Ptr<EquipmentLvl>> EquipmentLvl::EquipmentLvlConfigDic;

Ptr<EquipmentLvl> EquipmentLvl::GetItem(int64_t id) { return EquipmentLvlConfigDic.Get(id); }

void EquipmentLvl::InitConfigs(Rows<EquipmentLvl>& rows) {
  EquipmentLvlConfigDic.Clear();
  for (auto& row : rows) {
    EquipmentLvlConfigDic.Set(row->lvl_id, row);
  }
}

OrderedDict<int64_t, Ptr<EquipmentMain>> EquipmentMain::EquipmentMainConfigDic;

Ptr<EquipmentMain> EquipmentMain::GetItem(int64_t id) { return EquipmentMainConfigDic.Get(id); }

void EquipmentMain::InitConfigs(Rows<EquipmentMain>& rows) {
  EquipmentMainConfigDic.Clear();
  for (auto& row : rows) {
    EquipmentMainConfigDic.Set(row->equ_id, row);
  }
}

}  // namespace Config
