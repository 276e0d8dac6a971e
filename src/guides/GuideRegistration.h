#pragma once
// The guides' registration: the mask window's class, the guide manager's
// listeners and guide classes, and the hooks of the screens below that
// start or ask about guides (dungeon, new-pet reveal, new-pet queue).

namespace Guides {
void Register();
}
