#include "tables/DungeonTables.h"

#include "tables/Localize.h"

namespace Config {

OrderedDict<CopyData::Key, Ptr<CopyData>> CopyData::CopyDataConfigs;

Ptr<CopyData> CopyData::GetCopyData(Key id) { return CopyDataConfigs.Get(id); }

void CopyData::InitConfigs(Rows<CopyData>& rows) {
  CopyDataConfigs.Clear();
  for (auto& row : rows) {
    LocalizeInPlace(row->copy_name);
    CopyDataConfigs.Add(row->copy_id, row);
  }
}

OrderedDict<CopyMainData::Key, Ptr<CopyMainData>> CopyMainData::CopyMainConfigDic;

Ptr<CopyMainData> CopyMainData::GetCopyData(Key id) { return CopyMainConfigDic.Get(id); }

void CopyMainData::InitConfigs(Rows<CopyMainData>& rows) {
  CopyMainConfigDic.Clear();
  for (auto& row : rows) {
    LocalizeInPlace(row->map_res);
    LocalizeInPlace(row->Info);
    CopyMainConfigDic.Set(row->copy_id, row);
  }
}

OrderedDict<CopyBattleData::Key, Ptr<CopyBattleData>> CopyBattleData::CopyBattleConfigDic;

Ptr<CopyBattleData> CopyBattleData::GetCopyBattleData(Key id) { return CopyBattleConfigDic.Get(id); }

void CopyBattleData::InitConfigs(Rows<CopyBattleData>& rows) {
  CopyBattleConfigDic.Clear();
  for (auto& row : rows) {
    CopyBattleConfigDic.Set(row->id, row);
  }
}

OrderedDict<CopyMapData::Key, Ptr<CopyMapData>> CopyMapData::CopyMapDataConfigDic;

Ptr<CopyMapData> CopyMapData::GetCopyMapData(Key id) { return CopyMapDataConfigDic.Get(id); }

void CopyMapData::InitConfigs(Rows<CopyMapData>& rows) {
  CopyMapDataConfigDic.Clear();
  for (auto& row : rows) {
    LocalizeInPlace(row->Copymap_name);
    CopyMapDataConfigDic.Set(row->Copymap_id, row);
  }
}

}  // namespace Config
