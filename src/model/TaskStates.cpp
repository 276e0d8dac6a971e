/*
 * Copies protocol records into the ring, security and daily models and decodes target trees. Each
 * FormPB serves both the first build, through the constructor, and later updates. Plain fields and
 * lists are overwritten, while map entries are written id by id, so an update can add or change an
 * entry but not remove one. Target nodes are instead decoded once, recursively, in their
 * constructor.
 */
#include "model/TaskStates.h"

#include "model/TaskManager.h"
#include "model/User.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "qz/Logger.h"

namespace Model {

void TaskRingBaseState::FormPB(const Pb::TaskRingBaseState& record) {
  RunTaskState = static_cast<RunState>(record.state());
  m_RingType = static_cast<RunType>(record.ringtype());
  UpdateTime = record.updatetime();
  CurrentStep = record.step();
  CurrentStar = record.star();
  TotalStep = record.totalstep();
  TaskID = record.taskid();
}

void TaskRingGoalState::FormPB(const Pb::TaskRingGoalState& record) {
  // assign replaces the whole list, so an empty list in the record clears the held one.
  AwardIndexeList.assign(record.awardindexes().begin(), record.awardindexes().end());
  takenIndexes.assign(record.takenindexes().begin(), record.takenindexes().end());
  ID = record.id();
  ResidualCount = record.count();
  BuyFlopCount = record.buyflopcount();
}

void TaskRingState::FormPB(const Pb::TaskRingState& record) {
  // Refilling the held object keeps pointers to it valid and lets them see the new values.
  if (baseState)
    baseState->FormPB(record.basestate());
  else
    baseState = std::make_shared<TaskRingBaseState>(record.basestate());
  for (const auto& [id, goal] : record.goalstate()) {
    // For an unknown id, operator[] inserts a null pointer, which the else branch fills at once.
    auto& held = GoalStateDic[id];
    if (held)
      held->FormPB(goal);
    else
      held = std::make_shared<TaskRingGoalState>(goal);
  }
}

void TaskSecurityState::FormPB(const Pb::TaskSecurityState& record) {
  Round = record.round();
  TaskID = record.taskid();
  Difficult = static_cast<TaskDiffType>(record.difficult());
  UpdateTime = record.updatetime();
  // Counts are absolute: 3 followed by a record with 5 gives 5, not 8.
  for (const auto& [kind, count] : record.medalcount()) MedalCountDic[kind] = count;
  for (const auto& [entry, value] : record.pooldata()) PoolDataDic[entry] = value;
}

void TaskDailyState::FormPB(const Pb::TaskDailyState& record) {
  TaskList.assign(record.tasks().begin(), record.tasks().end());
  UpdateTime = record.updatetime();
  Vitality = record.vitality();
  for (const auto& [id, state] : record.daygoalstate()) DayGoalStateDic[id] = state;
  WeekVitality = record.weekvitality();
  for (const auto& [id, state] : record.weekgoalstate()) WeekGoalStateDic[id] = state;
  // Comes last so that a listener querying the chests during the broadcast finds both goal maps
  // updated.
  UpdateRedPointData();
}

void TaskDailyState::UpdateRedPointData() { Messenger::Broadcast(GlobalEvent_Type::活动_宝箱_可领取); }

namespace {
// State 1 marks a chest that can be taken; an unknown id answers false, and find avoids inserting
// it.
bool HoldsOne(const std::map<int32_t, int32_t>& goals, int32_t id) {
  auto it = goals.find(id);
  return it != goals.end() && it->second == 1;
}
bool AnyOne(const std::map<int32_t, int32_t>& goals) {
  for (const auto& [id, state] : goals)
    if (state == 1) return true;
  return false;
}
}  // namespace

bool TaskDailyState::RPDailyBaoxiangCanGet(int32_t id) const { return HoldsOne(DayGoalStateDic, id); }
bool TaskDailyState::RPWeekBaoxiangCanGet(int32_t id) const { return HoldsOne(WeekGoalStateDic, id); }
bool TaskDailyState::AnyBaoxiangCanGet() const { return AnyOne(DayGoalStateDic) || AnyOne(WeekGoalStateDic); }

bool TaskDailyState::AnyActivityRP() const {
  if (AnyBaoxiangCanGet()) return true;
  // Without a current player or task manager the answer is false.
  const auto& me = User::Me;
  return me && me->m_TaskManager && me->m_TaskManager->AnyRPZiyuanzhaohuiShow_Inner();
}

// Type and state are set before the payload is decoded, so a node that fails below still carries
// both.
TaskTargetState::TaskTargetState(const Pb::TaskTargetState& record, int depth)
    : type(static_cast<TaskTargetType>(record.type())), state(static_cast<TaskTargetStateType>(record.state())) {
  if (IsGroup(record.type())) {
    // The root has depth 0, so a group at depth 31 still decodes its children; a simple target at
    // 32 is read normally.
    if (depth >= kMaxDepth) {
      Qz::Logger::LogErrorFormat("任务目标层级过深type:{0}", record.type());
      return;
    }
    Pb::TaskTargetStateData_Complex data;
    if (!data.ParseFromString(record.data())) {
      Qz::Logger::LogErrorFormat("任务目标数据无法解析type:{0}", record.type());
      return;
    }
    ChildTaskTargetList.reserve(static_cast<size_t>(data.childs_size()));
    for (const auto& child : data.childs())
      ChildTaskTargetList.push_back(std::make_shared<TaskTargetState>(child, depth + 1));
  } else {
    Pb::TaskTargetStateData_Simple data;
    if (!data.ParseFromString(record.data())) {
      Qz::Logger::LogErrorFormat("任务目标数据无法解析type:{0}", record.type());
      return;
    }
    // Keeps the low 32 bits without clamping: 4294967301 is stored as 5.
    Num = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(data.num())));
  }
}

}  // namespace Model
