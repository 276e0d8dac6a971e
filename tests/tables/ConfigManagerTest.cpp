// The loader: asset choice under the review switch, the failure reports,
// and the asynchronous loading states.

#include <gtest/gtest.h>

#include <deque>

#include "tables/ItemTables.h"
#include "tables/Localize.h"
#include "tables/MapTables.h"
#include "tables/RowTable.h"
#include "tables/DungeonTables.h"
#include "TableTestSupport.h"

namespace {

// A row class of the tests' own, with a record of what its InitConfigs got.
struct Fixture {
  int32_t id = 0;
  // One entry for each run that finishes. Being static it outlasts a test, so SetUp has to clear
  // it.
  static std::vector<std::vector<int32_t>> calls;
  static void InitConfigs(Config::Rows<Fixture>& rows) {
    std::vector<int32_t> ids;
    for (auto& row : rows) {
      // Lets a table fail inside InitConfigs instead of in the parser. The throw comes before the
      // push to `calls`, so a failed run leaves no entry.
      if (row->id < 0) throw std::runtime_error("bad id");
      ids.push_back(row->id);
    }
    calls.push_back(ids);
  }
};
std::vector<std::vector<int32_t>> Fixture::calls;

// A row class with a localized text; its InitConfigs keeps the rows, as a
// table's lookups do.
struct TextFixture {
  int32_t id = 0;
  Config::Text name;
  static Config::Rows<TextFixture> rows;
  static void InitConfigs(Config::Rows<TextFixture>& loaded) {
    Config::LocalizeRows(loaded, &TextFixture::name);
    // Copies the row pointers, not the rows, so this list shares its rows with whoever else holds
    // them and keeps them alive between loads.
    rows = loaded;
  }
};
Config::Rows<TextFixture> TextFixture::rows;

}  // namespace

// A specialization has to stand in a namespace that encloses the template, so the unnamed
// namespace is closed before it and opened again after the second one.
template <>
struct Config::Json::FieldReader<TextFixture> {
  static Json::error_code Field(TextFixture& row, std::string_view key, Json::Value& value, bool& known) {
    // An unknown key is no error: `known` turns false, the value stays unread and the result is
    // success.
    known = key == "id" || key == "name";
    if (key == "id") return Json::Read(value, row.id);
    return known ? Json::Read(value, row.name) : simdjson::SUCCESS;
  }
};

template <>
struct Config::Json::FieldReader<Fixture> {
  static Json::error_code Field(Fixture& row, std::string_view key, Json::Value& value, bool& known) {
    known = key == "id";
    return known ? Json::Read(value, row.id) : simdjson::SUCCESS;
  }
};

