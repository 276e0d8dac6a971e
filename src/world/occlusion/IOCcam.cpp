/*
 * Casts rays from the current camera in batches and passes the hits to the IOClod objects that own
 * the struck colliders. Start fills the sample table and the buffers, then StartRayCheck launches
 * two routines: AccurateRayCheck casts a batch, waits and calls Unhide, while UpdateLods calls
 * OnUpdate on the registered objects. Those updates come back here through OwnRay and Unhide, so
 * m_IOCLods and lodSnapshotLive_ serve both sides. The routines need the buffers made by Start,
 * which is why OnEnable does nothing before started_ is set.
 */
#include "world/occlusion/IOCcam.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "world/MapSceneManager.h"
#include "world/occlusion/IOClod.h"

namespace {

engine::Vector4 Multiply(const engine::Matrix4x4& m, engine::Vector4 v) {
  return {m.m[0][0] * v.x + m.m[0][1] * v.y + m.m[0][2] * v.z + m.m[0][3] * v.w,
          m.m[1][0] * v.x + m.m[1][1] * v.y + m.m[1][2] * v.z + m.m[1][3] * v.w,
          m.m[2][0] * v.x + m.m[2][1] * v.y + m.m[2][2] * v.z + m.m[2][3] * v.w,
          m.m[3][0] * v.x + m.m[3][1] * v.y + m.m[3][2] * v.z + m.m[3][3] * v.w};
}

bool MapSceneCurrent() { return static_cast<bool>(MapSceneManager::Sington().nowMapScene); }

}  // namespace

// ---------------------------------------------------------------- rays

void GenerateRays::Execute(int32_t i) {
  // index is below totalRays when a batch starts, so one subtraction is enough while a batch is no
  // larger than the table. With totalRays 129600, index 129536 and i 100, k is 129636 and wraps to
  // 36.
  int32_t k = index + i;
  if (k >= totalRays) k -= totalRays;
  const engine::Vector4 s = clipPos[static_cast<size_t>(k)];
  worldPos = Multiply(inverseVPMatrix, s);
  const engine::Vector3 p{worldPos.x / worldPos.w, worldPos.y / worldPos.w, worldPos.z / worldPos.w};
  engine::Vector3 direction = p - camWorldPos;
  engine::RaycastCommand& command = raycasts[static_cast<size_t>(i)];
  command.from = camWorldPos;
  command.layerMask = layerMask;
  command.maxHits = maxHits;
  // Guard: a degenerate projection (w of 0) gives a non-finite direction,
  // which is cast like a zero one rather than normalised into NaNs.
  if (direction.sqrMagnitude() == 0 || !std::isfinite(direction.sqrMagnitude())) {
    // A tiny ray is stored rather than the command skipped, so the slot never keeps the ray of an
    // earlier batch.
    command.direction = {0, 0, 1};
    command.distance = 0.0001f;
  } else {
    command.direction = direction.normalized();
    command.distance = distance;
  }
}

void GenerateRays::Destroy() {
  raycasts = {};
  clipPos = {};
  hits = {};
}

// ---------------------------------------------------------------- set-up

IOCcam::IOCcam(const IOCcam& other)
    : engine::Component(other),
      m_LayerMask(other.m_LayerMask),
      m_SampleCount(other.m_SampleCount),
      m_RayDistance(other.m_RayDistance),
      m_CurrentCamera(other.m_CurrentCamera),
      m_MaxHits(other.m_MaxHits),
      m_MinCommandsPerJob(other.m_MinCommandsPerJob) {}

void IOCcam::Register() {
  engine::ComponentRegistry::Register<IOCcam>("IOCcam")
      .Field("m_LayerMask", &IOCcam::m_LayerMask)
      .Field("m_SampleCount", &IOCcam::m_SampleCount)
      .Field("m_RayDistance", &IOCcam::m_RayDistance);
}

// Mirrors the digits of index in base b behind the point. For index 6 in base 2 the digits 0, 1, 1
// add 0, 0.25 and 0.125, giving 0.375; index 0 gives 0.
float IOCcam::HaltonSequence(int32_t index, int32_t b) {
  float result = 0;
  float f = 1;
  for (int32_t i = index; i > 0; i /= b) {
    f /= static_cast<float>(b);
    result += f * static_cast<float>(i % b);
  }
  return result;
}

