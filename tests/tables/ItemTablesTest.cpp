// The item table.

#include <gtest/gtest.h>

#include "tables/ItemTables.h"
#include "TableTestSupport.h"

namespace Model {
// Checks PropData, the item table, from load to lookup. ItemBase gets a body with just a ConfigID,
// which is what the bag test needs to build items and read their ids back. Load writes the
// game_prop asset and fills PropData's static lookups, which the tests then query. The language
// table, the SetReview switch and the currentPlayer hook are further inputs, and a test sets them
// before the call that reads them.
class ItemBase {
 public:
  explicit ItemBase(int64_t id) : ConfigID(id) {}
  int64_t ConfigID;
};
}  // namespace Model

namespace {

using Config::ConfigManager;
using Config::PropData;

class ItemTablesTest : public tablestest::TablesTest {
 protected:
  void Load(std::string_view json) {
    WriteTable("game_prop", json);
    ConfigManager::Load<PropData>(false);
  }
};

TEST_F(ItemTablesTest, BuildsTheLookupsAndTheLaterOfTwoEqualIdsWins) {
  Load(R"([
    {"prop_id": 1, "prop_icon": "first"},
    {"prop_id": 2, "prop_type": 2, "prop_type2": 14},
    {"prop_id": 3, "prop_type": 2, "prop_type2": 4, "prop_use": [100]},
    {"prop_id": 4, "prop_type": 2, "prop_type2": 4, "prop_use": []},
    {"prop_id": 5, "prop_type": 2, "prop_type2": 4, "prop_use": [300]},
    {"prop_id": 6, "prop_type": 2, "prop_type2": 20, "prop_use": [1]},
    {"prop_id": 7, "prop_type": 5, "prop_icon": "pet_a"},
    {"prop_id": 8, "prop_type": 5, "prop_icon": "pet_b"},
    {"prop_id": 1, "prop_icon": "second"}
  ])");
  EXPECT_EQ(PropData::GetItem(1)->prop_icon, "second");
  EXPECT_EQ(PropData::PropConfigDic.Keys().front(), 1);  // replaced in place
  EXPECT_EQ(PropData::GetItem(99), nullptr);
  // prop_type 2 with prop_type2 14 puts a row in this second lookup; it stays in the main one as
  // well.
  EXPECT_TRUE(PropData::GetQJItem(2));
  EXPECT_FALSE(PropData::GetQJItem(1));
  std::vector<int32_t> potions;
  for (auto& row : PropData::PetExpItemList) potions.push_back(row->prop_id);
  // Sorted by the first prop_use value, largest first: 300, 100, then 0 for the empty list.
  EXPECT_EQ(potions, (std::vector<int32_t>{5, 3, 4}));  // an empty prop_use sorts as 0
  ASSERT_EQ(PropData::PetXXKLItemList.size(), 1u);
  // The icons of the prop_type 5 rows, in table order.
  EXPECT_EQ(PropData::petIconID, (std::vector<std::string>{"pet_a", "pet_b"}));
}

TEST_F(ItemTablesTest, ReviewSwitchReadsTheReviewAsset) {
  WriteTable("game_prop_p", R"([{"prop_id": 9}])");
  // Must come before the load, which picks the asset name. Load still writes game_prop, and its
  // row 1 must not appear.
  SetReview(true);
  Load(R"([{"prop_id": 1}])");
  EXPECT_TRUE(PropData::GetItem(9));
  EXPECT_FALSE(PropData::GetItem(1));
  EXPECT_EQ(PropData::seekConfigName, "game_prop_p");
}

TEST_F(ItemTablesTest, NameAndDescriptionAreLocalisedOnFirstRead) {
  LocalizationData::LangData = {{"-10", "木棍"}, {"-11", "一根棍子"}};
  Load(R"([{"prop_id": 1, "prop_name": "-10", "prop_explain": "-11"}])");
  auto row = PropData::GetItem(1);
  EXPECT_EQ(row->name, "-10");  // still the id until read
  EXPECT_EQ(row->prop_name(), "木棍");
  // Emptied between two reads: the name was already stored in the row, while the description had
  // not been read and finds no text.
  LocalizationData::LangData.clear();
  EXPECT_EQ(row->prop_name(), "木棍");  // once only
  EXPECT_EQ(row->prop_explain(), "-11");  // an id without a text stays the id
}

TEST_F(ItemTablesTest, QualityBorderNames) {
  EXPECT_EQ(PropData::GetQualityBorderNameInAssetBundle(0), "");
  EXPECT_EQ(PropData::GetQualityBorderNameInAssetBundle(3), "p_3");
}

TEST_F(ItemTablesTest, BagListKeepsTheExperienceItemsOfTheAskedKind) {
  Load(R"([
    {"prop_id": 10, "prop_type": 2, "prop_type2": 4},
    {"prop_id": 30, "prop_type": 2, "prop_type2": 4},
    {"prop_id": 20, "prop_type": 2, "prop_type2": 5},
    {"prop_id": 40, "prop_type": 2, "prop_type2": 20}
  ])");
  EXPECT_TRUE(PropData::GetBagList(0).empty());  // no player yet
  tablestest::FakePlayer me;
  // Id 99 has no row in the table and must be left out. 10 comes before 30 here, so the expected
  // 30, 10 shows the sorting.
  for (int64_t id : {10, 20, 99, 30, 40}) me.items.emplace_back(id, std::make_shared<Model::ItemBase>(id));
  Config::TableHooks::currentPlayer = [&me] { return &me; };
  auto ids = [](const std::vector<std::shared_ptr<Model::ItemBase>>& items) {
    std::vector<int64_t> out;
    for (auto& item : items) out.push_back(item->ConfigID);
    return out;
  };
  EXPECT_EQ(ids(PropData::GetBagList(0)), (std::vector<int64_t>{30, 10}));  // by descending id
  // The asked kind maps to prop_type2: 0 to 4, 1 to 5 and 2 to 20. Kind 3 has no items and gives
  // an empty list.
  EXPECT_EQ(ids(PropData::GetBagList(1)), (std::vector<int64_t>{20}));
  EXPECT_EQ(ids(PropData::GetBagList(2)), (std::vector<int64_t>{40}));
  EXPECT_TRUE(PropData::GetBagList(3).empty());
}

TEST_F(ItemTablesTest, LogCountReportsTheLookupSizes) {
  Load(R"([{"prop_id": 1}, {"prop_id": 2, "prop_type": 2, "prop_type2": 14}])");
  PropData::LogCount();
  EXPECT_TRUE(log_->Contains("PropData  PropConfigDic  2"));
  EXPECT_TRUE(log_->Contains("PropData  QJ_PropConfigDic  1"));
  // The load-all road opens no index file, so there are no offsets to count.
  EXPECT_TRUE(log_->Contains("PropData  OffsetConfigDic  0"));
}

}  // namespace
