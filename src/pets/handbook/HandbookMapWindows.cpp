/*
 * Registers two map window classes under their class names, each after its own lookup, so a name
 * already in the registry keeps its existing entry.
 */
#include "pets/handbook/HandbookMapWindows.h"

#include "engine/core/ComponentRegistry.h"
#include "world/WinWorldMap.h"
#include "world/WinWorldMapOfflineIncome.h"

namespace HandbookMapWindows {

void Register() {
  if (!engine::ComponentRegistry::Find("WinWorldMap"))
    engine::ComponentRegistry::Register<WinWorldMap>("WinWorldMap");
  if (!engine::ComponentRegistry::Find("WinWorldMapOfflineIncome"))
    engine::ComponentRegistry::Register<WinWorldMapOfflineIncome>("WinWorldMapOfflineIncome");
}

}  // namespace HandbookMapWindows
