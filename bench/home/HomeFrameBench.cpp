// Frames of the open HUD on the world map in its steady state: the plugs the
// client registers (currency bar, mini map, unlock plug, device plug), the player block filled, the clock and weather
// button refreshed once a second (the player is above level 15), the six
// strip texts' letters bobbing, the idle fold timer counting (a touch every
// second keeps the row out). Measured: whole engine frames with the HUD as
// the only window, and the clock's refresh alone (the frame that is due).
// Goal: under 30 us a frame and no allocation per frame. The clock writes
// its texts only when its minute, season or weather changed.
//
// The HUD stands on the same stack as its tests: the sample package's
// "homeui"/"home" under the window manager, logged in on the fake game
// server over loopback. It stands on no library, so there is no floor.

#include <benchmark/benchmark.h>

#include <functional>

#include "engine/core/SceneObject.h"
#include "engine/platform/Input.h"
#include "engine/sky/SkyWeather.h"
#include "engine/render/RegisterRenderTypes.h"
#include "home/HudPlugs.h"
#include "home/WinHome.h"
#include "pets/roster/RosterWindowTest.h"
#include "support/AllocationCounter.h"
#include "tables/ConstantTables.h"
#include "tables/LocalizationData.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "world/WinMinMap.h"

namespace {

class HudFrames : public rostertest::RosterWindowTest {
 public:
  void TestBody() override {}

  bool Start(bool openHome = true) {
    // The plugs the client registers: the currency bar, the unlock plug
    // (mount models need the render types) and the device plug.
    engine::RegisterRenderTypes();
    WinHome::Register();
    HudPlugs::Register();
    SetUp();
    if (HasFatalFailure()) return false;
    AllowError("创建WinPlug失败");
    LocalizationData::LoadData("local_zhs");
    for (int32_t lv = 1; lv <= 30; ++lv) {
      auto row = std::make_shared<Config::PlayerLv>();
      row->lvl_id = lv;
      row->lvl_exp = 100 * lv;
      Config::PlayerLv::PlayerLvConfigDic.Set(lv, row);
    }
    sky = engine::SceneObject::Create("Sky")->AddComponent<engine::SkyWeather>();
    sky->SetDate(2026, 4, 9);
    sky->SetTime(8, 5);
    if (!openHome) {
      for (int i = 0; i < 300; ++i) Frame();
      return true;
    }
    manager().CreateWindow("homeui", "home", "WinHome")->SetParam(std::any(int32_t(1))).SetShowCoverBack(false).Open();
    if (!StepUntil([] { return WinHome::OpenedHome && WinHome::OpenedHome->PlugsDone(); }, 300)) return false;
    home = WinHome::OpenedHome.get();
    // Warm: the waves all started, the clock refreshed a few times.
    for (int i = 0; i < 300; ++i) Frame();
    return true;
  }
  void Frame() {
    // A touch once a second keeps the row out (the fold is not measured).
    if (++frame_ % 30 == 0) engine::Input::InjectTouchBegan(0, {5, 5});
    else if (frame_ % 30 == 1) engine::Input::InjectTouchEnded(0, {5, 5});
    Step();
  }
  void Stop() { TearDown(); }

  WinHome* home = nullptr;
  engine::SkyWeather* sky = nullptr;

 private:
  int frame_ = 0;
};

// Frames of `stack` (started with or without the HUD, then `prepare`d),
// timed with their allocations.
void MeasureFrames(benchmark::State& state, bool openHome, const std::function<void(HudFrames&)>& prepare = {}) {
  HudFrames stack;
  if (!stack.Start(openHome)) {
    state.SkipWithError("the stack did not come up");
    return;
  }
  if (prepare) prepare(stack);
  size_t frames = 0;
  const size_t before = bench::AllocationCount();
  for (auto _ : state) {
    stack.Frame();
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(frames));
  stack.Stop();
}

void BM_HudFrame(benchmark::State& state) { MeasureFrames(state, true); }
BENCHMARK(BM_HudFrame)->Unit(benchmark::kMicrosecond);

void BM_HudClockRefresh(benchmark::State& state) {
  HudFrames stack;
  if (!stack.Start()) {
    state.SkipWithError("the HUD did not come up");
    return;
  }
  size_t runs = 0;
  const size_t before = bench::AllocationCount();
  // Each refresh finds a new minute, so its texts are written.
  for (auto _ : state) {
    stack.sky->SetTime(8, static_cast<int32_t>(runs % 60));
    stack.home->InitWeatherAndTime();
    ++runs;
  }
  state.counters["allocs_per_refresh"] =
      benchmark::Counter(static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(runs));
  stack.Stop();
}
BENCHMARK(BM_HudClockRefresh)->Unit(benchmark::kMicrosecond);

// The same frames with the mini map plug put away: what the HUD's own parts
// cost beside the plug it hosts.
void BM_HudFrameWithoutMiniMap(benchmark::State& state) {
  MeasureFrames(state, true, [](HudFrames& stack) {
    if (WinPlug* map = stack.home->GetWinPlug<WinMinMap>()) map->gameObject()->SetActive(false);
    for (int i = 0; i < 60; ++i) stack.Frame();
  });
}
BENCHMARK(BM_HudFrameWithoutMiniMap)->Unit(benchmark::kMicrosecond);

// The same stack's frames without the HUD: what the window manager, the
// loopback connections and the frame loop cost on their own, so that the
// HUD's share is the difference.
void BM_FrameWithoutHud(benchmark::State& state) { MeasureFrames(state, false); }
BENCHMARK(BM_FrameWithoutHud)->Unit(benchmark::kMicrosecond);

}  // namespace
