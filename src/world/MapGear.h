#pragma once
// The gear of dungeon maps: trigger areas that ask the map server to set one
// gear's state (Map_SetFbGearData, 1010118), doors and light walls that
// follow the server's gear notices ("MapGreaDataChangeNotify": gear id,
// state; true = open or passable), and the blocking link of a door or wall:
// two solid capsules that push the own player back while the gear is shut.
//
// Kill triggers count the monsters of removed dungeon-monster groups (the
// actor registry's "MapMonsterKilled", monster id). Triggers have no memory
// of having fired: an area sends on every entry, a satisfied kill trigger
// on every later counted kill, a wave trigger on every notice of its wave.
//
// A door routine holds one count of the map scene's navChanging until its
// animator reaches the state it waits for; a door destroyed while it waits
// ends its routine at once and keeps that count.
//
// A shown light wall blocks paths: the navigation polygons under its bounds
// are not walkable until it is hidden (NavBlockers).
//
// Threads: main thread only. Door routines run on the map scene, so that
// deactivating the door does not stop them.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "net/MessengerListener.h"
#include "protocol/map/map.pb.h"

namespace engine {
class Animator;
class CapsuleCollider;
class Collider;
}  // namespace engine
class MapScene;
class MapTravelSite;

class MapTrigger : public engine::Component {
 public:
  enum class TriggerType : int32_t { KillMonsters = 1, GoGivenArea = 2, MonstersWave = 3 };
  enum class TriggerTargetType : int32_t { OpenDoor = 1, CloseDoor = 2, CreateLightWall = 3, CleanLightWall = 4 };

  TriggerType triggerType = TriggerType::GoGivenArea;
  TriggerTargetType targetType = TriggerTargetType::OpenDoor;
  int32_t targetId = 0;
  engine::Vector3 centerPos;
  engine::Vector3 size = engine::Vector3::one();
  std::vector<int32_t> monsterIds;
  std::vector<int32_t> monsterCount;
  int32_t monsterWave = 0;
  MessengerListener listener;
  std::map<int32_t, int32_t> nowKillMonsters;

  void OnMonsterKilled(int32_t monsterid);
  bool CheckMonstersKillTrigger() const;
  // The map scene broadcasts the notice it keeps (shared).
  void OnFBNextWave(std::shared_ptr<Pb::Map_NextWave_Notify> pbmsg);
  void Fire();
  void OnTriggerEnter(engine::Collider* other);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Ref<engine::SceneObject> myTran;
};

class MapAutoDoor : public engine::Component {
 public:
  int32_t doorId = 0;
  bool openState = false;
  MessengerListener listener;

  void OprateDoorNotify(int32_t id, bool state);
  // How many open and close routines have started (tests).
  int openRuns = 0, closeRuns = 0;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Routine OpenDoor();
  engine::Routine CloseDoor();
  bool InState(const char* state) const;
  engine::Ref<engine::Animator> animator;
  engine::Ref<MapScene> scene;
};

class MapLightWall : public engine::Component {
 public:
  int32_t wallId = 0;
  bool openState = false;
  MessengerListener listener;

  void OprateLightWallNotify(int32_t id, bool state);
  void ShowLightWall(bool isShow);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  // Marks the ground under the wall's meshes unwalkable (replacing an
  // earlier mark).
  void BlockPaths();
  uint32_t blocker_ = 0;
};

class FakeLink : public engine::Component {
 public:
  static constexpr float kTipSpacing = 3;
  engine::Ref<MapTravelSite> scene;
  engine::Ref<engine::CapsuleCollider> collider1, collider2;
  engine::Vector3 collider1pos, collider2pos;
  // Engine time of the last tip (0 at creation).
  double lastTriggerTipTime = 0;

  void EnableLink() { SetEnabled(true); }
  void DisableLink() { SetEnabled(false); }
  void UpdatePos();
  void OnTriggerEnter(engine::Collider* other);

 protected:
  void Awake() override;
  void OnDestroy() override;
};

// Registers the gear components (scene templates name them).
void RegisterMapGear();
