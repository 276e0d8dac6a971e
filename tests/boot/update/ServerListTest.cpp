// The server list: the fetch from the fake update server, the review
// filter, the choice of the current server, polling, the retry rules with
// their tip and box, and the list's helpers.

#include <gtest/gtest.h>

#include <chrono>

#include "UpdateTestSupport.h"
#include "boot/sdk/SDKInterface.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "net/Messenger.h"
#include "tables/LocalizationData.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/MessageBox.h"

namespace updatetest {
namespace {

using ServerInfo = MainServerList::ServerInfo;
using ServerConfig = MainServerList::ServerConfig;

// The channel file's server group goes before "_server_" and the language word after it. The tests
// both write this path and count its requests, so it has to match the name the fetch builds.
constexpr const char* kListFile = "channels/test_server_chinese.json";

// The id also makes the name: Server(7, 2102) gives id 7, status 2102 and name "s7". The port 9001
// is checked again after a fetch.
std::string Server(int id, int status) {
  return "{\"id\": " + std::to_string(id) + ", \"status\": " + std::to_string(status) +
         ", \"name\": \"s" + std::to_string(id) + "\", \"IP\": \"127.0.0.1\", \"IPPort\": 9001}";
}
// The comma goes before each server but the first, so an empty vector still gives a readable list
// with "servers": [].
std::string List(int active, const std::vector<std::pair<int, int>>& servers) {
  std::string text = "{\"active\": " + std::to_string(active) + ", \"servers\": [";
  for (size_t i = 0; i < servers.size(); ++i) text += (i ? ", " : "") + Server(servers[i].first, servers[i].second);
  return text + "]}";
}
// No config and a config without servers both give an empty vector, so an expected {} does not
// tell the two apart.
std::vector<int> Ids(const std::optional<ServerConfig>& config) {
  std::vector<int> ids;
  if (config)
    for (const auto& server : config->servers) ids.push_back(server.id);
  return ids;
}

class ServerListTest : public UpdateTest {
 protected:
  void SetUp() override {
    UpdateTest::SetUp();
    // The callback holds its own share of the counter and not the fixture, so a listener that is
    // still registered after the test has a live int to count in.
    Messenger::AddGlobalListener<>(MainServerList::kRefreshServerInfo,
                                   Messenger::Callback<>([refreshes = refreshes_] { ++*refreshes; }));
  }
  // Runs one fetch to its end.
  bool Fetch() {
    bool done = false;
    // GetServerInfo goes on through its waits and retries, so the flag after the co_await marks
    // the end of the whole fetch, not of one request.
    main().StartRoutine([this, &done]() -> engine::Routine {
      co_await main().GetServerInfo();
      done = true;
    });
    return StepUntil([&] { return done; });
  }
  // -1 stands for "no current server"; no test list uses it as an id.
  int currentId() { return main().serverInfo() ? main().serverInfo()->id : -1; }
  // Counts since the last ClearRequests. A request is counted when the server records it, which
  // can be before the client has handled the answer.
  size_t Requests() { return server().RequestsFor(UpdatePath(kListFile)).size(); }

