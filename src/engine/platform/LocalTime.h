#pragma once
// Local civil time in the client's time zone.
//
// The client's time zone is one process-wide setting (TimeZoneSetting) so
// that daily resets, week windows and countdowns can be tested in any zone.
// Until something sets it, the system's zone is used. A setting is either
//   - a fixed offset: "UTC", "GMT", "Z", "+08:00", "-05:30", "+0800", "+8",
//     "UTC+08:00" (no daylight saving; the sign as in ISO 8601, east of UTC
//     positive, unlike POSIX TZ strings), or
//   - an IANA zone name ("Asia/Shanghai", "Europe/Berlin"), read from the
//     system's zone database (TZDIR or /usr/share/zoneinfo).
// The setting is also given to the C library (the process's TZ variable),
// so localtime() elsewhere in the process agrees with it.
//
// LocalTime converts between Unix seconds and broken-down local time in the
// current setting. All functions are safe to call from any thread (one lock
// guards the C library's zone state); changing the setting is meant for
// start-up and tests.

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

struct LocalParts {
  int32_t year = 1970;
  int32_t month = 1;    // 1..12
  int32_t day = 1;      // 1..31
  int32_t hour = 0;     // 0..23
  int32_t minute = 0;   // 0..59
  int32_t second = 0;   // 0..59
  int32_t weekday = 4;  // 0 = Sunday .. 6 = Saturday (output only)
  int32_t yearday = 1;  // 1..366, 1 January is 1 (output only)
  friend bool operator==(const LocalParts&, const LocalParts&) = default;
};

class TimeZoneSetting {
 public:
  // Sets the client's zone. Returns false (and keeps the current setting)
  // when `zone` is neither a fixed offset nor a zone the database knows.
  static bool Set(std::string_view zone);
  // Whether Set would accept `zone`; changes nothing.
  static bool IsValid(std::string_view zone);
  // Back to the system's zone (the TZ variable as the process started).
  static void Reset();
  // The setting as given to Set, or "" while the system's zone is used.
  static std::string Name();
  // True for a fixed offset; `seconds` receives it (east of UTC positive).
  static bool ParseFixedOffset(std::string_view text, int32_t* seconds);
};

class LocalTime {
 public:
  static LocalParts ToLocal(int64_t unixSeconds);
  // The instant of a local time. Fields out of range are normalised as
  // mktime does (month 13 is January of the next year, day 0 the last day
  // of the previous month, minute -1 the last minute of the previous hour);
  // weekday and yearday are ignored. A local time that occurs twice (clocks
  // turned back) gives the earlier instant; one that does not occur (clocks
  // turned forward) is read with the offset before the change, so 02:30 in
  // a one-hour gap at 02:00 gives the instant shown as 03:30.
  static int64_t FromLocal(const LocalParts& parts);
  // Seconds east of UTC at that instant (28800 for UTC+8).
  static int32_t UtcOffsetSeconds(int64_t unixSeconds);

  // Calendar helpers in the proleptic Gregorian calendar, zone-free.
  static int64_t DaysFromCivil(int64_t year, int32_t month, int32_t day);
  static LocalParts CivilFromSeconds(int64_t secondsSinceEpoch);
};

}  // namespace engine
