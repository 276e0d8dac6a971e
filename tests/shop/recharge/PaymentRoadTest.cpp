// [Shop][Recharge] The payment road: the order form the goods page posts,
// the order handed to the platform's Pay, one order at a time, every failure
// kind for each owner (the controller and the medal windows), a slow
// back-end that keeps the order busy, and the medal tip's order outliving the window; no token in the log.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "RechargeFixture.h"
#include "boot/sdk/SDKHooks.h"
#include "engine/core/SceneObject.h"
#include "model/TaskStates.h"
#include "support/InertMarkup.h"
#include "protocol/activity/NDCRechargesRecord.h"
#include "protocol/activity/PaymentOrder.h"
#include "shop/recharge/MedalWindows.h"
#include "shop/recharge/WinReChargeCZ.h"
#include "tables/RechargeTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WindowManager.h"

namespace rechargetest {
namespace {

namespace pay = fixtures::paystart;

// Each test follows an order from both ends: Orders() shows what was posted to the web back-end,
// PayCalls() what was handed to the platform bridge. Both lists grow over a test, so the counts
// include its earlier orders.
class PaymentRoadTest : public RechargeFixture {
 protected:
  void SetUp() override {
    RechargeFixture::SetUp();
    if (HasFatalFailure()) return;
    // Main's stand-in: the medal tip's order runs on it.
    mainRunner_ = engine::SceneObject::Create("Main")->AddComponent<engine::Component>();
    // The hook looks the runner up at each call through the captured fixture, so mainRunner_ has
    // to be set before an order asks for it.
    SDKHooks::main = [this]() -> engine::Component* { return mainRunner_.get(); };
  }
  // The row is dereferenced unchecked, so the id must be in the loaded table; call this only after
  // EnterGame, which loads the recharge rows.
  static const Config::GameRecharge& Row(int32_t id) { return *Config::GameRecharge::GetItem(id); }
  static NDCRechargesRecord* controller() { return NDCRechargesRecord::Instance(); }
  // The detail is set into the localized failure text, so an expectation built here matches the
  // whole tip, not just the detail.
  std::string FailedTip(const std::string& detail) { return Localization::StrFormat("-300327", detail); }
  // The goods page's cell of the row at list position `index` (0: the week card).
  static engine::SceneObject* GoodsCell(int index) {
    MainWin* centre = WindowManager::Instance()->GetWindow("WinReCharge");
    auto* page = centre ? centre->GetWinPlug<WinReChargeCZ>() : nullptr;
    engine::SceneObject* list = page ? page->recharge_cz_item_clone_list.get() : nullptr;
    // The list's child 0 is passed over: position 0 is child 1, and position 2 is child 3. A
    // closed window or an absent page or list gives null.
    return list ? list->GetChild(index + 1) : nullptr;
  }
  engine::Ref<engine::Component> mainRunner_;
};

TEST_F(PaymentRoadTest, AGoodsTapPostsTheOrderAndOnlyTheNoticeChangesThePage) {
  // Starting an order logs a line with this text, so it is announced before anything can trigger
  // it.
  ExpectError("点击充值");
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  ASSERT_NE(Open("recharge_ui", "recharge", "WinReCharge"), nullptr);
  engine::SceneObject* cell = GoodsCell(2);  // the 6-yuan offer
  ASSERT_NE(cell, nullptr);
  ASSERT_TRUE(Active(cell, "icon_sc"));
  ASSERT_TRUE(Tap(cell));
  ASSERT_TRUE(Wait([&] { return PayCalls().size() == 1; }));
  const auto orders = Orders();
  ASSERT_EQ(orders.size(), 1u);
  const auto fields = pay::ParseForm(orders[0].body);
  // CheckOrder returns its complaints as strings; an empty list means the form holds the expected
  // shape and the amount 6.
  EXPECT_EQ(pay::CheckOrder(fields, "6"), std::vector<std::string>{});
  EXPECT_EQ(orders[0].Header("Content-Type"), "application/x-www-form-urlencoded");
  // Fields are read by position, so these lines pin the order of the form as well as its values.
  EXPECT_EQ(fields[1].second, "42");
  EXPECT_EQ(fields[3].second, "米尔谷 充值");
  EXPECT_EQ(fields[5].second, std::to_string(kGoods6));
  EXPECT_EQ(fields[6].second, "Android");
  EXPECT_EQ(fields[8].second, "7");
  // This field's value is itself a JSON text and needs a second parse after the form has been
  // decoded.
  const auto detail = nlohmann::ordered_json::parse(fields[10].second);
  EXPECT_EQ(detail["rolename"], kNick);
  EXPECT_EQ(detail["accountid"], "42");
  EXPECT_EQ(detail["servername"], "seven");

  // The plug-in got the order's members under their payment names.
  const auto payment = nlohmann::ordered_json::parse(std::get<std::string>(PayCalls()[0].args.at(0)));
  // ordered_json keeps the members as they were written, where plain json would sort them by name,
  // so the comparison below covers the order of the keys too.
  std::vector<std::string> keys;
  for (const auto& item : payment.items()) keys.push_back(item.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"serial", "amount", "subject", "description", "ext1", "ext2", "order_id",
                                            "user_id"}));
  EXPECT_EQ(payment["order_id"], "O-S-1");
  // The controller is free as soon as Pay has been called; it does not wait for the server's
  // notice, which is pushed further down.
  EXPECT_FALSE(controller()->OrderBusy());
  Settle();
  EXPECT_TRUE(Active(cell, "icon_sc")) << "the page waits for the server's notice";

