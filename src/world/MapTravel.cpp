/*
 * Registers the travel components by delegating to the bus, ferry and gear code and adding the
 * gate classes itself, and answers whether an NPC dialogue is open.
 */
#include "world/MapTravel.h"

#include "ui/windows/WindowManager.h"
#include "world/MapBusStation.h"
#include "world/MapGear.h"
#include "world/MapTransferGate.h"
#include "engine/core/ComponentRegistry.h"
#include "world/MapShip.h"

void RegisterMapTravel() {
  BusStationTrigger::Register();
  WinSailingFerries::Register();
  RegisterMapGear();
  engine::ComponentRegistry::Register<MapTransferGate>("MapTransferGate");
  engine::ComponentRegistry::Register<WinEnterMapTransfer>("WinEnterMapTransfer");
}

bool NpcDialogOpen() {
  // By name: the dialogue window class may be registered by another part.
  auto wm = WindowManager::Instance();
  // Without a window manager the dialogue counts as closed.
  return wm && wm->GetWindow("WinNpcDialog") != nullptr;
}
