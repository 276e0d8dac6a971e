#pragma once
// The own player's movement controller: joystick steps relative to the
// follow camera (walking, or flying on a flying mount), auto-path trips on
// the navigation mesh with a completion callback, the parachute landing, the
// transfer request, and the move and stop reports to the map server (at most
// one move message every 0.5 s, aimed 0.6 s ahead; a controller that no
// input re-armed since its last message stops itself at the next due time).
//
// It moves the actor by writing its target fields; the actor's own frame
// steps walk the navigation agent or fly it along.
//
// Threads: main thread only.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "actors/ThirdCamera.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "engine/nav/NavMesh.h"
#include "net/MessengerListener.h"

class Player;


// The navigation agent's off-mesh-link crossing for the actors that walk on
// the mesh: a pause of 1 s at the link, then the agent goes on from its end.
struct ASPlayerAI {
  static engine::Routine TraverseOffMeshLink2(const engine::NavLinkInfo& link);
  static inline std::optional<engine::NavLinkInfo> currentLink;
};

// The joystick window as the controller reaches it (the window lives in the
// map layer above the actors and installs this): its "following the captain"
// flag while it is open, none otherwise. The tip shows only with the window
// open, once until the window clears the flag.
struct JoyStickFollow {
  static inline std::function<bool*()> openWindowFlag;
  static bool* IsFollowing() { return openWindowFlag ? openWindowFlag() : nullptr; }
  // The HUD's task tracker cancels the following of the captain from the
  // captain's row (WinTask.GetTeammateObj(captain) and its ClickCanceFollow);
  // false when the HUD, its tracker or the row is not there. Unset: false.
  // Installed by the HUD's task tracker (WinTask) once it is built.
  static inline std::function<bool(int64_t captainId)> cancelFollowInTaskPanel;
};

class FirstControl : public engine::Component {
 public:
  enum class MoveType : int32_t { Non = 0, JoyStickMove = 1, AutoPathMove = 2, ServerMove = 3 };
  using MoveComplateCallBack = std::function<void()>;

  // The follow camera: made by the first controller that starts, kept for
  // the rest of the run; later controllers only retarget it.
  static inline engine::Ref<ThirdCamera> thirdCamera;
  // Cancels a new handbook entry's announcement while one runs; `logRefusal`
  // logs a run whose card was not open yet. Stays a hook: the announcement
  // lies above the actors and is neither a window nor a controller; the
  // handbook installs it.
  static inline std::function<void(bool logRefusal)> cancelIllustrationShow;

  MoveComplateCallBack moveCallBack;  // not cleared when it fires
  MoveType NowMoveType = MoveType::Non;
  engine::Vector3 destination;
  engine::Ref<Player> _ch;
  engine::RoutineHandle landCoroutine;
  engine::RoutineHandle autoFlyCoroutine;

  ~FirstControl() override;
  void Start() override;
  void Update() override;

  // One frame of joystick input; `moveVec` is the stick direction (x right,
  // z up, unit length).
  void Move(engine::Vector3 moveVec);
  // Ends any movement and reports the stop (the flag has no effect).
  void StopMove(bool needCushion);
  // Joystick input and release during a battle: they steer the own
  // controlled battle pet instead of the player.
  void MovePet(engine::Vector3 moveVec);
  void StopPetMove();
  void MoveToDestination(engine::Vector3 pos, MoveComplateCallBack callBack, float stopDistance);
  void MoveToDestinationFly(engine::Vector3 pos, MoveComplateCallBack callBack, float stopDistance);
  // A navigation mesh node lies within 3 of the player.
  bool CanFindGroundPath() const;
  bool UnitTransfer(engine::Vector3 desPos, engine::Vector3 desDir, int32_t roomId);
  bool IsCanTransfer() const;
  void UnitLandFromRideMount();
  void LandGround();
  void CancelLand();
  void CharacterFly(engine::Vector3 forward);
  static engine::Vector3 GetMoveDesPos(engine::Vector3 moveVec, engine::Vector3 from) { return from + moveVec; }
  engine::Vector3 GetNonCollisionDir(engine::Vector3 startPos, engine::Vector3 endPos, int angle) const;
  void CleanCallBack() { moveCallBack = nullptr; }

  // Helpers nothing in the client calls yet:
  // turns the player toward `moveVec`, blending by 100 times the frame time;
  void RotatePlayer(engine::Vector3 moveVec);
  // walks `moveVec` from `startPos` over the ground in steps of `step`; a
  // step at least `slope` steep that changes the height by more than
  // `stepHeight` answers where that step began, else the grounded end point;
  engine::Vector3 GetRightMovePos(engine::Vector3 moveVec, engine::Vector3 startPos) const;
  // a flight direction: the line itself when free, else the target raised
  // by 0.5 until the line is free or steep (75..90 degrees: straight up);
  engine::Vector3 GetNonCollisionDir(engine::Vector3 startPos, engine::Vector3 endPos) const;
  // a transfer's end for a trip under way ("CharacterTransferComplate"):
  // arrived, it stops and calls back; else the agent asks for the path anew.
  void PlayerTransferComplated(engine::Vector3 desPos);

  float slope = 45;  // degrees
  float stepHeight = 0.5f;
  float step = 0.5f;

  bool isMoving() const { return _isMoving; }

 private:
  engine::Vector3 CameraRelative(engine::Vector3 moveVec) const;
  void WalkStep(engine::Vector3 dir);
  void JoystickFlight(engine::Vector3 dir);
  void SendMove();
  engine::Vector3 ReportedTarget() const;
  engine::Routine AutoMoveFly();
  engine::Routine LandFromSky();
  float Ceiling() const;

  bool _isHasSendMsg = false;
  bool _isMoving = false;
  double _nextSendMoveTime = -1;
  float autoMoveStopDistance = 0;
  engine::Vector3 lastPosSecondsBefore;
  float lastRecondTime = 0;
  MessengerListener listener;
};
