// The version file records, the version comparison, the cached copy and the
// channel file rewrite.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "boot/update/ServerVersion.h"
#include "boot/update/Updater.h"
#include "engine/system/FormatException.h"
#include "support/RuntimeFixture.h"

namespace {

// Binary mode keeps line ends as they are on disk, so the channel file can be compared byte for
// byte. A file that cannot be opened reads as an empty string.
std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Replaces the whole file and creates its folder if needed; the stream closes on return, so the
// next read sees all of the text.
void WriteText(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

TEST(VersionFileTest, AbsentKeysKeepTheRecordsStartValues) {
  // The unknown key "extra" holds a list, and it has to be skipped without disturbing the keys
  // that are known.
  ServerVersion version = ServerVersion::Parse(R"({"resVersion": "1.0.3", "extra": [1, 2]})");
  EXPECT_FALSE(version.error.has_value());
  EXPECT_EQ(version.appVersion, "");
  EXPECT_EQ(version.resVersion, "1.0.3");
  EXPECT_EQ(version.channel, "");
  // The one text here whose start value is not empty: without the key, the base folder is "files".
  EXPECT_EQ(version.resBaseURL, "files");
  EXPECT_TRUE(version.files.empty());
}

TEST(VersionFileTest, ReadsEveryKeyAndTheFileEntries) {
  ServerVersion version = ServerVersion::Parse(R"({
    "appVersion": "1.2.0", "resVersion": "1.2.7", "appURL": "http://x/a.apk", "channel": "a|b",
    "resBaseURL": "res", "error": "",
    "files": [{"path": "libpath/arm64-v8a/libgame.so", "size": 2048, "hash": "0123456789abcdef0123456789abcdef",
               "sizeZiped": 900},
              {"path": "ui", "size": 10}]})");
  // Presence is what counts, not length: the updater stops with a box on an empty error text too,
  // so the optional must not treat "" as absent.
  ASSERT_TRUE(version.error.has_value()) << "an empty error text still counts as present";
  EXPECT_EQ(*version.error, "");
  EXPECT_EQ(version.appURL, "http://x/a.apk");
  EXPECT_EQ(version.resBaseURL, "res");
  ASSERT_EQ(version.files.size(), 2u);
  EXPECT_EQ(version.files[0].path, "libpath/arm64-v8a/libgame.so");
  EXPECT_EQ(version.files[0].size, 2048);
  EXPECT_EQ(version.files[0].sizeZiped, 900);
  // The second entry gives only a path and a size; its other fields keep their start values, so
  // one entry does not pick up values from the one before.
  EXPECT_EQ(version.files[1].hash, "");
  EXPECT_EQ(version.files[1].sizeZiped, 0);
}

TEST(VersionFileTest, NullValuesReadAsAbsentKeys) {
  ServerVersion version = ServerVersion::Parse(R"({
    "error": null, "appVersion": "1.2.0", "resVersion": "1.2.7", "appURL": null, "channel": null,
    "resBaseURL": null, "files": [{"path": "ui", "size": 10, "hash": null, "sizeZiped": null}]})");
  // A null error means no error. Were it read as an empty text, it would count as present and stop
  // the update check.
  EXPECT_FALSE(version.error.has_value());
  EXPECT_EQ(version.appURL, "");
  EXPECT_EQ(version.channel, "");
  EXPECT_EQ(version.resBaseURL, "files");
  ASSERT_EQ(version.files.size(), 1u);
  EXPECT_EQ(version.files[0].hash, "");
  EXPECT_EQ(version.files[0].sizeZiped, 0);
  // A null list reads as no files, while an object in its place is refused, as the next test
  // shows.
  EXPECT_EQ(ServerVersion::Parse(R"({"files": null})").files.size(), 0u);
  EXPECT_EQ(BundleVersion::Parse(R"({"appVersion": null, "resVersion": "1.0.1"})").appVersion, "");
}

TEST(VersionFileTest, TextsOfTheWrongShapeAreRefused) {
  // These are in turn an empty text, a list at the top, a cut-off object, a number for a text, an
  // object for a list, a text for a number and a size out of range. 3000000000 lies above
  // 2147483647, the largest signed 32-bit value, and must be refused instead of wrapping round.
  for (const char* text : {"", "[1]", "{", R"({"appVersion": 1})", R"({"files": {"path": "x"}})",
                           R"({"files": [{"size": "12"}]})", R"({"files": [{"size": 3000000000}]})"}) {
    EXPECT_THROW(ServerVersion::Parse(text), std::invalid_argument) << text;
  }
  EXPECT_THROW(BundleVersion::Parse(R"({"resVersion": false})"), std::invalid_argument);
}

TEST(VersionFileTest, VersionsCompareNumericallyPartByPart) {
  struct Case {
    const char* a;
    const char* b;
    int order;
  };
  // The first part that differs decides, as a number: 9 is below 10, so "1.0.9" comes before
  // "1.0.10" although text order says the reverse. If one version runs out of parts first it ranks
  // lower, even against a zero, so "1.2" is below "1.2.0".
  for (const Case& c : {Case{"1.0.9", "1.0.10", -1}, Case{"1.2", "1.2.0", -1}, Case{"1.2.0", "1.2", 1},
                        Case{"1.2.9", "1.10", -1}, Case{"2.0", "1.99.99.99", 1}, Case{"1.0.3", "1.0.3", 0},
                        Case{"1.2.0.0", "1.2.0", 1}}) {
    EXPECT_EQ(CompareVersion(c.a, c.b), c.order) << c.a << " vs " << c.b;
  }
  // A version has two to four parts, each a plain number. The list covers too few and too many
  // parts, an empty part, letters and a minus sign.
  for (const char* bad : {"", "1", "1.2.3.4.5", "1..2", "a.b", "1.-2"}) {
    EXPECT_THROW(CompareVersion(bad, "1.0"), engine::FormatException) << bad;
  }
}

