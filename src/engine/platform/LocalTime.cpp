/*
 * Holds one zone setting behind a mutex and converts between Unix seconds and calendar fields with
 * integer arithmetic. ToLocal looks up the offset at an instant, adds it and splits the sum as if
 * it were UTC; FromLocal goes the other way by testing candidate offsets. Set and Reset change the
 * stored setting and the TZ variable under the same lock that UtcOffsetSeconds takes, so a lookup
 * sees both from one setting. The mutex is not recursive, so UtcOffsetSeconds must not be called
 * with it held.
 */
#include "engine/platform/LocalTime.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <mutex>
#include <optional>

#include "engine/core/Saturate.h"

namespace engine {
namespace {

struct ZoneState {
  std::mutex mutex;
  std::string name;                  // "" = system zone
  std::optional<int32_t> fixed;      // set for a fixed-offset setting
  bool captured = false;             // original TZ read
  std::optional<std::string> original_tz;
};

ZoneState& State() {
  static ZoneState state;
  return state;
}

// Call with the mutex held and before the first ApplyTz. It saves TZ once, so a second Set does
// not mistake the first one's value for the original. An empty original_tz means the variable was
// unset.
void CaptureOriginal(ZoneState& s) {
  if (s.captured) return;
  s.captured = true;
  if (const char* tz = std::getenv("TZ")) s.original_tz = std::string(tz);
}

void ApplyTz(const std::optional<std::string>& tz) {
  if (tz) {
    setenv("TZ", tz->c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  // localtime_r need not reread TZ by itself, so the change is made known here.
  tzset();
}

// Rounds down where C++ division rounds toward zero: second -1 divided by 86400 gives day -1, not
// day 0.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// A zone name is looked up as a file below the zone database; only plain
// names are accepted so that a setting can never point elsewhere.
bool KnownZone(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.find("..") != std::string_view::npos) return false;
  for (char c : name) {
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '/' || c == '_' || c == '-' || c == '+'))
      return false;
  }
  const char* dir = std::getenv("TZDIR");
  std::string path = std::string(dir && *dir ? dir : "/usr/share/zoneinfo") + "/" + std::string(name);
  std::ifstream in(path, std::ios::binary);
  char magic[4] = {};
  // Compiled zone files begin with these four bytes, so a folder or a text file of an accepted
  // name fails here.
  return in.read(magic, 4) && std::string_view(magic, 4) == "TZif";
}

// There is no overflow check; the callers pass at most two digits.
bool ParseDigits(std::string_view text, int32_t* value) {
  if (text.empty()) return false;
  int32_t v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  *value = v;
  return true;
}

}  // namespace

// Writes the result on success and leaves it alone otherwise. "+0530" gives 5 * 3600 + 30 * 60 =
// 19800, and "UTC+8" gives 28800.
bool TimeZoneSetting::ParseFixedOffset(std::string_view text, int32_t* seconds) {
  if (text == "UTC" || text == "GMT" || text == "Z") {
    *seconds = 0;
    return true;
  }
  if (text.starts_with("UTC") || text.starts_with("GMT")) text.remove_prefix(3);
  if (text.size() < 2 || (text[0] != '+' && text[0] != '-')) return false;
  int sign = text[0] == '-' ? -1 : 1;
  text.remove_prefix(1);
  int32_t hours = 0, minutes = 0;
  if (auto colon = text.find(':'); colon != std::string_view::npos) {
    // One or two hour digits but exactly two minute digits: "+8:00" passes, "+8:0" does not.
    if (colon == 0 || colon > 2 || text.size() - colon - 1 != 2) return false;
    if (!ParseDigits(text.substr(0, colon), &hours) || !ParseDigits(text.substr(colon + 1), &minutes))
      return false;
  } else if (text.size() <= 2) {
    if (!ParseDigits(text, &hours)) return false;
  } else if (text.size() == 4) {
    if (!ParseDigits(text.substr(0, 2), &hours) || !ParseDigits(text.substr(2), &minutes)) return false;
  } else {
    return false;
  }
  if (hours > 14 || minutes > 59) return false;
  *seconds = sign * (hours * 3600 + minutes * 60);
  return true;
}

bool TimeZoneSetting::IsValid(std::string_view zone) {
  int32_t offset = 0;
  return ParseFixedOffset(zone, &offset) || KnownZone(zone);
}

bool TimeZoneSetting::Set(std::string_view zone) {
  auto& s = State();
  int32_t offset = 0;
  bool fixed = ParseFixedOffset(zone, &offset);
  // Refused before the lock is taken or anything is changed, which keeps the current setting.
  if (!fixed && !KnownZone(zone)) return false;
  std::lock_guard lock(s.mutex);
  CaptureOriginal(s);
  s.name = std::string(zone);
  if (fixed) {
    s.fixed = offset;
    // The same offset for the C library, in POSIX form (which counts west
    // of UTC as positive): +08:00 is "UTC-08:00:00".
    int32_t west = -offset;
    // The sign is printed separately, so the parts come from the absolute value: -05:30 is -19800,
    // west is 19800, and the text is "UTC+05:30:00".
    int32_t a = west < 0 ? -west : west;
    char posix[32];
    std::snprintf(posix, sizeof posix, "UTC%c%02d:%02d:%02d", west < 0 ? '-' : '+', a / 3600, a / 60 % 60, a % 60);
    ApplyTz(std::string(posix));
  } else {
    s.fixed.reset();
    ApplyTz(s.name);
  }
  return true;
}

