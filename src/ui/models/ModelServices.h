#pragma once
// What the model classes use of the player, map and actor layers, which
// are built above this one: the player's look and mounts, the UI character
// shader, the map's ground height and clock, occlusion culling, the actor
// base class of special moves and the riding-clip load. Each is the least
// those callers need; the owning layers replace or install them.
//
// Threads: main thread only.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
class AnimatorOverrideController;
class Asset;
class SceneObject;
class Shader;
}  // namespace engine

// The own player's look (Model::User::Me) as the model classes read it, and
// the mounts the player owns, which the player model does not hold yet
// (m_MountContainerData.MountsIDList; the mount model fills it).
struct ModelPlayer {
  // 1 male, 2 female; 0 without a player.
  static int32_t Sex();
  // The worn outfit: 9 clothes ids by part 1..9 (missing entries 0).
  static std::array<int32_t, 9> Fashions();
  // The starting dress per part 1..9 (InitEquipFashionDressesList).
  static std::array<int32_t, 9> InitEquipFashionDressesList();
  static inline std::vector<int32_t> MountsIDList;
  static void Reset();
};

// Class-wide shaders of players (Player.UiShader); Main hands the UI
// shader over when the shaders bundle is loaded.
struct Player {
  static inline std::shared_ptr<engine::Shader> UiShader;
  static inline std::shared_ptr<engine::Shader> XRayShader;
  // Installs the hand-over from Main's shaders hook.
  static void TakeShaders(const std::shared_ptr<engine::Asset>& xray, const std::shared_ptr<engine::Asset>& ui);
};

// The map scene's services (the map scene installs them).
struct MapServices {
  // The map clock (MapScene.NowTime) in its units; the map installs it.
  static inline std::function<int64_t()> nowTime;
  static int64_t NowTime() { return nowTime ? nowTime() : 0; }
  // The ground height under `pos` (see ModelServices.cpp).
  static float GetGroundPos(engine::Vector3 pos, bool fromHigh);
  // Asks the path-finding package to update its graphs in a box; the map
  // installs it (nothing happens without one).
  static inline std::function<void(engine::Vector3 center, engine::Vector3 extents)> updateGraphs;
};

// The actor base of special moves: a character that can be put somewhere.
class Character {
 public:
  virtual ~Character() = default;
  engine::Ref<engine::SceneObject> mainBody;
  engine::Vector3 nextPos;
  // Whether the path-following movement is on.
  bool moveAIEnabled = false;
  engine::Vector3 position() const;
  // Switches off the path-following movement, makes `pos` the next
  // position and puts the character there.
  virtual void TransferToPos(engine::Vector3 pos, bool resetBody);
};

// The special-move message's fields a move reads.
struct FightTarget {
  int32_t type = 0;  // 1: a unit, 2: a point (the first of poses)
  std::vector<int64_t> unitIds;
  std::vector<engine::Vector3> poses;
};
struct FightSpecialMove {
  int32_t type = 0;
  int64_t moveTime = 0;  // map-clock units
  std::shared_ptr<FightTarget> moveTarget;  // may be absent
};

class CharacterSpecialMove {
 public:
  CharacterSpecialMove(Character* ch, FightSpecialMove moveInfo);
  virtual ~CharacterSpecialMove() = default;
  virtual void update();

  Character* ch;
  FightSpecialMove moveInfo;
  int64_t startTime = 0;
  int64_t deltaTime = 0;
  int64_t movedTime = 0;
  int64_t lastMoveTime = 0;
  bool isCompleted = false;
};

// Role animator actions and the riding-clip load.
struct CharacterMotionManager {
  enum class ChActionType : int32_t {
    idle = 0,
    ride_idle_1 = 46,
    ride_run_1 = 47,
    ride_idle_2 = 48,
    ride_run_2 = 49,
    ride_idle_3 = 50,
    ride_run_3 = 51,
  };
  // The value of the riding action named "ride_idle_<seat>" (seat 1..3).
  static int32_t RideIdleAction(int32_t seat);
  // Stops `previous`, loads the nine riding clips of `mountId` for the sex
  // on Main and, when they arrive and the animator still exists, puts them
  // into `controller` (one over the animator's controller when none) under
  // the riding names and gives the animator that controller. `done` runs in
  // every case once the load ends. The started routine.
  static engine::RoutineHandle LoadRideClip(engine::Animator* animator,
                                            std::shared_ptr<engine::AnimatorOverrideController> controller,
                                            int64_t mountId, int32_t sex, engine::RoutineHandle previous,
                                            std::function<void()> done);
};

// The fashion-shop cell marks the preview keeps consistent (FashionItem).
// The shop's cells derive from it; tests use doubles.
class FashionItem {
 public:
  virtual ~FashionItem() = default;
  // The row the cell shows.
  int32_t Clothcontent = 0;
  virtual void OnNotSelected() {}
  virtual void SetZengsongDefault() {}

  // Clothes id -> cell; part -> selected cell (own and gift marks).
  static inline std::map<int32_t, FashionItem*> FashionItems;
  static inline std::map<int32_t, FashionItem*> InSelectedStateCells;
  static inline std::map<int32_t, FashionItem*> InSelectedZengsongCells;
  static void Reset();
};

// The shop window's seat-count request (WinShop.OnModelPreviewQicheng); the
// shop installs it when it opens.
struct ShopHooks {
  static inline std::function<void(int32_t count)> onModelPreviewQicheng;
};
