#pragma once
// WorldUIObject: the base record of the map scene's world-space labels
// (name plates, speech bubbles). The labels are sorted by their anchor's
// distance from the camera; the name-plate window scales each label from
// its base scale with that distance. The map scene derives one record per
// kind of label.

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

class WorldUIObject {
 public:
  virtual ~WorldUIObject() = default;

  float distance2Camera = 0;
  engine::Ref<engine::SceneObject> uiObj;
  // Zero until the owner sets it.
  engine::Vector3 initScale;
};
