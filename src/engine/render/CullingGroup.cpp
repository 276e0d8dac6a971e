/*
 * Keeps a file-wide list of live groups and re-tests their spheres through one shared frame hook.
 * Construction adds a group to the list and Dispose takes it out. EvaluateAll walks the list, and
 * each Evaluate measures the spheres in use, stores the new states, then reports the differences
 * from the previous ones. IsVisible and GetDistance only read those stored states, so they answer
 * as of the last evaluation.
 */
#include "engine/render/CullingGroup.h"

#include <algorithm>

#include "engine/assets/FrameHook.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Bounds.h"
#include "engine/render/Camera.h"

namespace engine {

namespace {

std::vector<CullingGroup*>& Groups() {
  static std::vector<CullingGroup*> groups;
  return groups;
}

detail::LazyFrameHook& Hook() {
  static detail::LazyFrameHook hook(FramePhase::AfterLateUpdate, [] { CullingGroup::EvaluateAll(); });
  return hook;
}

// The layer a sphere is tested on: the frustum and far plane of the
// camera matter, its culling mask does not, so take a layer the mask holds
// (Default when it does).
int TestLayer(const Camera& camera) {
  // The unsigned cast keeps the bit tests well defined for a negative mask such as the default -1.
  // A mask of 0b1100 gives layer 2.
  const auto mask = static_cast<uint32_t>(camera.cullingMask());
  if (mask & 1u) return 0;
  for (int layer = 1; layer < Camera::kLayerCount; ++layer)
    if (mask & (1u << layer)) return layer;
  // With an empty mask there is no layer to test, and Measure leaves every sphere not visible.
  return -1;
}

}  // namespace

CullingGroup::CullingGroup() {
  Groups().push_back(this);
  Hook().Ensure();
}

CullingGroup::~CullingGroup() { Dispose(); }

void CullingGroup::Dispose() {
  if (disposed_) return;
  disposed_ = true;
  auto& groups = Groups();
  groups.erase(std::remove(groups.begin(), groups.end(), this), groups.end());
  // Drops whatever the callback captured. Evaluate runs a copy, so a handler that calls Dispose
  // does not destroy the function it is running in.
  onStateChanged = nullptr;
}

Camera* CullingGroup::targetCamera() const { return camera_.get(); }

// Leaves measured_ alone, so changes caused by switching cameras are reported at the next
// evaluation.
void CullingGroup::SetTargetCamera(Camera* camera) { camera_ = camera; }

void CullingGroup::SetBoundingSpheres(std::vector<BoundingSphere> spheres) {
  spheres_ = std::move(spheres);
  // The count can shrink here but never grow: a new group stays at 0 until SetBoundingSphereCount
  // is called after this.
  count_ = std::min<int32_t>(count_, static_cast<int32_t>(spheres_.size()));
  measured_ = false;
}

void CullingGroup::SetBoundingSphereCount(int32_t count) {
  count_ = std::clamp<int32_t>(count, 0, static_cast<int32_t>(spheres_.size()));
  measured_ = false;
}

void CullingGroup::SetDistanceReferencePoint(SceneObject* point) { reference_ = point; }

bool CullingGroup::IsVisible(int32_t index) const {
  if (index < 0 || index >= static_cast<int32_t>(states_.size())) return false;
  return states_[static_cast<size_t>(index)].visible;
}

int32_t CullingGroup::GetDistance(int32_t index) const {
  if (index < 0 || index >= static_cast<int32_t>(states_.size())) return 0;
  return states_[static_cast<size_t>(index)].band;
}

CullingGroup::State CullingGroup::Measure(const BoundingSphere& sphere) const {
  State state;
  const Camera* camera = camera_.get();
  if (camera && camera->isActiveAndEnabled()) {
    const int layer = TestLayer(*camera);
    const float d = sphere.radius * 2;
    state.visible = layer >= 0 && camera->CanSee(Bounds(sphere.position, {d, d, d}), layer);
  }
  if (const SceneObject* point = reference_.get()) {
    // With distances {10, 20}, a sphere of radius 2 centred 12 away is at distance 10, which is
    // not below 10, so it lands in band 1.
    const float distance = std::max(0.0f, Vector3::Distance(point->position(), sphere.position) - sphere.radius);
    int32_t band = 0;
    while (band < static_cast<int32_t>(distances_.size()) && distance >= distances_[static_cast<size_t>(band)])
      ++band;
    state.band = band;
  }
  return state;
}

void CullingGroup::Evaluate() {
  if (disposed_) return;
  const auto count = static_cast<size_t>(count_);
  std::vector<State> next(count);
  for (size_t i = 0; i < count; ++i) next[i] = Measure(spheres_[i]);
  const bool report = measured_ && states_.size() == count;
  std::vector<State> previous = std::move(states_);
  // Stored before any callback, so a handler that queries the group sees the new states.
  states_ = next;
  measured_ = true;
  if (!report) return;
  for (size_t i = 0; i < count; ++i) {
    if (previous[i].visible == next[i].visible && previous[i].band == next[i].band) continue;
    if (!onStateChanged) return;
    CullingGroupEvent evt;
    evt.index = static_cast<int32_t>(i);
    evt.isVisible = next[i].visible;
    evt.wasVisible = previous[i].visible;
    evt.currentDistance = next[i].band;
    evt.previousDistance = previous[i].band;
    // The handler may dispose of this group.
    StateChanged handler = onStateChanged;
    handler(evt);
    if (disposed_) return;
  }
}

void CullingGroup::EvaluateAll() {
  // A handler may create or dispose of groups: walk a snapshot, skipping
  // those gone meanwhile.
  const std::vector<CullingGroup*> snapshot = Groups();
  for (CullingGroup* group : snapshot) {
    const auto& live = Groups();
    if (std::find(live.begin(), live.end(), group) != live.end()) group->Evaluate();
  }
}

}  // namespace engine
