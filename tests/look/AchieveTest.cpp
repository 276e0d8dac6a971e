// The achievement window on the client's own registrations against the
// fake game server: the state request and bars, the recent-reach list, the
// group rows, receiving from a child row and from the list, and repeated
// answers and tab switches that must not multiply rows.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AchieveFixture.h"
#include "engine/ui/Text.h"
#include "ui/localization/Localization.h"

namespace looktest {
namespace {

using AchieveTest = AchieveFixture;

std::vector<Achievement> Many(int32_t first, int n, int state, int type = 11) {
  std::vector<Achievement> list;
  for (int i = 0; i < n; ++i) list.push_back({first + i, type, first + i, 10, state});
  return list;
}

TEST_F(AchieveTest, OneStateRequestPerOpeningAndBarsInTheTablesTypeOrder) {
  // Type 12 comes first in the table: its bar is the first type bar.
  Lay({{9201, 12, 92, 30, 5}, {9202, 12, 92, 20, 4}, {9101, 11, 91, 10, 5}, {9301, 13, 93, 40, 3, 3}});
  WinAchieve* win = OpenAchieve();
  ASSERT_NE(win, nullptr);
  ASSERT_EQ(SentStates(), 1u);
  EXPECT_EQ(server_->ReceivedAs<Pb::Task_TasksState_request>(ClientType::Game, kStates)[0].tasktype(), 8);
  EXPECT_EQ(win->AllPoints(), (std::vector<int32_t>{50, 10, 40, 100}));
  EXPECT_EQ(win->ReceivedPoints(), (std::vector<int32_t>{30, 10, 0, 40}));
  EXPECT_EQ(win->Bar(1)->maxValue(), 50);
  EXPECT_EQ(win->Bar(1)->value(), 30);
  EXPECT_EQ(win->Bar(0)->maxValue(), 100);
  EXPECT_EQ(TextAt(win->gameObject(), "Main/Right/Pages/Overview/Top/TotalBar/Text"),
            Localization::StrFormat("-400623", 40, 100));
  // Something is receivable: the list shows it and the received ones, not
  // the one in progress.
  EXPECT_EQ(Shown(Recent(win)), (std::vector<int32_t>{9202, 9201, 9101}));
  EXPECT_EQ(TextAt(RowOf(Recent(win), 9202)->gameObject(), "Left/Content"),
            Localization::StrFormat("-400747", "目标9202", 10, 10));
  // The progress text of the achievement in progress, on its page: 3 of 10.
  ASSERT_TRUE(TapTab(win, "BT_AchievePet_OFF"));
  WinAchieveInforSingle* running = RowOf(Rows(win, 3), 9301);
  ASSERT_NE(running, nullptr);
  EXPECT_EQ(TextAt(running->gameObject(), "Left/Content"), Localization::StrFormat("-400747", "目标9301", 3, 10));
  EXPECT_EQ(running->ShownMark(), 0);
  // Switching pages sends nothing more.
  ASSERT_TRUE(TapTab(win, "BT_Task_OFF"));
  ASSERT_TRUE(TapTab(win, "BT_Overview_OFF"));
  StepFor(0.5);
  EXPECT_EQ(SentStates(), 1u);
}

TEST_F(AchieveTest, TheRecentReachListTakesReceivableFirstThenFillsToTwentyOne) {
  struct Case {
    const char* name;
    std::vector<Achievement> list;
    std::vector<int32_t> first;  // the ids the list starts with
    size_t rows;
  };
  std::vector<Achievement> mixed = Many(1000, 3, 4);
  for (const auto& a : Many(2000, 30, 5)) mixed.push_back(a);
  std::vector<Achievement> receivable = Many(3000, 25, 4);
  for (const auto& a : Many(4000, 5, 5)) receivable.push_back(a);
  const Case cases[] = {
      {"3 receivable, 30 received", mixed, {1000, 1001, 1002, 2000}, 21},
      {"25 receivable", receivable, {3000, 3001}, 20},
      {"25 in progress", Many(5000, 25, 3), {5000, 5001}, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Lay(c.list);
    WinAchieve* win = OpenAchieve();
    ASSERT_NE(win, nullptr);
    const auto shown = Shown(Recent(win));
    ASSERT_EQ(shown.size(), c.rows);
    for (size_t i = 0; i < c.first.size(); ++i) EXPECT_EQ(shown[i], c.first[i]);
    // The last of the first twenty of the state that fills the list.
    if (c.rows == 20) { EXPECT_EQ(shown.back(), c.first[0] + 19); }
    if (c.rows == 21) { EXPECT_EQ(shown.back(), 2017); }
    manager().CloseAllWindow();
    Pump([] { return WinAchieve::Open() == nullptr; });
    StepFor(0.5);
  }
}

// With twenty recent rows the overview's run ends after its bars: a return
// to the overview adds no row and leaves its red point as it was.
TEST_F(AchieveTest, AFullRecentListEndsTheOverviewRunAfterItsBars) {
  Lay(Many(3000, 25, 4));
  WinAchieve* win = OpenAchieve();
  ASSERT_NE(win, nullptr);
  ASSERT_EQ(Shown(Recent(win)).size(), 20u);
  const char* dot = "Main/Left/TypeGroup/BT_Overview_OFF/RedPoint";
  ASSERT_TRUE(ActiveAt(win->gameObject(), dot));
  win->SetOverviewRedPointActive(false);
  ASSERT_TRUE(TapTab(win, "BT_Role_OFF"));
  ASSERT_TRUE(TapTab(win, "BT_Overview_OFF"));
  StepFor(0.5);
  EXPECT_EQ(Shown(Recent(win)).size(), 20u);
  EXPECT_FALSE(ActiveAt(win->gameObject(), dot));
}

TEST_F(AchieveTest, ReceivingAChildRowMarksItReplacesItsRecentRowAndSinksTheGroup) {
  // A chain of three (the first two received, the third receivable) and a
  // single achievement in progress on the same page.
  Lay({{9101, 11, 91, 10, 5}, {9102, 11, 91, 10, 5}, {9103, 11, 91, 10, 4}, {9111, 11, 92, 10, 3, 1}});
  WinAchieve* win = OpenAchieve();
  ASSERT_NE(win, nullptr);
  ASSERT_TRUE(TapTab(win, "BT_Role_OFF"));
  engine::SceneObject* rows = Rows(win, 1);
  ASSERT_EQ(Shown(rows), (std::vector<int32_t>{9101, 9111}));
  WinAchieveInforSingle* chain = RowOf(rows, 9101);
  ASSERT_TRUE(Tap(chain->gameObject()->Find("Bg")));
  ASSERT_TRUE(chain->ChildOpen());
  engine::SceneObject* children = chain->GetAchieveChildGroup();
  ASSERT_EQ(Shown(children), (std::vector<int32_t>{9102, 9103}));
  WinAchieveInforSingle* third = RowOf(children, 9103);
  EXPECT_EQ(third->ShownMark(), 1);
  const size_t recentRows = Shown(Recent(win)).size();
  ASSERT_TRUE(Receive(third, 9103));
  ASSERT_EQ(Submits().size(), 1u);
  EXPECT_EQ(Submits()[0].taskid(), 9103);
  ASSERT_TRUE(Pump([&] { return third->ShownMark() == 2; }));
  // The list keeps its size: 9103's own row is replaced by a new one, among
  // the received rows at the end.
  const auto recent = Shown(Recent(win));
  EXPECT_EQ(recent.size(), recentRows);
  EXPECT_EQ(std::count(recent.begin(), recent.end(), 9103), 1);
  EXPECT_EQ(RowOf(Recent(win), 9103)->ShownMark(), 2);
  // The whole chain is received: its row sinks below the one in progress.
  EXPECT_EQ(Shown(rows), (std::vector<int32_t>{9111, 9101}));
  // A tap on a received row sends nothing.
  ASSERT_TRUE(Tap(third->gameObject()->Find("BT_Receive")));
  StepFor(0.3);
  EXPECT_EQ(Submits().size(), 1u);
}

// A chain's later achievement that becomes receivable while the window is
// open marks its child row.
TEST_F(AchieveTest, AChainsChildRowTurnsReceivableOnTheReachNotice) {
  Lay({{9101, 11, 91, 10, 5}, {9102, 11, 91, 10, 5}, {9103, 11, 91, 10, 3, 1}});
  WinAchieve* win = OpenAchieve();
  ASSERT_NE(win, nullptr);
  ASSERT_TRUE(TapTab(win, "BT_Role_OFF"));
  WinAchieveInforSingle* chain = RowOf(Rows(win, 1), 9101);
  ASSERT_NE(chain, nullptr);
  ASSERT_TRUE(Tap(chain->gameObject()->Find("Bg")));
  WinAchieveInforSingle* third = RowOf(chain->GetAchieveChildGroup(), 9103);
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(third->ShownMark(), 0);
  ASSERT_TRUE(tasks_->PushStates({fixtures::TaskScript::State(9103, 4)}));
  ASSERT_TRUE(Pump([&] { return third->ShownMark() == 1; }));
  EXPECT_EQ(chain->ShownMark(), 2);
}

TEST_F(AchieveTest, ReceivingFromTheRecentListMovesTheRowToTheEnd) {
  Lay({{9101, 11, 91, 10, 4}, {9201, 12, 92, 10, 4}, {9301, 13, 93, 10, 5}});
  WinAchieve* win = OpenAchieve();
  ASSERT_NE(win, nullptr);
  ASSERT_EQ(Shown(Recent(win)), (std::vector<int32_t>{9101, 9201, 9301}));
  ASSERT_TRUE(ActiveAt(win->gameObject(), "Main/Left/TypeGroup/BT_Overview_OFF/RedPoint"));
  ASSERT_TRUE(Receive(RowOf(Recent(win), 9101), 9101));
  ASSERT_TRUE(Pump([&] { return RowOf(Recent(win), 9101)->ShownMark() == 2; }));
  EXPECT_EQ(Shown(Recent(win)), (std::vector<int32_t>{9201, 9301, 9101}));
  EXPECT_TRUE(ActiveAt(win->gameObject(), "Main/Left/TypeGroup/BT_Overview_OFF/RedPoint"));
  ASSERT_TRUE(Receive(RowOf(Recent(win), 9201), 9201));
  ASSERT_TRUE(Pump([&] { return !ActiveAt(win->gameObject(), "Main/Left/TypeGroup/BT_Overview_OFF/RedPoint"); }));
  EXPECT_EQ(Shown(Recent(win)), (std::vector<int32_t>{9301, 9101, 9201}));
  // A row received from the list stays the list's: a later answer for it
  // moves that same row to the end again and brings no new one.
  ASSERT_TRUE(TapTab(win, "BT_Role_OFF"));
  ASSERT_TRUE(TapTab(win, "BT_Overview_OFF"));
  WinAchieveInforSingle* first = RowOf(Recent(win), 9101);
  Pb::Task_Submit_Response again;
  again.set_taskid(9101);
  *again.mutable_taskstate() = fixtures::TaskScript::State(9101, 5);
  ASSERT_TRUE(tasks_->Push(kSubmit, again));
  ASSERT_TRUE(Pump([&] { return Shown(Recent(win)).back() == 9101; }));
  EXPECT_EQ(Shown(Recent(win)), (std::vector<int32_t>{9301, 9201, 9101}));
  EXPECT_EQ(RowOf(Recent(win), 9101), first);
}

TEST_F(AchieveTest, ARowMadeWhileInProgressReceivesOnceReceivable) {
  Lay({{9101, 11, 91, 10, 3, 4}});
  WinAchieve* win = OpenAchieve();
  ASSERT_NE(win, nullptr);
  WinAchieveInforSingle* row = RowOf(Recent(win), 9101);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->ShownMark(), 0);
  // The tap goes by the mark as drawn, not by a state the row has not drawn yet.
  win->SetAchieveStateData(9101, 4);
  ASSERT_TRUE(Tap(row->gameObject()->Find("BT_Receive")));
  StepFor(0.3);
  EXPECT_TRUE(Submits().empty());
  EXPECT_EQ(row->ShownMark(), 0);
  // The server reports it reached; the HUD passes the notice on to the
  // rows of its page, once built.
  ASSERT_TRUE(TapTab(win, "BT_Role_OFF"));
  ASSERT_TRUE(TapTab(win, "BT_Overview_OFF"));
  ASSERT_TRUE(tasks_->PushStates({fixtures::TaskScript::State(9101, 4)}));
  ASSERT_TRUE(Pump([&] { return RowOf(Recent(win), 9101) && RowOf(Recent(win), 9101)->ShownMark() == 1; }));
  ASSERT_TRUE(Receive(RowOf(Recent(win), 9101), 9101));
  EXPECT_EQ(Submits().size(), 1u);
}

TEST_F(AchieveTest, TabSwitchesMultiplyNothingAndARepeatedAnswerBuildsThePagesAgain) {
  Lay({{9101, 11, 91, 10, 5}, {9102, 11, 91, 10, 4}, {9201, 12, 92, 10, 3, 2}, {9301, 13, 93, 10, 4}});
  WinAchieve* win = OpenAchieve();
  ASSERT_NE(win, nullptr);
  for (const char* tab : {"BT_Role_OFF", "BT_Task_OFF", "BT_AchievePet_OFF", "BT_Overview_OFF"}) ASSERT_TRUE(TapTab(win, tab));
  StepFor(0.5);
  const Counts before = CountAll(win);
  EXPECT_GT(before.rows, 0u);
  EXPECT_GT(before.cells, 0u);
  for (int i = 0; i < 10; ++i)
    ASSERT_TRUE(TapTab(win, i % 2 ? "BT_Overview_OFF" : (i % 4 ? "BT_Task_OFF" : "BT_Role_OFF")));
  StepFor(0.5);
  EXPECT_EQ(CountAll(win), before);
  // The same answer again, as another window's request would bring it: the
  // three built type pages build their group rows once more, beside the
  // earlier ones; the recent-reach list keeps its rows.
  const int recent = Recent(win)->childCount();
  ASSERT_TRUE(tasks_->Push(kStates, answer_));
  // The answer comes over the socket, and the pages build on the next tab
  // switch: switch until its rows are there (the switches add nothing).
  ASSERT_TRUE(Pump([&] {
    for (const char* tab : {"BT_Role_OFF", "BT_Task_OFF", "BT_AchievePet_OFF", "BT_Overview_OFF"}) TapTab(win, tab);
    return CountAll(win).rows >= before.rows + 3;
  }));
  StepFor(0.5);
  EXPECT_EQ(Recent(win)->childCount(), recent);
  EXPECT_EQ(CountAll(win).rows, before.rows + 3);
}

TEST_F(AchieveTest, TheCloseButtonSlidesAwayAndCloses) {
  Lay({{9101, 11, 91, 10, 4}});
  WinAchieve* win = OpenAchieve();
  ASSERT_NE(win, nullptr);
  ASSERT_TRUE(Tap(win->gameObject()->Find("Main/Top/BT_Close")));
  EXPECT_TRUE(Pump([] { return WinAchieve::Open() == nullptr; }));
}

}  // namespace
}  // namespace looktest
