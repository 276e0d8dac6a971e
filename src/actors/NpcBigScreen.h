#pragma once
// NpcBigScreen: the ranking NPC's screen. The shared showcase that films the
// champions is built later; the screen does nothing yet.
// Threads: main thread only.

#include "actors/NpcPlug.h"

class NpcBigScreen : public NpcPlug {};
