#pragma once
// The player's bag as three stores of items (Model::ItemBase): stacks,
// non-stacking pieces (pet equipment) and Z crystals, each by instance id,
// plus the config-id index of stacks and the fifteen crystal lists (six by
// slot position, nine by crystal kind, from the crystal's ZCrystalMain row).
//
// The role-login fill merges the bag record into the stores (InitPileItems,
// InitNoPileItems, InitZCrystalItems): known instances keep their object
// and take the new count only, unknown ones are made, missing ones go. The
// bag controller then inserts, updates and removes single items.
//
// Model::User derives from this class; the stores are its members.
//
// Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "model/ItemBase.h"
#include "model/ItemDict.h"
#include "protocol/common/item_records.pb.h"

namespace Model {

class ItemStores {
 public:
  using ItemList = std::vector<ItemPtr>;

  ItemDict<ItemPtr> PileItemsDic;
  ItemDict<ItemPtr> PileItemsDic_ConfigID;
  ItemDict<ItemPtr> NoPileItemsDic;
  ItemDict<ItemPtr> ZCrystalItemsDic;

  ItemList ZCrystalToPosItemsOneList, ZCrystalToPosItemsTwoList, ZCrystalToPosItemsThreeList,
      ZCrystalToPosItemsFourList, ZCrystalToPosItemsFiveList, ZCrystalToPosItemsSixList;
  ItemList ZCrystalToLXItemsOneList, ZCrystalToLXItemsTwoList, ZCrystalToLXItemsThreeList, ZCrystalToLXItemsFourList,
      ZCrystalToLXItemsFiveList, ZCrystalToLXItemsSixList, ZCrystalToLXItemsSevenList, ZCrystalToLXItemsEightList,
      ZCrystalToLXItemsNineList;

  // The list of slot position 1 to 6 / crystal kind 1 to 9; none outside.
  ItemList* ZCrystalPosList(int32_t pos);
  ItemList* ZCrystalKindList(int32_t kind);

  // --- Derived collections (rebuilt on each read) ---
  // Every piece of prop_type 3; the previous content while no piece is held.
  const ItemDict<ItemPtr>& PetEquipmentDic();
  // The equipment no pet wears.
  const ItemDict<ItemPtr>& EquipmentStrengthenConsumeEquipmentDic();
  // Strengthening gems (prop_type2 16 or 17), each stack in a list of its
  // own; empty while no piece is held.
  const ItemDict<ItemList>& EquipmentStrengthenConsumePropDic();
  // Drops a piece from the equipment view (a removal by the bag controller).
  void RemovePetEquipment(int64_t instanceId) { petEquipmentDic_.Remove(instanceId); }

  // --- Lookups ---
  ItemPtr GetPileItem(int64_t instanceId) const { return PileItemsDic.Get(instanceId); }
  ItemPtr GetPileItemByConfig(int64_t itemId) const { return PileItemsDic_ConfigID.Get(itemId); }
  ItemPtr FindPileItems(int64_t itemId) const { return GetPileItemByConfig(itemId); }
  int32_t GetPileItemsCount(int64_t itemId) const {
    const auto stack = GetPileItemByConfig(itemId);
    return stack ? stack->Num : 0;
  }
  ItemPtr GetNoPileItem(int64_t instanceId) const { return NoPileItemsDic.Get(instanceId); }
  ItemPtr FindNoPileItem(int64_t itemId) const;
  ItemPtr GetZCrystal(int64_t instanceId) const { return ZCrystalItemsDic.Get(instanceId); }
  ItemPtr FindZCrystal(int64_t itemId) const;

  // --- Crystal lists ---
  // Places the crystal in its position and kind lists, replacing an entry of
  // the same instance. A crystal without a ZCrystalMain row goes in none
  // (logged).
  void AddZCrystalToLists(const ItemPtr& crystal);
  // Takes every entry of that instance out of the fifteen lists.
  void RemoveZCrystalFromLists(int64_t instanceId);

  // --- Role-login fill ---
  void InitPileItems(const Pb::Bag& userBag);
  void InitNoPileItems(const Pb::Bag& userBag);
  void InitZCrystalItems(const Pb::Bag& userBag);

 private:
  void RebuildZCrystalLists();
  void ClearZCrystalLists();
  ItemDict<ItemPtr> petEquipmentDic_;
  ItemDict<ItemPtr> consumeEquipmentDic_;
  ItemDict<ItemList> consumePropDic_;
};

}  // namespace Model
