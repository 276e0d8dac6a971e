#pragma once
// A date and time with .NET DateTime semantics: 100-nanosecond ticks since
// 0001-01-01 00:00:00 in the proleptic Gregorian calendar, plus a kind
// (local, UTC or unspecified). Comparisons and differences look at the ticks
// only, never at the kind, as in .NET.
//
// Local time is the client's time zone (engine::TimeZoneSetting through
// engine::LocalTime), so tests choose the zone. ToLocalTime reads an
// unspecified value as UTC; ToUniversalTime reads it as local, as .NET does.
//
// "Now" comes from one settable wall clock (SetClock), so that tests fix
// the date; by default it is the system clock.
//
// Texts use the invariant culture: ToString() is "MM/dd/yyyy HH:mm:ss";
// ToString(format) takes .NET's custom patterns ("yyyy-MM-dd HH:mm:ss",
// "HH:mm", "M/d ddd", "ss.fff", "K", "zzz", quoted literals) and the
// one-letter standard formats d D f F g G M o r s t T u Y.

#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/system/FormatException.h"
#include "engine/system/TimeSpan.h"

namespace engine {

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

enum class DayOfWeek { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

class DateTime {
 public:
  static constexpr int64_t MinTicks = 0;
  static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
  static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;

  constexpr DateTime() = default;
  // Throws std::out_of_range beyond MaxTicks or below 0.
  explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
  // Throws std::out_of_range for a date or time that does not exist.
  DateTime(int32_t year, int32_t month, int32_t day);
  DateTime(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second,
           DateTimeKind kind = DateTimeKind::Unspecified);
  DateTime(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second,
           int32_t millisecond, DateTimeKind kind = DateTimeKind::Unspecified);

  static DateTime MinValue() { return DateTime(); }
  static DateTime MaxValue() { return DateTime(MaxTicks); }
  // 1970-01-01 00:00:00 UTC.
  static DateTime UnixEpoch() { return DateTime(UnixEpochTicks, DateTimeKind::Utc); }

  static DateTime UtcNow();
  static DateTime Now();    // local
  static DateTime Today();  // local midnight
  // Replaces the wall clock (milliseconds since the Unix epoch); an empty
  // function restores the system clock.
  static void SetClock(std::function<int64_t()> unixMilliseconds);

  // A UTC value `seconds` after the epoch (negative before it).
  static DateTime FromUnixTimeSeconds(int64_t seconds);
  static DateTime FromUnixTimeMilliseconds(int64_t milliseconds);
  // Seconds since the epoch of the UTC instant (local and unspecified values
  // are read as local), truncated toward zero.
  int64_t ToUnixTimeSeconds() const;
  int64_t ToUnixTimeMilliseconds() const;

  static bool IsLeapYear(int32_t year);
  static int32_t DaysInMonth(int32_t year, int32_t month);

  constexpr int64_t Ticks() const { return ticks_; }
  constexpr DateTimeKind Kind() const { return kind_; }
  int32_t Year() const;
  int32_t Month() const;
  int32_t Day() const;
  int32_t Hour() const { return static_cast<int32_t>(ticks_ / TimeSpan::TicksPerHour % 24); }
  int32_t Minute() const { return static_cast<int32_t>(ticks_ / TimeSpan::TicksPerMinute % 60); }
  int32_t Second() const { return static_cast<int32_t>(ticks_ / TimeSpan::TicksPerSecond % 60); }
  int32_t Millisecond() const { return static_cast<int32_t>(ticks_ / TimeSpan::TicksPerMillisecond % 1000); }
  DayOfWeek GetDayOfWeek() const { return static_cast<DayOfWeek>((ticks_ / TimeSpan::TicksPerDay + 1) % 7); }
  int32_t DayOfYear() const;
  DateTime Date() const { return DateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay, kind_); }
  TimeSpan TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::TicksPerDay); }

  static DateTime SpecifyKind(DateTime value, DateTimeKind kind) { return DateTime(value.ticks_, kind); }
  DateTime ToLocalTime() const;
  DateTime ToUniversalTime() const;

  // The Add family keeps the kind and throws std::out_of_range when the
  // result leaves the calendar. Fractions are rounded to whole milliseconds
  // (AddTicks excepted), as in .NET.
  DateTime Add(TimeSpan span) const { return AddTicks(span.Ticks()); }
  DateTime Subtract(TimeSpan span) const;
  DateTime AddTicks(int64_t ticks) const;
  DateTime AddMilliseconds(double value) const;
  DateTime AddSeconds(double value) const;
  DateTime AddMinutes(double value) const;
  DateTime AddHours(double value) const;
  DateTime AddDays(double value) const;
  // The day is clamped to the length of the resulting month (Jan 31 + 1
  // month is Feb 28 or 29).
  DateTime AddMonths(int32_t months) const;
  DateTime AddYears(int32_t years) const;

  std::string ToString() const;
  // Throws engine::FormatException for an unknown standard format.
  std::string ToString(std::string_view format) const;

  // Reads "yyyy-MM-dd", "yyyy-MM-dd HH:mm[:ss[.fffffff]]" (also with '/' or
  // 'T'; one-digit fields allowed), "HH:mm[:ss]" (today's local date) and a
  // trailing "Z" (a UTC time, given back as local time). Throws
  // engine::FormatException otherwise.
  static DateTime Parse(std::string_view text);
  static std::optional<DateTime> TryParse(std::string_view text);

  friend TimeSpan operator-(DateTime a, DateTime b) { return TimeSpan(a.ticks_ - b.ticks_); }
  friend DateTime operator-(DateTime a, TimeSpan b) { return a.Subtract(b); }
  friend DateTime operator+(DateTime a, TimeSpan b) { return a.Add(b); }
  DateTime& operator+=(TimeSpan s) { return *this = Add(s); }
  DateTime& operator-=(TimeSpan s) { return *this = Subtract(s); }
  friend bool operator==(DateTime a, DateTime b) { return a.ticks_ == b.ticks_; }
  friend std::strong_ordering operator<=>(DateTime a, DateTime b) { return a.ticks_ <=> b.ticks_; }

 private:
  DateTime AddScaled(double value, int64_t scale) const;
  // Offset of the client's zone at this value read as local time.
  int32_t LocalOffsetSeconds() const;

  int64_t ticks_ = 0;
  DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace engine
