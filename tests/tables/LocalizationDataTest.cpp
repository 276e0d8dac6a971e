// The language tables: the first-start choice, the stored preference, the
// language bundle and lookups.

#include <gtest/gtest.h>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleFormat.h"
#include "engine/platform/PlayerPrefs.h"
#include "tables/Localize.h"
#include "tables/LocalizationData.h"
#include "tables/LookupMiss.h"
#include "TableTestSupport.h"

namespace {

using tablestest::TempDir;

// Builds the text of one language asset. Keys and values go in as they are, with no escaping, so a
// quote or backslash in them would break the JSON. Repeated keys are kept in order: {"-1", "a"},
// {"-1", "c"} gives {"items": [{"key": "-1", "value": "a"},{"key": "-1", "value": "c"}]}.
std::string Items(std::initializer_list<std::pair<const char*, const char*>> items) {
  std::string json = R"({"items": [)";
  bool first = true;
  for (auto [key, value] : items) {
    json += std::string(first ? "" : ",") + R"({"key": ")" + key + R"(", "value": ")" + value + R"("})";
    first = false;
  }
  return json + "]}";
}

// The loaded bundle and the device locale callbacks are static members of LocalizationData and
// outlive a single test, so they are cleared both before and after it.
class LocalizationDataTest : public tablestest::TablesTest {
 protected:
  void SetUp() override {
    TablesTest::SetUp();
    LocalizationData::langBundle.reset();
    LocalizationData::SetDeviceLocale(nullptr, nullptr);
  }
  void TearDown() override {
    // A bundle name can be open only once, so one left open here would stand in the way of the
    // next test's Init.
    if (LocalizationData::langBundle) LocalizationData::langBundle->Unload(false);
    LocalizationData::langBundle.reset();
    LocalizationData::SetDeviceLocale(nullptr, nullptr);
    TablesTest::TearDown();
  }

  // Writes the bundle "localization" into a folder with one text asset per
  // language file.
  void WriteBundle(const std::filesystem::path& folder,
                   std::initializer_list<std::pair<const char*, std::string>> files) {
    engine::BundleWriter writer("localization");
    std::string error;
    // ASSERT_TRUE leaves only this helper, which has to return void for it; the calling test goes
    // on after a failure, without a bundle file.
    for (const auto& [name, text] : files) ASSERT_TRUE(writer.Add(engine::AssetKind::TextAsset, name, text, &error));
    auto bytes = writer.Finish(&error);
    ASSERT_FALSE(bytes.empty()) << error;
    std::filesystem::create_directories(folder);
    tablestest::WriteFile(folder / "localization", std::string(bytes.begin(), bytes.end()));
  }
  // Each asset gives the same id "-1" a different text, so looking up "-1" tells which language
  // was really loaded.
  void WriteAllLanguages(const std::filesystem::path& folder) {
    WriteBundle(folder, {{"local_zhs", Items({{"-1", "简体"}})},
                         {"local_zht", Items({{"-1", "繁體"}})},
                         {"local_en", Items({{"-1", "English"}})},
                         {"local_review", Items({{"-1", "评审"}})}});
  }
  std::filesystem::path persistent() const { return engine::Application::persistentDataPath(); }
  std::filesystem::path package() const { return engine::Application::streamingAssetsPath(); }
};

TEST_F(LocalizationDataTest, FirstStartChoosesByDeviceLanguageAndCountry) {
  struct Case {
    const char* language;
    const char* country;
    int chosen;
    const char* text;
  };
  // Language and country count together: zh with TW or HK gives 41, zh with CN or SG gives 40. zh
  // with US and en with CN both give 10, so neither half is enough alone, and an empty locale
  // gives 10 as well.
  const Case cases[] = {
      {"zh", "TW", 41, "繁體"}, {"zh", "HK", 41, "繁體"}, {"zh", "CN", 40, "简体"},
      {"zh", "SG", 40, "简体"}, {"zh", "US", 10, "English"}, {"en", "CN", 10, "English"},
      {"", "", 10, "English"},
  };
  WriteAllLanguages(package());
  for (const auto& c : cases) {
    // Init stores its choice, and a stored choice beats the device locale; without this the second
    // case would just repeat the first one's result.
    engine::PlayerPrefs::DeleteAll();
    std::string language = c.language, country = c.country;
    // The callbacks own copies of the strings, because LocalizationData keeps them after this
    // round's locals are gone.
    LocalizationData::SetDeviceLocale([language] { return language; }, [country] { return country; });
    LocalizationData::Init();
    EXPECT_EQ(LocalizationData::language, c.chosen) << c.language << "-" << c.country;
    // The default -1 is no language number, so a preference that was never stored can't pass for a
    // chosen one.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("mirvale_language", -1), c.chosen);
    EXPECT_EQ(LocalizationData::TryGetValue("-1"), c.text);
  }
}

TEST_F(LocalizationDataTest, StoredPreferenceWinsAndAStoredReviewLanguageBecomesSimplified) {
  WriteAllLanguages(package());
  LocalizationData::SetDeviceLocale([] { return "zh"; }, [] { return "TW"; });
  engine::PlayerPrefs::SetInt("mirvale_language", 10);
  LocalizationData::Init();
  EXPECT_EQ(LocalizationData::language, 10);

  // 6 is the review language. The device still says zh-TW, which would choose 41, so the 40
  // expected below comes from converting the stored value and not from a fresh first-start choice.
  engine::PlayerPrefs::SetInt("mirvale_language", 6);
  LocalizationData::Init();
  EXPECT_EQ(LocalizationData::language, 40);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("mirvale_language", -1), 40);
  engine::PlayerPrefs::Reload();  // written to the file, not only to memory
  EXPECT_EQ(engine::PlayerPrefs::GetInt("mirvale_language", -1), 40);
  EXPECT_EQ(LocalizationData::TryGetValue("-1"), "简体");
}

