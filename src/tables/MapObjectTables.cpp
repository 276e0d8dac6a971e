#include "tables/MapObjectTables.h"

#include "tables/Localize.h"

namespace Config {

OrderedDict<CollectionData::Key, Ptr<CollectionData>> CollectionData::CollectionDataConfigDic;

Ptr<CollectionData> CollectionData::GetCollection(Key id) { return CollectionDataConfigDic.Get(id); }

void CollectionData::InitConfigs(Rows<CollectionData>& rows) {
  CollectionDataConfigDic.Clear();
  for (auto& row : rows) {
    LocalizeInPlace(row->collection_name);
    LocalizeInPlace(row->describing);
    CollectionDataConfigDic.Set(row->collection_id, row);
  }
}

OrderedDict<PostCardData::Key, Ptr<PostCardData>> PostCardData::PostCardConfigDic;

Ptr<PostCardData> PostCardData::GetItem(Key id) { return PostCardConfigDic.Get(id); }

void PostCardData::InitConfigs(Rows<PostCardData>& rows) {
  PostCardConfigDic.Clear();
  for (auto& row : rows) {
    LocalizeInPlace(row->Postcard_name);
    LocalizeInPlace(row->describe);
    PostCardConfigDic.Set(row->Postcard_id, row);
  }
}

OrderedDict<PostcardReward::Key, Ptr<PostcardReward>> PostcardReward::PostcardRewardConfigDIC;

void PostcardReward::InitConfigs(Rows<PostcardReward>& rows) {
  PostcardRewardConfigDIC.Clear();
  for (auto& row : rows) {
    PostcardRewardConfigDIC.Set(row->Postcard_num, row);
  }
}

OrderedDict<HangUpPosition::Key, Ptr<HangUpPosition>> HangUpPosition::HangUpPositionConfigDic;

Ptr<HangUpPosition> HangUpPosition::GetItem(Key id) { return HangUpPositionConfigDic.Get(id); }

void HangUpPosition::InitConfigs(Rows<HangUpPosition>& rows) {
  HangUpPositionConfigDic.Clear();
  for (auto& row : rows) {
    LocalizeInPlace(row->desp);
    HangUpPositionConfigDic.Set(row->position, row);
  }
}

OrderedDict<TriggerItem::Key, Ptr<TriggerItem>> TriggerItem::TriggerConfigDic;

Ptr<TriggerItem> TriggerItem::GetItem(Key id) { return TriggerConfigDic.Get(id); }

void TriggerItem::InitConfigs(Rows<TriggerItem>& rows) {
  TriggerConfigDic.Clear();
  for (auto& row : rows) {
    TriggerConfigDic.Set(row->id, row);
  }
}

}  // namespace Config
