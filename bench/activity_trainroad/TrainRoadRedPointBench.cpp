// The seven-day road's four red-point questions (a module's tasks, a day,
// a goal, the whole road) on a road of 7 days of 6 task modules with 20
// tasks each, every one asked after a task-state notice (240006) that
// changes one task, as the HUD and the window ask them after each notice.
// Goal: under 20 µs a question. Beside it, protobuf's own parse of the same
// notice; the counter "ratio" reports (notice applied + question) / parse.
#include <benchmark/benchmark.h>

#include <string>

#include "model/Task.h"
#include "model/TrainRoadActivity.h"
#include "protocol/activity/dynamic_activity.pb.h"
#include "protocol/activity/seven_day.pb.h"
#include "support/BenchProcess.h"

namespace {

constexpr int kDays = 7, kModules = 6, kTasks = 20;

// Day, module and task each get their own digits: day 6, module 5, task 19 gives 16519. The ids
// stay unique while there are at most 10 modules a day and 100 tasks a module.
int32_t BenchTaskId(int d, int m, int t) { return 10000 + d * 1000 + m * 100 + t; }

std::string BenchConfig() {
  std::string days = "[";
  std::string tasks = "[";
  for (int d = 0; d < kDays; ++d) {
    days += d ? ",{\"ModuleCfgs\":[" : "{\"ModuleCfgs\":[";
    for (int m = 0; m < kModules; ++m) {
      // ExtraData is a JSON document held in a string of the outer JSON, so its quotes have to
      // reach the outer text with a backslash in front. Without that the first inner quote would
      // end the string.
      std::string ids = "{\\\"Tasks\\\":[";
      for (int t = 0; t < kTasks; ++t) {
        ids += (t ? ",[" : "[") + std::to_string(BenchTaskId(d, m, t)) + ",0]";
        // The task list is one flat array across all days and modules, 840 entries in all, so t ==
        // 0 does not mark its first element. The length test does: only the opening bracket is
        // there before the first entry.
        tasks += (tasks.size() > 1 ? ",{\"id\":" : "{\"id\":") + std::to_string(BenchTaskId(d, m, t)) +
                 ",\"task_name\":\"t\",\"task_reward\":1}";
      }
      ids += "]}";
      days += (m ? "," : "") + std::string("{\"Id\":") + std::to_string(m + 1) +
              ",\"Name\":\"m\",\"Type\":1,\"ExtraData\":\"" + ids + "\"}";
    }
    days += "]}";
  }
  days += "]";
  tasks += "]";
  return "{\"DailyCons\":" + days + ",\"TaskCfg\":{\"TaskConfigs\":" + tasks +
         "},\"Achieves\":[{\"Score\":100,\"RewardId\":1},{\"Score\":300,\"RewardId\":2},{\"Score\":600,\"RewardId\":3}]}";
}

struct BenchRoad {
  BenchRoad() {
    Pb::DynamicActivity record;
    record.set_id(9);
    record.set_type(3);
    record.set_extradata(BenchConfig());
    road = std::make_unique<Model::TrainRoadActivity>(record);
    Pb::DynamicActivityGlobalState global;
    Pb::DynAct7DayGlobalStateExtraData day;
    // Equal to kDays - 1, the day index that the module and day questions ask about; it has to
    // follow kDays if the road's length changes.
    day.set_conindex(6);
    global.set_state(2);
    global.set_data(day.SerializeAsString());
    road->UpdateGlobalState(global);
    // Every task running, none ready: each question walks as far as it can.
    Pb::DynAct7DayUserStateExtraData user;
    for (int d = 0; d < kDays; ++d)
      for (int m = 0; m < kModules; ++m)
        for (int t = 0; t < kTasks; ++t) {
          auto* state = user.add_taskstates();
          state->set_taskid(BenchTaskId(d, m, t));
          state->set_state(3);
        }
    // Below the lowest goal in the config (100, 300 and 600), so the score reaches none of them.
    user.set_score(50);
    Pb::DynamicActivityUserState us;
    us.set_data(user.SerializeAsString());
    road->UpdateUserState(us);
    for (int i = 0; i < 2; ++i) {
      Pb::DynamicActivity_TaskStateChanged_Notify notice;
      notice.set_activityid(9);
      auto* state = notice.add_taskstates();
      // The last task of the last module on the last day, id 16519. It keeps state 3, so applying
      // the notice makes no task ready and the questions walk equally far in every iteration.
      state->set_taskid(BenchTaskId(kDays - 1, kModules - 1, kTasks - 1));
      state->set_state(3);
      notices[i] = notice.SerializeAsString();
    }
  }
  // Applies the next notice, as the controller does on 240006.
  void Notice() {
    Pb::DynamicActivity_TaskStateChanged_Notify notice;
    // Parsing is part of the measured work, into a fresh message each time, just as the parse
    // benchmark does it; the ratio compares like with like.
    notice.ParseFromString(notices[flip ^= 1]);
    road->UpdateActivityTaskState(notice);
  }
  std::unique_ptr<Model::TrainRoadActivity> road;
  std::string notices[2];
  int flip = 0;
};

BenchRoad& Road() {
  return bench::Shared<BenchRoad>();
}

// Stays zero until the parse benchmark has run. That one is registered first for this reason, and
// RunQuestion leaves the ratio out when a filter skips it.
double gParseNs = 0;

void BM_ProtobufNoticeParse(benchmark::State& state) {
  BenchRoad& road = Road();
  for (auto _ : state) {
    Pb::DynamicActivity_TaskStateChanged_Notify notice;
    benchmark::DoNotOptimize(notice.ParseFromString(road.notices[0]));
  }
  // Timed by hand over a fixed number of rounds, because the library's own measurement is not
  // available to the other benchmarks as a value. The timed loop above only feeds the library's
  // report.
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 20000; ++i) {
    Pb::DynamicActivity_TaskStateChanged_Notify notice;
    benchmark::DoNotOptimize(notice.ParseFromString(road.notices[0]));
  }
  gParseNs = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() / 20000;
}
BENCHMARK(BM_ProtobufNoticeParse);

