// The prayer window on the sample template after a real login: the digits
// of the sum on the slots, the lit slots and red points, the take button by
// the end time, the countdown texts and the answers (silent errors, empty
// prayers).

#include <gtest/gtest.h>

#include "TrainRoadFixture.h"
#include "activity/trainroad/WinKirePrays.h"
#include "model/KirePraysActivity.h"
#include "protocol/activity/prayer.pb.h"

namespace trainroadtest {
namespace {

// The same id goes into the list entry, the user state and the window's parameter, so the window
// finds the record the login filled.
constexpr int32_t kPrays = 63;
// Digit appends the slot's number to this prefix, so it must end right before the number.
constexpr const char* kSlot = "Bg/Right/Img/Day";

class KirePraysTest : public TrainRoadFixture {
 protected:
  // The first time lies an hour back, the second `endIn` seconds ahead and the third a day after
  // the second. A negative `endIn` therefore opens the window past the end but before the last
  // time: -10 puts the end ten seconds ago and the last time 86390 seconds ahead.
  WinKirePrays* OpenPrays(const Pb::KiraPraysUserData& data, int64_t endIn = 3600) {
    Pb::DynamicActivity_LoginActivityDatas_Notify list;
    *list.add_activities() = TrainRoadScript::Prays(kPrays, Now() - 3600, Now() + endIn, Now() + endIn + 86400);
    *list.add_userstates() = TrainRoadScript::User(kPrays, 13, data.SerializeAsString());
    Login(list);
    return Open<WinKirePrays>("kireprays_ui", "KirePrays", "WinKirePrays", std::any(kPrays));
  }
  // Slots count from 1, and the number stands in the path twice: slot 2 is read at
  // Bg/Right/Img/Day2/2/Text.
  static std::string Digit(WinKirePrays* win, int n) {
    return TextAt(win->gameObject(), kSlot + std::to_string(n) + "/" + std::to_string(n) + "/Text");
  }
  // Unlike Digit, the effects and red points are indexed from 0, and there is one effect more than
  // there are red points: the tests read 0 to 3 here and 0 to 2 in Red.
  static bool Effect(WinKirePrays* win, int i) { return win->days_effct[static_cast<size_t>(i)]->activeSelf(); }
  static bool Red(WinKirePrays* win, int i) { return win->redPoint[static_cast<size_t>(i)]->activeSelf(); }
};

// The kinds decide the sounds: the close, question, day and claim buttons
// all sound as common buttons.
TEST_F(KirePraysTest, TheButtonsSoundAsCommonButtons) {
  WinKirePrays* win = OpenPrays(TrainRoadScript::PraysData(2, 5, false, true));
  ASSERT_NE(win, nullptr);
  // Comparing whole lists also pins the number of triggers: a button with a second click kind, or
  // with none, fails.
  const std::vector<UIPointerEventTrigger::UIType> common{UIPointerEventTrigger::UIType::CommonButton};
  for (engine::SceneObject* button :
       {win->close_btn.get(), win->ques_btn.get(), win->days_btn[0].get(), win->get_btn.get()})
    EXPECT_EQ(engine::testing::ClickKinds(button), common) << (button ? button->name() : "missing");
}

TEST_F(KirePraysTest, TheQuestionButtonShowsTheRulesWithoutTheCover) {
  WinKirePrays* win = OpenPrays(TrainRoadScript::PraysData(2, 5, false, true));
  ASSERT_NE(win, nullptr);
  EXPECT_EQ(RuleShown(win->ques_btn.get()), std::make_pair(Text("-1005546"), false));
}

TEST_F(KirePraysTest, TheSumSpreadsItsDigitsUnitsFirstAndKeepsTheLastThree) {
  WinKirePrays* win = OpenPrays(TrainRoadScript::PraysData(2, 5, false, true));
  ASSERT_NE(win, nullptr);
  Pb::KiraPraysSign_Resp prayed;
  // 305 has a zero in the middle, so a slot that drops zeros would show up in slot 2.
  TrainRoadScript::AddItems(prayed.mutable_getitems(), {{2, 305}});
  road_->SetAnswer(240519, std::make_shared<Pb::KiraPraysSign_Resp>(prayed));
  ASSERT_TRUE(Tap(win->days_btn[2].get()));
  ASSERT_TRUE(WaitSent(M::DynamicActivityKiraPraysSign, 1));
  // The button's index counts from 0 but the request's position from 1, so the tap on button 2
  // asks for position 3.
  EXPECT_EQ(Sent<Pb::KiraPraysSign>(M::DynamicActivityKiraPraysSign)[0].singpos(), 3);
  // Slot 3 cannot read 3 while the sum is still 5, so this wait ends only once the answer has
  // reached the slots. After it the other two can be checked without waiting.
  ASSERT_TRUE(Pump([&] { return Digit(win, 3) == "3"; }));
  EXPECT_EQ(Digit(win, 1), "5");
  EXPECT_EQ(Digit(win, 2), "0");
  EXPECT_EQ(win->activity->praysUserData.signpos(), 3);
  EXPECT_FALSE(win->activity->praysUserData.iscansign());
  // 1234: the slots show 4, 3 and 2; the total shows it whole.
  win->activity->praysUserData.set_value(1234);
  // The value was written straight into the record, with no answer to redraw the window, so both
  // halves are updated by hand.
  win->UpdateRightDate();
  win->UpdateLeftDate();
  EXPECT_EQ(Digit(win, 1), "4");
  EXPECT_EQ(Digit(win, 2), "3");
  EXPECT_EQ(Digit(win, 3), "2");
  EXPECT_EQ(TextAt(win->gameObject(), "Bg/Left/DiamondIcon/Text"), "1234");
}

TEST_F(KirePraysTest, LitSlotsAndRedPointsFollowThePrayersMade) {
  struct Case {
    int32_t signPos;
    bool canSign;
    std::vector<bool> effects, reds;
  };
  // In these rows the first slots are lit, one for each prayer made and one more if another is
  // possible: 1 with a prayer open lights two, and so does 2 without one. The red point stands at
  // the index of the next prayer, so 0 marks the first, and 3 marks none because no fourth day
  // exists.
  const Case cases[] = {
      {1, true, {true, true, false, false}, {false, true, false}},
      {3, true, {true, true, true, true}, {false, false, false}},
      {2, false, {true, true, false, false}, {false, false, false}},
      {0, true, {true, false, false, false}, {true, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.signPos) + (c.canSign ? " can" : " cannot"));
    WinKirePrays* win = OpenPrays(TrainRoadScript::PraysData(c.signPos, 7, false, c.canSign));
    ASSERT_NE(win, nullptr);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Effect(win, i), c.effects[static_cast<size_t>(i)]) << i;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Red(win, i), c.reds[static_cast<size_t>(i)]) << i;
    // Open looks a window up by its type name, so the old one has to be gone before the next row,
    // or that row could be handed this window again.
    win->Close();
    StepFrames(3);
  }
}

