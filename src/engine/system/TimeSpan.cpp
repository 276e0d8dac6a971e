/*
 * Turns calendar-style components or fractional amounts into a tick count, combines such counts,
 * and prints them. The double factories share one helper, which does the rounding and range test
 * in milliseconds before scaling to ticks. Add, Subtract, Negate and Duration throw
 * std::overflow_error instead of wrapping, since signed overflow is undefined in C++.
 */
#include "engine/system/TimeSpan.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace engine {
namespace {

// Division truncates toward zero, so any whole millisecond count within these two limits can be
// multiplied by 10'000 again without leaving int64_t.
constexpr int64_t kMaxMilliseconds = INT64_MAX / TimeSpan::TicksPerMillisecond;
constexpr int64_t kMinMilliseconds = INT64_MIN / TimeSpan::TicksPerMillisecond;

// value x scale milliseconds, rounded half away from zero to a whole
// millisecond, as .NET's TimeSpan factories do.
TimeSpan Interval(double value, double scale) {
  // NaN has to be caught first: every ordered comparison with it is false, so it would pass the
  // range test below and reach the integer cast.
  if (std::isnan(value)) throw std::invalid_argument("TimeSpan does not accept floating point Not-a-Number values.");
  // The cast below truncates toward zero, so half is added away from zero first: 2.5 ms becomes
  // 3.0 and then 3, -2.5 ms becomes -3.0 and then -3.
  double millis = value * scale + (value >= 0 ? 0.5 : -0.5);
  if (millis > static_cast<double>(kMaxMilliseconds) || millis < static_cast<double>(kMinMilliseconds))
    throw std::overflow_error("TimeSpan overflowed because the duration is too long.");
  return TimeSpan(static_cast<int64_t>(millis) * TimeSpan::TicksPerMillisecond);
}

}  // namespace

TimeSpan::TimeSpan(int32_t hours, int32_t minutes, int32_t seconds) {
  int64_t total = int64_t{hours} * 3600 + int64_t{minutes} * 60 + seconds;
  ticks_ = total * TicksPerSecond;  // at most about 7.7e12 s: always in range
}

TimeSpan::TimeSpan(int32_t days, int32_t hours, int32_t minutes, int32_t seconds, int32_t milliseconds) {
  // The sum is kept in milliseconds because even INT32_MAX days is only about 1.9e17 ms, which
  // fits, while the same span in ticks would not. The test therefore comes before the
  // multiplication. Components may have mixed signs: 1 day and -1 hour give 23 hours.
  int64_t totalMs = (int64_t{days} * 86400 + int64_t{hours} * 3600 + int64_t{minutes} * 60 + seconds) * 1000 +
                    milliseconds;
  if (totalMs > kMaxMilliseconds || totalMs < kMinMilliseconds)
    throw std::out_of_range("TimeSpan overflowed because the duration is too long.");
  ticks_ = totalMs * TicksPerMillisecond;
}

TimeSpan TimeSpan::FromDays(double value) { return Interval(value, 86'400'000.0); }
TimeSpan TimeSpan::FromHours(double value) { return Interval(value, 3'600'000.0); }
TimeSpan TimeSpan::FromMinutes(double value) { return Interval(value, 60'000.0); }
TimeSpan TimeSpan::FromSeconds(double value) { return Interval(value, 1000.0); }
TimeSpan TimeSpan::FromMilliseconds(double value) { return Interval(value, 1.0); }

TimeSpan TimeSpan::Duration() const {
  // INT64_MIN has no positive counterpart in 64 bits, so negating it would overflow.
  if (ticks_ == INT64_MIN) throw std::overflow_error("The duration cannot be returned for TimeSpan.MinValue because the absolute value of TimeSpan.MinValue exceeds the value of TimeSpan.MaxValue.");
  return TimeSpan(ticks_ < 0 ? -ticks_ : ticks_);
}

TimeSpan TimeSpan::Negate() const {
  if (ticks_ == INT64_MIN) throw std::overflow_error("Negating the minimum value of a twos complement number is invalid.");
  return TimeSpan(-ticks_);
}

TimeSpan TimeSpan::Add(TimeSpan other) const {
  int64_t result;
  if (__builtin_add_overflow(ticks_, other.ticks_, &result))
    throw std::overflow_error("TimeSpan overflowed because the duration is too long.");
  return TimeSpan(result);
}

TimeSpan TimeSpan::Subtract(TimeSpan other) const {
  int64_t result;
  if (__builtin_sub_overflow(ticks_, other.ticks_, &result))
    throw std::overflow_error("TimeSpan overflowed because the duration is too long.");
  return TimeSpan(result);
}

std::string TimeSpan::ToString() const {
  // Unsigned subtraction gives 2^63 for INT64_MIN, so MinValue can be printed although Duration
  // throws for it.
  uint64_t magnitude = ticks_ < 0 ? 0 - static_cast<uint64_t>(ticks_) : static_cast<uint64_t>(ticks_);
  uint64_t days = magnitude / TicksPerDay;
  uint64_t rest = magnitude % TicksPerDay;
  char buf[64];
  int n = 0;
  if (ticks_ < 0) buf[n++] = '-';
  // n is the length so far, so each print overwrites the previous terminator. -936'005'000'000
  // ticks gives "-1.02:00:00.5000000"; the longest result has 26 characters.
  if (days) n += std::snprintf(buf + n, sizeof buf - n, "%llu.", static_cast<unsigned long long>(days));
  n += std::snprintf(buf + n, sizeof buf - n, "%02llu:%02llu:%02llu", static_cast<unsigned long long>(rest / TicksPerHour),
                     static_cast<unsigned long long>(rest / TicksPerMinute % 60),
                     static_cast<unsigned long long>(rest / TicksPerSecond % 60));
  if (uint64_t fraction = rest % TicksPerSecond)
    n += std::snprintf(buf + n, sizeof buf - n, ".%07llu", static_cast<unsigned long long>(fraction));
  return std::string(buf, n);
}

}  // namespace engine
