/*
 * Drives an orbit camera around Target. In each late frame SwipeScreen turns touch or mouse input
 * into _touchOffset, RotateCamera and ZoomCamera turn that into yaw and pitch, and FollowPlayer
 * eases the camera towards the resulting orbit point and pulls it in front of obstacles. Scripted
 * views (battle, capture, talk, station) share two flags with this loop: IsAutoMove shuts out
 * input and _isFollowTarget lets the follow step run. A view that changes them leaves them so
 * until a recovering method sets them back. The routines hold a Ref to the component, because it
 * can be destroyed while they wait.
 */
#include "actors/ThirdCamera.h"

#include <algorithm>
#include <cmath>

#include "actors/ActorWorld.h"
#include "actors/CharacterManager.h"
#include "actors/Player.h"
#include "engine/assets/Material.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/PostProcess.h"
#include "engine/render/Renderer.h"
#include "engine/system/LayerMask.h"
#include "engine/system/Random.h"
#include "engine/tween/TransformTweens.h"
#include "qz/Logger.h"
#include "qz/Tools.h"
#include "tables/MapTables.h"
#include "tables/MountTables.h"
#include "ui/pointer/GraphicRaycaster2.h"

namespace {

using engine::Input;
using engine::Vector2;
using engine::Vector3;

constexpr float kDeg = 0.017453292f;  // radians per degree
constexpr float kFollowRate = 10;     // position (and pitch) easing per second
constexpr float kTurnRate = 8;        // look-direction easing per second
constexpr float kObstacleGap = 0.2f;  // the camera stays this far in front of an obstacle
constexpr float kViewTween = 0.8f;    // the tweened views' duration
// The single-precision cosine of a right angle, as the turn of a blocked
// talk pose computes it.
constexpr float kCosRightAngle = 1.1924881e-08f;

// The share of the remaining way covered this frame, capped at 1 so that a long frame lands on the
// goal. At rate 10 a frame of 0.02 s gives 0.2, and one of 0.2 s gives 2, cut to 1.
float Ease(float rate) { return std::min(engine::Time::deltaTime() * rate, 1.0f); }

// Draws points in the cube from -1 to 1 until one falls inside the unit sphere, which keeps the
// spread even. About half of the draws pass (pi/6), so the loop ends after two tries on average.
Vector3 PointInsideUnitSphere() {
  static engine::Random random;
  for (;;) {
    const Vector3 p{static_cast<float>(random.NextDouble() * 2 - 1), static_cast<float>(random.NextDouble() * 2 - 1),
                    static_cast<float>(random.NextDouble() * 2 - 1)};
    if (p.sqrMagnitude() <= 1) return p;
  }
}

Vector3 Forward(const engine::SceneObject* object) {
  return object->rotation() * Vector3::forward();
}

bool InBattle() { return ActorWorld::Get().HasMapScene() && ActorWorld::Get().IsInBattle(); }

// Characters and other layers outside these three do not pull the camera in.
int ObstacleMask() {
  const auto& masks = Qz::Tools::LayerMasks();
  return masks.Ground | masks.Building | masks.Water;
}

}  // namespace

// --- Creation and limits -----------------------------------------------------------

ThirdCamera* ThirdCamera::CreateThirdCamera(engine::SceneObject* _target) {
  // The hook's object comes first and the engine's main camera second; a camera object is created
  // only when neither takes the component.
  engine::SceneObject* object = Hooks::mainCameraObject ? Hooks::mainCameraObject() : nullptr;
  if (!object) {
    if (engine::Camera* main = engine::Camera::main()) object = main->gameObject();
  }
  // A camera object on its way out takes no component.
  ThirdCamera* camera = object ? object->AddComponent<ThirdCamera>() : nullptr;
  if (!camera) {
    // Without Main's camera: a camera of its own, kept across map loads as
    // Main's is.
    object = engine::SceneObject::Create("ThirdCamera");
    object->AddComponent<engine::Camera>();
    engine::DontDestroyOnLoad(object);
    camera = object->AddComponent<ThirdCamera>();
  }
  // A null _target is accepted: FollowPlayer then does nothing, and MoveCameraToPlayer picks the
  // own player instead.
  camera->Target = _target;
  return camera;
}

void ThirdCamera::Awake() {
  Instance = this;
  // Without a map scene the limits keep their member defaults. Map type 1 gets the same lower
  // pitch limit as SetUpAsGlobalMap, other types that of SetUpAsCopyMap.
  if (ActorWorld::Get().HasMapScene()) {
    MaxDistance = _defaultMaxDistance;
    MinDistance = defaultMinDistance;
    _minAngle = ActorWorld::Get().MapType() == 1 ? -50 : -30;
  }
}

