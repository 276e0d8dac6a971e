// Shops, camps, recharge and lottery, activities, teams and honours.

#include <gtest/gtest.h>

#include "engine/platform/LocalTime.h"
#include "qz/Tools.h"
#include "tables/ActivityTables.h"
#include "tables/AppearanceTables.h"
#include "tables/CampTables.h"
#include "tables/FamilyTables.h"
#include "tables/RechargeTables.h"
#include "tables/RewardTables.h"
#include "tables/ShopTables.h"
#include "TableTestSupport.h"

namespace {

using Config::ConfigManager;
using Ids = std::vector<int32_t>;

// Reads one column of a row list through a member pointer, keeping order and repeats, so that a
// comparison checks both. The rows are pointers and are dereferenced unchecked, so the list must
// hold no null.
template <class T, class K>
Ids IdsOf(const Config::Rows<T>& rows, K T::*key) {
  Ids ids;
  for (const auto& row : rows) ids.push_back((*row).*key);
  return ids;
}

// A player with every currency apart, a family contribution and camp data
// when the test gives them.
class Wallet : public tablestest::FakePlayer {
 public:
  // The enum value is added to 100, so a look-up that mixes up two currencies gives a wrong amount
  // instead of passing by chance.
  int64_t CurrencyNum(Currency c) const override { return 100 + static_cast<int64_t>(c); }
  int64_t PileItemNum(int64_t id) const override { return id == 5001 ? 3 : 0; }
  std::optional<int64_t> MyselfContribute() const override { return contribute; }
  std::optional<int32_t> CampPrestigue() const override { return prestige; }
  // Task 900 is in state 5, task 901 in state 3, and other ids have no state at all. The
  // completion checks rely on these three answers.
  std::optional<int32_t> TaskState(int64_t id) const override {
    return id == 900 ? std::optional<int32_t>(5) : id == 901 ? std::optional<int32_t>(3) : std::nullopt;
  }
  // An empty optional means that the player has no such data, which is different from holding 0.
  std::optional<int64_t> contribute;
  std::optional<int32_t> prestige;
};

// Connects the tables to a fake player and a settable server clock. The hooks and the time source
// are static, so they outlive a single test unless they are put back.
class EconomyTablesTest : public tablestest::TablesTest {
 protected:
  void SetUp() override {
    TablesTest::SetUp();
    // The hook hands out a pointer to me_, so a test can change the player's contribution or
    // prestige after loading and the next look-up sees it.
    Config::TableHooks::currentPlayer = [this] { return &me_; };
  }
  void TearDown() override {
    // These callbacks would otherwise carry over into the next test, which would then run with
    // this one's clock, channel currency or opening time.
    Qz::Tools::SetServerTimeSource(nullptr);
    Config::TableHooks::channelCurrency = nullptr;
    Config::TableHooks::openServerTime = nullptr;
    TablesTest::TearDown();
  }
  // The parts are turned into seconds through the current time zone, so the zone must be set
  // first. The value is captured by copy, and the clock stands still until the next call.
  void SetServerLocalTime(engine::LocalParts at) {
    double seconds = static_cast<double>(engine::LocalTime::FromLocal(at));
    Qz::Tools::SetServerTimeSource([seconds] { return seconds; });
  }
  Wallet me_;
};

TEST_F(EconomyTablesTest, BalanceOfEachCurrency) {
  using Config::StoreShopData;
  using C = Config::PlayerInfo::Currency;
  // Each case holds the kind, the id and the expected amount. Kind 1 reads a currency and kind 2
  // counts a piled item. Id 8 is the family contribution, which is 0 while the player has none,
  // and the unknown id 9 gives 0 as well.
  const std::tuple<int32_t, int32_t, int64_t> cases[] = {
      {1, 1, 100 + int64_t(C::Gold)},      {1, 2, 100 + int64_t(C::Diamond)},
      {1, 4, 100 + int64_t(C::CulbCoin)},  {1, 7, 100 + int64_t(C::PrestigeCoin)},
      {1, 8, 0},                           {1, 9, 0},
      {2, 5001, 3},                        {2, 5002, 0},
  };
  for (auto [kind, id, amount] : cases) EXPECT_EQ(StoreShopData::GetCurrCoin(kind, id), amount) << kind << "/" << id;
  me_.contribute = 42;
  EXPECT_EQ(StoreShopData::GetCurrCoin(1, 8), 42);
}

TEST_F(EconomyTablesTest, CampShopPricesFollowThePrestigeRank) {
  using Config::StoreShopData;
  // Discounts count in ten-thousandths, and a prestige_max of -1 leaves the top rank open, so a
  // prestige of 10000 still finds rank 3.
  WriteTable("Camp", R"([
    {"prestige_lvl": 1, "prestige_min": 0, "prestige_max": 99, "shop_discount": 8000},
    {"prestige_lvl": 2, "prestige_min": 100, "prestige_max": 499, "shop_discount": 9500},
    {"prestige_lvl": 3, "prestige_min": 500, "prestige_max": -1, "shop_discount": 10000}
  ])");
  // Item 1 occurs twice with different shop types, which separates the look-ups that keep one row
  // per id from the lists that keep both.
  WriteTable("store", R"([
    {"item_id": 1, "main_type": 2, "shop_type": 21, "cost": [1, 1, 100], "type_name": "a"},
    {"item_id": 2, "main_type": 1, "shop_type": 2, "cost": [1, 1, 100], "type_name": "b"},
    {"item_id": 1, "main_type": 2, "shop_type": 22, "cost": [1, 1, 100], "type_name": "c"}
  ])");
  ConfigManager::Load<Config::CampData>(false);
  ConfigManager::Load<StoreShopData>(false);
  auto camp = StoreShopData::GetStoreData(1);
  EXPECT_EQ(StoreShopData::GetPrice(*camp), 100);  // no camp data
  me_.prestige = 50;
  // Prestige 50 lies in rank 1, so 100 × 8000 / 10000 gives 80. Item 2 keeps its price of 100 at
  // the same prestige, because its main type is 1 and not 2.
  EXPECT_EQ(StoreShopData::GetPrice(*camp), 80);
  EXPECT_EQ(StoreShopData::GetPrice(*StoreShopData::GetStoreData(2)), 100);
  me_.prestige = -5;  // no rank holds it
  EXPECT_EQ(StoreShopData::GetPrice(*camp), 100);

  // Both rows of item 1 stay in the main-type list; the id lookup has the later.
  EXPECT_EQ(StoreShopData::StoreShopDataConfigsDicByMainType.Find(2)->size(), 2u);
  EXPECT_EQ(camp->shop_type, 22);
  // The row that lost its place in the id look-up is still found by its pair of main type and shop
  // type.
  EXPECT_EQ(StoreShopData::GetStoreNameByMainTypeAndShopType(2, 21), "a");
  EXPECT_EQ(StoreShopData::GetShopNameByType(21), "");

  using Config::CampData;
  EXPECT_EQ(CampData::GetCampDataByPrestigue(100)->prestige_lvl, 2);
  EXPECT_EQ(CampData::GetCampDataByPrestigue(10000)->prestige_lvl, 3);
  EXPECT_EQ(CampData::GetMaxPrestigue(50), 99);
  // The shown number drops the trailing zeros: 9000 becomes 9, while 9500 becomes 95 and 8800
  // becomes 88. A value of 10000 or more is no discount and gives 0.
  const std::pair<int32_t, int32_t> discounts[] = {{10000, 0}, {9000, 9}, {9500, 95}, {8800, 88}, {10050, 0}};
  for (auto [d, shown] : discounts) {
    auto rank = std::make_shared<CampData>();
    rank->shop_discount = d;
    EXPECT_EQ(CampData::GetCampDiscount(rank), shown) << d;
  }
  // Without a rank the factor is 1, which leaves a price unchanged.
  EXPECT_EQ(CampData::GetCampDiscountInFloat(nullptr), 1.0f);
}

