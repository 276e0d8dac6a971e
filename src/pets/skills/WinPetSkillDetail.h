#pragma once
// WinPetSkillDetail: one skill's numbers and description, for a pet's skill
// (mode Pet_Skill: [Pet_Skill, the Model::Pet::PetSkill*]) or for the skill
// of an equipment at a level (mode Pet_Equip: [Pet_Equip, the
// Config::Ptr<Config::SkillInfoItem> row, the level as int32_t]; no level
// line). Parameters that grow
// with the level are multiplied by it. A click anywhere closes it.
//
// Threads: main thread only.

#include <any>
#include <cstdint>
#include <memory>
#include <string>

#include "ui/windows/MainWin.h"

namespace Config {
struct SkillInfoItem;
}

class WinPetSkillDetail : public MainWin {
 public:
  enum class MenuType : int32_t { Pet_Skill = 0, Pet_Equip = 1 };

  WinPetSkillDetail() = default;
  WinPetSkillDetail(const WinPetSkillDetail& other) : MainWin(other) {}

  MenuType menuType = MenuType::Pet_Skill;
  std::string petSkillId;  // mode Pet_Skill
  int32_t petSkillLv = 0;
  std::shared_ptr<const Config::SkillInfoItem> skillInfoItem;  // mode Pet_Equip
  int32_t lv = 0;

  void OnInit(std::any param) override;
  // The description of `row` at level `level`.
  static std::string Description(const Config::SkillInfoItem& row, int32_t level);

 protected:
  void Start() override;
};
