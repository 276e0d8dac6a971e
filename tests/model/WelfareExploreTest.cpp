// The welfare and exploration models from real encoded records, on a
// pinned time zone, the stepped server clock and a stepped runtime for the
// two welfare watchers.
#include <gtest/gtest.h>

#include <limits>

#include "ModelTestSupport.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/LocalTime.h"
#include "model/Explore.h"
#include "model/Welfare.h"
#include "net/GlobalEvent.h"
#include "tables/ActivityTables.h"
#include "tables/MapObjectTables.h"
#include "tables/RechargeTables.h"
#include "tables/RewardTables.h"

namespace {

using Model::Welfare;
using Model::WelfaleRPP;
using Shown = Model::RPP::State;

// Monday 2 March 2026, 19:00:00 at +08:00.
constexpr double kMondayEvening = 1772449200;

// Pins the three things these results depend on: the time zone, the server time in `now_`, and the
// shared red point record. Tests move `now_` themselves to reach another hour or day.
class WelfareExploreTest : public modeltest::ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    // The hour and weekday checks read local time, so the same timestamp would mean another hour
    // in another zone. The assertion stops the setup if the zone can't be set.
    ASSERT_TRUE(engine::TimeZoneSetting::Set("+08:00"));
    now_ = kMondayEvening;
    // The red point record is one shared instance. It is reset here and again in `TearDown`, so
    // states set by one test don't show up in the next.
    WelfaleRPP::Instance() = WelfaleRPP();
  }
  void TearDown() override {
    WelfaleRPP::Instance() = WelfaleRPP();
    ModelTest::TearDown();
  }

  // Free fortune-cat stages at 1 and 2 minutes, online-time stages at 1
  // and 3 minutes.
  void LoadDrawTables() {
    // In these limit rows the second number is the minutes online: limit 1 is one minute, 2 is two
    // and 3 is three. The stage tables below refer to them by `limit_id`.
    WriteTable("game_limit", R"([{"limit_id": 1, "limit_condit": [[3, 1]]}, {"limit_id": 2, "limit_condit": [[3, 2]]},
                                 {"limit_id": 3, "limit_condit": [[3, 3]]}])");
    // Row 2 has another type and no limit, so it must not count as a free stage. That is why
    // `freecount` is 2 with three rows here.
    WriteTable("game_Lucky", R"([{"Lucky_id": 1, "Lucky_type": 1, "limit": 1}, {"Lucky_id": 2, "Lucky_type": 3},
                                 {"Lucky_id": 3, "Lucky_type": 1, "limit": 2}])");
    WriteTable("activity_reward", R"([{"activity_id": 61, "activity_type": 6, "limit": 1},
                                      {"activity_id": 62, "activity_type": 6, "limit": 3}])");
    Config::ConfigManager::Load<Config::GameLimitItem>(false);
    Config::ConfigManager::Load<Config::GameLucky>(false);
    Config::ConfigManager::Load<Config::ActivityReward>(false);
  }
};

// Walks the edges of the evening window. 10800 seconds are three hours, so 10799 is the last
// second offered and 10800 is already too late. The last case lies inside the window, but the gift
// is taken.
TEST_F(WelfareExploreTest, EveningGiftIsOfferedStrictlyBetween19And22) {
  Welfare welfare;
  int& evening = Count(GlobalEvent_Type::福利_夜间_可领);
  const struct {
    double at;
    bool taken, offered;
  } cases[] = {
      {kMondayEvening, false, false},         // 19:00:00
      {kMondayEvening + 1, false, true},      // 19:00:01
      {kMondayEvening + 10799, false, true},  // 21:59:59
      {kMondayEvening + 10800, false, false}, // 22:00:00
      {kMondayEvening + 1, true, false},
  };
  for (const auto& c : cases) {
    now_ = c.at;
    welfare.NightWelFareData = c.taken;
    EXPECT_EQ(welfare.IsNightRewardRPP(), c.offered) << static_cast<int64_t>(c.at);
    welfare.UpdateNightRP();
    EXPECT_EQ(WelfaleRPP::Instance().NightRewaRP, c.offered ? Shown::PS_Display : Shown::PS_Hide);
  }
  // One broadcast for each of the five cases, so `UpdateNightRP` raises the event for a hidden
  // gift as well as for a shown one.
  EXPECT_EQ(evening, 5);
  // The same evening is a Monday; a day later it is not.
  EXPECT_TRUE(welfare.IsMondayRewardRPP());
  now_ = kMondayEvening + 86400;
  EXPECT_FALSE(welfare.IsMondayRewardRPP());
}

