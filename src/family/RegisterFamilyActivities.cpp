#include "family/RegisterFamilyActivities.h"

#include "family/WinBattleMap.h"
#include "family/WinFamilyBattleResult.h"
#include "family/WinGuildBattle.h"

namespace FamilyActivityWindows {

void Register() {
  WinBattleMap::Register();
  WinGuildBattle::Register();
  WinFamilyBattleResult::Register();
}

}  // namespace FamilyActivityWindows
