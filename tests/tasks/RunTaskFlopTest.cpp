// The ring reward box's card flop on the sample package's "Flop" template,
// against the fake game server: the shuffle before the first take, the take
// and its throttle, the input mask on every kind of answer, and buying a
// flip.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "model/TaskStates.h"
#include "protocol/ids/TaskIds.h"
#include "protocol/task/task.pb.h"
#include "tables/ItemTables.h"
#include "tables/RewardTables.h"
#include "tables/TaskRingTables.h"
#include "tasks/TaskWindowsFixture.h"
#include "ui/localization/Localization.h"
#include "ui/windows/tips/MessageBox.h"

namespace {

// One id ties the pieces together: it keys the step award row, is the goal's ID in the model, and
// is the argument the window opens with.
constexpr int32_t kGoal = 3;
constexpr int32_t kReward = 9301;
constexpr int32_t kBall = 101;

// Fixture for the card flop. SetUp fills the config tables and puts a ring without goals in the
// user's model, so a test calls Goal before OpenFlop. From there a tap leads to a take request,
// the test answers it by hand with AnswerTake, and the window's mask and cards show how the answer
// was handled.
class RunTaskFlopTest : public taskwindows::TaskWindowsTest {
 protected:
  void SetUp() override {
    TaskWindowsTest::SetUp();
    if (HasFatalFailure()) return;
    auto global = std::make_shared<Config::TaskRingGlobal>();
    global->id = 1;
    // A flip costs 30 and two may be bought; the last test relies on both numbers for the price
    // label and for the refusal.
    global->buyFlopCost = 30;
    global->maxBuyFlopCount = 2;
    Config::TaskRingGlobal::TaskRingGlobalConfigDic.Set(1, global);
    auto award = std::make_shared<Config::TaskRingStepAward>();
    award->id = kGoal;
    // The award row points to the reward row below, whose three entries become the faces of the
    // three cards.
    award->award = Config::Array<int32_t>{kReward, 0, 0};
    Config::TaskRingStepAward::TaskRingStepAwardConfigDic.Set(kGoal, award);
    auto reward = std::make_shared<Config::Game_Reward>();
    reward->reward_id = kReward;
    // The three cards hold the same item and differ in count, 1 to 3, so a revealed amount outside
    // that range must have come from the server.
    reward->props_id = Config::Array<Config::Array<int32_t>>{
        Config::Array<int32_t>{1, kBall, 1}, Config::Array<int32_t>{1, kBall, 2}, Config::Array<int32_t>{1, kBall, 3}};
    Config::Game_Reward::GameRewardConfigDic.Set(kReward, reward);
    // A row the package already has is kept, so the name may not be "Ball"; checks read it from
    // the table instead.
    if (!Config::PropData::GetItem(kBall)) Item(kBall, "Ball", "ball_common");
    auto ring = std::make_shared<Model::TaskRingState>(Pb::TaskRingState());
    ring->baseState = std::make_shared<Model::TaskRingBaseState>(Pb::TaskRingBaseState());
    ring->baseState->m_RingType = static_cast<Model::TaskRingBaseState::RunType>(1);
    Model::User::Me->m_TaskRingStateData = ring;
  }

