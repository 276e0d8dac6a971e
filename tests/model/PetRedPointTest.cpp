// A pet's growth red points, limit texts and practice bonuses.
#include <gmock/gmock.h>

#include <limits>

#include "fixtures/gameserver/PlayerRecords.h"
#include "model/ModelTestSupport.h"
#include "model/Pet.h"
#include "net/GlobalEvent.h"
#include "model/ItemBase.h"
#include "protocol/common/item_records.pb.h"
#include "tables/ConstantTables.h"
#include "tables/EquipTables.h"
#include "tables/ItemTables.h"
#include "tables/PetEvoTables.h"
#include "tables/PetIndiviTables.h"
#include "tables/PetTables.h"
#include "tables/PracticeTables.h"
#include "tables/SkillTables.h"

namespace {

using Model::Pet;
using modeltest::Wire;

class PetRedPointTest : public modeltest::ModelTest {
 protected:
  Pb::Pet Baby(int32_t lv, int32_t star, int32_t stage) {
    Pb::Pet record = fixtures::PetRecord(1, 1, lv);
    record.set_isbaby(true);
    record.set_starlv(star);
    record.set_stagelv(stage);
    return record;
  }
};

TEST_F(PetRedPointTest, AFullStageTestsOnlyItsBreakthrough) {
  // Kind 1 climbs star rows from 100; the star-up row for a full stage would
  // cost a currency the player lacks, so only the breakthrough can answer.
  WriteTable("pet_main", R"([{"pet_id": 1, "pet_starup": 100}])");
  // Rows name pet-consume row 9, which does not exist; row 0 asks for a pet
  // the player does not have, and only a row that names it asks for it.
  WriteTable("pet_starup", R"([
    {"starup_id": 101, "starup_consume": [[1, 1, 10]], "pet_consume": 9},
    {"starup_id": 120, "starup_consume": [[1, 1, 999999]], "pet_consume": 9}
  ])");
  WriteTable("starup_breach",
             R"([{"breach_id": 101, "breach_consume": [[1, 1, 50]], "breach_limit": -1, "pet_consume": 9}])");
  WriteTable("pet_consume", R"([{"consume_id": 0, "consume_num": 1}])");
  Config::ConfigManager::Load<Config::PetData>(false);
  Config::ConfigManager::Load<Config::PetStarup>(false);
  Config::ConfigManager::Load<Config::StarupBreach>(false);
  Config::ConfigManager::Load<Config::PetConsume>(false);
  auto& me = MakeMe();
  me.Gold = 60;
  int& stars = Count(GlobalEvent_Type::红点_宠物_升星或者升段);

  struct Case {
    int32_t star, stage, gold, answer;
  };
  const Case cases[] = {
      {1, 0, 60, 1},   // row 101 costs 10 gold
      {1, 0, 5, 0},    // too little gold
      {10, 1, 60, 2},  // breakthrough row 101 costs 50
      {10, 1, 40, 0},  // not the star row 120, though it exists
      {10, 7, 0, 2},   // no breakthrough row: no limit, no cost
  };
  for (const auto& c : cases) {
    me.Gold = c.gold;
    Pet pet(Wire(Baby(10, c.star, c.stage)), false, true, false);
    EXPECT_EQ(pet.GetPetUpgradeStarRedPointState(), c.answer) << c.star << "/" << c.stage << "/" << c.gold;
  }

  me.Gold = 60;
  Pet pet(Wire(Baby(10, 1, 0)), false, true, false);
  pet.CheckPetUpgradeStar();
  pet.CheckPetUpgradeStar();
  EXPECT_EQ(stars, 1);  // an unchanged answer broadcasts nothing
  EXPECT_TRUE(pet.RPPCheckUpgradeStar_SJ());
  EXPECT_FALSE(pet.RPPCheckUpgradeStar_SX());
  // Loaded rows outlive the test: the next ones start without this one.
  WriteTable("pet_consume", "[]");
  Config::ConfigManager::Load<Config::PetConsume>(false);
}

