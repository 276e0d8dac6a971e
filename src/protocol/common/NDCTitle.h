#pragma once
// NDCTitle: the network data controller of titles (NDCType 24). It wears
// and takes off titles on request, keeps the worn title and the owned list
// of the current player current, and tells the title panel by view name
// ("onTitleAdorn", "onTitleGetNew", "onTitleRemoved"). A packet that finds
// no current player is logged and dropped.
//
// Threads: main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "net/CommandInfo.h"
#include "net/NetDataController.h"

class NDCTitle : public NetDataController {
 public:
  static constexpr float kTipSeconds = 5;

  std::vector<CommandInfo> commands;

  void SendTitleAdornRequest(int32_t titleID);
  void SendTitleRemoveRequest(int32_t titleID);
  void SendTitleGetNewRequest(int32_t titleID);

  using Packet = std::shared_ptr<Net::NetPacket>;
  void OnTitleAdorn(const Packet& pkt);
  void OnTitleGetNew(const Packet& pkt);
  void OnTitleRemoved(const Packet& pkt);

  static void Register();

 protected:
  void Start() override;
  void OnDestroy() override;
};
