// [engine][Ping] The round-trip probe: a timed TCP connect on loopback, a
// refused or unresolvable address as a failure, and scripted replies.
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

// A listening loopback socket on a free port (closed at the end).
struct Listener {
  int fd = -1;
  uint16_t port = 0;
  Listener() {
    fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&at), sizeof(at));
    ::listen(fd, 4);
    socklen_t size = sizeof(at);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&at), &size);
    port = ntohs(at.sin_port);
  }
  ~Listener() { ::close(fd); }
};

bool PollUntilDone(engine::Ping& ping) {
  for (int i = 0; i < 2000; ++i) {
    if (ping.isDone()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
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

TEST_F(PingTest, ALoopbackConnectAnswersWithASmallTimeOnTheGivenOrDefaultPort) {
  Listener server;
  engine::Ping explicitPort("127.0.0.1:" + std::to_string(server.port));
  ASSERT_TRUE(PollUntilDone(explicitPort));
  EXPECT_GE(explicitPort.time(), 0);
  EXPECT_LT(explicitPort.time(), 1000);

  engine::Ping::SetDefaultPort(server.port);
  engine::Ping byDefault("localhost");
  ASSERT_TRUE(PollUntilDone(byDefault));
  EXPECT_GE(byDefault.time(), 0);
  EXPECT_EQ(engine::Ping::StartedCount(), 2);
}

// The time is the connect's own: a probe asked about late still answers
// with the loopback's small time, not with the wait before the question.
TEST_F(PingTest, TheTimeIsTheConnectsNotTheWaitUntilTheQuestion) {
  Listener server;
  engine::Ping ping("127.0.0.1:" + std::to_string(server.port));
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  ASSERT_TRUE(PollUntilDone(ping));
  EXPECT_GE(ping.time(), 0);
  EXPECT_LT(ping.time(), 100);
}

TEST_F(PingTest, ARefusedOrUnreadableAddressFails) {
  uint16_t closedPort = 0;
  {
    Listener gone;
    closedPort = gone.port;
  }
  for (const std::string& address : {"127.0.0.1:" + std::to_string(closedPort), std::string("127.0.0.1:notaport"),
                                    std::string("no-such-host.invalid:80")}) {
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