TEST_F(PetRedPointTest, LevelUpAndAwakening) {
  WriteTable("pet_main", R"([{"pet_id": 1, "pet_awak": [500]}, {"pet_id": 2, "pet_awak": [500, 1]}])");
  WriteTable("pet_lvl", R"([{"lvl_id": 11}, {"lvl_id": 12}])");
  WriteTable("pet_awav", R"([{"awav_id": 500, "awav_consume": [[1, 1, 10]]}])");
  Config::ConfigManager::Load<Config::PetData>(false);
  Config::ConfigManager::Load<Config::PetLvl>(false);
  Config::ConfigManager::Load<Config::PetAwav>(false);
  auto& me = MakeMe(1, 11);
  me.Gold = 10;
  Pet atPlayerLevel(Wire(Baby(11, 0, 0)), false, true, false);
  EXPECT_FALSE(atPlayerLevel.GetPetUpgradeLvRedPoint());
  Pet atCap(Wire(Baby(12, 0, 0)), false, true, false);
  me.SetLv(20);
  EXPECT_FALSE(atCap.GetPetUpgradeLvRedPoint());  // no row for level 13

  Pet oneElement(Wire(Baby(11, 0, 0)), false, true, false);
  EXPECT_FALSE(oneElement.IsPetAwakeRedPoint());
  Pb::Pet two = Baby(11, 0, 0);
  two.set_protoid(2);
  Pet awakable(Wire(two), false, true, false);
  EXPECT_TRUE(awakable.IsPetAwakeRedPoint());
  me.Gold = 9;
  EXPECT_FALSE(awakable.IsPetAwakeRedPoint());
}

TEST_F(PetRedPointTest, LimitTextsNameTheFirstUnmetCondition) {
  LocalizationData::LangData = {{"-1001552", "{0} {1}"},
                                {"-1001556", "level"},
                                {"-1001557", "stage"},
                                {"-1001553", "evolve into {0}"},
                                {"-400378", " (stage)"}};
  WriteTable("pet_limit", R"([{"limit_id": 1, "limit_type": 1, "limit_condit": [[1, 5], [2, 3]]},
                              {"limit_id": 2, "limit_type": 1, "limit_condit": [[5, 3]]}])");
  Config::ConfigManager::Load<Config::PetLimit>(false);
  Pet pet(Wire(fixtures::PetRecord(1, 1, 10)), false, true, false);
  EXPECT_EQ(pet.GetLimitCondits(1), "stage 3");
  // An evolution target without a data row is named by its stage number.
  EXPECT_EQ(pet.GetLimitCondits(2), "evolve into 3 (stage)");
  pet.StageLv = 3;
  EXPECT_EQ(pet.GetLimitCondits(1), "");
  EXPECT_EQ(pet.GetLimitCondits(99), "");
}

TEST_F(PetRedPointTest, ConditionLinesColourEachConditionInTheFormOfItsType) {
  LocalizationData::LangData = {
      {"-1001548", "{0}|{1}|{2}"}, {"-1001551", "S:{0}|{1}|{2}"}, {"-1001550", "T:{0}|{1}|{2}|{3}"},
      {"-1001549", "E:{0}|{1}|{2}"}, {"-1001556", "level"}, {"-1001557", "stage"}, {"-1001560", "star"},
      {"-1001558", "awake"}, {"-1004120", "s2"}, {"-1004124", "{0}x"}, {"-400304", "none"}};
  WriteTable("pet_limit", R"([
    {"limit_id": 1, "limit_type": 1, "limit_condit": [[1, 5], [2, 3]]},
    {"limit_id": 2, "limit_type": 1, "limit_condit": [[3, 2, 5]]},
    {"limit_id": 3, "limit_type": 1, "limit_condit": [[5, 3], [4, 2]]},
    {"limit_id": 4, "limit_type": 1, "limit_condit": []}
  ])");
  WriteTable("pet_evo", R"([{"evo_id": 7, "evo_limit2": 1, "evo_consume2": [[1, 1, 10]]}])");
  Config::ConfigManager::Load<Config::PetLimit>(false);
  Config::ConfigManager::Load<Config::PetEvoData>(false);
  Pet pet(Wire(Baby(10, 4, 2)), false, true, false);  // level 10, stage 2, 4 stars, not awakened
  const struct {
    int32_t limit;
    std::vector<std::string> lines;
  } cases[] = {
      {1, {"level|#00a8ff|5", "S:stage|#ff0000|s2"}},
      // Stage 2 reaches the stage, 4 stars miss the fifth.
      {2, {"T:star|#00a8ff|s2|<color=#ff0000>5x</color>"}},
      // No evolution line: the target is named by its stage number.
      {3, {"E:#ff0000|3|阶", "awake|#ff0000|2"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.limit);
    EXPECT_EQ(pet.GetLimitConditionInfos(c.limit), c.lines);
  }
  EXPECT_EQ(pet.GetLimitConditionInfo(1), "level|#00a8ff|5,S:stage|#ff0000|s2");
  for (int32_t none : {4, 99, -1}) {
    EXPECT_EQ(pet.GetLimitConditionInfos(none), std::nullopt);
    EXPECT_EQ(pet.GetLimitConditionInfo(none), "none");
  }
  pet.StarLv = 5;
  EXPECT_EQ(pet.GetLimitConditionInfos(2)->front(), "T:star|#00a8ff|s2|<color=#00a8ff>5x</color>");

  // An evolution's condition line is this pet's; without a pet it stays empty.
  const Config::Array<Config::Array<int32_t>> line(std::vector<Config::Array<int32_t>>{
      Config::Array<int32_t>(std::vector<int32_t>{7})});
  EXPECT_EQ(Pet::GetEvolvementInfoData(&line, 2, &pet).limitText, "level|#00a8ff|5,S:stage|#ff0000|s2");
  EXPECT_EQ(Pet::GetEvolvementInfoData(&line, 2).limitText, "");
  EXPECT_EQ(Pet::GetEvolvementInfoData(&line, 6, &pet).limitText, "none");
}

