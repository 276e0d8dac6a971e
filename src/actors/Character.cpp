/*
 * Keeps an actor's server-given target and walks the actor there. Move and stop notices set
 * nextPos_ and the speed, and the per-frame Move compares that target with the actor's place, asks
 * the navigation agent for a path when the target has shifted, and switches the agent off on
 * arrival. Agents start stopped and without searching, so SetDestination has to release them
 * before a path is followed. While a special move runs, notices are parked on the special-move
 * manager and Move stands aside. A downward ray probe supplies the ground layer that the water
 * test reads.
 */
#include "actors/Character.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>

#include "actors/ActorWorld.h"
#include "actors/CharacterManager.h"
#include "actors/CharacterMotionManager.h"
#include "actors/Player.h"
#include "boot/loader/BundleLoader.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneObjectTemplate.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Physics.h"
#include "engine/render/Ray.h"
#include "model/User.h"
#include "net/Messenger.h"
#include "protocol/map/map.pb.h"
#include "qz/Tools.h"
#include "tables/BattleTables.h"
#include "tables/NpcTables.h"

namespace {
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
// The path tags an escorting own player may cross (walkable, road,
// high-speed road, mud road).
constexpr int kMaskCampTrans = 57;

// Height is left out because SetDestination puts the actor on the ground height, so a target with
// a different y could otherwise never count as reached.
float HorizontalDistance(engine::Vector3 a, engine::Vector3 b) {
  const float dx = a.x - b.x, dz = a.z - b.z;
  return std::sqrt(dx * dx + dz * dz);
}
}  // namespace

const engine::Vector3 Character::defaultGravity{kNaN, kNaN, kNaN};

// Spreads work over frames by id. The remainder is taken before the absolute value, so negative
// ids work too: id -7 with n = 2 gives -1, then 1, and passes on odd frames.
bool OnIdFrame(int64_t id, int64_t n) {
  return std::llabs(id % n) == engine::Time::frameCount() % n;
}

Character::Character() = default;
Character::~Character() = default;

engine::Animator* Character::animator() {
  if (!mainBody) return nullptr;
  // The cached animator only counts while it sits under the current mainBody. After the model is
  // swapped, this test fails and the new body is searched.
  if (!animator_ || animator_->gameObject() == nullptr || !animator_->gameObject()->IsChildOf(mainBody.get()))
    animator_ = engine::Ref<engine::Animator>(mainBody->GetComponentInChildren<engine::Animator>(true));
  return animator_.get();
}

bool Character::IsInOrOnWater() const {
  // Guard: a layer number past the mask's 32 bits cannot be water.
  if (navTag < 0 || navTag >= 32) return false;
  return (Qz::Tools::LayerMasks().AllWater >> navTag) & 1;
}

void Character::SetfootStepN(int32_t n) {
  footStepN_ = n;
  // The cast below relies on the type test. Other actors only store the number, and footstep
  // playback starts or stops for the own character alone.
  if (type != CharacterType::Player || !IsMyCharacter()) return;
  auto* player = static_cast<Player*>(this);
  if (n != 0)
    player->PlayFootStep();
  else
    player->StopFootStep();
}

void Character::SetenableGravity(bool on) {
  if (moveAI) moveAI->SetGravity(on ? defaultGravity : engine::Vector3::zero());
}

engine::Vector3 Character::position() const { return gameObject()->position(); }
void Character::SetPositionNow(engine::Vector3 pos) { gameObject()->SetPosition(pos); }

void Character::SetForward(engine::Vector3 dir) {
  // A direction shorter than about 1e-6 has no usable heading, so the actor keeps the rotation it
  // has.
  if (dir.sqrMagnitude() < 1e-12f) return;
  gameObject()->SetRotation(engine::Quaternion::LookRotation(dir));
}

engine::Vector3 Character::forward() const { return gameObject()->rotation() * engine::Vector3::forward(); }

bool Character::IsMyCharacter() const {
  if (!CharacterManager::Exists()) return false;
  return CharacterManager::Singleton().myCharacter.get() == this;
}

