// Game constants, prompts, channels, tips, levels and unlock previews.

#include <gtest/gtest.h>

#include <map>

#include "engine/system/Random.h"
#include "qz/Tools.h"
#include "tables/ConstantTables.h"
#include "tables/LookupMiss.h"
#include "TableTestSupport.h"

namespace {

using Config::ConfigManager;
using Config::GameConstant;
using Config::UnlockPreviewData;

// Each test writes its tables as JSON text, loads them through ConfigManager and then asks the
// static look-ups of the table classes. Loaded rows live in static members, so a test has to load
// or clear what it depends on before it asks.
class ConstantTablesTest : public tablestest::TablesTest {
 protected:
  // Row 1 carries the data and row 2 only an id, so a default row with constant_id 1 shows that
  // the first row is taken. Texts are replaced while loading, so LangData has to be filled before
  // this call.
  void LoadConstants() {
    WriteTable("game_constant", R"([
      {"constant_id": 1, "character_colour": [["1", "#FF8000", "#00FF00"], ["x", "#000001"], ["2", "#101010"]],
       "strong_color": [5, 10, 15], "prop_quality": ["#q1", "#q2", "#q3"],
       "zcrystal_power": [10, 20, 30, 40], "combat_power": [2, 3, 4],
       "Code_name": ["-c1", "-c2"], "team_role": ["-t1"], "free_desc1": "-f1"},
      {"constant_id": 2}
    ])");
    ConfigManager::Load<GameConstant>(false);
  }
};

TEST_F(ConstantTablesTest, TextsAreReplacedAtLoad) {
  // "-c2" has no entry here, and the test expects such a text to come through as its own key.
  LocalizationData::LangData = {{"-c1", ":)"}, {"-t1", "坦克"}, {"-f1", "放生"}};
  LoadConstants();
  auto row = GameConstant::GetItemDefault();
  ASSERT_TRUE(row);
  EXPECT_EQ(row->constant_id, 1);
  EXPECT_EQ(row->Code_name[0], ":)");
  EXPECT_EQ(row->Code_name[1], "-c2");
  EXPECT_EQ(row->team_role[0], "坦克");
  EXPECT_EQ(row->free_desc1, "放生");
  EXPECT_FALSE(row->pet_attr_desc.present());  // absent arrays stay absent
}

// A constants table without its row logs that, once.
TEST_F(ConstantTablesTest, AnEmptyConstantsTableLogsItsMissingRow) {
  // A miss is logged once per table and key, so the remembered misses are dropped first. Otherwise
  // a miss from an earlier test could swallow the line counted below.
  Config::ForgetMissedLookups();
  GameConstant::GameConstantConfigDic.Clear();
  EXPECT_EQ(GameConstant::GetItemDefault(), nullptr);
  EXPECT_EQ(GameConstant::GetItemDefault(), nullptr);
  EXPECT_EQ(log_->Count("missed look-up: table GameConstant, key its first row"), 1u);
  LoadConstants();
  ASSERT_NE(GameConstant::GetItemDefault(), nullptr);
  // Only ids 1 and 2 are loaded. Key 3 gets a log line of its own, apart from the one for the
  // missing first row.
  EXPECT_EQ(GameConstant::GameConstantConfigDic.Get(3), nullptr);
  EXPECT_EQ(log_->Count("missed look-up: table GameConstant, key 3"), 1u);
}

