// The red-point questions of the recharge kinds as the HUD asks them after
// each notice: an accumulated recharge of 30 tasks asked after a user state
// (240004) and after a task-state notice (240006) that changes its last
// task, and a continuous recharge of two tiers asked for both tiers and
// both fifth-day gifts. Goal: under 10 µs a question. Beside it, protobuf's
// own parse of the same notices; the counter "ratio" reports (notice
// applied + question) / parse.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "activity/recharge/RechargeActivities.h"
#include "protocol/activity/NDCActivity.h"
#include "protocol/activity/dynamic_activity.pb.h"
#include "support/BenchProcess.h"

namespace {

constexpr int kTasks = 30;

// Task ids run from 100 to 129, rewards from 900 to 929, and the names end in 60, 120 and so on up
// to 1800. The user state and the notices in Bench derive their ids from 100 + t as well, so a new
// numbering has to be carried through all of them.
std::string AccumulatedConfig() {
  std::string tasks;
  for (int t = 0; t < kTasks; ++t)
    tasks += (t ? "," : "") + std::string("{\"id\":") + std::to_string(100 + t) + ",\"name\":\"累计充值" +
             std::to_string((t + 1) * 60) + "\",\"task_reward\":" + std::to_string(900 + t) + "}";
  return "{\"TaskCfg\":{\"TaskConfigs\":[" + tasks + "]}}";
}

// The tier ids 100001 and 100002 appear again in the controller's user-info dictionary and in
// AskContinuous, as numbers and as strings; the three places have to agree.
const char* kContinuous = R"({"AwardInfos":{"100001":{"RechargeId":100001,"Achieves":[[1,1],[2,2],[3,3],[4,4],[5,5]]},
  "100002":{"RechargeId":100002,"Achieves":[[1,1],[2,2],[3,3],[4,4],[5,5]]}}})";

struct Bench {
  Bench() {
    RechargeActivities::Register();
    Pb::DynamicActivity accumulated;
    accumulated.set_id(1);
    accumulated.set_type(6);
    accumulated.set_extradata(AccumulatedConfig());
    Pb::DynamicActivity continuous;
    continuous.set_id(2);
    continuous.set_type(8);
    continuous.set_extradata(kContinuous);
    controller.dynamicActivities = {NDCActivity::MakeActivity(accumulated), NDCActivity::MakeActivity(continuous)};
    // A borrowed pointer: the controller's list owns the record and has to keep it while the
    // benchmarks run. Index 0 is the accumulated recharge because it is listed first, and the cast
    // counts on type 6 being built as a RechargeActivity.
    record = dynamic_cast<RechargeActivity*>(controller.dynamicActivities[0].get());
    // Every task running but the last, which flips between running and done:
    // each question walks all tasks.
    Pb::DynActRechargeUserState user;
    for (int t = 0; t < kTasks; ++t) {
      auto* state = user.add_taskstates();
      state->set_taskid(100 + t);
      state->set_state(t + 1 == kTasks ? 5 : 3);
    }
    Pb::DynamicActivityUserState us;
    us.set_activityid(1);
    us.set_type(6);
    // The task states travel as serialized bytes inside the outer message. Parsing userState in
    // UserNotice therefore leaves them packed, and UpdateUserState receives them in that form.
    us.set_data(user.SerializeAsString());
    userState = us.SerializeAsString();
    record->UpdateUserState(us);
    // notices[0] carries state 3 and notices[1] state 5. Both values encode to the same number of
    // bytes, so the parse time of one notice stands for the other.
    for (int i = 0; i < 2; ++i) {
      Pb::DynamicActivity_TaskStateChanged_Notify notice;
      notice.set_activityid(1);
      auto* state = notice.add_taskstates();
      state->set_taskid(100 + kTasks - 1);
      state->set_state(i ? 5 : 3);
      notices[i] = notice.SerializeAsString();
    }
    NDCActivity::TotalRechargeUserInfo tier;
    tier.day = 5;
    tier.isTakeAward = {{1, true}, {2, true}, {3, true}, {4, true}, {5, true}};
    controller.TotalRechargeUserInfo_Dic = {{100001, tier}, {100002, tier}};
  }
  void TaskNotice() {
    Pb::DynamicActivity_TaskStateChanged_Notify notice;
    // flip is toggled before it indexes, so the first call applies notices[1], whose state 5 the
    // constructor has already set, and the second applies notices[0] with state 3. After that,
    // consecutive calls change the last task each time.
    notice.ParseFromString(notices[flip ^= 1]);
    record->UpdateActivityTaskState(notice);
  }
  void UserNotice() {
    Pb::DynamicActivityUserState us;
    us.ParseFromString(userState);
    record->UpdateUserState(us);
  }
  NDCActivity controller;
  RechargeActivity* record = nullptr;
  std::string userState;
  std::string notices[2];
  int flip = 0;
};

