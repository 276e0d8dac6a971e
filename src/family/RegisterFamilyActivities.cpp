#include "family/RegisterFamilyActivities.h"

#include "family/WinBattleMap.h"

namespace FamilyActivityWindows {

void Register() { WinBattleMap::Register(); }

}  // namespace FamilyActivityWindows
