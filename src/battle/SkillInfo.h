#pragma once
// SkillInfo: the battle window's record of one skill slot, filled from the
// server's skill record (the owning unit and player, the level, the share
// and combo flags) with the skill's table row, and stamped with the battle
// time it was filled at.
//
// Threads: main thread only.

#include <cstdint>
#include <string>

#include "tables/Rows.h"
#include "tables/SkillTables.h"

namespace Pb {
class Fight_SkillInfo;
}

class SkillInfo {
 public:
  SkillInfo() = default;
  SkillInfo(const Pb::Fight_SkillInfo& info, int64_t now) { UpdateSkillInfo(info, now); }

  std::string skillid;
  int64_t uintid = 0;
  int64_t userid = 0;
  int64_t initTime = 0;
  int32_t level = 0;
  bool isShare = false;
  bool iscombo = false;
  // The row of skillid, or none.
  Config::Ptr<Config::SkillInfoItem> item;

  // `now` is the battle time (ms).
  void UpdateSkillInfo(const Pb::Fight_SkillInfo& info, int64_t now);
};
