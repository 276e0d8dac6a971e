// The role-login fill of a large player record (500 pets, five of them in
// the attack line-up, 3,000 stacked items): the first fill into a new
// record, and the refill into the same record that a reconnect does.
// Goals: under 20 ms for the fill and under 10 ms for the refill, one core.
// Beside each, protobuf's own floor on the same input: decoding the record
// from its bytes, timed as the fill is (the mean of many runs); the
// counters report the fill's ratio to it. The record's 300 item kinds have
// their item rows, as after login, so that the fill stores the items.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "model/Pet.h"
#include "protocol/common/NDCAccount.h"
#include "fixtures/gameserver/PlayerRecords.h"
#include "model/User.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "support/RosterRows.h"
#include "tables/ConstantTables.h"
#include "tables/ItemTables.h"
#include "tables/MountTables.h"
#include "tables/RechargeTables.h"

namespace {

const Pb::User& Record() {
  static const Pb::User user = fixtures::LargePlayerRecord(7, 500, 3000);
  return user;
}

// The mean over as many runs as the fill had, the way the fill's own
// figure is made (a best run against a mean would flatter the floor).
double ParseFloorMs(benchmark::IterationCount runs) {
  static const std::string bytes = Record().SerializeAsString();
  double total = 0;
  for (benchmark::IterationCount i = 0; i < runs; ++i) {
    Pb::User parsed;
    const auto start = std::chrono::steady_clock::now();
    parsed.ParseFromString(bytes);
    benchmark::DoNotOptimize(parsed);
    total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
  return total / static_cast<double>(runs);
}

void Setup() {
  GlobalEvent::InitEventStrings();
  Messenger::ResetForTesting();
  bench::RosterRows();
  // The mount levels, the first lucky-draw row and the pet menus' opening
  // levels, which the fill's red points read.
  for (int32_t lv = 1; lv <= 10; ++lv) {
    auto level = std::make_shared<Config::MountsLevelData>();
    level->lvl_id = lv;
    Config::MountsLevelData::MountsLevelDataConfigDic.Set(lv, level);
  }
  auto draw = std::make_shared<Config::GashaponItem>();
  draw->gashapon_id = 1;
  Config::GashaponItem::GashaponItemConfigDic.Set(draw->gashapon_id, draw);
  for (int32_t menu : {6, 8}) {
    auto opening = std::make_shared<Config::UnlockPreviewData>();
    opening->type = menu;
    opening->unlock_limt = 1;
    Config::UnlockPreviewData::UnlockPreviewDataConfigs.Set(menu, opening);
  }
  for (const auto& item : Record().userbag().pileitemslist()) {
    if (Config::PropData::PropConfigDic.Find(item.configid())) continue;
    auto row = std::make_shared<Config::PropData>();
    row->prop_id = item.configid();
    Config::PropData::PropConfigDic.Set(item.configid(), row);
  }
}

void BM_FirstFill(benchmark::State& state) {
  Setup();
  double ms = 0;
  for (auto _ : state) {
    auto me = std::make_shared<Model::User>(7);
    Model::User::Me = me;
    const auto start = std::chrono::steady_clock::now();
    NDCAccount::EnterGameSteps(*me, Record());
    ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    state.PauseTiming();
    Model::User::Me.reset();
    me.reset();
    state.ResumeTiming();
  }
  const double floor = ParseFloorMs(state.iterations());
  state.counters["pets"] = static_cast<double>(Record().pets_size());
  state.counters["protobuf_parse_floor_ms"] = floor;
  state.counters["x_protobuf_parse_floor"] = ms / static_cast<double>(state.iterations()) / floor;
}
BENCHMARK(BM_FirstFill)->Unit(benchmark::kMillisecond);

void BM_Refill(benchmark::State& state) {
  Setup();
  auto me = std::make_shared<Model::User>(7);
  Model::User::Me = me;
  NDCAccount::EnterGameSteps(*me, Record());
  double ms = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    NDCAccount::EnterGameSteps(*me, Record());
    ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
  const double floor = ParseFloorMs(state.iterations());
  state.counters["protobuf_parse_floor_ms"] = floor;
  state.counters["x_protobuf_parse_floor"] = ms / static_cast<double>(state.iterations()) / floor;
  Model::User::Me.reset();
}
BENCHMARK(BM_Refill)->Unit(benchmark::kMillisecond);

}  // namespace