TEST_F(EconomyTablesTest, RibbonsBordersAndLimitTexts) {
  using Config::StoreShopData;
  LocalizationData::LangData["-400361"] = "每周";
  // The colour changes between 5 and 6. Both 10, the full price, and 0 have no ribbon.
  const std::pair<int32_t, const char*> ribbons[] = {{5, "Red_Banderole"}, {6, "Green_ribbon"}, {10, ""}, {0, ""}};
  for (auto [d, name] : ribbons) EXPECT_EQ(StoreShopData::GetDiscountImage(d), name) << d;
  EXPECT_EQ(StoreShopData::GetQualityBorderNameInAssetBundle(7), "p_7");
  EXPECT_EQ(StoreShopData::GetQualityBorderNameInAssetBundle(8), "");
  EXPECT_EQ(StoreShopData::GetLimitType(2), "每周");
  EXPECT_EQ(StoreShopData::GetLimitType(5), "");
}

TEST_F(EconomyTablesTest, TradingHouseCategoriesGoByRuns) {
  using Config::ExchangeData;
  struct Case {
    const char* rows;
    Ids category1, category2;
    int32_t typeCount;
    bool item11Listed;
  };
  // The rows of a type count as one run while they follow each other, and a later run replaces an
  // earlier one. In the second case type 1 comes back at index 3, so index 1 drops out of the
  // category and item 11 with it. The third case has a single type and still reports a count of 2;
  // its item 11 sits under type 2 and is not listed.
  const Case cases[] = {
      {R"([{"index": 1, "type": 2, "subtype": 201, "item_list": [21]}, {"index": 2, "type": 2, "subtype": 202},
           {"index": 3, "type": 1, "subtype": 101, "item_list": [11]}, {"index": 4, "type": 1, "subtype": 102}])",
       {3, 4}, {1, 2}, 2, true},
      {R"([{"index": 1, "type": 1, "subtype": 101, "item_list": [11]}, {"index": 2, "type": 2, "subtype": 201},
           {"index": 3, "type": 1, "subtype": 102, "item_list": [12]}])",
       {3}, {2}, 2, false},
      {R"([{"index": 1, "type": 2, "subtype": 201, "item_list": [11]}])", {}, {1}, 2, false},
  };
  for (const auto& c : cases) {
    WriteTable("trade_center", c.rows);
    // Each load has to start the categories afresh: the third case expects an empty category 1
    // right after the second one filled it.
    ConfigManager::Load<ExchangeData>(false);
    EXPECT_EQ(IdsOf(ExchangeData::GetDataForType(1), &ExchangeData::index), c.category1) << c.rows;
    EXPECT_EQ(IdsOf(ExchangeData::GetDataForType(2), &ExchangeData::index), c.category2) << c.rows;
    EXPECT_EQ(ExchangeData::GetTypeCount(), c.typeCount) << c.rows;
    EXPECT_EQ(ExchangeData::ContainItemId(11), c.item11Listed) << c.rows;
  }
  // The look-up by item does not depend on the category, so it finds the type 2 row that
  // ContainItemId passes over.
  EXPECT_EQ(ExchangeData::GetExchangeDataByItemID(11)->index, 1);
  WriteTable("trade_center_constant", "[]");
  ConfigManager::Load<Config::ExchangeConstantData>(false);
  EXPECT_EQ(Config::ExchangeConstantData::GetExchangeConstantData(), nullptr);
}

