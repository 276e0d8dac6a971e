#pragma once
// The escort robbery request (1010606, map connection) with the checks both
// of its buttons make first: the nearby-player prompt's and the social
// panel's. In order: the mini map must exist (else nothing happens), the own
// actor must be outside the safe zones, the escort must belong to another
// camp, must have been robbed fewer than three times and must not be
// protected; each refusal shows its own tip for 3 s, a protected escort's
// naming its player and the seconds left.
//
// Threads: main thread only.

class Player;

namespace CampTransRobbery {

constexpr int kMaxRobberies = 3;

// True when the request went out for `escort`'s player.
bool TryRob(const Player& escort);

}  // namespace CampTransRobbery
