// Saturating arithmetic at the ends of each range, and casts from doubles
// whose bounds a double cannot hold exactly.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "engine/core/Saturate.h"

namespace engine {
namespace {

constexpr int32_t kMax32 = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin32 = std::numeric_limits<int32_t>::min();
constexpr int64_t kMax64 = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin64 = std::numeric_limits<int64_t>::min();

TEST(SaturateTest, SumsAndDifferencesStopAtTheBoundTheyPass) {
  struct Case {
    int32_t a, b, sum, difference;
  };
  // The last two rows sit on either side of the bound. 0 - kMin32 is 2147483648, one too many, and
  // is clamped; -1 - kMin32 is exactly kMax32 and needs no clamping. Computing a difference as a +
  // (-b) would fail on both, since -kMin32 does not fit in 32 bits.
  const Case cases[] = {
      {1, 2, 3, -1},
      {kMax32, 1, kMax32, kMax32 - 1},
      {kMax32, kMax32, kMax32, 0},
      {kMin32, -1, kMin32, kMin32 + 1},
      {kMin32, 1, kMin32 + 1, kMin32},
      {0, kMin32, kMin32, kMax32},
      {-1, kMin32, kMin32, kMax32},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << ", " << c.b);
    EXPECT_EQ(AddSat(c.a, c.b), c.sum);
    EXPECT_EQ(SubSat(c.a, c.b), c.difference);
  }
  EXPECT_EQ(AddSat(kMax64, kMax64), kMax64);
  EXPECT_EQ(SubSat(kMin64, int64_t{1}), kMin64);
  // Plain unsigned arithmetic would wrap 2 - 5 round to 4294967293.
  EXPECT_EQ(SubSat(uint32_t{2}, uint32_t{5}), 0u);
  EXPECT_EQ(AddSat(std::numeric_limits<uint32_t>::max(), 1u), std::numeric_limits<uint32_t>::max());
}

TEST(SaturateTest, CastsClampToTheTargetsRange) {
  EXPECT_EQ(SaturateCast<int32_t>(int64_t{1} << 40), kMax32);
  EXPECT_EQ(SaturateCast<int32_t>(-(int64_t{1} << 40)), kMin32);
  EXPECT_EQ(SaturateCast<int32_t>(int64_t{-7}), -7);
  // The sign has to be looked at before the types are mixed: converted to unsigned first, -1 would
  // become the largest value and end at the wrong bound.
  EXPECT_EQ(SaturateCast<uint32_t>(-1), 0u);
  EXPECT_EQ(SaturateCast<int32_t>(std::numeric_limits<uint64_t>::max()), kMax32);
  // 2^63 is the first double past the largest int64; the one below it fits.
  EXPECT_EQ(SaturateCast<int64_t>(9223372036854775808.0), kMax64);
  // Doubles just below 2^63 are 1024 apart, so this is 2^63 - 1024 and must come through
  // unchanged.
  EXPECT_EQ(SaturateCast<int64_t>(9223372036854774784.0), int64_t{9223372036854774784});
  // Unlike the upper bound, -2^63 is held exactly by a double, so it is a value in range.
  EXPECT_EQ(SaturateCast<int64_t>(-9223372036854775808.0), kMin64);
  EXPECT_EQ(SaturateCast<int64_t>(-1e300), kMin64);
  EXPECT_EQ(SaturateCast<int64_t>(std::numeric_limits<double>::infinity()), kMax64);
  // NaN compares false with both bounds, so range checks alone would let it through to a cast that
  // is undefined. It answers 0.
  EXPECT_EQ(SaturateCast<int64_t>(std::numeric_limits<double>::quiet_NaN()), 0);
  // Fractions are cut towards zero, not rounded down to -3.
  EXPECT_EQ(SaturateCast<int32_t>(-2.9), -2);
  EXPECT_EQ(SaturateCast<int32_t>(2147483647.5), kMax32);
  EXPECT_EQ(SaturateCast<int32_t>(-2147483648.5), kMin32);
}

}  // namespace
}  // namespace engine
