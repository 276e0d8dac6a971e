#pragma once
// Occlusion culling by ray sampling: the camera side.
//
// IOCcam sits beside the main camera (one instance, m_Instance). It casts
// batches of m_SampleCount rays from the camera through a fixed
// quasi-random set of screen points (Halton bases 2 and 3, one point per 16
// screen pixels, walked batch after batch) and unhides whatever object the
// rays hit; a second routine drives every registered IOClod's own update,
// 50 per frame. IOCcam::EnableIOC is the feature switch: while it is off no
// object gets an IOClod (Qz::Tools::AddIOClod).
//
// Batches. Ray generation and casts are not spread over worker jobs: both
// run on the main thread, in sample order, when the batch is scheduled,
// against one snapshot of the colliders (engine::RaySnapshot), so results
// are reproducible. The routine still waits a frame
// before reading the hits, and a camera change in that time discards the
// batch. Buffers are made once at start and reused: a batch allocates
// nothing.
//
// Routines. Both routines run on this component, not on the start-up
// component: they stop when it is disabled or destroyed and start again
// when it is enabled, and never outlive the buffers they read.
//
// Threads: main thread only.

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "engine/physics/RaycastCommand.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/RaySnapshot.h"

namespace engine {
class Camera;
class Collider;
class SceneObject;
}  // namespace engine

class IOClod;

// Ray generation over one batch of screen samples.
struct GenerateRays {
  std::vector<engine::RaycastCommand> raycasts;
  int32_t index = 0;
  engine::Matrix4x4 inverseVPMatrix;
  std::vector<engine::Vector4> clipPos;
  int32_t totalRays = 0;
  engine::Vector3 camWorldPos;
  float distance = 0;
  int32_t layerMask = 0;
  int32_t maxHits = 1;
  std::vector<engine::RaycastHit> hits;
  engine::Vector4 worldPos;

  void Execute(int32_t i);
  void Destroy();
};

class IOCcam : public engine::Component {
 public:
  static constexpr const char* kCameraSibling = "MainCamera";
  static constexpr float kDefaultRayDistance = 256;
  static constexpr int32_t kHitYieldEvery = 32;
  static constexpr int32_t kLodUpdatesPerFrame = 50;

  static inline bool EnableIOC = true;
  static inline engine::Ref<IOCcam> m_Instance;

  int32_t m_LayerMask = ~0;
  int32_t m_SampleCount = 128;
  float m_RayDistance = 0;
  engine::Ref<engine::Camera> m_CurrentCamera;
  int32_t m_MaxHits = 1;
  int32_t m_MinCommandsPerJob = 16;
  GenerateRays GenerateRaysAccurate;
  // Every live IOClod by its object.
  std::unordered_map<const engine::SceneObject*, engine::Ref<IOClod>> m_IOCLods;
  engine::RoutineHandle c_accurateRay;
  engine::RoutineHandle c_updateLods;
  bool inited = false;
  int32_t raycastFrame = 0;
  bool GenerateRaysAccurateFinish = true;

  IOCcam() = default;
  IOCcam(const IOCcam& other);

  // The IOClod registered for `t` or its nearest ancestor that has one.
  void Unhide(const engine::SceneObject* t, const engine::RaycastHit& hit);
  static float HaltonSequence(int32_t index, int32_t b);
  void StartRayCheck();
  // Generates and casts the current batch now, from the current camera
  // (the batch routine's step; its hits are read by the routine).
  void CastBatch();
  // An object's own ray: the first hit within `distance` on the camera's
  // layers. While the update routine runs a stretch of object updates, the
  // rays are cast against one snapshot of the colliders taken at the start
  // of that stretch (nothing runs between its updates but theirs); other
  // callers query the scene.
  int OwnRay(const engine::Ray& ray, std::span<engine::RaycastHit> hit, float distance);

  static void Register();

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::Routine AccurateRayCheck();
  engine::Routine UpdateLods();

  bool started_ = false;
  engine::RaySnapshot snapshot_;
  engine::RaySnapshot lodRays_;
  bool lodSnapshotLive_ = false;
  std::vector<const engine::Collider*> seen_;
  std::vector<engine::Ref<IOClod>> lodSnapshot_;
};
