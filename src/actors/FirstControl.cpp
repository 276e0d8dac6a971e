/*
 * Steers the own player by joystick, ground trips, automatic flight and landing, and reports the
 * movement to the map server. The steering calls give the player a next position or move the body
 * directly, and mark it as moving. Update() then checks for arrival and sends a report about every
 * half second. Movement and reports share one flag: fresh movement clears _isHasSendMsg, a report
 * sets it, and a flag still set when the next report is due means the movement has ended.
 * StopMove() is the common end of these ways of moving and sends the stop message. Start() must
 * run first, as it binds the player and the camera.
 */
#include "actors/FirstControl.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "actors/ActorWorld.h"
#include "actors/HomeWindow.h"
#include "actors/PetSteering.h"
#include "actors/Player.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Physics.h"
#include "engine/render/Ray.h"
#include "model/Team.h"
#include "model/User.h"
#include "net/ClientNetManager.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "protocol/NetPacket.h"
#include "protocol/PbID.h"
#include "protocol/ids/MapIds.h"
#include "protocol/map/map.pb.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "qz/Tools.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowManager.h"

namespace {

using engine::Vector3;

constexpr float kReportAhead = 0.6f;     // the reported point lies this many seconds ahead
constexpr float kReportInterval = 0.5f;  // at most one move message this often
constexpr float kGroundPathRange = 3;    // a mesh node this near counts as a ground path
constexpr float kFlyLeg = 20;            // auto-fly legs are at most this long
constexpr float kFlightBound = 1000;     // flight stays inside this square around the origin

std::shared_ptr<Net::NetClient> MapClient() { return ClientNetManager::Singleton().GetClient(ClientType::Map); }

void Send(PbID::MessageId id, const google::protobuf::Message& msg) {
  // Without a map connection the message is dropped, not kept for later.
  if (auto client = MapClient()) client->SendPacket(Net::NetPacket::NewPBPacket(id, msg));
}

// Whether the straight line from `from` to `to` hits the layers of `mask`.
bool Linecast(Vector3 from, Vector3 to, int mask, engine::RaycastHit* hit = nullptr) {
  const Vector3 d = to - from;
  const float length = d.magnitude();
  // Leaves before the division below, which needs a length above zero.
  if (length <= 0) return false;
  engine::RaycastHit local;
  return engine::Physics::Raycast(from, d / length, hit ? *hit : local, length, mask);
}

float Ground(Vector3 pos) { return ActorWorld::Get().GetGroundPos(pos, false); }

Vector3 ForwardOf(const engine::SceneObject* object) { return object->rotation() * Vector3::forward(); }

// The normalised blend from `a` to `b` by `t` clamped to 0..1, the shorter
// way round.
engine::Quaternion Blend(engine::Quaternion a, engine::Quaternion b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  // A quaternion and its negative are the same rotation. A negative dot product means b lies the
  // long way round, so its sign is turned.
  const float sign = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w < 0 ? -1.0f : 1.0f;
  engine::Quaternion q{a.x + (sign * b.x - a.x) * t, a.y + (sign * b.y - a.y) * t, a.z + (sign * b.z - a.z) * t,
                       a.w + (sign * b.w - a.w) * t};
  const float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  if (n <= 0) return b;
  return {q.x / n, q.y / n, q.z / n, q.w / n};
}

void Face(engine::SceneObject* object, Vector3 dir) {
  // A direction of almost no length gives no heading; the object keeps the one it has.
  if (dir.sqrMagnitude() > 1e-12f) object->SetRotation(engine::Quaternion::LookRotation(dir));
}

}  // namespace

// Takes the handlers off, so no event reaches this object after it is gone.
FirstControl::~FirstControl() { listener.RemoveAllListener(); }

