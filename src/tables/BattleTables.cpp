#include "tables/BattleTables.h"

#include "tables/Localize.h"

namespace Config {

OrderedDict<BattlePosType::Key, Ptr<BattlePosType>> BattlePosType::PosTypeConfigDic;

Ptr<BattlePosType> BattlePosType::GetBattlePos(Key id) { return PosTypeConfigDic.Get(id); }

void BattlePosType::InitConfigs(Rows<BattlePosType>& rows) {
  PosTypeConfigDic.Clear();
  for (auto& row : rows) {
    PosTypeConfigDic.Set(row->type_id, row);
  }
}

OrderedDict<BattleUnitPoint::Key, Ptr<BattleUnitPoint>> BattleUnitPoint::BattlePointConfigDic;

Ptr<BattleUnitPoint> BattleUnitPoint::GetBattlePoint(Key id) { return BattlePointConfigDic.Get(id); }

void BattleUnitPoint::InitConfigs(Rows<BattleUnitPoint>& rows) {
  BattlePointConfigDic.Clear();
  for (auto& row : rows) {
    BattlePointConfigDic.Set(row->field_id, row);
  }
}

OrderedDict<Battle_LimitTime::Key, Ptr<Battle_LimitTime>> Battle_LimitTime::Battle_LimitTimeConfig;

void Battle_LimitTime::InitConfigs(Rows<Battle_LimitTime>& rows) {
  Battle_LimitTimeConfig.Clear();
  for (auto& row : rows) {
    Battle_LimitTimeConfig.Set(row->battleType, row);
  }
}

OrderedDict<UnitItem::Key, Ptr<UnitItem>> UnitItem::UnitConfigDic;

Ptr<UnitItem> UnitItem::GetItem(Key id) { return UnitConfigDic.Get(id); }

void UnitItem::InitConfigs(Rows<UnitItem>& rows) {
  UnitConfigDic.Clear();
  for (auto& row : rows) {
    LocalizeInPlace(row->name);
    UnitConfigDic.Set(row->id, row);
  }
}

OrderedDict<MonsterData::Key, Ptr<MonsterData>> MonsterData::MonsterDataConfigDic;

Ptr<MonsterData> MonsterData::GetMonsterData(Key id) { return MonsterDataConfigDic.Get(id); }

void MonsterData::InitConfigs(Rows<MonsterData>& rows) {
  MonsterDataConfigDic.Clear();
  for (auto& row : rows) {
    LocalizeInPlace(row->monster_name);
    MonsterDataConfigDic.Set(row->monster_id, row);
  }
}

OrderedDict<RobotMainData::Key, Ptr<RobotMainData>> RobotMainData::RobotMainConfigDic;

Ptr<RobotMainData> RobotMainData::GetRobotById(Key id) { return RobotMainConfigDic.Get(id); }

void RobotMainData::InitConfigs(Rows<RobotMainData>& rows) {
  RobotMainConfigDic.Clear();
  for (auto& row : rows) {
    RobotMainConfigDic.Set(row->robot_id, row);
  }
}

OrderedDict<DramaBattle::Key, Ptr<DramaBattle>> DramaBattle::DramaBattleConfigDic;

Ptr<DramaBattle> DramaBattle::GetDramaBattle(Key id) { return DramaBattleConfigDic.Get(id); }

void DramaBattle::InitConfigs(Rows<DramaBattle>& rows) {
  DramaBattleConfigDic.Clear();
  for (auto& row : rows) {
    DramaBattleConfigDic.Set(row->id, row);
  }
}

OrderedDict<GuideBattle::Key, Ptr<GuideBattle>> GuideBattle::GuideBattleConfigDic;

Ptr<GuideBattle> GuideBattle::GetGuideBattle(Key id) { return GuideBattleConfigDic.Get(id); }

void GuideBattle::InitConfigs(Rows<GuideBattle>& rows) {
  GuideBattleConfigDic.Clear();
  for (auto& row : rows) {
    GuideBattleConfigDic.Set(row->id, row);
  }
}

OrderedDict<DramaItem::Key, Ptr<DramaItem>> DramaItem::DramaItemConfigDic;

Ptr<DramaItem> DramaItem::GetItem(Key id) { return DramaItemConfigDic.Get(id); }

void DramaItem::InitConfigs(Rows<DramaItem>& rows) {
  DramaItemConfigDic.Clear();
  for (auto& row : rows) {
    DramaItemConfigDic.Set(row->id, row);
  }
}

OrderedDict<PKConstantData::Key, Ptr<PKConstantData>> PKConstantData::PKConstantDataConfigDic;

void PKConstantData::InitConfigs(Rows<PKConstantData>& rows) {
  PKConstantDataConfigDic.Clear();
  for (auto& row : rows) {
    PKConstantDataConfigDic.Set(row->Pk_cd, row);
  }
}

}  // namespace Config
