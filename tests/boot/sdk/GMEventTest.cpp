// Tracking events posted to the fake web back-end on loopback.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>

#include "SdkTestSupport.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/SystemInfo.h"
#include "fixtures/http/WebBackend.h"
#include "model/User.h"
#include "net/GlobalEvent.h"

namespace sdktest {
namespace {

// Stands in for the root object Main, which hosts the requests.
class MainStandIn : public engine::Component {};

// Fixture that drives GMEvent end to end: an event starts a request on the component handed out by
// SDKHooks::main, frames are stepped by hand, and the loopback back-end records what arrives. The
// tests then read the recorded posts through Fields and EventName.
class GMEventTest : public SdkTest {
 protected:
  void SetUp() override {
    SdkTest::SetUp();
    backend_ = std::make_unique<fixtures::WebBackend>();
    backend_->SetAnswer(GMEvent::kPath, fixtures::ScriptedAnswer(200, "{}"));
    ServerAddresses::SetWebBackend(backend_->baseUrl() + "/");
    engine::SystemInfo::SetDeviceUniqueIdentifier("device-42");
    // This channel and type pair is one under which events are posted; a test that needs another
    // pair rewrites the channel and reloads it.
    WriteChannel("android_official", "Dvr");
    main_ = engine::SceneObject::Create("Main")->AddComponent<MainStandIn>();
    SDKHooks::main = [this]() -> engine::Component* { return main_.get(); };
  }
  void TearDown() override {
    SdkTest::TearDown();
    // The back-end goes last, so a request still open during the base teardown keeps its server
    // until then.
    backend_.reset();
  }

  // Steps frames until the back-end holds `count` tracking posts (real I/O
  // between frames; gives up after 10 s of wall time).
  std::vector<fixtures::RecordedRequest> WaitForPosts(size_t count) {
    auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Waiting for active requests to end as well lets surplus posts land before the list is
    // returned, so a caller's exact size check can catch them.
    while (backend_->PostsTo(GMEvent::kPath).size() < count || engine::WebRequest::ActiveCount() > 0) {
      if (std::chrono::steady_clock::now() > give_up) {
        // A non-fatal failure: the loop ends and the posts that did arrive are still returned to
        // the caller.
        ADD_FAILURE() << "gave up waiting for " << count << " posts";
        break;
      }
      Step();
      engine::WebRequest::WaitForActivity(20);
    }
    return backend_->PostsTo(GMEvent::kPath);
  }

  // Splits Content at each bar and keeps empty parts, so positions stay fixed: "a||b" gives "a",
  // "" and "b".
  static std::vector<std::string> Fields(const fixtures::RecordedRequest& post) {
    auto body = nlohmann::json::parse(post.body);
    // EXPECT rather than ASSERT, because gtest's fatal assertions only compile in functions
    // returning void.
    EXPECT_EQ(body["Typename"], "playerEvent");
    std::string content = body["Content"];
    std::vector<std::string> fields;
    size_t start = 0;
    for (size_t bar; (bar = content.find('|', start)) != std::string::npos; start = bar + 1)
      fields.push_back(content.substr(start, bar - start));
    // The loop stops at the last bar, so the tail is added here; a text without bars becomes one
    // field.
    fields.push_back(content.substr(start));
    return fields;
  }

  // The name is the seventh field; at() throws on a shorter post instead of reading past the end.
  static std::string EventName(const fixtures::RecordedRequest& post) { return Fields(post).at(6); }

