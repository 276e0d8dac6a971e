/*
 * Checks the properties of Random's draws (repeatability, ranges, the default seed) without fixing
 * any drawn number, and the name table of LayerMask. The default seed and the layer names are
 * shared by the whole process, so the tests that change them put them back.
 */
#include "engine/system/Random.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "engine/system/LayerMask.h"

namespace {

TEST(RandomTest, SameSeedSameSequenceAndTheSignIsIgnored) {
  engine::Random a(12345), b(12345), c(-12345), d(54321);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    int32_t x = a.Next();
    EXPECT_EQ(x, b.Next());
    EXPECT_EQ(x, c.Next());
    // One differing draw in a hundred is enough, since two seeds may agree on single draws.
    differs |= x != d.Next();
  }
  EXPECT_TRUE(differs);
  engine::Random extreme(INT32_MIN);  // the seed whose magnitude does not fit
  EXPECT_GE(extreme.Next(), 0);
}

TEST(RandomTest, DrawsStayInTheirRanges) {
  engine::Random r(7);
  std::set<int32_t> seen;
  for (int i = 0; i < 10000; ++i) {
    int32_t v = r.Next(3, 8);
    ASSERT_GE(v, 3);
    ASSERT_LT(v, 8);
    seen.insert(v);
    int32_t w = r.Next(10);
    ASSERT_GE(w, 0);
    ASSERT_LT(w, 10);
    double dd = r.NextDouble();
    ASSERT_GE(dd, 0.0);
    ASSERT_LT(dd, 1.0);
    // This range spans 2^32 - 1 values, more than an int32_t can hold, so the width must be
    // computed in a wider type.
    int32_t wide = r.Next(INT32_MIN, INT32_MAX);
    ASSERT_LT(wide, INT32_MAX);
    ASSERT_GE(r.Next(), 0);
  }
  // All of 3 to 7 must have turned up; the upper bound 8 is exclusive.
  EXPECT_EQ(seen.size(), 5u);
  // An empty range returns its lower bound, and only a reversed one throws.
  EXPECT_EQ(r.Next(5, 5), 5);
  EXPECT_EQ(r.Next(0), 0);
  EXPECT_THROW(r.Next(-1), std::out_of_range);
  EXPECT_THROW(r.Next(2, 1), std::out_of_range);
}

// A fixed default seed (a stepped run): every unseeded generator then draws
// the seeded sequence; without it they go back to the time.
TEST(RandomTest, AFixedDefaultSeedMakesUnseededGeneratorsRepeatTheirDraws) {
  engine::Random::FixDefaultSeed(7);
  engine::Random first, second, seeded(7);
  // The fixed seed is lifted before any draw: a generator takes its seed when it is constructed,
  // so the ones above keep theirs.
  engine::Random::FixDefaultSeed(std::nullopt);
  for (int i = 0; i < 5; ++i) {
    const int32_t expected = seeded.Next();
    EXPECT_EQ(first.Next(), expected);
    EXPECT_EQ(second.Next(), expected);
  }
  // Back on the time: one generator made now differs from seed 7's (its
  // first draws coinciding would be a 1 in 2^60 chance).
  engine::Random timed, again(7);
  bool differs = false;
  for (int i = 0; i < 2; ++i) differs = differs || timed.Next() != again.Next();
  EXPECT_TRUE(differs);
}

TEST(LayerMaskTest, NamesAreLookedUpInTheSettableTable) {
  engine::LayerMask::ResetLayerNames();
  EXPECT_EQ(engine::LayerMask::NameToLayer("Default"), 0);
  EXPECT_EQ(engine::LayerMask::NameToLayer("Ignore Raycast"), 2);
  EXPECT_EQ(engine::LayerMask::NameToLayer("Ground"), -1);
  EXPECT_EQ(engine::LayerMask::NameToLayer(""), -1);
  engine::LayerMask::SetLayerName(8, "Ground");
  engine::LayerMask::SetLayerName(31, "Top");
  EXPECT_EQ(engine::LayerMask::NameToLayer("Ground"), 8);
  EXPECT_EQ(engine::LayerMask::LayerToName(8), "Ground");
  EXPECT_EQ(engine::LayerMask::LayerToName(40), "");
  // The bits are 0, 8 and 31. The unknown name adds no bit, and bit 31 makes the signed mask
  // negative.
  EXPECT_EQ(engine::LayerMask::GetMask({"Default", "Ground", "Missing", "Top"}),
            static_cast<int32_t>(1u | (1u << 8) | (1u << 31)));
  EXPECT_THROW(engine::LayerMask::SetLayerName(32, "x"), std::out_of_range);
  engine::LayerMask::ResetLayerNames();
  EXPECT_EQ(engine::LayerMask::NameToLayer("Ground"), -1);
}

}  // namespace
