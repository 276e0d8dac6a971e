#pragma once
// Bus stations of the global map and their window.
//
// BusStationTrigger: the volume of one bus station (a teleport row of type
// 1), under the main map scene's holder "BusStationTrigger". Walking into it
// with the stick (not auto-pathing, not following a captain, with no role
// state in the way) opens WinBusStation; leaving closes it. The bus ride's
// show (CreateBusAnimation): the station's bus NPC appears, the camera takes
// the station view, HUD and joystick hide and the player turns to the bus;
// 3 s later the ride's callback runs (the mask opens), and 1 s after that the
// bus goes and HUD, joystick and camera return.
//
// WinBusStation lists the bus stations of the other cities; a choice walks
// to that city's city point (the station's boarding point when the city has
// no row). WinBusStationSingle is one row.
//
// Threads: main thread only.

#include <any>
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "tables/MapTables.h"
#include "ui/windows/MainWin.h"

namespace engine {
class Collider;
class Text;
}  // namespace engine

class BusStationTrigger : public engine::Component {
 public:
  using BusAnimationComplateCall = std::function<void()>;
  static constexpr float kBusShowSeconds = 3;
  static constexpr float kBusLeaveSeconds = 1;

  std::shared_ptr<Config::TeleportData> data;  // the station's row (TeleportData_Config)
  bool _isTrigger = false;
  bool _isExit = true;
  bool _isCreateBus = true;

  const std::shared_ptr<Config::TeleportData>& TeleportData_Config() const { return data; }
  void Init(std::shared_ptr<Config::TeleportData> _teleportData);
  void CreateBusAnimation(BusAnimationComplateCall callBack);
  void TurnToBus();
  static void ChangeLayer(MainWin* win);
  void CleanBus();
  void SpecialCreateBusStation();
  void SetTriggerIsExit(bool _bool) { _isExit = _bool; }
  // Creates the station's bus NPC on this client (CreateLocalNpc of npc_id).
  void CreateBus();

  void OnTriggerEnter(engine::Collider* other);
  void OnTriggerExit(engine::Collider* other);

  // Registers the windows and the station component with the registry.
  static void Register();

 protected:
  void Awake() override;

 private:
  engine::Routine ChangeViewToBusStation(BusAnimationComplateCall callBack);
  void OpenWindow();
};

class WinBusStationSingle;

class WinBusStation : public MainWin {
 public:
  engine::Ref<BusStationTrigger> _busStationTrigger;
  engine::Ref<engine::SceneObject> _template;
  engine::Ref<engine::SceneObject> _busStationGroup;
  engine::Ref<engine::Text> _currentBusStationName;

  void OnInit(std::any _param) override;
  void InitData();
  void ClickBusStationToOtherCity(const Config::TeleportData& _teleportData);
  void Close() override;

 protected:
  void Awake() override;
};

class WinBusStationSingle : public WinBase {
 public:
  engine::Ref<engine::Text> _busStationName;
  std::shared_ptr<Config::TeleportData> _teleportData_Config;

  void InitData(std::shared_ptr<Config::TeleportData> _teleportData);
  void ClickBusStation();
};