TEST_F(LocalizationDataTest, LookupsFallBackToTheIdAndEmptyGivesNone) {
  WriteAllLanguages(package());
  LocalizationData::Init();
  EXPECT_EQ(LocalizationData::TryGetValue(""), std::nullopt);
  // An unknown id comes back as itself, so a caller has something to show; only the empty id gives
  // no value.
  EXPECT_EQ(LocalizationData::TryGetValue("-404"), "-404");
  EXPECT_EQ(LocalizationData::GetEnumKeyByShowName("English"), 10);
  EXPECT_EQ(LocalizationData::GetEnumKeyByShowName("Klingon"), 40);
  EXPECT_EQ(LocalizationData::GetLanguageFileName(41), "local_zht");
  EXPECT_EQ(LocalizationData::GetLanguageShowName(6), "评审");
  EXPECT_EQ(LocalizationData::GetLanguageFileName(99), "");
}

// A text id the current language lacks logs once, naming the language's
// asset (English when the chosen one is missing); an empty id, a text looked
// up as it stands or texts never loaded log nothing.
TEST_F(LocalizationDataTest, AMissedTextIdIsLoggedOnceNamingTheLanguage) {
  // Misses already logged are remembered outside the fixture; forgetting them lets the counts
  // below start from zero.
  Config::ForgetMissedLookups();
  EXPECT_EQ(LocalizationData::FindText("-4041"), std::nullopt);  // nothing loaded yet
  WriteBundle(package(), {{"local_zht", Items({{"-1", "繁體"}})}, {"local_en", Items({{"-1", "English"}})}});
  engine::PlayerPrefs::SetInt("mirvale_language", 41);
  LocalizationData::Init();
  EXPECT_EQ(LocalizationData::TryGetValue("-1"), "繁體");
  EXPECT_EQ(LocalizationData::TryGetValue(""), std::nullopt);
  EXPECT_TRUE(log_->Matching("missed look-up: ").empty());
  EXPECT_EQ(LocalizationData::TryGetValue("{0}/{1}"), "{0}/{1}");  // texts, not ids
  EXPECT_EQ(LocalizationData::TryGetValue("普通捕捉球"), "普通捕捉球");
  EXPECT_EQ(LocalizationData::TryGetValue("two words"), "two words");
  EXPECT_TRUE(log_->Matching("missed look-up: ").empty());
  EXPECT_EQ(LocalizationData::TryGetValue("-4041"), "-4041");
  // FindText gives no value where TryGetValue gives the id, but both share the memory of misses,
  // so this second miss adds no line.
  EXPECT_EQ(LocalizationData::FindText("-4041"), std::nullopt);
  EXPECT_EQ(log_->Count("missed look-up: "), 1u);
  EXPECT_EQ(log_->Count("missed look-up: table local_zht, key -4041"), 1u);

  // Misses are remembered per table and key: the same -4041 is logged again once the table is
  // local_en.
  LocalizationData::SetTempLanguage(40);  // no local_zhs: English
  EXPECT_EQ(LocalizationData::TryGetValue("-4041"), "-4041");
  EXPECT_EQ(log_->Count("missed look-up: table local_en, key -4041"), 1u);
}