void FirstControl::Start() {
  // A camera left from before is pointed at this body instead of making a second one.
  if (!thirdCamera.get())
    thirdCamera = engine::Ref<ThirdCamera>(ThirdCamera::CreateThirdCamera(gameObject()));
  else
    thirdCamera->Target = engine::Ref<engine::SceneObject>(gameObject());
  thirdCamera->ChangeViewToTarget();
  // Without a Player on the object _ch stays empty, and the moving methods return without doing
  // anything.
  if (auto* player = gameObject()->GetComponent<Player>()) _ch = engine::Ref<Player>(player);
}

Vector3 FirstControl::CameraRelative(Vector3 moveVec) const {
  // Only the yaw is used, so a camera looking down does not push the stick's direction into the
  // ground. With no camera the vector stays as given.
  const float yaw = thirdCamera.get() ? thirdCamera->gameObject()->eulerAngles().y : 0;
  return engine::Quaternion::Euler(0, yaw, 0) * moveVec;
}

// Takes one stick input per call. The checks come first and may refuse it; then the joystick takes
// over from the earlier way of moving, and the step itself is a flight or a walk.
void FirstControl::Move(Vector3 moveVec) {
  Player* ch = _ch.get();
  if (!ch) return;
  // A team member following its captain does not steer; one about to follow
  // (state 1) steers, and the steering cancels the following from the HUD's
  // task tracker.
  auto& me = Model::User::Me;
  // A lone member or the captain is not held back by the team rules.
  if (me && me->m_TeamInfoData && me->m_TeamInfoData->RecordTeammateSimpleInforDic.size() >= 2 &&
      me->m_TeamInfoData->CaptainID != me->ID) {
    if (auto mine = me->m_TeamInfoData->GetTeammateInfor(me->ID)) {
      if (mine->TeammateFollowState == 2) {
        // The flag keeps the tip from showing again on each input while the stick is held.
        if (bool* following = JoyStickFollow::IsFollowing(); following && !*following) {
          *following = true;
          templateparts::Tip("-300440");
        }
        return;
      }
      if (mine->TeammateFollowState == 1 && JoyStickFollow::cancelFollowInTaskPanel &&
          JoyStickFollow::cancelFollowInTaskPanel(me->m_TeamInfoData->CaptainID))
        templateparts::Tip("-300291");
    }
  }
  // Only a player who may steer clears the handbook display: a blocked
  // follower keeps it.
  if (cancelIllustrationShow) cancelIllustrationShow(true);
  if (!ch->CanMove() || ch->moveType == Character::MoveType::LandFromSky) return;
  // Every joystick move takes a club boss fight off its automatic battle.
  HomeWindow::StopClubBossAutoBattle();
  // Runs once at the take-over, from standing still or from an automatic trip. Later inputs of the
  // same push skip it, so the start event is not repeated.
  if (!_isMoving || NowMoveType != MoveType::JoyStickMove) {
    Messenger::Broadcast(GlobalEvent_Type::控制移动_开始);
    ch->AutoMeetMonster(false);
    ch->Stop();
    ch->ResetFollowController();
    NowMoveType = MoveType::JoyStickMove;
  }
  // Marks this input as fresh; without it Update() would take the movement as ended at the next
  // report time.
  _isHasSendMsg = false;
  _isMoving = true;
  const Vector3 d = CameraRelative(moveVec);
  RideMount* mount = ch->m_RideMount.get();
  // Flight needs both a mount of Fly_Type 2 and RoomID 0. Otherwise the rider walks on the ground.
  if (ch->IsRideMount() && ch->RoomID == 0 && mount && mount->MountConfig && mount->MountConfig->Fly_Type == 2) {
    JoystickFlight(d);
    return;
  }
  WalkStep(d);
  // When the next position is almost the present one, walking would not turn the body, so it is
  // turned towards the stick here.
  if (Vector3::Distance(ch->nextPos(), ch->position()) < 0.1f) Face(ch->gameObject(), d);
}

