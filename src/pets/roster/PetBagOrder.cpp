/*
 * Filters and orders the pet bag, and keeps both choices in PlayerPrefs under keys that carry the
 * player id. ReadFilter loads and normalises the flags that Filter applies to the bag through
 * Passes. The sort choice is a single integer that Sort splits into a key and a direction. In each
 * filter group entry 0 stands for no restriction, and the other entries are tested against the
 * pet.
 */
#include "pets/roster/PetBagOrder.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/platform/PlayerPrefs.h"
#include "model/Pet.h"
#include "model/User.h"
#include "tables/PetTables.h"

namespace PetBagOrder {

namespace {

using Model::Pet;
using Model::User;

// The values a sort compares, read once per pet.
struct Keys {
  // Lets Sort write the ids back after ordering these copies instead of the pets.
  int64_t id = 0;
  int64_t v[4] = {0, 0, 0, 0};  // power, level, aptitude score, star value
};

Keys KeysOf(const Pet& pet) {
  // Stage outranks star while StarLv stays below 10: stage 2 star 9 gives 29, under the 30 of
  // stage 3 star 0.
  return {pet.Id, {pet.Power, pet.Lv, pet.GetPetScore(), static_cast<int64_t>(pet.StageLv) * 10 + pet.StarLv}};
}

// The comparison order of each key (indices into Keys::v).
constexpr int kOrder[4][4] = {{0, 1, 2, 3}, {1, 0, 2, 3}, {2, 0, 1, 3}, {3, 0, 1, 2}};

// A positive result puts x after y. For 5 against 8 that is 1 when descending and -1 when rising.
int Compare(int64_t x, int64_t y, bool is_up) {
  if (x == y) return 0;
  const bool xAfter = is_up ? x > y : x < y;
  return xAfter ? 1 : -1;
}

// One compared value of two pets.
int CompareOne(int index, const Pet* x, const Pet* y, bool is_up) {
  if (!x || !y) return 0;
  return Compare(KeysOf(*x).v[index], KeysOf(*y).v[index], is_up);
}

// The entry of a group a pet stands for; SX has two (its two types).
bool Matches(int group, int entry, const Pet& pet, const Config::PetData* kind) {
  switch (group) {
    case JH: return entry == User::GetPetEvo(pet.ProtoId);
    case ZZ: return entry == pet.GetPetAptitudeIndex();
    // Stage 0 is entry 1, as entry 0 is taken by "no restriction". Stage 4 and everything above it
    // share entry 5.
    case XJ: return entry == (pet.StageLv >= 5 ? 5 : pet.StageLv + 1);
    case SX: return kind && (entry == kind->pet_depa_1 || entry == kind->pet_depa_2);
    default: return false;
  }
}

}  // namespace

const char* GroupWord(int group) {
  static constexpr const char* kWords[kGroups] = {"JH", "ZZ", "XJ", "SX"};
  return group >= 0 && group < kGroups ? kWords[group] : "";
}

int GroupSize(int group) { return group == SX ? PetBagFilter_SX_Max : PetBagFilter_JD_Max; }

FilterChoice::FilterChoice() {
  for (int g = 0; g < kGroups; ++g) {
    groups[g].assign(static_cast<size_t>(GroupSize(g)), false);
    groups[g][0] = true;
  }
}

bool FilterChoice::IsAll() const {
  return std::all_of(groups.begin(), groups.end(), [](const std::vector<bool>& g) { return !g.empty() && g[0]; });
}

// Entry 0 wins over the rest, so {1,0,1} becomes {1,0,0}; a group with nothing set, {0,0,0}, also
// becomes {1,0,0}.
void FilterChoice::Normalize() {
  for (auto& g : groups) {
    if (g.empty()) continue;
    if (g[0]) std::fill(g.begin() + 1, g.end(), false);
    if (std::none_of(g.begin(), g.end(), [](bool b) { return b; })) g[0] = true;
  }
}

// Entry 2 of JH for player 77 gives "PetBagFilter_JH2_77". Changing the format or a group word
// would orphan the choices already stored.
std::string FilterKey(int group, int entry, int64_t playerId) {
  return fmt::format("PetBagFilter_{}{}_{}", GroupWord(group), entry, playerId);
}

std::string SortKey(int64_t playerId) { return fmt::format("PetBagSortArray{}", playerId); }

FilterChoice ReadFilter(int64_t playerId) {
  FilterChoice choice;
  for (int g = 0; g < kGroups; ++g)
    for (int e = 0; e < GroupSize(g); ++e)
      choice.groups[g][static_cast<size_t>(e)] = engine::PlayerPrefs::GetInt(FilterKey(g, e, playerId), 0) != 0;
  // A player with nothing stored reads all flags as false; this turns that into the unrestricted
  // choice.
  choice.Normalize();
  return choice;
}

// Cleared flags are written too, or an earlier 1 would survive. Each group must still have the
// size the constructor gave it, since the entries are indexed up to GroupSize.
void WriteFilter(int64_t playerId, const FilterChoice& choice) {
  for (int g = 0; g < kGroups; ++g)
    for (int e = 0; e < GroupSize(g); ++e)
      engine::PlayerPrefs::SetInt(FilterKey(g, e, playerId), choice.groups[g][static_cast<size_t>(e)] ? 1 : 0);
}

void ResetFilter(int64_t playerId) { WriteFilter(playerId, FilterChoice()); }

// A pet needs one matching entry in every restricted group: entries within a group widen the
// result, further groups narrow it.
bool Passes(const FilterChoice& choice, const Model::Pet& pet) {
  for (int g = 0; g < kGroups; ++g) {
    const auto& flags = choice.groups[g];
    if (flags.empty() || flags[0]) continue;
    // The kind row is read only when the type group filters.
    Config::Ptr<Config::PetData> kind;
    if (g == SX) kind = Config::PetData::GetPetData(pet.ProtoId);
    bool any = false;
    for (size_t e = 1; e < flags.size() && !any; ++e)
      any = flags[e] && Matches(g, static_cast<int>(e), pet, kind.get());
    if (!any) return false;
  }
  return true;
}

void Filter(const FilterChoice& choice, std::vector<int64_t>& out) {
  out.clear();
  if (!User::Me) return;
  for (int64_t id : User::Me->PetBagList()) {
    const Pet* pet = User::Me->GetPet(id);
    if (pet && Passes(choice, *pet)) out.push_back(id);
  }
}

int ReadSort(int64_t playerId) { return engine::PlayerPrefs::GetInt(SortKey(playerId), 0); }

void WriteSort(int64_t playerId, int value) { engine::PlayerPrefs::SetInt(SortKey(playerId), value); }

// The stored value is key * 2, plus 1 for rising: 5 is key 2 (aptitude), rising, and the default 0
// is power, descending. Values out of range are clamped to the first or last key.
int SortKeyOf(int value) { return std::clamp(value / 2, 0, 3); }

bool SortIsUp(int value) { return value % 2 == 1; }

const char* SortKeyText(int key) {
  switch (key) {
    case 0: return "-1004081";
    case 1: return "-1004082";
    case 2: return "-1004083";
    default: return "-1004084";
  }
}

// Pets equal in all four values keep their incoming order.
void Sort(int value, std::vector<int64_t>& ids) {
  const int key = SortKeyOf(value);
  const bool is_up = SortIsUp(value);
  std::vector<Keys> keyed;
  keyed.reserve(ids.size());
  // An id whose pet is gone compares equal to every other: it may stand
  // anywhere, so it keeps its place in the list at the end.
  std::vector<int64_t> gone;
  for (int64_t id : ids) {
    // Without a player every id counts as gone, and the list comes back unchanged.
    const Pet* pet = User::Me ? User::Me->GetPet(id) : nullptr;
    if (pet) keyed.push_back(KeysOf(*pet));
    else gone.push_back(id);
  }
  // The chosen key leads and the others break ties: row 2 compares aptitude, then power, level and
  // star value.
  const int* order = kOrder[key];
  std::stable_sort(keyed.begin(), keyed.end(), [order, is_up](const Keys& a, const Keys& b) {
    for (int i = 0; i < 4; ++i) {
      const int c = Compare(a.v[order[i]], b.v[order[i]], is_up);
      if (c != 0) return c < 0;
    }
    return false;
  });
  ids.clear();
  for (const Keys& k : keyed) ids.push_back(k.id);
  ids.insert(ids.end(), gone.begin(), gone.end());
}

// These four compare a single value without tie-breaks, and a null pet ties with any other.
int PetBagPowerSort(const Model::Pet* x, const Model::Pet* y, bool is_up) { return CompareOne(0, x, y, is_up); }
int PetBagLvSort(const Model::Pet* x, const Model::Pet* y, bool is_up) { return CompareOne(1, x, y, is_up); }
int PetBagAptitudeSort(const Model::Pet* x, const Model::Pet* y, bool is_up) { return CompareOne(2, x, y, is_up); }
int PetBagStarLvSort(const Model::Pet* x, const Model::Pet* y, bool is_up) { return CompareOne(3, x, y, is_up); }

}  // namespace PetBagOrder
