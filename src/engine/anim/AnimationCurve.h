#pragma once
// engine::AnimationCurve: a float curve through keys, evaluated as cubic
// Hermite segments between neighbouring keys with each key's in and out
// tangents (a key made from a time and a value alone is flat). Before the
// first key and after the last the wrap modes decide: Once and ClampForever
// hold the end value, Loop repeats the curve over its time span and
// PingPong runs it back and forth.
//
// Keys are kept sorted by time; a key at a time that is already taken
// replaces nothing and is refused (AddKey returns -1).
//
// Threads: any; a curve is a plain value.

#include <vector>

namespace engine {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
  Keyframe() = default;
  Keyframe(float t, float v) : time(t), value(v) {}
  Keyframe(float t, float v, float in, float out) : time(t), value(v), inTangent(in), outTangent(out) {}
};

enum class WrapMode : int { Default = 0, Once = 1, Loop = 2, PingPong = 4, ClampForever = 8 };

class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys);

  const std::vector<Keyframe>& keys() const { return keys_; }
  void SetKeys(std::vector<Keyframe> keys);
  // The index the key got, -1 when a key at that time exists.
  int AddKey(Keyframe key);
  int AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }
  int length() const { return static_cast<int>(keys_.size()); }

  WrapMode preWrapMode = WrapMode::ClampForever;
  WrapMode postWrapMode = WrapMode::ClampForever;

  // 0 without keys; the key's value with one.
  float Evaluate(float time) const;

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace engine
