// Player: movement, flight, water, tilt, transfers and auto-meet.
#include <algorithm>
#include <cmath>
#include <limits>

#include "actors/ActorWorld.h"
#include "actors/CharacterManager.h"
#include "actors/MapBlackMask.h"
#include "actors/Player.h"
#include "engine/core/Routine.h"
#include "net/Messenger.h"
#include "protocol/common/NDCAccount.h"
#include "boot/loader/BundleLoader.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneObjectTemplate.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/render/Ray.h"
#include "model/User.h"
#include "net/NetDataControllerManager.h"
#include "protocol/map/map.pb.h"
#include "qz/Logger.h"
#include "qz/Tools.h"
#include "tables/HandbookTables.h"
#include "ui/windows/WindowManager.h"

namespace {
engine::Vector3 ToVector(const Pb::Vector3& v) { return {v.x(), v.y(), v.z()}; }
bool IsMe(int64_t id) { return Model::User::Me && Model::User::Me->ID == id; }
engine::Vector3 Flat(engine::Vector3 v) { return {v.x, 0, v.z}; }

void SendTriggerBattle(bool on) {
  if (auto* account = NetDataControllerManager::Singleton().GetModel<NDCAccount>()) account->SendTriggerBattle(on);
}

// The highest hit of a ray straight down from `from` (length 10000) on the
// ground layers.
bool GroundHit(engine::Vector3 from, engine::RaycastHit& hit) {
  return engine::Physics::Raycast(engine::Ray(from, {0, -1, 0}), hit, 10000, Qz::Tools::LayerMasks().AllGround);
}
}  // namespace

void Player::Move() {
  if (!Model::User::Me) return;
  const float unscaled = engine::Time::unscaledDeltaTime();
  const engine::Vector3 here = position();
  if (!mainBody || !mainBody->activeInHierarchy()) {
    if (!OnIdFrame(id, LerpFrameN)) return;
    const float d = engine::Vector3::Distance(here, nextPos());
    if (d > 0.15f) {
      SetForward(Flat(nextPos() - here));
      // The share of the way is capped at 1 so that a long frame cannot overshoot. With Speed() 5,
      // a frame of 0.02 s and d 2 it is 5 * 0.02 * 3 / 2 = 0.15.
      const float t = std::min(1.0f, Speed() * unscaled * 3 / d);
      SetPositionNow(engine::Vector3::Lerp(here, nextPos(), t));
    }
    return;
  }
  const float d = engine::Vector3::Distance(here, nextPos());
  const bool own = IsMe(id);
  FirstControl* control = own ? m_ftControl.get() : nullptr;
  const auto mode = control ? control->NowMoveType : FirstControl::MoveType::Non;
  const bool joystick = own && mode == FirstControl::MoveType::JoyStickMove;
  if (moveType == MoveType::Fly || moveType == MoveType::LandFromSky) {
    if (d > 0.15f) {
      MoveOnSky();
    } else {
      moveTime = 0;
      SetfootStepN(0);
    }
    return;
  }
  if (!(d > 0.15f) && !joystick) {
    moveTime = 0;
    SetfootStepN(0);
    return;
  }
  auto& registry = CharacterManager::Singleton();
  const bool followsCaptain = FollowCaptainID != id && m_FollowState == 2;
  auto lerpTo = [&](float speed) {
    SetForward(Flat(nextPos() - here));
    // d can be 0 here for the own player who follows a captain while in joystick mode; the test
    // keeps that from dividing by zero.
    const float t = d > 0 ? std::min(1.0f, speed * unscaled / d) : 1.0f;
    SetPositionNow(engine::Vector3::Lerp(here, nextPos(), t));
  };
  if (!own) {
    float speed = Speed();
    if (followsCaptain)
      if (Player* captain = registry.GetPlayer(FollowCaptainID)) speed = captain->Speed();
    lerpTo(speed);
  } else if (followsCaptain) {
    Player* captain = registry.GetPlayer(FollowCaptainID);
    lerpTo(captain ? captain->Speed() : Speed());
    // The interpolation also blends in the height of nextPos(), which may cut through a slope, so
    // the height is taken from the ground at the new x and z.
    engine::Vector3 p = position();
    p.y = ActorWorld::Get().GetGroundPos(p, true);
    SetPositionNow(p);
  } else if (_teamFollow || mode == FirstControl::MoveType::AutoPathMove) {
    // The agent walks by itself between calls. It gets a new destination when nextPos() has
    // shifted by StopDistance or more since lastNextPos was stored, which spares it path searches
    // for small shifts.
    if (moveAI && engine::Vector3::Distance(nextPos(), lastNextPos) >= StopDistance) SetDestination(nextPos());
  } else if (mode == FirstControl::MoveType::JoyStickMove) {
    JoystickStep();
  } else {
    // With no move mode in force the target is pulled back to where the player stands, so the next
    // call takes the arrived branch unless a new target has come in.
    SetnextPos(position());
  }
  lastNextPos = nextPos();
  moveTime += engine::Time::deltaTime();
  AdjustWaterPos();
  const bool arrived = engine::Vector3::Distance(position(), nextPos()) <= 0.15f;
  // Tilting costs ground queries, so other players' mounts are tilted on their id's turn or on
  // arrival, while the own one is tilted in each call that gets here.
  if ((arrived || own || OnIdFrame(id, 5)) && (IsRideMount() || IsCampTrans())) ChangeRideMountForward();
}

