/*
 * Drives the application state by hand, through the Notify, Set and Request calls, and checks what
 * listeners and getters then report. The listener list is also tested alone, for changes made
 * while it is being invoked. Several tests call Reset in the middle to stand for a new run: it
 * clears what is held in memory, so what is still known afterwards must come from files or
 * defaults. The language, device id and screen tests share the file but not the application's
 * notices.
 */
#include "engine/platform/Application.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/File.h"
#include "engine/platform/PlatformFixture.h"

namespace engine {
namespace {

using ApplicationTest = test::PlatformTest;

// Pause is a state, so repeating its current value is silent, while low memory is an event and is
// delivered on both calls. The last NotifyPause(false) is a real change, yet no "resume" is
// recorded because that listener has been removed by then.
TEST_F(ApplicationTest, NoticesReachListenersOnChangeOnly) {
  std::vector<std::string> calls;
  auto pause = Application::pauseChanged().Subscribe([&](bool p) { calls.push_back(p ? "pause" : "resume"); });
  Application::lowMemory().Subscribe([&] { calls.push_back("low"); });
  Application::focusChanged().Subscribe([&](bool f) { calls.push_back(f ? "focus" : "blur"); });

  Application::NotifyPause(false);  // already running: no notice
  Application::NotifyPause(true);
  Application::NotifyPause(true);
  EXPECT_TRUE(Application::isPaused());
  Application::NotifyFocus(false);
  Application::NotifyLowMemory();
  Application::NotifyLowMemory();
  // The first call finds the id and removes it; the second returns false because the id is no
  // longer registered.
  EXPECT_TRUE(Application::pauseChanged().Unsubscribe(pause));
  EXPECT_FALSE(Application::pauseChanged().Unsubscribe(pause));
  Application::NotifyPause(false);
  EXPECT_EQ(calls, (std::vector<std::string>{"pause", "blur", "low", "low"}));
}

TEST(ListenersTest, ChangesDuringDispatch) {
  Listeners<int> list;
  std::vector<std::string> calls;
  // Declared before the first listener, which captures it by reference and reads it only when
  // invoked, after the real id has been stored below.
  Listeners<int>::Id second = 0;
  list.Subscribe([&](int v) {
    calls.push_back("first " + std::to_string(v));
    list.Unsubscribe(second);                                     // removed before its turn: not called
    list.Subscribe([&](int w) { calls.push_back("added " + std::to_string(w)); });  // from the next call on
  });
  second = list.Subscribe([&](int v) { calls.push_back("second " + std::to_string(v)); });
  Listeners<int>::Id self = 0;
  self = list.Subscribe([&](int v) {
    calls.push_back("self " + std::to_string(v));
    list.Unsubscribe(self);  // removing itself while running is safe
  });
  list.Invoke(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "self 1"}));
  calls.clear();
  // The first listener adds another one on each pass. The one added during Invoke(1) runs now, the
  // one added during this pass does not, so "added 2" appears once. Removing the already removed
  // second listener again does no harm.
  list.Invoke(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"first 2", "added 2"}));
}

TEST_F(ApplicationTest, QuitAndRestartAreRequestsAndQuittingSavesPreferences) {
  EXPECT_FALSE(Application::quitRequested());
  bool quitting_seen_before_save = false;
  Application::quitting().Subscribe([&] {
    PlayerPrefs::SetInt("LastQuit", 1);  // a listener's last write still reaches the file
    // The file must still be missing while listeners run, which shows that saving comes after
    // them. This relies on no preferences having been saved earlier in the test.
    quitting_seen_before_save = !File::Exists(PlayerPrefs::FilePath());
  });
  // Quit only records the request and the exit code; control returns here and the listeners wait
  // for NotifyQuitting.
  Application::Quit(3);
  EXPECT_TRUE(Application::quitRequested());
  EXPECT_EQ(Application::exitCode(), 3);
  Application::RequestRestart();
  EXPECT_TRUE(Application::restartRequested());

  Application::NotifyQuitting();
  EXPECT_TRUE(quitting_seen_before_save);
  // Reading the file again makes the next check depend on what was saved, not on the value set in
  // memory.
  PlayerPrefs::Reload();
  EXPECT_EQ(PlayerPrefs::GetInt("LastQuit"), 1);

  // Reset drops the listeners along with both requests, so the lambda above, which refers to a
  // local variable, is not kept.
  Application::Reset();
  EXPECT_FALSE(Application::quitRequested());
  EXPECT_FALSE(Application::restartRequested());
  EXPECT_EQ(Application::quitting().size(), 0u);
}

TEST_F(ApplicationTest, FoldersAreAbsoluteAndNormalised) {
  Application::SetStreamingAssetsPath(At("pkg") + "//");
  EXPECT_EQ(Application::streamingAssetsPath(), At("pkg"));
  Application::SetPersistentDataPath(At("p/./q/"));
  EXPECT_EQ(Application::persistentDataPath(), At("p/q"));
  EXPECT_TRUE(Directory::Exists(At("p/q")));  // the writable folder exists once read

  // Unset folders lie below the working directory.
  auto cwd = std::filesystem::current_path();
  // The defaults are built from the working directory, so it is pointed at the test folder; Reset
  // then drops the two paths set above.
  std::filesystem::current_path(root_);
  Application::Reset();
  for (auto path : {Application::persistentDataPath(), Application::streamingAssetsPath(),
                    Application::temporaryCachePath(), Application::dataPath()}) {
    EXPECT_TRUE(std::filesystem::path(path).is_absolute()) << path;
    EXPECT_NE(path.back(), '/') << path;
  }
  EXPECT_EQ(Application::persistentDataPath(), At("persistent"));
  EXPECT_EQ(Application::streamingAssetsPath(), At("package"));
  EXPECT_EQ(Application::dataPath(), root_.generic_string());
  // The working directory belongs to the whole process, so later tests need it back. The checks
  // above are EXPECT rather than ASSERT, so a failed one still reaches this line.
  std::filesystem::current_path(cwd);
}

