#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/web/WebRequest.h"
#include "fixtures/http/WebBackend.h"
#include "engine/web/WebTestSupport.h"

namespace engine::test {
namespace {

using fixtures::HttpFailure;

TEST_F(WebTest, GetReadsBodyStatusAndHeaders) {
  server_->WriteFile("channels/cn_checkversion.json", R"({"appVersion":"1.0.9"})");
  auto request = WebRequest::Get(Url("/channels/cn_checkversion.json?638400000000000000"));
  request->SendWebRequest();
  EXPECT_FALSE(request->isDone()) << "a request never completes inside SendWebRequest";
  ASSERT_TRUE(PumpUntilDone(*request));

  EXPECT_EQ(request->result(), WebRequestResult::Success);
  EXPECT_FALSE(request->isNetworkError());
  EXPECT_FALSE(request->isHttpError());
  EXPECT_EQ(request->error(), "");
  EXPECT_EQ(request->responseCode(), 200);
  EXPECT_EQ(request->text(), R"({"appVersion":"1.0.9"})");
  EXPECT_EQ(request->GetResponseHeader("content-length"), "22");
  EXPECT_EQ(request->downloadProgress(), 1.0f);
  auto seen = server_->RequestsFor("/channels/cn_checkversion.json");
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].query, "638400000000000000");
  EXPECT_EQ(WebRequest::ActiveCount(), 0u);
}

// One row per way a request can fail or succeed strangely.
struct FailureCase {
  const char* name;
  std::function<void(fixtures::UpdateServer&)> arrange;
  std::function<std::string(const fixtures::UpdateServer&)> url;
  WebRequestResult result;
  int64_t code;
  const char* error;  // exact text, or nullptr to only require a non-empty one
  const char* body;
};

TEST_F(WebTest, ClassifiesHttpAndNetworkErrors) {
  auto on_server = [](std::string path) {
    return [path](const fixtures::UpdateServer& s) { return s.baseUrl() + path; };
  };
  std::vector<FailureCase> cases = {
      {"missing file", {}, on_server("/nope.json"), WebRequestResult::ProtocolError, 404, "HTTP/1.1 404 Not Found",
       "Not Found"},
      {"server error", [](auto& s) { s.FailNext(1, HttpFailure::Status500); }, on_server("/a.txt"),
       WebRequestResult::ProtocolError, 500, "HTTP/1.1 500 Internal Server Error", "Internal Server Error"},
      {"empty body", [](auto& s) { s.FailNext(1, HttpFailure::EmptyBody); }, on_server("/a.txt"),
       WebRequestResult::Success, 200, "", ""},
      {"cut connection", [](auto& s) { s.FailNext(1, HttpFailure::CutConnection); }, on_server("/a.txt"),
       WebRequestResult::ConnectionError, 200, nullptr, ""},
      {"refused connection", {},
       [](const fixtures::UpdateServer&) { return "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/a.txt"; },
       WebRequestResult::ConnectionError, 0, "Cannot connect to destination host", ""},
      {"unsupported scheme", {}, [](const fixtures::UpdateServer&) { return std::string("ftp://127.0.0.1/a.txt"); },
       WebRequestResult::ConnectionError, 0, "Unsupported protocol", ""},
  };
  server_->WriteFile("a.txt", "hello");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.arrange) c.arrange(*server_);
    auto request = WebRequest::Get(c.url(*server_));
    ASSERT_TRUE(PumpUntilDone(request->SendWebRequest()));
    EXPECT_EQ(request->result(), c.result);
    EXPECT_EQ(request->isNetworkError(), c.result == WebRequestResult::ConnectionError);
    EXPECT_EQ(request->isHttpError(), c.result == WebRequestResult::ProtocolError);
    EXPECT_EQ(request->responseCode(), c.code);
    if (c.error) {
      EXPECT_EQ(request->error(), c.error);
    } else {
      EXPECT_FALSE(request->error().empty());
    }
    EXPECT_EQ(request->text(), c.body);
  }
}

TEST_F(WebTest, RefusingServerIsANetworkErrorUntilItListensAgain) {
  server_->WriteFile("a.txt", "hello");
  server_->SetRefusing(true);
  auto refused = WebRequest::Get(Url("/a.txt"));
  ASSERT_TRUE(PumpUntilDone(refused->SendWebRequest()));
  EXPECT_TRUE(refused->isNetworkError());

  server_->SetRefusing(false);
  auto again = WebRequest::Get(Url("/a.txt"));
  ASSERT_TRUE(PumpUntilDone(again->SendWebRequest()));
  EXPECT_EQ(again->result(), WebRequestResult::Success);
  EXPECT_EQ(again->text(), "hello");
}

