#pragma once
// Model::PetBattleContainer: the client's copy of one of the player's two
// line-ups (attack, defence): the positions, and per pet its attributes,
// power and fates as they hold inside this line-up. A position holds a pet
// id, 0 (UNBATTLE) for an open empty position, -1 (LOCK) for one not open.
//
// Model::Pet::PetEquipAndCrystalZ: what a pet of another player wears, as a
// chat message or a corps card shows it.
//
// Threads: main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "model/Pet.h"
#include "model/PetLineUp.h"
#include "protocol/pet/pet_records.pb.h"

namespace Model {

class PetBattleContainer {
 public:
  using BattlePetsType = Model::BattlePetsType;
  static constexpr int64_t LOCK = -1;
  static constexpr int64_t UNBATTLE = 0;

  std::map<int32_t, Pet::Pet_BattleAttrs> PetAttrsDic;
  std::map<int32_t, Pet::PetPower> PetPowersData;
  std::map<int32_t, PetPredestined> PetPredsData;
  std::vector<int64_t> BattlePetsList;

  // Refills the whole container; none leaves it empty. The record's type is
  // not kept: the caller picks the container by it.
  void FormPB(const Pb::PetBattleContainer* battleCon);
  void FormPB(const Pb::PetBattleContainer& battleCon) { FormPB(&battleCon); }
  void InitBattlePets(const google::protobuf::RepeatedField<int32_t>& battlePets);
  // Merge per pet; entries of other pets stay.
  void AddPetAttrs(const google::protobuf::RepeatedPtrField<Pb::Pet_BattleAttrs>& attrs, int32_t type = 0);
  void AddPetPowers(const google::protobuf::RepeatedPtrField<Pb::Pet_Power>& powers, int32_t type = 0);
  void AddPetPreds(const google::protobuf::RepeatedPtrField<Pb::Pet_Predestined>& preds, int32_t type = 0);

  // The current player's attributes of a pet in the attack (1) or defence
  // (2) line-up; none for another type, a missing player or pet.
  static const Pet::Pet_BattleAttrs* GetPetBattleAttrs(int32_t id, int32_t type);
};

}  // namespace Model
