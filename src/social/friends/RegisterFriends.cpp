#include "social/friends/RegisterFriends.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/StaticReset.h"
#include "social/friends/AddFriendWindows.h"
#include "social/friends/FriendItem.h"
#include "social/friends/RideWindows.h"
#include "social/friends/WinInviteFriend.h"
#include "social/friends/WinSocial.h"
#include "social/friends/WinSocialPanel.h"
#include "social/mail/EmailCells.h"

namespace SocialFriends {

namespace {

// The selections the friend and mail lists keep across windows, and the last
// player applied to: a new role (or a test starting over) begins with none.
void ResetSelections() {
  FriendItem::CurrentFriend = {};
  emailitem::CurrentSelected = {};
  RecommendItem::ID = 0;
}

bool SelectionsAtDefault() {
  return !FriendItem::CurrentFriend.get() && !emailitem::CurrentSelected.get() && RecommendItem::ID == 0;
}

}  // namespace

void Register() {
  engine::RegisterStaticReset("social.friends", &ResetSelections, &SelectionsAtDefault);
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
