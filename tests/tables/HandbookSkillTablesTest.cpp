// Capture areas, handbook levels, skills, mounts and effects.

#include <gtest/gtest.h>

#include "engine/platform/Application.h"
#include "tables/EffectTables.h"
#include "tables/HandbookTables.h"
#include "tables/JsonBinIndex.h"
#include "tables/MountTables.h"
#include "tables/SkillTables.h"
#include "TableTestSupport.h"

namespace {

using Config::BattleField;
using Config::ConfigManager;
using engine::Vector3;

// Drives the capture area, handbook, skill, effect and mount tables through their real load path:
// a test writes JSON with WriteTable, ConfigManager::Load parses it, and the static lookups are
// then checked. The tables and hooks are static, so what one load leaves behind can show up in the
// next one, and several tests rely on that. CapturePlayer supplies captured areas, item piles and
// currencies once a test installs it through the currentPlayer hook. IndexRoadTest switches
// load-all off, so that rows come from index files in the persistent folder instead of the table
// text.
class CapturePlayer : public tablestest::FakePlayer {
 public:
  std::vector<int64_t> caped;
  std::map<int64_t, int64_t> piles;
  int64_t gold = 0, prestige = 0;
  std::vector<int64_t> BattleFieldHasCaped() const override { return caped; }
  // An id without a pile counts as 0, so a test lists just the items the player owns.
  int64_t PileItemNum(int64_t id) const override {
    auto it = piles.find(id);
    return it == piles.end() ? 0 : it->second;
  }
  int64_t CurrencyNum(Currency c) const override {
    return c == Currency::Gold ? gold : c == Currency::PrestigeCoin ? prestige : 0;
  }
};

class HandbookTablesTest : public tablestest::TablesTest {
 protected:
  void SetUp() override {
    TablesTest::SetUp();
    // The hook captures this fixture, so it must not outlive it; tips land in tips_ in call order.
    Config::TableHooks::showTip = [this](const std::string& id, float seconds) { tips_.emplace_back(id, seconds); };
  }
  void TearDown() override {
    // Dropped before the fixture goes away, because the lambda holds its address.
    Config::TableHooks::showTip = nullptr;
    TablesTest::TearDown();
  }
  // Area 3 has a two-value centre on map 99 and area 4 a one-value centre without capture_pet. Pet
  // 50 can be captured in areas 1 and 2, yet it is the core_pet of areas 1, 3 and 4, so the two
  // fields give different answers.
  void LoadAreas() {
    // Areas 1 and 2 are equally near the origin on the ground, at different heights.
    WriteTable("battle_field", R"([
      {"battle_id": 1, "map_id": 3, "core_pet": 50, "monster_center": [10, 0, 0], "capture_pet": [[50, 1]],
       "monsters": [[7, 8], [7]]},
      {"battle_id": 2, "map_id": 3, "core_pet": 51, "monster_center": [0, 40, 10], "capture_pet": [[50, 1], [50, 2]]},
      {"battle_id": 3, "map_id": 99, "core_pet": 50, "monster_center": [100, 200], "capture_pet": [[52, 1]]},
      {"battle_id": 4, "map_id": 4, "core_pet": 50, "monster_center": [1]}
    ])");
    ConfigManager::Load<BattleField>(false);
  }
  std::vector<std::pair<std::string, float>> tips_;
};

