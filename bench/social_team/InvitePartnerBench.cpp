// The invite partners window's nearby tab with 200 players in the scene
// (the own player among them, and none pending removal): its first page of
// five cells in one frame, then the other cells three a frame. Measured: the
// frames of one whole build (from the first page to the last cell; goal under
// 2 ms a frame on one core: the counter reports the slowest frame and the
// mean), and the "HaveTeam" sweep of one member-added notice over every cell.
//
// No library floor stands beside it: the path is the window's own bookkeeping
// over the engine's scene objects.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

#include "actors/CharacterManager.h"
#include "actors/Player.h"
#include "boot/loader/BundleLoader.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneObjectTemplate.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RegisterUiTypes.h"
#include "model/Pet.h"
#include "model/User.h"
#include "net/GlobalEvent.h"
#include "protocol/social/team_notices.pb.h"
#include "qz/Logger.h"
#include "social/team/WinInvitePartner.h"
#include "support/BenchProcess.h"
#include "ui/pointer/UiPointerTypes.h"

namespace {

constexpr int kPlayers = 200;
constexpr double kFrame = 1.0 / 30;

// The window writes each pass's count as an error line by design: those are
// part of the work measured, and every other line still reaches stderr (and
// the test run's check of the log).
class PassCountSink : public engine::LogSink {
 public:
  void Write(engine::LogLevel level, std::string_view text) override {
    for (std::string_view tab : {"在线好友：", "家族成员：", "附近玩家："})
      if (level == engine::LogLevel::Error && text.starts_with(tab)) return;
    stderr_.Write(level, text);
  }

 private:
  engine::StderrSink stderr_;
};

struct Scene {
  engine::Runtime runtime{engine::ManualClock{}};
  std::shared_ptr<engine::LogSink> previousSink = engine::Log::SetSink(std::make_shared<PassCountSink>());
  std::shared_ptr<engine::SceneObjectTemplate> tpl;

  Scene() {
    Qz::Logger::Init();
    GlobalEvent::InitEventStrings();
    engine::RegisterUiTypes();
    RegisterUiPointerTypes();
    engine::SceneObject::Create(BundleLoader::kObjectName)->AddComponent<BundleLoader>();
    Model::User::Me = std::make_shared<Model::User>(1);
    Model::User::Me->ID = 1;
    auto& registry = CharacterManager::Singleton();
    for (int i = 0; i < kPlayers; ++i) {
      auto* player = engine::SceneObject::Create("player")->AddComponent<Player>();
      player->SetEnabled(false);
      player->id = player->userid = i + 1;
      player->nickName = "player" + std::to_string(i);
      player->Level = 10 + i % 50;
      registry.players[player->id] = engine::Ref<Player>(player);
      if (i == 0) registry.myCharacter = engine::Ref<Player>(player);
    }
    std::ifstream in(std::string(MIRVALE_SOURCE_DIR) + "/content/bundles/team_ui/templates/InvitePartner.json");
    const std::string json{std::istreambuf_iterator<char>(in), {}};
    std::string error;
    auto tree = engine::TemplateTree::ParseTemplate(json, &error);
    tpl = std::make_shared<engine::SceneObjectTemplate>("InvitePartner", std::move(*tree));
  }

  ~Scene() { engine::Log::SetSink(previousSink); }

  // A window standing on its nearby tab, its indicator passed.
  WinInvitePartner* Open() {
    engine::SceneObject* root = engine::Instantiate(tpl, nullptr);
    auto* window = root->AddComponent<WinInvitePartner>();
    runtime.StepFrames(2, kFrame);
    window->CurrentButtonType = WinInvitePartner::BT_NearbyPlayer_OFF;
    window->SwitchPanel(WinInvitePartner::BT_NearbyPlayer_OFF);
    runtime.StepFrames(static_cast<int>(WinInvitePartner::kFirstLoad / kFrame), kFrame);
    return window;
  }
};

Scene& Shared() {
  return bench::Shared<Scene>();
}

void BM_NearbyTabBuildFrames(benchmark::State& state) {
  Scene& s = Shared();
  double slowest = 0, total = 0;
  int64_t frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    WinInvitePartner* window = s.Open();
    state.ResumeTiming();
    // Frame by frame until every other player has a cell.
    while (window->Cells(WinInvitePartner::BT_NearbyPlayer_OFF).size() < kPlayers - 1) {
      const auto start = std::chrono::steady_clock::now();
      s.runtime.Step(kFrame);
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      slowest = std::max(slowest, ms);
      total += ms;
      ++frames;
    }
    state.PauseTiming();
    engine::DestroyImmediate(window->gameObject());
    state.ResumeTiming();
  }
  state.counters["slowest_frame_ms"] = slowest;
  state.counters["mean_frame_ms"] = frames ? total / static_cast<double>(frames) : 0;
  state.counters["frames_per_build"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_NearbyTabBuildFrames)->Unit(benchmark::kMillisecond);

void BM_HaveTeamSweep(benchmark::State& state) {
  Scene& s = Shared();
  WinInvitePartner* window = s.Open();
  while (window->Cells(WinInvitePartner::BT_NearbyPlayer_OFF).size() < kPlayers - 1) s.runtime.Step(kFrame);
  Pb::Team_MemAdded_Notify added;
  added.mutable_member()->set_userid(kPlayers / 2);
  for (auto _ : state) window->RecOnTeamAddTeammate(added);
  state.counters["cells"] = static_cast<double>(window->Cells(WinInvitePartner::BT_NearbyPlayer_OFF).size());
  engine::DestroyImmediate(window->gameObject());
}
BENCHMARK(BM_HaveTeamSweep)->Unit(benchmark::kMicrosecond);

}  // namespace