void IOCcam::Awake() {
  // A second instance removes its whole object and returns before it can replace m_Instance.
  if (IOCcam* other = m_Instance.get(); other && other != this) {
    engine::Destroy(gameObject());
    return;
  }
  m_Instance = this;
  if (!m_CurrentCamera) {
    engine::SceneObject* parent = gameObject()->parent();
    engine::SceneObject* sibling = parent ? parent->FindChild(kCameraSibling) : nullptr;
    if (sibling) m_CurrentCamera = sibling->GetComponent<engine::Camera>();
  }
  if (m_RayDistance == 0) m_RayDistance = kDefaultRayDistance;
  bool hasTrigger = false;
  for (auto* sphere : gameObject()->GetComponents<engine::SphereCollider>())
    if (sphere->isTrigger()) hasTrigger = true;
  if (!hasTrigger) {
    auto* sphere = gameObject()->AddComponent<engine::SphereCollider>();
    sphere->SetRadius(1);
    sphere->SetIsTrigger(true);
  }
}

void IOCcam::Start() {
  if (m_Instance.get() != this) return;
  // The product is taken in 64 bits so that it cannot overflow. 1920 x 1080 is 2073600 pixels,
  // which gives 129600 samples.
  const auto pixels = static_cast<int64_t>(engine::Screen::width()) * engine::Screen::height();
  const auto n = static_cast<int32_t>(std::floor(static_cast<double>(pixels) * 0.0625));
  GenerateRays& job = GenerateRaysAccurate;
  job.clipPos.resize(static_cast<size_t>(n));
  // Stretches the fractions to the clip range from -1 to 1: for k = 6 the x fraction 0.375 becomes
  // -0.25.
  for (int32_t k = 0; k < n; ++k)
    job.clipPos[static_cast<size_t>(k)] = {2 * HaltonSequence(k, 2) - 1, 2 * HaltonSequence(k, 3) - 1, 1, 1};
  job.hits.assign(static_cast<size_t>(m_SampleCount) * static_cast<size_t>(std::max(1, m_MaxHits)), {});
  job.raycasts.assign(static_cast<size_t>(m_SampleCount), {});
  job.totalRays = n;
  job.distance = m_RayDistance;
  job.layerMask = m_LayerMask;
  job.maxHits = std::max(1, m_MaxHits);
  seen_.reserve(static_cast<size_t>(m_SampleCount) * static_cast<size_t>(job.maxHits));
  inited = true;
  started_ = true;
  StartRayCheck();
}

void IOCcam::StartRayCheck() {
  // Stopping the old routines first keeps repeated calls from leaving two pairs at work on the
  // same buffers.
  if (c_accurateRay.IsRunning()) c_accurateRay.Stop();
  if (c_updateLods.IsRunning()) c_updateLods.Stop();
  lodSnapshotLive_ = false;
  GenerateRaysAccurateFinish = true;
  if (!inited || !gameObject() || !gameObject()->activeInHierarchy()) return;
  c_accurateRay = StartRoutine(AccurateRayCheck());
  c_updateLods = StartRoutine(UpdateLods());
}

void IOCcam::OnEnable() {
  if (started_) StartRayCheck();
}

void IOCcam::OnDisable() {
  lodSnapshotLive_ = false;
  if (c_accurateRay.IsRunning()) c_accurateRay.Stop();
  if (c_updateLods.IsRunning()) c_updateLods.Stop();
}

void IOCcam::OnDestroy() {
  // The routines must stop before the buffers are emptied, because they index into them.
  OnDisable();
  GenerateRaysAccurate.Destroy();
  inited = false;
  if (m_Instance.get() == this) m_Instance = {};
}

// ---------------------------------------------------------------- the batch

void IOCcam::CastBatch() {
  GenerateRays& job = GenerateRaysAccurate;
  for (int32_t i = 0; i < m_SampleCount; ++i) job.Execute(i);
  // One snapshot of the colliders for the whole batch, as batched casts see
  // the scene when they are scheduled.
  snapshot_.Capture(job.layerMask);
  // Ray i owns the slots from i * per to i * per + per - 1. They are cleared first, so a miss
  // leaves an empty collider instead of the last batch's hit.
  const auto per = static_cast<size_t>(job.maxHits);
  for (size_t i = 0; i < job.raycasts.size(); ++i) {
    const engine::RaycastCommand& command = job.raycasts[i];
    std::span<engine::RaycastHit> slots(job.hits.data() + i * per, per);
    for (auto& slot : slots) slot = {};
    snapshot_.Raycast(engine::Ray(command.from, command.direction), slots, command.distance);
  }
}

