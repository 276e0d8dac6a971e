#pragma once
// NDCPetCapture: the network data controller of wild-pet capture. It keeps
// the client's copy of a running capture course (every participant's latest
// state in first-stored order, the course's end in server seconds, whose
// capture is shown), sends the throw on the game connection and the leave on
// the battle connection, passes the answers and notices on to the capture
// window by view name, and applies the capture-history notices to the
// current player's record.
//
// Staging the capture scene (mirror, wild pet, camera, capture window)
// stands on the map scene and the battle above this library: the controller
// broadcasts kStageEvent with the participant whose capture is shown and
// kEndEvent when a staged scene ends, and the capture stage listens. The
// course's start stops the own player first. A reconnect reaches the capture
// window by its class name (kCaptureWindow) and calls it by name: its first
// pending throw (number, ball type), the aim's reset and the pending throws'
// clearing; the window keeps the end it was opened with. Without a listener
// or a window nothing happens.
//
// Only the throw answer tests the error code; no handler shows a tip. The
// capture-history notices may come before a role has entered; they are then
// logged and dropped. CaptureEnd ends a staged scene and then clears the
// participant states; without a staged scene it does nothing, and the states
// stay until the next course replaces them.
//
// Threads: main thread only (handlers run from ClientNetManager::Update).

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/MessageKey.h"
#include "net/ClientNetManager.h"
#include "net/NetClient.h"
#include "net/NetDataController.h"
#include "protocol/NetPacket.h"
#include "protocol/battle/battle.pb.h"
#include "protocol/pet/capture.pb.h"
#include "tables/OrderedDict.h"

class NDCPetCapture : public NetDataController {
 public:
  using Packet = std::shared_ptr<Net::NetPacket>;

  // The views it updates: a capture state (the player's own, rebuilt after
  // a reconnect, or another player's), the capture's end, a player leaving
  // and the shown player moving to another, a refused capture, the new rate.
  static constexpr engine::MessageKey<Pb::Battle_PetCapture_Capture_Notify> kCaptureResponse{"CaptureResponse"};
  static constexpr engine::MessageKey<void> kCaptureFinish{"CaptureFinish"};
  static constexpr engine::MessageKey<Pb::Battle_PetCapture_Leave_Notify> kCapturePlayerLeave{"CapturePlayerLeave"};
  static constexpr engine::MessageKey<Pb::Battle_PetCapture_Leave_Notify> kShowOtnerPlayerCap{"ShowOtnerPlayerCap"};
  static constexpr engine::MessageKey<void> kCaptureOperationFail{"CaptureOperationFail"};
  static constexpr engine::MessageKey<int32_t> kCaptureRateChange{"CaptureRateChange"};
  static constexpr EventKey<> kStartEvent{"PetCaptureStart"};
  // Stage the capture scene of that participant (int64_t user id).
  static constexpr EventKey<int64_t> kStageEvent{"PetCaptureStage"};
  // Tear the staged scene down (no arguments).
  static constexpr EventKey<> kEndEvent{"PetCaptureEnd"};

  // The capture window and what a reconnect asks of it by name.
  static constexpr const char* kCaptureWindow = "WinCapturePet";
  // Argument: a PendingThrow* the window fills with its first pending throw.
  static constexpr const char* kFirstPendingThrow = "FirstPendingThrow";
  static constexpr const char* kClearCapUI = "ClearCapUI";
  static constexpr const char* kClearPendingThrows = "ClearPendingThrows";
  // A throw not answered yet: its number (the owner's count + 1), its ball.
  using PendingThrow = std::optional<std::pair<int32_t, int32_t>>;

  std::vector<CommandInfo> commands;
  std::shared_ptr<Net::NetClient> client;
  bool InCapturePet = false;
  int64_t showCaptureUserId = 0;
  int64_t endTime = 0;
  Config::OrderedDict<int64_t, Pb::UserPetCaptureState> userCaptureStates;

  static void Register();

  void SendCapturePet(int32_t captureType, int32_t actionType, bool autoBuy);
  void SendCapturePetLeave();

  void PetCaptureStart(const Pb::PetCaptureCourse& capCourse);
  void ShowPlayerCapture(int64_t id);
  void CaptureEnd();
  // The current player's camp bonus on this capture, in percent: the
  // prestige rank's bonus when the pet's first type is one of the camp's
  // types, else 0 (also 0 without a camp, a state or the table rows).
  float GetCampAddRate();

  // --- Handlers ---
  void OnPetCaptureStart(const Packet& pkt);
  void OnPetCaptureNotify(const Packet& pkt);
  void OnCaptureFinish(const Packet& pkt);
  void OnCaptureLeave(const Packet& pkt);
  void PetCaptureRecordAdd(const Packet& pkt);
  void PetCaptureRecordRemove(const Packet& pkt);
  void OnPetCaptureResponse(const Packet& pkt);
  void OnCaptureFieldChange(const Packet& pkt);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  bool campRowsMissingLogged_ = false;
};