TEST_F(EconomyTablesTest, RechargeOffersOfTheChannelCurrency) {
  using Config::GameRecharge;
  WriteTable("game_recharge", R"([
    {"recharge_id": 1, "recharge_type": 1, "currency_type": 1},
    {"recharge_id": 2, "recharge_type": 1, "currency_type": 2},
    {"recharge_id": 3, "recharge_type": 3, "currency_type": 2}
  ])");
  // The currency is asked for while the table loads, so the hook has to be set before Load, and a
  // changed currency takes effect only with another load.
  Config::TableHooks::channelCurrency = [] { return 2; };
  ConfigManager::Load<GameRecharge>(false);
  // Only row 2 has both type 1 and currency 2. Row 1 is left out of the offers but can still be
  // found by its id.
  EXPECT_EQ(IdsOf(*GameRecharge::GetGameRechargeList(1), &GameRecharge::recharge_id), (Ids{2}));
  EXPECT_EQ(GameRecharge::GetItem(1)->recharge_id, 1);
  // A type without offers gives a null list and not an empty one, so callers have to check before
  // they dereference.
  EXPECT_EQ(GameRecharge::GetGameRechargeList(2), nullptr);
  // No row has currency 0. The empty list also shows that a reload drops the offers of the load
  // before.
  Config::TableHooks::channelCurrency = [] { return 0; };
  ConfigManager::Load<GameRecharge>(false);
  EXPECT_TRUE(GameRecharge::GameRechargeList.empty());

  LocalizationData::LangData["-400318"] = "元";
  EXPECT_EQ(GameRecharge::GetRechargeConsumeTypeName(0, 2), "$");
  EXPECT_EQ(GameRecharge::GetRechargeConsumeTypeName(0, 1), "元");
  EXPECT_EQ(GameRecharge::GetRechargeConsumeTypeName(4, 1), "");
}

