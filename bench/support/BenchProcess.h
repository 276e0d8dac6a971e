#pragma once
// What every benchmark binary does around its benchmarks (the shared main in
// Main.cpp calls these; a benchmark with a main of its own calls them too):
//
// - PrepareProcess, first thing. Its files go under the build folder:
//   <build>/bench-files/<binary>/ holds the persistent and the temporary
//   cache folder and is TMPDIR, so a benchmark run from any folder writes
//   nothing there; the folder is emptied first, so each run starts from the
//   same nothing. The game's log is set as the launcher sets it in the
//   shipped client: the main thread recorded, info and warnings off (errors
//   are still written, and fail the benchmark's test run).
// - EndShared, after the last benchmark: the fixtures made by Shared<T>()
//   end, the last made first, before the process exits, while everything
//   they stand on still lives.
//
//   Map& TheMap() { return bench::Shared<Map>(); }

#include <functional>

namespace bench {

void PrepareProcess(const char* argv0);

// Runs `end` in EndShared.
void AtEnd(std::function<void()> end);
void EndShared();

// The one T of the binary, made at the first call (main thread only).
template <class T>
T& Shared() {
  static T* const made = [] {
    T* t = new T();
    AtEnd([t] { delete t; });
    return t;
  }();
  return *made;
}

}  // namespace bench
