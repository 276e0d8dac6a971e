// Tasks, conditions, ring bands and family-task bands.

#include <gtest/gtest.h>

#include "engine/platform/LocalTime.h"
#include "engine/platform/PlayerPrefs.h"
#include "qz/Tools.h"
#include "tables/DialogueTables.h"
#include "tables/JsonBinIndex.h"
#include "tables/TaskRingTables.h"
#include "tables/TaskTables.h"
#include "TableTestSupport.h"

namespace {

using Config::ConfigManager;
using Config::Task;
using Ids = std::vector<int32_t>;

// Exercises the task tables: links between tasks, conditions and dialogues made at load time,
// lazily translated texts, indexes, plot chains, tracking flags, time windows and level bands.
// Most tests go through LoadTasks, which writes the dialogue, condition and task tables and loads
// them in that order, and then query the static lookups. The task dictionary outlives a load, so a
// test that checks its keys has to empty it first. The last test turns full loading off and reads
// single rows from index files instead.
Ids TaskIds(const Config::Rows<Task>& rows) {
  Ids ids;
  for (const auto& row : rows) ids.push_back(row->id);
  return ids;
}

class TaskTablesTest : public tablestest::TablesTest {
 protected:
  void TearDown() override {
    // Tests install a lambda as the server clock; it is removed here so that a fixed time does not
    // reach the next test.
    Qz::Tools::SetServerTimeSource(nullptr);
    TablesTest::TearDown();
  }
  // Dialogue 50 belongs to NPC 7, dialogue 51 to no NPC.
  void LoadTasks(std::string_view tasks, std::string_view limits) {
    WriteTable("speak", R"([{"talk_id": 50, "npc_id": 7}, {"talk_id": 51, "npc_id": 0}])");
    WriteTable("task_limit", limits);
    WriteTable("task", tasks);
    // Dialogues and conditions go first because loading the tasks already follows completeValue
    // into the conditions and from there to a dialogue's NPC. In another order those links would
    // not be found.
    ConfigManager::Load<Config::TaskSpeak>(false);
    ConfigManager::Load<Config::TaskLimit>(false);
    ConfigManager::Load<Task>(false);
  }
};

TEST_F(TaskTablesTest, TheLastTalkNamesTheHandInNpcAndHandsTheNextTaskOver) {
  LoadTasks(R"([
    {"id": 1, "completeValue": [100, 101], "next_task": 2},
    {"id": 2, "acceptType": 2, "acceptNpcId": 0},
    {"id": 3, "completeValue": [101, 100], "next_task": 4},
    {"id": 4, "acceptType": 2},
    {"id": 5, "completeValue": [102], "submitNpcId": 9, "next_task": 6},
    {"id": 6, "acceptType": 2, "acceptNpcId": 3}
  ])",
            R"([
    {"limit_id": 100, "limit_condit": [[9, 1]]},
    {"limit_id": 101, "limit_condit": [[6, 2], [5, 50]]},
    {"limit_id": 102, "limit_condit": [[5, 50]]}
  ])");
  auto first = Task::GetTask(1);
  // Followed by hand: the last condition of task 1 is 101, its last row [5, 50] is a talk with
  // dialogue 50, and that dialogue belongs to NPC 7. Task 1 is therefore handed in at NPC 7, and
  // task 2, which had no giver, is accepted there too.
  EXPECT_EQ(first->submitNpcId, 7);
  EXPECT_EQ(Task::GetTask(2)->acceptType, Task::NPC领取);
  EXPECT_EQ(Task::GetTask(2)->acceptNpcId, 7);
  // The talk is not the last row of the last condition: nothing changes.
  EXPECT_EQ(Task::GetTask(3)->submitNpcId, 0);
  // Task 3 lists the same two conditions in the opposite order, so its last one is 100 with the
  // row [9, 1], which is no talk. Task 4 keeps the way of accepting it was loaded with.
  EXPECT_EQ(Task::GetTask(4)->acceptType, Task::面板领取);
  // A hand-in NPC already set stays; a next task with its own giver keeps it.
  EXPECT_EQ(Task::GetTask(5)->submitNpcId, 9);
  EXPECT_EQ(Task::GetTask(6)->acceptNpcId, 3);
}

