/*
 * Checks the typed key-value store of PlayerPrefs and its JSON file in the persistent folder.
 * Setters change memory only; Save or the quit notification writes the file, and Reload drops
 * memory so that the next access reads the file again. The tests use that pair to tell stored
 * values from remembered ones, then cover damaged files, a change of folder and a save that fails.
 */
#include "engine/platform/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/File.h"
#include "engine/platform/PlatformFixture.h"

namespace engine {
namespace {

using PlayerPrefsTest = test::PlatformTest;

TEST_F(PlayerPrefsTest, ValuesSurviveAReloadWithTheirTypes) {
  PlayerPrefs::SetString("username", "玩家_01");
  // The smallest int is written as a subtraction because 2147483648 does not fit an int before the
  // minus sign is applied.
  PlayerPrefs::SetInt("lastsever", -2147483647 - 1);
  PlayerPrefs::SetInt("MusicSet", 0);
  PlayerPrefs::SetFloat("volume", 0.1f);
  PlayerPrefs::SetString("empty", "");
  PlayerPrefs::Save();
  PlayerPrefs::Reload();

  EXPECT_EQ(PlayerPrefs::GetString("username"), "玩家_01");
  EXPECT_EQ(PlayerPrefs::GetInt("lastsever"), -2147483647 - 1);
  // The default of 1 differs from the stored 0, so a zero cannot be mistaken for a missing key.
  EXPECT_EQ(PlayerPrefs::GetInt("MusicSet", 1), 0);
  // Compared exactly: the number written to the file must have enough digits to read back as the
  // same float.
  EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.1f);
  EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
  EXPECT_EQ(PlayerPrefs::GetString("empty", "x"), "");

