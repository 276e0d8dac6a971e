// The capture figures: failure multipliers and shown rates, the grade table
// over the band edges and the fall-backs, the time digits, the stored ball
// index and the use-order numbering of the automatic-capture lists.
#include <gtest/gtest.h>

#include "pets/capture/CaptureRules.h"

namespace {

using namespace CaptureRules;

TEST(CaptureRulesTest, FailureMultipliersAndRatesNeverAbove100) {
  const double r = 0.05;
  const std::pair<int, float> cases[] = {{0, 1}, {1, 1.05f}, {4, 1.2f}, {5, 1.8f}, {9, 1.8f}};
  for (const auto& [throws, m] : cases) EXPECT_FLOAT_EQ(FailureMultiplier(throws, r), m) << throws;
  EXPECT_FLOAT_EQ(CaptureRate(0.5f, 4000, 1), 20);
  EXPECT_FLOAT_EQ(CaptureRate(2, 9000, 1.8f), 100);
}

TEST(CaptureRulesTest, GradesTryTheBetterBandsFirstAndFallBackWithTheSameRoll) {
  // T1..T4 = 5000, 4000, 3000, 2000 (rows 1..4, second value).
  const auto t = Thresholds({{0, 0}, {2, 5000}, {3, 4000}, {4, 3000, 500}, {5, 2000, 800}});
  ASSERT_EQ(t, (std::array<int32_t, 4>{5000, 4000, 3000, 2000}));
  struct Case {
    float d;
    int roll, grade;
  };
  const Case cases[] = {
      {121, 0, 1},      {120, 5000, 2}, {120, 5001, 1}, {100, 0, 2},    {90, 0, 3},       {90, 4000, 3},
      {90, 4001, 1},    {15, 3000, 4},  {15, 3001, 3},  {15, 4001, 1},  {4, 2000, 5},     {4, 2001, 4},
      {4, 3001, 3},     {0, 4001, 1},   {0, 9999, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(Grade(c.d, c.roll, t), c.grade) << c.d << " " << c.roll;
  // The outer band never falls back to grade 3.
  const auto low = Thresholds({{0, 0}, {0, -1}, {0, 9999}, {0, -1}, {0, -1}});
  EXPECT_EQ(Grade(100, 10, low), 1);
  // Missing rows are never met; a roll of 0 meets any threshold of 0 or more.
  EXPECT_EQ(Grade(0, 0, Thresholds({})), 1);
  EXPECT_EQ(Grade(110, 0, Thresholds({{0, 0}, {0, 0}})), 2);
  EXPECT_FALSE(HasTip(1, false));
  EXPECT_TRUE(HasTip(1, true));
  EXPECT_FALSE(HasTip(6, true));
  EXPECT_FALSE(HasTip(0, true));
}

TEST(CaptureRulesTest, TheTimeHidesEachZeroUpperPlaceWithin0To999) {
  const std::pair<int64_t, std::array<int, 3>> cases[] = {
      {65, {-1, 6, 5}}, {7, {-1, -1, 7}},  {105, {1, -1, 5}},  {100, {1, -1, 0}},
      {0, {-1, -1, 0}}, {-4, {-1, -1, 0}}, {1000, {9, 9, 9}}, {999, {9, 9, 9}},
  };
  for (const auto& [t, digits] : cases) EXPECT_EQ(TimeDigits(t), digits) << t;
}

TEST(CaptureRulesTest, StoredBallIndexReadsBackWithin0To2) {
  for (const auto& [stored, index] : {std::pair{0, 0}, {2, 2}, {3, 0}, {-1, 0}, {99, 0}}) EXPECT_EQ(ClampBallIndex(stored), index);
}

TEST(CaptureRulesTest, BallListsNumberTheirBallsInChoosingOrderAndKeepOneUsed) {
  std::array<int32_t, 3> list{1, 2, 3};
  const std::array<int32_t, 3> none{};
  EXPECT_TRUE(ToggleBall(list, none, 1));  // release super
  EXPECT_EQ(list, (std::array<int32_t, 3>{1, 0, 2}));
  EXPECT_TRUE(ToggleBall(list, none, 1));  // choose it again: last
  EXPECT_EQ(list, (std::array<int32_t, 3>{1, 3, 2}));
  std::array<int32_t, 3> single{1, 0, 0};
  EXPECT_FALSE(ToggleBall(single, none, 0));  // the last ball over both lists stays
  EXPECT_EQ(single, (std::array<int32_t, 3>{1, 0, 0}));
  const std::array<int32_t, 3> high{0, 1, 0};
  EXPECT_TRUE(ToggleBall(single, high, 0));  // once the other list uses one, it can go
  EXPECT_EQ(single, (std::array<int32_t, 3>{0, 0, 0}));
  EXPECT_EQ(UsedBalls(list, high), 4);
}

}  // namespace
