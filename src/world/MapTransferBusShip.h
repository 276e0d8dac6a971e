#pragma once
// MapTransferBusShip: carries the own player between two stops of the same
// kind (two bus stations, two quays) for path travel. A bus ride plays the
// nearest station's bus show; a ship ride opens the ferry waiting window,
// which boards the ship and plays the ship cutscene. Either ends with the
// black mask, the transfer request to the end stop's boarding point and,
// when the server has moved the player ("CharacterTransferComplate"), the
// journey's continuation.
//
// Entry point for path travel: Singleton().BusOrShipTransfer(start, end, cb).
//
// A ride started while another runs replaces it: the first one's pending
// steps and registrations are dropped and its continuation never runs. A
// transfer the server refuses sends no completion: the ride keeps waiting
// for one. A bus ride on a map without bus stations ends the journey.
// Manual movement does not cancel a ride.
//
// Threads: main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "engine/core/Math.h"
#include "net/MessengerListener.h"
#include "tables/MapTables.h"

class MapTransferBusShip {
 public:
  using MoveComplateCallBack = std::function<void()>;

  static MapTransferBusShip& Singleton();

  std::shared_ptr<Config::TeleportData> startPort;
  std::shared_ptr<Config::TeleportData> endPort;
  MessengerListener listener;
  // The end stop whose streaming zone a ship ride waits for (the zone is
  // looked up again each time rather than held).
  std::optional<engine::Vector3> curZone;
  MoveComplateCallBack complateCallBack;

  void BusOrShipTransfer(std::shared_ptr<Config::TeleportData> start, std::shared_ptr<Config::TeleportData> end,
                         MoveComplateCallBack callBack);
  void AnimationCompalte();
  void BlackMaskCallBack(bool _isAutoNavigate);
  void AutoMoveReconnect();
  void TransferComplate(engine::Vector3 desPos);
  engine::Vector3 GetEndPos() const;
  void StartShipMove();
  void ShipCGFinish(int32_t dramaId);
  void PlayerCancelShip();
  // Whether a ride is under way (from its start to its arrival, refusal or
  // cancellation).
  bool Running() const { return running_; }

  static void ResetForTesting();
  // Whether the transfer has been made (the first Singleton call) and not
  // dropped since.
  static bool Exists();

 private:
  void EndRide();
  void Shown();
  uint64_t ride_ = 0;
  bool running_ = false;
};
