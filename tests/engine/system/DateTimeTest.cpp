/*
 * Checks calendar arithmetic, zone conversion, formatting and parsing of DateTime, and the
 * component and rounding rules of TimeSpan. The DateTime tests share a fixture that puts the
 * client zone at UTC+8, so expected local times do not depend on the machine, and tests that need
 * the current time install their own clock. Zone and clock are process-wide: SetUp sets the zone
 * again for each test and TearDown clears the clock. Many checks run over tables of rows and print
 * the row's input on failure.
 */
#include "engine/system/DateTime.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/platform/LocalTime.h"
#include "engine/core/StaticReset.h"
#include "engine/statics/EngineStatics.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::DayOfWeek;
using engine::TimeSpan;

class DateTimeTest : public testing::Test {
 protected:
  // The zone is set per test because one test switches to Berlin. The ASSERT ends a test whose
  // zone was not accepted, as its local times would then fail for an unrelated reason.
  void SetUp() override {
    engine::RegisterEngineStatics();
    ASSERT_TRUE(engine::TimeZoneSetting::Set("+08:00"));
  }
  // The empty function takes away a test's fixed clock, so the next test does not inherit it.
  void TearDown() override {
    engine::ResetStatics();
    DateTime::SetClock({});
  }
};

TEST_F(DateTimeTest, CalendarFieldsRoundTripOverTheWholeRange) {
  // Every 37th day from 0001-01-01 to 9999-12-31 rebuilds from its fields.
  for (int64_t day = 0; day * TimeSpan::TicksPerDay <= DateTime::MaxTicks; day += 37) {
    // The extra 12345678 ticks are 1.2345678 s at 10,000,000 ticks per second. They give each date
    // a time of day that Date() has to drop, and are too few to reach the next day or pass
    // MaxTicks.
    DateTime d(day * TimeSpan::TicksPerDay + 12345678);
    DateTime rebuilt(d.Year(), d.Month(), d.Day());
    ASSERT_EQ(rebuilt.Ticks(), d.Date().Ticks()) << d.ToString("yyyy-MM-dd");
    // The difference is 0 days on 1 January, while DayOfYear counts from 1.
    ASSERT_EQ(d.DayOfYear(), (d.Date() - DateTime(d.Year(), 1, 1)).Days() + 1);
  }
  EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), DateTime::UnixEpochTicks);
  // A millisecond is 10,000 ticks, so the last one in the range begins 9,999 ticks before
  // MaxTicks.
  EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59, 999).Ticks(), DateTime::MaxTicks - 9999);
}

TEST_F(DateTimeTest, WeekdaysLeapYearsAndInvalidDates) {
  struct Row {
    int y, m, d;
    DayOfWeek dow;
    int dayOfYear;
  };
  // The day numbers show where the leap day counts: 29 February 2000 is 31 + 29 = 60, 1 March 2024
  // is 61, and 31 December is 366 in 2024 but 365 in 2023.
  for (const Row& r : {Row{1, 1, 1, DayOfWeek::Monday, 1}, Row{1970, 1, 1, DayOfWeek::Thursday, 1},
                       Row{2000, 2, 29, DayOfWeek::Tuesday, 60}, Row{2024, 12, 31, DayOfWeek::Tuesday, 366},
                       Row{2023, 12, 31, DayOfWeek::Sunday, 365}, Row{2024, 3, 1, DayOfWeek::Friday, 61}}) {
    DateTime d(r.y, r.m, r.d);
    EXPECT_EQ(d.GetDayOfWeek(), r.dow) << r.y << "-" << r.m << "-" << r.d;
    EXPECT_EQ(d.DayOfYear(), r.dayOfYear) << r.y << "-" << r.m << "-" << r.d;
  }
  EXPECT_THROW(DateTime(2001, 2, 29), std::out_of_range);
  // 1900 divides by 100 but not by 400, so it is not a leap year, unlike 2000 in the table above.
  EXPECT_THROW(DateTime(1900, 2, 29), std::out_of_range);
  EXPECT_THROW(DateTime(2024, 4, 31), std::out_of_range);
  EXPECT_THROW(DateTime(0, 1, 1), std::out_of_range);
  // Hour 24 is refused, not carried into the next day.
  EXPECT_THROW(DateTime(2024, 1, 1, 24, 0, 0), std::out_of_range);
  EXPECT_THROW(DateTime(-1), std::out_of_range);
  EXPECT_EQ(DateTime::DaysInMonth(2024, 2), 29);
  EXPECT_EQ(DateTime::DaysInMonth(2100, 2), 28);
}

