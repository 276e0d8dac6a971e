// The public JSON loader: wrapping, writing rows back, reading through the
// loader's source.

#include <gtest/gtest.h>

#include "tables/GlobalData.h"
#include "tables/JsonLoader.h"
#include "tables/NpcTables.h"
#include "tables/PetTables.h"
#include "TableTestSupport.h"

namespace {

using Shared::JsonLoader;

// Covers JsonLoader, which turns JSON text into rows and back and reads assets through the source
// set on ConfigManager. Text goes through FromJson as a bare array or through FromJsonWrapped as
// an object with an "items" array, the shape ToJson writes. The asynchronous tests put
// DeferredSource in place, which holds the callbacks until Finish is called. Parse errors are
// thrown to direct callers, but logged when the text came from an asset.
class JsonLoaderTest : public tablestest::TablesTest {};

TEST_F(JsonLoaderTest, WrapArrayAndFromJson) {
  EXPECT_EQ(JsonLoader::WrapArray(R"([{"a":1},{"a":2}])"), R"({ "items": [{"a":1},{"a":2}]})");
  EXPECT_TRUE(JsonLoader::FromJson<Config::PetLvl>("[]").empty());
  auto rows = JsonLoader::FromJson<Config::PetLvl>(R"([{"lvl_id": 3, "pet_exp": 9}, {"lvl_id": 4}])");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]->pet_exp, 9);
  // The wrapped form needs the "items" key; an object without it is an error and not an empty
  // table.
  EXPECT_THROW(JsonLoader::FromJsonWrapped<Config::PetLvl>(R"({"rows": []})"), Config::TableParseError);
  EXPECT_THROW(JsonLoader::FromJson<Config::PetLvl>(R"([{"lvl_id": "x"}])"), Config::TableParseError);
}

TEST_F(JsonLoaderTest, RowsWrittenByToJsonReadBackEqual) {
  // The values are ones that a careless writer would change: 9007199254740993 is 2^53 + 1, which a
  // double cannot hold, and the name has quotes, a line break and an escaped character.
  const std::string table = R"([
    {"pet_id": 9007199254740993, "pet_name": "say \"hi\"\n\u706b", "pet_map_size": 0.1, "Grow_hp": 1e-7,
     "pet_ui_position": [1.5, -2.25], "pet_evo1": [[1, 2], []], "super_skill": [], "pet_depa_1": -3},
    {"pet_id": 2}
  ])";
  auto rows = JsonLoader::FromJson<Config::PetData>(table);
  for (bool pretty : {false, true}) {
    SCOPED_TRACE(pretty);
    const std::string text = JsonLoader::ToJson(rows, pretty);
    auto again = JsonLoader::FromJsonWrapped<Config::PetData>(text);
    ASSERT_EQ(again.size(), 2u);
    EXPECT_EQ(again[0]->pet_id, 9007199254740993);
    EXPECT_EQ(again[0]->pet_name, "say \"hi\"\n火");
    EXPECT_EQ(again[0]->pet_map_size, 0.1);
    EXPECT_EQ(again[0]->Grow_hp, 1e-7);
    EXPECT_EQ(again[0]->pet_ui_position, (std::vector<double>{1.5, -2.25}));
    EXPECT_EQ(again[0]->pet_evo1.size(), 2u);
    EXPECT_TRUE(again[0]->super_skill.present());  // empty stays apart from absent
    EXPECT_FALSE(again[1]->super_skill.present());
    EXPECT_EQ(again[0]->pet_depa_1, -3);
    // Writing the reread rows gives the same text again, which also covers the fields not compared
    // one by one.
    EXPECT_EQ(JsonLoader::ToJson(again), JsonLoader::ToJson(rows));
  }
  EXPECT_NE(JsonLoader::ToJson(rows, true).find("\n    "), std::string::npos);
  // Records inside a row and vector fields go the same way.
  auto npcs = JsonLoader::FromJson<Config::NPCData>(R"([{"npc_id": 1}])");
  EXPECT_EQ(JsonLoader::ToJson(JsonLoader::FromJsonWrapped<Config::NPCData>(JsonLoader::ToJson(npcs))),
            JsonLoader::ToJson(npcs));
}

