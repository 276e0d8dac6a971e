// Channel files, currencies, review flags, dotted versions, server addresses
// and the addresses built from them.

#include <gtest/gtest.h>

#include <regex>

#include "SdkTestSupport.h"
#include "boot/sdk/DottedVersion.h"
#include "engine/platform/LaunchOptions.h"
#include "tables/LocalizationData.h"

namespace sdktest {
namespace {

using ChannelConfigTest = SdkTest;

// Holds the five channel values in the order of the lines in channel.txt, so that a test compares
// them as one. The defaulted comparison covers all five members, and the stream operator lets a
// failed expectation print them readably, for example "pkg|NoSDK|pkg_id|RMB|pkg_group".
struct ChannelValues {
  std::string name, type, id, currency, group;
  friend bool operator==(const ChannelValues&, const ChannelValues&) = default;
  friend std::ostream& operator<<(std::ostream& os, const ChannelValues& v) {
    return os << v.name << "|" << v.type << "|" << v.id << "|" << v.currency << "|" << v.group;
  }
};

// Goes through the public getters, and the first call to them reads the files. A test therefore
// writes its files before it calls this, or reloads the configuration afterwards.
ChannelValues Current() {
  return {SDKInterface::ChannelName(), SDKInterface::SDK_Type(), SDKInterface::SDK_Id(), SDKInterface::CurrencyName(),
          SDKInterface::ServerGroup()};
}

TEST_F(ChannelConfigTest, FiveLinesWithCarriageReturnsAndBlanksAreReadTrimmed) {
  // The blank after the byte order mark does two jobs: it is one of the blanks to be trimmed, and
  // it ends the escape \xBF, which would otherwise take the "a" of "android_mi" as another hex
  // digit. The sixth line must have no effect.
  WritePersistent("channel.txt", "\xEF\xBB\xBF android_mi \r\nDvrh5\r\n  sdk_1\t\r\nUSD\r\ngroup_2 \r\nignored\r\n");
  EXPECT_EQ(Current(), (ChannelValues{"android_mi", "Dvrh5", "sdk_1", "USD", "group_2"}));
  EXPECT_EQ(SDKInterface::Currency(), 2);
  EXPECT_EQ(SDKInterface::Platform(), "Android");
}

// The first read finds no channel.txt, takes the values from the packaged default and leaves a
// copy with the same text in the persistent folder.
TEST_F(ChannelConfigTest, MissingWorkingCopyIsWrittenFromThePackagedDefault) {
  WritePackage("configs/channel", "pkg\nNoSDK\npkg_id\nRMB\npkg_group\n");
  EXPECT_EQ(Current(), (ChannelValues{"pkg", "NoSDK", "pkg_id", "RMB", "pkg_group"}));
  EXPECT_EQ(ReadFile(persistentFolder() / "channel.txt"), "pkg\nNoSDK\npkg_id\nRMB\npkg_group\n");
}

TEST_F(ChannelConfigTest, NoWorkingCopyAndNoPackagedDefaultFailsToTheCaller) {
  fs::remove(package() / SDKInterface::kChannelResource);
  EXPECT_THROW(SDKInterface::ChannelName(), std::runtime_error);
  // The flag is set although the read threw. That is why the next call returns the start value
  // "Dvr" and does not throw again.
  EXPECT_TRUE(SDKInterface::_channelReaded);
  // Read once: the values keep their start values.
  EXPECT_EQ(SDKInterface::ChannelName(), "Dvr");
}

// The first override line replaces the name even when it is empty, while the second replaces the
// group only when something is left after trimming. So "\nother_group\n" gives an empty name with
// the group "other_group", and a group line of blanks keeps "grp".
TEST_F(ChannelConfigTest, OverrideFileReplacesTheChannelNameAndANonBlankServerGroup) {
  struct Case {
    const char* override;
    const char* name;
    const char* group;
  } cases[] = {
      {"publisher\n", "publisher", "grp"},
      {"publisher", "publisher", "grp"},
      {"publisher\n   \n", "publisher", "grp"},
      {"publisher\r\n other_group \r\n", "publisher", "other_group"},
      {"\nother_group\n", "", "other_group"},
      {"", "", "grp"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.override);
    WriteChannel("chan", "Dvr", "zintu_cn", "RMB", "grp");
    WritePersistent("Dovrachannel.txt", c.override);
    // The files are read once, so without the reload the later cases would still see the values of
    // the first.
    SDKInterface::ReloadChannelConfig();
    EXPECT_EQ(Current(), (ChannelValues{c.name, "Dvr", "zintu_cn", "RMB", c.group}));
  }
}

TEST_F(ChannelConfigTest, ShortChannelFileKeepsTheMissingValuesAndStillTakesTheOverride) {
  // The start values stand for the lines the file lacks.
  WritePersistent("channel.txt", "short\nNoSDK\nshort_id\n");
  WritePersistent("Dovrachannel.txt", "publisher\npublisher_group\n");
  // The line break at the end does not count as a fourth line: "short", "NoSDK" and "short_id"
  // make three. The currency keeps its start value "RMB", and the group comes from the override.
  ExpectError("channel.txt has 3 of its 5 lines");
  EXPECT_EQ(Current(), (ChannelValues{"publisher", "NoSDK", "short_id", "RMB", "publisher_group"}));
}

// An empty channel.txt differs from an empty override: it leaves the start values standing, where
// the empty override blanks the name.
TEST_F(ChannelConfigTest, EmptyChannelFileKeepsEveryValueAndStillTakesTheOverride) {
  WritePersistent("channel.txt", "");
  WritePersistent("Dovrachannel.txt", "publisher\n");
  EXPECT_EQ(Current(), (ChannelValues{"publisher", "Dvr", "zintu_cn", "RMB", "test"}));
}

TEST_F(ChannelConfigTest, FilesAreReadOncePerProcessUntilReload) {
  WriteChannel("first", "Dvr", "id_1", "RMB", "g1");
  EXPECT_EQ(SDKInterface::ChannelName(), "first");
  WriteChannel("second", "NoSDK", "id_2", "USD", "g2");
  // The second channel file is already on disk here, yet the values of the first are still
  // returned. Only the reload below brings in the new ones.
  EXPECT_EQ(Current(), (ChannelValues{"first", "Dvr", "id_1", "RMB", "g1"}));
  SDKInterface::ReloadChannelConfig();
  EXPECT_EQ(Current(), (ChannelValues{"second", "NoSDK", "id_2", "USD", "g2"}));
}

// A code the map does not know and an empty code both give 0, so 0 stands for no known currency.
TEST_F(ChannelConfigTest, CurrencyNumbersComeFromTheCurrencyMap) {
  for (auto [code, number] : std::vector<std::pair<std::string, int>>{{"RMB", 1}, {"USD", 2}, {"EUR", 0}, {"", 0}}) {
    WriteChannel("c", "Dvr", "zintu_cn", code, "g");
    SDKInterface::ReloadChannelConfig();
    EXPECT_EQ(SDKInterface::Currency(), number) << code;
  }
}

// A missing part ranks below a written 0, so "1.2" is less than "1.2.0" and the two are not equal.
// Parts compare as numbers, which puts 9 before 10. Blanks around the text and leading zeros are
// dropped.
TEST(DottedVersionTest, ComparesPartsFromTheLeftWithMissingPartsLowest) {
  auto v = [](const char* s) { return DottedVersion::Parse(s); };
  EXPECT_LT(v("1.0.9"), v("1.0.10"));
  EXPECT_LT(v("1.2"), v("1.2.0"));
  EXPECT_LT(v("1.2.0"), v("1.2.0.0"));
  EXPECT_LT(v("1.9.9.9"), v("2.0"));
  EXPECT_EQ(v("1.2.3"), v(" 1.2.3\n"));
  EXPECT_EQ(v("01.2").ToString(), "1.2");
  // A version has two to four parts made of digits only. The list covers too few and too many
  // parts, empty parts, signs, letters and a number too large for a part. TryParse answers these
  // with an empty optional, where Parse throws.
  for (const char* bad : {"", "1", "1.", ".1", "1.2.3.4.5", "1.a", "1.-2", "-1.2", "1..2", "1.2x", "1.99999999999"})
    EXPECT_FALSE(DottedVersion::TryParse(bad).has_value()) << '"' << bad << '"';
  EXPECT_THROW(DottedVersion::Parse("1"), engine::FormatException);
}

// The flag is set when the cached version is equal to the threshold or above it. "1.2" against
// "1.2.0" stays false because of the missing part, and "1.0.10" against "1.0.9" is true because 10
// is more than 9.
TEST_F(ChannelConfigTest, ReviewChecksCompareTheCachedVersionWithTheThreshold) {
  struct Case {
    const char* cached;
    const char* threshold;
    bool flag;
  } cases[] = {{"1.2", "1.2.0", false}, {"1.2.0", "1.2", true},    {"1.0.10", "1.0.9", true},
               {"1.0.9", "1.0.10", false}, {"2.0.0", "2.0.0", true}};
  std::string cached;
  // The hook captures the variable by reference, so each case changes the cached version by
  // assigning to it, without setting the hook again.
  SDKHooks::cachedResVersion = [&] { return std::optional<std::string>(cached); };
  SDKInterface::Init();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.cached) + " vs " + c.threshold);
    cached = c.cached;
    // Drops the calls made by Init and by the case before, so the lists below hold only what this
    // case caused.
    bridge().ClearCalls();
    SDKInterface::CheckReview(c.threshold);
    EXPECT_EQ(SDKInterface::IsReview(), c.flag);
    EXPECT_TRUE(PluginCalls().empty()) << "the store-review check calls no plug-in";