// A book held for an empty esoteric slot lights the pet's skill point, as
// an unlockable or upgradable skill does.
// The equipment point: a pet wearing nothing the bag holds lights it while
// an unworn piece lies in the bag; a worn piece strengthened to the last
// row, with no next level for its quality, does not.
TEST_F(PetRedPointTest, TheEquipmentPointAsksTheWornPieceOrElseAnUnwornOne) {
  auto prop = std::make_shared<Config::PropData>();
  prop->prop_id = 3001;
  prop->prop_type = 3;  // pet equipment
  prop->prop_quality = 1;
  Config::PropData::PropConfigDic.Set(3001, prop);
  for (int32_t lv : {0, 1}) {
    auto row = std::make_shared<Config::EquipStrongData>();
    row->lv = lv;
    row->cost_items = Config::Array<Config::Array<int32_t>>({Config::Array<int32_t>({1, 1, 10})});
    Config::EquipStrongData::EquipStrongConfigDic.Set(lv, row);
  }
  auto& me = MakeMe();
  me.Gold = 1000;
  const auto put = [&](int32_t instance, int32_t wearer, int32_t strong) {
    Pb::EquipInfo info;
    info.set_instid(instance);
    info.set_configid(3001);
    info.set_strenglv(strong);
    info.set_petid(wearer);
    Pb::Item item;
    item.set_configid(3001);
    item.set_instanceid(instance);
    item.set_num(1);
    item.set_dataex(info.SerializeAsString());
    me.NoPileItemsDic.Set(instance, Model::ItemBase::NewItemFromPb(Wire(item)));
  };
  const auto point = [](int32_t equipId) {
    Pb::Pet record = fixtures::PetRecord(1, 1, 10);
    record.set_isbaby(true);
    record.set_equipid(equipId);
    Pet pet(Wire(record), false, true, false);
    return pet.GetPetEquipRedPoint();
  };
  EXPECT_FALSE(point(0)) << "an empty bag";
  put(900, 0, 0);
  EXPECT_TRUE(point(0)) << "wearing nothing, one unworn piece";
  EXPECT_TRUE(point(777)) << "wearing a piece the bag does not hold";
  me.NoPileItemsDic.Remove(900);
  put(901, 1, 1);
  EXPECT_FALSE(point(901)) << "the last strengthen row and no next level";
  Config::PropData::PropConfigDic.Clear();
  Config::EquipStrongData::EquipStrongConfigDic.Clear();
}

