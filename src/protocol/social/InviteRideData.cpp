/*
 * Keeps one window handle per inviter for the current role; lookups and additions first call
 * ForCurrentRole, which empties the list when the player has changed.
 */
#include "protocol/social/InviteRideData.h"

#include <algorithm>

#include "model/User.h"
#include "ui/windows/MainWin.h"

InviteRideDataSingleton& InviteRideDataSingleton::Instance() {
  static InviteRideDataSingleton instance;
  return instance;
}

void InviteRideDataSingleton::ForCurrentRole() {
  const std::shared_ptr<Model::User>& me = Model::User::Me;
  // Locking a role already freed gives null, so a new role is told apart even if it reuses the old
  // address.
  if (role_.lock() == me) return;
  entries_.clear();
  role_ = me;
}

const InviteRideDataSingleton::Entries& InviteRideDataSingleton::InviteRideNoticeDic() {
  ForCurrentRole();
  return entries_;
}

bool InviteRideDataSingleton::IsSameInviteRide(int64_t inviteUserID) {
  ForCurrentRole();
  // Guard: the whole 64-bit id is compared; cut to 32 bits an id beyond
  // that range would miss its own entry.
  return std::any_of(entries_.begin(), entries_.end(), [&](const auto& entry) { return entry.first == inviteUserID; });
}

void InviteRideDataSingleton::Add(int64_t inviteUserID, MainWin* window) {
  ForCurrentRole();
  if (!window) return;
  for (auto& entry : entries_)
    if (entry.first == inviteUserID) {
      // The entry keeps its place in the order: a second window from the first of three inviters
      // stays first.
      entry.second = engine::Ref<MainWin>(window);
      return;
    }
  entries_.emplace_back(inviteUserID, engine::Ref<MainWin>(window));
}

void InviteRideDataSingleton::Remove(int64_t inviteUserID) {
  std::erase_if(entries_, [&](const auto& entry) { return entry.first == inviteUserID; });
}
