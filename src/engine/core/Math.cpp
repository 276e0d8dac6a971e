/*
 * Implements the rotation, colour and matrix operations too long for the header. Angles come in as
 * degrees and are halved in radians to build quaternions. Euler and eulerAngles share one axis
 * order and must change together, and LookRotation depends on it too because it builds its result
 * through Euler. The matrix code assumes column vectors, with translation in the last column.
 */
#include "engine/core/Math.h"

#include <algorithm>

namespace engine {

// The axis may have any length: 90 degrees about (0, 2, 0) gives (0, 0.7071, 0, 0.7071). An axis
// too short to normalise becomes zero and leaves only the w term, so callers need a real
// direction.
Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  Vector3 n = axis.normalized();
  float half = degrees * Mathf::Deg2Rad * 0.5f;
  float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

namespace {
// sin and cos of half the angle; an angle of 0 (the usual x and z of a
// turn on the ground) skips the library calls, whose answer is exact there.
void HalfSinCos(float degrees, float& s, float& c) {
  if (degrees == 0) {
    s = 0;
    c = 1;
    return;
  }
  const float half = degrees * Mathf::Deg2Rad * 0.5f;
  s = std::sin(half);
  c = std::cos(half);
}
}  // namespace

Quaternion Quaternion::Euler(float x_deg, float y_deg, float z_deg) {
  // Rotation about z first, then x, then y: q = qy * qx * qz, with each
  // factor about a unit axis. The products are written out with their zero
  // terms dropped (the same sums in the same order otherwise), so the
  // result is AngleAxis(y) * AngleAxis(x) * AngleAxis(z) without three
  // normalisations and two general products: tweens set angles every frame.
  float sx, cx, sy, cy, sz, cz;
  HalfSinCos(x_deg, sx, cx);
  HalfSinCos(y_deg, sy, cy);
  HalfSinCos(z_deg, sz, cz);
  // p = qy * qx
  const float px = cy * sx, py = sy * cx, pz = -(sy * sx), pw = cy * cx;
  // p * qz
  return {px * cz + py * sz, py * cz - px * sz, pw * sz + pz * cz, pw * cz - pz * sz};
}

// Turns the direction into a pitch and a yaw: (1, 0, 0) gives pitch 0 and yaw 90. Pitch is negated
// because a positive turn about x tips forward downwards.
Quaternion Quaternion::LookRotation(Vector3 forward) {
  const float length = forward.magnitude();
  if (length < 1e-6f) return identity();
  const Vector3 f = forward / length;
  // Rounding can leave f.y just beyond 1, where asin would return NaN.
  const float pitch = -std::asin(std::clamp(f.y, -1.0f, 1.0f)) * Mathf::Rad2Deg;
  const float yaw = std::atan2(f.x, f.z) * Mathf::Rad2Deg;
  return Euler(pitch, yaw, 0);
}

Vector3 Quaternion::eulerAngles() const {
  // Inverse of Euler() above (y-x-z order).
  float sinx = 2.0f * (w * x - y * z);
  sinx = std::clamp(sinx, -1.0f, 1.0f);
  float ex, ey, ez;
  // Within about a quarter degree of straight up or down, y and z turn about the same axis and
  // can't be told apart. The whole turn is given to y and z is reported as 0.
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
    // A tiny negative angle such as -0.000001 rounds to exactly 360 after the addition, so it is
    // brought back to 0 to keep the range half-open.
    if (a >= 360.0f) a -= 360.0f;
    return a;
  };
  return {wrap(ex), wrap(ey), wrap(ez)};
}

Color32 Color32::FromColor(Color c) {
  // Clamps before scaling so the cast can't wrap, then rounds to nearest: 0.5 becomes 127.5 and is
  // stored as 128.
  auto ch = [](float v) { return static_cast<uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f)); };
  return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

// Each of the first three columns is a rotated axis times its own scale, so scale acts first and
// translation last. With no rotation, scale 2 and translation (5, 0, 0), the point (1, 0, 0) lands
// on (7, 0, 0). The quaternion must be of unit length, and the bottom row keeps its default 0, 0,
// 0, 1.
Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion q, Vector3 s) {
  const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  Matrix4x4 r;
  r.m[0][0] = (1 - 2 * (yy + zz)) * s.x;
  r.m[0][1] = 2 * (xy - wz) * s.y;
  r.m[0][2] = 2 * (xz + wy) * s.z;
  r.m[0][3] = t.x;
  r.m[1][0] = 2 * (xy + wz) * s.x;
  r.m[1][1] = (1 - 2 * (xx + zz)) * s.y;
  r.m[1][2] = 2 * (yz - wx) * s.z;
  r.m[1][3] = t.y;
  r.m[2][0] = 2 * (xz - wy) * s.x;
  r.m[2][1] = 2 * (yz + wx) * s.y;
  r.m[2][2] = (1 - 2 * (xx + yy)) * s.z;
  r.m[2][3] = t.z;
  return r;
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
  Matrix4x4 r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      float sum = 0;
      for (int k = 0; k < 4; ++k) sum += a.m[i][k] * b.m[k][j];
      r.m[i][j] = sum;
    }
  return r;
}

