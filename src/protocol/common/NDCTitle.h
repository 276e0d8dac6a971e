#pragma once
// NDCTitle: the network data controller of titles (NDCType 24). It wears
// and takes off titles on request, keeps the worn title and the owned list
// of the current player current, and tells the title panel by view name
// (kOnTitleAdorn, kOnTitleGetNew, kOnTitleRemoved). A packet that finds
// no current player is logged and dropped.
//
// Threads: main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/MessageKey.h"
#include "net/CommandInfo.h"
#include "net/NetDataController.h"

namespace Pb {
class Title_Adorn_Response;
class Title_GetNew_Notify;
class Title_Removed;
}  // namespace Pb

class NDCTitle : public NetDataController {
 public:
  static constexpr float kTipSeconds = 5;
  // What the title panel is told.
  static constexpr engine::MessageKey<Pb::Title_Adorn_Response> kOnTitleAdorn{"onTitleAdorn"};
  static constexpr engine::MessageKey<Pb::Title_GetNew_Notify> kOnTitleGetNew{"onTitleGetNew"};
  static constexpr engine::MessageKey<Pb::Title_Removed> kOnTitleRemoved{"onTitleRemoved"};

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
