/*
 * Converts between tick counts and calendar fields, formats and parses date texts, and shifts
 * values between UTC and the client's zone. DateToTicks and TimeToTicks build ticks from fields,
 * and GetDateParts undoes the date half for the getters, AddMonths and ToString. Arithmetic
 * funnels through AddTicks, which throws outside the calendar, while zone conversions clamp to its
 * ends instead. TryParse relies on the std::out_of_range thrown by these helpers to reject
 * impossible dates. The replaceable clock behind UtcNow is the one mutable state kept here.
 */
#include "engine/system/DateTime.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "engine/platform/LocalTime.h"

namespace engine {
namespace {

constexpr int64_t kTicksPerSecond = TimeSpan::TicksPerSecond;
constexpr int64_t kTicksPerDay = TimeSpan::TicksPerDay;
// Days before each month, so days[m] - days[m - 1] is the length of month m: for February, 59 - 31
// = 28. The thirteenth entry makes this work for December too.
constexpr int32_t kDaysToMonth365[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr int32_t kDaysToMonth366[13] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};
constexpr const char* kMonthNames[12] = {"January", "February", "March",     "April",   "May",      "June",
                                         "July",    "August",   "September", "October", "November", "December"};
constexpr const char* kDayNames[7] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
constexpr const char* kNotADate = "String was not recognized as a valid DateTime.";

// Rounds toward negative infinity, where C++ division truncates toward zero. FloorDiv(-1, 12) is 0
// - 1 = -1; instants before 1970 and negative month counts depend on this.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// A function-local static is built on first use, so the clock can be set or read while other
// statics are still being initialized.
std::function<int64_t()>& Clock() {
  static std::function<int64_t()> clock;
  return clock;
}

// Counts whole days before the date: 365 per past year plus the leap days among them. For
// 1970-01-01, y is 1969 and n is 718685 + 492 - 19 + 4 = 719162 days, which times kTicksPerDay is
// UnixEpochTicks.
int64_t DateToTicks(int32_t year, int32_t month, int32_t day) {
  // The month must be checked before it indexes the table below.
  if (year < 1 || year > 9999 || month < 1 || month > 12)
    throw std::out_of_range("Year, Month, and Day parameters describe an un-representable DateTime.");
  const int32_t* days = DateTime::IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
  if (day < 1 || day > days[month] - days[month - 1])
    throw std::out_of_range("Year, Month, and Day parameters describe an un-representable DateTime.");
  int64_t y = year - 1;
  int64_t n = y * 365 + y / 4 - y / 100 + y / 400 + days[month - 1] + day - 1;
  return n * kTicksPerDay;
}

int64_t TimeToTicks(int32_t hour, int32_t minute, int32_t second) {
  // Hour 24 and second 60 are rejected, so the result stays below one day.
  if (hour < 0 || hour >= 24 || minute < 0 || minute >= 60 || second < 0 || second >= 60)
    throw std::out_of_range("Hour, Minute, and Second parameters describe an un-representable DateTime.");
  return (int64_t{hour} * 3600 + int64_t{minute} * 60 + second) * kTicksPerSecond;
}

struct DateParts {
  int32_t year, month, day, dayOfYear;
};

// Peels off 400-, 100-, 4- and 1-year cycles, leaving in n the zero-based day of the year. Expects
// ticks within the DateTime range.
DateParts GetDateParts(int64_t ticks) {
  int64_t n = ticks / kTicksPerDay;
  int64_t y400 = n / 146097;
  n -= y400 * 146097;
  int64_t y100 = n / 36524;
  // The last day of a 400-year cycle divides to 4 (146096 / 36524) but still belongs to the fourth
  // century. Without the cap it would land in the following year. The same holds for y1 on the
  // last day of a leap year, 1460 / 365.
  if (y100 == 4) y100 = 3;
  n -= y100 * 36524;
  int64_t y4 = n / 1461;
  n -= y4 * 1461;
  int64_t y1 = n / 365;
  if (y1 == 4) y1 = 3;
  n -= y1 * 365;
  DateParts p;
  p.year = static_cast<int32_t>(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1);
  p.dayOfYear = static_cast<int32_t>(n + 1);
  // The fourth year of a 4-year cycle is leap, unless it closes a century that does not close a
  // 400-year cycle. 1900 gives y4 = 24 and y100 = 2, so it is common; 2000 gives y100 = 3, so it
  // is leap.
  bool leap = y1 == 3 && (y4 != 24 || y100 == 3);
  const int32_t* days = leap ? kDaysToMonth366 : kDaysToMonth365;
  // No month exceeds 31 days, so the guess cannot overshoot. March 1 of a common year has n = 59:
  // the guess is 2, days[2] is 59, so m moves to 3 and the day is 59 - 59 + 1 = 1.
  int32_t m = static_cast<int32_t>(n >> 5) + 1;  // n / 32 is at most one month short
  while (n >= days[m]) ++m;
  p.month = m;
  p.day = static_cast<int32_t>(n - days[m - 1] + 1);
  return p;
}

int64_t CheckedTicks(int64_t ticks) {
  if (ticks < DateTime::MinTicks || ticks > DateTime::MaxTicks)
    throw std::out_of_range("The added or subtracted value results in an un-representable DateTime.");
  return ticks;
}

// Zone shifts saturate where arithmetic throws, so values near either end of the calendar can
// still be converted.
int64_t ClampTicks(int64_t ticks) {
  return ticks < DateTime::MinTicks ? DateTime::MinTicks : ticks > DateTime::MaxTicks ? DateTime::MaxTicks : ticks;
}

// The width is a minimum: 7 at width 2 gives "07", while 2024 at width 3 stays "2024".
void AppendPadded(std::string& out, int64_t value, int width) {
  char buf[32];
  int n = std::snprintf(buf, sizeof buf, "%0*lld", width, static_cast<long long>(value));
  out.append(buf, n);
}

// The sign is written apart from the magnitude so that -1800 seconds keeps its minus as "-00:30".
// An offset of 19800 gives "+5", "+05" or "+05:30" for token lengths 1, 2 and 3; leftover seconds
// are dropped.
void AppendOffset(std::string& out, int32_t offsetSeconds, int tokenLen) {
  out.push_back(offsetSeconds < 0 ? '-' : '+');
  int32_t magnitude = offsetSeconds < 0 ? -offsetSeconds : offsetSeconds;
  int32_t hours = magnitude / 3600, minutes = magnitude / 60 % 60;
  if (tokenLen <= 1) {
    AppendPadded(out, hours, 1);
  } else {
    AppendPadded(out, hours, 2);
    if (tokenLen >= 3) {
      out.push_back(':');
      AppendPadded(out, minutes, 2);
    }
  }
}

// The returned pattern runs through the same loop in ToString as a custom one. It lays out the
// value's own fields: 'r' and 'u' write GMT and Z as literal text without converting to UTC.
std::string_view ExpandStandard(char c) {
  switch (c) {
    case 'd': return "MM/dd/yyyy";
    case 'D': return "dddd, dd MMMM yyyy";
    case 'f': return "dddd, dd MMMM yyyy HH:mm";
    case 'F': return "dddd, dd MMMM yyyy HH:mm:ss";
    case 'g': return "MM/dd/yyyy HH:mm";
    case 'G': return "MM/dd/yyyy HH:mm:ss";
    case 'M':
    case 'm': return "MMMM dd";
    case 'o':
    case 'O': return "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK";
    case 'r':
    case 'R': return "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";
    case 's': return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
    case 't': return "HH:mm";
    case 'T': return "HH:mm:ss";
    case 'u': return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
    case 'Y':
    case 'y': return "yyyy MMMM";
    default: throw FormatException("Input string was not in a correct format.");
  }
}

// Reads 1..maxDigits digits.
bool ReadNumber(std::string_view s, size_t& pos, int maxDigits, int32_t& value, int* digits = nullptr) {
  // Leaves pos on the first character not taken, so a surplus digit reaches the caller as an
  // unexpected character. Callers pass at most 7 digits, which fits an int32_t.
  int n = 0;
  value = 0;
  while (pos < s.size() && n < maxDigits && s[pos] >= '0' && s[pos] <= '9') {
    value = value * 10 + (s[pos++] - '0');
    ++n;
  }
  if (digits) *digits = n;
  return n > 0;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

}  // namespace

DateTime::DateTime(int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {
  if (ticks < MinTicks || ticks > MaxTicks)
    throw std::out_of_range("Ticks must be between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks.");
}

DateTime::DateTime(int32_t year, int32_t month, int32_t day) : ticks_(DateToTicks(year, month, day)) {}

// The sum needs no range check: the date is at most the last midnight of year 9999 and the time is
// under one day.
DateTime::DateTime(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second,
                   DateTimeKind kind)
    : ticks_(DateToTicks(year, month, day) + TimeToTicks(hour, minute, second)), kind_(kind) {}

DateTime::DateTime(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second,
                   int32_t millisecond, DateTimeKind kind)
    : DateTime(year, month, day, hour, minute, second, kind) {
  if (millisecond < 0 || millisecond >= 1000) throw std::out_of_range("Valid values are between 0 and 999, inclusive.");
  ticks_ = CheckedTicks(ticks_ + int64_t{millisecond} * TimeSpan::TicksPerMillisecond);
}

void DateTime::SetClock(std::function<int64_t()> unixMilliseconds) { Clock() = std::move(unixMilliseconds); }

DateTime DateTime::UtcNow() {
  // An empty std::function tests false, which selects the system clock below.
  if (const auto& clock = Clock()) return DateTime(UnixEpochTicks + clock() * TimeSpan::TicksPerMillisecond, DateTimeKind::Utc);
  auto since = std::chrono::system_clock::now().time_since_epoch();
  int64_t micros = std::chrono::duration_cast<std::chrono::microseconds>(since).count();
  // One microsecond is 10 ticks.
  return DateTime(UnixEpochTicks + micros * 10, DateTimeKind::Utc);
}

DateTime DateTime::Now() { return UtcNow().ToLocalTime(); }
DateTime DateTime::Today() { return Now().Date(); }

DateTime DateTime::FromUnixTimeSeconds(int64_t seconds) {
  // Checking against these bounds before multiplying keeps the tick product from overflowing.
  constexpr int64_t kMin = -UnixEpochTicks / kTicksPerSecond;
  constexpr int64_t kMax = (MaxTicks - UnixEpochTicks) / kTicksPerSecond;
  if (seconds < kMin || seconds > kMax) throw std::out_of_range("Valid values are between -62135596800 and 253402300799, inclusive.");
  return DateTime(UnixEpochTicks + seconds * kTicksPerSecond, DateTimeKind::Utc);
}

DateTime DateTime::FromUnixTimeMilliseconds(int64_t milliseconds) {
  constexpr int64_t kMin = -UnixEpochTicks / TimeSpan::TicksPerMillisecond;
  constexpr int64_t kMax = (MaxTicks - UnixEpochTicks) / TimeSpan::TicksPerMillisecond;
  if (milliseconds < kMin || milliseconds > kMax) throw std::out_of_range("Valid values are between -62135596800000 and 253402300799999, inclusive.");
  return DateTime(UnixEpochTicks + milliseconds * TimeSpan::TicksPerMillisecond, DateTimeKind::Utc);
}

int64_t DateTime::ToUnixTimeSeconds() const { return (ToUniversalTime().ticks_ - UnixEpochTicks) / kTicksPerSecond; }

// Division truncates toward zero, so an instant half a millisecond before the epoch gives 0, not
// -1.
int64_t DateTime::ToUnixTimeMilliseconds() const {
  return (ToUniversalTime().ticks_ - UnixEpochTicks) / TimeSpan::TicksPerMillisecond;
}

bool DateTime::IsLeapYear(int32_t year) {
  if (year < 1 || year > 9999) throw std::out_of_range("Year must be between 1 and 9999.");
  return (year % 4 == 0) && (year % 100 != 0 || year % 400 == 0);
}

int32_t DateTime::DaysInMonth(int32_t year, int32_t month) {
  if (month < 1 || month > 12) throw std::out_of_range("Month must be between one and twelve.");
  const int32_t* days = IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
  return days[month] - days[month - 1];
}

// Each getter splits the ticks again; code that needs several fields calls GetDateParts once, as
// ToString does.
int32_t DateTime::Year() const { return GetDateParts(ticks_).year; }
int32_t DateTime::Month() const { return GetDateParts(ticks_).month; }
int32_t DateTime::Day() const { return GetDateParts(ticks_).day; }
int32_t DateTime::DayOfYear() const { return GetDateParts(ticks_).dayOfYear; }

// Counts the wall-clock reading as if it were UTC and subtracts the true Unix seconds from
// LocalTime. At two hours ahead of UTC, local 1970-01-01 02:00 gives 7200 - 0 = 7200. The kind is
// ignored, so callers deal with UTC values themselves.
int32_t DateTime::LocalOffsetSeconds() const {
  int64_t localSeconds = FloorDiv(ticks_ - UnixEpochTicks, kTicksPerSecond);
  DateParts d = GetDateParts(ticks_);
  LocalParts parts;
  parts.year = d.year;
  parts.month = d.month;
  parts.day = d.day;
  parts.hour = Hour();
  parts.minute = Minute();
  parts.second = Second();
  return static_cast<int32_t>(localSeconds - LocalTime::FromLocal(parts));
}

DateTime DateTime::ToLocalTime() const {
  if (kind_ == DateTimeKind::Local) return *this;
  // Flooring puts an instant half a second before the epoch into second -1, the second that
  // contains it, rather than 0.
  int64_t unixSeconds = FloorDiv(ticks_ - UnixEpochTicks, kTicksPerSecond);
  int64_t offset = LocalTime::UtcOffsetSeconds(unixSeconds);
  return DateTime(ClampTicks(ticks_ + offset * kTicksPerSecond), DateTimeKind::Local);
}

DateTime DateTime::ToUniversalTime() const {
  if (kind_ == DateTimeKind::Utc) return *this;
  return DateTime(ClampTicks(ticks_ - int64_t{LocalOffsetSeconds()} * kTicksPerSecond), DateTimeKind::Utc);
}

DateTime DateTime::Subtract(TimeSpan span) const {
  // INT64_MIN has no positive counterpart, so negating it would overflow.
  if (span.Ticks() == INT64_MIN) throw std::out_of_range("The added or subtracted value results in an un-representable DateTime.");
  return AddTicks(-span.Ticks());
}

DateTime DateTime::AddTicks(int64_t ticks) const {
  int64_t result;
  // The overflow test has to come before the range check, since CheckedTicks can judge only a sum
  // that fits in 64 bits.
  if (__builtin_add_overflow(ticks_, ticks, &result))
    throw std::out_of_range("The added or subtracted value results in an un-representable DateTime.");
  return DateTime(CheckedTicks(result), kind_);
}

DateTime DateTime::AddScaled(double value, int64_t scale) const {
  // Adding half a unit away from zero and then truncating in the cast rounds to the nearest
  // millisecond: 1.5 becomes 2 and -1.5 becomes -2.
  double millis = value * static_cast<double>(scale) + (value >= 0 ? 0.5 : -0.5);
  constexpr double kLimit = static_cast<double>(MaxTicks / TimeSpan::TicksPerMillisecond);
  // Written as a negated condition so that NaN, which fails every comparison, is rejected too. It
  // must precede the cast, which is undefined for values that do not fit.
  if (!(millis > -kLimit && millis < kLimit)) throw std::out_of_range("Value to add was out of range.");
  return AddTicks(static_cast<int64_t>(millis) * TimeSpan::TicksPerMillisecond);
}

DateTime DateTime::AddMilliseconds(double value) const { return AddScaled(value, 1); }
DateTime DateTime::AddSeconds(double value) const { return AddScaled(value, 1000); }
DateTime DateTime::AddMinutes(double value) const { return AddScaled(value, 60'000); }
DateTime DateTime::AddHours(double value) const { return AddScaled(value, 3'600'000); }
DateTime DateTime::AddDays(double value) const { return AddScaled(value, 86'400'000); }

DateTime DateTime::AddMonths(int32_t months) const {
  if (months < -120000 || months > 120000) throw std::out_of_range("Months value must be between +/-120000.");
  DateParts d = GetDateParts(ticks_);
  // Works on a zero-based month index. January 31, 2024 minus 2 months gives i = -2, floored to
  // year offset -1, so y = 2023 and m = -2 + 12 + 1 = 11; the day is cut from 31 to 30.
  int64_t i = d.month - 1 + int64_t{months};
  int64_t y = d.year + FloorDiv(i, 12);
  int32_t m = static_cast<int32_t>(i - FloorDiv(i, 12) * 12) + 1;
  if (y < 1 || y > 9999) throw std::out_of_range("The added or subtracted value results in an un-representable DateTime.");
  int32_t day = std::min(d.day, DaysInMonth(static_cast<int32_t>(y), m));
  // The remainder carries the time of day over unchanged.
  return DateTime(DateToTicks(static_cast<int32_t>(y), m, day) + ticks_ % kTicksPerDay, kind_);
}

DateTime DateTime::AddYears(int32_t years) const {
  // This bound times 12 is exactly the limit AddMonths accepts. February 29 moves to February 28
  // when the target year is common.
  if (years < -10000 || years > 10000) throw std::out_of_range("Years value must be between +/-10000.");
  return AddMonths(years * 12);
}

std::string DateTime::ToString() const { return ToString("G"); }

std::string DateTime::ToString(std::string_view format) const {
  if (format.empty()) format = "G";
  // A single character is read as a standard format, so "d" is the short date; the day number
  // alone needs "%d".
  if (format.size() == 1) format = ExpandStandard(format[0]);
  const DateParts d = GetDateParts(ticks_);
  const int32_t hour = Hour();
  std::string out;
  out.reserve(format.size() + 16);
  size_t i = 0;
  while (i < format.size()) {
    char ch = format[i];
    // A run of one repeated letter forms a token. Cases that consume a different amount reset
    // tokenLen, which is what advances i at the bottom.
    size_t len = 1;
    while (i + len < format.size() && format[i + len] == ch) ++len;
    int tokenLen = static_cast<int>(len);
    switch (ch) {
      case 'd':
        if (tokenLen <= 2) AppendPadded(out, d.day, tokenLen);
        else if (tokenLen == 3) out.append(kDayNames[static_cast<int>(GetDayOfWeek())], 3);
        else out += kDayNames[static_cast<int>(GetDayOfWeek())];
        break;
      case 'M':
        if (tokenLen <= 2) AppendPadded(out, d.month, tokenLen);
        else if (tokenLen == 3) out.append(kMonthNames[d.month - 1], 3);
        else out += kMonthNames[d.month - 1];
        break;
      case 'y':
        if (tokenLen <= 2) AppendPadded(out, d.year % 100, tokenLen);
        else AppendPadded(out, d.year, tokenLen);
        break;
      case 'h':
        // Hours 0 and 12 both show as 12, and 13 shows as 1.
        AppendPadded(out, hour % 12 == 0 ? 12 : hour % 12, std::min(tokenLen, 2));
        break;
      case 'H':
        AppendPadded(out, hour, std::min(tokenLen, 2));
        break;
      case 'm':
        AppendPadded(out, Minute(), std::min(tokenLen, 2));
        break;
      case 's':
        AppendPadded(out, Second(), std::min(tokenLen, 2));
        break;
      case 'f':
      case 'F': {
        if (tokenLen > 7) throw FormatException("Input string was not in a correct format.");
        int64_t fraction = ticks_ % kTicksPerSecond;
        // Cuts the seven tick digits to the requested count without rounding: 1234567 under "fff"
        // becomes 123.
        for (int k = tokenLen; k < 7; ++k) fraction /= 10;
        if (ch == 'f') {
          AppendPadded(out, fraction, tokenLen);
        } else {
          // 'F' drops trailing zeros: 0500000 under "FFF" goes from 050 to 05 at width 2, keeping
          // the leading zero. When nothing remains, the dot already written is removed as well.
          int width = tokenLen;
          while (width > 0 && fraction % 10 == 0) {
            fraction /= 10;
            --width;
          }
          if (width > 0) AppendPadded(out, fraction, width);
          else if (!out.empty() && out.back() == '.') out.pop_back();
        }
        break;
      }
      case 't':
        if (tokenLen == 1) out.push_back(hour < 12 ? 'A' : 'P');
        else out += hour < 12 ? "AM" : "PM";
        break;
      case 'g':
        out += "A.D.";
        break;
      case 'z':
        AppendOffset(out, kind_ == DateTimeKind::Utc ? 0 : LocalOffsetSeconds(), tokenLen);
        break;
      case 'K':
        // Each K stands alone, and an unspecified kind writes nothing.
        tokenLen = 1;
        if (kind_ == DateTimeKind::Utc) out.push_back('Z');
        else if (kind_ == DateTimeKind::Local) AppendOffset(out, LocalOffsetSeconds(), 3);
        break;
      case '\'':
      case '"': {
        size_t end = i + 1;
        while (end < format.size() && format[end] != ch) {
          if (format[end] == '\\' && end + 1 < format.size()) ++end;
          out.push_back(format[end++]);
        }
        if (end >= format.size()) throw FormatException("Cannot find a matching quote character for the character '" + std::string(1, ch) + "'.");
        // Counts both quotes: 'T' consumes three characters and writes one.
        tokenLen = static_cast<int>(end - i + 1);
        break;
      }
      case '%':
        // "%d": a one-letter custom pattern.
        if (i + 1 < format.size() && format[i + 1] != '%') {
          // Consumes just the percent sign, so the next pass handles the letter as its own token.
          tokenLen = 1;
        } else {
          throw FormatException("Input string was not in a correct format.");
        }
        break;
      case '\\':
        if (i + 1 >= format.size()) throw FormatException("Input string was not in a correct format.");
        out.push_back(format[i + 1]);
        tokenLen = 2;
        break;
      default:
        out.push_back(ch);
        tokenLen = 1;
        break;
    }
    i += tokenLen;
  }
  return out;
}

std::optional<DateTime> DateTime::TryParse(std::string_view text) {
  std::string_view s = Trim(text);
  bool utc = false;
  // The Z comes off first because the rest must be consumed to its last character.
  if (!s.empty() && (s.back() == 'Z' || s.back() == 'z')) {
    utc = true;
    s = Trim(s.substr(0, s.size() - 1));
  }
  size_t pos = 0;
  int32_t a = 0, b = 0, c = 0;
  int digits = 0;
  bool hasDate = false;
  int32_t year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  int64_t fraction = 0;

  // The first number may be a year or an hour; the character after it decides, and its digit count
  // is kept for the hour case.
  if (!ReadNumber(s, pos, 4, a, &digits)) return std::nullopt;
  if (pos < s.size() && (s[pos] == '-' || s[pos] == '/')) {
    char sep = s[pos++];
    // The bounds test must stay ahead of s[pos++]. Both separators must match, so "2024-01/02"
    // fails.
    if (!ReadNumber(s, pos, 2, b) || pos >= s.size() || s[pos++] != sep || !ReadNumber(s, pos, 2, c))
      return std::nullopt;
    hasDate = true;
    year = a;
    month = b;
    day = c;
    if (pos < s.size()) {
      if (s[pos] != ' ' && s[pos] != 'T') return std::nullopt;
      while (pos < s.size() && (s[pos] == ' ' || s[pos] == 'T')) ++pos;
      if (!ReadNumber(s, pos, 2, a)) return std::nullopt;
    } else {
      // The negative value skips the time block, leaving midnight.
      a = -1;  // date only
    }
  } else if (digits > 2) {
    return std::nullopt;
  }
  if (a >= 0) {
    // Time: H:m[:s[.f]]
    hour = a;
    if (pos >= s.size() || s[pos++] != ':' || !ReadNumber(s, pos, 2, minute)) return std::nullopt;
    if (pos < s.size() && s[pos] == ':') {
      ++pos;
      if (!ReadNumber(s, pos, 2, second)) return std::nullopt;
      if (pos < s.size() && s[pos] == '.') {
        ++pos;
        int32_t f = 0;
        int n = 0;
        if (!ReadNumber(s, pos, 7, f, &n)) return std::nullopt;
        fraction = f;
        // Scales to ticks: ".5" reads f = 5 with n = 1, and six multiplications give 5000000, half
        // a second.
        for (; n < 7; ++n) fraction *= 10;
      }
    }
  }
  if (pos != s.size()) return std::nullopt;

  // Field ranges are left to the tick helpers, so month 13 or hour 25 throws here and becomes an
  // empty result.
  try {
    int64_t ticks;
    if (hasDate) {
      ticks = DateToTicks(year, month, day);
    } else {
      // A bare time with Z belongs to the current UTC date, which can differ from the local one.
      ticks = (utc ? UtcNow().Date() : Today()).ticks_;
    }
    ticks += TimeToTicks(hour, minute, second) + fraction;
    if (utc) return DateTime(ticks, DateTimeKind::Utc).ToLocalTime();
    return DateTime(ticks, DateTimeKind::Unspecified);
  } catch (const std::out_of_range&) {
    return std::nullopt;
  }
}

DateTime DateTime::Parse(std::string_view text) {
  if (auto value = TryParse(text)) return *value;
  throw FormatException(kNotADate);
}

}  // namespace engine
