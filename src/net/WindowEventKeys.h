#pragma once
// Events one feature's window raises and a window of another feature hears
// where neither library can include the other's headers: the pet window's
// evolution effect hiding the interface, the mount cell to redraw, the
// flying mount's notice. The raising window names each as its own member;
// they are spelled here once.

#include "net/EventKey.h"

namespace windowkeys {
// The pet window's evolution effect starts (true) or ends (false): the
// windows under it hide or show their interface.
inline constexpr EventKey<bool> kPetEvoEffectHideUi{"OnPlayPetEvoEffectHideUi"};
// The mount list's current cell is drawn again.
inline constexpr EventKey<> kUpdateCurrentMountCell{"UpdateCurrentMountCell"};
// The flying mount offer's notice is to be shown.
inline constexpr EventKey<> kFlyMountNotice{"ShowFlyMountNotice"};
}  // namespace windowkeys