TEST_F(ConstantTablesTest, ColoursFromTexts) {
  LoadConstants();
  // The hex pairs become fractions of 255: FF gives 1, 80 gives 128 / 255 and 00 gives 0, with
  // alpha 1. An empty text gives alpha 0, while unreadable digits still give an opaque black.
  EXPECT_EQ(GameConstant::StringToColor("#FF8000"), (engine::Color{1, 128 / 255.0f, 0, 1}));
  EXPECT_EQ(GameConstant::StringToColor(""), (engine::Color{0, 0, 0, 0}));
  EXPECT_EQ(GameConstant::StringToColor("#zz"), (engine::Color{0, 0, 0, 1}));
  // The flag picks the first or the second colour of the entry whose leading text is the id.
  EXPECT_EQ(GameConstant::GetColor(1, true), GameConstant::StringToColor("#FF8000"));
  EXPECT_EQ(GameConstant::GetColor(1, false), GameConstant::StringToColor("#00FF00"));
  EXPECT_EQ(GameConstant::GetColor(2, false), (engine::Color{0, 0, 0, 0}));  // the row has no second colour
  // No entry has id 7, so the fallback grey comes back. It differs from the transparent colour of
  // id 2, which shows that entry 2 was found behind the entry with the non-numeric "x".
  EXPECT_EQ(GameConstant::GetColor(7, true), GameConstant::StringToColor("#454545"));
  EXPECT_EQ(GameConstant::IntToColor(0x123456), (engine::Color{0x12 / 255.0f, 0x34 / 255.0f, 0x56 / 255.0f, 1}));
}

TEST_F(ConstantTablesTest, StrengthColourAndEmoticons) {
  LoadConstants();
  // Each strong_color value is the inclusive upper end of a step: 5 still gives "#q1", 6 starts
  // "#q2" and 11 starts "#q3". Level 16 lies past the last step and falls back to the first
  // colour.
  const std::pair<int, const char*> cases[] = {{0, "#q1"}, {5, "#q1"}, {6, "#q2"}, {11, "#q3"}, {16, "#q1"}};
  for (auto [level, colour] : cases) EXPECT_EQ(GameConstant::GetStrong_Color(level), colour) << level;
  auto row = GameConstant::GetItemDefault();
  // The index counts from one, so 2 reads Code_name[1]. Both 0 and 3 are outside the two codes;
  // each answers with the first code and logs the index.
  EXPECT_EQ(GameConstant::GetEmoticon(*row, 2), "-c2");
  EXPECT_EQ(GameConstant::GetEmoticon(*row, 0), "-c1");
  EXPECT_EQ(GameConstant::GetEmoticon(*row, 3), "-c1");
  EXPECT_TRUE(log_->Contains("获取表情符号错误 index = 0"));
  EXPECT_TRUE(log_->Contains("获取表情符号错误 index = 3"));
}

TEST_F(ConstantTablesTest, PropertyValuesAndScores) {
  LoadConstants();
  // With a leading 1 the third value counts in ten-thousandths: 500 gives 0.05. In this mode the
  // multiple of 1.5 is applied when the last argument is 0, giving 0.075, and left out when it is
  // 1.
  Config::Array<int32_t> percent{1, 2, 500, 0};
  EXPECT_FLOAT_EQ(GameConstant::GetPropertyValue(&percent, 2, 1.5, 1), 0.05f);
  EXPECT_FLOAT_EQ(GameConstant::GetPropertyValue(&percent, 2, 1.5, 0), 0.075f);
  Config::Array<int32_t> half{1, 2, 5000, 0};
  EXPECT_EQ(GameConstant::GetPropertyValueInfo(&half, 2, 1, 1), "50%");
  // With grow 4, own value 10 and multiple 2, mode 0 gives 4 × 2 = 8, mode 1 gives 8 + 10 = 18 and
  // mode 2 gives 10. An unknown mode such as 9 gives 0.
  Config::Array<int32_t> flat{0, 1, 10, 4};
  EXPECT_FLOAT_EQ(GameConstant::GetPropertyValue(&flat, 0, 2, 3), 8);   // grow × multiple
  EXPECT_FLOAT_EQ(GameConstant::GetPropertyValue(&flat, 1, 2, 1), 18);  // grow × multiple + own
  EXPECT_FLOAT_EQ(GameConstant::GetPropertyValue(&flat, 2, 2, 3), 10);  // the multiple does not apply
  EXPECT_FLOAT_EQ(GameConstant::GetPropertyValue(&flat, 9, 2, 2), 0);
  EXPECT_EQ(GameConstant::GetPropertyValueInfo(&flat, 1, 2, 1), "18");
  // Attribute 7 is shown as a percentage although the leading value is 0: 250 / 10000 is 2.5%.
  Config::Array<int32_t> rate{0, 7, 250, 0};
  EXPECT_EQ(GameConstant::GetPropertyValueInfo(&rate, 2, 1, 1), "2.5%");
  EXPECT_EQ(GameConstant::GetPropertyValue(nullptr, 2, 1, 1), 0);
  EXPECT_EQ(GameConstant::GetPropertyValueInfo(nullptr, 2, 1, 1), "");

  // The weights come from the loaded constants. This entry uses the fourth zcrystal_power, 40; the
  // flat attribute 4 below uses the second combat_power, 3, without dividing by 10000; the
  // percentage entry uses the first zcrystal_power, 10.
  Config::Array<int32_t> other{0, 7, 300};
  EXPECT_DOUBLE_EQ(GameConstant::GetCrystalZScore(&other), 300 / 10000.0 * 40);
  Config::Array<int32_t> attackFlat{0, 4, 300};
  EXPECT_DOUBLE_EQ(GameConstant::GetCrystalZScore(&attackFlat), 3 * 300.0);
  Config::Array<int32_t> hpPercent{1, 1, 300};
  EXPECT_DOUBLE_EQ(GameConstant::GetCrystalZScore(&hpPercent), 300 / 10000.0 * 10);
  EXPECT_EQ(GameConstant::GetCrystalZScore(nullptr), 0);
}

