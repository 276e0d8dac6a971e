/*
 * Computes how far a map picture may slide under its mask and where it ends up; LockedOffset
 * clamps against LockLimits.
 */
#include "world/MapPicture.h"

#include <algorithm>
#include <cmath>

namespace MapPicture {

engine::Vector2 LockLimits(int32_t mapType, float w, float h) {
  if (mapType == 1) return {w / 2.25f, h / 2.25f};
  if (mapType != 2) return {0, 0};
  // A 600 × 300 copy has ratio 2, so it may shift 200 across and 75 up; 300 × 300 counts as
  // square, 75 each way.
  if (std::fabs(w - h) < 80) return {w / 4, h / 4};
  if (w > h) return w / h > 1.5f ? engine::Vector2{w / 3, h / 4} : engine::Vector2{w / 3.25f, h / 3.5f};
  return {w / 4, h / 3};
}

engine::Vector2 LockedOffset(int32_t mapType, engine::Vector2 size, engine::Vector2 marker) {
  const engine::Vector2 limit = LockLimits(mapType, size.x, size.y);
  return {std::clamp(size.x / 2 - marker.x, -limit.x, limit.x), std::clamp(size.y / 2 - marker.y, -limit.y, limit.y)};
}

engine::Vector2 ClampToPicture(engine::Vector2 pos, engine::Vector2 size) {
  return {std::clamp(pos.x, 0.0f, std::max(0.0f, size.x)), std::clamp(pos.y, 0.0f, std::max(0.0f, size.y))};
}

}  // namespace MapPicture
