#pragma once
// NDCMounts: the network data controller of the player's mounts (NDCType
// 4). It sends the foster and default-mount requests (game connection) and
// the ride invitations and applications with their answers (map
// connection), applies the answers to the current player's mount container
// and tells the windows by view name. Mounting itself is the own player
// actor's request (1010201); this controller only shows its error.
//
// The codes 10002 (foster, top foster) and 40100 (top foster) become the
// views "NotLevelUpMount" and "OnMountFullLv" instead of tips; every other
// error shows as a tip of 3 seconds (5 on 1010204). A packet that finds no
// current player or no mount container is logged and dropped.
//
// The own player actor lives above this library: choosing the current
// default again broadcasts kRideDefaultEvent, which mounts it.
//
// Threads: main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/MessageKey.h"
#include "net/CommandInfo.h"
#include "net/EventKey.h"
#include "net/NetDataController.h"
#include "protocol/common/mount.pb.h"

namespace Model {
class MountContainer;
}

class NDCMounts : public NetDataController {
 public:
  static constexpr uint32_t kCodeNotLevelUp = 10002;
  static constexpr uint32_t kCodeFullLevel = 40100;
  // What the mount window is told about fostering and levelling.
  static constexpr engine::MessageKey<Pb::MountFosterResponse> kOnMountFoster{"OnMountFoster"};
  static constexpr engine::MessageKey<Pb::MountUpLvFosterResponse> kOnMountLevelUp{"OnMountLevelUp"};
  static constexpr engine::MessageKey<> kOnMountFullLv{"OnMountFullLv"};
  // The own ride changed (sent through the controllers by the joystick).
  static constexpr engine::MessageKey<> kOnMountRideChange{"OnMountRideChange"};
  static constexpr engine::MessageKey<> kNotLevelUpMount{"NotLevelUpMount"};
  // What the HUD is told: a mount gained or lost, and the ride invitations
  // and applications.
  static constexpr engine::MessageKey<Pb::Mount_MountChanged_Notify> kOnMountGetNew{"OnMountGetNew"};
  static constexpr engine::MessageKey<Pb::BeInviteRideMount_Notify> kOnMountBeInviteRide{"OnMountBeInviteRide"};
  static constexpr engine::MessageKey<Pb::ReplyInviteMount_Notify> kOnMountReplyInviteRide{"OnMountReplyInviteRide"};
  static constexpr engine::MessageKey<Pb::BeApplyRideMount_Notify> kOnMountApplyRide{"OnMountApplyRide"};
  static constexpr engine::MessageKey<Pb::ReplyApplyMount_Notify> kOnMountBeApplyRide{"OnMountBeApplyRide"};

  // The current default was chosen again (no arguments): the own actor
  // mounts it (CharacterManager.Singleton.myCharacter?.RideOn()).
  static constexpr EventKey<> kRideDefaultEvent{"RideDefaultMount"};

  std::vector<CommandInfo> _mountsCommandsList;

  // --- Requests ---
  void SendMountFoster(const Pb::MountFoster& message);
  void SendMountUpLvFoster(const Pb::MountUpLvFoster& message);
  // Sends only when the mount is not the default already; otherwise the own
  // actor mounts it.
  void SendSetDefaultMount(const Pb::MountRide& message);
  void SendMountInviteRide(const Pb::InviteRideMount& message);
  void SendMountBeInviteRideNotify(const Pb::HandleBeInviteRideMount& message);
  void SendMountApplyRide(const Pb::ApplyRideMount& message);
  void SendMountBeApplyRideNotify(const Pb::HandleBeApplyRideMount& message);

  // --- Handlers ---
  using Packet = std::shared_ptr<Net::NetPacket>;
  void OnMountFoster(const Packet& pkt);
  void OnMountUpLvFoster(const Packet& pkt);
  void OnMountGetNew(const Packet& pkt);
  void OnMountSetDefault(const Packet& pkt);
  void OnMountRide(const Packet& pkt);
  void OnMountInviteRide(const Packet& pkt);
  void OnMountBeInviteRideNotify(const Packet& pkt);
  void OnBeInviteRideMountResponse(const Packet& pkt);
  void OnMountReplyInviteRideNotify(const Packet& pkt);
  void OnMountApplyRide(const Packet& pkt);
  void OnMountBeApplyRideNotify(const Packet& pkt);

  static void Register();

 protected:
  void Start() override;
  void OnDestroy() override;
};
