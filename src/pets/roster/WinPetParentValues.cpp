// WinPetParent: the per-source breakdown of a pet's base properties.
#include <cmath>

#include "engine/ui/Text.h"
#include "model/Pet.h"
#include "pets/roster/WinPetParent.h"
#include "tables/PetEvoTables.h"
#include "tables/PetTables.h"
#include "ui/localization/Localization.h"

namespace {

using Model::Pet;
using Texts = std::array<std::string, 6>;

// The property type ids and practice groups in value order.
constexpr int32_t kTypeIds[6] = {1, 4, 12, 2, 5, 3};
// Value order is HP, special attack, attack speed, attack, special defence, defence, the order
// StarValues fills. The arrays run in parallel, so index 2 pairs property id 12 with practice
// group 4, and a reordering has to touch them together with kLabel.
constexpr int32_t kPracticeGroups[6] = {1, 5, 4, 2, 6, 3};
// Value order to label order: label i shows value kLabel[i].
constexpr int kLabel[6] = {0, 3, 5, 2, 1, 4};

std::string Percent(float value, bool plus) {
  return (plus ? "+" : "") + WinPetParent::ShortNumber(value) + "%";
}

// In value order: the third value, attack speed, is the one shown as a rate.
Texts Zeros() { return {"0", "0", "0%", "0", "0", "0"}; }
Texts All(const std::string& text) { return {text, text, text, text, text, text}; }

// A star row's six values through the pet's battle-value rules, bonded.
WinPetParent::Values StarValues(const Pet& pet, const Config::PetStarup* row, const WinPetParent::SaveBattlePetInfo& info) {
  // A missing row gives six zeros without going through the bond rules, so when the current star
  // has no row, the next star's gain is its full value.
  if (!row) return {};
  const auto& a = pet.BattleAttrs;
  const WinPetParent::Values base = {static_cast<float>(a.GetHP(row->hp)),     static_cast<float>(a.GetSpecAtt(row->att_2)),
                                     static_cast<float>(a.GetAttSpeed(row->att_speed)), static_cast<float>(a.GetAtt(row->att_1)),
                                     static_cast<float>(a.GetSpecDef(row->def_2)), static_cast<float>(a.GetDef(row->def_1))};
  return WinPetParent::GetPetPropertyValues(&pet, info, base);
}

// An awake row's amounts summed per property, in value order.
WinPetParent::Values AwakeValues(const Config::PetAwav* row) {
  WinPetParent::Values v{};
  if (!row) return v;
  for (const auto& entry : row->awav_value) {
    // Guard: an entry of fewer than 3 values would be read out of range.
    if (entry.size() < 3) continue;
    // entry[1] is the property id and entry[2] the amount: {0, 12, 30} adds 30 to v[2]. Entries
    // with the same id add up, and an id outside kTypeIds is left out.
    for (int i = 0; i < 6; ++i)
      if (entry[1] == kTypeIds[i]) v[static_cast<size_t>(i)] += static_cast<float>(entry[2]);
  }
  return v;
}

// Cuts toward zero, so 12.9 gives "12"; the FAMILY and EVOLVEMENT cases round with nearbyint
// instead.
std::string Whole(float value) { return std::to_string(static_cast<int64_t>(value)); }

}  // namespace