void ThirdCamera::Start() { InitCamera(); }

void ThirdCamera::OnDestroy() {
  // A newer camera may have taken over Instance in its Awake; the old one must not clear that
  // entry when it goes.
  if (Instance.get() == this) Instance = nullptr;
}

void ThirdCamera::SetUpAsGlobalMap() {
  // Sets limits alone. The current pitch and distance stay until InitCamera, a drag or a pinch
  // brings them inside the new range.
  MinDistance = defaultMinDistance;
  _minAngle = -50;
  MaxDistance = _defaultMaxDistance;
}

void ThirdCamera::SetUpAsCopyMap() {
  MinDistance = defaultMinDistance;
  _minAngle = -30;
  MaxDistance = _defaultMaxDistance;
}

void ThirdCamera::SetCameraParam(bool _bool, const Config::MountsMainData* _mountsMainData) {
  // Guard: a mount row without its three camera values keeps the normal
  // ones.
  if (_bool && _mountsMainData && _mountsMainData->Camera_Change.size() >= 3) {
    // The row's order is look height, farthest distance, nearest distance.
    _initialHeight = _mountsMainData->Camera_Change[0];
    MaxDistance = _mountsMainData->Camera_Change[1];
    MinDistance = _mountsMainData->Camera_Change[2];
  } else {
    _initialHeight = _defaultInitialHeight;
    MaxDistance = _defaultMaxDistance;
    MinDistance = defaultMinDistance;
  }
  // Derives the distance again from the pitch under the new limits, so a distance set by pinching
  // is lost here.
  InitCamera();
}

void ThirdCamera::SetNormalCameraParam() { SetCameraParam(false, nullptr); }

// The factor k of the curve pitch = k * (distance - MinDistance)^2 + _minAngle, chosen so that
// MinDistance falls on _minAngle and MaxDistance on _maxAngle.
float ThirdCamera::Calculate() const {
  const float range = MaxDistance - MinDistance;
  return (_maxAngle - _minAngle) / (range * range);
}

// Solves the curve of Calculate for the distance, so a steeper pitch means a farther camera. With
// pitch limits -30 and 70 and distances 4 and 14, k is 100 / 100 = 1, and a pitch of -5 gives
// sqrt(25) + 4 = 9. The rise is held at 0 or more because a pitch below the limit would put a
// negative number under the root.
float ThirdCamera::CoupledDistance(float pitch) const {
  const float k = Calculate();
  const float rise = std::max(pitch - _minAngle, 0.0f);
  const float d = std::sqrt(rise / k) + MinDistance;
  // Equal limits make k infinite: the one distance there is.
  if (!std::isfinite(d)) return MinDistance;
  return engine::Mathf::Clamp(d, MinDistance, MaxDistance);
}

void ThirdCamera::InitCamera() {
  // A pitch left below a raised lower limit has no coupled distance: the
  // pitch is taken at the limit first.
  if (_initialAngle < _minAngle) _initialAngle = _minAngle;
  // Goal and current pitch are set equal, so ZoomCamera has no old easing left to finish.
  _tempAngle = _initialAngle;
  InitialDistance = CoupledDistance(_initialAngle);
}

void ThirdCamera::ChangeViewToTarget() {
  // Puts the camera behind the target. A target with yaw 0 faces +z; the angle 270 then gives the
  // orbit offset cos 270 = 0 on x and sin 270 = -1 on z, which is at its back.
  if (engine::SceneObject* target = Target.get()) HorizontalAngle = 270 - target->localEulerAngles().y;
}

void ThirdCamera::LockCameraView(Vector3 _offsetPos, Vector3 _angle) {
  _lockAngle = _angle;
  _lockView = true;
  // The angles are applied once here. The locked branch of FollowPlayer moves the position alone,
  // so whatever turns the camera meanwhile has to put _lockAngle back, as RecoveryCamera does.
  gameObject()->SetLocalEulerAngles(_angle);
  _lockOffPos = _offsetPos;
}

// --- The frame ---------------------------------------------------------------------