TEST_F(HandbookTablesTest, NearestCentresOnTheGroundPlane) {
  LoadAreas();
  EXPECT_EQ(BattleField::GetBattleField(3)->Center(), (Vector3{100, 0, 200}));  // two values: x and z
  // One value is too few for a centre, so area 4 sits at the origin and is the nearest to any
  // point close to it.
  EXPECT_EQ(BattleField::GetBattleField(4)->Center(), (Vector3{}));
  // Equal distances: the area met first wins, whatever its height.
  EXPECT_EQ(BattleField::GetNearMosterAreaCenter({0, -5, 0}), (Vector3{}));  // area 4 at the origin
  // Area 1 at x 10 and area 2 at z 10 are both 10 away on the ground.
  EXPECT_EQ(BattleField::GetCapturePetPos({0, 0, 0}, 50), (Vector3{10, 0, 0}));
  // From x 1, z 9 the squared ground distance is 81 + 81 = 162 to area 1 and 1 + 1 = 2 to area 2.
  // Counting area 2's height of 40 would add 1600 and let area 1 win.
  EXPECT_EQ(BattleField::GetCapturePetPos({1, 0, 9}, 50), (Vector3{0, 40, 10}));
  EXPECT_EQ(BattleField::GetCorePetPos({0, 0, 0}, 50), (Vector3{10, 0, 0}));  // area 4 has no capturable pet
  // Monster 8 is the second entry of its group, so the search has to look through whole groups and
  // not just their first ids.
  EXPECT_EQ(BattleField::GetCaptureMosterPos({0, 0, 0}, 8), (Vector3{10, 0, 0}));
  EXPECT_TRUE(tips_.empty());

  // Nothing outside map 99: the tip for 5 s and the origin.
  EXPECT_EQ(BattleField::GetCapturePetPos({50, 0, 50}, 52), (Vector3{}));
  // Asserted before the list is indexed; the five hits above must have raised no tip.
  ASSERT_EQ(tips_.size(), 1u);
  EXPECT_EQ(tips_[0], (std::pair<std::string, float>{"-300278", 5}));
  // Under the review switch only map 99 counts.
  SetReview(true);
  EXPECT_EQ(BattleField::GetCapturePetPos({0, 0, 0}, 52), (Vector3{100, 0, 200}));
  // Pet 50 can be captured on map 3 alone, so with the switch on this is a miss. It raises the
  // second tip, while the hit on pet 52 raised none.
  EXPECT_EQ(BattleField::GetCapturePetPos({0, 0, 0}, 50), (Vector3{}));
  EXPECT_EQ(tips_.size(), 2u);
}

TEST_F(HandbookTablesTest, AreasByKindAndMapAndTheCaptureTest) {
  LoadAreas();
  // The list starts with an unrelated row to show that the lookup empties it first; appending
  // would give 4 rows instead of 3.
  Config::Rows<BattleField> list{BattleField::GetBattleField(2)};
  // The two-argument form selects by core_pet and applies no map filter: areas 1, 3 and 4 match,
  // map 99 included.
  BattleField::GetBattleField(int64_t{50}, list);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[2]->battle_id, 4);
  BattleField::GetBattleField(int64_t{60}, list);
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(BattleField::GetMapBattleFields(3).size(), 2u);
  // This query has to come before the reload, because the empty answer it leaves for map 7 is what
  // is checked afterwards.
  EXPECT_TRUE(BattleField::GetMapBattleFields(7).empty());
  // A reload keeps the map lists already built, the empty one too; a map
  // first asked for after it gets the new rows.
  WriteTable("battle_field", R"([{"battle_id": 9, "map_id": 3}, {"battle_id": 10, "map_id": 7},
    {"battle_id": 11, "map_id": 8}])");
  ConfigManager::Load<BattleField>(false);
  // The new table has a single row for map 3, so a count of 2 can come from the earlier list
  // alone.
  EXPECT_EQ(BattleField::GetMapBattleFields(3).size(), 2u);
  EXPECT_TRUE(BattleField::GetMapBattleFields(7).empty());
  ASSERT_EQ(BattleField::GetMapBattleFields(8).size(), 1u);
  EXPECT_EQ(BattleField::GetMapBattleFields(8)[0]->battle_id, 11);

  // The reload above replaced the rows, and the capture checks need areas 1 to 4 again.
  LoadAreas();
  CapturePlayer me;
  Config::TableHooks::currentPlayer = [&me] { return &me; };
  EXPECT_FALSE(BattleField::IsCatchPet(51));
  me.caped = {77, 2};  // 77 names no area
  // A pet counts as caught when a captured area has it as core_pet. Area 2 has 51; it also lists
  // 50 in capture_pet, but that does not count, as the next check shows.
  EXPECT_TRUE(BattleField::IsCatchPet(51));
  EXPECT_FALSE(BattleField::IsCatchPet(50));

  // The pairs are capture type and ball id, so type 2 gives 902 and the unlisted type 3 gives 0.
  // The second row covers an empty cost list.
  WriteTable("capture_constant", R"([{"capture_Cost": [[1, 901], [2, 902]]}, {"capture_Cost": []}])");
  ConfigManager::Load<Config::CaptureConstant>(false);
  EXPECT_EQ(Config::CaptureConstant::GetBallIdByCapType(2), 902);
  EXPECT_EQ(Config::CaptureConstant::GetBallIdByCapType(3), 0);
  EXPECT_FALSE(Config::CaptureConstant::IsHaveBall());
  // One ball of either kind is enough: 901 still has no pile.
  me.piles[902] = 1;
  EXPECT_TRUE(Config::CaptureConstant::IsHaveBall());
  // Without a player the answer is false and not a crash; this also drops the reference to the
  // local player.
  Config::TableHooks::currentPlayer = nullptr;
  EXPECT_FALSE(Config::CaptureConstant::IsHaveBall());
}

