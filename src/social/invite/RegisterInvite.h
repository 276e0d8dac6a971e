#pragma once
// The invitation windows' one start-up call: the social window's invitation
// page and the download invitation, registered by class name.

namespace SocialInvite {
void Register();
}
