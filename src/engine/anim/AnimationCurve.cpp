/*
 * Keeps keys in strictly increasing time order and samples between them. Keys enter only through
 * AddKey, so Evaluate can rely on sorted, distinct times. It first folds an outside time into the
 * key range with Wrap, then blends the two keys around it.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) { SetKeys(std::move(keys)); }

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
  keys_.clear();
  // Going through AddKey sorts unordered input; of two keys at the same time, the earlier in the
  // input stays.
  for (const Keyframe& k : keys) AddKey(k);
}

int AnimationCurve::AddKey(Keyframe key) {
  auto at = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                             [](const Keyframe& k, float t) { return k.time < t; });
  if (at != keys_.end() && at->time == key.time) return -1;
  const auto index = at - keys_.begin();
  keys_.insert(at, key);
  return static_cast<int>(index);
}

namespace {

// Maps a time outside [first, last] into it for the repeating modes.
float Wrap(float time, float first, float last, WrapMode mode) {
  const float span = last - first;
  if (span <= 0) return first;
  if (mode == WrapMode::Loop) {
    float t = std::fmod(time - first, span);
    if (t < 0) t += span;
    return first + t;
  }
  if (mode == WrapMode::PingPong) {
    // A cycle runs there and back: over keys from 0 to 2, time 3 gives t = 3, past the span, and
    // mirrors to 1.
    float t = std::fmod(time - first, 2 * span);
    if (t < 0) t += 2 * span;
    return first + (t <= span ? t : 2 * span - t);
  }
  return std::clamp(time, first, last);
}

}  // namespace

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  if (keys_.size() == 1) return keys_.front().value;
  const float first = keys_.front().time;
  const float last = keys_.back().time;
  if (time < first) time = Wrap(time, first, last, preWrapMode);
  if (time > last) time = Wrap(time, first, last, postWrapMode);
  auto hi = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
  if (hi == keys_.end()) return keys_.back().value;
  if (hi == keys_.begin()) return keys_.front().value;
  const Keyframe& a = *(hi - 1);
  const Keyframe& b = *hi;
  // Distinct key times keep dt above zero for the division. Tangents are slopes per unit of time,
  // so the blend scales them by dt.
  const float dt = b.time - a.time;
  const float s = (time - a.time) / dt;
  const float s2 = s * s;
  const float s3 = s2 * s;
  const float h00 = 2 * s3 - 3 * s2 + 1;
  const float h10 = s3 - 2 * s2 + s;
  const float h01 = -2 * s3 + 3 * s2;
  const float h11 = s3 - s2;
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace engine
