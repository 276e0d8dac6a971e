// Row keys keep the width of their tables: two ids that differ only above
// the lower 32 bits are two rows, each found by its own id.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tables/HandbookTables.h"
#include "tables/SkillTables.h"
#include "TableTestSupport.h"

namespace {

using Config::ConfigManager;

// Loads three tables that each hold one row with key 7 and one whose key has the same lower 32
// bits, then looks both up. A table-driven list pairs each asset with its load and its lookup, so
// a further table needs just one more entry.
class TableKeysTest : public tablestest::TablesTest {};

TEST_F(TableKeysTest, LargeKeysThatShareTheirLowBitsStayApart) {
  // The value is 4294967303. Cut to 32 bits it becomes 7, and the two rows would fall together
  // under one key.
  constexpr int64_t kHigh = (int64_t{1} << 32) + 7;  // the same lower 32 bits as 7
  struct Case {
    const char* asset;
    const char* keyField;
    const char* valueField;
    std::function<void()> load;
    std::function<int64_t(int64_t key)> valueOf;  // -1 without a row
  };
  const Case cases[] = {
      {"skill_lvl", "skill_id", "skill_gold", [] { ConfigManager::Load<Config::SkillLvl>(false); },
       [](int64_t key) -> int64_t {
         auto row = Config::SkillLvl::GetItem(key);
         return row ? row->skill_gold : -1;
       }},
      {"battle_field", "battle_id", "map_id", [] { ConfigManager::Load<Config::BattleField>(false); },
       [](int64_t key) -> int64_t {
         auto row = Config::BattleField::GetBattleField(key);
         return row ? row->map_id : -1;
       }},
      {"pet_Illustrations", "starup_id", "info", [] { ConfigManager::Load<Config::PetIllustrationsData>(false); },
       [](int64_t key) -> int64_t {
         auto row = Config::PetIllustrationsData::GetPetData(key);
         return row ? std::stoll(row->info) : -1;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.asset);
    // The info column holds text, so its value is written in quotes and turned back into a number
    // by the lookup above; the other two columns are plain numbers.
    const bool text = std::string(c.valueField) == "info";
    auto value = [&](int v) { return text ? "\"" + std::to_string(v) + "\"" : std::to_string(v); };
    WriteTable(c.asset, "[{\"" + std::string(c.keyField) + "\": 7, \"" + c.valueField + "\": " + value(1) + "}, {\"" +
                            c.keyField + "\": " + std::to_string(kHigh) + ", \"" + c.valueField + "\": " + value(2) +
                            "}]");
    c.load();
    EXPECT_EQ(c.valueOf(7), 1);
    EXPECT_EQ(c.valueOf(kHigh), 2);
    // This key is 4294967296, whose lower 32 bits are 0, and no row has it.
    EXPECT_EQ(c.valueOf(kHigh - 7), -1);
  }
}

}  // namespace