TEST_F(WebTest, TimeoutRunsOnTheEngineClockAndNeverEarly) {
  server_->WriteFile("slow.json", "{}");
  server_->SetDelay(std::chrono::seconds(60));  // far beyond the test; Stop() cuts it short
  auto timed = WebRequest::Get(Url("/slow.json"));
  timed->SetTimeout(10);
  auto untimed = WebRequest::Get(Url("/slow.json"));
  timed->SendWebRequest();
  untimed->SendWebRequest();
  // Both requests reach the server before the clock moves.
  ASSERT_TRUE(PumpUntil([&] { return server_->Requests().size() == 2; }));

  for (int frame = 0; frame < 99; ++frame) {  // 9.9 s of engine time
    Time::Writer::BeginFrame(0.1f);
    WebRequest::PumpAll();
    ASSERT_FALSE(timed->isDone()) << "fired at " << Time::realtimeSinceStartup() << " s";
  }
  Time::Writer::BeginFrame(0.1f);
  WebRequest::PumpAll();
  ASSERT_TRUE(timed->isDone());
  EXPECT_GE(Time::realtimeSinceStartup(), 10.0);
  EXPECT_EQ(timed->result(), WebRequestResult::ConnectionError);
  EXPECT_EQ(timed->error(), "Request timeout");

  for (int frame = 0; frame < 100; ++frame) {
    Time::Writer::BeginFrame(10.0f);
    WebRequest::PumpAll();
  }
  EXPECT_FALSE(untimed->isDone()) << "a request without a time-out waits as long as it takes";
}

// Settled pumps (a stepped run): the pump that starts a transfer runs it to
// its end, so the answer completes on that frame whatever the server's
// pace; a server that does not answer holds one pump for at most 2 s, and
// no later pump waits while that transfer is in flight.
TEST_F(WebTest, SettledPumpsRunEachTransferToItsEndWithinOnePump) {
  WebRequest::SetSettledPumps(true);
  struct Off {
    ~Off() { WebRequest::SetSettledPumps(false); }
  } off;
  server_->WriteFile("late.json", "{\"late\":1}");
  server_->SetDelay(std::chrono::milliseconds(100));
  auto late = WebRequest::Get(Url("/late.json"));
  late->SendWebRequest();
  WebRequest::PumpAll();
  ASSERT_TRUE(late->isDone());
  EXPECT_EQ(late->result(), WebRequestResult::Success);
  EXPECT_EQ(late->text(), "{\"late\":1}");

  server_->SetDelay(std::chrono::seconds(60));  // Stop() cuts it short
  auto hung = WebRequest::Get(Url("/late.json"));
  hung->SendWebRequest();
  const auto start = std::chrono::steady_clock::now();
  WebRequest::PumpAll();
  const auto held = std::chrono::steady_clock::now() - start;
  EXPECT_FALSE(hung->isDone());
  EXPECT_GE(held, std::chrono::milliseconds(1900));
  EXPECT_LT(held, std::chrono::seconds(30));
  // The next pump and a request sent meanwhile do not wait for the hung one.
  server_->SetDelay(std::chrono::milliseconds(0));
  auto next = WebRequest::Get(Url("/late.json"));
  next->SendWebRequest();
  const auto again = std::chrono::steady_clock::now();
  WebRequest::PumpAll();
  EXPECT_LT(std::chrono::steady_clock::now() - again, std::chrono::milliseconds(1900));
  EXPECT_FALSE(hung->isDone());
  ASSERT_TRUE(PumpUntilDone(*next));
  EXPECT_EQ(next->result(), WebRequestResult::Success);
}

