// The daily rank reward and the goal rewards: yesterday's rank and its
// reward, the brackets' medals and texts, one take per 0.5 s; the goals'
// order, texts, the unlock span and the take that moves a goal among the
// taken ones.

#include <gtest/gtest.h>

#include "support/WindowProbes.h"

#include <string>
#include <vector>

#include "PvpFixture.h"
#include "boot/main/Main.h"
#include "engine/platform/LocalTime.h"
#include "protocol/arena/arena.pb.h"
#include "protocol/ids/ArenaIds.h"
#include "pvp/ArenaRewards.h"
#include "pvp/WinDuelCenter.h"
#include "tables/RewardTables.h"
#include "ui/localization/Localization.h"

namespace pvptest {
namespace {

namespace M = PbID::Message;
using State = Model::ArenaUserData::achive_state;

class ArenaRewardsTest : public PvpTest {
 protected:
  void SetUp() override {
    PvpTest::SetUp();
    WinTargetReward::iscanGetReward = false;
    WinDuelCenter::IsOpenTarget = false;
  }
  void EnterWithRewards() {
    Enter(true);
    Config::ConfigManager::Load<Config::ArenaDayReward>(false);
    Config::ConfigManager::Load<Config::ArenaRankReward>(false);
    Config::ConfigManager::Load<Config::Game_Reward>(false);
  }
  WinDailyReward* OpenDaily() {
    return OpenWindow<WinDailyReward>("duelcenter_ui", "DailyReward", "WinDailyReward");
  }
  WinTargetReward* OpenGoals() {
    return OpenWindow<WinTargetReward>("duelcenter_ui", "TargetReward", "WinTargetReward");
  }
  static std::vector<std::string> CellNames(engine::SceneObject* parent, engine::SceneObject* skip) {
    std::vector<std::string> names;
    for (int i = 0; parent && i < parent->childCount(); ++i)
      if (parent->GetChild(i) != skip) names.push_back(parent->GetChild(i)->name());
    return names;
  }
};

TEST_F(ArenaRewardsTest, YesterdaysRankAndItsReward) {
  EnterWithRewards();
  struct Case {
    bool ranked;
    int32_t lastRank;
    std::string text;
    bool noReward;
    std::vector<std::string> cells;
  };
  // Brackets from rank 1: rank 4 is the fourth bracket's (reward 602);
  // outside the ranked players (-1) the lookup is for rank 0: no cells and
  // no mark.
  const Case cases[] = {{false, 0, "--", true, {}},
                        {true, -1, "2000名外", false, {}},
                        {true, 0, "1", false, {"10030001", "100"}},
                        {true, 3, "4", false, {"10030002", "100"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    data()->baseData->hasLastRank = c.ranked;
    data()->lastRank = c.lastRank;
    WinDailyReward* daily = OpenDaily();
    ASSERT_NE(daily, nullptr);
    EXPECT_EQ(TextAt(daily->gameObject(), "bg/right/bg/top/rank"), c.text);
    EXPECT_EQ(daily->noReward->activeSelf(), c.noReward);
    EXPECT_EQ(daily->entryBtn->activeSelf(), c.ranked);
    EXPECT_EQ(CellNames(daily->rewardContent.get(), daily->grid_clone.get()), c.cells);
    daily->Close();
    Pump([] { return !WindowListed("WinDailyReward"); });
  }
}

TEST_F(ArenaRewardsTest, BracketRowsShowMedalsThenTheirTexts) {
  EnterWithRewards();
  WinDailyReward* daily = OpenDaily();
  ASSERT_NE(daily, nullptr);
  Step();
  const auto rows = daily->Brackets();
  ASSERT_EQ(rows.size(), 9u);
  std::vector<std::string> shown;
  for (engine::SceneObject* row : rows) {
    auto* bracket = row->GetComponent<dailyrewardInfo>();
    ASSERT_TRUE(bracket && bracket->rankImages);
    std::string mark;
    for (const char* medal : {"first", "second", "third"})
      if (bracket->rankImages->activeSelf() && bracket->rankImages->Find(medal)->activeSelf()) mark = medal;
    shown.push_back(mark.empty() ? TextAt(row, "Text") : mark);
  }
  std::vector<std::string> expected = {"first", "second", "third"};
  for (const char* id : {"-1001348", "-1001349", "-1001350", "-1001351", "-1001352", "-1001353"})
    expected.push_back(Localization::StrFormat(id));
  EXPECT_EQ(shown, expected);
}

TEST_F(ArenaRewardsTest, TwoTakesWithinHalfASecondSendOne) {
  EnterWithRewards();
  data()->baseData->hasLastRank = true;
  data()->lastRank = 5;
  WinDailyReward* daily = OpenDaily();
  ASSERT_NE(daily, nullptr);
  ASSERT_TRUE(Tap(daily->entryBtn.get()));
  ASSERT_TRUE(Tap(daily->entryBtn.get()));
  ASSERT_TRUE(WaitSent(M::ArenaTakeLastDayBonus, 1));
  Settle();
  EXPECT_EQ(SentCount(M::ArenaTakeLastDayBonus), 1u);
  StepFor(0.6);
  ASSERT_TRUE(Tap(daily->entryBtn.get()));
  ASSERT_TRUE(WaitSent(M::ArenaTakeLastDayBonus, 2));
}

TEST_F(ArenaRewardsTest, TheGoalUnlockCountsFromTheOpeningDaysMidnightInTheClientsZone) {
  ASSERT_TRUE(engine::TimeZoneSetting::Set("+08:00"));
  // Opened 2027-01-01 15:00 at UTC+8 (07:00 UTC); midnight there is 16:00 UTC the day before.
  const int64_t opened = 1798786800;
  const int64_t midnight = opened - 15 * 3600;
  EXPECT_EQ(WinTargetReward::SecondsUntilOpen(opened, 3, midnight + 3 * 86400), 0);
  EXPECT_EQ(WinTargetReward::SecondsUntilOpen(opened, 3, midnight + 86400 - (3 * 3600 + 5 * 60 + 40)),
            2 * 86400 + 3 * 3600 + 5 * 60 + 40);
  ASSERT_TRUE(engine::TimeZoneSetting::Set("UTC"));
  EXPECT_EQ(WinTargetReward::SecondsUntilOpen(opened, 0, opened), -7 * 3600);
}

TEST_F(ArenaRewardsTest, GoalsStandClaimableIdleTakenAndATakenGoalMovesAmongTheTaken) {
  EnterWithRewards();
  // The ladder: 1000 claimable, 1001 idle; goal 3 taken; 4 missing (idle);
  // goals 1 and 2 name no reward row and stand among the idle ones.
  data()->achiveData[3] = static_cast<int32_t>(State::ArenaGoalState_Taken);
  WinTargetReward* goals = OpenGoals();
  ASSERT_NE(goals, nullptr);
  Step();
  // The close area takes no click kind of its own.
  EXPECT_EQ(engine::testing::ClickKinds(goals->bgBtn.get()),
            std::vector<UIPointerEventTrigger::UIType>{UIPointerEventTrigger::UIType::Other});
  auto names = [&] {
    std::vector<std::string> out;
    for (auto* row : goals->Rows()) out.push_back(row->name());
    return out;
  };
  EXPECT_EQ(names(), (std::vector<std::string>{"1000", "2", "1", "4", "1001", "3"}));
  auto* single = goals->Rows()[5]->GetComponent<duelRewardinfo>();
  auto* band = goals->Rows()[3]->GetComponent<duelRewardinfo>();
  EXPECT_EQ(TextAt(single->gameObject(), "Text"), Localization::StrFormat("-1001346", 5));
  EXPECT_EQ(TextAt(band->gameObject(), "Text"), Localization::StrFormat("-1001347", 6, 10));
  EXPECT_TRUE(single->enterBtn_yes->activeSelf());
  EXPECT_FALSE(band->enterBtn->activeSelf());
  // A goal's cells are named by its reward; a goal without a reward row
  // keeps its cell template as the template has it.
  {
    auto* first = goals->Rows()[0]->GetComponent<duelRewardinfo>();
    const auto row = Config::ArenaRankReward::GetArenaRankReward(first->rank_id);
    ASSERT_TRUE(row);
    const auto cells = CellNames(first->iconArr.get(), first->grid_clone.get());
    ASSERT_FALSE(cells.empty());
    for (const auto& name : cells) EXPECT_EQ(name, std::to_string(row->Arena_Reward));
    auto* bare = goals->Rows()[1]->GetComponent<duelRewardinfo>();
    EXPECT_TRUE(CellNames(bare->iconArr.get(), bare->grid_clone.get()).empty());
    EXPECT_TRUE(bare->grid_clone->activeSelf());
  }
  // A take: not opened by the server, then locked, then sent.
  auto* claimable = goals->Rows()[0]->GetComponent<duelRewardinfo>();
  ASSERT_TRUE(claimable->enterBtn->activeSelf());
  ASSERT_TRUE(Tap(claimable->enterBtn_no.get()));
  ASSERT_TRUE(Pump([] { return !Tips().empty(); }));
  EXPECT_EQ(Tips().back(), Text("-300439"));
  WinDuelCenter::IsOpenTarget = true;
  ASSERT_TRUE(Tap(claimable->enterBtn_no.get()));
  ASSERT_TRUE(Pump([] { return Tips().size() >= 2; }));
  EXPECT_EQ(Tips().back(), Text("-300213"));
  WinTargetReward::iscanGetReward = true;
  auto taken = std::make_shared<Pb::Arena_TakeAchieveBonus_Response>();
  taken->set_achieveid(1000);
  arena_->SetAnswer(PbID::ToUInt(M::ArenaTakeAchieveBonus), taken);
  ASSERT_TRUE(Tap(claimable->enterBtn_no.get()));
  ASSERT_TRUE(WaitSent(M::ArenaTakeAchieveBonus, 1));
  EXPECT_EQ(Sent<Pb::Arena_TakeAchieveBonus>(M::ArenaTakeAchieveBonus)[0].achieveid(), 1000);
  ASSERT_TRUE(Pump([&] { return claimable->achive_state == State::ArenaGoalState_Taken; }));
  // To the end, then above the taken goal 3 of a smaller id.
  EXPECT_EQ(names(), (std::vector<std::string>{"2", "1", "4", "1001", "1000", "3"}));
  EXPECT_TRUE(claimable->enterBtn_yes->activeSelf());
}

}  // namespace
}  // namespace pvptest