TEST_F(WelfareExploreTest, FortuneCatWatcherShowsTheDrawOncePastTheStageAndThenEnds) {
  LoadDrawTables();
  // Time moves only when the test steps this runtime. It is declared before the model so that the
  // model is destroyed first, while the runtime its watchers run on still exists.
  engine::Runtime runtime{engine::ManualClock{}};
  // A static hook shared by all `Welfare` objects, tied here to the stepped clock. The cast drops
  // fractions, so anything from 10.0 up to just under 11 counts as 10 seconds.
  Welfare::allTimeSinceLogin = [] { return static_cast<int64_t>(engine::Time::realtimeSinceStartup()); };
  // On the heap so that the test can destroy the model further down while the runtime keeps
  // stepping.
  auto welfare = std::make_unique<Welfare>();
  ASSERT_EQ(welfare->freecount, 2);
  ASSERT_EQ(welfare->freeOnlinecount, 2);
  int& cat = Count(GlobalEvent_Type::福利_招财_可抽);
  Pb::WelFareData record;
  record.mutable_fortunecatdata()->set_freecount(2);  // no free draw used yet
  record.mutable_onlinedrawdata()->set_count(0);
  record.set_onlinetime(50);  // 50 s counted by the server before this login
  // Applying the record starts the watcher, but no pass has run yet, so nothing has been
  // broadcast.
  welfare->UpdateData(modeltest::Wire(record));
  EXPECT_TRUE(welfare->forTuneCatRP.IsRunning());
  EXPECT_EQ(cat, 0);

  // At 10 s since login (60 s online, exactly the first stage) nothing yet.
  while (engine::Time::realtimeSinceStartup() < 10.0) runtime.Step(0.1);
  // A stage must be passed, not just reached: the 50 recorded seconds plus 10 since login make 60,
  // exactly the first one-minute stage, and that yields no draw.
  EXPECT_EQ(welfare->GetForTuneCatTimes(60), 0);
  EXPECT_FALSE(Welfare::IsCanForTuneCat());
  EXPECT_EQ(cat, 0);
  // Past it: shown at the next pass, and the watcher ends one pass later.
  runtime.Step(1.0);
  EXPECT_TRUE(Welfare::IsCanForTuneCat());
  EXPECT_EQ(cat, 1);
  runtime.Step(0.1);
  // The ending pass broadcasts a second time. The count then stays at 2 over ten more frames,
  // which shows that the watcher has really stopped.
  EXPECT_EQ(cat, 2);
  EXPECT_FALSE(welfare->forTuneCatRP.IsRunning());
  runtime.StepFrames(10, 0.1);
  EXPECT_EQ(cat, 2);

  // All free draws used: no watcher, hidden at once.
  welfare->forTuneCatData.FreeCount = 0;
  // With no free draws left the update hides the point itself instead of leaving that to a
  // watcher, and it still broadcasts, taking the count to 3.
  welfare->UpdateForTuneCatRPP();
  EXPECT_FALSE(welfare->forTuneCatRP.IsRunning());
  EXPECT_FALSE(Welfare::IsCanForTuneCat());
  EXPECT_EQ(cat, 3);

  // The online-time watcher stops with its model: one stage drawn, the
  // next not reached, so it would keep watching.
  welfare->onlineDrawReward.Count = 1;
  welfare->UpdateOnlineRewardRPP();
  runtime.StepFrames(3, 0.1);
  EXPECT_TRUE(welfare->onlineRewardRP.IsRunning());
  int& online = Count(GlobalEvent_Type::福利_在线_可抽);
  // Destroying the model must end its watcher too, because a later pass would work on a freed
  // object. Fifty further frames without a broadcast show that it did.
  welfare.reset();
  runtime.StepFrames(50, 0.1);
  EXPECT_EQ(online, 0);
  // The hook is static and outlives this test, so it is cleared by hand.
  Welfare::allTimeSinceLogin = nullptr;
}