Bench& Get() {
  return bench::Shared<Bench>();
}

// Zero means not measured. The library runs benchmarks in the order they are registered, so the
// parse benchmark stands ahead of those that divide by this value; when a filter leaves it out,
// Run reports no ratio.
double gParseNs = 0;

void BM_ProtobufNoticeParse(benchmark::State& state) {
  Bench& bench = Get();
  for (auto _ : state) {
    Pb::DynamicActivity_TaskStateChanged_Notify notice;
    benchmark::DoNotOptimize(notice.ParseFromString(bench.notices[0]));
  }
  // The library may call this function several times with different iteration counts. A fixed
  // 20000 rounds gives the average the same sample size in each call, and the last call's value is
  // the one kept.
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 20000; ++i) {
    Pb::DynamicActivity_TaskStateChanged_Notify notice;
    benchmark::DoNotOptimize(notice.ParseFromString(bench.notices[0]));
  }
  gParseNs = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() / 20000;
}
BENCHMARK(BM_ProtobufNoticeParse);

template <class Notice, class Ask>
void Run(benchmark::State& state, Notice notice, Ask ask) {
  // Fetched before the clock starts, so building the configs and records does not count towards
  // the questions.
  Bench& bench = Get();
  const auto start = std::chrono::steady_clock::now();
  int64_t n = 0;
  for (auto _ : state) {
    notice(bench);
    benchmark::DoNotOptimize(ask(bench));
    ++n;
  }
  // The average covers the notice's parse, its application and the question together. For example,
  // 1000 iterations in 5 ms give 5000 ns, reported as 5 µs; with a parse of 100 ns the ratio is
  // 50. The fallback to 1 avoids a division by zero.
  const double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() /
                    static_cast<double>(n ? n : 1);
  state.counters["us_per_question"] = ns / 1000;
  if (gParseNs > 0) state.counters["ratio"] = ns / gParseNs;
}

bool AskAccumulated(Bench& b) { return RechargeActivity::CheckRechargeOrRed(1, &b.controller); }
bool AskContinuous(Bench& b) {
  // The single | evaluates all four calls even when an earlier one is true; with || a lit red
  // point would cut the measured work short.
  return ContinuousRechargeActivity::CheckRechargeRedPoint(2, &b.controller, 100001) |
         ContinuousRechargeActivity::CheckRechargeRedPoint(2, &b.controller, 100002) |
         ContinuousRechargeActivity::RPPDiamondGift(2, &b.controller, "100001") |
         ContinuousRechargeActivity::RPPDiamondGift(2, &b.controller, "100002");
}

void BM_AccumulatedAfterTaskNotice(benchmark::State& state) {
  Run(state, [](Bench& b) { b.TaskNotice(); }, AskAccumulated);
}
BENCHMARK(BM_AccumulatedAfterTaskNotice);

void BM_AccumulatedAfterUserState(benchmark::State& state) {
  Run(state, [](Bench& b) { b.UserNotice(); }, AskAccumulated);
}
BENCHMARK(BM_AccumulatedAfterUserState);

// One iteration is one notice and four questions, so us_per_question holds the sum of the four
// here.
void BM_ContinuousFourQuestionsAfterTaskNotice(benchmark::State& state) {
  Run(state, [](Bench& b) { b.TaskNotice(); }, AskContinuous);
}
BENCHMARK(BM_ContinuousFourQuestionsAfterTaskNotice);

}  // namespace
