#include "tables/EquipTables.h"

#include "tables/Localize.h"

namespace Config {

OrderedDict<EquipBaseData::Key, Ptr<EquipBaseData>> EquipBaseData::EquipBaseConfigDic_ByID;

Ptr<EquipBaseData> EquipBaseData::GetEquipBaseDataByID(Key id) { return EquipBaseConfigDic_ByID.Get(id); }

void EquipBaseData::InitConfigs(Rows<EquipBaseData>& rows) {
  EquipBaseConfigDic_ByID.Clear();
  for (auto& row : rows) {
    LocalizeInPlace(row->skill_info);
    EquipBaseConfigDic_ByID.Set(row->item_id, row);
  }
}

OrderedDict<EquipLevelData::Key, Ptr<EquipLevelData>> EquipLevelData::EquipLevelConfigDic;

Ptr<EquipLevelData> EquipLevelData::GetEquipLevelDataByID(Key id) { return EquipLevelConfigDic.Get(id); }

void EquipLevelData::InitConfigs(Rows<EquipLevelData>& rows) {
  EquipLevelConfigDic.Clear();
  for (auto& row : rows) {
    EquipLevelConfigDic.Set(row->id, row);
  }
}

OrderedDict<EquipPropertyData::Key, Ptr<EquipPropertyData>> EquipPropertyData::EquipPropertyConfigDic;

Ptr<EquipPropertyData> EquipPropertyData::GetEquipPropertyDataByPropertyID(Key id) { return EquipPropertyConfigDic.Get(id); }

void EquipPropertyData::InitConfigs(Rows<EquipPropertyData>& rows) {
  EquipPropertyConfigDic.Clear();
  for (auto& row : rows) {
    EquipPropertyConfigDic.Add(row->id, row);
  }
}

OrderedDict<EquipSkillData::Key, Ptr<EquipSkillData>> EquipSkillData::EquipSkillConfigDic;

Ptr<EquipSkillData> EquipSkillData::GetEquipSkillData(Key id) { return EquipSkillConfigDic.Get(id); }

void EquipSkillData::InitConfigs(Rows<EquipSkillData>& rows) {
  EquipSkillConfigDic.Clear();
  for (auto& row : rows) {
    EquipSkillConfigDic.Set(row->id, row);
  }
}

OrderedDict<EquipStrongData::Key, Ptr<EquipStrongData>> EquipStrongData::EquipStrongConfigDic;

Ptr<EquipStrongData> EquipStrongData::GetEquipStrongData(Key id) { return EquipStrongConfigDic.Get(id); }

void EquipStrongData::InitConfigs(Rows<EquipStrongData>& rows) {
  EquipStrongConfigDic.Clear();
  for (auto& row : rows) {
    EquipStrongConfigDic.Set(row->lv, row);
  }
}

OrderedDict<EquipmentLvl::Key, Ptr<EquipmentLvl>> EquipmentLvl::EquipmentLvlConfigDic;

Ptr<EquipmentLvl> EquipmentLvl::GetItem(Key id) { return EquipmentLvlConfigDic.Get(id); }

void EquipmentLvl::InitConfigs(Rows<EquipmentLvl>& rows) {
  EquipmentLvlConfigDic.Clear();
  for (auto& row : rows) {
    EquipmentLvlConfigDic.Set(row->lvl_id, row);
  }
}

OrderedDict<EquipmentMain::Key, Ptr<EquipmentMain>> EquipmentMain::EquipmentMainConfigDic;

Ptr<EquipmentMain> EquipmentMain::GetItem(Key id) { return EquipmentMainConfigDic.Get(id); }

void EquipmentMain::InitConfigs(Rows<EquipmentMain>& rows) {
  EquipmentMainConfigDic.Clear();
  for (auto& row : rows) {
    EquipmentMainConfigDic.Set(row->equ_id, row);
  }
}

}  // namespace Config