TEST_F(LocalizationDataTest, SetLanguageStoresOnlyAndSetTempLanguageSwitchesTexts) {
  WriteAllLanguages(package());
  engine::PlayerPrefs::SetInt("mirvale_language", 40);
  LocalizationData::Init();
  LocalizationData::SetLanguage(41);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("mirvale_language", -1), 41);
  EXPECT_EQ(LocalizationData::TryGetValue("-1"), "简体");  // takes effect at the next start
  LocalizationData::SetTempLanguage(6);
  EXPECT_EQ(LocalizationData::TryGetValue("-1"), "评审");
  EXPECT_EQ(engine::PlayerPrefs::GetInt("mirvale_language", -1), 41);
}

TEST_F(LocalizationDataTest, PersistentBundleWinsAndAMissingLanguageFallsBackToEnglish) {
  WriteAllLanguages(package());
  // The persistent bundle has no local_zht while the package one does. Getting "downloaded" for
  // language 41 shows that the bundle is picked first and as a whole: the fallback goes to English
  // inside it, not to the package's local_zht.
  WriteBundle(persistent(), {{"local_en", Items({{"-1", "downloaded"}})}});
  engine::PlayerPrefs::SetInt("mirvale_language", 41);
  LocalizationData::Init();
  EXPECT_EQ(LocalizationData::TryGetValue("-1"), "downloaded");
  EXPECT_TRUE(log_->Lines().empty());
}

TEST_F(LocalizationDataTest, RepeatedIdsAreLoggedAndTheLaterWins) {
  // "-1" stands three times: the first is simply added, the other two each log a line, and the
  // last one, "d", remains.
  WriteBundle(package(), {{"local_zhs", Items({{"-1", "a"}, {"-2", "b"}, {"-1", "c"}, {"-1", "d"}})}});
  engine::PlayerPrefs::SetInt("mirvale_language", 40);
  LocalizationData::Init();
  EXPECT_EQ(LocalizationData::TryGetValue("-1"), "d");
  EXPECT_EQ(log_->Count("本地化表已存在相同的key：-1"), 2u);
}

TEST_F(LocalizationDataTest, LoadingAgainReopensTheBundle) {
  WriteAllLanguages(package());
  engine::PlayerPrefs::SetInt("mirvale_language", 40);
  LocalizationData::Init();
  // This second reference keeps the old bundle object alive, so the test can see that it was
  // unloaded and not merely replaced.
  auto first = LocalizationData::langBundle;
  LocalizationData::LoadLang("local_en");  // the same bundle name can only be open once
  EXPECT_FALSE(first->isLoaded());
  EXPECT_TRUE(LocalizationData::langBundle->isLoaded());
  EXPECT_EQ(LocalizationData::TryGetValue("-1"), "English");
  EXPECT_TRUE(log_->Lines().empty());
}

// Texts as the file writes them: escapes taken out, white space around the
// tokens ignored, null as the empty text.
TEST_F(LocalizationDataTest, TextsReadWithOrWithoutEscapesAndSpaces) {
  WriteBundle(package(), {{"local_zhs", "{\"items\": [ {\"key\": \"-1\" , \"value\": \"plain 中文\" },\n"
                                        "{\"key\": \"-\\u0032\", \"value\": \"a\\\"b\\\\c\\n\"},\n"
                                        "{ \"key\" : \"-3\"\t, \"value\" :\r\n null } , {\"key\": \"-4\", \"value\": \"\"}]}"}});
  engine::PlayerPrefs::SetInt("mirvale_language", 40);
  LocalizationData::Init();
  EXPECT_EQ(LocalizationData::TryGetValue("-1"), "plain 中文");
  EXPECT_EQ(LocalizationData::TryGetValue("-2"), "a\"b\\c\n");
  // An empty text counts as found; a miss would have returned the id "-3" instead.
  EXPECT_EQ(LocalizationData::TryGetValue("-3"), "");
  EXPECT_EQ(LocalizationData::TryGetValue("-4"), "");
  EXPECT_TRUE(log_->Lines().empty());
}

