#pragma once
// Eases: curves that map the normalised time of a tween (0 at its start, 1 at
// its end) to the fraction of the way from its start value to its end value.
//
// Every curve gives exactly 0 at 0 and exactly 1 at 1, so a tween always
// lands on its end value. Between, Back and Elastic overshoot (values below 0
// or above 1), Flash goes back and forth.
//
// Parameters:
//   overshootOrAmplitude  Back: how far it overshoots (1.70158 is the classic
//                         10%). Elastic: the amplitude (values below 1 act as
//                         1). Flash: how many times it flashes (rounded; an
//                         even count is raised by one so that it ends on the
//                         end value).
//   period                Elastic: the period of the oscillation (0: the
//                         classic 0.3, or 0.45 for InOutElastic). Unused by
//                         the other curves.

namespace engine {

enum class Ease {
  Unset,  // the library's default ease (DOTween::defaultEaseType)
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InElastic,
  OutElastic,
  InOutElastic,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
  Flash,
  InFlash,
  OutFlash,
  InOutFlash,
};

class Easing {
 public:
  static constexpr float kDefaultOvershootOrAmplitude = 1.70158f;
  static constexpr float kDefaultPeriod = 0;

  // The eased fraction at normalised time `t` (clamped to [0, 1]). Unset is
  // evaluated as OutQuad here; tweens resolve Unset to the library default
  // when they are made.
  static float Evaluate(Ease ease, float t, float overshootOrAmplitude = kDefaultOvershootOrAmplitude,
                        float period = kDefaultPeriod);
  // The ease's name as written in the Ease enum ("OutQuad").
  static const char* Name(Ease ease);
};

}  // namespace engine
