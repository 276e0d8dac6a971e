/*
 * Makes the HUD's plug windows creatable by name and sets up the services that go with them.
 * Register runs straight through: window classes go into the component registry, the quick-use and
 * reward-tip hooks are installed along the way, and the role resets and the two network
 * controllers follow. It creates no window itself, so a class left out here could not be found by
 * its name later.
 */
#include "home/HudPlugs.h"

#include "engine/core/ComponentRegistry.h"
#include "home/ControlTipGetNewRewardData.h"
#include "home/HomeActivities.h"
#include "home/WinApplyChat.h"
#include "home/ShowGetItem.h"
#include "home/WinCurrency.h"
#include "home/WinDeviceInfo.h"
#include "home/WinHomeActivityNotice.h"
#include "home/WinHomeUseItem.h"
#include "home/WinRoleAction.h"
#include "home/WinUnlockFunction.h"
#include "home/WinUpdateGrade.h"
#include "home/WinWorldGrade.h"
#include "net/RoleReset.h"
#include "protocol/activity/NDCActivity.h"
#include "protocol/family/NDCFamily.h"

namespace HudPlugs {

void Register() {
  // The string is the key a window is looked up by, so it must match the name used by whoever
  // creates it. Where a class has kClassName, that constant keeps the two in step.
  engine::ComponentRegistry::Register<WinCurrency>("WinCurrency");
  ShowGetItem::Register();
  engine::ComponentRegistry::Register<WinDeviceInfo>("WinDeviceInfo");
  engine::ComponentRegistry::Register<WinUnlockFunction>("WinUnlockFunction");
  engine::ComponentRegistry::Register<WinRoleAction>("WinRoleAction");
  engine::ComponentRegistry::Register<WinSetPanel>("WinSetPanel");
  engine::ComponentRegistry::Register<WinHomeUseItem>("WinHomeUseItem");
  engine::ComponentRegistry::Register<WinHomeActivityNotice>(WinHomeActivityNotice::kClassName);
  WinHomeUseItem::InstallHooks();
  engine::ComponentRegistry::Register<WinApplyChat>("WinApplyChat");
  engine::ComponentRegistry::Register<WinWorldGradeNotice>(WinWorldGradeNotice::kClassName);
  engine::ComponentRegistry::Register<WinWorldGradeTip>(WinWorldGradeTip::kClassName);
  engine::ComponentRegistry::Register<WinUpdateGrade>(WinUpdateGrade::kClassName);
  ControlTipGetNewRewardData::Install();
  // The reward tips still queued and the family battle's start prompt
  // (shown once) are the role's.
  RoleReset::Add("ControlTipGetNewRewardData", RoleReset::Scope::Role, &ControlTipGetNewRewardData::Reset);
  // The flag is static and outlives a role, so it is raised again for the next one.
  RoleReset::Add("HomeActivities.guildStartIsShow", RoleReset::Scope::Role,
                 [] { HomeActivities::guildStartIsShow = true; });
  // The family controller the HUD's family button asks.
  NDCFamily::Register();
  // The activity controller the HUD's entries read, until its family's own.
  NDCActivity::Register();
}

}  // namespace HudPlugs