  ASSERT_TRUE(recharge_->Push(fixtures::RechargeScript::Notice(kGoods6, true)));
  // The cell is looked up again on each pass, so the check does not rely on the page keeping the
  // same object when it refreshes.
  ASSERT_TRUE(Wait([&] { return !Active(GoodsCell(2), "icon_sc"); }));
  EXPECT_EQ(TextAt(GoodsCell(2), "info"), Localization::StrFormat("-1000071", 6, "钻石"));
}

TEST_F(PaymentRoadTest, TheAmountIsTheShortestTextOfThePrice) {
  ExpectError("点击充值");
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  // A whole price has no decimals, and a fraction has no trailing zeros: 6 rather than 6.00, 6.5
  // rather than 6.50.
  const struct {
    int32_t row;
    const char* amount;
  } cases[] = {{kGoods6, "6"}, {kDollars65, "6.5"}, {9211, "0.99"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    const size_t before = Orders().size();
    controller()->PlayReChargeOrder(Row(c.row));
    // Both conditions are needed: the new post shows that this order went out, and a free
    // controller lets the next pass start its own instead of being turned away as busy.
    ASSERT_TRUE(Wait([&] { return Orders().size() == before + 1 && !controller()->OrderBusy(); }));
    EXPECT_EQ(pay::CheckOrder(pay::ParseForm(Orders().back().body), c.amount), std::vector<std::string>{});
  }
}

TEST_F(PaymentRoadTest, ASecondTapWhileAnOrderRunsPostsNothing) {
  ExpectError("点击充值");
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  // The delay holds the first order open while the second call arrives, with no frame stepped
  // between the two.
  backend_->SetDelay(std::chrono::milliseconds(400));
  controller()->PlayReChargeOrder(Row(kGoods6));
  controller()->PlayReChargeOrder(Row(kGoods30));
  EXPECT_TRUE(HasTip(Text("-300326")));
  ASSERT_TRUE(Wait([&] { return PayCalls().size() == 1; }));
  // Extra frames give a wrongly posted second order time to show up before the count is taken.
  Settle();
  EXPECT_EQ(Orders().size(), 1u);
  // Field 5 carries the row id, which proves that the surviving order is the first one and not the
  // later kGoods30.
  EXPECT_EQ(pay::ParseForm(Orders()[0].body)[5].second, std::to_string(kGoods6));
}

// Each failure kind ends in one tip with its detail and frees the owner.
TEST_F(PaymentRoadTest, EveryFailureTipsItsDetailAndLeavesTheOwnerReady) {
  ExpectError("点击充值");
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  Pb::TaskSecurityState none;
  // The user gets an empty medal state before the medal window opens.
  Model::User::Me->m_TaskSecurityStateData = std::make_shared<Model::TaskSecurityState>(none);
  // One answer is worded differently by the two owners: for status 500 the controller's tip says
  // "responseCode:500" and the window's just "500". Hence two expected details per case.
  const struct {
    const char* name;
    fixtures::ScriptedAnswer answer;
    std::string controllerDetail, windowDetail;
    bool unreadable;
  } cases[] = {
      {"status 500", pay::ServerError(), "responseCode:500", "500", false},
      {"refused", pay::Refused("库存不足"), "msg:库存不足", "库存不足", false},
      {"data error", pay::DataError("超出限额"), "error_description:超出限额", "超出限额", false},
      {"code as text", pay::CodeAsText(), "json格式错误", "\"code\" is not an integer", true},
      {"no serial", pay::NoSerial(), "json格式错误", "Pay: the order has no \"serial\"", true},
  };
  MainWin* medals = Open("task_ui", "BuyMedal", WinBuyMedal::kClassName);
  ASSERT_NE(medals, nullptr);
  auto* window = dynamic_cast<WinBuyMedal*>(medals);
  ASSERT_NE(window, nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.unreadable) ExpectError("CreateOrder: the back-end's answer is unreadable");
    // Tips left from an earlier case could satisfy this one: the last two cases expect the same
    // controller text, "json格式错误".
    WindowManager::Instance()->CloseAllTips();
    backend_->QueueAnswer(PayPath(), c.answer);
    controller()->PlayReChargeOrder(Row(kGoods6));
    // Checked before the wait, because an order that never started would look finished at once.
    ASSERT_TRUE(controller()->OrderBusy());
    ASSERT_TRUE(Wait([&] { return !controller()->OrderBusy(); }));
    EXPECT_TRUE(HasTip(FailedTip(c.controllerDetail)));
    // The window's order needs a queued answer of its own; the first was meant for the
    // controller's order.
    backend_->QueueAnswer(PayPath(), c.answer);
    ASSERT_TRUE(TapIn(WinBuyMedal::kClassName, "bg/mid/bronzeTran/bronzeBtn"));
    ASSERT_TRUE(window->waitPayCreate->Busy());
    ASSERT_TRUE(Wait([&] { return !window->waitPayCreate->Busy(); }));
    EXPECT_TRUE(HasTip(FailedTip(c.windowDetail)));
  }
  // Not JSON at all: the window tells the parser's own words.
  ExpectError("CreateOrder: the back-end's answer is unreadable");
  ExpectError("CreateOrder: the back-end's answer is unreadable");
  WindowManager::Instance()->CloseAllTips();
  backend_->QueueAnswer(PayPath(), pay::NotJson());
  controller()->PlayReChargeOrder(Row(kGoods6));
  // The wait is on the tip itself here, since it is the tip that closes the controller's part of
  // the case.
  ASSERT_TRUE(Wait([&] { return HasTip(FailedTip("json格式错误")); }));
  backend_->QueueAnswer(PayPath(), pay::NotJson());
  ASSERT_TRUE(TapIn(WinBuyMedal::kClassName, "bg/mid/bronzeTran/bronzeBtn"));
  ASSERT_TRUE(Wait([&] { return !window->waitPayCreate->Busy(); }));
  EXPECT_TRUE(log().Contains("parse error"));
  // Covers the whole test: none of the failed orders, from either owner, got as far as Pay.
  EXPECT_TRUE(PayCalls().empty());
}

