// The table reader's value rules, on a row of every field type.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "tables/ItemTables.h"
#include "tables/JsonRead.h"
#include "tables/Localize.h"
#include "tables/NpcTables.h"
#include "tables/RowTable.h"

namespace {

struct Sample {
  int32_t i = 0;
  int64_t l = 0;
  float f = 0;
  double d = 0;
  bool b = false;
  std::string s;
  Config::Array<int32_t> a;
  Config::Array<Config::Array<std::string>> ss;
  engine::Vector3 v;
  Config::Array<Config::Array<int32_t>> aa;
};

}  // namespace

// The shape the generator writes: the keys in the order the tables write
// them, a look-up for the rest, a reader by index.
template <>
struct Config::Json::FieldReader<Sample> {
  static constexpr size_t kCount = 10;
  static constexpr std::string_view kKeys[] = {"i", "l", "f", "d", "b", "s", "a", "ss", "v", "aa"};
  static int Find(std::string_view key) {
    for (size_t i = 0; i < kCount; ++i) {
      if (kKeys[i] == key) return static_cast<int>(i);
    }
    return -1;
  }
  static Json::error_code Read(Sample& row, int index, Json::Value& value) {
    switch (index) {
      case 0: return Json::Read(value, row.i);
      case 1: return Json::Read(value, row.l);
      case 2: return Json::Read(value, row.f);
      case 3: return Json::Read(value, row.d);
      case 4: return Json::Read(value, row.b);
      case 5: return Json::Read(value, row.s);
      case 6: return Json::Read(value, row.a);
      case 7: return Json::Read(value, row.ss);
      case 8: return Json::Read(value, row.v);
      default: return Json::Read(value, row.aa);
    }
  }
};

namespace {

// A row of texts, as a table with text ids reads them.
struct Texts {
  Config::Text t;
  Config::Array<Config::Text> ts;
};

}  // namespace

template <>
struct Config::Json::FieldReader<Texts> {
  static constexpr size_t kCount = 2;
  static constexpr std::string_view kKeys[] = {"t", "ts"};
  static int Find(std::string_view key) { return key == "t" ? 0 : key == "ts" ? 1 : -1; }
  static Json::error_code Read(Texts& row, int index, Json::Value& value) {
    return index == 0 ? Json::Read(value, row.t) : Json::Read(value, row.ts);
  }
};

namespace {

// Keys of the lengths around the words the reader compares them in.
struct LongKeys {
  int32_t v[7] = {};
};

}  // namespace

template <>
struct Config::Json::FieldReader<LongKeys> {
  static constexpr size_t kCount = 7;
  static constexpr std::string_view kKeys[] = {
      "k", "seven_7", "eight_88", "fifteen_1515151", "sixteen_16161616", "seventeen_1717171", "twenty_three_23232323"};
  static int Find(std::string_view key) {
    for (size_t i = 0; i < kCount; ++i) {
      if (kKeys[i] == key) return static_cast<int>(i);
    }
    return -1;
  }
  static Json::error_code Read(LongKeys& row, int index, Json::Value& value) { return Json::Read(value, row.v[index]); }
};

namespace {

using Config::ReadRows;
using Config::TableParseError;

Config::Ptr<Sample> One(std::string json) {
  auto rows = ReadRows<Sample>(json);
  EXPECT_EQ(rows.size(), 1u);
  return rows.empty() ? nullptr : rows[0];
}

TEST(TableReaderTest, ReadsEveryFieldTypeAndIgnoresUnknownKeys) {
  auto row = One(R"([{"i": -7, "l": 9007199254740993, "f": 1.5, "d": 0.1, "b": true,
                      "s": "\u4e2d\"x", "a": [1, 2], "ss": [["a"], [], null],
                      "v": {"x": 1, "y": 2.5, "z": -3}, "unknown": {"deep": [1, {"k": null}]}}])");
  ASSERT_TRUE(row);
  EXPECT_EQ(row->i, -7);
  EXPECT_EQ(row->l, 9007199254740993LL);
  EXPECT_FLOAT_EQ(row->f, 1.5f);
  EXPECT_DOUBLE_EQ(row->d, 0.1);
  EXPECT_TRUE(row->b);
  EXPECT_EQ(row->s, "中\"x");
  EXPECT_EQ(std::vector<int32_t>(row->a.begin(), row->a.end()), (std::vector<int32_t>{1, 2}));
  ASSERT_EQ(row->ss.size(), 3u);
  EXPECT_EQ(row->ss[0], std::vector<std::string>{"a"});
  EXPECT_TRUE(row->ss[1].present());
  EXPECT_TRUE(row->ss[2].empty());  // a null inner array reads as empty
  EXPECT_EQ(row->v, (engine::Vector3{1, 2.5f, -3}));
}

