#pragma once
// Registers the pet equipment windows under their class names: the
// equipment page and its cells, the details and the viewing window, and the
// level-up window. Called by the app before the pet window's registration.
//
// Threads: main thread only.

namespace PetEquipPages {
void Register();
}
