#include "tables/SkillTables.h"

#include "tables/Localize.h"

namespace Config {

OrderedDict<SkillInfoItem::Key, Ptr<SkillInfoItem>> SkillInfoItem::SkillConfigDic;

Ptr<SkillInfoItem> SkillInfoItem::GetItem(const Key& id) { return SkillConfigDic.Get(id); }

void SkillInfoItem::InitConfigs(Rows<SkillInfoItem>& rows) {
  SkillConfigDic.Clear();
  for (auto& row : rows) {
    SkillConfigDic.Set(row->id, row);
  }
}

OrderedDict<SkillLvl::Key, Ptr<SkillLvl>> SkillLvl::SkillLvlConfigDic;

Ptr<SkillLvl> SkillLvl::GetItem(Key id) { return SkillLvlConfigDic.Get(id); }

void SkillLvl::InitConfigs(Rows<SkillLvl>& rows) {
  SkillLvlConfigDic.Clear();
  for (auto& row : rows) {
    SkillLvlConfigDic.Set(row->skill_id, row);
  }
}

OrderedDict<SkillCombo::Key, Ptr<SkillCombo>> SkillCombo::skillcombodic;

Ptr<SkillCombo> SkillCombo::GetItem(Key id) { return skillcombodic.Get(id); }

void SkillCombo::InitConfigs(Rows<SkillCombo>& rows) {
  skillcombodic.Clear();
  for (auto& row : rows) {
    LocalizeInPlace(row->Name);
    skillcombodic.Set(row->Id, row);
  }
}

OrderedDict<SuperSkill::Key, Ptr<SuperSkill>> SuperSkill::SuperSkillConfigDic;

Ptr<SuperSkill> SuperSkill::GetItem(Key id) { return SuperSkillConfigDic.Get(id); }

void SuperSkill::InitConfigs(Rows<SuperSkill>& rows) {
  SuperSkillConfigDic.Clear();
  for (auto& row : rows) {
    SuperSkillConfigDic.Set(row->have_superSkill, row);
  }
}

OrderedDict<EsotericSkill::Key, Ptr<EsotericSkill>> EsotericSkill::EsotericSkillConfigDic;

Ptr<EsotericSkill> EsotericSkill::GetItem(Key id) { return EsotericSkillConfigDic.Get(id); }

void EsotericSkill::InitConfigs(Rows<EsotericSkill>& rows) {
  EsotericSkillConfigDic.Clear();
  for (auto& row : rows) {
    LocalizeInPlace(row->esoteric_name);
    LocalizeInPlace(row->prop_explain);
    EsotericSkillConfigDic.Set(row->esoteric_id, row);
  }
}

OrderedDict<EsotericPos::Key, Ptr<EsotericPos>> EsotericPos::EsotericPosConfigDic;

Ptr<EsotericPos> EsotericPos::GetItem(Key id) { return EsotericPosConfigDic.Get(id); }

void EsotericPos::InitConfigs(Rows<EsotericPos>& rows) {
  EsotericPosConfigDic.Clear();
  for (auto& row : rows) {
    EsotericPosConfigDic.Set(row->pos_id, row);
  }
}

OrderedDict<EsotericBornPos::Key, Ptr<EsotericBornPos>> EsotericBornPos::EsotericBornPosConfigDic;

Ptr<EsotericBornPos> EsotericBornPos::GetItem(Key id) { return EsotericBornPosConfigDic.Get(id); }

void EsotericBornPos::InitConfigs(Rows<EsotericBornPos>& rows) {
  EsotericBornPosConfigDic.Clear();
  for (auto& row : rows) {
    EsotericBornPosConfigDic.Set(row->extra_slots, row);
  }
}

}  // namespace Config
