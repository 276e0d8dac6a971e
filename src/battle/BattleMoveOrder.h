#pragma once
// The battle server's special-move order as the actors' special-move queue
// takes it, and the hooks that let that queue find battle units and their
// ground rings.
// Threads: main thread only.

#include "actors/StaticIdle.h"

namespace Pb {
class Fight_SpecialMove;
}

FightSpecialMove ToSpecialMove(const Pb::Fight_SpecialMove& order);
// Points SpecialMoveManager's unit and ground-ring lookups at the battle
// units.
void InstallSpecialMoveLookups();
