#pragma once
// FollowSummon: a creature trailing a player on the map, the player's
// follow pet or one brought along by a carried air-drop item. It loads its
// own model (built hidden, shown with a puff of smoke for the own player),
// keeps its place in rows of three behind the player by its number, jumps to
// the navigation mesh near its place when left far behind on land, and
// hides while the player goes where it cannot follow (water, the air).
//
// The player's follower code creates, numbers, shows, hides and destroys
// it (Player::UpdateFollowPet, UpdateAirDropFollows, RefreshFollowsIndex).
//
// Ownership: a component on its own object "{unit id}followSummon", a
// sibling of the player's object; the player holds Refs.
// Threads: main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "engine/core/SceneObject.h"
#include "net/EventKey.h"

namespace engine {
class Animator;
class Asset;
}
namespace Config {
struct UnitItem;
}
class Player;

class FollowSummon : public engine::Component {
 public:
  // A champion summon following its player was made, or left the scene.
  static constexpr EventKey<FollowSummon*> kCreatedEvent{"FollowSummonCreateComplate"};
  static constexpr EventKey<FollowSummon*> kDestroyedEvent{"FollowSummonDestory"};
  enum class MoveType : int32_t { Land = 1, Fly = 2, Water = 3 };
  // A follower this far from its owner walking on land jumps to its place.
  static constexpr float kJumpDistance = 8;
  static constexpr float kJumpSearch = 10;

  bool IsHideObj = false;
  int index = 0;
  std::vector<int32_t> moveTypes;
  static inline engine::Ref<engine::SceneObject> bornEffect;
  int64_t summonModelId = 0;
  engine::Ref<Player> owner;
  engine::Ref<engine::SceneObject> mainBody;
  std::string nickName;
  float LimitDistance = 2.5f;

  void Init(int64_t id, int32_t petQuality, bool isPetHeter, Player* owner, const Config::UnitItem& unit,
            bool isChampion);
  void TransferFollowPet(engine::Vector3 pos);
  bool isCanSwimOrFly() const;
  bool isCanFly() const;
  // Where place `index` stands behind an owner at `at` facing `forward`
  // (right = `right`): rows of three, 1 apart.
  static engine::Vector3 FormationPoint(int index, engine::Vector3 at, engine::Vector3 forward,
                                        engine::Vector3 right);
  // The heterochrome colouring of a pet model: every skinned renderer of
  // `model` gets its own copy of `colouring` as its shared material. Nothing
  // when the asset is not a material.
  static void ApplyHeterochrome(engine::SceneObject* model, const std::shared_ptr<engine::Asset>& colouring);

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Routine WaitForBornEffect();
  void SetAction(bool interrupt, int actionType);
  bool OwnerBodyShown() const;

  engine::Ref<engine::Animator> animator;
  float lastMoveTime = 0;
};