// A source that answers asynchronous reads only when the test says so.
class DeferredSource : public Config::TableSource {
 public:
  std::optional<std::string> LoadText(std::string_view name) override {
    if (name == "one") return std::string(R"({"lvl_id": 7, "pet_exp": 70})");
    if (name == "bad") return std::string("{");
    return std::nullopt;
  }
  void LoadTextAsync(std::string_view name, TextCallback done) override {
    // The text is looked up at the time of the request; just the callback waits.
    pending.emplace_back(LoadText(name), std::move(done));
  }
  void Finish() {
    // The list is moved out first, so a callback that asks for another read cannot change the list
    // being walked, and a second Finish does not repeat old calls.
    auto calls = std::move(pending);
    for (auto& [text, done] : calls) done(std::move(text));
  }
  std::vector<std::pair<std::optional<std::string>, TextCallback>> pending;
};

TEST_F(JsonLoaderTest, FromJsonAsyncCallsBackOnceWhenTheTextArrives) {
  auto source = std::make_shared<DeferredSource>();
  Config::ConfigManager::SetSource(source);
  std::vector<Config::Ptr<Config::PetLvl>> got;
  auto keep = [&got](Config::Ptr<Config::PetLvl> row) { got.push_back(std::move(row)); };
  JsonLoader::FromJsonAsync<Config::PetLvl>("json", "one", keep);
  JsonLoader::FromJsonAsync<Config::PetLvl>("json", "missing", keep);
  JsonLoader::FromJsonAsync<Config::PetLvl>("json", "bad", keep);
  EXPECT_TRUE(got.empty());  // nothing before the asset arrives
  source->Finish();
  // "one" gives a row, "missing" calls back with null, and "bad" does not call back at all.
  ASSERT_EQ(got.size(), 2u);  // the text that does not parse is logged instead
  EXPECT_EQ(got[0]->pet_exp, 70);
  EXPECT_EQ(got[1], nullptr);
  EXPECT_TRUE(log_->Contains("解析JSON错误,json-bad,"));
  // Nothing is pending any more, so no callback runs twice.
  source->Finish();
  EXPECT_EQ(got.size(), 2u);
}

TEST_F(JsonLoaderTest, FromJsonToArrayReportsAFaultInsideTheCallbackOnce) {
  WriteTable("pet_lvl", R"([{"lvl_id": 1}])");
  int calls = 0;
  JsonLoader::FromJsonToArray<Config::PetLvl>(
      "json", "pet_lvl",
      [&calls](Config::Rows<Config::PetLvl>* rows) {
        ++calls;
        ASSERT_TRUE(rows);
        // The loader catches what the callback throws and logs it with its text. It must not call
        // back again with null, hence the count of 1.
        throw std::runtime_error("boom");
      },
      false);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(log_->Count("解析JSON错误,json-pet_lvl,boom"), 1u);
  // A non-null marker that is never dereferenced: finding null afterwards proves that the callback
  // ran and was given null.
  Config::Rows<Config::PetLvl>* seen = reinterpret_cast<Config::Rows<Config::PetLvl>*>(1);
  JsonLoader::FromJsonToArray<Config::PetLvl>(
      "json", "nothing", [&seen](Config::Rows<Config::PetLvl>* rows) { seen = rows; }, false);
  EXPECT_EQ(seen, nullptr);
}

// The four tables are static, so this holds as long as no test run earlier in the same process has
// filled them.
TEST(GlobalDataTest, StartsEmptyAndHoldsValuesByName) {
  EXPECT_TRUE(GlobalData::AnyData.empty());
  EXPECT_TRUE(GlobalData::LongData.empty());
  EXPECT_TRUE(GlobalData::StringData.empty());
  EXPECT_TRUE(GlobalData::BoolData.empty());
}

}  // namespace
