#pragma once
// The handbook's side of the world maps: Register() registers the world
// map and the offline-income picker (when no one has); they reach the
// handbook's marker behaviour, the kind filter and the handbook's own close
// by class name. An area cell opens the reward item information window
// ("WInRewardItemInfo", the reward road's) by its class name.
//
// Threads: main thread only.

namespace HandbookMapWindows {
// Registers the map windows whose names no one has taken.
void Register();
}  // namespace HandbookMapWindows