// _isMoving is not set here, so steering the pet starts no move reports for the player.
void FirstControl::MovePet(Vector3 moveVec) {
  PetSteering* pet = PetSteering::controlled ? PetSteering::controlled() : nullptr;
  Character* body = pet ? pet->SteeredCharacter() : nullptr;
  if (!body) return;
  // Half a second ahead at the pet's own speed, along the camera-relative stick.
  const Vector3 target = body->position() + CameraRelative(moveVec).normalized() * body->Speed() * 0.5f;
  if (pet->Move(target)) NowMoveType = MoveType::JoyStickMove;
}

void FirstControl::StopPetMove() {
  NowMoveType = MoveType::Non;
  if (PetSteering* pet = PetSteering::controlled ? PetSteering::controlled() : nullptr) pet->StopMove();
}

void FirstControl::WalkStep(Vector3 d) {
  Player* ch = _ch.get();
  // The target lies one second of travel ahead, at speed 5 five units, and moves on with each
  // input.
  ch->SetnextPos(ch->position() + d.normalized() * ch->Speed());
  // Compared before moveType is overwritten, so the reset happens only on a change from flight or
  // landing.
  if (ch->moveType != Character::MoveType::MoveOnLand) ch->ResetFollowController();
  ch->moveType = Character::MoveType::MoveOnLand;
}

float FirstControl::Ceiling() const {
  Player* ch = _ch.get();
  RideMount* mount = ch ? ch->m_RideMount.get() : nullptr;
  // Without a mount row the ceiling counts as 0.
  return mount && mount->MountConfig ? static_cast<float>(mount->MountConfig->fly_height) : 0;
}

// Decides between flying on, flying level and touching down. Move() has checked the player and the
// mount before calling it.
void FirstControl::JoystickFlight(Vector3 d) {
  Player* ch = _ch.get();
  const float ceiling = Ceiling();
  // The vertical part of the camera's view: looking up climbs, looking down dives.
  const float c = thirdCamera.get() ? ForwardOf(thirdCamera->gameObject()).normalized().y : 0;
  const Vector3 f = d.normalized() + Vector3{0, c, 0};
  const Vector3 p = ch->position();
  const float dt = engine::Time::deltaTime();
  // Where this frame's flight would end; the tests below use it before anything moves.
  const Vector3 n = p + f.normalized() * dt * ch->Speed();
  bool forced = false;
  bool land = false;
  bool heightRules = true;
  if (c <= 0 && n.y <= Ground(n) + 0.5f) {
    // Near the ground: touch down unless the mesh is blocked ahead.
    heightRules = false;
    land = true;
    const Vector3 w = p + d.normalized() * ch->Speed() * dt;
    if (const auto& mesh = engine::NavMesh::active()) {
      engine::NavHit near;
      engine::NavHit hit;
      // The mesh ray returns true when an edge stops the flat step. Then the player stays in the
      // air; with no mesh within 3 units nothing speaks against landing.
      if (mesh->SamplePosition(p, kGroundPathRange, engine::NavMesh::kAllAreas, &near) &&
          mesh->Raycast(near.position, w, engine::NavMesh::kAllAreas, &hit)) {
        heightRules = true;
        land = false;
      }
    }
  }
  if (heightRules) {
    // The ground itself reaches the flying ceiling, so no height is left to fly in; the player
    // must land, even on water.
    if (Ground(p) >= ceiling) {
      forced = true;
      land = true;
    } else if (c < 0) {
      CharacterFly(f.normalized());
    } else if (n.y >= ceiling) {
      // At the ceiling the climb is dropped and the flat direction used, so the player glides
      // level instead of stopping.
      CharacterFly(d.normalized());
    } else {
      CharacterFly(f.normalized());
    }
  }
  if (!land) return;
  const int32_t layer = ch->CheckPosNavTag(p);
  const int32_t water = Qz::Tools::LayerMasks().AllWater;
  // Water refuses the landing unless it is forced. Layer 4, for example, is water when bit 4 of
  // the mask is set. A negative layer is tested first, because it must not be used as a shift
  // count.
  if (forced || layer < 0 || ((water >> layer) & 1) == 0)
    WalkStep(d);
  else
    CharacterFly(d.normalized());
}

