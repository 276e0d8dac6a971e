// The honour window, its task rows, the promotion show and the overview on
// the client's own registrations against the fake game server.

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "HonorFixture.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "net/MessengerListener.h"
#include "engine/ui/RectTransform.h"
#include "protocol/common/NDCAccount.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WindowFiles.h"

namespace looktest {
namespace {

using HonorTest = HonorFixture;

// Opens the honour windows against a scripted server, drives them with taps and compares what they
// draw and send. A test lays out levels, task states and the player's level, scripts the answers
// it needs, opens a window and pumps frames until the expected page or text appears. Player data
// sits in the shared Model::User::Me, which some tests change directly and then redraw through
// InitShow. Scripted answers have to be in place before the tap or opening that asks for them.
// Absence of a request is checked by stepping a little longer and counting again.
std::vector<HonourTask> Done(std::initializer_list<int32_t> ids) {
  std::vector<HonourTask> list;
  // State 5 draws the completed stamp; 3 means in progress and 4 ready to submit, as the row test
  // checks.
  for (int32_t id : ids) list.push_back({id, 5});
  return list;
}

// Level 0 has no page of its own, so the page can only come from the unlock answer. Page 2 of
// three then has a neighbour on both sides, which gives it a next name and a left arrow.
TEST_F(HonorTest, LevelZeroAsksForTheUnlockAndDrawsTheAnswersLevel) {
  Lay({{{101}}, {{201}}, {{301}}}, Done({101, 201, 301}), 0);
  Pb::Task_HonourUnlock_Response unlocked;
  unlocked.set_currenthonourlevel(2);
  // Scripted before the window opens, because opening it is what sends the unlock request.
  tasks_->SetAnswer(kUnlock, unlocked);
  WinHonor* win = OpenHonor();
  ASSERT_NE(win, nullptr);
  ASSERT_TRUE(Pump([&] { return win->ShownPage() == 2; }));
  EXPECT_EQ(Sent<Pb::Task_HonourUnlock_Request>(kUnlock), 1u);
  EXPECT_EQ(server_->ReceivedAs<Pb::Task_TasksState_request>(ClientType::Game, kHonourStates)[0].tasktype(), 9);
  EXPECT_EQ(TextAt(win->gameObject(), "Root/Top/CurrName"), "阶2");
  EXPECT_EQ(TextAt(win->gameObject(), "Root/Top/NextName"), "阶3");
  EXPECT_TRUE(ActiveAt(win->gameObject(), "Root/BT_Left"));
}

TEST_F(HonorTest, RowsGoCanSubmitFirstCompletedLastAndSevenTasksGrowTheSlotsToTwelve) {
  // Page 1 mixes the three states out of order to exercise the sorting. Page 2 is the player's own
  // and fully done, which brings up the promotion panel checked at the end.
  Lay({{{11, 12, 13, 14, 15, 16, 17}}, {{21, 22, 23}}, {{31}}},
      {{11, 5}, {12, 3}, {13, 4}, {14, 5}, {15, 4}, {16, 3}, {17, 3}, {21, 5}, {22, 5}, {23, 5}, {31, 3}}, 2);
  WinHonor* win = OpenHonor();
  ASSERT_NE(win, nullptr);
  ASSERT_TRUE(Pump([&] { return win->ShownPage() == 2; }));
  ASSERT_TRUE(TapAt(win, "Root/BT_Left"));
  ASSERT_EQ(win->ShownPage(), 1);
  std::vector<int32_t> ids;
  for (auto* row : Rows(win)) ids.push_back(row->CurrentTask->TaskID);
  // State 4 comes first (13, 15), then 3 (12, 16, 17), then 5 (11, 14); inside a group the laid
  // order is kept.
  EXPECT_EQ(ids, (std::vector<int32_t>{13, 15, 12, 16, 17, 11, 14}));
  EXPECT_EQ(win->Slots(), 12);
  // A page below the player's level: rows keep their buttons.
  ASSERT_FALSE(Rows(win).empty());
  EXPECT_TRUE(ActiveAt(Rows(win)[0]->gameObject(), "Button (1)"));
  // The next page shows three rows and hides the other slots.
  ASSERT_TRUE(TapAt(win, "Root/BT_Right"));
  // Rows counts only the slots in use: the page before needed seven, and the surplus ones must not
  // linger here.
  EXPECT_EQ(Rows(win).size(), 3u);
  // The player's level with everything done: the promotion panel with the
  // last known bonus kind.
  EXPECT_TRUE(ActiveAt(win->gameObject(), "Root/Promotion"));
}

TEST_F(HonorTest, AReachedTaskRedrawsThePageAndReEnteringAsksForTheStatesAgain) {
  // Task 11 stands at 1 of 5 and task 12 is done, so 11 sorts first and row 0 is the one whose
  // button changes.
  Lay({{{11, 12}}, {{21}}}, {{11, 3, {41, 30, 0, 5}, true, 1}, {12, 5}, {21, 3}}, 1);
  WinHonor* win = OpenHonor();
  ASSERT_NE(win, nullptr);
  ASSERT_TRUE(Pump([&] { return Rows(win).size() == 2; }));
  ASSERT_EQ(Rows(win)[0]->CurrentTask->TaskID, 11);
  EXPECT_FALSE(ActiveAt(Rows(win)[0]->gameObject(), "Button (1)"));
  // The server reports task 11 ready to hand in: the row shows its submit button.
  ASSERT_TRUE(tasks_->PushStates({fixtures::TaskScript::State(11, 4)}));
  ASSERT_TRUE(Pump([&] { return ActiveAt(Rows(win)[0]->gameObject(), "Button (1)"); }));
  // After an enter-game the window asks for the honour states again.
  const size_t asked = Sent(kHonourStates);
  // The count was read just before this broadcast, so the one extra request can be put down to it.
  Messenger::Broadcast(NDCAccount::kEnterGameEvent);
  EXPECT_TRUE(Pump([&] { return Sent(kHonourStates) == asked + 1; }));
  EXPECT_EQ(win->ShownPage(), 1);
}

TEST_F(HonorTest, ArrowsBroadcastThePageChangeAndTheOwnLevelTips) {
  // Task 21 on the player's own page is unfinished, which keeps the promotion panel hidden and
  // makes the right arrow give a tip instead of turning the page.
  Lay({{{11}}, {{21}}, {{31}}}, {{11, 5}, {21, 3}, {31, 3}}, 2);
  int changes = 0;
  MessengerListener listener;
  // The callback captures the local counter by reference, so the listener has to be cleared while
  // the counter still exists.
  listener.AddListener<>(GlobalEvent_Type::红点_头衔_滑动页面, MessengerListener::Callback<>([&] { ++changes; }));
  WinHonor* win = OpenHonor();
  ASSERT_NE(win, nullptr);
  ASSERT_TRUE(Pump([&] { return win->ShownPage() == 2; }));
  ASSERT_TRUE(TapAt(win, "Root/BT_Right"));
  EXPECT_EQ(win->ShownPage(), 2);
  EXPECT_TRUE(TipShown("-300436"));
  EXPECT_TRUE(ActiveAt(win->gameObject(), "Root/Welfare/Tip"));
  EXPECT_FALSE(ActiveAt(win->gameObject(), "Root/Promotion"));
  ASSERT_TRUE(TapAt(win, "Root/BT_Left"));
  EXPECT_EQ(win->ShownPage(), 1);
  EXPECT_FALSE(ActiveAt(win->gameObject(), "Root/BT_Left"));
  // The right tap that stayed on page 2 counts as well as the left tap that reached page 1: the
  // event follows the tap, not an actual change of page.
  EXPECT_EQ(changes, 2);
  listener.RemoveAllListener();
}

TEST_F(HonorTest, TwoPromotionTapsWithinThreeSecondsSendOneRequestAndTheShowOpens) {
  // Page 1 carries two bonuses, 120 of kind 1 and 3 of kind 10. The panel text below shows +3, the
  // last of them.
  Lay({{{11}, {0, 0}, {{0, 1, 120}, {0, 10, 3}}}, {{21}}, {{31}}}, {{11, 5}, {21, 3}, {31, 3}}, 1);
  Model::User::Me->SuperPower = 1000;
  Pb::Task_HonourUpgrade_Response promoted;
  promoted.set_currenthonourlevel(2);
  promoted.set_currentpower(1120);
  // Puts page 1 on the list of uncollected welfare, which is why its receive button shows once the
  // answer is in.
  promoted.add_neverreceivedids(1);
  fixtures::TaskScript::Answer held;
  // SerializeToArray writes into memory the caller provides, so the body is sized to the message
  // first.
  held.body.resize(promoted.ByteSizeLong());
  promoted.SerializeToArray(held.body.data(), static_cast<int>(held.body.size()));
  // Holding the answer keeps the first request pending, so the second tap falls in the wait and
  // not after a finished promotion.
  held.held = true;
  tasks_->SetAnswer(kPromote, held);
  WinHonor* win = OpenHonor();
  ASSERT_NE(win, nullptr);
  ASSERT_TRUE(Pump([&] { return ActiveAt(win->gameObject(), "Root/Promotion"); }));
  EXPECT_EQ(TextAt(win->gameObject(), "Root/Promotion/Text"),
            "<color=#018f70>" + lookparts::TextOfId("-400573") + "+3</color>");
  ASSERT_TRUE(TapAt(win, "Root/Promotion/BT_Promotion"));
  // One second is well inside the three-second hold, so the second tap must be swallowed.
  StepFor(1);
  ASSERT_TRUE(TapAt(win, "Root/Promotion/BT_Promotion"));
  ASSERT_TRUE(Pump([&] { return tasks_->heldCount(kPromote) == 1; }));
  // Gives a second request time to reach the server; without the wait a count of 1 would prove
  // little.
  StepFor(0.3);
  EXPECT_EQ(tasks_->heldCount(kPromote), 1);
  tasks_->Release(kPromote);
  WinHonorPromotion* show = nullptr;
  ASSERT_TRUE(Pump([&] { return (show = manager().GetWindow<WinHonorPromotion>()) != nullptr; }));
  EXPECT_EQ(Sent<Pb::Task_HonourUpgrade_Request>(kPromote), 1u);
  EXPECT_EQ(show->Level(), 2);
  // The page just left stays, now with its welfare to receive.
  EXPECT_EQ(win->ShownPage(), 1);
  EXPECT_EQ(win->CurrentLevel(), 2);
  EXPECT_TRUE(ActiveAt(win->gameObject(), "Root/Welfare/BT_Receive"));
}

TEST_F(HonorTest, WelfareIsCollectedFreeOrBoughtAndTheNextPageFollowsUpToTheTopLevel) {
  // The second pair of each level is its welfare: kind 0 is free, kind 2 costs diamonds. Page 3
  // therefore asks 80, which 10 diamonds do not cover and 100 do.
  Lay({{{11}, {0, 0}}, {{21}, {2, 50}}, {{31}, {2, 80}}, {{41}, {2, 90}}}, {{11, 5}, {21, 5}, {31, 5}, {41, 5}}, 3);
  // Collecting page 3 alone empties this whole list, not just its own entry, so the later parts of
  // the test must fill it again.
  Model::User::Me->NeverReceiveHonourIDList = {1, 2, 3};
  Model::User::Me->Diamond = 10;
  Pb::Task_HonourCollectWelfare_Response collected;
  collected.set_currenthonourlevel(3);
  tasks_->SetAnswer(kWelfare, collected);
  WinHonor* win = OpenHonor();
  ASSERT_NE(win, nullptr);
  ASSERT_TRUE(Pump([&] { return win->ShownPage() == 3; }));
  // Bought with too few diamonds: the shortage box, nothing sent.
  ASSERT_TRUE(TapAt(win, "Root/Welfare/BT_Buy"));
  // LatestBox is given the number of boxes seen so far, so that an earlier box is not mistaken for
  // the new one. The shortage box is the second, hence the 1 further down.
  MessageBox* box = LatestBox(0);
  ASSERT_NE(box, nullptr);
  box->OnClickOK();
  MessageBox* shortage = LatestBox(1);
  ASSERT_NE(shortage, nullptr);
  EXPECT_EQ(shortage->message(), Localization::GetString("-400415").value_or(std::string()));
  StepFor(0.2);
  EXPECT_EQ(Sent<Pb::Task_HonourCollectWelfare_Request>(kWelfare), 0u);
  shortage->OnClickCancel();
  StepFor(3);
  // Enough diamonds, after the buy interval: the request for the shown page.
  Model::User::Me->Diamond = 100;
  const size_t shown = Boxes();
  ASSERT_TRUE(TapAt(win, "Root/Welfare/BT_Buy"));
  box = LatestBox(shown);
  ASSERT_NE(box, nullptr);
  box->OnClickOK();
  ASSERT_TRUE(Pump([&] { return Sent<Pb::Task_HonourCollectWelfare_Request>(kWelfare) == 1; }));
  EXPECT_EQ(server_->ReceivedAs<Pb::Task_HonourCollectWelfare_Request>(ClientType::Game, kWelfare)[0].honourid(), 3);
  // The answer shows the page after the collected one, above the player's
  // own level: here the top level, no next rank, no right arrow.
  ASSERT_TRUE(Pump([&] { return Model::User::Me->NeverReceiveHonourIDList.empty(); }));
  StepFor(0.2);
  EXPECT_EQ(win->ShownPage(), 4);
  EXPECT_EQ(TextAt(win->gameObject(), "Root/Top/NextName"), "");
  EXPECT_FALSE(ActiveAt(win->gameObject(), "Root/BT_Right"));
  // The own level's tasks are all done: its promotion panel stays on show.
  EXPECT_TRUE(ActiveAt(win->gameObject(), "Root/Promotion"));
  // Collected on the top page, there is no page after it: the top one stays.
  Model::User::Me->NeverReceiveHonourIDList = {4};
  // The list was changed directly in the model, so the page is redrawn to offer the purchase.
  win->InitShow(4);
  // Lets the interval since the last purchase run out, or the next buy tap would be ignored.
  StepFor(3);
  const size_t again = Boxes();
  ASSERT_TRUE(TapAt(win, "Root/Welfare/BT_Buy"));
  box = LatestBox(again);
  ASSERT_NE(box, nullptr);
  box->OnClickOK();
  ASSERT_TRUE(Pump([&] { return Model::User::Me->NeverReceiveHonourIDList.empty(); }));
  StepFor(0.2);
  EXPECT_EQ(win->ShownPage(), 4);
  EXPECT_TRUE(ActiveAt(win->gameObject(), "Root/Top/CurrName"));
  // Three left taps lead from page 4 to page 1.
  ASSERT_TRUE(TapAt(win, "Root/BT_Left"));
  // Free welfare on page 1.
  ASSERT_TRUE(TapAt(win, "Root/BT_Left"));
  ASSERT_TRUE(TapAt(win, "Root/BT_Left"));
  Model::User::Me->NeverReceiveHonourIDList = {1};
  win->InitShow(1);
  ASSERT_TRUE(TapAt(win, "Root/Welfare/BT_Receive"));
  ASSERT_TRUE(TapAt(win, "Root/Welfare/BT_Receive"));
  // Three in total: the purchases on pages 3 and 4 and one free collection. The second of the two
  // quick taps adds none, and no confirmation box stands in between.
  ASSERT_TRUE(Pump([&] { return Sent<Pb::Task_HonourCollectWelfare_Request>(kWelfare) == 3; }));
  StepFor(0.5);
  EXPECT_EQ(Sent<Pb::Task_HonourCollectWelfare_Request>(kWelfare), 3u);
}

// The same cases feed the layout and the checks. A condition's fourth number is the target and the
// task's last number the progress, so 2 with target 5 reads 2/5.
TEST_F(HonorTest, RowsWorkTheConditionIntoTheDescriptionByKind) {
  struct Case {
    const char* name;
    HonourTask task;
    std::string text;
  };
  // The colour tells the state: one for in progress, and two nearly equal ones for ready and
  // completed. A completed row also wraps the whole sentence, so its tags nest. Ready and
  // completed tasks give no progress here and still read 5/5.
  const Case cases[] = {
      {"in progress", {11, 3, {41, 30, 0, 5}, true, 2}, "完成<color=#fc4646>2</color>/5"},
      {"can submit", {12, 4, {41, 30, 0, 5}}, "完成<color=#01906f>5</color>/5"},
      {"completed", {13, 5, {41, 30, 0, 5}}, "<color=#018f70>完成<color=#018f70>5</color>/5</color>"},
  };
  std::vector<HonourTask> list;
  for (const Case& c : cases) list.push_back(c.task);
  Lay({{{11, 12, 13}}, {{21}}}, list, 1);
  WinHonor* win = OpenHonor();
  ASSERT_NE(win, nullptr);
  ASSERT_TRUE(Pump([&] { return Rows(win).size() == 3; }));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HonorMainData* row = nullptr;
    // Rows are sorted by state, so 12 stands before 11 here; the row is looked up by task id, not
    // by position.
    for (auto* r : Rows(win))
      if (r->CurrentTask->TaskID == c.task.id) row = r;
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(TextAt(row->gameObject(), "Text"), Localization::StrFormat("-100698", row->AimIndex, c.text));
    // The submit button, the stamp and the go button exclude one another, each tied to one state.
    EXPECT_EQ(ActiveAt(row->gameObject(), "Button (1)"), c.task.state == 4);
    EXPECT_EQ(ActiveAt(row->gameObject(), "Image"), c.task.state == 5);
    EXPECT_EQ(ActiveAt(row->gameObject(), "Button"), c.task.state == 3);
    // Only the reward's first item.
    EXPECT_EQ(row->gameObject()->Find("reward")->childCount(), 2);
  }
  // The other forms, on their own.
  EXPECT_EQ(HonorMainData::SlicingText("通关[0]", 3, "森林"), "通关<color=#fc4646>森林</color>");
  // The state is followed by progress, target and names. [0] takes the coloured 1 with /2 after
  // it, [1] the first name and [2] the second.
  EXPECT_EQ(HonorMainData::SlicingText("在[1]完成[2][0]", 3, 1, 2, "森林", "困难"),
            "在森林完成困难<color=#fc4646>1</color>/2");
  EXPECT_EQ(HonorMainData::SlicingText("[1]级", 4, 0, 1, "30"), "30级");
  // Text without a placeholder comes back unchanged, even in state 5, and the spare name is
  // dropped.
  EXPECT_EQ(HonorMainData::SlicingText("无占位", 5, "名"), "无占位");
  EXPECT_TRUE(HonorMainData::ShowsProgressLabel(22));
  EXPECT_FALSE(HonorMainData::ShowsProgressLabel(8));
}

TEST_F(HonorTest, SubmitIsHeldHalfASecondGoClosesAndAPageAboveShowsNoButton) {
  // Task 21 is ready but lies on page 2, above the player's level 1, so its missing button is due
  // to the page and not to its state.
  Lay({{{11, 12}}, {{21}}, {{31}}}, {{11, 4}, {12, 3, {41, 30, 0, 5}, true, 1}, {21, 4}, {31, 3}}, 1);
  WinHonor* win = OpenHonor();
  ASSERT_NE(win, nullptr);
  ASSERT_TRUE(Pump([&] { return Rows(win).size() == 2; }));
  HonorMainData* ready = Rows(win)[0];
  ASSERT_EQ(ready->CurrentTask->TaskID, 11);
  ASSERT_TRUE(Tap(ready->gameObject()->Find("Button (1)")));
  StepFor(0.3);
  // Only 0.3 s after the first tap, inside the half-second hold, so it must not send a second
  // submit.
  ASSERT_TRUE(Tap(ready->gameObject()->Find("Button (1)")));
  ASSERT_TRUE(Pump([&] { return Sent<Pb::Task_Submit>(kHonourSubmit) == 1; }));
  StepFor(0.3);
  EXPECT_EQ(Sent<Pb::Task_Submit>(kHonourSubmit), 1u);
  // A page above the player's level: no button, no stamp.
  win->InitShow(2);
  ASSERT_EQ(Rows(win).size(), 1u);
  EXPECT_FALSE(ActiveAt(Rows(win)[0]->gameObject(), "Button (1)"));
  EXPECT_FALSE(ActiveAt(Rows(win)[0]->gameObject(), "Image"));
  // Go walks toward the task and closes the window.
  win->InitShow(1);
  // Row 1 is task 12, since the ready task 11 sorts ahead of it.
  HonorMainData* running = Rows(win)[1];
  ASSERT_TRUE(ActiveAt(running->gameObject(), "Button"));
  ASSERT_TRUE(Tap(running->gameObject()->Find("Button")));
  EXPECT_TRUE(Pump([&] { return WinHonor::Open() == nullptr; }));
}

TEST_F(HonorTest, ThePromotionShowCountsSkipsOnATapAndClosesOnTheNext) {
  Lay({{{11}, {0, 0}, {{0, 1, 30}}}, {{21}}, {{31}}}, {{11, 5}, {21, 3}, {31, 3}}, 2);
  // Opens the show with level, power before and power after. std::any hands a value back only as
  // its exact type, so the level is an int32_t and the powers are int64_t.
  auto open = [&](int64_t before, int64_t after) {
    manager()
        .CreateWindow(BundlePath::honor_ui, MainWinFile::Honor_Promotion, "WinHonorPromotion")
        ->SetShowCoverBack(false)
        .SetParam(std::any(std::vector<std::any>{std::any(int32_t{2}), std::any(before), std::any(after)}))
        .Open();
    WinHonorPromotion* show = nullptr;
    Pump([&] { return (show = manager().GetWindow<WinHonorPromotion>()) != nullptr; });
    return show;
  };
  // The step grows with the gain: 120 by tens and 30 by threes give the 12 and 10 texts counted
  // below. At the largest step, 50000000, a gain of 10000000000 takes 200 steps, the frame limit
  // further down.
  EXPECT_EQ(WinHonorPromotion::GetAddNum(120), 10);
  EXPECT_EQ(WinHonorPromotion::GetAddNum(30), 3);
  EXPECT_EQ(WinHonorPromotion::GetAddNum(1000000000000), 50000000);
  const double opened = engine::Time::time();
  WinHonorPromotion* show = open(1000, 1120);
  ASSERT_NE(show, nullptr);
  engine::SceneObject* root = show->gameObject();
  // The title's 0.5 s, then the names' 0.5 s slide with its wait beside
  // it: the first cell's total is written about 1 s after the opening.
  ASSERT_TRUE(Pump([&] { return TextAt(root, "bg/center/bg/bg0/bg/item0/Text1") == "+30"; }));
  EXPECT_LT(engine::Time::time() - opened, 1.3);
  EXPECT_EQ(root->Find("bg/left/bg/item0")->localPosition().x, 0);
  // The hp cell counts the 30 added by threes, one step per 0.1 s.
  std::vector<std::string> seen;
  // Stores a text only when it differs from the last one, so the list holds the steps of the count
  // and not the frames: 3, 6, up to 30 makes ten.
  ASSERT_TRUE(Pump([&] {
    const std::string now = TextAt(root, "bg/center/bg/bg0/bg/item0/Text2");
    if (!now.empty() && (seen.empty() || seen.back() != now)) seen.push_back(now);
    return now == "[30]";
  }));
  EXPECT_EQ(seen.front(), "[3]");
  EXPECT_EQ(seen.size(), 10u);
  std::vector<std::string> power;
  ASSERT_TRUE(Pump([&] {
    const std::string now = TextAt(root, "bg/right/tip/Text1");
    if (!now.empty() && (power.empty() || power.back() != now)) power.push_back(now);
    return now == "[+120]";
  }));
  // Watching starts only after the hp count has ended, so seeing +10 first also shows that the
  // power count had not run ahead of it.
  EXPECT_EQ(power.front(), "[+10]");
  EXPECT_EQ(power.size(), 12u);
  // A tap during the show would skip it instead of closing it, so the end is awaited first.
  EXPECT_TRUE(Pump([&] { return !show->IsPlaying(); }));
  ASSERT_TRUE(Tap(root->Find("bg")));
  EXPECT_TRUE(Pump([&] { return manager().GetWindow<WinHonorPromotion>() == nullptr; }));

  // A gain at the top of the step table ends within 200 frames; a tap
  // skips, the next closes.
  show = open(0, 10000000000);
  ASSERT_NE(show, nullptr);
  root = show->gameObject();
  int frames = 0;
  ASSERT_TRUE(Pump([&] { return TextAt(root, "bg/right/tip/Text1").rfind("[+", 0) == 0; }));
  // The limit of 400 only ends the loop if the count gets stuck; the real bound is checked after
  // it.
  while (TextAt(root, "bg/right/tip/Text1") != "[+10000000000" "]" && frames < 400) {
    Step();
    ++frames;
  }
  EXPECT_LE(frames, 200);
  ASSERT_TRUE(Pump([&] { return !show->IsPlaying(); }));
  ASSERT_TRUE(Tap(root->Find("bg")));
  ASSERT_TRUE(Pump([&] { return manager().GetWindow<WinHonorPromotion>() == nullptr; }));
  show = open(5, 50);
  ASSERT_NE(show, nullptr);
  root = show->gameObject();
  StepFor(0.6);
  ASSERT_TRUE(Tap(root->Find("bg")));
  EXPECT_FALSE(show->IsPlaying());
  EXPECT_EQ(TextAt(root, "bg/right/tip/Text1"), "[+45]");
  // The skipped show leaves the plain total, without the plus sign seen while it was running.
  EXPECT_EQ(TextAt(root, "bg/center/bg/bg0/bg/item0/Text1"), "30");
  ASSERT_TRUE(Tap(root->Find("bg")));
  EXPECT_TRUE(Pump([&] { return manager().GetWindow<WinHonorPromotion>() == nullptr; }));
}

TEST_F(HonorTest, TheOverviewShowsStagesNamedInReverseAndPerCentKinds) {
  std::vector<HonourLevel> levels;
  for (int stage = 1; stage <= 10; ++stage)
    levels.push_back({{}, {0, 0}, {{0, 1, 10}, {0, 10, 2}, {0, 11, 1}}, stage, 1, "阶段" + std::to_string(stage) + "[1]"});
  Lay(levels, {}, 3);
  manager()
      .CreateWindow(BundlePath::honor_ui, MainWinFile::Honor_Overview, "WinHonorOverView")
      ->SetShowCoverBack(false)
      .Open();
  WinHonorOverView* win = nullptr;
  ASSERT_TRUE(Pump([&] { return (win = manager().GetWindow<WinHonorOverView>()) != nullptr; }));
  StepFor(1.1);
  engine::SceneObject* bg = win->gameObject()->Find("Root/bg");
  EXPECT_EQ(win->ShownStage(), 3);
  // At level 3 the two levels below it count: 2 x 10 is 20, and likewise 2 x 2 gives 4% and 2 x 1
  // gives 2%.
  EXPECT_EQ(TextAt(bg, "Right/Attributes/life"), "20");
  EXPECT_EQ(TextAt(bg, "Right/Attributes/Injury"), "4%");
  EXPECT_EQ(TextAt(bg, "Right/Attributes/Injuryfree"), "2%");
  // Node n stands for stage 11 - n, so the first node is stage 10 and, in the last check, node 10
  // is stage 1.
  ASSERT_TRUE(Tap(bg->Find("Stages/honor_1")));
  EXPECT_EQ(win->ShownStage(), 10);
  EXPECT_EQ(TextAt(bg, "Right/StageText"), Localization::StrFormat("-400566", "阶段10", 1));
  for (int n = 1; n <= 10; ++n)
    EXPECT_EQ(ActiveAt(bg, ("Stages/honor_" + std::to_string(n) + "/Image").c_str()), n == 1) << n;
  // The close button slides the panel out and closes after half a second.
  ASSERT_TRUE(Tap(bg->Find("BT_Close")));
  ASSERT_TRUE(Pump([&] { return manager().GetWindow<WinHonorOverView>() == nullptr; }));
  // A second close while the panel slides out slides it again; the window
  // closes once.
  manager()
      .CreateWindow(BundlePath::honor_ui, MainWinFile::Honor_Overview, "WinHonorOverView")
      ->SetShowCoverBack(false)
      .Open();
  ASSERT_TRUE(Pump([&] { return (win = manager().GetWindow<WinHonorOverView>()) != nullptr; }));
  StepFor(1.1);
  auto* panel = win->gameObject()->Find("Root/bg")->GetComponent<engine::RectTransform>();
  // The heights below are measured from this resting place, so the slide in must be over.
  ASSERT_EQ(panel->anchoredPosition().y, 0);
  win->Close();
  StepFor(0.2);
  win->Close();
  // After 0.2 s the first slide stands at 288. The second starts there and gains another 288 by
  // now, reaching about 576, so a limit of 560 tells it from a single slide's 512.
  StepFor(0.2);
  // One slide (800 up in 1 s, easing out) stands at 512 after 0.4 s; the
  // second, 800 above where the panel stood at 0.2 s, carries it higher.
  EXPECT_GT(panel->anchoredPosition().y, 560);
  ASSERT_TRUE(Pump([&] { return manager().GetWindow<WinHonorOverView>() == nullptr; }));
  // Level 0: every attribute "--" and stage 1.
  Model::User::Me->CurrentHonourLevel = 0;
  manager()
      .CreateWindow(BundlePath::honor_ui, MainWinFile::Honor_Overview, "WinHonorOverView")
      ->SetShowCoverBack(false)
      .Open();
  ASSERT_TRUE(Pump([&] { return (win = manager().GetWindow<WinHonorOverView>()) != nullptr && win->ShownStage() == 1; }));
  // This is a new window, so the node found in the closed one cannot be used again.
  bg = win->gameObject()->Find("Root/bg");
  EXPECT_EQ(TextAt(bg, "Right/Attributes/Attack"), "--");
  EXPECT_TRUE(ActiveAt(bg, "Stages/honor_10/Image"));
}

}  // namespace
}  // namespace looktest
