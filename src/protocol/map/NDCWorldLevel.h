#pragma once
// NDCWorldLevel: the world-level controller (NDCType 32). It keeps the
// latest world-level record (270003, sent by the game server whenever it
// likes) and hands it to the windows by the name "RecWorldLevenInfo". An
// answer with an error code shows the code as a tip and keeps the record.
//
// Threads: main thread only.

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/MessageKey.h"
#include "net/CommandInfo.h"
#include "net/NetDataController.h"
#include "protocol/map/map.pb.h"

class NDCWorldLevel : public NetDataController {
 public:
  using Packet = std::shared_ptr<Net::NetPacket>;
  static constexpr engine::MessageKey<std::shared_ptr<Pb::WorldLevel_GetInfo_Response>> kViewName{"RecWorldLevenInfo"};
  static constexpr float kTipSeconds = 5;

  // The latest record; none until the first one arrives.
  std::shared_ptr<Pb::WorldLevel_GetInfo_Response> WorldLevelGetInfoResponse;
  std::vector<CommandInfo> _commandList;

  void OnWorldLevelGetInfo(const Packet& packet);
  void SendGetWorldLevelInfo();
  // Hands the stored record (possibly none) to the windows again.
  void UpdateWorldLevelState();

  static void Register();

 protected:
  // Registers 270003 for good: the base's destroy is kept, so the
  // registration outlives the controller (the game client drops the handler
  // once its controller is gone).
  void Start() override;
};
