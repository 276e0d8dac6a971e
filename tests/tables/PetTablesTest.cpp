// Pet base tables, evolution chains, awakening, characters, practice and power.

#include <gtest/gtest.h>

#include "tables/PetEvoTables.h"
#include "tables/PetIndiviTables.h"
#include "tables/PetTables.h"
#include "tables/PracticeTables.h"
#include "TableTestSupport.h"

namespace {

using Config::ConfigManager;
using Config::PetData;
using Config::PetDepa;
using Config::PetEvoData;
using Place = PetEvoData::PetEvoItemData;
using Form = PetEvoData::PetEvoIndexType;

// Writes small JSON tables, loads them into the config classes and checks the lookups built from
// the rows. A test calls WriteTable, then ConfigManager::Load for one class, and reads the result
// back through static methods and lists of that class. Those statics are not tied to a fixture
// object, so what one load built can still be there in the next test. Several tests therefore load
// twice on purpose, to see whether a reload replaces, keeps or doubles what was built.
class PetTablesTest : public tablestest::TablesTest {};

TEST_F(PetTablesTest, KindsByIdModelAndStageAndTheRadarChart) {
  // The rows carry the key -n1 where the test expects 火球, so the language map has to hold that
  // pair before the name is read.
  LocalizationData::LangData = {{"-n1", "火球"}};
  // Kinds 1 and 2 share model 50 and stage 1, which gives the model lookup a clash to settle and
  // the stage lookup a group of two. No row has a Grow_def_1 above 0, so the chart meets a largest
  // value of zero.
  WriteTable("pet_main", R"([
    {"pet_id": 1, "pet_name": "-n1", "pet_model": 50, "pet_stage": 1, "Grow_hp": 10, "Grow_att_1": 4,
     "Grow_def_1": 0, "Grow_att_2": 2, "Grow_def_2": 5, "att_speed": 3000, "super_skill": ["s1"]},
    {"pet_id": 2, "pet_model": 50, "pet_stage": 1, "Grow_hp": 20, "Grow_att_1": 8, "Grow_att_2": 1, "Grow_def_2": 5},
    {"pet_id": 3, "pet_model": 60, "pet_stage": 2, "Grow_hp": 1}
  ])");
  ConfigManager::Load<PetData>(false);
  EXPECT_EQ(PetData::GetPetData(1)->pet_name, "火球");
  EXPECT_EQ(PetData::GetPetDataByPetModel(50)->pet_id, 2);  // the later kind of a shared model
  ASSERT_TRUE(PetData::GetPetDatasByEvoGroup(1));
  EXPECT_EQ(PetData::GetPetDatasByEvoGroup(1)->size(), 2u);
  // A stage without kinds gives null, not an empty list, so callers must test the pointer before
  // they use it.
  EXPECT_EQ(PetData::GetPetDatasByEvoGroup(9), nullptr);
  EXPECT_TRUE(PetData::CheckSuperSkill(*PetData::GetPetData(1), "s1"));
  // The comparison minds the case: s1 is in the list and S1 is not.
  EXPECT_FALSE(PetData::CheckSuperSkill(*PetData::GetPetData(1), "S1"));
  EXPECT_FALSE(PetData::CheckSuperSkill(*PetData::GetPetData(2), "s1"));  // no list

  // hp, special attack, special defence, speed, defence (largest 0), attack.
  EXPECT_EQ(PetData::GetPetRadarChart(1), (std::vector<float>{0.5f, 1.0f, 1.0f, 0.5f, 0.0f, 0.5f}));
  // A kind without a row still gives six values, so a caller can draw the chart without checking
  // the length.
  EXPECT_EQ(PetData::GetPetRadarChart(99), std::vector<float>(6, 0.0f));

  // A reload starts from empty lookups: the stage list does not double.
  ConfigManager::Load<PetData>(false);
  EXPECT_EQ(PetData::GetPetDatasByEvoGroup(1)->size(), 2u);
}

