// What a pet wears: its crystals and equipment as the player's item stores
// hold them, their red points, and what a pet of another player wears.
#include "model/Pet.h"
#include "model/PetBattleContainer.h"
#include "model/User.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "tables/EquipTables.h"
#include "tables/ItemTables.h"
#include "tables/ZCrystalTables.h"
#include "ui/redpoint/RPPData.h"

namespace Model {

namespace {

constexpr int32_t kStackKind = 2;  // prop_type of a stacked item
constexpr int32_t kCurrencyKind = 1;

}  // namespace

ItemPtr Pet::GetCrystal(int32_t id) const {
  const auto it = CrystalIds.find(id);
  // A slot without an entry is looked up as instance 0, so an empty slot and an unknown crystal
  // both end in the store's answer.
  const int32_t instance = it == CrystalIds.end() ? 0 : it->second;
  return User::Me ? User::Me->GetZCrystal(instance) : nullptr;
}

bool Pet::IshaveCrystal() const {
  if (CrystalIds.empty() || !User::Me) return false;
  for (const auto& [slot, instance] : CrystalIds)
    if (User::Me->GetZCrystal(instance)) return true;
  return false;
}

// Lists the worn crystals in slot order, as plain values copied from the player's store. A crystal
// the store doesn't hold is left out, so the list can be shorter than CrystalIds and its index is
// not the slot; use the pair's first value.
std::vector<std::pair<int32_t, Config::WornCrystal>> Pet::Crystals() const {
  std::vector<std::pair<int32_t, Config::WornCrystal>> out;
  for (const auto& [slot, instance] : CrystalIds) {
    const ItemPtr item = User::Me ? User::Me->GetZCrystal(instance) : nullptr;
    if (!item) continue;
    Config::WornCrystal worn;
    worn.ConfigID = item->ConfigID;
    worn.CurLv = item->zc.CurLv;
    worn.CurExp = item->zc.CurExp;
    worn.AttrIndex = item->zc.AttrIndex;
    for (const auto& packet : item->zc.AppendPropPacket) worn.AppendPropPacket.emplace_back(packet.PacketID, packet.Rate);
    out.emplace_back(slot, std::move(worn));
  }
  return out;
}

// Rebuilds one flag per slot: true when the slot has no crystal and the store holds a free one
// that fits it.
void Pet::GetPetCrystalZRedPoint() {
  auto& slots = _RPPData.ZCrestalEquipable;
  slots.clear();
  const User* me = User::Me.get();
  for (int32_t s = 0; s < CrystalsNumMax; ++s) {
    bool can = false;
    if (me && !GetCrystal(s)) {
      for (const auto& [instance, crystal] : me->ZCrystalItemsDic) {
        // Free means that PetId names no pet in the player's bag; a crystal worn by another of the
        // player's pets doesn't count.
        if (!crystal || me->GetPet(crystal->zc.PetId)) continue;
        const auto row = Config::ZCrystalMain::GetItem(crystal->ConfigID);
        // Slots count from 0 here but from 1 in the table, so slot 2 looks for zcrystal_pos 3.
        // Rows whose zcrystal_depa is 10 never light a slot.
        if (row && row->zcrystal_depa != 10 && row->zcrystal_pos == s + 1) {
          can = true;
          break;
        }
      }
    }
    // Pushed for every slot, even without a player, so that the index stays the slot number.
    slots.push_back(can);
  }
  // Sent on every call, changed or not, unlike the equipment check below.
  Messenger::Broadcast(GlobalEvent_Type::红点_宠物_Z纯晶使用更新);
}

// True when the piece is below the top strengthening level, at least one material is at hand and
// Gold covers the cost.
bool Pet::CheckStrengthRedPoint(const ItemBase& equip) const {
  User* me = User::Me.get();
  if (!me) return false;
  const auto cur = Config::EquipStrongData::GetEquipStrongData(equip.PetEquipmentData.CurrentStrengLv);
  const auto max = Config::EquipStrongData::GetMaxEquipStrongData();
  if (!cur || !max || cur->lv >= max->lv) return false;
  size_t materials = 0;
  // The piece can't be its own material. It is told apart by address, so equip must be the store's
  // own object; a copy would count the original.
  for (const auto& [instance, item] : me->EquipmentStrengthenConsumeEquipmentDic())
    if (item && item.get() != &equip) ++materials;
  // Stacks add their Num, with a negative one taken as 0 so that the unsigned sum can't wrap.
  for (const auto& [key, stacks] : me->EquipmentStrengthenConsumePropDic())
    for (const auto& stack : stacks) materials += stack ? static_cast<size_t>(std::max(0, stack->Num)) : 0;
  if (materials == 0) return false;
  // A guard: a shorter row is not read past its end.
  if (cur->cost_items.empty() || cur->cost_items[0].size() < 3) return false;
  // Just the third value of the first cost entry is compared: with 300 there, 300 Gold is enough
  // and 299 is not.
  return me->Gold >= cur->cost_items[0][2];
}

bool Pet::CheckLvUpRedPoint(const ItemBase& equip) const {
  User* me = User::Me.get();
  // Guard: equipment without its item row has no quality to look up.
  if (!me || !equip.configData) return false;
  // The row is that of the next level, so a piece at level 4 is checked against level 5; where the
  // table has no such row, there is nothing to level up to.
  const auto row =
      Config::EquipLevelData::GetEquipLevelDataByLvAndQuility(equip.PetEquipmentData.CurrentLv + 1, equip.configData->prop_quality);
  if (!row) return false;
  for (const auto& need : row->consume) {
    if (need.size() < 3) continue;  // guard: a shorter row is not read past its end
    const int32_t id = need[1];
    const int32_t amount = need[2];
    const auto prop = Config::PropData::GetItem(id);
    if (!prop) continue;  // Guard: an item without its row is of no type checked here
    // One need that falls short settles the answer. Items of other kinds are passed over and never
    // block, and a row with no needs counts as payable.
    if (prop->prop_type == kStackKind && me->GetPileItemsCount(id) < amount) return false;
    if (prop->prop_type == kCurrencyKind && me->GetUseCurrency(id) < amount) return false;
  }
  return true;
}

bool Pet::GetPetEquipRedPoint() const {
  User* me = User::Me.get();
  if (!me) return false;
  // A worn piece decides alone: spare equipment in the bag lights the point only when the pet
  // wears nothing the bag holds.
  if (const ItemPtr worn = me->GetNoPileItem(EquipId))
    return CheckStrengthRedPoint(*worn) || CheckLvUpRedPoint(*worn);
  // Wearing nothing the bag holds: an unworn piece could be put on.
  for (const auto& [instance, item] : me->PetEquipmentDic())
    if (item && item->PetEquipmentData.WearPetID == 0) return true;
  return false;
}

void Pet::CheckPetEquip() {
  const auto state = GetPetEquipRedPoint() ? RPP::State::PS_Display : RPP::State::PS_Hide;
  auto& stored = _RPPData[RPPData::RPPType::可使用装备];
  if (stored == state) return;
  // Stored before the broadcast, so that a listener reading the state during the call sees the new
  // one.
  stored = state;
  Messenger::Broadcast(GlobalEvent_Type::红点_宠物_装备使用更新);
}

// --- A pet of another player ---

Pet::PetEquipAndCrystalZ::PetEquipAndCrystalZ(const Pb::PetBattleContainerEquip& rr) { FromPB(rr); }

void Pet::PetEquipAndCrystalZ::FromPB(const Pb::PetBattleContainerEquip& rr) {
  // Both are emptied first, so refilling from a record without equipment leaves no piece of the
  // previous one behind.
  CrystalList.clear();
  Equip.reset();
  for (int i = 0; i < rr.crystals_size(); ++i) CrystalList[i] = ItemBase::NewItemFromPb(rr.crystals(i));
  if (rr.has_equip()) Equip = ItemBase::NewItemFromPb(rr.equip());
}

ItemPtr Pet::PetEquipAndCrystalZ::GetCrystalZItem(int32_t key) const {
  const auto it = CrystalList.find(key);
  return it == CrystalList.end() ? nullptr : it->second;
}

}  // namespace Model
