#include "tables/SkillTables.h"

#include "tables/Localize.h"

namespace Config {

OrderedDict<std::string, Ptr<SkillInfoItem>> SkillInfoItem::SkillConfigDic;

Ptr<SkillInfoItem> SkillInfoItem::GetItem(const std::string& id) { return SkillConfigDic.Get(id); }

void SkillInfoItem::InitConfigs(Rows<SkillInfoItem>& rows) {
  SkillConfigDic.Clear();
  for (auto& row : rows) {
    SkillConfigDic.Set(row->id, row);
  }
}

OrderedDict<int32_t, Ptr<SkillLvl>> SkillLvl::SkillLvlConfigDic;

Ptr<SkillLvl> SkillLvl::GetItem(int32_t id) { return SkillLvlConfigDic.Get(id); }

void SkillLvl::InitConfigs(Rows<SkillLvl>& rows) {
  SkillLvlConfigDic.Clear();
  for (auto& row : rows) {
    SkillLvlConfigDic.Set(row->skill_id, row);
  }
}

OrderedDict<int32_t, Ptr<SkillCombo>> SkillCombo::skillcombodic;

Ptr<SkillCombo> SkillCombo::GetItem(int32_t id) { return skillcombodic.Get(id); }

void SkillCombo::InitConfigs(Rows<SkillCombo>& rows) {
  skillcombodic.Clear();
  for (auto& row : rows) {
    LocalizeInPlace(row->Name);
    skillcombodic.Set(row->Id, row);
  }
}

OrderedDict<int32_t, Ptr<SuperSkill>> SuperSkill::SuperSkillConfigDic;

Ptr<SuperSkill> SuperSkill::GetItem(int32_t id) { return SuperSkillConfigDic.Get(id); }

void SuperSkill::InitConfigs(Rows<SuperSkill>& rows) {
  SuperSkillConfigDic.Clear();
  for (auto& row : rows) {
    SuperSkillConfigDic.Set(row->have_superSkill, row);
  }
}

OrderedDict<int32_t, Ptr<EsotericSkill>> EsotericSkill::EsotericSkillConfigDic;

Ptr<EsotericSkill> EsotericSkill::GetItem(int32_t id) { return EsotericSkillConfigDic.Get(id); }

void EsotericSkill::InitConfigs(Rows<EsotericSkill>& rows) {
  EsotericSkillConfigDic.Clear();
  for (auto& row : rows) {
    LocalizeInPlace(row->esoteric_name);
    LocalizeInPlace(row->prop_explain);
    EsotericSkillConfigDic.Set(row->esoteric_id, row);
  }
}

OrderedDict<int32_t, Ptr<EsotericPos>> EsotericPos::EsotericPosConfigDic;

Ptr<EsotericPos> EsotericPos::GetItem(int32_t id) { return EsotericPosConfigDic.Get(id); }

void EsotericPos::InitConfigs(Rows<EsotericPos>& rows) {
  EsotericPosConfigDic.Clear();
  for (auto& row : rows) {
    EsotericPosConfigDic.Set(row->pos_id, row);
  }
}

OrderedDict<int32_t, Ptr<EsotericBornPos>> EsotericBornPos::EsotericBornPosConfigDic;

Ptr<EsotericBornPos> EsotericBornPos::GetItem(int32_t id) { return EsotericBornPosConfigDic.Get(id); }

void EsotericBornPos::InitConfigs(Rows<EsotericBornPos>& rows) {
  EsotericBornPosConfigDic.Clear();
  for (auto& row : rows) {
    EsotericBornPosConfigDic.Set(row->extra_slots, row);
  }
}

}  // namespace Config
