/*
 * Works out the items a pet's growth is worth, one group per kind of growth. Each group is built
 * and scaled by its own rate before the groups are merged, since one merged list could no longer
 * be scaled by different rates. Experience, practice and skill gold are scaled as amounts, the
 * other groups as item lists through ReSetItems.
 */
#include "shop/exchange/ExchangeGrowth.h"

#include <cmath>

#include "model/Pet.h"
#include "qz/Logger.h"
#include "tables/ItemTables.h"
#include "tables/PetEvoTables.h"
#include "tables/PetTables.h"
#include "tables/SkillTables.h"

namespace ExchangeGrowth {

namespace {

using PetRebornEstimate::AddItem;
using PetRebornEstimate::Items;
constexpr int32_t kGiveBackKind = 4;
constexpr int32_t kGoldItem = 1;

int64_t TruncatedAmount(double value) { return static_cast<int64_t>(std::trunc(value)); }

// Greedy: each step takes the first item in list order whose worth fits the amount left, so the
// order of the list decides the result. With worths 100 and 10, an amount of 125 gives one 100 and
// two 10s, and the last 5 are dropped.
void TurnIntoItems(int64_t amount, const Config::Rows<Config::PropData>& list, Items& into) {
  for (int step = 0;; ++step) {
    if (step >= kMaxSteps) {
      Qz::Logger::LogErrorFormat("ExchangeGrowth: stopped after {0} items with {1} left", kMaxSteps, amount);
      return;
    }
    const Config::PropData* fit = nullptr;
    for (const auto& item : list) {
      if (!item || item->prop_use.empty()) continue;
      const int64_t worth = item->prop_use[0];
      // A worth of 0 would never lower the amount and a negative one would raise it, so neither
      // may be chosen.
      if (worth > 0 && worth <= amount) {
        fit = item.get();
        break;
      }
    }
    if (!fit) return;
    AddItem(kGiveBackKind, fit->prop_id, 1, into, false);
    amount -= fit->prop_use[0];
  }
}

void AddTriples(const Config::Array<Config::Array<int32_t>>& triples, Items& list) {
  // The first number of a triple is not used; the second is the item id and the third the count.
  // Shorter entries are skipped.
  for (const auto& t : triples)
    if (t.size() >= 3) AddItem(kGiveBackKind, t[1], t[2], list, false);
}

}  // namespace

Items GetItemBase(const Model::Pet& pet) {
  const auto rates = Config::PetRebornConst::GetDefaultItem();
  // Without the rates row the result is empty, and HasGrowth then answers false.
  if (!rates) return {};
  Items exp;
  const auto level = Config::PetLvl::GetItem(pet.Lv);
  // The level row's total is added to the pet's current experience before the rate is applied; a
  // missing level row adds 0.
  TurnIntoItems(TruncatedAmount((static_cast<double>(pet.Exp) + (level ? level->pet_allexp : 0)) * rates->expRate),
                Config::PropData::PetExpItemList, exp);
  Items skills;
  int64_t spent = 0;
  for (const auto& [id, skill] : pet.Skills)
    if (skill)
      if (const auto row = Config::SkillLvl::GetItem(skill->Lv)) spent += row->skillall_gold;
  AddItem(kGiveBackKind, kGoldItem, TruncatedAmount(static_cast<double>(spent) * rates->skillExpRate), skills, false);
  Items practice;
  TurnIntoItems(TruncatedAmount(static_cast<double>(pet.practiceData.point) * rates->practiceRate),
                Config::PropData::PetXXKLItemList, practice);
  Items secret;
  for (int32_t id : pet.McSkills)
    if (const auto row = Config::EsotericSkill::GetItem(id)) AddItem(kGiveBackKind, row->prop_id, 1, secret, false);
  PetRebornEstimate::ReSetItems(secret, rates->secretSkillRate);
  Items stars, breaches;
  if (const auto kind = Config::PetData::GetPetData(pet.ProtoId)) {
    const int64_t p = kind->pet_starup;
    // Walks down from the pet's current star row until an id has no row. With p 1000, StageLv 2
    // and StarLv 3 it starts at 1022. Only a gap in the ids ends the walk, so the table needs one
    // below each pet's first row.
    for (int64_t id = pet.StageLv * 10 + p + pet.StarLv - 1;; --id) {
      const auto row = Config::PetStarup::GetItem(id);
      if (!row) break;
      AddTriples(row->starup_consume, stars);
    }
    // The same walk over the breaches: p 1000 and StageLv 2 read 1001, then 1000, and stop if 999
    // has no row.
    for (int64_t id = p + pet.StageLv - 1;; --id) {
      const auto row = Config::StarupBreach::GetItem(id);
      if (!row) break;
      AddTriples(row->breach_consume, breaches);
    }
  }
  PetRebornEstimate::ReSetItems(stars, rates->starRate);
  PetRebornEstimate::ReSetItems(breaches, rates->stageRate);
  Items result = skills;
  for (const Items* part : {&exp, &secret, &stars, &breaches, &practice}) PetRebornEstimate::AddItems(*part, result);
  return result;
}

}  // namespace ExchangeGrowth
