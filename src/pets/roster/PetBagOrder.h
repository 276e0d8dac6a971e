#pragma once
// PetBagOrder: the pet bag's filter and sort, and the stored choices the
// filter and sort windows hand to the bag page.
//
// Filter: four groups of flags (evolution JH, aptitude ZZ, stage XJ, type
// SX). Entry 0 of a group means "all"; a group whose stored entries are all
// 0 counts as "all" too. A pet passes a group when "all" is set or one set
// entry matches it, and passes the filter when it passes every group.
//
// Sort: a choice 0-7 = key × 2 + direction (1 ascending). Keys: 0 power,
// 1 level, 2 aptitude score, 3 (and above) star value (stage × 10 + star);
// the other three values break ties in the key's own order, all in the same
// direction. The keys are read once per pet before sorting, and ids whose
// pet is gone are dropped first, so the comparison is a strict weak order
// and the sort is stable.
//
// Stored preferences are integers per player id:
//   "PetBagSortArray{id}", "PetBagFilter_JH{entry}_{id}", ..._ZZ, _XJ, _SX.
//
// Threads: main thread only.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace Model {
class Pet;
}

namespace PetBagOrder {

constexpr int PetBagFilter_JD_Max = 6;
constexpr int PetBagFilter_SX_Max = 19;

enum Group : int { JH = 0, ZZ = 1, XJ = 2, SX = 3 };
constexpr int kGroups = 4;
// The preference word of each group ("JH", "ZZ", "XJ", "SX").
const char* GroupWord(int group);
// The entry count of a group: 6, or 19 for SX.
int GroupSize(int group);

struct FilterChoice {
  // Per group its flags, entry 0 = all.
  std::array<std::vector<bool>, kGroups> groups;
  // Every group at "all".
  FilterChoice();
  bool IsAll() const;
  // Puts a group into canonical form: "all" clears the others, nothing set
  // means "all".
  void Normalize();
};

// The stored choices of a player (missing keys read 0); normalized.
FilterChoice ReadFilter(int64_t playerId);
void WriteFilter(int64_t playerId, const FilterChoice& choice);
// Every group back to "all" (the bag page does this when it is made).
void ResetFilter(int64_t playerId);
std::string FilterKey(int group, int entry, int64_t playerId);
std::string SortKey(int64_t playerId);

// Whether a pet passes the (normalized) filter.
bool Passes(const FilterChoice& choice, const Model::Pet& pet);
// Clears `out`, then adds each id of the current player's bag list, in
// order, whose pet exists and passes.
void Filter(const FilterChoice& choice, std::vector<int64_t>& out);

// The stored sort choice (0 when missing).
int ReadSort(int64_t playerId);
void WriteSort(int64_t playerId, int value);
int SortKeyOf(int value);
bool SortIsUp(int value);
// The text id of a key's name on the sort button.
const char* SortKeyText(int key);
// Sorts the ids by the choice; ids whose pet is gone are removed first.
void Sort(int value, std::vector<int64_t>& ids);

// The four compared values, one each: 0 when equal, 1 when x goes after y, -1 before
// (ascending with is_up). Missing pets compare equal.
int PetBagPowerSort(const Model::Pet* pet_x, const Model::Pet* pet_y, bool is_up);
int PetBagLvSort(const Model::Pet* pet_x, const Model::Pet* pet_y, bool is_up);
int PetBagAptitudeSort(const Model::Pet* pet_x, const Model::Pet* pet_y, bool is_up);
int PetBagStarLvSort(const Model::Pet* pet_x, const Model::Pet* pet_y, bool is_up);

}  // namespace PetBagOrder