TEST_F(PetRedPointTest, AnEsotericSkillToLearnLightsTheSkillPoint) {
  WriteTable("Unlock_Preview", R"([{"type": 15, "unlock_limt": 1}])");
  WriteTable("esoteric_skill", R"([{"esoteric_id": 3001, "prop_quality": 1}])");
  WriteTable("game_prop", R"([{"prop_id": 3001, "prop_type": 2}])");
  Config::ConfigManager::Load<Config::UnlockPreviewData>(false);
  Config::ConfigManager::Load<Config::EsotericSkill>(false);
  Config::ConfigManager::Load<Config::PropData>(false);
  auto& me = MakeMe();
  Pb::Bag bag;
  auto* book = bag.add_pileitemslist();
  book->set_configid(3001);
  book->set_instanceid(1);
  book->set_num(1);
  me.InitPileItems(bag);

  Pb::Pet record = Baby(10, 0, 0);
  record.add_mcskills(0);
  Pet pet(Wire(record), true, false, false);
  EXPECT_FALSE(pet.RPPCheckSkillUnlock());
  EXPECT_FALSE(pet.RPPCheckBattleSkillUpgrade());
  EXPECT_TRUE(pet.RPPCheckEsoteric());
  EXPECT_TRUE(pet.RPPCheckSkill());
  pet.isBaby = false;
  EXPECT_FALSE(pet.RPPCheckSkill());
}

TEST_F(PetRedPointTest, PracticeBonusesPointsAndAddPoints) {
  WriteTable("Unlock_Preview", R"([{"type": 8, "unlock_limt": 1}])");
  WriteTable("pet_Practice_Pop", R"([
    {"Practice_Pop_id": 1, "Practice_Pop_group": 1, "Practice_Pop_lev": 1, "Pop_consume": 10, "add_prop": [[1, 7, 1250]]},
    {"Practice_Pop_id": 2, "Practice_Pop_group": 1, "Practice_Pop_lev": 2, "Pop_consume": 20, "add_prop": [[2, 7, 30]]},
    {"Practice_Pop_id": 3, "Practice_Pop_group": 2, "Practice_Pop_lev": 1, "Pop_consume": 5}
  ])");
  Config::ConfigManager::Load<Config::UnlockPreviewData>(false);
  Config::ConfigManager::Load<Config::PetPracticePop>(false);
  MakeMe();
  Pb::Pet record = fixtures::PetRecord(1, 1, 10);
  record.set_isbaby(true);
  auto* practice = record.mutable_practicedata();
  (*practice->mutable_proplvdata())[1] = 2;
  (*practice->mutable_proplvdata())[2] = 0;
  practice->set_point(5);
  Pet pet(Wire(record), false, true, false);
  auto& data = pet.practiceData;
  EXPECT_EQ(data.GetPetPracticePopPropertyValue(1), "30");
  data.SetPropLvDataValue(1, 1);
  EXPECT_EQ(data.GetPetPracticePopPropertyValue(1), "12.50%");
  data.SetPropLvDataValue(1, 9);  // past the group's end
  EXPECT_EQ(data.GetPetPracticePopPropertyValue(1), "0");
  EXPECT_EQ(data.GetPropLvConsumePointAll(), 30);
  EXPECT_TRUE(data.IsResetPracticePoints());

  // Group 1 is at its top; group 2's first level costs 5 and 5 are held.
  EXPECT_EQ(data.IsPetAwakeAddPracticeRedPoints(), (std::vector<bool>{false, true}));
  EXPECT_TRUE(data.RPPCheckPetAwakePractice());
  pet.isBaby = false;
  EXPECT_FALSE(data.RPPCheckPetAwakePractice());
}

}  // namespace

namespace {

// A ratio at the ends of its range, with a quality row's score on top: the
// score stays at the range's bound (the top or the first grade) instead of
// wrapping to the other end, and the score needed for the next grade too.
TEST_F(PetRedPointTest, AScoreBeyondTheRangeStaysAtItsBound) {
  WriteTable("game_constant", R"([{"id": 1, "pet_score": [100, 200, 300], "pet_score2name": ["", "C", "B", "A"],
    "pet_score2color": [["#0"], ["#1"], ["#2"], ["#3"]]}])");
  WriteTable("pet_characterQuality", R"([{"id": 1, "quality": 1, "quality_name": "A", "score": 40}])");
  Config::ConfigManager::Load<Config::GameConstant>(false);
  Config::ConfigManager::Load<Config::PetCharacterQuality>(false);
  Pet pet(Wire(fixtures::PetRecord(1, 1, 10)), false, true, false);
  pet.characterQuality = 1;
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  struct Case {
    int32_t ratio, score, index, need;
  };
  for (const Case& c : {Case{60, 100, 2, 100}, Case{kMax, kMax, 3, 300 - kMax}, Case{kMin, kMin + 40, 1, kMax}}) {
    SCOPED_TRACE(c.ratio);
    pet.indiviRatio = c.ratio;
    EXPECT_EQ(pet.GetPetScore(), c.score);
    EXPECT_EQ(pet.GetPetAptitudeIndex(), c.index);
    EXPECT_EQ(pet.GetPetNextAptitudeNeedScore(), c.need);
  }
  pet.characterQuality = kMax;  // the next quality is asked for by +1
  EXPECT_EQ(pet.GetCharacterQualityScore(1), 0);
}

