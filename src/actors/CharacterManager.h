#pragma once
// CharacterManager: the registry of the actors of the current map scene
// (the own player, other players and mirror players, NPCs, battle units,
// show pets). The map scene feeds it from the map server's unit notices and
// drives its per-frame work. One instance (Singleton), made on first use and
// dropped by Destroy() when the map scene goes, so each scene starts empty.
//
// Ownership: the actors are scene objects under "characterHolder", owned by
// the engine; the registry holds Refs and checks them on every lookup, so an
// actor destroyed outside it (a scene teardown) reads as absent.
// Teammates and fellow riders that leave view are kept 30 s (a routine on
// Main checks once a second); Destroy() stops that routine.
// Threads: main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "net/EventKey.h"
#include "tables/Rows.h"

namespace engine {
class SceneObject;
}
namespace Pb {
class UserBaseInfo;
class WorldMap_NpcData;
class WorldMap_NpcFullData;
class WorldMap_RoleData;
}  // namespace Pb
namespace Config {
struct BattleField;
struct NPCData;
}

class Character;
class Player;
class NPC;
class MapPet;
class MapPlayerShow;

class CharacterManager {
 public:
  // The own player was added again while it walked somewhere (a reconnect):
  // the walk that was under way resumes.
  static constexpr EventKey<> kAutoMoveReconnectEvent{"CharacterAutoMoveReconnect"};
  // An NPC joined the registry.
  static constexpr EventKey<Character*> kNpcCreatedEvent{"NpcCreateComplate"};
  // A monster of the map was killed: its boss id, and its shown unit.
  static constexpr EventKey<int32_t> kMonsterKilledEvent{"OnMonsterKilled"};
  static constexpr EventKey<int32_t> kMapMonsterKilledEvent{"MapMonsterKilled"};
  enum class ShowPlayerPriority : int32_t {
    Teamer = 0, RideMounter = 1, Friends = 2, FamilyMembers = 3, Strangers = 4, Count = 5
  };

  // Battle fields whose centre lies nearer than this (x-z) get their pets.
  static constexpr float kShowPetFieldRange = 50;

  static CharacterManager& Singleton();
  static bool Exists() { return singleton_ != nullptr; }
  // Drops the instance with its actor holder and stops its routine.
  static void Destroy();
  // The own character's body, or none (no registry, or no own character).
  static engine::SceneObject* MyCharacterObject();
  // Points the layers below at the registry: the sound services' own
  // character object and the world tables' live NPCs. Start-up calls it.
  static void InstallHooks();

  // The registry key of a server NPC: the negated low 32 bits of its map
  // NPC id, as a signed 32-bit number.
  static int64_t NpcKey(int64_t mapNpcId);

  engine::Ref<Player> myCharacter;
  std::unordered_map<int64_t, engine::Ref<Player>> players;
  std::vector<int64_t> curShowPlayers;
  std::vector<int64_t> mirrorPlayers;
  std::unordered_map<int64_t, engine::Ref<NPC>> allNpcs;
  std::vector<int64_t> npcOrder;  // allNpcs' keys in filing order
  std::unordered_map<int64_t, float> delayDeletePlayers;
  bool showPlayer = true;
  std::unordered_map<int64_t, bool> waitCreatPlayer;
  bool showAllNPC = true;

  // --- Lookups (none for an absent or destroyed actor) ---
  Player* GetPlayer(int64_t id) const;
  NPC* GetNpcById(int64_t id) const;
  // The first NPC in filing order made from table row `id` (its tesk_id),
  // or whose boss row is `id`; none when the map has none. Both scan.
  NPC* GetNpcByProtoId(int32_t id) const;
  NPC* GetNpcByBossId(int32_t id) const;
  // The world bosses (NPC type 3) on the map, in filing order.
  std::vector<engine::Ref<NPC>> GetAllWorldBoss() const;
  int32_t GetCurShowPlayerCount() const { return static_cast<int32_t>(curShowPlayers.size()); }
  ShowPlayerPriority AnalysePlayerPriority(int64_t playerid) const;
  void AddCacheObj(const std::string& bundle, const std::string& asset, bool neverDelete) {
    (void)bundle;
    (void)asset;
    (void)neverDelete;
  }

