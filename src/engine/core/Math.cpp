#include "engine/core/Math.h"

#include <algorithm>

namespace engine {

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  Vector3 n = axis.normalized();
  float half = degrees * Mathf::Deg2Rad * 0.5f;
  float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float x_deg, float y_deg, float z_deg) {
  // Rotation about z first, then x, then y: q = qy * qx * qz.
  Quaternion qx = AngleAxis(x_deg, Vector3::right());
  Quaternion qy = AngleAxis(y_deg, Vector3::up());
  Quaternion qz = AngleAxis(z_deg, Vector3::forward());
  return qy * qx * qz;
}

Vector3 Quaternion::eulerAngles() const {
  // Inverse of Euler() above (y-x-z order).
  float sinx = 2.0f * (w * x - y * z);
  sinx = std::clamp(sinx, -1.0f, 1.0f);
  float ex, ey, ez;
  if (std::fabs(sinx) > 0.99999f) {
    ex = std::copysign(90.0f, sinx);
    ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z)) * Mathf::Rad2Deg;
    ez = 0;
  } else {
    ex = std::asin(sinx) * Mathf::Rad2Deg;
    ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y)) * Mathf::Rad2Deg;
    ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z)) * Mathf::Rad2Deg;
  }
  auto wrap = [](float a) {
    a = std::fmod(a, 360.0f);
    if (a < 0) a += 360.0f;
    if (a >= 360.0f) a -= 360.0f;
    return a;
  };
  return {wrap(ex), wrap(ey), wrap(ez)};
}

Color32 Color32::FromColor(Color c) {
  auto ch = [](float v) { return static_cast<uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f)); };
  return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

}  // namespace engine
