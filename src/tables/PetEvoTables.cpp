/*
 * Keeps the loaded evolution, star, breach and awakening rows in static dictionaries and answers
 * lookups on them. Loading a table empties its dictionary and fills it again, so the lookups
 * depend on that load having run. Evolution lines are also grouped into families, and each family
 * is laid out as chains: the main line first, then one chain for every further line. The questions
 * about a pet's next forms and the drawing's size are answered from these chains, not from the
 * rows. Pointers to chains or places lead into that shared state and should not be kept across a
 * load.
 */
#include "tables/PetEvoTables.h"

#include <algorithm>

#include "qz/Format.h"
#include "tables/Localize.h"
#include "tables/PetTables.h"

namespace Config {

OrderedDict<PetEvoData::Key, Ptr<PetEvoData>> PetEvoData::PetEvoDataConfigDic{"PetEvoData"};

std::vector<Rows<PetEvoData>> PetEvoData::PetEvoDataGroupList;
OrderedDict<int32_t, PetEvoData::Chains> PetEvoData::PetEvoItemDataListDic;

Ptr<PetEvoData> PetEvoData::GetItem(Key id) { return PetEvoDataConfigDic.Get(id); }

Ptr<PetEvoData> PetEvoData::GetPetEvoData(int32_t id) {
  for (const auto& [key, row] : PetEvoDataConfigDic) {
    if (row->evo_id == id) return row;
  }
  return PetEvoDataConfigDic.Get(0);
}

const PetEvoData::Chains* PetEvoData::GetPetEvoItemDataList(int32_t group) { return PetEvoItemDataListDic.Find(group); }

// Goes from the kind to its first entry, whose first number is an evolution line id, then to that
// line's group and the group's chains. pet_evo2 is read when pet_evo1 has no entries. PetData must
// be loaded as well, or there is no kind to start from.
const PetEvoData::Chains* PetEvoData::GetPetEvoItemDataListByPetConfigId(int32_t petConfigId) {
  auto pet = PetData::GetPetData(petConfigId);
  if (!pet) return nullptr;
  const auto& entries = pet->pet_evo1.empty() ? pet->pet_evo2 : pet->pet_evo1;
  if (entries.empty() || entries[0].empty()) return nullptr;
  auto line = GetItem(entries[0][0]);
  return line ? GetPetEvoItemDataList(line->group) : nullptr;
}

// The chains are searched in order, so a place in the main line is found before one in a later
// chain. This matters to GetPetEvoItemDataNext, because is_intersection is set on main line places
// alone.
const PetEvoData::PetEvoItemData* PetEvoData::GetPetEvoItemData(int32_t petConfigId, const Chains& chains) {
  for (const auto& chain : chains) {
    for (const auto& place : chain) {
      if (place.pet_config_id == petConfigId) return &place;
    }
  }
  return nullptr;
}

std::vector<PetEvoData::PetEvoItemData> PetEvoData::GetPetEvoItemDataNext(int32_t petConfigId) {
  const auto* chains = GetPetEvoItemDataListByPetConfigId(petConfigId);
  return chains ? GetPetEvoItemDataNext(petConfigId, *chains) : std::vector<PetEvoItemData>{};
}

// Away from a junction a kind has at most one next form; at a junction it has the main line's next
// place and the first place of the later chains. With the chains [10, 11, 12] and [13] and the
// junction at 11, kind 10 gives 11, kind 11 gives 12 and 13, and kind 12 gives nothing.
std::vector<PetEvoData::PetEvoItemData> PetEvoData::GetPetEvoItemDataNext(int32_t petConfigId, const Chains& chains) {
  std::vector<PetEvoItemData> next;
  const auto* place = GetPetEvoItemData(petConfigId, chains);
  if (!place) return next;
  if (place->is_intersection) {
    const auto& main = chains[0];
    for (size_t i = 0; i < main.size(); ++i) {
      if (main[i].pet_config_id == petConfigId && i + 1 < main.size()) next.push_back(main[i + 1]);
    }
    for (size_t c = 1; c < chains.size(); ++c) {
      // A line whose forms are all in the main line leaves an empty chain, which has no first
      // place to offer.
      if (!chains[c].empty()) next.push_back(chains[c].front());
    }
    return next;
  }
  for (const auto& chain : chains) {
    // The bound is written as i + 1 because size() - 1 would wrap round to a huge number on an
    // empty chain.
    for (size_t i = 0; i + 1 < chain.size(); ++i) {
      if (chain[i].pet_config_id == petConfigId) return {chain[i + 1]};
    }
  }
  return next;
}

// The columns are the main line's row 0 places plus the longest stretch after them, be it the main
// line's row 1 or a later chain. For [10, 11, 12] and [13] with the junction at 11, a is 2, b is 1
// and four places exist, so the result is [3, 4].
std::array<int32_t, 2> PetEvoData::GetPetEvoLength(const Chains& chains) {
  if (chains.empty()) return {0, 0};
  int32_t a = 0, b = 0, total = 0;
  for (const auto& place : chains[0]) (place.branch_line_index == 0 ? a : b) += 1;
  for (size_t c = 1; c < chains.size(); ++c) b = std::max(b, static_cast<int32_t>(chains[c].size()));
  for (const auto& chain : chains) total += static_cast<int32_t>(chain.size());
  return {a + b, total};
}

void PetEvoData::InitConfigs(Rows<PetEvoData>& rows) {
  PetEvoDataConfigDic.Clear();
  PetEvoDataGroupList.clear();
  for (auto& row : rows) {
    PetEvoDataConfigDic.Set(row->evo_id, row);
    auto family = std::find_if(PetEvoDataGroupList.begin(), PetEvoDataGroupList.end(),
                               [&](const Rows<PetEvoData>& f) { return f.front()->group == row->group; });
    if (family != PetEvoDataGroupList.end()) {
      family->push_back(row);
    } else {
      PetEvoDataGroupList.push_back({row});
    }
  }
  // Runs after the loop because the layout needs whole families, not single rows.
  InitPetEvoItemDataList();
}

void PetEvoData::InitPetEvoItemDataList() {
  for (const auto& family : PetEvoDataGroupList) {
    // Each family of this load gets a new chain list; other groups keep theirs.
    Chains& chains = PetEvoItemDataListDic[family.front()->group];
    chains.clear();
    for (size_t n = 0; n < family.size(); ++n) {
      const PetEvoData& line = *family[n];
      chains.emplace_back();
      // The order here is the order of the places in a chain: evolutions first, then megas.
      const std::pair<int32_t, PetEvoIndexType> forms[] = {
          {line.pet_evo1, PetEvoIndexType::pet_evo1},   {line.pet_evo2, PetEvoIndexType::pet_evo2},
          {line.pet_evo3, PetEvoIndexType::pet_evo3},   {line.pet_mega1, PetEvoIndexType::pet_mega1},
          {line.pet_mega2, PetEvoIndexType::pet_mega2}};
      // The junction: the last place of the main line that is a form of this line.
      int32_t junction = -1;
      if (chains.size() >= 2) {
        const auto& main = chains[0];
        // Going backwards finds the latest shared form, 11 rather than 10 in the example. The
        // break leaves just the inner loop, so the test on junction ends this one; accepted kinds
        // are positive, which keeps -1 free to mean none.
        for (auto place = main.rbegin(); place != main.rend() && junction < 0; ++place) {
          for (int f = 4; f >= 0; --f) {
            if (forms[f].first > 0 && forms[f].first == place->pet_config_id) {
              junction = forms[f].first;
              break;
            }
          }
        }
      }
      bool added = false;
      for (const auto& [kind, type] : forms) {
        if (kind <= 0) continue;
        bool present = false;
        // The junction is exempt from this check although the main line holds it. Otherwise it
        // would be skipped as present and never reach the step that marks the intersection.
        if (n > 0 && kind != junction) {
          for (const auto& place : chains[0]) present = present || place.pet_config_id == kind;
        }
        if (present) continue;
        if (n == 0) {
          chains[n].push_back({kind, false, 0, type});
        } else if (added) {
          chains[n].push_back({kind, false, static_cast<int32_t>(n) + 1, type});
        } else {
          // The branch point: the main line's places after it move to row 1.
          bool after = false;
          // Several lines may mark the same main line, so it can hold more than one intersection;
          // its row 1 then begins after the earliest of them.
          for (auto& place : chains[0]) {
            if (place.pet_config_id == kind) {
              place.is_intersection = true;
              after = true;
            } else if (after) {
              place.branch_line_index = 1;
            }
          }
        }
        added = true;
      }
    }
  }
}

OrderedDict<int32_t, Ptr<PetEvoConstant>> PetEvoConstant::ConfigDic{"PetEvoConstant"};

Ptr<PetEvoConstant> PetEvoConstant::GetItemDefault() { return ConfigDic.Get(0); }

// Each row is stored under the fixed key 0, the one GetItemDefault reads, so a later row takes the
// place of an earlier one.
void PetEvoConstant::InitConfigs(Rows<PetEvoConstant>& rows) {
  ConfigDic.Clear();
  for (auto& row : rows) {
    ConfigDic.Set(0, row);
  }
}

OrderedDict<PetStarup::Key, Ptr<PetStarup>> PetStarup::PetStarupConfigDic{"PetStarup"};

Ptr<PetStarup> PetStarup::GetItem(Key id) { return PetStarupConfigDic.Get(id); }

void PetStarup::InitConfigs(Rows<PetStarup>& rows) {
  PetStarupConfigDic.Clear();
  for (auto& row : rows) {
    PetStarupConfigDic.Set(row->starup_id, row);
  }
}

OrderedDict<StarupBreach::Key, Ptr<StarupBreach>> StarupBreach::StarupBreachConfigDic{"StarupBreach"};

Ptr<StarupBreach> StarupBreach::GetItem(Key id) { return StarupBreachConfigDic.Get(id); }

// An entry reads [kind, property, value]. Two numbers are enough to match here, since the overload
// checks for the third itself.
std::string StarupBreach::GetStarupBreachPropertyValue(int32_t property) const {
  for (const auto& entry : hp) {
    if (entry.size() > 1 && entry[1] == property) return GetStarupBreachPropertyValue(&entry);
  }
  return "0";
}

std::string StarupBreach::GetStarupBreachPropertyValue(const Array<int32_t>* entry) {
  if (!entry || entry->size() < 3) return "0";  // guard: a shorter row is not read past its end
  // Rates are stored in hundredths of a percent: [1, 3, 250] gives "2.50%", while [2, 3, 250]
  // gives "250". Dividing by 100.0 rather than 100 keeps the fraction.
  if ((*entry)[0] == 1) return Qz::Format("{0:F2}%", (*entry)[2] / 100.0);
  return std::to_string((*entry)[2]);
}

void StarupBreach::InitConfigs(Rows<StarupBreach>& rows) {
  StarupBreachConfigDic.Clear();
  for (auto& row : rows) {
    StarupBreachConfigDic.Set(row->breach_id, row);
  }
}

OrderedDict<PetAwav::Key, Ptr<PetAwav>> PetAwav::PetAwavConfigDic{"PetAwav"};

Ptr<PetAwav> PetAwav::GetItem(Key id) { return PetAwavConfigDic.Get(id); }

int32_t PetAwav::GetQuality(const PetInfo* pet) {
  if (!pet) return 1;
  auto kind = PetData::GetPetData(pet->ConfigID());
  const int32_t level = pet->AwakeLevel();
  if (!kind || kind->pet_awak.empty() || level <= 0) return 1;
  // pet_awak[0] is the row id of level 1, and the further levels must follow it without gaps:
  // first id 101 at level 3 reads row 103. The sum is made in 64 bits, so a large id cannot
  // overflow.
  auto row = GetItem(int64_t{kind->pet_awak[0]} + level - 1);
  return row ? row->awav_quality : 1;
}

// The names stand in the order of AwavQualityType, whose numbers start at 1, hence the shift by
// one. A quality outside 1 to 7 gives an empty text.
std::string PetAwav::GetAwakeName(int32_t quality) {
  static const char* const kNames[7] = {"白色", "绿色", "蓝色", "紫色", "橙色", "红色", "暗金"};
  return quality >= 1 && quality <= 7 ? kNames[quality - 1] : "";
}

void PetAwav::InitConfigs(Rows<PetAwav>& rows) {
  PetAwavConfigDic.Clear();
  for (auto& row : rows) {
    PetAwavConfigDic.Set(row->awav_id, row);
  }
}

OrderedDict<AwakeLight::Key, Ptr<AwakeLight>> AwakeLight::AwakeLightConfigDic{"AwakeLight"};

Ptr<AwakeLight> AwakeLight::GetItem(Key id) { return AwakeLightConfigDic.Get(id); }

// The flag is matched against born_lighted, the key used in InitConfigs, and not against the row's
// id. A flag without a row scores 0.
int32_t AwakeLight::GetAwakeLightScore(int32_t flag) {
  auto row = GetItem(flag);
  return row ? row->score : 0;
}

void AwakeLight::InitConfigs(Rows<AwakeLight>& rows) {
  AwakeLightConfigDic.Clear();
  for (auto& row : rows) {
    AwakeLightConfigDic.Set(row->born_lighted, row);
  }
}

}  // namespace Config
