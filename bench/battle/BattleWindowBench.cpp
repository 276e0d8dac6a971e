// Frames of the battle window in a running battle: six own pets (the pet
// dial's six heads), a skill bar of four cards, 30 units with their HP bars,
// and the statistics page open. Each frame one unit's HP changes, which
// broadcasts "UnitHPUpdate": the window's bars and heads follow it and the
// statistics page redraws, with numbers (argument 0) or shares (1). Goal:
// under 0.3 ms a frame, no allocation per frame in the steady state.
//
// Then the presentation's steady load on the same window and units: 200
// live effects (50 of them flying), 40 buffs, and about 60 rising damage
// numbers (three new HP changes a frame through the show manager, each
// number rising and fading for 0.7 s), which the window makes from its label
// template "damage/hurtTemplate" and places through the camera chain.
// Measured: whole frames (the show manager's update and the labels'
// placement are their main cost). Goal: under 0.5 ms a frame, no allocation
// once the pools are warm.
//
// The window stands on the same stack as its tests: the sample package's
// "battle_ui" templates under the window manager, a session logged in on the
// fake battle server over loopback. The stack is set up once, outside the
// timed frames, and serves both benchmarks; the HP changes go straight to
// the units or the show manager (no packets), so a frame is the window's
// and the presentation's own work plus the engine frame. The window stands
// on no library, so there is no floor beside it.

#include <benchmark/benchmark.h>

#include "battle/BattleLabels.h"
#include "battle/BattleShowManager.h"
#include "battle/window/WinBattleFixture.h"
#include "battle/window/WinDPS.h"
#include "model/Pet.h"
#include "support/AllocationCounter.h"
#include "tables/EffectTables.h"
#include "world/GraphicSettings.h"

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
    // A game that has run for a while: the window manager's start-up
    // reports (every 1000 frames in the first 100 s) are behind it.
    Idle(100);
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
    StepFrame();
  }

  // The engine frame. The player in a fight keeps touching the screen: the
  // idle screen's dimming (a switch through the platform, after some
  // seconds without input) stays out of the frames, as in the tests' Idle.
  void StepFrame() {
    GraphicSettings::lastOperationTime = -1;
    Step(kFrameSeconds);
  }

  Battle* Session() { return maptest::WinBattleTest::Session(); }
  WinDPS* dps = nullptr;
  std::vector<int64_t> ids;

 private:
  size_t next_ = 0;
  Pb::Fight_HPChange change_;
};

// The stack, brought up on first use; none when it did not come up.
WindowFrames* Stack() {
  static WindowFrames* frames = [] {
    auto* made = new WindowFrames();  // kept to the end: the stack's statics outlive the benchmark
    return made->Start() ? made : nullptr;
  }();
  return frames;
}