TEST_F(DateTimeTest, AddRoundsToMillisecondsAndClampsMonthEnds) {
  DateTime t(2024, 1, 31, 23, 59, 59, DateTimeKind::Local);
  // 0.4 ms rounds to nothing and leaves the value equal; the 0.5 ms of the next check rounds up to
  // a whole millisecond.
  EXPECT_EQ(t.AddSeconds(0.0004), t);
  EXPECT_EQ(t.AddSeconds(0.0005).Millisecond(), 1);
  EXPECT_EQ(t.AddSeconds(1.5).ToString("yyyy-MM-dd HH:mm:ss.fff"), "2024-02-01 00:00:00.500");
  EXPECT_EQ(t.AddDays(-31).ToString("yyyy-MM-dd"), "2023-12-31");
  EXPECT_EQ(t.AddHours(1).Kind(), DateTimeKind::Local);
  // February 2024 has no 31st, so the day clamps to 29 and the time of day stays. Going back two
  // months clamps to 30 November in the same way.
  EXPECT_EQ(t.AddMonths(1).ToString("yyyy-MM-dd HH:mm:ss"), "2024-02-29 23:59:59");
  EXPECT_EQ(t.AddMonths(-2).ToString("yyyy-MM-dd"), "2023-11-30");
  EXPECT_EQ(DateTime(2024, 2, 29).AddYears(1).ToString("yyyy-MM-dd"), "2025-02-28");
  EXPECT_EQ(t.Date().ToString("HH:mm:ss"), "00:00:00");
  EXPECT_EQ(t.TimeOfDay(), TimeSpan(23, 59, 59));
  // Leaving the range at either end throws; the result neither wraps nor sticks at the limit.
  EXPECT_THROW(DateTime::MaxValue().AddTicks(1), std::out_of_range);
  EXPECT_THROW(DateTime::MinValue().AddSeconds(-1), std::out_of_range);
  EXPECT_EQ((DateTime(2024, 3, 1) - DateTime(2024, 2, 1)).Days(), 29);
}

TEST_F(DateTimeTest, ComparisonIgnoresKind) {
  DateTime utc(2024, 1, 1, 0, 0, 0, DateTimeKind::Utc);
  DateTime local(2024, 1, 1, 0, 0, 0, DateTimeKind::Local);
  // Only the ticks are compared. These two values name moments eight hours apart in the fixture's
  // zone and are still equal.
  EXPECT_EQ(utc, local);
  EXPECT_LT(utc, utc.AddTicks(1));
}

