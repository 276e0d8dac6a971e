/*
 * Fills the component registry so that a player panel can be built from its class name: four
 * classes run their own Register, the other four are entered here under their kClassName, and all
 * of it must come before the first lookup by name.
 */
#include "home/HomePanels.h"

#include "engine/core/ComponentRegistry.h"
#include "home/WinBaseInfoPanel.h"
#include "home/WinGetWay.h"
#include "home/WinPowerReward.h"
#include "home/WinProperty.h"
#include "home/WinStronger.h"
#include "home/WinPlayerCards.h"
#include "home/WinUserInfo.h"

namespace HomePanels {

void Register() {
  WinUserInfo::Register();
  WinBaseInfoPanel::Register();
  WinGetWay::Register();
  WinStronger::Register();
  engine::ComponentRegistry::Register<WinProperty>(WinProperty::kClassName);
  engine::ComponentRegistry::Register<WinPowerReward>(WinPowerReward::kClassName);
  engine::ComponentRegistry::Register<WinOtherInfo>(WinOtherInfo::kClassName);
  engine::ComponentRegistry::Register<WinPlayerInfo>(WinPlayerInfo::kClassName);
}

}  // namespace HomePanels
