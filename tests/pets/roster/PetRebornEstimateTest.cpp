// [pets][roster][PetRebornEstimate] The rebirth return estimate on loose
// tables: the merge rules, scaling, the greedy conversion and the parts of
// one pet's return, as a table of cases.
#include <gmock/gmock.h>

#include "model/Pet.h"
#include "pets/roster/PetRebornEstimate.h"
#include "pets/roster/PetRosterTestSupport.h"
#include "tables/ConfigManager.h"
#include "tables/ItemTables.h"
#include "tables/PetEvoTables.h"
#include "tables/PetTables.h"
#include "tables/SkillTables.h"

namespace {

using PetRebornEstimate::Items;
namespace E = PetRebornEstimate;

class PetRebornEstimateTest : public rostertest::RosterTest {
 protected:
  void SetUp() override {
    RosterTest::SetUp();
    // Kind 1's star rows start at 100, kind 2's at 200; row 99 lies right
    // below kind 1's base with no gap, so kind 1's walks go on into it.
    WriteTable("pet_main", R"([{"pet_id": 1, "pet_starup": 100}, {"pet_id": 2, "pet_starup": 200}])");
    WriteTable("pet_lvl", R"([{"lvl_id": 5, "pet_allexp": 200}])");
    WriteTable("skill_lvl", R"([{"skill_id": 3, "skillall_gold": 40}])");
    WriteTable("esoteric_skill", R"([{"esoteric_id": 70, "prop_id": 700}])");
    WriteTable("pet_starup", R"([
      {"starup_id": 99, "starup_consume": [[2, 1, 1000]]},
      {"starup_id": 100, "starup_consume": [[2, 1, 10], [2, 500, 2]]},
      {"starup_id": 101, "starup_consume": [[2, 500, 3]]}
    ])");
    WriteTable("starup_breach", R"([{"breach_id": 99, "breach_consume": [[2, 1, 1000]]},
                                    {"breach_id": 100, "breach_consume": [[2, 600, 5]]}])");
    Config::ConfigManager::Load<Config::PetData>(false);
    Config::ConfigManager::Load<Config::PetLvl>(false);
    Config::ConfigManager::Load<Config::SkillLvl>(false);
    Config::ConfigManager::Load<Config::EsotericSkill>(false);
    Config::ConfigManager::Load<Config::PetStarup>(false);
    Config::ConfigManager::Load<Config::StarupBreach>(false);
    // Experience items: one worth nothing first, then 100 and 30.
    ExpItem(800, 0);
    ExpItem(801, 100);
    ExpItem(802, 30);
    auto practice = std::make_shared<Config::PropData>();
    practice->prop_id = 801;  // the same item as an experience item
    practice->prop_use = Config::Array<int32_t>(std::vector<int32_t>{50});
    Config::PropData::PetXXKLItemList.push_back(practice);
  }
  void TearDown() override {
    Config::PropData::PetExpItemList.clear();
    Config::PropData::PetXXKLItemList.clear();
    RosterTest::TearDown();
  }
  static void ExpItem(int32_t id, int32_t worth) {
    auto row = std::make_shared<Config::PropData>();
    row->prop_id = id;
    row->prop_use = Config::Array<int32_t>(std::vector<int32_t>{worth});
    Config::PropData::PetExpItemList.push_back(row);
  }
  void Rates(const std::string& json) {
    WriteTable("petRebornConst", "[" + json + "]");
    Config::ConfigManager::Load<Config::PetRebornConst>(false);
  }
};

TEST_F(PetRebornEstimateTest, MergeScaleAndConversionRules) {
  Items list;
  E::AddItem(4, 5, 0, list, false);  // nothing
  E::AddItem(4, 5, 2, list, false);
  E::AddItem(4, 1, 3, list, true);  // to the front
  E::AddItem(4, 5, 1, list, true);  // onto the existing one
  EXPECT_EQ(list, (Items{{4, 1, 3}, {4, 5, 3}}));
  E::AddItems(Items{{2, 5, 1}, {4, 9, 4}}, list);  // merged by id only
  EXPECT_EQ(list, (Items{{4, 1, 3}, {4, 5, 4}, {4, 9, 4}}));
  E::ReSetItems(list, 0.3f);  // 0.9 drops, 1.2 and 1.2 stay as 1
  EXPECT_EQ(list, (Items{{4, 5, 1}, {4, 9, 1}}));

  // Greedy: 260 = 100 + 100 + 30 + 30, 0 left; the worth-0 item is skipped.
  Items converted;
  std::vector<const Config::PropData*> items;
  for (const auto& row : Config::PropData::PetExpItemList) items.push_back(row.get());
  E::AddItems(260, items, converted);
  EXPECT_EQ(converted, (Items{{4, 801, 2}, {4, 802, 2}}));
  Items none;
  E::AddItems(29, items, none);  // smaller than every worth
  EXPECT_TRUE(none.empty());
}

