#pragma once
// What the model classes use of the player, map and actor layers, which
// are built above this one: the player's look and mounts, the UI character
// shader (stored here; the player actor's Player::UiShader names the same
// object), the map's ground height and clock, occlusion culling and the
// riding-clip load that the animation states share. Each is the least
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
#include "engine/core/RoutineFwd.h"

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
  // The UI character shader (Player.UiShader); the player actor hands it
  // over when the shaders bundle is loaded.
  static inline std::shared_ptr<engine::Shader> UiShader;
  static void Reset();
};

// The map scene's services (the map scene installs them).
struct MapServices {
  // The map clock (MapScene.NowTime) in its units; the map installs it.
  static inline std::function<int64_t()> nowTime;
  static int64_t NowTime() { return nowTime ? nowTime() : 0; }
  // The ground height under `pos` (see ModelServices.cpp).
  static float GetGroundPos(engine::Vector3 pos, bool fromHigh);
};

// Role animator riding actions and the riding-clip load
// (CharacterMotionManager.LoadRideClip, which the actors' animation states
// call too).
struct RideClips {
  // The value of the riding action named "ride_idle_<seat>" (seat 1..3: 46,
  // 48, 50; 0 otherwise).
  static int32_t RideIdleAction(int32_t seat);
  // Stops `previous`, loads the nine riding clips of `mountId` for the sex
  // on Main and, when they arrive and the animator still exists, fills the
  // six riding slots of `controller` (one over the animator's controller
  // when none), each with the first clip of its candidates that arrived
  // ("ride_<id>_idle_2", then "ride_<id>_idle", then "ride_<id>" for
  // "ride_idle_2"; a slot without any is emptied), gives the animator that
  // controller and evaluates it with zero time. `done` runs once the clips
  // arrived, animator or not; a missing bundle never calls back. The
  // started routine.
  static engine::RoutineHandle Load(engine::Animator* animator,
                                            std::shared_ptr<engine::AnimatorOverrideController> controller,
                                            int64_t mountId, int32_t sex, engine::RoutineHandle previous,
                                            std::function<void()> done);
};

// The fashion-shop cell marks the preview keeps consistent (FashionItem).
// The shop's cells derive from it; tests use doubles. The maps are the
// shop's own (the bag's fashion centre keeps its cells apart) and never
// name a cell that is gone: a cell leaves every map when it is destroyed.
// A shop window empties them when it starts (ShopFashionItem::StartShop in
// src/look, which also forgets the shop's current cells).
class FashionItem {
 public:
  FashionItem() = default;
  FashionItem(const FashionItem&) = default;
  FashionItem& operator=(const FashionItem&) = default;
  virtual ~FashionItem();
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