namespace {

using Config::ConfigManager;
using Config::RowTable;

// Turns a null pointer into an absent name, which is how MakeTable leaves out an asset.
std::optional<std::string> Name(const char* n) { return n ? std::optional<std::string>(n) : std::nullopt; }

RowTable<Fixture> MakeTable(const char* name, const char* asset, const char* review = nullptr,
                            const char* added = nullptr, bool withInit = true) {
  return RowTable<Fixture>(name, Name(asset), Name(review), Name(added), withInit ? &Fixture::InitConfigs : nullptr);
}

// Answers asynchronous requests only when the test says so.
class DeferredSource : public Config::TableSource {
 public:
  // Read when a request is completed, not when it is made; a name missing here then reaches the
  // callback as no text.
  std::map<std::string, std::string> texts;
  std::deque<std::pair<std::string, TextCallback>> pending;
  std::optional<std::string> LoadText(std::string_view name) override {
    auto it = texts.find(std::string(name));
    if (it == texts.end()) return std::nullopt;
    return it->second;
  }
  void LoadTextAsync(std::string_view name, TextCallback done) override {
    // The name is copied because the view may not outlive the call, while the request waits until
    // the test completes it.
    pending.emplace_back(std::string(name), std::move(done));
  }
  void CompleteNext() {
    // The request is taken off the queue before its callback runs, as the callback may ask for a
    // further asset and so append to the queue. The queue must not be empty here.
    auto [name, done] = std::move(pending.front());
    pending.pop_front();
    done(LoadText(name));
  }
};

class ConfigManagerTest : public tablestest::TablesTest {
 protected:
  void SetUp() override {
    TablesTest::SetUp();
    Fixture::calls.clear();
  }
};

TEST_F(ConfigManagerTest, SynchronousLoadReadsTheAssetEachTime) {
  auto table = MakeTable("Fixture", "fixture");
  WriteTable("fixture", R"([{"id": 1}, {"id": 2}])");
  ConfigManager::Load(table, false);
  WriteTable("fixture", R"([{"id": 3}])");
  ConfigManager::Load(table, false);
  // The second load sees the rewritten asset, so nothing is cached between synchronous loads.
  EXPECT_EQ(Fixture::calls, (std::vector<std::vector<int32_t>>{{1, 2}, {3}}));
  EXPECT_FALSE(ConfigManager::IsLoaded(table));  // synchronous loads touch neither set
  EXPECT_TRUE(log_->Lines().empty());
}

TEST_F(ConfigManagerTest, ReviewSwitchReplacesOrAppendsAssets) {
  WriteTable("main", R"([{"id": 1}])");
  WriteTable("main_p", R"([{"id": 2}])");
  WriteTable("main_a", R"([{"id": 3}, {"id": 1}])");
  auto replaced = MakeTable("Replaced", "main", "main_p");
  auto appended = MakeTable("Appended", "main", nullptr, "main_a");
  auto missingAdded = MakeTable("MissingAdded", "main", nullptr, "nothing_a");

  ConfigManager::Load(replaced, false);
  ConfigManager::Load(appended, false);
  SetReview(true);
  ConfigManager::Load(replaced, false);
  ConfigManager::Load(appended, false);
  ConfigManager::Load(missingAdded, false);
  // In call order: two loads with the switch off read the main asset alone. With it on, main_p
  // replaces the rows, main_a is appended behind them with its repeated id 1 kept, and the absent
  // nothing_a leaves the main rows.
  EXPECT_EQ(Fixture::calls, (std::vector<std::vector<int32_t>>{{1}, {1}, {2}, {1, 3, 1}, {1}}));
  EXPECT_TRUE(log_->Lines().empty());  // a missing added asset is no error
}

TEST_F(ConfigManagerTest, EachFailureIsReportedWithItsOwnText) {
  auto noInit = MakeTable("NoInit", "fixture", nullptr, nullptr, false);
  auto noAsset = MakeTable("NoAsset", nullptr);
  auto missing = MakeTable("Missing", "not_there");
  auto broken = MakeTable("Broken", "broken");
  WriteTable("fixture", R"([{"id": 1}])");
  WriteTable("broken", R"([{"id": 1}, {"id": "two"}])");

  ConfigManager::Load(noInit, false);
  ConfigManager::Load(noAsset, false);
  ConfigManager::Load(missing, false);
  ConfigManager::Load(broken, false);

  EXPECT_TRUE(log_->Contains("NoInit没有找到非public的InitConfigs函数"));
  EXPECT_TRUE(log_->Contains("NoAsset没有找到AssetName属性"));
  EXPECT_TRUE(log_->Contains("not_there没有找到Asset"));
  // Rows are counted from 0, so the text in the second row is reported as row 1. That one bad row
  // keeps the whole table from InitConfigs, including the good row before it.
  EXPECT_TRUE(log_->Contains("解析JSON错误,json-broken,row 1, key \"id\""));
  // Exactly one report for each of the four failures, with no follow-up error.
  EXPECT_EQ(log_->Lines().size(), 4u);
  for (const auto& line : log_->Lines()) EXPECT_EQ(line.level, engine::LogLevel::Error) << line.text;
  EXPECT_TRUE(Fixture::calls.empty());
}

TEST_F(ConfigManagerTest, ReviewSwitchWithoutReplacementReadsTheMainAssetAndReportsItsName) {
  SetReview(true);
  auto table = MakeTable("Plain", "plain");
  // No such asset was written, so the report reveals which name was asked for: the main one, even
  // with the switch on.
  ConfigManager::Load(table, false);
  EXPECT_TRUE(log_->Contains("plain没有找到Asset"));
}

TEST_F(ConfigManagerTest, AnErrorInsideInitConfigsIsReportedWithTheAssetThatCarriedIt) {
  auto table = MakeTable("Throws", "main", nullptr, "main_a");
  WriteTable("main", R"([{"id": -1}])");
  WriteTable("main_a", R"([{"id": 2}])");
  ConfigManager::Load(table, false);
  EXPECT_TRUE(log_->Contains("解析JSON错误,json-main,bad id"));
  SetReview(true);
  // The rows of both assets go to InitConfigs together, so the -1 from `main` is reported under
  // main_a.
  ConfigManager::Load(table, false);  // InitConfigs now runs inside the added asset's load
  EXPECT_TRUE(log_->Contains("解析JSON错误,json-main_a,bad id"));
  WriteTable("main_a", "[{");
  ConfigManager::Load(table, false);
  // The second report comes from the cut-off JSON and has the same prefix as the one for the bad
  // id, hence a count of 2.
  EXPECT_EQ(log_->Count("解析JSON错误,json-main_a,"), 2u);
  EXPECT_TRUE(Fixture::calls.empty());
}

TEST_F(ConfigManagerTest, StrictAddTablesFailThroughTheParseErrorReportAndKeepWhatTheyBuilt) {
  // The third row repeats id 1 and throws. Ids 1 and 2 are in the table by then and stay, while id
  // 3 is never reached.
  WriteTable("copy", R"([{"copy_id": 1}, {"copy_id": 2}, {"copy_id": 1}, {"copy_id": 3}])");
  ConfigManager::Load<Config::CopyData>(false);
  EXPECT_TRUE(log_->Contains(
      "解析JSON错误,json-copy,An item with the same key has already been added. Key: 1"));
  EXPECT_TRUE(Config::CopyData::GetCopyData(2));
  EXPECT_FALSE(Config::CopyData::GetCopyData(3));
}

TEST_F(ConfigManagerTest, EmptyArrayInitialisesAnEmptyTable) {
  auto table = MakeTable("Empty", "empty");
  WriteTable("empty", "[]");
  auto deferred = std::make_shared<DeferredSource>();
  deferred->texts["empty"] = "[]";
  ConfigManager::SetSource(deferred);
  ConfigManager::Load(table, true);
  deferred->CompleteNext();
  // One call with no rows, not zero calls: an empty table is still initialised and counts as
  // loaded.
  EXPECT_EQ(Fixture::calls, (std::vector<std::vector<int32_t>>{{}}));
  EXPECT_TRUE(ConfigManager::IsLoaded(table));
}

TEST_F(ConfigManagerTest, AsynchronousLoadsMoveThroughLoadingAndLoaded) {
  auto deferred = std::make_shared<DeferredSource>();
  deferred->texts = {{"a", R"([{"id": 1}])"}, {"a_x", R"([{"id": 2}])"}};
  ConfigManager::SetSource(deferred);
  auto table = MakeTable("A", "a", nullptr, "a_x");
  SetReview(true);

  ConfigManager::Load(table, true);
  ConfigManager::Load(table, true);  // loading: no second request
  EXPECT_EQ(deferred->pending.size(), 1u);
  EXPECT_EQ(ConfigManager::LoadingCount(), 1);
  EXPECT_FALSE(ConfigManager::AllLoaded());
  deferred->CompleteNext();  // the main rows; the added asset is asked for next
  // InitConfigs waits for the added asset, so the main rows alone do not trigger it; the next
  // completion delivers {1, 2} in one call.
  EXPECT_TRUE(Fixture::calls.empty());
  deferred->CompleteNext();
  EXPECT_EQ(Fixture::calls, (std::vector<std::vector<int32_t>>{{1, 2}}));
  EXPECT_TRUE(ConfigManager::AllLoaded());
  EXPECT_TRUE(ConfigManager::IsLoaded(table));

  ConfigManager::Load(table, true);  // loaded: nothing happens
  EXPECT_TRUE(deferred->pending.empty());
  ConfigManager::AsyncReload(table);  // reads again at once, synchronously
  EXPECT_EQ(Fixture::calls.size(), 2u);
  // The reload also takes the table out of the loaded set, which is why the next asynchronous load
  // sends a request instead of being ignored.
  EXPECT_FALSE(ConfigManager::IsLoaded(table));
  ConfigManager::Load(table, true);
  EXPECT_EQ(deferred->pending.size(), 1u);
}

TEST_F(ConfigManagerTest, ClearWhileLoadingDropsTheRowsThatArriveLater) {
  auto deferred = std::make_shared<DeferredSource>();
  deferred->texts = {{"a", R"([{"id": 1}])"}};
  ConfigManager::SetSource(deferred);
  auto table = MakeTable("A", "a");
  ConfigManager::Load(table, true);
  // Clear forgets the loading table but cannot withdraw the request. The callback still runs below
  // and must neither call InitConfigs nor mark the table as loaded.
  ConfigManager::Clear();
  EXPECT_TRUE(ConfigManager::AllLoaded());
  deferred->CompleteNext();
  EXPECT_TRUE(Fixture::calls.empty());
  EXPECT_FALSE(ConfigManager::IsLoaded(table));
}

TEST_F(ConfigManagerTest, FailedAsynchronousLoadLeavesTheLoadingState) {
  auto deferred = std::make_shared<DeferredSource>();
  deferred->texts = {{"bad", "[1"}};
  ConfigManager::SetSource(deferred);
  auto missing = MakeTable("Missing", "none");
  auto bad = MakeTable("Bad", "bad");
  auto noInit = MakeTable("NoInit", "bad", nullptr, nullptr, false);
  ConfigManager::Load(missing, true);
  ConfigManager::Load(bad, true);
  ConfigManager::Load(noInit, true);
  // Two, not three: the table without InitConfigs is refused at once and never enters the loading
  // state.
  EXPECT_EQ(ConfigManager::LoadingCount(), 2);
  deferred->CompleteNext();
  deferred->CompleteNext();
  // A missing text and a parse error both have to end the loading state, or AllLoaded would stay
  // false for good.
  EXPECT_TRUE(ConfigManager::AllLoaded());
  EXPECT_FALSE(ConfigManager::IsLoaded(missing));
  EXPECT_FALSE(ConfigManager::IsLoaded(bad));
  EXPECT_EQ(log_->Lines().size(), 3u);
}

TEST_F(ConfigManagerTest, InitDataHandsRowsStraightToInitConfigs) {
  Config::Rows<Config::PropData> rows{std::make_shared<Config::PropData>()};
  rows[0]->prop_id = 42;
  // No source or JSON is involved, and the lookup returns the very object passed in, not a copy.
  ConfigManager::InitData(rows);
  EXPECT_EQ(rows.size(), 1u);
  EXPECT_EQ(Config::PropData::GetItem(42), rows[0]);
}

TEST_F(ConfigManagerTest, RowsHeldByAModelOutliveAReload) {
  WriteTable("City", R"([{"city_id": 7, "city_name": "-1"}])");
  ConfigManager::Load<Config::CityData>(false);
  // Holds a share of the row, so the reload replaces what the lookup returns without destroying
  // this object.
  auto held = Config::CityData::GetCityData(7);
  ASSERT_TRUE(held);
  WriteTable("City", R"([{"city_id": 7, "city_name": "-2"}])");
  ConfigManager::Load<Config::CityData>(false);
  auto fresh = Config::CityData::GetCityData(7);
  EXPECT_NE(held, fresh);
  EXPECT_EQ(held->city_name, "-1");  // the old row is still whole
  EXPECT_EQ(fresh->city_name, "-2");
}

// The rows' texts view the language's characters instead of copying them:
// a row held elsewhere must still read its text after the language is
// loaded again (which refills the table's blocks that nothing else holds),
// after the table is read again, and after the language table is gone; the
// added asset's rows too, once the main rows are dropped.
TEST_F(ConfigManagerTest, HeldRowsKeepTheirTextsThroughLanguageLoadsAndReloads) {
  auto readLanguage = [](std::string_view one, std::string_view two) {
    LocalizationData::LangData.clear();  // as loading a language does
    std::string text = R"({"items": [{"key": "-1", "value": ")" + std::string(one) + R"("}, {"key": "-2", "value": ")" +
                       std::string(two) + R"("}]})";
    // ASSERT_TRUE returns from the lambda alone, so after a failure the test itself goes on.
    ASSERT_TRUE(LocalizationData::ReadLanguageText(text, nullptr));
  };
  auto names = [](const Config::Rows<TextFixture>& rows) {
    std::vector<std::string> out;
    for (const auto& row : rows) out.push_back(row->name);
    return out;
  };
  WriteTable("texts", R"([{"id": 1, "name": "-1"}, {"id": 2, "name": "-9"}, {"id": 4, "name": ""}])");
  WriteTable("texts_a", R"([{"id": 3, "name": "-2"}])");
  RowTable<TextFixture> table("Texts", std::string("texts"), std::nullopt, std::string("texts_a"),
                              &TextFixture::InitConfigs);
  SetReview(true);
  readLanguage("first one", "first two");
  ConfigManager::Load(table, false);
  // The switch is on, so the row from texts_a comes last, at index 3. A key without a language
  // entry, -9, reads as itself, and an empty name stays empty.
  ASSERT_EQ(names(TextFixture::rows), (std::vector<std::string>{"first one", "-9", "", "first two"}));
  auto heldMain = TextFixture::rows[0];
  auto heldAdded = TextFixture::rows[3];

  readLanguage("second 1", "second 2");  // texts of the same size, where the old ones were
  // The row still shows the old text although the language has changed; the reload below creates
  // rows with the new one.
  EXPECT_EQ(heldMain->name, "first one");
  ConfigManager::Load(table, false);
  EXPECT_EQ(names(TextFixture::rows), (std::vector<std::string>{"second 1", "-9", "", "second 2"}));

  heldMain.reset();  // the first read's main store goes; its added store stays held
  LocalizationData::LangData = {};
  // With the language and the list gone, heldAdded is the last holder of a row from the first
  // read.
  TextFixture::rows.clear();
  // 64 strings of 4096 characters each, all x: a text that pointed into freed memory would likely
  // read as x afterwards.
  std::vector<std::string> reuse(64, std::string(size_t{1} << 12, 'x'));  // freed blocks handed out again
  EXPECT_EQ(heldAdded->name, "first two");
  // Reads up to the terminating zero, so it also checks that the viewed characters end right after
  // the text.
  EXPECT_STREQ(heldAdded->name.c_str(), "first two");
}

}  // namespace
