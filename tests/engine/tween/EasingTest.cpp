// The eases: exact endpoints for every curve, and the shapes that matter.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/Easing.h"

namespace engine {
namespace {

// Written out by hand: an ease that is not listed here is not covered by the endpoint test.
constexpr Ease kAll[] = {
    Ease::Linear,    Ease::InSine,     Ease::OutSine,      Ease::InOutSine,  Ease::InQuad,    Ease::OutQuad,
    Ease::InOutQuad, Ease::InCubic,    Ease::OutCubic,     Ease::InOutCubic, Ease::InQuart,   Ease::OutQuart,
    Ease::InOutQuart, Ease::InQuint,   Ease::OutQuint,     Ease::InOutQuint, Ease::InExpo,    Ease::OutExpo,
    Ease::InOutExpo, Ease::InCirc,     Ease::OutCirc,      Ease::InOutCirc,  Ease::InElastic, Ease::OutElastic,
    Ease::InOutElastic, Ease::InBack,  Ease::OutBack,      Ease::InOutBack,  Ease::InBounce,  Ease::OutBounce,
    Ease::InOutBounce, Ease::Flash,    Ease::InFlash,      Ease::OutFlash,   Ease::InOutFlash, Ease::Unset,
};

TEST(EasingTest, EveryEaseStartsAtZeroAndEndsAtOneAndIsContinuousNearTheEnds) {
  for (Ease ease : kAll) {
    SCOPED_TRACE(Easing::Name(ease));
    // Exact comparison on purpose: a finished tween has to land on its end value, not close to it.
    EXPECT_EQ(Easing::Evaluate(ease, 0), 0.0f);
    EXPECT_EQ(Easing::Evaluate(ease, 1), 1.0f);
    // Times outside 0 to 1 clamp to the nearer end.
    EXPECT_EQ(Easing::Evaluate(ease, -0.5f), 0.0f);
    EXPECT_EQ(Easing::Evaluate(ease, 1.5f), 1.0f);
    // Catches a jump between an exact endpoint and the curve beside it. The tolerance leaves room
    // for steep starts: the standard OutCirc, sqrt(1 - (1 - t)^2), is already about 0.0014 at this
    // t.
    EXPECT_NEAR(Easing::Evaluate(ease, 1e-6f), 0.0f, 0.01f);
    EXPECT_NEAR(Easing::Evaluate(ease, 1 - 1e-6f), 1.0f, 0.01f);
  }
}

TEST(EasingTest, CurvesHaveTheirShapes) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  // Values follow from the formulas: OutQuint at 0.5 is 1 - 0.5^5, OutSine at 1/3 is sin(30
  // degrees), and OutBounce first touches 1 at 1 / 2.75. Unset has to give the same 0.75 as
  // OutQuad.
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},     {Ease::InQuad, 0.5f, 0.25f},     {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::Unset, 0.5f, 0.75f},     {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InOutQuad, 0.75f, 0.875f},
      {Ease::InCubic, 0.5f, 0.125f},  {Ease::OutQuint, 0.5f, 1 - 1.0f / 32}, {Ease::InOutSine, 0.5f, 0.5f},
      {Ease::OutSine, 1.0f / 3, 0.5f}, {Ease::OutBounce, 1 / 2.75f, 1.0f},   {Ease::InOutBounce, 0.5f, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Easing::Name(c.ease));
    EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 1e-5f);
  }
}

TEST(EasingTest, BackAndElasticOvershootAndFlashGoesBackAndForth) {
  float back_max = 0, elastic_max = 0;
  // Samples 0.01 to 0.99 and leaves out the ends, which are exactly 0 and 1.
  for (int i = 1; i < 100; ++i) {
    back_max = std::fmax(back_max, Easing::Evaluate(Ease::OutBack, i / 100.0f));
    elastic_max = std::fmax(elastic_max, Easing::Evaluate(Ease::OutElastic, i / 100.0f));
  }
  EXPECT_NEAR(back_max, 1.1f, 0.01f);  // the classic 10% overshoot
  EXPECT_GT(elastic_max, 1.0f);
  EXPECT_LT(Easing::Evaluate(Ease::InBack, 0.2f), 0.0f);
  // The third argument is the overshoot. With the usual back formula, 3 gives 1.25 at half time,
  // against about 1.09 for the default.
  EXPECT_GT(Easing::Evaluate(Ease::OutBack, 0.5f, 3.0f), Easing::Evaluate(Ease::OutBack, 0.5f));

  // Three flashes: up, down, up.
  EXPECT_NEAR(Easing::Evaluate(Ease::Flash, 1.0f / 3, 3), 1.0f, 1e-5f);
  // Each flash takes a third of the time, so 0.5 is the middle of the second one, halfway down.
  EXPECT_NEAR(Easing::Evaluate(Ease::Flash, 0.5f, 3), 0.5f, 1e-5f);
  EXPECT_NEAR(Easing::Evaluate(Ease::Flash, 2.0f / 3, 3), 0.0f, 1e-5f);
  // 1/6 is the middle of the first rise, where plain Flash would be at 0.5; the "in" form has to
  // lag behind it.
  EXPECT_LT(Easing::Evaluate(Ease::InFlash, 1.0f / 6, 3), 0.5f);
}

}  // namespace
}  // namespace engine