TEST(TableReaderTest, KeepsAbsentArraysApartFromEmptyOnes) {
  auto rows = [] {
    std::string json = R"([{"a": []}, {}, {"a": null}, {"a": [3]}])";
    return ReadRows<Sample>(json);
  }();
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_TRUE(rows[0]->a.present());
  EXPECT_TRUE(rows[0]->a.empty());
  EXPECT_FALSE(rows[1]->a.present());
  EXPECT_FALSE(rows[2]->a.present());
  EXPECT_TRUE(rows[3]->a.present());
}

TEST(TableReaderTest, NullGivesTheDefaultAndIntegralNumbersFillIntegers) {
  auto row = One(R"([{"i": null, "s": null, "b": null, "l": 3.0, "f": 2}])");
  EXPECT_EQ(row->i, 0);
  EXPECT_EQ(row->s, "");
  EXPECT_FALSE(row->b);
  EXPECT_EQ(row->l, 3);
  EXPECT_FLOAT_EQ(row->f, 2.0f);
}

// Keys are matched as JSON strings: an escaped key names the same field, and
// a key that only starts like a field's name names none.
TEST(TableReaderTest, EscapedKeysNameTheirFields) {
  auto row = One(R"([{"\u0069": 7, "s\u0022": "other", "\u0073": "text", "ii": 9}])");
  EXPECT_EQ(row->i, 7);
  EXPECT_EQ(row->s, "text");
}

// The reader expects the keys in their usual order; any other order, a
// repeated key (the later value wins), unknown keys between them, keys that
// start like the expected one or extend it, and escaped keys read the same.
TEST(TableReaderTest, KeysInAnyOrderReadTheSame) {
  const char* const texts[] = {
      R"([{"i": 1, "l": 2, "s": "x", "a": [3]}])",
      R"([{"a": [3], "s": "x", "l": 2, "i": 1}])",
      R"([{"i": 9, "l": 2, "i": 1, "s": "x", "a": [3]}])",
      R"([{"z": 0, "i": 1, "u": [1, {"i": 5}], "l": 2, "s": "x", "a": [3], "q": null}])",
      R"([{"i": 1, "ll": 7, "l": 2, "": 7, "s": "x", "a": [3], "a\"": 4}])",
      R"([{"\u0069": 1, "\u006c": 2, "s": "x", "a": [3]}])",
  };
  for (const char* text : texts) {
    auto row = One(text);
    ASSERT_TRUE(row) << text;
    EXPECT_EQ(row->i, 1) << text;
    EXPECT_EQ(row->l, 2) << text;
    EXPECT_EQ(row->s, "x") << text;
    EXPECT_EQ(row->a, std::vector<int32_t>{3}) << text;
  }
}