TEST_F(EconomyTablesTest, SmeltingTabsLuckyStagesAndWheels) {
  WriteTable("GoldSmelt", R"([{"group_id": 3, "desc": "a"}, {"group_id": 1, "desc": "a"}, {"group_id": 2, "desc": "b"}])");
  WriteTable("game_Lucky", R"([{"Lucky_id": 1, "Lucky_type": 1}, {"Lucky_id": 2, "Lucky_type": 2}, {"Lucky_id": 3, "Lucky_type": 1}])");
  WriteTable("Indiana", R"([{"indiana_id": 4, "label": 9, "reward_id": 70}])");
  WriteTable("Indiana_category", R"([{"id": 1, "cost": [[1, 2, 3]], "integral_prop": [[4, 5]]}])");
  WriteTable("game_gashapon_constant", R"([{"full_power": 1}, {"full_power": 2}])");
  ConfigManager::Load<Config::GoldSmelt>(false);
  ConfigManager::Load<Config::GameLucky>(false);
  ConfigManager::Load<Config::Indiana>(false);
  ConfigManager::Load<Config::IndianaCategory>(false);
  ConfigManager::Load<Config::GashaponConstant>(false);
  // Called for its effect and not for a result: it fills the grouping by text that the next line
  // reads. Within a group the rows are ordered by group_id, so 3 and 1 come out as 1 and 3.
  Config::GoldSmelt::GetGoldSmeltType();
  EXPECT_EQ(IdsOf(*Config::GoldSmelt::GetGoldSmeltTypeByString.Find("a"), &Config::GoldSmelt::group_id), (Ids{1, 3}));
  // Counts the rows of Lucky_type 1, which are ids 1 and 3.
  EXPECT_EQ(Config::GameLucky::GetFreeZhaocaiCount(), 2);
  EXPECT_EQ(Config::Indiana::GetLabelByRrewardId(70), 9);
  EXPECT_EQ(Config::Indiana::GetLabelByRrewardId(71), -1);
  EXPECT_EQ(Config::Indiana::GetIndianaIdByKey(4), 4);
  // The argument is the row id, and the answers come from the first cost entry, [1, 2, 3]: the
  // second value is the item id and the third the number of times. A missing row gives -1.
  EXPECT_EQ(Config::IndianaCategory::GetIdByDolphinType(1), 2);
  EXPECT_EQ(Config::IndianaCategory::GetTimesByDolphinType(1), 3);
  EXPECT_EQ(Config::IndianaCategory::GetIdByDolphinType(2), -1);
  // The table keeps a single row, and of several the last one stays.
  EXPECT_EQ(Config::GashaponConstant::gashaponConstant->full_power, 2);
}

