/*
 * Runs at most one special move at a time for an actor and hands the buffered map notices back to
 * the owner when that move ends. Each update first collects or steps the current move and only
 * then looks for a due order, so a move that completes in its step is collected on the next
 * update, and a successor can start in that same call. The current move is already gone when a
 * notice is replayed, so IsSpecialMoving answers false inside the owner's handlers.
 */
#include "actors/OrderedMoves.h"

#include "actors/ActorWorld.h"
#include "actors/Character.h"
#include "actors/OrderedMoveKinds.h"
#include "protocol/map/map.pb.h"

namespace {
void SetVector(Pb::Vector3& to, const engine::Vector3& from) {
  to.set_x(from.x);
  to.set_y(from.y);
  to.set_z(from.z);
}
}  // namespace

SpecialMoveManager::SpecialMoveManager(Character* ch) : owner(ch) {}
SpecialMoveManager::~SpecialMoveManager() = default;

void SpecialMoveManager::AddSpecialMoveInfo(FightSpecialMove order) { specialMovelist.push_back(std::move(order)); }

void SpecialMoveManager::update() {
  if (currSpecialMove) {
    if (currSpecialMove->isCompleted) {
      currSpecialMove.reset();
      owner->DisableAgent();
      const bool move = hasUnitMove, stop = hasUnitStop;
      // Cleared before the replay, so a notice buffered again from inside OnUnitMove or OnUnitStop
      // would keep its flag.
      hasUnitMove = hasUnitStop = false;
      if (move) {
        Pb::Map_UnitMove msg;
        msg.set_id(unitMove.id);
        msg.set_speed(unitMove.speed);
        msg.set_movetype(unitMove.moveType);
        if (unitMove.pos) SetVector(*msg.mutable_nextpos(), *unitMove.pos);
        owner->OnUnitMove(msg);
      } else if (stop) {
        Pb::Map_UnitStop msg;
        msg.set_id(unitStop.id);
        msg.set_speed(unitStop.speed);
        msg.set_movetype(unitStop.moveType);
        // A stop held without a position is replayed without one: it ends
        // the walk where the special move left the actor.
        if (unitStop.pos) SetVector(*msg.mutable_pos(), *unitStop.pos);
        owner->OnUnitStop(msg);
      }
    } else {
      currSpecialMove->update();
    }
  }
  if (specialMovelist.empty()) return;
  if (currSpecialMove && !currSpecialMove->moveInfo.interruptable) return;
  const int64_t now = ActorWorld::Get().NowTime();
  bool found = false;
  FightSpecialMove due;
  // The last due order by list position wins, not the one with the latest time: with now 100 and
  // times 90, 120, 80, the 80 starts and the 120 stays queued. The index stands still after an
  // erase because the next order slides into its place.
  for (size_t i = 0; i < specialMovelist.size();) {
    if (specialMovelist[i].time > now) {
      ++i;
      continue;
    }
    due = std::move(specialMovelist[i]);
    found = true;
    specialMovelist.erase(specialMovelist.begin() + static_cast<std::ptrdiff_t>(i));
  }
  if (found) CreateSpecialMove(due);
}

// An unknown type uses up the order and leaves a running move as it is. A new move is constructed
// before the old one is destroyed, so current() still answers the old one inside the constructor.
void SpecialMoveManager::CreateSpecialMove(const FightSpecialMove& order) {
  switch (order.type) {
    case 0: currSpecialMove = std::make_unique<StaticIdle>(owner, order); break;
    case 1: currSpecialMove = std::make_unique<BeatBackMove>(owner, order); break;
    case 2: currSpecialMove = std::make_unique<ForwardTargetFixTime>(owner, order); break;
    case 3: currSpecialMove = std::make_unique<ForwardTargetFixSpeed>(owner, order); break;
    case 4: currSpecialMove = std::make_unique<TeleportMove>(owner, order); break;
    case 5: currSpecialMove = std::make_unique<CharacterParabolaMove>(owner, order); break;
    case 6: currSpecialMove = std::make_unique<ForwardTargetFixTimeAndSpeed>(owner, order); break;
    case 7: currSpecialMove = std::make_unique<CharacterCircleMove>(owner, order); break;
    default: break;
  }
}
