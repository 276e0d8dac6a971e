// The limited-time pools of the gacha window, from the kind-9 activities the
// fake server announces: one button per started activity, the preselection
// of an opening for an activity, the draw under 240413 with the activity's
// id, the countdown and the reward pool of the activity's own groups. And
// the welfare window's draw-count page: the count, the rows with the taken
// ones last, the tip of the rows whose condition row is missing.

#include <gtest/gtest.h>

#include <map>

#include "activity/recharge/RechargeActivities.h"
#include "activity/welfare/WinWelfare.h"
#include "engine/platform/PlayerPrefs.h"
#include "fixtures/gameserver/DynamicActivityScript.h"
#include "items/WinRewardItem.h"
#include "model/Gashapon.h"
#include "model/Welfare.h"
#include "protocol/activity/NDCActivity.h"
#include "protocol/activity/dynamic_activity.pb.h"
#include "protocol/activity/welfare.pb.h"
#include "shop/gacha/GachaFixture.h"
#include "shop/gacha/GachaParts.h"
#include "shop/gacha/WinGashaponReward.h"
#include "shop/gacha/WinRewardPool.h"
#include "tables/ActivityTables.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/tips/WindowTip.h"

namespace gachatest {
namespace {

using fixtures::DynamicActivityScript;

std::string LimitText(const char* id) { return gachaparts::TextOf(id); }

// A limited pool `poolId` paid with `payId` (kind 2: tickets), whose
// groups are the activity's own 61 (a stage-3 pet, then the table's group
// 900104) and 62.
std::string PoolConfig(int32_t poolId, int32_t payId = kMysteryTicket) {
  return "{\"AwardInfos\": {\"gashapon_id\": " + std::to_string(poolId) +
         ", \"gashapon_name\": \"-1005396\", \"gashapon_spend\": [2, " + std::to_string(payId) +
         ", 1], \"gashapon_reward1\": 61, \"gashapon_reward2\": 62, \"Jackpot_Des\": \"-1005402\"},"
         " \"RewardConfig\": {\"RewardConfigs\": [{\"reward_id\": 61, \"props_id\": [[5, 13080051, 1], [3, 900104, 1]]},"
         " {\"reward_id\": 62, \"props_id\": [[5, 13080041, 1], [5, 13080001, 1]]}]}}";
}

class GachaLimitTest : public GachaFixture {
 protected:
  void SetUp() override {
    GachaFixture::SetUp();
    if (HasFatalFailure()) return;
    activities_ = std::make_unique<DynamicActivityScript>(*server_);
  }
  void TearDown() override {
    GachaFixture::TearDown();
    activities_.reset();
  }

  // A kind-9 activity `id` of pool `poolId`, started `startedAgo` seconds
  // ago (negative: later), ending `endsIn` seconds from now.
  Pb::DynamicActivity Limited(int32_t id, int32_t poolId, int64_t startedAgo = 60, int64_t endsIn = 5 * 3600,
                              int32_t payId = kMysteryTicket) {
    Pb::DynamicActivity record = DynamicActivityScript::Definition(id, 9, "limited", "", PoolConfig(poolId, payId));
    const auto now = static_cast<int64_t>(ClientNow());
    record.set_starttime(now - startedAgo);
    record.set_endtime(now + endsIn);
    return record;
  }
  // Announces `records` as the login list and waits for the registry.
  void Announce(const std::vector<Pb::DynamicActivity>& records) {
    Pb::DynamicActivity_LoginActivityDatas_Notify list;
    for (const auto& record : records) {
      *list.add_activities() = record;
      *list.add_globalstates() = DynamicActivityScript::Global(record.id(), 2);
    }
    ASSERT_TRUE(activities_->Push(PbID::ToUInt(M::DynamicActivityLoginActivityDatas), list));
    ASSERT_TRUE(Pump([&] {
      const NDCActivity* registry = NDCActivity::Instance();
      return registry && registry->dynamicActivities.size() == records.size();
    }));
  }
  // The gacha window as the HUD's activity entry opens it.
  WinGashapon* OpenFor(int32_t activityId) {
    manager().CreateGashapon()->SetParam(std::any(activityId)).SetShowCoverBack(true).Open();
    if (!Pump([] { return Gacha() != nullptr; })) return nullptr;
    StepFrames(2);
    return Gacha();
  }
  static std::vector<std::string> Buttons(WinGashapon* win) {
    std::vector<std::string> names;
    for (const auto& button : win->limitGashapons)
      if (button && button->activeSelf()) names.push_back(button->name());
    return names;
  }
  static bool Chosen(WinGashapon* win, size_t i) {
    engine::SceneObject* open = win->limitGashapons.at(i)->Find("Open");
    return open && open->activeSelf();
  }
  void CloseGacha() {
    if (WinGashapon* win = Gacha()) win->Close();
    ASSERT_TRUE(Pump([] { return Gacha() == nullptr; }));
  }

