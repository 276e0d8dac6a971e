#pragma once
// NPC: the least of the NPC actor that the registry files, looks up, shows
// and hides, the world tables' nearest-NPC finders walk (its position and
// functions) and the map scene's model loader drives (distance, grace time,
// sight, the model load). The NPC actor itself is built later; this keeps
// the key it was filed under, so it leaves the registry under that same key.
//
// Threads: main thread only.

#include <cstdint>
#include <limits>
#include <vector>

#include "actors/Character.h"
#include "engine/core/Routine.h"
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

  // The map scene's model loader.
  float DistToPlayer = 0;
  float TimeToDestroy = std::numeric_limits<float>::max();
  bool InSight = false;
  bool IsModelLoading = false;
  // Seconds a model load takes in this stand-in (negative: it never ends).
  float loadSeconds = 0;
  // Starts the model load: mainBody appears after loadSeconds.
  void LoadModelAsync();
  void DestroyModel();
  // Re-checks the NPC's activity, which refreshes its distance.
  void CheckActivity() { ++checkActivityCount; }
  int checkActivityCount = 0;
  int destroyModelCount = 0;
  // The registry keys of the NPCs whose model load started, in order (the
  // model loader's order, for tests; cleared with the registry).
  static inline std::vector<int64_t> loadsStarted;

 protected:
  void OnDestroy() override;
  bool WantsAgent() const override { return row && row->unit_MoveType != 0; }

 private:
  engine::Routine Load();
};