    // Unlike CheckReview, this check also works the float ball: a set flag disables and closes it,
    // a cleared one enables it. The empty list has to be checked before this call.
    SDKInterface::CheckBanShuReview(c.threshold);
    EXPECT_EQ(SDKInterface::IsBanShuReview(), c.flag);
    std::vector<std::string> expected =
        c.flag ? std::vector<std::string>{kPluginClass + ".DisableFloatBall()", kPluginClass + ".CloseFloat()"}
               : std::vector<std::string>{kPluginClass + ".EnableFloatBall()"};
    EXPECT_EQ(PluginCalls(), expected);
  }
}

// The threshold is parsed before anything is changed, so the exception leaves both flags true and
// no plug-in call is made.
TEST_F(ChannelConfigTest, ReviewCheckWithAnUnreadableThresholdFailsAndKeepsTheFlag) {
  std::optional<std::string> cached = "1.2.0";
  SDKHooks::cachedResVersion = [&] { return cached; };
  SDKInterface::Init();
  SDKInterface::SetBanShuReview(true);
  SDKInterface::review = true;
  // Cleared after the flags are set up, so that calls from the set-up are not taken for calls of
  // the failing checks.
  bridge().ClearCalls();
  EXPECT_THROW(SDKInterface::CheckBanShuReview("not a version"), engine::FormatException);
  EXPECT_THROW(SDKInterface::CheckReview("1"), engine::FormatException);
  EXPECT_TRUE(SDKInterface::IsBanShuReview());
  EXPECT_TRUE(SDKInterface::IsReview());
  EXPECT_TRUE(PluginCalls().empty());
}

