/*
 * Keeps the player's tasks, their red points and the tracked main-line plot in step with server
 * reports. AddOrUpdateTask files one shared record in AllTasksDataDic and in the container for its
 * table type, and RemoveTask takes it out of both; InitTaskStates is the full reload built on the
 * two. Finished plots sit apart in complateTaskPlots and drive tracking and the finished lists.
 * Changes to tasks and red points are announced through Messenger. Some methods work on the
 * manager of User::Me, which need not be this object.
 */
#include "model/TaskManager.h"

#include <charconv>
#include <unordered_set>

#include "engine/platform/PlayerPrefs.h"
#include "model/Pet.h"
#include "model/User.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "tables/ActivityTables.h"
#include "tables/AppearanceTables.h"
#include "tables/SkillTables.h"
#include "tables/TaskTables.h"

namespace Model {

namespace {

void BroadcastTaskChange() { Messenger::Broadcast(TaskManager::kTaskChangeEvent); }

// The club class of a tracked plot id; -1 for 0.
int32_t ClassOfPlot(int32_t plot) { return (plot - 1) / 100 - 1; }

// The states in which a task still keeps its plot tracked in ChangeTrackPlot; 任务激活 and 任务已完成 do
// not count.
bool IsLive(Task::TaskStateType state) {
  return state == Task::任务可接受 || state == Task::任务进行中 || state == Task::任务可提交;
}

template <class Map>
bool Shows(const Map& dic, int32_t id) {
  // Looked up with find, so asking about an id never adds an empty entry for it.
  auto it = dic.find(id);
  if (it == dic.end()) return false;
  for (const auto& [kind, state] : it->second)
    if (state == ::RPP::State::PS_Display) return true;
  return false;
}

template <class Map>
bool AnyShows(const Map& dic) {
  for (const auto& [id, kinds] : dic)
    for (const auto& [kind, state] : kinds)
      if (state == ::RPP::State::PS_Display) return true;
  return false;
}

// Removes one kind from an id's entry, the entry when it became empty.
// False when the id has no entry.
template <class Map, class Kind>
bool ClearKind(Map& dic, int32_t id, Kind kind) {
  auto it = dic.find(id);
  if (it == dic.end()) return false;
  it->second.erase(kind);
  if (it->second.empty()) dic.erase(it);
  // True means the id had an entry, even if this kind was not in it; the callers broadcast on
  // that.
  return true;
}

// The current player's manager, or null while there is no current player or it has no manager.
TaskManager* MyManager() {
  const auto& me = User::Me;
  return me ? me->m_TaskManager.get() : nullptr;
}

}  // namespace

TaskManager::TaskManager(User* owner) : _owner(owner) {}

int64_t TaskManager::PlayerId() const {
  // The current player goes first; the owner serves while User::Me is not set, and 0 is the answer
  // with neither.
  if (User::Me) return User::Me->ID;
  return _owner ? _owner->ID : 0;
}

Task* TaskManager::GetTask(int32_t id) const {
  const Record* found = AllTasksDataDic.Find(id);
  return found ? found->get() : nullptr;
}

// Has to sort the types exactly as AddOrUpdateTask does, or RemoveTask would look in the wrong
// container and leave the record behind.
TaskManager::TaskDic* TaskManager::TypeContainer(int32_t rowType) {
  if (rowType == Config::Task::头衔) return &HonorTaskDic;
  if (rowType == Config::Task::成就) return &AchieveTasksDataDic;
  return &CommonTasksDataDic;
}

// An id without a table row is logged and nothing is stored. With batchUpdate set the change event
// is held back, and the caller sends one itself when the batch is done, as InitTaskStates does.
// The returned pointer belongs to the dictionaries and must not be deleted.
Task* TaskManager::AddOrUpdateTask(const Pb::TaskState& item, bool batchUpdate) {
  const int32_t id = item.taskid();
  Config::Ptr<Config::Task> row = Config::Task::GetTask(id);
  if (!row) {
    Qz::Logger::LogErrorFormat("任务配置未找到：{0}", id);
    return nullptr;
  }
  // CheckTaskComplate searches this list for tasks already done in a plot that is not finished
  // yet. An empty list is stored when the look-up has no answer, and plot 0 gets none.
  if (row->plot != 0) currTaskPlotComplateTask.Set(row->plot, Config::Task::GetComplateTaskInPlot(id).value_or(Config::Rows<Config::Task>{}));

  Record record;
  if (const Record* held = AllTasksDataDic.Find(id)) {
    record = *held;
    // Updated in place, so the type container and the pointers handed out by GetTask see the new
    // state without being touched.
    record->UpdateTask(item);
  } else {
    record = std::make_shared<Task>(item);
    AllTasksDataDic.Set(id, record);
  }
  // Listeners are told before the record is filed by its type: they find a
  // new task among all tasks, and in its type's container from the next
  // change on.
  if (!batchUpdate) BroadcastTaskChange();
  if (!record->TaskConfig) {
    Qz::Logger::LogErrorFormat("任务{0}配置不存在", id);
    return nullptr;
  }
  const int32_t type = record->TaskConfig->type;
  if (type == Config::Task::头衔) {
    CheckHonorRedPoint(*record);
    // On an update the container already holds this same shared record, so only a new id is filed.
    if (!HonorTaskDic.ContainsKey(id)) HonorTaskDic.Set(id, record);
  } else if (type == Config::Task::成就) {
    CheckAchieveRedPoint(*record);
    if (!AchieveTasksDataDic.ContainsKey(id)) AchieveTasksDataDic.Set(id, record);
  } else {
    if (!CommonTasksDataDic.ContainsKey(id)) CommonTasksDataDic.Set(id, record);
    const int32_t rowId = record->TaskConfig->id;
    // These three events go out on every report of their rows, updates and batch loads included,
    // not only when the task is new.
    if (rowId == 300025) Messenger::Broadcast(GlobalEvent_Type::阵营_阵营运输开始);
    if (rowId == 300026) Messenger::Broadcast(GlobalEvent_Type::阵营_阵营历练);
    if (rowId == 300035) Messenger::Broadcast(GlobalEvent_Type::阵营_阵营战开始);
  }
  return record.get();
}

void TaskManager::RemoveTask(int32_t id) {
  if (Config::Ptr<Config::Task> row = Config::Task::GetTask(id)) {
    TypeContainer(row->type)->Remove(row->id);
    // No next task means this was the last of its plot, so the plot's list of done rows goes with
    // it.
    if (row->next_task == 0) currTaskPlotComplateTask.Remove(row->plot);
  } else {
    // Without a row the type is unknown: the id leaves every container.
    CommonTasksDataDic.Remove(id);
    AchieveTasksDataDic.Remove(id);
    HonorTaskDic.Remove(id);
  }
  AllTasksDataDic.Remove(id);
  BroadcastTaskChange();
}

void TaskManager::InitTaskStates(const google::protobuf::RepeatedPtrField<Pb::TaskState>& states) {
  // Cleared before the reload, because AddOrUpdateTask sets the achievement and honour points
  // again from the reported states. The points in UItask_RPDic are not refilled by this method.
  ClearRedPoint();
  std::unordered_set<int32_t> carried;
  carried.reserve(static_cast<size_t>(states.size()));
  for (const auto& state : states) carried.insert(state.taskid());
  // Tasks the report lacks go out before the reported ones come in: RemoveTask may drop a plot's
  // list of done rows, and a reported task of the same plot then puts it back. RemoveTask erases
  // from AllTasksDataDic inside this loop, so the keys walked must be a snapshot.
  for (int32_t id : AllTasksDataDic.Keys())
    if (!carried.count(id)) RemoveTask(id);
  for (const auto& state : states) AddOrUpdateTask(state, true);
  BroadcastTaskChange();
}

void TaskManager::InitTaskPlotStates(const google::protobuf::RepeatedPtrField<Pb::TaskPlotState>& plots) {
  complateTaskPlots.Clear();
  for (const auto& plot : plots) AddComplatedTaskPlot(plot);
}

void TaskManager::AddComplatedTaskPlot(const Pb::TaskPlotState& item) {
  if (!complateTaskPlots.ContainsKey(item.plotid()))
    complateTaskPlots.Set(item.plotid(), std::make_shared<TaskPlotState>(item));
  // Runs after the plot is recorded, so the search for the next plot to track passes over it.
  SelectTaskTrack(item.plotid());
}

void TaskManager::RefreshAchieveData(const Pb::TaskState& state) {
  auto record = std::make_shared<Task>(state);
  TaskManager* mine = MyManager();
  if (!mine) return;
  const int32_t id = state.taskid();
  // Replaces the record only where the id is already held, and with the same object in both
  // places, so a later AddOrUpdateTask still reaches the achievement container through it.
  if (mine->AllTasksDataDic.ContainsKey(id)) mine->AllTasksDataDic.Set(id, record);
  if (mine->AchieveTasksDataDic.ContainsKey(id)) mine->AchieveTasksDataDic.Set(id, record);
}

// An id the table lacks counts as done, and so does any task of a finished plot. In an unfinished
// plot only the rows that AddOrUpdateTask stored for it count; with no such list the answer is
// false.
bool TaskManager::CheckTaskComplate(int32_t taskid) const {
  Config::Ptr<Config::Task> row = Config::Task::GetTask(taskid);
  if (!row) return true;
  if (complateTaskPlots.ContainsKey(row->plot)) return true;
  const Config::Rows<Config::Task>* before = currTaskPlotComplateTask.Find(row->plot);
  if (!before) return false;
  for (const auto& r : *before)
    if (r->id == taskid) return true;
  return false;
}

// --- Tracked main-line plot ---

void TaskManager::SelectTrackMainTask(int32_t plot) {
  // Writes a flag for every class plot, 1 for the chosen one and 0 for the rest, so at most one of
  // them is tracked. A plot that is not one of these steps of 100 clears them all.
  const int64_t user = PlayerId();
  for (int32_t p = kFirstClassPlot; p <= kLastClassPlot; p += 100)
    Config::Task::SetTaskClassTrack(user, p, p == plot ? 1.0f : 0.0f);
}

// Leaves tracking alone while the tracked plot still has a live main-line task. Otherwise the
// given task's plot takes over if its class differs: tracked plot 201 is class (201 - 1) / 100 - 1
// = 1, so a task with TaskClass 2 moves the tracking and one with TaskClass 1 does not.
void TaskManager::ChangeTrackPlot(const Task& task) {
  const int32_t tracked = Config::Task::GetCurrTaskClassTrack(PlayerId());
  if (task.PlotID == tracked) return;
  for (const auto& [id, record] : AllTasksDataDic) {
    if (record->TaskType == Config::Task::主线 && record->PlotID == tracked && IsLive(record->TaskState)) return;
  }
  if (task.TaskClass != ClassOfPlot(tracked)) SelectTrackMainTask(task.PlotID);
}

// Finishing a plot that is not tracked only writes the present choice again. Finishing the tracked
// one moves tracking to the first class plot missing from complateTaskPlots; when all are finished
// the flags stay as they are.
void TaskManager::SelectTaskTrack(int32_t plotId) {
  const int32_t tracked = Config::Task::GetCurrTaskClassTrack(PlayerId());
  if (plotId != tracked) {
    SelectTrackMainTask(tracked);
    return;
  }
  for (int32_t p = kFirstClassPlot; p <= kLastClassPlot; p += 100) {
    if (!complateTaskPlots.ContainsKey(p)) {
      SelectTrackMainTask(p);
      return;
    }
  }
}

// --- Club classes and finished lists ---

bool TaskManager::HaveClubTask(int32_t clubClass) const {
  // Only tasks in progress or activated count; one waiting to be accepted or submitted does not
  // make this true.
  for (Task::TaskStateType wanted : {Task::任务进行中, Task::任务激活}) {
    for (const auto& [id, record] : CommonTasksDataDic) {
      if (record->TaskType == Config::Task::主线 && record->TaskClass == clubClass && record->TaskState == wanted)
        return true;
    }
  }
  return false;
}

// Takes the first main-line task of the class in whatever state it is, unlike HaveClubTask.
Task* TaskManager::GetClassTask(int32_t clubClass) const {
  for (const auto& [id, record] : CommonTasksDataDic) {
    if (record->TaskType == Config::Task::主线 && record->TaskClass == clubClass) return record.get();
  }
  return nullptr;
}

bool TaskManager::GetFinishTaskPlot(int32_t plotId) const { return complateTaskPlots.ContainsKey(plotId); }

bool TaskManager::IsFinishLastClubClass() {
  TaskManager* mine = MyManager();
  if (!mine) return false;
  // Every class plot has to be finished, not just the last one.
  for (int32_t p = kFirstClassPlot; p <= kLastClassPlot; p += 100)
    if (!mine->complateTaskPlots.ContainsKey(p)) return false;
  return true;
}

Task* TaskManager::GetTypeTask(Config::Task::TaskType type) const {
  for (const auto& [id, record] : AllTasksDataDic)
    if (record->TaskType == type) return record.get();
  return nullptr;
}

Task* TaskManager::GetNextTask(const Task& task) const {
  if (!task.TaskConfig) return nullptr;
  // Null also when the table names a next task that the server has not reported yet, since only
  // held tasks are searched.
  return GetTask(task.TaskConfig->next_task);
}

void TaskManager::ShowFinishTask() {
  // The lists are rebuilt from nothing on each call; without this a second call would add every
  // row again.
  FinishTasks.Clear();
  if (TaskManager* mine = MyManager()) {
    for (const auto& [plot, state] : mine->complateTaskPlots) {
      if (const Config::Rows<Config::Task>* rows = Config::Task::plotTasks.Find(plot))
        for (const auto& row : *rows) FinishListAddTask(row);
    }
  }
  for (const auto& [id, record] : CommonTasksDataDic) {
    if (record->TaskType != Config::Task::主线 || !record->TaskConfig) continue;
    const Config::Rows<Config::Task>* rows = Config::Task::plotTasks.Find(record->TaskConfig->plot);
    if (!rows) continue;
    // Rows in front of the current task count as finished, which relies on plotTasks listing a
    // plot in play order: with rows 11, 12, 13 and task 12 current, only 11 is added.
    for (const auto& row : *rows) {
      if (row->id == record->TaskID) break;
      FinishListAddTask(row);
    }
  }
}

void TaskManager::FinishListAddTask(const Config::Ptr<Config::Task>& row) { FinishTasks[row->taskClass].push_back(row); }

const Config::Rows<Config::Task>* TaskManager::GetFinishTaskList(int32_t clubClass) const {
  // Null for a class without finished rows. The lists are as old as the last ShowFinishTask call,
  // so that has to run first.
  return FinishTasks.Find(clubClass);
}

// --- Ring-task tracking flag ---

namespace {
std::string RunTaskKey(int64_t userId) { return Qz::Format("{0},{1}", userId, "跑环追踪"); }
}  // namespace

void TaskManager::SaveTrackRunTask(int64_t userId, float value) {
  const std::string key = RunTaskKey(userId);
  if (engine::PlayerPrefs::HasKey(key)) engine::PlayerPrefs::DeleteKey(key);
  engine::PlayerPrefs::SetFloat(key, value);
}

bool TaskManager::GetTrackRunTask(int64_t userId) {
  const std::string key = RunTaskKey(userId);
  // A flag never saved and a saved 0 both read as not tracked.
  return engine::PlayerPrefs::HasKey(key) && engine::PlayerPrefs::GetFloat(key, 0) > 0;
}

// --- Task red points ---

void TaskManager::CheckTaskRedPoint(const Task& task) {
  // Setting the point replaces the whole entry, so a 可接取 mark on the same task goes. In any other
  // state the entry stays as it was, yet the event is still sent.
  if (task.TaskState == Task::任务可提交)
    _RPPData.UItask_RPDic[task.TaskID] = {{RPPData::RPPType::完成, ::RPP::State::PS_Display}};
  Messenger::Broadcast(GlobalEvent_Type::任务_完成);
}

void TaskManager::RemoveTaskRedPoint(int32_t id) {
  auto it = _RPPData.UItask_RPDic.find(id);
  if (it == _RPPData.UItask_RPDic.end()) return;
  it->second.erase(RPPData::RPPType::可接取);
  it->second.erase(RPPData::RPPType::完成);
  if (it->second.empty()) _RPPData.UItask_RPDic.erase(it);
  Messenger::Broadcast(GlobalEvent_Type::任务_完成);
}

bool TaskManager::AllTaskRPShow() const { return AnyShows(_RPPData.UItask_RPDic); }

void TaskManager::ClearRedPoint() {
  _RPPData.UItask_RPDic.clear();
  _RPPData.AchieveRPDic.clear();
  _RPPData.HonorRPDic.clear();
}

// --- Achievement red points ---

void TaskManager::CheckAchieveRedPoint(const Task& task) {
  if (task.TaskState == Task::任务可提交)
    _RPPData.AchieveRPDic[task.TaskID] = {{RPPData::AchieveRPPType::可领取, ::RPP::State::PS_Display}};
  Messenger::Broadcast(GlobalEvent_Type::红点_成就_可领取);
}

void TaskManager::AddAchieveRedPoint(int32_t id) {
  // Sets the point without looking at the task's state, so the caller has to know that the reward
  // is ready.
  _RPPData.AchieveRPDic[id][RPPData::AchieveRPPType::可领取] = ::RPP::State::PS_Display;
  Messenger::Broadcast(GlobalEvent_Type::红点_成就_可领取);
}

bool TaskManager::RPPCheckAchieveCanReceiveAny(int32_t id) const { return Shows(_RPPData.AchieveRPDic, id); }

void TaskManager::RPPClearAchieveCanReceive(int32_t id) {
  if (ClearKind(_RPPData.AchieveRPDic, id, RPPData::AchieveRPPType::可领取))
    Messenger::Broadcast(GlobalEvent_Type::红点_成就_可领取);
}

bool TaskManager::AllAchieveRPShow() const { return AnyShows(_RPPData.AchieveRPDic); }

bool TaskManager::AcheiveAnyRPShow_Inner(int32_t index) const {
  // The red points are keyed by task id alone, so the class has to come from the achievement
  // table. Index 3, for example, asks for the class 综合 + 2.
  for (const auto& [id, row] : Config::Task::AchieveDataDic) {
    // Achievement type `index` (from 1) is the task class 综合 + index - 1.
    if (row->taskClass == static_cast<int32_t>(Config::Task::TaskClassType::综合) + index - 1 &&
        Shows(_RPPData.AchieveRPDic, row->id))
      return true;
  }
  return false;
}

// --- Honour red points ---

void TaskManager::CheckHonorRedPoint(const Task& task) {
  // Only a target of the player's current rank gets a point. A ready task of a later rank stays
  // without one until RPPPromotionCheckHonorCanReceiveAny runs with that rank as
  // CurrentHonourLevel.
  if (task.TaskState == Task::任务可提交 && User::Me) {
    if (auto level = Config::TrainerLevel::GetTrainerLevel(User::Me->CurrentHonourLevel)) {
      for (int32_t target : level->target)
        if (target == task.TaskID)
          _RPPData.HonorRPDic[target] = {{RPPData::HonorRPPType::可领取, ::RPP::State::PS_Display}};
    }
  }
  Messenger::Broadcast(GlobalEvent_Type::红点_头衔_可领取);
}

// Works from the states already held in HonorTaskDic, so a change of rank needs no new task
// reports to show its points. It only adds points; those of other ranks stay until they are
// cleared.
void TaskManager::RPPPromotionCheckHonorCanReceiveAny() {
  if (User::Me) {
    if (auto level = Config::TrainerLevel::GetTrainerLevel(User::Me->CurrentHonourLevel)) {
      for (int32_t target : level->target) {
        const Record* held = HonorTaskDic.Find(target);
        if (held && (*held)->TaskState == Task::任务可提交)
          _RPPData.HonorRPDic[target] = {{RPPData::HonorRPPType::可领取, ::RPP::State::PS_Display}};
      }
    }
  }
  Messenger::Broadcast(GlobalEvent_Type::红点_头衔_可领取);
}

bool TaskManager::RPPCheckHonorCanReceiveAny(int32_t id) const { return Shows(_RPPData.HonorRPDic, id); }

void TaskManager::RPPClearHonorCanReceive(int32_t id) {
  if (ClearKind(_RPPData.HonorRPDic, id, RPPData::HonorRPPType::可领取))
    Messenger::Broadcast(GlobalEvent_Type::红点_头衔_可领取);
}

bool TaskManager::AllHonorTaksRPShow() const { return AnyShows(_RPPData.HonorRPDic); }

// The welfare check updates isAllFinish, and it is skipped when a task point already gives the
// answer.
bool TaskManager::AllHonorRPShow() { return AllHonorTaksRPShow() || CheckHonorWelfareRedPoint(); }

// The cost reads as [currency, amount]: [3, 500] passes from a balance of 500 upwards, while
// currency 0 passes even without a current player.
bool TaskManager::CostTest(const Config::TrainerLevel& level) {
  // A level without a cost pair is free.
  const int32_t currency = level.reward_cost.size() >= 1 ? level.reward_cost[0] : 0;
  const int32_t amount = level.reward_cost.size() >= 2 ? level.reward_cost[1] : 0;
  if (currency == 0) return true;
  if (!User::Me) return false;
  return Config::SkillInfoItem::GetCurrencyNum(static_cast<int64_t>(currency)) >= amount;
}

// The walk over a level's targets shared by the two promotion rules: sets
// `answered` when a target decides the result.
bool TaskManager::HonorTargetsAnswer(const Config::TrainerLevel& level, bool& answered) {
  answered = true;
  // The first target that is not finished decides: a missing task or one still under way gives
  // false, a ready one gives the cost test. With targets finished, ready and in progress, the
  // second answers and the third is not read. When all are finished the loop runs out and the
  // callers turn to isAllFinish.
  for (int32_t target : level.target) {
    const Task* task = GetTask(target);
    if (!task) return false;
    if (task->TaskState == Task::任务已完成) {
      isAllFinish = true;
      continue;
    }
    if (task->TaskState == Task::任务可提交) return CostTest(level);
    isAllFinish = false;
    return false;
  }
  answered = false;
  return false;
}

bool TaskManager::CheckHonorWelfareRedPoint() {
  if (!User::Me) return false;
  // An unclaimed honour shows the point on its own, whatever the state of the current rank's
  // targets.
  if (!User::Me->NeverReceiveHonourIDList.empty()) return true;
  // A role without a rank yet holds 0, which the table may leave out: the
  // rank is asked without a missed-look-up report.
  const auto* found = Config::TrainerLevel::TrainerLevelConfigDic.Find(User::Me->CurrentHonourLevel);
  const Config::Ptr<Config::TrainerLevel> level = found ? *found : nullptr;
  if (!level) return false;
  bool answered = false;
  const bool result = HonorTargetsAnswer(*level, answered);
  // Read only after the walk above, which sets isAllFinish as it passes the finished targets.
  return answered ? result : isAllFinish;
}

bool TaskManager::RepHonorRedPage(int32_t page) {
  // This range test lets ShowRightDelimitRed ask for page + 1 on the last page and get false.
  if (page < 0 || static_cast<size_t>(page) >= Config::TrainerLevel::TrainerLevelConfigDic.Count()) return false;
  if (!User::Me) return false;
  const auto& never = User::Me->NeverReceiveHonourIDList;
  if (std::find(never.begin(), never.end(), page) != never.end()) return true;
  auto level = Config::TrainerLevel::GetTrainerLevel(page);
  if (!level) return false;
  bool answered = false;
  const bool result = HonorTargetsAnswer(*level, answered);
  if (answered) return result;
  // Finished targets light only the page of the current rank. Another rank with all its targets
  // finished stays dark unless NeverReceiveHonourIDList names it, which was tested above.
  return isAllFinish && page == User::Me->CurrentHonourLevel;
}

bool TaskManager::ShowLeftDelimitRed(int32_t page) {
  // Page 3 asks pages 1 and 2, page 1 asks none; page 0 is left out.
  for (int32_t i = 1; i < page; ++i)
    if (RepHonorRedPage(i)) return true;
  return false;
}

// Looks one page ahead only, whereas the left side looks at all pages from 1 up to the one before.
bool TaskManager::ShowRightDelimitRed(int32_t page) { return RepHonorRedPage(page + 1); }

// --- Activity window ---

bool TaskManager::AnyRPZiyuanzhaohuiShow_Inner() const {
  for (const auto& [id, record] : AllTasksDataDic) {
    // The two overview look-ups walk the activity table, so they come last and run only for daily
    // tasks that are not finished.
    if (record->TaskType == Config::Task::日常 && record->TaskState != Task::任务已完成 &&
        GetTaskTypeInActOverview(id) == 3 && GetTaskLockStateInActOverview(id))
      return true;
  }
  return false;
}

bool TaskManager::AnyRPShow_Inner(int32_t type) const {
  // The number is compared with TaskType directly; any type but these four gives false, even with
  // a task ready to submit.
  if (type != 2 && type != 3 && type != 4 && type != 6) return false;
  for (const auto& [id, record] : AllTasksDataDic)
    if (record->TaskType == type && record->TaskState == Task::任务可提交) return true;
  return false;
}

bool TaskManager::TaskRPRichangShow_Inner(int32_t id) const {
  const Task* task = GetTask(id);
  // A task the player does not hold answers true as well, like one not yet ready.
  return !task || (task->TaskState != Task::任务可提交 && task->TaskState != Task::任务已完成);
}

namespace {
// A main type that is not a number reads as -1, like a missing row.
int32_t MainType(const std::string& text) {
  int32_t value = -1;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Both tests are needed: for 3a the parser reads 3 without an error and stops at the letter, and
  // the comparison with the end turns that into -1. Empty text fails by the error code.
  return ec == std::errc() && end == text.data() + text.size() ? value : -1;
}
}  // namespace

int32_t TaskManager::GetTaskTypeInActOverview(int32_t id) {
  // The first row naming the task decides; a task in no row gives -1, which matches none of the
  // main types compared in this class.
  for (const auto& [key, row] : Config::ActivityOverview::ActivityConfigDic)
    if (row->taskid == id) return MainType(row->main_type);
  return -1;
}

// True means unlocked: a row with limit 30 answers true from level 30 on. One such row is enough
// when several name the task, and without player information the answer is false.
bool TaskManager::GetTaskLockStateInActOverview(int32_t id) {
  const Config::PlayerInfo* me = Config::TableHooks::Me();
  if (!me) return false;
  for (const auto& [key, row] : Config::ActivityOverview::ActivityConfigDic)
    if (row->taskid == id && row->limit <= me->Lv()) return true;
  return false;
}

bool TaskManager::IsThistaskCanDo(int32_t id) {
  // Only a row of main type 2 can refuse the task, so one the overview does not list is allowed.
  for (const auto& [key, row] : Config::ActivityOverview::ActivityConfigDic)
    if (row->taskid == id && MainType(row->main_type) == 2 && !Config::ActivityOverview::IsCanDo(*row)) return false;
  return true;
}

}  // namespace Model
