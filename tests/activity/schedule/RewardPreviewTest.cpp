// [activity][schedule] The world boss's reward preview on the sample
// package's "worldboss_ui"/"WorldBossRewardPreview" and its sample boss (id
// 7, content/tools/sample_schedule.py), opened by class name as the boss
// page opens it: the rank bands' labels, the items of each page, and a
// rank tab pressed again while its first build runs.
#include <gtest/gtest.h>

#include "ScheduleFixture.h"
#include "activity/schedule/WinWorldBossRewardPreview.h"
#include "engine/ui/Text.h"
#include "protocol/boss/boss_records.pb.h"
#include "tables/BossTables.h"
#include "tables/RewardTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WindowFiles.h"

namespace scheduletest {
namespace {

class RewardPreviewTest : public ScheduleFixture {
 protected:
  void SetUp() override {
    ScheduleFixture::SetUp();
    if (HasFatalFailure()) return;
    Config::ConfigManager::Load<Config::BossBattleData>(false);
    Config::ConfigManager::Load<Config::BossRankRewardData>(false);
    AllowError("PropRewardData 未找到");  // items the sample's item table lacks
  }
  WinWorldBossRewardPreview* OpenPreview(int32_t bossId) {
    Pb::NpcCommonBossData boss;
    boss.set_bossid(bossId);
    manager()
        .CreateWindow(BundlePath::worldboss_ui, MainWinFile::WorldBossRewardPreview, "WinWorldBossRewardPreview")
        ->SetShowCoverBack(false)
        .SetParam(std::any(boss))
        .Open();
    WinWorldBossRewardPreview* win = nullptr;
    Pump([&] { return (win = manager().GetWindow<WinWorldBossRewardPreview>()) != nullptr && win->ShownPage() == 0; });
    return win;
  }
  // Steps until the page's build has ended.
  bool Built(WinWorldBossRewardPreview* win, int page) {
    return Pump([&] { return !win->Building(page); });
  }
  static std::vector<std::string> Names(engine::SceneObject* parent) {
    std::vector<std::string> names;
    for (int i = 0; parent && i < parent->childCount(); ++i) names.push_back(parent->GetChild(i)->name());
    return names;
  }
};

TEST_F(RewardPreviewTest, RankBandsShowTheirBadgeOrTheirRange) {
  WinWorldBossRewardPreview* win = OpenPreview(7);
  ASSERT_NE(win, nullptr);
  ASSERT_TRUE(Built(win, 0));
  engine::SceneObject* rows = win->PageContainer(0);
  ASSERT_NE(rows, nullptr);
  EXPECT_EQ(Names(rows), (std::vector<std::string>{"9701", "9702", "9703", "9704", "9705"}));
  auto shown = [&](const char* row, const char* badge) {
    engine::SceneObject* node = rows->Find(std::string(row) + "/Rank/" + badge);
    return node && node->activeSelf();
  };
  EXPECT_TRUE(shown("9703", "2"));
  EXPECT_FALSE(shown("9703", "Other"));
  EXPECT_TRUE(shown("9704", "Other"));
  EXPECT_EQ(TextAt(rows, "9704/Rank/Other/Text"), Localization::StrFormat(WinWorldBossRewardPreview::kBandText, 4, 10));
  EXPECT_EQ(TextAt(rows, "9705/Rank/Other/Text"), Localization::StrFormat(WinWorldBossRewardPreview::kFromText, 11));
  // The rank pages list items of count 0 too.
  EXPECT_EQ(Names(rows->Find("9704/RewardPropGroup")), (std::vector<std::string>{"10030001", "10030002"}));
  // The family page holds the family bands.
  win->SwitchPanel(1);
  ASSERT_TRUE(Built(win, 1));
  EXPECT_EQ(Names(win->PageContainer(1)), (std::vector<std::string>{"9706", "9707"}));
}

// A rank row lays one item cell per entry of its reward, in order, even when
// an item comes twice (reward 9974 is the first band's).
TEST_F(RewardPreviewTest, ARankRowShowsEveryEntryOfItsReward) {
  const auto* found = Config::Game_Reward::GameRewardConfigDic.Find(9974);
  ASSERT_NE(found, nullptr);
  const auto original = *found;
  auto twice = std::make_shared<Config::Game_Reward>(*original);
  twice->props_id = {{2, 10030002, 3}, {2, 10030001, 10}, {2, 10030002, 4}};
  Config::Game_Reward::GameRewardConfigDic.Set(9974, twice);
  WinWorldBossRewardPreview* win = OpenPreview(7);
  ASSERT_NE(win, nullptr);
  ASSERT_TRUE(Built(win, 0));
  EXPECT_EQ(Names(win->PageContainer(0)->Find("9701/RewardPropGroup")),
            (std::vector<std::string>{"10030002", "10030001", "10030002"}));
  Config::Game_Reward::GameRewardConfigDic.Set(9974, original);
}

TEST_F(RewardPreviewTest, TheKillPagesLeaveOutItemsOfCountZero) {
  WinWorldBossRewardPreview* win = OpenPreview(7);
  ASSERT_NE(win, nullptr);
  win->SwitchPanel(2);
  EXPECT_EQ(Names(win->PageContainer(2)), (std::vector<std::string>{"10030001"}));
  win->SwitchPanel(3);
  EXPECT_EQ(Names(win->PageContainer(3)), (std::vector<std::string>{"10030002"}));
  // A second showing makes nothing new.
  win->SwitchPanel(2);
  EXPECT_EQ(win->PageContainer(2)->childCount(), 1);
}

TEST_F(RewardPreviewTest, ARankTabPressedAgainDuringItsBuildLeavesOneCellEach) {
  WinWorldBossRewardPreview* win = OpenPreview(7);
  ASSERT_NE(win, nullptr);
  // Pressed again at once, and again a frame later.
  win->SwitchPanel(0);
  Step();
  win->SwitchPanel(0);
  ASSERT_TRUE(Built(win, 0));
  engine::SceneObject* rows = win->PageContainer(0);
  EXPECT_EQ(Names(rows), (std::vector<std::string>{"9701", "9702", "9703", "9704", "9705"}));
  for (int i = 0; i < rows->childCount(); ++i) {
    std::vector<std::string> items = Names(rows->GetChild(i)->Find("RewardPropGroup"));
    std::vector<std::string> unique = items;
    std::sort(unique.begin(), unique.end());
    unique.erase(std::unique(unique.begin(), unique.end()), unique.end());
    EXPECT_EQ(items.size(), unique.size()) << rows->GetChild(i)->name();
  }
}

TEST_F(RewardPreviewTest, ABossWithoutRankRowsShowsEmptyPages) {
  WinWorldBossRewardPreview* win = OpenPreview(99);
  ASSERT_NE(win, nullptr);
  ASSERT_TRUE(Built(win, 0));
  EXPECT_EQ(win->PageContainer(0)->childCount(), 0);
  win->SwitchPanel(2);
  EXPECT_EQ(win->PageContainer(2)->childCount(), 0);
  // The close button closes it.
  ASSERT_TRUE(MountsFixture::Tap(win->gameObject()->Find("BG/Title/BT_Close")));
  EXPECT_TRUE(Pump([&] { return manager().GetWindow<WinWorldBossRewardPreview>() == nullptr; }));
}

}  // namespace
}  // namespace scheduletest
