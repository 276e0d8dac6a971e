/*
 * Checks the conversion between UTC seconds and local calendar fields under the zone chosen with
 * TimeZoneSetting. Each test sets a zone first, since ToLocal, FromLocal and UtcOffsetSeconds all
 * read that one process-wide setting. Fixed offsets, IANA zones with and without daylight saving,
 * and the C library's own view are covered.
 */
#include "engine/platform/LocalTime.h"

#include <gtest/gtest.h>

#include <ctime>

#include "engine/core/StaticReset.h"
#include "engine/statics/EngineStatics.h"

namespace engine {
namespace {

// The zone is static state, so it is reset after each test to keep one test's zone out of the
// next.
class LocalTimeTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterEngineStatics(); }
  void TearDown() override { engine::ResetStatics(); }
};

// 2024-03-01 12:00:00 UTC
constexpr int64_t kMarch2024Noon = 1709294400;

TEST_F(LocalTimeTest, FixedOffsetsConvertBothWays) {
  // The offset is in seconds east of UTC. The last two local fields are the weekday, with Sunday
  // as 0, and the day of the year counted from 1: 1 March 2024 is a Friday, 5, and day 31 + 29 + 1
  // = 61.
  struct Case {
    const char* zone;
    int32_t offset;
    LocalParts local;
  };
  const Case cases[] = {
      {"UTC", 0, {2024, 3, 1, 12, 0, 0, 5, 61}},
      {"+08:00", 28800, {2024, 3, 1, 20, 0, 0, 5, 61}},
      {"UTC+0800", 28800, {2024, 3, 1, 20, 0, 0, 5, 61}},
      {"-05:30", -19800, {2024, 3, 1, 6, 30, 0, 5, 61}},
      {"+14", 50400, {2024, 3, 2, 2, 0, 0, 6, 62}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.zone);
    ASSERT_TRUE(TimeZoneSetting::Set(c.zone));
    EXPECT_EQ(TimeZoneSetting::Name(), c.zone);
    EXPECT_EQ(LocalTime::UtcOffsetSeconds(kMarch2024Noon), c.offset);
    EXPECT_EQ(LocalTime::ToLocal(kMarch2024Noon), c.local);
    EXPECT_EQ(LocalTime::FromLocal(c.local), kMarch2024Noon);
  }
}

TEST_F(LocalTimeTest, RejectsUnknownZonesAndKeepsTheSetting) {
  ASSERT_TRUE(TimeZoneSetting::Set("+08:00"));
  for (const char* bad : {"Mars/Olympus", "+15:00", "+8:60", "08:00", "../etc/passwd", "/etc/localtime", ""}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(TimeZoneSetting::Set(bad));
  }
  // A refused Set changes nothing: both the name and the offset are still those of the last
  // accepted zone.
  EXPECT_EQ(TimeZoneSetting::Name(), "+08:00");
  EXPECT_EQ(LocalTime::UtcOffsetSeconds(0), 28800);
}

TEST_F(LocalTimeTest, CalendarEdgesAndNormalisation) {
  ASSERT_TRUE(TimeZoneSetting::Set("UTC"));
  // Before the epoch, leap day, last day of a leap year.
  EXPECT_EQ(LocalTime::ToLocal(-1), (LocalParts{1969, 12, 31, 23, 59, 59, 3, 365}));
  // 2000 is a leap year because it divides by 400, so 29 February exists and is day 31 + 29 = 60.
  EXPECT_EQ(LocalTime::ToLocal(951782400), (LocalParts{2000, 2, 29, 0, 0, 0, 2, 60}));
  EXPECT_EQ(LocalTime::ToLocal(1735603200).yearday, 366);  // 2024-12-31
  // Out-of-range fields carry as mktime does.
  EXPECT_EQ(LocalTime::FromLocal({2023, 13, 1}), LocalTime::FromLocal({2024, 1, 1}));
  EXPECT_EQ(LocalTime::FromLocal({2024, 3, 0}), LocalTime::FromLocal({2024, 2, 29}));
  // Minute -1 borrows through every larger field, back to 23:59 on the last day of the year
  // before.
  EXPECT_EQ(LocalTime::FromLocal({2024, 1, 1, 0, -1, 0}), LocalTime::FromLocal({2023, 12, 31, 23, 59, 0}));
  EXPECT_EQ(LocalTime::FromLocal({2024, 0, 1}), LocalTime::FromLocal({2023, 12, 1}));
  EXPECT_EQ(LocalTime::FromLocal({2024, 1, 1, 25, 0, 0}), LocalTime::FromLocal({2024, 1, 2, 1, 0, 0}));
}