TEST_F(HandbookTablesTest, SavedAreasLoadBackThroughTheDevelopmentRoad) {
  LoadAreas();
  // The save and the source set below must use the same folder, and this keeps both inside the
  // test's temporary directory.
  engine::Application::SetDataPath((temp_.path() / "data").string());
  ASSERT_TRUE(BattleField::SaveConfig(BattleField::BattleFields.Values()));
  ConfigManager::SetSource(Config::FolderTableSource::ForDataFolder(temp_.path() / "data"));
  // Holding the old rows keeps their addresses in use, so a different pointer after the reload
  // proves that a new row was made.
  auto before = BattleField::BattleFields.Values();
  ConfigManager::Load<BattleField>(false);
  ASSERT_EQ(BattleField::BattleFields.Count(), 4u);
  EXPECT_EQ(BattleField::GetBattleField(2)->capture_pet.size(), 2u);
  EXPECT_EQ(BattleField::GetBattleField(3)->Center(), (Vector3{100, 0, 200}));
  EXPECT_NE(BattleField::GetBattleField(2), before[1]);  // new rows, read from the file
}

TEST_F(HandbookTablesTest, HandbookLevelsAndPropertyGroups) {
  // The levels are out of order on purpose: the list from level 3 up must come back sorted as 3,
  // 4, 5, and the maximum is neither the first nor the last row.
  WriteTable("pet_Illustrations_level", R"([{"level": 4}, {"level": 1}, {"level": 5}, {"level": 3}, {"level": 2}])");
  ConfigManager::Load<Config::PetIllustrationsLvData>(false);
  using Lv = Config::PetIllustrationsLvData;
  Config::Rows<Lv> levels;
  Lv::GetPetIllustrationsLvData(3, levels);
  ASSERT_EQ(levels.size(), 3u);
  EXPECT_EQ(levels[0]->level, 3);
  EXPECT_EQ(levels[2]->level, 5);
  EXPECT_EQ(Lv::GetPetIllustrationsMaxLvData()->level, 5);

  LocalizationData::LangData = {{"-1001225", "物防"}};
  WriteTable("pet_Illustrations_Pop", R"([{"Pop_ID": 1, "Level": 2, "add_prop": [[1, 3, 5]]},
    {"Pop_ID": 1, "Level": 2}, {"Pop_ID": 2, "Level": 1}])");
  ConfigManager::Load<Config::PetIllustrationsPopData>(false);
  using Pop = Config::PetIllustrationsPopData;
  // Two rows share Pop_ID 1 and Level 2. The first one wins: it has one add_prop entry and the
  // second has none.
  EXPECT_EQ(Pop::GetPetIllustrationsPopData(1, 2)->add_prop.size(), 1u);
  // A known id with an unknown level and an unknown id both give null, so callers must check the
  // result.
  EXPECT_EQ(Pop::GetPetIllustrationsPopData(1, 3), nullptr);
  EXPECT_EQ(Pop::GetPetIllustrationsPopData(3, 1), nullptr);
  EXPECT_EQ(Pop::GetAddpropName(3), "物防");
  // A property without a name gives an empty string, not a text id.
  EXPECT_EQ(Pop::GetAddpropName(16), "");
}

