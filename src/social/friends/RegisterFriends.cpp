#include "social/friends/RegisterFriends.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/StaticReset.h"
#include "protocol/social/InviteRideData.h"
#include "social/friends/AddFriendWindows.h"
#include "social/friends/FriendItem.h"
#include "social/friends/RideWindows.h"
#include "social/friends/WinInviteFriend.h"
#include "social/friends/WinSocial.h"
#include "social/friends/WinSocialPanel.h"
#include "social/mail/EmailCells.h"

namespace SocialFriends {

namespace {

// What the friend windows keep across windows: the selections of the friend
// and mail lists, the last player applied to and the ride invitations
// waiting for an answer. A test starting over begins with none.
void ResetKept() {
  FriendItem::CurrentFriend = {};
  emailitem::CurrentSelected = {};
  RecommendItem::ID = 0;
  InviteRideDataSingleton::Instance().Clear();
}

bool KeptAtDefault() {
  return !FriendItem::CurrentFriend.get() && !emailitem::CurrentSelected.get() && RecommendItem::ID == 0 &&
         InviteRideDataSingleton::Instance().Empty();
}

}  // namespace

void Register() {
  engine::RegisterStaticReset("social.friends", &ResetKept, &KeptAtDefault);
  WinSocial::Register();
  WinSocialPanel::Register();
  RideWindows::Register();
  WinAddFriend::Register();
  WinInviteFriend::Register();
  engine::ComponentRegistry::Register<FriendItem>(FriendItem::kClassName);
  engine::ComponentRegistry::Register<emailitem>(emailitem::kClassName);
  engine::ComponentRegistry::Register<EmailAttachItem>(EmailAttachItem::kClassName);
}

}  // namespace SocialFriends
