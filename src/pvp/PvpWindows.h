#pragma once
// The arena and ranking windows under their class names, and the ranking
// list's named binder. The app calls Register before the features whose
// stand-ins take these names only while no class holds them.
//
// Threads: main thread only (start-up).

namespace PvpWindows {
void Register();
}  // namespace PvpWindows
