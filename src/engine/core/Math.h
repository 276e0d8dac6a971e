/*
 * Defines small value types that are passed and returned by value, with most arithmetic inline and
 * the longer rotation and matrix routines only declared. Quaternions turn vectors directly or feed
 * TRS, which packs translation, rotation and scale into a matrix for points and directions.
 * Equality operators compare components exactly, so computed values that need a tolerance should
 * go through Mathf::Approximately. Products of rotations or matrices apply the right operand
 * first.
 */
#pragma once
// Value types of the engine: vectors, quaternions, colours and rectangles,
// single precision like the game data they carry. Plain aggregates; the
// operations are the ones gameplay and UI code need.

#include <cmath>
#include <cstdint>

namespace engine {

struct Vector2 {
  float x = 0, y = 0;
  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
  friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
  friend constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
  friend constexpr Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
  friend constexpr Vector2 operator*(float s, Vector2 a) { return {a.x * s, a.y * s}; }
  // There is no check for zero: dividing by 0 yields infinities or NaN.
  friend constexpr Vector2 operator/(Vector2 a, float s) { return {a.x / s, a.y / s}; }
  friend constexpr bool operator==(Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }
  Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
  Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
  // Skips the square root, so lengths can be compared cheaply against a squared limit: (3, 4)
  // gives 25, to be tested against 5 * 5.
  float sqrMagnitude() const { return x * x + y * y; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  static constexpr Vector2 zero() { return {0, 0}; }
  static constexpr Vector2 one() { return {1, 1}; }
};

struct Vector3 {
  float x = 0, y = 0, z = 0;
  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  friend constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend constexpr Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
  friend constexpr Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  friend constexpr Vector3 operator*(float s, Vector3 a) { return {a.x * s, a.y * s, a.z * s}; }
  friend constexpr Vector3 operator/(Vector3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
  friend constexpr bool operator==(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
  Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  // Component-wise product.
  static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // Order matters: right cross up gives forward (0, 0, 1), while up cross right gives (0, 0, -1).
  static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  float sqrMagnitude() const { return x * x + y * y + z * z; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  Vector3 normalized() const {
    float m = magnitude();
    // Vectors of length 1e-5 or less come back as zero instead of being divided by almost nothing,
    // so the result is not guaranteed to have length 1.
    return m > 1e-5f ? *this / m : Vector3{};
  }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
  // Unlike Mathf::Lerp, t is not clamped: going from 0 to 10 with t = 1.5 gives 15.
  static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
  static constexpr Vector3 zero() { return {0, 0, 0}; }
  static constexpr Vector3 one() { return {1, 1, 1}; }
  static constexpr Vector3 up() { return {0, 1, 0}; }
  static constexpr Vector3 forward() { return {0, 0, 1}; }
  static constexpr Vector3 right() { return {1, 0, 0}; }
};

struct Vector2Int {
  int32_t x = 0, y = 0;
  friend constexpr bool operator==(Vector2Int a, Vector2Int b) { return a.x == b.x && a.y == b.y; }
};

struct Vector3Int {
  int32_t x = 0, y = 0, z = 0;
  friend constexpr bool operator==(Vector3Int a, Vector3Int b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
};

struct Vector4 {
  float x = 0, y = 0, z = 0, w = 0;
  friend constexpr bool operator==(Vector4 a, Vector4 b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }
};

// Unit quaternion (x, y, z, w). Euler angles are degrees, applied z, then x,
// then y, as the game data expects.
struct Quaternion {
  // The default w of 1 makes a new quaternion the identity, not an all-zero value that would be no
  // rotation.
  float x = 0, y = 0, z = 0, w = 1;
  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  static constexpr Quaternion identity() { return {}; }
  // The product turns by b first and then by a, so swapping the operands generally changes the
  // result.
  friend constexpr Quaternion operator*(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
  }
  friend constexpr Vector3 operator*(Quaternion q, Vector3 v) {
    // v' = v + 2w(u x v) + 2(u x (u x v)), u = (x, y, z)
    Vector3 u{q.x, q.y, q.z};
    // Two cross products replace a full matrix. For 90 degrees about y and v = (0, 0, 1), t is
    // (1.414, 0, 0); t * w adds (1, 0, 0) and the last term adds (0, 0, -1), giving (1, 0, 0).
    Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * q.w + Vector3::Cross(u, t);
  }
  // Compares components, not rotations: q and its negation turn vectors identically but are
  // unequal here.
  friend constexpr bool operator==(Quaternion a, Quaternion b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
  }
  // Negating the vector part gives the inverse only at unit length; nothing is divided by the
  // squared length.
  constexpr Quaternion Inverse() const { return {-x, -y, -z, w}; }
  static Quaternion AngleAxis(float degrees, Vector3 axis);
  static Quaternion Euler(float x_deg, float y_deg, float z_deg);
  static Quaternion Euler(Vector3 deg) { return Euler(deg.x, deg.y, deg.z); }
  // The rotation whose forward (0, 0, 1) points along `forward`, with no
  // roll; identity for a zero vector.
  static Quaternion LookRotation(Vector3 forward);
  // Euler angles in degrees, each in [0, 360).
  Vector3 eulerAngles() const;
};

struct Color {
  // Alpha defaults to 1, so a colour built from three channels is opaque.
  float r = 0, g = 0, b = 0, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  friend constexpr bool operator==(Color x, Color y) { return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a; }
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
};

struct Color32 {
  uint8_t r = 0, g = 0, b = 0, a = 255;
  friend constexpr bool operator==(Color32 x, Color32 y) { return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a; }
  // Dividing by 255 maps 255 to exactly 1, and FromColor rounds back to the same byte: 128 becomes
  // about 0.50196 and returns as 128.
  constexpr Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
  static Color32 FromColor(Color c);
};

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr float xMin() const { return x; }
  constexpr float yMin() const { return y; }
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }
  // The minimum edges are inside and the maximum edges outside, so a point on the edge shared by
  // two adjacent rectangles belongs to one of them. With x = 0 and width 10, 0 is in and 10 is
  // not. A zero or negative size contains nothing.
  constexpr bool Contains(Vector2 p) const { return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax(); }
  friend constexpr bool operator==(Rect a, Rect b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
  }
};

// 4x4 matrix acting on column vectors (M * v), stored row by row: m[row][col].
// Transforms compose right to left: parent.localToWorld * child.localMatrix.
struct Matrix4x4 {
  // Starts as the identity, so code that accumulates into a new matrix must overwrite or clear its
  // cells first.
  float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  static constexpr Matrix4x4 identity() { return {}; }
  // Translation * rotation * scale.
  static Matrix4x4 TRS(Vector3 translation, Quaternion rotation, Vector3 scale);
  friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
  friend bool operator==(const Matrix4x4& a, const Matrix4x4& b);
  // Point with the projective divide.
  Vector3 MultiplyPoint(Vector3 p) const;
  // Point of an affine transform (no divide).
  constexpr Vector3 MultiplyPoint3x4(Vector3 p) const {
    // The bottom row is ignored, so this matches MultiplyPoint only where that row is 0, 0, 0, 1.
    return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
            m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
            m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
  }
  // Direction (no translation).
  constexpr Vector3 MultiplyVector(Vector3 v) const {
    // Leaves out column 3, so moving an object doesn't affect its directions. Scale still applies,
    // and the result may need normalising.
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
  }
  constexpr Vector3 GetPosition() const { return {m[0][3], m[1][3], m[2][3]}; }
  // The inverse; the zero matrix when singular.
  Matrix4x4 inverse() const;
};

namespace Mathf {
inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 57.29578f;
// Expects lo <= hi. NaN fails both comparisons and is returned unchanged.
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
// At t = 1 the result can differ from b in the last bits, because b is reached through a + (b -
// a).
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline bool Approximately(float a, float b) {
  // The tolerance is a millionth of the larger magnitude, about 0.001 around 1000. Near zero that
  // would shrink to nothing, so a floor of about 9.5e-7 takes over: 0 and 5e-7 count as equal.
  return std::fabs(b - a) < std::fmax(1e-6f * std::fmax(std::fabs(a), std::fabs(b)), 1.1920929e-7f * 8);
}
}  // namespace Mathf

}  // namespace engine
