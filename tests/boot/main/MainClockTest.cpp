// The server clock and what hangs on it: the clock's reading from its two
// bases, the Monday and evening welfare events in the device's time zone,
// the low-memory handler's spacing and the frame rate while paused.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "BootTestSupport.h"
#include "boot/main/Main.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/LocalTime.h"
#include "engine/render/QualitySettings.h"
#include "engine/system/DateTime.h"
#include "engine/system/GC.h"
#include "fixtures/gameserver/GameServer.h"
#include "net/ClientNetManager.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "qz/Tools.h"
#include "world/GraphicSettings.h"

namespace boottest {
namespace {

class MainClockTest : public BootTest {
 protected:
  void SetUp() override {
    // The device's clock is pinned to a weekday morning so that the evening
    // and Monday events raised during start-up never depend on when the
    // tests run; each test sets the instant it checks.
    const int64_t morning =
        engine::DateTime(2023, 11, 14, 3, 0, 0, engine::DateTimeKind::Utc).ToUnixTimeMilliseconds();
    engine::DateTime::SetClock([morning] { return morning; });
    BootTest::SetUp();
    main_ = Main::Instance();
    // Ready: nothing of its start-up is still loading when a test ends.
    ASSERT_TRUE(StepUntil([this] { return main_->initFinished; }));
    listener_.AddListener<>(GlobalEvent_Type::福利_周一_可领, Messenger::Callback<>([this] { ++mondays_; }));
    listener_.AddListener<>(GlobalEvent_Type::福利_夜间_可领, Messenger::Callback<>([this] { ++evenings_; }));
  }
  void TearDown() override {
    listener_.RemoveAllListener();
    engine::DateTime::SetClock(nullptr);
    BootTest::TearDown();
  }
  // The server clock at that UTC instant (as a login sets it), then a frame.
  void ServerAt(const engine::DateTime& utc) {
    main_->InitServerTime(0, static_cast<double>(utc.ToUnixTimeMilliseconds()) / 1000.0);
    Step(0);
  }

