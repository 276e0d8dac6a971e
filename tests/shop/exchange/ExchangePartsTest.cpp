// The trading house's texts and sums as tables of cases: time texts, page
// counts, catalogue counts, own-listing states, the asking-price rules, the
// recommended prices, the record times and the growth test.
#include <gtest/gtest.h>

#include <tuple>

#include <memory>
#include <string>
#include <tuple>

#include "engine/core/StaticReset.h"
#include "engine/platform/LocalTime.h"
#include "engine/statics/EngineStatics.h"
#include "model/Pet.h"
#include "protocol/pet/pet_records.pb.h"
#include "shop/exchange/ExchangeGrowth.h"
#include "shop/exchange/ExchangeParts.h"
#include "tables/ItemTables.h"
#include "tables/PetEvoTables.h"
#include "tables/PetTables.h"
#include "tables/ShopTables.h"
#include "tables/SkillTables.h"

namespace exchangepartstest {

using namespace exchangeparts;

// Without language texts a text id reads as itself.
TEST(ExchangePartsTest, TimeTextsByTimeLeft) {
  const double now = 1000000;
  struct Case {
    int64_t end;
    std::string text;
  } cases[] = {
      {1000030, "<color=#fe3435>-1004974</color>"},  // 30 s: under a minute, red
      {1003725, "1-100497202-1004973"},               // 3,725 s: 1 h and "02"
      {1000060, "0-100497201-1004973"},               // exactly a minute
      {1000000, "<color=#fe3435>-1004975</color>"},  // now: ended
      {0, "<color=#fe3435>-1004975</color>"},        // an end of 0: ended
      {1000000 + 30 * 3600 + 1800, "30-100497230-1004973"},
  };
  for (const Case& c : cases) EXPECT_EQ(TimeText(c.end, now), c.text) << c.end;
}

TEST(ExchangePartsTest, PageCountsNeverBelowThePageShown) {
  EXPECT_EQ(PageCount(21, 10, 1), 3);
  EXPECT_EQ(PageCount(20, 10, 1), 2);
  EXPECT_EQ(PageCount(0, 10, 1), 1);
  EXPECT_EQ(PageCount(5, 10, 3), 3) << "fewer pages now: the player stays on his page";
  EXPECT_EQ(PageCount(7, 0, 1), 7) << "a page size of 0 reads as 1";
  Config::ExchangeConstantData constants;
  constants.items_per_page = 0;
  EXPECT_EQ(ItemsPerPage(&constants), 1);
  constants.items_per_page = -3;
  EXPECT_EQ(ItemsPerPage(&constants), 1);
  constants.items_per_page = 10;
  EXPECT_EQ(ItemsPerPage(&constants), 10);
}

TEST(ExchangePartsTest, CatalogueCountsAndOwnListingStates) {
  EXPECT_EQ(SellNumText(999), "-400555999");
  EXPECT_EQ(SellNumText(1000), "-400555<color=#068137>999+</color>");
  EXPECT_EQ(OwnListingState(0, 1700000000), "-400564") << "the state line's id (no text loaded)";
  Config::ExchangeConstantData constants;
  constants.time_on_sale = {2, 12};
  EXPECT_TRUE(InBookingPeriod(1000 + 5 * 3600, 1000, &constants));
  EXPECT_FALSE(InBookingPeriod(1000 + 90 * 60, 1000, &constants));
  EXPECT_FALSE(InBookingPeriod(1000 + 2 * 3600, 1000, &constants)) << "exactly the sale phase left: sale";
}

// A price change's expected outcome: the price, the tip and its argument.
struct PriceCase {
  const char* what;
  PriceStepResult got;
  int64_t price;
  std::string tip;
  int32_t arg;
};

// The rule of `base` under price_range [50, 200].
PriceRule RuleFor(int64_t base) {
  Config::ExchangeConstantData constants;
  constants.price_range = {50, 200};
  return MakePriceRule(base, &constants);
}

using Bounds = std::tuple<int64_t, int64_t, int64_t>;  // step, lower, upper

// A base under 100 has step 0 and bounds of 0: plus meets the upper bound
// at any price above 0 and minus changes nothing, while a typed price keeps under the
// upper percentage of the base itself (under an upper bound of 0 every typed
// price would become 0). The lower bound of a typed price is read as a
// 32-bit value: a base of 5,000,000,000 gives a lower bound that wraps
// negative and so counts as 1.
TEST(ExchangePartsTest, PriceRulesFromTheBaseValue) {
  const PriceRule rule = RuleFor(12345);
  const PriceRule small = RuleFor(50);
  const PriceRule huge = RuleFor(5000000000);
  EXPECT_EQ(Bounds(rule.step, rule.lower, rule.upper), Bounds(123, 6150, 24600));
  EXPECT_EQ(Bounds(small.step, small.lower, small.upper), Bounds(0, 0, 0));
  EXPECT_EQ(small.typedUpper, 100);
  EXPECT_EQ(RuleFor(0).typedUpper, 1);
  const PriceCase cases[] = {
      {"typed 30,000", TypedPrice(rule, "30000"), 24600, "-300375", 200},
      {"typed 100", TypedPrice(rule, "100"), 6150, "-300376", 50},
      {"typed letters", TypedPrice(rule, "abc"), 12345, "-300379", 0},
      {"typed empty", TypedPrice(rule, ""), 12345, "-300379", 0},
      {"typed within", TypedPrice(rule, "20000"), 20000, "", 0},
      {"typed negative", TypedPrice(rule, "-5"), 6150, "-300376", 50},
      {"plus at 24,540", PricePlus(rule, 24540), 24540, "-300375", 200},
      {"plus at 20,000", PricePlus(rule, 20000), 20123, "", 0},
      {"minus at 6,200", PriceMinus(rule, 6200), 6200, "-300376", 50},
      {"minus at 7,000", PriceMinus(rule, 7000), 6877, "", 0},
      {"plus near the cap", PricePlus(RuleFor(90000000000), 999999990), 999999999, "-300379", 0},
      {"small: typed 0", TypedPrice(small, "0"), 0, "", 0},
      {"small: typed 500", TypedPrice(small, "500"), 100, "-300375", 200},
      {"small: typed 60", TypedPrice(small, "60"), 60, "", 0},
      {"small: plus at 50", PricePlus(small, 50), 50, "-300375", 200},
      {"small: minus at 50", PriceMinus(small, 50), 50, "", 0},
      {"base 0: typed 0", TypedPrice(RuleFor(0), "0"), 0, "", 0},
      {"base 0: typed 5", TypedPrice(RuleFor(0), "5"), 1, "-300375", 200},
      {"huge: typed 100", TypedPrice(huge, "100"), 100, "", 0},
      {"huge: typed 2,000,000,000", TypedPrice(huge, "2000000000"), 999999999, "-300379", 0},
  };
  for (const PriceCase& c : cases) {
    EXPECT_EQ(c.got.price, c.price) << c.what;
    EXPECT_EQ(c.got.tip, c.tip) << c.what;
    EXPECT_EQ(c.got.tipArg, c.arg) << c.what;
  }
}

TEST(ExchangePartsTest, ThePetRecommendedPrice) {
  Config::ExchangeConstantData constants;
  constants.quality_price_rate = {1.0, 1.0};
  constants.upstar_price_rate = 0.25;
  constants.breach_price_rate = {0.0, 0.5};
  constants.color_value = 1.5;
  constants.currencyRate = 10;
  auto kind = std::make_shared<Config::PropData>();
  kind->prop_id = 77000001;
  kind->prop_price = {0, 1000};
  Config::PropData::PropConfigDic.Set(kind->prop_id, kind);
  Pb::Pet record;
  record.set_id(5);
  record.set_protoid(77000001);
  record.set_starlv(2);
  record.set_stagelv(1);
  Model::Pet pet(record, false, false, false);
  EXPECT_EQ(PetBaseValue(pet, &constants), 20000);
  pet.isHeterochrome = true;
  EXPECT_EQ(PetBaseValue(pet, &constants), 30000) << "the 0.5 is added before the colour factor";
  pet.isHeterochrome = false;
  pet.StageLv = 9;  // beyond breach_price_rate: factor 1
  EXPECT_EQ(PetBaseValue(pet, &constants), 25000);
  Config::PropData::PropConfigDic.Remove(kind->prop_id);
}

// The zone the test pins is one of the engine's statics, put back after it.
class ExchangeRecordTimeTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::RegisterEngineStatics(); }
  void TearDown() override { engine::ResetStatics(); }
};

