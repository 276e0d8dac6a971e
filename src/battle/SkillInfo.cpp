/*
 * Fills or refills one skill slot, overwriting every field, with skillid set before the row lookup
 * that reads it.
 */
#include "battle/SkillInfo.h"

#include "protocol/battle/battle_records.pb.h"

void SkillInfo::UpdateSkillInfo(const Pb::Fight_SkillInfo& info, int64_t now) {
  skillid = info.skillid();
  uintid = info.unitid();
  level = info.level();
  initTime = now;
  item = Config::SkillInfoItem::GetItem(skillid);
  isShare = info.isshare();
  userid = info.userid();
  iscombo = info.iscombo();
}
