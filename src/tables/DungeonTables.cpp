#include "tables/DungeonTables.h"

#include "tables/Localize.h"

namespace Config {

OrderedDict<int32_t, Ptr<CopyData>> CopyData::CopyDataConfigs;

Ptr<CopyData> CopyData::GetCopyData(int32_t id) { return CopyDataConfigs.Get(id); }

void CopyData::InitConfigs(Rows<CopyData>& rows) {
  CopyDataConfigs.Clear();
  for (auto& row : rows) {
    LocalizeInPlace(row->copy_name);
    CopyDataConfigs.Add(row->copy_id, row);
  }
}

OrderedDict<int64_t, Ptr<CopyMainData>> CopyMainData::CopyMainConfigDic;

Ptr<CopyMainData> CopyMainData::GetCopyData(int64_t id) { return CopyMainConfigDic.Get(id); }

void CopyMainData::InitConfigs(Rows<CopyMainData>& rows) {
  CopyMainConfigDic.Clear();
  for (auto& row : rows) {
    LocalizeInPlace(row->map_res);
    LocalizeInPlace(row->Info);
    CopyMainConfigDic.Set(row->copy_id, row);
  }
}

OrderedDict<int64_t, Ptr<CopyBattleData>> CopyBattleData::CopyBattleConfigDic;

Ptr<CopyBattleData> CopyBattleData::GetCopyBattleData(int64_t id) { return CopyBattleConfigDic.Get(id); }

void CopyBattleData::InitConfigs(Rows<CopyBattleData>& rows) {
  CopyBattleConfigDic.Clear();
  for (auto& row : rows) {
    CopyBattleConfigDic.Set(row->id, row);
  }
}

OrderedDict<int32_t, Ptr<CopyMapData>> CopyMapData::CopyMapDataConfigDic;

Ptr<CopyMapData> CopyMapData::GetCopyMapData(int32_t id) { return CopyMapDataConfigDic.Get(id); }

void CopyMapData::InitConfigs(Rows<CopyMapData>& rows) {
  CopyMapDataConfigDic.Clear();
  for (auto& row : rows) {
    LocalizeInPlace(row->Copymap_name);
    CopyMapDataConfigDic.Set(row->Copymap_id, row);
  }
}

}  // namespace Config
