#pragma once
// The growth and reveal windows of the pet roster: the new-pet reveal and
// congratulation windows, the evolution show and its overlay, the upgrade
// success window and the evolution and star-up pages.
//
// Threads: main thread only.

namespace PetGrowthWindows {
// Registers the classes by name and ties the new-pet queue to the login
// (a role's login empties it).
void Register();
}  // namespace PetGrowthWindows