TEST_F(PetTablesTest, SpriteNamesByQualityAndType) {
  // Columns are the number, the border, the team rank and the type sprite. The rank does not
  // follow from the number by subtraction: 1 gives 7 and 7 gives 1, but 3 gives 3. The ranges end
  // at different points too: 8 has no team rank any more, and 19 has only a border.
  const std::tuple<int, const char*, const char*, const char*> cases[] = {
      {0, "", "", ""},
      {1, "p_1", "p_rank_7", "S_P_1"},
      {3, "p_3", "p_rank_3", "S_P_3"},
      {7, "p_7", "p_rank_1", "S_P_7"},
      {8, "p_8", "", "S_P_8"},
      {19, "p_19", "", ""},
  };
  // One number goes through three independent lookups, and the number is printed on failure
  // because the cases share the same three lines.
  for (auto [q, border, team, type] : cases) {
    EXPECT_EQ(PetData::GetQualityBorderNameInAssetBundle(q), border) << q;
    EXPECT_EQ(PetData::GetQualityTeamNameInAssetBundle(q), team) << q;
    EXPECT_EQ(PetData::GetPropertyBorderNameInAssetBundle(q), type) << q;
  }
}

TEST_F(PetTablesTest, LimitConditionsAreSplitAndTipsFallBack) {
  // In a condition the first number is the type and the rest are its parameters, so [3, 2, 5]
  // becomes type 3 with 2 and 5. The empty entry has no type to read.
  WriteTable("pet_limit", R"([
    {"limit_id": 1, "limit_tips": "等级10", "limit_type": 1, "limit_condit": [[1, 10], [3, 2, 5], []]},
    {"limit_id": 2, "limit_type": 2}
  ])");
  ConfigManager::Load<Config::PetLimit>(false);
  ConfigManager::Load<Config::PetLimit>(false);  // a reload does not add the conditions again
  // This reference points into a row of the table, so no further load may come between here and
  // its last use.
  const auto& conditions = Config::PetLimit::GetItem(1)->ConditionList;
  // Three entries were written and two conditions come out, because the empty one is skipped. Two
  // loads still give 2 and not 4.
  ASSERT_EQ(conditions.size(), 2u);
  EXPECT_EQ(conditions[0].conditionType, 1);
  EXPECT_EQ(conditions[0].conditioParams, (std::vector<int32_t>{10}));
  EXPECT_EQ(conditions[1].conditionType, 3);
  EXPECT_EQ(conditions[1].conditioParams, (std::vector<int32_t>{2, 5}));
  // A row without the limit_condit column gets an empty list, so it can be walked like any other.
  EXPECT_TRUE(Config::PetLimit::GetItem(2)->ConditionList.empty());
  EXPECT_EQ(Config::PetLimit::GetLimitTips(1), "等级10");
  // There is no row 3, and the caller gets the text for an unlocked state where a null row might
  // be expected.
  EXPECT_EQ(Config::PetLimit::GetLimitTips(3), "无条件解锁");
}

