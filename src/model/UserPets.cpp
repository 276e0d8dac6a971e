// The player's pet bag: the pets by id, their order, the line-up questions,
// the slot red points and the choices of pets for growth steps.
#include <algorithm>
#include <unordered_set>

#include "model/Pet.h"
#include "model/PetBattleContainer.h"
#include "model/User.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "tables/ConstantTables.h"
#include "tables/ItemTables.h"
#include "tables/PetEvoTables.h"
#include "tables/PetTables.h"
#include "ui/localization/Localization.h"
#include "ui/redpoint/RPPData.h"
#include "ui/windows/MainWin.h"
#include "ui/windows/WindowManager.h"

namespace Model {

namespace {

// Keeps the pet bag as a dictionary by id plus a separate id list for the order, and answers
// questions about line-ups, whose slots hold a pet id or one of the markers LOCK and UNBATTLE.
// InitPets merges the player record into the bag, then announces the changes and recomputes the
// slot flags. Those flags and the consumption checks prefer the line-up held by the pet window
// over the stored one. The later queries narrow the bag down to candidates for release,
// inheritance or consumption.
bool HoldsPet(int64_t slot) { return slot != PetBattleContainer::LOCK && slot != PetBattleContainer::UNBATTLE; }

std::string Text(const char* id) { return Localization::GetString(id).value_or(std::string()); }

// Only the first number of a row is compared; the numbers after it are ignored.
bool ContainsFirstOf(const Config::Array<Config::Array<int32_t>>& rows, int64_t id) {
  for (const auto& row : rows)
    if (!row.empty() && row[0] == id) return true;
  return false;
}

}  // namespace

// --- Bag ---

void User::AddPet(std::shared_ptr<Pet> pet, bool isRedPoint) {
  if (!pet) return;
  // The bag's list is walked only when the id is in it.
  if (GetPet(pet->Id)) RemovePet(pet->Id);
  // The id and the raw pointer are taken before the move, which leaves the parameter empty.
  const int64_t id = pet->Id;
  Pet* added = pet.get();
  PetBagDic_.Set(id, std::move(pet));
  // The dictionary and the list must hold the same ids. A pet added again under its old id moves
  // to the end of the order.
  PetBagList_.push_back(id);
  if (isRedPoint)
    added->AddListener();
  else
    added->RemoveListener();
}

// The listener goes first, while the pet can still be found. An unknown id changes nothing.
void User::RemovePet(int64_t id) {
  if (Pet* pet = GetPet(id)) pet->RemoveListener();
  PetBagDic_.Remove(id);
  std::erase(PetBagList_, id);
}

Pet* User::GetPet(int64_t id) const {
  const auto* found = PetBagDic_.Find(id);
  return found ? found->get() : nullptr;
}

std::shared_ptr<Pet> User::GetPetShared(int64_t id) const {
  const auto* found = PetBagDic_.Find(id);
  return found ? *found : nullptr;
}

void User::InitPets(const google::protobuf::RepeatedPtrField<Pb::Pet>& pets) {
  std::unordered_set<int64_t> listed;
  listed.reserve(static_cast<size_t>(pets.size()));
  for (const auto& record : pets) {
    listed.insert(record.id());
    // A known pet is updated in place, so pointers to it remain valid and it keeps its place in
    // the order.
    if (Pet* known = GetPet(record.id())) {
      known->FormPB(record);
      known->SyncBefore();
    } else {
      // Asks the line-ups as they stand now, so they need to be filled before this call for a new
      // fighting pet to get its listeners.
      const bool isRedPoint = IsHaveBattlePet(record.id());
      AddPet(std::make_shared<Pet>(record, isRedPoint, false, false), isRedPoint);
    }
  }
  // Sizes differ when the bag still holds pets the record lacks: bag 5, 6, 7 against a record of
  // 5, 7 removes 6.
  if (static_cast<size_t>(pets.size()) != PetBagList_.size()) {
    // A copy is walked because RemovePet erases from PetBagList_.
    const std::vector<int64_t> order = PetBagList_;
    for (int64_t id : order)
      if (!listed.count(id)) RemovePet(id);
  }
  // Sent only after the merge and the removals, so that receivers see the finished bag.
  Messenger::Broadcast(GlobalEvent_Type::宠物_Z纯晶更新);
  Messenger::Broadcast(GlobalEvent_Type::宠物_进化更新);
  Messenger::Broadcast(GlobalEvent_Type::宠物_升星或者升段);
  CheckPetAddPoint();
  GetPetBattlePosRedPoint(PetType::ATT);
  GetPetBattlePosRedPoint(PetType::DEF);
}

// --- Line-ups ---

const User::LineUp* User::GetBattlePets(PetType type) const {
  // The result points into the container's own list, and is null while that container is absent or
  // for another type.
  if (type == PetType::ATT) return m_PetBattleContainerData ? &m_PetBattleContainerData->BattlePetsList : nullptr;
  if (type == PetType::DEF) return m_DefBattleConData ? &m_DefBattleConData->BattlePetsList : nullptr;
  return nullptr;
}

bool User::IsHaveBattlePets() const { return isHaveBattlePets(GetBattlePets(PetType::ATT)); }

bool User::isHaveBattlePets(const LineUp* lineUp) {
  return lineUp && std::any_of(lineUp->begin(), lineUp->end(), HoldsPet);
}

// Standing in either the attack or the defence line-up is enough.
bool User::IsHaveBattlePet(int64_t id) const {
  return IsHaveBattlePet(GetBattlePets(PetType::ATT), id) || IsHaveBattlePet(GetBattlePets(PetType::DEF), id);
}

bool User::IsHaveBattlePet(const LineUp* lineUp, int64_t id) {
  if (!lineUp) return false;
  // The marker test keeps a call with LOCK or UNBATTLE as the id from matching a slot.
  return std::any_of(lineUp->begin(), lineUp->end(), [&](int64_t slot) { return HoldsPet(slot) && slot == id; });
}

bool User::IsHaveBattlePetByConfigId(const LineUp* lineUp, int64_t kind) const {
  if (!lineUp) return false;
  for (int64_t slot : *lineUp) {
    if (!HoldsPet(slot)) continue;
    const Pet* pet = GetPet(slot);
    if (!pet) continue;
    // Compares the table's pet_id, whereas GetThisBattlePetGrade compares ProtoId directly.
    const auto row = Config::PetData::GetPetData(pet->ProtoId);
    if (row && row->pet_id == kind) return true;
  }
  return false;
}

// Looks at the attack line-up only and gives the level of the first match, or -1 when there is
// none.
int32_t User::GetThisBattlePetGrade(int64_t kind) const {
  const LineUp* lineUp = GetBattlePets(PetType::ATT);
  if (!lineUp) return -1;
  for (int64_t slot : *lineUp) {
    const Pet* pet = HoldsPet(slot) ? GetPet(slot) : nullptr;
    if (pet && pet->ProtoId == kind) return pet->Lv;
  }
  return -1;
}

int32_t User::GetBattlePetsCount() const { return GetBattlePetsCount(GetBattlePets(PetType::ATT)); }

int32_t User::GetBattlePetsCount(const LineUp* lineUp) {
  return lineUp ? static_cast<int32_t>(std::count_if(lineUp->begin(), lineUp->end(), HoldsPet)) : 0;
}

int32_t User::GetUnBattlePetsCount(const LineUp* lineUp) {
  return lineUp ? static_cast<int32_t>(std::count(lineUp->begin(), lineUp->end(), PetBattleContainer::UNBATTLE)) : 0;
}

int32_t User::GetUnBattlePetsFristPos(const LineUp* lineUp) {
  if (!lineUp) return -1;
  const auto it = std::find(lineUp->begin(), lineUp->end(), PetBattleContainer::UNBATTLE);
  return it == lineUp->end() ? -1 : static_cast<int32_t>(it - lineUp->begin());
}

// Counts the slots that are not locked, filled or empty. For the slots 7, UNBATTLE, LOCK this
// gives 2, while GetBattlePetsCount and GetUnBattlePetsCount give 1 each.
int32_t User::GetBattlePetPos(PetType type) const {
  const LineUp* lineUp = GetBattlePets(type);
  return lineUp ? static_cast<int32_t>(std::count_if(lineUp->begin(), lineUp->end(),
                                                     [](int64_t slot) { return slot != PetBattleContainer::LOCK; }))
                : 0;
}

bool User::IsBattlePet(int64_t id, PetType type) const {
  if (type != PetType::ATT && type != PetType::DEF) return false;
  return IsHaveBattlePet(GetBattlePets(type), id);
}

// A line-up may hold one pet of an evolution family. Swapping a pet for a relative is allowed,
// which is why the replaced pet is checked before the slots.
bool User::IsAddBattlePet(const Pet* pet, const Pet* replaced, const LineUp* lineUp) {
  if (!pet || !Config::PetData::GetPetData(pet->ProtoId)) return true;
  if (replaced && IsSameTypePet(replaced, pet)) return true;
  if (!lineUp || !Me) return true;  // Guard: no line-up, or no player to look its pets up in
  for (int64_t slot : *lineUp) {
    const Pet* standing = HoldsPet(slot) ? Me->GetPet(slot) : nullptr;
    if (standing && IsSameTypePet(standing, pet)) return false;
  }
  return true;
}

// Two pets are related when a first id in the evolution rows of one also heads a row of the other:
// heads 101, 102 and 102, 103 match through 102. Pets without evolution rows match nothing, not
// even their own kind.
bool User::IsSameTypePet(const Pet* a, const Pet* b) {
  if (!a || !b) return false;
  const auto rowB = Config::PetData::GetPetData(b->ProtoId);
  const auto rowA = Config::PetData::GetPetData(a->ProtoId);
  if (!rowB || !rowA) return false;
  for (const auto* rows : {&rowA->pet_evo1, &rowA->pet_evo2})
    for (const auto& row : *rows)
      if (!row.empty() && IsSamePetEvoId(row[0], rowB->pet_evo1, rowB->pet_evo2)) return true;
  return false;
}

bool User::IsSamePetEvoId(int64_t id, const Config::Array<Config::Array<int32_t>>& evo1,
                          const Config::Array<Config::Array<int32_t>>& evo2) {
  return ContainsFirstOf(evo1, id) || ContainsFirstOf(evo2, id);
}

bool User::IsOpenPetMenu(int32_t unlockType) {
  if (!Me) return false;
  // Guard: a feature without a row has no opening level (its lookup would
  // read nothing), so it counts as open.
  const auto row = Config::UnlockPreviewData::GetUnlockPreview(unlockType);
  return !row || Me->Lv() >= row->unlock_limt;
}

bool User::IsHaveNotIndentifyPet() const {
  if (!Me) return false;
  for (const auto& [id, pet] : Me->PetBagDic_)
    if (!pet->isIndentify) return true;
  return false;
}

int32_t User::GetPetAptitudeIndex(int32_t score) {
  const auto constants = Config::GameConstant::GetItemDefault();
  if (!constants) return 0;  // guard: without the constants no grade
  const auto& t = constants->pet_score;
  // The first limit above the score gives the grade, counted from 1. With limits 60, 80, 90 a
  // score of 59 gives 1, 60 gives 2 and 85 gives 3; 95 passes all limits and also gets 3.
  for (size_t i = 0; i < t.size(); ++i)
    if (score < t[i]) return static_cast<int32_t>(i) + 1;
  return static_cast<int32_t>(t.size());
}

std::string User::GetStarName(int32_t star, int32_t small) {
  // A star with no small steps still bears the previous name: star 2 with small 0 uses k = 1, and
  // star 2 with small 1 uses k = 2. Values of k outside 1 to 4 share the default text.
  const int32_t k = (star > 0 && small == 0) ? star - 1 : star;
  switch (k) {
    case 1: return Text("-1004119");
    case 2: return Text("-1004120");
    case 3: return Text("-1004121");
    case 4: return Text("-1004122");
    default: return Text("-1004118");
  }
}

std::string User::GetSmallStarName(int32_t star, int32_t small) {
  // Star 0 always shows its small step, even 0, and stars above 4 never do.
  if (star >= 1 && (star > 4 || small == 0)) return Text("-1004123");
  return Localization::StrFormat("-1004124", small);
}

// --- Slot red points ---

bool User::RPPCheckPetBattlePos(PetType type) const {
  const auto& flags = type == PetType::ATT ? m_RPPData.PetBattlePosList : m_RPPData.DefPetBattlePosList;
  if (type != PetType::ATT && type != PetType::DEF) return false;
  return std::find(flags.begin(), flags.end(), true) != flags.end();
}

bool User::RPPCheckPetBattlePos(int32_t index, PetType type) const {
  if (type != PetType::ATT && type != PetType::DEF) return false;
  const auto& flags = type == PetType::ATT ? m_RPPData.PetBattlePosList : m_RPPData.DefPetBattlePosList;
  // The flags follow the line-up last given to GetPetBattlePosRedPoint and may be empty, so the
  // index is checked against their present size.
  return index >= 0 && static_cast<size_t>(index) < flags.size() && flags[static_cast<size_t>(index)];
}

// Asks the open pet window for its line-up. The query lives on this stack frame and is read
// straight after Invoke, so the window has to fill it during the call. Null means no window or no
// answer.
const User::LineUp* User::SavedBattlePets(PetType type) {
  WindowManager* manager = WindowManager::Instance().get();
  MainWin* window = manager ? manager->GetWindow(kPetWindow) : nullptr;
  if (!window) return nullptr;
  SavedLineUp query{type, nullptr};
  window->Invoke(kSavedBattlePets, &query);
  return query.lineUp;
}

void User::GetPetBattlePosRedPoint() {
  GetPetBattlePosRedPoint(PetType::ATT);
  GetPetBattlePosRedPoint(PetType::DEF);
}

// The window's line-up takes precedence, so the red points match what the player is arranging
// there.
void User::GetPetBattlePosRedPoint(PetType type) {
  const LineUp* saved = SavedBattlePets(type);
  GetPetBattlePosRedPoint(saved ? saved : GetBattlePets(type), type);
}

void User::GetPetBattlePosRedPoint(const LineUp* lineUp, PetType type) {
  if (type != PetType::ATT && type != PetType::DEF) return;
  auto& flags = type == PetType::ATT ? m_RPPData.PetBattlePosList : m_RPPData.DefPetBattlePosList;
  // Cleared before the line-up is examined, so a null line-up leaves no flags instead of old ones.
  flags.clear();
  bool canAdd = false;
  if (Me) {
    // One pet that is not in this line-up and has no relative there is enough, hence the early
    // break.
    for (int64_t id : PetBagList_) {
      const Pet* pet = Me->GetPet(id);
      if (pet && !IsHaveBattlePet(lineUp, id) && IsAddBattlePet(pet, nullptr, lineUp)) {
        canAdd = true;
        break;
      }
    }
  }
  // One flag is written per slot to keep the indexes aligned. With a suitable pet in the bag, the
  // slots 7, UNBATTLE, LOCK give false, true, false.
  if (lineUp)
    for (int64_t slot : *lineUp) flags.push_back(canAdd && slot == PetBattleContainer::UNBATTLE && !PetBagList_.empty());
  Messenger::Broadcast(GlobalEvent_Type::红点_出战位可上阵);
}

void User::CheckPetAddPoint() {
  const bool holds =
      !Config::PropData::GetBagList(static_cast<int32_t>(Config::PropData::EXPUpgradeObjType::JD)).empty();
  // The state is stored before the broadcast, so that receivers read the new value.
  m_RPPData.RPPDic[RPPData::RPPType::可兑换加点] = holds ? RPP::State::PS_Display : RPP::State::PS_Hide;
  Messenger::Broadcast(GlobalEvent_Type::红点_宠物_修行可兑换加点);
}

// --- Order and choices ---

void User::GetPetsSort(std::vector<int64_t>& ids) const {
  // Sorting with "missing is after either way" is no strict weak order; sort
  // present pets stably by the order and keep missing ones last instead.
  const User* me = Me.get();
  std::stable_sort(ids.begin(), ids.end(), [me](int64_t x, int64_t y) {
    const Pet* a = me ? me->GetPet(x) : nullptr;
    const Pet* b = me ? me->GetPet(y) : nullptr;
    // Two missing pets compare as equal, and a present one comes before a missing one.
    if (!a || !b) return a != nullptr && b == nullptr;
    // Higher level first, then higher power, then higher ProtoId; full ties keep their earlier
    // order.
    if (a->Lv != b->Lv) return a->Lv > b->Lv;
    if (a->Power != b->Power) return a->Power > b->Power;
    return a->ProtoId > b->ProtoId;
  });
}

// Reorders the id list only. Queries that walk PetBagDic_ keep the dictionary's order.
void User::PetBagListSort() { GetPetsSort(PetBagList_); }

void User::SetPetValue(LineUp& lineUp, int32_t index, int64_t id) {
  // Guard: an index outside the line-up sets nothing.
  if (index >= 0 && static_cast<size_t>(index) < lineUp.size()) lineUp[static_cast<size_t>(index)] = id;
}

std::vector<int64_t> User::GetPetIdArrayByConfigId(int32_t kind) const {
  std::vector<int64_t> out;
  for (const auto& [id, pet] : PetBagDic_)
    if (pet->isIndentify && pet->ProtoId == kind) out.push_back(id);
  return out;
}

// Appends without clearing, unlike the inherit, contrast and consume queries, so the caller must
// pass an empty list if it wants these ids alone. The order is that of PetBagList_.
void User::GetReleasePets(std::vector<int64_t>& out) const {
  if (!Me) return;
  for (int64_t id : Me->PetBagList_) {
    const Pet* pet = Me->GetPet(id);
    if (pet && pet->isIndentify) out.push_back(id);
  }
}

void User::GetInheritPetsByConfig(const Pet* pet, std::vector<int64_t>& out) const {
  out.clear();
  if (!pet) return;
  // Candidates are identified, unbound pets of the same ProtoId, without the pet itself.
  for (const auto& [id, other] : PetBagDic_)
    if (other->isIndentify && !other->IsBind && other->ProtoId == pet->ProtoId && other->Id != pet->Id)
      out.push_back(id);
}

void User::GetSeeContrastPetsByConfig(const std::vector<const Pet*>* pets, std::vector<int64_t>& out) const {
  out.clear();
  // A null list yields no pets, while an empty list yields the whole bag.
  if (!pets) return;
  for (const auto& [id, pet] : PetBagDic_) {
    const bool given = std::any_of(pets->begin(), pets->end(), [&](const Pet* p) { return p && p->Id == id; });
    if (!given) out.push_back(id);
  }
}

// Gathers matching entries from all chains of the kind; an entry found in two chains appears
// twice.
std::vector<Config::PetEvoData::PetEvoItemData> User::GetEvolvementPetConfigId(int32_t kind, int32_t index) {
  std::vector<Config::PetEvoData::PetEvoItemData> out;
  const auto* chains = Config::PetEvoData::GetPetEvoItemDataListByPetConfigId(kind);
  if (!chains) return out;
  for (const auto& chain : *chains)
    for (const auto& entry : chain)
      if (static_cast<int32_t>(entry.petEvoIndex) == index) out.push_back(entry);
  return out;
}

// The flag is true for pet_evo1 and false for pet_evo2. It is also true when there is no array, so
// test the pointer first.
std::pair<const Config::Array<Config::Array<int32_t>>*, bool> User::GetPetEvolvementArray(int32_t kind) {
  const auto row = Config::PetData::GetPetData(kind);
  if (!row) return {nullptr, true};
  if (!row->pet_evo1.empty()) return {&row->pet_evo1, true};
  if (!row->pet_evo2.empty()) return {&row->pet_evo2, false};
  return {nullptr, true};
}

std::vector<std::string> User::GetPetPromoteInfo() const {
  std::vector<std::string> hints;
  const auto add = [&](size_t hint) {
    const std::string& text = _petPromoteInfo[hint];
    // Compared by text, so ten pets with the same hint add it once, at the place where it was
    // first found.
    if (std::find(hints.begin(), hints.end(), text) == hints.end()) hints.push_back(text);
  };
  if (!Me) return hints;  // Guard: no role has entered the game yet
  if (Me->RPPCheckPetBattlePos(PetType::ATT) || Me->RPPCheckPetBattlePos(PetType::DEF)) add(0);
  for (PetType type : {PetType::ATT, PetType::DEF}) {
    const LineUp* lineUp = GetBattlePets(type);
    if (!lineUp) continue;
    for (int64_t id : *lineUp) {
      Pet* pet = Me->GetPet(id);
      // Locked and empty slots are looked up like ids too and drop out here when the bag has no
      // such pet.
      if (!pet) continue;
      if (pet->GetPetUpgradeLvRedPoint()) add(1);
      if (pet->RPPCheckBattleSkillUpgrade()) add(2);
      if (pet->RPPCheckSkillUnlock()) add(3);
      if (pet->RPPCheckEsoteric()) add(4);
      if (pet->RPPCheckUpgradeStar_SJ()) add(5);
      if (pet->RPPCheckUpgradeStar_SX()) add(6);
      if (pet->RPPCheckPetEvolvement()) add(7);
      if (pet->practiceData.RPPCheckPetAwakePractice()) add(8);
      // Tested ahead of hint 9, which sets the order in which the two texts are listed.
      if (pet->RPPCheckPetEquip()) add(10);
      if (pet->RPPCheckPetCrystalZ()) add(9);
    }
  }
  return hints;
}

int32_t User::GetPetEvo(int32_t kind) {
  const auto row = Config::PetData::GetPetData(kind);
  if (!row) return 0;
  const bool first = !row->pet_evo1.empty();
  const auto& table = first ? row->pet_evo1 : row->pet_evo2;
  if (table.empty() || table[0].size() < 2) return 0;  // guard: a shorter row is not read past its end
  const int32_t e = table[0][1];
  if (first) return e;
  // Steps from pet_evo2 are moved behind those of pet_evo1: 1 becomes 4, 2 becomes 5 and others
  // become 0.
  return e == 1 ? 4 : e == 2 ? 5 : 0;
}

// True means the pet may be used up: it is in neither line-up, is not the following pet and is
// identified. An id missing from the bag also gives true.
bool User::IsNotBattleConsumePets(int64_t id) const {
  for (PetType type : {PetType::ATT, PetType::DEF}) {
    const LineUp* saved = SavedBattlePets(type);
    if (IsHaveBattlePet(saved ? saved : GetBattlePets(type), id)) return false;
  }
  if (id == PetFollowId) return false;
  const Pet* pet = GetPet(id);
  return !pet || pet->isIndentify;
}

bool User::IsAddConsumePetByPetStep(int32_t candidateKind, const Config::PetConsume* consume) {
  if (!consume) return true;
  const auto& f = consume->filter_para;
  if (f.empty() || f[0] == 0) return true;
  // The first number selects the comparison. A filter of 2, 3 accepts kinds whose GetPetEvo is 2
  // or 3, while 6, 1001 accepts kind 1001 itself. An empty filter or a leading 0 accepts
  // everything.
  const int32_t wanted = f[0] == 6 ? candidateKind : GetPetEvo(candidateKind);
  return std::find(f.begin(), f.end(), wanted) != f.end();
}

bool User::IsAddConsumePetByPetRange(int32_t kind, int32_t candidateKind, const Config::PetConsume* consume) {
  if (!consume) return true;
  // Type 0 applies the step filter alone, type 1 also requires an evolution chain of the kind, and
  // type 2 the very same kind. Other types, apart from 3, set no limit.
  switch (consume->consume_type) {
    case 0: return IsAddConsumePetByPetStep(candidateKind, consume);
    case 1: {
      const auto* chains = Config::PetEvoData::GetPetEvoItemDataListByPetConfigId(kind);
      if (chains)
        for (const auto& chain : *chains)
          for (const auto& entry : chain)
            if (entry.pet_config_id == candidateKind) return IsAddConsumePetByPetStep(candidateKind, consume);
      return false;
    }
    case 2: return candidateKind == kind && IsAddConsumePetByPetStep(candidateKind, consume);
    case 3: {
      // Here the whole filter is a plain list of kinds, with no leading selector, so an empty one
      // accepts nothing.
      const auto& f = consume->filter_para;
      return std::find(f.begin(), f.end(), candidateKind) != f.end();
    }
    default: return true;
  }
}

void User::GetConsumePetsByConfig(const Pet* pet, int32_t kind, const Config::PetConsume* consume,
                                  std::vector<int64_t>& out, bool filter) const {
  out.clear();
  for (const auto& [id, candidate] : PetBagDic_) {
    // Uses the same test as GetConsumePetNumByConfig, but drops the pets from the list instead of
    // only leaving them out of the count.
    if (filter && !IsNotBattleConsumePets(candidate->Id)) continue;
    if (pet && candidate->Id == pet->Id) continue;
    if (candidate->isIndentify && IsAddConsumePetByPetRange(kind, candidate->ProtoId, consume)) out.push_back(id);
  }
}

void User::GetConsumePetsByConfig(const Pet* pet, int32_t kind, int32_t consumeId, std::vector<int64_t>& out) const {
  // A missing row is passed on as null, which lifts the kind limits: every identified pet except
  // the given one is listed.
  const auto consume = Config::PetConsume::GetItem(consumeId);
  GetConsumePetsByConfig(pet, kind, consume.get(), out, false);
}

// The list may be longer than the returned number, since it keeps pets that are fighting or
// following. Five listed ids with two in a line-up return 3.
int32_t User::GetConsumePetNumByConfig(const Pet* pet, int32_t kind, int32_t consumeId,
                                       std::vector<int64_t>& out) const {
  GetConsumePetsByConfig(pet, kind, consumeId, out);
  return static_cast<int32_t>(std::count_if(out.begin(), out.end(), [&](int64_t id) { return IsNotBattleConsumePets(id); }));
}

}  // namespace Model
