#pragma once
// The arena and ranking windows under their class names, and the ranking
// list's named binder. The app's registration calls Register at start-up.
//
// Threads: main thread only (start-up).

namespace PvpWindows {
void Register();
}  // namespace PvpWindows
