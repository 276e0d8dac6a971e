#pragma once
// Where content sits in a rectangle: texts in their rectangle, children in
// a layout group. Row-major from the upper left.

namespace engine {

enum class TextAnchor {
  UpperLeft = 0,
  UpperCenter = 1,
  UpperRight = 2,
  MiddleLeft = 3,
  MiddleCenter = 4,
  MiddleRight = 5,
  LowerLeft = 6,
  LowerCenter = 7,
  LowerRight = 8,
};

// 0 (left), 0.5 (centre) or 1 (right).
inline float HorizontalAlignment(TextAnchor anchor) { return static_cast<float>(static_cast<int>(anchor) % 3) * 0.5f; }
// 0 (upper), 0.5 (middle) or 1 (lower).
inline float VerticalAlignmentFromTop(TextAnchor anchor) {
  return static_cast<float>(static_cast<int>(anchor) / 3) * 0.5f;
}

}  // namespace engine
