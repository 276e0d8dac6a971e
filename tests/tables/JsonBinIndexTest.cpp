// The ".jsonbin" index file of the lazily read tables.

#include <gtest/gtest.h>

#include "tables/ConfigManager.h"
#include "tables/ItemTables.h"
#include "tables/JsonBinIndex.h"
#include "TableTestSupport.h"

namespace {

using Config::JsonBinIndex;
using Config::JsonBinWriter;

// Checks the index file from both sides: JsonBinWriter writes files that JsonBinIndex reads back,
// and Le32 and Le64 build damaged ones byte by byte. A file holds a 4-byte row count, then 16
// bytes per row (8 for the key, 4 for the offset, 4 for the length), then the row texts. Offsets
// count from the end of the index, and all numbers are little-endian. The last test goes through
// PropData, which opens such a file at load and reads a row when it is first asked for.
std::string Le32(int32_t v) {
  std::string out(4, '\0');
  // Shifted as unsigned, so negative values give their two's complement bytes: -1 becomes four
  // bytes of 0xFF.
  for (int i = 0; i < 4; ++i) out[i] = static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
  return out;
}
std::string Le64(int64_t v) {
  std::string out(8, '\0');
  for (int i = 0; i < 8; ++i) out[i] = static_cast<char>((static_cast<uint64_t>(v) >> (8 * i)) & 0xFF);
  return out;
}

TEST(JsonBinIndexTest, RoundTripsRowsByKey) {
  tablestest::TempDir dir;
  JsonBinWriter writer;
  writer.Add(7, R"({"prop_id": 7})");
  // A negative key outside the 32-bit range shows that all 8 key bytes and the sign survive.
  writer.Add(-3000000000LL, R"({"prop_id": 1, "prop_icon": "中"})");
  writer.Add(9, "");
  ASSERT_TRUE(writer.WriteTo(dir.path() / "t.jsonbin"));

  JsonBinIndex index;
  std::string error;
  ASSERT_TRUE(index.Open(dir.path() / "t.jsonbin", &error)) << error;
  EXPECT_EQ(index.dataBegin, 4 + 16 * 3);
  EXPECT_EQ(index.OffsetConfigDic.Keys(), (std::vector<int64_t>{7, -3000000000LL, 9}));
  EXPECT_EQ(index.ReadRow(-3000000000LL), R"({"prop_id": 1, "prop_icon": "中"})");
  EXPECT_EQ(index.ReadRow(7), R"({"prop_id": 7})");
  // An empty row is present with empty text; the unknown key 8 gives no value at all.
  EXPECT_EQ(index.ReadRow(9), "");
  EXPECT_EQ(index.ReadRow(8), std::nullopt);
  int64_t packed = *index.OffsetConfigDic.Find(-3000000000LL);
  // The row before it is 14 bytes long. This one has 34, as its one Chinese character takes 3
  // bytes in UTF-8.
  EXPECT_EQ(JsonBinIndex::PackedOffset(packed), 14);
  EXPECT_EQ(JsonBinIndex::PackedLength(packed), 34);
  // The offset sits in the upper 32 bits and the length in the lower 32.
  EXPECT_EQ(packed, (int64_t{14} << 32) + 34);
}

TEST(JsonBinIndexTest, RejectsIndexesTheFileCannotHold) {
  struct Case {
    const char* what;
    std::string bytes;
  };
  // The count case announces 2 rows, which need 4 + 32 = 36 bytes, but the file has 20.
  const Case cases[] = {
      {"empty", ""},
      {"short count", std::string("\x01\x00", 2)},
      {"negative count", Le32(-1)},
      {"count beyond the file", Le32(2) + Le64(1) + Le32(0) + Le32(1)},
      {"negative offset", Le32(1) + Le64(1) + Le32(-5) + Le32(1) + "x"},
      {"negative length", Le32(1) + Le64(1) + Le32(0) + Le32(-1) + "x"},
  };
  tablestest::TempDir dir;
  for (const auto& c : cases) {
    tablestest::WriteFile(dir.path() / "bad.jsonbin", c.bytes);
    JsonBinIndex index;
    std::string error;
    EXPECT_FALSE(index.Open(dir.path() / "bad.jsonbin", &error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
    EXPECT_FALSE(index.isOpen());
    // The same bytes are refused straight from memory, and the error pointer may be null.
    EXPECT_FALSE(index.ParseIndex(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size(), nullptr))
        << c.what;
  }
  JsonBinIndex index;
  std::string error;
  EXPECT_FALSE(index.Open(dir.path() / "missing.jsonbin", &error));
}

TEST(JsonBinIndexTest, RowsPastTheEndAreCutShortOrMissing) {
  tablestest::TempDir dir;
  // The row data is 7 bytes long. Row 1 asks for 100 bytes from offset 0 and gets those 7; row 2
  // starts at offset 50 and gets nothing.
  std::string bytes = Le32(2) + Le64(1) + Le32(0) + Le32(100) + Le64(2) + Le32(50) + Le32(3) + "{\"a\":1}";
  tablestest::WriteFile(dir.path() / "t.jsonbin", bytes);
  JsonBinIndex index;
  ASSERT_TRUE(index.Open(dir.path() / "t.jsonbin", nullptr));
  EXPECT_EQ(index.ReadRow(1), "{\"a\":1}");  // reading stops at the end of the file
  EXPECT_EQ(index.ReadRow(2), std::nullopt);  // starts beyond it
}

class PropDataLazyRoadTest : public tablestest::TablesTest {};

TEST_F(PropDataLazyRoadTest, ReadsRowsOnDemandFromTheIndexFileWhenLoadAllIsOff) {
  Config::TableHooks::loadAllConfig = false;
  SetReview(true);
  JsonBinWriter writer;
  writer.Add(5, R"({"prop_id": 5, "prop_icon": "five"})");
  writer.Add(6, R"({"prop_id": "six"})");
  ASSERT_TRUE(writer.WriteTo(std::filesystem::path(engine::Application::persistentDataPath()) / "game_prop_p.jsonbin"));
  // The asset has id 5 too, but with another icon, so each check below shows which of the two
  // sources it was read from.
  WriteTable("game_prop_p", R"([{"prop_id": 5, "prop_type": 5, "prop_icon": "pet"}])");

  Config::ConfigManager::Load<Config::PropData>(false);
  EXPECT_EQ(Config::PropData::seekConfigName, "game_prop_p");
  EXPECT_EQ(Config::PropData::PropConfigDic.Count(), 0u);
  EXPECT_EQ(Config::PropData::petIconID, std::vector<std::string>{"pet"});  // lists come from the asset

  auto row = Config::PropData::GetItem(5);
  ASSERT_TRUE(row);
  EXPECT_EQ(row->prop_icon, "five");
  EXPECT_EQ(Config::PropData::GetItem(5), row);  // read once, kept
  EXPECT_TRUE(Config::PropData::configTime.ContainsKey(5));
  EXPECT_EQ(Config::PropData::GetItem(7), nullptr);
  EXPECT_EQ(Config::PropData::GetItem(6), nullptr);  // a row that does not parse is reported
  // The message names the file and the key of the row, here 6, whose prop_id is a text.
  EXPECT_TRUE(log_->Contains("game_prop_p.jsonbin:6"));
}

}  // namespace
