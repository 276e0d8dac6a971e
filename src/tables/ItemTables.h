#pragma once
// The item table: one row per item kind (currencies, consumables, chests,
// fragments, equipment, Z crystals, pets, fashion, mounts, titles).
//
// The fields between "@fields" and "@end fields" are generated from
// schema/ItemTables.tables (tools/tablegen/tablegen.py); the rest is written by hand.
//
// The item's name and description are text ids in the asset and become
// their texts on the first read of prop_name() / prop_explain(), which write
// the text into the shared row.
//
// With the load-all setting off (never in the client) the table keeps only
// the index of "game_prop.jsonbin" and reads each row on its first lookup.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tables/JsonBinIndex.h"
#include "tables/OrderedDict.h"
#include "tables/Rows.h"
#include "tables/TableType.h"

namespace Model {
class ItemBase;
}

namespace Config {

// One item kind. Asset "game_prop"; "game_prop_p" instead under the review switch.
struct PropData {
  // Main kinds; the names are the enumeration's own.
  enum class PropType : int32_t {
    人形怪 = 0,
    货币 = 1,
    道具 = 2,
    装备 = 3,
    Z结晶 = 4,
    宠物 = 5,
    时装 = 6,
    坐骑 = 7,
    称号 = 8,
  };
  // Sub-kinds of main kind 2.
  enum class PropType2 : int32_t {
    一般道具 = 0,
    宝箱道具 = 1,
    碎片道具 = 2,
    秘传技能 = 3,
    宠物经验药水 = 4,
    装备经验药水 = 5,
    坐骑经验药水 = 6,
    宠物养成道具 = 7,
    染色剂 = 8,
    时装道具 = 9,
    坐骑道具 = 10,
    装饰道具 = 11,
    藏宝图碎片 = 12,
    藏宝图 = 13,
    奇迹进化石 = 14,
    天罡石_装备保底 = 15,
    装备强化成功率宝石固定值 = 16,
    装备强化成功率宝石百分比 = 17,
    炼金道具 = 18,
    月卡周卡 = 19,
    宠物修行口粮 = 20,
    自选宝箱 = 21,
  };
  enum class CurrencyType : int32_t {
    金币 = 1,
    钻石 = 2,
    决斗币 = 3,
    道馆勋章 = 4,
    成就币 = 5,
    狩猎币 = 6,
  };
  // What an experience item is for.
  enum class EXPUpgradeObjType : int32_t { PET = 0, EQUIP = 1, JD = 2 };

  // @fields PropData
  using Key = int64_t;             // the type of the lookups' keys
  int32_t prop_id = 0;             // key
  bool Localization_name = false;  // not in the JSON
  Text name;                       // not in the JSON
  Text prop_icon;
  Text prop_model;
  int32_t prop_quality = 0;
  int32_t precious = 0;
  int32_t prop_type = 0;
  int32_t prop_type2 = 0;
  Array<int32_t> interface_jump;
  Array<int32_t> prop_use;
  bool Localization_explain = false;  // not in the JSON
  Text explain;
  int32_t use_limit = 0;
  Text Acquisition_mode;
  Array<int32_t> sell;
  Array<Array<int32_t>> fragment_reward;
  Array<int32_t> prop_price;
  // @end fields

  // The name's text (replacing the text id on the first read) and its setter.
  const Text& prop_name();
  void Setprop_name(Text value) { name = std::move(value); }
  const Text& prop_explain();
  void Setprop_explain(Text value) { explain = std::move(value); }

  static OrderedDict<Key, Ptr<PropData>> PropConfigDic;
  static OrderedDict<int64_t, Ptr<PropData>> QJ_PropConfigDic;
  static Rows<PropData> PetExpItemList;
  static Rows<PropData> PetXXKLItemList;
  static std::vector<std::string> petIconID;

  // The lazy road: the index file, the last use of each row read from it
  // (100-nanosecond ticks of local time) and the name the file is named after.
  static JsonBinIndex index;
  static OrderedDict<int64_t, int64_t> configTime;
  static std::string seekConfigName;

  static Ptr<PropData> GetItem(Key propID);
  static Ptr<PropData> GetQJItem(Key propID);
  static std::string GetQualityBorderNameInAssetBundle(int32_t qualityID);
  // The player's experience items of one kind (an EXPUpgradeObjType value).
  static std::vector<std::shared_ptr<Model::ItemBase>> GetBagList(int32_t type);

  // Opens the index file named after seekConfigName and reads its index.
  static void LoadConfig();
  static void SetConfigTime(int64_t propID);
  static void LogCount();

  static void InitConfigs(Rows<PropData>& rows);
};

// The loader's description of each class (generated).
// @table types
template <>
const TableType& TableOf<PropData>();
// @end table types

}  // namespace Config