void TimeZoneSetting::Reset() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  // If Set never succeeded, TZ was never touched and there is nothing to restore.
  if (s.captured) ApplyTz(s.original_tz);
  s.name.clear();
  s.fixed.reset();
}

std::string TimeZoneSetting::Name() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  return s.name;
}

// Counts years from March, so that a leap day is the last day of its year, in eras of 400 years or
// 146097 days. For 1970-01-01, y is 1969, era 4, yoe 369 and doy 306, so doe is 135080; 584388 +
// 135080 - 719468 = 0.
int64_t LocalTime::DaysFromCivil(int64_t year, int32_t month, int32_t day) {
  // Months outside 1..12 carry into the year; days are added as they are.
  int64_t m0 = static_cast<int64_t>(month) - 1;
  year += FloorDiv(m0, 12);
  // Month 13 becomes month 1 of the next year, and month 0 becomes month 12 of the year before.
  int64_t m = m0 - FloorDiv(m0, 12) * 12 + 1;
  int64_t y = m <= 2 ? year - 1 : year;
  int64_t era = FloorDiv(y, 400);
  int64_t yoe = y - era * 400;
  // Days before the month, counted from March: 0 for March, 31 for April, 61 for May.
  int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5;
  int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468 + (static_cast<int64_t>(day) - 1);
}

// The inverse of DaysFromCivil, with the same March-based years.
LocalParts LocalTime::CivilFromSeconds(int64_t secs) {
  int64_t days = FloorDiv(secs, 86400);
  int64_t rem = secs - days * 86400;
  int64_t z = days + 719468;
  int64_t era = FloorDiv(z, 146097);
  int64_t doe = z - era * 146097;
  // Takes out the leap days before dividing by 365. On the era's last day, doe 146096, this is
  // (146096 - 100 + 4 - 1) / 365 = 399, where a plain division would give year 400.
  int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  int64_t mp = (5 * doy + 2) / 153;
  int64_t d = doy - (153 * mp + 2) / 5 + 1;
  int64_t m = mp < 10 ? mp + 3 : mp - 9;
  int64_t y = yoe + era * 400 + (m <= 2 ? 1 : 0);
  LocalParts p;
  p.year = static_cast<int32_t>(y);
  p.month = static_cast<int32_t>(m);
  p.day = static_cast<int32_t>(d);
  p.hour = static_cast<int32_t>(rem / 3600);
  p.minute = static_cast<int32_t>(rem / 60 % 60);
  p.second = static_cast<int32_t>(rem % 60);
  int64_t wd = (days + 4) % 7;  // 1970-01-01 was a Thursday
  // The remainder keeps the sign of a day before 1970: day -5 gives -1, which becomes 6, a
  // Saturday.
  p.weekday = static_cast<int32_t>(wd < 0 ? wd + 7 : wd);
  p.yearday = static_cast<int32_t>(days - DaysFromCivil(y, 1, 1) + 1);
  return p;
}

int32_t LocalTime::UtcOffsetSeconds(int64_t unixSeconds) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  if (s.fixed) return *s.fixed;
  time_t t = static_cast<time_t>(unixSeconds);
  std::tm tm{};
  // Fails when the year does not fit in tm; the instant is then treated as UTC.
  if (!localtime_r(&t, &tm)) return 0;
  return static_cast<int32_t>(tm.tm_gmtoff);
}

LocalParts LocalTime::ToLocal(int64_t unixSeconds) {
  return CivilFromSeconds(AddSat(unixSeconds, int64_t{UtcOffsetSeconds(unixSeconds)}));
}

// Berlin's clocks change at 01:00 UTC. In autumn 02:30 fits both offsets, 7200 and 3600, and the
// smaller instant wins. In spring 02:30 fits neither: 3600 gives 01:30 UTC, already on 7200, and
// 7200 gives 00:30 UTC, still on 3600. The result is then 01:30 UTC, shown as 03:30.
int64_t LocalTime::FromLocal(const LocalParts& p) {
  int64_t local = DaysFromCivil(p.year, p.month, p.day) * 86400 + static_cast<int64_t>(p.hour) * 3600 +
                  static_cast<int64_t>(p.minute) * 60 + p.second;
  // The offsets a day before and after bound every offset this local time
  // could be read with (zones change at most once in such a span).
  int32_t before = UtcOffsetSeconds(local - 86400);
  int32_t after = UtcOffsetSeconds(local + 86400);
  int64_t t_before = local - before;
  int64_t t_after = local - after;
  // An offset is right if the zone really uses it at the instant it leads to.
  bool before_ok = UtcOffsetSeconds(t_before) == before;
  bool after_ok = UtcOffsetSeconds(t_after) == after;
  if (before_ok && after_ok) return std::min(t_before, t_after);
  if (before_ok) return t_before;
  if (after_ok) return t_after;
  return t_before;  // in a gap: the offset before the change
}

}  // namespace engine