TEST_F(DateTimeTest, UnixConversionsTruncateTowardZero) {
  EXPECT_EQ(DateTime::FromUnixTimeSeconds(0), DateTime::UnixEpoch());
  EXPECT_EQ(DateTime::FromUnixTimeSeconds(0).Kind(), DateTimeKind::Utc);
  EXPECT_EQ(DateTime::FromUnixTimeSeconds(1700000000).ToString("yyyy-MM-dd HH:mm:ss"), "2023-11-14 22:13:20");
  EXPECT_EQ(DateTime(1970, 1, 1, 0, 0, 0, 900, DateTimeKind::Utc).ToUnixTimeSeconds(), 0);
  // This is half a second before the epoch: -0.5 s truncates to 0, where rounding down would give
  // -1.
  EXPECT_EQ(DateTime(1969, 12, 31, 23, 59, 59, 500, DateTimeKind::Utc).ToUnixTimeSeconds(), 0);
  EXPECT_EQ(DateTime(1969, 12, 31, 23, 59, 58, DateTimeKind::Utc).ToUnixTimeSeconds(), -2);
  // Local and unspecified values are read as local time (UTC+8 here).
  EXPECT_EQ(DateTime(1970, 1, 1, 8, 0, 0, DateTimeKind::Local).ToUnixTimeSeconds(), 0);
  // No kind is given, so 08:00:01 is taken as local time and is 00:00:01 UTC.
  EXPECT_EQ(DateTime(1970, 1, 1, 8, 0, 1).ToUnixTimeSeconds(), 1);
  EXPECT_EQ(DateTime::FromUnixTimeMilliseconds(1500).ToUnixTimeMilliseconds(), 1500);
}

TEST_F(DateTimeTest, LocalAndUniversalFollowTheClientZone) {
  DateTime utc(2024, 1, 1, 20, 30, 0, 250, DateTimeKind::Utc);
  DateTime local = utc.ToLocalTime();
  EXPECT_EQ(local.Kind(), DateTimeKind::Local);
  EXPECT_EQ(local.ToString("yyyy-MM-dd HH:mm:ss.fff"), "2024-01-02 04:30:00.250");
  EXPECT_EQ(local.ToUniversalTime().Ticks(), utc.Ticks());
  // A value that already has the wanted kind comes back unchanged, so converting twice does not
  // shift it twice.
  EXPECT_EQ(local.ToLocalTime(), local);
  EXPECT_EQ(utc.ToUniversalTime(), utc);
  // Unspecified: UTC for ToLocalTime, local for ToUniversalTime.
  DateTime plain(2024, 1, 1, 12, 0, 0);
  // The same noon moves both ways: 12 + 8 = 20 when read as UTC, 12 - 8 = 4 when read as local.
  EXPECT_EQ(plain.ToLocalTime().Hour(), 20);
  EXPECT_EQ(plain.ToUniversalTime().Hour(), 4);

  ASSERT_TRUE(engine::TimeZoneSetting::Set("Europe/Berlin"));
  // Clocks go forward at 01:00 UTC on 2024-03-31.
  EXPECT_EQ(DateTime(2024, 3, 31, 0, 30, 0, DateTimeKind::Utc).ToLocalTime().ToString("HH:mm"), "01:30");
  // An hour after the 01:30 above, the offset has grown from +1 to +2, so the local clock shows
  // 03:30 and skips 02:30.
  EXPECT_EQ(DateTime(2024, 3, 31, 1, 30, 0, DateTimeKind::Utc).ToLocalTime().ToString("HH:mm"), "03:30");
  // The offset belongs to the formatted date, not to the present: Berlin is at +02:00 in July.
  EXPECT_EQ(DateTime(2024, 7, 1, 12, 0, 0, DateTimeKind::Local).ToString("zzz K"), "+02:00 +02:00");
}

TEST_F(DateTimeTest, NowComesFromTheSettableClock) {
  // The clock returns Unix time in milliseconds; the added 42 must come out as the .042 below.
  DateTime::SetClock([] { return int64_t{1700000000} * 1000 + 42; });
  EXPECT_EQ(DateTime::UtcNow().ToString("yyyy-MM-dd HH:mm:ss.fff"), "2023-11-14 22:13:20.042");
  // 22:13:20 UTC plus eight hours falls on the next day, so Today() must also give the 15th.
  EXPECT_EQ(DateTime::Now().ToString("yyyy-MM-dd HH:mm:ss"), "2023-11-15 06:13:20");
  EXPECT_EQ(DateTime::Today().ToString("s"), "2023-11-15T00:00:00");
}

