#pragma once
// GraphicRaycaster2: the UI canvas's graphic raycaster, which also remembers
// per frame whether pointers hit the UI, so that world controls (the follow
// camera, the movement joystick) leave alone a finger that is on a window.
//
// At the first raycast of a frame (a frame number other than
// lastRaycastFrame) the frame's record starts empty: pointerIdOnObject is
// cleared and Over2DObject is false. Every raycast that adds a hit then sets
// Over2DObject and records the pointer's id. The record describes the
// raycasts made so far in the current frame, and keeps the values of the
// last frame with raycasts until the next such frame begins.
//
// The raycaster created last is `instance` (Ref: none once it is
// destroyed); disabling a raycaster clears Over2DObject. A scene is meant to
// hold one.
//
// Threads: main thread only.

#include <set>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/events/GraphicRaycaster.h"

class GraphicRaycaster2 : public engine::GraphicRaycaster {
 public:
  GraphicRaycaster2() = default;
  // A copy starts with no record of its own.
  GraphicRaycaster2(const GraphicRaycaster2& other) : engine::GraphicRaycaster(other) {}

  int lastRaycastFrame = -1;
  static inline bool Over2DObject = false;
  static inline engine::Ref<GraphicRaycaster2> instance;
  std::set<int> pointerIdOnObject;

  void Raycast(engine::PointerEventData& eventData, std::vector<engine::RaycastResult>& resultAppendList) override;

  // True when a GraphicRaycaster2 exists and `pointerId` hit the UI in the
  // current (or last raycasting) frame.
  static bool IsPointerOverUIObject(int pointerId);

 protected:
  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;
};