TEST_F(EconomyTablesTest, LotteryRewardsFillInArrivalOrderAndStopAtABadKey) {
  using Config::IndianaRewardConfig;
  // The rewards come as a message body and not from a table file. Each record is filed under its
  // object key, which is why the second one is found without a reward_id.
  IndianaRewardConfig::OnRewardConfig(R"({"7": {"reward_id": 7, "props_id": [[1, 500, 2]]},
                                          "3": {"props_id": [[1, 501, 4], [1, 9, 9]]}})");
  EXPECT_EQ(IndianaRewardConfig::Keys(), (Ids{7, 3}));
  // Only the first props_id entry counts. For reward 3 that is [1, 501, 4], with the item id
  // second and the number third; [1, 9, 9] is ignored.
  EXPECT_EQ(IndianaRewardConfig::GetPropIdByRrewardId(3), 501);
  EXPECT_EQ(IndianaRewardConfig::GetItemNumberByRrewardId(7), 2);
  EXPECT_EQ(IndianaRewardConfig::GetPropIdByRrewardId(8), -1);

  struct Case {
    const char* text;
    Ids kept;
    bool logged;
  };
  // A short entry passes at load without a log line. A bad key ends the reading but keeps the
  // records before it, so "4" after "x" is lost. "01" reads as 1 and is a repeat, a negative key
  // is accepted, and 99999999999 does not fit 32 bits.
  const Case cases[] = {
      {R"({"1": {"props_id": [[1, 2, 3]]}, "2": {"props_id": [[1, 2]]}})", {1, 2}, false},
      {R"({"1": {}, "2": {}, "x": {}, "4": {}})", {1, 2}, true},
      {R"({"1": {}, "01": {}, "3": {}})", {1}, true},
      {R"({"5": {}, "5": {}})", {5}, true},
      {R"({"-2": {}, "99999999999": {}})", {-2}, true},
  };
  for (const auto& c : cases) {
    // Cleared for each case, so that a line from the previous body does not count for this one.
    log_->Clear();
    IndianaRewardConfig::OnRewardConfig(c.text);
    EXPECT_EQ(IndianaRewardConfig::Keys(), c.kept) << c.text;
    EXPECT_EQ(!log_->Lines().empty(), c.logged) << c.text;
  }
  // A first entry of fewer than three values is refused with a log line and answers -1.
  IndianaRewardConfig::OnRewardConfig(R"({"2": {"props_id": [[1, 2]]}, "3": {"props_id": []}})");
  // Cleared after the load, so the counts below are those of the look-ups alone: each refused
  // entry adds one line. The empty props_id list of reward 3 is refused in the same way as the
  // short one.
  log_->Clear();
  EXPECT_EQ(IndianaRewardConfig::GetPropIdByRrewardId(2), -1);
  EXPECT_EQ(log_->Lines().size(), 1u);
  EXPECT_EQ(IndianaRewardConfig::GetItemNumberByRrewardId(3), -1);
  EXPECT_EQ(log_->Lines().size(), 2u);
  log_->Clear();
  EXPECT_EQ(IndianaRewardConfig::GetPropIdByRrewardId(9), -1);  // an unknown id is no fault
  EXPECT_TRUE(log_->Lines().empty());

  // A body that is not an object of reward records leaves the table as it was.
  for (const char* bad : {"[1, 2]", "not json", R"({"1": 5})", R"({"1": {"props_id": "x"}})", ""}) {
    log_->Clear();
    IndianaRewardConfig::OnRewardConfig(bad);
    // Keys 2 and 3 are from the last good body. This differs from a bad key, where the records
    // read so far do replace the table.
    EXPECT_EQ(IndianaRewardConfig::Keys(), (Ids{2, 3})) << bad;
    EXPECT_FALSE(log_->Lines().empty()) << bad;
  }
}