TEST_F(DateTimeTest, CustomAndStandardFormats) {
  DateTime t(2024, 3, 5, 7, 8, 9, 45, DateTimeKind::Unspecified);
  struct Row {
    const char* format;
    const char* expected;
  };
  // A lone letter is a standard format, so "d" gives the whole short date, while "%d" forces the
  // custom meaning, the day number 5. With 45 ms, "ffff" pads to 0450 and "FFFF" drops the
  // trailing zero. An unspecified kind has no offset, so "%K" is empty.
  for (const Row& r : {Row{"yyyy-MM-dd HH:mm:ss", "2024-03-05 07:08:09"}, Row{"HH:mm", "07:08"},
                       Row{"M/d ddd", "3/5 Tue"}, Row{"dddd, MMMM dd", "Tuesday, March 05"},
                       Row{"MMM yy y", "Mar 24 24"}, Row{"hh:mm tt h t", "07:08 AM 7 A"},
                       Row{"ss.fff", "09.045"}, Row{"ss.ffff", "09.0450"}, Row{"ss.FFFF", "09.045"},
                       Row{"'at' HH\\h", "at 07h"}, Row{"%d", "5"}, Row{"yyyyMMdd", "20240305"},
                       Row{"d", "03/05/2024"}, Row{"G", "03/05/2024 07:08:09"}, Row{"T", "07:08:09"},
                       Row{"s", "2024-03-05T07:08:09"}, Row{"u", "2024-03-05 07:08:09Z"},
                       Row{"o", "2024-03-05T07:08:09.0450000"}, Row{"D", "Tuesday, 05 March 2024"},
                       Row{"%K", ""}}) {
    EXPECT_EQ(t.ToString(r.format), r.expected) << r.format;
  }
  // With no milliseconds to show, "FFF" prints nothing and takes the point before it away too.
  EXPECT_EQ(DateTime(2024, 3, 5, 13, 0, 5).ToString("HH:mm:ss.FFF hh tt"), "13:00:05 01 PM");
  EXPECT_EQ(t.ToString(), "03/05/2024 07:08:09");
  EXPECT_EQ(DateTime(2024, 3, 5, 0, 0, 0, DateTimeKind::Utc).ToString("K z zz"), "Z +0 +00");
  EXPECT_EQ(DateTime(2024, 3, 5, 0, 0, 0, DateTimeKind::Local).ToString("K z"), "+08:00 +8");
  EXPECT_THROW(t.ToString("Q"), engine::FormatException);
  // A quote that is never closed is an error; the rest is not taken as literal text.
  EXPECT_THROW(t.ToString("'open"), engine::FormatException);
}

TEST_F(DateTimeTest, ParsesTheGameForms) {
  // Text with only a time takes its date from the clock. At this instant the local date is the
  // 15th and the UTC date still the 14th, so the rows also show that the local one is used.
  DateTime::SetClock([] { return int64_t{1700000000} * 1000; });  // local 2023-11-15 06:13:20
  struct Row {
    const char* text;
    const char* expected;
  };
  for (const Row& r : {Row{"2024-03-05 07:08:09", "2024-03-05 07:08:09.000"},
                       Row{"2024-3-5 7:08:09", "2024-03-05 07:08:09.000"}, Row{"2024/03/05", "2024-03-05 00:00:00.000"},
                       Row{" 2024-03-05T07:08 ", "2024-03-05 07:08:00.000"},
                       Row{"2024-03-05 07:08:09.5", "2024-03-05 07:08:09.500"},
                       Row{"05:00:02", "2023-11-15 05:00:02.000"}, Row{"23:59", "2023-11-15 23:59:00.000"}}) {
    DateTime d = DateTime::Parse(r.text);
    EXPECT_EQ(d.ToString("yyyy-MM-dd HH:mm:ss.fff"), r.expected) << r.text;
    EXPECT_EQ(d.Kind(), DateTimeKind::Unspecified) << r.text;
  }
  // The trailing Z marks the text as UTC, and Parse converts it to local time: midnight becomes
  // 08:00.
  DateTime z = DateTime::Parse("2024-01-01 00:00:00Z");
  EXPECT_EQ(z.Kind(), DateTimeKind::Local);
  EXPECT_EQ(z.ToString("yyyy-MM-dd HH:mm"), "2024-01-01 08:00");

  // Parts out of range, incomplete dates, a bare hour and trailing text are all refused. Parse
  // throws where TryParse returns an empty optional, so both are run on each text.
  for (const char* bad : {"", "abc", "2024-13-01", "2024-02-30", "25:00:00", "12:60", "2024-03-05 07:08:09 x",
                          "2024-03", "12345-01-01", "7", "2024-03-05 07"}) {
    EXPECT_THROW(DateTime::Parse(bad), engine::FormatException) << bad;
    EXPECT_FALSE(DateTime::TryParse(bad).has_value()) << bad;
  }
}

