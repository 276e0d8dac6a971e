#include "tables/FamilyTables.h"

#include "tables/Localize.h"

namespace Config {

OrderedDict<FamilyLvl::Key, Ptr<FamilyLvl>> FamilyLvl::FamilyLvlConfigDic;

Ptr<FamilyLvl> FamilyLvl::GetItem(Key id) { return FamilyLvlConfigDic.Get(id); }

void FamilyLvl::InitConfigs(Rows<FamilyLvl>& rows) {
  FamilyLvlConfigDic.Clear();
  for (auto& row : rows) {
    FamilyLvlConfigDic.Set(row->family_lv, row);
  }
}

Rows<FamilyActiyBossConstant> FamilyActiyBossConstant::FamilyActiyBossConstantConfigDic;

void FamilyActiyBossConstant::InitConfigs(Rows<FamilyActiyBossConstant>& rows) {
  FamilyActiyBossConstantConfigDic.clear();
  for (auto& row : rows) {
    LocalizeInPlace(row->BOSS_Lv_Name);
    FamilyActiyBossConstantConfigDic.push_back(row);
  }
}

OrderedDict<FamilyActiyBossFeed::Key, Ptr<FamilyActiyBossFeed>> FamilyActiyBossFeed::FamilyActiyBossFeedConfigDic;

Ptr<FamilyActiyBossFeed> FamilyActiyBossFeed::GetItem(Key id) { return FamilyActiyBossFeedConfigDic.Get(id); }

void FamilyActiyBossFeed::InitConfigs(Rows<FamilyActiyBossFeed>& rows) {
  FamilyActiyBossFeedConfigDic.Clear();
  for (auto& row : rows) {
    FamilyActiyBossFeedConfigDic.Set(row->Feed_Type, row);
  }
}

OrderedDict<FamilyActiyBossMain::Key, Ptr<FamilyActiyBossMain>> FamilyActiyBossMain::FamilyActiyBossMainConfigDic;

Ptr<FamilyActiyBossMain> FamilyActiyBossMain::GetItem(Key id) { return FamilyActiyBossMainConfigDic.Get(id); }

void FamilyActiyBossMain::InitConfigs(Rows<FamilyActiyBossMain>& rows) {
  FamilyActiyBossMainConfigDic.Clear();
  for (auto& row : rows) {
    FamilyActiyBossMainConfigDic.Set(row->BOSS_lv, row);
  }
}

OrderedDict<int32_t, Ptr<FamilyBattle>> FamilyBattle::FortsByFortIdDic;

void FamilyBattle::InitConfigs(Rows<FamilyBattle>& rows) {
  FortsByFortIdDic.Clear();
  for (auto& row : rows) {
    FortsByFortIdDic.Set(row->Id, row);
  }
}

Ptr<FamilyBattleConst> FamilyBattleConst::familyBattleConst;

void FamilyBattleConst::InitConfigs(Rows<FamilyBattleConst>& rows) {
  if (!rows.empty()) familyBattleConst = rows.front();
}

OrderedDict<TeamData::Key, Ptr<TeamData>> TeamData::TeamDataConfigDic;

Ptr<TeamData> TeamData::GetItem(Key id) { return TeamDataConfigDic.Get(id); }

void TeamData::InitConfigs(Rows<TeamData>& rows) {
  TeamDataConfigDic.Clear();
  for (auto& row : rows) {
    LocalizeInPlace(row->city_name);
    TeamDataConfigDic.Set(row->CloneID, row);
  }
}

OrderedDict<PyratsMain::Key, Ptr<PyratsMain>> PyratsMain::PyratsMainConfigDic;

Ptr<PyratsMain> PyratsMain::GetItem(Key id) { return PyratsMainConfigDic.Get(id); }

void PyratsMain::InitConfigs(Rows<PyratsMain>& rows) {
  PyratsMainConfigDic.Clear();
  for (auto& row : rows) {
    PyratsMainConfigDic.Set(row->pyrats_id, row);
  }
}

OrderedDict<PyratsBattle::Key, Ptr<PyratsBattle>> PyratsBattle::PyratsBattleConfigDic;

Ptr<PyratsBattle> PyratsBattle::GetItem(Key id) { return PyratsBattleConfigDic.Get(id); }

void PyratsBattle::InitConfigs(Rows<PyratsBattle>& rows) {
  PyratsBattleConfigDic.Clear();
  for (auto& row : rows) {
    PyratsBattleConfigDic.Set(row->battle_id, row);
  }
}

OrderedDict<PyratsEvents::Key, Ptr<PyratsEvents>> PyratsEvents::PyratsEventsConfigDic;

Ptr<PyratsEvents> PyratsEvents::GetItem(Key id) { return PyratsEventsConfigDic.Get(id); }

void PyratsEvents::InitConfigs(Rows<PyratsEvents>& rows) {
  PyratsEventsConfigDic.Clear();
  for (auto& row : rows) {
    PyratsEventsConfigDic.Set(row->event_id, row);
  }
}

OrderedDict<PyratsSynthesis::Key, Ptr<PyratsSynthesis>> PyratsSynthesis::PyratsSynthesisConfigDic;

Ptr<PyratsSynthesis> PyratsSynthesis::GetItem(Key id) { return PyratsSynthesisConfigDic.Get(id); }

void PyratsSynthesis::InitConfigs(Rows<PyratsSynthesis>& rows) {
  PyratsSynthesisConfigDic.Clear();
  for (auto& row : rows) {
    PyratsSynthesisConfigDic.Set(row->Id, row);
  }
}

}  // namespace Config
