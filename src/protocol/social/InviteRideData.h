#pragma once
// InviteRideDataSingleton: the ride invitations waiting for the player's
// answer, by inviter, in the order their windows opened. The HUD records a
// window when it opens and opens none for an inviter already recorded; the
// invitation window removes its own inviter on a refusal and empties the
// registry on an acceptance. An entry stays however else its window went,
// so that inviter's later invitations wait for the next acceptance. A new
// role starts with an empty registry: the entries are the last role's, and
// kept they would hold back every invitation the new role gets from those
// players, invitations it never saw.
//
// The windows are held as weak handles: an entry may outlive its window.
//
// Threads: main thread only (the instance is made on first use, once).

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"

class MainWin;
namespace Model {
class User;
}

class InviteRideDataSingleton {
 public:
  using Entries = std::vector<std::pair<int64_t, engine::Ref<MainWin>>>;

  static InviteRideDataSingleton& Instance();

  // The waiting invitations in the order they came.
  const Entries& InviteRideNoticeDic();
  bool IsSameInviteRide(int64_t inviteUserID);
  // Records `window` for `inviteUserID` (a second window of one inviter
  // takes the first one's place).
  void Add(int64_t inviteUserID, MainWin* window);
  void Remove(int64_t inviteUserID);
  void Clear() { entries_.clear(); }
  // Whether no invitation waits (of any role; the check changes nothing).
  bool Empty() const { return entries_.empty(); }

 private:
  InviteRideDataSingleton() = default;
  // Drops a former role's entries.
  void ForCurrentRole();
  Entries entries_;
  std::weak_ptr<Model::User> role_;
};