TEST_F(EconomyTablesTest, ActivitiesOpenOnTheirWeekdaysStrictlyInsideTheirWindows) {
  // The named zone may be unavailable on a machine, so a fixed offset stands in. Both are eight
  // hours ahead of UTC without daylight saving in 2027, so the cases mean the same under either.
  ASSERT_TRUE(engine::TimeZoneSetting::Set("Asia/Shanghai") || engine::TimeZoneSetting::Set("+08:00"));
  Config::ActivityOverview weekend;
  // Weekdays count from Sunday as 0, so this row covers Sunday and Saturday. A time entry holds
  // the start hour and minute, then the end hour and minute.
  weekend.week = {0, 6};
  weekend.time = {{20, 0, 22, 0}};
  // No weekdays are given, so the day does not restrict the row. Its two windows leave a gap, and
  // 10:00 falls into it.
  Config::ActivityOverview daily;
  daily.time = {{8, 0, 9, 0}, {12, 0, 14, 0}};
  // Weekday 1 is Monday, yet the case on a Sunday at 3:00 expects it open: without time windows
  // the weekday does not close a row.
  Config::ActivityOverview allDay;
  allDay.week = {1};
  struct Case {
    const Config::ActivityOverview* row;
    engine::LocalParts at;  // 2027-01-02 is a Saturday, 2027-01-03 a Sunday
    bool open;
  };
  // Both ends of a window are closed to the second: 20:00:00 and 22:00:00 are outside, and
  // 20:00:01 is inside. The Friday case fails on its weekday although its hour would fit.
  const Case cases[] = {
      {&weekend, {2027, 1, 2, 21, 15, 0}, true},   {&weekend, {2027, 1, 2, 20, 0, 0}, false},
      {&weekend, {2027, 1, 2, 22, 0, 0}, false},   {&weekend, {2027, 1, 1, 21, 15, 0}, false},
      {&weekend, {2027, 1, 3, 20, 0, 1}, true},    {&daily, {2027, 1, 5, 13, 0, 0}, true},
      {&daily, {2027, 1, 5, 10, 0, 0}, false},     {&allDay, {2027, 1, 3, 3, 0, 0}, true},
  };
  for (const auto& c : cases) {
    SetServerLocalTime(c.at);
    EXPECT_EQ(Config::ActivityOverview::IsCanDo(*c.row), c.open) << c.at.day << " " << c.at.hour << ":" << c.at.minute;
  }
  // State 5 counts as complete. State 3 does not, and neither does a task without a state.
  EXPECT_TRUE(Config::ActivityOverview::IsComplete(900));
  EXPECT_FALSE(Config::ActivityOverview::IsComplete(901));
  EXPECT_FALSE(Config::ActivityOverview::IsComplete(902));
  EXPECT_EQ(Config::ActivityOverview::GetWeek(7), "");
}

TEST_F(EconomyTablesTest, AdvertsOpenInsideTheirDaysAfterTheServerOpened) {
  using Config::AdbouncedData;
  const int64_t opened = 1'800'000'000;
  Config::TableHooks::openServerTime = [opened] { return opened; };
  AdbouncedData opening;
  opening.ad_win_type = AdbouncedData::OpenSever;
  // Days count from 1 at the moment the server opened, and the last day is not included. {1, 3}
  // therefore runs from the opening to 2 × 86400 seconds after it, with both ends left out.
  opening.open_time = {1, 3};
  // Has the same open_time under the other window type, where the numbers are not counted from the
  // opening. It is closed one second after it, while the advert of that type without an open_time
  // is open.
  AdbouncedData normal = opening;
  normal.ad_win_type = AdbouncedData::Normal;
  AdbouncedData always;
  always.ad_win_type = AdbouncedData::Normal;
  const std::tuple<const AdbouncedData*, double, bool> cases[] = {
      {&opening, opened + 0.0, false}, {&opening, opened + 1.0, true}, {&opening, opened + 2 * 86400.0 - 1, true},
      {&opening, opened + 2 * 86400.0, false}, {&normal, opened + 1.0, false}, {&always, opened + 1.0, true},
  };
  for (auto [row, now, open] : cases) {
    // The source is asked during IsCanOpen, so it has to be replaced before each check.
    Qz::Tools::SetServerTimeSource([now] { return now; });
    EXPECT_EQ(AdbouncedData::IsCanOpen(*row), open) << now - opened;
  }
}