void FirstControl::CharacterFly(Vector3 forward) {
  Player* ch = _ch.get();
  if (!ch) return;
  ch->moveType = Character::MoveType::Fly;
  // Must come before the end point is computed, since that uses the body's new forward.
  Face(ch->gameObject(), forward.normalized());
  const Vector3 pos = ch->position();
  const float travel = engine::Time::deltaTime() * ch->Speed();
  // The line starts a little behind the body, so that a surface it already touches still lies
  // ahead of the start.
  const Vector3 s = pos - forward.normalized() * 0.2f;
  const Vector3 e = pos + ch->forward() * travel;
  if (Linecast(s, e, Qz::Tools::LayerMasks().FlyCollider)) {
    // Blocked ahead: the body goes up by half the distance instead of forward. At speed 10 and a
    // frame of 0.02 s the travel is 0.2 and the rise 0.1.
    const float rise = travel * 0.5f;
    if (Ground(pos) + rise <= Ceiling()) ch->gameObject()->SetPosition(pos + Vector3{0, rise, 0});
  } else if (std::abs(e.x) < kFlightBound && std::abs(e.z) < kFlightBound) {
    ch->gameObject()->SetPosition(e);
  }
}

void FirstControl::Update() {
  Player* ch = _ch.get();
  if (!ch) return;
  if (NowMoveType == MoveType::AutoPathMove) {
    // On this map type, a sample is taken after more than four seconds. A player with the escort
    // cart that moved less than 0.5 since the last one gets its destination set again.
    if (lastRecondTime > 4 && ActorWorld::Get().MapType() == 1) {
      lastRecondTime = 0;
      if (Vector3::Distance(ch->position(), lastPosSecondsBefore) < 0.5f && ch->IsCampTrans())
        ch->SetDestination(destination);
      lastPosSecondsBefore = ch->position();
    }
    lastRecondTime += engine::Time::deltaTime();
    // The half unit of slack is added to the wanted distance: a stop distance of 1 counts as
    // reached at 1.5. The stop comes before the callback, as it would otherwise end a trip that
    // the callback starts.
    if (Vector3::Distance(ch->position(), destination) <= autoMoveStopDistance + 0.5f) {
      StopMove(false);
      if (moveCallBack) {
        auto callback = moveCallBack;  // the callback may start the next trip
        callback();
      }
    } else {
      // A trip under way counts as fresh movement in each frame, so the report timer below does
      // not stop it.
      _isHasSendMsg = false;
    }
  }
  if (_isMoving && engine::Time::time() > _nextSendMoveTime) {
    _nextSendMoveTime = engine::Time::time() + kReportInterval;
    // Nothing has moved since the last report, so the movement is over. A released stick is
    // noticed this way, at the next due time.
    if (_isHasSendMsg) {
      StopMove(false);
      return;
    }
    SendMove();
    _isHasSendMsg = true;
  }
}

// The point the server is told, chosen by the way of moving. The caller must have a player.
Vector3 FirstControl::ReportedTarget() const {
  Player* ch = _ch.get();
  const Vector3 pos = ch->position();
  const Vector3 fwd = ch->forward();
  switch (ch->moveType) {
    case Character::MoveType::MoveOnLand:
      // At speed 5 the point lies 5 * 0.6 = 3 units ahead, set on the ground.
      return ActorWorld::Get().GetRightGroundPos(pos + fwd * (ch->Speed() * kReportAhead), 2.3f);
    case Character::MoveType::Fly: {
      if (fwd.sqrMagnitude() > 0) {
        std::array<engine::RaycastHit, 16> hits;
        const int count =
            engine::Physics::RaycastNonAlloc(engine::Ray(pos + Vector3{0, 0.5f, 0}, fwd), hits,
                                             std::max(0.5f, ch->Speed() * kReportAhead),
                                             Qz::Tools::LayerMasks().FlyCollider);
        if (count > 0) {
          // The hits are not taken to be sorted, so the nearest is searched among the count that
          // was filled.
          const auto nearest = std::min_element(hits.begin(), hits.begin() + count,
                                                [](const auto& a, const auto& b) { return a.distance < b.distance; });
          return nearest->point;
        }
      }
      return pos + fwd * (kReportAhead * ch->Speed());
    }
    case Character::MoveType::LandFromSky:
      // Straight down, but not below the ground. From height 10 at speed 5 the point is 7, or 8 if
      // the ground lies at 8.
      return {pos.x, std::max(pos.y - ch->Speed() * kReportAhead, Ground(ch->nextPos())), pos.z};
  }
  return ch->nextPos();
}

