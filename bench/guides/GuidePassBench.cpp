// One trigger pass of the guide manager, the pass that runs on every focus
// change, task change and level-up: a 60-row guide table using every
// condition kind (each kind three or four times, the rows' conditions
// passing, failing and deciding at different places), with three guides
// running (49, 46 and 42 on their tracker rows). Goal: under 30 us a pass.
// The pass stands on no library, so there is no floor.

#include <benchmark/benchmark.h>

#include "GuideFixture.h"
#include "model/Pet.h"
#include "tables/ConstantTables.h"

namespace {

class GuidePass : public guidetest::GuideTest {
 public:
  GuidePass() { held_ = {10021, 10008, 10017}; }
  void TestBody() override {}
  bool Start() {
    SetUp();
    if (HasFatalFailure()) return false;
    AddGuide(49, {{5, 10021}});
    AddGuide(46, {{5, 10008}});
    AddGuide(42, {{5, 10017}});
    // Kinds 1..19 in turn; the rows have no class, so the ones that come
    // out due are tested and make nothing.
    const std::vector<std::vector<int32_t>> kinds = {
        {1, 5},  {2, 999},     {3},  {4, 1}, {5, 999},   {6, 1},  {7, 1},  {8, 1},  {9},  {10},
        {11},    {12, 1},      {13, 1}, {14}, {15},      {16},    {17},    {18},    {19, 10021, 10100}};
    for (int i = 0; i < 57; ++i) {
      std::vector<std::vector<int32_t>> conds = {kinds[i % kinds.size()], kinds[(i * 7 + 3) % kinds.size()]};
      AddGuide(3000 + i, conds);
    }
    auto link = std::make_shared<Config::HyperlinkItem>();
    link->id = 1;
    link->type = 1;
    Config::HyperlinkItem::HyperlinkConfigDic.Set(1, link);
    guides().CheckGuideTrigger();
    Settle(5);
    return Running(49) && Running(46) && Running(42);
  }
  void Stop() {
    Config::HyperlinkItem::HyperlinkConfigDic.Clear();
    TearDown();
  }
};

void BM_GuideTriggerPass(benchmark::State& state) {
  GuidePass pass;
  if (!pass.Start()) {
    state.SkipWithError("the three guides did not start");
    pass.Stop();
    return;
  }
  for (auto _ : state) GuideManager::Sington().CheckGuideTrigger();
  pass.Stop();
}
BENCHMARK(BM_GuideTriggerPass)->Unit(benchmark::kMicrosecond);

}  // namespace