Vector3 ThirdCamera::OrbitOffset(bool withHeight) const {
  // Spherical to Cartesian: pitch lifts the point and the horizontal angle runs from +x towards
  // +z. Distance 10, pitch 30 and angle 270 give about (0, 5, -8.66), with _initialHeight added to
  // y on request.
  const float a = _initialAngle * kDeg, h = HorizontalAngle * kDeg;
  const float d = InitialDistance;
  return {d * std::cos(a) * std::cos(h), d * std::sin(a) + (withHeight ? _initialHeight : 0),
          d * std::cos(a) * std::sin(h)};
}

Vector3 ThirdCamera::forward() const { return Forward(gameObject()); }

void ThirdCamera::SetForward(Vector3 direction) {
  // A direction of almost no length has no rotation, so the camera keeps the one it has. This also
  // covers LookAt on the camera's own position.
  if (direction.sqrMagnitude() > 1e-12f) gameObject()->SetRotation(engine::Quaternion::LookRotation(direction));
}

void ThirdCamera::LookAt(Vector3 point) { SetForward(point - gameObject()->position()); }

void ThirdCamera::LateUpdate() {
  // A locked view ignores input outside battle but accepts it in battle, matching FollowPlayer,
  // which leaves the locked branch there. The order matters: SwipeScreen fills _touchOffset, the
  // next two calls read it, and the follow step uses the angles they produce.
  if (!IsAutoMove && (!_lockView || InBattle())) {
    SwipeScreen();
    ZoomCamera();
    RotateCamera();
  }
  if (_isFollowTarget) FollowPlayer();
}

void ThirdCamera::RotateCamera() {
  const int width = engine::Screen::width();
  // A swipe across the full width is one turn: 192 pixels to the right on a 1920 wide screen give
  // -36 degrees. The angle is not wrapped, so it can grow past 360; ChangeViewToBattle allows for
  // that.
  if (width > 0) HorizontalAngle += _touchOffset.x / static_cast<float>(width) * -360.0f;
}

// _lastMousePos.z carries the drag state: above 0 there is an earlier point to measure from, 0
// means no drag, and -1 is left by a pinch. In the last two cases this step just stores the point,
// so the view does not jump. The smaller axis is dropped, and on a tie x goes: (8, -3) becomes (8,
// 0), so one step either turns or tilts.
void ThirdCamera::DragStep() {
  if (_lastMousePos.z > 0) {
    Vector2 d = _currentMousePos - Vector2{_lastMousePos.x, _lastMousePos.y};
    if (std::fabs(d.x) > std::fabs(d.y))
      d.y = 0;
    else
      d.x = 0;
    _touchOffset = d;
  }
  _lastMousePos = {_currentMousePos.x, _currentMousePos.y, 1};
}

void ThirdCamera::SwipeScreen() {
  // Cleared first, so that each early return below means no movement this frame.
  _touchOffset = Vector2::zero();
  if (Hooks::lockCamera && Hooks::lockCamera() >= 1) return;
  if (Input::touchSupported()) {
    const auto& touches = Input::touches();
    if (touches.size() >= 4) return;
    const std::optional<int> stickFinger = Hooks::joystickFinger ? Hooks::joystickFinger() : std::nullopt;
    const bool hasStick = stickFinger.has_value();
    const int stick = stickFinger.value_or(-1);
    // n starts as the number of touches and drops by one when the movement stick's finger is met;
    // at most two other fingers are copied to _touches. The stick's finger followed by one more
    // leaves n = 1, so the player can walk and turn the view together.
    int n = static_cast<int>(touches.size());
    int found = 0;
    for (const engine::Touch& touch : touches) {
      if (found == 2) break;
      if (hasStick && touch.fingerId == stick)
        --n;
      else
        _touches[found++] = touch;
    }
    if (n > 2) return;
    if (n == 1) {
      const engine::Touch& finger = _touches[0];
      if ((hasStick && finger.fingerId == stick) || GraphicRaycaster2::IsPointerOverUIObject(finger.fingerId)) return;
      // The finger's movement is taken with both axes, so unlike in DragStep one swipe can turn
      // and tilt at once.
      _touchOffset = finger.deltaPosition;
      return;
    }
    if (n == 2) {
      const engine::Touch &a = _touches[0], &b = _touches[1];
      const float distance = (a.position - b.position).magnitude();
      // When a finger has just landed there is no earlier gap to compare with. Storing the gap and
      // leaving keeps the distance from jumping.
      if (a.phase == engine::TouchPhase::Began || b.phase == engine::TouchPhase::Began) {
        _touchLastDis = distance;
        return;
      }
      // Spreading the fingers brings the camera closer. With limits 4 and 14 and a height of 1000
      // pixels, a gap grown by 100 pixels changes the distance by -2 * 100 * 10 / 1000 = -2.
      const int height = engine::Screen::height();
      if (height > 0)
        InitialDistance = engine::Mathf::Clamp(
            InitialDistance - 2 * (distance - _touchLastDis) * (MaxDistance - MinDistance) / static_cast<float>(height),
            MinDistance, MaxDistance);
      _touchLastDis = distance;
      // The -1 makes the next DragStep start afresh rather than measure from a pinch finger.
      _lastMousePos = {a.position.x, a.position.y, -1};
      return;
    }
    DragStep();
    return;
  }
  if (!Input::mousePresent()) {
    DragStep();
    return;
  }
  const Vector3 mouse = Input::mousePosition();
  if (Input::GetMouseButtonUp(0) || Input::GetMouseButtonUp(1)) {
    // Releasing either button ends the drag; the held branch below then stays idle until a new
    // press sets z to 1.
    _lastMousePos.z = 0;
    return;
  }
  if (Input::GetMouseButtonDown(0) || Input::GetMouseButtonDown(1)) {
    // A drag can start only inside the control area and off the 2D interface. A refused press
    // leaves z as it was, so holding the button afterwards does not begin a drag.
    const bool inArea = !Hooks::isPosInCameraControlArea || Hooks::isPosInCameraControlArea({mouse.x, mouse.y});
    if (inArea && !GraphicRaycaster2::Over2DObject) _lastMousePos = {mouse.x, mouse.y, 1};
    return;
  }
  if (_lastMousePos.z != 0 && !GraphicRaycaster2::Over2DObject) {
    _currentMousePos = {mouse.x, mouse.y};
    DragStep();
  }
}