TEST_F(PetTablesTest, TypeFactorsNamesAndColours) {
  PetDepa::RestrainDepaDic.clear();  // a load keeps what earlier tests' loads put there
  // The text keys run on from the type number: type 1 reads -1001438 and type 18 reads -1001455,
  // which is 1001437 plus the type with a minus sign. -1001437 itself is the text for no type.
  LocalizationData::LangData = {{"-1001437", "无"}, {"-1001438", "普通"}, {"-1001455", "妖精"}};
  // The rows are out of order and skip from 2 to 7 on purpose: the factor array goes by depa_id,
  // while the dictionary of names keeps the order of the rows.
  WriteTable("pet_depa", R"([
    {"depa_id": 2, "skill_depa": "格斗", "depa_1": 2, "depa_2": 1},
    {"depa_id": 1, "skill_depa": "普通", "depa_1": 1, "depa_2": 0.5},
    {"depa_id": 7, "skill_depa": "虫", "depa_1": 0.25}
  ])");
  ConfigManager::Load<PetDepa>(false);
  // One slot per row; a type past the row count gets none.
  ASSERT_EQ(PetDepa::ConfigArray.size(), 3u);
  // The first index is the attacking type less one and the second the type that is hit less one.
  // The row with depa_id 2 has depa_1 at 2, so it is found at [1][0].
  EXPECT_EQ(PetDepa::ConfigArray[1][0], 2.0f);  // fighting hits normal twice as hard
  EXPECT_EQ(PetDepa::ConfigArray[0][1], 0.5f);
  // Type 7 would need slot 6, but three rows make three slots. Slot 2 belongs to type 3, which has
  // no row, so it stays empty.
  EXPECT_TRUE(PetDepa::ConfigArray[2].empty());

  Config::OrderedDict<std::string, float> restrain;
  // The dictionary is an output parameter that callers use again, so an old entry is put in to
  // show that the call empties it before it fills it.
  restrain.Set("stale", 9);
  PetDepa::GetRestrainDepaDateByDepaIndex(0, restrain);  // who hits type 1 how hard
  EXPECT_EQ(restrain.Keys(), (std::vector<std::string>{"格斗", "普通", "虫"}));
  EXPECT_EQ(*restrain.Find("格斗"), 2.0f);
  EXPECT_EQ(*restrain.Find("虫"), 0.25f);
  // An index with nothing behind it still clears the output. Without that the caller would go on
  // showing the three entries of the previous call.
  PetDepa::GetRestrainDepaDateByDepaIndex(5, restrain);
  EXPECT_TRUE(restrain.empty());
  // A second load writes over what the first built and takes nothing away:
  // a type the new rows lack keeps its entries.
  WriteTable("pet_depa", R"([
    {"depa_id": 1, "skill_depa": "普通", "depa_1": 0.5},
    {"depa_id": 2, "skill_depa": "格斗", "depa_1": 2}
  ])");
  ConfigManager::Load<PetDepa>(false);
  PetDepa::GetRestrainDepaDateByDepaIndex(0, restrain);
  // The second load lists 普通 first, yet the old order stands, because setting a present key keeps
  // its position. 虫 is no longer in the table and is still here from the first load.
  EXPECT_EQ(restrain.Keys(), (std::vector<std::string>{"格斗", "普通", "虫"}));
  // The factor was 1 after the first load, so this shows that the entry was overwritten and not
  // just kept.
  EXPECT_EQ(*restrain.Find("普通"), 0.5f);
  // The new table has only two rows, and the third index still answers with the three names from
  // the first load.
  PetDepa::GetRestrainDepaDateByDepaIndex(2, restrain);
  EXPECT_EQ(restrain.Count(), 3u);

  EXPECT_EQ(PetDepa::GetPetDepaName(1), "普通");
  EXPECT_EQ(PetDepa::GetPetDepaName(18), "妖精");
  EXPECT_EQ(PetDepa::GetPetDepaName(0), "无");
  // Type 19 is past the last name and falls back to the text of type 0. The English name below
  // falls back to an empty string instead.
  EXPECT_EQ(PetDepa::GetPetDepaName(19), "无");
  EXPECT_EQ(PetDepa::GetPetDepaEnglishName(18), "YaoJing");
  EXPECT_EQ(PetDepa::GetPetDepaEnglishName(19), "");
  EXPECT_EQ(PetDepa::GetPetDepaColor(3), (engine::Color32{38, 72, 248, 255}));
  EXPECT_EQ(PetDepa::GetPetDepaColor(18), (engine::Color32{250, 165, 246, 255}));
}

TEST_F(PetTablesTest, ConstantTablesWithoutRows) {
  WriteTable("petRebornConst", "[]");
  ConfigManager::Load<Config::PetRebornConst>(false);
  // A load that finds no rows leaves the default item null, so callers of a constant table have to
  // check for it.
  EXPECT_EQ(Config::PetRebornConst::GetDefaultItem(), nullptr);
  EXPECT_EQ(Config::PetPackageConstant::GetDefaultItem(), nullptr);  // never loaded, and no crash for it
}

// The evolution lines of a family, as the windows draw them.
class PetEvoTest : public PetTablesTest {
 protected:
  // Writes the whole pet_evo table anew and loads it. A second call within one test is thus a
  // reload over the chains that the first call built.
  void LoadLines(const std::string& lines) {
    WriteTable("pet_evo", lines);
    ConfigManager::Load<PetEvoData>(false);
  }
};