// An own version that is missing or not a version fails the check like an
// unreadable threshold: the caller hears of it and both flags stay.
TEST_F(ChannelConfigTest, ReviewCheckWithoutAReadableOwnVersionFailsAndKeepsTheFlag) {
  std::optional<std::string> cached;
  SDKHooks::cachedResVersion = [&] { return cached; };
  SDKInterface::Init();
  // Two kinds of unusable own version run through the same checks: none at all, and one that does
  // not parse. The threshold "1.0" is valid, so the exception can only come from the own version.
  for (std::optional<std::string> own : {std::optional<std::string>(), std::optional<std::string>("1.x")}) {
    SCOPED_TRACE(own.value_or("none"));
    cached = own;
    SDKInterface::SetBanShuReview(true);
    SDKInterface::review = true;
    bridge().ClearCalls();
    EXPECT_THROW(SDKInterface::CheckReview("1.0"), engine::FormatException);
    EXPECT_THROW(SDKInterface::CheckBanShuReview("1.0"), engine::FormatException);
    EXPECT_TRUE(SDKInterface::IsReview());
    EXPECT_TRUE(SDKInterface::IsBanShuReview());
    EXPECT_TRUE(PluginCalls().empty());
  }
}

TEST_F(ChannelConfigTest, FloatBallOperationsCallThePlugIn) {
  SDKInterface::Init();
  bridge().ClearCalls();
  SDKInterface::EnableFloatBall();
  SDKInterface::ShowFloat();
  SDKInterface::CloseFloat();
  SDKInterface::DisableFloatBall();
  // Four operations give five plug-in calls, because DisableFloatBall also closes the ball after
  // disabling it.
  EXPECT_EQ(PluginCalls(), (std::vector<std::string>{kPluginClass + ".EnableFloatBall()", kPluginClass + ".ShowFloat()",
                                                    kPluginClass + ".CloseFloat()", kPluginClass + ".DisableFloatBall()",
                                                    kPluginClass + ".CloseFloat()"}));
}

