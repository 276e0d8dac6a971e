/*
 * Binds two names to their window classes, so that components can be created from those strings.
 */
#include "ui/rules/RegisterRuleWindows.h"

#include "engine/core/ComponentRegistry.h"
#include "ui/rules/WinOnlineRuleTip.h"
#include "ui/rules/WinRuleDic.h"

void RegisterRuleWindows() {
  engine::ComponentRegistry::Register<WinRuleDic>("WinRuleDic");
  engine::ComponentRegistry::Register<WinOnlineRuleTip>("WinOnlineRuleTip");
}
