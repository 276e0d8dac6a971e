#pragma once
// What the mount windows read of the current player: the mount container,
// ownership and the own actor. Any of them may be absent (no role logged in,
// no map entered).
//
// Threads: main thread only.

#include <algorithm>
#include <cstdint>

#include "actors/CharacterManager.h"
#include "actors/Player.h"
#include "model/MountContainer.h"
#include "model/User.h"

namespace mountparts {

inline Model::MountContainer* Container() {
  const auto& me = Model::User::Me;
  return me ? me->m_MountContainerData.get() : nullptr;
}

inline bool Owns(int64_t id) {
  const Model::MountContainer* mounts = Container();
  return mounts && std::find(mounts->MountsIDList.begin(), mounts->MountsIDList.end(), id) != mounts->MountsIDList.end();
}

inline bool OwnsAny() {
  const Model::MountContainer* mounts = Container();
  return mounts && !mounts->MountsIDList.empty();
}

inline Player* MyActor() { return CharacterManager::Exists() ? CharacterManager::Singleton().myCharacter.get() : nullptr; }

// The mount `id` is the default one and the own actor rides.
inline bool Rides(int64_t id) {
  const Model::MountContainer* mounts = Container();
  Player* me = MyActor();
  return mounts && mounts->DefaultMountID == id && me && me->IsRideMount();
}

}  // namespace mountparts