float Character::agentRadius() const { return moveAI ? moveAI->radius() : 0; }
bool Character::AgentEnabled() const { return moveAI && moveAI->enabled(); }
void Character::DisableAgent() {
  if (AgentEnabled()) moveAI->SetEnabled(false);
}

void Character::Awake() {}

void Character::Update() { CharacterUpdate(); }

void Character::CharacterUpdate() {
  Move();
  const bool own = Model::User::Me && id == Model::User::Me->ID;
  // The own character and actors with a body go on each frame. Another actor still waiting for its
  // body does so every second frame, though Move above has already run.
  if (!own && !mainBody && !OnIdFrame(id, 2)) return;
  if (shadow) {
    const bool show = ActorWorld::Get().Quality().shadowLevel == 0;
    if (shadow->activeSelf() != show) shadow->SetActive(show);
  }
  if (motionManager) motionManager->update();
  if (chMoveManager) chMoveManager->update();
}

void Character::Move() {
  if (chMoveManager && chMoveManager->IsSpecialMoving()) return;
  if (!moveAI) return;
  // An actor whose body is not made yet still walks, but one whose body is switched off falls
  // through to the arrival steps and stays where it is.
  if (!mainBody || mainBody->activeSelf()) {
    // Arrival scales with the agent: a radius of 0.4 gives a limit of 0.15. A new path is
    // requested only when the target lies more than StopDistance from the last one requested, so
    // an unchanged target does not trigger a search every frame.
    if (HorizontalDistance(position(), nextPos_) > 0.375f * moveAI->radius()) {
      if (engine::Vector3::Distance(nextPos_, lastNextPos) > StopDistance) SetDestination(nextPos_);
      moveTime += engine::Time::deltaTime();
      return;
    }
  }
  DisableAgent();
  moveTime = 0;
  SetfootStepN(0);
  // The facing from a stop notice is applied once, after the walk has ended, and then cleared so
  // that later idle frames do not turn the actor again.
  if (!(stopMoveDir == engine::Vector3::zero())) {
    SetForward(stopMoveDir);
    stopMoveDir = engine::Vector3::zero();
  }
}

void Character::SetDestination(engine::Vector3 pos) {
  if (moveAI) {
    engine::Vector3 here = position();
    here.y = ActorWorld::Get().GetGroundPos(here, false);
    SetPositionNow(here);
    moveAI->SetDestination(pos);
    moveAI->CancelCurrentPathRequest();
    // Only the own player's path is limited by the escort mask; others search all areas. The mask
    // must be set before SearchPath, and the calls after it undo the stopped, non-searching,
    // disabled state left by NewAgent or Stop.
    const bool own = type == CharacterType::Player && Model::User::Me && id == Model::User::Me->ID;
    const bool campTrans = own && static_cast<Player*>(this)->IsCampTrans();
    moveAI->SetAreaMask(campTrans ? kMaskCampTrans : engine::NavMesh::kAllAreas);
    moveAI->SetCanSearch(true);
    moveAI->SetIsStopped(false);
    moveAI->SetEnabled(true);
    moveAI->SearchPath();
  }
  lastNextPos = pos;
}

void Character::Stop() {
  if (moveAI) {
    moveAI->SetIsStopped(true);
    moveAI->SetDestination(position());
    moveAI->SetEnabled(false);
  }
  // Without this the old target would still be further away than the arrival limit, and Move could
  // start walking again.
  nextPos_ = position();
}

void Character::MotionChange(const Pb::Map_UnitAnimation& animation) {
  if (!motionManager) return;
  motionManager->MotionChange(
      {animation.time(), animation.id(), animation.animation(), animation.duration(), animation.interruptable()});
}

void Character::TransferToPos(engine::Vector3 pos, bool resetBody) {
  (void)resetBody;
  DisableAgent();
  // The target moves along with the actor, so the next Move finds no distance left and does not
  // walk back to the old target.
  nextPos_ = pos;
  SetPositionNow(pos);
}