// Lets the character controller try the step with collisions, then accepts its position if it
// climbed or if the ground there is level enough. Otherwise controller and player go back to the
// ground where the step began.
void Player::JoystickStep() {
  DisableAgent();
  const engine::Vector3 here = position();
  engine::Vector3 v = nextPos() - here;
  v.y = 0;
  if (!(v == engine::Vector3::zero())) SetForward(v);
  engine::CharacterController* controller = followController.get();
  engine::Vector3 next = here;
  bool moved = false;
  if (controller) {
    const float y0 = controller->gameObject()->position().y;
    // The 100 downwards presses the controller onto the ground within the same move, so it follows
    // descents instead of hovering over them.
    controller->Move(v.normalized() * Speed() * engine::Time::unscaledDeltaTime() + engine::Vector3{0, -100, 0});
    const engine::Vector3 c = controller->gameObject()->position();
    if (c.y > y0 + 0.0001f) {
      next = c;
      moved = true;
    } else {
      engine::RaycastHit hit, left, right;
      if (GroundHit(c + engine::Vector3{0, 2, 0}, hit) && std::fabs(hit.point.y - here.y) <= 0.55f) {
        // The normal leans downhill, so the probes lie on either side of the hit along the slope.
        // On an even slope of 45 degrees they are 0.35 apart and differ by 0.35 in height, which
        // passes; at 60 degrees the difference is 0.75 and the step is refused. On flat ground
        // both hit the same point.
        const engine::Vector3 side = hit.normal * 0.25f;
        if (GroundHit(hit.point + side + engine::Vector3{0, 999, 0}, left) &&
            GroundHit(hit.point - side + engine::Vector3{0, 999, 0}, right) &&
            std::fabs(left.point.y - right.point.y) <= 0.55f) {
          next = c;
          moved = true;
        }
      }
    }
  }
  if (!moved) {
    ResetFollowController();
    next = {here.x, ActorWorld::Get().GetGroundPos(here, false), here.z};
  }
  if (IsCampTrans()) {
    // In a camp transport a step onto a water layer is dropped before it is applied. The tag is
    // the bit number in the mask, and the range test keeps the shift within 32 bits.
    const int32_t tag = CheckPosNavTag(next);
    if (tag >= 0 && tag < 32 && ((Qz::Tools::LayerMasks().AllWater >> tag) & 1)) return;
  }
  SetPositionNow(next);
}

// Brings player and controller back to one ground point, since a refused step has left the
// controller away from the player.
void Player::ResetFollowController() {
  engine::CharacterController* controller = followController.get();
  if (!controller) return;
  const engine::Vector3 g = ActorWorld::Get().GetRightGroundPos(position(), 2.3f);
  SetPositionNow(g);
  engine::SceneObject* follow = controller->gameObject();
  follow->SetPosition(g);
  follow->SetRotation(engine::Quaternion::LookRotation(forward()));
  controller->Move({0, -2, 0});
}