  Main* main_ = nullptr;
  Messenger::Listener listener_;
  int mondays_ = 0;
  int evenings_ = 0;
};

TEST_F(MainClockTest, ServerTimeRunsOnTheRealTimeSinceTheLogin) {
  Step(12.5 - engine::Time::realtimeSinceStartup());
  ASSERT_DOUBLE_EQ(engine::Time::realtimeSinceStartup(), 12.5);
  main_->InitServerTime(1'600'000'000, 1'700'000'000);
  EXPECT_DOUBLE_EQ(Main::ServerTime(), 1'700'000'000.0);
  Step(3.25);
  EXPECT_DOUBLE_EQ(Main::ServerTime(), 1'700'000'003.25);
  EXPECT_EQ(Main::ServerDateTimeUTC().ToString("yyyy-MM-dd HH:mm:ss.fff"), "2023-11-14 22:13:23.250");
  EXPECT_EQ(Main::OpenServerTime(), 1'600'000'000);
  EXPECT_EQ(Main::AllTimeSinceLogin(), 3);
  // The game's tools read the same clock.
  EXPECT_DOUBLE_EQ(Qz::Tools::ServerTime(), 1'700'000'003.25);
}

TEST_F(MainClockTest, AServerTimeOutsideTheCalendarIsRefusedAndTheClockRunsOn) {
  ExpectError("is out of range; the clock keeps its previous time");
  main_->InitServerTime(1'600'000'000, 1'700'000'000);
  for (double bad : {1e12, 253'402'300'800.0, -62'135'596'801.0, std::nan(""), HUGE_VAL}) {
    SCOPED_TRACE(bad);
    const double before = Main::ServerTime();
    main_->InitServerTime(5, bad);
    EXPECT_EQ(Main::OpenServerTime(), 1'600'000'000);
    Step(1);
    EXPECT_DOUBLE_EQ(Main::ServerTime(), before + 1);
  }
  EXPECT_EQ(log().Count("is out of range"), 5u);
}

// The clock runs before the network pump in every frame: a clock that fails
// (past year 9999 after a long run, say) must not stop packet handling.
TEST_F(MainClockTest, AFailingClockNeverSkipsTheNetworkPump) {
  ExpectError("Main.Update: the server clock failed");
  fixtures::GameServer server;
  int connected = 0;
  Messenger::Listener net;
  net.AddListener(Net::NetClient::kNetConnected, Messenger::Callback<int>([&connected](int) { ++connected; }));
  main_->_serverTimeBase = 1e13;
  ClientNetManager::Singleton().GetClient(ClientType::Game)->Connect("127.0.0.1", server.port(ClientType::Game));
  ASSERT_TRUE(fixtures::GameServer::WaitFor([&] { return server.connectionCount(ClientType::Game) == 1; }));
  EXPECT_TRUE(fixtures::GameServer::WaitFor([&] {
    Step(kFrameSeconds);
    return connected == 1;
  }));
  net.RemoveAllListener();
}

TEST_F(MainClockTest, BeforeAnyLoginTheDateTimesAreTheDevicesClock) {
  ASSERT_TRUE(engine::TimeZoneSetting::Set("+08:00"));
  const int64_t deviceMs = engine::DateTime(2023, 11, 14, 12, 0, 0, engine::DateTimeKind::Utc).ToUnixTimeMilliseconds();
  engine::DateTime::SetClock([deviceMs] { return deviceMs; });  // 20:00 at +08:00, a Tuesday
  Step(5 - engine::Time::realtimeSinceStartup());
  EXPECT_EQ(Main::ServerDateTimeUTC().ToUnixTimeMilliseconds(), deviceMs);
  EXPECT_EQ(Main::ServerDateTime().Hour(), 20);
  // The field itself counts from 1970 (a Thursday): no Monday event; the
  // evening window is read from the device's clock.
  EXPECT_NEAR(Main::ServerTime(), 5.0, 1e-6);
  EXPECT_EQ(mondays_, 0);
  EXPECT_EQ(evenings_, 1);
}

struct EveningCase {
  const char* name;
  int hour, minute, second, millisecond;  // local time of day at +08:00
  bool raised;
  friend void PrintTo(const EveningCase& c, std::ostream* os) { *os << c.name; }
};

class EveningEventTest : public MainClockTest, public ::testing::WithParamInterface<EveningCase> {};

TEST_P(EveningEventTest, RaisedOnlyStrictlyBetweenSevenAndTen) {
  ASSERT_TRUE(engine::TimeZoneSetting::Set("+08:00"));
  const EveningCase& c = GetParam();
  // 2023-11-14, a Tuesday.
  engine::DateTime local(2023, 11, 14, c.hour, c.minute, c.second, c.millisecond, engine::DateTimeKind::Local);
  ServerAt(local.ToUniversalTime());
  EXPECT_EQ(evenings_, c.raised ? 1 : 0);
  EXPECT_EQ(main_->IsInformNight, c.raised);
}

INSTANTIATE_TEST_SUITE_P(TimesOfDay, EveningEventTest,
                         ::testing::Values(EveningCase{"SevenSharp", 19, 0, 0, 0, false},
                                           EveningCase{"JustAfterSeven", 19, 0, 0, 1, true},
                                           EveningCase{"JustBeforeTen", 21, 59, 59, 999, true},
                                           EveningCase{"TenSharp", 22, 0, 0, 0, false},
                                           EveningCase{"Morning", 9, 0, 0, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainClockTest, EachEntryIntoTheEveningRaisesTheEventOnce) {
  ASSERT_TRUE(engine::TimeZoneSetting::Set("UTC"));
  ServerAt(engine::DateTime(2023, 11, 14, 21, 0, 0, engine::DateTimeKind::Utc));
  StepFrames(10);
  EXPECT_EQ(evenings_, 1);
  ServerAt(engine::DateTime(2023, 11, 14, 22, 0, 0, engine::DateTimeKind::Utc));
  EXPECT_FALSE(main_->IsInformNight);
  ServerAt(engine::DateTime(2023, 11, 15, 20, 0, 0, engine::DateTimeKind::Utc));
  EXPECT_EQ(evenings_, 2);
}

struct MondayCase {
  const char* name;
  const char* zone;
  bool raised;
  friend void PrintTo(const MondayCase& c, std::ostream* os) { *os << c.name; }
};

class MondayEventTest : public MainClockTest, public ::testing::WithParamInterface<MondayCase> {};

TEST_P(MondayEventTest, FollowsTheDevicesTimeZone) {
  ASSERT_TRUE(engine::TimeZoneSetting::Set(GetParam().zone));
  // Sunday 2023-11-12 20:00 UTC: already Monday east of UTC+4.
  ServerAt(engine::DateTime(2023, 11, 12, 20, 0, 0, engine::DateTimeKind::Utc));
  StepFrames(5);
  EXPECT_EQ(mondays_, GetParam().raised ? 1 : 0);
  EXPECT_EQ(main_->IsInformMonday, GetParam().raised);
}

INSTANTIATE_TEST_SUITE_P(Zones, MondayEventTest,
                         ::testing::Values(MondayCase{"Utc", "UTC", false}, MondayCase{"EastOfUtc", "+08:00", true},
                                           MondayCase{"WestOfUtc", "-05:00", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainClockTest, MondayEventOncePerServerMonday) {
  ASSERT_TRUE(engine::TimeZoneSetting::Set("UTC"));
  ServerAt(engine::DateTime(2023, 11, 13, 8, 0, 0, engine::DateTimeKind::Utc));
  ServerAt(engine::DateTime(2023, 11, 13, 18, 0, 0, engine::DateTimeKind::Utc));
  EXPECT_EQ(mondays_, 1);
  ServerAt(engine::DateTime(2023, 11, 14, 8, 0, 0, engine::DateTimeKind::Utc));
  EXPECT_FALSE(main_->IsInformMonday);
  ServerAt(engine::DateTime(2023, 11, 20, 8, 0, 0, engine::DateTimeKind::Utc));
  EXPECT_EQ(mondays_, 2);
}

TEST_F(MainClockTest, LowMemoryCollectsAtMostOncePerSixtyOneFrames) {
  update().SetRefusing(true);  // keeps the launch in its review retries
  Main::LaunchGame();
  auto collections = [this] { return log().Count("DoGC"); };
  ASSERT_LT(engine::Time::frameCount(), 59);
  StepFrames(static_cast<int>(59 - engine::Time::frameCount()));
  const int64_t collected = engine::GC::collections();
  const int unloaded = engine::Resources::unloadUnusedAssetsCalls();
  engine::Application::NotifyLowMemory();  // frame 59: too early
  EXPECT_EQ(collections(), 0u);
  StepFrames(2);
  engine::Application::NotifyLowMemory();  // frame 61
  EXPECT_EQ(collections(), 1u);
  // A full collection, then the assets nothing references are unloaded.
  EXPECT_EQ(engine::GC::collections(), collected + 1);
  EXPECT_EQ(engine::Resources::unloadUnusedAssetsCalls(), unloaded + 1);
  StepFrames(30);
  engine::Application::NotifyLowMemory();  // 30 frames later: skipped
  EXPECT_EQ(collections(), 1u);
  StepFrames(31);
  engine::Application::NotifyLowMemory();  // 61 frames later
  EXPECT_EQ(collections(), 2u);
}

TEST_F(MainClockTest, PauseDropsTheFrameRateAndResumeRestoresIt) {
  engine::Application::NotifyPause(true);
  EXPECT_EQ(engine::Application::targetFrameRate(), 2);
  engine::Application::NotifyPause(false);
  EXPECT_EQ(engine::Application::targetFrameRate(), 30);
  GraphicSettings::quality_level = GraphicSettings::Level::Low;
  engine::Application::NotifyPause(true);
  engine::Application::NotifyPause(false);
  EXPECT_EQ(engine::Application::targetFrameRate(), 24);
}

}  // namespace
}  // namespace boottest
