// Frames of the open HUD on the world map in its steady state: the plugs the
// client registers (currency bar, mini map, unlock plug, device plug), the player block filled, the clock and weather
// button refreshed once a second (the player is above level 15), the six
// strip texts' letters bobbing, the idle fold timer counting (a touch every
// second keeps the row out). Measured: whole engine frames with the HUD as
// the only window, and the clock's refresh alone (the frame that is due).
// Goal: under 30 us a frame and no allocation per frame. The clock writes
// its texts only when its minute, season or weather changed; those new
// texts are what a frame still allocates (the game clock runs fast, so its
// minute turns every few seconds). A touch's cast, its pointer record and
// the input's per-frame sets keep their storage between frames.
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
#include "model/Task.h"
#include "home/HudTexts.h"
#include "home/HudPlugs.h"
#include "home/WinHome.h"
#include "pets/roster/RosterWindowTest.h"
#include "protocol/activity/NDCActivity.h"
#include "support/AllocationCounter.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "tables/ConstantTables.h"
#include "tables/LocalizationData.h"
#include "ui/redpoint/RPPListener.h"
#include "ui/redpoint/RedPointManager.h"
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
    hudtest::LoadSampleTextsAndLevels();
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

// The red-point collector's pass over the HUD's dots after a burst of 100
// events: the sixteen button dots the HUD puts on its buttons, and the dots
// of twenty activities (ten carnival, ten sale, kinds 3 to 8 in turn) on
// their drop-down copies, with the two group dots over them. The activity
// controller answers each kind's claim. The burst queues every listener
// once; the pass (the collector's loop, a second later in the game) runs
// each one's check. Goal: under 100 us a pass.
void BM_RedPointPassAfterABurst(benchmark::State& state) {
  HudFrames stack;
  if (!stack.Start()) {
    state.SkipWithError("the HUD did not come up");
    return;
  }
  RPP::RedPointManager* collector = RPP::RedPointManager::Instance().get();
  NDCActivity* activities = NDCActivity::Instance();
  if (!collector || !activities) {
    state.SkipWithError("no collector or activity controller");
    return;
  }
  // The last of each group has something to claim (its second part): every
  // group walk runs through its whole group.
  struct BenchActivity : Model::DynamicActivity {
    Config::Ptr<Config::Task> GetTaskById(int32_t) const override { return nullptr; }
    Config::Ptr<Config::TaskLimit> GetTaskLimitById(int32_t) const override { return nullptr; }
    bool HasClaimable(int32_t part) const override { return (id == 509 && part == 0) || (id == 519 && part == 2); }
    std::vector<int32_t> ClaimableParts() const override { return {1, 2}; }
  };
  std::vector<std::shared_ptr<Model::DynamicActivity>> list;
  const int32_t kinds[] = {3, 4, 5, 6, 8};
  for (int32_t i = 0; i < 20; ++i) {
    auto activity = std::make_shared<BenchActivity>();
    activity->id = 500 + i;
    activity->activityType = i < 10 ? 1 : 2;
    activity->type = kinds[i % 5];
    activity->state = Model::DynamicActivity::State::Start;
    activity->name = "act";
    activity->endTime = 4102444800;
    list.push_back(activity);
  }
  activities->dynamicActivities = list;
  activities->UpdateView(NDCActivity::kInitDynamicActivity);
  // The more panel shown, so that its buttons' dots are set up too.
  stack.home->ClickMore();
  for (int i = 0; i < 60; ++i) stack.Frame();
  // The events of the HUD's dots and the activities' kinds, in turn.
  std::vector<GlobalEvent_Type> burst;
  for (int e : {143, 142, 144, 102, 103, 104, 86, 90, 88, 91, 89, 84, 85, 87, 27, 82, 80, 93, 95, 99, 101, 14, 15, 18,
                19, 20, 21, 138, 136, 137, 30, 37, 38, 39, 40, 41, 42, 148, 149, 150, 151, 152, 153, 154, 155, 156, 157,
                158, 159})
    burst.push_back(static_cast<GlobalEvent_Type>(e));
  for (GlobalEvent_Type e : GlobalEvent::PetAllRedPoint) burst.push_back(e);
  size_t queued = 0, passes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    collector->RedPoints.clear();
    for (int i = 0; i < 100; ++i) Messenger::Broadcast(burst[static_cast<size_t>(i) % burst.size()]);
    queued = collector->RedPoints.size();
    state.ResumeTiming();
    for (size_t i = 0; i < collector->RedPoints.size(); ++i)
      if (RPP::RPPListener* live = collector->RedPoints[i].get()) live->UpdateEvent();
    ++passes;
  }
  state.counters["listeners_per_pass"] = benchmark::Counter(static_cast<double>(queued));
  collector->RedPoints.clear();
  (void)passes;
  stack.Stop();
}
BENCHMARK(BM_RedPointPassAfterABurst)->Unit(benchmark::kMicrosecond);

}  // namespace
