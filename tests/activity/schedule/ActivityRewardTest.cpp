// [activity][schedule] One activity's detail panel, opened from a row's icon
// in the activity centre as the player opens it (sample "activity_ui"/
// "ActivityReward"): the schedule text, the counts and points by the task's
// progress, the reward cells with their label tags, the ways-to-get of a
// tapped cell, and the join button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScheduleFixture.h"
#include "support/WindowProbes.h"
#include "activity/schedule/ActivityItem.h"
#include "activity/schedule/WinActivityReward.h"
#include "engine/ui/Text.h"
#include "fixtures/gameserver/TaskScript.h"
#include "model/TaskManager.h"
#include "tables/ActivityTables.h"
#include "tables/TaskTables.h"
#include "ui/windows/WindowInfo.h"

namespace scheduletest {
namespace {

using Row = std::shared_ptr<Config::ActivityOverview>;
using Ranges = std::vector<std::vector<int32_t>>;

// Builds a row in memory only; nothing finds it by id until OpenPanel puts it in the table. The
// task id is derived from the row id, so row 11 has task 95011 and different rows never share a
// task. An empty `week` with empty `times` makes a row that is open all day.
Row PanelRow(int32_t id, std::vector<int32_t> week, const Ranges& times) {
  auto row = std::make_shared<Config::ActivityOverview>();
  row->id = id;
  row->taskid = 95000 + id;
  row->main_type = "0";
  // The points label is checked against this factor: 3 of 5 repetitions read as 30 of 50.
  row->active_point = 10;
  row->limit = 12;
  row->name = "-9000301";
  row->info = "-9000311";
  row->week = Config::Array<int32_t>(week);
  std::vector<Config::Array<int32_t>> ranges;
  for (const auto& t : times) ranges.emplace_back(t);
  row->time = Config::Array<Config::Array<int32_t>>(ranges);
  row->fb_type = Config::Array<int32_t>(std::vector<int32_t>{0, 6});
  row->pic_path = "unlock_activity_Wordless";
  return row;
}

// A test builds its row, gives it a limit with Counts and a state with Holds where it needs them,
// and calls OpenPanel last, so the panel opens with the task data already in place.
class ActivityRewardTest : public ScheduleFixture {
 protected:
  void TearDown() override {
    ScheduleFixture::TearDown();
    Config::Task::TaskConfigs.Clear();
    // The fixture's SetUp loads the limit table, so only the rows added by Counts are taken out.
    // The task table is not loaded there and can be cleared whole.
    for (int32_t id : limits_) Config::TaskLimit::TaskLimikConfigDic.Remove(id);
  }
  // The task of `row` counts `times` repetitions of target kind `kind`.
  void Counts(const Row& row, int32_t kind, int32_t times) {
    auto limit = std::make_shared<Config::TaskLimit>();
    limit->limit_id = row->taskid;
    // One condition of the form {kind, times}; {13, 5} asks for five repetitions of kind 13.
    limit->limit_condit = Config::Array<Config::Array<int32_t>>({Config::Array<int32_t>({kind, times})});
    Config::TaskLimit::TaskLimikConfigDic.Set(row->taskid, limit);
    limits_.push_back(row->taskid);
  }
  // The player holds the row's task with `done` of its target (of `kind`) reached.
  static void Holds(const Row& row, int32_t kind, int64_t done) {
    // The config row and the player's state must agree on id and type, so both are made here from
    // the same row.
    auto task = std::make_shared<Config::Task>();
    task->id = row->taskid;
    task->type = 3;
    task->completeValue = Config::Array<int32_t>(std::vector<int32_t>{row->taskid});
    Config::Task::TaskConfigs.Set(row->taskid, task);
    Model::User::Me->m_TaskManager->AddOrUpdateTask(
        fixtures::TaskScript::State(row->taskid, 3, fixtures::TaskScript::Leaf(kind, 2, done)), false);
  }
  // Opens the centre on `row` alone and taps its icon.
  WinActivityReward* OpenPanel(const Row& row) {
    // The table is emptied before the centre opens, since the centre builds its list from it.
    Config::ActivityOverview::ActivityConfigDic.Clear();
    Config::ActivityOverview::ActivityConfigDic.Set(row->id, row);
    WinActivity* centre = OpenCentre();
    if (!centre) return nullptr;
    engine::SceneObject* icon = nullptr;
    Pump([&] {
      // The row is matched by pointer, so the table must hold the very object the test made. Items
      // that are not active are passed over, as their icon could not be tapped.
      for (ActivityItem* item : centre->gameObject()->GetComponentsInChildren<ActivityItem>())
        if (item->activityOverview == row && item->gameObject()->activeInHierarchy()) icon = item->gameObject()->Find("Icon");
      return icon != nullptr;
    });
    if (!icon || !MountsFixture::Tap(icon)) return nullptr;
    WinActivityReward* panel = nullptr;
    // The window can be found before its labels are bound, so the wait also asks for `Times`.
    Pump([&] { return (panel = manager().GetWindow<WinActivityReward>()) != nullptr && panel->Times; });
    Step();
    return panel;
  }
  static std::string Label(engine::SceneObject* node) {
    auto* text = node ? node->GetComponent<engine::Text>() : nullptr;
    return text ? text->text() : "<none>";
  }
  std::vector<int32_t> limits_;
};

TEST_F(ActivityRewardTest, TheScheduleNamesTheDaysThenEachWindowOrAllDay) {
  // The ideographic space stands between the days and the windows, and between one window and the
  // next.
  const std::string space = "\u3000";
  const std::string day1 = Config::ActivityOverview::GetWeek(1), day3 = Config::ActivityOverview::GetWeek(3),
                    day5 = Config::ActivityOverview::GetWeek(5), day0 = Config::ActivityOverview::GetWeek(0);
  struct Case {
    std::vector<int32_t> week;
    Ranges times;
    std::string expected;
  };
  // The window {12, 0, 14, 30} reads "12:00-14:30" and {9, 5, 10, 0} reads "9:5-10:00". Without
  // windows the all-day text follows the day name with no space.
  const Case cases[] = {
      {{1, 3, 5}, {{12, 0, 14, 30}}, "每周" + day1 + "，" + day3 + "，" + day5 + space + "12:00-14:30"},
      {{}, {{9, 5, 10, 0}, {20, 0, 22, 0}}, "9:5-10:00" + space + "20:00-22:00"},
      {{0}, {}, "每周" + day0 + "全天"},
      {{}, {}, "全天"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(WinActivityReward::GetActivityTime(*PanelRow(1, c.week, c.times)), c.expected);
}

TEST_F(ActivityRewardTest, CountsFollowTheTasksProgressAndAKindThatDoesNotRepeatCountsOnce) {
  struct Case {
    int32_t kind, times;
    int64_t done;
    const char* timesText;
    const char* pointsText;
  };
  // Points are the counts times 10, so 3 of 5 gives 30 of 50. Kind 7 shows a target of 1 although
  // its limit says 9, and the points target drops to 10 with it.
  const Case cases[] = {
      {13, 5, 3, "：<color=#00ab2c>3</color>/5", "：<color=#00ab2c>30</color>/50"},
      {13, 5, 0, "：<color=#ff2a8e>0</color>/5", "：<color=#ff2a8e>0</color>/50"},
      {7, 9, 0, "：<color=#ff2a8e>0</color>/1", "：<color=#ff2a8e>0</color>/10"},  // not a repeating kind
  };
  // Each case takes a fresh id (11, 12, 13), so the task state held for one case cannot count for
  // the next.
  int32_t id = 10;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.timesText);
    Row row = PanelRow(++id, {}, {});
    Counts(row, c.kind, c.times);
    Holds(row, c.kind, c.done);
    WinActivityReward* panel = OpenPanel(row);
    ASSERT_NE(panel, nullptr);
    // The label has wording before the colon, so the test looks for the count as a part of it.
    EXPECT_NE(Label(panel->Times.get()).find(c.timesText), std::string::npos) << Label(panel->Times.get());
    EXPECT_NE(Label(panel->Huoyue.get()).find(c.pointsText), std::string::npos) << Label(panel->Huoyue.get());
    panel->Close();
    // The centre goes too, and a few frames pass, so that the next OpenPanel does not pick up this
    // case's windows.
    manager().CloseAllWindow();
    StepFrames(3);
  }
}

TEST_F(ActivityRewardTest, RewardCellsCarryTheirTagsAndOpenTheirWaysToGet) {
  Row row = PanelRow(20, {}, {});
  // Each entry ends in its tag flag: 1 shows the cell's "Bord/Type" label, 0 hides it. Three
  // entries therefore leave two cells, named by item id.
  row->reward_Show = Config::Array<Config::Array<int32_t>>(
      {Config::Array<int32_t>({2, 10030001, 1}), Config::Array<int32_t>({2, 10030002, 0}),
       Config::Array<int32_t>({2, 99999999, 1})});  // an unknown item makes no cell
  WinActivityReward* panel = OpenPanel(row);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(Label(panel->TopTitle.get()), Localization::GetString("-9000301").value_or(""));
  EXPECT_EQ(Label(panel->Condition.get()), Localization::StrFormat("-300012", 12));
  ASSERT_EQ(panel->rewardDic.size(), 2u);
  engine::SceneObject* first = panel->RewardContent->FindChild("10030001");
  engine::SceneObject* second = panel->RewardContent->FindChild("10030002");
  ASSERT_TRUE(first && second);
  EXPECT_TRUE(first->Find("Bord/Type")->activeSelf());
  EXPECT_FALSE(second->Find("Bord/Type")->activeSelf());

  // The join button, the backdrop and the cells carry no click kind, so no
  // click sound of their own.
  for (engine::SceneObject* control : {panel->Join.get(), panel->gameObject(), first})
    EXPECT_EQ(engine::testing::ClickKinds(control),
              std::vector<UIPointerEventTrigger::UIType>{UIPointerEventTrigger::UIType::Other})
        << (control ? control->name() : "missing");
  ASSERT_TRUE(MountsFixture::Tap(second));
  // The window's info is searched for rather than the window itself, so the test need not wait for
  // it to load.
  std::shared_ptr<WindowInfo> getWay;
  for (const auto& info : manager()._winInfoList)
    if (info && info->Type() == "WinGetWay") getWay = info;
  ASSERT_NE(getWay, nullptr);
  // The cast needs exactly this vector type and throws otherwise. The id is that of the second
  // cell, which shows that the tapped cell decides the item.
  EXPECT_EQ(std::any_cast<std::vector<int32_t>>(getWay->Param()), (std::vector<int32_t>{10030002}));

}

TEST_F(ActivityRewardTest, JoinGoesToTheActivityAsTheRowDoesAndClosesThePanel) {
  // Open all day, going by kind 0: the row's own go, then the panel closes.
  WinActivityReward* panel = OpenPanel(PanelRow(21, {}, {}));
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(MountsFixture::Tap(panel->Join.get()));
  // Closing may take some frames, so the test polls by type and leaves `panel` alone after the
  // tap, as it may be gone.
  EXPECT_TRUE(Pump([&] { return manager().GetWindow<WinActivityReward>() == nullptr; }));
}

}  // namespace
}  // namespace scheduletest
