/*
 * Merges the practice record into the state held here, keeping existing TidbitState objects so
 * that pointers to them stay valid while their id is listed. Places, refresh time and bonus flag
 * are simply overwritten.
 */
#include "model/UserPetPracticeData.h"

#include <unordered_set>

namespace Model {

void UserPetPracticeData::FromPB(const Pb::UserPetPracticeData& record) {
  UnlockPlacesList.assign(record.unlockplaces().begin(), record.unlockplaces().end());
  NextRefreshTime = record.nextrefreshtime();
  InitRefreshPlaces(record.refreshplaces());
  for (const auto& tidbit : record.tidbitstates()) {
    if (TidbitState* known = GetTidbitState(tidbit.id())) {
      known->Shared = tidbit.shared();
      known->Unlock = tidbit.unlock();
    } else {
      TidbitStatesDic.Set(tidbit.id(), std::make_shared<TidbitState>(tidbit));
    }
  }
  // Every listed id is present by now, so a differing count reveals leftovers: holding 1, 2, 3
  // against a record of 1, 3 compares 3 with 2, and 2 is removed.
  if (TidbitStatesDic.Count() != static_cast<size_t>(record.tidbitstates_size())) {
    std::unordered_set<int32_t> listed;
    for (const auto& tidbit : record.tidbitstates()) listed.insert(tidbit.id());
    // Collected first, because removing entries would disturb the walk over the dictionary.
    std::vector<int32_t> dropped;
    for (const auto& [id, state] : TidbitStatesDic)
      if (!listed.count(id)) dropped.push_back(id);
    for (int32_t id : dropped) TidbitStatesDic.Remove(id);
  }
  GetAllTidbitBonus = record.getalltidbitbonus();
}

void UserPetPracticeData::InitRefreshPlaces(const google::protobuf::RepeatedField<int32_t>& places) {
  RefreshPlacesList.assign(places.begin(), places.end());
}

TidbitState* UserPetPracticeData::GetTidbitState(int32_t id) const {
  const auto* found = TidbitStatesDic.Find(id);
  return found ? found->get() : nullptr;
}

int32_t UserPetPracticeData::GetUnlockTibitCount() const {
  int32_t count = 0;
  for (const auto& [id, state] : TidbitStatesDic) count += state->Unlock ? 1 : 0;
  return count;
}

}  // namespace Model
