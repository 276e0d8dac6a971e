/*
 * Fills the battle tables from loaded rows and serves them by key, with a few lookups that derive
 * more than a row: start positions for a side, a display flag and the single row of constants.
 * Each InitConfigs clears its static dictionary first, so reloading replaces the old rows, and the
 * lookups depend on that load having run. Unit and monster names also pass through LocalizeRows
 * during loading.
 */
#include "tables/BattleTables.h"

#include <algorithm>
#include <span>

#include "qz/Tools.h"
#include "tables/Localize.h"

namespace Config {

OrderedDict<BattlePosType::Key, Ptr<BattlePosType>> BattlePosType::PosTypeConfigDic{"BattlePosType"};

Ptr<BattlePosType> BattlePosType::GetBattlePos(Key id) { return PosTypeConfigDic.Get(id); }

// The result has one entry per player whatever the table holds, so a caller can index it by player
// without checking the row or column. A count of 0 or less gives an empty vector.
std::vector<engine::Vector3> BattlePosType::GetBattlePosArray(Key id, int32_t players) {
  // The clamp comes before the cast because a negative count turned into size_t would ask for an
  // enormous vector.
  std::vector<engine::Vector3> positions(static_cast<size_t>(std::max(players, 0)));
  if (players < 1) return positions;
  // Guards: an unknown formation, or a column shorter than the side, leaves
  // the positions it lacks at the centre.
  auto row = GetBattlePos(id);
  if (!row) return positions;
  // Pointers let the column be picked by index without copying the nested arrays. They point into
  // the row, which the local variable row keeps hold of while they are used.
  const Array<Array<float>>* columns[6] = {&row->unit_1, &row->unit_2, &row->unit_3,
                                           &row->unit_4, &row->unit_5, &row->unit_6};
  // Columns are numbered from 1 and the array from 0, so 3 players take index 2, which is unit_3.
  // A count of 8 is capped to 6 and takes index 5, unit_6; players beyond that column's length
  // keep their initial position.
  const auto& column = *columns[std::min(players, 6) - 1];
  // Both limits matter: the column may list more points than there are players, or fewer.
  for (size_t i = 0; i < positions.size() && i < column.size(); ++i) {
    positions[i] = Qz::Tools::ArrayToVector3(std::span<const float>(column[i].data(), column[i].size()));
  }
  return positions;
}

void BattlePosType::InitConfigs(Rows<BattlePosType>& rows) {
  PosTypeConfigDic.Clear();
  for (auto& row : rows) {
    PosTypeConfigDic.Set(row->type_id, row);
  }
}

OrderedDict<BattleUnitPoint::Key, Ptr<BattleUnitPoint>> BattleUnitPoint::BattlePointConfigDic{"BattleUnitPoint"};

Ptr<BattleUnitPoint> BattleUnitPoint::GetBattlePoint(Key id) { return BattlePointConfigDic.Get(id); }

void BattleUnitPoint::InitConfigs(Rows<BattleUnitPoint>& rows) {
  BattlePointConfigDic.Clear();
  for (auto& row : rows) {
    BattlePointConfigDic.Set(row->field_id, row);
  }
}

OrderedDict<Battle_LimitTime::Key, Ptr<Battle_LimitTime>> Battle_LimitTime::Battle_LimitTimeConfig{"Battle_LimitTime"};

// Only the value 1 turns the display on. A battle type without a row gives false, the same as a
// row with any other value.
bool Battle_LimitTime::IsShow(int32_t battleType) {
  auto row = Battle_LimitTimeConfig.Get(battleType);
  return row && row->unhideUI == 1;
}

void Battle_LimitTime::InitConfigs(Rows<Battle_LimitTime>& rows) {
  Battle_LimitTimeConfig.Clear();
  for (auto& row : rows) {
    Battle_LimitTimeConfig.Set(row->battleType, row);
  }
}

OrderedDict<UnitItem::Key, Ptr<UnitItem>> UnitItem::UnitConfigDic{"UnitItem"};

Ptr<UnitItem> UnitItem::GetItem(Key id) { return UnitConfigDic.Get(id); }

void UnitItem::InitConfigs(Rows<UnitItem>& rows) {
  UnitConfigDic.Clear();
  // The name field arrives as a text id, so it goes through LocalizeRows as part of loading and
  // not at each lookup.
  LocalizeRows(rows, &UnitItem::name);
  for (auto& row : rows) {
    UnitConfigDic.Set(row->id, row);
  }
}

OrderedDict<MonsterData::Key, Ptr<MonsterData>> MonsterData::MonsterDataConfigDic{"MonsterData"};

Ptr<MonsterData> MonsterData::GetMonsterData(Key id) { return MonsterDataConfigDic.Get(id); }

void MonsterData::InitConfigs(Rows<MonsterData>& rows) {
  MonsterDataConfigDic.Clear();
  LocalizeRows(rows, &MonsterData::monster_name);
  for (auto& row : rows) {
    MonsterDataConfigDic.Set(row->monster_id, row);
  }
}

OrderedDict<RobotMainData::Key, Ptr<RobotMainData>> RobotMainData::RobotMainConfigDic{"RobotMainData"};

Ptr<RobotMainData> RobotMainData::GetRobotById(Key id) { return RobotMainConfigDic.Get(id); }

void RobotMainData::InitConfigs(Rows<RobotMainData>& rows) {
  RobotMainConfigDic.Clear();
  for (auto& row : rows) {
    RobotMainConfigDic.Set(row->robot_id, row);
  }
}

OrderedDict<DramaBattle::Key, Ptr<DramaBattle>> DramaBattle::DramaBattleConfigDic{"DramaBattle"};

// Builds a battle outside the table: nothing here adds it to DramaBattleConfigDic, so
// GetDramaBattle does not find it. A count of 3 gives tesk_id three zeros. The check also keeps a
// negative count away from the size_t cast, leaving tesk_id at its default.
DramaBattle::DramaBattle(int32_t battleId, int32_t npcCount) : id(battleId) {
  if (npcCount > 0) tesk_id.Assign(std::vector<int32_t>(static_cast<size_t>(npcCount), 0));
}

Ptr<DramaBattle> DramaBattle::GetDramaBattle(Key id) { return DramaBattleConfigDic.Get(id); }

void DramaBattle::InitConfigs(Rows<DramaBattle>& rows) {
  DramaBattleConfigDic.Clear();
  for (auto& row : rows) {
    DramaBattleConfigDic.Set(row->id, row);
  }
}

OrderedDict<GuideBattle::Key, Ptr<GuideBattle>> GuideBattle::GuideBattleConfigDic{"GuideBattle"};

Ptr<GuideBattle> GuideBattle::GetGuideBattle(Key id) { return GuideBattleConfigDic.Get(id); }

void GuideBattle::InitConfigs(Rows<GuideBattle>& rows) {
  GuideBattleConfigDic.Clear();
  for (auto& row : rows) {
    GuideBattleConfigDic.Set(row->id, row);
  }
}

OrderedDict<DramaItem::Key, Ptr<DramaItem>> DramaItem::DramaItemConfigDic{"DramaItem"};

Ptr<DramaItem> DramaItem::GetItem(Key id) { return DramaItemConfigDic.Get(id); }

void DramaItem::InitConfigs(Rows<DramaItem>& rows) {
  DramaItemConfigDic.Clear();
  for (auto& row : rows) {
    DramaItemConfigDic.Set(row->id, row);
  }
}

OrderedDict<PKConstantData::Key, Ptr<PKConstantData>> PKConstantData::PKConstantDataConfigDic{"PKConstantData"};

// Returns the first row by position, whatever its Pk_cd, and null while the table is empty.
Ptr<PKConstantData> PKConstantData::GetPKConstantData() {
  return PKConstantDataConfigDic.empty() ? nullptr : PKConstantDataConfigDic.At(0).second;
}

void PKConstantData::InitConfigs(Rows<PKConstantData>& rows) {
  PKConstantDataConfigDic.Clear();
  for (auto& row : rows) {
    PKConstantDataConfigDic.Set(row->Pk_cd, row);
  }
}

}  // namespace Config
