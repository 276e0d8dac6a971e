/*
 * Clean-ups queue in one process-wide list that EndShared drains from the back, while
 * PrepareProcess names a folder after the program and points TMPDIR and the engine's paths into
 * it.
 */
#include "support/BenchProcess.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/Application.h"
#include "qz/Logger.h"

namespace bench {

namespace {
std::vector<std::function<void()>>& Ends() {
  // Built on first use, so AtEnd works even during another file's static initialization.
  static std::vector<std::function<void()>> ends;
  return ends;
}
}  // namespace

void AtEnd(std::function<void()> end) { Ends().push_back(std::move(end)); }

void EndShared() {
  auto& ends = Ends();
  while (!ends.empty()) {
    // Moved out and popped before the call, because an end may itself call AtEnd and reallocate
    // the vector; the loop then runs that new entry next.
    auto end = std::move(ends.back());
    ends.pop_back();
    end();
  }
}

void PrepareProcess(const char* argv0) {
  namespace fs = std::filesystem;
  // "/out/TableLoadBench" gives "TableLoadBench"; a null argv0 gives "bench".
  const std::string name = argv0 ? fs::path(argv0).filename().string() : std::string("bench");
  const fs::path folder = fs::path(MIRVALE_BUILD_DIR) / "bench-files" / name;
  std::error_code ignored;
  fs::remove_all(folder, ignored);
  fs::create_directories(folder / "tmp", ignored);
  ::setenv("TMPDIR", (folder / "tmp").c_str(), 1);
  engine::Application::SetPersistentDataPath((folder / "persistent").string());
  engine::Application::SetTemporaryCachePath((folder / "cache").string());
  Qz::Logger::Init();
  Qz::Logger::SetEnabled(false);
}

}  // namespace bench
