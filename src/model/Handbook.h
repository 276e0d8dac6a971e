#pragma once
// Model::UserPetIllData: the current player's pet handbook progress
// (Model::User::m_PetIllustrationData): the entries by pet kind, the
// unlocked ones, and per entry a new-entry and a can-level-up red point.
// A login refill rebuilds the entries, the owned list and the red points;
// the kinds of removed pets waiting for a re-test carry over.
//
// Red-point records: an unlocked entry below the top level holds only the
// level-up flag, one at the top level has none, a locked one holds both
// flags hidden. Unlocking an entry that has a record shows its new-entry
// flag; looking at the entry removes that flag.
//
// Threads: main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "model/Pet.h"
#include "protocol/pet/pet.pb.h"
#include "protocol/pet/pet_records.pb.h"
#include "tables/OrderedDict.h"

namespace Model {

class UserPetIllData {
 public:
  struct PetIllustrationInfor {
    void FormPB(const Pb::PetIllState& state);
    bool Equals(const Pb::PetIllState& state) const;
    int32_t PetIllustrationID = 0;
    int32_t PetIllustrationLv = 0;
    int32_t PetIllustrationExp = 0;
    bool IsUnlock = false;
  };

  struct RPPData {
    enum class RPPType : int32_t { 新图鉴 = 0, 可升级 = 1 };
    Config::OrderedDict<int32_t, std::map<RPPType, RPP::State>> PetRPDic;
  };

  explicit UserPetIllData(const Pb::UserPetIllData* record) { FormPB(record); }

  // None changes nothing.
  void FormPB(const Pb::UserPetIllData* record);
  void GetOwnPetIllustration();
  std::shared_ptr<PetIllustrationInfor> GetPetIllustrationInfor(int32_t id) const;
  static bool IsMaxLevel(int32_t level);
  // Whether the player has an identified spare pet of the kind, outside the
  // line-ups, to feed to the entry.
  static bool CheckIllustrationLvUp(int32_t id);

  void UnlockPetIllustrationInfor(const Pb::PetIllState& state);
  void UpdatePetIllustrationInfor(const Pb::PetIllState& state);
  void RefreshPetIllustrationLvUp(const Pb::Pet_Abandon_Response& response);
  // Runs while the removed pets are still in the bag.
  void GetRemovePetID(const Pb::Pet_Removed_Notify& notify);
  void RefreshPetIllustrationRedPoint();
  void RefreshBattlePetIllustrationRedPoint(const google::protobuf::RepeatedField<int32_t>& battlePets);
  void RefreshIllustrationLvUpRedPoint(int32_t id);

  bool AnyRPShow() const;
  // Tabs 1 to 3 by pet_evo1's evolution type, 4 and 5 by pet_evo2's plus 3.
  bool AnyRPShow_Inner(int32_t tab) const;
  bool RPPCheckOnePetAny(int32_t id) const;
  void RPPClearNewPetIllustration(int32_t id);
  static bool RPPCheckLvUp(int32_t /*id*/) { return false; }
  int32_t GetCurrentOwnPetVariousTypeNum() const;

  std::shared_ptr<PetIllustrationInfor> m_PetIllustrationInfor = std::make_shared<PetIllustrationInfor>();
  std::vector<int32_t> CurrentOwnPetIllustrationList;
  Config::OrderedDict<int32_t, std::shared_ptr<PetIllustrationInfor>> AllPetIllustrationDic;
  RPPData _RPPData;
  std::vector<int32_t> RemovePetIDList;

 private:
  // Sets the level-up flag of a kind that has a record from the level-up
  // test and broadcasts; the test's answer, or none without a record.
  std::optional<bool> RetestLvUp(int32_t kind);
};

}  // namespace Model
