/*
 * Wraps one signed 64-bit tick count, the only state, from which each accessor computes its value
 * on demand. The component accessors use integer division and remainder, the Total accessors one
 * floating-point division. The arithmetic operators go through Add, Subtract and Negate and so
 * share their overflow exceptions, while comparison looks at the ticks alone.
 */
#pragma once
// A signed duration in 100-nanosecond ticks, with .NET TimeSpan semantics:
// the components (Days, Hours 0..23 ...) truncate toward zero and carry the
// sign of the span; the From... factories round to whole milliseconds.

#include <compare>
#include <cstdint>
#include <string>

namespace engine {

class TimeSpan {
 public:
  static constexpr int64_t TicksPerMillisecond = 10'000;
  static constexpr int64_t TicksPerSecond = 10'000'000;
  static constexpr int64_t TicksPerMinute = 600'000'000;
  static constexpr int64_t TicksPerHour = 36'000'000'000;
  static constexpr int64_t TicksPerDay = 864'000'000'000;

  constexpr TimeSpan() = default;
  // A single integer means ticks, not seconds or milliseconds; explicit keeps a bare number from
  // turning into a duration unnoticed.
  constexpr explicit TimeSpan(int64_t ticks) : ticks_(ticks) {}
  TimeSpan(int32_t hours, int32_t minutes, int32_t seconds);
  // The fourth argument shifts the meaning of the first: (1, 2, 3) is 1 h 2 min 3 s, but (1, 2, 3,
  // 4) is 1 day 2 h 3 min 4 s.
  TimeSpan(int32_t days, int32_t hours, int32_t minutes, int32_t seconds, int32_t milliseconds = 0);

  static TimeSpan FromDays(double value);
  static TimeSpan FromHours(double value);
  static TimeSpan FromMinutes(double value);
  static TimeSpan FromSeconds(double value);
  static TimeSpan FromMilliseconds(double value);
  static constexpr TimeSpan FromTicks(int64_t ticks) { return TimeSpan(ticks); }
  static constexpr TimeSpan Zero() { return TimeSpan(0); }
  static constexpr TimeSpan MaxValue() { return TimeSpan(INT64_MAX); }
  static constexpr TimeSpan MinValue() { return TimeSpan(INT64_MIN); }

  constexpr int64_t Ticks() const { return ticks_; }
  // The largest day count is 10'675'199, so the narrowing cast loses nothing. For -90 minutes Days
  // is 0, Hours is -1 and Minutes is -30.
  constexpr int32_t Days() const { return static_cast<int32_t>(ticks_ / TicksPerDay); }
  constexpr int32_t Hours() const { return static_cast<int32_t>(ticks_ / TicksPerHour % 24); }
  constexpr int32_t Minutes() const { return static_cast<int32_t>(ticks_ / TicksPerMinute % 60); }
  constexpr int32_t Seconds() const { return static_cast<int32_t>(ticks_ / TicksPerSecond % 60); }
  constexpr int32_t Milliseconds() const { return static_cast<int32_t>(ticks_ / TicksPerMillisecond % 1000); }
  // The whole span in one unit: -90 minutes has TotalHours -1.5. Tick counts beyond 2^53, about
  // 28.5 years, may be rounded on conversion to double.
  constexpr double TotalDays() const { return static_cast<double>(ticks_) / TicksPerDay; }
  constexpr double TotalHours() const { return static_cast<double>(ticks_) / TicksPerHour; }
  constexpr double TotalMinutes() const { return static_cast<double>(ticks_) / TicksPerMinute; }
  constexpr double TotalSeconds() const { return static_cast<double>(ticks_) / TicksPerSecond; }
  constexpr double TotalMilliseconds() const { return static_cast<double>(ticks_) / TicksPerMillisecond; }

  TimeSpan Duration() const;  // the absolute value; throws for MinValue
  TimeSpan Negate() const;
  TimeSpan Add(TimeSpan other) const;
  TimeSpan Subtract(TimeSpan other) const;

  // "[-][d.]hh:mm:ss[.fffffff]", as TimeSpan.ToString().
  std::string ToString() const;

  friend TimeSpan operator+(TimeSpan a, TimeSpan b) { return a.Add(b); }
  friend TimeSpan operator-(TimeSpan a, TimeSpan b) { return a.Subtract(b); }
  TimeSpan operator-() const { return Negate(); }
  // Add throws before the assignment happens, so an overflow leaves this span unchanged.
  TimeSpan& operator+=(TimeSpan o) { return *this = Add(o); }
  TimeSpan& operator-=(TimeSpan o) { return *this = Subtract(o); }
  friend constexpr auto operator<=>(TimeSpan, TimeSpan) = default;

 private:
  int64_t ticks_ = 0;
};

}  // namespace engine
