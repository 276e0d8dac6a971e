#pragma once
// CampTrans: a player's supply-escort state and the carriage it rides while
// escorting. The owner makes it on the first map update that carries the
// escort part and calls SetData with each; while escorting, the owner's
// body sits on the carriage's "seat_1" and the camp's supply box rides on
// "seat_0" (its "HUD" child is broadcast with "CampRideBoxComplate" for the
// name plates). A mounted owner dismounts first: the build waits for that
// as long as it takes (the player keeps the stick, the ride button and the
// escort panel meanwhile), and stops when the escort ends. The own
// character's carriage is drawn see-through behind walls.
//
// Threads: main thread only; the build routine runs on the owner.

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "net/EventKey.h"

namespace engine {
class Animator;
class SceneObject;
}  // namespace engine
namespace Pb {
class MapRoleCampTransData;
}

class Player;

class CampTrans {
 public:
  static constexpr int32_t kRideId = 15270012;
  static constexpr EventKey<Player*, engine::SceneObject*> kBoxReadyEvent{"CampRideBoxComplate"};

  explicit CampTrans(Player* owner) : owner(owner) {}
  ~CampTrans();
  CampTrans(const CampTrans&) = delete;
  CampTrans& operator=(const CampTrans&) = delete;

  Player* owner;
  bool IsInCampTrans = false;
  // How often the escort was robbed, and until when (server seconds) it is
  // protected from robbery (0: not protected).
  int32_t BeRobedCount = 0;
  int64_t SafeEndTime = 0;
  int32_t StarLv = 0;
  int32_t rideId = kRideId;
  engine::Ref<engine::SceneObject> mainObj;
  engine::Ref<engine::Animator> animator;

  // Nothing without a record; otherwise copies it and builds or removes
  // the carriage.
  void SetData(const Pb::MapRoleCampTransData* data);
  void CreateOrDeleteRide();
  void RidemountMoving();
  void RidemountIdle();
  bool building() const;

 private:
  engine::Routine Build();
  void StopBuild();
  engine::RoutineHandle build_;
};