  // An item row of quality 2 with the icon `icon`.
  static void Item(int32_t id, const char* name, const char* icon) {
    auto row = std::make_shared<Config::PropData>();
    row->prop_id = id;
    row->name = name;
    row->prop_quality = 2;
    row->prop_icon = icon;
    Config::PropData::PropConfigDic.Set(id, row);
  }
  // The goal the box stands for, with `free` flips left and the cards
  // `taken` already.
  std::shared_ptr<Model::TaskRingGoalState> Goal(int32_t free, std::vector<int32_t> taken, int32_t bought = 0) {
    auto goal = std::make_shared<Model::TaskRingGoalState>(Pb::TaskRingGoalState());
    goal->ID = kGoal;
    goal->ResidualCount = free;
    goal->BuyFlopCount = bought;
    // Card i shows reward entry i, so the index sent with a take can be compared directly with the
    // card tapped.
    goal->AwardIndexeList = {0, 1, 2};
    goal->takenIndexes = std::move(taken);
    // The model shares this object with the caller, and a second call replaces the goal, which is
    // how a test starts over with untouched cards.
    Model::User::Me->m_TaskRingStateData->GoalStateDic[kGoal] = goal;
    return goal;
  }
  WinRunTaskFlop* OpenFlop() {
    auto* flop = dynamic_cast<WinRunTaskFlop*>(Open("Flop", "WinRunTaskFlop", std::any(kGoal)));
    StepFor(1.1);  // the panel's slide
    return flop;
  }
  // A missing node counts as hidden. The node's own flag is read, so a hidden parent does not
  // change the result.
  static bool Shown(const engine::Ref<engine::SceneObject>& node) { return node && node->activeSelf(); }
  static std::string TipText(WinRunTaskFlop& flop) { return flop.Tip_Text ? flop.Tip_Text->text() : "<none>"; }
  // Falls back to the id itself when the string table has no entry, so comparisons still have
  // something to compare.
  static std::string Text(const char* id) { return Localization::GetString(id).value_or(id); }
  // Returns the takes received so far in the test, not just the new ones; loops therefore remember
  // the size before they act.
  std::vector<Pb::Task_TakeRingGoalBonus> Takes() const {
    return Requests<Pb::Task_TakeRingGoalBonus>(PbID::Message::TaskTakeRingGoalBonus);
  }
  // Sends the answer at once without looking for a request, so callers first wait until the take
  // has reached the server. A non-zero errcode makes it a refusal.
  void AnswerTake(std::vector<std::pair<int32_t, int64_t>> items, uint32_t errcode = 0) {
    Pb::Task_TakeRingGoalBonus_Response answer;
    for (const auto& [item, count] : items) {
      auto* entry = answer.add_items();
      entry->set_key(item);
      entry->set_value(count);
    }
    server_->SendMessage(ClientType::Game, PbID::Message::TaskTakeRingGoalBonus, answer, errcode);
  }
  static MessageBox* Box() {
    auto& boxes = WindowManager::Instance()->_winMsgBoxs;
    return boxes.empty() ? nullptr : boxes.back().get();
  }
  // Searches depth first and returns the first match, the root included, or null. It finds a
  // message box button without knowing its path.
  static engine::SceneObject* Named(engine::SceneObject* root, const std::string& name) {
    if (!root) return nullptr;
    if (root->name() == name) return root;
    for (size_t i = 0; i < static_cast<size_t>(root->childCount()); ++i)
      if (engine::SceneObject* found = Named(root->GetChild(i), name)) return found;
    return nullptr;
  }
};

TEST_F(RunTaskFlopTest, AFrontTapShufflesUntilTheFirstTakeAndTheTakeRevealsTheServersReward) {
  Goal(2, {});
  WinRunTaskFlop* flop = OpenFlop();
  ASSERT_NE(flop, nullptr);
  EXPECT_EQ(TipText(*flop), Text("-1005080"));
  for (auto& card : flop->cards) {
    EXPECT_TRUE(Shown(card.front));
    EXPECT_FALSE(Shown(card.back));
    EXPECT_FALSE(Shown(card.Buy));
  }
  ASSERT_TRUE(Tap(flop->cards[0].front.get()));
  EXPECT_TRUE(flop->masked()) << "the shuffle blocks taps";
  // Long enough for the shuffle to run out; the mask lifts and the cards lie face down only at its
  // end.
  StepFor(2.2);
  EXPECT_FALSE(flop->masked());
  for (auto& card : flop->cards) EXPECT_TRUE(Shown(card.back) && !Shown(card.front)) << "face down";

  ASSERT_TRUE(Tap(flop->cards[1].back.get()));
  ASSERT_TRUE(WaitRequests<Pb::Task_TakeRingGoalBonus>(PbID::Message::TaskTakeRingGoalBonus, 1));
  EXPECT_EQ(Takes()[0].goalid(), kGoal);
  EXPECT_EQ(Takes()[0].index(), 1);
  EXPECT_TRUE(flop->masked());
  // The count 5 is on none of the configured cards, so the "*5" below proves that the card shows
  // the server's reward and not its configured one.
  AnswerTake({{kBall, 5}});
  ASSERT_TRUE(Pump([&] { return !flop->masked(); }));
  EXPECT_TRUE(Shown(flop->cards[1].front));
  EXPECT_FALSE(Shown(flop->cards[1].back));
  EXPECT_EQ(flop->cards[1].grid->Find("Text")->GetComponent<engine::Text>()->text(),
            Config::PropData::GetItem(kBall)->prop_name() + "*5");

  // The server's goal notice redraws: the taken card up, the others down, and
  // a front tap no longer shuffles.
  Pb::Task_RingGoalStateChanged_Notify notice;
  notice.mutable_goalstate()->set_id(kGoal);
  notice.mutable_goalstate()->set_count(1);
  notice.mutable_goalstate()->add_awardindexes(0);
  notice.mutable_goalstate()->add_awardindexes(1);
  notice.mutable_goalstate()->add_awardindexes(2);
  notice.mutable_goalstate()->add_takenindexes(1);
  server_->SendMessage(ClientType::Game, PbID::Message::TaskRingGoalStateChanged, notice);
  // The flag turns true with the redraw that finds a card already taken; from then on a front tap
  // leaves the cards alone.
  ASSERT_TRUE(Pump([&] { return flop->isFirstSelect; }));
  EXPECT_TRUE(Shown(flop->cards[1].front));
  EXPECT_TRUE(Shown(flop->cards[0].back) && !Shown(flop->cards[0].front));
  ASSERT_TRUE(Tap(flop->cards[1].front.get()));
  EXPECT_FALSE(flop->masked()) << "no shuffle after the first take";
}

// The mask lifts on the take's answer, with a reward or without one. A
// refusal reaches no view (the task controller tips it), so the mask stays
// after one as it does while no answer comes.
TEST_F(RunTaskFlopTest, TheMaskLiftsOnEveryAnswerAndStaysAfterARefusalOrWithoutAnAnswer) {
  enum class Answer { Items, Empty, Refused, None };
  for (Answer kind : {Answer::Items, Answer::Empty, Answer::Refused, Answer::None}) {
    SCOPED_TRACE(static_cast<int>(kind));
    Goal(2, {});
    WinRunTaskFlop* flop = OpenFlop();
    ASSERT_NE(flop, nullptr);
    // Takes pile up over the rounds, so the waits below count from here.
    const size_t sent = Takes().size();
    flop->ShuffleCards();
    StepFor(2.2);
    ASSERT_TRUE(Tap(flop->cards[2].back.get()));
    ASSERT_TRUE(WaitRequests<Pb::Task_TakeRingGoalBonus>(PbID::Message::TaskTakeRingGoalBonus, sent + 1));
    ASSERT_TRUE(flop->masked());
    switch (kind) {
      case Answer::Items: AnswerTake({{kBall, 2}}); break;
      case Answer::Empty: AnswerTake({}); break;
      case Answer::Refused:
        // Allowed before the answer goes out, because the line is logged as soon as the refusal is
        // handled.
        AllowError("时间不到");
        AnswerTake({}, 300421);
        ASSERT_TRUE(Pump([] {
          const auto tips = Tips();
          return std::find(tips.begin(), tips.end(), Text("300421")) != tips.end();
        })) << "the controller tips it";
        break;
      case Answer::None:
        break;
    }
    if (kind == Answer::None) {
      // Half a minute without an answer shows that no timeout lifts the mask.
      StepFor(30);
      EXPECT_TRUE(flop->masked()) << "still waiting, however long";
      // The way out: a tap outside the panel closes the window.
      engine::testing::UiDriver driver(runtime(), kFrameSeconds);
      // A point 5 percent in from the screen's edges lies outside the panel, where the mask over
      // the cards does not stop the closing tap.
      const engine::Vector2 corner{engine::Screen::width() * 0.05f, engine::Screen::height() * 0.05f};
      driver.FingerDown(1, corner);
      driver.FingerUp(1, corner);
      ASSERT_TRUE(Pump([&] { return Listed("WinRunTaskFlop") == nullptr; }));
      StepFor(1.1);
      continue;
    } else if (kind == Answer::Refused) {
      EXPECT_TRUE(flop->masked()) << "the refusal reaches no view";
    } else {
      EXPECT_TRUE(Pump([&] { return !flop->masked(); }, 60));
    }
    EXPECT_EQ(Shown(flop->cards[2].front), kind == Answer::Items) << "only a reward turns the card";
    if (kind == Answer::Refused) {
      // A second take within the second is dropped; after it, it goes, and
      // its answer lifts the mask.
      flop->OnClick(WinRunTaskFlop::Btn_type::card_3_back);
      StepFor(0.3);
      EXPECT_EQ(Takes().size(), sent + 1);
      // Together with the 0.3 above this makes 1.1 seconds, past the one-second throttle even when
      // counted from the dropped take.
      StepFor(0.8);
      flop->OnClick(WinRunTaskFlop::Btn_type::card_3_back);
      EXPECT_TRUE(WaitRequests<Pb::Task_TakeRingGoalBonus>(PbID::Message::TaskTakeRingGoalBonus, sent + 2));
      AnswerTake({});
      EXPECT_TRUE(Pump([&] { return !flop->masked(); }));
    }
    flop->Close();
    ASSERT_TRUE(Pump([&] { return Listed("WinRunTaskFlop") == nullptr; }));
    StepFor(1.1);  // past the take throttle
  }
}

// A reward whose icon the package lacks: the line is logged and the card's
// picture is cleared rather than left showing the reward it had face up.
TEST_F(RunTaskFlopTest, ARevealedRewardWithoutItsIconIsLoggedAndClearsThePicture) {
  constexpr int32_t kOdd = 102;
  // The row names an icon that the package does not have; the item itself is valid, so the reveal
  // gets as far as loading the picture.
  Item(kOdd, "Odd", "no_such_icon");
  Goal(2, {});
  WinRunTaskFlop* flop = OpenFlop();
  ASSERT_NE(flop, nullptr);
  engine::SceneObject* item = flop->cards[2].grid ? flop->cards[2].grid->Find("Item") : nullptr;
  auto* icon = item ? item->GetComponent<engine::Image>() : nullptr;
  ASSERT_NE(icon, nullptr);
  // The picture must have a sprite first; otherwise finding it empty later would not show that the
  // reveal cleared it.
  ASSERT_TRUE(Pump([&] { return icon->sprite() != nullptr; })) << "the ball's icon, face up";
  flop->ShuffleCards();
  StepFor(2.2);
  const size_t sent = Takes().size();
  ASSERT_TRUE(Tap(flop->cards[2].back.get()));
  ASSERT_TRUE(WaitRequests<Pb::Task_TakeRingGoalBonus>(PbID::Message::TaskTakeRingGoalBonus, sent + 1));
  // Registered before the answer, since the error is logged while the card is being revealed.
  ExpectError("创建图片模板出错,prop_icon不存在Name:no_such_icon");
  AnswerTake({{kOdd, 1}});
  EXPECT_TRUE(Pump([&] { return icon->sprite() == nullptr; }));
  EXPECT_TRUE(Shown(flop->cards[2].front));
  // The table is static and outlives the test, so the odd row is taken out again.
  Config::PropData::PropConfigDic.Remove(kOdd);
}

TEST_F(RunTaskFlopTest, BuyingAFlipAsksFirstThenTakesTheSameCardAndStopsAtTheLimit) {
  // No free flip and nothing taken: no buy controls yet.
  Goal(0, {});
  WinRunTaskFlop* flop = OpenFlop();
  ASSERT_NE(flop, nullptr);
  EXPECT_EQ(TipText(*flop), Text("-1005081"));
  for (auto& card : flop->cards) EXPECT_FALSE(Shown(card.Buy));
  // The cards sound as common buttons; the buy buttons take no kind of their own.
  using K = UIPointerEventTrigger::UIType;
  for (auto& card : flop->cards) {
    // Comparing whole vectors also catches a second trigger on the same node, which would play two
    // sounds for one tap.
    EXPECT_EQ(engine::testing::ClickKinds(card.back.get()), std::vector<K>{K::CommonButton});
    EXPECT_EQ(engine::testing::ClickKinds(card.Buy->Find("buyBtn")), std::vector<K>{K::Other});
  }
  flop->Close();
  ASSERT_TRUE(Pump([&] { return Listed("WinRunTaskFlop") == nullptr; }));

  // One card taken and no free flip left is the state that brings up the buy controls, on the
  // cards still face down but not on card 0.
  Goal(0, {0});
  flop = OpenFlop();
  ASSERT_NE(flop, nullptr);
  EXPECT_FALSE(Shown(flop->cards[0].Buy));
  ASSERT_TRUE(Shown(flop->cards[1].Buy));
  EXPECT_EQ(flop->cards[1].Buy->Find("Image/Text")->GetComponent<engine::Text>()->text(), "<color=#fd3537>30</color>");
  ASSERT_TRUE(Tap(flop->cards[1].back.get()));
  StepFor(0.2);
  EXPECT_EQ(Tips().back(), Text("-300421")) << "no free flip: the card asks to be bought";

  // Buys through card 1: taps its button, waits for the price box, then presses the named button
  // there. It refers to flop by reference, so it acts on the window opened last.
  auto buy = [&](const char* button) {
    EXPECT_TRUE(Tap(flop->cards[1].Buy->Find("buyBtn")));
    EXPECT_TRUE(Pump([] { return Box() != nullptr; }));
    EXPECT_TRUE(Tap(Named(Box()->gameObject(), button)));
    StepFor(0.2);
  };
  buy("btn_cancel");
  // Cancelling has to leave the server without a purchase request.
  EXPECT_TRUE(Requests<Pb::Task_BuyRingGoalCount>(PbID::Message::TaskBuyRingGoalCount).empty());
  buy("btn_ok");
  ASSERT_TRUE(WaitRequests<Pb::Task_BuyRingGoalCount>(PbID::Message::TaskBuyRingGoalCount, 1));
  EXPECT_EQ(Requests<Pb::Task_BuyRingGoalCount>(PbID::Message::TaskBuyRingGoalCount)[0].goalid(), kGoal);
  server_->SendMessage(ClientType::Game, PbID::Message::TaskBuyRingGoalCount, Pb::Task_BuyRingGoalCount_Response());
  // Nothing is tapped between the purchase's answer and this take, so the window must have
  // remembered which card was being bought.
  ASSERT_TRUE(WaitRequests<Pb::Task_TakeRingGoalBonus>(PbID::Message::TaskTakeRingGoalBonus, 1));
  EXPECT_EQ(Takes()[0].index(), 1) << "the bought card is taken at once";
  AnswerTake({{kBall, 3}});
  ASSERT_TRUE(Pump([&] { return !flop->masked(); }));

  // Both flips bought: the price box says no and nothing goes.
  flop->taskringgoal->BuyFlopCount = 2;
  // With 2 flips bought against a limit of 2 the box still opens, and the refusal comes at its OK,
  // as a tip.
  buy("btn_ok");
  EXPECT_EQ(Tips().back(), Text("-300422"));
  // Still the single request from the first purchase.
  EXPECT_EQ(Requests<Pb::Task_BuyRingGoalCount>(PbID::Message::TaskBuyRingGoalCount).size(), 1u);
}

}  // namespace
