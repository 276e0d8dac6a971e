#pragma once
// ThirdCamera: the third-person camera of the map screen. It sits on the
// main camera's object and, after all frame updates, orbits its Target at a
// yaw (HorizontalAngle), a pitch (_initialAngle) and a distance
// (InitialDistance) that swipes and pinches change; it eases towards that
// goal, is placed at once in front of ground, building and water colliders
// between the look point and the goal, can be locked to a fixed offset
// (rooms; outside battles only), and follows the limits of the map and the
// ridden mount.
//
// Orbit offset: (d·cos a·cos h, d·sin a + _initialHeight, d·cos a·sin h);
// the camera looks at Target + (0, _initialHeight, 0). HorizontalAngle =
// 270 - the target's yaw puts it behind the target. InitCamera couples the
// distance to the pitch: the lowest pitch gives MinDistance, 60 gives
// MaxDistance, along a square root.
//
// Special views (battle, capture, dialogue, handbook entry, bus station)
// take the camera over by setting IsAutoMove (no swipes or pinches) and
// usually clearing _isFollowTarget (no follow step); RecoveryCamera or
// RecoverViewQuitBattle hand it back. The views that move over time are
// routines: the caller starts them on a component of its choice (the
// routine ends by itself once the camera is gone).
//
// What lies above the actors (the main camera object, the camera lock
// counter, the joystick finger, the battle centre) comes through Hooks,
// which the map layer installs; unset hooks answer as a bare scene would.
//
// Threads: main thread only.

#include <array>
#include <functional>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Input.h"

namespace Config {
struct MountsMainData;
struct TeleportData;
}  // namespace Config

namespace engine {
class Camera;
class PostProcessVolume;
}  // namespace engine

class ThirdCamera : public engine::Component {
 public:
  struct Hooks {
    // The main camera's object (Main.DefaultMainCamera). Unset or none: the
    // engine's main camera, else a new object "ThirdCamera" with a camera,
    // kept across scene loads.
    static inline std::function<engine::SceneObject*()> mainCameraObject;
    // The camera lock counter (Main.lockCamera); swipes stop while it is 1
    // or more. Unset: 0.
    static inline std::function<int()> lockCamera;
    // The joystick's finger (WinJoyStick.Joystick.fingerId); none without
    // a stick, and then every finger is the camera's.
    static inline std::function<std::optional<int>()> joystickFinger;
    // Whether a screen point lies in the camera-control area
    // (WinJoyStick.IsPosInCameraControlArea). Unset: everywhere.
    static inline std::function<bool(engine::Vector2)> isPosInCameraControlArea;
    // The current map scene's battle centre (MapScene.fightcenter). Unset:
    // the origin.
    static inline std::function<engine::Vector3()> fightCenter;
    static void Reset() {
      mainCameraObject = nullptr;
      lockCamera = nullptr;
      joystickFinger = nullptr;
      isPosInCameraControlArea = nullptr;
      fightCenter = nullptr;
    }
  };

  // For a picture of the screen: a following camera that has come to rest
  // within its dead bands (it stops anywhere inside them, depending on how
  // long the frames were) stands exactly on its goal and looks exactly at
  // its target, the same point however the frames ran. Returns its pose
  // before, for RestorePose; none when it is not following, is still
  // easing there, or an obstacle holds it.
  struct Pose {
    engine::Vector3 position;
    engine::Quaternion rotation;
  };
  std::optional<Pose> PoseAtRest();
  void RestorePose(const Pose& pose);
  static constexpr float _defaultInitialHeight = 1.5f;
  static constexpr float _defaultMaxDistance = 10;
  static constexpr float defaultMinDistance = 1.5f;
  // The lowest float: no map view saved before a battle.
  static constexpr float kNoRecord = -3.4028235e38f;

  float _tempAngle = 0;
  engine::Ref<engine::SceneObject> Target;
  float InitialDistance = 6;
  float HorizontalAngle = -90;
  float _initialHeight = 1.5f;
  float _initialAngle = 12;
  const float _maxAngle = 60;
  float _minAngle = -60;
  float MaxDistance = 10;
  float MinDistance = 1.5f;
  float _zoomSpeed = 20;
  float _swipeSpeed = 30;
  bool IsAutoMove = false;
  static inline engine::Ref<ThirdCamera> Instance;
  engine::Vector3 _tempVector;
  const float _myPrecision = 0.05f;
  bool _isFollowTarget = true;
  bool _lockView = false;
  engine::Vector3 _lockOffPos;
  engine::Vector3 _lockAngle;
  engine::Vector3 _cameraEndPos;
  engine::Vector3 _cameraPostion, _cameraAngles;
  engine::Vector2 _touchOffset;
  engine::Vector3 _lastMousePos;  // z: 1 dragging, 0 not, -1 just after a pinch
  engine::Vector2 _currentMousePos;
  float _touchLastDis = 0;
  std::array<engine::Touch, 2> _touches{};
  engine::Ref<engine::SceneObject> _last_obj;
  float _horizontalAngleRecord = kNoRecord, _initialAngleRecord = 0, _initialDistanceRecord = 0;
  bool isRecord = false;
  engine::Ref<engine::SceneObject> fightCenterGo;

