/*
 * Fills the mount, mount level and feeding dictionaries from loaded rows and answers lookups by
 * id. Each InitConfigs empties its dictionary before refilling it, so lookups depend on a finished
 * load. A missed id returns a null pointer and is logged, because the dictionaries carry a table
 * name.
 */
#include "tables/MountTables.h"

#include <algorithm>

#include "tables/Localize.h"
#include "tables/TableHooks.h"

namespace Config {

OrderedDict<MountsMainData::Key, Ptr<MountsMainData>> MountsMainData::MountsMainDataConfigDic{"MountsMainData"};

Ptr<MountsMainData> MountsMainData::GetMountData(Key id) { return MountsMainDataConfigDic.Get(id); }

// Qualities 1 and 7 trade numbers, 2 to 6 keep theirs (3 gives "pet_quality_3"), and anything else
// yields an empty string.
std::string MountsMainData::GetQualityBorderNameInAssetBundle(int32_t quality) {
  if (quality == 1) return "pet_quality_7";
  if (quality == 7) return "pet_quality_1";
  if (quality >= 2 && quality <= 6) return "pet_quality_" + std::to_string(quality);
  return {};
}

void MountsMainData::InitConfigs(Rows<MountsMainData>& rows) {
  MountsMainDataConfigDic.Clear();
  const bool review = TableHooks::IsBanShuReview();
  for (auto& row : rows) {
    // Under the switch, rows off the list are neither localized nor stored, so their ids miss like
    // unknown ones.
    if (review && std::find(reviewMountsList.begin(), reviewMountsList.end(), row->Mounts_id) == reviewMountsList.end()) {
      continue;
    }
    LocalizeInPlace(row->Mounts_name);
    LocalizeInPlace(row->add_string);
    LocalizeInPlace(row->prop_explain);
    LocalizeInPlace(row->Acquisition_mode);
    MountsMainDataConfigDic.Set(row->Mounts_id, row);
  }
}

OrderedDict<MountsLevelData::Key, Ptr<MountsLevelData>> MountsLevelData::MountsLevelDataConfigDic{"MountsLevelData"};

Ptr<MountsLevelData> MountsLevelData::GetPetData(Key id) { return MountsLevelDataConfigDic.Get(id); }

void MountsLevelData::InitConfigs(Rows<MountsLevelData>& rows) {
  MountsLevelDataConfigDic.Clear();
  for (auto& row : rows) {
    // A repeated id keeps the first row's place but takes the later row.
    MountsLevelDataConfigDic.Set(row->lvl_id, row);
  }
}

OrderedDict<MountsFeedData::Key, Ptr<MountsFeedData>> MountsFeedData::MountsFeedDataConfigDic{"MountsFeedData"};

Ptr<MountsFeedData> MountsFeedData::GetPetData(Key id) { return MountsFeedDataConfigDic.Get(id); }

void MountsFeedData::InitConfigs(Rows<MountsFeedData>& rows) {
  MountsFeedDataConfigDic.Clear();
  for (auto& row : rows) {
    MountsFeedDataConfigDic.Set(row->type, row);
  }
}

}  // namespace Config