TEST_F(TaskTablesTest, EveryConditionWarningKeepsItsText) {
  LocalizationData::LangData["-3"] = "寻宝";
  LoadTasks(R"([
    {"id": 1, "name": "-3", "completeValue": [100, 999], "next_task": 77},
    {"id": 2, "name": "-3", "completeValue": [101]}
  ])",
            R"([
    {"limit_id": 100, "limit_condit": [[], [5], [5, 60]]},
    {"limit_id": 101, "limit_condit": [[5, 51]]}
  ])");
  const char* expected[] = {
      "任务“寻宝”(1)的限制100中的条件0长度为0",
      "任务“寻宝”(1)的限制100中的条件1长度<2",
      "任务“寻宝”(1)的限制100中的条件2的对话id60未找到",
      "任务“寻宝”(1)的限制999未找到",
      "任务“寻宝”(1)的下一环任务77未找到",
  };
  // Condition 100 yields three warnings, one for each row: empty, too short, and naming the
  // unknown dialogue 60. The unknown condition 999 and the unknown next task 77 add the other two.
  // The name appears translated, so the texts must be in LangData before the load.
  for (const char* text : expected) EXPECT_EQ(log_->Count(text), 1u) << text;
  // The total matches the list, so nothing beyond these five lines was logged; task 2 in
  // particular stays silent, as its dialogue exists but has no NPC.
  EXPECT_EQ(log_->Lines().size(), std::size(expected));
  EXPECT_NE(Task::GetTask(1), nullptr);  // the rows stay
  EXPECT_EQ(Task::GetTask(2)->submitNpcId, 0);  // a dialogue of no NPC
}

TEST_F(TaskTablesTest, LazyTextsAndDifficultyGrades) {
  LocalizationData::LangData["-3"] = "寻宝";
  LocalizationData::LangData["-940722"] = "困难";
  LoadTasks(R"([
    {"id": 1, "type": 2, "name": "-3", "difficulty": "-940722", "desc": "-3"},
    {"id": 2, "type": 5, "name": "-3", "difficulty": "-940722", "desc": "-3"},
    {"id": 3, "difficulty": "-940720"}
  ])",
            "[]");
  auto story = Task::GetTask(1);
  EXPECT_EQ(story->task_name, "-3");  // not before the first read
  EXPECT_EQ(story->name(), "寻宝");
  EXPECT_EQ(story->difficulty(), "困难");
  // Asked for after the text has been read, when the field no longer needs to hold the id; the
  // grade must still be 3.
  EXPECT_EQ(story->Difficulty(), 3);
  EXPECT_EQ(story->task_dif, "困难");
  auto activity = Task::GetTask(2);
  // A task of type 5 gives back name and difficulty as stored, although both ids have a text,
  // while its description is translated as usual.
  EXPECT_EQ(activity->name(), "-3");
  EXPECT_EQ(activity->difficulty(), "-940722");
  EXPECT_EQ(activity->desc(), "寻宝");
  // No text is registered for this id, so the grade does not depend on a translation being
  // present.
  EXPECT_EQ(Task::GetTask(3)->Difficulty(), 1);

  Task fresh(42);
  EXPECT_EQ(fresh.name(), "新任务");
  EXPECT_EQ(fresh.type, Task::新手);
}

