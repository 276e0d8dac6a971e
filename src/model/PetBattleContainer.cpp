/*
 * Keeps a line-up's positions and per-pet maps in step with the server's records, and looks up a
 * pet's attributes in the current player's two line-ups. A full fill empties all four members
 * first and then runs the same merging methods that serve partial updates, so those methods never
 * clear anything themselves.
 */
#include "model/PetBattleContainer.h"

#include "model/User.h"

namespace Model {

void PetBattleContainer::FormPB(const Pb::PetBattleContainer* battleCon) {
  PetAttrsDic.clear();
  PetPowersData.clear();
  PetPredsData.clear();
  BattlePetsList.clear();
  if (!battleCon) return;
  InitBattlePets(battleCon->battlepets());
  AddPetAttrs(battleCon->petattrs());
  AddPetPowers(battleCon->petpowers());
  AddPetPreds(battleCon->petpreds());
}

void PetBattleContainer::InitBattlePets(const google::protobuf::RepeatedField<int32_t>& battlePets) {
  BattlePetsList.assign(battlePets.begin(), battlePets.end());
}

void PetBattleContainer::AddPetAttrs(const google::protobuf::RepeatedPtrField<Pb::Pet_BattleAttrs>& attrs,
                                     int32_t /*type*/) {
  for (const auto& record : attrs) {
    // The record is laid over a copy of the entry already held, or over zeros for a new pet, so a
    // field FormPB leaves unwritten keeps its value.
    Pet::Pet_BattleAttrs filled = PetAttrsDic.count(record.id()) ? PetAttrsDic[record.id()] : Pet::Pet_BattleAttrs{};
    filled.FormPB(record);
    PetAttrsDic[filled.Id] = filled;
  }
}

void PetBattleContainer::AddPetPowers(const google::protobuf::RepeatedPtrField<Pb::Pet_Power>& powers,
                                      int32_t /*type*/) {
  for (const auto& record : powers) PetPowersData[record.id()].FormPB(record);
}

void PetBattleContainer::AddPetPreds(const google::protobuf::RepeatedPtrField<Pb::Pet_Predestined>& preds,
                                     int32_t /*type*/) {
  for (const auto& record : preds) {
    // Starts from a fresh object, so a pet's earlier fates are replaced, not added to.
    PetPredestined filled;
    filled.FormPB(record);
    PetPredsData[filled.Id] = std::move(filled);
  }
}

const Pet::Pet_BattleAttrs* PetBattleContainer::GetPetBattleAttrs(int32_t id, int32_t type) {
  const auto& me = User::Me;
  if (!me) return nullptr;
  const PetBattleContainer* container = nullptr;
  if (type == static_cast<int32_t>(BattlePetsType::ATT)) container = me->m_PetBattleContainerData.get();
  if (type == static_cast<int32_t>(BattlePetsType::DEF)) container = me->m_DefBattleConData.get();
  if (!container) return nullptr;
  const auto it = container->PetAttrsDic.find(id);
  // Points into the map: merges leave it valid, but the next full FormPB clears the entry, so
  // don't store it.
  return it == container->PetAttrsDic.end() ? nullptr : &it->second;
}

}  // namespace Model