  std::shared_ptr<int> refreshes_ = std::make_shared<int>(0);
};

TEST_F(ServerListTest, TheServerGroupStaysInsideTheListsFileName) {
  // The group comes from the channel file; its "/", "?" and "#" are part of the name.
  SDKInterface::PUBLISH_ServerGroup = "../admin?x=1#";
  // Started without waiting for its end: no such list is written here, so the routine would go on
  // retrying, and the first request is all the test needs.
  main().StartRoutine(main().GetServerInfo());
  const std::string file = UpdatePath("channels/../admin?x=1#_server_chinese.json");
  ASSERT_TRUE(StepUntil([&] { return !server().RequestsFor(file).empty(); }));
  const auto sent = server().RequestsFor(file).front();
  // A raw "?" from the group would end the path at "/admin" and move "x=1" into the query. The
  // query may hold digits only, so that text would fail the next check too.
  EXPECT_EQ(sent.target.find("/admin?"), std::string::npos) << sent.target;
  EXPECT_EQ(sent.query.find_first_not_of("0123456789"), std::string::npos) << sent.query;
}

TEST_F(ServerListTest, ProposesTheActiveServerAndKeepsTheChosenOneAcrossFetches) {
  WriteUpdateFile(kListFile, List(2, {{1, 2102}, {2, 2103}, {3, 2104}, {4, 2102}}));
  ASSERT_TRUE(Fetch());
  EXPECT_EQ(Ids(main().serverConfig), (std::vector<int>{1, 2, 4})) << "review servers are dropped";
  EXPECT_EQ(currentId(), 2);
  EXPECT_EQ(main().serverInfo()->IPPort, 9001);
  EXPECT_EQ(*refreshes_, 1);

  // Picks id 1 while the file still names 2 as active, so the next fetch shows which of the two
  // wins.
  main().SetServerInfo(main().serverConfig->servers[0]);
  ASSERT_TRUE(Fetch());
  EXPECT_EQ(currentId(), 1) << "the chosen server stays while it is listed";

  // Id 1 is gone and the active id is now 4: the kept choice no longer matches, and the active one
  // decides.
  WriteUpdateFile(kListFile, List(4, {{2, 2103}, {4, 2102}}));
  ASSERT_TRUE(Fetch());
  EXPECT_EQ(currentId(), 4) << "an unlisted choice falls back to the active server";

  WriteUpdateFile(kListFile, List(9, {{2, 2103}}));
  ASSERT_TRUE(Fetch());
  EXPECT_EQ(currentId(), -1) << "an active id that matches nothing leaves no server";
  // Four fetches, four announcements: the one that left no server counts, and the SetServerInfo
  // call in between added none.
  EXPECT_EQ(*refreshes_, 4) << "every successful fetch is announced";
  EXPECT_FALSE(main().IsPolling());
}

TEST_F(ServerListTest, ReviewBuildsKeepOnlyReviewServers) {
  struct Case {
    const char* what;
    bool review;
    bool banShu;
    std::vector<std::pair<int, int>> fileServers;
    std::vector<int> kept;
    int current;
  };
  // The filter is turned round here: status 2104 is kept and the others go. From {1, 3, 5} the
  // servers 3 and 5 stay, and active 3 is found among them.
  const Case cases[] = {
      {"store review", true, false, {{1, 2102}, {3, 2104}, {5, 2104}}, {3, 5}, 3},
      {"store review without review servers", true, false, {{1, 2102}, {2, 2103}}, {}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SDKInterface::review = c.review;
    // A choice survives a fetch while it is listed, so one left from the previous row could decide
    // in place of the active id.
    main().SetServerInfo(std::nullopt);
    WriteUpdateFile(kListFile, List(3, c.fileServers));
    ASSERT_TRUE(Fetch());
    EXPECT_EQ(Ids(main().serverConfig), c.kept);
    EXPECT_EQ(currentId(), c.current);
  }

  // Under publication review the list is the review record's, and no file
  // is fetched.
  SDKInterface::review = false;
  SDKInterface::banShuReview = true;
  MainServerList::psInfo = MainServerList::PSInfo::Parse(
      "{\"P\": true, \"V\": \"1.0.0\", \"Servers\": [" + Server(7, 2102) + ", " + Server(8, 2104) + "]}");
  // Drops the requests of the rows above, so that the zero expected at the end speaks for this
  // fetch alone.
  server().ClearRequests();
  ASSERT_TRUE(Fetch());
  EXPECT_EQ(Ids(main().serverConfig), (std::vector<int>{8}));
  // The review record names no active server, so active stays 0. That matches no id, and server 8
  // is listed without becoming the current one.
  EXPECT_EQ(main().serverConfig->active, 0);
  EXPECT_EQ(currentId(), -1);
  EXPECT_EQ(Requests(), 0u);
}

TEST_F(ServerListTest, PollsEveryTenSecondsWhileTheServerIsNotOpen) {
  WriteUpdateFile(kListFile, List(2, {{1, 2102}, {2, 2105}}));
  ASSERT_TRUE(Fetch());
  EXPECT_TRUE(main().IsPolling()) << "closed to entry";
  EXPECT_EQ(Requests(), 1u);

  // 19 steps of 0.5 s make 9.5 s, just short of the poll interval.
  StepWithIo(19, 0.5);
  EXPECT_EQ(Requests(), 1u) << "not before 10 s";
  ASSERT_TRUE(StepUntil([&] { return Requests() == 2; }, 0.5));
  // The second request may be recorded before its answer is handled. Waiting for the announcement
  // makes sure the old list was read before the file is replaced; otherwise the count of three
  // below could shift.
  ASSERT_TRUE(StepUntil([&] { return *refreshes_ == 2; }));

  WriteUpdateFile(kListFile, List(2, {{1, 2102}, {2, 2103}}));
  ASSERT_TRUE(StepUntil([&] { return *refreshes_ == 3; }, 0.5));
  EXPECT_EQ(main().serverInfo()->status, 2103);
  EXPECT_FALSE(main().IsPolling()) << "open now: polling stops after that fetch";
  // 25 s, long enough for two more polls if polling were still on.
  StepWithIo(50, 0.5);
  EXPECT_EQ(Requests(), 3u);

  main().SetServerInfo(main().serverConfig->servers[0]);
  EXPECT_FALSE(main().IsPolling());
  // A changed copy, so the stored list keeps its status 2102. SetServerInfo alone switches polling
  // on and off, with no fetch: 2101 and 2105 poll, 2102 and 2103 do not.
  ServerInfo notOpen = main().serverConfig->servers[0];
  notOpen.status = 2101;
  main().SetServerInfo(notOpen);
  EXPECT_TRUE(main().IsPolling()) << "not open yet";
  main().SetServerInfo(std::nullopt);
  EXPECT_FALSE(main().IsPolling());
}

TEST_F(ServerListTest, FailuresWaitThenAskToGoOnOrQuit) {
  // No list file: every fetch is answered 404.
  bool done = false;
  // The flag is set only when the routine returns, which here is after two boxes and a list that
  // arrives at last. It must still be false through all the failures.
  main().StartRoutine([this, &done]() -> engine::Routine {
    co_await main().GetServerInfo();
    done = true;
  });

  // The moments of the first eleven requests; the box comes right after the
  // eleventh failure and not before.
  std::vector<double> times;
  // A limit in real time: the loop steps game time, and without this a missing box would keep it
  // running for good.
  auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (Requests() < 11 || Boxes().empty()) {
    ASSERT_LT(std::chrono::steady_clock::now(), give_up);
    size_t before = Requests();
    StepWithIo(1, 0.25);
    // Taken after the step, so a moment is known only to the frame of 0.25 s.
    if (Requests() > before) times.push_back(engine::Time::time());
    // The check stops at the eleventh request, because its failure may bring the box within the
    // same step.
    if (Requests() < 11) {
      ASSERT_TRUE(Boxes().empty()) << "box after " << Requests() << " requests";
    }
  }
  ASSERT_EQ(times.size(), 11u);
  // Ten gaps between eleven requests: three waits of 2 s, then seven of 5 s, 41 s in all before
  // the frames are added.
  const double expected[] = {2, 2, 2, 5, 5, 5, 5, 5, 5, 5};
  // Each gap is the wait plus the few frames a request and its answer take.
  for (size_t i = 1; i < times.size(); ++i) {
    EXPECT_GE(times[i] - times[i - 1], expected[i - 1]) << "wait before request " << i + 1;
    EXPECT_LT(times[i] - times[i - 1], expected[i - 1] + 1.3) << "wait before request " << i + 1;
  }
  std::vector<std::string> tips = TipTexts();
  ASSERT_EQ(tips.size(), 1u) << "one tip, shown at the first failure";
  // rfind with position 0 matches at the start only, so this tests the prefix and leaves the rest
  // of the tip free.
  EXPECT_EQ(tips[0].rfind("正在连接服务器", 0), 0u) << tips[0];

  MessageBox* box = Boxes().front();
  EXPECT_EQ(box->message(), "网络连接失败，是否继续尝试？");
  EXPECT_EQ(box->text_ok(), "继续");
  EXPECT_EQ(box->text_cancel(), "退出");
  ASSERT_TRUE(ui().Tap(box->gameObject()->Find("group/btn_ok")));
  ASSERT_TRUE(StepUntil([&] { return Requests() == 12; })) << "OK fetches again at once";
  ASSERT_TRUE(StepUntil([&] { return !Boxes().empty(); }, 0.5));
  // Requests 12 to 21: the one sent at once on OK and nine after waits. The first round had
  // eleven, so a round after the box is one shorter.
  EXPECT_EQ(Requests(), 21u) << "ten more attempts";

  // The server answers again: the list arrives, and the tip goes.
  WriteUpdateFile(kListFile, List(1, {{1, 2102}}));
  ASSERT_TRUE(ui().Tap(Boxes().front()->gameObject()->Find("group/btn_ok")));
  // The same routine that failed 21 times now ends; OK continues it and does not start another.
  ASSERT_TRUE(StepUntil([&] { return done; }));
  EXPECT_EQ(currentId(), 1);
  StepWithIo(1);
  EXPECT_TRUE(TipTexts().empty());
  EXPECT_FALSE(engine::Application::quitRequested());
}

TEST_F(ServerListTest, CancelInTheBoxQuits) {
  // The connection itself is refused, so this covers failures without any HTTP answer. The 1 s
  // steps get through the waits in fewer frames.
  server().SetRefusing(true);
  main().StartRoutine(main().GetServerInfo());
  ASSERT_TRUE(StepUntil([&] { return !Boxes().empty(); }, 1.0));
  ASSERT_TRUE(ui().Tap(Boxes().front()->gameObject()->Find("group/btn_cancel")));
  StepWithIo(3);
  EXPECT_TRUE(engine::Application::quitRequested());
}

// A list that cannot be read (a Wi-Fi login page answering 200) is a failed
// attempt: the tip comes and the next fetch waits its 2 s; a readable list
// then decides and the tip goes.
TEST_F(ServerListTest, AnUnreadableListCountsAsAFailedAttempt) {
  ExpectError("服务器列表解析失败");
  server().ServeWrongBody(UpdatePath(kListFile), "<html>Wi-Fi login</html>");
  main().StartRoutine(main().GetServerInfo());
  ASSERT_TRUE(StepUntil([&] { return Requests() == 1; }));
  // The wait below has to be measured from the failure, and the tip is its first visible sign; the
  // request alone is recorded earlier.
  ASSERT_TRUE(StepUntil([&] { return TipTexts().size() == 1; }, 0.1));
  // Within 1.5 s of game time no second fetch (a failure waits 2 s).
  for (int frame = 0; frame < 15; ++frame) StepWithIo(1, 0.1);
  EXPECT_EQ(Requests(), 1u);
  // A third request means that the second unreadable answer also counted as a failure and was
  // retried.
  ASSERT_TRUE(StepUntil([&] { return Requests() == 3; }, 0.1));
  EXPECT_TRUE(Boxes().empty());
  server().ServeWrongBody(UpdatePath(kListFile), List(1, {{1, 2102}}));
  // The third request may already have taken the bad page. Then the fourth brings the list, so the
  // test waits for the server and not for a request count.
  ASSERT_TRUE(StepUntil([&] { return currentId() == 1; }, 0.1));
  StepWithIo(1);
  EXPECT_TRUE(TipTexts().empty());
}

// A server that takes the connection and does not answer: the fetch ends
// after its time-out as a failed attempt (the tip), and the next one decides.
TEST_F(ServerListTest, AnAnswerThatNeverComesCountsAsAFailedAttempt) {
  // The list is good from the start, so only the delay can make the first attempt fail.
  WriteUpdateFile(kListFile, List(1, {{1, 2102}}));
  server().SetDelay(std::chrono::seconds(5));
  main().StartRoutine(main().GetServerInfo());
  ASSERT_TRUE(StepUntil([&] { return TipTexts().size() == 1; }, 0.5));
  EXPECT_EQ(Requests(), 1u);
  server().SetDelay(std::chrono::milliseconds(0));
  ASSERT_TRUE(StepUntil([&] { return currentId() == 1; }, 0.1));
  EXPECT_EQ(Requests(), 2u);
}

TEST(ServerConfigTest, LooksUpServersById) {
  ServerConfig config = ServerConfig::Parse(List(2, {{5, 2102}, {7, 2103}, {9, 2101}}));
  EXPECT_EQ(config.FindServer(7)->id, 7);
  // FindServer falls back and gives another server for an unknown id. A caller that needs to know
  // whether the id is listed has to ask ContainServer, which says false for "8".
  EXPECT_EQ(config.FindServer(8)->id, 9) << "unknown ids give the newest server";
  EXPECT_EQ(config.GetNewestServer()->id, 9);
  EXPECT_EQ(config.GetThisSeverIndex(7), 1);
  EXPECT_EQ(config.GetThisSeverIndex(8), 2) << "unknown ids give the last index";
  // The text must be a whole number: spaces around it are accepted, a trailing letter is not.
  for (auto [text, found] : std::vector<std::pair<const char*, bool>>{
           {"7", true}, {"8", false}, {"7a", false}, {"", false}, {"x", false}, {" 5 ", true}}) {
    EXPECT_EQ(config.ContainServer(text), found) << "\"" << text << "\"";
  }
  // With no servers there is nothing to fall back on, so callers must be ready for a null pointer
  // and for index -1.
  ServerConfig empty;
  EXPECT_EQ(empty.FindServer(1), nullptr);
  EXPECT_EQ(empty.GetThisSeverIndex(1), -1);
  EXPECT_FALSE(empty.ContainServer("1"));
}

TEST(ServerConfigTest, StateMarkersTextsAndReviewIds) {
  // 0 and 42 are not among the listed states and get marker 1, the same as 2103. Marker and text
  // are chosen separately: 2104 shares its marker with 2102 but its text with 2103.
  const std::pair<int, int> markers[] = {{2101, 3}, {2102, 2}, {2103, 1}, {2104, 2}, {2105, 3}, {0, 1}, {42, 1}};
  for (auto [status, marker] : markers) EXPECT_EQ(ServerConfig::GetSeverState(status), marker) << status;
  // Without language texts the text ids show as they are.
  const std::pair<int, const char*> texts[] = {{2101, "-300715"}, {2102, "-300716"}, {2103, "-300717"},
                                               {2104, "-300717"}, {2105, "-300719"}, {0, "-300717"}};
  for (auto [status, id] : texts) EXPECT_EQ(ServerConfig::GetSeverStateDes(status), id) << status;

  ServerInfo server;
  // A record that names no review ids accepts any SDK id asked here; the restriction starts once
  // the field is filled.
  EXPECT_TRUE(ServerConfig::CheckRightReviewServer(server, "zintu_cn"));
  server.reviewSdkIDs = "zintu_cn|zintu_tw";
  EXPECT_TRUE(ServerConfig::CheckRightReviewServer(server, "zintu_tw"));
  // The ids between the "|" are compared whole: "zintu" is the start of both and still does not
  // match.
  EXPECT_FALSE(ServerConfig::CheckRightReviewServer(server, "zintu"));
}

TEST(ServerConfigTest, LanguageWordOfTheFileNames) {
  // The language is a static shared with the other tests. The loop uses EXPECT, which does not
  // leave the function on a failure, so the line that restores it is still reached.
  const int saved = LocalizationData::language;
  for (auto [language, word] : std::vector<std::pair<int, const char*>>{
           {6, "chinese"}, {40, "chinese"}, {41, "traditional"}, {10, "english"}, {14, "chinese"}}) {
    LocalizationData::language = language;
    EXPECT_EQ(MainServerList::GetLangStrByChooseLanguaue(), word) << language;
  }
  LocalizationData::language = saved;
}

TEST(ServerConfigTest, RecordsReadTheirKeysAndRefuseWrongTypes) {
  // This record's own keys are capitalised, unlike "active" and "servers" in the list file. The
  // unknown key "other" is ignored, and the absent IPPort reads as 0.
  auto info = MainServerList::PSInfo::Parse(R"({"P": true, "V": "1.0.2", "Servers": [{"id": 3, "tag": 2201,
      "openingTime": 1700000000, "reviewSdkIDs": "a|b"}], "other": 1})");
  EXPECT_TRUE(info.P);
  EXPECT_EQ(info.V, "1.0.2");
  ASSERT_EQ(info.Servers.size(), 1u);
  EXPECT_EQ(info.Servers[0].tag, 2201);
  EXPECT_EQ(info.Servers[0].openingTime, 1700000000);
  EXPECT_EQ(info.Servers[0].IPPort, 0);
  // In turn: a port above 65535, text where a number belongs, a number where the array belongs,
  // and an array as the whole document. Parse throws for them and does not fall back to defaults.
  for (const char* bad : {R"({"servers": [{"IPPort": 70000}]})", R"({"active": "1"})", R"({"servers": 1})", "[]"})
    EXPECT_THROW(ServerConfig::Parse(bad), std::invalid_argument) << bad;
}

}  // namespace
}  // namespace updatetest
