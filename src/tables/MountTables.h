#pragma once
// Mount tables: the row classes and their lookups.
//
// The fields between "@fields" and "@end fields" are generated from
// schema/MountTables.tables (tools/tablegen/tablegen.py); the rest is written by hand.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "tables/OrderedDict.h"
#include "tables/Rows.h"
#include "tables/TableType.h"

namespace Config {

// One mount. Asset "Mounts_Main"; "Mounts_Main_p" instead under the review switch.
struct MountsMainData {
  // @fields MountsMainData
  using Key = int32_t;    // the type of the lookups' keys
  int32_t Mounts_id = 0;  // key
  Text Mounts_name;       // text id
  Text prop_icon;
  int32_t base_Mounts = 0;
  Text prop_model;
  int32_t prop_quality = 0;
  int32_t Fly_Type = 0;
  Array<float> pet_ui_position;
  float Camera_Size = 0;
  int32_t InCopy = 0;
  Array<float> Camera_Normal;
  Array<float> Camera_Change;
  int32_t fly_height = 0;
  Text add_string;    // text id
  Text prop_explain;  // text id
  int32_t Speed = 0;
  Array<Array<int32_t>> add_prop;
  int32_t clothes = 0;
  Array<float> Focus_point;
  Text Acquisition_mode;  // text id
  int32_t limit = 0;
  int32_t use_limit = 0;
  int32_t Show_weight = 0;
  int32_t Show_type = 0;
  // @end fields

  enum class MountType : int32_t { Common = 1, Fly = 2, LandAndWater = 3, Water = 4 };

  static OrderedDict<Key, Ptr<MountsMainData>> MountsMainDataConfigDic;
  // The mounts kept under the publication-review switch.
  static inline const std::vector<int32_t> reviewMountsList = {15270025, 15270012, 15270026, 15270018};
  static Ptr<MountsMainData> GetMountData(Key id);
  static std::string GetQualityBorderNameInAssetBundle(int32_t quality);
  static void InitConfigs(Rows<MountsMainData>& rows);
};

// One mount level. Asset "Mounts_lvl".
struct MountsLevelData {
  // @fields MountsLevelData
  using Key = int64_t;  // the type of the lookups' keys
  int32_t lvl_id = 0;   // key
  int32_t pet_exp = 0;
  int32_t pet_allexp = 0;
  int32_t add_hp = 0;
  int32_t add_att = 0;
  int32_t add_att2 = 0;
  int32_t add_def = 0;
  int32_t add_def2 = 0;
  int32_t add_speed = 0;
  // @end fields

  static OrderedDict<Key, Ptr<MountsLevelData>> MountsLevelDataConfigDic;
  static Ptr<MountsLevelData> GetPetData(Key id);
  static void InitConfigs(Rows<MountsLevelData>& rows);
};

// One feeding kind. Asset "Mounts_Feed".
struct MountsFeedData {
  // @fields MountsFeedData
  using Key = int64_t;  // the type of the lookups' keys
  int32_t type = 0;     // key
  int32_t exp = 0;
  int32_t weight2 = 0;
  Array<Array<int32_t>> Polyploidy;
  // @end fields

  static OrderedDict<Key, Ptr<MountsFeedData>> MountsFeedDataConfigDic;
  static Ptr<MountsFeedData> GetPetData(Key id);
  static void InitConfigs(Rows<MountsFeedData>& rows);
};

// The loader's description of each class (generated).
// @table types
template <>
const TableType& TableOf<MountsMainData>();
template <>
const TableType& TableOf<MountsLevelData>();
template <>
const TableType& TableOf<MountsFeedData>();
// @end table types

}  // namespace Config
