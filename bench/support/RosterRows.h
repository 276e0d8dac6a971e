#pragma once
// The table rows that the roster of fixtures::LargePlayerRecord names: its
// 50 pet kinds (1000 to 1049) with their star-up rows, its four skills (s0
// to s3) with their unlock condition, the skill levels, and the rows of the
// pets' zero values (quality, extra slots, super skills, lit awakenings).
// Header only.

#include <memory>
#include <string>
#include <vector>

#include "tables/PetEvoTables.h"
#include "tables/PetIndiviTables.h"
#include "tables/PetTables.h"
#include "tables/SkillTables.h"

namespace bench {

inline void RosterRows() {
  constexpr int32_t kStarUp = 10000;
  for (int64_t id = 1000; id < 1050; ++id) {
    auto pet = std::make_shared<Config::PetData>();
    pet->pet_id = id;
    pet->pet_model = static_cast<int32_t>(id);
    pet->pet_starup = kStarUp;
    Config::PetData::PetDataConfigDic.Set(id, pet);
  }
  for (int32_t star = 0; star < 100; ++star) {
    auto row = std::make_shared<Config::PetStarup>();
    row->starup_id = kStarUp + star;
    Config::PetStarup::PetStarupConfigDic.Set(row->starup_id, row);
  }
  auto character = std::make_shared<Config::PetCharacterQuality>();
  Config::PetCharacterQuality::PetCharacterQualityConfigDic.Set(0, character);
  auto characteristic = std::make_shared<Config::PetCharacteristicQuality>();
  Config::PetCharacteristicQuality::PetCharacteristicQualityConfigDic.Set(0, characteristic);
  auto slots = std::make_shared<Config::EsotericBornPos>();
  Config::EsotericBornPos::EsotericBornPosConfigDic.Set(0, slots);
  auto super = std::make_shared<Config::SuperSkill>();
  Config::SuperSkill::SuperSkillConfigDic.Set(0, super);
  auto lit = std::make_shared<Config::AwakeLight>();
  Config::AwakeLight::AwakeLightConfigDic.Set(0, lit);
  // The skills open from pet level 1.
  auto limit = std::make_shared<Config::PetLimit>();
  limit->limit_id = 1;
  limit->limit_type = 1;
  Config::PetLimit::PetLimitCondition level;
  level.conditionType = 1;
  level.conditioParams.Assign(std::vector<int32_t>{1});
  limit->ConditionList.push_back(level);
  Config::PetLimit::PetLimitConfigDic.Set(limit->limit_id, limit);
  for (int s = 0; s < 4; ++s) {
    auto skill = std::make_shared<Config::SkillInfoItem>();
    skill->id = "s" + std::to_string(s);
    skill->skill_type = 1;
    skill->skill_limit = limit->limit_id;
    Config::SkillInfoItem::SkillConfigDic.Set(skill->id, skill);
  }
  for (int64_t lv = 1; lv <= 100; ++lv) {
    auto level = std::make_shared<Config::SkillLvl>();
    level->skill_id = lv;
    level->skill_gold = static_cast<int32_t>(100 * lv);
    Config::SkillLvl::SkillLvlConfigDic.Set(lv, level);
  }
}

}  // namespace bench