// Keys shorter and longer than the words the expected key is compared in
// read in order and out of it; where a key is expected next, one that
// differs from it in its last character, stops one short or runs one on
// names no field.
TEST(TableReaderTest, KeysOfEveryLengthNameOnlyTheirFields) {
  const auto& keys = Config::Json::FieldReader<LongKeys>::kKeys;
  const size_t count = std::size(keys);
  auto member = [](std::string_view key, size_t value) {
    return "\"" + std::string(key) + "\": " + std::to_string(value) + ", ";
  };
  std::string inOrder, reversed;
  for (size_t i = 0; i < count; ++i) {
    inOrder += member(keys[i], i + 1);
    reversed += member(keys[count - 1 - i], count - i);
  }
  for (const std::string& members : {inOrder, reversed}) {
    std::string text = "[{" + members + "\"end\": 0}]";
    auto rows = ReadRows<LongKeys>(text);
    ASSERT_EQ(rows.size(), 1u);
    for (size_t i = 0; i < count; ++i) EXPECT_EQ(rows[0]->v[i], static_cast<int32_t>(i + 1)) << text;
  }
  for (size_t miss = 0; miss < count; ++miss) {
    std::string text = "[{";
    for (size_t i = 0; i < miss; ++i) text += member(keys[i], i + 1);
    std::string other(keys[miss]);
    other.back() = static_cast<char>(other.back() + 1);
    text += member(other, 90) + member(keys[miss].substr(0, keys[miss].size() - 1), 91) +
            member(std::string(keys[miss]) + "x", 92) + "\"end\": 0}]";
    auto rows = ReadRows<LongKeys>(text);
    ASSERT_EQ(rows.size(), 1u);
    for (size_t i = 0; i < count; ++i) EXPECT_EQ(rows[0]->v[i], i < miss ? static_cast<int32_t>(i + 1) : 0) << text;
  }
}

// Integers of every length around the short ones the tables mostly hold,
// with and without a sign and with white space after them, as fields and as
// array elements (where the next byte is a comma or a bracket).
TEST(TableReaderTest, IntegersOfEveryLengthReadAsTheirValues) {
  const std::pair<const char*, int64_t> cases[] = {
      {"0", 0},
      {"-0", 0},
      {"7", 7},
      {"-7", -7},
      {"10", 10},
      {"305", 305},
      {"4096", 4096},
      {"-99999", -99999},
      {"100000", 100000},
      {"1234567", 1234567},
      {"12345678", 12345678},
      {"-99999999", -99999999},
      {"100000000", 100000000},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483648LL},
      {" 42 \n\t", 42},
  };
  for (const auto& [token, value] : cases) {
    std::string json = std::string("[{\"i\": ") + token + ", \"l\": " + token + ", \"a\": [" + token + "," + token +
                       "], \"aa\": [[" + token + "]]}]";
    auto row = One(json);
    ASSERT_TRUE(row) << json;
    EXPECT_EQ(row->i, value) << json;
    EXPECT_EQ(row->l, value) << json;
    EXPECT_EQ(row->a, (std::vector<int32_t>{static_cast<int32_t>(value), static_cast<int32_t>(value)})) << json;
    ASSERT_EQ(row->aa.size(), 1u) << json;
    EXPECT_EQ(row->aa[0], std::vector<int32_t>{static_cast<int32_t>(value)}) << json;
  }
  auto large = One(R"([{"l": 123456789012, "a": [1]}])");
  ASSERT_TRUE(large);
  EXPECT_EQ(large->l, 123456789012LL);
}

TEST(TableReaderTest, RejectsValuesOfTheWrongTypeWithTheRowAndKey) {
  struct Case {
    const char* json;
    const char* fragment;
  };
  const Case cases[] = {
      {R"([{"i": 1}, {"i": "3"}])", "row 1, key \"i\""},
      {R"([{"i": 1.5}])", "key \"i\""},
      {R"([{"i": 2147483648}])", "key \"i\""},
      {R"([{"l": 18446744073709551615}])", "key \"l\""},
      {R"([{"b": 1}])", "key \"b\""},
      {R"([{"s": 5}])", "key \"s\""},
      {R"([{"a": 5}])", "key \"a\""},
      {R"([{"a": [1, "x"]}])", "key \"a\""},
      {R"([{"a": [1, 2147483648]}])", "key \"a\""},
      {R"([{"a": [-2147483649]}])", "key \"a\""},
      {R"([{"a": [2.5]}])", "key \"a\""},
      {R"([{"i": 01}])", "key \"i\""},  // a leading zero
      {R"([{"a": [1, -007]}])", "key \"a\""},
      {R"([{"i": -}])", "key \"i\""},
      {R"([{"a": [12x]}])", "key \"a\""},
      {R"([{"v": [1, 2, 3]}])", "key \"v\""},
      {R"([{"i": 1, "l": 2, "\u0066": "x"}])", "key \"f\""},  // an escaped key, unescaped
      {R"([5])", "row 0"},
  };
  for (const auto& c : cases) {
    std::string json = c.json;
    try {
      ReadRows<Sample>(json);
      ADD_FAILURE() << c.json << " was accepted";
    } catch (const TableParseError& e) {
      EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << c.json << ": " << e.what();
    }
  }
}

