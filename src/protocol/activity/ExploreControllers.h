#pragma once
// The least of the exploration and air-drop controllers that the map's
// chests, postcard spots and drop boxes need.
//
// NDCProbe (NDCType 10): sends the chest opening (30504) and the postcard
// unlock (30502). An opening answer marks the chest opened (state 2) in the
// role's exploration record, stores the counts and hands the reward to the
// reward display; an unlock answer records the postcard and its counts and
// is passed to the views registered under "OnRecProbeUnlockPostcardResponse"
// (the postcard spots). An answer with an error code shows it as a tip for
// 3 s and changes nothing; no view hears of it.
//
// NDCAirDrop (NDCType 25): sends the carry (210001) and its cancel (210009);
// the cancel's answer is broadcast as "CancelCarryAirDrop" with its state.
// `isOpen` tells whether the air-drop activity runs (set by the activity
// notices, not built here).
//
// Threads: main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "net/ClientNetManager.h"
#include "net/NetDataController.h"

class NDCProbe : public NetDataController {
 public:
  using Packet = std::shared_ptr<Net::NetPacket>;
  static constexpr const char* kUnlockView = "OnRecProbeUnlockPostcardResponse";
  static constexpr float kTipSeconds = 3;

  static void Register();
  void ProbeOpenChest(int32_t chestId);
  void ProbeUnlockPostcard(int32_t postcardId);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnProbeOpenChest_Response(const Packet& packet);
  void OnProbeUnlockPostcard_Response(const Packet& packet);
  std::vector<CommandInfo> _commandList;
};

class NDCAirDrop : public NetDataController {
 public:
  using Packet = std::shared_ptr<Net::NetPacket>;
  static constexpr const char* kCancelEvent = "CancelCarryAirDrop";
  static constexpr float kTipSeconds = 3;

  bool isOpen = false;
  // The current air drop's exchange NPC (0: none).
  int32_t npcId = 0;

  static void Register();
  void SendAirDropCarryDrop(int64_t dropId);
  void SendCancelAirDropCollection();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void RecAirDropCarryDrop(const Packet& packet);
  void RecCancelCarryDrop(const Packet& packet);
  std::vector<CommandInfo> _commandList;
};
