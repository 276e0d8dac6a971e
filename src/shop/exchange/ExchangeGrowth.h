#pragma once
// The trading house's growth test: what a pet's growth would give back
// (experience and practice turned into items, skill gold, secret skills,
// star-ups and breaches, each by its rate). A pet may be listed only when
// nothing would come back. Items of worth 0 or less are skipped, and a turn
// of experience or practice into items stops after kMaxSteps (logged).
//
// Threads: main thread only.

#include "pets/roster/PetRebornEstimate.h"

namespace Model {
class Pet;
}

namespace ExchangeGrowth {

inline constexpr int kMaxSteps = 10000;

PetRebornEstimate::Items GetItemBase(const Model::Pet& pet);
inline bool HasGrowth(const Model::Pet& pet) { return !GetItemBase(pet).empty(); }

}  // namespace ExchangeGrowth