TEST(TableReaderTest, RejectsTextThatIsNotAnArrayOfRows) {
  for (const char* text : {"", "{}", "[{\"i\": 1}", "[{\"i\": 1}] x", "[{\"i\": 1},]", "nul", "\"[]\""}) {
    std::string json = text;
    EXPECT_THROW(ReadRows<Sample>(json), TableParseError) << text;
  }
  std::string empty = " [ ] ";
  EXPECT_TRUE(ReadRows<Sample>(empty).empty());
}

TEST(TableReaderTest, GeneratedReadersFillPropertyBackedKeys) {
  std::string json = R"([{"prop_id": 5, "prop_name": "-1", "prop_explain": "-2", "explain": "-3"}])";
  auto parsed = Config::TableOf<Config::PropData>().Parse(json);
  auto& rows = Config::RowTable<Config::PropData>::RowsOf(*parsed);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]->name, "-1");
  EXPECT_EQ(rows[0]->explain, "-3");  // keys apply in their order: the later one wins

  std::string npc = R"([{"tesk_id": 1, "ShopType": 5, "Position": {"x": 1, "y": 2, "z": 3},
                        "UnitMoveRoute": [{"pos": {"x": 4, "y": 5, "z": 6}, "waitTime": 2}],
                        "Positioncamera": {"x": 7, "y": 8}}])";
  auto parsedNpcs = Config::TableOf<Config::NPCData>().Parse(npc);
  auto& npcs = Config::RowTable<Config::NPCData>::RowsOf(*parsedNpcs);
  ASSERT_EQ(npcs.size(), 1u);
  const auto& row = *npcs[0];
  EXPECT_EQ(std::vector<int32_t>(row.shop_type.begin(), row.shop_type.end()), (std::vector<int32_t>{1, 3}));
  EXPECT_EQ(std::vector<float>(row.npc_position.begin(), row.npc_position.end()), (std::vector<float>{1, 2, 3}));
  ASSERT_EQ(row.unit_MoveType1.size(), 1u);
  EXPECT_EQ(row.unit_MoveType1[0], (std::vector<float>{4, 5, 6, 2, 1}));  // type defaults to 1
  EXPECT_EQ(std::vector<float>(row.position_camera.begin(), row.position_camera.end()), (std::vector<float>{7, 8}));
}

// Rows and their arrays share their table's blocks: a row held on its own,
// or a copy of one, must keep its values after the rest of the table is gone.
TEST(TableReaderTest, AHeldRowOrACopyKeepsItsArraysAfterItsTableIsGone) {
  Config::Ptr<Sample> held;
  Sample copy;
  {
    std::string json = "[";
    for (int i = 0; i < 600; ++i) {
      json += (i ? "," : "") + std::string("{\"i\":") + std::to_string(i) + ",\"a\":[" + std::to_string(i) +
              ",3.0,null,-2147483648,2147483647],\"ss\":[[\"r" + std::to_string(i) +
              "\",\"a text longer than a short string holds " + std::to_string(i) + "\"]],\"aa\":[[" +
              std::to_string(i) + ",1],[],[2]]}";
    }
    json += "]";
    auto rows = ReadRows<Sample>(json);
    ASSERT_EQ(rows.size(), 600u);
    held = rows[517];
    copy = *rows[3];
    // An element of an array of arrays replaced by one of its own block is
    // freed with its row (the sanitizer pass sees a leak otherwise).
    rows[4]->aa[1] = Config::Array<int32_t>{8, 9};
    EXPECT_EQ(rows[4]->aa[1], (std::vector<int32_t>{8, 9}));
    // So is a text written over in place, and the text it replaced.
    rows[5]->ss[0][1] = std::string(100, 'x');
  }
  EXPECT_EQ(held->i, 517);
  EXPECT_EQ(held->a, (std::vector<int32_t>{517, 3, 0, INT32_MIN, INT32_MAX}));
  EXPECT_EQ(held->ss[0], (std::vector<std::string>{"r517", "a text longer than a short string holds 517"}));
  ASSERT_EQ(held->aa.size(), 3u);
  EXPECT_EQ(held->aa[0], (std::vector<int32_t>{517, 1}));
  EXPECT_TRUE(held->aa[1].present() && held->aa[1].empty());
  EXPECT_EQ(held->aa[2], std::vector<int32_t>{2});
  held.reset();  // the last holder of the table's blocks
  EXPECT_EQ(copy.a, (std::vector<int32_t>{3, 3, 0, INT32_MIN, INT32_MAX}));
  ASSERT_EQ(copy.aa.size(), 3u);
  EXPECT_EQ(copy.aa[0], (std::vector<int32_t>{3, 1}));
  EXPECT_EQ(copy.ss[0], (std::vector<std::string>{"r3", "a text longer than a short string holds 3"}));
  copy.a = Config::Array<int32_t>{9};
  EXPECT_EQ(copy.a, std::vector<int32_t>{9});
}