using Config::SkillInfoItem;

class SkillTablesTest : public tablestest::TablesTest {};

// Id s2 stands in both tables. The monster row takes its place whole, and monster rows keep their
// text ids where pet rows are localized at load.
TEST_F(SkillTablesTest, MonsterSkillsReplacePetSkillsAndKeepTheirTexts) {
  LocalizationData::LangData = {{"-n1", "火球"}, {"-n2", "冰锥"}, {"-i2", "冰冷"}};
  WriteTable("skills", R"([{"id": "s1", "name": "-n1"}, {"id": "s2", "name": "-n2", "info": "-i2"}])");
  WriteTable("monster_skill", R"([{"id": "s2", "name": "-n2", "info": "-i2", "pp": 9}, {"id": "m1", "name": "-n1"}])");
  ConfigManager::Load<SkillInfoItem>(false);
  EXPECT_EQ(SkillInfoItem::GetItem("s1")->name, "火球");
  auto monster = SkillInfoItem::GetItem("s2");
  EXPECT_EQ(monster->pp, 9);
  EXPECT_EQ(monster->name, "-n2");
  EXPECT_EQ(monster->info, "-i2");
  EXPECT_EQ(SkillInfoItem::GetItem("m1")->name, "-n1");
  // s1, s2 and m1: the shared id is counted once.
  EXPECT_EQ(SkillInfoItem::SkillConfigDic.Count(), 3u);

  // Without monster skills the pet skills stand alone.
  std::filesystem::remove(configs() / "monster_skill.json");
  // The reload starts from an empty table. m1 is gone, and s2 is the localized pet row again
  // instead of the monster row left from before.
  ConfigManager::Load<SkillInfoItem>(false);
  EXPECT_EQ(SkillInfoItem::SkillConfigDic.Count(), 2u);
  EXPECT_EQ(SkillInfoItem::GetItem("s2")->name, "冰锥");
}

TEST_F(SkillTablesTest, CurrenciesTextsColoursAndScores) {
  CapturePlayer me;
  me.gold = 120;
  me.prestige = 7;
  EXPECT_EQ(SkillInfoItem::GetCurrencyNum(SkillInfoItem::PROP_ID::Gold), 0);  // no player yet
  Config::TableHooks::currentPlayer = [&me] { return &me; };
  // Id 1 reads the gold and 7 the prestige coins. The others give 0, either for want of a currency
  // or because this player reports 0 for it.
  const std::pair<int64_t, int64_t> currencies[] = {{1, 120}, {7, 7}, {0, 0}, {8, 0}, {12, 0}};
  for (auto [id, amount] : currencies) EXPECT_EQ(SkillInfoItem::GetCurrencyNum(id), amount) << id;

  LocalizationData::LangData = {{"-300061", "货币"}, {"-400357", "被动"}, {"-400359", "群体"}};
  using Spend = SkillInfoItem::SkillSpendType;
  EXPECT_EQ(SkillInfoItem::GetSkillSpendType(Spend::货币), "货币");
  EXPECT_EQ(SkillInfoItem::GetSkillSpendType(Spend::None), "");
  // A value without a text of its own gives an empty string, the same as None.
  EXPECT_EQ(SkillInfoItem::GetSkillSpendType(static_cast<Spend>(5)), "");
  EXPECT_EQ(SkillInfoItem::GetSKILLTYPEName(static_cast<SkillInfoItem::SkillType>(0)), "被动");
  EXPECT_EQ(SkillInfoItem::GetSKILLTYPEName(SkillInfoItem::SKILL_RANGE::GROUP), "群体");
  EXPECT_EQ(SkillInfoItem::GetColorByDepa(2), (engine::Color32{142, 62, 49, 255}));
  // Numbers without a colour of their own, here 0 and 19, fall back to opaque white.
  EXPECT_EQ(SkillInfoItem::GetColorByDepa(0), (engine::Color32{255, 255, 255, 255}));
  EXPECT_EQ(SkillInfoItem::GetColorByDepa(19), (engine::Color32{255, 255, 255, 255}));

  WriteTable("esoteric_skill", R"([{"esoteric_id": 1, "prop_quality": 2, "esoteric_lv": 3},
    {"esoteric_id": 2, "prop_quality": 2}, {"esoteric_id": 3, "prop_quality": 5}])");
  ConfigManager::Load<Config::EsotericSkill>(false);
  ConfigManager::Load<Config::EsotericSkill>(false);  // the quality lists do not double
  // Rows 1 and 2 have quality 2; lists kept across the two loads would hold 4.
  EXPECT_EQ(Config::EsotericSkill::GetQualityConfigsItemList(2)->size(), 2u);
  // A quality without rows gives a null pointer and not an empty list, so it must be checked
  // before use.
  EXPECT_EQ(Config::EsotericSkill::GetQualityConfigsItemList(7), nullptr);
  EXPECT_EQ(Config::EsotericSkill::GetEsoteric_Lv(1), 3);
  EXPECT_EQ(Config::EsotericSkill::GetEsoteric_Lv(9), 0);
  WriteTable("super_skill", R"([{"have_superSkill": 1, "score": 40}])");
  ConfigManager::Load<Config::SuperSkill>(false);
  EXPECT_EQ(Config::SuperSkill::GetSuperSkillScore(1), 40);
  EXPECT_EQ(Config::SuperSkill::GetSuperSkillScore(0), 0);
}

