// Player: mount requests, the map server's riding data and the guests
// carried by a mount's owner.

#include <memory>

#include "actors/ActorWorld.h"
#include "actors/CharacterManager.h"
#include "actors/Player.h"
#include "actors/RideMount.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "model/User.h"
#include "net/ClientNetManager.h"
#include "protocol/NetPacket.h"
#include "protocol/PbID.h"
#include "protocol/common/mount.pb.h"
#include "protocol/ids/MapIds.h"
#include "protocol/worldmap/world_map.pb.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowManager.h"

namespace {

using MountType = Config::MountsMainData::MountType;

// Guests farther than this from their mount's owner are left where they are.
constexpr float kGuestPullRange = 30;
// Within this height above the ground a flying player counts as standing.
constexpr float kStandingHeight = 0.5f;

bool IsMe(int64_t id) { return Model::User::Me && Model::User::Me->ID == id; }

// A mountId of 0 asks to get off. Without a client for the map server nothing is sent.
void SendRide(int32_t mountId) {
  Pb::MountRide msg;
  msg.set_id(mountId);
  if (auto client = ClientNetManager::Singleton().GetClient(ClientType::Map))
    client->SendPacket(Net::NetPacket::NewPBPacket(PbID::Message::MapRide, msg));
}

}  // namespace

// Sends a request after the local checks and changes no riding state itself; seat and model follow
// when UpdateRide brings the server's data. A refusal returns false, with a tip for some of the
// causes.
bool Player::RideOn() {
  if (CharacterManager::Singleton().myCharacter.get() != this) return false;
  auto& world = ActorWorld::Get();
  if (world.MapType() != 1 || RoomID >= 1) return false;
  if (Horse < 1 || MountTeamOwnerID == id) return false;
  auto row = Config::MountsMainData::GetMountData(Horse);
  if (!row) return false;
  const bool flying = row->Fly_Type == static_cast<int32_t>(MountType::Fly);
  if (flying && isInCampBattle) {
    templateparts::Tip("-300793", 2);
    return false;
  }
  // A landing counts as airborne at any height, a flight from above kStandingHeight on: at 0.4
  // over the ground a ground mount may still be called, at 0.6 just a flying one.
  const bool inAir = moveType == MoveType::LandFromSky ||
                     (moveType == MoveType::Fly && position().y - world.GetGroundPos(position(), false) > kStandingHeight);
  if (inAir && !flying) {
    templateparts::Tip("-300134", 2);
    return false;
  }
  if (moveType == MoveType::MoveOnLand && IsInWater(row->Fly_Type)) return false;
  SendRide(Horse);
  return true;
}

void Player::RideOff() {
  if (CharacterManager::Singleton().myCharacter.get() != this) return;
  SendRide(0);
}

// The tip for a missing mount is shown here because RideOn() refuses that case silently.
void Player::SwitchRidingState() {
  if (CharacterManager::Singleton().myCharacter.get() != this) return;
  if (IsRideMount()) {
    RideOff();
  } else if (Horse < 1) {
    templateparts::Tip("-300246", 2);
  } else {
    RideOn();
  }
}

// Also shows the tip, so a caller that refuses on true needs no message of its own.
bool Player::IsInWater(int32_t mountType) {
  if (mountType == static_cast<int32_t>(MountType::Common) && IsInOrOnWater()) {
    templateparts::Tip("-300247", 2);
    return true;
  }
  return false;
}

bool Player::RideOffComplate() const {
  return MountTeamOwnerID == 0 && (!m_RideMount || !m_RideMount->MainObj) && moveType != MoveType::LandFromSky;
}

// New owner and seat are stored before the mounts are called, since those read the seat from the
// player. A change from one owner to another frees the old seat first. When the new owner is 0, a
// mount's owner clears the whole mount and a guest just its own seat.
void Player::UpdateRide(const Pb::WorldMap_RoleData& msg) {
  auto& registry = CharacterManager::Singleton();
  const int64_t old = MountTeamOwnerID;
  MountTeamOwnerID = msg.mountteamownerid();
  MountTeamPos = msg.mountteampos();
  const int64_t owner = MountTeamOwnerID;
  if (owner != 0) {
    if (old > 0 && old != owner)
      if (Player* before = registry.GetPlayer(old); before && before->m_RideMount)
        before->m_RideMount->PassengerRideOff(this, true);
    if (owner == id) {
      m_RideMount->RideOn();
    } else if (Player* host = registry.GetPlayer(owner)) {
      if (host->m_RideMount) host->m_RideMount->PassengerRideOn(this, true);
    } else {
      StartRoutine(WaitForMountLeader(owner, MountTeamPos));
    }
  } else if (old > 0) {
    if (old == id) {
      m_RideMount->RideOff();
    } else if (Player* before = registry.GetPlayer(old); before && before->m_RideMount) {
      before->m_RideMount->PassengerRideOff(this, true);
    }
  }
}

