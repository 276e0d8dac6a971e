// A road-hall boss room's damage notice of 100 players applied to the club
// boss page and to its damage board with every row's cell present on a
// template (badge, name, family line and damage of every cell, cells moved
// to their listed places, rows of players no longer listed hidden). Each
// notice lists the same players in another order with new damage. Goal:
// under 100 us of main-thread time a notice and no allocation once the rows
// exist. Beside it, protobuf's decode of the notice alone, its floor, with
// the ratio.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "battle/boss/WinOutputLeaderboard.h"
#include "battle/boss/WinWorldBoss.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "net/GlobalEvent.h"
#include "protocol/map/map_boss.pb.h"
#include "support/AllocationCounter.h"
#include "support/BenchProcess.h"
#include "support/RoomFeeds.h"

namespace club_board_bench {

constexpr int kPlayers = 100;
constexpr int kOrders = 4;
// Steps prime to the count, so that every order lists every player once.
constexpr int kSteps[kOrders] = {1, 3, 7, 9};

engine::SceneObject* Child(const char* name, engine::SceneObject* parent) {
  engine::SceneObject* node = engine::SceneObject::Create(name);
  node->SetParent(parent, false);
  return node;
}

engine::SceneObject* Labelled(const char* name, engine::SceneObject* parent) {
  engine::SceneObject* node = Child(name, parent);
  node->AddComponent<engine::Text>();
  return node;
}

// The board's template parts: the list, the own strip and the row cell.
engine::SceneObject* BoardTemplate() {
  engine::SceneObject* root = engine::SceneObject::Create("OutputLeaderboard_Club");
  Child("Group", Child("Mask", root));
  auto badges = [](engine::SceneObject* border, const char* other) {
    engine::SceneObject* rank = Child("Rank", border);
    for (const char* badge : {"0", "1", "2"}) Child(badge, rank);
    Labelled("Text", Child(other, rank));
  };
  engine::SceneObject* own = Child("Border", Child("MyDamage", root));
  Labelled("RankText", own);
  Labelled("DamageText", own);
  badges(own, "Other");
  engine::SceneObject* row = Child("Border", Child("OutputLeaderboardPrefab", root));
  Labelled("NameText", row);
  Labelled("FamilyText", row);
  Labelled("DamageText", row);
  Child("BT_Plunder", row);
  badges(row, "3");
  return root;
}

struct Room {
  engine::Runtime runtime{engine::ManualClock{}};
  WinClubBoss* hud = nullptr;
  WinOutputLeaderboard_Club* board = nullptr;
  std::vector<std::string> bodies;  // the same players in kOrders orders
  std::shared_ptr<Pb::Map_CommonBossMapDmgChanged_Notify> notice =
      std::make_shared<Pb::Map_CommonBossMapDmgChanged_Notify>();

  Room() {
    GlobalEvent::InitEventStrings();  // the page listens to events by name
    hud = engine::SceneObject::Create("ClubBoss")->AddComponent<WinClubBoss>();
    board = BoardTemplate()->AddComponent<WinOutputLeaderboard_Club>();
    runtime.Step(1.0f / 30);
    Pb::NpcCommonBossData boss;
    boss.set_hpmax(1'000'000'000);
    boss.set_hp(1'000'000'000);
    hud->Bind(boss);
    for (int order = 0; order < kOrders; ++order) {
      Pb::Map_CommonBossMapDmgChanged_Notify n;
      n.set_bosshp(900'000'000 - order * 1000);
      // The own line stays: these notices come from other players' hits.
      n.set_selfrank(42);
      n.set_selfdmg(5000);
      for (int i = 0; i < kPlayers; ++i) {
        const int player = (i * kSteps[order] + order * 7) % kPlayers;  // a permutation for each order
        auto* row = n.add_dmgrank();
        row->set_userid(10'000 + player);
        row->set_username("训练家" + std::to_string(player));
        row->set_familyname(player % 4 == 0 ? "" : "家族" + std::to_string(player % 9));
        row->set_dmg(1e6 - i * 1000.5 + order);
      }
      bodies.push_back(n.SerializeAsString());
    }
    Feed(0);
  }
  // The handler's decode, then the page and the board, as the page hands
  // the notice on.
  void Feed(int order) {
    const std::string& body = bodies[static_cast<size_t>(order)];
    notice->ParseFromArray(body.data(), static_cast<int>(body.size()));
    hud->OnClubBossMapDmgChangedNotify(notice);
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

void BM_ClubBoardWith100Players(benchmark::State& state) {
  Room& room = TheRoom();
  const size_t allocations = bench::FeedCountingAllocations(state, room, kOrders);
  const size_t cells = room.board->Cells().size();
  state.counters["cells"] = static_cast<double>(cells);
  if (cells != kPlayers) state.SkipWithError("the board lost cells");
  if (allocations != 0) state.SkipWithError("a notice allocated");
}
BENCHMARK(BM_ClubBoardWith100Players)->Unit(benchmark::kMicrosecond);

void BM_ClubBoardVsDecode(benchmark::State& state) { bench::FeedVersusDecode(state, TheRoom(), kOrders); }
BENCHMARK(BM_ClubBoardVsDecode)->Unit(benchmark::kMicrosecond);

}  // namespace club_board_bench