  // Another type's getter gives its default, never a conversion.
  EXPECT_EQ(PlayerPrefs::GetInt("username", 7), 7);
  EXPECT_EQ(PlayerPrefs::GetFloat("MusicSet", 2.5f), 2.5f);
  EXPECT_EQ(PlayerPrefs::GetString("MusicSet", "d"), "d");
  EXPECT_EQ(PlayerPrefs::GetInt("volume", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetInt("absent", -999), -999);

  // Setting another type replaces the value.
  PlayerPrefs::SetInt("username", 3);
  // A key holds one value across all types, so the int has displaced the string instead of sitting
  // beside it.
  EXPECT_EQ(PlayerPrefs::GetString("username", "gone"), "gone");
  EXPECT_EQ(PlayerPrefs::GetInt("username"), 3);

  // The file is readable JSON with one typed member per key.
  auto doc = nlohmann::json::parse(File::ReadAllText(PlayerPrefs::FilePath()));
  EXPECT_EQ(doc["username"], nlohmann::json({{"string", "玩家_01"}}));
  EXPECT_EQ(doc["MusicSet"], nlohmann::json({{"int", 0}}));
  EXPECT_TRUE(doc["volume"]["float"].is_number_float());
}

TEST_F(PlayerPrefsTest, ChangesReachTheFileOnlyBySaveOrQuit) {
  PlayerPrefs::SetInt("launcherCount", 1);
  PlayerPrefs::Reload();
  // The unsaved value is gone after Reload, and no file was created on the way.
  EXPECT_FALSE(PlayerPrefs::HasKey("launcherCount"));
  EXPECT_FALSE(File::Exists(PlayerPrefs::FilePath()));

  PlayerPrefs::SetInt("launcherCount", 2);
  Application::NotifyQuitting();
  PlayerPrefs::Reload();
  EXPECT_EQ(PlayerPrefs::GetInt("launcherCount"), 2);
  // The atomic write leaves no temporary file behind.
  EXPECT_FALSE(File::Exists(PlayerPrefs::FilePath() + ".tmp"));
}

TEST_F(PlayerPrefsTest, DeleteKeyAndDeleteAll) {
  PlayerPrefs::SetInt("a", 1);
  PlayerPrefs::SetString("b", "x");
  PlayerPrefs::SetFloat("c", 1.5f);
  PlayerPrefs::DeleteKey("a");
  PlayerPrefs::DeleteKey("never-set");
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  EXPECT_TRUE(PlayerPrefs::HasKey("b"));
  PlayerPrefs::Save();

  PlayerPrefs::DeleteAll();
  EXPECT_FALSE(PlayerPrefs::HasKey("b"));
  EXPECT_FALSE(PlayerPrefs::HasKey("c"));
  PlayerPrefs::Save();
  PlayerPrefs::Reload();
  EXPECT_FALSE(PlayerPrefs::HasKey("b"));
  // Saving an empty store writes an empty object; it does not remove the file.
  EXPECT_EQ(nlohmann::json::parse(File::ReadAllText(PlayerPrefs::FilePath())), nlohmann::json::object());
}

TEST_F(PlayerPrefsTest, CorruptFileIsReportedAndReplaced) {
  // When the text is not a JSON object the whole file is rejected. Otherwise only the faulty entry
  // is dropped and "ok" survives: 5 has no type member, 1.5 is no integer, 4294967296 is 2^32 and
  // overflows an int, and "colour" is no known type.
  struct Case {
    const char* content;
    bool whole_file_rejected;
  };
  const Case cases[] = {
      {"{\"MusicSet\": {\"int\": 1", true},
      {"", true},
      {"[1, 2, 3]", true},
      {"\xff\xfe garbage", true},
      {"{\"ok\": {\"int\": 1}, \"bad\": 5}", false},
      {"{\"ok\": {\"int\": 1}, \"bad\": {\"int\": 1.5}}", false},
      {"{\"ok\": {\"int\": 1}, \"bad\": {\"int\": 4294967296}}", false},
      {"{\"ok\": {\"int\": 1}, \"bad\": {\"colour\": \"red\"}}", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.content);
    File::WriteAllText(PlayerPrefs::FilePath(), c.content);
    PlayerPrefs::Reload();
    // The capture starts after Reload and still sees the error, because the file is read at the
    // first access, here HasKey("bad").
    ScopedLogCapture log;
    EXPECT_FALSE(PlayerPrefs::HasKey("bad"));
    EXPECT_EQ(PlayerPrefs::HasKey("ok"), !c.whole_file_rejected);
    auto errors = log->Matching("PlayerPrefs: ");
    // Further lookups must not report again: one bad file gives one error.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].level, LogLevel::Error);
    EXPECT_NE(errors[0].text.find(PlayerPrefs::FilePath()), std::string::npos);

    // The next save replaces the bad file with a good one.
    PlayerPrefs::SetInt("after", 9);
    PlayerPrefs::Save();
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("after"), 9);
    // Still the single earlier error, so reading the replacement file raised none.
    EXPECT_EQ(log->Count("PlayerPrefs: "), 1u);
  }
}

TEST_F(PlayerPrefsTest, AnotherPersistentFolderHasItsOwnStore) {
  const std::string first = Persistent();
  PlayerPrefs::SetString("lastsever", "first");
  PlayerPrefs::Save();

  Application::SetPersistentDataPath(At("other"));
  // The new folder takes effect without a Reload. Both stores are saved before the path changes,
  // so going back finds the first value in its own file.
  EXPECT_FALSE(PlayerPrefs::HasKey("lastsever"));
  PlayerPrefs::SetString("lastsever", "second");
  PlayerPrefs::Save();

  Application::SetPersistentDataPath(first);
  EXPECT_EQ(PlayerPrefs::GetString("lastsever"), "first");
}

TEST_F(PlayerPrefsTest, FailedSaveIsLoggedAndKeepsTheValues) {
  // A folder where the file should be makes the final rename fail.
  std::filesystem::create_directories(PlayerPrefs::FilePath() + "/blocker");
  ScopedLogCapture log;
  PlayerPrefs::SetInt("kept", 5);
  PlayerPrefs::Save();
  EXPECT_TRUE(log->Contains("preferences not saved"));
  // A failed save is reported through the log, not by an exception, and memory keeps the value, so
  // a later Save still has it to write.
  EXPECT_EQ(PlayerPrefs::GetInt("kept"), 5);
  EXPECT_FALSE(File::Exists(PlayerPrefs::FilePath() + ".tmp"));
}

}  // namespace
}  // namespace engine
