/*
 * Builds and serves the lookups of the store, shop content, exchange and exchange-constant tables.
 * Each InitConfigs clears its static containers and files the shared row pointers again, so one
 * row object can be reached through several indexes. The getters read those containers and find
 * nothing until the matching InitConfigs has run. Searches by something other than a key are
 * linear scans that return the first match in dictionary order. Coin balances and camp prices also
 * depend on the current player, who may be absent.
 */
#include "tables/ShopTables.h"

#include <algorithm>

#include "tables/CampTables.h"
#include "tables/Localize.h"
#include "tables/TableHooks.h"

namespace Config {

OrderedDict<StoreShopData::Key, Ptr<StoreShopData>> StoreShopData::StoreShopDataConfigsDicByItemID{"StoreShopData"};

Ptr<StoreShopData> StoreShopData::GetStoreData(Key id) { return StoreShopDataConfigsDicByItemID.Get(id); }

OrderedDict<int32_t, Rows<StoreShopData>> StoreShopData::StoreShopDataConfigsDicByMainType;

// The prop is not a key: several rows may sell it, and the first one in this shop type wins. Null
// when none does.
Ptr<StoreShopData> StoreShopData::GetStoreDataByProp(int32_t shopType, int32_t propId) {
  for (const auto& [id, row] : StoreShopDataConfigsDicByItemID) {
    if (row->shop_type == shopType && row->prop_id == propId) return row;
  }
  return nullptr;
}

Ptr<StoreShopData> StoreShopData::GetStoreDataByProp_maintype(int32_t mainType, int32_t propId) {
  for (const auto& [id, row] : StoreShopDataConfigsDicByItemID) {
    if (row->main_type == mainType && row->prop_id == propId) return row;
  }
  return nullptr;
}

Rows<StoreShopData> StoreShopData::GetStoreListForType(int32_t shopType) {
  Rows<StoreShopData> list;
  for (const auto& [id, row] : StoreShopDataConfigsDicByItemID) {
    if (row->shop_type == shopType) list.push_back(row);
  }
  return list;
}

std::string StoreShopData::GetShopNameByType(int32_t shopType) {
  for (const auto& [id, row] : StoreShopDataConfigsDicByItemID) {
    if (row->shop_type == shopType) return row->type_name;
  }
  return "";
}

// Looks only in the main type's own list, so the same shop type under another main type cannot
// supply the name.
std::string StoreShopData::GetStoreNameByMainTypeAndShopType(int32_t mainType, int32_t shopType) {
  if (const auto* list = StoreShopDataConfigsDicByMainType.Find(mainType)) {
    for (const auto& row : *list) {
      if (row->shop_type == shopType) return row->type_name;
    }
  }
  return "";
}

// Quality 3 gives "p_3"; anything outside 1 to 7 gives an empty name.
std::string StoreShopData::GetQualityBorderNameInAssetBundle(int32_t quality) {
  return quality >= 1 && quality <= 7 ? "p_" + std::to_string(quality) : "";
}

// Values outside 1 to 9, such as 0 or 10, have no image.
std::string StoreShopData::GetDiscountImage(int32_t discount) {
  if (discount >= 1 && discount <= 5) return "Red_Banderole";
  if (discount >= 6 && discount <= 9) return "Green_ribbon";
  return "";
}

std::string StoreShopData::GetLimitType(int32_t limitType) {
  static const char* const ids[] = {"-400360", "-400361", "-400362", "-400363"};
  // The range test comes before the indexing: type 2 reads ids[1], while 0 or 5 gives an empty
  // text.
  return limitType >= 1 && limitType <= 4 ? LocalizeText(ids[limitType - 1]) : "";
}

int64_t StoreShopData::GetCurrCoin(int32_t kind, int32_t id) {
  const PlayerInfo* me = TableHooks::Me();
  if (!me) return 0;  // Guard: no role has entered the game yet
  // The meaning of id depends on kind: for kind 1 it selects one of the currencies below,
  // otherwise it is an item id whose held amount is counted.
  if (kind != 1) return me->PileItemNum(id);
  using C = PlayerInfo::Currency;
  switch (id) {
    case 1: return me->CurrencyNum(C::Gold);
    case 2: return me->CurrencyNum(C::Diamond);
    case 3: return me->CurrencyNum(C::ArenaCoin);
    case 4: return me->CurrencyNum(C::CulbCoin);
    case 5: return me->CurrencyNum(C::AchieveCoin);
    case 6: return me->CurrencyNum(C::HuntingCoin);
    case 7: return me->CurrencyNum(C::PrestigeCoin);
    case 8: return me->MyselfContribute().value_or(0);
    default: return 0;
  }
}

int32_t StoreShopData::GetPrice(const StoreShopData& row) {
  // Guards: a cost without its price reads 0, and camp data without its
  // prestige record (CampPrestigue none) pays the full price.
  int32_t price = row.cost.size() > 2 ? row.cost[2] : 0;
  const PlayerInfo* me = TableHooks::Me();
  // Only main type 2 is discounted, by the player's camp prestige; other rows return the price
  // from the table.
  if (row.main_type == 2 && me) {
    if (auto prestige = me->CampPrestigue()) {
      float factor = CampData::GetCampDiscountInFloat(CampData::GetCampDataByPrestigue(*prestige));
      // Adding 0.5 before the cast, which truncates, rounds to the nearest whole price: factor
      // 0.75 on 25 is 18.75, then 19.25, so 19.
      return static_cast<int32_t>(factor * static_cast<float>(price) + 0.5f);
    }
  }
  return price;
}

void StoreShopData::InitConfigs(Rows<StoreShopData>& rows) {
  StoreShopDataConfigsDicByItemID.Clear();
  StoreShopDataConfigsDicByMainType.Clear();
  LocalizeRows(rows, &StoreShopData::type_name, &StoreShopData::prop_name);
  for (auto& row : rows) {
    StoreShopDataConfigsDicByItemID.Set(row->item_id, row);
    // The first row of a main type creates its list, and later ones follow in asset order. Rows
    // repeating an item_id all stay here, though the index by id has one entry per key.
    StoreShopDataConfigsDicByMainType[row->main_type].push_back(row);
  }
}

OrderedDict<ShopContentItem::Key, Ptr<ShopContentItem>> ShopContentItem::ShopConfigDic{"ShopContentItem"};

Ptr<ShopContentItem> ShopContentItem::GetItem(Key id) { return ShopConfigDic.Get(id); }

Ptr<ShopContentItem> ShopContentItem::GetFirstTool() {
  for (const auto& [id, row] : ShopConfigDic) {
    if (row->shop_type == 3) return row;
  }
  return nullptr;
}

void ShopContentItem::InitConfigs(Rows<ShopContentItem>& rows) {
  ShopConfigDic.Clear();
  LocalizeRows(rows, &ShopContentItem::prop_name);
  for (auto& row : rows) {
    // Keyed by prop_id, so GetItem expects a prop id.
    ShopConfigDic.Set(row->prop_id, row);
  }
}

OrderedDict<ExchangeData::Key, Ptr<ExchangeData>> ExchangeData::ExchangeDataConfigDic{"ExchangeData"};

Ptr<ExchangeData> ExchangeData::GetExchangeData(Key id) { return ExchangeDataConfigDic.Get(id); }

OrderedDict<int32_t, OrderedDict<int32_t, Ptr<ExchangeData>>> ExchangeData::ExchangeDataForTypeDic;
std::vector<int32_t> ExchangeData::ItemIdList;

Rows<ExchangeData> ExchangeData::GetDataForType(int32_t type) {
  Rows<ExchangeData> list;
  if (const auto* bySubtype = ExchangeDataForTypeDic.Find(type)) {
    for (const auto& [subtype, row] : *bySubtype) list.push_back(row);
  }
  return list;
}

int32_t ExchangeData::GetTypeCount() { return static_cast<int32_t>(ExchangeDataForTypeDic.Count()); }

std::string ExchangeData::GetNameForType(int32_t type) {
  const auto* bySubtype = ExchangeDataForTypeDic.Find(type);
  // A type can be present with an empty group, because InitConfigs stores a group for type 1 even
  // when no row has that type.
  if (!bySubtype || bySubtype->empty()) return "";
  return bySubtype->begin()->second->type_name;
}

// The first row's page size stands for the whole table; an empty table gives 0.
int32_t ExchangeData::GetMaxNumInPage() {
  return ExchangeDataConfigDic.empty() ? 0 : ExchangeDataConfigDic.begin()->second->items_per_page;
}

// Covers the items of exchange type 1 only, whereas GetExchangeDataByItemID searches the rows of
// every type.
bool ExchangeData::ContainItemId(int32_t itemId) {
  return std::find(ItemIdList.begin(), ItemIdList.end(), itemId) != ItemIdList.end();
}

Ptr<ExchangeData> ExchangeData::GetExchangeDataByItemID(int32_t itemId) {
  for (const auto& [id, row] : ExchangeDataConfigDic) {
    if (std::find(row->item_list.begin(), row->item_list.end(), itemId) != row->item_list.end()) return row;
  }
  return nullptr;
}

void ExchangeData::InitConfigs(Rows<ExchangeData>& rows) {
  ExchangeDataConfigDic.Clear();
  ExchangeDataForTypeDic.Clear();
  // Groups are built from runs of equal type, so rows of one type must be adjacent in the asset.
  // With types 1, 1, 2, the first two rows collect in bySubtype, the third stores them under 1 and
  // starts the group for 2.
  int32_t current = 1;
  OrderedDict<int32_t, Ptr<ExchangeData>> bySubtype;
  LocalizeRows(rows, &ExchangeData::type_name, &ExchangeData::subtype_name);
  for (auto& row : rows) {
    ExchangeDataConfigDic.Set(row->index, row);
    if (row->type != current) {
      ExchangeDataForTypeDic.Set(current, std::move(bySubtype));
      // Assigning a fresh dictionary gives the next group a known empty start after the move.
      bySubtype = {};
      current = row->type;
    }
    bySubtype.Set(row->subtype, row);
  }
  // The last group has no following row to trigger its store, so it is stored here.
  ExchangeDataForTypeDic.Set(current, std::move(bySubtype));
  ItemIdList.clear();
  // Find(1) has a result even for an empty table: current starts at 1, so the first group stored,
  // in the loop or after it, is the one for type 1. Changing that start value would break this
  // dereference.
  for (const auto& [subtype, row] : *ExchangeDataForTypeDic.Find(1)) {
    ItemIdList.insert(ItemIdList.end(), row->item_list.begin(), row->item_list.end());
  }
}

OrderedDict<int32_t, Ptr<ExchangeConstantData>> ExchangeConstantData::ExchangeConstantDataConfigDic;

// Treats the table as a single record: the first row is the answer, and null means the table is
// empty.
Ptr<ExchangeConstantData> ExchangeConstantData::GetExchangeConstantData() {
  return ExchangeConstantDataConfigDic.empty() ? nullptr : ExchangeConstantDataConfigDic.begin()->second;
}

void ExchangeConstantData::InitConfigs(Rows<ExchangeConstantData>& rows) {
  ExchangeConstantDataConfigDic.Clear();
  // The key is the row's position, counted from 0, not a column of the row.
  int32_t position = 0;
  for (auto& row : rows) {
    ExchangeConstantDataConfigDic.Set(position++, row);
  }
}

}  // namespace Config
