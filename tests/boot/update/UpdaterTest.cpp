// The updater window on the packed sample bundle "main": the update check
// against the fake update server, its decision, its failure box and the
// notice button.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "UpdateTestSupport.h"
#include "boot/sdk/SDKHooks.h"
#include "boot/sdk/ServerAddresses.h"
#include "net/Messenger.h"
#include "boot/update/Updater.h"
#include "boot/update/WinNotice.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "fixtures/http/WebBackend.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/MessageBox.h"

namespace updatetest {
namespace {

constexpr const char* kVersionFile = "channels/test_checkversion.json";
// Matches an app at 1.0.0 and lists no files, so a check that reads it starts the game without a
// box.
constexpr const char* kCurrent = R"({"appVersion": "1.0.0", "resVersion": "1.0.0", "files": []})";

class UpdaterTest : public UpdateTest {
 protected:
  void SetUp() override {
    UpdateTest::SetUp();
    // Starts are counted instead of flagged, so a test can tell one start from a repeated one.
    Messenger::AddGlobalListener<>(Updater::kStartGameEvent, Messenger::Callback<>([this] { ++starts_; }));
  }

  // Opens the updater window and steps until its check has ended: the game
  // started or a box is shown.
  Updater* OpenAndCheck() {
    // A check ends in one of two ways, and waiting for either keeps a wrong decision from using up
    // the whole frame budget. Tests that check repeatedly must set starts_ back to 0 first, or the
    // earlier start would end the wait at once. The returned instance can be null, so callers
    // assert on it.
    manager().CreateWindow<Updater>(BundlePath::main, MainWinFile::updater)->Open();
    EXPECT_TRUE(StepUntil([&] { return starts_ > 0 || !Boxes().empty(); })) << "the check did not end";
    return Updater::Instance.get();
  }
  // The placeholder lets a comparison fail with a readable text when no box is open, instead of
  // reading the front of an empty list.
  std::string BoxTitle() { return Boxes().empty() ? "<none>" : Boxes().front()->title(); }
  std::string BoxMessage() { return Boxes().empty() ? "<none>" : Boxes().front()->message(); }
  // False means that there was no box or that the tap did not land on its OK button.
  bool TapBoxOk() {
    auto boxes = Boxes();
    return !boxes.empty() && ui().Tap(boxes.front()->gameObject()->Find("group/btn_ok"));
  }