TEST_F(ExchangeRecordTimeTest, RecordTimesInThePinnedZone) {
  ASSERT_TRUE(engine::TimeZoneSetting::Set("+08:00"));
  // 2024-03-03 09:05 at +08:00 is 01:05 UTC.
  EXPECT_EQ(RecordTimeText(1709427900), "03/03  09:05");
  ASSERT_TRUE(engine::TimeZoneSetting::Set("UTC"));
  EXPECT_EQ(RecordTimeText(1709427900), "03/03  01:05");
}

// The growth test on hand-made rows: an untouched pet gives back nothing;
// each growth source alone gives something back; a worth of 0 ends.
class ExchangeGrowthTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto rates = std::make_shared<Config::PetRebornConst>();
    rates->expRate = rates->skillExpRate = rates->practiceRate = rates->secretSkillRate = 1;
    rates->starRate = rates->stageRate = 1;
    Config::PetRebornConst::PetRebornConstConfigList = {rates};
    auto lvl = std::make_shared<Config::PetLvl>();
    lvl->lvl_id = 1;
    lvl->pet_allexp = 0;
    Config::PetLvl::PetLvlConfigDic.Set(1, lvl);
    auto lvl5 = std::make_shared<Config::PetLvl>();
    lvl5->lvl_id = 5;
    lvl5->pet_allexp = 500;
    Config::PetLvl::PetLvlConfigDic.Set(5, lvl5);
    auto skill = std::make_shared<Config::SkillLvl>();
    skill->skill_id = 1;
    Config::SkillLvl::SkillLvlConfigDic.Set(1, skill);
    auto gold = std::make_shared<Config::SkillLvl>();
    gold->skill_id = 3;
    gold->skillall_gold = 40;
    Config::SkillLvl::SkillLvlConfigDic.Set(3, gold);
    auto candy = std::make_shared<Config::PropData>();
    candy->prop_id = 88000001;
    candy->prop_use = {100};
    Config::PropData::PetExpItemList = {candy};
    auto food = std::make_shared<Config::PropData>();
    food->prop_id = 88000002;
    food->prop_use = {10};
    Config::PropData::PetXXKLItemList = {food};
    auto secret = std::make_shared<Config::EsotericSkill>();
    secret->esoteric_id = 88100;
    secret->prop_id = 88000003;
    Config::EsotericSkill::EsotericSkillConfigDic.Set(88100, secret);
    auto star = std::make_shared<Config::PetStarup>();
    star->starup_id = 881;
    star->starup_consume = {{4, 88000004, 2}};
    Config::PetStarup::PetStarupConfigDic.Set(881, star);
  }
  void TearDown() override {
    Config::PetRebornConst::PetRebornConstConfigList.clear();
    Config::PetLvl::PetLvlConfigDic.Clear();
    Config::SkillLvl::SkillLvlConfigDic.Clear();
    Config::PropData::PetExpItemList.clear();
    Config::PropData::PetXXKLItemList.clear();
    Config::EsotericSkill::EsotericSkillConfigDic.Clear();
    Config::PetStarup::PetStarupConfigDic.Clear();
  }
  static Pb::Pet Untouched() {
    Pb::Pet record;
    record.set_id(9);
    record.set_protoid(880);  // no pet row: no star-up or breach walk
    record.set_lv(1);
    auto* s = record.add_skills();
    s->set_id("s1");
    s->set_lv(1);
    return record;
  }
};