void FirstControl::SendMove() {
  Player* ch = _ch.get();
  Pb::Map_UnitMove msg;
  msg.set_id(ch->id);
  msg.set_speed(ch->Speed());
  msg.set_movetype(static_cast<int32_t>(ch->moveType));
  *msg.mutable_nextpos() = Qz::Tools::Vector3ToPB(ReportedTarget());
  Send(PbID::Message::MapRoleMove, msg);
}

void FirstControl::StopMove(bool needCushion) {
  (void)needCushion;
  // A second stop sends nothing. LandGround() sets _isMoving first for this reason.
  if (!_isMoving) return;
  if (!autoFlyCoroutine.empty()) {
    // The flight routine would otherwise give the player a new leg within half a second.
    StopRoutine(autoFlyCoroutine);
    autoFlyCoroutine = {};
  }
  Player* ch = _ch.get();
  if (ch) ch->Stop();
  Messenger::Broadcast(GlobalEvent_Type::控制移动_结束);
  NowMoveType = MoveType::Non;
  _isMoving = false;
  // The state above is reset even when the body is gone; the message needs the body.
  if (!ch) return;
  destination = ch->position();
  ch->stopMoveDir = ch->forward();
  ch->lastNextPos = ch->position();
  Pb::Map_UnitStop msg;
  msg.set_id(ch->id);
  msg.set_movetype(static_cast<int32_t>(ch->moveType));
  *msg.mutable_pos() = Qz::Tools::Vector3ToPB(ch->nextPos());
  *msg.mutable_dir() = Qz::Tools::Vector3ToPB(ch->forward());
  msg.set_speed(ch->Speed());
  Send(PbID::Message::MapRoleStop, msg);
}

// Tests only whether the player's own spot is near the mesh. It says nothing about the
// destination.
bool FirstControl::CanFindGroundPath() const {
  Player* ch = _ch.get();
  const auto& mesh = engine::NavMesh::active();
  if (!ch || !mesh) return false;
  engine::NavHit hit;
  return mesh->SamplePosition(ch->position(), kGroundPathRange, engine::NavMesh::kAllAreas, &hit) &&
         Vector3::Distance(hit.position, ch->position()) < kGroundPathRange;
}

void FirstControl::MoveToDestination(Vector3 pos, MoveComplateCallBack callBack, float stopDistance) {
  Player* ch = _ch.get();
  if (cancelIllustrationShow) cancelIllustrationShow(false);
  if (!ch || !ch->CanMove() || ch->moveType == Character::MoveType::LandFromSky) return;
  // Already there: the callback runs at once, and a trip under way is left untouched.
  if (Vector3::Distance(ch->position(), pos) < stopDistance) {
    if (callBack) callBack();
    return;
  }
  if (!CanFindGroundPath()) {
    templateparts::Tip("-300320");
    HomeWindow::HideAutoPathTip();
    return;
  }
  moveCallBack = std::move(callBack);
  autoMoveStopDistance = stopDistance;
  // The same goal, given again, only takes the new callback and stop distance; the trip goes on
  // without a second start event.
  if (NowMoveType == MoveType::AutoPathMove && Vector3::Distance(destination, pos) < 0.5f) return;
  ch->moveType = Character::MoveType::MoveOnLand;
  Messenger::Broadcast(GlobalEvent_Type::自动寻路_开始);
  lastRecondTime = 0;
  NowMoveType = MoveType::AutoPathMove;
  destination = pos;
  _isMoving = true;
  ch->SetnextPos(pos);
}