TEST_F(WebTest, PostCarriesBodyAndHeadersToTheBackend) {
  fixtures::WebBackend backend;
  backend.SetAnswer("/api/track/server", {200, R"({"code":0})"});
  auto post = WebRequest::Post(backend.baseUrl() + "/api/track/server", R"({"Typename":"playerEvent"})",
                               "application/json;charset=UTF-8");
  post->SetRequestHeader("X-Device", "abc");
  ASSERT_TRUE(PumpUntilDone(post->SendWebRequest()));
  EXPECT_EQ(post->result(), WebRequestResult::Success);
  EXPECT_EQ(post->text(), R"({"code":0})");

  auto form = WebRequest::PostForm(backend.baseUrl() + "/api/qz/pay/start", {{"role name", "a b&c"}, {"money", "6"}});
  ASSERT_TRUE(PumpUntilDone(form->SendWebRequest()));
  EXPECT_EQ(form->responseCode(), 404) << "an unscripted path answers 404";

  auto posts = backend.Posts();
  ASSERT_EQ(posts.size(), 2u);
  EXPECT_EQ(posts[0].path, "/api/track/server");
  EXPECT_EQ(posts[0].body, R"({"Typename":"playerEvent"})");
  EXPECT_EQ(posts[0].Header("Content-Type"), "application/json;charset=UTF-8");
  EXPECT_EQ(posts[0].Header("X-Device"), "abc");
  EXPECT_FALSE(posts[0].HasHeader("Expect"));
  EXPECT_EQ(posts[1].body, "role%20name=a%20b%26c&money=6");
  EXPECT_EQ(posts[1].Header("Content-Type"), "application/x-www-form-urlencoded");
}

TEST_F(WebTest, BackendAnswersQueuedScriptsBeforeTheStandingOne) {
  fixtures::WebBackend backend;
  backend.SetAnswer("/api/invite/setUserInvite/", {200, R"({"code":20000})"});
  backend.QueueAnswer("/api/invite/setUserInvite/", {500, "busy", "text/plain"});
  std::vector<int64_t> codes;
  for (int i = 0; i < 3; ++i) {
    auto post = WebRequest::Post(backend.baseUrl() + "/api/invite/setUserInvite/", "{}", "application/json");
    ASSERT_TRUE(PumpUntilDone(post->SendWebRequest()));
    codes.push_back(post->responseCode());
  }
  EXPECT_EQ(codes, (std::vector<int64_t>{500, 200, 200}));
  EXPECT_EQ(backend.PostsTo("/api/invite/setUserInvite/").size(), 3u);
}

TEST_F(WebTest, RedirectIsFollowedAndOnlyTheFinalAnswerReachesTheHandler) {
  server_->WriteFile("notice_cn.json", R"({"notices":[]})");
  fixtures::WebBackend backend;
  fixtures::ScriptedAnswer moved(302, "moved elsewhere", "text/plain");
  moved.headers = {{"Location", Url("/notice_cn.json")}};
  backend.SetAnswer("/Android/channels/notice_cn.json", moved);
  auto request = WebRequest::Get(backend.baseUrl() + "/Android/channels/notice_cn.json");
  ASSERT_TRUE(PumpUntilDone(request->SendWebRequest()));
  EXPECT_EQ(request->result(), WebRequestResult::Success);
  EXPECT_EQ(request->responseCode(), 200);
  EXPECT_EQ(request->text(), R"({"notices":[]})");
  EXPECT_FALSE(request->GetResponseHeader("Location")) << "headers of the final answer only";
}

TEST_F(WebTest, LocalFilesReadThroughTheSameApi) {
  WriteFileBytes(dir_ / "package" / "BundleNameMapping.json", R"({"items":[]})");
  std::string path = (dir_ / "package" / "BundleNameMapping.json").string();
  for (const std::string& url : {path, "file://" + path}) {
    SCOPED_TRACE(url);
    auto request = WebRequest::Get(url);
    request->SendWebRequest();
    EXPECT_FALSE(request->isDone());
    WebRequest::PumpAll();
    ASSERT_TRUE(request->isDone()) << "a local read ends at the first pump";
    EXPECT_EQ(request->result(), WebRequestResult::Success);
    EXPECT_EQ(request->text(), R"({"items":[]})");
  }
  auto missing = WebRequest::Get((dir_ / "package" / "missing.txt").string());
  missing->SendWebRequest();
  WebRequest::PumpAll();
  ASSERT_TRUE(missing->isDone());
  EXPECT_TRUE(missing->isNetworkError());
  EXPECT_NE(missing->error().find("missing.txt"), std::string::npos);
}

// Counts hook calls; can stop the transfer or abort its request from a hook.
class RecordingHandler : public DownloadHandlerScript {
 public:
  explicit RecordingHandler(size_t buffer) : DownloadHandlerScript(buffer) {}
  std::vector<std::string> calls;
  uint64_t length = 0;
  size_t largest_chunk = 0;
  size_t bytes = 0;
  int stop_after_chunks = -1;
  int abort_after_chunks = -1;

