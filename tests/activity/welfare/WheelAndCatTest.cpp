// The lucky wheel and the fortune cat against online time: stages reached
// strictly past their limits, the countdowns, the spin's end angle, the
// skip preference, refused and unmatched draws; the cat's stages, tips and
// diamond prices.

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "WelfareFixture.h"
#include "activity/welfare/WinFortuneCat.h"
#include "activity/welfare/WinOnLineAward.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "support/RewardWindow.h"
#include "ui/windows/tips/MessageBox.h"

namespace welfaretest {
namespace {

using Type = WinWelfare::WelfareType;
using fixtures::WelfareScript;

class WheelAndCatTest : public WelfareFixture {
 protected:
  // The sample's wheel stages are 10, 30, 60 and 120 minutes; the cat's free
  // stages 5, 20 and 60 minutes, its diamond stages 20, 50 and 100 diamonds.
  void EnterWith(int64_t onlineSeconds, int32_t draws, int32_t freeLeft = 3, int32_t diamondLeft = 3,
                 int64_t diamonds = 100) {
    Pb::WelFareData record = WelfareScript::SandboxRecord();
    record.set_onlinetime(onlineSeconds);
    record.mutable_onlinedrawdata()->set_count(draws);
    record.mutable_fortunecatdata()->set_freecount(freeLeft);
    record.mutable_fortunecatdata()->set_diamondcount(diamondLeft);
    Enter(record, diamonds);
  }
  WinOnLineAward* OpenWheel() {
    hub_ = OpenHub(std::vector<std::any>{Type::Online});
    StepFor(0.3);
    return PageOf<WinOnLineAward>(hub_, Type::Online);
  }
  WinFortuneCat* OpenCat() {
    hub_ = OpenHub(std::vector<std::any>{Type::Zhaocaimiao});
    StepFor(0.3);
    return PageOf<WinFortuneCat>(hub_, Type::Zhaocaimiao);
  }
  static std::string Label(const engine::Ref<engine::SceneObject>& node, const char* path = nullptr) {
    engine::SceneObject* target = path ? node->Find(path) : node.get();
    auto* text = target ? target->GetComponent<engine::Text>() : nullptr;
    return text ? text->text() : "<none>";
  }
  // The free stage 2's payout as the sample's tables give it.
  static std::string SecondFreeStagePayout() {
    for (const auto& [id, row] : Config::GameLucky::GameLuckyDic)
      if (row->Lucky_type == Config::GameLucky::Free && row->Lucky_stage == 2)
        if (const auto reward = Config::Game_Reward::GetGameReward(row->reward_id);
            reward && !reward->props_id.empty() && reward->props_id[0].size() >= 3)
          return std::to_string(reward->props_id[0][2]);
    return "<no row>";
  }
  // Whether two rotations turn the wheel to the same place.
  static bool SameTurn(const engine::Quaternion& a, const engine::Quaternion& b) {
    return std::abs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w) > 1.0f - 1e-4f;
  }
  WinWelfare* hub_ = nullptr;
};

TEST_F(WheelAndCatTest, AStageIsReachedOnlyPastItsLimit) {
  ASSERT_NO_FATAL_FAILURE(EnterWith(9 * 60, 0));
  WinOnLineAward* wheel = OpenWheel();
  ASSERT_NE(wheel, nullptr);
  // 9 minutes: the 10-minute stage is a minute away.
  EXPECT_FALSE(wheel->Choujiang->activeSelf());
  EXPECT_TRUE(wheel->CD->activeSelf());
  EXPECT_EQ(Label(wheel->RemainTime), "1:00");
  EXPECT_EQ(Label(wheel->AllTime), Localization::StrFormat("-300215", 9));
  // Exactly at the limit: not yet; a second later: one draw.
  Advance(60);
  EXPECT_FALSE(wheel->Choujiang->activeSelf());
  EXPECT_EQ(Label(wheel->CanUseTimes), Localization::StrFormat("-300216", 0));
  Advance(1);
  EXPECT_TRUE(wheel->Choujiang->activeSelf());
  EXPECT_EQ(Label(wheel->CanUseTimes), Localization::StrFormat("-300216", 1));
}

// The wheel's and the cat's countdowns run on Main: a hub hidden for a
// while counts on when it is shown again.
TEST_F(WheelAndCatTest, TheCountdownGoesOnWhileTheHubIsHidden) {
  ASSERT_NO_FATAL_FAILURE(EnterWith(4 * 60, 0, 3, 0, 30));
  WinOnLineAward* wheel = OpenWheel();
  ASSERT_NE(wheel, nullptr);
  WinFortuneCat* cat = PageOf<WinFortuneCat>(hub_, Type::Zhaocaimiao);
  ASSERT_NE(cat, nullptr);
  EXPECT_EQ(Label(wheel->RemainTime), "6:00");
  EXPECT_EQ(Label(cat->Free, "Text"), "1:00");
  hub_->gameObject()->SetActive(false);
  Advance(30);
  hub_->gameObject()->SetActive(true);
  Advance(0.2);
  EXPECT_EQ(Label(wheel->RemainTime), "5:30");
  EXPECT_EQ(Label(cat->Free, "Text"), "0:30");
}

TEST_F(WheelAndCatTest, MoreDrawsThanStagesShowsNoneAndAfterTheLastStageOnlyNextDay) {
  ASSERT_NO_FATAL_FAILURE(EnterWith(11 * 60, 3));
  WinOnLineAward* wheel = OpenWheel();
  ASSERT_NE(wheel, nullptr);
  EXPECT_EQ(Label(wheel->CanUseTimes), Localization::StrFormat("-300216", 0));
  EXPECT_FALSE(wheel->Choujiang->activeSelf());
  // Every stage passed, every draw made: the loop ends on NextDay.
  Welfare().onlineDrawReward.Count = 4;
  Advance(121 * 60);
  EXPECT_TRUE(wheel->NextDay->activeSelf());
  EXPECT_FALSE(wheel->CD->activeSelf());
  EXPECT_FALSE(wheel->Choujiang->activeSelf());
  ClearTips();
  ASSERT_TRUE(Tap(wheel->NextDay.get()));
  EXPECT_TRUE(HasTip("-300209"));
}

TEST_F(WheelAndCatTest, TheSpinEndsOnThePrizesCell) {
  ASSERT_NO_FATAL_FAILURE(EnterWith(11 * 60, 0));
  WinOnLineAward* wheel = OpenWheel();
  ASSERT_NE(wheel, nullptr);
  // Cell 2 of the sample's prizes holds one 10030002.
  auto prize = std::make_shared<Pb::OnlineDrawReward>();
  prize->set_count(1);
  (*prize->mutable_items())[10030002] = 1;
  welfare_->SetAnswer(WelfareScript::kOnlineDraw, prize);
  const engine::Quaternion start = wheel->Zhou->localRotation();
  ASSERT_TRUE(Tap(wheel->Choujiang.get()));
  // The page is held while the wheel turns; the items show at its end.
  EXPECT_TRUE(hub_->WelfareMask->activeSelf());
  ASSERT_TRUE(Pump([&] { return !SameTurn(wheel->Zhou->localRotation(), start); }));
  StepFor(4.8);
  EXPECT_TRUE(hub_->WelfareMask->activeSelf());
  EXPECT_TRUE(engine::testing::RewardCellsShown().empty());
  ASSERT_TRUE(Pump([] { return !engine::testing::RewardCellsShown().empty(); }));
  EXPECT_FALSE(hub_->WelfareMask->activeSelf());
  EXPECT_TRUE(SameTurn(wheel->Zhou->localRotation(), engine::Quaternion::Euler({0, 0, -3577.5f})));
  EXPECT_EQ(engine::testing::RewardCellsShown(), (std::vector<engine::testing::RewardCell>{{"10030002", "1"}}));

  // With the animation switched off the items show in the same frame.
  CloseRewards();
  ASSERT_TRUE(Tap(wheel->SkipAnimation.get()));
  EXPECT_TRUE(Active(wheel->gameObject(), "bg/SkipAnimation/Background/Checkmark"));
  EXPECT_EQ(engine::PlayerPrefs::GetInt(WinOnLineAward::kSkipKey), 1);
  Welfare().onlineDrawReward.Count = 0;
  wheel->OnChoujiang();
  ASSERT_TRUE(Pump([&] { return !hub_->WelfareMask->activeSelf(); }));
  EXPECT_TRUE(Pump([] { return !engine::testing::RewardCellsShown().empty(); }));
}

// An answer naming several prizes: the first one received picks the cell,
// and the reward window lists them all in the order they came.
TEST_F(WheelAndCatTest, TheFirstPrizeReceivedPicksTheCellAndAllShowInTheServersOrder) {
  ASSERT_NO_FATAL_FAILURE(EnterWith(11 * 60, 0));
  WinOnLineAward* wheel = OpenWheel();
  ASSERT_NE(wheel, nullptr);
  welfare_->answers().SetHold(WelfareScript::kOnlineDraw, true);
  ASSERT_TRUE(Tap(wheel->Choujiang.get()));
  ASSERT_TRUE(WaitSent(WelfareScript::kOnlineDraw, 1));
  // Cell 3 of the sample's prizes holds two 10060003, cell 1 two 10010001,
  // cell 0 one 10030001.
  Pb::OnlineDrawReward prize;
  prize.set_count(1);
  ASSERT_TRUE(server_->Send(ClientType::Game, WelfareScript::kOnlineDraw,
                            fixtures::GameServer::EncodeInOrder(prize, Pb::OnlineDrawReward::kItemsFieldNumber,
                                                                {{10060003, 2}, {10010001, 2}, {10030001, 1}})));
  ASSERT_TRUE(Pump([] { return !engine::testing::RewardCellsShown().empty(); }));
  EXPECT_TRUE(SameTurn(wheel->Zhou->localRotation(), engine::Quaternion::Euler({0, 0, -3622.5f})))
      << "the wheel stops on the cell of the first prize received";
  EXPECT_EQ(engine::testing::RewardCellsShown(),
            (std::vector<engine::testing::RewardCell>{{"10060003", "2"}, {"10010001", "2"}, {"10030001", "1"}}))
      << "the reward window lists the prizes in the order they came";
  EXPECT_FALSE(wheel->IsInCD);
  EXPECT_FALSE(hub_->WelfareMask->activeSelf());
}

// A refused draw lifts the hub's mask at once but leaves the draw under
// way: the button sends nothing more while the page is open.
TEST_F(WheelAndCatTest, ARefusedDrawReleasesOnlyTheHub) {
  ASSERT_NO_FATAL_FAILURE(EnterWith(11 * 60, 0));
  WinOnLineAward* wheel = OpenWheel();
  ASSERT_NE(wheel, nullptr);
  welfare_->answers().SetRefuse(WelfareScript::kOnlineDraw, 300209);
  const double tapped = engine::Time::time();
  ASSERT_TRUE(Tap(wheel->Choujiang.get()));
  ASSERT_TRUE(WaitSent(WelfareScript::kOnlineDraw, 1));
  ASSERT_TRUE(Pump([&] { return !hub_->WelfareMask->activeSelf(); }));
  EXPECT_LT(engine::Time::time() - tapped, 6.0) << "released by the refusal, not by the hub's own time-out";
  EXPECT_TRUE(wheel->IsInCD);
  wheel->OnChoujiang();
  StepFor(0.5);
  EXPECT_EQ(Sent<Pb::OnlineDrawReward>(WelfareScript::kOnlineDraw).size(), 1u);
}

TEST_F(WheelAndCatTest, AnUnmatchedPrizeStartsNothing) {
  ASSERT_NO_FATAL_FAILURE(EnterWith(11 * 60, 0));
  WinOnLineAward* wheel = OpenWheel();
  ASSERT_NE(wheel, nullptr);
  const engine::Quaternion start = wheel->Zhou->localRotation();
  // A prize no cell holds: no spin and no items; the draw stays under way
  // and the hub lifts its mask by itself.
  auto stray = std::make_shared<Pb::OnlineDrawReward>();
  stray->set_count(1);
  (*stray->mutable_items())[10030002] = 77;
  welfare_->SetAnswer(WelfareScript::kOnlineDraw, stray);
  ASSERT_TRUE(Tap(wheel->Choujiang.get()));
  ASSERT_TRUE(WaitSent(WelfareScript::kOnlineDraw, 1));
  ASSERT_TRUE(Pump([&] { return Welfare().onlineDrawReward.Count == 1; }));
  EXPECT_TRUE(hub_->WelfareMask->activeSelf());
  EXPECT_TRUE(wheel->IsInCD);
  ASSERT_TRUE(Pump([&] { return !hub_->WelfareMask->activeSelf(); }, 800));
  EXPECT_TRUE(SameTurn(wheel->Zhou->localRotation(), start));
  EXPECT_TRUE(engine::testing::RewardCellsShown().empty());
  wheel->OnChoujiang();
  StepFor(0.5);
  EXPECT_EQ(Sent<Pb::OnlineDrawReward>(WelfareScript::kOnlineDraw).size(), 1u) << "the button stays inert";
}

TEST_F(WheelAndCatTest, TheFortuneCatsStagesAndDraws) {
  ASSERT_NO_FATAL_FAILURE(EnterWith(4 * 60, 0, 3, 0, 30));
  WinFortuneCat* cat = OpenCat();
  ASSERT_NE(cat, nullptr);
  // Three free draws left: the first stage; no diamond draw left: the last
  // diamond stage's price and payout.
  EXPECT_EQ(Label(cat->Count), "3/3");
  EXPECT_EQ(Label(cat->FreeTarget), "1000");
  EXPECT_EQ(Label(cat->DiamondPrice), "100");
  EXPECT_EQ(Label(cat->DiamondTarget), "25000");
  // Four minutes of five: locked, with the countdown.
  EXPECT_FALSE(Active(cat->Free.get(), "RedPoint"));
  EXPECT_EQ(Label(cat->Free, "Text"), "1:00");
  ClearTips();
  ASSERT_TRUE(Tap(cat->Free.get()));
  EXPECT_TRUE(HasTip("-300210"));
  Advance(60);
  EXPECT_FALSE(Active(cat->Free.get(), "RedPoint")) << "exactly at the limit";
  EXPECT_NE(Label(cat->Free, "Text"), Text("-300211"));
  Advance(1);
  EXPECT_TRUE(Active(cat->Free.get(), "RedPoint"));
  EXPECT_EQ(Label(cat->Free, "Text"), Text("-300211"));

  // A draw: one tip per item, each with the draw's rate.
  auto answer = std::make_shared<Pb::ResponseForTuneCat>();
  answer->set_rate(3);
  (*answer->mutable_items())[10020001] = 3000;
  (*answer->mutable_items())[10030001] = 2;
  answer->mutable_fortunecatdata()->set_freecount(2);
  welfare_->SetAnswer(WelfareScript::kFortuneCat, answer);
  ClearTips();
  ASSERT_TRUE(Tap(cat->Free.get()));
  ASSERT_TRUE(Pump([&] { return Welfare().forTuneCatData.FreeCount == 2; }));
  StepFrames(2);
  const auto tips = Tips();
  EXPECT_EQ(std::count(tips.begin(), tips.end(), Localization::StrFormat("-300212", 3000, 3)), 1);
  EXPECT_EQ(std::count(tips.begin(), tips.end(), Localization::StrFormat("-300212", 2, 3)), 1);
  EXPECT_EQ(Label(cat->Count), "2/3");
  EXPECT_EQ(Label(cat->FreeTarget), SecondFreeStagePayout());
  EXPECT_EQ(Sent<Pb::RequestForTuneCat>(WelfareScript::kFortuneCat)[0].type(), 1);

  // The payouts' tips follow the order the answer brought them: single-entry
  // answers one after the other merge into one answer whose entries arrive
  // in that order.
  const std::vector<std::pair<int32_t, int64_t>> payouts = {{10050001, 5}, {10010001, 1}, {10040001, 4}, {10070001, 7},
                                                            {10020001, 2}, {10060001, 6}, {10030001, 3}};
  std::string bytes;
  for (const auto& [id, amount] : payouts) {
    Pb::ResponseForTuneCat part;
    part.set_rate(4);
    (*part.mutable_items())[id] = amount;
    part.mutable_fortunecatdata()->set_freecount(2);
    bytes += part.SerializeAsString();
  }
  ClearTips();
  ASSERT_TRUE(
      server_->Send(ClientType::Game, WelfareScript::kFortuneCat, std::vector<uint8_t>(bytes.begin(), bytes.end())));
  ASSERT_TRUE(Pump([&] { return Tips().size() == payouts.size(); }));
  std::vector<std::string> inOrder;
  for (const auto& [id, amount] : payouts) inOrder.push_back(Localization::StrFormat("-300212", amount, 4));
  EXPECT_EQ(Tips(), inOrder);

  // No diamond draw left, then too few diamonds: nothing is sent.
  ClearTips();
  ASSERT_TRUE(Tap(cat->Diamond.get()));
  EXPECT_TRUE(HasTip("-300209"));
  Welfare().forTuneCatData.DiamondCount = 3;
  cat->UpdatePanel();
  EXPECT_EQ(Label(cat->DiamondPrice), "20");
  Model::User::Me->Diamond = 19;
  ASSERT_TRUE(Tap(cat->Diamond.get()));
  EXPECT_NE(WindowManager::Instance()->_winMsgBoxs.size(), 0u) << "the shortage prompt";
  Settle();
  EXPECT_EQ(SentCount(WelfareScript::kFortuneCat), 1u);
  Model::User::Me->Diamond = 20;
  cat->OnDiamond();
  ASSERT_TRUE(WaitSent(WelfareScript::kFortuneCat, 2));
  EXPECT_EQ(Sent<Pb::RequestForTuneCat>(WelfareScript::kFortuneCat)[1].type(), 3);
}

TEST_F(WheelAndCatTest, TheCatsFreeButtonClosesAfterTheLastStage) {
  ASSERT_NO_FATAL_FAILURE(EnterWith(61 * 60, 0, 0, 3));
  WinFortuneCat* cat = OpenCat();
  ASSERT_NE(cat, nullptr);
  EXPECT_EQ(Label(cat->Count), "0/3");
  EXPECT_EQ(Label(cat->Free, "Text"), Text("-300211"));
  EXPECT_FALSE(Interactable(cat->Free.get()));
  Settle();
  EXPECT_EQ(SentCount(WelfareScript::kFortuneCat), 0u);
}

// Online times and draw counts at the ends of their range, taken as they
// come: a negative online time shows as negative minutes, draws taken below
// zero leave the most draws that can be shown, a negative count of free cat
// draws shows as it is; the longest online time reaches every stage, and the
// most free cat draws leave a draw to take.
struct ExtremeCase {
  const char* name;
  int64_t online;
  int32_t draws;
  int32_t catFree;
  int64_t minutesShown;
  int32_t wheelDraws;
  std::string catCount;
  bool catCanDraw;
  friend void PrintTo(const ExtremeCase& c, std::ostream* os) { *os << c.name; }
};

class WelfareExtremesTest : public WheelAndCatTest, public ::testing::WithParamInterface<ExtremeCase> {};

TEST_P(WelfareExtremesTest, TheWheelAndTheCatCountWithoutWrapping) {
  const ExtremeCase& c = GetParam();
  sinceLogin_ = 10;
  ASSERT_NO_FATAL_FAILURE(EnterWith(c.online, c.draws, c.catFree));
  WinOnLineAward* wheel = OpenWheel();
  ASSERT_NE(wheel, nullptr);
  EXPECT_EQ(Label(wheel->AllTime), Localization::StrFormat("-300215", c.minutesShown));
  EXPECT_EQ(Label(wheel->CanUseTimes), Localization::StrFormat("-300216", c.wheelDraws));
  EXPECT_EQ(wheel->Choujiang->activeSelf(), c.wheelDraws > 0);
  WinFortuneCat* cat = OpenCat();
  ASSERT_NE(cat, nullptr);
  StepFor(0.5);
  EXPECT_EQ(Label(cat->Count), c.catCount);
  EXPECT_EQ(cat->IsCanDraw, c.catCanDraw);
  EXPECT_EQ(Active(cat->Free.get(), "RedPoint"), c.catCanDraw);
}

constexpr int64_t kLongest = std::numeric_limits<int64_t>::max();
INSTANTIATE_TEST_SUITE_P(
    Cases, WelfareExtremesTest,
    ::testing::Values(
        ExtremeCase{"TheLongestOnlineTime", kLongest, 0, 0, kLongest / 60, 4, "0/3", false},
        ExtremeCase{"ANegativeOnlineTime", -600, 0, 3, -9, 0, "3/3", false},
        ExtremeCase{"DrawsBelowZero", 11 * 60, std::numeric_limits<int32_t>::min(), 3, 11,
                    std::numeric_limits<int32_t>::max(), "3/3", true},
        ExtremeCase{"TheMostFreeCatDraws", 6 * 60, 0, std::numeric_limits<int32_t>::max(), 6, 0,
                    std::to_string(std::numeric_limits<int32_t>::max()) + "/3", true},
        ExtremeCase{"FreeCatDrawsBelowZero", 6 * 60, 0, -1, 6, 0, "-1/3", false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace welfaretest
