#pragma once
// NPC: the least of the NPC actor the registry files, looks up, shows and
// hides, and the world tables' nearest-NPC finders walk (its position and
// functions). The NPC actor itself is built later; this keeps the key it
// was filed under, so it leaves the registry under that same key.
//
// Threads: main thread only.

#include <cstdint>

#include "actors/Character.h"
#include "tables/NpcTables.h"

class NPC : public Character {
 public:
  NPC() { type = CharacterType::Npc; }
  Config::Ptr<Config::NPCData> row;
  int32_t tesk_id = 0;
  int32_t npc_type = 0;
  int32_t bossid = 0;
  bool _isNeedHide = false;
  // The allNpcs key this NPC was filed under.
  int64_t registryKey = 0;

 protected:
  void OnDestroy() override;
  bool WantsAgent() const override { return row && row->unit_MoveType != 0; }
};