void FirstControl::MoveToDestinationFly(Vector3 pos, MoveComplateCallBack callBack, float stopDistance) {
  Player* ch = _ch.get();
  if (cancelIllustrationShow) cancelIllustrationShow(false);
  if (!ch || !ch->CanMove() || ch->moveType == Character::MoveType::LandFromSky) return;
  moveCallBack = std::move(callBack);
  autoMoveStopDistance = stopDistance;
  if (NowMoveType == MoveType::AutoPathMove && Vector3::Distance(destination, pos) < 0.5f) return;
  Messenger::Broadcast(GlobalEvent_Type::自动寻路_开始);
  lastRecondTime = 0;
  destination = pos;
  NowMoveType = MoveType::AutoPathMove;
  const int fly = Qz::Tools::LayerMasks().FlyCollider;
  engine::RaycastHit hit;
  // Looks for a surface from one unit above the goal down to the goal. With the goal at height 10
  // and a surface at 10.4, the destination becomes 10.4.
  if (engine::Physics::Raycast(pos + Vector3{0, 1, 0}, Vector3{0, -1, 0}, hit, 1, fly)) destination.y = hit.point.y;
  if (!engine::Physics::Raycast(ch->position(), Vector3{0, -1, 0}, hit, 2, fly)) {
    ch->gameObject()->SetPosition(ch->position() + Vector3{0, 0.5f, 0});
    ch->SetnextPos(ch->position());
  }
  _isMoving = true;
  // One routine serves successive trips: it reads the destination anew for each leg, so a running
  // one turns to the new goal by itself.
  if (autoFlyCoroutine.empty()) {
    ch->moveType = Character::MoveType::Fly;
    autoFlyCoroutine = StartRoutine(AutoMoveFly());
  }
}

// Plans a new leg each half second from where the body is now. It does not end on arrival;
// Update() notices that, and StopMove() stops the routine.
engine::Routine FirstControl::AutoMoveFly() {
  static const engine::WaitForSeconds wait05s{0.5f};
  for (;;) {
    Player* ch = _ch.get();
    if (!ch) co_return;
    const Vector3 p = ch->position();
    // With 50 units to go, the target is a point 20 units along the line; nearer than 20 it is the
    // destination itself.
    Vector3 t = Vector3::Distance(destination, p) < kFlyLeg ? destination
                                                            : p + (destination - p).normalized() * kFlyLeg;
    if (Linecast(p, t, Qz::Tools::LayerMasks().FlyCollider)) {
      // The straight leg is blocked: the body turns to a free direction and the leg becomes one
      // second of travel that way.
      Face(ch->gameObject(), GetNonCollisionDir(p, t, 0).normalized());
      t = p + ch->forward() * ch->Speed();
    } else if ((t - p).sqrMagnitude() > 0) {
      Face(ch->gameObject(), t - p);
    }
    ch->SetnextPos(t);
    ch->_flyPos = p;
    // At speed 0 a leg with any length never ends: the player stays.
    const float leg = Vector3::Distance(t, p);
    // A leg of 20 units at speed 8 takes 2.5 s, longer than the half second until the next plan,
    // so legs normally overlap without a halt.
    ch->NeedFlyTime = ch->Speed() > 0 ? leg / ch->Speed() : leg > 0 ? std::numeric_limits<float>::infinity() : 0;
    ch->FlyTime = 0;
    co_await wait05s;
  }
}

