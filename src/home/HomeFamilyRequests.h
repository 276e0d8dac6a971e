#pragma once
// HomeFamilyRequests: the family controller's part the HUD needs until the
// family controller itself comes: registered under the controller's class
// name "NDCFamily" (only when no such class is registered), it sends the
// empty family request under 2030000 (the family list, for a player
// without a family) or 2030100 (the whole family, for a member) and hands
// the answers to its views as "RevFamilyList" (Pb::Family_List) and
// "RevFamilyAll" (Pb::Family_All). An answer with an error code in its
// header is shown as that code's tip and reaches no view.
//
// Threads: main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "net/ClientNetManager.h"
#include "net/NetDataController.h"

class HomeFamilyRequests : public NetDataController {
 public:
  using Packet = std::shared_ptr<Net::NetPacket>;

  // Registers the class as "NDCFamily" unless one is registered already.
  static void Register();

  // Sends the empty request under `id` (2030000 or 2030100) on the game
  // connection.
  void SendFamily_Request(uint32_t id);

  void RevFamilyList(const Packet& pkt);
  void RevFamilyAll(const Packet& pkt);

  std::vector<CommandInfo> commands;

 protected:
  void Start() override;
  void OnDestroy() override;
};