TEST_F(KirePraysTest, AfterTheEndTheTakeButtonShowsThenTheTakenMark) {
  WinKirePrays* win = OpenPrays(TrainRoadScript::PraysData(3, 325, false, false), -10);
  ASSERT_NE(win, nullptr);
  // The award's items, in an order of the server's own.
  auto award = std::make_shared<Pb::KiraPraysTakeAward_Resp>();
  TrainRoadScript::AddItems(award->mutable_getitems(), {{10030002, 2}, {2, 325}, {10010001, 1}});
  // The answer must be in place before the tap, because the fake server replies as soon as the
  // request reaches it.
  road_->SetAnswer(240520, award);
  EXPECT_TRUE(win->get_btn->activeSelf());
  EXPECT_FALSE(win->noGet_btn->activeSelf());
  EXPECT_FALSE(win->hasGet_btn->activeSelf());
  // The fourth slot is lit although no prayer is possible any more: all three are made and the end
  // has passed.
  EXPECT_TRUE(Effect(win, 3));
  ASSERT_TRUE(Tap(win->get_btn.get()));
  ASSERT_TRUE(WaitSent(M::DynamicActivityKiraPraysTakeAward, 1));
  ASSERT_TRUE(Pump([&] { return win->hasGet_btn->activeSelf(); }));
  EXPECT_TRUE(win->activity->praysUserData.istakeaward());
  // The reward window opens apart from the taken mark, so it needs a wait of its own.
  ASSERT_TRUE(Pump([] { return !engine::testing::RewardCellsShown().empty(); }));
  EXPECT_EQ(engine::testing::RewardCellsShown(),
            (std::vector<engine::testing::RewardCell>{{"10030002", "2"}, {"2", "325"}, {"10010001", "1"}}))
      << "the reward window lists the award's items in the order they came";
}