// The back-end's words are not the client's: the failure tip draws their
// tags as text.
TEST_F(PaymentRoadTest, AFailuresDetailHoldingMarkupIsDrawnAsText) {
  ExpectError("点击充值");
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  WindowManager::Instance()->CloseAllTips();
  backend_->QueueAnswer(PayPath(), pay::Refused(engine::testing::kMarkupName));
  controller()->PlayReChargeOrder(Row(kGoods6));
  ASSERT_TRUE(Wait([&] { return !controller()->OrderBusy(); }));
  const auto tips = TipTexts();
  // Fatal, as tips[0] is read next. The count of one relies on the tips having been closed before
  // the order.
  ASSERT_EQ(tips.size(), 1u);
  EXPECT_TRUE(engine::testing::DrawsMarkupNameAsText(tips[0]));
}

TEST_F(PaymentRoadTest, ASlowBackEndKeepsTheOrderBusyUntilItAnswers) {
  ExpectError("点击充值");
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  backend_->SetDelay(std::chrono::milliseconds(3000));
  controller()->PlayReChargeOrder(Row(kGoods6));
  // Advance moves game time in steps of 0.1 s, while the back-end's delay runs in its own
  // milliseconds. The busy check below needs those steps to be done before the answer arrives.
  Advance(40);  // no time-out, however long the game runs meanwhile
  EXPECT_TRUE(controller()->OrderBusy());
  controller()->PlayReChargeOrder(Row(kGoods30));
  EXPECT_TRUE(HasTip(Text(PaymentOrder::kBusyTip)));
  ASSERT_TRUE(Wait([&] { return PayCalls().size() == 1; }));
  EXPECT_FALSE(controller()->OrderBusy());
  ASSERT_EQ(Orders().size(), 1u);  // one order, the first one
  EXPECT_EQ(pay::ParseForm(Orders().back().body)[5].second, std::to_string(kGoods6));
}

