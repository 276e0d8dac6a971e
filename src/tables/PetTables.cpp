/*
 * Keeps the pet configuration tables in static containers and answers lookups on them. A table's
 * InitConfigs is handed the loaded rows, empties its main dictionary or list and files the rows
 * again, so the getters find nothing until it has run. Some tables also derive data during that
 * pass: pets are indexed by model and stage, limit rows get parsed conditions, and type rows are
 * spread into factor tables by attacker and defender. Several indexes can hold the same row.
 */
#include "tables/PetTables.h"

#include <algorithm>
#include <stdexcept>

#include "qz/Format.h"
#include "tables/ConstantTables.h"
#include "tables/Localize.h"

namespace Config {

OrderedDict<PetData::Key, Ptr<PetData>> PetData::PetDataConfigDic{"PetData"};

OrderedDict<int64_t, Ptr<PetData>> PetData::PetDataConfigDic_1;
OrderedDict<int32_t, Rows<PetData>> PetData::PetDataJHGroup;

Ptr<PetData> PetData::GetPetData(Key id) { return PetDataConfigDic.Get(id); }
Ptr<PetData> PetData::GetPetDataByPetModel(int64_t model) { return PetDataConfigDic_1.Get(model); }
const Rows<PetData>* PetData::GetPetDatasByEvoGroup(int32_t stage) { return PetDataJHGroup.Find(stage); }

std::string PetData::GetPetTeam_role(int64_t roleIndex) {
  auto constants = GameConstant::GetItemDefault();
  // Guard: an index outside the role texts gives no text.
  if (!constants || roleIndex < 0 || static_cast<uint64_t>(roleIndex) >= constants->team_role.size()) return {};
  return constants->team_role[static_cast<size_t>(roleIndex)];
}

bool PetData::CheckSuperSkill(const PetData& row, const std::string& skillId) {
  return std::find(row.super_skill.begin(), row.super_skill.end(), skillId) != row.super_skill.end();
}

// Scales the pet's growth values by the largest found among the pets of its stage. With a Grow_hp
// of 80 in a stage whose largest is 100, slot 0 becomes 0.8.
std::vector<float> PetData::GetPetRadarChart(int64_t id) {
  std::vector<float> chart(6, 0.0f);
  auto row = GetPetData(id);
  if (!row) return chart;
  float maxHp = 0, maxAtt1 = 0, maxDef1 = 0, maxAtt2 = 0, maxDef2 = 0;
  auto consider = [&](const PetData& r) {
    maxHp = std::max(maxHp, static_cast<float>(r.Grow_hp));
    maxAtt1 = std::max(maxAtt1, static_cast<float>(r.Grow_att_1));
    maxDef1 = std::max(maxDef1, static_cast<float>(r.Grow_def_1));
    maxAtt2 = std::max(maxAtt2, static_cast<float>(r.Grow_att_2));
    maxDef2 = std::max(maxDef2, static_cast<float>(r.Grow_def_2));
  };
  // The pet itself is counted before the stage list, so the maxima cover it even when no list is
  // found, and no growth ratio can exceed 1.
  consider(*row);
  if (const auto* stage = GetPetDatasByEvoGroup(row->pet_stage)) {
    for (const auto& r : *stage) consider(*r);
  }
  // The value is narrowed to float just as the maxima were, so the pet holding the largest value
  // gets exactly 1. The zero test avoids a division by zero.
  auto ratio = [](double value, float largest) { return largest == 0 ? 0.0f : static_cast<float>(value) / largest; };
  chart[0] = ratio(row->Grow_hp, maxHp);
  chart[1] = ratio(row->Grow_att_2, maxAtt2);
  chart[2] = ratio(row->Grow_def_2, maxDef2);
  // Attack speed is divided by a fixed 6000 and not by a stage maximum: 3000 gives 0.5, and 9000
  // gives 1.5 because nothing caps it.
  chart[3] = static_cast<float>(row->att_speed) / 6000.0f;
  chart[4] = ratio(row->Grow_def_1, maxDef1);
  chart[5] = ratio(row->Grow_att_1, maxAtt1);
  return chart;
}

// Quality 0 has no border. Other numbers go into the name unchecked, so 3 gives "p_3".
std::string PetData::GetQualityBorderNameInAssetBundle(int32_t quality) {
  return quality == 0 ? std::string() : "p_" + std::to_string(quality);
}

// The two ends trade places, 1 giving "p_rank_7" and 7 giving "p_rank_1", while 2 to 6 keep their
// own number. Other qualities give an empty name.
std::string PetData::GetQualityTeamNameInAssetBundle(int32_t quality) {
  if (quality == 1) return "p_rank_7";
  if (quality == 7) return "p_rank_1";
  if (quality >= 2 && quality <= 6) return "p_rank_" + std::to_string(quality);
  return {};
}

std::string PetData::GetPropertyBorderNameInAssetBundle(int32_t type) {
  return type >= 1 && type <= 18 ? "S_P_" + std::to_string(type) : std::string();
}

void PetData::InitConfigs(Rows<PetData>& rows) {
  PetDataConfigDic.Clear();
  PetDataConfigDic_1.Clear();
  // The stage lists are appended to below, so without this a second load would list the pets of a
  // stage twice.
  PetDataJHGroup.Clear();
  LocalizeRows(rows, &PetData::pet_name, &PetData::illus_desc);
  for (auto& row : rows) {
    PetDataConfigDic.Set(row->pet_id, row);
    PetDataConfigDic_1.Set(row->pet_model, row);
    PetDataJHGroup[row->pet_stage].push_back(row);
  }
}

OrderedDict<PetLvl::Key, Ptr<PetLvl>> PetLvl::PetLvlConfigDic{"PetLvl"};

Ptr<PetLvl> PetLvl::GetItem(Key id) { return PetLvlConfigDic.Get(id); }

void PetLvl::InitConfigs(Rows<PetLvl>& rows) {
  PetLvlConfigDic.Clear();
  for (auto& row : rows) {
    PetLvlConfigDic.Set(row->lvl_id, row);
  }
}

OrderedDict<PetConsume::Key, Ptr<PetConsume>> PetConsume::PetConsumeConfigDic{"PetConsume"};

Ptr<PetConsume> PetConsume::GetItem(Key id) { return PetConsumeConfigDic.Get(id); }

void PetConsume::InitConfigs(Rows<PetConsume>& rows) {
  PetConsumeConfigDic.Clear();
  LocalizeRows(rows, &PetConsume::desc);
  for (auto& row : rows) {
    PetConsumeConfigDic.Set(row->consume_id, row);
  }
}

Rows<PetPackageConstant> PetPackageConstant::PetPackageConstantConfigList;

// The table is never loaded, so its list is empty: none then, where reading
// the first of no rows would end the run.
Ptr<PetPackageConstant> PetPackageConstant::GetDefaultItem() {
  return PetPackageConstantConfigList.empty() ? nullptr : PetPackageConstantConfigList.front();
}

void PetPackageConstant::InitConfigs(Rows<PetPackageConstant>& rows) {
  PetPackageConstantConfigList.clear();
  for (auto& row : rows) {
    PetPackageConstantConfigList.push_back(row);
  }
}

OrderedDict<PetLimit::Key, Ptr<PetLimit>> PetLimit::PetLimitConfigDic{"PetLimit"};

Ptr<PetLimit> PetLimit::GetItem(Key id) { return PetLimitConfigDic.Get(id); }

void PetLimit::InitConfigs(Rows<PetLimit>& rows) {
  PetLimitConfigDic.Clear();
  for (auto& row : rows) {
    // ConditionList is built here from limit_condit, not read from the asset. Emptying it first
    // keeps a second pass over the same row from adding its conditions again.
    row->ConditionList.clear();
    for (const auto& condit : row->limit_condit) {
      if (condit.empty()) continue;  // no type to read
      PetLimitCondition condition;
      // The first number is the type and the rest are its parameters: {1, 30} becomes type 1 with
      // {30}, and {4} becomes type 4 with no parameters. Both reads need the entry to be
      // non-empty.
      condition.conditionType = condit[0];
      condition.conditioParams.Assign(std::vector<int32_t>(condit.begin() + 1, condit.end()));
      row->ConditionList.push_back(std::move(condition));
    }
    PetLimitConfigDic.Set(row->limit_id, row);
  }
}

std::string PetLimit::GetLimitTips(int32_t id) {
  auto row = GetItem(id);
  return row ? row->limit_tips : std::string("无条件解锁");
}

OrderedDict<PetDepa::Key, Ptr<PetDepa>> PetDepa::PetDepaConfigDic{"PetDepa"};

std::vector<std::vector<float>> PetDepa::ConfigArray;
std::map<int32_t, OrderedDict<std::string, float>> PetDepa::RestrainDepaDic;

Ptr<PetDepa> PetDepa::GetItem(Key id) { return PetDepaConfigDic.Get(id); }

float PetDepa::Factor(int32_t defender) const {
  // Member pointers let a type number pick its column. The order must follow the column numbers,
  // as defender 1 reads slot 0, which is depa_1.
  static constexpr float PetDepa::*kFactors[18] = {
      &PetDepa::depa_1,  &PetDepa::depa_2,  &PetDepa::depa_3,  &PetDepa::depa_4,  &PetDepa::depa_5,
      &PetDepa::depa_6,  &PetDepa::depa_7,  &PetDepa::depa_8,  &PetDepa::depa_9,  &PetDepa::depa_10,
      &PetDepa::depa_11, &PetDepa::depa_12, &PetDepa::depa_13, &PetDepa::depa_14, &PetDepa::depa_15,
      &PetDepa::depa_16, &PetDepa::depa_17, &PetDepa::depa_18};
  return defender >= 1 && defender <= 18 ? this->*kFactors[defender - 1] : 0.0f;
}

std::string PetDepa::GetPetDepaName(int64_t type) {
  // The text id is the base number plus the type, with a minus sign in front: type 1 asks for
  // "-1001438" and type 18 for "-1001455". Any other type falls back to the base id itself.
  if (type >= 1 && type <= 18) return LocalizeText("-" + std::to_string(1001437 + type));
  return LocalizeText("-1001437");
}

std::string PetDepa::GetPetDepaEnglishName(int64_t type) {
  // Position decides the meaning here: type n reads slot n - 1, so type 10 is "Fire". Reordering
  // the names would shift them against the type numbers.
  static const char* const kNames[18] = {"Common", "Fight", "Fly",   "Gas",        "Ground", "Stone",
                                         "Chong",  "Youling", "Gang", "Fire",      "Water",  "Grass",
                                         "Dian",   "SuperPower", "Ice", "Dragon",  "Devil",  "YaoJing"};
  return type >= 1 && type <= 18 ? kNames[type - 1] : "";
}

engine::Color32 PetDepa::GetPetDepaColor(int64_t type) {
  // There are 17 entries for types 1 to 17. Type 18 has none and shares the fallback colour with
  // numbers outside the range.
  static constexpr engine::Color32 kColors[17] = {
      {215, 216, 200, 255}, {187, 87, 71, 255},   {38, 72, 248, 255},   {169, 87, 153, 255}, {219, 193, 116, 255},
      {187, 169, 107, 255}, {168, 182, 35, 255},  {102, 102, 192, 255}, {171, 170, 186, 255}, {255, 20, 9, 255},
      {7, 82, 250, 255},    {50, 150, 24, 255},   {246, 203, 72, 255},  {255, 89, 158, 255},  {144, 215, 243, 255},
      {118, 101, 242, 255}, {117, 84, 69, 255}};
  return type >= 1 && type <= 17 ? kColors[type - 1] : engine::Color32{250, 165, 246, 255};
}

void PetDepa::AddRestrainDepaDate(int32_t typeIndex, const std::string& name, float factor) {
  // Indexing the map creates the dictionary of a type index on its first use.
  RestrainDepaDic[typeIndex].Set(name, factor);
}

void PetDepa::GetRestrainDepaDateByDepaIndex(int32_t typeIndex, OrderedDict<std::string, float>& out) {
  out.Clear();
  // Uses find because indexing would add an empty entry for an unknown type index.
  auto it = RestrainDepaDic.find(typeIndex);
  if (it == RestrainDepaDic.end()) return;
  for (const auto& [name, factor] : it->second) out.Set(name, factor);
}

void PetDepa::InitConfigs(Rows<PetDepa>& rows) {
  // The attack factors by name are only written over: a reload keeps the
  // names it does not bring again.
  PetDepaConfigDic.Clear();
  ConfigArray.assign(rows.size(), {});
  for (auto& row : rows) {
    PetDepaConfigDic.Set(row->depa_id, row);
    // Widened before the subtraction so that the smallest 32-bit id cannot overflow. Ids count
    // from 1, and only those up to the row count have a slot: among three rows, id 20 is left out
    // of ConfigArray but stays in the dictionary.
    const int64_t slot = int64_t{row->depa_id} - 1;
    if (slot >= 0 && static_cast<uint64_t>(slot) < ConfigArray.size()) {
      auto& factors = ConfigArray[static_cast<size_t>(slot)];
      factors.resize(18);
      for (int32_t d = 1; d <= 18; ++d) factors[d - 1] = row->Factor(d);
    }
  }
  // Only 18 defender types carry a factor, however many rows the table has.
  const auto types = std::min<size_t>(PetDepaConfigDic.Count(), 18);
  // The stored index counts from 0 while Factor counts from 1, hence the + 1: index 0 holds the
  // depa_1 values of all attackers. With five rows only indexes 0 to 4 are written.
  for (size_t k = 0; k < types; ++k) {
    for (const auto& [id, row] : PetDepaConfigDic) {
      AddRestrainDepaDate(static_cast<int32_t>(k), row->skill_depa, row->Factor(static_cast<int32_t>(k) + 1));
    }
  }
}

Rows<PetRebornConst> PetRebornConst::PetRebornConstConfigList;

Ptr<PetRebornConst> PetRebornConst::GetDefaultItem() {
  return PetRebornConstConfigList.empty() ? nullptr : PetRebornConstConfigList.front();
}

void PetRebornConst::InitConfigs(Rows<PetRebornConst>& rows) {
  // GetDefaultItem returns the front row, so old rows left here would keep hiding the newly loaded
  // one.
  PetRebornConstConfigList.clear();
  for (auto& row : rows) {
    PetRebornConstConfigList.push_back(row);
  }
}

}  // namespace Config
