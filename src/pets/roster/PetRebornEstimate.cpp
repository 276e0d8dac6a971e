/*
 * Estimates a pet's return by building one item list per part and merging the lists into the skill
 * gold. Experience, skill gold and practice points are scaled by their rate before they become
 * items; esoteric skills, star steps and breaches are gathered as items first and scaled
 * afterwards. GetItemBases folds the lists of several pets together with the same merge. The
 * functions hold no state: they read the pet and the config tables.
 */
#include "pets/roster/PetRebornEstimate.h"

#include <algorithm>
#include <cmath>

#include "model/Pet.h"
#include "tables/ItemTables.h"
#include "tables/PetEvoTables.h"
#include "tables/PetTables.h"
#include "tables/SkillTables.h"

namespace PetRebornEstimate {

namespace {

constexpr int32_t kKind = 4;
constexpr int32_t kGold = 1;

std::vector<const Config::PropData*> Pointers(const Config::Rows<Config::PropData>& rows) {
  std::vector<const Config::PropData*> out;
  for (const auto& row : rows)
    if (row) out.push_back(row.get());
  return out;
}

int64_t Truncated(double value) { return static_cast<int64_t>(std::trunc(value)); }

// The first number of a triple is ignored, as the kind is fixed here; entries with fewer than
// three numbers are skipped.
void AddConsume(const Config::Array<Config::Array<int32_t>>& triples, Items& list) {
  for (const auto& t : triples)
    if (t.size() >= 3) AddItem(kKind, t[1], t[2], list, t[1] == kGold);
}

}  // namespace

void AddItem(int32_t kind, int32_t id, int64_t count, Items& list, bool front) {
  if (count == 0) return;
  for (auto& item : list)
    if (item[0] == kind && item[1] == id) {
      item[2] = static_cast<int32_t>(item[2] + count);
      return;
    }
  const Item added{kind, id, static_cast<int32_t>(count)};
  if (front)
    list.insert(list.begin(), added);
  else
    list.push_back(added);
}

void AddItems(const Items& from, Items& into) {
  for (const auto& item : from) {
    // A match keeps the kind and place it already has in `into`; just its count grows.
    auto same = std::find_if(into.begin(), into.end(), [&](const Item& i) { return i[1] == item[1]; });
    if (same != into.end())
      (*same)[2] += item[2];
    else
      into.push_back(item);
  }
}

// With rate 0.5 a count of 3 becomes 1, and a count of 1 becomes 0 and is removed.
void ReSetItems(Items& list, float rate) {
  for (auto& item : list) item[2] = static_cast<int32_t>(std::trunc(static_cast<float>(item[2]) * rate));
  list.erase(std::remove_if(list.begin(), list.end(), [](const Item& i) { return i[2] == 0; }), list.end());
}

// With worths 100 and 10 in that order, 257 gives two of the first and five of the second, and 7
// is lost. List order matters: with 10 first, the 100 would not be reached.
void AddItems(int64_t amount, const std::vector<const Config::PropData*>& itemList, Items& into) {
  while (true) {
    const Config::PropData* fit = nullptr;
    for (const auto* item : itemList) {
      if (!item || item->prop_use.empty()) continue;
      const int64_t worth = item->prop_use[0];
      // Guard: an item worth nothing (or less) would never use the amount
      // up, and the walk would not end.
      if (worth > 0 && worth <= amount) {
        fit = item;
        break;
      }
    }
    if (!fit) return;
    AddItem(kKind, fit->prop_id, 1, into, false);
    amount -= fit->prop_use[0];
  }
}

Items GetItemBase(const Model::Pet& pet) {
  const auto rates = Config::PetRebornConst::GetDefaultItem();
  if (!rates) return {};
  // Experience.
  Items exp;
  // Without a level row the pet's current experience counts alone.
  const auto level = Config::PetLvl::GetItem(pet.Lv);
  AddItems(Truncated((static_cast<double>(pet.Exp) + (level ? level->pet_allexp : 0)) * rates->expRate),
           Pointers(Config::PropData::PetExpItemList), exp);
  // Skill gold.
  Items gold;
  int64_t spent = 0;
  for (const auto& [id, skill] : pet.Skills)
    if (skill)
      if (const auto row = Config::SkillLvl::GetItem(skill->Lv)) spent += row->skillall_gold;
  AddItem(kKind, kGold, Truncated(static_cast<double>(spent) * rates->skillExpRate), gold, true);
  // Practice points.
  Items practice;
  AddItems(Truncated(static_cast<double>(pet.practiceData.point) * rates->practiceRate),
           Pointers(Config::PropData::PetXXKLItemList), practice);
  // Esoteric skills.
  Items esoteric;
  for (int32_t id : pet.McSkills)
    if (const auto row = Config::EsotericSkill::GetItem(id)) AddItem(kKind, row->prop_id, 1, esoteric, false);
  ReSetItems(esoteric, rates->secretSkillRate);
  // Star steps and stage breaches: from the pet's row down while rows exist.
  Items stars, breaches;
  if (const auto kind = Config::PetData::GetPetData(pet.ProtoId)) {
    const int64_t base = kind->pet_starup;
    // With base 1000, stage 2 and star 3 the walk starts at 1022 and goes down until an id has no
    // row.
    for (int64_t id = base + pet.StageLv * 10 + pet.StarLv - 1;; --id) {
      const auto row = Config::PetStarup::GetItem(id);
      if (!row) break;
      AddConsume(row->starup_consume, stars);
    }
    for (int64_t id = base + pet.StageLv - 1;; --id) {
      const auto row = Config::StarupBreach::GetItem(id);
      if (!row) break;
      AddConsume(row->breach_consume, breaches);
    }
  }
  // Scaling waits for the summed counts: five steps of one item at 0.5 give 2, while scaling each
  // step would give 0.
  ReSetItems(stars, rates->starRate);
  ReSetItems(breaches, rates->stageRate);
  Items result = gold;
  for (const Items* part : {&exp, &esoteric, &stars, &breaches, &practice}) AddItems(*part, result);
  return result;
}

// Each pet is truncated on its own before merging; null entries are skipped.
Items GetItemBases(const std::vector<const Model::Pet*>& pets) {
  Items all;
  for (const auto* pet : pets)
    if (pet) AddItems(GetItemBase(*pet), all);
  return all;
}

}  // namespace PetRebornEstimate
