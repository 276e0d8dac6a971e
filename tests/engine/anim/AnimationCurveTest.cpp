// [engine][anim][AnimationCurve] Keys, Hermite segments and wrap modes.
#include <gtest/gtest.h>

#include "engine/anim/AnimationCurve.h"

namespace engine {
namespace {

TEST(AnimationCurveTest, FlatKeysPassThroughTheirValuesAndEaseBetween) {
  AnimationCurve curve({{0, 0}, {0.25f, 0.5f}, {0.5f, 1}, {0.75f, 0.5f}, {1, 0}});
  curve.preWrapMode = curve.postWrapMode = WrapMode::Once;
  struct Case {
    float t, want;
  };
  for (const Case& c : {Case{0, 0}, Case{0.25f, 0.5f}, Case{0.5f, 1}, Case{1, 0}, Case{0.125f, 0.25f},
                        Case{-1, 0}, Case{2, 0}}) {
    SCOPED_TRACE(c.t);
    EXPECT_NEAR(curve.Evaluate(c.t), c.want, 1e-6);
  }
  // Between two flat keys the curve eases: a quarter of the way is below a quarter of the rise.
  EXPECT_LT(curve.Evaluate(0.0625f), 0.125f);
}

TEST(AnimationCurveTest, TangentsWrapModesAndDegenerateCurves) {
  AnimationCurve line({{0, 0, 1, 1}, {1, 1, 1, 1}});
  EXPECT_NEAR(line.Evaluate(0.3f), 0.3f, 1e-6);
  line.postWrapMode = WrapMode::Loop;
  EXPECT_NEAR(line.Evaluate(1.25f), 0.25f, 1e-6);
  line.postWrapMode = WrapMode::PingPong;
  EXPECT_NEAR(line.Evaluate(1.25f), 0.75f, 1e-6);
  EXPECT_EQ(AnimationCurve().Evaluate(3), 0);
  AnimationCurve one;
  EXPECT_EQ(one.AddKey(2, 7), 0);
  EXPECT_EQ(one.AddKey(2, 8), -1);
  EXPECT_EQ(one.Evaluate(-5), 7);
}

}  // namespace
}  // namespace engine
