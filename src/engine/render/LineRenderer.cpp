/*
 * Guards access to the line's points and computes a world-space box around them. The box is worked
 * out afresh on each call, so changes to points, widths or the object's transform need no
 * notification.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/SceneObject.h"

namespace engine {

// A negative count becomes 0; cast directly to size_t it would turn into an enormous size.
void LineRenderer::SetPositionCount(int count) { positions_.resize(static_cast<size_t>(std::max(count, 0))); }

Vector3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount())
    throw std::out_of_range("LineRenderer.GetPosition: index " + std::to_string(index) + " of " +
                            std::to_string(positionCount()));
  return positions_[static_cast<size_t>(index)];
}

void LineRenderer::SetPosition(int index, Vector3 position) {
  if (index < 0 || index >= positionCount())
    throw std::out_of_range("LineRenderer.SetPosition: index " + std::to_string(index) + " of " +
                            std::to_string(positionCount()));
  positions_[static_cast<size_t>(index)] = position;
}

Bounds LineRenderer::bounds() const {
  if (positions_.empty()) return EmptyBounds();
  const Matrix4x4 to_world = useWorldSpace_ ? Matrix4x4{} : gameObject()->localToWorldMatrix();
  Vector3 first = to_world.MultiplyPoint3x4(positions_[0]);
  // Starting from a zero-size box at the first point keeps the world origin out unless the line
  // reaches it.
  Bounds box(first, Vector3{});
  for (const Vector3& p : positions_) box.Encapsulate(to_world.MultiplyPoint3x4(p));
  // Widths 1 and 3 grow the box by 1.5 on each side.
  const float grow = std::max(std::fabs(startWidth_), std::fabs(endWidth_)) * 0.5f;
  box.extents += Vector3{grow, grow, grow};
  return box;
}

}  // namespace engine
