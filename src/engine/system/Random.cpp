/*
 * Produces repeatable pseudo-random numbers with the subtractive generator known from .NET's
 * Random. The seed fills a 55-entry table, InternalSample advances two cursors through it, and the
 * public methods scale or reduce its results. Each draw changes the table, so the sequence depends
 * on the order and number of calls.
 */
#include "engine/system/Random.h"

#include <atomic>
#include <chrono>
#include <stdexcept>

namespace engine {
namespace {

constexpr int32_t kMBig = INT32_MAX;
constexpr int32_t kMSeed = 161803398;

// Two's complement wrap, as the original's unchecked int arithmetic.
int32_t WrapSub(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b)); }

// INT64_MIN: no fixed seed.
std::atomic<int64_t> g_fixed_seed{INT64_MIN};

int32_t TimeSeed() {
  if (const int64_t fixed = g_fixed_seed.load(); fixed != INT64_MIN) return static_cast<int32_t>(fixed);
  auto now = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<int32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

}  // namespace

Random::Random() : Random(TimeSeed()) {}

// The 64-bit store leaves every int32_t usable as a fixed seed, with INT64_MIN free to mean none.
void Random::FixDefaultSeed(std::optional<int32_t> seed) { g_fixed_seed = seed ? *seed : INT64_MIN; }

Random::Random(int32_t seed) {
  // INT32_MIN cannot be negated. Seeds 5 and -5 give the same sequence.
  int32_t subtraction = seed == INT32_MIN ? INT32_MAX : (seed < 0 ? -seed : seed);
  int32_t mj = kMSeed - subtraction;
  seedArray_[55] = mj;
  int32_t mk = 1;
  for (int i = 1; i < 55; ++i) {
    // 21 and 55 share no factor, so i = 1..54 reaches each slot from 1 to 54 once. Slot 0 stays
    // unused.
    int ii = (21 * i) % 55;
    seedArray_[ii] = mk;
    mk = WrapSub(mj, mk);
    if (mk < 0) mk = static_cast<int32_t>(static_cast<uint32_t>(mk) + kMBig);
    mj = seedArray_[ii];
  }
  for (int k = 1; k < 5; ++k) {
    for (int i = 1; i < 56; ++i) {
      seedArray_[i] = WrapSub(seedArray_[i], seedArray_[1 + (i + 30) % 55]);
      if (seedArray_[i] < 0) seedArray_[i] = static_cast<int32_t>(static_cast<uint32_t>(seedArray_[i]) + kMBig);
    }
  }
  inext_ = 0;
  inextp_ = 21;
}

int32_t Random::InternalSample() {
  int32_t next = inext_ + 1 >= 56 ? 1 : inext_ + 1;
  int32_t nextp = inextp_ + 1 >= 56 ? 1 : inextp_ + 1;
  int32_t result = WrapSub(seedArray_[next], seedArray_[nextp]);
  // Keeps the result below kMBig, so that Sample stays below 1.
  if (result == kMBig) --result;
  if (result < 0) result = static_cast<int32_t>(static_cast<uint32_t>(result) + kMBig);
  seedArray_[next] = result;
  inext_ = next;
  inextp_ = nextp;
  return result;
}

double Random::Sample() { return InternalSample() * (1.0 / kMBig); }

// Spends two draws, one for magnitude and one for sign, then shifts the result from -(kMBig -
// 1)..kMBig - 1 to start at zero.
double Random::GetSampleForLargeRange() {
  int32_t result = InternalSample();
  if (InternalSample() % 2 == 0) result = -result;
  double d = result;
  d += kMBig - 1;
  d /= 2.0 * static_cast<uint32_t>(kMBig) - 1;
  return d;
}

int32_t Random::Next() { return InternalSample(); }

int32_t Random::Next(int32_t maxValue) {
  if (maxValue < 0) throw std::out_of_range("'maxValue' must be greater than zero.");
  return static_cast<int32_t>(Sample() * maxValue);
}

int32_t Random::Next(int32_t minValue, int32_t maxValue) {
  if (minValue > maxValue) throw std::out_of_range("'minValue' cannot be greater than maxValue.");
  int64_t range = int64_t{maxValue} - minValue;
  // Equal bounds return minValue but still use up a draw.
  if (range <= INT32_MAX) return static_cast<int32_t>(Sample() * static_cast<double>(range)) + minValue;
  return static_cast<int32_t>(static_cast<int64_t>(GetSampleForLargeRange() * static_cast<double>(range)) + minValue);
}

double Random::NextDouble() { return Sample(); }

void Random::NextBytes(std::span<uint8_t> buffer) {
  for (auto& b : buffer) b = static_cast<uint8_t>(InternalSample() % 256);
}

}  // namespace engine