float ThirdCamera::GetZoomValue() const {
  // ZoomCamera uses the result as a yes or no. It is 0 for a purely horizontal drag and also while
  // deltaTime is 0, so a stopped clock sets no new pitch goal.
  if (_touchOffset == Vector2::zero()) return 0;
  return _touchOffset.y * engine::Time::deltaTime() * _zoomSpeed * 0.01f;
}

void ThirdCamera::ZoomCamera() {
  const int height = engine::Screen::height();
  // The drag moves the pitch, not the distance: 100 pixels upwards on a 1000 high screen lower the
  // goal by 36 degrees, within the limits. The easing line below runs without a drag too, so the
  // pitch keeps gliding to its goal after the finger lifts.
  if (GetZoomValue() != 0 && height > 0)
    _tempAngle = engine::Mathf::Clamp(_initialAngle + _touchOffset.y / static_cast<float>(height) * -360.0f,
                                      _minAngle, _maxAngle);
  if (_tempAngle != _initialAngle) _initialAngle = engine::Mathf::Lerp(_initialAngle, _tempAngle, Ease(kFollowRate));
}

void ThirdCamera::FollowPlayer() {
  engine::SceneObject* target = Target.get();
  if (!target) return;
  engine::SceneObject* self = gameObject();
  // In battle, or without a map scene, the lock is passed over and the normal orbit applies.
  // PoseAtRest makes the same test; change both together.
  if (_lockView && ActorWorld::Get().HasMapScene() && !ActorWorld::Get().IsInBattle()) {
    const Vector3 goal = target->position() + _lockOffPos;
    if (Vector3::Distance(self->position(), goal) >= _myPrecision)
      self->SetPosition(Vector3::Lerp(self->position(), goal, Ease(kFollowRate)));
    return;
  }
  _tempVector = OrbitOffset(true);
  _cameraEndPos = target->position() + _tempVector;
  // Inside _myPrecision the camera is left alone, which avoids endless tiny moves near the goal.
  if (Vector3::Distance(self->position(), _cameraEndPos) >= _myPrecision)
    self->SetPosition(Vector3::Lerp(self->position(), _cameraEndPos, Ease(kFollowRate)));
  const Vector3 look = target->position() + Vector3{0, _initialHeight, 0};
  const Vector3 toLook = look - self->position();
  const Vector3 f = forward();
  // f has length 1 but toLook has its full length, so the turn is quicker than the rate suggests.
  // With a share of 0.16 and a point 10 away, f weighs 0.84 and the new direction 1.6.
  if (Qz::Tools::Angle_360(f, toLook) >= _myPrecision) SetForward(Vector3::Lerp(f, toLook, Ease(kTurnRate)));
  engine::RaycastHit hit;
  // The line runs to the orbit goal, not to the eased position, and a hit replaces that position
  // at once. It comes after the turn because the gap is measured along the new forward direction.
  if (engine::Physics::Linecast(look, _cameraEndPos, hit, ObstacleMask()))
    self->SetPosition(hit.point + forward() * kObstacleGap);
}