TEST_F(TaskTablesTest, IndexesByClassPlotAndType) {
  Task::TaskConfigs.Clear();  // a load keeps the tasks of earlier tests' loads
  LoadTasks(R"([
    {"id": 1, "taskClass": 18, "plot": 201, "type": 4},
    {"id": 2, "taskClass": 20, "plot": 201, "type": 8},
    {"id": 3, "taskClass": 18, "type": 8}
  ])",
            "[]");
  EXPECT_EQ(TaskIds(*Task::GetClassTask(18)), (Ids{1, 3}));
  EXPECT_EQ(Task::GetClassTask(19), nullptr);
  // These two lists follow taskClass: 18 goes to the first and 20 to the second.
  EXPECT_EQ(TaskIds(Task::ConfigRechargeJJList), (Ids{1, 3}));
  EXPECT_EQ(TaskIds(Task::ConfigRechargeJJSecendList), (Ids{2}));
  EXPECT_EQ(TaskIds(*Task::plotTasks.Find(201)), (Ids{1, 2}));
  // Task 3 has no plot, and plot 0 is not indexed as a group of its own.
  EXPECT_FALSE(Task::plotTasks.ContainsKey(0));
  EXPECT_EQ(Task::DailyTasks.Keys(), (Ids{1}));
  EXPECT_EQ(Task::AchieveDataDic.Keys(), (Ids{2, 3}));

  // A second load rebuilds the indexes, but only writes over the tasks by
  // id: a task the new table lacks stays to be looked up.
  const auto first = Task::GetTask(1);
  LoadTasks(R"([{"id": 4, "taskClass": 18}, {"id": 2, "taskClass": 20}])", "[]");
  EXPECT_EQ(Task::GetTask(1), first);
  EXPECT_EQ(Task::TaskConfigs.Keys(), (Ids{1, 2, 3, 4}));
  EXPECT_EQ(Task::GetTask(2)->type, 0);  // the new row of id 2
  EXPECT_EQ(TaskIds(*Task::GetClassTask(18)), (Ids{4}));
  // The rows of the second table carry neither plot nor type, so indexes left over from the first
  // load would show up here.
  EXPECT_TRUE(Task::plotTasks.empty());
  EXPECT_TRUE(Task::AchieveDataDic.empty());
}

TEST_F(TaskTablesTest, TasksBeforeTheGivenOneInItsChain) {
  LoadTasks(R"([
    {"id": 1, "plot": 301, "next_task": 2},
    {"id": 2, "plot": 301, "next_task": 3},
    {"id": 3, "plot": 301, "next_task": 0},
    {"id": 4, "plot": 0},
    {"id": 11, "plot": 401, "next_task": 12},
    {"id": 12, "plot": 401, "next_task": 13},
    {"id": 13, "plot": 401, "next_task": 11}
  ])",
            "[]");
  EXPECT_EQ(TaskIds(*Task::GetComplateTaskInPlot(3)), (Ids{1, 2}));
  EXPECT_EQ(TaskIds(*Task::GetComplateTaskInPlot(2)), (Ids{1}));
  // The first task of a chain gets an empty list, while a task without a plot or an unknown id
  // gets no list at all. Callers have to tell the two apart before reading the result.
  EXPECT_TRUE(Task::GetComplateTaskInPlot(1)->empty());
  EXPECT_FALSE(Task::GetComplateTaskInPlot(4));
  EXPECT_FALSE(Task::GetComplateTaskInPlot(99));

  // A chain that returns to itself ends where it meets a task twice.
  log_->Clear();
  auto cyclic = Task::GetComplateTaskInPlot(12);
  ASSERT_TRUE(cyclic);
  // Tasks 11, 12 and 13 form a ring, so there is no first task to start from. The result is an
  // empty list and a single warning, not a partial chain.
  EXPECT_TRUE(cyclic->empty());
  EXPECT_EQ(log_->Lines().size(), 1u);
  EXPECT_EQ(log_->Lines()[0].level, engine::LogLevel::Warning);
}

TEST_F(TaskTablesTest, TrackingFlagsSurviveARestartOfThePreferenceStore) {
  Task::SetTaskClassTrack(88, 401, 0.0f);
  Task::SetTaskClassTrack(88, 601, 1.0f);
  Task::SetTaskClassTrack(89, 201, 1.0f);
  engine::PlayerPrefs::Flush();  // as at application quit
  engine::PlayerPrefs::Reload();
  // The stored key is the two ids joined by a comma, so flags set under 88 and 89 stay separate.
  EXPECT_TRUE(engine::PlayerPrefs::HasKey("88,601"));
  EXPECT_EQ(Task::GetTaskClassTrack(88, 601), 1.0f);
  EXPECT_EQ(Task::GetTaskClassTrack(88, 501), 0.0f);
  // Only a flag with a value other than 0 counts as current: 401 was stored with 0.0 and is passed
  // over. Without such a flag the answer is 0, as for 90 and, after the reset below, for 88.
  EXPECT_EQ(Task::GetCurrTaskClassTrack(88), 601);
  EXPECT_EQ(Task::GetCurrTaskClassTrack(90), 0);
  Task::SetTaskClassTrack(88, 601, 0.0f);
  EXPECT_EQ(Task::GetCurrTaskClassTrack(88), 0);
}

