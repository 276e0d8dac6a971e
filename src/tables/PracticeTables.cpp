/*
 * Stores the practice, power and growth-guide tables and serves lookups on them. Each InitConfigs
 * clears what an earlier load left, then rebuilds its dictionary and any grouped lists from the
 * rows. Most PowerUp queries walk the dictionary and pick rows by page, so row order affects their
 * answers. Two of its methods refill shared static containers, which means that a later call
 * replaces what an earlier one produced. PowerUpConstant keeps a single row under key 0.
 */
#include "tables/PracticeTables.h"

#include <algorithm>
#include <stdexcept>

#include "qz/Format.h"
#include "qz/Logger.h"

#include "tables/Localize.h"

namespace Config {

OrderedDict<PetPracticePlace::Key, Ptr<PetPracticePlace>> PetPracticePlace::Configs{"PetPracticePlace"};

Ptr<PetPracticePlace> PetPracticePlace::GetItem(Key id) { return Configs.Get(id); }

void PetPracticePlace::InitConfigs(Rows<PetPracticePlace>& rows) {
  Configs.Clear();
  LocalizeRows(rows, &PetPracticePlace::place_name, &PetPracticePlace::place_Des);
  for (auto& row : rows) {
    Configs.Set(row->Practice_place_id, row);
  }
}

OrderedDict<PetPracticePop::Key, Ptr<PetPracticePop>> PetPracticePop::PetPracticePopConfigDic{"PetPracticePop"};

Rows<PetPracticePop> PetPracticePop::PetPracticePopLists;
std::vector<Rows<PetPracticePop>> PetPracticePop::PetPracticePopList;

Ptr<PetPracticePop> PetPracticePop::GetItem(Key id) { return PetPracticePopConfigDic.Get(id); }

// Returns a position in PetPracticePopList, not a group number: if the groups first appear as 3,
// 1, 2, then group 1 is at index 1. Checking the front row is enough because InitConfigs puts only
// rows of one group into a list.
int32_t PetPracticePop::GetPetPracticePopDicIndexByGroup(int32_t group) {
  for (size_t i = 0; i < PetPracticePopList.size(); ++i) {
    const auto& rows = PetPracticePopList[i];
    if (!rows.empty() && rows.front()->Practice_Pop_group == group) return static_cast<int32_t>(i);
  }
  return -1;
}

void PetPracticePop::InitConfigs(Rows<PetPracticePop>& rows) {
  // Guard: the two lists start empty too. Every return to login loads the
  // tables again; kept, they would hold every row once more each time (every
  // group listing its rows twice and more).
  PetPracticePopConfigDic.Clear();
  PetPracticePopLists.clear();
  PetPracticePopList.clear();
  LocalizeRows(rows, &PetPracticePop::Practice_Pop_Name, &PetPracticePop::Pop_Des);
  for (auto& row : rows) {
    PetPracticePopConfigDic.Set(row->Practice_Pop_id, row);
    PetPracticePopLists.push_back(row);
    // Searching all lists lets the rows of a group lie apart in the asset: groups 1, 2, 1 give two
    // lists, the first with two rows. Calling front() needs a non-empty list, which holds because
    // each list is created with its first row.
    auto group = std::find_if(PetPracticePopList.begin(), PetPracticePopList.end(), [&](const Rows<PetPracticePop>& g) {
      return g.front()->Practice_Pop_group == row->Practice_Pop_group;
    });
    if (group != PetPracticePopList.end()) {
      group->push_back(row);
    } else {
      PetPracticePopList.push_back({row});
    }
  }
}

OrderedDict<PetPracticeTidbit::Key, Ptr<PetPracticeTidbit>> PetPracticeTidbit::Configs{"PetPracticeTidbit"};

Ptr<PetPracticeTidbit> PetPracticeTidbit::GetItem(Key id) { return Configs.Get(id); }

void PetPracticeTidbit::InitConfigs(Rows<PetPracticeTidbit>& rows) {
  Configs.Clear();
  LocalizeRows(rows, &PetPracticeTidbit::Tidbit_name, &PetPracticeTidbit::describe);
  for (auto& row : rows) {
    Configs.Set(row->Tidbit_id, row);
  }
}

OrderedDict<PowerUp::Key, Ptr<PowerUp>> PowerUp::PowerUpDic{"PowerUp"};

OrderedDict<std::string, std::string> PowerUp::SunNmeAndIconInfo;
std::vector<int32_t> PowerUp::Powerid;

Ptr<PowerUp> PowerUp::GetItem(Key id) { return PowerUpDic.Get(id); }

void PowerUp::GetId() {
  Powerid.clear();
  for (const auto& [id, row] : PowerUpDic) Powerid.push_back(id);
}

std::optional<std::string> PowerUp::GetPageName(int32_t page) {
  for (const auto& [id, row] : PowerUpDic) {
    if (row->page == page) return row->page_name;
  }
  return std::nullopt;
}

// Counts the places where the page differs from the row before: pages 1, 1, 2, 3, 3 give 3. The
// rows of a page must be adjacent, as 1, 2, 1 also gives 3. Leading rows with page 0 are not
// counted.
int32_t PowerUp::GteNumber() {
  int32_t pages = 0;
  int32_t previous = 0;
  for (const auto& [id, row] : PowerUpDic) {
    if (row->page != previous) ++pages;
    previous = row->page;
  }
  return pages;
}

// The result refers to the shared SunNmeAndIconInfo, so the next call or a reload changes what the
// caller holds. Copy it to keep the icons of two pages at once.
const OrderedDict<std::string, std::string>& PowerUp::GetSunNmeAndIcon(int32_t page) {
  SunNmeAndIconInfo.Clear();
  for (const auto& [id, row] : PowerUpDic) {
    if (row->page != page) continue;
    if (SunNmeAndIconInfo.ContainsKey(row->sub_name)) {
      // One name twice on a page: the first icon stays, instead of failing the window.
      Qz::Logger::LogError(Qz::Format("power_up: page {0} holds {1} twice", page, row->sub_name));
      continue;
    }
    SunNmeAndIconInfo.Set(row->sub_name, row->icon);
  }
  return SunNmeAndIconInfo;
}

std::optional<std::string> PowerUp::GetIcon(int32_t page) {
  std::optional<std::string> icon;
  for (const auto& [id, row] : PowerUpDic) {
    // There is no early exit, so each later row of the page overwrites the icon, whereas
    // GetPageName stops at the first match.
    if (row->page == page) icon = row->icon;
  }
  return icon;
}

int32_t PowerUp::GetLink(int32_t id) {
  auto row = GetItem(id);
  // An unknown id gives 0, which a caller cannot tell from a row whose link is 0.
  return row ? row->link : 0;
}

int32_t PowerUp::GetRecommendedSuperpowers(int32_t levelIndex, int32_t position) {
  // Rebuilds Powerid on each call so that positions match the current dictionary. The position
  // selects an id, and the id selects the row.
  GetId();
  if (position < 0 || static_cast<size_t>(position) >= Powerid.size()) {
    Qz::Logger::LogError(Qz::Format("power_up: no recommendation at position {0}", position));
    return -1;
  }
  auto row = GetItem(Powerid[static_cast<size_t>(position)]);
  // An empty list must leave here, since the upper bound below would become -1 and std::clamp
  // requires the lower bound not to exceed the upper one.
  if (!row || row->suggested_value.empty()) return -1;
  // Past the end the last value holds; guard: a negative index reads the first.
  const auto last = static_cast<int32_t>(row->suggested_value.size()) - 1;
  // With three values, level index 7 reads index 2 and -1 reads index 0.
  return row->suggested_value[static_cast<size_t>(std::clamp(levelIndex, 0, last))];
}

void PowerUp::InitConfigs(Rows<PowerUp>& rows) {
  PowerUpDic.Clear();
  // These two are derived from the rows, so they are emptied as well and show no data of the
  // previous load before their next refill.
  SunNmeAndIconInfo.Clear();
  Powerid.clear();
  LocalizeRows(rows, &PowerUp::page_name, &PowerUp::sub_name);
  for (auto& row : rows) {
    PowerUpDic.Set(row->id, row);
  }
}

OrderedDict<int32_t, Ptr<PowerUpConstant>> PowerUpConstant::PowerUpConstantDic;

// Counts every bound reached without stopping early, so the order of the bounds does not matter.
// Bounds 100, 500 and 1000 put a power of 600 in tier 2, and a power equal to a bound has reached
// it.
int32_t PowerUpConstant::GetPowerTier(double power) {
  auto row = PowerUpConstantDic.Get(0);
  if (!row) return 0;
  int32_t tier = 0;
  for (int32_t bound : row->power_tier) {
    if (power >= bound) ++tier;
  }
  return tier;
}

namespace {
std::optional<std::string> At(const Array<Text>& list, int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= list.size()) return std::nullopt;
  return list[static_cast<size_t>(index)];
}
}  // namespace

