#pragma once
// The names of the player's line-ups and the pet window's edited copy of
// one, apart from the line-up container so that the player record can name
// them without the pet records.

#include <cstdint>
#include <vector>

namespace Model {

enum class BattlePetsType : int32_t { ATT = 1, DEF = 2, DG = 3 };

// The pet window's edited copy of one line-up, as the player record asks the
// open window for it by name (Model::User::kSavedBattlePets).
struct SavedLineUp {
  BattlePetsType type = BattlePetsType::ATT;
  const std::vector<int64_t>* lineUp = nullptr;
};

}  // namespace Model
