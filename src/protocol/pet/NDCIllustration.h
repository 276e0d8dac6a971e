#pragma once
// NDCIllustration: the network data controller of the pet handbook. It
// sends the level-up request (feeding surplus pets to an entry), applies its
// answer to the current player's handbook and tells the view
// "OnPetIllAddExp", and takes the server's notice of newly unlocked entries:
// it keeps the notice, unlocks the entries and, while the own character
// walks on land (not in or on water, not riding), hands it to the new-entry
// queue (type 2 announces, type 1 only refreshes an open handbook). Entries
// unlocked while the player cannot watch are never announced.
//
// A non-zero error code is shown as a tip and ends the handler. Without a
// current player the model steps are skipped.
//
// Threads: main thread only (handlers run from ClientNetManager::Update).

#include <memory>
#include <vector>

#include "engine/core/MessageKey.h"
#include "net/CommandInfo.h"
#include "net/NetDataController.h"
#include "protocol/pet/handbook.pb.h"

class NDCIllustration : public NetDataController {
 public:
  using Packet = std::shared_ptr<Net::NetPacket>;
  // The view told of every experience answer.
  static constexpr engine::MessageKey<Pb::PetIll_AddExp_Response> kAddExpView{"OnPetIllAddExp"};

  std::vector<CommandInfo> _illustrationCommandsList;

  static void Register();
  // Whether the own character may watch a presentation now.
  static bool CanWatchPresentation();

  void SendPetIllLvUp(const Pb::PetIll_AddExp& msg);
  void OnPetIllAddExp(const Packet& pkt);
  void OnPetIllGetNew(const Packet& pkt);

 protected:
  void Start() override;
  void OnDestroy() override;
};
