// [Shop][Recharge] The recharge centre and its pages as a player sees them:
// the menu and its pages, the goods marks, the fund's conditions and second
// level, the daily gifts' period and shaking button, the card states and
// claims, the medal windows; nothing of theirs outlives a close.
#include <gtest/gtest.h>

#include "RechargeFixture.h"
#include "boot/sdk/SDKInterface.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/DOTween.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "fixtures/gameserver/TaskScript.h"
#include "items/RewardManager.h"
#include "model/Pet.h"
#include "model/TaskManager.h"
#include "model/TaskStates.h"
#include "net/Messenger.h"
#include "protocol/activity/NDCRechargesRecord.h"
#include "protocol/ids/ActivityIds.h"
#include "protocol/ids/TaskIds.h"
#include "protocol/pet/NDCPet.h"
#include "protocol/task/task.pb.h"
#include "shop/recharge/MedalWindows.h"
#include "shop/recharge/RechargeCards.h"
#include "shop/recharge/RechargeParts.h"
#include "shop/recharge/WinReCharge.h"
#include "shop/recharge/WinReChargeCZ.h"
#include "shop/recharge/WinReChargeTZ.h"
#include "shop/recharge/WinReChargeXG.h"
#include "support/RewardWindow.h"
#include "tables/RewardTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WindowManager.h"