  int starts_ = 0;
};

TEST_F(UpdaterTest, DecidesFromTheBuiltInAppVersionAndTheCachedResourceVersion) {
  struct Case {
    const char* what;
    const char* builtInApp;
    const char* cachedRes;  // null: nothing cached
    const char* server;
    bool starts;
    // A null title means that no box may appear. The message is compared only as a prefix, so a
    // row can give just the beginning of a longer text.
    const char* boxTitle;
    const char* boxMessage;
  };
  const char* file = R"([{"path": "ui", "size": 1048576, "hash": "0123456789abcdef0123456789abcdef"}])";
  // The two texts differ only in resVersion and both list the file. The "current" row therefore
  // shows that listed files alone do not cause an update; the resource version has to be newer as
  // well.
  std::string newerRes = std::string(R"({"appVersion": "1.0.0", "resVersion": "1.0.5", "files": )") + file + "}";
  std::string sameRes = std::string(R"({"appVersion": "1.0.0", "resVersion": "1.0.0", "files": )") + file + "}";
  const Case cases[] = {
      {"current", "1.0.0", "1.0.0", sameRes.c_str(), true, nullptr, nullptr},
      {"cached ahead of the server", "1.0.0", "1.0.6", newerRes.c_str(), true, nullptr, nullptr},
      {"newer resources without files", "1.0.0", "1.0.0", R"({"appVersion": "1.0.0", "resVersion": "1.0.5"})",
       true, nullptr, nullptr},
      {"numeric parts", "1.0.9", "1.0.0", R"({"appVersion": "1.0.10", "resVersion": "1.0.0"})", false, "游戏更新",
       "需要更新到新版本\n\n1.0.10"},
      {"a missing part ranks lower", "1.2", "1.0.0", R"({"appVersion": "1.2.0", "resVersion": "1.0.0"})", false,
       "游戏更新", "需要更新到新版本\n\n1.2.0"},
      {"newer resources", "1.0.0", "1.0.0", newerRes.c_str(), false, "游戏更新",
       "需要更新到新资源版本\n1.0.5\n\n下载大小1.02MB"},
      {"nothing cached: the built-in resources count", "1.0.0", nullptr, newerRes.c_str(), false, "游戏更新",
       "需要更新到新资源版本\n1.0.5"},
      {"the server's message", "1.0.0", "1.0.0", R"({"error": "停服维护中", "appVersion": "9.0"})", false, "提示",
       "停服维护中"},
      {"an empty message still stops", "1.0.0", "1.0.0", R"({"error": "", "appVersion": "1.0.0"})", false, "提示",
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    starts_ = 0;
    // Set directly so that each row can choose its built-in app version. The built-in resources
    // stay at 1.0.0, which is what the row with nothing cached is compared by: 1.0.0 against 1.0.5
    // asks for an update.
    Updater::bundleVersion = BundleVersion{c.builtInApp, "1.0.0"};
    // Cleared first, so a row with a null cachedRes really has nothing cached and does not inherit
    // the version of the row before.
    Updater::cachedVersion.reset();
    if (c.cachedRes) Updater::cachedVersion = ServerVersion::Parse(std::string(R"({"resVersion": ")") + c.cachedRes + "\"}");
    WriteUpdateFile(kVersionFile, c.server);

    Updater* updater = OpenAndCheck();
    ASSERT_NE(updater, nullptr);
    EXPECT_EQ(starts_ > 0, c.starts);
    if (c.boxTitle) {
      EXPECT_EQ(BoxTitle(), c.boxTitle);
      // Calling rfind with position 0 matches only at the very start, which makes this a
      // starts-with test.
      EXPECT_EQ(BoxMessage().rfind(c.boxMessage, 0), 0u) << BoxMessage();
    } else {
      EXPECT_TRUE(Boxes().empty()) << BoxMessage();
    }
    // Picks the two rows whose names contain "message", the ones with an error text, and expects
    // no server version to be kept for them. The row names matter here: renaming one changes which
    // rows get this check.
    if (std::string(c.what).find("message") != std::string::npos) {
      EXPECT_FALSE(Updater::serverVersion.has_value());
    }
    // The box and the window both go before the next row, and the two frames let the closing
    // finish, so that Instance is empty when the next window is created.
    manager().CloseAllDialog();
    updater->Close();
    StepWithIo(2);
    EXPECT_FALSE(Updater::Instance);
  }
  // Every check asked the group's own file with a cache breaker.
  auto requests = server().RequestsFor(UpdatePath(kVersionFile));
  // One request per row means that no check was skipped and none was repeated.
  ASSERT_EQ(requests.size(), std::size(cases));
  EXPECT_FALSE(requests[0].query.empty());
}

TEST_F(UpdaterTest, AFailedCheckOffersTheGameWithTheResourcesItHas) {
  struct Case {
    const char* what;
    std::function<void(fixtures::UpdateServer&)> arrange;
    // Game time per frame while waiting for the box. The row without an answer uses 0.5 s, so its
    // 10 s limit passes in about 20 frames, far inside the budget of kStartUpFrames.
    double frameSeconds;
  };
  const Case cases[] = {
      {"no such file", [](fixtures::UpdateServer&) {}, kFrameSeconds},
      {"server error", [](fixtures::UpdateServer& s) { s.FailNext(1, fixtures::HttpFailure::Status500); },
       kFrameSeconds},
      {"empty body", [](fixtures::UpdateServer& s) { s.FailNext(1, fixtures::HttpFailure::EmptyBody); },
       kFrameSeconds},
      {"refused", [](fixtures::UpdateServer& s) { s.SetRefusing(true); }, kFrameSeconds},
      {"a body that is no version file",
       [](fixtures::UpdateServer& s) { s.ServeWrongBody(UpdatePath(kVersionFile), "<html>gateway</html>"); },
       kFrameSeconds},
      {"a version that is not dotted",
       [](fixtures::UpdateServer& s) {
         // This is valid JSON with every value of the right type, yet "latest" cannot be compared
         // as a version, so it has to end in the same box as an unreadable body.
         s.ServeWrongBody(UpdatePath(kVersionFile), R"({"appVersion": "latest", "resVersion": "1.0.0"})");
       },
       kFrameSeconds},
      {"no answer within 10 s", [](fixtures::UpdateServer& s) { s.SetDelay(std::chrono::seconds(30)); }, 0.5},
  };
  ExpectError("获取版本信息失败:");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    starts_ = 0;
    c.arrange(server());
    manager().CreateWindow<Updater>(BundlePath::main, MainWinFile::updater)->Open();
    ASSERT_TRUE(StepUntil([&] { return !Boxes().empty(); }, c.frameSeconds));
    EXPECT_EQ(BoxTitle(), "游戏更新");
    EXPECT_EQ(BoxMessage().rfind("获取版本信息失败:", 0), 0u) << BoxMessage();
    // The game waits for the player: no start while the box is up, exactly one after OK.
    EXPECT_EQ(starts_, 0);
    ASSERT_TRUE(TapBoxOk());
    StepWithIo(2);
    EXPECT_EQ(starts_, 1) << "OK starts the game";
    // Undoes what the row arranged, so that one failure does not leak into the next. The path also
    // gets a valid body in place of a broken one, which is why the row that relies on a file not
    // being there has to come first.
    server().SetRefusing(false);
    server().SetDelay(std::chrono::milliseconds(0));
    server().ServeWrongBody(UpdatePath(kVersionFile), kCurrent);
    // The window may or may not still exist after OK, so it is closed only if there is one.
    if (Updater* updater = Updater::Instance.get()) updater->Close();
    StepWithIo(2);
  }
}

TEST_F(UpdaterTest, AFailedCheckWithoutABoxStartsTheGameAtOnce) {
  ExpectError("获取版本信息失败:");
  ExpectError("MessageBox unavailable");
  // Without the template no box can be made. Waiting for its OK button would then hold up the
  // start for good, so the failure path has to start the game itself, and only once.
  manager().MessageBoxTemplate = nullptr;
  manager().CreateWindow<Updater>(BundlePath::main, MainWinFile::updater)->Open();
  ASSERT_TRUE(StepUntil([&] { return starts_ > 0; })) << "nobody can press a box that is not there";
  EXPECT_EQ(starts_, 1);
}

TEST_F(UpdaterTest, ShowsTheVersionLineAndReplacesTheLauncher) {
  WriteUpdateFile(kVersionFile, kCurrent);
  // The cached 1.0.3 differs from the 1.0.0 of the server, so the version line shows which one it
  // uses. Being ahead of the server, it also leads to no update.
  Updater::cachedVersion = ServerVersion::Parse(R"({"appVersion": "1.0.0", "resVersion": "1.0.3"})");
  engine::SceneObject* launcher = engine::SceneObject::Create("launcher");
  // The hook holds a Ref and not the bare pointer, because the updater destroys the launcher and
  // the hook may be asked again later. The separate launcherRef below lets the test see that
  // destruction without touching a dead object.
  Updater::Hooks::launcherObject = [launcher = engine::Ref<engine::SceneObject>(launcher)] { return launcher.get(); };
  engine::Ref<engine::SceneObject> launcherRef(launcher);

  Updater* updater = OpenAndCheck();
  ASSERT_NE(updater, nullptr);
  ASSERT_TRUE(Updater::bundleVersion.has_value()) << "read from the package's configs/version";
  EXPECT_EQ(Updater::bundleVersion->appVersion, "1.0.0");
  EXPECT_EQ(updater->txtVersion->text(), "版本 1.0.0 资源 1.0.3");
  EXPECT_TRUE(updater->txtVersion->gameObject()->activeSelf());
  EXPECT_EQ(updater->progressLabel->text(), "正在检查更新...");
  EXPECT_FALSE(updater->progressBar->gameObject()->activeSelf()) << "the bar shows only above 0";
  EXPECT_FALSE(launcherRef) << "the launcher is gone once the updater runs";
  EXPECT_EQ(starts_, 1);
  EXPECT_EQ(LogCount("不需更新"), 1);

  // Called directly, since a check that finds nothing to update never moves the bar.
  updater->showProgress("1.00MB/2.00MB", 0.5f);
  EXPECT_TRUE(updater->progressBar->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(updater->progressBar->value(), 0.5f);
  // With a window open the text goes to its own label; without one it goes to the launcher's hook
  // instead.
  Updater::SetCenterText("正在加载配置..");
  EXPECT_EQ(updater->txtCenter->text(), "正在加载配置..");
}

TEST_F(UpdaterTest, NoticeButtonTogglesTheNoticeBoard) {
  WriteUpdateFile(kVersionFile, kCurrent);
  // The notices are in place before the window opens, which is what makes the board come up
  // without a press.
  main().notice = AllNotices::Parse(R"({"id": 1, "notices": [{"title": "维护公告", "content": "今晚维护", "id": 3}]})");
  Updater* updater = OpenAndCheck();
  ASSERT_NE(updater, nullptr);
  engine::SceneObject* button = updater->gameObject()->Find("Btn_Notice");
  ASSERT_NE(button, nullptr);
  // The board can appear some frames after the check has ended, so it is waited for before
  // anything is read from it.
  ASSERT_TRUE(StepUntil([] { return WindowManager::Instance()->GetWindow<WinNotice>() != nullptr; }));
  EXPECT_TRUE(button->activeSelf());
  WinNotice* board = manager().GetWindow<WinNotice>();
  EXPECT_EQ(board->gameObject()->Find("background/right/mask/content_bg/content")->GetComponent<engine::Text>()->text(),
            "今晚维护");

  // The board opens over the dimming cover: the button beneath does not
  // take the press.
  EXPECT_FALSE(ui().Tap(button)) << "covered by the board";
  // The cover keeps a real tap from reaching the button, so the handler is called with an empty
  // event to exercise its closing branch.
  engine::PointerEventData click;
  updater->OnClickNotice(click);
  StepWithIo(2);
  EXPECT_EQ(manager().GetWindow<WinNotice>(), nullptr) << "the handler closes the open board";
  // With the board and its cover gone the button takes a real tap again.
  ASSERT_TRUE(ui().Tap(button));
  EXPECT_TRUE(StepUntil([&] { return manager().GetWindow<WinNotice>() != nullptr; })) << "and the next opens it";

  manager().GetWindow<WinNotice>()->Close();
  updater->LoadAllNotice(nullptr);
  EXPECT_FALSE(button->activeSelf()) << "no notices: no button";
}

TEST_F(UpdaterTest, TrackingEventsOfTheUpdateStepReachTheBackEnd) {
  fixtures::WebBackend backend;
  ASSERT_TRUE(ServerAddresses::SetWebBackend(backend.baseUrl()));
  SDKHooks::main = [this] { return static_cast<engine::Component*>(&main()); };
  WriteUpdateFile(kVersionFile, kCurrent);
  OpenAndCheck();
  // Waiting for two posts also makes posts[0] and posts[1] below valid to read.
  ASSERT_TRUE(StepUntil([&] { return backend.PostsTo("/api/track/server").size() >= 2; }));
  auto posts = backend.PostsTo("/api/track/server");
  // The event names travel as "\u" escapes: 创角_UpdaterAwake and 创角_UpdaterEnd,
  // each in a request of its own, so they may reach the back end in either order.
  auto count = [&](const std::string& unicodeName) {
    return std::count_if(posts.begin(), posts.end(),
                         [&](const auto& post) { return post.body.find(unicodeName) != std::string::npos; });
  };
  // Only the plain ASCII tail of the name is searched for, since the characters before it are
  // escaped in the body.
  EXPECT_EQ(count("_UpdaterAwake"), 1) << posts[0].body << "\n" << posts[1].body;
  EXPECT_EQ(count("_UpdaterEnd"), 1) << posts[0].body << "\n" << posts[1].body;
  backend.Stop();
}

}  // namespace
}  // namespace updatetest
