// The recharge state: card days left, the daily limits lifting at 05:00:02
// local time, the day-change test and the fund rewards, with the time zone
// pinned and the server clock stepped.
#include <gtest/gtest.h>

#include "FeatureModelSupport.h"
#include "engine/platform/LocalTime.h"
#include "model/ReRecharge.h"
#include "model/Task.h"
#include "model/TaskManager.h"
#include "tables/TaskTables.h"

namespace {

using Kind = Config::GameRecharge::RechargeType;

// Each test gets its own recharge_, held apart from the player that MakeMe builds, so no card
// time, tag or purchase record carries over from one test to the next.
class ReRechargeTest : public featuretest::FeatureModelTest {
 protected:
  void SetUp() override {
    FeatureModelTest::SetUp();
    // Day borders depend on the zone, so it is pinned before any test time is computed. A failed
    // ASSERT in SetUp keeps the test body from running under another zone.
    ASSERT_TRUE(engine::TimeZoneSetting::Set("+08:00"));
  }
  void TearDown() override {
    // These lists are static and outlive the fixture; clearing them here also covers a test that
    // stops early.
    Config::Task::ConfigRechargeJJList.clear();
    Config::Task::ConfigRechargeJJSecendList.clear();
    FeatureModelTest::TearDown();
  }
  // Unix seconds of a local time (+08:00), in 2026 unless told.
  static int64_t At(int32_t month, int32_t day, int32_t hour, int32_t minute = 0, int32_t second = 0,
                    int32_t year = 2026) {
    engine::LocalParts parts;
    parts.year = year;
    parts.month = month;
    parts.day = day;
    parts.hour = hour;
    parts.minute = minute;
    parts.second = second;
    // The parts are read in the zone set at the time of the call, so the same arguments give
    // another instant once a test switches zones.
    return engine::LocalTime::FromLocal(parts);
  }
  // The fraction tells truncating from rounding: 05:00:01.75 must still count as 05:00:01, while
  // rounding would lift a limit one second early.
  void SetNow(int64_t t) { now_ = static_cast<double>(t) + 0.75; }  // the model reads whole seconds

