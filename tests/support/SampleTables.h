#pragma once
// The sample package's table rows, read straight from content/bundles/json
// for fixtures that set tables up before the role enters. A test binary
// that includes this defines MIRVALE_SOURCE_DIR.

#include <fstream>
#include <sstream>
#include <string>

#include "tables/EquipTables.h"
#include "tables/JsonLoader.h"

namespace engine::testing {

template <class T>
Config::Rows<T> SampleRows(const std::string& asset) {
  std::ifstream in(std::string(MIRVALE_SOURCE_DIR) + "/content/bundles/json/" + asset + ".json");
  std::stringstream text;
  text << in.rdbuf();
  return Shared::JsonLoader::FromJson<T>(text.str());
}

// The pet equipment's five tables.
inline void LoadSampleEquipTables() {
  auto base = SampleRows<Config::EquipBaseData>("Equip_base");
  Config::EquipBaseData::InitConfigs(base);
  auto levels = SampleRows<Config::EquipLevelData>("Equip_level");
  Config::EquipLevelData::InitConfigs(levels);
  auto properties = SampleRows<Config::EquipPropertyData>("Equip_property");
  Config::EquipPropertyData::InitConfigs(properties);
  auto skills = SampleRows<Config::EquipSkillData>("Equip_skill");
  Config::EquipSkillData::InitConfigs(skills);
  auto strong = SampleRows<Config::EquipStrongData>("Equip_strong");
  Config::EquipStrongData::InitConfigs(strong);
}

// Empties the five again.
inline void ClearEquipTables() {
  Config::Rows<Config::EquipBaseData> base;
  Config::EquipBaseData::InitConfigs(base);
  Config::Rows<Config::EquipLevelData> levels;
  Config::EquipLevelData::InitConfigs(levels);
  Config::Rows<Config::EquipPropertyData> properties;
  Config::EquipPropertyData::InitConfigs(properties);
  Config::Rows<Config::EquipSkillData> skills;
  Config::EquipSkillData::InitConfigs(skills);
  Config::Rows<Config::EquipStrongData> strong;
  Config::EquipStrongData::InitConfigs(strong);
}

}  // namespace engine::testing
