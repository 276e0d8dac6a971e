// An achievement state answer (70050, type 8) of 1,000 achievements drawn
// into the open achievement window's overview: the state list, the type and
// group maps, the eight bars and their texts and the recent-reach
// selection (the list already holds its rows, so an answer adds none).
// Measured: the window's handler of one decoded answer. Reported: the
// recent-reach rows made per answer after the first (expected 0).
//
// Target: under 5 ms an answer; a second identical answer makes no row.

#include <benchmark/benchmark.h>

#include "AchieveFixture.h"

namespace {

constexpr int kAchievements = 1000;

class AnswerStack : public looktest::AchieveFixture {
 public:
  void TestBody() override {}

  bool Start() {
    SetUp();
    if (HasFatalFailure()) return false;
    std::vector<looktest::Achievement> list;
    for (int i = 0; i < kAchievements; ++i) {
      const int32_t state = i % 5 == 0 ? 4 : (i % 3 == 0 ? 5 : 3);
      list.push_back({100000 + i, 11 + i % 7, 1000 + i / 3, 10, state, 1});
    }
    Lay(list);
    window = OpenAchieve();
    answer = std::make_shared<Pb::Task_TasksState_response>(answer_);
    return window != nullptr;
  }
  void Stop() { TearDown(); }

  WinAchieve* window = nullptr;
  std::shared_ptr<Pb::Task_TasksState_response> answer;
};

void BM_AchieveAnswer(benchmark::State& state) {
  AnswerStack stack;
  if (!stack.Start()) {
    state.SkipWithError("the stack did not come up");
    return;
  }
  stack.window->GetAchieveStateResponse(stack.answer);
  const int before = stack.window->GetRecentReachAchieveGroup()->childCount();
  size_t answers = 0;
  for (auto _ : state) {
    stack.window->GetAchieveStateResponse(stack.answer);
    ++answers;
  }
  const int after = stack.window->GetRecentReachAchieveGroup()->childCount();
  state.counters["rows_made_per_answer"] =
      benchmark::Counter(static_cast<double>(after - before) / static_cast<double>(answers));
  stack.Stop();
}
BENCHMARK(BM_AchieveAnswer)->Unit(benchmark::kMillisecond);

}  // namespace
