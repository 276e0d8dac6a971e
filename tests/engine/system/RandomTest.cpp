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
    int32_t wide = r.Next(INT32_MIN, INT32_MAX);
    ASSERT_LT(wide, INT32_MAX);
    ASSERT_GE(r.Next(), 0);
  }
  EXPECT_EQ(seen.size(), 5u);
  EXPECT_EQ(r.Next(5, 5), 5);
  EXPECT_EQ(r.Next(0), 0);
  EXPECT_THROW(r.Next(-1), std::out_of_range);
  EXPECT_THROW(r.Next(2, 1), std::out_of_range);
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
  EXPECT_EQ(engine::LayerMask::GetMask({"Default", "Ground", "Missing", "Top"}),
            static_cast<int32_t>(1u | (1u << 8) | (1u << 31)));
  EXPECT_THROW(engine::LayerMask::SetLayerName(32, "x"), std::out_of_range);
  engine::LayerMask::ResetLayerNames();
  EXPECT_EQ(engine::LayerMask::NameToLayer("Ground"), -1);
}

}  // namespace
