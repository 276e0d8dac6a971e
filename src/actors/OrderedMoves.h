#pragma once
// SpecialMoveManager: the queue of an actor's special moves (knock-backs,
// dashes, teleports, jumps, circles) ordered by the battle server.
//
// AddSpecialMoveInfo queues an order; update (every frame, from the actor)
// collects a completed move (agent off, then the last buffered map notice
// replayed: the move notice when pending, else the stop notice), steps a
// running one, and starts the last order that has fallen due on the
// scene's clock (earlier due orders of the same frame are dropped). A
// running move that is not interruptable holds the queue; an interruptable
// one is replaced at once, without its ending or any replay.
//
// While a move runs (IsSpecialMoving), the actor does not walk and its map
// move and stop notices are buffered here (the last of each kind; a stop
// after a move, or a move after a stop, leaves only the later pending).
//
// Units are looked up through `findUnit` and a battle unit's ground ring
// through `groundRing`, both installed by the battle units (unset: none).
// Ownership: owned by its actor. Threads: main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "actors/StaticIdle.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

class Character;

class SpecialMoveManager {
 public:
  // The battle-unit registry (CharacterManager.GetFightCharacter). This and
  // groundRing stay hooks: the battle units lie above the actors and
  // install them (BattleMoveOrder).
  static inline std::function<Character*(int64_t)> findUnit;
  // The ground ring of the battle unit with that id, or none.
  static inline std::function<engine::SceneObject*(int64_t)> groundRing;

  // A buffered map notice (the fields the replay needs).
  struct HeldMove {
    int64_t id = 0;
    float speed = 0;
    int32_t moveType = 0;
    // nextPos of a move, pos of a stop; none when the notice had none (a
    // stop without a position only ends the walk).
    std::optional<engine::Vector3> pos;
  };

  explicit SpecialMoveManager(Character* ch);
  ~SpecialMoveManager();

  void AddSpecialMoveInfo(FightSpecialMove order);
  void update();
  void CreateSpecialMove(const FightSpecialMove& order);
  bool IsSpecialMoving() const { return static_cast<bool>(currSpecialMove); }
  CharacterSpecialMove* current() const { return currSpecialMove.get(); }

  Character* owner;
  std::vector<FightSpecialMove> specialMovelist;
  HeldMove unitMove;
  bool hasUnitMove = false;
  HeldMove unitStop;
  bool hasUnitStop = false;

 private:
  std::unique_ptr<CharacterSpecialMove> currSpecialMove;
};
