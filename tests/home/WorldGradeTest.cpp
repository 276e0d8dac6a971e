// [home][WinWorldGradeNotice][WinWorldGradeTip][WinUpdateGrade] The
// world-level notice opened from the row's seal (cap, next cap, the skip box
// against the server date), its detail window, and the level-rewards page.
#include <gtest/gtest.h>

#include "home/HomeRowTest.h"
#include "home/WinUpdateGrade.h"
#include "home/WinWorldGrade.h"
#include "model/Welfare.h"
#include "support/WindowProbes.h"
#include "tables/ActivityTables.h"
#include "tables/AppearanceTables.h"
#include "tables/RewardTables.h"

namespace {

using engine::SceneObject;

class WorldGradeTest : public homerow::HomeRowTest {
 protected:
  // The notice, opened as the player does: the seal's tap.
  WinWorldGradeNotice* OpenNotice() {
    WinApplyChat* row = Row();
    if (!row) return nullptr;
    SceneObject* seal = RowNode(row, "BT_LevelFengyin");
    if (!Shown(seal) || !Tap(seal)) return nullptr;
    WinWorldGradeNotice* notice = nullptr;
    StepUntil([&] {
      notice = manager().GetWindow<WinWorldGradeNotice>();
      return notice && notice->gameObject()->activeInHierarchy() && notice->TipSetCheck;
    }, 120);
    return notice;
  }
  static SceneObject* At(MainWin* win, const char* path) { return win->gameObject()->Find(path); }
};

TEST_F(WorldGradeTest, BothWindowsTellTheCapAndHideTheNextCapAtTheTop) {
  FixServerClock(homerow::kNowMs / 1000.0);
  auto constants = std::make_shared<Config::WorldLevel_Constant>();
  constants->tips = "-9017030";
  constants->tips2 = "-9017040";
  const auto saved = Config::WorldLevel_Constant::worldLevel_Constant;
  Config::WorldLevel_Constant::worldLevel_Constant = constants;
  for (const bool top : {false, true}) {
    SCOPED_TRACE(top);
    auto info = Cap(20);
    info.set_islimittop(top);
    ASSERT_TRUE(PushWorldLevel(info));
    WinWorldGradeNotice* notice = OpenNotice();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(TextAt(At(notice, "Bg/CurrentLimitLv/Value")), "20级");
    SceneObject* tip = At(notice, "Bg/CurrentLimitLv/Tip");
    EXPECT_EQ(Shown(tip), !top);
    if (!top) { EXPECT_EQ(TextAt(tip), "3月20日 08:30 开放至30级"); }
    // The constant row's description replaces the template's.
    EXPECT_EQ(TextAt(At(notice, "Bg/WorldLvDesc")), "等级上限随全服玩家的等级提升，到达上限后经验继续积累。");

    ASSERT_TRUE(Tap(At(notice, "Bg/Detail")));
    WinWorldGradeTip* detail = nullptr;
    ASSERT_TRUE(StepUntil([&] {
      detail = manager().GetWindow<WinWorldGradeTip>();
      return detail && detail->AddExpRate;
    }, 120));
    EXPECT_EQ(TextAt(At(detail, "Bg/Center/CurrentLimitLv/Value")), "20级");
    EXPECT_EQ(Shown(At(detail, "Bg/Center/CurrentLimitLv/Tip")), !top);
    EXPECT_EQ(TextAt(At(detail, "Bg/Center/CurrentWorldLv/Value")), "18级");
    EXPECT_EQ(TextAt(At(detail, "Bg/Center/UserGrade/Value")), "20级");
    EXPECT_EQ(TextAt(At(detail, "Bg/Center/AddExpRate/Value")), "15%");
    EXPECT_EQ(TextAt(At(detail, "Bg/BottomDescribe")), "世界等级越高，低于世界等级的玩家获得的经验加成越多。");
    // No tap of either window carries a click kind.
    using Kind = UIPointerEventTrigger::UIType;
    for (SceneObject* node : {At(notice, "Mask"), At(notice, "Bg/Confirm"), At(notice, "Bg/Detail"),
                              At(notice, "Bg/TipSet"), At(detail, "Mask")}) {
      ASSERT_NE(node, nullptr);
      EXPECT_EQ(engine::testing::ClickKinds(node), std::vector<Kind>{Kind::Other}) << node->name();
    }
    // Each mask closes its own window: the detail's first.
    TapCorner();
    ASSERT_TRUE(StepUntil([&] { return !manager().GetWindow<WinWorldGradeTip>(); }, 60));
    EXPECT_NE(manager().GetWindow<WinWorldGradeNotice>(), nullptr);
    TapCorner();
    ASSERT_TRUE(StepUntil([&] { return !manager().GetWindow<WinWorldGradeNotice>(); }, 60));
  }
  Config::WorldLevel_Constant::worldLevel_Constant = saved;
}

TEST_F(WorldGradeTest, TheSkipBoxStoresTheServerSecondsAndHoldsOnThatDayOfTheMonth) {
  const double now = homerow::kNowMs / 1000.0;
  FixServerClock(now);
  ASSERT_TRUE(PushWorldLevel(Cap(20)));
  WinWorldGradeNotice* notice = OpenNotice();
  ASSERT_NE(notice, nullptr);
  EXPECT_FALSE(Shown(notice->TipSetCheck.get()));
  ASSERT_TRUE(Tap(notice->TipSet.get()));
  EXPECT_TRUE(Shown(notice->TipSetCheck.get()));
  EXPECT_EQ(engine::PlayerPrefs::GetString(WinApplyChat::kSkipWorldLevelKey), "1805112000");
  // Confirm closes; the seal re-tests itself against the box.
  ASSERT_TRUE(Tap(At(notice, "Bg/Confirm")));
  ASSERT_TRUE(StepUntil([&] { return !manager().GetWindow<WinWorldGradeNotice>(); }, 60));
  SceneObject* seal = RowNode(Row(), "BT_LevelFengyin");
  EXPECT_FALSE(Shown(seal));

  // Later the same day the box reads ticked (and the seal stays away).
  FixServerClock(now + 6 * 3600);
  WorldLevel()->UpdateWorldLevelState();
  EXPECT_FALSE(Shown(seal));
  // Only the day of the month counts: on the same day of the next month the
  // box still reads ticked and the seal stays away.
  const int64_t nextMonth =
      engine::DateTime::FromUnixTimeSeconds(static_cast<int64_t>(now)).AddMonths(1).ToUnixTimeSeconds();
  FixServerClock(static_cast<double>(nextMonth));
  WorldLevel()->UpdateWorldLevelState();
  EXPECT_FALSE(Shown(seal));
  EXPECT_TRUE(WinWorldGradeNotice::SkipTickedToday()) << "the box reads ticked";
  // The next day the seal is back and the box reads clear; clearing a
  // ticked box stores "0".
  FixServerClock(static_cast<double>(nextMonth + 86400));
  WorldLevel()->UpdateWorldLevelState();
  ASSERT_TRUE(Shown(seal));
  notice = OpenNotice();
  ASSERT_NE(notice, nullptr);
  EXPECT_FALSE(Shown(notice->TipSetCheck.get()));
  ASSERT_TRUE(Tap(notice->TipSet.get()));
  ASSERT_TRUE(Tap(notice->TipSet.get()));
  EXPECT_FALSE(Shown(notice->TipSetCheck.get()));
  EXPECT_EQ(engine::PlayerPrefs::GetString(WinApplyChat::kSkipWorldLevelKey), "0");
}

TEST_F(WorldGradeTest, LevelRewardsKeepTableOrderWithTakenOnesLast) {
  auto& rewards = Config::ActivityReward::ActivityRewardDic;
  const auto saved = rewards;
  rewards.Clear();
  // Levels 5, 10, 15 and 30 (limit rows 905..930), one reward of another kind.
  for (const auto& [id, level, kind] : std::vector<std::tuple<int32_t, int32_t, int32_t>>{
           {401, 5, 4}, {402, 10, 4}, {501, 1, 5}, {403, 15, 4}, {404, 30, 4}}) {
    auto row = std::make_shared<Config::ActivityReward>();
    row->activity_id = id;
    row->activity_type = kind;
    row->limit = 900 + level;
    rewards.Set(id, row);
    auto limit = std::make_shared<Config::GameLimitItem>();
    limit->limit_id = 900 + level;
    limit->limit_condit = {{4, level}};
    Config::GameLimitItem::GameLimitItemConfigDic.Set(900 + level, limit);
  }
  auto& me = *Model::User::Me;
  if (!me.m_WelfareData) me.m_WelfareData = std::make_shared<Model::Welfare>();
  struct Case {
    std::map<int32_t, bool> taken;
    std::vector<std::string> order;
  };
  const Case cases[] = {
      {{}, {"AwardItem_401", "AwardItem_402", "AwardItem_403", "AwardItem_404"}},
      // 404 is marked but lies above the player's level 20: not taken; a
      // listed milestone is taken whatever its flag (402).
      {{{401, true}, {403, true}, {402, false}, {404, true}},
       {"AwardItem_404", "AwardItem_401", "AwardItem_402", "AwardItem_403"}},
  };
  for (const Case& c : cases) {
    me.m_WelfareData->UpgradeData = c.taken;
    MainWin* page = nullptr;
    manager().CreateWindow("welfare_ui", "UpdateGrade", WinUpdateGrade::kClassName)->SetShowCoverBack(false).Open();
    ASSERT_TRUE(StepUntil([&] {
      page = manager().GetWindow(WinUpdateGrade::kClassName);
      return page && !static_cast<WinUpdateGrade*>(page)->AwardItems.empty();
    }, 120));
    std::vector<std::string> order;
    SceneObject* content = page->gameObject()->Find("bg/Award/AwardList/ViewPort/Content");
    for (int i = 0; i < content->childCount(); ++i)
      if (SceneObject* cell = content->GetChild(i); cell->activeSelf()) order.push_back(cell->name());
    EXPECT_EQ(order, c.order);
    page->Close();
    ASSERT_TRUE(StepUntil([&] { return !manager().GetWindow(WinUpdateGrade::kClassName); }, 60));
  }
  rewards = saved;
}

}  // namespace