  std::unique_ptr<fixtures::WebBackend> backend_;
  engine::Ref<MainStandIn> main_;
};

TEST_F(GMEventTest, EachOncePerDeviceEventIsOnePost) {
  const std::vector<std::string> events = {"创角_UpdaterAwake", "创角_UpdaterEnd", "创角_MainStart",
                                           "创角_LoadConfigFinish", "创角_进入登录界面"};
  // Five different names all go out: sending one does not silence the next, only SetOnceFlag does
  // that.
  for (const auto& name : events) GMEvent::SendOncePerDevice(name);
  auto posts = WaitForPosts(events.size());
  ASSERT_EQ(posts.size(), events.size());
  // Requests run side by side, so the back-end may get them in any order.
  std::multiset<std::string> names;
  for (const auto& post : posts) {
    EXPECT_EQ(post.method, "POST");
    EXPECT_EQ(post.Header("Content-Type"), "application/json;charset=UTF-8");
    names.insert(EventName(post));
  }
  EXPECT_EQ(names, std::multiset<std::string>(events.begin(), events.end()));
  auto first = std::find_if(posts.begin(), posts.end(),
                            [](const auto& post) { return EventName(post) == "创角_UpdaterAwake"; });
  ASSERT_NE(first, posts.end());
  // Non-ASCII goes out as escapes; before a server and a role exist their
  // fields are empty and "0".
  EXPECT_NE(first->body.find(R"(|\u521b\u89d2_UpdaterAwake|)"), std::string::npos) << first->body;
  auto fields = Fields(*first);
  ASSERT_EQ(fields.size(), 8u);
  // Only the shape is checked, since this test sets no server clock: regex_match demands exactly
  // ten digits with nothing around them.
  EXPECT_TRUE(std::regex_match(fields[0], std::regex(R"(\d{10})"))) << fields[0];
  EXPECT_EQ(fields[1], "");
  EXPECT_EQ(fields[2], "");
  EXPECT_EQ(fields[3], "0");
  EXPECT_EQ(fields[4], "android_official");
  EXPECT_EQ(fields[5], "Android");
  EXPECT_EQ(fields[7], "device-42");
}

TEST_F(GMEventTest, EventsCarryTheServerClockServerAndRole) {
  SDKHooks::serverDateTimeUTC = [] { return engine::DateTime::FromUnixTimeSeconds(1'700'000'000); };
  SDKHooks::serverInfo = [] { return std::optional<SDKServerInfo>(SDKServerInfo{2001, "s1", "10.1.2.3", 7001}); };
  GlobalEvent::InitEventStrings();
  // 9000000001 is larger than 4294967295, so a role id squeezed into 32 bits would show up in the
  // body.
  Model::User::Me = std::make_shared<Model::User>(9000000001);
  GMEvent::Send("GameLoginFail");
  // The user is gone before any frame is stepped, so the role must have been taken into the body
  // during Send.
  Model::User::Me.reset();
  auto posts = WaitForPosts(1);
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(nlohmann::json::parse(posts[0].body)["Content"],
            "1700000000|10.1.2.3|7001|9000000001|android_official|Android|GameLoginFail|device-42");
}

TEST_F(GMEventTest, TestAndNoSdkChannelsSendNothing) {
  struct Case {
    const char* channel;
    const char* type;
  } cases[] = {{"test", "Dvr"}, {"android_official", "NoSDK"}, {"test", "NoSDK"}};
  // The channel "test" alone, the type "NoSDK" alone, and both together must each be enough to
  // stop events.
  for (const auto& c : cases) {
    WriteChannel(c.channel, c.type);
    SDKInterface::ReloadChannelConfig();
    GMEvent::SendOncePerDevice("创角_MainStart");
    GMEvent::Send("GameConnetFail");
    // Checked without stepping a frame: neither a request nor a routine may even have been
    // started.
    EXPECT_EQ(engine::WebRequest::ActiveCount(), 0u) << c.channel << " " << c.type;
    EXPECT_EQ(main_->routineCount(), 0u);
  }
  StepFrames(3);
  EXPECT_TRUE(backend_->Requests().empty());

  // The same calls on a tracked channel do post.
  WriteChannel("android_official", "Dvr");
  SDKInterface::ReloadChannelConfig();
  // The control case: it shows that the silence above came from the channel and not from a broken
  // setup.
  GMEvent::Send("GameConnetFail");
  EXPECT_EQ(WaitForPosts(1).size(), 1u);
}

TEST_F(GMEventTest, AfterTheOnceFlagOnlyTheFailureEventsAreSent) {
  GMEvent::SendOncePerDevice("创角_MapLoginSuccess");
  GMEvent::SetOnceFlag();
  EXPECT_EQ(engine::PlayerPrefs::GetInt(GMEvent::kOncePref), 1);
  // Reads the file itself, because GetInt could be answered from memory before anything was
  // written.
  EXPECT_NE(ReadFile(engine::PlayerPrefs::FilePath()).find(GMEvent::kOncePref), std::string::npos)
      << "saved at once";
  GMEvent::SendOncePerDevice("创角_开始加载地图");
  GMEvent::Send("MapLoginFail");
  // Three events were asked for but two are expected: the one before the flag and the plain Send
  // after it.
  auto posts = WaitForPosts(2);
  ASSERT_EQ(posts.size(), 2u);
  // Each event is its own post, started at once: they may arrive in either order.
  std::multiset<std::string> names;
  for (const auto& post : posts) names.insert(EventName(post));
  EXPECT_EQ(names, (std::multiset<std::string>{"创角_MapLoginSuccess", "MapLoginFail"}));

  // A later start of the process reads the stored flag.
  GMEvent::ResetForTesting();
  engine::PlayerPrefs::Reload();
  GMEvent::SendOncePerDevice("创角_MainStart");
  // The in-memory state was reset above, so true here can only have come from the stored
  // preference.
  EXPECT_TRUE(GMEvent::SendOnceAlready);
  EXPECT_EQ(engine::WebRequest::ActiveCount(), 0u);
}

TEST_F(GMEventTest, WithoutMainNothingIsSentAndTheAnswerIsIgnored) {
  SDKHooks::main = nullptr;
  GMEvent::Send("UpdateStart");
  EXPECT_EQ(engine::WebRequest::ActiveCount(), 0u);

  SDKHooks::main = [this]() -> engine::Component* { return main_.get(); };
  // Only the first of the two posts gets the 500. A resend would raise the count to three, since
  // WaitForPosts also waits for open requests.
  backend_->FailNext(1, fixtures::HttpFailure::Status500);
  GMEvent::Send("UpdateStart");
  GMEvent::Send("UpdateFinish");
  auto posts = WaitForPosts(2);
  EXPECT_EQ(posts.size(), 2u) << "a failed post is not sent again";
  // The routine of the failed post must end too, not just that of the answered one.
  EXPECT_EQ(main_->routineCount(), 0u);
}

TEST_F(GMEventTest, ABackEndThatNeverAnswersHoldsUpNoLaterEvent) {
  // 60 s is far beyond the 10 s this test waits, so no answer can arrive and let the second
  // request through.
  backend_->SetDelay(std::chrono::seconds(60));
  GMEvent::Send("GameConnetFail");
  GMEvent::Send("GameLoginFail");
  // Both requests start at once: the second does not wait for the first's
  // answer, however long the engine clock runs.
  auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // WaitForPosts would not do here: it waits for open requests to finish, and these two stay open.
  while (backend_->Requests().size() < 2 && std::chrono::steady_clock::now() < give_up) {
    // A zero step leaves the engine clock still, so the second request cannot be the result of
    // engine time passing.
    Step(0);
    engine::WebRequest::WaitForActivity(20);
  }
  auto requests = backend_->Requests();
  ASSERT_EQ(requests.size(), 2u);
  std::multiset<std::string> names = {EventName(requests[0]), EventName(requests[1])};
  EXPECT_EQ(names, (std::multiset<std::string>{"GameConnetFail", "GameLoginFail"}));
  // No time-out of their own: both are still waiting for the back-end.
  StepFrames(100, 0.5);
  // 100 frames of 0.5 s put 50 s on the engine clock, and neither request nor its routine has
  // given up.
  EXPECT_EQ(engine::WebRequest::ActiveCount(), 2u);
  EXPECT_EQ(main_->routineCount(), 2u);
  backend_->Stop();
}

TEST(ShellCommandTest, RunsNothingAndSaysSo) {
  engine::ScopedLogCapture log;
  // The capture has to be open before this call, as the logged line is what the test checks.
  ShellCommand::ProcessCommand("/bin/sh", "-c true");
  EXPECT_TRUE(log->Contains("非Editor不能调用外部程序"));
}

}  // namespace
}  // namespace sdktest