// Exact comparison with no tolerance, so matrices that differ only by rounding are unequal.
bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      if (a.m[i][j] != b.m[i][j]) return false;
  return true;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
  Vector3 r = MultiplyPoint3x4(p);
  float w = m[3][0] * p.x + m[3][1] * p.y + m[3][2] * p.z + m[3][3];
  // A w of 0 has no finite point, so the undivided result is returned. For a TRS matrix w is 1 and
  // the divide changes nothing.
  return w != 0 ? r / w : r;
}

Matrix4x4 Matrix4x4::inverse() const {
  // Cofactor expansion over 2x2 sub-determinants.
  const float(*a)[4] = m;
  // The s values are 2x2 determinants from the top two rows and the c values from the bottom two.
  // Each s pairs with the c of the complementary columns, s0 with c5 and s1 with c4, to form the
  // determinant.
  float s0 = a[0][0] * a[1][1] - a[1][0] * a[0][1];
  float s1 = a[0][0] * a[1][2] - a[1][0] * a[0][2];
  float s2 = a[0][0] * a[1][3] - a[1][0] * a[0][3];
  float s3 = a[0][1] * a[1][2] - a[1][1] * a[0][2];
  float s4 = a[0][1] * a[1][3] - a[1][1] * a[0][3];
  float s5 = a[0][2] * a[1][3] - a[1][2] * a[0][3];
  float c5 = a[2][2] * a[3][3] - a[3][2] * a[2][3];
  float c4 = a[2][1] * a[3][3] - a[3][1] * a[2][3];
  float c3 = a[2][1] * a[3][2] - a[3][1] * a[2][2];
  float c2 = a[2][0] * a[3][3] - a[3][0] * a[2][3];
  float c1 = a[2][0] * a[3][2] - a[3][0] * a[2][2];
  float c0 = a[2][0] * a[3][1] - a[3][0] * a[2][1];
  float det = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
  Matrix4x4 r;
  // Only an exact 0 counts as singular, as when TRS gets a zero scale on one axis. The cells must
  // be cleared by hand because a new matrix starts as the identity.
  if (det == 0) {
    for (auto& row : r.m)
      for (auto& v : row) v = 0;
    return r;
  }
  float inv = 1.0f / det;
  r.m[0][0] = (a[1][1] * c5 - a[1][2] * c4 + a[1][3] * c3) * inv;
  r.m[0][1] = (-a[0][1] * c5 + a[0][2] * c4 - a[0][3] * c3) * inv;
  r.m[0][2] = (a[3][1] * s5 - a[3][2] * s4 + a[3][3] * s3) * inv;
  r.m[0][3] = (-a[2][1] * s5 + a[2][2] * s4 - a[2][3] * s3) * inv;
  r.m[1][0] = (-a[1][0] * c5 + a[1][2] * c2 - a[1][3] * c1) * inv;
  r.m[1][1] = (a[0][0] * c5 - a[0][2] * c2 + a[0][3] * c1) * inv;
  r.m[1][2] = (-a[3][0] * s5 + a[3][2] * s2 - a[3][3] * s1) * inv;
  r.m[1][3] = (a[2][0] * s5 - a[2][2] * s2 + a[2][3] * s1) * inv;
  r.m[2][0] = (a[1][0] * c4 - a[1][1] * c2 + a[1][3] * c0) * inv;
  r.m[2][1] = (-a[0][0] * c4 + a[0][1] * c2 - a[0][3] * c0) * inv;
  r.m[2][2] = (a[3][0] * s4 - a[3][1] * s2 + a[3][3] * s0) * inv;
  r.m[2][3] = (-a[2][0] * s4 + a[2][1] * s2 - a[2][3] * s0) * inv;
  r.m[3][0] = (-a[1][0] * c3 + a[1][1] * c1 - a[1][2] * c0) * inv;
  r.m[3][1] = (a[0][0] * c3 - a[0][1] * c1 + a[0][2] * c0) * inv;
  r.m[3][2] = (-a[3][0] * s3 + a[3][1] * s1 - a[3][2] * s0) * inv;
  r.m[3][3] = (a[2][0] * s3 - a[2][1] * s1 + a[2][2] * s0) * inv;
  return r;
}

}  // namespace engine
