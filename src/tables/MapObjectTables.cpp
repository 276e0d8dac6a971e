/*
 * Keeps the rows of five tables in static dictionaries and answers look-ups from them. The
 * loader's rows go through InitConfigs, which clears the old contents, prepares the rows where
 * needed and files the same row objects by key. Queries by map walk the whole dictionary, while
 * hang-up spots also have an index by rank that is built in the same pass.
 */
#include "tables/MapObjectTables.h"

#include "qz/Logger.h"
#include "tables/Localize.h"

namespace Config {

OrderedDict<CollectionData::Key, Ptr<CollectionData>> CollectionData::CollectionDataConfigDic{"CollectionData"};

// The caller still has to check for null: a miss is logged, not replaced by a default row.
Ptr<CollectionData> CollectionData::GetCollection(Key id) {
  auto row = CollectionDataConfigDic.Get(id);
  if (!row) Qz::Logger::LogErrorFormat("没有此采集物：{0}", id);
  return row;
}

Rows<CollectionData> CollectionData::GetMapAllCollections(int32_t mapId) {
  Rows<CollectionData> list;
  for (const auto& [id, row] : CollectionDataConfigDic) {
    if (row->Scenes == mapId) list.push_back(row);
  }
  return list;
}

void CollectionData::InitConfigs(Rows<CollectionData>& rows) {
  CollectionDataConfigDic.Clear();
  LocalizeRows(rows, &CollectionData::collection_name, &CollectionData::describing);
  for (auto& row : rows) {
    CollectionDataConfigDic.Set(row->collection_id, row);
  }
}

OrderedDict<PostCardData::Key, Ptr<PostCardData>> PostCardData::PostCardConfigDic{"PostCardData"};

Ptr<PostCardData> PostCardData::GetItem(Key id) { return PostCardConfigDic.Get(id); }

Rows<PostCardData> PostCardData::GetPostCards(int32_t mapId) {
  Rows<PostCardData> list;
  for (const auto& [id, row] : PostCardConfigDic) {
    if (row->Scenes == mapId) list.push_back(row);
  }
  return list;
}

// Index 0 is skipped, which is why four values are needed: {9, 1.5, 0, 2} gives (1.5, 0, 2), while
// {1.5, 0, 2} gives the default vector.
engine::Vector3 PostCardData::Pos() const {
  if (Position.empty() || Position[0].size() < 4) return {};  // guard: a shorter row is not read past its end
  return {Position[0][1], Position[0][2], Position[0][3]};
}

void PostCardData::InitConfigs(Rows<PostCardData>& rows) {
  PostCardConfigDic.Clear();
  LocalizeRows(rows, &PostCardData::Postcard_name, &PostCardData::describe);
  for (auto& row : rows) {
    PostCardConfigDic.Set(row->Postcard_id, row);
  }
}

OrderedDict<PostcardReward::Key, Ptr<PostcardReward>> PostcardReward::PostcardRewardConfigDIC{"PostcardReward"};

Rows<PostcardReward> PostcardReward::PostcardRewardArry;
Ptr<PostcardReward> PostcardReward::LastPostcardReward;

// With stages 5, 10 and 20 the dictionary gets 5 and 10, LastPostcardReward is 20 and the array
// holds all three. A single row is the last one and leaves the dictionary empty.
void PostcardReward::InitConfigs(Rows<PostcardReward>& rows) {
  PostcardRewardConfigDIC.Clear();
  PostcardRewardArry = rows;
  LastPostcardReward = rows.empty() ? nullptr : rows.back();
  // Written as i + 1 < size because size() - 1 would wrap around on an empty table.
  for (size_t i = 0; i + 1 < rows.size(); ++i) PostcardRewardConfigDIC.Set(rows[i]->Postcard_num, rows[i]);
}

OrderedDict<HangUpPosition::Key, Ptr<HangUpPosition>> HangUpPosition::HangUpPositionConfigDic{"HangUpPosition"};

Ptr<HangUpPosition> HangUpPosition::GetItem(Key id) { return HangUpPositionConfigDic.Get(id); }

OrderedDict<int32_t, std::vector<int32_t>> HangUpPosition::HangUpPositionGroupConfigDic;

// Null for a rank without spots. The pointer leads into the dictionary that InitConfigs clears, so
// do not hold it across a load.
const std::vector<int32_t>* HangUpPosition::GetGroupItem(int32_t group) {
  return HangUpPositionGroupConfigDic.Find(group);
}

void HangUpPosition::InitConfigs(Rows<HangUpPosition>& rows) {
  HangUpPositionConfigDic.Clear();
  HangUpPositionGroupConfigDic.Clear();
  LocalizeRows(rows, &HangUpPosition::desp);
  for (auto& row : rows) {
    HangUpPositionConfigDic.Set(row->position, row);
    // Spots 10, 11 and 12 with ranks 1, 2 and 1 give 1 -> {10, 12} and 2 -> {11}. Since this
    // appends, a load without the Clear above would list the spots twice.
    HangUpPositionGroupConfigDic[row->evo_rank].push_back(row->position);
  }
}

OrderedDict<TriggerItem::Key, Ptr<TriggerItem>> TriggerItem::TriggerConfigDic{"TriggerItem"};

Ptr<TriggerItem> TriggerItem::GetItem(Key id) { return TriggerConfigDic.Get(id); }

TriggerItem::TriggerType TriggerItem::ToTriggerType(const std::string& text) {
  if (text == "任务接取") return TriggerType::接取任务;
  if (text == "任务完成") return TriggerType::完成任务;
  if (text == "对话触发") return TriggerType::对话触发;
  return TriggerType::UnKnown;
}

TriggerItem::EventType TriggerItem::ToEventType(const std::string& text) {
  if (text == "剧情") return EventType::剧情含传送;
  if (text == "剧情战斗") return EventType::剧情战斗;
  return EventType::UnKnown;
}

void TriggerItem::InitConfigs(Rows<TriggerItem>& rows) {
  TriggerConfigDic.Clear();
  for (auto& row : rows) {
    // These rows never enter the dictionary, so GetItem does not find them and their two enum
    // fields are not set here.
    if (row->client_only == 0) continue;
    row->triggerType = ToTriggerType(row->trigger_type);
    row->eventType = ToEventType(row->event_type);
    TriggerConfigDic.Set(row->id, row);
  }
}

}  // namespace Config