TEST_F(PaymentRoadTest, AReturnToLoginFreesAPendingOrder) {
  ExpectError("点击充值");
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  backend_->SetDelay(std::chrono::milliseconds(3000));
  controller()->PlayReChargeOrder(Row(kGoods6));
  ASSERT_TRUE(controller()->OrderBusy());
  // Logging out has to release the order at once; the next check runs without a single frame in
  // between.
  NetDataControllerManager::Singleton().OnRoleLogout();
  EXPECT_FALSE(controller()->OrderBusy());
  backend_->SetDelay(std::chrono::milliseconds(0));
  // Frames after the logout give a late answer its chance, so the empty Pay list means something.
  Settle();
  EXPECT_TRUE(PayCalls().empty()) << "the stopped order reads no answer";
}

TEST_F(PaymentRoadTest, TheMedalTipClosesOnConfirmAndItsOrderStillReachesPay) {
  ExpectError("点击充值");
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  Pb::TaskSecurityState held;
  (*held.mutable_medalcount())[2] = 4;
  Model::User::Me->m_TaskSecurityStateData = std::make_shared<Model::TaskSecurityState>(held);
  // The delay keeps the answer back until the window has closed, so the order really has to finish
  // without its window.
  backend_->SetDelay(std::chrono::milliseconds(300));
  // The parameter is wrapped as a plain int, not as the enumerator's own type, because std::any
  // gives a value back only under the exact type it was stored with.
  ASSERT_NE(Open("bag_ui", "BuyTip", WinBuyTip::kClassName, std::any(int{Config::GameRecharge::黄金勋章})),
            nullptr);
  ASSERT_TRUE(TapIn(WinBuyTip::kClassName, "showTip/downBtns/EnterBtn"));
  ASSERT_TRUE(Wait([&] { return WindowManager::Instance()->GetWindow(WinBuyTip::kClassName) == nullptr; }));
  ASSERT_TRUE(Wait([&] { return PayCalls().size() == 1; }));
  EXPECT_EQ(pay::ParseForm(Orders()[0].body)[5].second, std::to_string(kGold));
}

TEST_F(PaymentRoadTest, TheAccessTokenGoesInTheFormAndInNoLogLine) {
  ExpectError("点击充值");
  // Both tokens begin with CANARY, so the one search below catches either of them.
  constexpr const char* kCanary = "CANARY-7f3a-token";
  Pb::PayToken token;
  token.set_accesstoken(kCanary);
  token.set_refreshtoken("CANARY-refresh");
  // The token is part of the scripted account, so it must be handed over before the login runs.
  ASSERT_NO_FATAL_FAILURE(EnterGame({}, {}, token));
  controller()->PlayReChargeOrder(Row(kGoods6));
  ASSERT_TRUE(Wait([&] { return PayCalls().size() == 1; }));
  EXPECT_EQ(pay::ParseForm(Orders()[0].body)[0].second, kCanary);
  // An empty query shows that the token travels in the body and not in the address.
  EXPECT_EQ(Orders()[0].query, "");
  // The pay answer is logged, without the token.
  ASSERT_TRUE(Wait([&] { return log().Contains("pay return="); }));
  EXPECT_FALSE(log().Contains("CANARY")) << "a token reached the log";
  // Proves that the log is captured at all; without it, the absence of the token would say little.
  EXPECT_TRUE(log().Contains("点击充值 recharge_id = 9111"));
}

}  // namespace
}  // namespace rechargetest