TEST_F(PetEvoTest, OneLineIsOneChain) {
  LoadLines(R"([{"evo_id": 1, "group": 5, "pet_evo1": 10, "pet_evo2": 11, "pet_evo3": 12}])");
  const auto* chains = PetEvoData::GetPetEvoItemDataList(5);
  ASSERT_TRUE(chains);
  // A place holds the kind, the mark for a junction, the branch number and the column it was read
  // from. A line without branches has no mark and keeps branch 0 throughout.
  EXPECT_EQ(*chains, (PetEvoData::Chains{{{10, false, 0, Form::pet_evo1},
                                          {11, false, 0, Form::pet_evo2},
                                          {12, false, 0, Form::pet_evo3}}}));
  EXPECT_EQ(PetEvoData::GetPetEvoItemDataNext(11, *chains), (std::vector<Place>{{12, false, 0, Form::pet_evo3}}));
  // The end of a chain and a kind that is in no chain both give an empty list, so the caller
  // cannot tell the two apart by this call.
  EXPECT_TRUE(PetEvoData::GetPetEvoItemDataNext(12, *chains).empty());
  EXPECT_TRUE(PetEvoData::GetPetEvoItemDataNext(99, *chains).empty());
  EXPECT_EQ(PetEvoData::GetPetEvoLength(*chains), (std::array<int32_t, 2>{3, 3}));
}

TEST_F(PetEvoTest, ABranchMarksTheJunctionAndMovesTheRestOfTheMainLine) {
  // The look-up by kind goes through these entries, so pet_main has to be loaded as well as the
  // evolution lines. Kind 11 has its entry in pet_evo1 and kind 13 only in pet_evo2, which covers
  // both ways in.
  WriteTable("pet_main", R"([{"pet_id": 11, "pet_evo1": [[2, 2]]}, {"pet_id": 13, "pet_evo2": [[2, 1]]}])");
  ConfigManager::Load<PetData>(false);
  // A -> B -> C and A -> B -> D, with another family between them.
  LoadLines(R"([
    {"evo_id": 1, "group": 5, "pet_evo1": 10, "pet_evo2": 11, "pet_evo3": 12},
    {"evo_id": 3, "group": 6, "pet_evo1": 20},
    {"evo_id": 2, "group": 5, "pet_evo1": 10, "pet_evo2": 11, "pet_evo3": 13}
  ])");
  ASSERT_EQ(PetEvoData::PetEvoDataGroupList.size(), 2u);
  EXPECT_EQ(PetEvoData::PetEvoDataGroupList[0].size(), 2u);
  const auto* chains = PetEvoData::GetPetEvoItemDataList(5);
  ASSERT_TRUE(chains);
  // Both lines begin with 10 and 11, so these places are stored once, in the first chain. The
  // lines part after 11, which gets the mark; 12 moves from branch 0 to 1, and 13 starts a chain
  // of its own as branch 2. Its column is still pet_evo3, which tells how deep it stands.
  EXPECT_EQ(*chains, (PetEvoData::Chains{
                         {{10, false, 0, Form::pet_evo1}, {11, true, 0, Form::pet_evo2}, {12, false, 1, Form::pet_evo3}},
                         {{13, false, 2, Form::pet_evo3}},
                     }));
  EXPECT_EQ(PetEvoData::GetPetEvoItemDataNext(11, *chains),
            (std::vector<Place>{{12, false, 1, Form::pet_evo3}, {13, false, 2, Form::pet_evo3}}));
  // The first number stays at 3, the steps from 10 to either end. The second counts the places
  // over both chains: 10, 11, 12 and 13 make 4.
  EXPECT_EQ(PetEvoData::GetPetEvoLength(*chains), (std::array<int32_t, 2>{3, 4}));
  // Through the kind's own entries: pet_evo1, else pet_evo2.
  EXPECT_EQ(PetEvoData::GetPetEvoItemDataListByPetConfigId(11), chains);
  // The comparison is between addresses, so the look-up must hand out the stored chains and not an
  // equal copy.
  EXPECT_EQ(PetEvoData::GetPetEvoItemDataListByPetConfigId(13), chains);
  EXPECT_EQ(PetEvoData::GetPetEvoItemDataListByPetConfigId(99), nullptr);
  // This form takes only the kind and finds the chains itself, then gives both 12 and 13.
  EXPECT_EQ(PetEvoData::GetPetEvoItemDataNext(11).size(), 2u);

  EXPECT_EQ(PetEvoData::GetPetEvoData(2)->evo_id, 2);
  EXPECT_EQ(PetEvoData::GetPetEvoData(7), nullptr);  // no line 7 and none under 0
  // A reload builds its families' chains anew, not a second copy, and keeps
  // the chains of a family it no longer holds.
  LoadLines(R"([{"evo_id": 1, "group": 5, "pet_evo1": 10, "pet_evo2": 11}])");
  // Family 5 now has a single line, so the chain that held 13 is gone. The pointer taken before
  // this load is not used again, since the reload may have replaced what it points to.
  EXPECT_EQ(PetEvoData::GetPetEvoItemDataList(5)->size(), 1u);
  ASSERT_NE(PetEvoData::GetPetEvoItemDataList(6), nullptr);
  EXPECT_EQ(*PetEvoData::GetPetEvoItemDataList(6), (PetEvoData::Chains{{{20, false, 0, Form::pet_evo1}}}));
}