// If the follow step has all but settled, this puts the camera exactly on its goal and returns the
// pose it had, to be handed to RestorePose afterwards. An empty result means the camera was not
// moved: there is no target, following is off, the goal is still too far, or an obstacle blocks
// the line.
std::optional<ThirdCamera::Pose> ThirdCamera::PoseAtRest() {
  engine::SceneObject* target = Target.get();
  if (!_isFollowTarget || !target) return std::nullopt;
  engine::SceneObject* self = gameObject();
  const Pose before{self->position(), self->rotation()};
  if (_lockView && ActorWorld::Get().HasMapScene() && !ActorWorld::Get().IsInBattle()) {
    const Vector3 goal = target->position() + _lockOffPos;
    if (Vector3::Distance(before.position, goal) >= _myPrecision) return std::nullopt;
    self->SetPosition(goal);
    return before;
  }
  const Vector3 goal = target->position() + OrbitOffset(true);
  const Vector3 look = target->position() + Vector3{0, _initialHeight, 0};
  engine::RaycastHit hit;
  if (Vector3::Distance(before.position, goal) >= _myPrecision ||
      engine::Physics::Linecast(look, goal, hit, ObstacleMask()))
    return std::nullopt;
  self->SetPosition(goal);
  SetForward(look - goal);
  return before;
}

void ThirdCamera::RestorePose(const Pose& pose) {
  gameObject()->SetPosition(pose.position);
  gameObject()->SetRotation(pose.rotation);
}

void ThirdCamera::MoveCameraToPlayer() {
  if (!Target.get()) {
    if (Player* me = CharacterManager::Singleton().myCharacter.get()) Target = me->gameObject();
  }
  engine::SceneObject* target = Target.get();
  if (!target) return;
  engine::SceneObject* self = gameObject();
  if (_lockView) {
    self->SetPosition(target->position() + _lockOffPos);
    return;
  }
  // Jumps without easing. The orbit point is taken without the look height, so the follow step
  // later raises the camera by _initialHeight.
  _tempVector = OrbitOffset(false);
  self->SetPosition(target->position() + _tempVector);
  LookAt(target->position() + Vector3{0, _initialHeight, 0});
}

void ThirdCamera::CutShadeObject() {
  engine::SceneObject* target = Target.get();
  if (!target) return;
  engine::RaycastHit hit;
  auto setAlpha = [](engine::SceneObject* object, float alpha) {
    engine::Renderer* renderer = object ? object->GetComponent<engine::Renderer>() : nullptr;
    if (!renderer) return;
    auto material = renderer->material();
    if (!material) return;
    engine::Color color = material->GetColor("_Color");
    color.a = alpha;
    material->SetColor("_Color", color);
  };
  // This line has no layer mask, so any collider between target and camera counts. Objects with
  // the two excluded tags are not faded but are still remembered. Once the line is free, the
  // remembered object gets alpha 1.
  if (engine::Physics::Linecast(target->position(), gameObject()->position(), hit) && hit.collider.get()) {
    engine::SceneObject* object = hit.transform();
    _last_obj = object;
    if (object && !object->CompareTag("MainCamera") && !object->CompareTag("terrain")) setAlpha(object, 0.5f);
  } else if (engine::SceneObject* last = _last_obj.get()) {
    setAlpha(last, 1);
    _last_obj = nullptr;
  }
}

engine::Camera* ThirdCamera::camera() const { return gameObject()->GetComponent<engine::Camera>(); }

// --- Battle views ------------------------------------------------------------------

void ThirdCamera::RecordCameraData() {
  // Only the first call counts until RecoverViewQuitBattle clears isRecord, so a second view in
  // the same battle cannot replace the pose from before it.
  if (isRecord) return;
  isRecord = true;
  _initialDistanceRecord = InitialDistance;
  _horizontalAngleRecord = HorizontalAngle;
  _initialAngleRecord = _initialAngle;
}