void BM_BattleWindowFrame(benchmark::State& state) {
  WindowFrames* frames = Stack();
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

// The presentation's load on the stack's units, as the show manager takes it
// from the battle connection: the effects and buffs once, then three HP
// changes a frame, which the window shows as rising numbers.
struct ShowLoad {
  WindowFrames& frames;
  size_t next = 0;
  explicit ShowLoad(WindowFrames& stack) : frames(stack) {
    auto row = std::make_shared<Config::EffectItem>();
    row->id = 1;
    row->resName = "FX_skill_sample";  // the sample package's "skilleffect" bundle
    row->hangType = 3;
    row->scale = 1;
    row->duration = 0;
    Config::EffectItem::EffectConfigDic.Set(1, row);
    auto flying = std::make_shared<Config::EffectItem>(*row);
    flying->id = 2;
    flying->moveType = 1;  // a line, a hair a millisecond, for a long time
    flying->moveSpeed = {0.00001f, 0, 0};
    flying->moveTime = 1000000000;
    Config::EffectItem::EffectConfigDic.Set(2, flying);
    auto buff = std::make_shared<Config::BuffItem>();
    buff->id = 1;
    buff->effid = 1;
    Config::BuffItem::BuffConfigDic.Set(1, buff);
    BattleShowManager* show = Show();
    const int64_t now = frames.Session()->NowTime();
    for (int i = 0; i < 200; ++i) {
      Pb::Fight_PlayEffect e;
      e.set_id(1 + i);
      e.set_effid(i < 50 ? 2 : 1);
      e.set_time(now);
      e.set_triggertype(1);
      e.set_duration(1000000000);
      e.set_hangid(Unit(static_cast<size_t>(i)));
      show->AddEffect(e);
    }
    for (int i = 0; i < 40; ++i) {
      Pb::Fight_BuffAdd b;
      b.set_id(1 + i);
      b.set_unitid(Unit(static_cast<size_t>(i)));
      b.set_buffid(1);
      b.set_time(now);
      b.set_endtime(now + 1000000000);
      show->AddBuff(b);
    }
    // Warm: the effect template arrives from its bundle, the numbers' pool
    // fills and the templates settle.
    for (int i = 0; i < 120; ++i) Frame();
  }
  BattleShowManager* Show() const { return frames.Session()->BattleManager.get(); }
  // The numbers on screen: the shown copies beside the window's template.
  static size_t NumbersShown() {
    WinBattle* window = WinBattle::Find();
    SceneObject* tpl = window ? window->hurtTemplate.get() : nullptr;
    SceneObject* holder = tpl ? tpl->parent() : nullptr;
    size_t shown = 0;
    for (int i = 0; holder && i < holder->childCount(); ++i) {
      SceneObject* copy = holder->GetChild(i);
      if (copy != tpl && copy->activeSelf()) ++shown;
    }
    return shown;
  }
  int64_t Unit(size_t i) const { return frames.ids[i % frames.ids.size()]; }
  void Frame() {
    BattleShowManager* show = Show();
    for (int k = 0; k < 3; ++k) {
      const int64_t id = Unit(next++);
      FightCharacter* unit = BattleUnits::GetFightCharacter(id);
      if (!unit) continue;
      hp_.set_id(id);
      hp_.set_sourceid(id);
      hp_.set_sourcebuffid(1);  // no hit effect to look up
      hp_.set_damagetype(1);
      hp_.set_against(1);
      hp_.set_value(1);
      hp_.set_hp(unit->hp > 1 ? unit->hp - 1 : unit->hpMax);  // never dies
      hp_.set_time(frames.Session()->NowTime());
      show->AddHpChange(hp_);
    }
    frames.StepFrame();
  }

 private:
  Pb::Fight_HPChange hp_;
};

// Registered after the window's frames: its effects and buffs stay on the
// stack once made.
void BM_ShowFrame200Effects40Buffs60Numbers(benchmark::State& state) {
  WindowFrames* frames = Stack();
  if (!frames) {
    state.SkipWithError("the battle window did not come up");
    return;
  }
  static ShowLoad load(*frames);
  size_t allocations = 0;
  int64_t counted = 0, pingFrames = 0;
  for (auto _ : state) {
    const size_t before = bench::AllocationCount();
    const int64_t pingSent = frames->Session()->_pingsendtime;
    load.Frame();
    // The clock probe allocates its packet; every other frame must not.
    if (frames->Session()->_pingsendtime != pingSent) {
      ++pingFrames;
    } else {
      allocations += bench::AllocationCount() - before;
      ++counted;
    }
  }
  BattleShowManager* show = load.Show();
  state.counters["allocs_per_frame"] = counted ? static_cast<double>(allocations) / static_cast<double>(counted) : 0;
  state.counters["ping_frames"] = static_cast<double>(pingFrames);
  state.counters["effects"] = static_cast<double>(show->skillEffs.size());
  state.counters["buffs"] = static_cast<double>(show->buffDic.size());
  state.counters["numbers_shown"] = static_cast<double>(load.NumbersShown());
  state.counters["numbers_pooled"] = static_cast<double>(DamageText::idleTextlist.size());
  if (allocations != 0) state.SkipWithError("a warm presentation frame allocated");
}
BENCHMARK(BM_ShowFrame200Effects40Buffs60Numbers)->Unit(benchmark::kMicrosecond);

}  // namespace
