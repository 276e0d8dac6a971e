/*
 * Computes easing curves as pure functions of time, with no state kept between calls. Evaluate
 * deals with the two ends itself and then switches to a formula, so the formulas only have to be
 * right strictly between 0 and 1. Most families build the Out form by mirroring the In form, and
 * the InOut form by joining two half-size copies at the middle. Name turns the same enum into
 * text, so a new ease needs an entry in both switches.
 */
#include "engine/tween/Easing.h"

#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kHalfPi = kPi / 2;
constexpr float kTwoPi = kPi * 2;

// Four parabolas of equal steepness. As k is d squared, the first reaches 1 at t = 1 / d; each
// later one is shifted to its own lowest point and lifted so that it meets its neighbours at 1.
// For t = 0.5 the second arc applies: t becomes about -0.0455, and k * t * t + 0.75 gives about
// 0.7656.
float OutBounce(float t) {
  constexpr float k = 7.5625f, d = 2.75f;
  if (t < 1 / d) return k * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return k * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return k * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return k * t * t + 0.984375f;
}
// The same bounces turned around in both time and value: at 0.5 it gives 1 - 0.7656, about 0.2344.
float InBounce(float t) { return 1 - OutBounce(1 - t); }

// Elastic: an exponentially decaying sine. `a` below 1 is raised to 1 and the
// phase then starts at a quarter period.
float ElasticPhase(float a, float p) { return a <= 1 ? p / 4 : p / kTwoPi * std::asin(1 / a); }

// The phase is chosen so that the curve meets its end value whatever the amplitude. With a = 2 and
// p = 0.3, s is 0.025, and at the end 2 * sin(pi / 6) is 1.
float InElastic(float t, float a, float p) {
  if (p == 0) p = 0.3f;
  const float s = ElasticPhase(a, p);
  if (a < 1) a = 1;
  t -= 1;
  return -(a * std::pow(2.0f, 10 * t) * std::sin((t - s) * kTwoPi / p));
}
float OutElastic(float t, float a, float p) {
  if (p == 0) p = 0.3f;
  const float s = ElasticPhase(a, p);
  if (a < 1) a = 1;
  return a * std::pow(2.0f, -10 * t) * std::sin((t - s) * kTwoPi / p) + 1;
}
float InOutElastic(float t, float a, float p) {
  if (p == 0) p = 0.45f;
  const float s = ElasticPhase(a, p);
  if (a < 1) a = 1;
  // Time now runs from -1 to 1, growing oscillation before 0 and decaying after it; both branches
  // give 0.5 at 0, so they join without a jump.
  t = t * 2 - 1;
  if (t < 0) return -0.5f * (a * std::pow(2.0f, 10 * t) * std::sin((t - s) * kTwoPi / p));
  return a * std::pow(2.0f, -10 * t) * std::sin((t - s) * kTwoPi / p) * 0.5f + 1;
}

// The result is negative while t is below s / (s + 1), about 0.63 for the default s. At t = 0.5 it
// is about -0.088.
float InBack(float t, float s) { return t * t * ((s + 1) * t - s); }
float OutBack(float t, float s) {
  t -= 1;
  return t * t * ((s + 1) * t + s) + 1;
}
float InOutBack(float t, float s) {
  // Each half is drawn at half height, so s is raised to make up for it: 1.70158 becomes about
  // 2.595, and the dip stays near 0.1.
  s *= 1.525f;
  t *= 2;
  if (t < 1) return 0.5f * (t * t * ((s + 1) * t - s));
  t -= 2;
  return 0.5f * (t * t * ((s + 1) * t + s) + 2);
}

// Flash: the value runs between start and end `count` times (an odd count,
// so that it ends on the end value): up on even steps, down on odd ones.
// `shape` gives the motion within one step.
template <class Shape>
float FlashCurve(float t, float flashes, Shape shape) {
  // The default parameter 1.70158 rounds to 2 and is then raised to 3. At t = 0.5, scaled is 1.5,
  // so this is step 1 with u = 0.5, on the way back down.
  int count = static_cast<int>(std::lround(flashes));
  if (count < 1) count = 1;
  if (count % 2 == 0) ++count;
  float scaled = t * static_cast<float>(count);
  int step = static_cast<int>(scaled);
  if (step >= count) step = count - 1;
  const float u = scaled - static_cast<float>(step);
  return step % 2 == 0 ? shape(u) : 1 - shape(u);
}

float Power(float t, int n) {
  float r = 1;
  for (int i = 0; i < n; ++i) r *= t;
  return r;
}
float InPow(float t, int n) { return Power(t, n); }
float OutPow(float t, int n) { return 1 - Power(1 - t, n); }
float InOutPow(float t, int n) {
  return t < 0.5f ? 0.5f * Power(2 * t, n) : 1 - 0.5f * Power(2 - 2 * t, n);
}

}  // namespace