engine::Routine IOCcam::AccurateRayCheck() {
  GenerateRays& job = GenerateRaysAccurate;
  int32_t sampleIndex = 0;
  for (;;) {
    while (!m_CurrentCamera || !MapSceneCurrent()) co_await engine::NextFrame();
    engine::Camera* camera = m_CurrentCamera.get();
    // Remembered across the wait, to tell a switched or destroyed camera from the one the rays
    // started at.
    const engine::Ref<engine::Camera> batchCamera = camera;
    GenerateRaysAccurateFinish = false;
    job.inverseVPMatrix = (camera->projectionMatrix() * camera->worldToCameraMatrix()).inverse();
    job.index = sampleIndex;
    job.camWorldPos = camera->gameObject()->position();
    CastBatch();
    // The casts are complete at once here; the hits are read a frame later,
    // and only when the camera did not change meanwhile.
    co_await engine::NextFrame();
    GenerateRaysAccurateFinish = true;
    sampleIndex += m_SampleCount;
    if (m_CurrentCamera.get() == batchCamera.get() && batchCamera) {
      for (size_t r = 0; r < job.hits.size(); ++r) {
        const engine::RaycastHit& hit = job.hits[r];
        const engine::Collider* collider = hit.collider.get();
        if (collider && std::find(seen_.begin(), seen_.end(), collider) == seen_.end()) {
          seen_.push_back(collider);
          Unhide(collider->gameObject(), hit);
        }
        // Spreads the work over frames: it pauses after hits 0, 32, 64 and 96 and runs through the
        // rest without a break.
        if (r % kHitYieldEvery == 0 && r < 128) co_await engine::NextFrame();
      }
    }
    seen_.clear();
    // The remainder is kept, so a new pass starts at a shifted sample: with 129600 samples and
    // batches of 128, batch 1013 reaches 129664 and the next starts at 64. raycastFrame counts
    // these passes.
    if (sampleIndex >= job.totalRays) {
      sampleIndex -= job.totalRays;
      ++raycastFrame;
    }
    co_await engine::NextFrame();
  }
}

int IOCcam::OwnRay(const engine::Ray& ray, std::span<engine::RaycastHit> hit, float distance) {
  if (lodSnapshotLive_) return lodRays_.Raycast(ray, hit, distance);
  return engine::Physics::RaycastNonAlloc(ray, hit, distance, m_LayerMask);
}

// Climbs from the struck object to the root and stops at the first live entry; an entry whose
// IOClod is gone is passed over and the climb goes on.
void IOCcam::Unhide(const engine::SceneObject* t, const engine::RaycastHit& hit) {
  for (const engine::SceneObject* o = t; o; o = o->parent()) {
    auto found = m_IOCLods.find(o);
    if (found == m_IOCLods.end()) continue;
    if (IOClod* lod = found->second.get()) {
      lod->UnHide(hit);
      return;
    }
  }
}

engine::Routine IOCcam::UpdateLods() {
  for (;;) {
    // The loop below works on this copy because objects can register or leave during its waits,
    // which would break an iteration over m_IOCLods itself.
    for (const auto& [object, lod] : m_IOCLods) lodSnapshot_.push_back(lod);
    co_await engine::NextFrame();
    int32_t done = 0;
    bool fresh = false;
    for (size_t i = 0; i < lodSnapshot_.size(); ++i) {
      IOClod* lod = lodSnapshot_[i].get();
      if (!lod) continue;
      if (!fresh) {
        lodRays_.Capture(m_LayerMask);
        lodSnapshotLive_ = fresh = true;
      }
      lod->OnUpdate();
      // Counts live objects only, so 120 of them pause after 50 and after 100. The snapshot is
      // dropped before the pause and taken anew after it, since colliders may move in between.
      if (++done % kLodUpdatesPerFrame == 0) {
        lodSnapshotLive_ = fresh = false;
        co_await engine::NextFrame();
      }
    }
    lodSnapshotLive_ = false;
    lodSnapshot_.clear();
    co_await engine::NextFrame();
  }
}
