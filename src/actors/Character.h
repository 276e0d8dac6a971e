#pragma once
// Character: the base of every actor standing in a map scene (players,
// NPCs, map pets, battle units). It holds the actor's identity, speed and
// target position, walks there with its navigation agent (when it has one),
// probes the ground layer under it and owns its animation-state manager and
// special-move manager. The map server's move and stop notices reach it
// through the virtual OnUnitMove / OnUnitStop.
//
// Ownership: a component on the actor's scene object; the registry
// (CharacterManager) holds Refs. The two managers are owned here.
// Threads: main thread only.

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "actors/OrderedMoves.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/RaycastHit.h"
#include "engine/core/RoutineFwd.h"
#include "net/EventKey.h"

namespace engine {
class Animator;
class NavAgent;
class Renderer;
class Shader;
class Material;
}  // namespace engine
namespace Config {
struct UnitItem;
struct NPCData;
}  // namespace Config
namespace Pb {
class Map_UnitAnimation;
class Map_UnitMove;
class Map_UnitStop;
class WorldMap_RoleData;
}  // namespace Pb

class CharacterMotionManager;

class Character : public engine::Component {
 public:
  // A character left the scene.
  static constexpr EventKey<Character*> kDestroyedEvent{"CharacterDestory"};
  // A character's model was made (a role on the map, a battle unit).
  static constexpr EventKey<Character*> kCreatedEvent{"CharacterCreateComplate"};
  enum class CharacterType : int32_t { Player = 1, Pet = 2, Npc = 3, Monster = 4, Trap = 8 };
  enum class MoveType : int32_t { MoveOnLand = 1, Fly = 2, LandFromSky = 3 };

  static constexpr float StopDistance = 0.15f;

  Character();
  ~Character() override;

  int64_t id = 0;
  int64_t userid = 0;
  int64_t protoid = 0;
  float baseSpeed = 8;
  engine::Ref<engine::SceneObject> shadow;
  engine::Vector3 baseScale = engine::Vector3::one();
  std::unique_ptr<CharacterMotionManager> motionManager;
  std::unique_ptr<SpecialMoveManager> chMoveManager;
  int32_t team = 0;
  float moveTime = 0;
  CharacterType type = CharacterType::Player;
  int32_t navTag = -1;
  MoveType moveType = MoveType::MoveOnLand;
  engine::Vector3 stopMoveDir;
  static inline std::shared_ptr<engine::Shader> FresnelShader;
  static inline std::shared_ptr<engine::Shader> NormalShader;
  static inline std::shared_ptr<engine::Material> FresnelMat;
  engine::Ref<engine::NavAgent> moveAI;
  engine::Ref<engine::SceneObject> mainBody;
  engine::Ref<engine::Renderer> mainRender;
  std::string nickName;
  int32_t titleID = 0;
  int32_t honourID = 0;
  std::string iconName;
  engine::Vector3 lastNextPos;
  // The reasons that block moving, each once. A flat list: battle units
  // add and remove a reason on every server move and stop, and a list keeps
  // its room where a set would allocate a node each time.
  std::vector<std::string> CanNotMoveReason;
  float footStepInterval = 0.33333334f;
  static const engine::Vector3 defaultGravity;

  // --- Properties ---
  engine::Animator* animator();
  float Speed() const { return baseSpeed * speedMul_; }
  float speedMul() const { return speedMul_; }
  engine::Vector3 nextPos() const { return nextPos_; }
  void SetnextPos(engine::Vector3 pos) { nextPos_ = pos; }
  bool CanMove() const { return CanNotMoveReason.empty(); }
  bool IsInOrOnWater() const;
  int32_t footStepN() const { return footStepN_; }
  void SetfootStepN(int32_t n);
  void SetenableGravity(bool on);
  // The actor's transform (its scene object), cached on creation.
  engine::SceneObject* tran() const { return gameObject(); }
  engine::Vector3 position() const;
  void SetPositionNow(engine::Vector3 pos);
  // Turns the actor to face `dir` (its horizontal and vertical parts).
  void SetForward(engine::Vector3 dir);
  engine::Vector3 forward() const;
  bool IsMyCharacter() const;

  // --- Operations ---
  void SetDestination(engine::Vector3 pos);
  void AddCanNotMove(std::string_view reason) {
    if (std::find(CanNotMoveReason.begin(), CanNotMoveReason.end(), reason) == CanNotMoveReason.end())
      CanNotMoveReason.emplace_back(reason);
  }
  void RemoveCanNotMove(std::string_view reason) { std::erase(CanNotMoveReason, reason); }
  void Stop();
  void MotionChange(const Pb::Map_UnitAnimation& animation);
  void InitCh(const Pb::WorldMap_RoleData& msg);
  void SetNavAgent(const Config::UnitItem& unit);
  void SetNavAgent(const Config::NPCData& row);
  void UpdateNavTag();
  int32_t CheckPosNavTag(engine::Vector3 position);

  // --- Virtual operations ---
  virtual void Move();
  virtual void TransferToPos(engine::Vector3 pos, bool resetBody);
  virtual void OnUnitMove(const Pb::Map_UnitMove& msg);
  virtual void OnUnitStop(const Pb::Map_UnitStop& msg);
  virtual void ClearCharacter();
  virtual void ChangeSpeed(float speedMul);

  // The last agent radius, for the arrival test (0.375 x radius).
  float agentRadius() const;

 protected:
  friend class SpecialMoveManager;
  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  // The steps of the base per-frame hook (Update calls it; subclasses call
  // it from theirs).
  void CharacterUpdate();
  void NewAgent(float radius, float height);
  void StartShadowLoad();
  bool AgentEnabled() const;
  void DisableAgent();
  // Whether this actor gets an agent at all (subclasses refine).
  virtual bool WantsAgent() const { return true; }

 public:
  // Whether this actor is a battle unit that has died (the battle units
  // answer; every other actor is alive).
  virtual bool IsDeadUnit() const { return false; }

 private:
  int32_t ProbeNavTag(engine::Vector3 position);

  float speedMul_ = 1;
  engine::Vector3 nextPos_;
  int32_t footStepN_ = 0;
  std::array<engine::RaycastHit, 3> rayhits_;
  engine::Ref<engine::Animator> animator_;
};

// |id mod n| equals the frame counter mod n (the staggering of per-frame work).
bool OnIdFrame(int64_t id, int64_t n);