// Bond skills merge by Id across loads, unlike SkillInfoItem, whose reload drops the old rows. The
// second table names Id 1 alone: its text changes and Id 2 stays.
TEST_F(SkillTablesTest, ABondSkillLoadAddsToTheEarlierOnes) {
  LocalizationData::LangData = {{"-b1", "一"}, {"-b2", "二"}, {"-b3", "三"}};
  WriteTable("skills_combo", R"([{"Id": 1, "Name": "-b1"}, {"Id": 2, "Name": "-b2"}])");
  ConfigManager::Load<Config::SkillCombo>(false);
  WriteTable("skills_combo", R"([{"Id": 1, "Name": "-b3"}])");
  ConfigManager::Load<Config::SkillCombo>(false);
  EXPECT_EQ(Config::SkillCombo::GetSkillComboDataBYId(1)->Name, "三");
  ASSERT_NE(Config::SkillCombo::GetSkillComboDataBYId(2), nullptr);  // kept from the first load
  EXPECT_EQ(Config::SkillCombo::GetSkillComboDataBYId(2)->Name, "二");
}

// The dormant index-file roads: load-all off, rows read from ".jsonbin" files.
class IndexRoadTest : public tablestest::TablesTest {
 protected:
  void SetUp() override {
    TablesTest::SetUp();
    // Set after the base set-up, so nothing done there can override it.
    Config::TableHooks::loadAllConfig = false;
  }
  std::filesystem::path Persistent(const std::string& name) { return temp_.path() / "persistent" / name; }
  // A failed assertion here leaves this helper but not the calling test, which goes on without the
  // file.
  void WriteIndex(const std::string& name, const Config::JsonBinWriter& writer) {
    std::filesystem::create_directories(Persistent(""));
    ASSERT_TRUE(writer.WriteTo(Persistent(name)));
  }
};

TEST_F(IndexRoadTest, SkillsComeFromTwoIndexFilesOnDemand) {
  LocalizationData::LangData = {{"-n1", "火球"}};
  Config::JsonBinWriter skills, monsters;
  skills.Add(0, R"({"id": "s1", "name": "-n1"})");
  skills.Add(0, R"({"id": "s2", "name": "-n1"})");  // the file's own numbers are not the keys
  monsters.Add(5, R"({"id": "m1", "name": "-n1"})");
  WriteIndex("skills.jsonbin", skills);
  WriteIndex("monster_skill.jsonbin", monsters);
  // The table text holds a row that must not turn up: with load-all off the index files decide
  // which skills exist.
  WriteTable("skills", R"([{"id": "ignored"}])");
  ConfigManager::Load<SkillInfoItem>(false);
  // The load indexes the rows by the id inside their text. Keyed by the file's number 0, the two
  // skills would collapse into one.
  EXPECT_EQ(SkillInfoItem::skills_OffsetConfigDic.Count(), 2u);
  EXPECT_TRUE(SkillInfoItem::SkillConfigDic.empty());
  EXPECT_EQ(SkillInfoItem::GetItem("s2")->name, "火球");
  // On this road a monster skill is localized too, whereas the load-all road leaves its text id in
  // place.
  EXPECT_EQ(SkillInfoItem::GetItem("m1")->name, "火球");
  EXPECT_EQ(SkillInfoItem::GetItem("ignored"), nullptr);
  // Just s2 and m1 were asked for. s1 is still unread, and the failed lookup added nothing.
  EXPECT_EQ(SkillInfoItem::SkillConfigDic.Count(), 2u);
  EXPECT_EQ(SkillInfoItem::configTime.Count(), 2u);  // no stamp for a skill without a row
}

