#pragma once
// The air-drop and transport chests' opening as far as the NPC's functions
// reach it (OpenAirDrop, a component the NPC's object gets on its first
// opening): it records each opening in NpcWindowStandIns::calls
// ("OpenAirDrop.Open <tesk_id>") until the map's chest opening is built.
//
// NPC::OpenNpcShop (NpcShop.cpp) carries out one function of an NPC.
//
// Threads: main thread only.

#include "engine/core/Component.h"

class NPC;

class OpenAirDrop : public engine::Component {
 public:
  void Open(NPC* npc);
};
