/*
 * Supplies the answers actors get while no map scene has installed its own, drawing on the model
 * layer's services and the own character, and holds the one current world.
 */
#include "actors/ActorWorld.h"

#include <cmath>

#include "actors/ActorStatics.h"
#include "actors/CharacterManager.h"
#include "actors/Npc.h"
#include "actors/Player.h"
#include "engine/core/Time.h"
#include "ui/models/ModelServices.h"

namespace {
std::unique_ptr<ActorWorld>& Installed() {
  static std::unique_ptr<ActorWorld> world;
  return world;
}
}  // namespace

float ActorWorld::GetGroundPos(engine::Vector3 pos, bool fromHigh) const { return MapServices::GetGroundPos(pos, fromHigh); }

// With range 2 and pos.y 10, ground at 11.5 moves the point to 11.5, while ground at 13 is too far
// off and y stays 10.
engine::Vector3 ActorWorld::GetRightGroundPos(engine::Vector3 pos, float range) const {
  const float ground = GetGroundPos(pos, false);
  if (std::fabs(ground - pos.y) <= range) pos.y = ground;
  return pos;
}

float ActorWorld::GetTerrainGroundPos(engine::Vector3 pos) const { return GetGroundPos(pos, false); }

int64_t ActorWorld::NowTime() const {
  if (MapServices::nowTime) return MapServices::nowTime();
  // Engine time is in seconds, so 1.5 becomes 1500 ms.
  return static_cast<int64_t>(engine::Time::time() * 1000);
}

// Also 0 when there is no manager or own character, so 0 does not prove that the player is near.
float ActorWorld::DistanceToPlayer(engine::Vector3 pos) const {
  if (!CharacterManager::Exists()) return 0;
  Player* me = CharacterManager::Singleton().myCharacter.get();
  return me ? engine::Vector3::Distance(me->position(), pos) : 0;
}

void ActorWorld::LoadNPCModel(NPC& npc) { npc.LoadModelAsync(); }

void ActorWorld::UpdateNPCDistToPlayer(NPC& npc) { npc.DistToPlayer = DistanceToPlayer(npc.position()); }

ActorWorld& ActorWorld::Get() {
  auto& world = Installed();
  if (!world) world = std::make_unique<ActorWorld>();
  return *world;
}

// Destroys the previous world, so a reference from Get must not be kept across this call. After a
// null, the next Get makes a fresh default.
void ActorWorld::Install(std::unique_ptr<ActorWorld> world) { Installed() = std::move(world); }

bool ActorWorldAtDefault() { return !Installed(); }
