// [pvp][WinDuelCenter] The duel centre's reward tip, which nothing in the
// game starts: the seconds from the epoch taken as a local time, and the
// bubble with the days and hours left and the reward of the rank rows above
// the player, opened on the duel centre after 1.25 s.

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "PvpFixture.h"
#include "boot/main/Main.h"
#include "engine/system/DateTime.h"
#include "engine/platform/LocalTime.h"
#include "pvp/WinDuelCenter.h"
#include "qz/Tools.h"
#include "tables/ArenaTables.h"
#include "tables/RewardTables.h"
#include "ui/localization/Localization.h"
#include "ui/popups/RegisterPopupWindows.h"

namespace pvptest {
namespace {

class RewardTipTest : public PvpTest {
 protected:
  void SetUp() override {
    PvpTest::SetUp();
    RegisterPopupWindows();  // the bubble, as the app registers it
  }
  // Rank rows: above rank `rank` when their threshold is larger.
  static void RankRows(const std::vector<std::pair<int32_t, int32_t>>& thresholdAndReward) {
    Config::ArenaRankReward::ArenaRankRewardConfigsDic.Clear();
    int32_t id = 1;
    for (auto [threshold, reward] : thresholdAndReward) {
      auto row = std::make_shared<Config::ArenaRankReward>();
      row->rank_id = id;
      row->Arena_rank = Config::Array<int32_t>(std::vector<int32_t>{threshold});
      row->Arena_Reward = reward;
      Config::ArenaRankReward::ArenaRankRewardConfigsDic.Set(id++, row);
    }
  }
  static void Reward(int32_t id, std::vector<std::vector<int32_t>> entries) {
    auto row = std::make_shared<Config::Game_Reward>();
    row->reward_id = id;
    std::vector<Config::Array<int32_t>> list;
    for (auto& e : entries) list.emplace_back(e);
    row->props_id = Config::Array<Config::Array<int32_t>>(std::move(list));
    Config::Game_Reward::GameRewardConfigDic.Set(id, row);
  }
  // Sets the daily reward's day count so that `seconds` are left, and
  // returns them as the tip counts them.
  static int64_t LeaveAbout(int64_t days) {
    const engine::DateTime day = Qz::Tools::TimeFromUnixstamp(1569308787).Date();
    const int64_t start = WinDuelCenter::ConvertDateTimeToInt(day);
    const auto now = static_cast<int64_t>(Main::ServerTime());
    const int64_t count = (now - start) / 86400 + days;
    Config::ArenaConstant::GetArenaConstant()->DayReward_time = static_cast<int32_t>(count);
    return start + count * 86400 - now;
  }
  MainWin* Bubble() { return WindowManager::Instance()->GetWindow("WinBubbleComponent"); }
};

TEST_F(RewardTipTest, SecondsCountFromTheEpochAsALocalTimeTowardZero) {
  struct Case {
    const char* zone;
    engine::DateTime time;
    int64_t seconds;
  };
  ASSERT_TRUE(engine::TimeZoneSetting::Set("+08:00"));
  const engine::DateTime localEpoch = engine::DateTime::UnixEpoch().ToLocalTime();
  const std::vector<Case> cases = {
      {"+08:00", engine::DateTime(2027, 1, 1), 1798761600 - 8 * 3600},
      {"+08:00", engine::DateTime(localEpoch.Ticks() - 5'000'000), 0},
      {"+08:00", engine::DateTime(localEpoch.Ticks() - 15'000'000), -1},
      {"UTC", engine::DateTime(2027, 1, 1), 1798761600},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(engine::TimeZoneSetting::Set(c.zone));
    EXPECT_EQ(WinDuelCenter::ConvertDateTimeToInt(c.time), c.seconds) << c.zone;
  }
}

TEST_F(RewardTipTest, TheBubbleNamesTheTimeLeftAndTheRewardAboveTheRank) {
  Enter(true, 7);
  WinDuelCenter* center = OpenWindow<WinDuelCenter>("duelcenter_ui", "DuelCenter", "WinDuelCenter");
  ASSERT_NE(center, nullptr);
  RankRows({{5, 502}, {10, 501}, {20, 503}});
  Reward(501, {{1, 2, 30}, {1, 3, 99}});
  Reward(502, {{1, 2, 7}});
  Reward(503, {{1, 2, 100}, {2, 2, 5}});
  const int64_t left = LeaveAbout(3);
  ASSERT_GT(left, 2 * 86400);
  center->StartRoutine(center->LateShowRewardTip());
  StepFor(1.0);
  EXPECT_EQ(Bubble(), nullptr);
  ASSERT_TRUE(Pump([&] { return Bubble() != nullptr; }));
  StepFor(0.1);
  const std::string expected = Localization::StrFormat("-300800", left / 86400, (left % 86400) / 3600, 135);
  EXPECT_EQ(TextAt(Bubble()->gameObject(), "bg/list/text"), expected);
  EXPECT_EQ(Bubble()->gameObject()->parent(), center->gameObject());
}

TEST_F(RewardTipTest, NoTipWhenTheTimeIsUpOrARewardIsMissing) {
  Enter(true, 7);
  WinDuelCenter* center = OpenWindow<WinDuelCenter>("duelcenter_ui", "DuelCenter", "WinDuelCenter");
  ASSERT_NE(center, nullptr);
  RankRows({{10, 501}, {20, 999}});
  Reward(501, {{1, 2, 30}});
  Config::Game_Reward::GameRewardConfigDic.Remove(999);
  ExpectError("Game_Reward表找不到这个id；999");
  LeaveAbout(3);
  center->StartRoutine(center->LateShowRewardTip());
  StepFor(2.0);
  EXPECT_EQ(Bubble(), nullptr);

  RankRows({{10, 501}});
  LeaveAbout(-1);
  center->StartRoutine(center->LateShowRewardTip());
  StepFor(2.0);
  EXPECT_EQ(Bubble(), nullptr);
}

}  // namespace
}  // namespace pvptest
