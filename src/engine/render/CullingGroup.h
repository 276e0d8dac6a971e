#pragma once
// engine::CullingGroup: a set of bounding spheres tested against one
// camera's view, with distance bands measured from a reference point and a
// callback on every change of a sphere's state.
//
// Visibility. A sphere is visible when the target camera is enabled on an
// active object and Camera::CanSee sees the sphere's box (the cube around
// it) on the camera's layer 0 rule: the culling mask is not consulted, the
// frustum and far plane are. This is the one visibility rule of the
// renderers (Renderer::isVisible) applied to a sphere.
//
// Distance bands. With bands b0 < b1 < ..., a sphere whose distance from
// the reference point (centre to point, less the radius, at least 0) is
// below b0 is in band 0, below b1 in band 1, ...; beyond the last band it
// is in band bands.size(). Without a reference point every sphere is in
// band 0.
//
// Updates. The group is evaluated once a frame (Runtime's LateUpdate frame
// hook) and on Evaluate(). The first evaluation after spheres are set
// reports no change: it only records the states. A change is reported
// through the callback with the sphere's index and its old and new state.
//
// Lifetime. The group is owned by whoever creates it; Dispose (or the
// destructor) unregisters it. The camera and the reference point are
// weak: a destroyed camera sees nothing, a destroyed reference point puts
// every sphere in band 0.
//
// Threads: main thread only.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Camera;
class SceneObject;

struct BoundingSphere {
  Vector3 position;
  float radius = 0;
};

struct CullingGroupEvent {
  int32_t index = 0;
  bool isVisible = false;
  bool wasVisible = false;
  int32_t currentDistance = 0;
  int32_t previousDistance = 0;
  bool hasBecomeVisible() const { return isVisible && !wasVisible; }
  bool hasBecomeInvisible() const { return !isVisible && wasVisible; }
};

class CullingGroup {
 public:
  using StateChanged = std::function<void(const CullingGroupEvent&)>;

  CullingGroup();
  ~CullingGroup();
  CullingGroup(const CullingGroup&) = delete;
  CullingGroup& operator=(const CullingGroup&) = delete;

  Camera* targetCamera() const;
  void SetTargetCamera(Camera* camera);
  // The spheres are copied; `count` of them are used (at most spheres.size()).
  void SetBoundingSpheres(std::vector<BoundingSphere> spheres);
  void SetBoundingSphereCount(int32_t count);
  void SetBoundingDistances(std::vector<float> distances) { distances_ = std::move(distances); }
  void SetDistanceReferencePoint(SceneObject* point);
  StateChanged onStateChanged;

  bool IsVisible(int32_t index) const;
  int32_t GetDistance(int32_t index) const;
  // Re-tests every sphere now, reporting changes.
  void Evaluate();
  void Dispose();

  // Every live group, evaluated once a frame by the runtime's hook.
  static void EvaluateAll();

 private:
  struct State {
    bool visible = false;
    int32_t band = 0;
  };
  State Measure(const BoundingSphere& sphere) const;

  Ref<Camera> camera_;
  Ref<SceneObject> reference_;
  std::vector<BoundingSphere> spheres_;
  std::vector<float> distances_;
  std::vector<State> states_;
  int32_t count_ = 0;
  bool measured_ = false;
  bool disposed_ = false;
};

}  // namespace engine
