// Cost of one bag count change reaching the reward cells: 200 cost cells,
// each with its ShowConsumeItemInfo listening to the bag controller's
// UpdateItemNum, one of them watching the changed item. Measured per notice
// (NDCBag::CallUpdateItemNum with the item's id). The goal is below 20 us
// per notice and no allocation once warm; the benchmark fails with an error
// when a notice allocates. Beside it runs the floor: the same 200 calls
// made straight through a plain vector of std::function, which is what the
// listener list cannot beat.

#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "items/ShowConsumeItemInfo.h"
#include "net/NetDataControllerManager.h"
#include "protocol/common/NDCBag.h"
#include "support/AllocationCounter.h"

namespace {

constexpr int kCells = 200;
constexpr int64_t kWatched = 2001;

struct CellScene {
  engine::Runtime runtime{engine::ManualClock{}};
  NDCBag* bag = nullptr;
  long redraws = 0;

  CellScene() {
    NDCBag::Register();
    ShowConsumeItemInfo::Register();
    NetDataControllerManager::Singleton().InitModels();
    bag = NetDataControllerManager::Singleton().GetModel<NDCBag>();
    for (int i = 0; i < kCells; ++i) {
      engine::SceneObject* cell = engine::SceneObject::Create("cost");
      auto* watch = cell->AddComponent<ShowConsumeItemInfo>();
      // One cell watches the changed item; the others watch items of their own.
      const int64_t item = i == kCells / 2 ? kWatched : 10000 + i;
      watch->AddItemNumListenerData(item, ShowConsumeItemInfo::ShowConsumeItemInfoDelegate([this] { ++redraws; }),
                                    false);
    }
    runtime.Step(1.0 / 60);  // the watchers start and listen
  }
};

void BM_BagChangeReachesRewardCells(benchmark::State& state) {
  CellScene scene;
  if (!scene.bag || scene.bag->updateItemNumCount() < static_cast<size_t>(kCells)) {
    state.SkipWithError("the cells do not listen to the bag");
    return;
  }
  for (int i = 0; i < 1000; ++i) scene.bag->CallUpdateItemNum(kWatched);
  const size_t before = bench::AllocationCount();
  for (int i = 0; i < 1000; ++i) scene.bag->CallUpdateItemNum(kWatched);
  if (bench::AllocationCount() != before) {
    state.SkipWithError("a bag notice allocated once warm");
    return;
  }
  for (auto _ : state) scene.bag->CallUpdateItemNum(kWatched);
  benchmark::DoNotOptimize(scene.redraws);
  state.counters["listeners"] = static_cast<double>(scene.bag->updateItemNumCount());
  state.counters["goal_us"] = 20;
}
BENCHMARK(BM_BagChangeReachesRewardCells)->Unit(benchmark::kMicrosecond);

// The floor: 200 plain callbacks, one of which matches.
void BM_PlainCallbackFloor(benchmark::State& state) {
  long redraws = 0;
  std::vector<std::function<void(int64_t)>> listeners;
  for (int i = 0; i < kCells; ++i) {
    const int64_t item = i == kCells / 2 ? kWatched : 10000 + i;
    listeners.emplace_back([item, &redraws](int64_t id) {
      if (id == item) ++redraws;
    });
  }
  for (auto _ : state)
    for (const auto& listener : listeners) listener(kWatched);
  benchmark::DoNotOptimize(redraws);
}
BENCHMARK(BM_PlainCallbackFloor)->Unit(benchmark::kMicrosecond);

}  // namespace