  std::unique_ptr<DynamicActivityScript> activities_;
};

TEST_F(GachaLimitTest, StartedActivitiesGetAButtonEachAndAnOpeningForOneChoosesItsPool) {
  // 501 and 503 run, 502 starts in an hour; 504 names no pool.
  Pb::DynamicActivity none = DynamicActivityScript::Definition(504, 9, "none");
  ASSERT_NO_FATAL_FAILURE(Announce({Limited(501, 201), Limited(502, 202, -3600), Limited(503, 203), none}));

  struct Case {
    int32_t opened;  // -1: the HUD's gacha button
    WinGashapon::GashponType type;
    int32_t pool;
    int chosen;  // the button marked, -1 none
  };
  for (const Case& c : {Case{503, WinGashapon::GashponType::LimitActivity, 203, 1},
                        Case{999, WinGashapon::GashponType::LimitActivity, 201, 0},
                        Case{-1, WinGashapon::GashponType::Putong, 1, -1}}) {
    SCOPED_TRACE(c.opened);
    WinGashapon* win = c.opened == -1 ? OpenGacha() : OpenFor(c.opened);
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(Buttons(win), (std::vector<std::string>{"201", "203"}));
    ASSERT_EQ(win->gashaponActivitys.size(), 2u);
    EXPECT_EQ(win->gashaponActivitys[1]->id, 503) << "button i stands for activity i";
    EXPECT_EQ(Label(win, "LimitGashaponsGroup/Viewport/Content/201/Text"), LimitText("-1005396"));
    EXPECT_EQ(win->CurrentGashponType, c.type);
    EXPECT_EQ(win->CurrentGashaponID, c.pool);
    EXPECT_EQ(Chosen(win, 0), c.chosen == 0);
    EXPECT_EQ(Chosen(win, 1), c.chosen == 1);
    EXPECT_EQ(Shown(win, "GashponBg/limit_tittle"), c.chosen >= 0);
    EXPECT_EQ(Shown(win, "GashponBg/happy_tittle"), c.chosen < 0);
    // The cost is the pool's own: a mystery ticket a draw.
    if (c.chosen >= 0) {
      EXPECT_EQ(Label(win, "Single/Pay/Image/Text"), "1");
      EXPECT_EQ(Label(win, "Ten/Text/Image/Text"), "10");
      EXPECT_FALSE(win->IsCanFreeExtraction);
    }
    // Counting down to the activity's end, in whole hours.
    StepFrames(2);
    EXPECT_EQ(Label(win, "LimitGashaponsGroup/Viewport/Content/201/Time"), Localization::StrFormat("-400542", 4));
    ASSERT_NO_FATAL_FAILURE(CloseGacha());
  }

  // Buttons move between the limited pools and the ordinary one.
  WinGashapon* win = OpenGacha();
  ASSERT_TRUE(ui().Tap(win->limitGashapons.at(1).get()));
  EXPECT_EQ(win->CurrentGashponType, WinGashapon::GashponType::LimitActivity);
  EXPECT_EQ(win->CurrentGashaponID, 203);
  EXPECT_EQ(win->curGashaponActivityNum, 1);
  EXPECT_TRUE(Chosen(win, 1));
  EXPECT_FALSE(Shown(win, "GashaponsGroup/Content/1/Open"));
  ASSERT_TRUE(Tap(win, "GashaponsGroup/Content/1"));
  EXPECT_EQ(win->CurrentGashponType, WinGashapon::GashponType::Putong);
  EXPECT_FALSE(Chosen(win, 1));
  EXPECT_TRUE(Shown(win, "GashaponsGroup/Content/1/Open"));
}

TEST_F(GachaLimitTest, ALimitedDrawGoesUnderItsOwnIdWithTheActivityAndItsPoolListsTheActivitysGroups) {
  ASSERT_NO_FATAL_FAILURE(Announce({Limited(501, 201), Limited(503, 203)}));
  // A free ordinary draw is on offer; the limited pool's single draw is paid.
  SetState(GashaponScript::State(0, 0, 40));
  GiveTickets(0, 20);
  engine::PlayerPrefs::SetInt("SkipGashaponAnimation", 1);
  WinGashapon* win = OpenFor(503);
  ASSERT_NE(win, nullptr);
  ASSERT_TRUE(Tap(win, "Ten"));
  ASSERT_TRUE(WaitDraws(1));
  const auto draws = Draws();
  EXPECT_EQ(draws[0].first, PbID::ToUInt(M::DynamicActivityGashaponLot));
  EXPECT_EQ(draws[0].second.lottype(), 4);
  EXPECT_EQ(draws[0].second.lotnum(), 10);
  EXPECT_FALSE(draws[0].second.isfree());
  EXPECT_EQ(draws[0].second.poolid(), 203);
  EXPECT_EQ(draws[0].second.activityid(), 503);
  ASSERT_TRUE(Pump([] { return Show() != nullptr; }));
  StepFrames(2);
  ASSERT_TRUE(Tap(Show(), "RewardSummary/bg/Bottom/Sure"));
  ASSERT_TRUE(Pump([] { return Show() == nullptr; }));
  // The ordinary pool's free draw stays with the ordinary pool.
  StepFrames(static_cast<int>(WinGashapon::kWaitSeconds / kFrameSeconds) + 2);
  ASSERT_TRUE(Tap(win, "Single"));
  ASSERT_TRUE(WaitDraws(2));
  EXPECT_EQ(Draws()[1].first, PbID::ToUInt(M::DynamicActivityGashaponLot));
  EXPECT_FALSE(Draws()[1].second.isfree());
  EXPECT_EQ(Draws()[1].second.lotnum(), 1);
  EXPECT_EQ(Draws()[1].second.activityid(), 503);
  ASSERT_TRUE(Pump([] { return Show() != nullptr; }));
  StepFrames(2);
  ASSERT_TRUE(Tap(Show(), "RewardSummary/bg/Bottom/Sure"));
  ASSERT_TRUE(Pump([] { return Show() == nullptr; }));

  // Short of mystery tickets, the missing ones are offered at their price.
  GiveTickets(0, 0);
  ASSERT_TRUE(Tap(win, "Single"));
  ASSERT_NE(LastBox(), nullptr);
  ASSERT_TRUE(TapBox(LastBox(), false));
  StepFrames(2);
  EXPECT_EQ(Draws().size(), 2u);

  // The preview walks the activity's own groups (a nested group from the
  // table), highest stage first.
  ASSERT_TRUE(Tap(win, "Describe"));
  WinRewardPool* pool = nullptr;
  ASSERT_TRUE(Pump([&] { return (pool = dynamic_cast<WinRewardPool*>(manager().GetWindow("WinRewardPool"))) != nullptr; }));
  StepFrames(3);
  EXPECT_NE(pool->_limitTimeGashapon, nullptr);
  EXPECT_EQ(pool->RewardElement, (std::vector<int32_t>{13080051, 13080011, 13080041, 13080001}));
  std::vector<int32_t> stages;
  for (const auto& pet : WinRewardPool::RankByPetStage(pool->RewardElement)) stages.push_back(pet->pet_stage);
  EXPECT_EQ(stages.front(), 3);
  EXPECT_EQ(stages.back(), 1);
  EXPECT_EQ(Label(pool, "bg/GashaponName/Text"), LimitText("-1005396"));
}

TEST_F(GachaLimitTest, TheLimitedCountdownGoesOnWhileHiddenAndStopsWithTheWindow) {
  ASSERT_NO_FATAL_FAILURE(Announce({Limited(501, 201, 60, 90)}));
  WinGashapon* win = OpenFor(501);
  ASSERT_NE(win, nullptr);
  StepFrames(2);
  EXPECT_EQ(Label(win, "LimitGashaponsGroup/Viewport/Content/201/Time"), Localization::StrFormat("-400543", 1));
  // Hidden (as behind the draw result) for 45 s, the countdown still counts.
  win->gameObject()->SetActive(false);
  StepFrames(45, 1.0);
  win->gameObject()->SetActive(true);
  const std::string left = Label(win, "LimitGashaponsGroup/Viewport/Content/201/Time");
  bool inSeconds = false;
  for (int seconds = 30; seconds < 60; ++seconds) inSeconds |= left == Localization::StrFormat("-400481", seconds);
  EXPECT_TRUE(inSeconds) << "the countdown stood still while hidden: " << left;
  const engine::Ref<engine::SceneObject> button(win->limitGashapons.at(0).get());
  ASSERT_NO_FATAL_FAILURE(CloseGacha());
  StepFrames(3);
  EXPECT_FALSE(button) << "the button went with its window";
}

// The welfare window's draw-count page.
class GachaCountPageTest : public GachaFixture {
 protected:
  void SetUp() override {
    GachaFixture::SetUp();
    if (HasFatalFailure()) return;
    for (auto load : {&Config::ConfigManager::Load<Config::ActivityReward>,
                      &Config::ConfigManager::Load<Config::ActivityConstant>,
                      &Config::ConfigManager::Load<Config::GameLimitItem>})
      load(false);
  }
  // The player's draws counted for welfare and the rewards taken.
  static void Counted(int32_t count, const std::map<int32_t, bool>& taken) {
    auto& me = Model::User::Me;
    if (!me->m_WelfareData) me->m_WelfareData = std::make_shared<Model::Welfare>();
    Pb::WelGashaponData data;
    data.set_count(count);
    for (const auto& [id, got] : taken) (*data.mutable_data())[id] = got;
    me->m_WelfareData->UpdateGashapon(&data);
  }
  // Opens the welfare hub on its draw-count page; the page's rows top down.
  engine::SceneObject* OpenPage() {
    manager()
        .CreateWindow(BundlePath::welfare_ui, MainWinFile::NewWelfare, "WinWelfare")
        ->SetShowCoverBack(true)
        .Open();
    WinWelfare* hub = nullptr;
    if (!Pump([&] {
          hub = dynamic_cast<WinWelfare*>(manager().GetWindow("WinWelfare"));
          return hub && hub->PageObject(WinWelfare::WelfareType::Gashapon);
        })) {
      ADD_FAILURE() << "no welfare window";
      return nullptr;
    }
    engine::SceneObject* page = hub->PageObject(WinWelfare::WelfareType::Gashapon);
    EXPECT_NE(page, nullptr) << "no draw-count page";
    Pump([&] { return !Rows(page).empty(); });
    StepFrames(2);
    return page;
  }
  static std::vector<int32_t> Rows(engine::SceneObject* page) {
    std::vector<int32_t> ids;
    engine::SceneObject* list = page ? page->Find("bg/Award/AwardList/ViewPort/Content") : nullptr;
    for (int i = 0; list && i < list->childCount(); ++i)
      if (list->GetChild(i)->GetComponent<WinRewardItem>()) ids.push_back(std::stoi(list->GetChild(i)->name().substr(10)));
    return ids;
  }
  static std::string LabelAt(engine::SceneObject* page, const std::string& path) {
    engine::SceneObject* node = page ? page->Find(path) : nullptr;
    auto* text = node ? node->GetComponent<engine::Text>() : nullptr;
    return text ? text->text() : std::string("<none>");
  }
  static int TipsOf(const std::string& text) {
    int n = 0;
    for (const auto& tip : WindowManager::Instance()->_winTips)
      if (tip && tip->text && tip->text->text() == text) ++n;
    return n;
  }
  void CloseHub() {
    if (MainWin* hub = manager().GetWindow("WinWelfare")) hub->Close();
    Pump([this] { return manager().GetWindow("WinWelfare") == nullptr; });
  }
};

TEST_F(GachaCountPageTest, ThePageShowsTheCountAndListsTheRewardsWithTheTakenOnesLast) {
  // Milestones 9001, 9002, 9003 at 10, 50 and 100 draws.
  struct Case {
    int32_t count;
    std::map<int32_t, bool> taken;
    std::vector<int32_t> rows;
  };
  for (const Case& c : {Case{12, {}, {9001, 9002, 9003}}, Case{60, {{9001, true}}, {9002, 9003, 9001}},
                        Case{120, {{9001, true}, {9003, true}}, {9002, 9001, 9003}},
                        // A taken mark below the threshold is not a taken reward.
                        Case{5, {{9001, true}}, {9001, 9002, 9003}}}) {
    SCOPED_TRACE(c.count);
    Counted(c.count, c.taken);
    engine::SceneObject* page = OpenPage();
    ASSERT_NE(page, nullptr);
    EXPECT_NE(page->GetComponent<WinGashaponReward>(), nullptr);
    EXPECT_EQ(LabelAt(page, "bg/Image/Target"), std::to_string(c.count));
    EXPECT_EQ(LabelAt(page, "bg/Image/TargetAward"), LimitText("-9960911"));
    EXPECT_EQ(LabelAt(page, "bg/Image/TargetAward/Target/TargetCount"), LimitText("-9960910"));
    EXPECT_EQ(Rows(page), c.rows);
    CloseHub();
  }
}

TEST_F(GachaCountPageTest, RewardsWithoutTheirConditionRowTipAndCountAsNotTaken) {
  auto* first = Config::ActivityReward::ActivityRewardDic.Find(9001);
  auto* second = Config::ActivityReward::ActivityRewardDic.Find(9002);
  ASSERT_TRUE(first && *first && second && *second);
  const int32_t limits[] = {(*first)->limit, (*second)->limit};
  (*first)->limit = 999991;
  (*second)->limit = 999992;
  Counted(120, {{9001, true}, {9002, true}, {9003, true}});
  engine::SceneObject* page = OpenPage();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(Rows(page), (std::vector<int32_t>{9001, 9002, 9003}));
  EXPECT_GE(TipsOf(LimitText(WinRewardItem::kNoLimitTip)), 1);
  CloseHub();
  (*first)->limit = limits[0];
  (*second)->limit = limits[1];
}

}  // namespace
}  // namespace gachatest