TEST_F(PetEvoTest, BreachTextsAwakeningQualityAndScores) {
  WriteTable("pet_evo_constant", R"([{"upgrade_score_rate": 1}, {"upgrade_score_rate": 2}])");
  ConfigManager::Load<Config::PetEvoConstant>(false);
  // Of two rows the last one is the default, hence 2 and not 1.
  EXPECT_EQ(Config::PetEvoConstant::GetItemDefault()->upgrade_score_rate, 2);

  // An entry is the form, the property and the value. Form 1 is a percentage in hundredths, so
  // 1550 reads 15.50% with both decimals; form 2 is a plain number, so 120 stays 120.
  WriteTable("starup_breach", R"([{"breach_id": 1, "hp": [[1, 3, 1550], [2, 4, 120]]}])");
  ConfigManager::Load<Config::StarupBreach>(false);
  const auto& breach = *Config::StarupBreach::GetItem(1);
  EXPECT_EQ(breach.GetStarupBreachPropertyValue(3), "15.50%");
  EXPECT_EQ(breach.GetStarupBreachPropertyValue(4), "120");
  EXPECT_EQ(breach.GetStarupBreachPropertyValue(5), "0");
  // A null row gives the same text as a property that the row does not have.
  EXPECT_EQ(Config::StarupBreach::GetStarupBreachPropertyValue(nullptr), "0");

  // Stands in for a pet with nothing but a kind and an awakening level, which the test sets;
  // crystals and attributes come back empty.
  struct FakePet : Config::PetInfo {
    int64_t kind = 0;
    int32_t awake = 0;
    int64_t ConfigID() const override { return kind; }
    int32_t AwakeLevel() const override { return awake; }
    std::vector<std::pair<int32_t, Config::WornCrystal>> Crystals() const override { return {}; }
    Config::PetBaseAttributes BaseAttributes() const override { return {}; }
  };
  WriteTable("pet_main", R"([{"pet_id": 1, "pet_awak": [100]}, {"pet_id": 2}])");
  ConfigManager::Load<PetData>(false);
  WriteTable("pet_awav", R"([{"awav_id": 100, "awav_quality": 3}, {"awav_id": 101, "awav_quality": 5}])");
  ConfigManager::Load<Config::PetAwav>(false);
  // Values are kind, awakening level and expected quality. The list of kind 1 starts at 100, so
  // level 1 reads row 100 with quality 3 and level 2 reads row 101 with quality 5. Level 3 would
  // need row 102, kind 2 has no list and kind 9 has no row, so they fall back to 1, as level 0
  // does.
  const std::tuple<int64_t, int32_t, int32_t> pets[] = {{1, 0, 1}, {1, 1, 3}, {1, 2, 5}, {1, 3, 1}, {2, 2, 1}, {9, 1, 1}};
  for (auto [kind, level, quality] : pets) {
    FakePet pet;
    pet.kind = kind;
    pet.awake = level;
    EXPECT_EQ(Config::PetAwav::GetQuality(&pet), quality) << kind << " at " << level;
  }
  EXPECT_EQ(Config::PetAwav::GetQuality(nullptr), 1);
  EXPECT_EQ(Config::PetAwav::GetAwakeName(7), "暗金");
  EXPECT_EQ(Config::PetAwav::GetAwakeName(0), "");
  EXPECT_EQ(Config::PetAwav::GetAwakeName(8), "");
}

