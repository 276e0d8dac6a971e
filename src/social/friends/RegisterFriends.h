#pragma once
// The social windows' one start-up call: registers the social window, its
// cells, the player action menu and the ride windows by class name, and
// installs the player actor's opener of the action menu.

namespace SocialFriends {
void Register();
}
