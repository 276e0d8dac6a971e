#pragma once
// Stand-in of the actor registry and the actor classes, until the actors on
// the map are built: the least the map scene calls on them. Every call that
// the map scene makes is recorded in CharacterManager::calls as one line
// ("AddPlayer 5", "ClearNpc -12"), so tests can read what the scene asked.
//
// The actor classes live in namespace ActorStandIns (the window layer's
// model services hold other classes named Character and Player).
// Players and NPCs are scene objects with a Player or NPC component, kept by
// Ref under their id (players) or registry key (NPCs, see NpcKey.h). The own
// actor is the player whose id is Model::User::Me's id.
//
// Threads: main thread only.

#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "protocol/map/map.pb.h"

namespace Config {
struct NPCData;
}

namespace ActorStandIns {

class Character : public engine::Component {
 public:
  // The actor id (players: the role id; NPCs: the registry key).
  int64_t actorId = 0;
  // The body model; none until loaded.
  engine::Ref<engine::SceneObject> mainBody;
  virtual void OnUnitMove(const Pb::Map_UnitMove& msg);
  virtual void OnUnitStop(const Pb::Map_UnitStop& msg);
  void MotionChange(const Pb::Map_UnitAnimation& anim);
};

class Player : public Character {
 public:
  void OnPlayerUpdate(const Pb::Map_RoleUpdate_Notify& msg);
  void OnUnitTransfer(const Pb::Unit_Transfer& msg);
  void SetCaptureState(bool capturing);
  // CharacterMotionManager.InterrupeCurAction.
  void InterrupeCurAction();
  void AutoMeetMonster(bool on);
};

class NPC : public Character {
 public:
  int32_t npc_type = 0;
  float DistToPlayer = 0;
  float TimeToDestroy = std::numeric_limits<float>::max();
  bool InSight = false;
  bool IsModelLoading = false;
  bool IsNeedHide = false;
  // Seconds a model load takes in this stand-in (negative: it never ends).
  float loadSeconds = 0;
  // Starts the model load: mainBody appears after loadSeconds.
  void LoadModelAsync();
  void DestroyModel();
  // Re-checks the NPC's activity, which refreshes its distance.
  void CheckActivity();

 private:
  engine::Routine Load();
};

}  // namespace ActorStandIns

class CharacterManager {
 public:
  using Player = ActorStandIns::Player;
  using NPC = ActorStandIns::NPC;

  static inline std::vector<std::string> calls;
  static inline std::map<int64_t, engine::Ref<Player>> players;
  static inline std::map<int64_t, engine::Ref<NPC>> allNpcs;
  static inline std::vector<int64_t> mirrorPlayers;

  static Player* AddPlayer(const Pb::WorldMap_RoleData& role);
  static Player* GetPlayer(int64_t id);
  static void ClearPlayer(int64_t id);
  static NPC* GetNpcById(int64_t key);
  static void ClearNpc(int64_t key);
  static NPC* CreateServerNpc(const Pb::WorldMap_NpcFullData& data);
  static void UpdateServerNpc(const Pb::WorldMap_NpcData& data);
  static NPC* CreateLocalNpc(const Config::NPCData& row);
  static void AddMirrorPlayer(const Pb::WorldMap_RoleData& role);
  static void DestoryMirrorPlayer(int64_t id);
  static void NPCLoaded(NPC* npc);
  static void NPCUnloaded(NPC* npc);
  static void ClearMapPlayerShow();
  static void AddFamilyLeader(const Pb::UserBaseInfo& info, int32_t cityId, bool isStatue);
  // The own actor, or none.
  static Player* MyPlayer();
  // The registry's per-frame work.
  static void Update();
  // Destroys every actor.
  static void Destroy();
  static void ResetForTesting();

  static void Record(std::string line) { calls.push_back(std::move(line)); }
};