TEST_F(WelfareExploreTest, OnlineWatcherEndsWhenEveryStageIsDrawn) {
  LoadDrawTables();
  engine::Runtime runtime{engine::ManualClock{}};
  // 1000 seconds are past both stages, at 60 and 180 seconds, so online time can't be what holds a
  // draw back.
  Welfare::allTimeSinceLogin = [] { return int64_t{1000}; };
  Welfare welfare;
  int& online = Count(GlobalEvent_Type::福利_在线_可抽);
  Pb::WelFareData record;
  record.mutable_onlinedrawdata()->set_count(2);
  welfare.UpdateData(modeltest::Wire(record));
  // Two stages reached less two drawn leaves 0.
  EXPECT_EQ(welfare.GetOnlineRewardTimes(1000), 0);
  runtime.Step(0.1);  // the first pass: nothing to draw, all drawn
  EXPECT_TRUE(welfare.IsChoujiang);
  EXPECT_FALSE(Welfare::IsCanOnlineReward());
  runtime.Step(0.1);
  runtime.Step(0.1);
  EXPECT_FALSE(welfare.onlineRewardRP.IsRunning());
  // As with the fortune cat, two broadcasts in total, although the runtime was stepped three
  // times.
  EXPECT_EQ(online, 2);
  Welfare::allTimeSinceLogin = nullptr;
}

TEST_F(WelfareExploreTest, RewardRedPointsCompareTheLimitAndStopAtAMissingRow) {
  WriteTable("game_limit", R"([{"limit_id": 2, "limit_condit": [[9, 2]]}, {"limit_id": 3, "limit_condit": [[9, 3]]},
                               {"limit_id": 30, "limit_condit": [[4, 30]]}])");
  // The missing limit row belongs to the middle one of the three type 4 rewards, so the test can
  // see what happens before it and after it.
  WriteTable("activity_reward", R"([{"activity_id": 51, "activity_type": 5, "limit": 2},
                                    {"activity_id": 52, "activity_type": 5, "limit": 3},
                                    {"activity_id": 41, "activity_type": 4, "limit": 30},
                                    {"activity_id": 42, "activity_type": 4, "limit": 99},
                                    {"activity_id": 43, "activity_type": 4, "limit": 30}])");
  Config::ConfigManager::Load<Config::GameLimitItem>(false);
  Config::ConfigManager::Load<Config::ActivityReward>(false);
  // The 30 given here equals the limit of reward 41, so the grade check accepts a player who just
  // meets it.
  auto& me = MakeMe(1, 30);
  // 29999 meets a limit of 2 but not one of 3. The limit is thus counted in a larger unit than
  // `SuperPower`, which would easily pass a plain 3.
  me.SuperPower = 29999;
  Welfare welfare;
  int& power = Count(GlobalEvent_Type::福利_超能力_可领);
  int& grade = Count(GlobalEvent_Type::福利_升级_可领);
  welfare.UpdatePowerRP();
  EXPECT_TRUE(Welfare::IsPowerReward(51));
  EXPECT_FALSE(Welfare::IsPowerReward(52));
  EXPECT_EQ(power, 1);
  // Marks reward 51 as taken. Since 52 is still out of reach, no power reward is left to show.
  welfare.SuperAbilityData[51] = true;
  welfare.UpdatePowerRP();
  EXPECT_FALSE(Welfare::IsAnyPowerRPP());

  // Row 42 names no limit row: 41 is set, 43 keeps its old state, nothing
  // is broadcast.
  WelfaleRPP::Instance().UpgradeRewaRP[43] = Shown::PS_Hide;
  welfare.UpdateGradeRP();
  EXPECT_TRUE(Welfare::IsGradeReward(41));
  EXPECT_FALSE(Welfare::IsGradeReward(43));
  // The pass stops before writing anything for 42, so not even a default entry appears in the map.
  EXPECT_EQ(WelfaleRPP::Instance().UpgradeRewaRP.count(42), 0u);
  EXPECT_EQ(grade, 0);
}