TEST_F(ApplicationTest, PlatformIdentity) {
  EXPECT_EQ(Application::platform(), RuntimePlatform::Android);
  EXPECT_EQ(RuntimePlatformName(Application::platform()), "Android");
  EXPECT_TRUE(Application::isMobilePlatform());
  // The frame rate reads -1 as long as none has been set.
  EXPECT_EQ(Application::targetFrameRate(), -1);
  Application::SetTargetFrameRate(2);
  EXPECT_EQ(Application::targetFrameRate(), 2);
}

TEST(SystemLanguageTest, NumbersNamesAndParsing) {
  // The parser accepts numbers as well as names, so renumbering the enum would change what numeric
  // text means. These checks pin both ends and the values around the Chinese variants.
  EXPECT_EQ(static_cast<int>(SystemLanguage::Afrikaans), 0);
  EXPECT_EQ(static_cast<int>(SystemLanguage::Chinese), 6);
  EXPECT_EQ(static_cast<int>(SystemLanguage::English), 10);
  EXPECT_EQ(static_cast<int>(SystemLanguage::Vietnamese), 39);
  EXPECT_EQ(static_cast<int>(SystemLanguage::ChineseSimplified), 40);
  EXPECT_EQ(static_cast<int>(SystemLanguage::ChineseTraditional), 41);
  EXPECT_EQ(static_cast<int>(SystemLanguage::Unknown), 42);
  for (int n = 0; n <= 42; ++n) {
    auto language = static_cast<SystemLanguage>(n);
    EXPECT_EQ(ParseSystemLanguage(SystemLanguageName(language)), language) << n;
    EXPECT_EQ(ParseSystemLanguage(std::to_string(n)), language) << n;
  }
  // Names are matched without regard to case, and numbers only within 0..42, so 43 and -1 give no
  // value rather than Unknown.
  EXPECT_EQ(ParseSystemLanguage("chinesetraditional"), SystemLanguage::ChineseTraditional);
  EXPECT_EQ(ParseSystemLanguage("43"), std::nullopt);
  EXPECT_EQ(ParseSystemLanguage("-1"), std::nullopt);
  EXPECT_EQ(ParseSystemLanguage("Klingon"), std::nullopt);
}

using SystemInfoTest = test::PlatformTest;

TEST_F(SystemInfoTest, DeviceIdIsKeptPerPersistentFolderUnlessGiven) {
  std::string id = SystemInfo::deviceUniqueIdentifier();
  EXPECT_EQ(id.size(), 32u);
  EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
  // Reset forgets the id held in memory, so getting the same one again means it was read back from
  // the folder.
  SystemInfo::Reset();  // a new run with the same folder
  EXPECT_EQ(SystemInfo::deviceUniqueIdentifier(), id);

  // No Reset is needed here: a change of folder alone is enough to give another id.
  Application::SetPersistentDataPath(At("other-install"));
  EXPECT_NE(SystemInfo::deviceUniqueIdentifier(), id);

  SystemInfo::SetDeviceUniqueIdentifier("test-device-1");
  EXPECT_EQ(SystemInfo::deviceUniqueIdentifier(), "test-device-1");

  // A damaged stored id is replaced by a new one.
  SystemInfo::Reset();
  File::WriteAllText(Persistent() + "/device_id", "not an id!\n");
  // The id given by hand is gone too after Reset: it has 13 characters, and 32 are expected here.
  std::string fresh = SystemInfo::deviceUniqueIdentifier();
  EXPECT_EQ(fresh.size(), 32u);
  EXPECT_EQ(File::ReadAllLines(Persistent() + "/device_id"), std::vector<std::string>{fresh});
}

using ScreenTest = test::PlatformTest;

TEST_F(ScreenTest, SafeAreaFollowsTheScreenUntilSetAndResolutionKeepsTheDisplay) {
  EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 1920, 1080}));
  Screen::SetSize(2400, 1080);
  EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 2400, 1080}));
  // 88 units are left free on each side: 88 + 2224 + 88 = 2400.
  Screen::SetSafeArea({88, 0, 2224, 1080});
  Screen::SetResolution(1600, 720, true);
  EXPECT_EQ(Screen::width(), 1600);
  EXPECT_EQ(Screen::height(), 720);
  // SetResolution changes the width and height being drawn, but the display's own mode stays, and
  // a safe area set by hand is not rescaled to 1600 x 720.
  EXPECT_EQ(Screen::currentResolution(), (Resolution{2400, 1080, 60}));
  EXPECT_EQ(Screen::safeArea(), (Rect{88, 0, 2224, 1080}));
  EXPECT_EQ(Screen::sleepTimeout(), SleepTimeout::SystemSetting);
  Screen::SetSleepTimeout(SleepTimeout::NeverSleep);
  EXPECT_EQ(Screen::sleepTimeout(), SleepTimeout::NeverSleep);
}

}  // namespace
}  // namespace engine