// Tries steeper and steeper lines until one is free. A free line comes back with its full length,
// the other results as unit vectors, so callers that need a direction normalise it.
Vector3 FirstControl::GetNonCollisionDir(Vector3 startPos, Vector3 endPos, int angle) const {
  const int fly = Qz::Tools::LayerMasks().FlyCollider;
  for (;;) {
    if (!Linecast(startPos, endPos, fly)) return endPos - startPos;
    const Vector3 v = endPos - startPos;
    const float h = std::sqrt(v.x * v.x + v.z * v.z);
    // This close, steering round brings nothing, and the direct line is kept.
    if (h < 3) return v.normalized();
    // Angle 0 means to begin at the line's own slope: 10 units flat and 2 up give 11.3, cut to 11,
    // so 12 is tried first.
    if (angle == 0) angle = static_cast<int>(std::atan2(std::abs(v.y), h) * 180 / 3.14159265f);
    angle += 1;
    // Guard: a caller's angle already past 90 would never meet 90 and loop
    // for good; it ends as 90 does.
    if (angle >= 90) return startPos.y > endPos.y ? v.normalized() : Vector3{0, 1, 0};
    endPos = {endPos.x, h * std::tan(angle * 3.14159265f / 180), endPos.z};
  }
}

// The variant that lifts the end point by half a unit at a time until the line is free.
Vector3 FirstControl::GetNonCollisionDir(Vector3 startPos, Vector3 endPos) const {
  const int fly = Qz::Tools::LayerMasks().FlyCollider;
  for (;;) {
    if (!Linecast(startPos, endPos, fly)) return endPos - startPos;
    const Vector3 v = endPos - startPos;
    const Vector3 flat{v.x, 0, v.z};
    if (flat.magnitude() < 2) return v.normalized();
    const float a = Qz::Tools::Angle_360(flat, v);
    // A nearly upright line, in either sense of the angle, ends the search with straight up. Over
    // 10 flat units, 75 degrees is reached about 37 units up, so the lifting has an end.
    if ((a > 75 && a < 90) || (a > 270 && a < 285)) return {0, 1, 0};
    endPos.y += 0.5f;
  }
}

void FirstControl::RotatePlayer(Vector3 moveVec) {
  engine::SceneObject* self = gameObject();
  self->SetRotation(
      Blend(self->rotation(), engine::Quaternion::LookRotation(moveVec), engine::Time::deltaTime() * 100));
}

// Follows the ground in pieces of at most `step`: with step 0.5 a move of 1.2 is checked as 0.5,
// 0.5 and 0.2. `step` must be above zero, or the rest would not shrink.
Vector3 FirstControl::GetRightMovePos(Vector3 moveVec, Vector3 startPos) const {
  for (;;) {
    const float length = moveVec.magnitude();
    const Vector3 stepVec = length <= step ? moveVec : moveVec.normalized() * step;
    Vector3 grounded = startPos + stepVec;
    grounded.y = Ground(grounded);
    float a = Qz::Tools::Angle_360(stepVec.normalized(), grounded - startPos);
    // Folds the angle to 0..180, so that 350 counts as a slope of 10.
    if (a > 180) a = 360 - a;
    Qz::Logger::LogError(Qz::Format("GetRightMovePos angle:{0}", a));
    // Refused only when the piece is both too steep and too high, so a low kerb passes. The result
    // is the last point reached, not the original start.
    if (a >= slope && std::abs(grounded.y - startPos.y) > stepHeight) return startPos;
    if (length <= step) return grounded;
    moveVec = moveVec.normalized() * (length - step);
    startPos = grounded;
  }
}

void FirstControl::PlayerTransferComplated(Vector3 desPos) {
  // The handler serves one transfer and takes itself off first.
  listener.RemoveListener<Vector3>(Player::kTransferDoneEvent,
                                   Messenger::Callback<Vector3>(this, &FirstControl::PlayerTransferComplated));
  // The stuck check measures from the arrival point, not from the place left behind.
  lastPosSecondsBefore = desPos;
  Player* ch = _ch.get();
  if (!ch) return;
  // Takes up the interrupted trip: either the transfer already brought the player to the goal, or
  // the rest of the way is set again.
  if (Vector3::Distance(ch->position(), destination) <= autoMoveStopDistance + 0.5f) {
    StopMove(false);
    if (moveCallBack) {
      auto callback = moveCallBack;
      callback();
    }
  } else {
    ch->SetDestination(destination);
  }
}