// Number arrays are written straight into the table's blocks: arrays that
// run past the end of a block, and one longer than a whole block, read whole.
TEST(TableReaderTest, NumberArraysAcrossAndBeyondTheTablesBlocks) {
  auto numbers = [](int from, int count) {
    std::vector<int32_t> out;
    for (int k = 0; k < count; ++k) out.push_back(from + k);
    return out;
  };
  auto list = [](const std::vector<int32_t>& items) {
    std::string out = "[";
    for (size_t k = 0; k < items.size(); ++k) out += (k ? "," : "") + std::to_string(items[k]);
    return out + "]";
  };
  std::vector<std::vector<int32_t>> expected;
  std::string json = "[";
  for (int i = 0; i < 300; ++i) {
    expected.push_back(numbers(i * 1000, i == 150 ? 40000 : 1 + i % 97));
    json += (i ? "," : "") + std::string("{\"i\":") + std::to_string(i) + ",\"a\":" + list(expected.back()) +
            ",\"aa\":[" + list(expected.back()) + ",[7]]}";
  }
  json += "]";
  auto rows = ReadRows<Sample>(json);
  ASSERT_EQ(rows.size(), 300u);
  for (int i = 0; i < 300; ++i) {
    EXPECT_EQ(rows[i]->a, expected[i]) << "row " << i;
    ASSERT_EQ(rows[i]->aa.size(), 2u);
    EXPECT_EQ(rows[i]->aa[0], expected[i]) << "row " << i;
    EXPECT_EQ(rows[i]->aa[1], std::vector<int32_t>{7});
  }
}

// A table's read leaves the room of its last block to the next table read:
// whichever of the two goes first, the other keeps its values, and a table
// read while the first is still held takes over none of its bytes.
TEST(TableReaderTest, TablesReadInTurnShareABlockAndOutliveEachOther) {
  auto table = [](int from) {
    std::string json = "[";
    for (int i = 0; i < 40; ++i) {
      const std::string n = std::to_string(from + i);
      json += (i ? "," : "") + std::string("{\"i\":") + n + ",\"a\":[" + n + ",1,2],\"ss\":[[\"t" + n +
              "\"]],\"aa\":[[" + n + "],[]]}";
    }
    return json + "]";
  };
  auto check = [](const Config::Rows<Sample>& rows, int from) {
    ASSERT_EQ(rows.size(), 40u);
    for (int i = 0; i < 40; ++i) {
      const Sample& row = *rows[i];
      EXPECT_EQ(row.a, (std::vector<int32_t>{from + i, 1, 2})) << "row " << from + i;
      ASSERT_EQ(row.ss.size(), 1u);
      EXPECT_EQ(row.ss[0], std::vector<std::string>{"t" + std::to_string(from + i)});
      ASSERT_EQ(row.aa.size(), 2u);
      EXPECT_EQ(row.aa[0], std::vector<int32_t>{from + i});
    }
  };
  // Blocks the size of a table's, written over, so that bytes of a freed
  // block read back as garbage.
  auto scribble = [] {
    std::vector<std::unique_ptr<char[]>> blocks;
    for (int k = 0; k < 8; ++k) {
      blocks.push_back(std::make_unique<char[]>(size_t{64} << 10));
      std::memset(blocks.back().get(), 0x5A, size_t{64} << 10);
    }
  };
  for (bool firstGoesFirst : {true, false}) {
    std::string a = table(1000), b = table(2000), c = table(3000);
    auto first = ReadRows<Sample>(a);
    auto second = ReadRows<Sample>(b);
    auto third = ReadRows<Sample>(c);
    (firstGoesFirst ? first : second).clear();
    scribble();
    check(firstGoesFirst ? second : first, firstGoesFirst ? 2000 : 1000);
    check(third, 3000);
  }
}