namespace {
engine::Vector3 ToVector(const Pb::Vector3& v) { return {v.x(), v.y(), v.z()}; }
std::optional<engine::Vector3> HeldPos(bool present, const Pb::Vector3& v) {
  return present ? std::optional<engine::Vector3>(ToVector(v)) : std::nullopt;
}
}  // namespace

void Character::OnUnitMove(const Pb::Map_UnitMove& msg) {
  // Only the latest notice is kept during a special move: storing a move drops a stored stop, and
  // OnUnitStop does the reverse.
  if (chMoveManager && chMoveManager->IsSpecialMoving()) {
    auto& m = *chMoveManager;
    m.unitMove = {msg.id(), msg.speed(), msg.movetype(), HeldPos(msg.has_nextpos(), msg.nextpos())};
    m.hasUnitMove = true;
    m.hasUnitStop = false;
    return;
  }
  // Guard: a base speed of 0 would divide by zero; the multiplier stays.
  ChangeSpeed(baseSpeed != 0 ? msg.speed() / baseSpeed : speedMul_);
  nextPos_ = msg.has_nextpos() ? ToVector(msg.nextpos()) : engine::Vector3::zero();
}

void Character::OnUnitStop(const Pb::Map_UnitStop& msg) {
  if (chMoveManager && chMoveManager->IsSpecialMoving()) {
    // The stop's facing is not kept: the replay only walks there.
    auto& m = *chMoveManager;
    m.unitStop = {msg.id(), msg.speed(), msg.movetype(), HeldPos(msg.has_pos(), msg.pos())};
    m.hasUnitStop = true;
    m.hasUnitMove = false;
    return;
  }
  DisableAgent();
  // A stop with a position lets the actor walk the rest of the way, and Move applies the facing on
  // arrival. With a baseSpeed of 8, a notice speed of 12 gives a multiplier of 1.5. A stop with
  // only a direction puts the actor on its target and turns it at once.
  if (msg.has_pos()) {
    // Guard: a base speed of 0 would divide by zero; the multiplier stays.
    ChangeSpeed(baseSpeed != 0 ? msg.speed() / baseSpeed : speedMul_);
    nextPos_ = ToVector(msg.pos());
    if (msg.has_dir()) stopMoveDir = ToVector(msg.dir());
  } else if (msg.has_dir()) {
    TransferToPos(nextPos_, true);
    SetForward(ToVector(msg.dir()).normalized());
  }
}

void Character::ClearCharacter() {
  // The object is destroyed before this call returns, so callers must not touch the actor
  // afterwards. The test keeps a destruction already under way from being started twice.
  if (engine::SceneObject* object = gameObject(); object && !object->isBeingDestroyed()) engine::DestroyImmediate(object);
}

void Character::ChangeSpeed(float speedMul) {
  speedMul_ = speedMul;
  // The multiplier is kept even without an agent, because NewAgent later reads it through Speed().
  if (moveAI) moveAI->SetMaxSpeed(baseSpeed * speedMul_);
}

void Character::InitCh(const Pb::WorldMap_RoleData& msg) {
  type = CharacterType::Player;
  id = msg.id();
  userid = msg.id();
  protoid = msg.sex();
  nickName = msg.name();
  titleID = msg.title();
  honourID = msg.currenthonourlevel();
  motionManager = std::make_unique<CharacterMotionManager>(this);
  chMoveManager = std::make_unique<SpecialMoveManager>(this);
  baseSpeed = msg.speed();
  speedMul_ = 1;
  // Roles with a negative id take their name from the team NPC table when a row exists; otherwise
  // the name in the message stays.
  if (id < 0 && msg.userprotoid() != 0)
    if (auto row = Config::NpcTeamMainData::GetTeamNpcData(static_cast<int32_t>(msg.userprotoid())))
      nickName = row->robot_name;
  StartShadowLoad();
}