void FirstControl::UnitLandFromRideMount() {
  Player* ch = _ch.get();
  if (!ch) return;
  ch->moveType = Character::MoveType::LandFromSky;
  // Comes before the routine starts, because the descent's length is worked out once from the
  // speed.
  ch->ChangeSpeed(0.5f);
  landCoroutine = StartRoutine(LandFromSky());
}

engine::Routine FirstControl::LandFromSky() {
  Player* ch = _ch.get();
  if (!ch) co_return;
  const Vector3 start = ch->position();
  const Vector3 target{start.x, Ground(start), start.z};
  // Guard: at speed 0 the descent would never end: it lands at once instead.
  const float total = ch->Speed() > 0 ? (start.y - 0.5f - target.y) / ch->Speed() : 0;
  float elapsed = 0;
  while (elapsed < total) {
    elapsed += engine::Time::deltaTime();
    // The player may have gone while the routine waited, so it is looked up again in each frame.
    if (!(ch = _ch.get())) co_return;
    const Vector3 pos = Vector3::Lerp(start, target, elapsed / total);
    ch->gameObject()->SetPosition(pos);
    ch->SetnextPos(pos);
    // Keeps the reports going during the descent; otherwise Update() would end the movement
    // halfway.
    _isHasSendMsg = false;
    _isMoving = true;
    co_await engine::WaitForEndOfFrame{};
  }
  // Cleared before the landing, so CancelLand() does not find a handle to a descent that is
  // already done.
  landCoroutine = {};
  LandGround();
}

void FirstControl::LandGround() {
  Player* ch = _ch.get();
  if (!ch) return;
  const Vector3 pos = ch->position();
  ch->TransferToPos({pos.x, Ground(pos), pos.z}, true);
  // StopMove() does nothing unless the player counts as moving, and the stop message has to go out
  // here.
  _isMoving = true;
  StopMove(false);
  ch->ChangeSpeed(1);
  if (ch->moveType == Character::MoveType::LandFromSky && ch->m_RideMount) ch->m_RideMount->UnlinkParachute();
  // Changed after the stop message and the parachute test, which both read moveType.
  ch->moveType = Character::MoveType::MoveOnLand;
  ch->CheckPlayerPosition(true);
}

// Breaks off the descent and leaves the player flying at the present height, with the speed factor
// back at 1.
void FirstControl::CancelLand() {
  Player* ch = _ch.get();
  if (!landCoroutine.empty()) {
    StopRoutine(landCoroutine);
    landCoroutine = {};
  }
  if (!ch) return;
  if (ch->m_RideMount) ch->m_RideMount->UnlinkParachute();
  ch->ChangeSpeed(1);
  ch->moveType = Character::MoveType::Fly;
}

bool FirstControl::IsCanTransfer() const {
  Player* ch = _ch.get();
  return ch && ch->CanMove() && ch->moveType != Character::MoveType::LandFromSky;
}

// Only asks the server; the body is not moved here. True means that the request was allowed, not
// that the transfer took place.
bool FirstControl::UnitTransfer(Vector3 desPos, Vector3 desDir, int32_t roomId) {
  if (!IsCanTransfer()) return false;
  Player* ch = _ch.get();
  // In room 0 the target is put on the ground; for other rooms the given height is kept.
  if (roomId == 0) desPos.y = Ground(desPos);
  Pb::Unit_Transfer msg;
  msg.set_id(ch->id);
  *msg.mutable_pos() = Qz::Tools::Vector3ToPB(desPos);
  *msg.mutable_dir() = Qz::Tools::Vector3ToPB(desDir);
  msg.set_roomid(roomId);
  Send(PbID::Message::MapRoleTransfer, msg);
  return true;
}
