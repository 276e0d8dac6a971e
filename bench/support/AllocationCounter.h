#pragma once
// A counting operator new for benchmark binaries. Linking bench_support
// replaces the global operator new/delete (over malloc/free) in the whole
// binary; AllocationCount() tells how many allocations were made so far.
//
//   const size_t before = bench::AllocationCount();
//   runtime.StepFrames(60, kFrame);
//   if (bench::AllocationCount() != before) state.SkipWithError("a frame allocated");

#include <cstddef>

namespace bench {

// Allocations through any operator new since the program started.
size_t AllocationCount();

}  // namespace bench