engine::Routine ThirdCamera::ChangeViewToFightPet(engine::SceneObject* _tran, int unitCount) {
  (void)unitCount;
  const engine::Ref<ThirdCamera> self(this);
  // Distance 16 at pitch 30 puts the goal 16 * 0.5 + 0.8 = 8.8 above the centre and about 13.9
  // away from it on the ground.
  InitialDistance = 16;
  MaxDistance = 16;
  _tempAngle = 30;
  _initialHeight = 0.8f;
  _initialAngle = 30;
  if (_tran) HorizontalAngle = _tran->localEulerAngles().y + 180;
  engine::SceneObject* center = engine::SceneObject::Create("fightCenter");
  center->SetPosition(Hooks::fightCenter ? Hooks::fightCenter() : Vector3::zero());
  // The centre object belongs to this camera; RecoverViewQuitBattle destroys it.
  fightCenterGo = center;
  Target = center;
  if (engine::Camera* cam = camera()) cam->SetFieldOfView(40);
  float t = 0;
  const Vector3 start = gameObject()->position();
  // Runs for half a second, since 2 * t is the share of the way. It stops early if the target
  // disappears, and control still goes back to input and following below.
  while (2 * t < 1 && Target.get()) {
    engine::SceneObject* target = Target.get();
    const Vector3 goal = target->position() + OrbitOffset(true);
    gameObject()->SetPosition(Vector3::Lerp(start, goal, 2 * t));
    const Vector3 look = target->position() + Vector3{0, _initialHeight - 0.7f, 0};
    if (!(gameObject()->position() == look)) LookAt(look);
    co_await engine::NextFrame{};
    // The component may have been destroyed during the wait, so this check must come before any
    // member is touched.
    if (!self) co_return;
    t += engine::Time::deltaTime();
  }
  IsAutoMove = false;
  _isFollowTarget = true;
}

void ThirdCamera::RecoverViewQuitBattle(engine::SceneObject* _tran) {
  // kNoRecord marks that no pose was ever stored. In that case nothing is restored, the two flags
  // included.
  if (std::fabs(_horizontalAngleRecord - kNoRecord) <= 0.1f) return;
  // Target has to leave the fight centre before that object is destroyed below.
  Target = _tran;
  MaxDistance = _defaultMaxDistance;
  HorizontalAngle = _horizontalAngleRecord;
  _initialHeight = _defaultInitialHeight;
  _initialAngle = _tempAngle = _initialAngleRecord;
  InitialDistance = _initialDistanceRecord;
  if (engine::Camera* cam = camera()) cam->SetFieldOfView(60);
  IsAutoMove = false;
  _isFollowTarget = true;
  if (_lockView) gameObject()->SetLocalEulerAngles(_lockAngle);
  if (engine::SceneObject* center = fightCenterGo.get()) engine::Destroy(center);
  fightCenterGo = nullptr;
  isRecord = false;
}

engine::Routine ThirdCamera::ChangeViewToBattle() {
  const engine::Ref<ThirdCamera> self(this);
  IsAutoMove = true;
  // Writes the same three fields as RecordCameraData but neither reads nor sets isRecord, so it
  // replaces a pose recorded earlier.
  _initialDistanceRecord = InitialDistance;
  _horizontalAngleRecord = HorizontalAngle;
  _initialAngleRecord = _initialAngle;
  const float y0 = HorizontalAngle;
  const float targetYaw = Target.get() ? Target->localEulerAngles().y : 0;
  // The end angle is 360 minus the target's yaw, counted from the whole turns already in y0. For
  // y0 = 400 and yaw 90 it is 360 + 360 - 90 = 630; the 230 degrees take 230 * 0.005 = 1.15 s. If
  // both angles are equal the loop is skipped, which also avoids dividing by 0.
  const float y1 = std::trunc(y0 / 360) * 360 + 360 - targetYaw;
  const float total = std::fabs(y0 - y1) * 0.005f;
  const float a0 = _initialAngle;
  float t = 0;
  while (t < total) {
    co_await engine::WaitForEndOfFrame{};
    if (!self) co_return;
    // Capping t at total makes the last step land exactly on y1 and pitch 35. IsAutoMove stays
    // true afterwards.
    t = std::min(t + engine::Time::deltaTime(), total);
    HorizontalAngle = engine::Mathf::Lerp(y0, y1, t / total);
    _initialAngle = engine::Mathf::Lerp(a0, 35, t / total);
    InitialDistance = CoupledDistance(_initialAngle);
    _tempAngle = _initialAngle;
  }
}

// --- Capture views -----------------------------------------------------------------

