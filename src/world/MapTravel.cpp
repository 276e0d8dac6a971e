#include "world/MapTravel.h"

#include "actors/Player.h"
#include "actors/ThirdCamera.h"
#include "tables/MapTables.h"
#include "ui/windows/WindowManager.h"
#include "world/MapBusStation.h"
#include "world/MapPath.h"
#include "world/MapTransferBusShip.h"
#include "world/MapTravelHooks.h"
#include "world/MapGear.h"
#include "world/MapTransferGate.h"
#include "engine/core/ComponentRegistry.h"
#include "world/MapShip.h"
#include "world/WinJoyStick.h"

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
  return wm && wm->GetWindow("WinNpcDialog") != nullptr;
}

void InstallMapTravelHooks() {
  MapPath::Hooks::rideOn = [](Player& player) { return player.RideOn(); };
  MapPath::Hooks::busOrShipTransfer = [](int32_t current, int32_t next, std::function<void()> done) {
    MapTransferBusShip::Singleton().BusOrShipTransfer(Config::TeleportData::GetTeleportData(current),
                                                      Config::TeleportData::GetTeleportData(next), std::move(done));
  };
  MapTravelHooks::createPathGo = [](engine::Vector3 target) {
    if (auto path = MapPath::CreatePath(target, {})) path->Go();
  };
  MapTravelHooks::showJoyStick = [](bool show) {
    if (WinJoyStick* joystick = WinJoyStick::Instance.get()) joystick->ShowOrHideUI(show);
  };
  MapTravelHooks::checkRoleState = [] { return MapPath::CheckRoleState("", nullptr); };
  MapTravelHooks::lockCameraView = [](engine::Vector3 position, engine::Vector3 rotation) {
    if (ThirdCamera* camera = ThirdCamera::Instance.get()) camera->LockCameraView(position, rotation);
  };
  MapTravelHooks::unLockCameraView = [] {
    if (ThirdCamera* camera = ThirdCamera::Instance.get()) camera->UnLockCameraView();
  };
  MapTravelHooks::changeViewToBusStation = [](bool on, const Config::TeleportData* row) {
    if (ThirdCamera* camera = ThirdCamera::Instance.get()) camera->ChangeViewToBusStation(on, row);
  };
  // By name: the dialogue window class may be registered by another part.
  MapTravelHooks::npcDialogOpen = [] {
    auto wm = WindowManager::Instance();
    return wm && wm->GetWindow("WinNpcDialog") != nullptr;
  };
}
