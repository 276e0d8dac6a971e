#pragma once
// The quay window and the ferry waiting window of the global map.
//
// WinShip, opened from a quay NPC's menu with the NPC as parameter, lists
// the quays of the other cities; a choice starts a journey to that quay's
// boarding point. It closes when the player walks more than 5 from the
// quay NPC's place (checked from its first frame on).
//
// WinSailingFerries, opened by the bus and ship transfer for a ship hop,
// asks for the ship times, picks the city's quay nearest the player (the
// smaller id on a tie), counts down and boards the ship when it arrives:
// HUD, joystick, players and NPCs hide, the ship ride starts and the ship
// cutscene plays; a time already past boards at once. Walking more than 15
// from the quay during the countdown cancels ("-300452"); quit cancels
// ("-300453") unless the ship was boarded. A quay without a ship time shows
// no countdown and waits until quit, wherever the player walks.
//
// Threads: main thread only.

#include <any>
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "net/MessengerListener.h"
#include "protocol/map/map.pb.h"
#include "tables/MapTables.h"
#include "ui/windows/MainWin.h"

namespace engine {
class Text;
}
class NPC;

class WinShip : public MainWin {
 public:
  static constexpr float kWalkAway = 5;
  engine::Ref<NPC> _quayNPC;
  engine::Ref<engine::SceneObject> _template;
  engine::Ref<engine::Text> _currentShipName;
  engine::Ref<engine::SceneObject> _shipGroup;
  engine::Vector3 _currentPos;

  void OnInit(std::any _param) override;
  void InitData();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
};

class WinShipSingle : public WinBase {
 public:
  engine::Ref<engine::Text> _shipName;
  std::shared_ptr<Config::TeleportData> _teleportData_Config;
  void InitData(std::shared_ptr<Config::TeleportData> _teleportData);
  void Click();
};

class WinSailingFerries : public MainWin {
 public:
  // The player walked away from the ferry before sailing.
  static constexpr EventKey<> kCancelTransferEvent{"CancelShipTransfer"};
  static constexpr float kWalkAway = 15;

  engine::Ref<engine::Text> _timeText;
  engine::Ref<engine::SceneObject> _quit_Btn;
  int64_t shipArriveTime = 0;
  bool _isCancelShip = false;
  int32_t _currentCityID = 0;
  engine::Vector3 quayPos;
  MessengerListener listener;
  bool newinfogeted = false;
  // The chosen quay has a ship time.
  bool hasShipTime = false;

  void OnGetShipInfos(Pb::Map_GetShipInfos_Response pbmsg);
  void BoardShip();
  void ClickQuit();
  static void Register();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void ChooseQuay();
  bool quayChosen_ = false;
};
