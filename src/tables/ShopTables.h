#pragma once
// Shop and exchange tables: the row classes and their lookups.
//
// The fields between "@fields" and "@end fields" are generated from
// schema/ShopTables.tables (tools/tablegen/tablegen.py); the rest is written by hand.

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

// One entry of a store. Asset "store"; "store_p" instead under the review switch.
struct StoreShopData {
  // @fields StoreShopData
  using Key = int32_t;  // the type of the lookups' keys
  int32_t item_id = 0;  // key
  int32_t main_type = 0;
  int32_t shop_type = 0;
  int32_t shop_subtype = 0;
  std::string type_name;  // text id
  int32_t prop_id = 0;
  int32_t prop_num = 0;
  std::string prop_name;  // text id
  int32_t camp = 0;
  int32_t limit_type = 0;
  int32_t limit_num = 0;
  int32_t lv = 0;
  int32_t rarity = 0;
  int32_t odds = 0;
  int32_t discount = 0;
  Array<int32_t> cost;
  int32_t buy_num = 0;
  int32_t order = 0;
  // @end fields

  static OrderedDict<Key, Ptr<StoreShopData>> StoreShopDataConfigsDicByItemID;
  static Ptr<StoreShopData> GetStoreData(Key id);
  static void InitConfigs(Rows<StoreShopData>& rows);
};

// One item bought directly. Asset "shop".
struct ShopContentItem {
  // @fields ShopContentItem
  using Key = int32_t;  // the type of the lookups' keys
  int32_t prop_id = 0;  // key
  std::string prop_name;  // text id
  int32_t shop_type = 0;
  int32_t shop_type2 = 0;
  int32_t IsGive = 0;
  int32_t Give_limt = 0;
  Array<int32_t> sale_7day;
  Array<int32_t> sale_14day;
  Array<int32_t> sale_1month;
  Array<int32_t> sale;
  // @end fields

  static OrderedDict<Key, Ptr<ShopContentItem>> ShopConfigDic;
  static Ptr<ShopContentItem> GetItem(Key id);
  static void InitConfigs(Rows<ShopContentItem>& rows);
};

// One category of the trading house. Asset "trade_center".
struct ExchangeData {
  // @fields ExchangeData
  using Key = int32_t;  // the type of the lookups' keys
  int32_t index = 0;  // key
  int32_t type = 0;
  int32_t subtype = 0;
  std::string type_name;  // text id
  std::string subtype_name;  // text id
  Array<int32_t> item_list;
  int32_t items_per_page = 0;
  // @end fields

  static OrderedDict<Key, Ptr<ExchangeData>> ExchangeDataConfigDic;
  static Ptr<ExchangeData> GetExchangeData(Key id);
  static void InitConfigs(Rows<ExchangeData>& rows);
};

// The trading-house constants, one row. Asset "trade_center_constant".
struct ExchangeConstantData {
  // @fields ExchangeConstantData
  int32_t buy_lv = 0;
  int32_t sell_lv = 0;
  int32_t sell_times = 0;
  int32_t sell_pos = 0;
  Array<int32_t> add_pos_cost;
  Array<int32_t> price_range;
  int32_t pile_num = 0;
  Array<int32_t> time_on_sale;
  int32_t reserve_time = 0;
  int32_t items_per_page = 0;
  float tax_rate = 0;
  int32_t price_min = 0;
  int32_t booking_people_max = 0;
  int32_t booking_item_max = 0;
  Array<double> quality_price_rate;
  double upstar_price_rate = 0;
  Array<double> breach_price_rate;
  float color_value = 0;
  int32_t currencyRate = 0;
  // @end fields

  static OrderedDict<int32_t, Ptr<ExchangeConstantData>> ExchangeConstantDataConfigDic;
  static void InitConfigs(Rows<ExchangeConstantData>& rows);
};

// The loader's description of each class (generated).
// @table types
template <>
const TableType& TableOf<StoreShopData>();
template <>
const TableType& TableOf<ShopContentItem>();
template <>
const TableType& TableOf<ExchangeData>();
template <>
const TableType& TableOf<ExchangeConstantData>();
// @end table types

}  // namespace Config
