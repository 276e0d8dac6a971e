#pragma once
// How tween shortcuts reach the values they animate. A shortcut describes a
// property of its target as up to four floats (a position is three, a
// colour four) with a getter and a setter, and asks for a tweener on it.
// The UI shortcuts add their own properties this way.
//
// The functions get the live target (already checked), which is always of
// the type the shortcut passed in; they must not keep it.

#include <array>
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenTypes.h"

namespace engine {

struct TweenProperty {
  int dimensions = 1;   // 1 to 4 floats
  bool angles = false;  // Euler angles in degrees (rotate modes apply)
  void (*get)(Object& target, float* out) = nullptr;
  void (*set)(Object& target, const float* value) = nullptr;
};

struct TweenerDesc {
  Object* target = nullptr;
  // A second object whose DOTween::Kill also finds the tween (a UI rect's
  // scene object, so that killing the object's transform tweens stops the
  // rect's too). The tween does not die with it.
  Object* alsoKilledBy = nullptr;
  const TweenProperty* property = nullptr;
  std::array<float, 4> end{};
  float duration = 0;
  // Bit i set: component i is tweened; the others are left as they are at
  // every step (so tweens of x and of y on one object run side by side).
  // 0: every component.
  uint8_t axisMask = 0;
  bool snapping = false;  // values rounded to whole numbers
  // Each step adds its change to the current value instead of setting it,
  // so that several blendable tweens on one property add up.
  bool blendable = false;
  RotateMode rotateMode = RotateMode::Fast;
};

// A random shake of a three-float property around its value at the start;
// it ends back on that value.
struct ShakeDesc {
  Object* target = nullptr;
  const TweenProperty* property = nullptr;
  float duration = 0;
  Vector3 strength{1, 1, 1};  // the largest offset per axis
  int vibrato = 10;           // shakes per second
  float randomness = 90;      // 0 to 180 degrees of change between shakes
  bool snapping = false;
  bool fadeOut = true;  // offsets shrink to zero towards the end
};

// The tweener (or an inactive handle when the target or property is missing).
Tweener CreateTweener(const TweenerDesc& desc);
Tweener CreateShake(const ShakeDesc& desc);

}  // namespace engine
