#pragma once
// NDCPetCapture: the network data controller of wild-pet capture. It keeps
// the client's copy of a running capture course (every participant's latest
// state in first-stored order, the course's end in server seconds, whose
// capture is shown), sends the throw on the game connection and the leave on
// the battle connection, passes the answers and notices on to the capture
// window by view name, and applies the capture-history notices to the
// current player's record.
//
// Staging the capture scene (mirror, wild pet, camera, capture window) and
// the reconnect's look at the window's pending throws stand on the map scene
// and the battle, which are reached through Hooks: stage(id) stages the
// scene for that participant, pendingThrow() gives the window's first
// pending throw (number, ball type), clearCapUI() and clearPendingThrows()
// act on the window, stopMove() stops the own player, endScene() tears the
// scene down, restartWindow() gives the window a reconnect's new end time
// (opening it again when it is not open). Each unset hook does nothing
// (pendingThrow: none).
//
// Only the throw answer tests the error code; no handler shows a tip. The
// capture-history notices may come before a role has entered; they are then
// logged and dropped. CaptureEnd always clears the participant states, staged
// scene or not, so the guide's reads never see a finished course.
//
// Threads: main thread only (handlers run from ClientNetManager::Update).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "net/ClientNetManager.h"
#include "net/NetDataController.h"
#include "protocol/battle/battle.pb.h"
#include "protocol/pet/capture.pb.h"
#include "tables/OrderedDict.h"

class NDCPetCapture : public NetDataController {
 public:
  using Packet = std::shared_ptr<Net::NetPacket>;
  static constexpr const char* kStartEvent = "PetCaptureStart";

  struct Hooks {
    static inline std::function<void(int64_t id)> stage;
    static inline std::function<std::optional<std::pair<int32_t, int32_t>>()> pendingThrow;
    static inline std::function<void()> clearCapUI;
    static inline std::function<void()> clearPendingThrows;
    static inline std::function<void()> stopMove;
    static inline std::function<void()> endScene;
    // A course start while staged: the capture window shows the new end
    // time, and is opened again when it is not open.
    static inline std::function<void()> restartWindow;
    static void Reset();
  };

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