namespace rechargetest {
namespace {

namespace M = PbID::Message;
using Script = fixtures::RechargeScript;
using fixtures::TaskScript;

// Drives the recharge screens through a scripted server and reads the results back from the scene
// tree, the sent requests and the payment orders. The helpers find the centre and its pages anew
// through WindowManager on each call, so they follow a close or a page switch without holding a
// pointer. A test enters the game with a prepared record, opens a window, then waits for the state
// it expects, because answers and redraws come later than the tap or push that causes them.
class RechargeScreensTest : public RechargeFixture {
 protected:
  // The type picks the page the centre starts on: in these tests 1 is the goods list, 4 the week
  // card, 5 the fund and 10 the daily gifts. The result is null when the window did not open as a
  // WinReCharge, so callers assert it before use.
  WinReCharge* OpenCentre(int type = 1) {
    return dynamic_cast<WinReCharge*>(Open("recharge_ui", "recharge", WinReCharge::kClassName, std::any(type)));
  }
  static WinReCharge* Centre() {
    return dynamic_cast<WinReCharge*>(WindowManager::Instance()->GetWindow(WinReCharge::kClassName));
  }
  // Gives null both when the centre is closed and when it has no page of this class yet, so a wait
  // can poll it from the moment of the tap.
  template <class T>
  static T* PageOf() {
    WinReCharge* centre = Centre();
    return centre ? centre->GetWinPlug<T>() : nullptr;
  }
  // Walks the plugs itself, since a lookup by class cannot tell one page from two; a redraw that
  // added a second page would give 2 here. A closed centre counts 0.
  template <class T>
  static int PageCount() {
    int n = 0;
    if (WinReCharge* centre = Centre())
      for (const auto& plug : centre->winPlugs) n += plug && dynamic_cast<T*>(plug.get()) != nullptr;
    return n;
  }
  // Child 0 of a clone list is the template, so data row 0 is child 1 and row 3 is child 4. A null
  // list, or a list that holds nothing but its template, gives null.
  static engine::SceneObject* Cell(engine::SceneObject* list, int index) {
    return list ? list->GetChild(index + 1) : nullptr;
  }
  bool WindowOpen(const char* type) { return WindowManager::Instance()->GetWindow(type) != nullptr; }
  // A fund task: its activation target (done or not) and its progress.
  static Pb::TaskState Fund(int32_t id, int32_t state, int64_t progress, bool activated = true) {
    // The order of the two leaves matters: activation comes first, progress second. Fund(9854, 3,
    // 37) builds a task in state 3 with leaf 49 done (3, 1) and leaf 4 at 37; with activated false
    // the first leaf is (2, 0) instead.
    return TaskScript::State(id, state,
                             TaskScript::Parallel({TaskScript::Leaf(49, activated ? 3 : 2, activated ? 1 : 0),
                                                   TaskScript::Leaf(4, 2, progress)}));
  }
};

// Opens on page 10, moves to page 3 by the menu and leaves through button 5, checking the static
// rechargeType on the way.
TEST_F(RechargeScreensTest, TheCentreOpensOnItsPageAndAsksForTheRechargeTasks) {
  Script::Record start;
  start.hadRecharged = true;
  ASSERT_NO_FATAL_FAILURE(EnterGame(start));
  WinReCharge* centre = OpenCentre(10);
  ASSERT_NE(centre, nullptr);
  engine::SceneObject* root = centre->gameObject();
  EXPECT_TRUE(Active(root, "bg/right/menu/btn_day_buy/yes"));
  EXPECT_FALSE(Active(root, "bg/right/menu/btn_recharge/yes"));
  EXPECT_TRUE(Active(root, "bg/top/bg1/icon4"));
  EXPECT_FALSE(Active(root, "bg/top/bg1/icon0"));
  EXPECT_NE(PageOf<WinReChargeXG>(), nullptr);
  EXPECT_EQ(TextAt(root, "bg/right/gem/text"), "1234");
  // The close button and the menu carry no click kind, so no click sound.
  EXPECT_EQ(engine::testing::ClickKinds(root->Find("bg/top/close")),
            std::vector<UIPointerEventTrigger::UIType>{UIPointerEventTrigger::UIType::Other});
  EXPECT_EQ(engine::testing::ClickKinds(root->Find("bg/right/menu/btn_recharge")),
            std::vector<UIPointerEventTrigger::UIType>{UIPointerEventTrigger::UIType::Other});
  const auto asked = server_->ReceivedAs<Pb::Task_TasksState_request>(ClientType::Game, M::TaskGetTasksState);
  ASSERT_FALSE(asked.empty());
  EXPECT_EQ(asked[0].tasktype(), 10);

  // The month card's page, then a notice: the page redraws, none is added.
  ASSERT_TRUE(TapIn(WinReCharge::kClassName, "bg/right/menu/btn_happy_moon_card"));
  ASSERT_TRUE(Wait([&] { return PageOf<WinReChargeYK>() && PageOf<WinReChargeYK>()->IsInit; }));
  EXPECT_EQ(WinReCharge::rechargeType, 3);
  // A page switched away from is hidden but stays among the plugs, so the lookup by class still
  // finds it and its object can be read.
  EXPECT_FALSE(PageOf<WinReChargeXG>()->gameObject()->activeSelf());
  // The notice puts the card's end 259200 seconds after kNow, which is 3 days of 86400, and that 3
  // is the number the page's text must carry.
  ASSERT_TRUE(recharge_->Push(Script::Notice(kMonthCard, true, kNow + 86400 * 3)));
  ASSERT_TRUE(Wait([&] { return TextAt(PageOf<WinReChargeYK>()->gameObject(), "bg/top/info3") ==
                                Localization::StrFormat("-1000072", 3); }));
  EXPECT_EQ(PageCount<WinReChargeYK>(), 1);

  // The fund button leaves for the welfare window's fund.
  ASSERT_TRUE(TapIn(WinReCharge::kClassName, "bg/right/menu/btn_diamond_investment"));
  EXPECT_EQ(WinReCharge::rechargeType, 5);
  // ReopenCharge and rechargeType are static and are read both before and after the window goes:
  // closing must not reset them, or the page to come back to would be lost.
  EXPECT_TRUE(WinReCharge::ReopenCharge);
  ASSERT_TRUE(Wait([&] { return !WindowOpen(WinReCharge::kClassName); }, 5));
  EXPECT_TRUE(WinReCharge::ReopenCharge);
  EXPECT_EQ(WinReCharge::rechargeType, 5);
}

TEST_F(RechargeScreensTest, ReviewModeHidesTheDailyGiftAndFundButtons) {
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  // Set before the centre opens, so that the menu is built with review mode on. Type 10 is chosen
  // because its own button is one of the two that hide, which shows that the page does not depend
  // on its button.
  SDKInterface::SetBanShuReview(true);
  WinReCharge* centre = OpenCentre(10);
  ASSERT_NE(centre, nullptr);
  EXPECT_FALSE(Active(centre->gameObject(), "bg/right/menu/btn_day_buy"));
  EXPECT_FALSE(Active(centre->gameObject(), "bg/right/menu/btn_diamond_investment"));
  EXPECT_NE(PageOf<WinReChargeXG>(), nullptr) << "the page itself still opens";
}

// Row i of the list shows page->recharges[i], so the cells can be picked by the order of the
// goods. One offer has been bought and the others not, which puts both marks side by side in one
// list.
TEST_F(RechargeScreensTest, GoodsCellsMarkFirstPurchasesAndRepeatGifts) {
  Script::Record start;
  start.bought = {{kGoods30, true}};
  ASSERT_NO_FATAL_FAILURE(EnterGame(start));
  ASSERT_NE(OpenCentre(1), nullptr);
  auto* page = PageOf<WinReChargeCZ>();
  ASSERT_NE(page, nullptr);
  engine::SceneObject* list = page->recharge_cz_item_clone_list.get();
  // Week card, month card, then the offers by price: 6, 30, ...
  ASSERT_EQ(page->recharges.size(), 8u);
  EXPECT_EQ(page->recharges[0]->recharge_id, kWeekCard);
  EXPECT_EQ(page->recharges[1]->recharge_id, kMonthCard);
  EXPECT_EQ(page->recharges[3]->recharge_id, kGoods30);
  // The two cards come first and carry neither mark, whether or not they have been bought; the
  // marks belong to the priced offers after them.
  for (int card : {0, 1}) {
    EXPECT_FALSE(Active(Cell(list, card), "icon_sc"));
    EXPECT_FALSE(Active(Cell(list, card), "icon_tj"));
  }
  engine::SceneObject* never = Cell(list, 2);
  EXPECT_TRUE(Active(never, "icon_sc"));
  EXPECT_FALSE(Active(never, "icon_tj"));
  EXPECT_EQ(TextAt(never, "info"), "");
  EXPECT_EQ(TextAt(never, "gold"), "6 " + Text("-400318"));
  engine::SceneObject* bought = Cell(list, 3);
  EXPECT_FALSE(Active(bought, "icon_sc"));
  EXPECT_TRUE(Active(bought, "icon_tj"));
  // A repeat purchase describes its gift in the info line, here 30 diamonds, while the offer never
  // bought leaves that line empty.
  EXPECT_EQ(TextAt(bought, "info"), Localization::StrFormat("-1000071", 30, "钻石"));

  // A dollar offer of 6.
  page->initCZItemInfo(Config::GameRecharge::GetItem(9212), never, true);
  EXPECT_EQ(TextAt(never, "gold"), "6 $");

  // A card cell opens its card window.
  ASSERT_TRUE(Tap(Cell(list, 0)));
  ASSERT_TRUE(Wait([&] { return WindowOpen(WinReChargeNewZK::kClassName); }));
  // Tapping a card leads to its window first; no payment order may go out from the list itself.
  EXPECT_TRUE(Orders().empty());
}

// The four tasks cover the row states: 9851 is claimed (5), 9852 is ready (4), and 9853 and 9854
// are still in state 3, one past its target and one short of it. They fill rows 0 to 3 in that
// order.
TEST_F(RechargeScreensTest, FundConditionsShowProgressAndTheSecondLevelFollowsTheFirst) {
  ASSERT_NO_FATAL_FAILURE(EnterGame({}, {Fund(9851, 5, 1), Fund(9852, 4, 10), Fund(9853, 3, 45), Fund(9854, 3, 37)}));
  ASSERT_NE(OpenCentre(5), nullptr);
  auto* fund = PageOf<WinReChargeTZ>();
  ASSERT_NE(fund, nullptr);
  // Having the task in the model is not enough, because the row is drawn afterwards; the wait also
  // looks for 37 in the text of row 3.
  ASSERT_TRUE(Wait([&] { return Model::User::Me->m_TaskManager->GetTask(9854) != nullptr &&
                                TextAt(Cell(fund->recharge_jj_item_clone_list.get(), 3), "name").find("37") !=
                                    std::string::npos; }));
  engine::SceneObject* list = fund->recharge_jj_item_clone_list.get();
  // Red marks a condition not yet met and shows the true progress. Green marks a met one and stops
  // at the target: progress 45 of 20 reads 20, not 45.
  EXPECT_NE(TextAt(Cell(list, 3), "name").find("<color=#fc4646>37</color>"), std::string::npos);
  EXPECT_NE(TextAt(Cell(list, 2), "name").find("<color=#01906f>20</color>"), std::string::npos) << "45 of 20";
  EXPECT_NE(TextAt(Cell(list, 1), "name").find("<color=#01906f>10</color>"), std::string::npos) << "state 4";
  // A row shows btn1 when its reward can be claimed, btn2 once it has been claimed and btn0 while
  // the task is unfinished.
  EXPECT_TRUE(Active(Cell(list, 1), "btn/btn1"));
  EXPECT_TRUE(Active(Cell(list, 0), "btn/btn2"));
  EXPECT_TRUE(Active(Cell(list, 3), "btn/btn0"));
  EXPECT_FALSE(Active(fund->gameObject(), "bg/top/btn/btn0")) << "the fund is active";
  EXPECT_TRUE(Active(fund->gameObject(), "bg/top/bg"));

  // Claiming the ready task hands it in; its answer redraws the page. (The
  // hand-in's finish banner belongs to the task screens this binary does
  // not register.)
  ExpectError("无法找到类型:WinTaskFinish");
  ASSERT_TRUE(Tap(Cell(list, 1)->Find("btn/btn1")));
  // The row is looked up again on each poll, so the check holds even if the redraw puts a new cell
  // in its place.
  ASSERT_TRUE(Wait([&] { return Active(Cell(fund->recharge_jj_item_clone_list.get(), 1), "btn/btn2"); }));
  // The banner's error may come after the redraw, so the test waits for it and does not end while
  // it is still due.
  ASSERT_TRUE(Wait([&] { return log().Contains("无法找到类型:WinTaskFinish"); }));
  const auto submits = server_->ReceivedAs<Pb::Task_Submit>(ClientType::Game, M::TaskSubmit);
  ASSERT_EQ(submits.size(), 1u);
  EXPECT_EQ(submits[0].taskid(), 9852);
}

// The fund page asks for the fund tasks and is first drawn by their answer:
// until it comes, no task cell and no price shows.
TEST_F(RechargeScreensTest, TheFundPageIsFirstDrawnByTheTasksAnswer) {
  ASSERT_NO_FATAL_FAILURE(EnterGame({}, {Fund(9851, 5, 1), Fund(9852, 4, 10)}));
  const uint32_t tasksState = PbID::ToUInt(M::TaskGetTasksState);
  // The hold has to be in place before the centre opens, since opening the page sends the request
  // whose answer is to be kept back.
  recharge_->answers().SetHold(tasksState, true);
  ASSERT_NE(OpenCentre(5), nullptr);
  auto* fund = PageOf<WinReChargeTZ>();
  ASSERT_NE(fund, nullptr);
  ASSERT_TRUE(Wait([&] {
    return !server_->ReceivedAs<Pb::Task_TasksState_request>(ClientType::Game, M::TaskGetTasksState).empty();
  }));
  // The request has already reached the server by now; the extra half second gives a page that
  // draws without its answer time to show itself.
  Advance(0.5);
  engine::SceneObject* list = fund->recharge_jj_item_clone_list.get();
  EXPECT_EQ(Cell(list, 0), nullptr) << "no task cell before the answer";
  // Keeps whatever text stands there before the answer. The later check needs just a change from
  // it, so the test does not depend on the price itself.
  const std::string price = TextAt(fund->gameObject(), "bg/top/bg/china/Text (3)");
  // The hold is lifted first and the kept answer let go after it, so that this and later answers
  // of the same message pass.
  recharge_->answers().SetHold(tasksState, false);
  recharge_->answers().Release(tasksState);
  ASSERT_TRUE(Wait([&] { return Cell(list, 1) != nullptr && Cell(list, 1)->activeSelf(); }));
  EXPECT_TRUE(Active(Cell(list, 1), "btn/btn1"));
  EXPECT_NE(TextAt(fund->gameObject(), "bg/top/bg/china/Text (3)"), price);
}

TEST_F(RechargeScreensTest, WithTheFirstLevelClaimedTheSecondLevelBuysItsOwnRow) {
  ExpectError("点击充值");
  // All four first-level tasks are in state 5, which is what moves the page on. The second-level
  // tasks have their activation leaf undone, so that level is still to be bought and its buy
  // button shows.
  ASSERT_NO_FATAL_FAILURE(EnterGame({}, {Fund(9851, 5, 1), Fund(9852, 5, 10), Fund(9853, 5, 20), Fund(9854, 5, 40),
                                         Fund(9861, 3, 0, false), Fund(9862, 3, 3, false)}));
  ASSERT_NE(OpenCentre(5), nullptr);
  auto* fund = PageOf<WinReChargeTZ>();
  ASSERT_NE(fund, nullptr);
  ASSERT_TRUE(Wait([&] { return fund->CurrRechargeType == 12; }));
  EXPECT_FALSE(Active(fund->gameObject(), "bg/top/bg"));
  EXPECT_TRUE(Active(fund->gameObject(), "bg/top/bg (1)"));
  EXPECT_EQ(TextAt(fund->gameObject(), "bg/top/bg (1)/china/Text"), "198");
  // TapIn takes a path from the window's root, and the page hangs under bg/center by its own
  // object name, so the path is put together at run time.
  ASSERT_TRUE(TapIn(WinReCharge::kClassName, "bg/center/" + fund->gameObject()->name() + "/bg/top/btn/btn0"));
  ASSERT_TRUE(Wait([&] { return Orders().size() == 1; }));
  // The sixth field of the order form carries the goods id. It must be the second level's row: the
  // page switching its picture but still ordering the first level would fail here.
  EXPECT_EQ(fixtures::paystart::ParseForm(Orders()[0].body)[5].second, std::to_string(kFundSecond));
}

TEST_F(RechargeScreensTest, DailyGiftsFollowThePeriodAndTheGiftStopsShakingWhenTaken) {
  Script::Record start;
  // Bought one hour before kNow, so the pack falls in the current period and row 0 starts out as
  // bought, while row 1 was never bought.
  start.packsBoughtAt = {{kPack, kNow - 3600}};
  ASSERT_NO_FATAL_FAILURE(EnterGame(start));
  // The gift's items, in an order of the server's own.
  Pb::LimitReceive_Resp gift;
  // The ids are neither ascending nor descending: sorting them upwards would put 10010001 first,
  // and downwards would put 10030002 second. Any sorting on the way to the reward window therefore
  // shows in the final comparison.
  for (auto [id, count] : {std::pair{10030003, 3}, std::pair{10010001, 1}, std::pair{10030002, 2}}) {
    Pb::Int32Int64Entry* item = gift.add_items();
    item->set_key(id);
    item->set_value(count);
  }
  gift.set_receivetime(kNow);
  recharge_->SetGiftAnswer(gift);
  ASSERT_NE(OpenCentre(10), nullptr);
  auto* page = PageOf<WinReChargeXG>();
  ASSERT_NE(page, nullptr);
  engine::SceneObject* list = page->recharge_xg_item_clone_list.get();
  engine::SceneObject* bought = Cell(list, 0);
  EXPECT_FALSE(Active(bought, "btn/btn0"));
  EXPECT_TRUE(Active(bought, "btn/btn1"));
  EXPECT_TRUE(Active(Cell(list, 1), "btn/btn0"));

  // Short lists are centred at 232, a list of 4 keeps its own layout.
  auto* shortList = Cell(list, 1)->Find("scroll0/list");
  EXPECT_FLOAT_EQ(shortList->GetComponent<engine::RectTransform>()->sizeDelta().x, 232);
  EXPECT_EQ(shortList->GetComponent<engine::HorizontalLayoutGroup>()->childAlignment(),
            engine::TextAnchor::MiddleCenter);
  auto* longList = Cell(list, 0)->Find("scroll1/list");
  EXPECT_TRUE(longList->GetComponent<engine::HorizontalLayoutGroup>()->enabled());
  EXPECT_NE(longList->GetComponent<engine::HorizontalLayoutGroup>()->childAlignment(),
            engine::TextAnchor::MiddleCenter);

  // 05:00:01 of the next day still counts the purchase; 05:00:02 does not.
  now_ = kNow + 17 * 3600 + 1;
  Messenger::Broadcast(NDCPet::kTestExceedBeforeSaveDay);
  EXPECT_TRUE(Active(bought, "btn/btn1"));
  now_ = kNow + 17 * 3600 + 2;
  Messenger::Broadcast(NDCPet::kTestExceedBeforeSaveDay);
  EXPECT_TRUE(Active(bought, "btn/btn0"));
  EXPECT_FALSE(Active(bought, "btn/btn1"));
  // Puts the clock back into the purchase's period before the gift is taken, so the rest of the
  // test runs on the first day.
  now_ = kNow + 0.5;

  // The free gift: shaking until it is taken.
  EXPECT_TRUE(page->Shaking());
  // Button 0 takes the gift and button 1 stands for a gift already taken; the answer swaps them
  // and ends the shaking.
  ASSERT_TRUE(Tap(page->recharge_xg_lq_btns[0].get()));
  ASSERT_TRUE(Wait([&] { return !page->Shaking(); }));
  EXPECT_TRUE(page->recharge_xg_lq_btns[1]->activeSelf());
  EXPECT_FALSE(page->recharge_xg_lq_btns[0]->activeSelf());
  ASSERT_TRUE(Wait([&] { return !engine::testing::RewardCellsShown().empty(); }));
  EXPECT_EQ(engine::testing::RewardCellsShown(),
            (std::vector<engine::testing::RewardCell>{{"10030003", "3"}, {"10010001", "1"}, {"10030002", "2"}}))
      << "the reward window lists the answer's items in the order they came";

  // Nothing of the page keeps running after the centre closes.
  EXPECT_EQ(engine::DOTween::PlayingTweensUnder(Centre()->gameObject()), 0);
  // The purchase is stamped kNow and the clock reads half a second more, so it lies in the current
  // period and row 0 must read as bought.
  ASSERT_TRUE(recharge_->Push(Script::Notice(kPack, true, 0, kNow)));
  ASSERT_TRUE(Wait([&] { return Broadcasts(145) >= 2; }));
  EXPECT_TRUE(Active(Cell(page->recharge_xg_item_clone_list.get(), 0), "btn/btn1"));
  Centre()->Close();
  ASSERT_TRUE(Wait([&] { return !WindowOpen(WinReCharge::kClassName); }));
  // Counts the tweens of the whole engine, not those under the centre, whose object is gone by
  // now.
  EXPECT_EQ(engine::DOTween::TotalActiveTweens(), 0);
}

TEST_F(RechargeScreensTest, CardWindowsFollowTheCardAndItsClaims) {
  Script::Record start;
  // A negative rest means that the card ended 100 seconds ago. The month card gets 129600 seconds,
  // a day and a half, to test how part of a day is counted.
  start.weekLeft = -100;
  start.monthLeft = 86400 + 43200;
  ASSERT_NO_FATAL_FAILURE(EnterGame(start));
  auto* week = dynamic_cast<RechargeCardWindow*>(Open("recharge_ui", "recharge_newzk", WinReChargeNewZK::kClassName));
  ASSERT_NE(week, nullptr);
  // State 1 is a card that is not running: it offers the purchase and hides the claim and the
  // countdown. State 2 is a running card with a claim open, and state 3 the same card once
  // claimed.
  EXPECT_EQ(week->panelstate, 1);
  EXPECT_TRUE(week->btn_buy->activeSelf());
  EXPECT_FALSE(week->btn_addbuy->activeSelf());
  EXPECT_FALSE(week->btn_get->activeSelf());
  EXPECT_FALSE(week->counttime->activeSelf());
  week->Close();

  auto* month = dynamic_cast<RechargeCardWindow*>(Open("recharge_ui", "recharge_newyk", WinReChargeNewYK::kClassName));
  ASSERT_NE(month, nullptr);
  EXPECT_EQ(month->panelstate, 2);
  // Part of a day counts as a whole one: 129600 / 86400 is 1.5 and the window shows 2.
  EXPECT_EQ(TextAt(month->gameObject(), "center/top/counttime"), Localization::StrFormat("-1004908", "2"));
  ASSERT_TRUE(Tap(month->btn_get.get()));
  ASSERT_TRUE(Wait([&] { return month->panelstate == 3; }));
  EXPECT_TRUE(month->btn_getted->activeSelf());
  // A window that must not appear cannot be waited for, so pending work is let run out before
  // looking.
  Settle();
  EXPECT_FALSE(WindowOpen("WinItemReward")) << "the month answer shows no reward";
  // Claims the month card a second time, past the window's hidden button. The refusal happens on
  // the client: a tip appears and the count of sent requests stays at 1.
  rechargecards::Claim(3);
  EXPECT_TRUE(HasTip(Text("-300446")));
  EXPECT_EQ(Sent(M::RechargeReceiveRewardMonthCard), 1u);
  month->Close();

  // The centre's week page refuses an ended card.
  ASSERT_NE(OpenCentre(4), nullptr);
  ASSERT_TRUE(Wait([&] { return PageOf<WinReChargeZK>() && PageOf<WinReChargeZK>()->IsInit; }));
  // The page's claim button can still be tapped for an ended card, so the check sits behind it:
  // the player gets a tip and the server gets no request.
  ASSERT_TRUE(Tap(PageOf<WinReChargeZK>()->claim_btn.get()));
  EXPECT_TRUE(HasTip(Text("-300445")));
  EXPECT_EQ(Sent(M::RechargeReceiveRewardWeekCard), 0u);
}

TEST_F(RechargeScreensTest, TheWeekAnswerShowsTheWeekReward) {
  Script::Record start;
  start.weekLeft = 86400 * 3;
  ASSERT_NO_FATAL_FAILURE(EnterGame(start));
  auto* week = dynamic_cast<RechargeCardWindow*>(Open("recharge_ui", "recharge_newzk", WinReChargeNewZK::kClassName));
  ASSERT_NE(week, nullptr);
  // Exactly three days left reads 3, so rounding up adds nothing to a whole number of days.
  EXPECT_EQ(TextAt(week->gameObject(), "center/top/counttime"), "3天");
  ASSERT_TRUE(Tap(week->btn_get.get()));
  ASSERT_TRUE(Wait([&] { return WindowOpen("WinItemReward"); }));
  // Read without a wait: by the time the reward window is open, the card window must already have
  // moved to the claimed state.
  EXPECT_EQ(week->panelstate, 3);
}

// The week reward is a map of the card's own: a week reward group without
// entries leaves the list of a grant waiting behind the pet presentation.
TEST_F(RechargeScreensTest, AnEmptyWeekRewardLeavesAWaitingRewardAsItWas) {
  Script::Record start;
  start.weekLeft = 86400 * 3;
  ASSERT_NO_FATAL_FAILURE(EnterGame(start));
  const auto constant = Config::GameRechargeConstant::GetItemDefault();
  ASSERT_NE(constant, nullptr);
  auto empty = std::make_shared<Config::Game_Reward>();
  empty->reward_id = constant->week_reward_id;
  // Replaces the week's reward group with one that has no entries, before the card window opens
  // and the claim asks for it.
  Config::Game_Reward::GameRewardConfigDic.Set(empty->reward_id, empty);
  auto* week = dynamic_cast<RechargeCardWindow*>(Open("recharge_ui", "recharge_newzk", WinReChargeNewZK::kClassName));
  ASSERT_NE(week, nullptr);
  // The pet item starts the presentation and the two of 10030001 wait behind it. This has to stand
  // before the claim, so that the week answer arrives while a list is waiting.
  RewardManager::Instance()->SetReward(RewardManager::Items{{kPetItem, 1}, {10030001, 2}});
  ASSERT_TRUE(Tap(week->btn_get.get()));
  ASSERT_TRUE(Wait([&] { return week->panelstate == 3; }));
  // The pet presentation ends: the waiting list shows.
  RewardManager::Instance()->CheckRewardQueue();
  ASSERT_TRUE(Wait([&] { return WindowOpen("WinItemReward"); }));
  Advance(0.3);
  // The list must hold exactly the waiting item: an empty week reward that overwrote it would
  // leave no cell, and the pet has had its own presentation.
  EXPECT_EQ(engine::testing::RewardCellsShown(), (std::vector<engine::testing::RewardCell>{{"10030001", "2"}}));
}

// The ways-to-get window stands in here (its class lives with the HUD): it
// opens on the sample template and keeps the item it was opened for.
class GetWayStandIn : public MainWin {
 public:
  std::vector<int32_t> asked;
  void OnInit(std::any param) override {
    // The pointer form of any_cast gives null for a parameter of another type, and asked then
    // stays empty. The ids are copied out first because the next line moves the parameter away.
    if (const auto* ids = std::any_cast<std::vector<int32_t>>(&param)) asked = *ids;
    MainWin::OnInit(std::move(param));
  }
};

// Every reward cell of the gift, fund and week-card screens leads to where
// its item is found, as the cost and reward cells elsewhere do: a tap opens
// the ways-to-get window on the cell's item, with no click kind of its own.
TEST_F(RechargeScreensTest, RewardCellsOpenTheirItemsWaysToGet) {
  // The registry outlives the test, so a second run finds the class already there. The casts below
  // need this very class: under another one registered by the same name, the wait for the window
  // would time out.
  if (!engine::ComponentRegistry::Find("WinGetWay")) engine::ComponentRegistry::Register<GetWayStandIn>("WinGetWay");
  Script::Record start;
  start.weekLeft = 86400 * 3;
  ASSERT_NO_FATAL_FAILURE(EnterGame(start, {Fund(9851, 3, 1)}));
  const auto constant = Config::GameRechargeConstant::GetItemDefault();
  ASSERT_NE(constant, nullptr);
  // Entry 1 of a reward row is the item id. The page and the window of the week card are both
  // checked against this one value.
  const int32_t weekItem = rechargeparts::Rewards(constant->week_reward_id, 4).at(0)[1];
  // Taps the first reward cell and reads the item of the window that opens.
  auto tapFirst = [&](engine::SceneObject* list, const char* what) -> std::vector<int32_t> {
    engine::SceneObject* cell = list ? list->GetChild(1) : nullptr;
    if (!cell || !cell->activeInHierarchy()) {
      ADD_FAILURE() << what << ": no reward cell shown";
      return {};
    }
    EXPECT_EQ(engine::testing::ClickKinds(cell),
              std::vector<UIPointerEventTrigger::UIType>{UIPointerEventTrigger::UIType::Other})
        << what;
    if (!Tap(cell)) {
      ADD_FAILURE() << what << ": the finger does not reach the cell";
      return {};
    }
    GetWayStandIn* way = nullptr;
    if (!Wait(
            [&] { return (way = dynamic_cast<GetWayStandIn*>(WindowManager::Instance()->GetWindow("WinGetWay"))); })) {
      ADD_FAILURE() << what << ": no ways-to-get window";
      return {};
    }
    // Copied before Close, as the window and its list do not outlast it. The wait that follows
    // keeps the next tap from finding this window still open and reading its old item.
    const std::vector<int32_t> asked = way->asked;
    way->Close();
    EXPECT_TRUE(Wait([&] { return !WindowOpen("WinGetWay"); })) << what;
    return asked;
  };

  ASSERT_NE(OpenCentre(10), nullptr);
  auto* gifts = PageOf<WinReChargeXG>();
  ASSERT_NE(gifts, nullptr);
  ASSERT_FALSE(gifts->recharges.empty());
  EXPECT_EQ(tapFirst(Cell(gifts->recharge_xg_item_clone_list.get(), 0)->Find("scroll0/list"), "daily gift"),
            std::vector<int32_t>{rechargeparts::Rewards(gifts->recharges[0]->show_1, 4).at(0)[1]});
  // The centre is closed and waited out between pages, so that the next OpenCentre starts a new
  // window on its own type.
  Centre()->Close();
  ASSERT_TRUE(Wait([&] { return !WindowOpen(WinReCharge::kClassName); }));

  ASSERT_NE(OpenCentre(5), nullptr);
  auto* fund = PageOf<WinReChargeTZ>();
  ASSERT_NE(fund, nullptr);
  // A child count above 1 means that the row holds a reward cell besides its template.
  ASSERT_TRUE(Wait([&] {
    return Model::User::Me->m_TaskManager->GetTask(9851) != nullptr &&
           Cell(fund->recharge_jj_item_clone_list.get(), 0)->Find("scroll/list")->childCount() > 1;
  }));
  ASSERT_FALSE(Config::Task::ConfigRechargeJJList.empty());
  EXPECT_EQ(
      tapFirst(Cell(fund->recharge_jj_item_clone_list.get(), 0)->Find("scroll/list"), "fund task"),
      std::vector<int32_t>{rechargeparts::Rewards(Config::Task::ConfigRechargeJJList[0]->task_reward, 4).at(0)[1]});
  Centre()->Close();
  ASSERT_TRUE(Wait([&] { return !WindowOpen(WinReCharge::kClassName); }));

  ASSERT_NE(OpenCentre(4), nullptr);
  ASSERT_TRUE(Wait([&] { return PageOf<WinReChargeZK>() && PageOf<WinReChargeZK>()->IsInit; }));
  EXPECT_EQ(tapFirst(PageOf<WinReChargeZK>()->gameObject()->Find("bg/center/bg0/scroll/list"), "week page"),
            std::vector<int32_t>{weekItem});
  Centre()->Close();
  ASSERT_TRUE(Wait([&] { return !WindowOpen(WinReCharge::kClassName); }));

  auto* week = dynamic_cast<RechargeCardWindow*>(Open("recharge_ui", "recharge_newzk", WinReChargeNewZK::kClassName));
  ASSERT_NE(week, nullptr);
  EXPECT_EQ(tapFirst(week->gameObject()->Find("center/center/scroll/list"), "week window"),
            std::vector<int32_t>{weekItem});
}

// Works first on the text alone, then on the windows, and ends with a single order in total: the
// silver one placed while no medal was held.
TEST_F(RechargeScreensTest, MedalsOrderAtOnceOrExplainWhatBecomesOfTheHeldOnes) {
  ExpectError("点击充值");
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  struct Case {
    const char* name;
    std::map<int32_t, int32_t> held;
    int32_t buying;
    std::string text;
  };
  // Medals 1, 2 and 3 are bronze, silver and gold; buying 9 is bronze and 7 is gold. Trading up
  // states what the held ones come to: 2 bronze give 120, or 60 each, and 4 silver give 720, or
  // 180 each. An entry with count 0 is passed over, so {1: 0, 2: 4} counts as 4 silver. An id that
  // is not known gives an empty text.
  const Case cases[] = {
      {"none held", {}, 9, Localization::StrFormat("-100691", 0, 1)},
      {"bronze, bronze", {{1, 2}}, 9, Localization::StrFormat("-100691", 2, 1)},
      {"bronze, gold", {{1, 2}}, 7, Localization::StrFormat("-100692", 2, 120)},
      {"4 silver, gold", {{1, 0}, {2, 4}}, 7, Localization::StrFormat("-100694", 4, 720)},
      {"gold, gold", {{3, 1}}, 7, Localization::StrFormat("-100695", 1, 1)},
      {"unknown medal", {{9, 1}}, 7, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Pb::TaskSecurityState state;
    for (const auto& [id, n] : c.held) (*state.mutable_medalcount())[id] = n;
    Model::User::Me->m_TaskSecurityStateData = std::make_shared<Model::TaskSecurityState>(state);
    const auto held = medalwindows::HeldMedal();
    EXPECT_EQ(medalwindows::TipText(held.first, held.second, c.buying), c.text);
  }

  // None held: the medal window orders at once.
  Model::User::Me->m_TaskSecurityStateData = std::make_shared<Model::TaskSecurityState>(Pb::TaskSecurityState());
  ASSERT_NE(Open("task_ui", "BuyMedal", WinBuyMedal::kClassName), nullptr);
  ASSERT_TRUE(TapIn(WinBuyMedal::kClassName, "bg/mid/silverTran/silverBtn"));
  ASSERT_TRUE(Wait([&] { return Orders().size() == 1; }));
  EXPECT_EQ(fixtures::paystart::ParseForm(Orders()[0].body)[5].second, std::to_string(kSilver));
  EXPECT_FALSE(WindowOpen(WinBuyTip::kClassName));
  MainWin* medals = WindowManager::Instance()->GetWindow(WinBuyMedal::kClassName);
  EXPECT_EQ(TextAt(medals->gameObject(), "bg/mid/GoldTran/GoldBtn/Text"), "30" + Text("-400318"));

  // Held: the tip explains first.
  Pb::TaskSecurityState silver;
  (*silver.mutable_medalcount())[2] = 4;
  Model::User::Me->m_TaskSecurityStateData = std::make_shared<Model::TaskSecurityState>(silver);
  // The window opened while nothing was held, so its own field is set to silver to agree with the
  // new model state before the tap.
  dynamic_cast<WinBuyMedal*>(medals)->haveMedalType = 2;
  ASSERT_TRUE(TapIn(WinBuyMedal::kClassName, "bg/mid/GoldTran/GoldBtn"));
  ASSERT_TRUE(Wait([&] { return WindowOpen(WinBuyTip::kClassName); }));
  Advance(1.2);
  MainWin* tip = WindowManager::Instance()->GetWindow(WinBuyTip::kClassName);
  EXPECT_EQ(TextAt(tip->gameObject(), "showTip/downBtns/Text"), Localization::StrFormat("-100694", 4, 720));
  // Neither window's exit carries a click kind.
  EXPECT_EQ(engine::testing::ClickKinds(medals->gameObject()->Find("bg/top/exitBtn")),
            std::vector<UIPointerEventTrigger::UIType>{UIPointerEventTrigger::UIType::Other});
  EXPECT_EQ(engine::testing::ClickKinds(tip->gameObject()->Find("showTip/top/exitBtn")),
            std::vector<UIPointerEventTrigger::UIType>{UIPointerEventTrigger::UIType::Other});

  // A type the table lacks: logged, no order.
  ExpectError("GameRecharge配表没有这个充值类型：6");
  PaymentOrder order(PaymentOrder::Style::Window);
  medalwindows::SendTestBuySecurityMedal(order, 6, medals);
  // The order object must stay idle after the failed lookup; one left busy would stand for a
  // payment that was never sent.
  EXPECT_FALSE(order.Busy());

  // The medal slides end with the window.
  dynamic_cast<WinBuyMedal*>(medals)->WinClose();
  ASSERT_TRUE(Wait([&] { return !WindowOpen(WinBuyMedal::kClassName); }));
  Advance(1.2);
  // Still the one silver order: neither opening the tip nor the missing type has added another,
  // and nothing fires after the close.
  EXPECT_EQ(Orders().size(), 1u);
}

}  // namespace
}  // namespace rechargetest
