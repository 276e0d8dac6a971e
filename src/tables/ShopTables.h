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
  Text type_name;  // text id
  int32_t prop_id = 0;
  int32_t prop_num = 0;
  Text prop_name;  // text id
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
  // main_type -> rows in table order (rows of a repeated item_id both stay).
  static OrderedDict<int32_t, Rows<StoreShopData>> StoreShopDataConfigsDicByMainType;
  static Ptr<StoreShopData> GetStoreData(Key id);
  static Ptr<StoreShopData> GetStoreDataByProp(int32_t shopType, int32_t propId);
  static Ptr<StoreShopData> GetStoreDataByProp_maintype(int32_t mainType, int32_t propId);
  static Rows<StoreShopData> GetStoreListForType(int32_t shopType);
  static std::string GetShopNameByType(int32_t shopType);
  static std::string GetStoreNameByMainTypeAndShopType(int32_t mainType, int32_t shopType);
  static std::string GetQualityBorderNameInAssetBundle(int32_t quality);
  static std::string GetDiscountImage(int32_t discount);
  static std::string GetLimitType(int32_t limitType);
  // The current player's balance: kind 1 a currency of the player record by
  // id (1..7, 8 the family contribution), any other kind the bag's count.
  static int64_t GetCurrCoin(int32_t kind, int32_t id);
  // The price per purchase; camp-shop rows (main_type 2) take the discount
  // of the player's prestige rank.
  static int32_t GetPrice(const StoreShopData& row);
  static void InitConfigs(Rows<StoreShopData>& rows);
};

// One item bought directly. Asset "shop".
struct ShopContentItem {
  // @fields ShopContentItem
  using Key = int32_t;  // the type of the lookups' keys
  int32_t prop_id = 0;  // key
  Text prop_name;       // text id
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
  static Ptr<ShopContentItem> GetFirstTool();
  static void InitConfigs(Rows<ShopContentItem>& rows);
};

// One category of the trading house. Asset "trade_center".
struct ExchangeData {
  // @fields ExchangeData
  using Key = int32_t;  // the type of the lookups' keys
  int32_t index = 0;    // key
  int32_t type = 0;
  int32_t subtype = 0;
  Text type_name;     // text id
  Text subtype_name;  // text id
  Array<int32_t> item_list;
  int32_t items_per_page = 0;
  // @end fields

  enum BigType : int32_t { 道具 = 1, 宠物 = 2 };
  enum SmallType : int32_t {
    经验糖果 = 101, Mirvale球 = 102, 养成道具 = 103, 进化道具 = 104, 秘传技能 = 105, 学习机 = 106, 杂物 = 107,
    宠物1阶 = 201, 宠物2阶 = 202, 宠物3阶 = 203, 宠物4阶 = 204, 宠物5阶 = 205,
  };
  enum SellType : int32_t { 零售 = 1, 整售 = 2, 预售 = 3 };
  enum RankType : int32_t { 单价排序 = 1, 宠物等级 = 2, 宠物星级 = 3, 宠物品质 = 4 };

  static OrderedDict<Key, Ptr<ExchangeData>> ExchangeDataConfigDic;
  // type -> (subtype -> row), grouped by runs of equal type: a type of two
  // separate runs keeps the map of its later run.
  static OrderedDict<int32_t, OrderedDict<int32_t, Ptr<ExchangeData>>> ExchangeDataForTypeDic;
  static Ptr<ExchangeData> GetExchangeData(Key id);
  static Rows<ExchangeData> GetDataForType(int32_t type);
  static int32_t GetTypeCount();
  static std::string GetNameForType(int32_t type);
  static int32_t GetMaxNumInPage();
  static bool ContainItemId(int32_t itemId);
  static Ptr<ExchangeData> GetExchangeDataByItemID(int32_t itemId);

 private:
  static std::vector<int32_t> ItemIdList;

 public:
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
  static Ptr<ExchangeConstantData> GetExchangeConstantData();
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
