// The main road's frames: the client executable plays content/sandbox/road.play
// against the sandbox (the game server in this process, the update server
// and web back-end as their own program) on the stepped clock, and reports
// the CPU time of its main thread per frame (--frame-cpu; waits between
// frames for loopback answers are not CPU time).
//
// BM_RoadFrames: one played road per repetition, three repetitions; the
// median is the figure. Counters: the average frame's milliseconds (goal:
// under 2), the busiest frame's milliseconds (goal: under 16; the map entry
// with the other players and the NPCs) and its frame number, and the frames
// played. Two counters of frames, read from the client's step lines: the
// frames from launch to the login window (login_window_frames, the steps up
// to and with "login"; goal: at most 30) and the frames of the map entry,
// from the enter-game answer to the map with its actors (map_entry_frames,
// the step "map"; goal: at most 30). Both are deterministic on the stepped
// clock. The road stands on the whole client, not on one library, so there
// is no library floor to set beside it.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <regex>
#include <string>

#include "fixtures/gameserver/GameServer.h"
#include "fixtures/gameserver/SandboxWorld.h"
#include "road/SandboxRoad.h"

namespace {

namespace fs = std::filesystem;

void BM_RoadFrames(benchmark::State& state) {
  const fs::path script = fs::path(MIRVALE_SANDBOX_DIR) / "road.play";
  const std::regex stepLine("(^|\n)step ([a-z0-9]+): ([0-9]+) frames");
  const std::regex cpuLine("frame cpu: ([0-9]+) frames, average ([0-9.]+) ms, busiest ([0-9.]+) ms \\(frame ([0-9]+)\\)");
  for (auto _ : state) {
    fixtures::GameServer server;
    fixtures::SandboxWorld world(server,
                                 fixtures::SandboxWorld::Load(std::string(MIRVALE_SANDBOX_DIR) + "/world.json"));
    road::ScratchFolder folder("road-bench");
    road::Sandbox sandbox(folder.path, server.port(ClientType::Game));
    if (!sandbox.WaitReady()) {
      state.SkipWithError(("the sandbox did not start: " + sandbox.httpLog()).c_str());
      return;
    }
    const engine::testing::CommandRun run = sandbox.Play(script, "--frame-cpu");
    std::smatch figures;
    if (run.exitCode != 0 || !std::regex_search(run.output, figures, cpuLine)) {
      const std::string tail = run.output.size() > 2000 ? run.output.substr(run.output.size() - 2000) : run.output;
      state.SkipWithError(("the road did not play through (exit " + std::to_string(run.exitCode) + "):\n" + tail).c_str());
      return;
    }
    // The steps' frames, in order, up to the first map entry.
    double toLogin = 0, mapEntry = -1;
    bool loginSeen = false;
    for (auto it = std::sregex_iterator(run.output.begin(), run.output.end(), stepLine);
         it != std::sregex_iterator() && mapEntry < 0; ++it) {
      const std::string name = (*it)[2];
      const double frames = std::stod((*it)[3]);
      if (!loginSeen) toLogin += frames;
      loginSeen = loginSeen || name == "login";
      if (name == "map") mapEntry = frames;
    }
    if (!loginSeen || mapEntry < 0) {
      state.SkipWithError("the road's output has no step login or map");
      return;
    }
    state.counters["login_window_frames"] = toLogin;
    state.counters["map_entry_frames"] = mapEntry;
    state.counters["frames"] = std::stod(figures[1]);
    state.counters["avg_frame_ms"] = std::stod(figures[2]);
    state.counters["busiest_frame_ms"] = std::stod(figures[3]);
    state.counters["busiest_frame"] = std::stod(figures[4]);
  }
}
BENCHMARK(BM_RoadFrames)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

}  // namespace
