#pragma once
// An axis-aligned box: a centre and extents (half the size).

#include "engine/core/Math.h"

namespace engine {

struct Bounds {
  Vector3 center;
  Vector3 extents;

  constexpr Bounds() = default;
  constexpr Bounds(Vector3 center_, Vector3 size) : center(center_), extents(size * 0.5f) {}

  constexpr Vector3 size() const { return extents * 2.0f; }
  constexpr Vector3 min() const { return center - extents; }
  constexpr Vector3 max() const { return center + extents; }
  void SetMinMax(Vector3 lo, Vector3 hi) {
    extents = (hi - lo) * 0.5f;
    center = lo + extents;
  }
  // Grows the box to hold `point`.
  void Encapsulate(Vector3 point);
  bool Contains(Vector3 point) const;
  friend constexpr bool operator==(const Bounds&, const Bounds&) = default;
};

// The axis-aligned box holding `local` once moved by `matrix` (the box of
// its eight transformed corners).
Bounds TransformBounds(const Bounds& local, const Matrix4x4& matrix);

}  // namespace engine