  bool IsFollowTarget() const { return _isFollowTarget; }
  void SetIsFollowTarget(bool value) { _isFollowTarget = value; }

  // Adds the camera to the main camera's object, following `_target`.
  static ThirdCamera* CreateThirdCamera(engine::SceneObject* _target);

  // Limits of the world map and of every other map (no re-initialising).
  void SetUpAsGlobalMap();
  void SetUpAsCopyMap();
  // A mount's height and distance limits (its Camera_Change row), or the
  // normal ones; then InitCamera.
  void SetCameraParam(bool _bool, const Config::MountsMainData* _mountsMainData);
  void SetNormalCameraParam();
  // The pitch target and the distance coupled to the pitch. A pitch below
  // _minAngle (left from a map with a lower limit) is taken at the limit.
  void InitCamera();
  // The coupling factor (_maxAngle - _minAngle) / (MaxDistance - MinDistance)².
  float Calculate() const;
  // The distance that belongs to `pitch` (within the pitch limits).
  float CoupledDistance(float pitch) const;
  void ChangeTarget(engine::SceneObject* _target) { Target = _target; }
  // The yaw behind the target.
  void ChangeViewToTarget();
  void LockCameraView(engine::Vector3 _offsetPos, engine::Vector3 _angle);
  void UnLockCameraView() { _lockView = false; }
  // Snaps the camera onto its orbit (without the look height, which the
  // follow step then adds over the next frames).
  void MoveCameraToPlayer();

  // The frame steps (LateUpdate runs them).
  void SwipeScreen();
  void ZoomCamera();
  void RotateCamera();
  float GetZoomValue() const;
  void FollowPlayer();
  void CutShadeObject();

  // --- Special views ---
  // Saves the map view once until RecoverViewQuitBattle.
  void RecordCameraData();
  // Flies to the battle view around a new "fightCenter" object at the
  // battle centre (distance 16, pitch 30, field of view 40, 0.5 s), then
  // hands over to the follow step.
  engine::Routine ChangeViewToFightPet(engine::SceneObject* _tran, int unitCount);
  // Back to the saved map view following `_tran` (field of view 60); the
  // battle centre goes. Nothing without a saved view.
  void RecoverViewQuitBattle(engine::SceneObject* _tran);
  // Swings behind the target at pitch 35 (the camera stays taken over).
  engine::Routine ChangeViewToBattle();
  // Behind `_tran` at `_distance`, pitched towards the pet.
  void ChangeViewToCapture(engine::SceneObject* _tran, engine::Vector3 _petPos, float _distance);
  // Saves the pose, then moves in front of `_tran` over 0.5 s.
  engine::Routine ChangeViewToCapturePet(engine::SceneObject* _tran);
  void RecordCameraPos();
  // Moves to `endPos` over `allTime`, looking at the ball.
  engine::Routine ChangeViewToBall(engine::Vector3 endPos, engine::Vector3 ballPos, float allTime);
  void RecoverViewToCapture();
  // Tweens (0.8 s, linear) to a dialogue pose facing `_tran`: `_endPos` and
  // the world Euler angles `_rote`, turned 90 degrees about `_tran` when
  // another player stands in between.
  void ChangeViewToTalk(engine::SceneObject* _tran, engine::Vector3 _endPos, engine::Vector3 _rote);
  // Jumps to an NPC dialogue pose (`_endPos`, world Euler angles `_rote`);
  // a pose inside a building is only logged.
  void NpcTalkView(engine::SceneObject* _tran, engine::Vector3 _endPos, engine::Vector3 _rote);
  // Beside and above the current player, for a new handbook entry.
  void ChangeViewToGetNewIllustartion();
  // A bus station's camera pose on, or the follow view back.
  void ChangeViewToBusStation(bool _bool, const Config::TeleportData* _teleportData);
  // Hands the camera back to the follow step.
  void RecoveryCamera();
  // Shakes the camera by random offsets for `_totaltime` seconds.
  engine::Routine ShakeCamera(float _totaltime);
  // The bloom intensity of the post-processing volume on the camera's object.
  void ChangeBloomIntensity(float _value);
  engine::PostProcessVolume* SetPostProcessVolume(bool _bool);

  // The camera component on this object (none when the object has none).
  engine::Camera* camera() const;

 protected:
  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  engine::Vector3 OrbitOffset(bool withHeight) const;
  void DragStep();
  void LookAt(engine::Vector3 point);
  engine::Vector3 forward() const;
  void SetForward(engine::Vector3 direction);
};
