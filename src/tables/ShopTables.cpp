#include "tables/ShopTables.h"

#include "tables/Localize.h"

namespace Config {

OrderedDict<StoreShopData::Key, Ptr<StoreShopData>> StoreShopData::StoreShopDataConfigsDicByItemID;

Ptr<StoreShopData> StoreShopData::GetStoreData(Key id) { return StoreShopDataConfigsDicByItemID.Get(id); }

void StoreShopData::InitConfigs(Rows<StoreShopData>& rows) {
  StoreShopDataConfigsDicByItemID.Clear();
  for (auto& row : rows) {
    LocalizeInPlace(row->type_name);
    LocalizeInPlace(row->prop_name);
    StoreShopDataConfigsDicByItemID.Set(row->item_id, row);
  }
}

OrderedDict<ShopContentItem::Key, Ptr<ShopContentItem>> ShopContentItem::ShopConfigDic;

Ptr<ShopContentItem> ShopContentItem::GetItem(Key id) { return ShopConfigDic.Get(id); }

void ShopContentItem::InitConfigs(Rows<ShopContentItem>& rows) {
  ShopConfigDic.Clear();
  for (auto& row : rows) {
    LocalizeInPlace(row->prop_name);
    ShopConfigDic.Set(row->prop_id, row);
  }
}

OrderedDict<ExchangeData::Key, Ptr<ExchangeData>> ExchangeData::ExchangeDataConfigDic;

Ptr<ExchangeData> ExchangeData::GetExchangeData(Key id) { return ExchangeDataConfigDic.Get(id); }

void ExchangeData::InitConfigs(Rows<ExchangeData>& rows) {
  ExchangeDataConfigDic.Clear();
  for (auto& row : rows) {
    LocalizeInPlace(row->type_name);
    LocalizeInPlace(row->subtype_name);
    ExchangeDataConfigDic.Set(row->index, row);
  }
}

OrderedDict<int32_t, Ptr<ExchangeConstantData>> ExchangeConstantData::ExchangeConstantDataConfigDic;

void ExchangeConstantData::InitConfigs(Rows<ExchangeConstantData>& rows) {
  ExchangeConstantDataConfigDic.Clear();
  int32_t position = 0;
  for (auto& row : rows) {
    ExchangeConstantDataConfigDic.Set(position++, row);
  }
}

}  // namespace Config