TEST_F(PetTablesTest, CharacterTextsAndQualityGroups) {
  LocalizationData::LangData = {{"-400322", "无影响"}, {"-1001222", "攻击"}, {"-1001225", "物防"}};
  // An entry is the form, the property and the value, with the attribute_up column as side ONE and
  // attribute_down as side TWO. Row 3 has neither column, which must read the same as an empty
  // list.
  WriteTable("pet_character", R"([
    {"character_id": 1, "quality": 2, "attribute_up": [[1, 2, 1000]], "attribute_down": []},
    {"character_id": 2, "quality": 2, "attribute_up": [[2, 2, 30]], "attribute_down": [[1, 3, -250]]},
    {"character_id": 3, "quality": 1}
  ])");
  ConfigManager::Load<Config::PetCharacter>(false);
  ConfigManager::Load<Config::PetCharacter>(false);  // the quality lists do not double
  using C = Config::PetCharacter;
  using Side = C::PetCharacterProperiyType;
  ASSERT_TRUE(C::GetQualityGroup(2));
  EXPECT_EQ(C::GetQualityGroup(2)->size(), 2u);
  EXPECT_EQ(C::GetQualityGroup(3), nullptr);

  auto one = C::GetItem(1), two = C::GetItem(2), three = C::GetItem(3);
  EXPECT_EQ(C::GetPetCharacterProperty(one.get(), Side::ALL), "攻击+10%");
  // ALL joins the two sides with a comma. Here 30 is a plain number, while -250 is in hundredths
  // of a percent and reads -2.5%, without the trailing zero that the breach texts keep.
  EXPECT_EQ(C::GetPetCharacterProperty(two.get(), Side::ALL), "攻击+30,物防-2.5%");
  EXPECT_EQ(C::GetPetCharacterProperty(three.get(), Side::ALL), "无影响");
  EXPECT_EQ(C::GetPetCharacterProperty(one.get(), Side::TWO), "无影响");
  // A missing row gives an empty text, unlike a row without entries, which gives 无影响.
  EXPECT_EQ(C::GetPetCharacterProperty1(nullptr, Side::ONE), "");
  EXPECT_EQ(C::GetPetCharacterPropertyName(*two, Side::TWO), "物防");
  EXPECT_EQ(C::GetPetCharacterPropertyInfo(*two, Side::TWO), "-2.5%");
  EXPECT_EQ(C::GetPetCharacterPropertyInfo(*three, Side::ONE), "无影响");
  // ALL names no single column, so there is no one array to return and the result is null, even
  // though this row has an entry.
  EXPECT_EQ(C::GetPetCharacterPropertyArray(*one, Side::ALL), nullptr);

  // A plus sign is added from zero upwards, so 0 reads +0, while a negative number brings its own
  // sign. No entries give an empty text here, not 无影响.
  const std::pair<Config::Array<Config::Array<int32_t>>, const char*> values[] = {
      {{{1, 2, 1000}}, "+10%"}, {{{1, 3, -250}}, "-2.5%"}, {{{2, 3, 0}}, "+0"}, {{{2, 3, -7}}, "-7"}, {{}, ""}};
  for (const auto& [entries, text] : values) EXPECT_EQ(C::GetPetPropertyValue(&entries), text);
  EXPECT_EQ(C::GetPetPropertyName(0), "");
  EXPECT_EQ(C::GetPetPropertyName(16), "");
}

