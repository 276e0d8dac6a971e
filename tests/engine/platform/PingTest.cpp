// [engine][Ping] The round-trip probe: a timed ICMP echo on loopback, an
// unreadable or unresolvable address as a failure, and scripted replies.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/platform/Ping.h"
#include "engine/core/StaticReset.h"
#include "engine/statics/EngineStatics.h"

namespace {

bool PollUntilDone(engine::Ping& ping) {
  for (int i = 0; i < 2000; ++i) {
    if (ping.isDone()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

// Whether this system lets the process send ICMP echoes at all.
bool EchoAllowed() {
  for (int type : {SOCK_DGRAM, SOCK_RAW}) {
    const int fd = ::socket(AF_INET, type, IPPROTO_ICMP);
    if (fd >= 0) {
      ::close(fd);
      return true;
    }
  }
  return false;
}

class PingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::RegisterEngineStatics();
    engine::ResetStatics();
  }
  void TearDown() override { engine::ResetStatics(); }
};

// The loopback's echo answers quickly, by address or by name, and the time
// is the echo's own, not the wait before the question.
TEST_F(PingTest, ALoopbackEchoAnswersWithTheEchosOwnSmallTime) {
  if (!EchoAllowed()) GTEST_SKIP() << "this system allows no ICMP socket";
  engine::Ping byAddress("127.0.0.1");
  engine::Ping byName("localhost");
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  for (engine::Ping* ping : {&byAddress, &byName}) {
    ASSERT_TRUE(PollUntilDone(*ping)) << ping->ip();
    EXPECT_GE(ping->time(), 0) << ping->ip();
    EXPECT_LT(ping->time(), 100) << ping->ip();
  }
  EXPECT_EQ(engine::Ping::StartedCount(), 2);
}

TEST_F(PingTest, AnUnreadableAddressFails) {
  for (const std::string& address : {std::string("127.0.0.1:80"), std::string("no-such-host.invalid")}) {
    engine::Ping ping(address);
    ASSERT_TRUE(PollUntilDone(ping)) << address;
    EXPECT_EQ(ping.time(), -1) << address;
  }
}

TEST_F(PingTest, AScriptAnswersEachNewProbeInTurnAndThenNeverAnswers) {
  engine::Ping::SetScript({99, -1, engine::Ping::kNeverAnswers});
  engine::Ping first("10.0.0.1");
  engine::Ping failed("10.0.0.1");
  engine::Ping silent("10.0.0.1");
  engine::Ping exhausted("10.0.0.1");
  ASSERT_TRUE(first.isDone());
  EXPECT_EQ(first.time(), 99);
  ASSERT_TRUE(failed.isDone());
  EXPECT_EQ(failed.time(), -1);
  EXPECT_FALSE(silent.isDone());
  EXPECT_FALSE(exhausted.isDone());
  EXPECT_EQ(engine::Ping::StartedCount(), 4);
}

}  // namespace
