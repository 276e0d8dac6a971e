#pragma once
// Points on a quadratic Bézier curve: (1 - t)^2 p0 + 2t(1 - t) p1 + t^2 p2,
// with t in [0, 1] (values outside extrapolate the same polynomial).

#include "engine/core/Math.h"

namespace engine {

inline Vector3 QuadraticBezier(Vector3 p0, Vector3 p1, Vector3 p2, float t) {
  const float u = 1 - t;
  return p0 * (u * u) + p1 * (2 * t * u) + p2 * (t * t);
}

}  // namespace engine
