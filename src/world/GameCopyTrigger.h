#pragma once
// GameCopyTrigger: the volume at a dungeon entrance of the main map (one per
// entrance row of the map). The own player walking into it opens the
// dungeon window for that entrance, once: IsTrigger stays set until the
// role enters the game again ("UserOnEnterGame") or the dungeon window and
// its pop-up clear it when they close (OnEntryGame). A team member who
// follows the captain opens nothing; the captain decides.
//
// The volume is a capsule of radius 2.2 and height 8, not a trigger itself
// (the player's own trigger capsule makes the contacts), on a kinematic body
// without gravity, on the layer "RoleModel".
//
// Threads: main thread only.

#include "engine/core/Component.h"
#include "net/MessengerListener.h"
#include "tables/DungeonTables.h"

namespace engine {
class Collider;
}

class GameCopyTrigger : public engine::Component {
 public:
  static constexpr float kRadius = 2.2f;
  static constexpr float kHeight = 8;
  // WinCopy.TriggerType.Trigger: the window opened from an entrance.
  static constexpr int32_t kWindowFromTrigger = 1;

  static void Register();

  Config::CopyData copyData;
  bool IsTrigger = false;
  MessengerListener listener;

  void Init(const Config::CopyData& CD);
  void OnEntryGame() { IsTrigger = false; }
  void OnTriggerEnter(engine::Collider* other);

 protected:
  void Awake() override;
  void OnDestroy() override;
};