TEST(TimeSpanTest, ComponentsTruncateAndCarryTheSign) {
  struct Row {
    TimeSpan span;
    int days, hours, minutes, seconds, millis;
    const char* text;
  };
  // The three-argument constructor takes hours, minutes and seconds; -90 s splits into -1 minute
  // and -30 seconds, and the text has one sign in front. The last row is 123 ticks, less than a
  // millisecond, so Milliseconds() is 0 while the seven decimals still show it.
  for (const Row& r : {Row{TimeSpan(1, 5, 0, 0), 1, 5, 0, 0, 0, "1.05:00:00"},
                       Row{TimeSpan(0, 0, -90), 0, 0, -1, -30, 0, "-00:01:30"},
                       Row{TimeSpan::FromSeconds(90), 0, 0, 1, 30, 0, "00:01:30"},
                       Row{TimeSpan::FromMilliseconds(500), 0, 0, 0, 0, 500, "00:00:00.5000000"},
                       Row{TimeSpan(3, 23, 59, 59, 999), 3, 23, 59, 59, 999, "3.23:59:59.9990000"},
                       Row{TimeSpan(123), 0, 0, 0, 0, 0, "00:00:00.0000123"}}) {
    EXPECT_EQ(r.span.Days(), r.days) << r.text;
    EXPECT_EQ(r.span.Hours(), r.hours) << r.text;
    EXPECT_EQ(r.span.Minutes(), r.minutes) << r.text;
    EXPECT_EQ(r.span.Seconds(), r.seconds) << r.text;
    EXPECT_EQ(r.span.Milliseconds(), r.millis) << r.text;
    EXPECT_EQ(r.span.ToString(), r.text);
  }
}

TEST(TimeSpanTest, FactoriesRoundToMillisecondsAndTotalsAreExact) {
  EXPECT_EQ(TimeSpan::FromSeconds(1.0004).Ticks(), 10'000'000);
  // -1000.6 ms rounds to the nearest millisecond, -1001, which is -10,010,000 ticks.
  EXPECT_EQ(TimeSpan::FromSeconds(-1.0006).Ticks(), -10'010'000);
  EXPECT_EQ(TimeSpan::FromDays(1.5).TotalHours(), 36.0);
  EXPECT_EQ(TimeSpan(0, 2, 30, 0).TotalMinutes(), 150.0);
  EXPECT_EQ(TimeSpan(15'000'000).TotalSeconds(), 1.5);
  EXPECT_EQ((TimeSpan(0, 1, 0) - TimeSpan(0, 2, 0)).Duration(), TimeSpan(0, 1, 0));
  EXPECT_THROW(TimeSpan::FromSeconds(std::nan("")), std::invalid_argument);
  EXPECT_THROW(TimeSpan::FromDays(1e300), std::overflow_error);
  // The smallest value has no positive counterpart in 64 bits, so Duration() has nothing to
  // return.
  EXPECT_THROW(TimeSpan::MinValue().Duration(), std::overflow_error);
  EXPECT_THROW(TimeSpan::MaxValue() + TimeSpan(1), std::overflow_error);
}

}  // namespace
