#pragma once
// A pseudo-random generator with System.Random's interface and, for a given
// seed, its sequence (the seeded subtractive generator that .NET keeps for
// compatibility), so that seeded draws match the original's.
//
// Not synchronized: one generator belongs to one thread.

#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace engine {

class Random {
 public:
  // A time-dependent seed, or the one FixDefaultSeed gave.
  Random();
  explicit Random(int32_t seed);

  // Generators made with Random() from now on take `seed` instead of the
  // time (a run on a stepped clock: every run draws the same numbers);
  // nullopt goes back to the time. Any thread.
  static void FixDefaultSeed(std::optional<int32_t> seed);

  // 0 <= result < 2^31 - 1.
  int32_t Next();
  // 0 <= result < maxValue (0 when maxValue is 0); throws
  // std::out_of_range for a negative maxValue.
  int32_t Next(int32_t maxValue);
  // minValue <= result < maxValue (minValue when they are equal); throws
  // std::out_of_range when minValue > maxValue.
  int32_t Next(int32_t minValue, int32_t maxValue);
  // 0.0 <= result < 1.0.
  double NextDouble();
  void NextBytes(std::span<uint8_t> buffer);

 private:
  int32_t InternalSample();
  double Sample();
  double GetSampleForLargeRange();

  std::array<int32_t, 56> seedArray_{};
  int32_t inext_ = 0;
  int32_t inextp_ = 21;
};

}  // namespace engine
