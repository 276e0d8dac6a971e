/*
 * Turns a special-move order from the battle server into the struct the actors' move queue takes,
 * and gives that queue two lookups by unit id. The lookups ask BattleUnits anew on each call, so
 * no unit pointer is kept between calls.
 */
#include "battle/BattleMoveOrder.h"

#include "actors/OrderedMoves.h"
#include "battle/BattleUnits.h"
#include "battle/FightCharacter.h"
#include "protocol/battle/fight.pb.h"
#include "qz/Tools.h"

FightSpecialMove ToSpecialMove(const Pb::Fight_SpecialMove& order) {
  FightSpecialMove move;
  move.type = order.type();
  move.moveTime = order.movetime();
  move.time = order.time();
  move.id = order.id();
  move.align = order.align();
  // The accessor of an absent field returns a default message, so the presence check is what lets
  // an unset speed arrive as null.
  move.moveSpeed = Qz::Tools::PBVector3ToVector3(order.has_movespeed() ? &order.movespeed() : nullptr);
  move.accSpeed = Qz::Tools::PBVector3ToVector3(order.has_accspeed() ? &order.accspeed() : nullptr);
  move.interruptable = order.interruptable();
  // Without a target in the order, moveTarget stays null.
  if (order.has_movetarget()) {
    auto target = std::make_shared<FightTarget>();
    target->type = order.movetarget().type();
    target->unitIds.assign(order.movetarget().unitids().begin(), order.movetarget().unitids().end());
    for (const auto& p : order.movetarget().poses()) target->poses.push_back(Qz::Tools::PBVector3ToVector3(p));
    move.moveTarget = std::move(target);
  }
  return move;
}

void InstallSpecialMoveLookups() {
  SpecialMoveManager::findUnit = [](int64_t id) -> Character* { return BattleUnits::GetFightCharacter(id); };
  SpecialMoveManager::groundRing = [](int64_t id) -> engine::SceneObject* {
    FightCharacter* unit = BattleUnits::GetFightCharacter(id);
    // Null both for an unknown unit and for a unit without a ring.
    return unit ? unit->guangquanTip.get() : nullptr;
  };
}