 protected:
  void ReceiveContentLengthHeader(uint64_t contentLength) override {
    calls.push_back("length");
    length = contentLength;
  }
  bool ReceiveData(const uint8_t*, size_t n) override {
    if (calls.empty() || calls.back() != "data") calls.push_back("data");
    bytes += n;
    largest_chunk = std::max(largest_chunk, n);
    int chunks = ++chunk_count_;
    if (chunks == abort_after_chunks) request()->Abort();
    if (chunks == stop_after_chunks) {
      SetErrorText("disk full");
      return false;
    }
    return true;
  }
  void CompleteContent() override { calls.push_back("complete"); }

 private:
  int chunk_count_ = 0;
};

TEST_F(WebTest, ScriptHandlerHooksRunInOrderWithBoundedChunks) {
  server_->WriteFile("big.bin", PatternBytes(300000));
  auto handler = std::make_shared<RecordingHandler>(4096);
  auto request = WebRequest::Get(Url("/big.bin"));
  request->SetDownloadHandler(handler);
  ASSERT_TRUE(PumpUntilDone(request->SendWebRequest()));
  EXPECT_EQ(request->result(), WebRequestResult::Success);
  EXPECT_EQ(handler->calls, (std::vector<std::string>{"length", "data", "complete"}));
  EXPECT_EQ(handler->length, 300000u);
  EXPECT_EQ(handler->bytes, 300000u);
  EXPECT_LE(handler->largest_chunk, 4096u);
  EXPECT_TRUE(handler->isDone());
  EXPECT_EQ(request->text(), "") << "a script handler keeps no content";
}

TEST_F(WebTest, HandlerThatStopsOrAbortsEndsTheRequest) {
  server_->WriteFile("big.bin", PatternBytes(300000));
  {
    auto handler = std::make_shared<RecordingHandler>(1024);
    handler->stop_after_chunks = 2;
    auto request = WebRequest::Get(Url("/big.bin"));
    request->SetDownloadHandler(handler);
    ASSERT_TRUE(PumpUntilDone(request->SendWebRequest()));
    EXPECT_EQ(request->result(), WebRequestResult::DataProcessingError);
    EXPECT_EQ(request->error(), "disk full");
    EXPECT_EQ(handler->bytes, 2048u);
    EXPECT_EQ(handler->calls.back(), "complete");
  }
  {
    auto handler = std::make_shared<RecordingHandler>(1024);
    handler->abort_after_chunks = 1;
    auto request = WebRequest::Get(Url("/big.bin"));
    request->SetDownloadHandler(handler);
    int completions = 0;
    request->OnCompleted([&] { ++completions; });
    ASSERT_TRUE(PumpUntilDone(request->SendWebRequest()));
    EXPECT_EQ(request->result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(request->error(), "Request aborted");
    EXPECT_EQ(handler->bytes, 1024u) << "no chunk after the abort";
    EXPECT_EQ(completions, 1);
  }
}

TEST_F(WebTest, AbortBetweenFramesCompletesAtOnce) {
  server_->WriteFile("slow.json", "{}");
  server_->SetDelay(std::chrono::seconds(60));
  auto request = WebRequest::Get(Url("/slow.json"));
  int completions = 0;
  request->OnCompleted([&] { ++completions; });
  request->SendWebRequest();
  ASSERT_TRUE(PumpUntil([&] { return server_->Requests().size() == 1; }));
  request->Abort();
  EXPECT_TRUE(request->isDone());
  EXPECT_EQ(request->error(), "Request aborted");
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(request->downloadProgress(), 1.0f);
  request->Abort();
  WebRequest::PumpAll();
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(WebRequest::ActiveCount(), 0u);
}

TEST_F(WebTest, SentRequestWithoutOwnerRunsToItsEnd) {
  fixtures::WebBackend backend;
  backend.SetAnswer("/api/track/server", {200, "{}"});
  WebRequest::Post(backend.baseUrl() + "/api/track/server", "{}", "application/json")->SendWebRequest();
  EXPECT_EQ(WebRequest::ActiveCount(), 1u);
  ASSERT_TRUE(PumpUntil([] { return WebRequest::ActiveCount() == 0; }));
  EXPECT_EQ(backend.Posts().size(), 1u);
}

// A certificate for 127.0.0.1 that signs itself: no trust store vouches for it.
constexpr const char* kSelfSignedCertificate = R"(-----BEGIN CERTIFICATE-----
MIIBkDCCATagAwIBAgIUPoEJ4OvWJCJIswZ0wztOg/J44kAwCgYIKoZIzj0EAwIw
FDESMBAGA1UEAwwJMTI3LjAuMC4xMCAXDTI3MDEwMzA5NTc1NVoYDzIxMjYxMjEw
MDk1NzU1WjAUMRIwEAYDVQQDDAkxMjcuMC4wLjEwWTATBgcqhkjOPQIBBggqhkjO
PQMBBwNCAARvnYFebWVRWqXPVS8k2ydbv71ysJ2z7lOImbGTYjbgyyniID5XSPyy
ySObhnZL7zYw6w0ktvEsFMNUMf1wJJuro2QwYjAdBgNVHQ4EFgQUWzx4g0SNDeH6
5DvKQYvdOruOqLUwHwYDVR0jBBgwFoAUWzx4g0SNDeH65DvKQYvdOruOqLUwDwYD
VR0TAQH/BAUwAwEB/zAPBgNVHREECDAGhwR/AAABMAoGCCqGSM49BAMCA0gAMEUC
IQCUzityp9mZozNk7GS90RzjwqFGEf9NcEhoUI+oIFQQIwIgAZAE645TYUtN1MQf
Y3gtntQPRTdKw3ZJu0DDH3HRsoQ=
-----END CERTIFICATE-----
)";
constexpr const char* kSelfSignedKey = R"(-----BEGIN PRIVATE KEY-----
MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQgY8pURYR/IujwKfqx
4GEdziQgTPZgQQq2mtYi5YeTVJChRANCAARvnYFebWVRWqXPVS8k2ydbv71ysJ2z
7lOImbGTYjbgyyniID5XSPyyySObhnZL7zYw6w0ktvEsFMNUMf1wJJur
-----END PRIVATE KEY-----
)";