// A table's texts of every length around the longest a text holds in
// itself read back whole, NUL-ended, as texts of the table's (so that
// localizing points them at the language's texts instead of copying them);
// a copy of one is its own, a moved one still the table's; and once
// localized they outlive the language table they point into.
TEST(TableReaderTest, TextsOfEveryLengthReadAsTheTablesAndLocalizeWithoutACopy) {
  std::vector<std::string> ids;
  for (size_t n = 1; n <= Config::Text::kHeldMax + 2; ++n) ids.push_back("-" + std::string(n - 1, '7'));
  std::string json = "[";
  for (size_t i = 0; i < ids.size(); ++i)
    json += (i ? "," : "") + std::string("{\"t\":\"") + ids[i] + "\",\"ts\":[\"\",\"" + ids[i] + "\"]}";
  json += "]";
  std::shared_ptr<Config::RowArena> arena;
  auto rows = ReadRows<Texts>(json, &arena);
  ASSERT_EQ(rows.size(), ids.size());
  for (size_t i = 0; i < ids.size(); ++i) {
    const Texts& row = *rows[i];
    EXPECT_EQ(row.t, ids[i]);
    EXPECT_EQ(row.t.size(), ids[i].size());
    EXPECT_EQ(row.t[row.t.size()], '\0');
    EXPECT_STREQ(row.t.c_str(), ids[i].c_str());
    EXPECT_TRUE(row.t.viewed()) << ids[i];
    EXPECT_EQ(row.ts, (std::vector<std::string>{"", ids[i]}));
    EXPECT_TRUE(row.ts[1].viewed());
    Config::Text copy = row.t;
    EXPECT_EQ(copy, ids[i]);
    EXPECT_FALSE(copy.viewed());
    Config::Text moved = std::move(rows[i]->ts[1]);
    EXPECT_EQ(moved, ids[i]);
    EXPECT_TRUE(moved.viewed());
    rows[i]->ts[1] = std::move(moved);
  }

  LocalizationData::LangData.clear();
  for (size_t i = 0; i < ids.size(); ++i)
    LocalizationData::LangData.Set(ids[i], "the text of " + std::to_string(i) + std::string(i, '!'));
  {
    Config::TextKeeperScope keepers({arena.get()});
    for (auto& row : rows) {
      Config::LocalizeInPlace(row->t);
      Config::LocalizeInPlace(row->ts);
    }
  }
  for (size_t i = 0; i < ids.size(); ++i) {
    auto text = LocalizationData::FindText(ids[i]);
    ASSERT_TRUE(text);
    EXPECT_EQ(rows[i]->t.data(), text->data()) << ids[i];
    EXPECT_EQ(rows[i]->ts[1].data(), text->data()) << ids[i];
  }
  LocalizationData::LangData = {};
  for (size_t i = 0; i < ids.size(); ++i) {
    const std::string expected = "the text of " + std::to_string(i) + std::string(i, '!');
    EXPECT_EQ(rows[i]->t, expected);
    EXPECT_EQ(rows[i]->ts, (std::vector<std::string>{"", expected}));
  }
}

TEST(TableReaderTest, ReadsRowsOfALargeTableWithoutCopyingTheText) {
  std::string json = "[";
  for (int i = 0; i < 2000; ++i) json += (i ? "," : "") + std::string("{\"i\":") + std::to_string(i) + "}";
  json += "]";
  auto rows = ReadRows<Sample>(json);
  ASSERT_EQ(rows.size(), 2000u);
  EXPECT_EQ(rows.back()->i, 1999);
}

}  // namespace