TEST_F(WelfareExploreTest, SignInDayIdsAndMonthlyTotalsCountBackFilledDays) {
  // The calendar gives 2 March the id 301, which is the pinned day. The rewards on days 3 and 5
  // need that many signed days.
  WriteTable("activity_sign", R"([{"sign_id": 301, "sign_month": 3, "sign_day": 2},
                                  {"sign_id": 302, "sign_month": 3, "sign_day": 3, "total_reward": 9},
                                  {"sign_id": 305, "sign_month": 3, "sign_day": 5, "total_reward": 9}])");
  Config::ConfigManager::Load<Config::ActivitySign>(false);
  Welfare welfare;
  Pb::WelFareData record;
  (*record.mutable_signindata()->mutable_signindays())[300] = true;
  (*record.mutable_signindata()->mutable_retroactive())[299] = false;
  (*record.mutable_signindata()->mutable_retroactive())[298] = true;
  // Day 300 is signed, and 299 and 298 are back-filled. Both back-filled days count whatever their
  // flag says, which makes three: enough for reward 302 and too few for 305.
  welfare.UpdateData(modeltest::Wire(record));
  EXPECT_TRUE(Welfare::IsCanSign());  // today is 301, not signed
  EXPECT_TRUE(Welfare::IsSignRewardCanTake(302));  // three days with the back-filled ones
  EXPECT_FALSE(Welfare::IsSignRewardCanTake(305));
  (*record.mutable_signindata()->mutable_signindays())[301] = true;
  (*record.mutable_signindata()->mutable_totalsigninreward())[302] = true;
  // Today is now signed and reward 302 taken. Four days are still short of the five for 305, so
  // nothing is left to show.
  welfare.UpdateData(modeltest::Wire(record));
  EXPECT_FALSE(Welfare::AnySignRPP());
  // A day without a calendar row is day 0.
  now_ = kMondayEvening + 40 * 86400.0;
  EXPECT_EQ(Welfare::GetSingIDBySeverTime(Config::TableHooks::ServerDateTime()), 0);
}

// Adds the exploration tables on top of the welfare fixture, whose pinned clock decides whether a
// free chest open counts as today's.
class ExploreTest : public WelfareExploreTest {
 protected:
  void SetUp() override {
    WelfareExploreTest::SetUp();
    WriteTable("Postcard", R"([{"Postcard_id": 1}, {"Postcard_id": 2}, {"Postcard_id": 3}])");
    WriteTable("Postcard_reward", R"([{"Postcard_num": 5}, {"Postcard_num": 10}, {"Postcard_num": 20}])");
    WriteTable("Chest", R"([{"chest_id": 7}, {"chest_id": 8}])");
    Config::ConfigManager::Load<Config::PostCardData>(false);
    Config::ConfigManager::Load<Config::PostcardReward>(false);
    Config::ConfigManager::Load<Config::ChestItem>(false);
  }

  // Builds a probe with the given number of collected postcards and the listed stages taken. The
  // ids start at 100, outside the `Postcard` table, because the stage checks depend on the number
  // collected.
  static Pb::Probe Probe(int collected, std::initializer_list<int32_t> taken) {
    Pb::Probe probe;
    for (int i = 0; i < collected; ++i) probe.mutable_postcard()->add_unlocklist(100 + i);
    for (int32_t stage : taken) (*probe.mutable_postcard()->mutable_stage())[stage] = true;
    // Merely asking for the mutable chest marks it as present, so an empty chest record survives
    // the encoding.
    probe.mutable_chest();
    return modeltest::Wire(probe);
  }
};

TEST_F(ExploreTest, ExplorationStagesFiveTenAndTwenty) {
  WriteTable("Chest_reward", R"([{"Chest_num": 2}, {"Chest_num": 4}])");  // no chest opened: no chest reward
  Config::ConfigManager::Load<Config::ChestReward>(false);
  const struct {
    int collected;
    std::initializer_list<int32_t> taken;
    int32_t target;
    bool stageReward, lastReward;
  } cases[] = {
      {3, {}, 5, false, false},         {5, {}, 5, true, false},         {7, {5}, 10, false, false},
      {10, {5}, 10, true, false},       {10, {5, 10}, 20, false, false}, {20, {5, 10}, 20, true, true},
      {20, {5, 10, 20}, 20, false, false},
  };
  // The target is the lowest stage not yet taken. With 7 collected and stage 5 taken it is 10, so
  // there is no reward yet. After stage 20 is taken the target stays at 20, and the taken flag is
  // what withholds the reward.
  for (const auto& c : cases) {
    Model::Explore explore(Probe(c.collected, c.taken));
    const auto n = static_cast<int32_t>(c.collected);
    EXPECT_EQ(explore.GetTargetPostCount(n), c.target) << c.collected;
    EXPECT_EQ(explore.RPPCheckPostcard(), c.stageReward) << c.collected;
    EXPECT_EQ(explore.RPPCheckLastPostcardStage(), c.lastReward) << c.collected;
    // No chest was opened, so the overall flag can come from the postcards alone.
    EXPECT_EQ(explore.AnyRPShow(), c.stageReward);
  }
}