TEST_F(LocalTimeTest, IanaZoneWithoutDaylightSaving) {
  ASSERT_TRUE(TimeZoneSetting::Set("Asia/Shanghai"));
  EXPECT_EQ(LocalTime::UtcOffsetSeconds(kMarch2024Noon), 28800);
  EXPECT_EQ(LocalTime::ToLocal(kMarch2024Noon), (LocalParts{2024, 3, 1, 20, 0, 0, 5, 61}));
  // The daily reset at 05:00:02 local is 21:00:02 UTC the day before.
  EXPECT_EQ(LocalTime::FromLocal({2024, 3, 2, 5, 0, 2}), kMarch2024Noon + 9 * 3600 + 2);
}

TEST_F(LocalTimeTest, IanaZoneAcrossDaylightSavingChanges) {
  ASSERT_TRUE(TimeZoneSetting::Set("Europe/Berlin"));
  // Clocks go forward at 2024-03-31 01:00 UTC (02:00 -> 03:00 local).
  constexpr int64_t kSpring = 1711846800;
  EXPECT_EQ(LocalTime::UtcOffsetSeconds(kSpring - 1), 3600);
  EXPECT_EQ(LocalTime::UtcOffsetSeconds(kSpring), 7200);
  EXPECT_EQ(LocalTime::ToLocal(kSpring - 1), (LocalParts{2024, 3, 31, 1, 59, 59, 0, 91}));
  // One second after 01:59:59 the local clock shows 03:00:00. The new offset holds from the
  // instant of the change itself.
  EXPECT_EQ(LocalTime::ToLocal(kSpring), (LocalParts{2024, 3, 31, 3, 0, 0, 0, 91}));
  EXPECT_EQ(LocalTime::FromLocal({2024, 3, 31, 3, 0, 0}), kSpring);
  // 02:30 does not exist that day: read with the winter offset, shown as 03:30.
  int64_t gap = LocalTime::FromLocal({2024, 3, 31, 2, 30, 0});
  // 02:30 less the winter hour is 01:30 UTC, 1800 seconds after the change. Summer time is in
  // force by then, so it displays as 03:30.
  EXPECT_EQ(gap, kSpring + 1800);
  EXPECT_EQ(LocalTime::ToLocal(gap).hour, 3);

  // Clocks go back at 2024-10-27 01:00 UTC (03:00 -> 02:00 local): 02:30
  // happens twice, the earlier instant is taken.
  constexpr int64_t kAutumn = 1729990800;
  // The first 02:30 is still summer time: 02:30 less two hours is 00:30 UTC, half an hour before
  // the change.
  EXPECT_EQ(LocalTime::FromLocal({2024, 10, 27, 2, 30, 0}), kAutumn - 1800);
  // The second 02:30 gives the same fields, so ToLocal followed by FromLocal does not return to
  // this instant but to the one an hour earlier.
  EXPECT_EQ(LocalTime::ToLocal(kAutumn + 1800), (LocalParts{2024, 10, 27, 2, 30, 0, 0, 301}));
  EXPECT_EQ(LocalTime::UtcOffsetSeconds(kAutumn), 3600);
}

TEST_F(LocalTimeTest, TheCLibraryFollowsTheSetting) {
  for (const char* zone : {"+08:00", "-05:30", "Asia/Shanghai"}) {
    SCOPED_TRACE(zone);
    ASSERT_TRUE(TimeZoneSetting::Set(zone));
    time_t t = kMarch2024Noon;
    std::tm tm{};
    ASSERT_TRUE(localtime_r(&t, &tm));
    // tm_gmtoff also counts seconds east of UTC. A POSIX TZ string counts the other way, so the
    // signed zones here would expose a swapped sign.
    EXPECT_EQ(tm.tm_gmtoff, LocalTime::UtcOffsetSeconds(kMarch2024Noon));
  }
}

TEST_F(LocalTimeTest, ResetReturnsToTheSystemZone) {
  // Taken before any zone is set, so the test holds whatever zone the machine runs in.
  int32_t system_offset = LocalTime::UtcOffsetSeconds(kMarch2024Noon);
  ASSERT_TRUE(TimeZoneSetting::Set("America/New_York"));
  EXPECT_EQ(LocalTime::UtcOffsetSeconds(kMarch2024Noon), -5 * 3600);
  TimeZoneSetting::Reset();
  EXPECT_EQ(TimeZoneSetting::Name(), "");
  EXPECT_EQ(LocalTime::UtcOffsetSeconds(kMarch2024Noon), system_offset);
}

}  // namespace
}  // namespace engine
