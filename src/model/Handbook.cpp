/*
 * Tracks handbook entries by pet kind and the red points that go with them. FormPB rebuilds the
 * entries, then GetOwnPetIllustration derives the owned list and the flag records from them. Later
 * messages change single entries and flags, with RetestLvUp as the common path for level-up flags.
 * Kinds of removed pets are queued by GetRemovePetID and worked off by the refresh methods.
 * Changes to a flag after the rebuild are broadcast, so that listeners can read the new state.
 */
#include "model/Handbook.h"

#include <algorithm>

#include "model/User.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "tables/HandbookTables.h"
#include "tables/PetTables.h"
#include "ui/redpoint/RPPData.h"

namespace Model {

namespace {

using Type = UserPetIllData::RPPData::RPPType;

RPP::State Shown(bool value) { return value ? RPP::State::PS_Display : RPP::State::PS_Hide; }

// The second value of the first element of an evolution table; none when
// the table or its first element is too short.
std::optional<int32_t> EvoType(const Config::Array<Config::Array<int32_t>>& evo) {
  if (evo.empty() || evo[0].size() < 2) return std::nullopt;  // guard: a shorter row is not read past its end
  return evo[0][1];
}

void BroadcastNew() { Messenger::Broadcast(GlobalEvent_Type::红点_图鉴_新图鉴); }
void BroadcastLvUp() { Messenger::Broadcast(GlobalEvent_Type::红点_图鉴_升级图鉴); }

}  // namespace

void UserPetIllData::PetIllustrationInfor::FormPB(const Pb::PetIllState& state) {
  PetIllustrationID = state.id();
  PetIllustrationLv = state.lv();
  PetIllustrationExp = state.exp();
  IsUnlock = state.unlock();
}

bool UserPetIllData::PetIllustrationInfor::Equals(const Pb::PetIllState& state) const {
  return PetIllustrationID == state.id() && PetIllustrationLv == state.lv() && PetIllustrationExp == state.exp() &&
         IsUnlock == state.unlock();
}

void UserPetIllData::FormPB(const Pb::UserPetIllData* record) {
  if (!record) return;
  AllPetIllustrationDic.Clear();
  for (const auto& state : record->illstates()) {
    std::shared_ptr<PetIllustrationInfor> entry;
    // An id listed twice updates the entry made for its first occurrence, so the last values win.
    if (AllPetIllustrationDic.TryGetValue(state.id(), entry)) {
      entry->FormPB(state);
      continue;
    }
    entry = std::make_shared<PetIllustrationInfor>();
    entry->FormPB(state);
    // Ends up pointing at the last entry newly added by the record; an empty record leaves the
    // earlier one.
    m_PetIllustrationInfor = entry;
    AllPetIllustrationDic.Set(state.id(), entry);
  }
  GetOwnPetIllustration();
}

void UserPetIllData::GetOwnPetIllustration() {
  CurrentOwnPetIllustrationList.clear();
  _RPPData.PetRPDic.Clear();
  for (const auto& [id, entry] : AllPetIllustrationDic) {
    if (entry->IsUnlock) {
      CurrentOwnPetIllustrationList.push_back(id);
      // Skipping the record here makes RetestLvUp return none for this kind, so a finished entry
      // gets no level-up flag.
      if (IsMaxLevel(entry->PetIllustrationLv)) continue;
      _RPPData.PetRPDic.Set(id, {{Type::可升级, Shown(CheckIllustrationLvUp(id))}});
    } else {
      _RPPData.PetRPDic.Set(id, {{Type::新图鉴, RPP::State::PS_Hide}, {Type::可升级, RPP::State::PS_Hide}});
    }
  }
}

std::shared_ptr<UserPetIllData::PetIllustrationInfor> UserPetIllData::GetPetIllustrationInfor(int32_t id) const {
  std::shared_ptr<PetIllustrationInfor> entry;
  AllPetIllustrationDic.TryGetValue(id, entry);
  return entry;
}

bool UserPetIllData::IsMaxLevel(int32_t level) {
  // Without a top row in the table no level counts as the maximum.
  const auto top = Config::PetIllustrationsLvData::GetPetIllustrationsMaxLvData();
  return top && top->level == level;
}

bool UserPetIllData::CheckIllustrationLvUp(int32_t id) {
  // A rebuild that runs before User::Me is set therefore stores the level-up flags as hidden.
  if (!User::Me) return false;
  Config::PetConsume sameKind;
  sameKind.consume_id = -1;
  sameKind.consume_type = static_cast<int32_t>(Config::PetConsume::ConsumeType::同种宠物);
  sameKind.filter_para = Config::Array<int32_t>{0};
  std::vector<int64_t> spare;
  User::Me->GetConsumePetsByConfig(nullptr, id, &sameKind, spare, true);
  return !spare.empty();
}

void UserPetIllData::UnlockPetIllustrationInfor(const Pb::PetIllState& state) {
  const auto entry = GetPetIllustrationInfor(state.id());
  // An unchanged state stops here, so a repeated message does not bring back a new-entry flag the
  // player has already cleared.
  if (!entry || entry->Equals(state)) return;
  entry->FormPB(state);
  // The list must hold an id once, or GetCurrentOwnPetVariousTypeNum would count the entry twice.
  if (std::find(CurrentOwnPetIllustrationList.begin(), CurrentOwnPetIllustrationList.end(), state.id()) ==
      CurrentOwnPetIllustrationList.end())
    CurrentOwnPetIllustrationList.push_back(state.id());
  auto* flags = _RPPData.PetRPDic.Find(state.id());
  if (!flags) return;
  (*flags)[Type::新图鉴] = RPP::State::PS_Display;
  (*flags)[Type::可升级] = RPP::State::PS_Hide;
  BroadcastNew();
}

std::optional<bool> UserPetIllData::RetestLvUp(int32_t kind) {
  auto* flags = _RPPData.PetRPDic.Find(kind);
  if (!flags) return std::nullopt;
  // The test result is kept apart from the missing-record case: callers treat both none and false
  // as not yet levelable, but only a true or false answer is broadcast.
  const bool can = CheckIllustrationLvUp(kind);
  (*flags)[Type::可升级] = Shown(can);
  BroadcastLvUp();
  return can;
}

void UserPetIllData::UpdatePetIllustrationInfor(const Pb::PetIllState& state) {
  const auto entry = GetPetIllustrationInfor(state.id());
  if (!entry) return;
  entry->FormPB(state);
  RetestLvUp(state.id());
}

void UserPetIllData::RefreshPetIllustrationLvUp(const Pb::Pet_Abandon_Response& response) {
  for (const auto& changed : response.changedillstates()) {
    const auto entry = GetPetIllustrationInfor(changed.id());
    if (!entry) continue;
    // Only the entry's values change here; the level-up flags are left to the refresh methods.
    entry->PetIllustrationLv = changed.curlv();
    entry->PetIllustrationExp = changed.curexp();
    entry->IsUnlock = true;
  }
}

void UserPetIllData::GetRemovePetID(const Pb::Pet_Removed_Notify& notify) {
  if (!User::Me) return;
  // Translates bag ids into kinds, as the re-test works by kind. Two removed pets of one kind
  // queue it twice.
  for (int32_t id : notify.petids())
    if (const Pet* pet = User::Me->GetPet(id)) RemovePetIDList.push_back(pet->ProtoId);
}

void UserPetIllData::RefreshPetIllustrationRedPoint() {
  std::vector<int32_t> kept;
  for (int32_t kind : RemovePetIDList) {
    const auto can = RetestLvUp(kind);
    // A kind leaves the queue once its test succeeds. With {7, 7, 9} queued and a spare pet only
    // for 7, the queue becomes {9}; kinds without a record also stay.
    if (!can || !*can) kept.push_back(kind);
  }
  RemovePetIDList = std::move(kept);
}

void UserPetIllData::RefreshBattlePetIllustrationRedPoint(const google::protobuf::RepeatedField<int32_t>& battlePets) {
  if (!User::Me) return;
  for (int32_t id : battlePets) {
    const Pet* pet = User::Me->GetPet(id);
    if (!pet) continue;
    const auto can = RetestLvUp(pet->ProtoId);
    if (!can || !*can) continue;
    // Takes off a single occurrence, so a kind queued twice remains once for
    // RefreshPetIllustrationRedPoint.
    const auto it = std::find(RemovePetIDList.begin(), RemovePetIDList.end(), pet->ProtoId);
    if (it != RemovePetIDList.end()) RemovePetIDList.erase(it);
  }
}

void UserPetIllData::RefreshIllustrationLvUpRedPoint(int32_t id) {
  const auto entry = GetPetIllustrationInfor(id);
  if (!entry || IsMaxLevel(entry->PetIllustrationLv)) return;
  RetestLvUp(id);
}

bool UserPetIllData::AnyRPShow() const {
  for (const auto& [id, flags] : _RPPData.PetRPDic) {
    // Only the new-entry flag counts; a level-up flag alone does not light this point.
    const auto it = flags.find(Type::新图鉴);
    if (it != flags.end() && it->second == RPP::State::PS_Display) return true;
  }
  return false;
}

bool UserPetIllData::RPPCheckOnePetAny(int32_t id) const {
  const auto* flags = _RPPData.PetRPDic.Find(id);
  if (!flags) return false;
  const auto it = flags->find(Type::新图鉴);
  return it != flags->end() && it->second == RPP::State::PS_Display;
}

bool UserPetIllData::AnyRPShow_Inner(int32_t tab) const {
  for (const auto& [key, row] : Config::PetData::PetDataConfigDic) {
    const auto type = tab <= 3 ? EvoType(row->pet_evo1) : EvoType(row->pet_evo2);
    if (!type) continue;
    // A pet_evo1 type of 2 belongs to tab 2, and a pet_evo2 type of 1 becomes 4. The shift keeps
    // the two tables' types apart.
    const int32_t rowTab = tab <= 3 ? *type : *type + 3;
    if (rowTab == tab && RPPCheckOnePetAny(static_cast<int32_t>(row->pet_id))) return true;
  }
  return false;
}

void UserPetIllData::RPPClearNewPetIllustration(int32_t id) {
  auto* flags = _RPPData.PetRPDic.Find(id);
  if (!flags) return;
  // Readers treat a missing flag as hidden, and a later unlock adds it back through operator[].
  flags->erase(Type::新图鉴);
  BroadcastNew();
}

int32_t UserPetIllData::GetCurrentOwnPetVariousTypeNum() const {
  int32_t n = 0;
  for (int32_t id : CurrentOwnPetIllustrationList) {
    for (const auto& [key, row] : Config::PetData::PetDataConfigDic) {
      if (row->pet_id != id) continue;
      // The two tables are counted independently: an owned pet with pet_evo1 type 2 and pet_evo2
      // type 1 adds 2 to the result.
      if (const auto t = EvoType(row->pet_evo1); t && *t >= 1 && *t <= 3) ++n;
      if (const auto t = EvoType(row->pet_evo2); t && (*t == 1 || *t == 2)) ++n;
    }
  }
  return n;
}

}  // namespace Model

namespace Model {

void User::InitPetIllustration(const Pb::User& user) {
  const Pb::UserPetIllData* record = user.has_petilldata() ? &user.petilldata() : nullptr;
  // Refilling the existing object keeps pointers to it valid. A user message without handbook data
  // passes null, which leaves a held model untouched.
  if (m_PetIllustrationData)
    m_PetIllustrationData->FormPB(record);
  else
    m_PetIllustrationData = std::make_shared<UserPetIllData>(record);
}

}  // namespace Model
