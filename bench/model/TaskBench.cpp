// The task model: a task-state notice for a three-step task whose second
// step is a parallel pair (decode, bind, walk, red points), goal under 20 us;
// the login list of 1,000 tasks into the manager, goal under 10 ms. Beside
// each, protobuf's own floor on the same bytes: decoding the record and every
// nested target record; the counters report the ratio to it.
#include <benchmark/benchmark.h>

#include <chrono>

#include "model/Pet.h"
#include "model/TaskManager.h"
#include "model/User.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "tables/TaskTables.h"

namespace {

// The payload goes into the node as serialized bytes, not as a submessage, so parsing a TaskState
// leaves `data` undecoded and a reader has to parse it again by itself.
Pb::TaskTargetState Leaf(int32_t type, int32_t state, int64_t num) {
  Pb::TaskTargetStateData_Simple data;
  data.set_num(num);
  Pb::TaskTargetState node;
  node.set_type(type);
  node.set_state(state);
  node.set_data(data.SerializeAsString());
  return node;
}

// Each child is copied in and the whole list is serialized into the node's `data`. A group inside
// a group is therefore bytes within bytes, and every level costs one more parse.
Pb::TaskTargetState Group(int32_t type, int32_t state, std::initializer_list<Pb::TaskTargetState> childs) {
  Pb::TaskTargetStateData_Complex data;
  for (const auto& child : childs) *data.add_childs() = child;
  Pb::TaskTargetState node;
  node.set_type(type);
  node.set_state(state);
  node.set_data(data.SerializeAsString());
  return node;
}

// Every id gets the same tree: a root of type 1000 over a leaf of type 5, a group of type 1001
// holding leaves of types 6 and 9, and a last leaf of type 5.
Pb::TaskState Notice(int32_t id) {
  Pb::TaskState state;
  state.set_taskid(id);
  state.set_state(4);
  *state.mutable_targetstate() =
      Group(1000, 2, {Leaf(5, 3, 1), Group(1001, 2, {Leaf(6, 3, 2), Leaf(9, 2, 1)}), Leaf(5, 1, 0)});
  return state;
}

// Tasks 1..1000 of three steps each, every fourth an achievement.
void Tables() {
  // The rows live in static tables that outlast a run, and both benchmarks come here through
  // Setup, possibly several times each, so only the first call fills them.
  static bool done = false;
  if (done) return;
  done = true;
  for (int32_t id = 11; id <= 13; ++id) {
    auto limit = std::make_shared<Config::TaskLimit>();
    // Row 12 becomes {{6, 1}, {9, 700, 3}}, rows 11 and 13 {{5, 1}, {9, 700, 3}}. The leading 5,
    // 6, 5 match the leaf types that Notice puts first in its three steps.
    limit->limit_id = id;
    limit->limit_condit = Config::Array<Config::Array<int32_t>>{Config::Array<int32_t>{id == 12 ? 6 : 5, 1},
                                                                 Config::Array<int32_t>{9, 700, 3}};
    Config::TaskLimit::TaskLimikConfigDic.Set(id, limit);
  }
  for (int32_t id = 1; id <= 1000; ++id) {
    auto row = std::make_shared<Config::Task>();
    row->id = id;
    row->type = id % 4 == 0 ? Config::Task::成就 : Config::Task::支线;
    row->completeValue = Config::Array<int32_t>{11, 12, 13};
    Config::Task::TaskConfigs.Set(id, row);
  }
}

void Setup() {
  GlobalEvent::InitEventStrings();
  Messenger::ResetForTesting();
  Tables();
}

// Decoding the record and each nested target record from bytes.
void DecodeFloor(const std::string& bytes) {
  Pb::TaskState state;
  state.ParseFromString(bytes);
  Pb::TaskTargetStateData_Complex root;
  root.ParseFromString(state.targetstate().data());
  for (const auto& child : root.childs()) {
    // The bytes don't say which message they hold, so the node's type decides. A tree from Notice
    // takes seven parses in all: the state, two groups and four leaves. A new group type in Notice
    // needs a branch here too.
    if (child.type() == 1001) {
      Pb::TaskTargetStateData_Complex group;
      group.ParseFromString(child.data());
      for (const auto& leaf : group.childs()) {
        Pb::TaskTargetStateData_Simple simple;
        simple.ParseFromString(leaf.data());
        benchmark::DoNotOptimize(simple);
      }
    } else {
      Pb::TaskTargetStateData_Simple simple;
      simple.ParseFromString(child.data());
      benchmark::DoNotOptimize(simple);
    }
  }
  benchmark::DoNotOptimize(state);
}

// The mean of `runs` runs, as the project's figure beside it is a mean (a
// best run against a mean would flatter the floor).
template <class F>
double MeanUs(F&& f, int runs) {
  double total = 0;
  for (int i = 0; i < runs; ++i) {
    const auto start = std::chrono::steady_clock::now();
    f();
    total += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
  }
  return total / runs;
}

void BM_TaskStateNotice(benchmark::State& state) {
  Setup();
  auto me = std::make_shared<Model::User>(7);
  Model::User::Me = me;
  // Task 8 is a multiple of four, so its row has the type 成就. Every pass hands these same bytes to
  // the same manager.
  const std::string bytes = Notice(8).SerializeAsString();
  double us = 0;
  for (auto _ : state) {
    // A clock of its own runs beside the benchmark's, because the ratio below needs the time as a
    // number. The decode is inside it, as it is in the floor.
    const auto start = std::chrono::steady_clock::now();
    Pb::TaskState notice;
    notice.ParseFromString(bytes);
    benchmark::DoNotOptimize(me->m_TaskManager->AddOrUpdateTask(notice, false));
    us += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
  }
  const double floor = MeanUs([&] { DecodeFloor(bytes); }, 200);
  state.counters["protobuf_decode_floor_us"] = floor;
  // The summed time becomes a mean first: 6000 us over 1000 passes is 6 us, and a floor of 2 us
  // then gives 3.
  state.counters["x_protobuf_decode_floor"] = us / static_cast<double>(state.iterations()) / floor;
  Model::User::Me.reset();
}
BENCHMARK(BM_TaskStateNotice)->Unit(benchmark::kMicrosecond);

void BM_InitTaskStates1000(benchmark::State& state) {
  Setup();
  Pb::User user;
  for (int32_t id = 1; id <= 1000; ++id) *user.add_taskstates() = Notice(id);
  const std::string bytes = user.SerializeAsString();
  double ms = 0;
  for (auto _ : state) {
    // A new user for each pass keeps the list a first fill. Making it and parsing the record stay
    // outside both clocks.
    state.PauseTiming();
    auto me = std::make_shared<Model::User>(7);
    Model::User::Me = me;
    Pb::User parsed;
    parsed.ParseFromString(bytes);
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    me->m_TaskManager->InitTaskStates(parsed.taskstates());
    ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    state.PauseTiming();
    // Both references must go while timing is paused. If `me` were left to the end of the loop
    // body, the user would be destroyed after timing resumes and count towards the pass.
    Model::User::Me.reset();
    me.reset();
    state.ResumeTiming();
  }
  // MeanUs answers in microseconds, and the division by 1000 brings the floor to the milliseconds
  // of `ms`: 2500 us becomes 2.5.
  const double floor = MeanUs(
                           [&] {
                             Pb::User parsed;
                             parsed.ParseFromString(bytes);
                             for (const auto& task : parsed.taskstates()) {
                               Pb::TaskTargetStateData_Complex root;
                               root.ParseFromString(task.targetstate().data());
                               benchmark::DoNotOptimize(root);
                             }
                           },
                           20) /
                       1000.0;
  state.counters["tasks"] = 1000;
  state.counters["protobuf_decode_floor_ms"] = floor;
  state.counters["x_protobuf_decode_floor"] = ms / static_cast<double>(state.iterations()) / floor;
}
BENCHMARK(BM_InitTaskStates1000)->Unit(benchmark::kMillisecond);

}  // namespace