TEST_F(LocalizationDataTest, BrokenLanguageTextIsReportedNotFatal) {
  // The second entry's key is a number, which stops the reading with a fault; the entry before it
  // stays usable.
  WriteBundle(package(), {{"local_zhs", R"({"items": [{"key": "-1", "value": "ok"}, {"key": 5}]})"}});
  engine::PlayerPrefs::SetInt("mirvale_language", 40);
  LocalizationData::Init();
  EXPECT_TRUE(log_->Contains("解析JSON错误,localization-local_zhs"));
  EXPECT_EQ(LocalizationData::TryGetValue("-1"), "ok");
}

// A batch of cells localizes as one cell at a time does: texts in, misses,
// texts and empty cells as they stand, with the language loaded or not.
TEST_F(LocalizationDataTest, ABatchOfCellsLocalizesAsOneAtATime) {
  auto cells = [] {
    std::vector<std::string> out;
    // Mixes the kinds of cell: multiples of 7 are empty, other multiples of 5 are ids no table
    // here has (5 gives "-95"), and the rest repeat "-0" to "-11" (1 and 13 both give "-1").
    for (int i = 0; i < 60; ++i) out.push_back(i % 7 == 0 ? "" : i % 5 == 0 ? "-9" + std::to_string(i) : "-" + std::to_string(i % 12));
    out.push_back("{0}/{1}");
    return out;
  };
  for (bool loaded : {false, true}) {
    // The table is filled directly, without a bundle, and cleared first so that the round with
    // nothing loaded really has no texts.
    LocalizationData::LangData.clear();
    if (loaded) {
      for (int i = 0; i < 12; ++i) LocalizationData::LangData.Set("-" + std::to_string(i), "text " + std::to_string(i));
    }
    std::vector<std::string> one = cells(), batch = cells();
    for (auto& cell : one) Config::LocalizeInPlace(cell);
    std::vector<std::string*> ids;
    // The pointers lead into batch, which must not grow or shrink until the call below is done.
    for (auto& cell : batch) ids.push_back(&cell);
    Config::LocalizeAllInPlace(ids);
    EXPECT_EQ(batch, one) << (loaded ? "loaded" : "nothing loaded");
    // Checks against a fixed text too, since two functions that both did nothing would also agree
    // with each other.
    EXPECT_EQ(batch[1], loaded ? "text 1" : "-1");

    // A table's text fields, strings and arrays of them, row by row.
    struct Row {
      std::string name, other;
      Config::Array<std::string> tips;
    };
    Config::Rows<Row> rows;
    // Three cells make a row, so row r starts at cell 3r. The 61 cells give 20 rows, and the last
    // cell, "{0}/{1}", is left over.
    for (size_t i = 0; i + 2 < one.size(); i += 3) {
      auto row = std::make_shared<Row>();
      // Fresh cells, because those in one are already localized and the rows have to start from
      // ids.
      std::vector<std::string> source = cells();
      row->name = source[i];
      row->other = source[i + 1];
      row->tips.Assign(std::vector<std::string>{source[i + 1], source[i + 2]});
      rows.push_back(row);
    }
    // This is cell 4, "-4". In the loaded round it would turn into "text 4" if the call below
    // touched fields it wasn't given.
    const std::string untouched = rows[1]->other;
    Config::LocalizeRows(rows, &Row::name, &Row::tips);
    for (size_t r = 0; r < rows.size(); ++r) {
      EXPECT_EQ(rows[r]->name, one[3 * r]);
      EXPECT_EQ(rows[r]->tips, (std::vector<std::string>{one[3 * r + 1], one[3 * r + 2]}));
    }
    EXPECT_EQ(rows[1]->other, untouched);  // a field not named stays an id
  }
}

}  // namespace
