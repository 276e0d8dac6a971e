#include "protocol/social/InviteRideData.h"

#include <algorithm>

#include "ui/windows/MainWin.h"

InviteRideDataSingleton& InviteRideDataSingleton::Instance() {
  static InviteRideDataSingleton instance;
  return instance;
}

const InviteRideDataSingleton::Entries& InviteRideDataSingleton::InviteRideNoticeDic() { return entries_; }

bool InviteRideDataSingleton::IsSameInviteRide(int64_t inviteUserID) {
  return std::any_of(entries_.begin(), entries_.end(), [&](const auto& entry) { return entry.first == inviteUserID; });
}

void InviteRideDataSingleton::Add(int64_t inviteUserID, MainWin* window) {
  if (!window) return;
  for (auto& entry : entries_)
    if (entry.first == inviteUserID) {
      entry.second = engine::Ref<MainWin>(window);
      return;
    }
  entries_.emplace_back(inviteUserID, engine::Ref<MainWin>(window));
}

void InviteRideDataSingleton::Remove(int64_t inviteUserID) {
  std::erase_if(entries_, [&](const auto& entry) { return entry.first == inviteUserID; });
}