TEST_F(ConstantTablesTest, SmallKeyedTables) {
  LocalizationData::LangData = {{"-p", "提示"}, {"-ch", "世界"}};
  WriteTable("game_prompt", R"([{"prompt_id": 10001, "prompt_china": "-p"}])");
  WriteTable("channel", R"([{"id": 1, "name": "-ch"}, {"id": 1, "name": "-ch", "cd": 5}])");
  // The ids arrive out of order, so the last key, 2, and the greatest, 3, differ.
  WriteTable("player_lvl", R"([{"lvl_id": 1}, {"lvl_id": 3}, {"lvl_id": 2}])");
  WriteTable("Hyperlink", R"([{"id": 4, "type": 9}])");
  WriteTable("Message_content", R"([{"message_id": 8, "messate_type": [7]}])");
  ConfigManager::Load<Config::GamePrompt>(false);
  ConfigManager::Load<Config::Channel>(false);
  ConfigManager::Load<Config::PlayerLv>(false);
  ConfigManager::Load<Config::HyperlinkItem>(false);
  ConfigManager::Load<Config::MessageContent>(false);
  EXPECT_EQ(Config::GamePrompt::GetItem(Config::GamePrompt::SelfvaluePromptId)->prompt_china, "提示");
  EXPECT_EQ(Config::Channel::GetItem(1)->cd, 5);
  EXPECT_EQ(Config::Channel::GetItem(1)->name, "世界");
  EXPECT_EQ(Config::PlayerLv::GetMaxLvData()->lvl_id, 2);  // the last key of the table's order
  EXPECT_EQ(Config::HyperlinkItem::HyperlinkConfigDic.Get(4)->type, 9);
  EXPECT_EQ(Config::MessageContent::GetItem(8)->messate_type[0], 7);
}