void ThirdCamera::ChangeViewToCapture(engine::SceneObject* _tran, Vector3 _petPos, float _distance) {
  IsAutoMove = true;
  _isFollowTarget = false;
  if (!_tran) return;
  const Vector3 from = _tran->position();
  const float dy = from.y - _petPos.y;
  const float length = (_petPos - from).magnitude();
  // Guard: a pet on the player has no slope: the view is not tilted by one.
  float pitch = 0;
  // The slope between player and pet plus a fixed 20 degrees. A player 3 above a pet that is 6
  // away in a straight line gives asin(0.5) = 30, so the tilt is 50. The cap at 1 keeps a rounding
  // error out of the range where asin has no result.
  if (length > 0) pitch = std::asin(std::min(std::fabs(dy) / length, 1.0f)) * engine::Mathf::Rad2Deg;
  if (dy < 0) pitch = -pitch;
  const Vector3 local = _tran->localEulerAngles();
  gameObject()->SetLocalEulerAngles({pitch + 20, local.y, local.z});
  gameObject()->SetPosition(from - Forward(_tran).normalized() * _distance + Vector3{0, 2.64f, 0});
}

engine::Routine ThirdCamera::ChangeViewToCapturePet(engine::SceneObject* _tran) {
  const engine::Ref<ThirdCamera> self(this);
  const engine::Ref<engine::SceneObject> tran(_tran);
  // Recorded before the null check, so RecoverViewToCapture has a pose to return to even when
  // there is no partner.
  RecordCameraPos();
  if (!_tran) co_return;
  // The goal, 7 ahead of the partner and 2 up, is fixed at the start, while the look direction
  // follows the partner as it moves. The flags are not changed here: with _isFollowTarget still
  // true, FollowPlayer would draw the camera back between the steps.
  const Vector3 goal = _tran->position() + Forward(_tran) * 7 + Vector3{0, 2, 0};
  const float total = 0.5f;
  float t = 0;
  do {
    engine::SceneObject* partner = tran.get();
    if (!partner) co_return;
    gameObject()->SetPosition(Vector3::Lerp(_cameraPostion, goal, t / total));
    LookAt(partner->position());
    co_await engine::WaitForEndOfFrame{};
    if (!self) co_return;
    t += engine::Time::deltaTime();
  } while (t < total);
}

void ThirdCamera::RecordCameraPos() {
  _cameraPostion = gameObject()->position();
  _cameraAngles = gameObject()->localEulerAngles();
}

engine::Routine ThirdCamera::ChangeViewToBall(Vector3 endPos, Vector3 ballPos, float allTime) {
  const engine::Ref<ThirdCamera> self(this);
  const Vector3 start = gameObject()->position();
  float t = 0;
  // A duration of 0 or less moves nothing and never reaches the division. As in the capture view,
  // the caller must have stopped the follow step.
  while (t < allTime) {
    gameObject()->SetPosition(Vector3::Lerp(start, endPos, t / allTime));
    LookAt(ballPos);
    co_await engine::WaitForEndOfFrame{};
    if (!self) co_return;
    t += engine::Time::deltaTime();
  }
}

void ThirdCamera::RecoverViewToCapture() {
  // Needs an earlier RecordCameraPos. It restores the pose alone; RecoveryCamera is what turns
  // input and following back on.
  gameObject()->SetPosition(_cameraPostion);
  gameObject()->SetLocalEulerAngles(_cameraAngles);
}

// --- Dialogue, handbook and station views ------------------------------------------

void ThirdCamera::ChangeViewToTalk(engine::SceneObject* _tran, Vector3 _endPos, Vector3 _rote) {
  IsAutoMove = true;
  _isFollowTarget = false;
  Vector3 end = _endPos, angles = _rote;
  if (_tran) {
    const Vector3 partner = _tran->position();
    engine::RaycastHit hit;
    if (engine::Physics::Linecast(_endPos, partner, hit) && hit.collider.get()) {
      engine::SceneObject* object = hit.transform();
      _last_obj = object;
      if (object && object->CompareTag("Player")) {
        // Another player stands in the way: the pose turns a quarter round
        // the partner.
        const float dx = _endPos.x - partner.x, dz = _endPos.z - partner.z;
        // A quarter turn about the partner: the offset (dx, dz) becomes (dz, -dx), and the yaw
        // grows by 90 to match. From (0, -3), looking along +z, the camera goes to (-3, 0),
        // looking along +x, and still faces the partner. The height is kept.
        end = {partner.x + dz + kCosRightAngle * dx, _endPos.y, partner.z - dx + kCosRightAngle * dz};
        angles = {_rote.x, _rote.y + 90, _rote.z};
      }
    }
  }
  engine::DOMove(gameObject(), end, kViewTween).SetEase(engine::Ease::Linear);
  engine::DORotate(gameObject(), angles, kViewTween).SetEase(engine::Ease::Linear);
}

