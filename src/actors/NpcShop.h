#pragma once
// The air-drop and transport boxes' opening as far as the NPC's functions
// reach it: the map objects install NpcBoxHooks::open (the box pickup,
// RegisterMapObjects); unset, a box does not open.
//
// NPC::OpenNpcShop (NpcShop.cpp) carries out one function of an NPC.
//
// Threads: main thread only.

#include <functional>

class NPC;

struct NpcBoxHooks {
  // Starts the pickup of a box NPC (types 9 and 12).
  static inline std::function<void(NPC*)> open;
};
