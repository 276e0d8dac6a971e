#pragma once
// The two loops of the boss-room board benchmarks, over a `Room` that feeds
// its order `o` of prepared notices to the client (`Feed(o)`) and decodes
// the same bytes with protobuf alone (`DecodeOnly(o)`):
//
// FeedCountingAllocations feeds every order once (so every buffer and label
// has its size), then one notice an iteration, and sets the counter
// "allocs_per_notice"; it returns the allocations of the timed notices.
// FeedVersusDecode times the feeds and, untimed beside them, the decodes,
// and sets "vs_protobuf_decode" (1 is the floor).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <cstdint>

#include "support/AllocationCounter.h"

namespace bench {

template <class Room>
size_t FeedCountingAllocations(benchmark::State& state, Room& room, int orders) {
  for (int order = 0; order < orders; ++order) room.Feed(order);
  int order = 0;
  size_t allocations = 0;
  int64_t notices = 0;
  for (auto _ : state) {
    const size_t before = AllocationCount();
    room.Feed(order++ % orders);
    allocations += AllocationCount() - before;
    ++notices;
  }
  state.counters["allocs_per_notice"] = static_cast<double>(allocations) / static_cast<double>(notices);
  return allocations;
}

template <class Room>
void FeedVersusDecode(benchmark::State& state, Room& room, int orders) {
  using Clock = std::chrono::steady_clock;
  int order = 0;
  Clock::duration fed{}, floor{};
  for (auto _ : state) {
    const int o = order++ % orders;
    const auto t0 = Clock::now();
    room.Feed(o);
    const auto t1 = Clock::now();
    state.PauseTiming();
    const auto t2 = Clock::now();
    room.DecodeOnly(o);
    floor += Clock::now() - t2;
    state.ResumeTiming();
    fed += t1 - t0;
  }
  if (floor.count() > 0)
    state.counters["vs_protobuf_decode"] = static_cast<double>(fed.count()) / static_cast<double>(floor.count());
}

}  // namespace bench