// Carries a flight on by elapsed time. Other people's players are moved here throughout, the own
// one just under AutoPathMove; in its other modes this method leaves the own position alone.
void Player::MoveOnSky() {
  DisableAgent();
  ShowFootDecorate(false);
  navTag = -1;
  const bool own = IsMe(id);
  const bool driven = !own || (m_ftControl && m_ftControl->NowMoveType == FirstControl::MoveType::AutoPathMove);
  if (driven) {
    FlyTime += engine::Time::deltaTime();
    // Guard: a leg of no length (NeedFlyTime 0) would divide by zero; it is
    // at its end at once.
    if (FlyTime <= NeedFlyTime && NeedFlyTime > 0) {
      // A leg of 30 at speed 6 has NeedFlyTime 5, so after 2 s the player is at 2 / 5 = 0.4 of the
      // line from _flyPos. Starting from the fixed point keeps frame errors from adding up.
      SetPositionNow(engine::Vector3::Lerp(_flyPos, nextPos(), FlyTime / NeedFlyTime));
    } else {
      SetPositionNow(nextPos());
      SetForward(Flat(forward()));
    }
  }
  if (moveAI) moveAI->SetDestination(position());
  moveTime += engine::Time::deltaTime();
}

// Fixes the start point and duration for MoveOnSky. nextPos() and the speed must be set before the
// call, as both go into the duration and it is not worked out again during the leg.
void Player::StartFlightLeg() {
  FlyTime = 0;
  _flyPos = position();
  const float speed = Speed();
  const float distance = engine::Vector3::Distance(nextPos(), _flyPos);
  // At speed 0 a leg with any length never ends: the player stays where it is.
  NeedFlyTime = speed > 0 ? distance / speed : distance > 0 ? std::numeric_limits<float>::infinity() : 0;
}

void Player::OnUnitMove(const Pb::Map_UnitMove& msg) {
  if (!CanMove()) return;
  if (IsMe(id)) Qz::Logger::LogError("自己收到OnUnitMove");
  moveType = static_cast<MoveType>(msg.movetype());
  if (moveType == MoveType::Fly || moveType == MoveType::LandFromSky) {
    // Guard: a base speed of 0 would divide by zero; the multiplier stays.
    ChangeSpeed(baseSpeed != 0 ? msg.speed() / baseSpeed : speedMul());
    // The speed arrives as an absolute value and is kept as a multiple of baseSpeed: 9 with a base
    // of 6 gives 1.5. Speed and target come before StartFlightLeg, which reads both.
    SetnextPos(msg.has_nextpos() ? ToVector(msg.nextpos()) : engine::Vector3::zero());
    StartFlightLeg();
    if (moveType == MoveType::Fly)
      SetForward(Flat(nextPos() - position()));
    else
      SetForward(Flat(forward()));
    return;
  }
  if (m_RideMount && m_RideMount->ParachuteObj) engine::DestroyImmediate(m_RideMount->ParachuteObj.get());
  Character::OnUnitMove(msg);
}

// A stop ends a landing at once by a transfer to the final position, whereas a flight still glides
// to the stop point as one more leg.
void Player::OnUnitStop(const Pb::Map_UnitStop& msg) {
  if (!CanMove()) return;
  moveType = static_cast<MoveType>(msg.movetype());
  if (moveType == MoveType::LandFromSky) {
    // Guard: a base speed of 0 would divide by zero; the multiplier stays.
    ChangeSpeed(baseSpeed != 0 ? msg.speed() / baseSpeed : speedMul());
    TransferToPos(msg.has_pos() ? ToVector(msg.pos()) : engine::Vector3::zero(), true);
    if (m_RideMount) m_RideMount->UnlinkParachute();
  } else if (moveType == MoveType::Fly) {
    // Guard: a base speed of 0 would divide by zero; the multiplier stays.
    ChangeSpeed(baseSpeed != 0 ? msg.speed() / baseSpeed : speedMul());
    SetnextPos(msg.has_pos() ? ToVector(msg.pos()) : engine::Vector3::zero());
    StartFlightLeg();
    if (msg.has_dir()) SetForward(ToVector(msg.dir()));
  } else {
    Character::OnUnitStop(msg);
  }
}

// Also ends the transition state, so IsTransfering has to be set before a transfer and not after
// it. RoomID must hold the new room already, because water and terrain heights are applied here
// just for room 0.
void Player::TransferToPos(engine::Vector3 pos, bool resetBody) {
  Character::TransferToPos(pos, resetBody);
  IsTransfering = false;
  shadowPos = pos;
  if (RoomID == 0) AdjustWaterPos();
}