class CachedVersionTest : public engine::testing::RuntimeFixture {
 protected:
  // The updater's registration lists the versions it read: the runtime
  // fixture resets them with the rest.
  CachedVersionTest() { Updater::Register(); }
  std::filesystem::path File(const char* name) const { return persistentFolder() / name; }
  // Counts over the whole log of the test, so expected numbers grow with each repeated message, as
  // from 1 to 2 below.
  int LogCount(const std::string& fragment) {
    int count = 0;
    for (const auto& line : log().Lines())
      if (line.text.find(fragment) != std::string::npos) ++count;
    return count;
  }
};

TEST_F(CachedVersionTest, LoadsTheCachedCopyAndKeepsItWhenTheFileGoesOrBreaks) {
  Updater::LoadCachedVersion();
  EXPECT_EQ(LogCount("无缓存文件checkversion.json"), 1);
  EXPECT_FALSE(Updater::cachedVersion.has_value());

  WriteText(File("checkversion.json"), R"({"appVersion": "1.0.0", "resVersion": "1.0.4"})");
  Updater::LoadCachedVersion();
  ASSERT_TRUE(Updater::cachedVersion.has_value());
  EXPECT_EQ(LogCount("缓存版本: 1.0.0,1.0.4"), 1);
  EXPECT_EQ(Updater::CurrentResVersion(), "1.0.4");

  // A broken copy is logged and then ignored; the version read earlier stays in force.
  WriteText(File("checkversion.json"), R"({"resVersion": )");
  Updater::LoadCachedVersion();
  EXPECT_EQ(LogCount("cacheVersion is incorrect: "), 1);
  EXPECT_EQ(Updater::cachedVersion->resVersion, "1.0.4");

  // A copy that reads but names no version could not be compared with.
  WriteText(File("checkversion.json"), R"({"appVersion": "1.0.0", "resVersion": "latest"})");
  Updater::LoadCachedVersion();
  EXPECT_EQ(LogCount("cacheVersion is incorrect: "), 2);
  EXPECT_EQ(Updater::cachedVersion->resVersion, "1.0.4");

  // Deleting the file does not clear what was already read into memory either.
  std::filesystem::remove(File("checkversion.json"));
  Updater::LoadCachedVersion();
  EXPECT_EQ(Updater::cachedVersion->resVersion, "1.0.4");
}

TEST_F(CachedVersionTest, CurrentResourceVersionFallsBackToTheBuiltInCopy) {
  // The order is the cached version, then the built-in one, then an empty string when neither is
  // known. Each step below adds the source that outranks the one before.
  EXPECT_EQ(Updater::CurrentResVersion(), "");
  Updater::bundleVersion = BundleVersion{"1.0.0", "1.0.1"};
  EXPECT_EQ(Updater::CurrentResVersion(), "1.0.1");
  Updater::cachedVersion = ServerVersion::Parse(R"({"resVersion": "1.0.2"})");
  EXPECT_EQ(Updater::CurrentResVersion(), "1.0.2");
}

TEST_F(CachedVersionTest, ChannelValueBecomesTheChannelFileLineByLine) {
  WriteText(File("channel.txt"), "old\n");
  // With no cached copy there is no channel value to apply, so the existing channel file must
  // survive.
  Updater::checkChannel();
  EXPECT_EQ(LogCount("无缓存文件checkversion.json"), 1);
  EXPECT_EQ(ReadText(File("channel.txt")), "old\n");

  WriteText(File("checkversion.json"), R"({"channel": ""})");
  Updater::checkChannel();
  EXPECT_EQ(ReadText(File("channel.txt")), "old\n") << "an empty value leaves the file alone";

  // Each "|" becomes a line end and the last part gets one too, so three parts give three complete
  // lines.
  WriteText(File("checkversion.json"), R"({"channel": "a|b|c"})");
  Updater::checkChannel();
  EXPECT_EQ(ReadText(File("channel.txt")), "a\nb\nc\n");

  // A number where a text belongs makes the whole copy unreadable. The error is logged, not thrown
  // to the caller, and the channel file keeps the lines of the previous step.
  WriteText(File("checkversion.json"), R"({"channel": 5})");
  ExpectError("checkChannel");
  Updater::checkChannel();
  EXPECT_EQ(ReadText(File("channel.txt")), "a\nb\nc\n");
}

TEST_F(CachedVersionTest, CentreTextGoesToTheLauncherWhileNoUpdaterWindowExists) {
  std::string shown;
  // The counterpart to the window's txtCenter: with no updater instance, this hook is the only
  // place where the text can be seen.
  Updater::Hooks::launcherSetText = [&shown](const std::string& text) { shown = text; };
  Updater::SetCenterText("正在加载配置.");
  EXPECT_EQ(shown, "正在加载配置.");
}

}  // namespace