float Easing::Evaluate(Ease ease, float t, float overshootOrAmplitude, float period) {
  // The ends are answered here because some formulas miss them: InExpo would give about 0.001 at
  // 0, and OutExpo about 0.999 at 1.
  if (!(t > 0)) return 0;  // NaN too
  if (t >= 1) return 1;
  const float s = overshootOrAmplitude;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1 - std::cos(t * kHalfPi);
    case Ease::OutSine:
      return std::sin(t * kHalfPi);
    case Ease::InOutSine:
      return -0.5f * (std::cos(kPi * t) - 1);
    case Ease::InQuad:
      return InPow(t, 2);
    case Ease::Unset:
    case Ease::OutQuad:
      return OutPow(t, 2);
    case Ease::InOutQuad:
      return InOutPow(t, 2);
    case Ease::InCubic:
      return InPow(t, 3);
    case Ease::OutCubic:
      return OutPow(t, 3);
    case Ease::InOutCubic:
      return InOutPow(t, 3);
    case Ease::InQuart:
      return InPow(t, 4);
    case Ease::OutQuart:
      return OutPow(t, 4);
    case Ease::InOutQuart:
      return InOutPow(t, 4);
    case Ease::InQuint:
      return InPow(t, 5);
    case Ease::OutQuint:
      return OutPow(t, 5);
    case Ease::InOutQuint:
      return InOutPow(t, 5);
    case Ease::InExpo:
      return std::pow(2.0f, 10 * (t - 1));
    case Ease::OutExpo:
      return 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo:
      return t < 0.5f ? 0.5f * std::pow(2.0f, 10 * (2 * t - 1)) : 0.5f * (2 - std::pow(2.0f, -10 * (2 * t - 1)));
    case Ease::InCirc:
      return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc:
      return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
      t *= 2;
      if (t < 1) return -0.5f * (std::sqrt(1 - t * t) - 1);
      t -= 2;
      return 0.5f * (std::sqrt(1 - t * t) + 1);
    case Ease::InElastic:
      return InElastic(t, s, period);
    case Ease::OutElastic:
      return OutElastic(t, s, period);
    case Ease::InOutElastic:
      return InOutElastic(t, s, period);
    case Ease::InBack:
      return InBack(t, s);
    case Ease::OutBack:
      return OutBack(t, s);
    case Ease::InOutBack:
      return InOutBack(t, s);
    case Ease::InBounce:
      return InBounce(t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? 0.5f * InBounce(t * 2) : 0.5f * OutBounce(t * 2 - 1) + 0.5f;
    case Ease::Flash:
      return FlashCurve(t, s, [](float u) { return u; });
    case Ease::InFlash:
      return FlashCurve(t, s, [](float u) { return u * u; });
    case Ease::OutFlash:
      return FlashCurve(t, s, [](float u) { return 1 - (1 - u) * (1 - u); });
    case Ease::InOutFlash:
      return FlashCurve(t, s, [](float u) { return InOutPow(u, 2); });
  }
  // Reached only by a value that is not an enumerator, since every case returns; it then acts as
  // Linear.
  return t;
}

const char* Easing::Name(Ease ease) {
  switch (ease) {
// The label and the text come from the same token, so a name cannot drift from its enumerator.
#define MIRVALE_EASE_NAME(e) \
  case Ease::e:              \
    return #e;
    MIRVALE_EASE_NAME(Unset)
    MIRVALE_EASE_NAME(Linear)
    MIRVALE_EASE_NAME(InSine)
    MIRVALE_EASE_NAME(OutSine)
    MIRVALE_EASE_NAME(InOutSine)
    MIRVALE_EASE_NAME(InQuad)
    MIRVALE_EASE_NAME(OutQuad)
    MIRVALE_EASE_NAME(InOutQuad)
    MIRVALE_EASE_NAME(InCubic)
    MIRVALE_EASE_NAME(OutCubic)
    MIRVALE_EASE_NAME(InOutCubic)
    MIRVALE_EASE_NAME(InQuart)
    MIRVALE_EASE_NAME(OutQuart)
    MIRVALE_EASE_NAME(InOutQuart)
    MIRVALE_EASE_NAME(InQuint)
    MIRVALE_EASE_NAME(OutQuint)
    MIRVALE_EASE_NAME(InOutQuint)
    MIRVALE_EASE_NAME(InExpo)
    MIRVALE_EASE_NAME(OutExpo)
    MIRVALE_EASE_NAME(InOutExpo)
    MIRVALE_EASE_NAME(InCirc)
    MIRVALE_EASE_NAME(OutCirc)
    MIRVALE_EASE_NAME(InOutCirc)
    MIRVALE_EASE_NAME(InElastic)
    MIRVALE_EASE_NAME(OutElastic)
    MIRVALE_EASE_NAME(InOutElastic)
    MIRVALE_EASE_NAME(InBack)
    MIRVALE_EASE_NAME(OutBack)
    MIRVALE_EASE_NAME(InOutBack)
    MIRVALE_EASE_NAME(InBounce)
    MIRVALE_EASE_NAME(OutBounce)
    MIRVALE_EASE_NAME(InOutBounce)
    MIRVALE_EASE_NAME(Flash)
    MIRVALE_EASE_NAME(InFlash)
    MIRVALE_EASE_NAME(OutFlash)
    MIRVALE_EASE_NAME(InOutFlash)
#undef MIRVALE_EASE_NAME
  }
  // Callers get a printable string even for a value outside the enum.
  return "?";
}

}  // namespace engine
