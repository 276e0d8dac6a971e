#include "social/friends/RegisterFriends.h"

#include "engine/core/ComponentRegistry.h"
#include "social/friends/AddFriendWindows.h"
#include "social/friends/FriendItem.h"
#include "social/friends/RideWindows.h"
#include "social/friends/WinInviteFriend.h"
#include "social/friends/WinSocial.h"
#include "social/friends/WinSocialPanel.h"
#include "social/mail/EmailCells.h"

namespace SocialFriends {

void Register() {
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