void Player::ChangePos(engine::Vector3 pos, engine::Vector3 dir) {
  lastNextPos = position();
  // A rider's body is not reset, since it hangs on a seat of the mount.
  TransferToPos(pos, !IsRideMount());
  ShowFootDecorate(false);
  TranferFollowPet(pos);
  SetForward(dir);
  if (IsMe(id)) {
    if (!ActorWorld::Get().HasBattle()) {
      if (mainBody && !mainBody->activeSelf()) mainBody->SetActive(true);
      if (m_ftControl && m_ftControl->thirdCamera) m_ftControl->thirdCamera->MoveCameraToPlayer();
    }
  } else if (mainBody && !mainBody->activeSelf()) {
    mainBody->SetActive(true);
  }
  CheckPlayerPosition(false);
}

// Works together with RideMount::CheckChangeState. The two cannot call each other endlessly: this
// side calls over for the two airborne types, the other side calls back for the remaining ones.
void Player::CheckPlayerPosition(bool needLandGround) {
  if (moveType == MoveType::LandFromSky) {
    if (m_RideMount) m_RideMount->CheckChangeState(this);
  } else if (moveType == MoveType::Fly) {
    if (!IsRideMount() && m_RideMount) m_RideMount->CheckChangeState(this);
  } else if (moveType == MoveType::MoveOnLand && needLandGround && RoomID == 0) {
    AdjustWaterPos();
  }
}

// Puts root and body at the right heights for land, water or a mount. The own player is handled in
// each call, others just on their id's turn, so a single call for another player may change
// nothing.
void Player::AdjustWaterPos() {
  if (!IsMe(id) && !OnIdFrame(id, 5)) return;
  UpdateNavTag();
  if (moveType != MoveType::MoveOnLand) return;
  auto& world = ActorWorld::Get();
  const bool riding = IsRideMount();
  const bool water = IsInOrOnWater();
  // RideOff() merely sends a request, so riding keeps its value and the rest of this pass still
  // places the player as a rider.
  if ((riding || IsCampTrans()) && water && m_RideMount && m_RideMount->MountConfig &&
      m_RideMount->MountConfig->Fly_Type == 1 && IsMe(id))
    RideOff();
  ShowFootDecorate(!riding && !IsCampTrans() && !water);
  const engine::Vector3 p = position();
  const float t = world.GetTerrainGroundPos(p);
  if (riding) {
    if (mainBody) mainBody->SetLocalPosition(engine::Vector3::zero());
    SetPositionNow(world.GetRightGroundPos(p, 2.3f));
    return;
  }
  if (water) {
    const float w = world.GetWaterPos(p);
    // The root goes to the surface first, because moving it afterwards would drag the body along.
    // With the surface at 10 and terrain at 8.5 the depth of 1.5 makes a swimmer, its body
    // inWaterDepth below 10; with terrain at 9.4 the body stands on the bottom at 9.4.
    SetPositionNow({p.x, w, p.z});
    if (w - t > 1) {
      navTag = Qz::Tools::Layers().Water;
      if (mainBody) mainBody->SetPosition({p.x, w - inWaterDepth, p.z});
    } else {
      navTag = -1;
      if (mainBody) mainBody->SetPosition({p.x, t, p.z});
    }
    return;
  }
  if (mainBody) mainBody->SetLocalPosition(engine::Vector3::zero());
  if (t > -100) SetPositionNow({p.x, t, p.z});
}

// Loaded buildings can change the ground height, so player and pet are grounded again. Riders and
// camp transports keep their place, while the pet is handled either way.
void Player::MapBuildingLoadComplate() {
  if (moveType != MoveType::MoveOnLand) return;
  if (mainBody && !IsRideMount() && !IsCampTrans()) AdjustWaterPos();
  if (m_FollowPet && m_FollowPet->mainBody) {
    engine::SceneObject* pet = m_FollowPet->gameObject();
    pet->SetPosition(ActorWorld::Get().GetRightGroundPos(pet->position(), 2.3f));
  }
}