// ---------------- Addresses ----------------

TEST_F(ChannelConfigTest, AddressesComeFromThePackageFileAndTheLaunchOptionsWin) {
  WritePackage("serveraddress.json", R"({"updateServer": "http://update.example:8080/",
                                         "webBackend": "https://gm.example:8888",
                                         "appPages": {"android_yyb": "https://store.example/yyb"}})");
  // The slash at the end of the file's address is dropped, so paths can be appended with their own
  // slash and no double one appears.
  EXPECT_EQ(ServerAddresses::UpdateServer(), "http://update.example:8080");
  EXPECT_EQ(ServerAddresses::WebBackend(), "https://gm.example:8888");

  // Covers both spellings of an option, with the value as the next argument and with the value
  // after "=". The store page has no option here and must still come from the file after
  // Configure.
  auto options = engine::LaunchOptions::Parse(
      std::vector<std::string>{"--update-url", "http://127.0.0.1:9001", "--gm-url=http://127.0.0.1:9002/"});
  ServerAddresses::Configure(options);
  EXPECT_EQ(ServerAddresses::UpdateServer(), "http://127.0.0.1:9001");
  EXPECT_EQ(SDKInterface::GMUrlBase(), "http://127.0.0.1:9002");
  EXPECT_EQ(ServerAddresses::AppPage("android_yyb"), "https://store.example/yyb");
}

// An address needs http or https, a host and no blanks. A refused one returns false and leaves the
// address set before in place, which is why a good one is set first.
TEST_F(ChannelConfigTest, AddressesThatAreNotHttpAreRefused) {
  ServerAddresses::SetUpdateServer("http://127.0.0.1:9001");
  for (const char* bad : {"file:///etc", "/srv/update", "ftp://h", "http://", "http:///x", "http://a b", ""}) {
    ExpectError(std::string("not an http(s) address, ignored: \"") + bad + "\"");
    EXPECT_FALSE(ServerAddresses::SetUpdateServer(bad)) << bad;
  }
  EXPECT_EQ(ServerAddresses::UpdateServer(), "http://127.0.0.1:9001");
}

// Both calls return an empty string, but only the first writes the error, so repeated questions do
// not fill the log.
TEST_F(ChannelConfigTest, AMissingAddressIsReportedOnce) {
  ExpectError("No web back-end address: set it in serveraddress.json or with --gm-url");
  EXPECT_EQ(SDKInterface::GMUrlBase(), "");
  EXPECT_EQ(SDKInterface::GMUrlBase(), "");
  EXPECT_EQ(log().Count("No web back-end address"), 1u);
}

