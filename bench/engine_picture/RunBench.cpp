// What `--snapshots` costs a whole run: the client executable started from
// the sample package against the sandbox servers (as scripts/run does) until
// the login window is open, without and with pictures of every window. The
// snapshot case reports `vs_plain`, its time over the plain run's (the
// target is under 1.2).

#include <benchmark/benchmark.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "support/BenchProcess.h"

// Spawns the sandbox servers, learns their two addresses from lines they print, and times the
// client as a shell command that is given those addresses. Both benchmarks go through RunToLogin
// and share the Sandbox from Servers(). The plain one leaves its mean in g_plainSeconds, so it has
// to run before the snapshot one for the ratio to be reported.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// The loopback update server and web back-end, for the whole benchmark.
class Sandbox {
 public:
  Sandbox() {
    int out[2];
    if (pipe(out) != 0) throw std::runtime_error("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's stdout becomes the pipe's write end, which is how its address lines reach the
    // constructor.
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const std::string root = std::string(MIRVALE_SOURCE_DIR) + "/content/sandbox/update";
    const std::string script = std::string(MIRVALE_SOURCE_DIR) + "/content/sandbox/backend.json";
    const char* argv[] = {MIRVALE_SANDBOX_HTTP, "--root", root.c_str(), "--backend-script", script.c_str(), nullptr};
    if (posix_spawn(&pid_, MIRVALE_SANDBOX_HTTP, &actions, nullptr, const_cast<char**>(argv), environ) != 0)
      throw std::runtime_error("cannot start the sandbox servers");
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its own write end: otherwise fgets would never see end of file if the
    // child exits early, and the constructor would hang instead of throwing.
    close(out[1]);
    FILE* lines = fdopen(out[0], "r");
    char line[512];
    while ((update_.empty() || backend_.empty()) && std::fgets(line, sizeof line, lines)) {
      std::string text(line);
      while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
      if (text.starts_with("update ")) update_ = text.substr(7);
      if (text.starts_with("backend ")) backend_ = text.substr(8);
    }
    if (update_.empty() || backend_.empty()) throw std::runtime_error("the sandbox servers did not start");
    lines_ = lines;  // kept open: the servers write a line per request
  }
  ~Sandbox() {
    kill(pid_, SIGTERM);
    // Reaps the child, and waits for its end before the read end closes, so that a late write
    // cannot hit a broken pipe.
    waitpid(pid_, nullptr, 0);
    std::fclose(lines_);
  }
  const std::string& update() const { return update_; }
  const std::string& backend() const { return backend_; }

 private:
  pid_t pid_ = 0;
  FILE* lines_ = nullptr;
  std::string update_, backend_;
};

Sandbox& Servers() {
  return bench::Shared<Sandbox>();
}

double g_plainSeconds = 0;

void RunToLogin(benchmark::State& state, bool snapshots) {
  const fs::path work = fs::temp_directory_path() / ("mirvale-bench-run-" + std::to_string(getpid()));
  double total = 0;
  for (auto _ : state) {
    // Each run starts with an empty persistent directory, so nothing a former run stored there can
    // shorten the next.
    fs::remove_all(work / "persistent");
    fs::create_directories(work / "persistent");
    // Servers() is called before the clock starts, so bringing the servers up is not counted.
    std::string command = std::string(MIRVALE_EXECUTABLE) + " --package " + MIRVALE_PACKAGE_DIR + " --persistent " +
                          (work / "persistent").string() + " --update-url " + Servers().update() + " --gm-url " +
                          Servers().backend() + " --until-window Login --frames 300";
    if (snapshots) command += " --snapshots " + (work / "snapshots").string();
    command += " >/dev/null 2>&1";
    const auto start = std::chrono::steady_clock::now();
    const int status = std::system(command.c_str());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds);
    total += seconds;
    if (status != 0) state.SkipWithError("the client did not reach the login window");
  }
  fs::remove_all(work);
  const double mean = total / static_cast<double>(state.iterations());
  if (!snapshots) g_plainSeconds = mean;
  // A plain mean of 2 s and a snapshot mean of 2.3 s give 1.15. The counter is left out when the
  // plain benchmark was filtered away and its mean is still 0.
  if (snapshots && g_plainSeconds > 0) state.counters["vs_plain"] = mean / g_plainSeconds;
}

void BM_RunToLogin(benchmark::State& state) { RunToLogin(state, false); }
void BM_RunToLoginWithSnapshots(benchmark::State& state) { RunToLogin(state, true); }
BENCHMARK(BM_RunToLogin)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunToLoginWithSnapshots)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