TEST_F(TaskTablesTest, ConditionsWithTheirTipsAndTalks) {
  LocalizationData::LangData["-1"] = "采集";
  WriteTable("task_limit", R"([{"limit_id": 1, "limit_condit": [[9, 1], [5, 2], [26, 3]], "limit_tips": ["-1", "b"]},
                               {"limit_id": 2}])");
  ConfigManager::Load<Config::TaskLimit>(false);
  auto limit = Config::TaskLimit::GetTaskLimit(1);
  const auto& conditions = limit->TaskCondis();
  ASSERT_EQ(conditions.size(), 3u);
  // Conditions and tips are matched by position. The first tip is a text id and comes back
  // translated; the third condition has no tip and gets an empty one.
  EXPECT_EQ(conditions[0].tip, "采集");
  EXPECT_EQ(conditions[2].tip, "");
  EXPECT_EQ(conditions[2].condit, (std::vector<int32_t>{26, 3}));
  for (const auto& c : conditions) EXPECT_EQ(c.speak, 0);
  EXPECT_TRUE(Config::TaskLimit::GetTaskLimit(2)->TaskCondis().empty());

  Config::TaskLimit::TaskCondition one;
  one.tip = "t";
  one.condit = {5, 9};
  one.speak = 9;
  // Writes the list back into the separate columns of the row, one tip and one speak value for
  // each condition.
  limit->SetTaskCondis({one});
  EXPECT_EQ(limit->limit_tips, (std::vector<std::string>{"t"}));
  EXPECT_EQ(limit->speak_in, (std::vector<int32_t>{9}));
  EXPECT_EQ(Config::TaskLimit::Weather_type_dic.Count(), 19u);
  EXPECT_EQ(*Config::TaskLimit::Weather_type_dic.Find(10), "雷雨（大暴雨）");
}

TEST_F(TaskTablesTest, AllTogetherEntriesOpenStrictlyInsideTheirWindows) {
  // The entry's hours are local time, so the zone is fixed here and the result does not depend on
  // the machine's own setting.
  ASSERT_TRUE(engine::TimeZoneSetting::Set("+08:00"));
  Config::TaskAllTogether entry;
  entry.time = {{10, 0, 12, 0}};
  struct Case {
    int32_t hour, minute;
    bool open;
  };
  // Both ends are excluded: 10:00 and 12:00 are closed, 10:01 and 11:59 are open.
  for (Case c : {Case{10, 0, false}, Case{10, 1, true}, Case{11, 59, true}, Case{12, 0, false}, Case{9, 0, false}}) {
    engine::LocalParts at{2026, 12, 30, c.hour, c.minute, 0};
    double seconds = static_cast<double>(engine::LocalTime::FromLocal(at));
    Qz::Tools::SetServerTimeSource([seconds] { return seconds; });
    EXPECT_EQ(Config::TaskAllTogether::IsCanDo(entry), c.open) << c.hour << ":" << c.minute;
  }
  // An entry without any window is open at whatever time it is asked.
  EXPECT_TRUE(Config::TaskAllTogether::IsCanDo(Config::TaskAllTogether{}));

  // The end is read from the last two values, whatever the window's length.
  engine::LocalParts eleven{2026, 12, 30, 11, 0, 0};
  double seconds = static_cast<double>(engine::LocalTime::FromLocal(eleven));
  Qz::Tools::SetServerTimeSource([seconds] { return seconds; });
  // Start is 9:00 from the first two values and end is 12:00 from the last two; the 99 between
  // them is not read.
  entry.time = {{9, 0, 99, 12, 0}};
  EXPECT_TRUE(Config::TaskAllTogether::IsCanDo(entry));
  entry.time = {{9, 12, 0}};  // start 9:12, end 12:00
  EXPECT_TRUE(Config::TaskAllTogether::IsCanDo(entry));
}