TEST_F(KirePraysTest, TheCountdownByTheLargestUnitAndItsCover) {
  // The text names the largest unit that fits and drops the rest: 90061 seconds are 1 day, 1 hour,
  // 1 minute and 1 second and give 1; 7300 give 2 hours, 150 give 2 minutes, and 59 stay seconds.
  // Zero gives an empty text.
  EXPECT_EQ(WinKirePrays::CountdownText(90061), Localization::StrFormat("-1005676", 1));
  EXPECT_EQ(WinKirePrays::CountdownText(7300), Localization::StrFormat("-1005677", 2));
  EXPECT_EQ(WinKirePrays::CountdownText(150), Localization::StrFormat("-1005678", 2));
  EXPECT_EQ(WinKirePrays::CountdownText(59), Localization::StrFormat("-1005679", 59));
  EXPECT_EQ(WinKirePrays::CountdownText(0), "");
  WinKirePrays* win = OpenPrays(TrainRoadScript::PraysData(1, 5, false, true), 3);
  ASSERT_NE(win, nullptr);
  EXPECT_TRUE(win->noGet_btn->activeSelf());
  // The end is three seconds away, so the cover must fall while the window stays open, with no
  // answer or reopening to trigger it.
  ASSERT_TRUE(Pump([&] { return !win->noGet_btn->activeSelf(); }, 400));
  EXPECT_FALSE(win->countdown.IsRunning());
}

TEST_F(KirePraysTest, RefusedAndEmptyAnswersChangeNothingAndEachListedSumCountsAPrayer) {
  WinKirePrays* win = OpenPrays(TrainRoadScript::PraysData(1, 5, false, true));
  ASSERT_NE(win, nullptr);
  // With a refuse code set, the server turns the request down; the window must stay silent and
  // keep its position, and the same button must still send afterwards.
  road_->answers().SetRefuse(240519, 4001);
  ASSERT_TRUE(Tap(win->days_btn[1].get()));
  ASSERT_TRUE(WaitSent(M::DynamicActivityKiraPraysSign, 1));
  Settle();
  EXPECT_TRUE(Tips().empty());
  EXPECT_EQ(win->activity->praysUserData.signpos(), 1);
  // Code 0 lifts the refusal, so the empty answer set next is what the second tap receives.
  road_->answers().SetRefuse(240519, 0);
  road_->SetAnswer(240519, std::make_shared<Pb::KiraPraysSign_Resp>());
  ASSERT_TRUE(Tap(win->days_btn[1].get()));
  ASSERT_TRUE(WaitSent(M::DynamicActivityKiraPraysSign, 2));
  Settle();
  EXPECT_EQ(win->activity->praysUserData.signpos(), 1);
  EXPECT_TRUE(win->activity->praysUserData.iscansign());
  EXPECT_EQ(Digit(win, 2), "");
  // An answer listing two sums moves two slots on; the last one received is
  // the sum.
  auto twice = std::make_shared<Pb::KiraPraysSign_Resp>();
  // Starting from one prayer, two entries give position 3. The value becomes 40, the last amount,
  // and not 110, the total of both.
  TrainRoadScript::AddItems(twice->mutable_getitems(), {{3, 70}, {2, 40}});
  road_->SetAnswer(240519, twice);
  ASSERT_TRUE(Tap(win->days_btn[1].get()));
  ASSERT_TRUE(WaitSent(M::DynamicActivityKiraPraysSign, 3));
  ASSERT_TRUE(Pump([&] { return win->activity->praysUserData.signpos() == 3; }));
  EXPECT_FALSE(win->activity->praysUserData.iscansign());
  EXPECT_EQ(win->activity->praysUserData.value(), 40);
}

}  // namespace
}  // namespace trainroadtest