TEST_F(ChannelConfigTest, UrlsAreBuiltFromTheAddressesChannelAndLanguage) {
  ServerAddresses::SetUpdateServer("http://up.example:81");
  WriteChannel("chan", "Dvr", "zintu_cn", "RMB", "cn_1");
  const std::string U = "http://up.example:81/Tumlo/update";
  EXPECT_EQ(SDKInterface::UpdateUrlBase(), U + "/Android");
  EXPECT_EQ(SDKInterface::ResourceUrlBase(), "http://up.example:81/Tumlo/ref");

  struct Lang {
    engine::SystemLanguage language;
    const char* word;
  } langs[] = {{engine::SystemLanguage::ChineseTraditional, "traditional"},
               {engine::SystemLanguage::English, "english"},
               {engine::SystemLanguage::ChineseSimplified, "chinese"},
               {engine::SystemLanguage::Chinese, "chinese"},
               {engine::SystemLanguage::Japanese, "chinese"}};
  // The language is static and shared by the whole process, so it is kept here and put back after
  // the loop for the tests that follow.
  const int saved = LocalizationData::language;
  for (const auto& l : langs) {
    LocalizationData::language = static_cast<int>(l.language);
    const std::string word = l.word;
    // The whole address has to match, including a query of exactly 18 digits. Traditional Chinese
    // and English have words of their own, and the other languages tried, Japanese among them, use
    // "chinese".
    EXPECT_TRUE(std::regex_match(SDKInterface::NoticeUrl(), std::regex(U + "/Android/channels/notice_" + word +
                                                                        R"(\.json\?\d{18})")))
        << SDKInterface::NoticeUrl();
    EXPECT_TRUE(std::regex_match(SDKInterface::ChannelNoticeUrl(),
                                 std::regex(U + "/Android/channels/cn_1_notice_" + word + R"(\.json\?\d{18})")))
        << SDKInterface::ChannelNoticeUrl();
  }
  LocalizationData::language = saved;

  EXPECT_TRUE(std::regex_match(SDKInterface::ChanelAdUrl(), std::regex(U + R"(/Android/channels/ads/group_cn_1\.json\?\d+)")));
  // The address contains the server's id, so it cannot be built while no server is known. Once the
  // hook supplies server 2001, the same call gives ".../ads/server_2001.json".
  EXPECT_THROW(SDKInterface::ChanelServerAdUrl(), std::runtime_error);
  SDKHooks::serverInfo = [] { return std::optional<SDKServerInfo>(SDKServerInfo{2001, "s", "10.0.0.1", 7000}); };
  EXPECT_TRUE(std::regex_match(SDKInterface::ChanelServerAdUrl(),
                               std::regex(U + R"(/Android/channels/ads/server_2001\.json\?\d+)")));
}

TEST_F(ChannelConfigTest, AServerGroupFromTheChannelFileCannotLeaveItsFolder) {
  ServerAddresses::SetUpdateServer("http://up.example");
  WriteChannel("chan", "Dvr", "zintu_cn", "RMB", "../../admin?x=1#");
  std::string url = SDKInterface::ChanelAdUrl();
  EXPECT_EQ(url.find("../"), std::string::npos) << url;
  // The group is percent-encoded before it goes into the path: "/" becomes %2F, "?" becomes %3F,
  // "=" becomes %3D and "#" becomes %23. The dots stay, but without a slash they are just part of
  // the file name, and the real query still starts after ".json".
  EXPECT_NE(url.find("group_..%2F..%2Fadmin%3Fx%3D1%23.json?"), std::string::npos) << url;
}

// A configured address is not enough: "android_vivo" has one and still gets an empty page.
// "android_lenovo" and "other" have none configured and get an empty page too.
TEST_F(ChannelConfigTest, StorePagesExistOnlyForTheirChannels) {
  for (const char* channel : {"android_yyb", "android_baidu", "android_vivo"})
    ServerAddresses::SetAppPage(channel, std::string("https://store.example/") + channel);
  struct Case {
    const char* channel;
    const char* page;
  } cases[] = {{"android_yyb", "https://store.example/android_yyb"},
               {"android_baidu", "https://store.example/android_baidu"},
               {"android_vivo", ""},
               {"android_lenovo", ""},
               {"other", ""}};
  for (const auto& c : cases) {
    WriteChannel(c.channel, "Dvr");
    SDKInterface::ReloadChannelConfig();
    EXPECT_EQ(SDKInterface::GetAppPageAddress(), c.page) << c.channel;
  }
}

#ifdef MIRVALE_PACKAGE_DIR
TEST_F(ChannelConfigTest, SamplePackageNamesATrackedChannelAndLoopbackAddresses) {
  // Has to come before the first getter, because the channel files are read only once. Current
  // then combines the packaged default with the override written below.
  engine::Application::SetStreamingAssetsPath(MIRVALE_PACKAGE_DIR);
  // The launcher copies the override into the persistent folder.
  WritePersistent("Dovrachannel.txt", ReadFile(fs::path(MIRVALE_PACKAGE_DIR) / "Dovrachannel.txt"));
  EXPECT_EQ(Current(), (ChannelValues{"Dvr", "Dvr", "zintu_cn", "RMB", "test"}));
  EXPECT_TRUE(ServerAddresses::IsAcceptable(ServerAddresses::UpdateServer()));
  EXPECT_TRUE(ServerAddresses::IsAcceptable(ServerAddresses::WebBackend()));
  EXPECT_EQ(ServerAddresses::WebBackend(), "http://127.0.0.1:8888");
}
#endif

}  // namespace
}  // namespace sdktest