TEST_F(EconomyTablesTest, CampRankBandsStrongholdsAndConversionOrder) {
  WriteTable("campBattleRankReward", R"([{"id": 1, "rankInterval": [4, 10]}, {"id": 2, "rankInterval": [5, 0]}])");
  WriteTable("campBattleStrongHold", R"([
    {"id": 1, "campId": 1, "priority": 1, "npcId": 11}, {"id": 2, "campId": 1, "priority": 2},
    {"id": 3, "campId": 1, "priority": 2}, {"id": 4, "campId": 1, "priority": 3}, {"id": 5, "campId": 2, "priority": 3}
  ])");
  // Camp 1's rewards come in the order 30, 10, 20, and the look-up returns them ascending, without
  // the row of camp 2.
  WriteTable("Campexchange_value", R"([{"id": 1, "campid": 1, "reward": 30}, {"id": 2, "campid": 1, "reward": 10},
                                       {"id": 3, "campid": 2, "reward": 5}, {"id": 4, "campid": 1, "reward": 20}])");
  WriteTable("Camp_base", R"([{"Camp_id": 1, "namecolor": [10, 20, 30]}])");
  Config::CampBattleRankReward::CampBattleRankRewardConfig.clear();  // earlier tests' loads add to it
  ConfigManager::Load<Config::CampBattleRankReward>(false);
  ConfigManager::Load<Config::CampBattleRankReward>(false);  // a reload appends the bands again
  ConfigManager::Load<Config::CampBattleStrongHold>(false);
  ConfigManager::Load<Config::Campexchange_value>(false);
  ConfigManager::Load<Config::CampBaseData>(false);
  using Config::CampBattleRankReward;
  using Config::CampBattleStrongHold;
  EXPECT_EQ(IdsOf(CampBattleRankReward::GetCampBattleRankRewardData(), &CampBattleRankReward::id), (Ids{1, 2, 1, 2}));
  // The rank passed in is one below the numbers of the band: 3 is matched as 4 and lies in 4 to
  // 10, while 10 is matched as 11 and finds nothing. An upper end of 0 does not mean an open band.
  // The pointers are compared, so of the repeated rows the first one has to answer.
  EXPECT_EQ(CampBattleRankReward::GetCampBattleRankRewardByRank(3), CampBattleRankReward::GetCampBattleRankRewardData()[0]);
  EXPECT_EQ(CampBattleRankReward::GetCampBattleRankRewardByRank(10), nullptr);
  // Priority sorts a camp's strongholds into roles: 1 and 2 are monsters, 2 alone is also the
  // cream, and 3 is the boss. Row 5 has priority 3 too but belongs to camp 2.
  EXPECT_EQ(IdsOf(CampBattleStrongHold::GetCampMonsters(1), &CampBattleStrongHold::id), (Ids{1, 2, 3}));
  EXPECT_EQ(IdsOf(CampBattleStrongHold::GetCampCream(1), &CampBattleStrongHold::id), (Ids{2, 3}));
  EXPECT_EQ(CampBattleStrongHold::GetCampBoss(1)->id, 4);
  EXPECT_EQ(CampBattleStrongHold::GetBattleStrongByNpcId(11)->id, 1);
  EXPECT_EQ(IdsOf(Config::Campexchange_value::GetExchangedataById(1), &Config::Campexchange_value::reward),
            (Ids{10, 20, 30}));
  // The three values of the row are the colour's bytes, with alpha added as 255. An unknown camp
  // gets opaque white.
  EXPECT_EQ(Config::CampBaseData::GetCampColor(1), (engine::Color32{10, 20, 30, 255}));
  EXPECT_EQ(Config::CampBaseData::GetCampColor(9), (engine::Color32{255, 255, 255, 255}));
}

TEST_F(EconomyTablesTest, TeamTargetsFoldRepeatedGroups) {
  using Config::TeamData;
  WriteTable("Team_goal", R"([
    {"CloneID": 1, "group_id": 10, "class_id": 1, "type_id": 0},
    {"CloneID": 2, "group_id": 10, "class_id": 1, "type_id": 1},
    {"CloneID": 3, "group_id": 11, "class_id": 1, "type_id": 1},
    {"CloneID": 4, "group_id": 12, "class_id": 3, "type_id": 2},
    {"CloneID": 5, "group_id": 12, "class_id": 3, "type_id": 2}
  ])");
  ConfigManager::Load<TeamData>(false);
  ConfigManager::Load<TeamData>(false);  // a reload regroups instead of doubling
  // Group 10 is folded to its first row, while both rows of group 12 stay although they share a
  // group; they have class_id 3 and type_id 2.
  EXPECT_EQ(IdsOf(TeamData::GetTeamDataBy_DeRepeat(), &TeamData::CloneID), (Ids{1, 3, 4, 5}));
  // Despite the method's name the argument is matched with class_id: 1 gives clones 1 and 3,
  // although clone 2 has type_id 1. The result is the folded list, so clone 2 is missing from it.
  EXPECT_EQ(IdsOf(TeamData::GetTeamDataByTypeId(1), &TeamData::CloneID), (Ids{1, 3}));
  EXPECT_EQ(IdsOf(TeamData::GetTeamDataByTypeId(3), &TeamData::CloneID), (Ids{4, 5}));
  // The grouped lists keep the repeats that the folded list drops, so group 10 still holds clones
  // 1 and 2.
  ASSERT_EQ(TeamData::TeamDatasList.size(), 3u);
  EXPECT_EQ(IdsOf(TeamData::TeamDatasList[0], &TeamData::CloneID), (Ids{1, 2}));
  // Clone 1 is the only row here with type_id 0.
  EXPECT_EQ(TeamData::FreeTarget->CloneID, 1);
  LocalizationData::LangData["-1000293"] = "自定义";
  EXPECT_EQ(TeamData::GetTitleByType(7), "自定义");
}