TEST_F(PetTablesTest, PracticeGroupsPowerTiersAndGuidePages) {
  // Group 2 comes before group 1 and returns in the last row, so the index of a group follows its
  // first appearance and not its number.
  WriteTable("pet_Practice_Pop", R"([
    {"Practice_Pop_id": 1, "Practice_Pop_group": 2}, {"Practice_Pop_id": 2, "Practice_Pop_group": 1},
    {"Practice_Pop_id": 3, "Practice_Pop_group": 2}
  ])");
  ConfigManager::Load<Config::PetPracticePop>(false);
  ConfigManager::Load<Config::PetPracticePop>(false);
  using Pop = Config::PetPracticePop;
  EXPECT_EQ(Pop::PetPracticePopLists.size(), 3u);
  ASSERT_EQ(Pop::PetPracticePopList.size(), 2u);
  EXPECT_EQ(Pop::PetPracticePopList[0].size(), 2u);
  EXPECT_EQ(Pop::GetPetPracticePopDicIndexByGroup(1), 1);
  // A group without rows gives -1, which must be checked before it is used as an index into the
  // list.
  EXPECT_EQ(Pop::GetPetPracticePopDicIndexByGroup(4), -1);

  // The last row counts again: were the first one used, a power of 999 would already be past both
  // of its limits.
  WriteTable("power_up_constant", R"([{"power_tier": [1, 2]}, {"power_tier": [1000, 5000, 20000],
    "tier_name": ["青铜", "白银"]}])");
  ConfigManager::Load<Config::PowerUpConstant>(false);
  // The tier is the number of limits reached, and a limit counts as reached when the power equals
  // it. So 999 gives 0, 1000 gives 1, and 30000 passes all three and gives 3.
  const std::pair<double, int> tiers[] = {{999, 0}, {1000, 1}, {5000, 2}, {30000, 3}};
  for (auto [power, tier] : tiers) EXPECT_EQ(Config::PowerUpConstant::GetPowerTier(power), tier) << power;
  EXPECT_EQ(Config::PowerUpConstant::GetTierName(1), "白银");
  // There are three limits but two names, so a tier can be without a name, and nullopt tells this
  // from an empty one.
  EXPECT_EQ(Config::PowerUpConstant::GetTierName(2), std::nullopt);
  EXPECT_EQ(Config::PowerUpConstant::GetTierColor(0), std::nullopt);

  WriteTable("power_up", R"([
    {"id": 1, "page": 1, "page_name": "宠物", "sub_name": "a", "icon": "i1", "suggested_value": [10, 20, 30]},
    {"id": 2, "page": 1, "page_name": "其他", "sub_name": "b", "icon": "i2", "link": 7},
    {"id": 3, "page": 2, "sub_name": "a", "icon": "i3", "suggested_value": []},
    {"id": 4, "page": 1, "sub_name": "b", "icon": "i4"}
  ])");
  ConfigManager::Load<Config::PowerUp>(false);
  using P = Config::PowerUp;
  // Page 1 has two names in its rows, and the first one, 宠物, is kept. The icon expected below is
  // i4, from the last row of that page.
  EXPECT_EQ(P::GetPageName(1), "宠物");
  EXPECT_EQ(P::GetPageName(5), std::nullopt);
  EXPECT_EQ(P::GetIcon(1), "i4");
  // Counts the runs of equal pages in row order, not the different pages: 1, 1, 2, 1 makes three
  // runs although there are only two pages.
  EXPECT_EQ(P::GteNumber(), 3);  // 1, 2, 1
  EXPECT_EQ(P::GetLink(2), 7);
  EXPECT_EQ(P::GetLink(9), 0);
  EXPECT_EQ(P::GetRecommendedSuperpowers(0, 0), 10);
  // The first argument picks from the suggested values and stops at the last one, so 9 gives 30.
  // The second is the position of the row, counted from 0.
  EXPECT_EQ(P::GetRecommendedSuperpowers(9, 0), 30);
  // Position 2 is the row with the empty list, which gives -1. Position 4 is past the four rows
  // and gives the same number, but it is logged as well.
  EXPECT_EQ(P::GetRecommendedSuperpowers(0, 2), -1);
  EXPECT_EQ(P::GetRecommendedSuperpowers(0, 4), -1);
  EXPECT_TRUE(log_->Contains("power_up: no recommendation at position 4"));
  EXPECT_EQ(P::GetSunNmeAndIcon(2).Keys(), (std::vector<std::string>{"a"}));
  // "b" twice on page 1: the first icon stays and the second is logged.
  const auto& page1 = P::GetSunNmeAndIcon(1);
  EXPECT_EQ(page1.Keys(), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(*page1.Find("b"), "i2");
  EXPECT_TRUE(log_->Contains("power_up: page 1 holds b twice"));

  WriteTable("my_strength", R"([{"strength_id": 1, "page_sign": 1}, {"strength_id": 2, "page_sign": 2},
    {"strength_id": 3, "page_sign": 1}, {"strength_id": 4, "page_sign": 1}])");
  ConfigManager::Load<Config::Strength>(false);
  ASSERT_EQ(Config::Strength::StrengthList.size(), 3u);
  // A new list starts whenever page_sign changes: 1, then 2, then 1 and 1 together. The later rows
  // with sign 1 do not join the first list.
  EXPECT_EQ(Config::Strength::StrengthList[2].size(), 2u);
  EXPECT_EQ(Config::Strength::GetSortOutName(3), "我要Mirvale");
  EXPECT_EQ(Config::Strength::GetSortOutName(6), "");
}

}  // namespace