TEST_F(TaskTablesTest, RingBandsAndFamilyBands) {
  using Config::TaskRing;
  WriteTable("taskRing", R"([
    {"id": 1, "type": 1, "interval": [1, 10]},
    {"id": 2, "type": 1, "interval": [11, 20]},
    {"id": 3, "type": 1, "interval": [5]},
    {"id": 4, "type": 2, "interval": [7]}
  ])");
  WriteTable("familytask_ID", R"([{"id": 1, "Lvl_paragraph": [1, 29]}, {"id": 2, "Lvl_paragraph": [30, 59]}])");
  WriteTable("taskRingType", R"([{"id": 1, "ringCount": 20}])");
  ConfigManager::Load<TaskRing>(false);
  ConfigManager::Load<Config::FamilyTask_ID>(false);
  ConfigManager::Load<Config::TaskRingType>(false);
  // Ring 5 is covered by both the band 1 to 10 and the single value of row 3; the earlier row is
  // returned.
  EXPECT_EQ(TaskRing::FormRingGetTaskRing(1, 5)->id, 1);  // the first band that covers it
  EXPECT_EQ(TaskRing::FormRingGetTaskRing(1, 15)->id, 2);
  EXPECT_EQ(TaskRing::FormRingGetTaskRing(2, 7)->id, 4);
  // An interval with one value matches just that value, so 7 is found and 8 is not.
  EXPECT_EQ(TaskRing::FormRingGetTaskRing(2, 8), nullptr);
  EXPECT_EQ(TaskRing::GetTaskRingsByType(1).Keys(), (Ids{1, 2, 3}));
  EXPECT_EQ(Config::TaskRingType::GetRunTyperingCount(1), 20);
  EXPECT_EQ(Config::TaskRingType::GetRunTyperingCount(3), 0);
  // The lower end belongs to the band, so level 30 is in 30 to 59 and not in the one before.
  EXPECT_EQ(Config::FamilyTask_ID::GetIdByLv(30)->id, 2);
  EXPECT_EQ(Config::FamilyTask_ID::GetIdByLv(60), nullptr);
}

// With the load-all setting off, tasks and dialogues come one row at a time
// from their index files in the persistent folder.
TEST_F(TaskTablesTest, TasksAndDialoguesReadSingleRowsFromTheirIndexFiles) {
  // Has to be set before the load, which then leaves TaskConfigs empty even though the loose table
  // holds task 99.
  Config::TableHooks::loadAllConfig = false;
  LocalizationData::LangData["-5"] = "你好";
  auto folder = temp_.path() / "persistent";
  std::filesystem::create_directories(folder);
  Config::JsonBinWriter tasks, speaks;
  tasks.Add(7, R"({"id": 7, "difficulty": "-940721"})");
  speaks.Add(3, R"({"talk_id": 3, "content": [["0", "-5"]]})");
  ASSERT_TRUE(tasks.WriteTo(folder / "task.jsonbin"));
  ASSERT_TRUE(speaks.WriteTo(folder / "speak.jsonbin"));
  LoadTasks(R"([{"id": 99}])", "[]");
  EXPECT_TRUE(Task::TaskConfigs.empty());
  auto task = Task::GetTask(7);
  ASSERT_NE(task, nullptr);
  EXPECT_EQ(task->Difficulty(), 2);
  EXPECT_EQ(Task::GetTask(99), nullptr);  // only the index file counts
  // Records the id that was read from the index file; the failed request for 99 leaves no entry.
  EXPECT_EQ(Task::configTime.Keys(), (std::vector<int64_t>{7}));
  auto speak = Config::TaskSpeak::GetTaskSpeak(3);
  ASSERT_NE(speak, nullptr);
  ASSERT_EQ(speak->Speaklist.size(), 1u);
  EXPECT_EQ(speak->Speaklist[0].content, "你好");
  EXPECT_EQ(Config::TaskSpeak::GetTaskSpeak(3), speak);  // read once, then kept
}

}  // namespace
