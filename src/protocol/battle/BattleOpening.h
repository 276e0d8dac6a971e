#pragma once
// BattleOpening: what the player sees between the battle server's connect
// answer and the battle login. Chosen by the battle's kind, it turns the map
// around the player into a battle ground: copies of the players (and NPCs)
// taking part, each own-side player throwing a ball that lets out its pets
// (or a versus screen for arena battles), the light pillar at the centre,
// the camera framing, and at the end the login (BattleLoaded). A battle that
// already runs is rebuilt at once instead (the rejoin), without a login.
//
// One opening per connect answer: its object ("BattleOpening", a scene
// root) hosts the routines of the presentation and owns what it built (the
// player and NPC copies and the pillar). The session destroys it when the
// battle is cleaned up or rebuilt, so no routine of an earlier answer adds a
// unit, a pillar or a login to the next one; each step also checks that its
// session is still open and of the same generation. The dungeon start alone
// runs on Main: the boss it stops moves again ten seconds after the throws,
// also when the battle ended before.
//
// Each wait (the camera shake, an asset, a model, the battle window, the
// pending role models) lasts until the thing arrives or the session ends;
// a missing asset arrives as none and the throw goes on without it. The
// role models are waited for at most kWaitLimit: past it they count as
// missing and the versus goes on without them. Only
// the own player's throw adds the enemies and sends the login (the
// session's guard sends it once). A start that cannot go on (a missing
// drama, guide or arena row, the own player absent or on neither side, a
// destroyed own copy) brings nothing more in and sends no login: the
// server's unit frames bring the rest, and the session's login watchdog
// ends a battle that is neither logged in nor rebuilt (also a running one
// whose start cannot go on).
//
// Threads: main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "protocol/battle/battle.pb.h"
#include "protocol/battle/battle_records.pb.h"

namespace engine {
class SceneObject;
}
class Battle;
class MapScene;
class NPC;
class Player;

class BattleOpening : public engine::Component {
 public:
  static constexpr float kWaitLimit = 20;  // s, for the role models

  // A new opening for the session's current connect answer, started by
  // the battle's kind (1 to 21; the session starts none for other kinds).
  static BattleOpening* Start(Battle& battle, const Pb::Battle_Connect_Response& answer);

  // --- The presentations ---
  engine::Routine ThrowBallBattleStart();
  engine::Routine ThrowBallAni(int64_t userId, std::vector<engine::Vector3> poses,
                               std::vector<Pb::Battle_UnitData> teamUnits, std::vector<Pb::Battle_UnitData> enemies);
  void BanShuBallMove(int64_t userId, const std::vector<engine::Vector3>& poses,
                      const std::vector<Pb::Battle_UnitData>& teamUnits, const std::vector<Pb::Battle_UnitData>& enemies);
  void CompeteBattleStart();
  void ArenaBattleStart();
  engine::Routine CompeteVSBattleStart();
  // The dungeon start, run on Main (it outlives the opening: the boss it
  // stops moves again in any case).
  static engine::Routine FBBattleStart(engine::Ref<BattleOpening> opening);
  void DramaBattleStart(bool guide);
  void NpcChallengeStart();
  // The rejoin: the ground, copies and pillar of a running battle, then the
  // session's own rebuild.
  void BattleStart(const Pb::BattleGroundStateData_Process& process);

  // A player copy at `pos` facing `dir`, stored under the player's id (an
  // earlier copy of that id goes).
  void CreateFightShowPlayer(Player& player, engine::Vector3 pos, engine::Vector3 dir, bool keepHud = false);
  void CreateGuangQiang(engine::Vector3 pos);
  void DestoryGuangQiang();

  // --- State (read by tests) ---
  std::unordered_map<int64_t, engine::Ref<engine::SceneObject>> FightShowPlayersDic;
  std::vector<engine::Ref<engine::SceneObject>> FightShowNpcs;
  engine::Ref<engine::SceneObject> GuangQiangObj;
  Pb::Battle_Connect_Response answer;

 protected:
  void OnDestroy() override;

 private:
  // The session is open and still on this opening's connect answer.
  bool Alive() const;
  Battle* Session() const;
  MapScene* Scene() const;
  engine::Vector3 Centre() const;
  bool FightPlaceActive() const;
  void ActivateFightPlace(size_t index);
  void AddUnit(const Pb::Battle_UnitData& unit);
  void SendLoaded();
  // The own team (stored on the own character) and the enemy units.
  std::vector<Pb::Battle_UnitData> FindEnemies();
  void ShowJoyStick(bool show);
  void HideSceneNames();
  // The NPC copy of the drama, guide and challenge starts.
  void CreateFightShowNpc(NPC& npc, engine::Vector3 pos, engine::Vector3 offset);
  // Every player of the two sides who is on the map, attackers first, with
  // the offset of its place from the centre.
  void ForEachSidePlayer(const std::function<void(bool attackSide, Player&, engine::Vector3 offset)>& visit);
  engine::SceneObject* PlaceCopy(engine::SceneObject* copy, int64_t userId, engine::Vector3 pos, engine::Vector3 dir);

  std::weak_ptr<Battle> battle_;
  int32_t generation_ = 0;
  int32_t pendingRoleModels_ = 0;
  // The pet balls of every throw (made under the character holder, not
  // under a copy), removed at the latest when the opening ends.
  std::vector<engine::Ref<engine::SceneObject>> petBalls_;
};
