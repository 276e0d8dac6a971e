// Frames of the battle window in a running battle: six own pets (the pet
// dial's six heads), a skill bar of four cards, 30 units with their HP bars,
// and the statistics page open. Each frame one unit's HP changes, which
// broadcasts "UnitHPUpdate": the window's bars and heads follow it and the
// statistics page redraws, with numbers (argument 0) or shares (1). Goal:
// under 0.3 ms a frame, no allocation per frame in the steady state.
//
// The window stands on the same stack as its tests: the sample package's
// "battle_ui" templates under the window manager, a session logged in on the
// fake battle server over loopback. The stack is set up once, outside the
// timed frames; the HP changes go straight to the units (no packets), so a
// frame is the window's own work plus the engine frame. The window stands on
// no library, so there is no floor beside it.

#include <benchmark/benchmark.h>

#include "battle/window/WinBattleFixture.h"
#include "battle/window/WinDPS.h"
#include "support/AllocationCounter.h"

namespace {

using maptest::SceneObject;

class WindowFrames : public maptest::WinBattleTest {
 public:
  void TestBody() override {}

  // The battle with its window, units, skill bar and statistics page; false
  // (with the failure printed) when the stack does not come up.
  bool Start() {
    SetUp();
    if (HasFatalFailure()) return false;
    Open();
    if (HasFatalFailure()) return false;
    std::vector<Pb::Battle_UnitData> units;
    for (int i = 0; i < 6; ++i) units.push_back(Unit(1 + i, 2, maptest::kRoleId, i));
    for (int i = 0; i < 24; ++i) units.push_back(Unit(100 + i, 4, 30000));
    Units(units);
    if (HasFatalFailure()) return false;
    StartFight();
    if (HasFatalFailure()) return false;
    SetPool(10);
    Bar({SkillOf("cheap", 1, maptest::kRoleId), SkillOf("five", 2, maptest::kRoleId), SkillOf("six", 3, maptest::kRoleId),
         SkillOf("cheap", 4, maptest::kRoleId)});
    if (HasFatalFailure()) return false;
    if (!ui().Tap(Node("offset/left/DPS"))) return false;
    auto page = [] {
      WinDPS* dps = Win() ? Win()->GetWinPlug<WinDPS>() : nullptr;
      return dps && !dps->petsInfo.empty() ? dps : nullptr;
    };
    if (!PumpStill([&] { return page() != nullptr; })) return false;
    dps = page();
    for (const auto& unit : units) ids.push_back(unit.id());
    // Warm: every unit's bar shown and blended once, the pools filled.
    for (int i = 0; i < 240; ++i) Frame();
    return true;
  }

  // One frame: an HP change on the next unit (a pet hitting it, so the
  // statistics page's sums move), then the engine frame.
  void Frame() {
    const int64_t target = ids[next_++ % ids.size()];
    FightCharacter* unit = BattleUnits::GetFightCharacter(target);
    FightCharacter* source = BattleUnits::GetFightCharacter(1 + static_cast<int64_t>(next_ % 6));
    if (!unit || !source) return;
    change_.set_id(target);
    change_.set_sourceid(source->id);
    change_.set_value(1);
    change_.set_hp(unit->hp > 1 ? unit->hp - 1 : unit->hpMax);  // never dies
    unit->OnHpChange(change_);
    source->RecodDamageData(change_);
    Step(kFrameSeconds);
  }

  Battle* Session() { return maptest::WinBattleTest::Session(); }
  WinDPS* dps = nullptr;

 private:
  std::vector<int64_t> ids;
  size_t next_ = 0;
  Pb::Fight_HPChange change_;
};

void BM_BattleWindowFrame(benchmark::State& state) {
  static WindowFrames* frames = [] {
    auto* made = new WindowFrames();  // kept to the end: the stack's statics outlive the benchmark
    return made->Start() ? made : nullptr;
  }();
  if (!frames) {
    state.SkipWithError("the battle window did not come up");
    return;
  }
  if (frames->dps->IsShowPercent != (state.range(0) == 1)) {
    frames->dps->OnShowType();
    for (int i = 0; i < 60; ++i) frames->Frame();  // the new texts' room made
  }
  size_t allocations = 0;
  int64_t counted = 0, pingFrames = 0;
  for (auto _ : state) {
    const size_t before = bench::AllocationCount();
    const int64_t pingSent = frames->Session()->_pingsendtime;
    frames->Frame();
    // The clock probe allocates its packet; every other frame must not.
    if (frames->Session()->_pingsendtime != pingSent) {
      ++pingFrames;
    } else {
      allocations += bench::AllocationCount() - before;
      ++counted;
    }
  }
  state.counters["allocs_per_frame"] = counted ? static_cast<double>(allocations) / static_cast<double>(counted) : 0;
  state.counters["ping_frames"] = static_cast<double>(pingFrames);
  state.counters["units"] = static_cast<double>(BattleUnits::Count());
  state.counters["dps_rows"] = static_cast<double>(frames->dps ? frames->dps->petsInfo.size() : 0);
}
BENCHMARK(BM_BattleWindowFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