  // --- Creation and update ---
  Player* AddPlayer(const Pb::WorldMap_RoleData& msg);
  Player* AddMirrorPlayer(const Pb::WorldMap_RoleData& msg);
  void AddShowPlayer(int64_t id);
  void RemoveShowPlayer(int64_t id);
  NPC* CreateServerNpc(const Pb::WorldMap_NpcFullData& d);
  void UpdateServerNpc(const Pb::WorldMap_NpcData& d);
  NPC* CreateLocalNpc(const Config::NPCData& row);
  void NPCLoaded(NPC* npc);
  void NPCUnloaded(NPC* npc);
  // --- Family-leader shows and battle-field pets ---
  MapPlayerShow* AddFamilyLeader(const Pb::UserBaseInfo& userInfo, int32_t cityId, bool isStatue);
  void ClearMapPlayerShow();
  std::vector<engine::Ref<MapPlayerShow>> mapPlayerModels;
  std::vector<engine::Ref<MapPet>> allShowPets;
  std::vector<Config::Ptr<Config::BattleField>> waitCreateFields;
  std::vector<Config::Ptr<Config::BattleField>> createComplateFields;
  // Loads the field's core pet and puts two or three pets on it.
  void CreateMapShowPets(const Config::Ptr<Config::BattleField>& field);
  void ClearShowPets(int64_t battleid);
  void ShowOrHideShowPets(bool isShow);
  // The parent of the show models ("mapplayerHolder" under the actors').
  engine::SceneObject* mapShowPlayerHolder();
  std::vector<engine::Ref<NPC>> loadedNpcList;
  // Files an NPC under `key` (the actor keeps the key it was filed under).
  void FileNpc(int64_t key, NPC* npc);
  void ForgetNpc(int64_t key, const NPC* npc);

  // --- Removal ---
  void ClearPlayer(int64_t id);
  void DestoryMirrorPlayer(int64_t id);
  void ClearNpc(int64_t id);

  // --- Visibility and battles ---
  void ShowOrHidePlayerAndNpc(bool isShow, bool IsExceptSelf);
  void ShowOrHideAllPlayer(bool isShow, bool IsExceptSelf);
  void ShowOrHideAllNPC(bool isShow, int64_t _id);
  // Every NPC's body but the buildings' (shops, gacha, ranking, mail), which
  // stay as they are; showAllNPC is left alone.
  void ShowOrHideNPCExceptBuiding(bool isShow);
  // The camp battle's NPCs (type 14 with a stronghold plug): the battle look
  // (double size and the halo) for every one not beaten; and back to normal
  // at the battle's end, a beaten one getting its model again.
  void SetCampNpcModelAndHalo();
  void RecoverCampNpc();
  void BattleStart() { ShowOrHidePlayerAndNpc(false, false); }
  // Removes every battle unit (through onBattleEnd, which the battle units
  // install), forgets the pet formation and empties every player's summoned
  // units.
  void BattleEnd();
  static inline std::function<void()> onBattleEnd;

  engine::SceneObject* CharacterHolder();
  // Per frame, from the map scene: the shows' city check on frames whose
  // count mod 15 is 7, the battle-field scan on those whose count mod 21
  // is 0.
  void Update();

  // Whether the delayed-deletion routine runs.
  bool deletionRunning() const { return !delatePlayerCoroutine_.empty(); }

 private:
  static inline CharacterManager* singleton_ = nullptr;
  engine::Routine DelayDeleteRoutine();
  void RemovePlayerNow(int64_t id);

  void ScanBattleFields();

  engine::RoutineHandle delatePlayerCoroutine_;
  engine::Ref<engine::SceneObject> s_CharacterHolder_;
  engine::Ref<engine::SceneObject> s_MapPlayerHolder_;
};