// Builds the six texts in value order; RefreshPropertyData reorders them for the labels.
// new_pet_proto_id is read in the two EVOLVEMENT cases alone. When the row for a next step is not
// found, the six texts are "max".
std::array<std::string, 6> WinPetParent::PropertyTexts(const Model::Pet* pet, Pet_Property_Type type,
                                                       const SaveBattlePetInfo& info, int32_t new_pet_proto_id) {
  if (!pet) return Zeros();
  const auto K = Config::PetData::GetPetData(pet->ProtoId);
  const int s = pet->StarLv, g = pet->StageLv;
  Texts out{};
  switch (type) {
    case Pet_Property_Type::FAMILY: {
      const Values P = GetPetPropertyValues(pet, info);
      // nearbyint under the default rounding mode takes halves to the even number: 2.5 shows as 2
      // and 3.5 as 4.
      for (int i = 0; i < 6; ++i)
        out[static_cast<size_t>(i)] = i == 2 ? Percent(GetHundredRatio(P[2]), false)
                                             : std::to_string(static_cast<int64_t>(std::nearbyint(P[static_cast<size_t>(i)])));
      return out;
    }
    case Pet_Property_Type::UPGRADE_STAR:
    case Pet_Property_Type::UPGRADE_STAR_ADD: {
      if (!K) return Zeros();
      // A stage spans ten ids, and id points at the next star while id - 1 is the current one.
      // With pet_starup 1000, stage 2 and star 3, id is 1023 and the current row 1022.
      const int64_t id = K->pet_starup + s + g * 10;
      const Values now = StarValues(*pet, Config::PetStarup::GetItem(id - 1).get(), info);
      if (type == Pet_Property_Type::UPGRADE_STAR) {
        for (int i = 0; i < 6; ++i)
          out[static_cast<size_t>(i)] = i == 2 ? Percent(GetHundredRatio(now[2]), false) : Whole(now[static_cast<size_t>(i)]);
        return out;
      }
      const auto nextRow = Config::PetStarup::GetItem(id);
      if (!nextRow) return All("max");
      const Values next = StarValues(*pet, nextRow.get(), info);
      for (int i = 0; i < 6; ++i) {
        // The subtraction comes before the cut: going from 10.25 to 12.0 gains 1.75, shown as
        // "+1".
        const float d = next[static_cast<size_t>(i)] - now[static_cast<size_t>(i)];
        out[static_cast<size_t>(i)] = i == 2 ? Percent(GetHundredRatio(d), true) : "+" + Whole(d);
      }
      return out;
    }
    case Pet_Property_Type::UPGRADE_STAR_BREACH_ADD: {
      // Breach rows are stepped by stage, not by star. An unknown kind takes the same "max" way
      // out as a missing row.
      const auto row = K ? Config::StarupBreach::GetItem(K->pet_starup + g) : nullptr;
      if (!row) return All("max");
      for (int i = 0; i < 6; ++i) out[static_cast<size_t>(i)] = "+" + row->GetStarupBreachPropertyValue(kTypeIds[i]);
      return out;
    }
    case Pet_Property_Type::AWAKE:
    case Pet_Property_Type::AWAKE_ADD: {
      // Guard: a kind without its two awakening values would be read out of range.
      if (!K || K->pet_awak.size() < 2) return Zeros();
      // As with stars, id is the next level's row and id - 1 the held one: pet_awak[0] of 500 at
      // level 4 compares row 503 with row 504.
      const int64_t id = K->pet_awak[0] + pet->AwakeLv;
      const Values now = AwakeValues(Config::PetAwav::GetItem(id - 1).get());
      if (type == Pet_Property_Type::AWAKE) {
        for (int i = 0; i < 6; ++i)
          out[static_cast<size_t>(i)] = i == 2 ? Percent(GetHundredRatio(now[2]), false) : Whole(now[static_cast<size_t>(i)]);
        return out;
      }
      const auto nextRow = Config::PetAwav::GetItem(id);
      if (!nextRow) return All("max");
      const Values next = AwakeValues(nextRow.get());
      for (int i = 0; i < 6; ++i) {
        const float d = next[static_cast<size_t>(i)] - now[static_cast<size_t>(i)];
        if (d == 0) continue;  // nothing gained: an empty text
        out[static_cast<size_t>(i)] = i == 2 ? Percent(GetHundredRatio(d), true) : "+" + Whole(d);
      }
      return out;
    }
    case Pet_Property_Type::EVOLVEMENT:
    case Pet_Property_Type::EVOLVEMENT_ADD: {
      if (!K || K->pet_evo1.empty()) return Zeros();
      const auto T = Config::PetData::GetPetData(new_pet_proto_id);
      if (!T) return Zeros();
      const Values P = GetPetPropertyValues(pet, info);
      const auto& a = pet->BattleAttrs;
      const double L1 = pet->Lv - 1;
      // Target value minus current value at the pet's level, scaled by the pet's own rate. Growth
      // counts from level 1. At level 11 with bases 120 and 100, growths 12 and 10 and rate 1:
      // 12*10 + 120 - 100 - 10*10 = 40.
      auto delta = [&](double tb, double tg, double kb, double kg, double rate) {
        return (tg * L1 + tb - kb - kg * L1) * rate;
      };
      const double d[6] = {delta(T->hp, T->Grow_hp, K->hp, K->Grow_hp, a.finalHpPer),
                           delta(T->att_2, T->Grow_att_2, K->att_2, K->Grow_att_2, a.finalSpecAttPer), 0,
                           delta(T->att_1, T->Grow_att_1, K->att_1, K->Grow_att_1, a.finalAttPer),
                           delta(T->def_2, T->Grow_def_2, K->def_2, K->Grow_def_2, a.finalSpecDefPer),
                           delta(T->def_1, T->Grow_def_1, K->def_1, K->Grow_def_1, a.finalDefPer)};
      const bool add = type == Pet_Property_Type::EVOLVEMENT_ADD;
      for (int i = 0; i < 6; ++i) {
        // Speed is left out of this loop: it has no growth or rate in d and gets its text
        // separately below.
        if (i == 2) continue;
        const double shown = add ? d[i] : P[static_cast<size_t>(i)] + d[i];
        out[static_cast<size_t>(i)] = (add ? "+" : "") + std::to_string(static_cast<int64_t>(std::nearbyint(shown)));
      }
      out[2] = Percent(GetHundredRatio(P[2] + static_cast<float>(T->run_speed - K->run_speed)), add);
      // A target equal to the pet's own kind drops the texts built above, in both EVOLVEMENT
      // types.
      if (new_pet_proto_id == pet->ProtoId) return All("max");
      return out;
    }
    case Pet_Property_Type::AWAKE_PRACTICE_FAMILY_MAIN_ADD:
      for (int i = 0; i < 6; ++i) out[static_cast<size_t>(i)] = pet->practiceData.GetPetPracticePopPropertyValue(kPracticeGroups[i]);
      return out;
    default: return Zeros();
  }
}

void WinPetParent::RefreshPropertyData(const Model::Pet* pet, const std::array<engine::SceneObject*, 6>& data_texts,
                                       Pet_Property_Type type, const SaveBattlePetInfo& info, int32_t new_pet_proto_id) {
  const Texts texts = PropertyTexts(pet, type, info, new_pet_proto_id);
  // Label 1, for example, takes texts[3], the attack value. A slot with a null object or no Text
  // component is passed over and the others are still written.
  for (int label = 0; label < 6; ++label) {
    engine::SceneObject* object = data_texts[static_cast<size_t>(label)];
    if (auto* text = object ? object->GetComponent<engine::Text>() : nullptr)
      text->SetText(texts[static_cast<size_t>(kLabel[label])]);
  }
}
