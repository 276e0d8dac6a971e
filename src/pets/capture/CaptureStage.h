#pragma once
// The capture scene behind NDCPetCapture: for the shown participant a copy
// of that player's body (the mirror, "player{id}_Mirror") at the battle's
// fight centre + (4, 0, 0) on the ground facing -X without its "HUD", and
// per participant a holder "capturePet" 10 ahead of the mirror facing it,
// holding the pet model "pet" and the hidden effect "FX_qiu_fx3". Staging
// also cleans the battle's presentation, opens the capture window, hides
// the joystick and turns the follow camera to the capture view (field of
// view 40); the end shows the joystick again, closes the window and
// destroys the mirror and every holder.
//
// A participant without an actor on this map is staged without a mirror;
// a state, pet row or unit row that is missing skips the pet model with a
// log line, and the window stays usable. Model and effect loads hold their
// holder by weak handle and a stage generation: a load that lands after the
// capture ended, after a switch that hid the holder or after the battle
// closed is dropped. A heterochrome pet's material copies belong to its
// model and die with it.
//
// The follow camera's capture views are reached through CaptureCamera.
//
// Threads: main thread only.

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "engine/core/SceneObject.h"

namespace Config {
struct UnitItem;
}

// The follow camera's capture views: each call goes to the follow camera
// (ThirdCamera::Instance) when there is one and is kept, as text, in
// `calls` ("ChangeViewToBall (x, y, z) (x, y, z) 0.3").
struct CaptureCamera {
  static inline std::vector<std::string> calls;

  // Behind `mirror`, looking at `petPos`, `distance` away.
  static void ChangeViewToCapture(engine::SceneObject* mirror, engine::Vector3 petPos, float distance);
  // Starts the follow camera's 0.5 s glide in front of the capture pet; its
  // first step records the pose and turns to the pet. The handle is empty
  // without a camera or a pet.
  static engine::RoutineHandle ChangeViewToCapturePet(engine::SceneObject* pet);
  // Glides to `position` looking at `lookAt` over `seconds`.
  static void ChangeViewToBall(engine::Vector3 position, engine::Vector3 lookAt, float seconds);
  static void RecordCameraPos();
  static void RecoverViewToCapture();
  // Sets the field of view of the follow camera's camera.
  static void SetFieldOfView(float degrees);
  static void Reset() { calls.clear(); }
};

class CaptureStage {
 public:
  static constexpr float kMirrorOffset = 4;
  static constexpr float kPetDistance = 10;
  static constexpr float kCameraDistance = 2.5f;
  static constexpr float kFieldOfView = 40;

  // Listens to NDCPetCapture's stage and end events and registers the
  // capture windows.
  static void Install();

  // The mirror of the shown participant, or none.
  static engine::SceneObject* Mirror();
  // The pet holder of a participant, or none.
  static engine::SceneObject* GetCapturePet(int64_t userId);

  // NDCPetCapture's staging steps.
  static void Stage(int64_t id);
  static void EndScene();

  // The ground height under a point (the point's own height without a map).
  static float Ground(engine::Vector3 point);

 private:
  static void CreateCapturePet(int64_t userId, engine::Vector3 pos, const Config::UnitItem* unit,
                               bool isHeterochrome, engine::Vector3 forward);

  static inline engine::Ref<engine::SceneObject> mirrorplayer_;
  static inline std::unordered_map<int64_t, engine::Ref<engine::SceneObject>> capturePets_;
  // Bumped by every end: loads of an earlier capture are dropped.
  static inline uint64_t generation_ = 0;
};
