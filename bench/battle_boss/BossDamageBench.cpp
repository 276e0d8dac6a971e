// A boss-room damage notice with 100 ranking rows: its body decoded into the
// reused notice, then handed to the world-boss HUD (HP bar and percentage)
// and to the damage board, which refreshes its 100 rows by player id and
// moves each to its listed place. The rows exist from the first notice on;
// each notice lists them in another order with new damage. Goal: under
// 100 us a notice and no allocation per notice. Beside it, protobuf's decode
// of the same notice alone, its floor, with the ratio.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "battle/boss/WinOutputLeaderboard.h"
#include "battle/boss/WinWorldBoss.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "protocol/map/map_boss.pb.h"
#include "support/AllocationCounter.h"
#include "support/BenchProcess.h"
#include "support/RoomFeeds.h"

namespace {

constexpr int kRows = 100;
constexpr int kOrders = 4;
// Steps prime to the row count, so that every order lists every player once.
constexpr int kSteps[kOrders] = {1, 3, 7, 9};

struct Room {
  engine::Runtime runtime{engine::ManualClock{}};
  WinWorldBoss* hud = nullptr;
  WinOutputLeaderboard* board = nullptr;
  std::vector<std::string> bodies;  // the same players in kOrders orders
  std::shared_ptr<Pb::Map_CommonBossMapDmgChanged_Notify> notice =
      std::make_shared<Pb::Map_CommonBossMapDmgChanged_Notify>();

  Room() {
    hud = engine::SceneObject::Create("WorldBoss")->AddComponent<WinWorldBoss>();
    board = engine::SceneObject::Create("OutputLeaderboard")->AddComponent<WinOutputLeaderboard>();
    runtime.Step(1.0f / 30);
    Pb::NpcCommonBossData boss;
    boss.set_hpmax(1'000'000'000);
    boss.set_hp(1'000'000'000);
    hud->Bind(boss);
    for (int order = 0; order < kOrders; ++order) {
      Pb::Map_CommonBossMapDmgChanged_Notify n;
      n.set_bosshp(900'000'000 - order * 1000);
      n.set_selfrank(order);
      n.set_selfdmg(5000 + order);
      for (int i = 0; i < kRows; ++i) {
        const int player = (i * kSteps[order] + order * 7) % kRows;  // a permutation for each order
        auto* row = n.add_dmgrank();
        row->set_userid(10'000 + player);
        row->set_username("player" + std::to_string(player));
        row->set_familyname("family" + std::to_string(player % 9));
        row->set_dmg(1e6 - i * 1000.5 + order);
      }
      bodies.push_back(n.SerializeAsString());
    }
    Feed(0);
  }
  // The handler's decode, then the HUD and the board.
  void Feed(int order) {
    const std::string& body = bodies[static_cast<size_t>(order)];
    notice->ParseFromArray(body.data(), static_cast<int>(body.size()));
    hud->OnWorldBossMapDmgChangedNotify(notice);
    board->RefreshOutputRank(*notice);
  }
  void DecodeOnly(int order) {
    static Pb::Map_CommonBossMapDmgChanged_Notify n;
    const std::string& body = bodies[static_cast<size_t>(order)];
    n.ParseFromArray(body.data(), static_cast<int>(body.size()));
    benchmark::DoNotOptimize(n.bosshp());
  }
};

Room& TheRoom() {
  return bench::Shared<Room>();
}

void BM_DamageNoticeWith100Rows(benchmark::State& state) {
  Room& room = TheRoom();
  const size_t allocations = bench::FeedCountingAllocations(state, room, kOrders);
  state.counters["rows"] = static_cast<double>(room.board->personRows.rows().size());
  if (room.board->personRows.rows().size() != kRows) state.SkipWithError("the board lost rows");
  if (allocations != 0) state.SkipWithError("a notice allocated");
}
BENCHMARK(BM_DamageNoticeWith100Rows)->Unit(benchmark::kMicrosecond);

// The same notices; beside them, untimed, protobuf's decode alone, and the
// ratio of the two (1 is the floor).
void BM_DamageNoticeVsDecode(benchmark::State& state) { bench::FeedVersusDecode(state, TheRoom(), kOrders); }
BENCHMARK(BM_DamageNoticeVsDecode)->Unit(benchmark::kMicrosecond);

}  // namespace
