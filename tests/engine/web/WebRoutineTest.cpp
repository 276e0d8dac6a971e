/*
 * Runs coroutine routines that await a web request against the local update server, once to a
 * served body and once to a time-out. Each test installs the request pump on its runtime before
 * starting the routine, since the steps of that runtime are what carry the request forward.
 * StepUntil alternates such steps with short waits for real I/O, so engine time and wall time move
 * separately. The routines report through captured locals, which the test reads after stepping.
 */
#include <gtest/gtest.h>

#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "engine/web/WebRequest.h"
#include "engine/web/WebTestSupport.h"

namespace engine::test {
namespace {

// Steps the runtime (which pumps the requests) until `done`, waiting for real
// I/O between frames; gives up after 10 s of wall time.
template <class Pred>
bool StepUntil(Runtime& runtime, double seconds, Pred done) {
  auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done()) {
    if (std::chrono::steady_clock::now() > give_up) {
      ADD_FAILURE() << "gave up waiting";
      return false;
    }
    runtime.Step(seconds);
    WebRequest::WaitForActivity(20);
  }
  return true;
}

TEST_F(WebTest, RoutineAwaitsGetAndReadsTheBody) {
  server_->WriteFile("channels/cn_1_server_cn.json", R"({"servers":[]})");
  Runtime runtime(ManualClock{});
  WebRequest::InstallPump(runtime);
  std::string body;
  int64_t code = 0;
  bool finished = false;
  std::string url = Url("/channels/cn_1_server_cn.json?1");
  runtime.StartRoutine([&]() -> Routine {
    auto request = WebRequest::Get(url);
    co_await request->SendWebRequest();
    code = request->responseCode();
    body = request->text();
    finished = true;
  });
  // Starting the routine must not finish it: the answer has to come through the pump, which
  // StepUntil drives by stepping.
  EXPECT_FALSE(finished);
  ASSERT_TRUE(StepUntil(runtime, 0.1, [&] { return finished; }));
  EXPECT_EQ(code, 200);
  EXPECT_EQ(body, R"({"servers":[]})");
}

TEST_F(WebTest, RoutineWaitingOnSlowServerResumesAtItsTimeout) {
  server_->WriteFile("channels/cn_checkversion.json", "{}");
  server_->SetDelay(std::chrono::seconds(60));
  Runtime runtime(ManualClock{});
  WebRequest::InstallPump(runtime);
  double resumed_at = -1;
  std::string error;
  std::string url = Url("/channels/cn_checkversion.json");
  runtime.StartRoutine([&]() -> Routine {
    auto request = WebRequest::Get(url);
    request->SetTimeout(10);
    co_await request->SendWebRequest();
    resumed_at = Time::realtimeSinceStartup();
    error = request->error();
  });
  // The request reaches the server on the first frames, at engine time ~0.
  ASSERT_TRUE(StepUntil(runtime, 0.0, [&] { return server_->Requests().size() == 1; }));
  // Engine time stood at about 0 so far, as the steps above advanced it by 0.0. Nineteen frames of
  // 0.5 s make 9.5 s, still short of the 10 s time-out; three more make 11.0 s, so the resume must
  // fall between 10 and 11.
  runtime.StepFrames(19, 0.5);
  EXPECT_LT(resumed_at, 0) << "resumed before 10 s";
  runtime.StepFrames(3, 0.5);
  EXPECT_GE(resumed_at, 10.0);
  EXPECT_LE(resumed_at, 11.0);
  EXPECT_EQ(error, "Request timeout");
}

}  // namespace
}  // namespace engine::test
