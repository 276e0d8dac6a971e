// [pets][roster] The pet bag's filter and sort and the stored choices.
#include <gmock/gmock.h>

#include "engine/platform/PlayerPrefs.h"
#include "model/Pet.h"
#include "pets/roster/PetBagOrder.h"
#include "pets/roster/PetRosterTestSupport.h"
#include "tables/ConstantTables.h"
#include "tables/PetTables.h"

namespace {

using namespace PetBagOrder;
using testing::ElementsAre;

class PetBagOrderTest : public rostertest::RosterTest {
 protected:
  struct P {
    int32_t id, kind, lv;
    int64_t power;
    int32_t score, stage, star;
  };
  // Pets with the values the sort and the filter read; the aptitude score
  // is the individual-value ratio (the other score tables are empty).
  Model::User& Pets(std::initializer_list<P> pets) {
    auto& me = MakeMe();
    fixtures::PlayerRecordBuilder builder(1, "a");
    for (const P& p : pets) {
      Pb::Pet record = fixtures::PetRecord(p.id, p.kind, p.lv, p.power);
      record.set_indiviratio(p.score);
      record.set_stagelv(p.stage);
      record.set_starlv(p.star);
      builder.Pet(record);
    }
    me.InitPets(modeltest::Wire(builder.Build()).pets());
    return me;
  }
  std::vector<int64_t> Sorted(int value) {
    std::vector<int64_t> ids = Model::User::Me->PetBagList();
    Sort(value, ids);
    return ids;
  }
  std::vector<int64_t> Filtered(const FilterChoice& choice) {
    std::vector<int64_t> ids;
    Filter(choice, ids);
    return ids;
  }
  static FilterChoice Only(int group, std::initializer_list<int> entries) {
    FilterChoice c;
    c.groups[group][0] = false;
    for (int e : entries) c.groups[group][static_cast<size_t>(e)] = true;
    return c;
  }
};

TEST_F(PetBagOrderTest, SortKeysDirectionsAndTieBreaks) {
  Pets({{1, 1, 10, 500, 30, 0, 1},
        {2, 1, 20, 500, 10, 0, 2},
        {3, 1, 20, 500, 20, 0, 3},
        {4, 1, 5, 900, 40, 1, 3},
        {5, 1, 5, 100, 50, 0, 9}});
  struct Case {
    int value;
    std::vector<int64_t> order;
  } cases[] = {
      {0, {4, 3, 2, 1, 5}},  // power down; 500s by level, then aptitude
      {1, {5, 1, 2, 3, 4}},  // power up, ties up as well
      {2, {3, 2, 1, 4, 5}},  // level down; the two 5s by power
      {4, {5, 4, 1, 3, 2}},
      {5, {2, 3, 1, 4, 5}},  // aptitude up
      {6, {4, 5, 3, 2, 1}},  // star value down: 13 before 9
      {7, {1, 2, 3, 5, 4}},
      {9, {1, 2, 3, 5, 4}},  // 8 and above: the star key
  };
  for (const auto& c : cases) EXPECT_EQ(Sorted(c.value), c.order) << c.value;
  EXPECT_STREQ(SortKeyText(SortKeyOf(5)), "-1004083");
  EXPECT_TRUE(SortIsUp(5));
  EXPECT_STREQ(SortKeyText(SortKeyOf(0)), "-1004081");
  EXPECT_FALSE(SortIsUp(0));
}

TEST_F(PetBagOrderTest, SingleComparisonsAndMissingPets) {
  auto& me = Pets({{1, 1, 10, 500, 0, 1, 3}, {2, 1, 10, 700, 0, 0, 9}});
  const Model::Pet* a = me.GetPet(1);
  const Model::Pet* b = me.GetPet(2);
  EXPECT_EQ(PetBagPowerSort(a, b, true), -1);
  EXPECT_EQ(PetBagPowerSort(a, b, false), 1);
  EXPECT_EQ(PetBagLvSort(a, b, false), 0);
  EXPECT_EQ(PetBagStarLvSort(a, b, false), -1);  // 13 before 9
  EXPECT_EQ(PetBagAptitudeSort(a, nullptr, false), 0);
  // An id whose pet is gone stays in the list (the page shows its cell
  // empty); it compares equal to all, so its place is free.
  std::vector<int64_t> ids{2, 77, 1};
  Sort(0, ids);
  EXPECT_THAT(ids, ElementsAre(2, 1, 77));
}

TEST_F(PetBagOrderTest, FilterGroupsByTable) {
  WriteTable("pet_main", R"([
    {"pet_id": 1, "pet_evo1": [[10, 1]], "pet_depa_1": 7, "pet_depa_2": 3},
    {"pet_id": 2, "pet_evo1": [[10, 2]], "pet_depa_1": 5}
  ])");
  Config::ConfigManager::Load<Config::PetData>(false);
  WriteTable("game_constant", R"([{"constant_id": 1, "pet_score": [100, 200, 300]}])");
  Config::ConfigManager::Load<Config::GameConstant>(false);
  // Kind 9 has no row.
  Pets({{1, 1, 1, 0, 50, 0, 0}, {2, 2, 1, 0, 150, 3, 0}, {3, 9, 1, 0, 250, 4, 0}, {4, 1, 1, 0, 0, 5, 0}});
  struct Case {
    FilterChoice choice;
    std::vector<int64_t> ids;
  } cases[] = {
      {FilterChoice(), {1, 2, 3, 4}},
      {Only(XJ, {5}), {3, 4}},         // stages 4 and 5
      {Only(XJ, {1, 4}), {1, 2}},
      {Only(SX, {3}), {1, 4}},         // a second type counts; no row fails
      {Only(SX, {5, 7}), {1, 2, 4}},
      {Only(JH, {2}), {2}},
      {Only(ZZ, {2, 3}), {2, 3}},
      {Only(ZZ, {}), {1, 2, 3, 4}},    // nothing set: all
  };
  for (auto& c : cases) {
    c.choice.Normalize();
    EXPECT_EQ(Filtered(c.choice), c.ids);
  }
}

TEST_F(PetBagOrderTest, StoredChoicesArePerPlayer) {
  engine::PlayerPrefs::DeleteAll();
  Pets({{1, 1, 1, 0, 0, 0, 0}, {2, 1, 1, 0, 0, 4, 0}});
  // "All" together with an entry ignores the entry; all zero is "all".
  engine::PlayerPrefs::SetInt("PetBagFilter_JH0_1", 1);
  engine::PlayerPrefs::SetInt("PetBagFilter_JH2_1", 1);
  engine::PlayerPrefs::SetInt("PetBagFilter_XJ0_1", 0);
  FilterChoice read = ReadFilter(1);
  EXPECT_TRUE(read.IsAll());
  EXPECT_FALSE(read.groups[JH][2]);

  engine::PlayerPrefs::SetInt("PetBagFilter_XJ5_1", 1);
  read = ReadFilter(1);
  EXPECT_FALSE(read.IsAll());
  EXPECT_EQ(Filtered(read), (std::vector<int64_t>{2}));
  EXPECT_TRUE(ReadFilter(2).IsAll());  // another player

  ResetFilter(1);
  EXPECT_TRUE(ReadFilter(1).IsAll());
  EXPECT_EQ(engine::PlayerPrefs::GetInt("PetBagFilter_SX18_1", 7), 0);

  EXPECT_EQ(ReadSort(1), 0);
  WriteSort(1, 5);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("PetBagSortArray1"), 5);
  EXPECT_EQ(ReadSort(1), 5);
}

}  // namespace
