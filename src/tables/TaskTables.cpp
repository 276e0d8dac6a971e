/*
 * Fills the tables for tasks, task conditions, family tasks, guides and timed activities, and
 * answers lookups from them. Tasks have two modes, chosen by TableHooks::loadAllConfig: either
 * every row stays in TaskConfigs, or GetTask reads single rows from an index file and keeps them
 * there. Task::InitConfigs looks into the TaskLimit and TaskSpeak dictionaries to find hand-in
 * NPCs, so both must be filled before it runs. Task texts are replaced on first read, which is why
 * the raw difficulty id is copied aside as soon as a row arrives.
 */
#include "tables/TaskTables.h"

#include <charconv>
#include <chrono>
#include <exception>
#include <filesystem>
#include <set>

#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "tables/DialogueTables.h"
#include "tables/Localize.h"
#include "tables/TableHooks.h"

namespace Config {

// The new task has type 1 and class 1 in both class fields. Its difficulty_id stays empty, so
// Difficulty() returns 0 until one is assigned.
Task::Task(int32_t taskId)
    : id(taskId), task_name("新任务"), task_difficulty("简单"), type(新手),
      taskClass(static_cast<int32_t>(TaskClassType::Tessmar)),
      taskClass1(static_cast<int32_t>(ClubClassType::Tessmar)) {
  completeValue.SetPresent();
}

const Text& Task::name() {
  // The flag limits the replacement to one time. Setname does not reset it, so a text set after
  // the first read is returned as it was given, while one set before that still goes through
  // LocalizeInPlace.
  if (type != 活动 && !Localization_name) {
    LocalizeInPlace(task_name);
    Localization_name = true;
  }
  return task_name;
}

const Text& Task::difficulty() {
  if (type != 活动 && !Localization_difficulty) {
    LocalizeInPlace(task_difficulty);
    Localization_difficulty = true;
  }
  return task_difficulty;
}

const Text& Task::desc() {
  if (!Localization_desc) {
    LocalizeInPlace(task_desc);
    Localization_desc = true;
  }
  return task_desc;
}

// Works from difficulty_id because task_difficulty may already hold the replaced text. For
// "-940722" the sum is -940720 + 940722 + 1 = 3. Text that is not a number leaves the value at 0,
// which lies outside the range and gives grade 0. A grade other than 0 is also written to task_dif
// as its name, so this call changes the task.
int32_t Task::Difficulty() {
  int32_t value = 0;
  std::from_chars(difficulty_id.data(), difficulty_id.data() + difficulty_id.size(), value);
  int32_t grade = 0;
  if (value <= -940720 && value >= -940723) grade = -940720 - value + 1;
  if (grade != 0) SetDifficulty(grade);
  return grade;
}

void Task::SetDifficulty(int32_t grade) {
  // The name of the grade (TaskDifficultyBy_lv: 简单 1, 一般 2, 困难 3, 危险 4).
  static const char* const names[] = {"简单", "一般", "困难", "危险"};
  // The range test keeps the index inside the four names; a grade outside it is stored as digits,
  // 7 becoming "7".
  task_dif = grade >= 1 && grade <= 4 ? names[grade - 1] : std::to_string(grade);
}

OrderedDict<Task::Key, Ptr<Task>> Task::TaskConfigs{"Task"};
OrderedDict<int32_t, Rows<Task>> Task::ConfigClubAllTasksConfigDic;
Rows<Task> Task::ConfigRechargeJJList;
Rows<Task> Task::ConfigRechargeJJSecendList;
OrderedDict<int32_t, Rows<Task>> Task::plotTasks;
OrderedDict<int32_t, Ptr<Task>> Task::DailyTasks;
OrderedDict<int32_t, Ptr<Task>> Task::AchieveDataDic;
JsonBinIndex Task::index;
// Maps a task id to the time of its last use in index-file mode, as written by SetConfigTime.
OrderedDict<int64_t, int64_t> Task::configTime;
// The base name of the index file, also used in its log lines.
std::string Task::seekConfigName = "task";

// With everything loaded this is a plain dictionary lookup. Otherwise TaskConfigs serves as a
// cache: a hit refreshes the use time, and a miss reads, parses and stores the row. A row read
// this way is a separate object from the one with the same id in plotTasks and the other indexes.
Ptr<Task> Task::GetTask(Key id) {
  if (TableHooks::loadAllConfig) return TaskConfigs.Get(id);
  if (const Ptr<Task>* row = TaskConfigs.Find(id)) {
    SetConfigTime(id);
    return *row;
  }
  auto text = index.ReadRow(id);
  if (!text) return nullptr;
  Ptr<Task> row;
  try {
    row = std::static_pointer_cast<Task>(TableOf<Task>().ParseRow(*text));
  } catch (const std::exception& e) {
    // Nothing is stored after a parse error, so the next call for this id reads the row and
    // reports it again.
    Qz::Logger::LogError(Qz::Format("{0}.jsonbin:{1},{2}", seekConfigName, id, e.what()));
    return nullptr;
  }
  // Must come before any call to difficulty(), which overwrites task_difficulty; InitConfigs does
  // the same for rows loaded in bulk.
  row->difficulty_id = row->task_difficulty;
  TaskConfigs.Set(id, row);
  SetConfigTime(id);
  return row;
}

// The pointer leads into the static dictionary, so it must not be kept across a reload, which
// clears the lists.
const Rows<Task>* Task::GetClassTask(int32_t taskClass) { return ConfigClubAllTasksConfigDic.Find(taskClass); }

// Works backwards from what is left: it follows next_task from the given task to the end, then
// returns the plot's rows that were not met on the way. For a chain 1, 2, 3, 4 and task 3, the
// walk meets 3 and 4, leaving 1 and 2. The first task of a chain gets an empty list, unlike a task
// without a plot, which gets none.
std::optional<Rows<Task>> Task::GetComplateTaskInPlot(int32_t taskId) {
  auto task = GetTask(taskId);
  if (!task || task->plot == 0) return std::nullopt;
  std::set<int32_t> fromHere{task->id};
  auto last = task;
  while (last->next_task != 0) {
    auto next = GetTask(last->next_task);
    if (!next) break;  // Guard: a chain that names a missing task ends there
    // Guard: a chain that comes back to itself ends where it would repeat.
    if (!fromHere.insert(next->id).second) {
      Qz::Logger::LogWarningFormat("任务链{0}在任务{1}处回到自身", task->plot, next->id);
      break;
    }
    last = next;
  }
  Rows<Task> before;
  // The plot is taken from the last task reached, and the result keeps the order of the table
  // rows, not of the next_task links.
  if (const Rows<Task>* chain = plotTasks.Find(last->plot)) {
    for (const auto& row : *chain) {
      if (!fromHere.count(row->id)) before.push_back(row);
    }
  }
  return before;
}

void Task::SetTaskClassTrack(int64_t userId, int32_t plotId, float value) {
  std::string key = Qz::Format("{0},{1}", userId, plotId);
  if (engine::PlayerPrefs::HasKey(key)) engine::PlayerPrefs::DeleteKey(key);
  engine::PlayerPrefs::SetFloat(key, value);
}

// A preference that was never stored reads as 0, the same as one stored as 0.
float Task::GetTaskClassTrack(int64_t userId, int32_t plotId) {
  return engine::PlayerPrefs::GetFloat(Qz::Format("{0},{1}", userId, plotId), 0);
}

// Tries the plots 201, 301 and so on up to 901 and returns the first with a value above 0. If 301
// and 501 are both tracked the answer is 301; if none is, it is 0.
int32_t Task::GetCurrTaskClassTrack(int64_t userId) {
  for (int32_t plot = 201; plot <= 901; plot += 100) {
    if (GetTaskClassTrack(userId, plot) > 0) return plot;
  }
  return 0;
}

// Use times are dropped with the old index. A file that cannot be opened is only logged, and the
// caller gets no sign of it.
void Task::LoadConfig() {
  configTime.Clear();
  std::string error;
  auto path = std::filesystem::path(engine::Application::persistentDataPath()) / (seekConfigName + ".jsonbin");
  if (!index.Open(path, &error)) Qz::Logger::LogError(Qz::Format("{0}.jsonbin:{1}", seekConfigName, error));
}

void Task::SetConfigTime(int64_t id) {
  if (TableHooks::loadAllConfig) return;
  auto now = std::chrono::system_clock::now().time_since_epoch();
  // The nanosecond count divided by 100 gives units of 100 ns, so one second is 10,000,000.
  configTime.Set(id, std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() / 100);
}

// In index-file mode the second count covers only the rows read so far, so the two numbers show
// how much of the index has been used.
void Task::LogCount() {
  Qz::Logger::LogError("================================");
  Qz::Logger::LogError("Task  OffsetConfigDic  " + std::to_string(index.OffsetConfigDic.Count()));
  Qz::Logger::LogError("Task  TaskConfigs  " + std::to_string(TaskConfigs.Count()));
}

namespace {

// The hand-in NPC from the last talk row of the last condition, and the
// warnings about conditions that do not resolve.
void ResolveConditions(Task& task) {
  // Goes through the conditions in order and skips each one that does not resolve, so one bad id
  // does not stop the rest. The warnings call task.name(), which can replace the name's text id at
  // this early point.
  const auto& ids = task.completeValue;
  for (size_t c = 0; c < ids.size(); ++c) {
    // A probe: the check below says what is missing.
    const auto* found = TaskLimit::TaskLimikConfigDic.Find(ids[c]);
    auto limit = found ? *found : nullptr;
    if (!limit) {
      Qz::Logger::LogWarningFormat("任务“{0}”({1})的限制{2}未找到", task.name(), task.id, ids[c]);
      continue;
    }
    const auto& rows = limit->limit_condit;
    for (size_t r = 0; r < rows.size(); ++r) {
      const auto& row = rows[r];
      if (row.empty()) {
        Qz::Logger::LogWarningFormat("任务“{0}”({1})的限制{2}中的条件{3}长度为0", task.name(), task.id, ids[c], r);
        continue;
      }
      // Only a condition whose first number is 5 names a talk row, by its second number; other
      // kinds are passed over without a warning.
      if (row[0] != 5) continue;
      if (row.size() < 2) {
        Qz::Logger::LogWarningFormat("任务“{0}”({1})的限制{2}中的条件{3}长度<2", task.name(), task.id, ids[c], r);
        continue;
      }
      const auto* found = TaskSpeak::TaskSpeakConfigDic.Find(row[1]);
      auto speak = found ? *found : nullptr;
      if (!speak) {
        Qz::Logger::LogWarningFormat("任务“{0}”({1})的限制{2}中的条件{3}的对话id{4}未找到", task.name(), task.id,
                                     ids[c], r, row[1]);
        continue;
      }
      // True for one row at most: with two condition ids, the second holding three rows, that is c
      // = 1 and r = 2. If that row is of another kind, no NPC is taken from the earlier ones.
      bool lastRow = c + 1 == ids.size() && r + 1 == rows.size();
      // An NPC id already given by the table is kept.
      if (speak->npc_id > 0 && task.submitNpcId == 0 && lastRow) task.submitNpcId = speak->npc_id;
    }
  }
}

}  // namespace

void Task::InitConfigs(Rows<Task>& rows) {
  // The tasks by id are only written over, so a reload keeps a task its
  // table no longer has; every other index is rebuilt.
  ConfigClubAllTasksConfigDic.Clear();
  ConfigRechargeJJList.clear();
  ConfigRechargeJJSecendList.clear();
  plotTasks.Clear();
  DailyTasks.Clear();
  AchieveDataDic.Clear();
  TaskConfigs.Reserve(rows.size());
  // This pass must finish before the next one starts, since a task's next_task may name a row
  // further down the table.
  for (auto& row : rows) {
    row->difficulty_id = row->task_difficulty;
    TaskConfigs.Set(row->id, row);
    ConfigClubAllTasksConfigDic[row->taskClass].push_back(row);
    if (row->IsClass(TaskClassType::基金)) ConfigRechargeJJList.push_back(row);
    if (row->IsClass(TaskClassType::基金二档)) ConfigRechargeJJSecendList.push_back(row);
  }
  for (auto& row : rows) {
    if (row->plot != 0) plotTasks[row->plot].push_back(row);
    // Has to run before the link to the next task is treated, because it may fill the submitNpcId
    // that is passed on there.
    ResolveConditions(*row);
    if (row->next_task > 0) {
      const auto* found = TaskConfigs.Find(row->next_task);
      auto next = found ? *found : nullptr;
      if (!next) {
        Qz::Logger::LogWarningFormat("任务“{0}”({1})的下一环任务{2}未找到", row->name(), row->id, row->next_task);
      } else if (next->acceptType == 面板领取 && next->acceptNpcId == 0 && row->submitNpcId > 0) {
        // The follow-up task is now accepted from the NPC that took the hand-in. If this row hands
        // in at NPC 55 and the next has acceptType 2 and no NPC, the next becomes acceptType 1
        // with NPC 55. A follow-up that names its own NPC is left alone.
        next->acceptType = NPC领取;
        next->acceptNpcId = row->submitNpcId;
      }
    }
    if (row->type == 成就) AchieveDataDic.Set(row->id, row);
    if (row->type == 日常) DailyTasks.Set(row->id, row);
  }
  // The lazy road keeps the indexes built above and reads single rows from
  // the index file.
  if (!TableHooks::loadAllConfig) {
    // Only the references by id are dropped; the other indexes share ownership of the rows and
    // keep them alive.
    TaskConfigs.Clear();
    LoadConfig();
  }
}

OrderedDict<TaskLimit::Key, Ptr<TaskLimit>> TaskLimit::TaskLimikConfigDic{"TaskLimit"};

OrderedDict<int32_t, std::string> TaskLimit::Weather_type_dic;

Ptr<TaskLimit> TaskLimit::GetTaskLimit(Key id) { return TaskLimikConfigDic.Get(id); }

// limit_condit sets the number of entries. Where the other lists are shorter, the tip stays empty
// and speak stays 0; conditStr is not filled here. The result is kept, so later edits to the three
// arrays do not show in it.
const std::vector<TaskLimit::TaskCondition>& TaskLimit::TaskCondis() {
  if (_taskCondis) return *_taskCondis;
  // The empty list is stored first, so a row without conditions also counts as built.
  _taskCondis.emplace();
  for (size_t i = 0; i < limit_condit.size(); ++i) {
    TaskCondition condition;
    if (i < limit_tips.size()) condition.tip = limit_tips[i];
    condition.condit = limit_condit[i];
    if (i < speak_in.size()) condition.speak = speak_in[i];
    _taskCondis->push_back(std::move(condition));
  }
  return *_taskCondis;
}

void TaskLimit::SetTaskCondis(std::vector<TaskCondition> conditions) {
  std::vector<Text> tips;
  std::vector<Array<int32_t>> rows;
  std::vector<int32_t> speaks;
  for (const auto& condition : conditions) {
    tips.emplace_back(condition.tip);
    rows.push_back(condition.condit);
    speaks.push_back(condition.speak);
  }
  limit_tips.Assign(std::move(tips));
  limit_condit.Assign(std::move(rows));
  speak_in.Assign(std::move(speaks));
  // Comes last because the loop above still reads the conditions. From here TaskCondis returns
  // this list as given, including conditStr, which has no place in the three arrays.
  _taskCondis = std::move(conditions);
}

void TaskLimit::Add_Weather() {
  static const char* const names[] = {"晴天无云（烈日）", "晴天少云（晴天）", "晴天部分云（晴天）", "晴天多云（多云）",
                                      "阴", "毛毛雨（小雨）", "小雨", "中雨", "暴雨", "雷雨（大暴雨）", "沙尘暴",
                                      "冰雹", "小雪", "中雪", "大雪", "雷雪（暴雪）", "大雾", "中雾", "小雾"};
  Weather_type_dic.Clear();
  // Keys start at 1, so key 5 is the fifth name, 阴. The bound of 19 must match the length of the
  // names array.
  for (int32_t i = 0; i < 19; ++i) Weather_type_dic.Set(i + 1, names[i]);
}

void TaskLimit::InitConfigs(Rows<TaskLimit>& rows) {
  TaskLimikConfigDic.Clear();
  TaskLimikConfigDic.Reserve(rows.size());
  std::vector<Text*> ids;
  size_t count = 0;
  // Counting first lets the pointer list be allocated in one go.
  for (auto& row : rows) count += row->limit_tips.size() + row->guide_speak.size();
  ids.reserve(count);
  for (auto& row : rows) {
    // These pointers lead into the rows' own arrays, which must not grow or shrink until
    // LocalizeAllInPlace has returned.
    for (auto& id : row->limit_tips) ids.push_back(&id);
    for (auto& id : row->guide_speak) ids.push_back(&id);
  }
  // Tips and guide texts are replaced here at load, unlike those of Task, so the tips that
  // TaskCondis copies later are already the final texts.
  LocalizeAllInPlace(ids);
  for (auto& row : rows) TaskLimikConfigDic.Set(row->limit_id, row);
  Add_Weather();
}

OrderedDict<FamilyTask::Key, Ptr<FamilyTask>> FamilyTask::FamilyTaskConfigDic{"FamilyTask"};

Ptr<FamilyTask> FamilyTask::GetItem(Key id) { return FamilyTaskConfigDic.Get(id); }

void FamilyTask::InitConfigs(Rows<FamilyTask>& rows) {
  FamilyTaskConfigDic.Clear();
  for (auto& row : rows) {
    FamilyTaskConfigDic.Set(row->pool_id, row);
  }
}

OrderedDict<FamilyTask_ID::Key, Ptr<FamilyTask_ID>> FamilyTask_ID::FamilyTask_IDConfigDic{"FamilyTask_ID"};

Ptr<FamilyTask_ID> FamilyTask_ID::GetItem(Key id) { return FamilyTask_IDConfigDic.Get(id); }

Ptr<FamilyTask_ID> FamilyTask_ID::GetIdByLv(int32_t level) {
  for (const auto& [id, band] : FamilyTask_IDConfigDic) {
    const auto& range = band->Lvl_paragraph;
    // Both ends belong to the band: [10, 19] holds levels 10 and 19. A band with fewer than two
    // numbers never matches, and of overlapping bands the first in table order is returned.
    if (range.size() >= 2 && range[0] <= level && level <= range[1]) return band;
  }
  return nullptr;
}

void FamilyTask_ID::InitConfigs(Rows<FamilyTask_ID>& rows) {
  FamilyTask_IDConfigDic.Clear();
  for (auto& row : rows) {
    FamilyTask_IDConfigDic.Set(row->id, row);
  }
}

OrderedDict<GuideData::Key, Ptr<GuideData>> GuideData::GuideDataConfigDic{"GuideData"};

Ptr<GuideData> GuideData::GetGuideDataByid(Key id) { return GuideDataConfigDic.Get(id); }

void GuideData::InitConfigs(Rows<GuideData>& rows) {
  GuideDataConfigDic.Clear();
  for (auto& row : rows) {
    GuideDataConfigDic.Set(row->Guide_id, row);
  }
}

OrderedDict<int32_t, Ptr<TaskAllTogether>> TaskAllTogether::ActivityConfigDic;

Ptr<TaskAllTogether> TaskAllTogether::GetItem(int32_t id) { return ActivityConfigDic.Get(id); }

bool TaskAllTogether::IsCanDo(const TaskAllTogether& entry) {
  if (entry.time.empty()) return true;
  // Only the time of day is compared, so start and end must lie in that order within one day.
  const int64_t now = TableHooks::ServerDateTime().TimeOfDay().Ticks();
  for (const auto& window : entry.time) {
    if (window.size() < 2) continue;  // Guard: a window without two values is not read past its end
    const int64_t start = engine::TimeSpan(window[0], window[1], 0).Ticks();
    // The end is read from the last two numbers: [12, 0, 14, 30] runs from 12:00 to 14:30. With
    // just two numbers start and end are equal, and such a window never opens.
    const int64_t end = engine::TimeSpan(window[window.size() - 2], window[window.size() - 1], 0).Ticks();
    // Exactly 12:00 or 14:30 in that example still counts as closed.
    if (start < now && end > now) return true;
  }
  return false;
}

// Replaces the whole list, so an entry absent from the new rows can no longer be found by id.
void TaskAllTogether::InitConfigs(Rows<TaskAllTogether>& rows) {
  ActivityConfigDic.Clear();
  for (auto& row : rows) {
    ActivityConfigDic.Set(row->id, row);
  }
}

}  // namespace Config
