// The task progress states and Model::Task: the target tree decoded from
// real encoded records, the binding and process walks over a small task
// table, the display weight, the gathering count and the tracking flags.
#include <gmock/gmock.h>

#include "engine/platform/PlayerPrefs.h"
#include "model/Pet.h"
#include "model/Task.h"
#include "model/TaskStates.h"
#include "model/TaskTestSupport.h"
#include "net/GlobalEvent.h"
#include "protocol/common/user.pb.h"

namespace {

using Model::Task;
using Model::TaskTargetState;
using tasktest::Leaf;
using tasktest::Parallel;
using tasktest::Serial;
using tasktest::State;
using modeltest::Wire;

class TaskStatesTest : public modeltest::ModelTest {};

TEST_F(TaskStatesTest, TargetTreesDecodeFromTheirEncodedData) {
  // A parallel group of two counted targets: the counts live on the children.
  TaskTargetState parallel(Wire(Parallel(2, {Leaf(6, 2, 4), Leaf(9, 3, 7)})));
  EXPECT_EQ(parallel.type, TaskTargetState::并行);
  EXPECT_EQ(parallel.state, TaskTargetState::进行中);
  EXPECT_EQ(parallel.Num, 0);
  ASSERT_EQ(parallel.ChildTaskTargetList.size(), 2u);
  EXPECT_EQ(parallel.ChildTaskTargetList[0]->type, TaskTargetState::指定杀怪数);
  EXPECT_EQ(parallel.ChildTaskTargetList[0]->Num, 4);
  EXPECT_EQ(parallel.ChildTaskTargetList[1]->Num, 7);
  EXPECT_EQ(parallel.ChildTaskTargetList[1]->state, TaskTargetState::已完成);

  // Nested groups, in record order.
  TaskTargetState serial(Wire(Serial(2, {Leaf(5, 3, 1), Parallel(2, {Leaf(6, 2, 2)}), Leaf(5, 1)})));
  ASSERT_EQ(serial.ChildTaskTargetList.size(), 3u);
  ASSERT_EQ(serial.ChildTaskTargetList[1]->ChildTaskTargetList.size(), 1u);
  EXPECT_EQ(serial.ChildTaskTargetList[1]->ChildTaskTargetList[0]->Num, 2);

  // Empty data: a leaf counts 0, a group has no children. A count above
  // 32 bits keeps its low 32 bits.
  Pb::TaskTargetState bare;
  bare.set_type(1000);
  EXPECT_TRUE(TaskTargetState(Wire(bare)).ChildTaskTargetList.empty());
  bare.set_type(5);
  EXPECT_EQ(TaskTargetState(Wire(bare)).Num, 0);
  EXPECT_EQ(TaskTargetState(Wire(Leaf(5, 2, 2147483648LL))).Num, INT32_MIN);
  EXPECT_EQ(TaskTargetState(Wire(Leaf(5, 2, 0x100000005LL))).Num, 5);

  // Data that does not parse reads as an empty record and is logged.
  Pb::TaskTargetState broken;
  broken.set_type(1001);
  broken.set_data(std::string("\x12\x05\x08", 3));
  EXPECT_TRUE(TaskTargetState(Wire(broken)).ChildTaskTargetList.empty());
  EXPECT_TRUE(log_->Contains("任务目标数据无法解析type:1001"));
}

TEST_F(TaskStatesTest, RecordsKeepTheirWireForm) {
  // Children go under field 2; a field-1 entry is kept unknown, not read as a child.
  Pb::TaskTargetStateData_Complex complex;
  *complex.add_childs() = Leaf(5, 2);
  EXPECT_EQ(static_cast<uint8_t>(complex.SerializeAsString()[0]), 0x12);
  const std::string fieldOne("\x0a\x02\x08\x05", 4);
  Pb::TaskTargetStateData_Complex read;
  ASSERT_TRUE(read.ParseFromString(fieldOne));
  EXPECT_EQ(read.childs_size(), 0);
  EXPECT_EQ(read.SerializeAsString(), fieldOne);
  // Defaults write nothing.
  EXPECT_TRUE(Pb::TaskState().SerializeAsString().empty());
  EXPECT_TRUE(Pb::TaskTargetState().SerializeAsString().empty());
  // A bronze medal count of 2 in the security record.
  Pb::TaskSecurityState security;
  (*security.mutable_medalcount())[1] = 2;
  EXPECT_EQ(security.SerializeAsString(), std::string("\x2a\x04\x08\x01\x10\x02", 6));
  // The player record carries the task records under their field numbers.
  Pb::User user;
  user.add_taskstates()->set_taskid(3);
  user.mutable_taskfamilystate()->set_round(1);
  EXPECT_EQ(user.SerializeAsString(), std::string("\xc2\x01\x02\x08\x03\xaa\x04\x02\x08\x01", 10));
}

TEST_F(TaskStatesTest, RingAndSecurityStatesMergeInPlace) {
  Pb::TaskRingState ring;
  auto* base = ring.mutable_basestate();
  base->set_state(1);
  base->set_ringtype(3);
  base->set_step(12);
  base->set_star(4);
  base->set_totalstep(100);
  base->set_taskid(600001);
  base->set_updatetime(99);
  auto& goal1 = (*ring.mutable_goalstate())[1];
  goal1.set_id(1);
  goal1.set_count(2);
  goal1.add_awardindexes(4);
  goal1.add_awardindexes(5);
  goal1.add_takenindexes(0);
  (*ring.mutable_goalstate())[2].set_id(2);
  Model::TaskRingState model(Wire(ring));
  const auto* heldBase = model.baseState.get();
  const auto* heldGoal = model.GoalStateDic.at(1).get();
  EXPECT_EQ(model.baseState->RunTaskState, Model::TaskRingBaseState::领取);
  EXPECT_EQ(model.baseState->m_RingType, Model::TaskRingBaseState::困难);
  EXPECT_EQ(model.baseState->CurrentStep, 12);
  EXPECT_EQ(model.baseState->TaskID, 600001);
  EXPECT_EQ(heldGoal->AwardIndexeList, (std::vector<int32_t>{4, 5}));

  // A later record without goal 2 and with goal 1's lists empty.
  Pb::TaskRingState later;
  later.mutable_basestate()->set_state(2);
  (*later.mutable_goalstate())[1].set_id(1);
  model.FormPB(Wire(later));
  EXPECT_EQ(model.baseState.get(), heldBase);
  EXPECT_EQ(model.baseState->RunTaskState, Model::TaskRingBaseState::未领取);
  EXPECT_EQ(model.GoalStateDic.at(1).get(), heldGoal);
  EXPECT_TRUE(heldGoal->AwardIndexeList.empty());
  EXPECT_TRUE(heldGoal->takenIndexes.empty());
  EXPECT_EQ(heldGoal->ResidualCount, 0);
  EXPECT_EQ(model.GoalStateDic.count(2), 1u);

  Pb::TaskSecurityState security;
  security.set_round(2);
  security.set_difficult(2);
  (*security.mutable_medalcount())[1] = 2;
  (*security.mutable_medalcount())[3] = 1;
  (*security.mutable_pooldata())[1] = 40;
  Model::TaskSecurityState sec(Wire(security));
  EXPECT_EQ(sec.Difficult, Model::TaskSecurityState::SecurityDifficult_Hard);
  Pb::TaskSecurityState next;
  next.set_round(3);
  (*next.mutable_medalcount())[1] = 5;
  sec.FormPB(Wire(next));
  EXPECT_EQ(sec.Round, 3);
  EXPECT_EQ(sec.MedalCountDic, (std::map<int32_t, int32_t>{{1, 5}, {3, 1}}));
  EXPECT_EQ(sec.PoolDataDic, (std::map<int32_t, int32_t>{{1, 40}}));
}

TEST_F(TaskStatesTest, DailyChestsAndTheFamilyState) {
  int& chests = Count(GlobalEvent_Type::活动_宝箱_可领取);
  Pb::TaskDailyState daily;
  daily.add_tasks(7);
  daily.set_vitality(60);
  (*daily.mutable_daygoalstate())[1] = 2;
  (*daily.mutable_daygoalstate())[2] = 1;
  Model::TaskDailyState model(Wire(daily));
  EXPECT_EQ(chests, 1);
  EXPECT_TRUE(model.RPDailyBaoxiangCanGet(2));
  EXPECT_FALSE(model.RPDailyBaoxiangCanGet(1));
  EXPECT_FALSE(model.RPDailyBaoxiangCanGet(3));
  EXPECT_TRUE(model.AnyBaoxiangCanGet());
  EXPECT_TRUE(model.AnyActivityRP());

  // A later record: the task list is replaced, goals it lacks keep theirs.
  Pb::TaskDailyState later;
  later.add_tasks(8);
  (*later.mutable_daygoalstate())[2] = 2;
  (*later.mutable_weekgoalstate())[1] = 1;
  model.FormPB(Wire(later));
  EXPECT_EQ(chests, 2);
  EXPECT_EQ(model.TaskList, (std::vector<int32_t>{8}));
  EXPECT_EQ(model.DayGoalStateDic, (std::map<int32_t, int32_t>{{1, 2}, {2, 2}}));
  EXPECT_EQ(model.Vitality, 0);
  EXPECT_TRUE(model.RPWeekBaoxiangCanGet(1));
  EXPECT_TRUE(model.AnyBaoxiangCanGet());

  Pb::TaskFamilyState family;
  family.set_round(3);
  family.set_taskid(130001);
  family.set_updatetime(77);
  Model::TaskFamilyState fam(Wire(family));
  EXPECT_EQ(fam.Round, 3);
  EXPECT_EQ(fam.TaskID, 130001);
  EXPECT_EQ(fam.UpdateTime, 77);
}

class TaskRecordTest : public tasktest::TaskTest {
 protected:
  void SetUp() override {
    TaskTest::SetUp();
    LoadTaskTables();
  }
};

// A tree nested deeper than any task needs is read down to the depth
// bound: the group there reads as an empty one, with a log line, and
// nothing recurses further (a body of 40,000 levels would otherwise
// overflow the stack, and each level parse a copy of all below it).
TEST_F(TaskRecordTest, ATreeDeeperThanTheBoundStopsThereWithALogLine) {
  const Pb::TaskTargetState leaf = Leaf(5, 2, 3);
  // Deep as the bound allows: the leaf is kept.
  Pb::TaskTargetState exact;
  ASSERT_TRUE(exact.ParseFromString(tasktest::DeepSerialBytes(TaskTargetState::kMaxDepth, leaf)));
  const TaskTargetState whole(exact);
  const TaskTargetState* node = &whole;
  for (int level = 0; level < TaskTargetState::kMaxDepth; ++level) {
    ASSERT_EQ(node->ChildTaskTargetList.size(), 1u) << level;
    node = node->ChildTaskTargetList[0].get();
  }
  EXPECT_EQ(node->type, TaskTargetState::NPC对话);
  EXPECT_EQ(node->Num, 3);
  EXPECT_FALSE(log_->Contains("任务目标层级过深"));

  for (const int depth : {TaskTargetState::kMaxDepth + 1, 40000}) {
    SCOPED_TRACE(depth);
    Pb::TaskState record;
    record.set_taskid(1);
    record.set_state(2);
    ASSERT_TRUE(record.mutable_targetstate()->ParseFromString(tasktest::DeepSerialBytes(depth, leaf)));
    const size_t logged = log_->Count("任务目标层级过深type:1000");
    Task task(tasktest::State(1, 2, record.targetstate()));
    EXPECT_EQ(log_->Count("任务目标层级过深type:1000"), logged + 1);
    node = task.m_TaskTargetState.get();
    ASSERT_TRUE(node);
    for (int level = 0; level < TaskTargetState::kMaxDepth; ++level) {
      ASSERT_EQ(node->ChildTaskTargetList.size(), 1u) << level;
      node = node->ChildTaskTargetList[0].get();
    }
    EXPECT_EQ(node->type, TaskTargetState::线行);
    EXPECT_TRUE(node->ChildTaskTargetList.empty());
    task.UpdateTask(tasktest::State(1, 2, record.targetstate()));
    EXPECT_EQ(log_->Count("任务目标层级过深type:1000"), logged + 2);
  }
}

// (limit id or 0 for unbound, condition index) of each simple target.
using Binding = std::vector<std::pair<int32_t, int32_t>>;
Binding Bindings(const Task& task) {
  Binding out;
  for (const auto& target : task.AllSimpleTargetList)
    out.emplace_back(target->taskLimit ? target->taskLimit->limit_id : 0, target->ConditIndex);
  return out;
}

TEST_F(TaskRecordTest, TheBindingWalkFollowsStepsAndBranches) {
  struct Case {
    const char* name;
    Pb::TaskTargetState root;
    Binding expected;
  };
  const Case cases[] = {
      {"three serial steps", Serial(2, {Leaf(5, 3), Leaf(6, 2), Leaf(5, 1)}), {{11, 0}, {12, 0}, {13, 0}}},
      {"parallel root", Parallel(2, {Leaf(5, 2), Leaf(9, 2)}), {{11, 0}, {11, 1}}},
      {"simple root", Leaf(5, 2), {{11, 0}}},
      {"serial root, parallel second step",
       Serial(2, {Leaf(5, 3), Parallel(2, {Leaf(6, 2), Leaf(9, 2)}), Leaf(5, 1)}),
       {{11, 0}, {12, 0}, {12, 1}, {13, 0}}},
      // Kinds above the simple range that are no group are passed over.
      {"unknown kind", Serial(2, {Leaf(5, 3), Leaf(206, 2), Leaf(6, 1)}), {{11, 0}, {13, 0}}},
  };
  for (const auto& c : cases) {
    log_->Clear();
    Task task(State(1, 3, c.root));
    EXPECT_EQ(Bindings(task), c.expected) << c.name;
    EXPECT_EQ(task._parallelTaskIndex, 0) << c.name;
    if (std::string(c.name) != "unknown kind") {
      EXPECT_TRUE(log_->Lines().empty()) << c.name;
    }
  }
  // The row's fields are copied.
  Task task(State(1, 3, Leaf(5, 2)));
  EXPECT_EQ(task.TaskType, Config::Task::支线);
  EXPECT_EQ(task.TaskClass, 4);
  EXPECT_EQ(task.AchieveGroup, 6);
  EXPECT_EQ(task.AcceptNpcId, 21);
  EXPECT_EQ(task.SubmitNpcId, 22);
  EXPECT_EQ(task.AcceptTalkid, 31);
  EXPECT_EQ(task.ComplateTalkid, 32);
  EXPECT_EQ(task.Reward, 77);
  EXPECT_EQ(task.TaskState, Task::任务进行中);
}

TEST_F(TaskRecordTest, EachBindingFailureLogsItsText) {
  struct Case {
    int32_t taskId;
    Pb::TaskTargetState root;
    const char* text;
    Binding expected;
  };
  const Case cases[] = {
      {3, Leaf(5, 2), "任务3的完成条件为空", {{0, 0}}},
      {1, Serial(2, {Leaf(5, 3), Leaf(6, 3), Leaf(5, 3), Leaf(5, 2)}), "任务1的完成条件越界3/3",
       {{11, 0}, {12, 0}, {13, 0}, {0, 0}}},
      {4, Leaf(5, 2), "任务4的完成条件99没有配置", {{0, 0}}},
      // Bound, though the row has no such condition or another kind.
      {5, Parallel(2, {Leaf(5, 2), Leaf(5, 2)}), "任务5的完成条件13没有配置condit越界1", {{13, 0}, {13, 1}}},
      {5, Leaf(6, 2), "任务5的完成条件13的0的type5与服务器type6不一致", {{13, 0}}},
  };
  for (const auto& c : cases) {
    log_->Clear();
    Task task(State(c.taskId, 3, c.root));
    EXPECT_EQ(log_->Count(c.text), 1u) << c.text;
    EXPECT_EQ(log_->Lines().size(), 1u) << c.text;
    EXPECT_EQ(Bindings(task), c.expected) << c.text;
  }
}

TEST_F(TaskRecordTest, TheProcessWalkGivesTheCurrentStep) {
  // Step 1 finished, step 2 (two branches) in progress with one branch done,
  // step 3 not begun.
  Task task(State(1, 3, Serial(2, {Leaf(5, 3, 1), Parallel(2, {Leaf(6, 3, 2), Leaf(9, 2, 1)}), Leaf(5, 1)})));
  const auto& tree = task.m_TaskTargetState->ChildTaskTargetList;
  const auto& branch = tree[1]->ChildTaskTargetList;
  EXPECT_THAT(task.TaskProcessTargetList, testing::ElementsAre(branch[1]));
  EXPECT_THAT(task.CurrTaskParallelTargetList, testing::ElementsAre(branch[0], branch[1]));
  ASSERT_TRUE(task.LastDoneTaskLimit);
  EXPECT_EQ(task.LastDoneTaskLimit->limit_id, 11);
  // The gathering branch [9, 701, 3] has 1 of 3.
  EXPECT_EQ(task.GetCollectionLeftCount(701), 2);
  EXPECT_EQ(task.GetCollectionLeftCount(700), 0);

  // A finished parallel step gives the condition of its first branch; the
  // later finished step wins.
  task.UpdateTask(State(1, 3, Serial(2, {Leaf(5, 3), Parallel(3, {Leaf(6, 3), Leaf(9, 3)}), Leaf(5, 2, 1)})));
  ASSERT_TRUE(task.LastDoneTaskLimit);
  EXPECT_EQ(task.LastDoneTaskLimit->limit_id, 12);
  EXPECT_EQ(task.TaskProcessTargetList.size(), 1u);
  EXPECT_EQ(task.TaskProcessTargetList[0]->taskLimit->limit_id, 13);

  // A single finished target: nothing in progress, one current target.
  Task single(State(1, 4, Leaf(5, 3)));
  EXPECT_TRUE(single.TaskProcessTargetList.empty());
  EXPECT_EQ(single.CurrTaskParallelTargetList.size(), 1u);
  EXPECT_FALSE(single.LastDoneTaskLimit);

  // A gathering target already at its count reads 0 or less.
  Task gathered(State(1, 3, Parallel(2, {Leaf(5, 2), Leaf(9, 2, 6)})));
  EXPECT_EQ(gathered.GetCollectionLeftCount(700), -1);
}

TEST_F(TaskRecordTest, AnUpdateWithoutATreeKeepsTheLastLists) {
  Task task(State(1, 3, Serial(2, {Leaf(5, 3), Parallel(2, {Leaf(6, 2, 1), Leaf(9, 2, 2)})})));
  ASSERT_EQ(task.TaskProcessTargetList.size(), 2u);
  task.UpdateTask(State(1, 4));
  EXPECT_EQ(task.TaskState, Task::任务可提交);
  EXPECT_FALSE(task.m_TaskTargetState);
  EXPECT_TRUE(task.AllSimpleTargetList.empty());
  // The kept targets stay readable though the tree is gone.
  ASSERT_EQ(task.TaskProcessTargetList.size(), 2u);
  EXPECT_EQ(task.TaskProcessTargetList[1]->Num, 2);
  EXPECT_EQ(task.GetCollectionLeftCount(701), 1);
  EXPECT_EQ(task.LastDoneTaskLimit->limit_id, 11);
}

TEST_F(TaskRecordTest, ARecordWithoutItsRowBindsNothing) {
  Task task(State(555, 3, Serial(2, {Leaf(5, 2)})));
  EXPECT_EQ(log_->Count("任务配置不存在taskid:555"), 1u);
  EXPECT_EQ(task.TaskType, Config::Task::未知);
  EXPECT_FALSE(task.TaskConfig);
  EXPECT_TRUE(task.AllSimpleTargetList.empty());
  EXPECT_TRUE(task.TaskProcessTargetList.empty());
  EXPECT_FALSE(task.LastDoneTaskLimit);
  task.UpdateTask(State(555, 4, Serial(2, {Leaf(5, 2)})));
  EXPECT_EQ(task.TaskState, Task::任务可提交);
  ASSERT_TRUE(task.m_TaskTargetState);
  EXPECT_TRUE(task.AllSimpleTargetList.empty());
  EXPECT_EQ(log_->Count("任务配置不存在taskid:555"), 1u);
}

TEST_F(TaskRecordTest, ActivityTasksReadTheirDefinitionsFromTheActivity) {
  struct FakeActivity : Model::DynamicActivity {
    Config::Ptr<Config::Task> GetTaskById(int32_t id) const override {
      if (id != 9001) return nullptr;
      auto row = std::make_shared<Config::Task>();
      row->id = 9001;
      row->type = Config::Task::活动;
      row->completeValue = Config::Array<int32_t>{501};
      return row;
    }
    Config::Ptr<Config::TaskLimit> GetTaskLimitById(int32_t id) const override {
      auto limit = std::make_shared<Config::TaskLimit>();
      limit->limit_id = id;
      limit->limit_condit = Config::Array<Config::Array<int32_t>>{Config::Array<int32_t>{6, 1}};
      return limit;
    }
  };
  log_->Clear();
  Task task(State(9001, 3, Leaf(6, 2)), std::make_shared<FakeActivity>());
  EXPECT_EQ(task.TaskType, Config::Task::活动);
  EXPECT_EQ(Bindings(task), (Binding{{501, 0}}));
  for (const auto& line : log_->Lines()) ADD_FAILURE() << line.text;
  // The table's own task 1 is unknown to the activity.
  Task other(State(1, 3, Leaf(5, 2)), std::make_shared<FakeActivity>());
  EXPECT_FALSE(other.TaskConfig);
}

TEST_F(TaskRecordTest, TheWeightMemorisesItsParts) {
  struct Case {
    Config::Task::TaskType type;
    Task::TaskStateType state;
    int32_t weight;
  };
  const Case fresh[] = {
      {Config::Task::成就, Task::任务可提交, 30}, {Config::Task::主线, Task::任务进行中, 901},
      {Config::Task::新手, Task::任务激活, 1010}, {Config::Task::家族战, Task::任务已完成, 1100},
      {Config::Task::阵营, Task::任务可接受, 870}, {Config::Task::家族, Task::任务可提交, 840},
  };
  for (const auto& c : fresh) {
    Task task(State(1, 3));
    EXPECT_EQ(task.GetWeight(c.type, c.state), c.weight) << c.type << "/" << c.state;
  }
  // Parts outside the tables keep what the record memorised.
  Task task(State(1, 3));
  EXPECT_EQ(task.GetWeight(Config::Task::日常, Task::任务可接受), 620);
  EXPECT_EQ(task.GetWeight(Config::Task::头衔, Task::无任务), 620);
  EXPECT_EQ(task.GetWeight(Config::Task::跑环, Task::任务已完成), 400);
}

TEST_F(TaskRecordTest, TrackingFlagsAndStateIds) {
  EXPECT_EQ(Task::GetTaskTrack(42, 1), 0.0f);
  Task::SetTaskTrack(42, 1, 1.0f);
  Task::SetTaskTrack(42, 1, 0.5f);
  EXPECT_EQ(Task::GetTaskTrack(42, 1), 0.5f);
  EXPECT_EQ(Task::GetTaskTrack(43, 1), 0.0f);
  // Plot flags share the key space.
  EXPECT_EQ(Config::Task::GetTaskClassTrack(42, 1), 0.5f);
  EXPECT_TRUE(engine::PlayerPrefs::HasKey("42,1"));

  for (int32_t id : {1, 2, 3, 4, 5}) EXPECT_EQ(Task::GetTask_StateByID(id), id);
  for (int32_t id : {0, 6, -1}) EXPECT_EQ(Task::GetTask_StateByID(id), Task::无任务);
}

}  // namespace
