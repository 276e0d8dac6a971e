#pragma once
// The least the player actor calls on the subsystems built after it: the
// riding state (RideMount), the escort cart (CampTrans), the follow pet
// (FollowSummon), the team follower (TeamFollowControl), the special-move
// manager and the nearby-player prompt. Each keeps what the actors read and
// counts what they ask, so tests can see the calls; the issues that build
// those subsystems replace them.
//
// Threads: main thread only.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "tables/MountTables.h"

namespace Pb {
class Map_UnitMove;
class Map_UnitStop;
class MapRoleCampTransData;
}  // namespace Pb

class Character;
class Player;

// A player's riding state: its own mount or a seat on another's.
class RideMount {
 public:
  explicit RideMount(Player* owner) : owner_(owner) {}
  Config::Ptr<Config::MountsMainData> MountConfig;  // the own mount's row
  engine::Ref<engine::SceneObject> MainObj;           // the mount model
  engine::Ref<engine::SceneObject> ParachuteObj;
  std::array<engine::Ref<Player>, 5> Passengers;

  int checkChangeStateCount = 0;
  int unlinkParachuteCount = 0;
  int movingCount = 0;
  int idleCount = 0;
  void CheckChangeState(Player* player) {
    (void)player;
    ++checkChangeStateCount;
  }
  void UnlinkParachute() { ++unlinkParachuteCount; }
  void RidemountMoving() { ++movingCount; }
  void RidemountIdle() { ++idleCount; }
  Player* owner() const { return owner_; }

 private:
  Player* owner_;
};

// The escort-cart state of a player.
class CampTrans {
 public:
  explicit CampTrans(Player* owner) : owner_(owner) {}
  bool IsInCampTrans = false;
  int32_t rideId = 0;
  engine::Ref<engine::SceneObject> mainObj;
  int createOrDeleteRideCount = 0;
  int movingCount = 0;
  int idleCount = 0;
  void SetData(const Pb::MapRoleCampTransData* data);
  void CreateOrDeleteRide() { ++createOrDeleteRideCount; }
  void RidemountMoving() { ++movingCount; }
  void RidemountIdle() { ++idleCount; }

 private:
  Player* owner_;
};

// A pet that follows a player on the map.
class FollowSummon {
 public:
  int32_t petId = 0;
  engine::Ref<engine::SceneObject> gameObject;  // the follower's object
  engine::Ref<engine::SceneObject> mainBody;    // its model, once loaded
};

// Keeps a team member behind its captain.
class TeamFollowControl : public engine::Component {
 public:
  engine::Ref<Player> captain;
  int32_t place = 0;
};

// The special-move manager of an actor: no special move runs until the
// special moves are built; the map's move and stop notices it would hold
// are kept here.
class SpecialMoveManager {
 public:
  explicit SpecialMoveManager(Character* owner) : owner_(owner) {}
  bool IsInSpecialMove() const { return inSpecialMove; }
  void update() {}

  bool inSpecialMove = false;
  bool movePending = false;
  bool stopPending = false;
  int64_t moveId = 0, stopId = 0;
  float moveSpeed = 0, stopSpeed = 0;
  int32_t moveMoveType = 0, stopMoveType = 0;
  engine::Vector3 moveNextPos, stopPos;

 private:
  Character* owner_;
};

// The nearby-player prompt window (WinPlayerEnter) and the social panel
// (WinSocialPanel) as the player actor reaches them.
struct PlayerWindows {
  // WinPlayerEnter.CheckShowEnter(player); false until the prompt is built.
  static inline std::function<bool(const Player&)> checkShowEnter;
  // Opens WinSocialPanel for the player.
  static inline std::function<void(Player&)> openSocialPanel;
  // Opens the black transition window; `confirm` runs when it confirms.
  // Without the window, the confirm runs at once.
  static inline std::function<void(std::function<void()> confirm)> openBlackTransition;
  static void Reset() {
    checkShowEnter = nullptr;
    openSocialPanel = nullptr;
    openBlackTransition = nullptr;
  }
};
