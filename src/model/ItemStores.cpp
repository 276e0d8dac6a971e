/*
 * Merges the login bag into the three item stores and derives the equipment, gem and crystal views
 * from them. Each Init method hands its list to Merge, which updates counts, makes new items and
 * drops unlisted ones, then reports whether derived collections need a rebuild. Views and lists
 * share the same ItemPtr objects as the stores, so a changed count shows everywhere without a
 * rebuild. An empty list skips Merge and clears the store together with what is derived from it.
 */
#include "model/ItemStores.h"

#include <unordered_set>

#include "qz/Logger.h"
#include "tables/ZCrystalTables.h"

namespace Model {

namespace {

constexpr int32_t kPropTypeEquipment = 3;
constexpr int32_t kGemFixed = 16;
constexpr int32_t kGemPercent = 17;

using ITEM_TYPE = ItemBase::ITEM_TYPE;

}  // namespace

ItemStores::ItemList* ItemStores::ZCrystalPosList(int32_t pos) {
  std::array<ItemList*, 6> lists = {&ZCrystalToPosItemsOneList,   &ZCrystalToPosItemsTwoList,
                                    &ZCrystalToPosItemsThreeList, &ZCrystalToPosItemsFourList,
                                    &ZCrystalToPosItemsFiveList,  &ZCrystalToPosItemsSixList};
  // Positions count from 1 and the array from 0: 6 gives index 5, while 0 and 7 give nullptr. The
  // array holds addresses, so changes through the result reach the member list itself.
  return pos >= 1 && pos <= 6 ? lists[static_cast<size_t>(pos - 1)] : nullptr;
}

ItemStores::ItemList* ItemStores::ZCrystalKindList(int32_t kind) {
  std::array<ItemList*, 9> lists = {&ZCrystalToLXItemsOneList,   &ZCrystalToLXItemsTwoList,
                                    &ZCrystalToLXItemsThreeList, &ZCrystalToLXItemsFourList,
                                    &ZCrystalToLXItemsFiveList,  &ZCrystalToLXItemsSixList,
                                    &ZCrystalToLXItemsSevenList, &ZCrystalToLXItemsEightList,
                                    &ZCrystalToLXItemsNineList};
  return kind >= 1 && kind <= 9 ? lists[static_cast<size_t>(kind - 1)] : nullptr;
}

const ItemDict<ItemPtr>& ItemStores::PetEquipmentDic() {
  if (NoPileItemsDic.empty()) return petEquipmentDic_;
  // The same member is refilled on each rebuild, so a reference from an earlier call sees the new
  // content, and a loop over it must not call this method again.
  petEquipmentDic_.Clear();
  for (const auto& [id, item] : NoPileItemsDic)
    if (item->configData && item->configData->prop_type == kPropTypeEquipment) petEquipmentDic_.Set(id, item);
  return petEquipmentDic_;
}

const ItemDict<ItemPtr>& ItemStores::EquipmentStrengthenConsumeEquipmentDic() {
  consumeEquipmentDic_.Clear();
  // PetEquipmentDic() refreshes the equipment view first, so this call changes that view as well.
  // A WearPetID of 0 means no pet wears the piece.
  for (const auto& [id, item] : PetEquipmentDic())
    if (item->PetEquipmentData.WearPetID == 0) consumeEquipmentDic_.Set(id, item);
  return consumeEquipmentDic_;
}

const ItemDict<ItemStores::ItemList>& ItemStores::EquipmentStrengthenConsumePropDic() {
  // Cleared before the early return below, so that no gems of an earlier call remain when no piece
  // is held.
  consumePropDic_.Clear();
  if (NoPileItemsDic.empty()) return consumePropDic_;
  for (const auto& [id, item] : PileItemsDic) {
    const auto& row = item->configData;
    if (row && (row->prop_type2 == kGemFixed || row->prop_type2 == kGemPercent)) consumePropDic_.Set(id, {item});
  }
  return consumePropDic_;
}

ItemPtr ItemStores::FindNoPileItem(int64_t itemId) const {
  // Walks the store comparing ConfigID, not the key, which is the instance id. Of several pieces
  // with the same item id, the one added first is returned.
  for (const auto& [id, item] : NoPileItemsDic)
    if (item->ConfigID == itemId) return item;
  return nullptr;
}

ItemPtr ItemStores::FindZCrystal(int64_t itemId) const {
  for (const auto& [id, item] : ZCrystalItemsDic)
    if (item->ConfigID == itemId) return item;
  return nullptr;
}

void ItemStores::AddZCrystalToLists(const ItemPtr& crystal) {
  // Comes first so that adding an instance again cannot list it twice; the crystal moves to the
  // end of its lists. If the row is then missing, it has already left them.
  RemoveZCrystalFromLists(crystal->InstanceID);
  const auto row = Config::ZCrystalMain::GetItem(crystal->ConfigID);
  if (!row) {
    Qz::Logger::LogWarningFormat("Z结晶配置未找到 {0}，不加入结晶列表", crystal->ConfigID);
    return;
  }
  // The two lists are chosen independently: position 2 and kind 5 put the crystal in the second
  // position list and the fifth kind list. A value out of range skips just that one list.
  if (ItemList* list = ZCrystalPosList(row->zcrystal_pos)) list->push_back(crystal);
  if (ItemList* list = ZCrystalKindList(row->zcrystal_depa)) list->push_back(crystal);
}

void ItemStores::RemoveZCrystalFromLists(int64_t instanceId) {
  auto drop = [instanceId](ItemList& list) {
    // Compares instance ids, not pointers, so an older object for the same instance is dropped
    // too.
    std::erase_if(list, [instanceId](const ItemPtr& item) { return item->InstanceID == instanceId; });
  };
  for (int32_t pos = 1; pos <= 6; ++pos) drop(*ZCrystalPosList(pos));
  for (int32_t kind = 1; kind <= 9; ++kind) drop(*ZCrystalKindList(kind));
}

void ItemStores::ClearZCrystalLists() {
  for (int32_t pos = 1; pos <= 6; ++pos) ZCrystalPosList(pos)->clear();
  for (int32_t kind = 1; kind <= 9; ++kind) ZCrystalKindList(kind)->clear();
}

void ItemStores::RebuildZCrystalLists() {
  ClearZCrystalLists();
  // The lists are empty at this point, so crystals are appended directly, without the search
  // through fifteen lists that AddZCrystalToLists makes for each one. List order follows store
  // order, and a crystal without a row is passed over without a log line.
  for (const auto& [id, crystal] : ZCrystalItemsDic) {
    const auto row = Config::ZCrystalMain::GetItem(crystal->ConfigID);
    if (!row) continue;
    if (ItemList* list = ZCrystalPosList(row->zcrystal_pos)) list->push_back(crystal);
    if (ItemList* list = ZCrystalKindList(row->zcrystal_depa)) list->push_back(crystal);
  }
}

namespace {

// One store's merge; true when the derived collections need rebuilding.
// `index`, when given, is the config-id index of stacks.
bool Merge(ItemDict<ItemPtr>& store, ItemDict<ItemPtr>* index,
           const google::protobuf::RepeatedPtrField<Pb::Item>& list, ITEM_TYPE type) {
  bool added = false;
  for (const auto& record : list) {
    if (const ItemPtr* held = store.Find(record.instanceid())) {
      (*held)->Num = record.num();
      continue;
    }
    ItemPtr item = ItemBase::NewItemFromPb(record, type);
    if (!item) continue;
    store.Set(record.instanceid(), item);
    if (index) index->Set(record.configid(), item);
    added = true;
  }
  // Compared after the additions: a store of 1 and 2 given a list of 2 and 3 now holds three items
  // against two, so 1 has to go. A record skipped for lack of a table row also makes the sizes
  // differ.
  const bool sizeDiffers = store.Count() != static_cast<size_t>(list.size());
  if (sizeDiffers) {
    std::unordered_set<int64_t> listed;
    listed.reserve(static_cast<size_t>(list.size()));
    for (const auto& record : list) listed.insert(record.instanceid());
    // Collected first and removed afterwards, because Remove may compact the slots that the loop
    // over the store is walking.
    std::vector<std::pair<int64_t, ItemPtr>> gone;
    for (const auto& [id, item] : store)
      if (!listed.count(id)) gone.emplace_back(id, item);
    for (const auto& [id, item] : gone) {
      store.Remove(id);
      if (!index) continue;
      // The index entry goes only when it names this very stack.
      const ItemPtr* entry = index->Find(item->ConfigID);
      // When stack 10 of an item gives way to stack 11 of the same item, the index already names
      // 11 by now and must survive the removal of 10.
      if (entry && (!*entry || *entry == item)) index->Remove(item->ConfigID);
    }
  }
  return sizeDiffers || added;
}

}  // namespace

void ItemStores::InitPileItems(const Pb::Bag& userBag) {
  if (userBag.pileitemslist().empty()) {
    PileItemsDic.Clear();
    PileItemsDic_ConfigID.Clear();
    consumePropDic_.Clear();
    return;
  }
  // The result is not needed: the index is kept up inside Merge, and the gem view is rebuilt when
  // it is read.
  Merge(PileItemsDic, &PileItemsDic_ConfigID, userBag.pileitemslist(), ITEM_TYPE::PILE);
}

void ItemStores::InitNoPileItems(const Pb::Bag& userBag) {
  if (userBag.nopileitemslist().empty()) {
    NoPileItemsDic.Clear();
    petEquipmentDic_.Clear();
    consumeEquipmentDic_.Clear();
    return;
  }
  // Called for its effect, the rebuild of the equipment view; the returned reference is not used.
  if (Merge(NoPileItemsDic, nullptr, userBag.nopileitemslist(), ITEM_TYPE::NO_PILE)) PetEquipmentDic();
}

void ItemStores::InitZCrystalItems(const Pb::Bag& userBag) {
  if (userBag.zcrystallist().empty()) {
    ZCrystalItemsDic.Clear();
    ClearZCrystalLists();
    return;
  }
  if (Merge(ZCrystalItemsDic, nullptr, userBag.zcrystallist(), ITEM_TYPE::Z_CRYSTAL)) RebuildZCrystalLists();
}

}  // namespace Model
