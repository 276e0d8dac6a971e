// [Shop][Recharge] The recharge controller's notices and claims on the game
// connection: 2040000 by row type, the first real recharge, unknown rows and
// refusals; the card, limited-gift and first-recharge answers.
#include <gtest/gtest.h>

#include "RechargeFixture.h"
#include "boot/sdk/SDKInterface.h"
#include "protocol/activity/NDCRechargesRecord.h"
#include "protocol/ids/ActivityIds.h"
#include "shop/offers/WinFirstRecharge.h"
#include "shop/recharge/ShopRecharge.h"
#include "ui/windows/WindowManager.h"

namespace rechargetest {
namespace {

// The tests start a role from a chosen recharge record, push notices or send claims through the
// controller, and then compare the model, the recorded events and the packets the fake server
// received. Apply is the usual road for a notice that ends in event 145. Notices that are refused
// or name an unknown row are pushed directly and awaited through a tip or the log instead. The
// window lookup gives null both without a window manager and while the window is closed, so a null
// result doubles as the check that nothing opened.
WinFirstRecharge* FirstRechargeWindow() {
  WindowManager* windows = WindowManager::Instance().get();
  return windows ? dynamic_cast<WinFirstRecharge*>(windows->GetWindow(WinFirstRecharge::kClassName)) : nullptr;
}

namespace M = PbID::Message;
using Script = fixtures::RechargeScript;

class RechargeNoticeTest : public RechargeFixture {
 protected:
  static NDCRechargesRecord* controller() { return NDCRechargesRecord::Instance(); }
  // Pushes a notice and waits for the event 145 that ends every applied one.
  void Apply(const Pb::Recharge_Response& notice) {
    // The count is taken before the push, so a 145 left from an earlier notice cannot end the
    // wait: with two already recorded, a third is needed. A failed ASSERT returns from this helper
    // alone, which is why callers wrap it in ASSERT_NO_FATAL_FAILURE.
    const int before = Broadcasts(145);
    ASSERT_TRUE(recharge_->Push(notice));
    ASSERT_TRUE(Wait([&] { return Broadcasts(145) > before; }));
  }
};

TEST_F(RechargeNoticeTest, ANoticeChangesWhatItsRowTypeNames) {
  Script::Record start;
  start.hadRecharged = true;
  start.monthLeft = 3600;
  start.weekLeft = 7200;
  start.bought = {{kGoods6, false}};
  ASSERT_NO_FATAL_FAILURE(EnterGame(start));
  // The ends are read back from the model after login, so the week card case can show that the
  // month card's end stayed as it was.
  const int64_t month = record()->MonthCardEndTime(), week = record()->WeeklyCardEndTime();
  struct Case {
    const char* name;
    Pb::Recharge_Response notice;
    std::function<void()> check;
  };
  Pb::Recharge_Response weekNotice = Script::Notice(kWeekCard, true, kNow + 86400 * 7);
  weekNotice.set_hadboughtgift(true);
  // The cases share one login and run in this order, each on the state left by the one before. The
  // week notice sets the gift flag and the month notice, which leaves it unset, clears it again;
  // the goods case still finds the week card's end from the first case.
  const Case cases[] = {
      {"week card", weekNotice,
       [&] {
         EXPECT_EQ(record()->WeeklyCardEndTime(), kNow + 86400 * 7);
         EXPECT_EQ(record()->MonthCardEndTime(), month);
         EXPECT_TRUE(record()->IsHadBoughtGift());
         EXPECT_FALSE(record()->GetRechargesRecordItem(kWeekCard)) << "hadRecharged is not read for a card";
       }},
      {"month card", Script::Notice(kMonthCard, true, kNow + 86400 * 30),
       [&] {
         EXPECT_EQ(record()->MonthCardEndTime(), kNow + 86400 * 30);
         EXPECT_FALSE(record()->IsHadBoughtGift()) << "copied from every notice";
         EXPECT_FALSE(record()->GetRechargesRecordItem(kMonthCard));
       }},
      {"daily pack", Script::Notice(kPack, true, 0, kNow - 60),
       [&] {
         // The assertion guards the at() below, which throws for a missing key. It leaves the
         // lambda and not the test.
         ASSERT_EQ(record()->LimitDailyBuyTagDic.count(kPack), 1u);
         EXPECT_EQ(record()->LimitDailyBuyTagDic.at(kPack).IsBoughtTime(), kNow - 60);
         EXPECT_FALSE(record()->GetRechargeXGResult(kPack));
         EXPECT_FALSE(record()->GetRechargesRecordItem(kPack));
       }},
      {"goods", Script::Notice(kGoods6, true),
       [&] {
         EXPECT_TRUE(record()->GetRechargesRecordItem(kGoods6));
         EXPECT_EQ(record()->WeeklyCardEndTime(), kNow + 86400 * 7);
       }},
      {"fund", Script::Notice(kFund, true), [&] { EXPECT_TRUE(record()->GetRechargesRecordItem(kFund)); }},
  };
  (void)week;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(Apply(c.notice));
    c.check();
  }
  EXPECT_EQ(Broadcasts(146), 0) << "the player had recharged before";
  EXPECT_EQ(FirstRechargeWindow(), nullptr);
}

TEST_F(RechargeNoticeTest, OnlyTheFirstRealRechargeOpensTheFirstRechargeWindow) {
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  // Fake, then in review mode: neither counts.
  ASSERT_NO_FATAL_FAILURE(Apply(Script::Notice(kGoods6, true, 0, std::nullopt, true)));
  // The review switch is static, so it is held just for this one notice; the goods-30 notice below
  // has to arrive with it off to count as real.
  SDKInterface::SetBanShuReview(true);
  ASSERT_NO_FATAL_FAILURE(Apply(Script::Notice(kGoods6, true)));
  SDKInterface::SetBanShuReview(false);
  EXPECT_FALSE(record()->IsHadRechargeInTotalGame());
  EXPECT_EQ(Broadcasts(146), 0);

  ASSERT_NO_FATAL_FAILURE(Apply(Script::Notice(kGoods30, true)));
  EXPECT_TRUE(record()->IsHadRechargeInTotalGame());
  // 146 comes before the notice's 145.
  ASSERT_GE(events_.size(), 2u);
  // The size check above keeps size() - 2 from wrapping round on a shorter list.
  EXPECT_EQ(events_[events_.size() - 2], 146);
  EXPECT_EQ(events_.back(), 145);
  ASSERT_TRUE(Wait([] { return FirstRechargeWindow() != nullptr; }));
  // The real window: its pick buttons now claim.
  WinFirstRecharge* first = FirstRechargeWindow();
  // The manager can list the window before its button reference is bound, so the reference is
  // awaited before it is used.
  ASSERT_TRUE(Wait([&] { return first->btn.get() != nullptr; }));
  EXPECT_FALSE(first->btn->activeSelf()) << "the go-recharge button hides after a recharge";
  first->Close();
  ASSERT_TRUE(Wait([] { return FirstRechargeWindow() == nullptr; }));

  ASSERT_NO_FATAL_FAILURE(Apply(Script::Notice(kGoods6, true)));
  // A window that must not open cannot be waited for, so the test lets things come to rest and
  // then looks.
  Settle();
  EXPECT_EQ(FirstRechargeWindow(), nullptr);
  EXPECT_EQ(Broadcasts(146), 1);
}

TEST_F(RechargeNoticeTest, AnUnknownRowOrAMissingTagIsOnlyLogged) {
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  // Apply would time out here, because an unknown row raises no 145; the log line is the sign that
  // the notice was handled.
  ExpectError("服务器给的RechargeId不正确 RechargeId = 777777");
  ASSERT_TRUE(recharge_->Push(Script::Notice(777777, true)));
  ASSERT_TRUE(Wait([&] { return log().Contains("RechargeId = 777777"); }));
  Settle();
  EXPECT_TRUE(events_.empty());
  EXPECT_FALSE(record()->IsHadRechargeInTotalGame());

  // A pack notice without its purchase time still ends in 145, so Apply works, but no entry is
  // made for the pack.
  ASSERT_NO_FATAL_FAILURE(Apply(Script::Notice(kPack, true)));
  EXPECT_EQ(record()->LimitDailyBuyTagDic.count(kPack), 0u);
  EXPECT_TRUE(log().Contains("came without its purchase tag"));

  // A refused notice is a tip only.
  ASSERT_TRUE(recharge_->Push(Script::Notice(kGoods6, true), 400001));
  ASSERT_TRUE(Wait([&] { return HasTip(Text("400001")); }));
  EXPECT_FALSE(record()->GetRechargesRecordItem(kGoods6));
}

TEST_F(RechargeNoticeTest, ClaimAnswersMarkTheModelAndBroadcast) {
  Script::Record start;
  start.monthLeft = 86400;
  start.weekLeft = 86400;
  // A gift taken a minute before login makes IsReceiveXGReward start out false, so the later
  // change to true comes from the answer.
  start.giftTakenAt = kNow - 60;
  ASSERT_NO_FATAL_FAILURE(EnterGame(start));
  controller()->SendRechargeReceiveRechargeCardRewardRequest(3);
  ASSERT_TRUE(Wait([&] { return Broadcasts(142) == 1; }));
  EXPECT_TRUE(record()->IsHadReceiveMonthCardDayReward());
  controller()->SendRechargeReceiveRechargeCardRewardRequest(4);
  ASSERT_TRUE(Wait([&] { return Broadcasts(143) == 1; }));
  EXPECT_TRUE(record()->IsHadReceiveWeekCardDayReward());
  // Argument 3 claims the month card and 4 the week card. 5 belongs to neither, so the total over
  // both message ids stays at two.
  controller()->SendRechargeReceiveRechargeCardRewardRequest(5);
  Settle();
  EXPECT_EQ(Sent(M::RechargeReceiveRewardMonthCard) + Sent(M::RechargeReceiveRewardWeekCard), 2u);

  // A gift time of 0 offers the gift again.
  EXPECT_FALSE(record()->IsReceiveXGReward());
  Pb::LimitReceive_Resp gift;
  gift.set_receivetime(0);
  recharge_->SetGiftAnswer(gift);
  controller()->SendLimitReceive();
  // The card claims raised 142 and 143 but no 145, so this is the first one.
  ASSERT_TRUE(Wait([&] { return Broadcasts(145) == 1; }));
  EXPECT_EQ(record()->ReceiveTime(), 0);
  EXPECT_TRUE(record()->IsReceiveXGReward());

  controller()->SendFirstRechargeReq(2);
  ASSERT_TRUE(Wait([&] { return Broadcasts(146) == 1; }));
  EXPECT_TRUE(record()->IsfirstRechargedReceived());
  const auto first = server_->ReceivedAs<Pb::FirstRechargeReq>(ClientType::Game, M::RechargeFirstRechargeReq);
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].index(), 2);

  // A refusal changes nothing.
  recharge_->answers().SetRefuse(PbID::ToUInt(M::RechargeReceiveLimitReward), 400006);
  controller()->SendLimitReceive();
  ASSERT_TRUE(Wait([&] { return HasTip(Text("400006")); }));
  // Still the one broadcast from the accepted gift claim: the refused one ends in its tip.
  EXPECT_EQ(Broadcasts(145), 1);
}

}  // namespace
}  // namespace rechargetest