TEST_F(EconomyTablesTest, FortsSynthesesAndTreasureMaps) {
  WriteTable("family_battle", R"([{"Id": 1, "CityId": 3}, {"Id": 1, "RebornPos": [1, 2, 3], "ShopItems": [9]}])");
  WriteTable("PyratsSynthesis", R"([{"Id": 1, "cost_items": [[700, 1], [700, 2], [701, 1]]}, {"Id": 2, "cost_items": [[701, 1]]}])");
  ConfigManager::Load<Config::FamilyBattle>(false);
  ConfigManager::Load<Config::PyratsSynthesis>(false);
  // The forts are grouped by Id and not by CityId: both rows are found under 1 although the first
  // has CityId 3. The reborn data is the second row, the one with a RebornPos.
  EXPECT_EQ(Config::FamilyBattle::GetCityForts(1)->size(), 2u);
  EXPECT_EQ(Config::FamilyBattle::RebornDataByCityDic.Get(1), Config::FamilyBattle::GetCityForts(1)->back());
  // A recipe is listed once for each cost entry that names the item. Recipe 1 needs item 700 in
  // two entries and so appears twice.
  EXPECT_EQ(IdsOf(Config::PyratsSynthesis::GetItemByItemID(700), &Config::PyratsSynthesis::Id), (Ids{1, 1}));
  EXPECT_EQ(IdsOf(Config::PyratsSynthesis::GetItemByItemID(701), &Config::PyratsSynthesis::Id), (Ids{1, 2}));
}

TEST_F(EconomyTablesTest, HonourBonusesOfTheRanksBelow) {
  using Config::TrainerLevel;
  // An add_prop entry ends with the attribute and its amount, and a rank's total sums the entries
  // of the ranks below it, not its own.
  WriteTable("Trainer_level", R"([
    {"id": 1, "add_prop": [[0, 2, 10]]},
    {"id": 2, "add_prop": [[0, 2, 5], [0, 6, 3]]},
    {"id": 3, "add_prop": [[0, 1, 100]]}
  ])");
  ConfigManager::Load<TrainerLevel>(false);
  // Two ranks' totals side by side: the second call leaves the first alone.
  const auto sums = TrainerLevel::GetAttributeAdd(3);
  const auto lowest = TrainerLevel::GetAttributeAdd(1);
  // Ranks 1 and 2 give attribute 2 a total of 10 + 5 = 15. The entry of attribute 6 is left out of
  // the totals, and rank 3's own entry does not count yet.
  EXPECT_EQ(sums.Keys(), (Ids{2}));
  EXPECT_EQ(*sums.Find(2), 15);
  EXPECT_TRUE(lowest.empty());
  // There is no row for rank 4, but the three ranks below it still add up. The keys stand in the
  // order in which they were met, so 2 comes before 1.
  EXPECT_EQ(TrainerLevel::GetAttributeAdd(4).Keys(), (Ids{2, 1}));

  using Config::ClothesMainData;
  // The leading value chooses between a plain number and a percentage. Here 50 is shown as it
  // stands, unlike the constants' property texts, where 5000 stands for 50%.
  EXPECT_EQ(ClothesMainData::GetFashionPropertyValue({0, 2, 50}), "50");
  EXPECT_EQ(ClothesMainData::GetFashionPropertyValue({1, 2, 50}), "50%");
  EXPECT_EQ(ClothesMainData::GetPropertyDes(16), "");
  EXPECT_EQ(Config::DecorateItem::GetAssetBundelName(2), "footprint");
  EXPECT_EQ(Config::DecorateItem::GetAssetBundelName(6), "");
}

}  // namespace
