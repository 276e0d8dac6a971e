#pragma once
// Model::UserPetPracticeData: the player-wide practice state: the places
// unlocked, the places offered until the next refresh, and the tidbits with
// their unlocked and shared flags. Merged from the player record at each
// role login, then kept current by the practice controller.
//
// Threads: main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "protocol/pet/pet_records.pb.h"
#include "tables/OrderedDict.h"

namespace Model {

class TidbitState {
 public:
  TidbitState() = default;
  explicit TidbitState(const Pb::TidbitState& state) { FromPB(state); }
  void FromPB(const Pb::TidbitState& state) {
    ID = state.id();
    Unlock = state.unlock();
    Shared = state.shared();
  }
  int32_t ID = 0;
  bool Unlock = false;
  bool Shared = false;
};

class UserPetPracticeData {
 public:
  int64_t NextRefreshTime = 0;
  bool GetAllTidbitBonus = false;
  std::vector<int32_t> UnlockPlacesList;
  std::vector<int32_t> RefreshPlacesList;
  Config::OrderedDict<int32_t, std::shared_ptr<TidbitState>> TidbitStatesDic;

  // Known tidbits are updated in place; those the record no longer lists go.
  void FromPB(const Pb::UserPetPracticeData& record);
  void InitRefreshPlaces(const google::protobuf::RepeatedField<int32_t>& places);
  // The tidbit, or none.
  TidbitState* GetTidbitState(int32_t id) const;
  int32_t GetUnlockTibitCount() const;
};

}  // namespace Model