// For a tier from GetPowerTier, index 0 names the powers below all bounds, so three bounds need
// four names to cover every tier. A tier outside the list gives none.
std::optional<std::string> PowerUpConstant::GetTierName(int32_t tier) {
  auto row = PowerUpConstantDic.Get(0);
  return row ? At(row->tier_name, tier) : std::nullopt;
}

std::optional<std::string> PowerUpConstant::GetTierColor(int32_t tier) {
  auto row = PowerUpConstantDic.Get(0);
  return row ? At(row->tier_color, tier) : std::nullopt;
}

void PowerUpConstant::InitConfigs(Rows<PowerUpConstant>& rows) {
  PowerUpConstantDic.Clear();
  for (auto& row : rows) {
    // Rows have no id here and all go under key 0, the one the getters read, so the last of
    // several rows is kept.
    PowerUpConstantDic.Set(0, row);
  }
}

OrderedDict<Strength::Key, Ptr<Strength>> Strength::StrengthConfigDic{"Strength"};

Ptr<Strength> Strength::GetItem(Key id) { return StrengthConfigDic.Get(id); }

std::vector<Rows<Strength>> Strength::StrengthList;

std::string Strength::GetSortOutName(int32_t pageSign) {
  static const char* const kNames[5] = {"我要变强", "我要升级", "我要Mirvale", "我要赚钱", "休闲娱乐"};
  return pageSign >= 1 && pageSign <= 5 ? kNames[pageSign - 1] : "";
}

void Strength::InitConfigs(Rows<Strength>& rows) {
  StrengthConfigDic.Clear();
  StrengthList.clear();
  for (auto& row : rows) {
    StrengthConfigDic.Set(row->strength_id, row);
    // A page starts wherever page_sign differs from the previous row, so signs 1, 1, 2, 1 give
    // three pages and a sign can own more than one. The inner back() is valid because each new
    // page receives its row on the next line.
    if (StrengthList.empty() || StrengthList.back().back()->page_sign != row->page_sign) StrengthList.emplace_back();
    StrengthList.back().push_back(row);
  }
}

}  // namespace Config
