// The main of the benchmark binaries: the process prepared (BenchProcess.h),
// Google Benchmark's own steps, then the shared fixtures ended.
#include <benchmark/benchmark.h>

#include "support/BenchProcess.h"

int main(int argc, char** argv) {
  bench::PrepareProcess(argc > 0 ? argv[0] : nullptr);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  bench::EndShared();
  benchmark::Shutdown();
  return 0;
}
