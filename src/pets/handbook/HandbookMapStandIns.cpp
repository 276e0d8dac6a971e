/*
 * Registers three window components by name, and lets one of them take a list of ids from its
 * opening parameter.
 */
#include "pets/handbook/HandbookMapStandIns.h"

#include "engine/core/ComponentRegistry.h"
#include "world/WinWorldMap.h"
#include "world/WinWorldMapOfflineIncome.h"

void WInRewardItemInfoStandIn::OnInit(std::any p) {
  MainWin::OnInit(p);
  // The pointer form of the cast gives null for another type instead of throwing, so param then
  // keeps its value.
  if (const auto* ids = std::any_cast<std::vector<int32_t>>(&p)) param = *ids;
}

namespace HandbookMapStandIns {

void Register() {
  // A class already registered under the name is kept.
  if (!engine::ComponentRegistry::Find("WinWorldMap"))
    engine::ComponentRegistry::Register<WinWorldMap>("WinWorldMap");
  if (!engine::ComponentRegistry::Find("WinWorldMapOfflineIncome"))
    engine::ComponentRegistry::Register<WinWorldMapOfflineIncome>("WinWorldMapOfflineIncome");
  if (!engine::ComponentRegistry::Find("WInRewardItemInfo"))
    engine::ComponentRegistry::Register<WInRewardItemInfoStandIn>("WInRewardItemInfo");
}

}  // namespace HandbookMapStandIns
