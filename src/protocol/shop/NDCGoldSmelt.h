#pragma once
// NDCGoldSmelt: the network data controller of synthesis (gold smelting),
// the bag's synthesis page (NDCType 34). Sections (groups) have a level,
// experience, a count and an unlock flag; every successful synthesis or
// unlock answer carries the player's whole synthesis state, which replaces
// Model::User::Me->goldSmeltData: the old section map is emptied first (a
// window holding the old object sees it empty) and a new object built from
// the answer takes its place (an answer without state gives an empty one).
// A synthesis shows its gains in the reward display (nothing when there are
// none), then calls the views "ResGoldSmeltSynthes"; an unlock calls
// "ResGoldSmeltUnlock", whatever its result flag says. An error code shows
// as a 3-second tip and leaves the sections as they were.
//
// Threads: main thread only.

#include <memory>
#include <vector>

#include "engine/core/MessageKey.h"
#include "net/CommandInfo.h"
#include "net/NetDataController.h"
#include "protocol/shop/shop.pb.h"

class NDCGoldSmelt : public NetDataController {
 public:
  static constexpr float kTipSeconds = 3;
  // The views this controller updates, by name and what each carries.
  static constexpr engine::MessageKey<Pb::Synthes_Resp> kResGoldSmeltSynthes{"ResGoldSmeltSynthes"};
  static constexpr engine::MessageKey<Pb::Synthes_SectionUnLock_Resp> kResGoldSmeltUnlock{"ResGoldSmeltUnlock"};

  std::vector<CommandInfo> commands;

  void SendGoldSmeltSynthes(const Pb::Synthes_Req& message);
  void SendGoldSmeltUnlock(const Pb::Synthes_SectionUnLock_Req& message);

  using Packet = std::shared_ptr<Net::NetPacket>;
  void ResGoldSmeltSynthes(const Packet& pkt);
  void ResGoldSmeltUnlock(const Packet& pkt);

  static void Register();

 protected:
  void Start() override;
  void OnDestroy() override;
};
