/*
 * Loads the Z-crystal rows into keyed tables and answers questions about them: what a pet's
 * crystals add to its attributes, which level next unlocks something, and which suit bonuses are
 * active. Each InitConfigs fills its class's static table, and the lookups return nothing useful
 * until that has run. The property sum is the one path that crosses classes: it takes a crystal's
 * kind from one table, reads the append rows for that kind's star from another, and adds both
 * sorts of value into a single grid.
 */
#include "tables/ZCrystalTables.h"

#include <algorithm>
#include <tuple>

#include "tables/ConstantTables.h"
#include "tables/Localize.h"

namespace Config {

OrderedDict<ZCrystalMain::Key, Ptr<ZCrystalMain>> ZCrystalMain::ZCrystalMainConfigDic{"ZCrystalMain"};

Ptr<ZCrystalMain> ZCrystalMain::GetItem(Key id) { return ZCrystalMainConfigDic.Get(id); }

std::pair<std::string, std::string> ZCrystalMain::GetPropertyName(int32_t star) {
  // Apart from star 0, which repeats one label, the second id is the first id of the star below.
  // Star 3 gives -1001215 and -1001214, and star 9 is clamped to the pair of star 5.
  static const char* const kIds[6][2] = {{"-1001212", "-1001212"}, {"-1001213", "-1001212"},
                                         {"-1001214", "-1001213"}, {"-1001215", "-1001214"},
                                         {"-1001216", "-1001215"}, {"-1001217", "-1001216"}};
  const auto& pair = kIds[std::clamp(star, 0, 5)];
  return {LocalizeText(pair[0]), LocalizeText(pair[1])};
}

// Each worn crystal adds up to one main attribute row, chosen by AttrIndex, and one row per append
// packet. Both go through AddZCrystalProperty, which tells them apart by mode and puts them in
// different columns of the same grid.
ZCrystalMain::PropertyGrid ZCrystalMain::GetAllZCrystalProperty(const PetInfo* pet) {
  PropertyGrid grid{};
  if (!pet) return grid;
  for (const auto& [slot, crystal] : pet->Crystals()) {
    auto kind = GetItem(crystal.ConfigID);
    if (!kind) continue;  // a crystal of no known kind adds nothing
    // The index comes with the crystal, not from the table, so both ends are checked. An index
    // outside the kind's rows drops the main attribute only; the append packets below still count.
    if (crystal.AttrIndex >= 0 && static_cast<size_t>(crystal.AttrIndex) < kind->zcrystal_attribute.size()) {
      AddZCrystalProperty(pet, crystal, &kind->zcrystal_attribute[static_cast<size_t>(crystal.AttrIndex)],
                          static_cast<int32_t>(GameConstant::PROPERTY_MULTIPLE_TYPE2::GROW_UP), grid);
    }
    for (const auto& [packetId, rate] : crystal.AppendPropPacket) {
      // The kind's star picks the column, so the same packet can give different values on crystals
      // of different stars. The cast below cuts any fraction from value x rate, so a product of
      // 7.5 counts as 7.
      const Array<int32_t>* property = ZCrystaAdd::GetPropertyArray(kind->zcrystal_star, packetId);
      if (!property || property->size() < 3) continue;  // guard: a shorter row is not read past its end
      // [kind, type, value x rate]; the value reader wants the growth place too, which own mode never reads.
      const Array<int32_t> own{(*property)[0], (*property)[1], static_cast<int32_t>((*property)[2] * rate), 0};
      AddZCrystalProperty(pet, crystal, &own, static_cast<int32_t>(GameConstant::PROPERTY_MULTIPLE_TYPE2::OWN), grid);
    }
  }
  return grid;
}

ZCrystalMain::PropertyGrid& ZCrystalMain::AddZCrystalProperty(const PetInfo* pet, const WornCrystal& crystal,
                                                              const Array<int32_t>* row, int32_t mode,
                                                              PropertyGrid& grid) {
  // Two numbers are the least needed here, because the type that selects the grid row is read from
  // the second.
  if (!row || row->size() < 2) return grid;  // guard: a shorter row is not read past its end
  const PetBaseAttributes attributes = pet ? pet->BaseAttributes() : PetBaseAttributes{};
  struct Slot {
    int32_t type;
    size_t gridRow;
    // A pointer to member lets one table say both where a property is added and which pet
    // attribute scales it.
    double PetBaseAttributes::*multiplier;
  };
  // Type numbers don't follow the grid's row order: type 12 goes to row 3 and type 6 to row 10. A
  // new property needs an entry here and a matching row in PropertyGrid, and a type without an
  // entry leaves the grid unchanged.
  static constexpr Slot kSlots[] = {
      {1, 0, &PetBaseAttributes::finalHpBase},        {2, 1, &PetBaseAttributes::finalAttBase},
      {3, 2, &PetBaseAttributes::finalDefBase},       {12, 3, &PetBaseAttributes::finalAttSpeedBase},
      {4, 4, &PetBaseAttributes::finalSpecAttBase},   {5, 5, &PetBaseAttributes::finalSpecDefBase},
      {7, 6, &PetBaseAttributes::FinalDodgeRate},     {8, 7, &PetBaseAttributes::FinalCritRate},
      {10, 8, &PetBaseAttributes::FinalHurtUp},       {14, 9, &PetBaseAttributes::finalAttDistBase},
      {6, 10, &PetBaseAttributes::FinalHitRate},      {9, 11, &PetBaseAttributes::FinalUncritRate},
      {11, 12, &PetBaseAttributes::FinalHurtDown}};
  const int32_t type = (*row)[1];
  const auto growUp = static_cast<int32_t>(GameConstant::PROPERTY_MULTIPLE_TYPE2::GROW_UP);
  for (const auto& slot : kSlots) {
    if (slot.type != type) continue;
    // The same type scales differently by mode. For type 1, grow-up mode multiplies by the
    // crystal's level and own mode by the pet's finalHpBase.
    const double multiplier = mode == growUp ? crystal.CurLv : attributes.*slot.multiplier;
    const float value = GameConstant::GetPropertyValue(
        row, mode, multiplier, static_cast<int32_t>(GameConstant::PROPERTY_MULTIPLE_TYPE::AUXILIARY));
    // Values accumulate, so several crystals with the same property add up. Column 0 is never
    // written.
    grid[slot.gridRow][mode == growUp ? 1 : 2] += value;
    break;
  }
  return grid;
}

// The table is emptied first, so a second load leaves no rows of the previous one behind.
void ZCrystalMain::InitConfigs(Rows<ZCrystalMain>& rows) {
  ZCrystalMainConfigDic.Clear();
  for (auto& row : rows) {
    ZCrystalMainConfigDic.Set(row->zcrystal_id, row);
  }
}

OrderedDict<ZCrystalLvl::Key, Ptr<ZCrystalLvl>> ZCrystalLvl::ZCrystalLvlConfigDic{"ZCrystalLvl"};

Ptr<ZCrystalLvl> ZCrystalLvl::GetItem(Key id) { return ZCrystalLvlConfigDic.Get(id); }

int32_t ZCrystalLvl::GetNextUnLockLV(int32_t currentLevel) {
  // The counter is 64 bits wide, so adding 1 to the largest int32_t doesn't overflow. Levels are
  // tried one by one and a gap ends the search: from level 4, with is_add 0 at 5 and 1 at 6, the
  // result is 6, but without a row 5 it is -1.
  for (int64_t level = int64_t{currentLevel} + 1;; ++level) {
    auto row = GetItem(level);
    if (!row) return -1;
    if (row->is_add != 0) return row->zcrystal_lv;
  }
}

void ZCrystalLvl::InitConfigs(Rows<ZCrystalLvl>& rows) {
  ZCrystalLvlConfigDic.Clear();
  for (auto& row : rows) {
    ZCrystalLvlConfigDic.Set(row->zcrystal_lv, row);
  }
}

OrderedDict<ZCrystaAdd::Key, Ptr<ZCrystaAdd>> ZCrystaAdd::ZCrystaAddConfigDic{"ZCrystaAdd"};

Ptr<ZCrystaAdd> ZCrystaAdd::GetItem(Key id) { return ZCrystaAddConfigDic.Get(id); }

// The result points into the stored row, so the caller reads it without owning it.
const Array<int32_t>* ZCrystaAdd::GetPropertyArray(int32_t star, int64_t packetId) {
  if (star <= 0) return nullptr;
  const auto* row = ZCrystaAddConfigDic.Find(packetId);
  if (!row) return nullptr;
  const Array<Array<int32_t>>* columns[5] = {&(*row)->star_1, &(*row)->star_2, &(*row)->star_3, &(*row)->star_4,
                                              &(*row)->star_5};
  // Star 1 maps to index 0, and stars 5 and 7 both map to index 4. The early return for stars
  // below 1 keeps the index from going negative.
  const auto& column = *columns[std::min(star, 5) - 1];
  return column.empty() ? nullptr : &column[0];
}

void ZCrystaAdd::InitConfigs(Rows<ZCrystaAdd>& rows) {
  ZCrystaAddConfigDic.Clear();
  for (auto& row : rows) {
    ZCrystaAddConfigDic.Set(row->zcrystal_add_id, row);
  }
}

OrderedDict<ZCrystalAuit::Key, Ptr<ZCrystalAuit>> ZCrystalAuit::ZCrystalAuitConfigDic{"ZCrystalAuit"};

std::vector<Rows<ZCrystalAuit>> ZCrystalAuit::ZCrystalAuitList;

Ptr<ZCrystalAuit> ZCrystalAuit::GetItem(Key id) { return ZCrystalAuitConfigDic.Get(id); }

int32_t ZCrystalAuit::GetAuitNum(int32_t suitId, const OrderedDict<int32_t, int32_t>& worn) {
  // A suit with no entry among the worn ones counts as 0 pieces.
  const int32_t* count = worn.Find(suitId);
  return count ? *count : 0;
}

std::vector<std::string> ZCrystalAuit::GetAuitDirs(int32_t suitId, int32_t count) {
  std::vector<std::string> lines;
  auto suit = GetItem(suitId);
  if (!suit) return lines;
  // Each bonus text goes with its line format and the pieces it needs. With a count of 3, the
  // lines for 2 and 3 pieces get #008F6F and the line for 4 gets #A7A9AA.
  const std::tuple<const Text*, const char*, int32_t> bonuses[] = {
      {&suit->auit_2_str, "-1004300", 2}, {&suit->auit_3_str, "-1004301", 3}, {&suit->auit_4_str, "-1004302", 4}};
  for (const auto& [text, format, pieces] : bonuses) {
    if (text->empty()) continue;
    lines.push_back(StrFormat(format, count >= pieces ? "#008F6F" : "#A7A9AA", *text));
  }
  return lines;
}

std::vector<std::string> ZCrystalAuit::GetActivateAuitDirs(int32_t suitId, int32_t count) {
  std::vector<std::string> texts;
  auto suit = GetItem(suitId);
  if (!suit || count < 2) return texts;
  const Text* bonuses[] = {&suit->auit_2_str, &suit->auit_3_str, &suit->auit_4_str};
  const int32_t active = std::min(count, 4) - 1;  // 2 pieces: one bonus, 3: two, 4 and more: three
  for (int32_t i = 0; i < active; ++i) {
    if (!bonuses[i]->empty()) texts.push_back(*bonuses[i]);
  }
  return texts;
}

// Joins the active texts of the worn suits in the order the dictionary yields them; suits with
// fewer than 2 pieces add none.
std::vector<std::string> ZCrystalAuit::GetAuitAllDirs(const OrderedDict<int32_t, int32_t>& worn) {
  std::vector<std::string> all;
  for (const auto& [suitId, count] : worn) {
    auto texts = GetActivateAuitDirs(suitId, count);
    all.insert(all.end(), texts.begin(), texts.end());
  }
  return all;
}

void ZCrystalAuit::InitConfigs(Rows<ZCrystalAuit>& rows) {
  ZCrystalAuitConfigDic.Clear();
  ZCrystalAuitList.clear();
  // The bonus getters use these fields as they stand, with no lookup of their own, so the text ids
  // are dealt with here, at load.
  LocalizeRows(rows, &ZCrystalAuit::auit_2_str, &ZCrystalAuit::auit_3_str, &ZCrystalAuit::auit_4_str,
               &ZCrystalAuit::depa_name);
  for (auto& row : rows) {
    ZCrystalAuitConfigDic.Set(row->zcrystal_auit_id, row);
    // A group is only ever created with a row in it, so front() always exists. Rows with depa 2,
    // 1, 2 give two groups: the first and third row, then the second.
    auto group = std::find_if(ZCrystalAuitList.begin(), ZCrystalAuitList.end(),
                              [&](const Rows<ZCrystalAuit>& g) { return g.front()->depa == row->depa; });
    if (group != ZCrystalAuitList.end()) {
      group->push_back(row);
    } else {
      ZCrystalAuitList.push_back({row});
    }
  }
}

}  // namespace Config
