// [activity][schedule] The activity centre on the sample package's
// "activity_ui"/"Activity" and its rows (content/tools/sample_schedule.py),
// opened as the client opens it, on the fake game server: the rows' groups,
// the tabs and filters, the chests' shakes and claims, the schedule text,
// the walks by go kind; and the weekly time table's cells.
#include <gtest/gtest.h>

#include <algorithm>

#include "ScheduleFixture.h"
#include "support/WindowProbes.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "fixtures/gameserver/TaskScript.h"
#include "model/Camp.h"
#include "model/TaskManager.h"
#include "tables/TableHooks.h"
#include "tables/CampTables.h"
#include "tables/NpcTables.h"
#include "tables/TaskTables.h"
#include "world/MapPath.h"
#include "protocol/ids/TaskIds.h"

namespace scheduletest {
namespace {

using Row = std::shared_ptr<Config::ActivityOverview>;

Row MakeRow(int32_t id, std::string main, int32_t points, int32_t limit = 1, std::vector<int32_t> filters = {},
            std::vector<int32_t> fb = {2, 0}) {
  auto row = std::make_shared<Config::ActivityOverview>();
  row->id = id;
  row->taskid = 90000 + id;
  row->main_type = std::move(main);
  row->active_point = points;
  row->limit = limit;
  row->name = "row" + std::to_string(id);
  row->select_type = Config::Array<int32_t>(filters);
  row->fb_type = Config::Array<int32_t>(fb);
  return row;
}

class ActivityCentreTest : public ScheduleFixture {
 protected:
  void TearDown() override {
    ScheduleFixture::TearDown();
    Config::Task::TaskConfigs.Clear();
  }
  // The overview holds exactly these rows, in this order.
  static void Lay(const std::vector<Row>& rows) {
    Config::ActivityOverview::ActivityConfigDic.Clear();
    for (const Row& row : rows) Config::ActivityOverview::ActivityConfigDic.Set(row->id, row);
  }
  static void Finish(int32_t taskId) {
    auto row = std::make_shared<Config::Task>();
    row->id = taskId;
    row->type = 3;
    Config::Task::TaskConfigs.Set(taskId, row);
    Model::User::Me->m_TaskManager->AddOrUpdateTask(fixtures::TaskScript::State(taskId, 5), false);
  }
  bool Tap(WinActivity* win, const std::string& path) {
    engine::SceneObject* node = win->gameObject()->Find(path);
    EXPECT_NE(node, nullptr) << path;
    return node && MountsFixture::Tap(node);
  }
  size_t Sent(uint32_t id) const {
    size_t count = 0;
    for (const auto& packet : server_->Received(ClientType::Game)) count += packet.id == id;
    return count;
  }
};

TEST_F(ActivityCentreTest, RowsAreGroupedOpenTimeLimitedDoneAndLocked) {
  // Points decide the order inside a group; the groups come in a fixed order.
  Lay({MakeRow(1, "0", 5), MakeRow(2, "2", 50), MakeRow(3, "0", 10, 99), MakeRow(4, "1", 20), MakeRow(5, "3", 1)});
  WinActivity* win = OpenCentre();
  ASSERT_NE(win, nullptr);
  EXPECT_EQ(AllRows(win), (std::vector<int32_t>{4, 1, 5, 2, 3}));
  win->Close();
  StepFrames(3);
  // A row whose task is done moves to the third group at the next opening.
  Finish(90004);
  win = OpenCentre();
  ASSERT_NE(win, nullptr);
  EXPECT_EQ(AllRows(win), (std::vector<int32_t>{1, 5, 2, 4, 3}));
  engine::SceneObject* done = win->gameObject()->Find("ActivityRoot/Bg/TopRight/DailyPanel/ViewPort/Content/4/over");
  ASSERT_NE(done, nullptr);
  EXPECT_TRUE(done->activeSelf());
}

TEST_F(ActivityCentreTest, PagesAndFiltersChooseTheRowsShown) {
  Lay({MakeRow(1, "0", 5, 1, {1}), MakeRow(2, "1", 4, 1, {2}), MakeRow(3, "2", 3, 1, {1, 2}), MakeRow(4, "3", 2)});
  WinActivity* win = OpenCentre();
  ASSERT_NE(win, nullptr);
  struct Case {
    int page;
    int32_t filter;
    std::vector<int32_t> shown;
  };
  const Case cases[] = {
      {0, 0, {1, 2, 4, 3}},  // every main type
      {1, 0, {2}},
      {2, 0, {3}},
      {0, 1, {1, 3}},        // the filter on page 0: any main type that holds it
      {1, 1, {}},
      {2, 2, {3}},           // and on the row's own page
  };
  for (const Case& c : cases) {
    win->SelectFilter(c.filter);
    win->SelectPage(c.page);
    std::vector<int32_t> shown = ShownRows(win);
    EXPECT_EQ(shown, c.shown) << "page " << c.page << " filter " << c.filter;
    EXPECT_EQ(ActiveAt(win->gameObject(), "ActivityRoot/Bg/TopRight/DailyPanel/ViewPort/Text"), c.shown.empty());
  }
  // The tabs and filters are the player's taps too.
  ASSERT_TRUE(Tap(win, "ActivityRoot/Bg/Left/ToggleGroup/Team"));
  EXPECT_EQ(CheckedTabs(win), std::vector<std::string>{"Team"});
  ASSERT_TRUE(Tap(win, "ActivityRoot/Bg/TopRight/SmallType/2"));
  EXPECT_EQ(CheckedFilters(win), std::vector<std::string>{"2"});
  EXPECT_EQ(ShownRows(win), (std::vector<int32_t>{2}));
}

TEST_F(ActivityCentreTest, AnOpeningParameterChoosesThePage) {
  Lay({MakeRow(1, "0", 5), MakeRow(2, "2", 4)});
  struct Case {
    const char* what;
    std::any param;
    const char* tab;
  };
  const Case cases[] = {
      {"an array led by the page", std::any(std::vector<std::any>{std::any(int32_t{2})}), "Xianshi"},
      {"an empty array", std::any(std::vector<std::any>{}), "Ricang"},
      {"a bare page number", std::any(int32_t{2}), "Ricang"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.param.type() == typeid(int32_t)) ExpectError("OnInit takes std::vector<std::any> but was sent int");
    WinActivity* win = OpenCentre(c.param);
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(CheckedTabs(win), std::vector<std::string>{c.tab});
    win->Close();
    StepFrames(3);
  }
}

TEST_F(ActivityCentreTest, ChestsShakeFromTheirPointsUntilTaken) {
  struct Case {
    int32_t vitality, week;
    std::map<int32_t, int32_t> days, weeks;
    std::vector<int> dailyShaking;
    std::vector<int> weekShaking;
  };
  const Case cases[] = {
      {29, 0, {}, {}, {}, {}},
      {30, 0, {{1, 1}}, {}, {1}, {}},
      {65, 999, {{1, 2}, {2, 1}}, {{1, 1}}, {2}, {1}},  // chest 1 taken; the week's second still
      {65, 1000, {}, {{1, 2}}, {1, 2}, {2}},
      {150, 1000, {{1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}}, {{1, 2}, {2, 2}}, {}, {}},
  };
  for (const Case& c : cases) {
    Daily(c.vitality, c.week, c.days, c.weeks);
    WinActivity* win = OpenCentre();
    ASSERT_NE(win, nullptr);
    std::vector<int> daily, week;
    for (int n = 1; n <= 5; ++n)
      if (win->DailyShaking(n)) daily.push_back(n);
    for (int n = 1; n <= 2; ++n)
      if (win->WeekShaking(n)) week.push_back(n);
    EXPECT_EQ(daily, c.dailyShaking) << c.vitality;
    EXPECT_EQ(week, c.weekShaking) << c.week;
    EXPECT_EQ(ActiveAt(win->gameObject(), "ActivityRoot/Bg/Top/huoyuejiangli/Baoxiang/1/Open"),
              c.vitality >= 30 && c.days.count(1) && c.days.at(1) == 2);
    EXPECT_EQ(TextAt(win->gameObject(), "ActivityRoot/Bg/Top/HuoyueCount/Huoyuedu"), std::to_string(c.vitality));
    win->Close();
    StepFrames(3);
  }
}

// The full-screen centre lies over the HUD edge to edge (its currency bar
// is not cut by the frame's top), every chest's count stays inside the
// chest's frame, and its taken mark stands over the chest's top, clear of
// the count.
TEST_F(ActivityCentreTest, TheFrameCoversTheScreenAndChestCountsStayInTheirFrames) {
  Daily(65, 600, {{1, 2}, {2, 1}}, {{1, 1}});
  WinActivity* win = OpenCentre();
  ASSERT_NE(win, nullptr);
  const auto corners = [&](const std::string& path) {
    engine::SceneObject* node = path.empty() ? win->gameObject() : win->gameObject()->Find(path);
    EXPECT_NE(node, nullptr) << path;
    return node ? node->GetComponent<engine::RectTransform>()->GetWorldCorners() : std::array<engine::Vector3, 4>{};
  };
  // Corners run bottom left, top left, top right, bottom right.
  const auto inside = [](const std::array<engine::Vector3, 4>& in, const std::array<engine::Vector3, 4>& out) {
    constexpr float kSlack = 0.01f;
    return in[0].x >= out[0].x - kSlack && in[0].y >= out[0].y - kSlack && in[2].x <= out[2].x + kSlack &&
           in[2].y <= out[2].y + kSlack;
  };
  EXPECT_TRUE(inside(corners(""), corners("ActivityRoot/Bg")));
  std::vector<std::string> chests;
  for (int n = 1; n <= 5; ++n) chests.push_back("ActivityRoot/Bg/Top/huoyuejiangli/Baoxiang/" + std::to_string(n));
  for (int n = 1; n <= 2; ++n)
    chests.push_back("ActivityRoot/Bg/WeekAward/huoyuejiangli/Baoxiang/" + std::to_string(n));
  for (const std::string& chest : chests) {
    EXPECT_FALSE(TextAt(win->gameObject(), (chest + "/Off/Count").c_str()).empty()) << chest;
    const auto frame = corners(chest + "/Off");
    const auto count = corners(chest + "/Off/Count");
    const auto mark = corners(chest + "/Open");
    EXPECT_TRUE(inside(count, frame)) << chest;
    // The taken mark stands over the chest's top, leaving its picture in sight.
    EXPECT_GE(mark[0].y, (frame[0].y + frame[1].y) / 2) << chest;
    EXPECT_LE(count[1].y, mark[0].y) << chest;  // the count below the taken mark
  }
}

TEST_F(ActivityCentreTest, AChestClaimsOrPreviewsByItsState) {
  Daily(65, 600, {{1, 2}, {2, 1}}, {{1, 1}});
  WinActivity* win = OpenCentre();
  ASSERT_NE(win, nullptr);
  // The chest to take carries a red point; the taken one none.
  EXPECT_TRUE(Pump([&] { return ActiveAt(win->gameObject(), "ActivityRoot/Bg/Top/huoyuejiangli/Baoxiang/2/RedPoint"); }));
  EXPECT_FALSE(ActiveAt(win->gameObject(), "ActivityRoot/Bg/Top/huoyuejiangli/Baoxiang/1/RedPoint"));
  server_->ClearReceived();
  // State 0: the preview, nothing sent.
  ASSERT_TRUE(Tap(win, "ActivityRoot/Bg/Top/huoyuejiangli/Baoxiang/3"));
  EXPECT_TRUE(Pump([&] { return manager().GetWindow("WinRewardDetail") != nullptr; }));
  EXPECT_EQ(Sent(kDayChest), 0u);
  if (MainWin* preview = manager().GetWindow("WinRewardDetail")) preview->Close();
  StepFrames(3);
  // Taken: a tip; to take: the claim.
  ASSERT_TRUE(Tap(win, "ActivityRoot/Bg/Top/huoyuejiangli/Baoxiang/1"));
  EXPECT_TRUE(TipShown(WinActivity::kDailyTakenTip));
  ASSERT_TRUE(Tap(win, "ActivityRoot/Bg/Top/huoyuejiangli/Baoxiang/2"));
  ASSERT_TRUE(Pump([&] { return Sent(kDayChest) == 1; }));
  EXPECT_EQ(server_->ReceivedAs<Pb::Task_TakeDailyDayGoalBouns>(ClientType::Game, kDayChest)[0].goalid(), 2);
  // The week's first chest is reached and open: the claim; the second is
  // below its points: its preview.
  ASSERT_TRUE(Tap(win, "ActivityRoot/Bg/WeekAward/huoyuejiangli/Baoxiang/1"));
  ASSERT_TRUE(Pump([&] { return Sent(kWeekChest) == 1; }));
  EXPECT_EQ(server_->ReceivedAs<Pb::Task_TakeDailyWeekGoalBonus>(ClientType::Game, kWeekChest)[0].goalid(), 1);
  ASSERT_TRUE(Tap(win, "ActivityRoot/Bg/WeekAward/huoyuejiangli/Baoxiang/2"));
  EXPECT_TRUE(Pump([&] { return manager().GetWindow("WinRewardDetail") != nullptr; }));
  EXPECT_EQ(Sent(kWeekChest), 1u);
}

TEST_F(ActivityCentreTest, TheScheduleTextWritesDaysAndRanges) {
  auto row = MakeRow(1, "2", 5);
  row->time = Config::Array<Config::Array<int32_t>>({Config::Array<int32_t>({12, 5, 14, 0})});
  EXPECT_EQ(ActivityItem::ScheduleText(*row), "12:5-14:00");
  row->time = Config::Array<Config::Array<int32_t>>(
      {Config::Array<int32_t>({12, 0, 13, 30}), Config::Array<int32_t>({20, 0, 21, 0})});
  row->week = Config::Array<int32_t>({1, 3});
  const std::string text = ActivityItem::ScheduleText(*row);
  EXPECT_NE(text.find(" " + Config::ActivityOverview::GetWeek(1) + "，"), std::string::npos) << text;
  EXPECT_NE(text.find("\n12:00-13:30\n20:00-21:00"), std::string::npos) << text;
  EXPECT_EQ(ActivityItem::CountText("次数", 0, 3), "次数：<color=#ff2a8e>0</color>/3");
  EXPECT_EQ(ActivityItem::CountText("次数", 2, 3), "次数：<color=#00ab2c>2</color>/3");
}

TEST_F(ActivityCentreTest, ATimeLimitedRowKeepsWatchingItsHoursWhileItsPageIsHidden) {
  // A range that opens ten minutes from now.
  const engine::DateTime now = Config::TableHooks::ServerDateTime();
  const int32_t from = now.Hour() * 60 + now.Minute() + 10, to = from + 20;
  auto row = MakeRow(2, "2", 5);
  row->time = Config::Array<Config::Array<int32_t>>({Config::Array<int32_t>({from / 60, from % 60, to / 60, to % 60})});
  Lay({MakeRow(1, "0", 9), row});
  WinActivity* win = OpenCentre();
  ASSERT_NE(win, nullptr);
  StepFrames(2);
  const std::string path = "ActivityRoot/Bg/TopRight/DailyPanel/ViewPort/Content/2/";
  EXPECT_FALSE(ActiveAt(win->gameObject(), (path + "Starttask").c_str()));
  EXPECT_TRUE(ActiveAt(win->gameObject(), (path + "Time").c_str()));
  // Hidden with its page while the range opens, then shown again.
  win->SelectPage(1);
  clock_ += 15 * 60;
  StepFrames(30);
  win->SelectPage(0);
  EXPECT_TRUE(ActiveAt(win->gameObject(), (path + "Starttask").c_str()));
  EXPECT_FALSE(ActiveAt(win->gameObject(), (path + "Time").c_str()));
}

TEST_F(ActivityCentreTest, GoingToAnActivityFollowsItsGoKind) {
  // A time-limited row outside its hours refuses with the tip.
  auto closed = MakeRow(1, "2", 5, 1, {}, {2, 0});
  closed->time = Config::Array<Config::Array<int32_t>>({Config::Array<int32_t>({0, 0, 0, 1})});
  ActivityItem::OnGoJoin(closed, nullptr);
  EXPECT_TRUE(TipShown(ActivityItem::kClosedTip));
  // Kind 2 closes the open windows, the centre among them.
  WinActivity* win = OpenCentre();
  ASSERT_NE(win, nullptr);
  bool called = false;
  ActivityItem::OnGoJoin(MakeRow(2, "0", 5, 1, {}, {2, 0}), [&] { called = true; });
  EXPECT_TRUE(called);
  EXPECT_TRUE(Pump([&] { return manager().GetWindow<WinActivity>() == nullptr; }));
  // Kind 3 without a camp: the camp tip.
  Model::User::Me->m_CampData.reset();
  ActivityItem::OnGoJoin(MakeRow(3, "0", 5, 1, {}, {3, 0}), nullptr);
  EXPECT_TRUE(TipShown(ActivityItem::kNoCampTip));
  // Kind 3 with a camp and its escort: a plain walk to the accepting NPC in
  // its room, nothing opened on arrival, and the centre closes.
  Pb::UserCampData camp;
  camp.set_campid(4);
  Model::User::Me->m_CampData = std::make_shared<Model::UserCampData>(camp);
  auto escort = std::make_shared<Config::CampEscortTaskData>();
  escort->appect_npcId = 8801;
  Config::CampEscortTaskData::CampLineIDEscortTaskDataConfigDic.Set(4, escort);
  auto accepting = std::make_shared<Config::NPCData>();
  accepting->npc_position = {12, 0, 30};
  accepting->npc_map = 1001;
  accepting->npc_room = 3;
  Config::NPCData::NPCDataConfigDic.Set(8801, accepting);
  win = OpenCentre();
  ASSERT_NE(win, nullptr);
  MapPath::StartRecording();
  ActivityItem::OnGoJoin(MakeRow(5, "0", 5, 1, {}, {3, 0}), nullptr);
  ASSERT_EQ(MapPath::Recorded().size(), 1u);
  const MapPath::Journey walk = MapPath::Recorded()[0];
  MapPath::StopRecording();
  Config::CampEscortTaskData::CampLineIDEscortTaskDataConfigDic.Clear();
  Config::NPCData::NPCDataConfigDic.Remove(8801);
  EXPECT_FLOAT_EQ(walk.point.x, 12.0f);
  EXPECT_FLOAT_EQ(walk.point.z, 30.0f);
  EXPECT_EQ(walk.mapId, 1001);
  EXPECT_EQ(walk.roomId, 3);
  EXPECT_FALSE(walk.callBack) << "no shop opens at the escort's start";
  EXPECT_TRUE(Pump([&] { return manager().GetWindow<WinActivity>() == nullptr; }));
  // Kind 1 to a shop no NPC of the map offers: logged.
  ExpectError(ActivityItem::kNoNpcLog);
  ActivityItem::OnGoJoin(MakeRow(4, "0", 5, 1, {}, {1, 987}), nullptr);
}

TEST_F(ActivityCentreTest, CloseBringsTheHomeControlsBack) {
  WinActivity* win = OpenCentre();
  ASSERT_NE(win, nullptr);
  ASSERT_TRUE(Tap(win, "ActivityRoot/Bg/Title/Close"));
  EXPECT_TRUE(Pump([&] { return manager().GetWindow<WinActivity>() == nullptr; }));
}

// --- The weekly time table ---

Row Limited(int32_t id, int32_t task, std::vector<int32_t> week, std::vector<std::vector<int32_t>> times) {
  auto row = MakeRow(id, "2", 5);
  row->taskid = task;
  row->week = Config::Array<int32_t>(week);
  std::vector<Config::Array<int32_t>> ranges;
  for (auto& t : times) ranges.emplace_back(t);
  row->time = Config::Array<Config::Array<int32_t>>(ranges);
  return row;
}

TEST_F(ActivityCentreTest, TheTimeTableFilesRowsByDayAndTime) {
  Lay({Limited(1, 11, {}, {{12, 0, 14, 0}}), Limited(2, 12, {3}, {{12, 0, 13, 0}, {9, 30, 10, 0}}),
       Limited(3, 13, {0}, {{19, 0, 20, 0}}), MakeRow(4, "0", 5)});
  ActivityWeekAward table;
  table.Collect();
  // An empty week: all seven days; a [0] row: no column reads key 0.
  for (int day = 1; day <= 7; ++day) EXPECT_EQ(table.weekact[day].front()->id, 1) << day;
  EXPECT_EQ(table.weekact[3].size(), 2u);
  EXPECT_EQ(table.weekact[0].size(), 1u);
  // Ranges by start; the two 12:00 lines keep table order.
  std::vector<std::pair<int32_t, int32_t>> lines;
  for (const auto& range : table.allTime) lines.emplace_back(range.row->id, range.time[0] * 100 + range.time[1]);
  EXPECT_EQ(lines, (std::vector<std::pair<int32_t, int32_t>>{{2, 930}, {1, 1200}, {2, 1200}, {3, 1900}}));
  // Cells: the start time, the row's name on its days, the running mark
  // today while inside the range (12:00 in, 14:00 out).
  const auto& noon = table.allTime[1];
  EXPECT_EQ(table.CellText(0, table.allTime[0], false, 0, 0), "<color=#1fb0b9>9:30</color>");
  EXPECT_EQ(table.CellText(0, noon, false, 0, 0), "<color=#1fb0b9>12:00</color>");
  EXPECT_EQ(table.CellText(5, noon, false, 12, 0), "<color=#577d7f>row1</color>");
  EXPECT_NE(table.CellText(5, noon, true, 12, 0).find("(-400526)"), std::string::npos);
  EXPECT_EQ(table.CellText(5, noon, true, 14, 0), "<color=#577d7f>row1</color>");
  EXPECT_EQ(table.CellText(4, table.allTime[2], false, 0, 0), "") << "row 2 runs on Wednesdays only";
  for (int day = 1; day <= 7; ++day) EXPECT_EQ(table.CellText(day, table.allTime[3], false, 0, 0), "") << day;
}

TEST_F(ActivityCentreTest, TheWeekButtonOpensTheTableAndItsMaskClosesIt) {
  WinActivity* win = OpenCentre();
  ASSERT_NE(win, nullptr);
  ASSERT_TRUE(Tap(win, "ActivityRoot/Bg/Week"));
  ActivityWeekAward* table = nullptr;
  ASSERT_TRUE(Pump([&] { return (table = manager().GetWindow<ActivityWeekAward>()) != nullptr; }));
  Step();
  engine::SceneObject* columns = table->gameObject()->Find("bg/Scroll View/Viewport/Content");
  ASSERT_NE(columns, nullptr);
  EXPECT_EQ(columns->childCount(), 1 + ActivityWeekAward::kColumns);
  // On the sample's rows every start-time line names an activity on some
  // day: no line of the table is empty from Monday to Sunday.
  std::vector<std::vector<std::string>> shown;  // per column, its cells' texts in order
  for (int c = 0; c < columns->childCount(); ++c) {
    engine::SceneObject* column = columns->GetChild(c);
    if (!column->activeSelf()) continue;  // the column template
    shown.emplace_back();
    for (int i = 0; i < column->childCount(); ++i) {
      engine::SceneObject* cell = column->GetChild(i);
      const auto* text = cell->activeSelf() && cell->Find("Text") ? cell->Find("Text")->GetComponent<engine::Text>()
                                                                   : nullptr;
      if (text) shown.back().push_back(text->text());
    }
  }
  ASSERT_EQ(shown.size(), static_cast<size_t>(ActivityWeekAward::kColumns));
  ASSERT_FALSE(shown[0].empty());
  for (size_t line = 0; line < shown[0].size(); ++line) {
    bool named = false;
    for (size_t day = 1; day < shown.size(); ++day) named = named || (line < shown[day].size() && !shown[day][line].empty());
    EXPECT_TRUE(named) << "the line " << shown[0][line] << " is empty on every day";
  }
  ASSERT_TRUE(MountsFixture::Tap(table->gameObject()->Find("mask")));
  EXPECT_TRUE(Pump([&] { return manager().GetWindow<ActivityWeekAward>() == nullptr; }));
}

// The kinds decide the sounds: no control of the centre, of its rows or of
// the weekly table carries a click kind, so none of them makes a click
// sound of its own.
TEST_F(ActivityCentreTest, TheControlsCarryNoClickKind) {
  WinActivity* win = OpenCentre();
  ASSERT_NE(win, nullptr);
  ASSERT_FALSE(win->activityItems.empty());
  ASSERT_FALSE(win->temptoggle.empty());
  engine::SceneObject* row = win->activityItems[0]->gameObject();
  engine::SceneObject* root = win->gameObject();
  ASSERT_TRUE(Tap(win, "ActivityRoot/Bg/Week"));
  ActivityWeekAward* table = nullptr;
  ASSERT_TRUE(Pump([&] { return (table = manager().GetWindow<ActivityWeekAward>()) != nullptr; }));
  Step();
  const std::vector<engine::SceneObject*> controls = {
      root->Find("ActivityRoot/Bg/Left/ToggleGroup/Ricang"),
      win->temptoggle[0].get(),
      win->baoxiangs[0].get(),
      win->weekBaoxiangs[0].get(),
      root->Find("ActivityRoot/Bg/Week"),
      root->Find("ActivityRoot/Bg/Title/Close"),
      row->Find("Starttask"),
      row->Find("Icon"),
      table->gameObject()->Find("mask"),
  };
  for (size_t i = 0; i < controls.size(); ++i)
    EXPECT_EQ(engine::testing::ClickKinds(controls[i]),
              std::vector<UIPointerEventTrigger::UIType>{UIPointerEventTrigger::UIType::Other})
        << "control " << i;
}

}  // namespace
}  // namespace scheduletest
