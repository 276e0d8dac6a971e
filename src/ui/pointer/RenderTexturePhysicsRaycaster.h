#pragma once
// RenderTexturePhysicsRaycaster: a physics raycaster for a camera that draws
// into a render target shown on the screen, so that pointer events reach
// the colliders of 3D objects seen through that picture.
//
// The pointer's screen position is scaled into the target's pixels (the
// picture is taken to cover the whole screen), a ray goes from the event
// camera through that point over the camera's clip range, and every
// collider on it within finalEventMask becomes a raycast result, nearest
// first. The query reuses one 32-entry hit buffer and one sorted list of
// capacity 32, so a raycast allocates nothing of its own; hits beyond 32 on
// one ray are not seen.
//
// Over3DObject is cleared at the first raycast of each frame and set when a
// raycast of that frame hit a collider.
//
// Threads: main thread only.

#include <array>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "engine/ui/events/BaseRaycaster.h"

class RenderTexturePhysicsRaycaster : public engine::BaseRaycaster {
 public:
  static constexpr int kMaxHits = 32;

  RenderTexturePhysicsRaycaster() { hitList.reserve(kMaxHits); }
  // A copy keeps the settings and starts with no hits of its own.
  RenderTexturePhysicsRaycaster(const RenderTexturePhysicsRaycaster& other)
      : engine::BaseRaycaster(other), m_EventCamera(other.m_EventCamera), m_EventMask(other.m_EventMask) {
    hitList.reserve(kMaxHits);
  }

  engine::Ref<engine::Camera> m_EventCamera;
  int m_EventMask = -1;
  int lastRaycastFrame = -1;
  std::array<engine::RaycastHit, kMaxHits> hitarray;
  std::vector<engine::RaycastHit> hitList;
  static inline bool Over3DObject = false;

  // m_EventCamera; else the camera on this object (then remembered); else
  // the scene's main camera; may be none.
  engine::Camera* eventCamera();
  // The event camera's culling mask and m_EventMask; all layers without a
  // camera.
  int finalEventMask();

  void Raycast(engine::PointerEventData& eventData, std::vector<engine::RaycastResult>& resultAppendList) override;

 protected:
  void RemapReferences(const engine::RefRemap& remap) override { remap.Apply(m_EventCamera); }
};