// https runs through curl's TLS backend with the system's trust store and
// its verification on: a loopback server whose certificate nobody vouches for
// is refused before any request reaches it, and so is a plain http server
// spoken to over https. Neither reads as an unsupported scheme.
TEST_F(WebTest, HttpsRefusesAServerTheSystemDoesNotTrust) {
  WriteFileBytes(dir_ / "tls" / "cert.pem", kSelfSignedCertificate);
  WriteFileBytes(dir_ / "tls" / "key.pem", kSelfSignedKey);
  httplib::SSLServer tls((dir_ / "tls" / "cert.pem").c_str(), (dir_ / "tls" / "key.pem").c_str());
  ASSERT_TRUE(tls.is_valid());
  std::atomic<int> served{0};
  tls.Get("/a.txt", [&](const httplib::Request&, httplib::Response& response) {
    ++served;
    response.set_content("hello", "text/plain");
  });
  const int port = tls.bind_to_any_port("127.0.0.1");
  ASSERT_GT(port, 0);
  std::thread listening([&] { tls.listen_after_bind(); });
  server_->WriteFile("a.txt", "hello");

  for (const std::string& url : {"https://127.0.0.1:" + std::to_string(port) + "/a.txt",
                                 "https://127.0.0.1:" + std::to_string(server_->port()) + "/a.txt"}) {
    SCOPED_TRACE(url);
    auto request = WebRequest::Get(url);
    ASSERT_TRUE(PumpUntilDone(request->SendWebRequest()));
    EXPECT_EQ(request->result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(request->responseCode(), 0);
    EXPECT_FALSE(request->error().empty());
    EXPECT_NE(request->error(), "Unsupported protocol");
    EXPECT_EQ(request->text(), "");
  }
  tls.stop();
  listening.join();
  EXPECT_EQ(served, 0);
}

TEST(WebRequestTest, EscapeURLEscapesAllButUnreservedCharacters) {
  struct Case {
    const char* in;
    const char* out;
  };
  for (auto c : std::vector<Case>{{"cn_1", "cn_1"},
                                  {"-._~AZaz09", "-._~AZaz09"},
                                  {"a b", "a%20b"},
                                  {"a/b?c=d&e+f", "a%2Fb%3Fc%3Dd%26e%2Bf"},
                                  {"中", "%E4%B8%AD"},
                                  {"", ""}}) {
    EXPECT_EQ(WebRequest::EscapeURL(c.in), c.out) << c.in;
  }
}

}  // namespace
}  // namespace engine::test
