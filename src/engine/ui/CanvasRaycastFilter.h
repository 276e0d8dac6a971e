#pragma once
// engine::ICanvasRaycastFilter: a component that can veto a raycast hit on
// its object and on everything below it (canvas groups with blocksRaycasts
// off, masks, hole masks). Graphic::RaycastFiltersAllow asks every enabled
// filter from the graphic's object up to the root (or up to a canvas that
// overrides sorting).

#include "engine/core/Math.h"

namespace engine {

class Camera;

class ICanvasRaycastFilter {
 public:
  virtual ~ICanvasRaycastFilter() = default;
  virtual bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const = 0;
};

}  // namespace engine
