#include "tables/MapObjectTables.h"

#include "tables/Localize.h"

namespace Config {

OrderedDict<int32_t, Ptr<CollectionData>> CollectionData::CollectionDataConfigDic;

Ptr<CollectionData> CollectionData::GetCollection(int32_t id) { return CollectionDataConfigDic.Get(id); }

void CollectionData::InitConfigs(Rows<CollectionData>& rows) {
  CollectionDataConfigDic.Clear();
  for (auto& row : rows) {
    LocalizeInPlace(row->collection_name);
    LocalizeInPlace(row->describing);
    CollectionDataConfigDic.Set(row->collection_id, row);
  }
}

OrderedDict<int32_t, Ptr<PostCardData>> PostCardData::PostCardConfigDic;

Ptr<PostCardData> PostCardData::GetItem(int32_t id) { return PostCardConfigDic.Get(id); }

void PostCardData::InitConfigs(Rows<PostCardData>& rows) {
  PostCardConfigDic.Clear();
  for (auto& row : rows) {
    LocalizeInPlace(row->Postcard_name);
    LocalizeInPlace(row->describe);
    PostCardConfigDic.Set(row->Postcard_id, row);
  }
}

OrderedDict<int32_t, Ptr<PostcardReward>> PostcardReward::PostcardRewardConfigDIC;

void PostcardReward::InitConfigs(Rows<PostcardReward>& rows) {
  PostcardRewardConfigDIC.Clear();
  for (auto& row : rows) {
    PostcardRewardConfigDIC.Set(row->Postcard_num, row);
  }
}

OrderedDict<int32_t, Ptr<HangUpPosition>> HangUpPosition::HangUpPositionConfigDic;

Ptr<HangUpPosition> HangUpPosition::GetItem(int32_t id) { return HangUpPositionConfigDic.Get(id); }

void HangUpPosition::InitConfigs(Rows<HangUpPosition>& rows) {
  HangUpPositionConfigDic.Clear();
  for (auto& row : rows) {
    LocalizeInPlace(row->desp);
    HangUpPositionConfigDic.Set(row->position, row);
  }
}

OrderedDict<int32_t, Ptr<TriggerItem>> TriggerItem::TriggerConfigDic;

Ptr<TriggerItem> TriggerItem::GetItem(int32_t id) { return TriggerConfigDic.Get(id); }

void TriggerItem::InitConfigs(Rows<TriggerItem>& rows) {
  TriggerConfigDic.Clear();
  for (auto& row : rows) {
    TriggerConfigDic.Set(row->id, row);
  }
}

}  // namespace Config
