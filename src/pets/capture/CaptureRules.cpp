/*
 * Stateless arithmetic for a capture throw: the rate, the grade from distance and roll, the
 * countdown digits and the order of chosen balls. Thresholds turns score rows into the four limits
 * that Grade compares a roll with.
 */
#include "pets/capture/CaptureRules.h"

#include <algorithm>

namespace CaptureRules {

float FailureMultiplier(int throwsMade, double addRate) {
  if (throwsMade < 1) return 1;
  if (throwsMade > 4) return 1.8f;
  return static_cast<float>(addRate) * static_cast<float>(throwsMade) + 1;
}

float CaptureRate(float qualityRate, int32_t ballRate, float multiplier) {
  // The product is in ten-thousandths and the result in percent: 0.5 * 8000 * 1.2 = 4800 gives 48,
  // and the cap gives 100.
  return std::min(qualityRate * static_cast<float>(ballRate) * multiplier, 10000.0f) / 100;
}

std::array<int32_t, 4> Thresholds(const std::vector<std::vector<int32_t>>& scoreRows) {
  // Row 0 is skipped; a missing row leaves -1, which no roll of 0 or more meets.
  std::array<int32_t, 4> t{-1, -1, -1, -1};
  for (size_t k = 1; k <= 4; ++k)
    if (k < scoreRows.size() && scoreRows[k].size() > 1) t[k - 1] = scoreRows[k][1];
  return t;
}

int Grade(float distance, int roll, const std::array<int32_t, 4>& t) {
  const auto met = [roll, &t](int grade) { return roll <= t[static_cast<size_t>(grade - 2)]; };
  if (distance > kOuterEdge) return kMiss;
  if (distance > kMiddleEdge) return met(2) ? 2 : kMiss;
  int best = 3;
  if (distance <= kCentreEdge)
    best = 5;
  else if (distance <= kNearEdge)
    best = 4;
  // Falls back one grade at a time but stops at 3: grade 2 belongs to the outer ring alone.
  for (int grade = best; grade >= 3; --grade)
    if (met(grade)) return grade;
  return kMiss;
}

std::array<int, 3> TimeDigits(int64_t seconds) {
  // Kept within 0..999: past the end or above it the digit sprites do not
  // exist. Each of the two upper places hides on its own when it is 0.
  const int t = static_cast<int>(std::clamp<int64_t>(seconds, 0, 999));
  // For example, 105 becomes {1, -1, 5} and 7 becomes {-1, -1, 7}.
  std::array<int, 3> digits{t / 100, t / 10 % 10, t % 10};
  for (size_t i = 0; i < 2; ++i)
    if (digits[i] < 1) digits[i] = -1;
  return digits;
}

int ClampBallIndex(int stored) { return stored >= 0 && stored <= 2 ? stored : 0; }

int UsedBalls(const std::array<int32_t, 3>& a, const std::array<int32_t, 3>& b) {
  int n = 0;
  for (int32_t v : a) n += v != 0;
  for (int32_t v : b) n += v != 0;
  return n;
}

bool ToggleBall(std::array<int32_t, 3>& list, const std::array<int32_t, 3>& other, int index) {
  // Guard: a ball outside the three places would be read out of range.
  if (index < 0 || index > 2) return true;
  int32_t& ball = list[static_cast<size_t>(index)];
  if (ball != 0) {
    if (UsedBalls(list, other) < 2) return false;
    // Closes the gap in the choosing order: taking 2 out of {1, 2, 3} leaves {1, 0, 2}. The ball
    // is zeroed afterwards because the loop compares against its old number.
    for (int32_t& v : list)
      if (v > ball) --v;
    ball = 0;
    return true;
  }
  ball = *std::max_element(list.begin(), list.end()) + 1;
  return true;
}

}  // namespace CaptureRules