TEST_F(ConstantTablesTest, LoadingTipsAreDrawnEvenlyFromTheirIds) {
  WriteTable("Loading_tips", R"([{"id": 1}, {"id": 2}, {"id": 3}, {"id": 4}, {"id": 7}])");
  ConfigManager::Load<Config::LoadingTip>(false);
  // Keys 1 to 5 (the row count) are drawn from the shared generator; a twin
  // of the same seed tells which; key 5 has no tip.
  Qz::Tools::CRandom() = engine::Random(9);
  // Next leaves out its upper bound, so Next(1, 6) yields 1 to 5. The twin stays in step only
  // while each tip request takes exactly one number from the shared generator.
  engine::Random twin(9);
  bool missed = false;
  for (int k = 0; k < 40; ++k) {
    const int32_t key = twin.Next(1, 6);
    auto tip = Config::LoadingTip::RandomGetLoadingTip();
    if (key == 5) {
      EXPECT_EQ(tip, nullptr);
      missed = true;
    } else {
      ASSERT_NE(tip, nullptr) << key;
      EXPECT_EQ(tip->id, key);
    }
  }
  // Without this check the loop could pass without ever having drawn the gap at key 5.
  EXPECT_TRUE(missed);

  std::map<int, int> seen;
  WriteTable("Loading_tips", R"([{"id": 1}, {"id": 2}, {"id": 3}, {"id": 4}, {"id": 5}])");
  // The reload has to replace the old rows. A leftover id 7 would make the count six, and a drawn
  // 6 would then give a null tip that the loop below dereferences.
  ConfigManager::Load<Config::LoadingTip>(false);
  // An even draw gives about 1000 hits for each id, so the floor of 800 leaves room for chance.
  for (int i = 0; i < 5000; ++i) seen[Config::LoadingTip::RandomGetLoadingTip()->id]++;
  ASSERT_EQ(seen.size(), 5u);
  for (auto [id, count] : seen) EXPECT_GT(count, 800) << id;
}

TEST_F(ConstantTablesTest, UnlockPreviewsSortedAndGroupedByLevel) {
  WriteTable("Unlock_Preview", R"([
    {"type": 6, "id": 1, "unlock_limt": 20},
    {"type": 12, "id": 2, "unlock_limt": 10},
    {"type": 3, "id": 0, "unlock_limt": 15},
    {"type": 4, "id": 3, "unlock_limt": 20},
    {"type": 6, "id": 5, "unlock_limt": 30}
  ])");
  ConfigManager::Load<UnlockPreviewData>(false);
  EXPECT_EQ(UnlockPreviewData::GetUnlockPreview(6)->id, 5);  // the later row of a type
  EXPECT_EQ(UnlockPreviewData::GetIDByType(99), INT32_MIN);
  std::vector<int32_t> sorted;
  for (auto& row : UnlockPreviewData::UnlockPreviewDataList_BySort) sorted.push_back(row->type);
  // The order follows unlock_limt: 10, 15, 20 and then 30 for the later row of type 6.
  EXPECT_EQ(sorted, (std::vector<int32_t>{12, 3, 4, 6}));
  EXPECT_EQ(UnlockPreviewData::UnlockPreviewDataConfigs_RepeatLv.Keys(), (std::vector<int32_t>{10, 20, 30}));
  EXPECT_FALSE(UnlockPreviewData::UnlockPreviewDataConfigs_RepeatLv.ContainsKey(15));  // id 0 is in no group
  ASSERT_EQ(UnlockPreviewData::UnlockPreviewDataConfigsList_RepeatLv_BySort.size(), 3u);
  EXPECT_EQ(UnlockPreviewData::UnlockPreviewDataConfigsList_RepeatLv_BySort[1].front()->type, 4);
  // Type 6 entered first but its row now opens at 30.
  EXPECT_EQ(UnlockPreviewData::GetUnlockPreviewData(20)->type, 4);
  // The argument is a type, and the answer is the row before it in the sorted list. The id 0 row
  // can be that answer, though it cannot be the row searched for.
  EXPECT_EQ(UnlockPreviewData::GetLastUnlockPreview(4)->type, 3);
  EXPECT_EQ(UnlockPreviewData::GetLastUnlockPreview(3), nullptr);  // id 0 rows never match
  EXPECT_EQ(UnlockPreviewData::GetLastUnlockPreviewData()->type, 6);

  WriteTable("Unlock_Preview", "[]");
  ConfigManager::Load<UnlockPreviewData>(false);
  EXPECT_EQ(UnlockPreviewData::UnlockPreviewDataList_BySort.size(), 4u);  // kept when no row came
}

}  // namespace
