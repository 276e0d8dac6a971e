#pragma once
// The NPC's plug-ins: components on the NPC's own scene object, each adding
// one behaviour. NpcPlug finds its NPC when it is created; the NPC keeps its
// plug-ins in the order they were added and switches them on and off with
// itself (the walking plug-in excepted: a far NPC keeps walking).
//
// NpcMovePlug walks the NPC along its row's path (back and forth, or in a
// loop) or lets it wander in the square on the positive x and z side of its
// place, by handing itself move notices as the map server would.
//
// The other plug-ins have headers of their own, included at the end: the
// task and challenge marks (NpcTaskPlug.h), the camp guard
// (NpcCampFightPlug.h), the gashapon machines (NpcGashpon.h), the ranking
// screen (NpcBigScreen.h) and the mailbox (NpcEmail.h).
//
// Threads: main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "protocol/map/map.pb.h"

class NPC;
namespace engine {
class Animator;
}
namespace Model {
class Task;
}

class NpcPlug : public engine::Component {
 public:
  engine::Ref<NPC> npc;

 protected:
  void Awake() override;
};

// The dialogue plug-in (NpcDialogPlug.h).
class NpcDialogPlug;

class NpcMovePlug : public NpcPlug {
 public:
  NpcMovePlug();
  engine::Ref<engine::Animator> anima;  // no operation sets it
  float lastMoveTime = 0;
  bool isFollow = false;
  int32_t pointIndex = 0;
  Pb::Map_UnitMove pbmove;

  void ControlNpcMove(engine::Vector3 pos, int32_t movetype);
  // One frame of walking behind the own player, two to its back and two to
  // its right, at its speed; within 2.9 of the player the NPC stands.
  // Nothing in the client calls it yet.
  void followPlayer();
  // One frame of walking to two behind and two to the right of `pos` (by the
  // NPC's own facing), at the row's speed. Nothing in the client calls it yet.
  void moveToPoint(engine::Vector3 pos);
  // Whether a row can walk: back and forth needs two points, a path one,
  // and every walking row a positive speed. Others are logged.
  static bool RowCanWalk(const NPC& npc);

 protected:
  void Start() override;

 private:
  void StartWalk();
  engine::Routine UnitMoveFollowPath();
  engine::Routine UnitMoveAround();
  // Whether the expected arrival time has come; until then a disabled NPC
  // is put at the target. Polled by the walks each frame (a routine per
  // leg would allocate its frame).
  bool Arrived(engine::Vector3 target, float arrival);
  // The frame step of followPlayer and moveToPoint: with `walk`, walks
  // toward `target` (grounded) at `speed` until within 0.1 of it; else the
  // NPC stands, asked again only once 0.1 s passed since the last step.
  void StepToward(engine::Vector3 target, float speed, bool walk);
  engine::RoutineHandle walk_;
};

#include "actors/NpcTaskPlug.h"
#include "actors/NpcCampFightPlug.h"
#include "actors/NpcGashpon.h"
#include "actors/NpcBigScreen.h"
#include "actors/NpcEmail.h"