// Id 0 is a character and a trait like any other: the tables' row names it.
TEST_F(PetRedPointTest, ACharacterAndTraitOfIdZeroAreReadFromTheirRows) {
  WriteTable("pet_character", R"([{"character_id": 0, "character_name": "Calm"}])");
  WriteTable("pet_characteristic", R"([{"characteristic_id": 0, "characteristic_name": "Keen"}])");
  Config::ConfigManager::Load<Config::PetCharacter>(false);
  Config::ConfigManager::Load<Config::PetCharacteristic>(false);
  Pb::Pet record = fixtures::PetRecord(1, 1, 10);
  record.set_character(0);
  record.set_characteristic(0);
  Pet pet(Wire(record), false, true, false);
  EXPECT_EQ(pet.GetPetCharacterName(), "Calm");
  EXPECT_EQ(pet.GetPetCharacteristicName(), "Keen");
  // Loaded rows outlive the test: the next ones start without these.
  WriteTable("pet_character", "[]");
  WriteTable("pet_characteristic", "[]");
  Config::ConfigManager::Load<Config::PetCharacter>(false);
  Config::ConfigManager::Load<Config::PetCharacteristic>(false);
}

TEST_F(PetRedPointTest, GradesAndTheIndividualRatioText) {
  WriteTable("game_constant", R"([{"id": 1, "pet_score": [100, 200, 300], "pet_score2name": ["", "C", "B", "A"],
    "pet_score2color": [["#0"], ["#1", "#1b"], ["#2"], ["#3"]]}])");
  WriteTable("pet_main", R"([{"pet_id": 1, "indivi_id": 9, "pet_name": "Pip"}])");
  WriteTable("pet_indivi", R"([{"indivi_id": 9, "indivi_hp": 50, "indivi_att_1": 50, "indivi_def_1": 50,
    "indivi_att_2": 50, "indivi_def_2": 50, "indivi_att_speed": 50}])");
  WriteTable("pet_indiviInitRate", R"([{"ratioMin": 0, "ratioMax": 50, "color": 1},
    {"ratioMin": 51, "ratioMax": 80, "color": 2}, {"ratioMin": 81, "ratioMax": 100, "color": 3}])");
  Config::ConfigManager::Load<Config::GameConstant>(false);
  Config::ConfigManager::Load<Config::PetData>(false);
  Config::ConfigManager::Load<Config::PetIndivi>(false);
  Config::ConfigManager::Load<Config::PetIndiviInitRate>(false);

  Pb::Pet record = fixtures::PetRecord(1, 1, 10);
  record.set_indivihp(100);
  record.set_indiviatt(50);
  Pet pet(Wire(record), false, true, false);
  struct Grade {
    int32_t ratio, index, need;
  };
  for (const Grade& g : {Grade{99, 1, 1}, Grade{100, 2, 100}, Grade{250, 3, 50}, Grade{300, 3, 0},
                         Grade{320, 3, -20}}) {
    pet.indiviRatio = g.ratio;  // no quality rows: the score is the ratio
    EXPECT_EQ(pet.GetPetAptitudeIndex(), g.index) << g.ratio;
    EXPECT_EQ(pet.GetPetNextAptitudeNeedScore(), g.need) << g.ratio;
  }
  EXPECT_EQ(pet.GetPetAptitudeName(), "<color=#3>A</color>");
  EXPECT_FALSE(pet.IsPetAptitudeLight());
  pet.indiviRatio = 100;
  EXPECT_EQ(pet.GetPetNameByColor(true), "<color=#2>[Pip]</color>");

  pet.indiviRatio = 80;  // the second band; the maximum is 300 x 80%
  EXPECT_EQ(pet.GetIndiviRatioStr(), "150/<color=#2>240</color>");
  pet.indiviRatio = 120;  // past every band: the last, as it is above its minimum
  EXPECT_EQ(pet.GetIndiviColorValue(), "#3");
  EXPECT_EQ(pet.GetPetCharacterName(), "");  // no rows
  EXPECT_EQ(pet.GetCharacterQualityScore(0), 0);
}

}  // namespace