// Makes up for riding data that came before the body: RideMount::RideOn loads no model without
// one, and a guest's missing body could not be put on a seat.
void Player::InitRideAfterBody() {
  if (MountTeamOwnerID == 0) return;
  if (MountTeamOwnerID == id) {
    // Guard: no model for a mount without a row (its rider stays on foot),
    // and no second load of a model that is there already.
    if (m_RideMount->MountConfig && !m_RideMount->MainObj) m_RideMount->CreateRideModel(Horse);
    return;
  }
  if (Player* host = CharacterManager::Singleton().GetPlayer(MountTeamOwnerID)) {
    if (host->m_RideMount) host->m_RideMount->PassengerRideOn(this, true);
  } else {
    StartRoutine(WaitForMountLeader(MountTeamOwnerID, MountTeamPos));
  }
}

engine::Routine Player::WaitForMountLeader(int64_t leaderId, int32_t seat) {
  while (true) {
    co_await engine::NextFrame();
    // Both values were copied when the wait began; if the player has since got off or changed
    // seat, the outdated wait ends here instead of seating it.
    if (MountTeamOwnerID != leaderId || MountTeamPos != seat) co_return;
    if (Player* host = CharacterManager::Singleton().GetPlayer(leaderId)) {
      if (host->m_RideMount) host->m_RideMount->PassengerRideOn(this, true);
      co_return;
    }
  }
}

void Player::RideMountMoveTogether() {
  if (MountTeamOwnerID != id || !m_RideMount) return;
  const engine::Vector3 at = position();
  for (const auto& seat : m_RideMount->Passengers) {
    Player* guest = seat.get();
    // Guests in a black transition are left out, because a transfer would clear their
    // IsTransfering before the transition has moved them.
    if (!guest || guest == this || guest->IsTransfering) continue;
    if (engine::Vector3::Distance(guest->position(), at) > kGuestPullRange) continue;
    guest->TransferToPos(at, false);
    guest->TranferFollowPet(at);
  }
}

void Player::RideMountTransferTogether(int32_t nowRoomId, engine::Vector3 desPos) {
  if (MountTeamOwnerID != id || !m_RideMount) return;
  for (const auto& seat : m_RideMount->Passengers) {
    Player* guest = seat.get();
    if (!guest || guest == this) continue;
    // A guest already in that room is skipped. In room 0 equal numbers say nothing about the
    // place, so guests are moved there in any case.
    if (guest->RoomID == nowRoomId && nowRoomId != 0) continue;
    const int32_t oldRoom = guest->RoomID;
    guest->RoomID = nowRoomId;
    if (!IsMe(guest->id)) {
      guest->TransferToPos(desPos, false);
      guest->TranferFollowPet(desPos);
      continue;
    }
    // The own player is moved by the callback of the black mask. RoomID has its new value already,
    // so the old one travels along for leaving that room.
    guest->IsTransfering = true;
    engine::Ref<Player> ref(guest);
    guest->OpenBlackTransition(desPos, [ref, oldRoom, nowRoomId, desPos] {
      Player* m = ref.get();
      if (!m) return;
      auto& w = ActorWorld::Get();
      if (oldRoom != 0 && oldRoom != m->RoomID && w.HasRoom(oldRoom)) w.OutRoom(oldRoom);
      if (nowRoomId != 0) {
        if (m->IsRideMount()) m->RideOff();
        if (w.HasRoom(nowRoomId)) w.EnterRoom(nowRoomId, false);
      }
      m->TransferToPos(desPos, false);
      if (m->m_ftControl && m->m_ftControl->thirdCamera) m->m_ftControl->thirdCamera->MoveCameraToPlayer();
    });
  }
}

