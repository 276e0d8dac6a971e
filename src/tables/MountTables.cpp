#include "tables/MountTables.h"

#include "tables/Localize.h"

namespace Config {

OrderedDict<MountsMainData::Key, Ptr<MountsMainData>> MountsMainData::MountsMainDataConfigDic;

Ptr<MountsMainData> MountsMainData::GetMountData(Key id) { return MountsMainDataConfigDic.Get(id); }

void MountsMainData::InitConfigs(Rows<MountsMainData>& rows) {
  MountsMainDataConfigDic.Clear();
  for (auto& row : rows) {
    LocalizeInPlace(row->Mounts_name);
    LocalizeInPlace(row->add_string);
    LocalizeInPlace(row->prop_explain);
    LocalizeInPlace(row->Acquisition_mode);
    MountsMainDataConfigDic.Set(row->Mounts_id, row);
  }
}

OrderedDict<MountsLevelData::Key, Ptr<MountsLevelData>> MountsLevelData::MountsLevelDataConfigDic;

Ptr<MountsLevelData> MountsLevelData::GetPetData(Key id) { return MountsLevelDataConfigDic.Get(id); }

void MountsLevelData::InitConfigs(Rows<MountsLevelData>& rows) {
  MountsLevelDataConfigDic.Clear();
  for (auto& row : rows) {
    MountsLevelDataConfigDic.Set(row->lvl_id, row);
  }
}

OrderedDict<MountsFeedData::Key, Ptr<MountsFeedData>> MountsFeedData::MountsFeedDataConfigDic;

Ptr<MountsFeedData> MountsFeedData::GetPetData(Key id) { return MountsFeedDataConfigDic.Get(id); }

void MountsFeedData::InitConfigs(Rows<MountsFeedData>& rows) {
  MountsFeedDataConfigDic.Clear();
  for (auto& row : rows) {
    MountsFeedDataConfigDic.Set(row->type, row);
  }
}

}  // namespace Config