TEST_F(PetRebornEstimateTest, OnePetsReturnByTable) {
  struct Case {
    const char* name;
    std::string rates;
    std::function<void(Model::Pet&)> make;
    Items expected;
  } cases[] = {
      {"nothing spent", R"({"expRate": 1, "skillExpRate": 1, "starRate": 1, "stageRate": 1, "practiceRate": 1,
                           "secretSkillRate": 1})",
       [](Model::Pet& p) {
         p.Lv = 1;
         p.ProtoId = 2;  // star and breach walks start at 199: no row
       },
       {}},
      {"experience and practice merge by id",
       R"({"expRate": 1, "practiceRate": 2, "skillExpRate": 1})",
       [](Model::Pet& p) {
         p.Lv = 5;
         p.Exp = 30;               // 30 + 200 = 230: 801 x2, 802 x1
         p.practiceData.point = 25;  // 50: one 801
       },
       {{4, 801, 3}, {4, 802, 1}}},
      {"a rate of 0 drops its part",
       R"({"expRate": 0, "skillExpRate": 0.5, "starRate": 1, "stageRate": 0, "secretSkillRate": 1})",
       [](Model::Pet& p) {
         p.Lv = 5;
         p.McSkills = {70, 71};  // 71 has no row
         p.StageLv = 0;
         p.StarLv = 2;  // rows 101, 100 and 99, the row right below the base
       },
       // skill gold: none (no skills); esoteric 700; stars 1 x1010, 500 x5;
       // breach row 99 scaled by 0 is gone
       {{4, 700, 1}, {4, 1, 1010}, {4, 500, 5}}},
      {"a scaled count below 1 drops the triple",
       R"({"starRate": 0.4, "stageRate": 1})",
       [](Model::Pet& p) {
         p.StageLv = 0;  // breach row 99: 1 x1000
         p.StarLv = 1;   // rows 100 and 99: 1 x1010 -> 404, 500 x2 -> 0.8
       },
       {{4, 1, 1404}}},
      {"the walks go on below the kind's base while rows exist",
       R"({"starRate": 1, "stageRate": 1})",
       [](Model::Pet& p) {
         p.StageLv = 1;  // breach rows 100 and 99; star rows from 109 down: none
         p.StarLv = 0;
       },
       {{4, 1, 1000}, {4, 600, 5}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Rates(c.rates);
    Pb::Pet record;
    record.set_id(5);
    record.set_protoid(1);
    Model::Pet pet(record, false, false, false);
    c.make(pet);
    EXPECT_EQ(E::GetItemBase(pet), c.expected);
  }
}

TEST_F(PetRebornEstimateTest, SkillGoldLeadsAndSeveralPetsMerge) {
  Rates(R"({"skillExpRate": 1, "starRate": 1})");
  Pb::Pet record;
  record.set_id(5);
  record.set_protoid(1);
  Pb::PetSkill* skill = record.add_skills();
  skill->set_id("s1");
  skill->set_lv(3);
  Model::Pet a(record, false, false, false);
  a.StarLv = 1;  // rows 100 and 99: gold 1010 in front, 500 x2
  Model::Pet b(record, false, false, false);  // row 99: gold 1000
  EXPECT_EQ(E::GetItemBase(a), (Items{{4, 1, 1050}, {4, 500, 2}}));
  EXPECT_EQ(E::GetItemBase(b), (Items{{4, 1, 1040}}));
  EXPECT_EQ(E::GetItemBases({&a, &b}), (Items{{4, 1, 2090}, {4, 500, 2}}));
}

}  // namespace