// Returns true when a mount or camp model is due for tilting, even if the mount's model is still
// loading and nothing could be turned.
bool Player::ChangeRideMountForward() {
  auto& world = ActorWorld::Get();
  // Looks from the ground point behind to the one in front. With 1 on either side and ground
  // rising from 5 to 5.5 the direction is 2 forward and 0.5 up, a pitch of about 14 degrees.
  auto tilt = [&](engine::SceneObject* model, float front, float back) {
    const engine::Vector3 p = position(), f = forward();
    engine::Vector3 b = p - f * back, a = p + f * front;
    b.y = world.GetGroundPos(b, false);
    a.y = world.GetGroundPos(a, false);
    if (model) model->SetRotation(engine::Quaternion::LookRotation(a - b));
  };
  auto config = m_RideMount ? m_RideMount->MountConfig : nullptr;
  if (IsRideMount() && moveType == MoveType::MoveOnLand && config && config->Fly_Type != 2) {
    const float f0 = config->Focus_point.size() > 0 ? config->Focus_point[0] : 0;
    const float f1 = config->Focus_point.size() > 1 ? config->Focus_point[1] : 0;
    // With both distances 0 the two points coincide and give no direction, so such a mount stays
    // untilted.
    if (f0 == 0 && f1 == 0) return false;
    tilt(m_RideMount->MainObj.get(), f0, f1);
    return true;
  }
  if (IsCampTrans()) {
    tilt(m_CampTransData->mainObj.get(), 0.6f, 0.6f);
    return true;
  }
  return false;
}

void Player::DoPlayerAndFollowsLandGround() {
  if (moveType != MoveType::MoveOnLand) return;
  SetPositionNow(ActorWorld::Get().GetRightGroundPos(position(), 2.3f));
  if (IsRideMount() && m_RideMount && m_RideMount->MainObj) {
    m_RideMount->MainObj->SetLocalPosition(engine::Vector3::zero());
    ChangeRideMountForward();
  }
  if (mainBody) mainBody->SetLocalPosition(engine::Vector3::zero());
  if (m_FollowPet && m_FollowPet->mainBody)
    m_FollowPet->mainBody->SetPosition(
        ActorWorld::Get().GetRightGroundPos(m_FollowPet->mainBody->position(), 2.3f));
}

// Moves the player, its passengers and its team to one point and room. The old room is noted
// before RoomID is overwritten, since leaving a room depends on comparing the two.
void Player::OnUnitTransfer(const Pb::Unit_Transfer& msg) {
  moveType = MoveType::MoveOnLand;
  const engine::Vector3 p0 = position();
  const int32_t oldRoom = RoomID;
  RoomID = msg.roomid();
  const engine::Vector3 D = msg.has_pos() ? ToVector(msg.pos()) : engine::Vector3::zero();
  TransferToPos(D, false);
  if (msg.has_dir()) SetForward(ToVector(msg.dir()));
  TranferFollowPet(D);
  RideMountTransferTogether(msg.roomid(), D);
  auto& world = ActorWorld::Get();
  const bool own = IsMe(msg.id());
  if (own) {
    if (oldRoom != 0 && oldRoom != RoomID) {
      if (world.HasRoom(oldRoom)) world.OutRoom(oldRoom);
      if (oldWeather && world.CurrentWeatherName() != oldWeather) {
        world.ChangeWeatherNow(*oldWeather);
        oldWeather.reset();
      }
    }
    if (msg.roomid() != 0) {
      if (IsRideMount()) RideOff();
      if (world.HasRoom(RoomID)) world.EnterRoom(RoomID, false);
      auto current = world.CurrentWeatherName();
      // Nothing is saved when the room weather is already on, because it would then become the
      // weather to restore. Going from room to room restores the outdoor weather above and stores
      // it again here.
      if (current != std::optional<std::string>(kRoomWeather)) {
        oldWeather = current;
        world.ChangeWeatherNow(kRoomWeather);
      }
    }
    if (world.HasMapScene()) world.UpdateWeather(true);
    Messenger::Broadcast(kTransferDoneEvent, D);
    if (m_ftControl && m_ftControl->thirdCamera) m_ftControl->thirdCamera->MoveCameraToPlayer();
  }
  auto& registry = CharacterManager::Singleton();
  for (size_t i = 0; i < FollowPlayerList.size();) {
    if (!FollowPlayerList[i]) {
      // The member's actor is gone: the registry's actor for the same role
      // takes its place, and without one the entry goes.
      Player* again = registry.GetPlayer(FollowPlayerList[i].id);
      if (!again) {
        FollowPlayerList.erase(FollowPlayerList.begin() + static_cast<std::ptrdiff_t>(i));
        continue;
      }
      FollowPlayerList[i] = TeamMemberEntry(again);
    }
    Player* member = FollowPlayerList[i].get();
    const int32_t memberOldRoom = member->RoomID;
    member->RoomID = msg.roomid();
    if (IsMe(member->id)) {
      // Holds until TransferToPos in confirm clears it; meanwhile RideMountMoveTogether leaves
      // this member alone.
      member->IsTransfering = true;
      // confirm runs later, when the member may be gone, so it holds a Ref and copies of room and
      // position instead of msg.
      engine::Ref<Player> ref(member);
      const int32_t room = msg.roomid();
      auto confirm = [ref, memberOldRoom, room, D] {
        Player* m = ref.get();
        if (!m) return;
        auto& w = ActorWorld::Get();
        if (memberOldRoom != 0 && memberOldRoom != m->RoomID && w.HasRoom(memberOldRoom)) w.OutRoom(memberOldRoom);
        if (room != 0) {
          if (m->IsRideMount()) m->RideOff();
          if (w.HasRoom(m->RoomID)) w.EnterRoom(m->RoomID, false);
        }
        m->TransferToPos(D, false);
        if (m->m_ftControl && m->m_ftControl->thirdCamera) m->m_ftControl->thirdCamera->MoveCameraToPlayer();
      };
      member->OpenBlackTransition(D, confirm);
    } else {
      member->TransferToPos(D, false);
    }
    member->RideMountTransferTogether(member->RoomID, D);
    ++i;
  }
  if (!own) PlayTransferEffect(p0);
  if (world.HasMapScene()) world.UpdateCopyZone();
}