TEST_F(IndexRoadTest, BrokenIndexFilesFailTheLoadWithALog) {
  WriteTable("skills", "[]");
  WriteTable("skill_effectInfo", "[]");
  Config::JsonBinWriter good, twice;
  good.Add(1, R"({"id": "s1"})");
  twice.Add(1, R"({"id": "s1"})");
  twice.Add(2, R"({"id": "s1"})");
  const std::string goodBytes = good.Bytes();
  // An entry whose row runs past the end of the file.
  std::string past = goodBytes;
  // The entry starts at byte 4 with an 8-byte key, so byte 12 is the low byte of its offset. The
  // rows begin at byte 20, which puts this one at 120 in a file of 32 bytes.
  past[12] = 100;
  struct Case {
    const char* what;
    std::string bytes;
    bool readsNothing;  // a repeated id keeps what was read before it, as a strict add does
  };
  // Ten bytes hold the 4-byte count and 6 of the 16 bytes of the one entry it announces.
  const Case cases[] = {
      {"truncated index", goodBytes.substr(0, 10), true},
      {"row past the end", past, true},
      {"repeated skill id", twice.Bytes(), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    tablestest::WriteFile(Persistent("skills.jsonbin"), c.bytes);
    WriteIndex("monster_skill.jsonbin", good);
    // Cleared for each case, so that a message from the case before cannot satisfy the check.
    log_->Clear();
    ConfigManager::Load<SkillInfoItem>(false);
    EXPECT_TRUE(log_->Contains("解析JSON错误,json-skills,"));
    if (c.readsNothing) {
      // The intact monster file holds s1 as well, so null shows that a fault in the first file
      // ends the load before the monster rows are taken in.
      EXPECT_EQ(SkillInfoItem::GetItem("s1"), nullptr);
    }
  }
  // The effect table the same way (its index is keyed by the effect id).
  tablestest::WriteFile(Persistent("skill_effectInfo.jsonbin"), past);
  log_->Clear();
  ConfigManager::Load<Config::EffectItem>(false);
  EXPECT_TRUE(log_->Contains("解析JSON错误,json-skill_effectInfo,"));
  EXPECT_EQ(Config::EffectItem::GetItem(1), nullptr);
  // A missing index file is reported with the same message as a broken one.
  std::filesystem::remove(Persistent("skill_effectInfo.jsonbin"));
  log_->Clear();
  ConfigManager::Load<Config::EffectItem>(false);
  EXPECT_TRUE(log_->Contains("解析JSON错误,json-skill_effectInfo,"));
}

TEST_F(IndexRoadTest, EffectsAreReadOnceAndStampedAtEveryLookup) {
  Config::JsonBinWriter effects;
  effects.Add(7, R"({"id": 7, "resName": "old"})");
  effects.Add(7, R"({"id": 7, "resName": "new"})");
  effects.Add(8, R"({"id": 8})");
  WriteIndex("skill_effectInfo.jsonbin", effects);
  WriteTable("skill_effectInfo", "[]");
  ConfigManager::Load<Config::EffectItem>(false);
  // The repeated key is reported at load, before a row is asked for, and the later entry wins.
  EXPECT_TRUE(log_->Contains("skill_effectInfo表中有重复的ID: 7"));
  EXPECT_EQ(Config::EffectItem::GetItem(7)->resName, "new");
  auto first = Config::EffectItem::GetItem(7);
  EXPECT_EQ(Config::EffectItem::GetItem(7), first);  // the same row, not read again
  // Stamps are kept by id: repeated lookups of 7 share one, and 8, which is indexed but not asked
  // for, has none.
  EXPECT_EQ(Config::EffectItem::configTime.Count(), 1u);
  EXPECT_EQ(Config::EffectItem::GetItem(9), nullptr);
}

TEST_F(SkillTablesTest, EffectsBuffsSoundsAndMounts) {
  WriteTable("skill_effectInfo", R"([{"id": 3, "resName": "a"}, {"id": 3, "resName": "b"}])");
  ConfigManager::Load<Config::EffectItem>(false);
  EXPECT_TRUE(log_->Contains("skill_effectInfo表中有重复的ID: 3"));
  EXPECT_EQ(Config::EffectItem::GetItem(3)->resName, "b");

  WriteTable("skill_buff", R"([{"id": 1, "effectType": 1}, {"id": 2, "effectType": 7}])");
  ConfigManager::Load<Config::BuffItem>(false);
  EXPECT_EQ(Config::BuffItem::GetItem(1)->TipColor(), (engine::Color32{7, 167, 48, 255}));
  EXPECT_EQ(Config::BuffItem::GetItem(2)->TipColor(), (engine::Color32{253, 229, 39, 255}));

  WriteTable("audio", R"([{"id": 1, "name": "fallback"}, {"id": 2, "name": "two"}])");
  ConfigManager::Load<Config::AudioItem>(false);
  EXPECT_EQ(Config::AudioItem::GetItem(2)->name, "two");
  // An unknown id gets the row of id 1, so a caller cannot detect a missing sound by a null
  // result.
  EXPECT_EQ(Config::AudioItem::GetItem(99)->name, "fallback");
  auto first = std::make_shared<int>(1), second = std::make_shared<int>(2);
  Config::AudioItem::AddClip(first, "hit");
  // The first clip under a name stays; adding another one under it changes nothing.
  Config::AudioItem::AddClip(second, "hit");
  EXPECT_EQ(Config::AudioItem::GetClip("hit"), first);
  EXPECT_EQ(Config::AudioItem::GetClip("miss"), nullptr);

  WriteTable("unit", R"([{"id": 0, "prop_id": 100}, {"id": 5, "prop_id": 105}])");
  ConfigManager::Load<Config::CharaterItem>(false);
  EXPECT_EQ(Config::CharaterItem::GetItem(5)->prop_id, 105);
  EXPECT_EQ(Config::CharaterItem::GetItem(6)->prop_id, 100);  // the row of id 0 stands in
  for (int64_t id : {0, 5, 105}) EXPECT_FALSE(Config::CharaterItem::GetItem(5)->GetSkillist(id).has_value()) << id;

  WriteTable("Mounts_Main", R"([{"Mounts_id": 15270012}, {"Mounts_id": 1}, {"Mounts_id": 15270018}])");
  // Both assets hold the same three mounts, so the missing mount 1 after the second load comes
  // from the filter and not from the file.
  WriteTable("Mounts_Main_p", R"([{"Mounts_id": 15270012}, {"Mounts_id": 1}, {"Mounts_id": 15270018}])");
  ConfigManager::Load<Config::MountsMainData>(false);
  EXPECT_EQ(Config::MountsMainData::MountsMainDataConfigDic.Count(), 3u);
  SetReview(true);
  ConfigManager::Load<Config::MountsMainData>(false);
  EXPECT_EQ(Config::MountsMainData::MountsMainDataConfigDic.Keys(), (std::vector<int32_t>{15270012, 15270018}));
  // The number in the name is 8 minus the quality, so 1 gives 7 and 7 gives 1. Outside 1 to 7
  // there is no border.
  const std::pair<int, const char*> borders[] = {{0, ""}, {1, "pet_quality_7"}, {4, "pet_quality_4"},
                                                 {7, "pet_quality_1"}, {8, ""}};
  for (auto [q, name] : borders) EXPECT_EQ(Config::MountsMainData::GetQualityBorderNameInAssetBundle(q), name);
}

}  // namespace
