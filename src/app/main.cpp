// The client executable: sets up the platform from the command line, joins
// the engine's areas into one frame and runs frames until it is asked to
// quit (Ctrl-C, an application quit request, or --frames N).

#include <csignal>
#include <cstdio>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/host/EngineHost.h"
#include "engine/platform/Application.h"
#include "engine/platform/LaunchOptions.h"
#include "qz/Logger.h"

namespace {
volatile std::sig_atomic_t g_interrupted = 0;
void OnSignal(int) { g_interrupted = 1; }
}  // namespace

int main(int argc, char** argv) {
  engine::LaunchOptions options;
  try {
    options = engine::LaunchOptions::Parse(argc, argv);
    options.Apply();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "mirvale: %s\n", e.what());
    std::fprintf(stderr,
                 "usage: mirvale [--package DIR] [--persistent DIR] [--frames N] [--fps N]\n"
                 "               [--language NAME] [--device-id ID] [--time-zone TZ] [--screen WxH]\n");
    return 2;
  }
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);

  engine::Runtime runtime;
  Qz::Logger::Init();
  engine::EngineHost::Install(runtime);
  runtime.AddFrameHook(engine::FramePhase::BeginFrame, [&runtime] {
    if (g_interrupted) runtime.RequestQuit();
  });

  engine::Log::Info("mirvale: package " + engine::Application::streamingAssetsPath() + ", persistent " +
                    engine::Application::persistentDataPath());
  const double fps = options.fps().value_or(30);
  runtime.Run(options.frames().value_or(-1), fps);
  engine::Log::Info("mirvale: stopped after " + std::to_string(engine::Time::frameCount()) + " frames");

  engine::Application::NotifyQuitting();
  return engine::Application::exitCode();
}