void Character::StartShadowLoad() {
  engine::Ref<Character> self(this);
  auto arrived = [self](std::shared_ptr<engine::Asset> asset) {
    // The actor may be gone by the time the load arrives, so it is reached through the Ref and
    // checked first.
    Character* ch = self.get();
    auto tpl = std::dynamic_pointer_cast<engine::SceneObjectTemplate>(asset);
    if (!ch || !tpl) return;
    ch->shadow = engine::Ref<engine::SceneObject>(engine::Instantiate(*tpl, ch->gameObject()));
  };
  if (gameObject()->activeInHierarchy()) StartRoutine(BundleLoader::LoadAssetAsync("characters", "shadow", arrived));
}

void Character::SetNavAgent(const Config::UnitItem& unit) {
  // Target and last path both start at the actor's own place, so the first Move counts it as
  // arrived. The size is scaled: a radius of 0.5 at scale 2 makes an agent of radius 1.
  nextPos_ = position();
  lastNextPos = position();
  NewAgent(unit.radius * unit.scale, unit.scale * unit.height);
}

void Character::SetNavAgent(const Config::NPCData& row) {
  if (!motionManager) motionManager = std::make_unique<CharacterMotionManager>(this);
  NewAgent(row.radius, row.height);
}

engine::Routine ASPlayerAI::TraverseOffMeshLink2(const engine::NavLinkInfo& link) {
  static const engine::WaitForSeconds wait1s{1};
  currentLink = link;
  co_await wait1s;
}

void Character::NewAgent(float radius, float height) {
  // An actor gets at most one agent, so repeated SetNavAgent calls keep the first one and its
  // size.
  if (moveAI || !WantsAgent()) return;
  auto* agent = gameObject()->AddComponent<engine::NavAgent>();
  if (!agent) return;
  agent->SetHeight(height);
  agent->SetRadius(radius);
  agent->SetEnableRotation(true);
  agent->SetAcceleration(9999);
  agent->SetRotationSpeed(360000);
  agent->SetEndReachedDistance(0.15f);
  agent->SetRepathRate(5);
  agent->SetMaxSpeed(Speed());
  agent->SetGravity(defaultGravity);
  agent->SetFunnelSimplification(true);
  agent->SetWallDistance(0);
  agent->SetSlowdownTime(0);
  agent->SetSlowWhenNotFacingTarget(false);
  agent->SetGroundMask(Qz::Tools::LayerMasks().AllGround);
  agent->SetIsStopped(true);
  agent->SetCanSearch(false);
  // Every off-mesh link is crossed after a pause of 1 s.
  agent->SetOffMeshLinkRoutine(engine::Delegate<engine::Routine(const engine::NavLinkInfo&)>(&ASPlayerAI::TraverseOffMeshLink2));
  moveAI = engine::Ref<engine::NavAgent>(agent);
  // A player's agent stays off until SetDestination needs it; other actors' agents follow the
  // component's own enabled state.
  if (type == CharacterType::Player)
    agent->SetEnabled(false);
  else
    agent->SetEnabled(enabled());
}

int32_t Character::ProbeNavTag(engine::Vector3 at) {
  const engine::Ray ray(at + engine::Vector3{0, 2.2f, 0}, engine::Vector3{0, -1, 0});
  const int n = engine::Physics::RaycastNonAlloc(ray, rayhits_, 10, Qz::Tools::LayerMasks().AllGround);
  // The hits are not assumed to be sorted, so the highest point is searched for. The ray starts
  // 2.2 above the given point, which lets a bridge at foot height win over the ground below it. No
  // hit gives -1, which IsInOrOnWater treats as dry.
  int best = -1;
  for (int i = 0; i < n; ++i)
    if (best < 0 || rayhits_[static_cast<size_t>(i)].point.y > rayhits_[static_cast<size_t>(best)].point.y) best = i;
  if (best < 0) return -1;
  engine::SceneObject* hit = rayhits_[static_cast<size_t>(best)].transform();
  return hit ? hit->layer() : -1;
}

void Character::UpdateNavTag() {
  navTag = -1;
  navTag = ProbeNavTag(position());
}

int32_t Character::CheckPosNavTag(engine::Vector3 at) { return ProbeNavTag(at); }

void Character::OnDestroy() { Messenger::Broadcast(kDestroyedEvent, this); }