TEST_F(ExploreTest, PostcardAndChestFlagsFollowTheDailyAllowance) {
  int& postcards = Count(GlobalEvent_Type::红点_明信片_可采集);
  int& chests = Count(GlobalEvent_Type::红点_宝箱_可采集);
  Pb::Probe probe;
  probe.mutable_postcard()->add_unlocklist(2);
  probe.mutable_postcard()->set_everydayfreemaxcount(3);
  probe.mutable_postcard()->set_todayunlockcount(3);  // none left today
  auto* chest = probe.mutable_chest();
  // The one free open is used up today, so the bought open below is what keeps chest 7 available.
  // Chest 8 stays hidden because it is in the opened list.
  chest->set_everydayfreemaxcount(1);
  chest->set_freeopencount(1);
  chest->set_lastfreeopentime(static_cast<int64_t>(now_));  // today's opens count
  chest->set_buysurpluscount(1);
  (*chest->mutable_alreadyoplist())[8] = 2;
  Model::Explore explore(modeltest::Wire(probe));
  explore.UpdatePostcardRP();
  explore.UpdateChestRP();
  EXPECT_FALSE(explore.RPPCheckPostcardAny(1));
  EXPECT_FALSE(explore.RPPCheckPostcardAny(3));
  EXPECT_TRUE(explore.RPPCheckChestAny(7));  // a bought open is left
  EXPECT_FALSE(explore.RPPCheckChestAny(8));
  // Counts the chests opened, not the value stored with them: chest 8 has the value 2 but adds 1.
  EXPECT_EQ(explore.GetOpenedChestCount(), 1);
  // One broadcast after construction and one update, so building the model raises none by itself.
  EXPECT_EQ(postcards, 1);
  EXPECT_EQ(chests, 1);

  probe.mutable_postcard()->set_todayunlockcount(1);
  chest->set_buysurpluscount(0);
  // One of three postcards is used, so two are left and card 1 is offered. The chest has lost its
  // bought open while its free one is still used today, so chest 7 closes. The flags follow when
  // the two update calls below run.
  explore.Updata(modeltest::Wire(probe));
  explore.UpdatePostcardRP();
  explore.UpdateChestRP();
  EXPECT_TRUE(explore.RPPCheckPostcardAny(1));
  EXPECT_FALSE(explore.RPPCheckPostcardAny(2));  // collected
  EXPECT_FALSE(explore.RPPCheckChestAny(7));

  // Yesterday's free open does not count today.
  chest->set_lastfreeopentime(static_cast<int64_t>(now_) - 86400);
  // The stored time is now exactly one day back, so the model reads the free open count as 0
  // although the record still says 1.
  explore.Updata(modeltest::Wire(probe));
  EXPECT_EQ(explore.chestInfo->FreeOpenCount, 0);
  // No chest stage rows: the final chest stage is never takeable.
  EXPECT_FALSE(explore.RPPCheckLastChestStage());
}

// The free postcards left are the allowance less today's count, whatever
// numbers the server sends for either (the unlock answer's count is taken as
// it comes).
TEST_F(ExploreTest, PostcardFlagsCompareTheCountsAcrossTheirWholeRange) {
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  const struct {
    int32_t allowance, today;
    bool shown;
  } cases[] = {
      {3, 2, true},       {3, 3, false},    {3, kMin, true},     {kMax, -1, true},
      {kMax, kMin, true}, {kMin, 1, false}, {kMin, kMax, false}, {-1, kMax, false},
  };
  // Subtracting in 32 bits would give the wrong sign at the extremes: the largest allowance less
  // -1 wraps to a negative number, and the smallest less 1 wraps to a positive one. The expected
  // flag is simply whether the allowance is greater than today's count.
  for (const auto& c : cases) {
    Pb::Probe probe;
    probe.mutable_postcard()->set_everydayfreemaxcount(c.allowance);
    Model::Explore explore(modeltest::Wire(probe));
    // Today's count as the unlock answer sets it.
    explore.postcardInfo->TodayUnlockCount = c.today;
    explore.UpdatePostcardRP();
    EXPECT_EQ(explore.RPPCheckPostcardAny(1), c.shown) << c.allowance << " less " << c.today;
  }
}

}  // namespace
