#pragma once
// What the HUD's tests and its benchmark read as the sample package does:
// its Chinese texts, so that formatted texts read as a player sees them,
// and its level rows 1 to 30 (level n needs 100 n experience).

#include <cstdint>
#include <memory>

#include "tables/ConstantTables.h"
#include "tables/LocalizationData.h"

namespace hudtest {

inline void LoadSampleTextsAndLevels() {
  LocalizationData::LoadData("local_zhs");
  for (int32_t lv = 1; lv <= 30; ++lv) {
    auto row = std::make_shared<Config::PlayerLv>();
    row->lvl_id = lv;
    row->lvl_exp = 100 * lv;
    Config::PlayerLv::PlayerLvConfigDic.Set(lv, row);
  }
}

}  // namespace hudtest
