#pragma once
// The capture course's figures, as pure functions: the failure multiplier
// and the shown capture rate of a ball, the hit grade of a throw from the
// aim's distance to the target and one roll, the digits of the time left,
// the stored ball choice read back, and the use-order numbering of the
// automatic-capture ball lists.
//
// The grade is decided here, on the client, and sent to the server as the
// throw's action type; the server has to bound what it grants for it.
//
// Threads: any (no state).

#include <array>
#include <cstdint>
#include <vector>

namespace CaptureRules {

// Grades (sent as the throw's action type).
inline constexpr int kMiss = 1;
inline constexpr int kPerfect = 5;
// The band edges of the aim's distance to the target, in interface units.
inline constexpr float kOuterEdge = 120, kMiddleEdge = 90, kNearEdge = 15, kCentreEdge = 4;
// Rolls are whole numbers 0 <= roll < kRollRange.
inline constexpr int kRollRange = 10000;

// The rate multiplier after `throwsMade` throws with one ball kind: 1 before
// the first, 1 + addRate x n up to four, 1.8 beyond.
float FailureMultiplier(int throwsMade, double addRate);
// The shown rate in percent: min(quality rate x ball rate x multiplier,
// 10000) / 100 (the ball rate is in ten-thousandths).
float CaptureRate(float qualityRate, int32_t ballRate, float multiplier);

// The roll thresholds T1..T4 (grades 2..5): the second value of rows 1 to 4
// of the capture score rows; a missing row or value reads as -1 (never met).
std::array<int32_t, 4> Thresholds(const std::vector<std::vector<int32_t>>& scoreRows);
// The grade 1..5 of a throw at `distance` with `roll`: a closer throw tries
// the better grades first and falls back to the lower ones with the same
// roll; the outer band never falls back to grade 3.
int Grade(float distance, int roll, const std::array<int32_t, 4>& thresholds);
// Whether a grade has a hit tip (2..5 for the thrower, 1..5 for a watcher).
inline bool HasTip(int grade, bool watcher) { return grade >= (watcher ? 1 : 2) && grade <= kPerfect; }

// The three digit places (hundreds, tens, units) of the time left, clamped
// to 0..999 seconds; -1 for a hidden place. The hundreds and the tens place
// each hide when they are 0, the units place always shows: 105 -> 1 - 5,
// 65 -> - 6 5, 7 -> - - 7.
std::array<int, 3> TimeDigits(int64_t seconds);

// A stored ball index read back: 0..2, anything else 0.
int ClampBallIndex(int stored);

// One click on ball `index` of a use-order list (0 unused, else 1, 2, 3 in
// the order chosen). A used ball is released (the numbers above it move
// down by one) unless fewer than 2 balls are used over this list and
// `other` together; an unused one gets the list's highest number + 1.
// False when the release was refused.
bool ToggleBall(std::array<int32_t, 3>& list, const std::array<int32_t, 3>& other, int index);
// The number of used balls over both lists.
int UsedBalls(const std::array<int32_t, 3>& a, const std::array<int32_t, 3>& b);

}  // namespace CaptureRules