void Player::OpenBlackTransition(engine::Vector3 desPos, std::function<void()> confirm) {
  MapBlackMask::Open([confirm = std::move(confirm)](bool) { if (confirm) confirm(); },
                     [desPos](MainWin*) {
                       auto& world = ActorWorld::Get();
                       if (world.HasMapScene()) world.PreLoadBigObj(desPos, 1);
                     },
                     true, true);
}

void Player::PlayTransferEffect(engine::Vector3 pos) {
  auto arrived = [pos](std::shared_ptr<engine::Asset> asset) {
    auto tpl = std::dynamic_pointer_cast<engine::SceneObjectTemplate>(asset);
    // The load may bring nothing usable or end after the manager is gone; in both cases no effect
    // is shown.
    if (!tpl || !CharacterManager::Exists()) return;
    engine::SceneObject* effect = engine::Instantiate(*tpl, CharacterManager::Singleton().CharacterHolder());
    effect->SetLocalPosition(pos);
    engine::Destroy(effect, 1.25f);
  };
  WindowManager::StartOnMain(BundleLoader::LoadAssetAsync("particleeffect", "FX_tp", arrived));
}

void Player::AutoMeetMonster(bool on) {
  if (!on) {
    AutoMeetMonster(false, engine::Vector3::zero());
    return;
  }
  engine::Vector3 target = Config::BattleField::GetNearMosterAreaCenter(position());
  target.y = ActorWorld::Get().GetGroundPos(target, false);
  AutoMeetMonster(true, target);
}

// Inside a monster area the battle trigger is sent at once. Elsewhere the player walks first, and
// the arrival callback comes back through AutoMeetMonster(true), which tests the area anew and
// sends the trigger or walks on.
void Player::AutoMeetMonster(bool on, engine::Vector3 desPos) {
  SetIsAutoMeetMonster(on);
  // The back-and-forth routine would keep giving its own destinations. The handle is emptied
  // because SetRunningBackAndForth takes a non-empty one as running.
  if (!autoMoveCoroutine.empty()) {
    StopRoutine(autoMoveCoroutine);
    autoMoveCoroutine = {};
  }
  Player* me = CharacterManager::Singleton().myCharacter.get();
  if (on) {
    if (ActorWorld::Get().IsInMonsterArea())
      SendTriggerBattle(true);
    else if (m_ftControl)
      m_ftControl->MoveToDestination(desPos, [self = engine::Ref<Player>(this)] {
        if (self) self->MoveToMonsterCenterCallBack();
      }, 0);
  } else {
    if (Model::User::Me && Model::User::Me->IsCanTriggerBattle) SendTriggerBattle(false);
    if (me && me->m_ftControl) me->m_ftControl->StopMove(true);
  }
}