void ThirdCamera::NpcTalkView(engine::SceneObject* _tran, Vector3 _endPos, Vector3 _rote) {
  IsAutoMove = true;
  _isFollowTarget = false;
  gameObject()->SetPosition(_endPos);
  gameObject()->SetEulerAngles(_rote);
  if (!_tran) return;
  engine::RaycastHit hit;
  // A building in between is only logged and remembered; the given pose stays.
  if (engine::Physics::Linecast(_endPos, _tran->position(), hit, engine::LayerMask::GetMask({"Building"})) &&
      hit.collider.get()) {
    _last_obj = hit.transform();
    Qz::Logger::LogError("摄像机在建筑物里面");
  }
}

void ThirdCamera::ChangeViewToGetNewIllustartion() {
  // The flags change before the player is looked up, so without a player the camera stays where it
  // is until a recovering call.
  _isFollowTarget = false;
  IsAutoMove = true;
  Player* me = CharacterManager::Singleton().myCharacter.get();
  engine::SceneObject* player = me ? me->gameObject() : nullptr;
  if (!player) return;
  const engine::Quaternion r = player->rotation();
  // Measured along the player's own axes: 0.5 back, 1.3 to the right and 1.8 up, so the framing is
  // the same whichever way the player faces.
  const Vector3 p = player->position() - (r * Vector3::forward()).normalized() * 0.5f +
                    (r * Vector3::right()).normalized() * 1.3f + (r * Vector3::up()).normalized() * 1.8f;
  gameObject()->SetPosition(p);
  engine::DOMove(gameObject(), p, kViewTween);
  gameObject()->SetEulerAngles({-6.5f, player->eulerAngles().y - 45, 0});
}

void ThirdCamera::ChangeViewToBusStation(bool _bool, const Config::TeleportData* _teleportData) {
  // Both directions start from the normal values, so a mount's camera values are dropped and need
  // a new SetCameraParam call.
  _initialHeight = _defaultInitialHeight;
  MaxDistance = _defaultMaxDistance;
  MinDistance = defaultMinDistance;
  if (!_bool) {
    _isFollowTarget = true;
    IsAutoMove = false;
    InitCamera();
    return;
  }
  IsAutoMove = true;
  _isFollowTarget = false;
  if (!_teleportData) return;
  const auto& p = _teleportData->CameraPosition;
  const auto& r = _teleportData->CameraRotation;
  // Position and rotation are checked separately, so a row with one short list still applies the
  // other. The move is tweened, while the rotation is set at once.
  if (p.size() >= 3) engine::DOMove(gameObject(), {p[0], p[1], p[2]}, kViewTween);
  if (r.size() >= 3) gameObject()->SetEulerAngles({r[0], r[1], r[2]});
}

void ThirdCamera::RecoveryCamera() {
  IsAutoMove = false;
  _isFollowTarget = true;
  // The scripted views turn the camera, and the locked follow step never turns it back, so the
  // locked angles are applied again here.
  if (_lockView) gameObject()->SetLocalEulerAngles(_lockAngle);
}

// --- Shake and bloom ---------------------------------------------------------------

engine::Routine ThirdCamera::ShakeCamera(float _totaltime) {
  const engine::Ref<ThirdCamera> self(this);
  Vector3 offset;
  float t = 0;
  while (t < _totaltime) {
    t += engine::Time::deltaTime();
    // Last frame's offset is taken off before a new one is added, so the shake does not add up and
    // movement made by the follow step in between is kept. An offset is at most 1/3 long.
    Vector3 local = gameObject()->localPosition() - offset;
    offset = PointInsideUnitSphere() / 3;
    gameObject()->SetLocalPosition(local + offset);
    co_await engine::NextFrame{};
    if (!self) co_return;
  }
  // The last offset stays; the follow step eases the camera off it.
}

engine::PostProcessVolume* ThirdCamera::SetPostProcessVolume(bool _bool) {
  (void)_bool;
  // The argument has no effect. The result is null when the camera object has no volume, and
  // ChangeBloomIntensity then does nothing.
  return gameObject()->GetComponent<engine::PostProcessVolume>();
}

void ThirdCamera::ChangeBloomIntensity(float _value) {
  if (engine::PostProcessVolume* volume = SetPostProcessVolume(true)) volume->SetBloomIntensity(_value);
}