  Model::ReRecharge recharge_;
};

TEST_F(ReRechargeTest, CardsCountWholeDaysRoundedUp) {
  // Truncated like the model's own clock, so that c.left is the exact number of seconds remaining.
  const auto now = static_cast<int64_t>(now_);
  struct Case {
    int64_t left;
    int64_t days;
  };
  // A started day counts in full: 86401 seconds left are 2 days and 1 second is 1 day, while an
  // end that is reached or past gives 0, never a negative count.
  for (const Case c : {Case{86400, 1}, Case{86401, 2}, Case{1, 1}, Case{0, 0}, Case{-5, 0}, Case{3 * 86400, 3}}) {
    SCOPED_TRACE(c.left);
    recharge_.SetMonthCardEndTime(now + c.left);
    recharge_.SetWeeklyCardEndTime(now + c.left);
    EXPECT_EQ(recharge_.GetRechargeCardEndDays(Kind::月卡), c.days);
    EXPECT_EQ(recharge_.GetRechargeCardEndDays(Kind::周卡), c.days);
    EXPECT_EQ(recharge_.GetRechargeCardEndDays(Kind::礼包), 0);
    // The month card's daily flag has not been set yet, so here the claim depends on the days left
    // alone.
    EXPECT_EQ(recharge_.RPPCheckMonthCardGetState(), c.days > 0);
  }
  // Taken today, or no day left: not claimable.
  recharge_.SetWeeklyCardEndTime(now + 86400);
  // A full day is left, so the flag alone blocks the claim. The month card below is the reverse:
  // its flag is clear, but an end equal to now leaves 0 days.
  recharge_.SetIsHadReceiveWeekCardDayReward(true);
  EXPECT_FALSE(recharge_.RPPCheckWeeklyCardGetState());
  recharge_.SetMonthCardEndTime(now);
  recharge_.SetIsHadReceiveMonthCardDayReward(false);
  EXPECT_FALSE(recharge_.RPPCheckMonthCardGetState());
}

TEST_F(ReRechargeTest, DailyLimitsLiftAtFiveOhTwoTheNextDay) {
  struct Case {
    const char* name;
    int64_t bought, now;
    bool lifted;
  };
  // Within a month the purchase's calendar day decides, not the last 05:00:02 passed: bought at
  // 03:00 on the 10th, the limit still holds at 23:00 that day and lifts at 05:00:02 on the 11th.
  // Two days on, the hour no longer matters, so 01:00 is enough.
  const Case cases[] = {
      {"same evening", At(3, 10, 22), At(3, 10, 23, 59, 59), false},
      {"next night", At(3, 10, 22), At(3, 11, 3), false},
      {"05:00:01", At(3, 10, 22), At(3, 11, 5, 0, 1), false},
      {"05:00:02", At(3, 10, 22), At(3, 11, 5, 0, 2), true},
      {"05:01:00", At(3, 10, 22), At(3, 11, 5, 1, 0), true},
      {"later that day", At(3, 10, 22), At(3, 11, 14), true},
      {"two days on", At(3, 10, 22), At(3, 12, 1), true},
      {"early purchase, same day", At(3, 10, 3), At(3, 10, 23), false},
      {"early purchase, next 05:00:01", At(3, 10, 3), At(3, 11, 5, 0, 1), false},
      {"yesterday 04:59, now 05:00:01", At(3, 10, 4, 59), At(3, 11, 5, 0, 1), false},
      {"yesterday 04:59, now 05:00:02", At(3, 10, 4, 59), At(3, 11, 5, 0, 2), true},
      // A later month or a later year lifts the limit at once.
      {"the 31st, tested on the 1st at 00:30", At(3, 31, 23), At(4, 1, 0, 30), true},
      {"the 31st, tested on the 1st at 05:00:02", At(3, 31, 23), At(4, 1, 5, 0, 2), true},
      {"Dec 31, tested on Jan 1 at 00:30", At(12, 31, 23, 0, 0, 2025), At(1, 1, 0, 30), true},
      {"Dec 31, tested on Jan 1 at 05:00:02", At(12, 31, 23, 0, 0, 2025), At(1, 1, 5, 0, 2), true},
      {"Dec 30, tested on Jan 1", At(12, 30, 23, 0, 0, 2025), At(1, 1, 0, 30), true},
      {"never bought", 0, At(3, 10, 22), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetNow(c.now);
    // The same purchase time goes in three ways, as an argument, as the stored receive time and as
    // the tag of id 900, and all three must give the same answer.
    EXPECT_EQ(recharge_.GetRechargeXGTimeResult(c.bought), c.lifted);
    recharge_.SetReceiveTime(c.bought);
    EXPECT_EQ(recharge_.IsReceiveXGReward(), c.lifted);
    Pb::CampLimitBuy tag;
    tag.set_boughttime(c.bought);
    tag.set_times(3);
    // Every pass writes the same id, so a new tag has to replace the previous one.
    recharge_.SetLimitDailyBuyTag(900, featuretest::Wire(tag));
    EXPECT_EQ(recharge_.GetRechargeXGResult(900), c.lifted);
  }
  EXPECT_EQ(recharge_.LimitDailyBuyTagDic.at(900).BuyCount(), 3);
  EXPECT_TRUE(recharge_.GetRechargeXGResult(901));  // no entry

  // The same instant in another zone is another local day.
  const int64_t bought = At(3, 10, 22), lift = At(3, 11, 5, 0, 2);
  // Both instants were computed under +08:00 before this switch. In UTC the purchase falls at
  // 14:00 on the 10th, the same day as the tested time, so the limit holds.
  ASSERT_TRUE(engine::TimeZoneSetting::Set("UTC"));
  SetNow(lift);
  EXPECT_FALSE(recharge_.GetRechargeXGTimeResult(bought));  // 21:00:02 of the 10th in UTC
}

TEST_F(ReRechargeTest, TheLoginFillAndTheDayChange) {
  SetNow(At(5, 20, 23, 59, 58));
  Pb::User user;
  auto* rr = user.mutable_rechargedata();
  rr->set_hadrechargeintotalgame(true);
  rr->set_endtimem(777);
  rr->set_isreceive(555);
  rr->set_hadboughtgift(true);
  (*rr->mutable_limitdailybuytag())[12].set_boughttime(44);
  (*user.mutable_rechargesrecord())[3] = true;
  (*user.mutable_rechargesrecord())[4] = false;
  // Both pointers passed to FromPB point into this message, so it is a named local that outlives
  // the call.
  const Pb::User wire = featuretest::Wire(user);
  recharge_.FromPB(&wire.rechargedata(), &wire.rechargesrecord());
  EXPECT_TRUE(recharge_.IsHadRechargeInTotalGame());
  EXPECT_TRUE(recharge_.IsHadBoughtGift());
  EXPECT_EQ(recharge_.MonthCardEndTime(), 777);
  EXPECT_EQ(recharge_.ReceiveTime(), 555);
  EXPECT_EQ(recharge_.LimitDailyBuyTagDic.at(12).IsBoughtTime(), 44);
  EXPECT_TRUE(recharge_.GetRechargesRecordItem(3));
  EXPECT_FALSE(recharge_.GetRechargesRecordItem(4));
  // An id without an entry reads the same as one stored as false.
  EXPECT_FALSE(recharge_.GetRechargesRecordItem(5));
  // FromPB saved the current day, the 20th, and the clock has not moved since.
  EXPECT_FALSE(recharge_.IsExceedBeforeSaveDay());

  // Past local midnight the day has changed.
  SetNow(At(5, 21, 0, 0, 1));
  EXPECT_TRUE(recharge_.IsExceedBeforeSaveDay());
  // Takes the current day as the saved one, so the same clock reading no longer counts as a
  // change.
  recharge_.SetExceedBeforeSaveDay();
  EXPECT_FALSE(recharge_.IsExceedBeforeSaveDay());
  // Year, month and day compare each on its own: a later day of an earlier
  // month counts as a new day.
  SetNow(At(4, 25, 12));
  EXPECT_TRUE(recharge_.IsExceedBeforeSaveDay());
  SetNow(At(5, 21, 0, 0, 1));

  // No recharge record: the purchase records and date refresh, the rest stays.
  Pb::User bare;
  (*bare.mutable_rechargesrecord())[9] = true;
  recharge_.FromPB(nullptr, &bare.rechargesrecord());
  EXPECT_TRUE(recharge_.GetRechargesRecordItem(9));
  // The purchase records are replaced, not merged: entry 3 of the first fill is gone.
  EXPECT_FALSE(recharge_.GetRechargesRecordItem(3));
  EXPECT_EQ(recharge_.MonthCardEndTime(), 777);
  EXPECT_EQ(recharge_.LimitDailyBuyTagDic.size(), 1u);
}

TEST_F(ReRechargeTest, FundRewardsFollowTheirTasks) {
  auto& me = MakeMe();
  EXPECT_FALSE(recharge_.RPPCheckReChargeJJCanSubmit());  // both lists empty
  // Task 51 goes into the first list and 52 into the second, and the same row is entered in the
  // task table under its id.
  for (int32_t id : {51, 52}) {
    auto row = std::make_shared<Config::Task>();
    row->id = id;
    (id == 51 ? Config::Task::ConfigRechargeJJList : Config::Task::ConfigRechargeJJSecendList).push_back(row);
    Config::Task::TaskConfigs.Set(id, row);
  }
  Pb::TaskState state;
  state.set_taskid(52);
  state.set_state(3);
  // Only task 52 is ever given to the player. State 3 does not light the check; the update of the
  // same task to state 4 does.
  me.m_TaskManager->AddOrUpdateTask(featuretest::Wire(state), false);
  EXPECT_FALSE(recharge_.RPPCheckReChargeJJCanSubmit());
  state.set_state(4);
  me.m_TaskManager->AddOrUpdateTask(featuretest::Wire(state), false);
  EXPECT_TRUE(recharge_.RPPCheckReChargeJJCanSubmit());
  // The first argument picks the list, counted from 1, and the second the row in it, counted from
  // 0. Without arguments one ready task in either list is enough, and (2, 1) lies past the end of
  // a one-row list and gives false.
  EXPECT_TRUE(recharge_.RPPCheckReChargeJJCanSubmit(2, 0));
  EXPECT_FALSE(recharge_.RPPCheckReChargeJJCanSubmit(1, 0));  // task 51 not held
  EXPECT_FALSE(recharge_.RPPCheckReChargeJJCanSubmit(2, 1));
  // TearDown empties the two lists but not this static table, so the test clears it itself.
  Config::Task::TaskConfigs.Clear();
}

}  // namespace