void Player::AutoMeetGivenMonster(bool on, engine::Vector3 desPos, int32_t mapid) {
  if (!on) {
    AutoMeetMonster(false, desPos);
    return;
  }
  SetIsAutoMeetMonster(true);
  if (!autoMoveCoroutine.empty()) {
    StopRoutine(autoMoveCoroutine);
    autoMoveCoroutine = {};
  }
  engine::Vector3 d = desPos - position();
  // Height is ignored for nearness: an offset of 2 in x and 2 in z is 2.83, below 3, and triggers
  // without a walk.
  d.y = 0;
  if (d.magnitude() < 3) {
    SendTriggerBattle(true);
    return;
  }
  ActorWorld::Get().GoByMapPath(desPos, mapid, 0, false, [self = engine::Ref<Player>(this)] {
    if (self) self->MoveToMonsterCenterCallBack();
  });
}

namespace {
// The field `fieldOf` names for `id`, at ground height; the walk is always
// asked on map 1, where the fields lie.
void MeetAtField(Player& player, bool on, int32_t id, engine::Vector3 (*fieldOf)(engine::Vector3, int32_t)) {
  if (!on || id == 0) {
    player.AutoMeetGivenMonster(on, engine::Vector3::zero(), 1);
    return;
  }
  engine::Vector3 target = fieldOf(player.position(), id);
  target.y = ActorWorld::Get().GetGroundPos(target, false);
  player.AutoMeetGivenMonster(true, target, 1);
}
}  // namespace

void Player::AutoMeetCatchPet(bool on, int32_t id) { MeetAtField(*this, on, id, &Config::BattleField::GetCapturePetPos); }

void Player::AutoMeetCatchCorePet(bool on, int32_t id) { MeetAtField(*this, on, id, &Config::BattleField::GetCorePetPos); }

void Player::AutoMeetCatchMoster(bool on, int32_t id) {
  MeetAtField(*this, on, id, &Config::BattleField::GetCaptureMosterPos);
}

void Player::MoveToMonsterCenterCallBack() { AutoMeetMonster(true); }

void Player::SetRunningBackAndForth(bool flag) {
  if (flag && autoMoveCoroutine.empty()) {
    autoMoveCoroutine = StartRoutine(RunningBackAndForth());
  } else if (!flag && !autoMoveCoroutine.empty()) {
    StopRoutine(autoMoveCoroutine);
    autoMoveCoroutine = {};
  }
}

// Runs until stopped from outside, giving a new destination each second outside battle. Both end
// points are fixed at the start, 2.5 to either side of nextPos() as seen by the camera, thus 5
// apart.
engine::Routine Player::RunningBackAndForth() {
  static const engine::WaitForSeconds kStep{1};
  int count = 0;
  float yaw = 0;
  if (m_ftControl && m_ftControl->thirdCamera) yaw = m_ftControl->thirdCamera->gameObject()->eulerAngles().y;
  const engine::Quaternion R = engine::Quaternion::Euler(0, yaw, 0);
  auto& world = ActorWorld::Get();
  engine::Vector3 right = nextPos() + (R * engine::Vector3{1, 0, 0}).normalized() * 2.5f;
  engine::Vector3 left = nextPos() + (R * engine::Vector3{-1, 0, 0}).normalized() * 2.5f;
  right.y = world.GetGroundPos(right, false);
  left.y = world.GetGroundPos(left, false);
  while (true) {
    if (!ActorWorld::Get().IsInBattle()) {
      if (m_ftControl) m_ftControl->MoveToDestination(count % 2 == 0 ? right : left, nullptr, 0);
      ++count;
      // The tenth, twentieth and so on leg also sends the trigger; without a battle the first one
      // comes about 9 s after the start. Time in battle does not count.
      if (count % 10 == 0) SendTriggerBattle(true);
    }
    co_await kStep;
  }
}
