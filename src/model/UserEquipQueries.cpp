// The player's reads of the older pet equipment: the pieces described by
// the EquipmentMain table (series, upgrade by combining identical pieces).
#include "model/Pet.h"
#include "model/User.h"
#include "tables/EquipTables.h"
#include "tables/ItemTables.h"

namespace Model {

namespace {

// Finds worn and loose pieces of pet equipment by joining three sources: the pets' EquipId, the
// player's unpiled items and the config tables. A piece counts as upgradable when its
// EquipmentMain row has a non-empty equ_synthesis. The queries build fresh lists, except the
// worn-id list, which is kept in a member.
bool UpgradableEquipRow(int32_t configId) {
  const auto row = Config::EquipmentMain::GetItem(configId);
  return row && !row->equ_synthesis.empty();
}

}  // namespace

std::array<std::vector<std::shared_ptr<Pet>>, 2> User::GetEquipPetArray() const {
  std::array<std::vector<std::shared_ptr<Pet>>, 2> lists;
  for (const auto& [id, pet] : PetBagDic_) {
    (void)id;
    // An EquipId of 0 means that nothing is worn.
    if (!pet || pet->EquipId == 0) continue;
    const ItemPtr piece = GetNoPileItem(pet->EquipId);
    if (!piece || !Config::PropData::GetItem(piece->ConfigID)) continue;
    lists[0].push_back(pet);
    // The second list is a subset of the first: with three pets wearing known pieces, one of them
    // upgradable, the sizes are 3 and 1.
    if (UpgradableEquipRow(piece->ConfigID)) lists[1].push_back(pet);
  }
  return lists;
}

std::vector<ItemPtr> User::GetUpgradeEquipArray() const {
  std::vector<ItemPtr> pieces;
  for (const auto& [id, piece] : NoPileItemsDic) {
    (void)id;
    if (piece && Config::PropData::GetItem(piece->ConfigID) && UpgradableEquipRow(piece->ConfigID))
      pieces.push_back(piece);
  }
  return pieces;
}

// Matches by config id alone, without the table checks of GetUpgradeEquipArray.
std::vector<ItemPtr> User::GetUpgradeEquipNum(int32_t itemId) const {
  std::vector<ItemPtr> pieces;
  for (const auto& [id, piece] : NoPileItemsDic) {
    (void)id;
    if (piece && piece->ConfigID == itemId) pieces.push_back(piece);
  }
  return pieces;
}

std::vector<std::shared_ptr<Pet>> User::GetUpgradePetEquipNum(const ItemBase& piece,
                                                              const std::vector<std::shared_ptr<Pet>>& pets) const {
  std::vector<std::shared_ptr<Pet>> same;
  for (const auto& pet : pets) {
    if (!pet) continue;
    const ItemPtr worn = GetNoPileItem(pet->EquipId);
    if (worn && worn->ConfigID == piece.ConfigID) same.push_back(pet);
  }
  return same;
}

// The reference is to a member refilled on each call, so a caller that needs the old ids later
// must copy them.
const std::vector<int32_t>& User::AlreadyWearPetEquipmentIDList() {
  alreadyWearPetEquipmentIDList_.clear();
  for (const auto& [id, pet] : PetBagDic_) {
    (void)id;
    if (!pet) continue;
    if (const ItemPtr piece = GetNoPileItem(pet->EquipId)) alreadyWearPetEquipmentIDList_.push_back(piece->InstanceID);
  }
  return alreadyWearPetEquipmentIDList_;
}

}  // namespace Model