template <class Ask>
void RunQuestion(benchmark::State& state, Ask ask) {
  // The road is fetched before the clock starts, which keeps the building and parsing of its
  // 840-task config out of the average.
  BenchRoad& road = Road();
  const auto start = std::chrono::steady_clock::now();
  int64_t n = 0;
  for (auto _ : state) {
    road.Notice();
    benchmark::DoNotOptimize(ask(*road.road));
    ++n;
  }
  // Total time over iterations, each being one notice and one question: 2000 iterations in 20 ms
  // give 10000 ns, reported as 10 µs. The fallback to 1 guards the division when no iteration ran.
  const double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() /
                    static_cast<double>(n ? n : 1);
  state.counters["us_per_question"] = ns / 1000;
  if (gParseNs > 0) state.counters["ratio"] = ns / gParseNs;
}

void BM_ModuleTaskRed(benchmark::State& state) {
  RunQuestion(state, [](const Model::TrainRoadActivity& road) {
    // The module is passed as a pointer into the road's own config, so it stays valid only while
    // those lists are not rebuilt. Day and module are counted from zero here, although the
    // config's module Ids start at 1.
    return road.GetTrainRoadActivityTaskOrRed(kDays - 1, &road.config.DailyCons[kDays - 1].ModuleCfgs[kModules - 1]);
  });
}
BENCHMARK(BM_ModuleTaskRed);

void BM_DayRed(benchmark::State& state) {
  // Asks about the same last day as the module question, but leaves the choice of modules to the
  // road, so the two timings show what the step from one module to a day costs.
  RunQuestion(state, [](const Model::TrainRoadActivity& road) { return road.GetTrainRoadActivityOrRed(kDays - 1); });
}
BENCHMARK(BM_DayRed);

void BM_GoalRed(benchmark::State& state) {
  RunQuestion(state, [](const Model::TrainRoadActivity& road) { return road.GetTrainRoadActivityRewardOrRed(2); });
}
BENCHMARK(BM_GoalRed);

void BM_WholeRoadRed(benchmark::State& state) {
  // Takes no day or goal, so its cost is the one to watch when kDays, kModules or kTasks grows.
  RunQuestion(state, [](const Model::TrainRoadActivity& road) { return road.CheckTrainRoadActivity(); });
}
BENCHMARK(BM_WholeRoadRed);

}  // namespace
