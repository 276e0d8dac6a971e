#include "family/RegisterFamily.h"

#include "engine/core/ComponentRegistry.h"
#include "family/FamilyDialogs.h"
#include "family/RegisterFamilyActivities.h"
#include "family/WinFamilyTip.h"
#include "family/WinGuildCreate.h"
#include "family/WinGuildJoin.h"
#include "family/WinGuildMain.h"
#include "family/WinGuildPlayerInfo.h"
#include "protocol/family/NDCFamily.h"

namespace FamilyWindows {

void Register() {
  NDCFamily::Register();
  WinGuildJoin::Register();
  WinGuildCreate::Register();
  engine::ComponentRegistry::Register<WinFamilyTip>(WinFamilyTip::kClassName);
  WinGuildMain::Register();
  FamilyDialogs::Register();
  engine::ComponentRegistry::Register<WinGuildPlayerInfo>(WinGuildPlayerInfo::kClassName);
  // The activities' and the family battle's windows.
  FamilyActivityWindows::Register();
}

}  // namespace FamilyWindows