TEST_F(ExchangeGrowthTest, EachGrowthSourceAloneKeepsThePetOffTheMarket) {
  struct Case {
    const char* what;
    void (*change)(Pb::Pet&);
    bool gives;
  } cases[] = {
      {"untouched", [](Pb::Pet&) {}, false},
      {"experience", [](Pb::Pet& p) { p.set_exp(150); }, true},
      {"levelled", [](Pb::Pet& p) { p.set_lv(5); }, true},
      {"skill gold", [](Pb::Pet& p) { p.mutable_skills(0)->set_lv(3); }, true},
      {"practised", [](Pb::Pet& p) { p.mutable_practicedata()->set_point(25); }, true},
      {"secret skill", [](Pb::Pet& p) { p.add_mcskills(88100); }, true},
  };
  for (const Case& c : cases) {
    Pb::Pet record = Untouched();
    c.change(record);
    Model::Pet pet(record, false, false, false);
    EXPECT_EQ(ExchangeGrowth::HasGrowth(pet), c.gives) << c.what;
  }
}

TEST_F(ExchangeGrowthTest, AnItemOfNoWorthEndsTheTurnIntoItems) {
  Config::PropData::PetExpItemList.front()->prop_use = {0};
  Pb::Pet record = Untouched();
  record.set_exp(150);
  Model::Pet pet(record, false, false, false);
  EXPECT_FALSE(ExchangeGrowth::HasGrowth(pet)) << "nothing fits; and the test ends";
  Config::PropData::PetExpItemList.front()->prop_use = {1};
  record.set_exp(1000000);
  Model::Pet rich(record, false, false, false);
  const auto items = ExchangeGrowth::GetItemBase(rich);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0][2], ExchangeGrowth::kMaxSteps) << "the turn stops after its step cap";
}

}  // namespace exchangepartstest
