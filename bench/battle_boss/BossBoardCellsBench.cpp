// A boss-room damage notice of 100 players and a family notice of 30
// families applied to the world-boss page and to the open damage board with
// its cells on a template (badge, name and damage of every cell, cells moved
// to their listed places). The cells exist from the first notices on; each
// notice lists the same players and families in another order with new
// damage. Goal: under 0.5 ms of main-thread time a notice pair and no
// allocation. Beside it, protobuf's decode of the two notices alone, its
// floor, with the ratio.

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
#include "protocol/map/map_boss.pb.h"
#include "support/AllocationCounter.h"
#include "support/BenchProcess.h"
#include "support/RoomFeeds.h"

namespace board_cells_bench {

constexpr int kPlayers = 100;
constexpr int kFamilies = 30;
constexpr int kOrders = 4;
// Steps prime to the counts, so that every order lists every entry once.
constexpr int kSteps[kOrders] = {1, 3, 7, 9};
constexpr int kFamilySteps[kOrders] = {1, 7, 11, 13};

engine::SceneObject* Labelled(const char* name, engine::SceneObject* parent) {
  engine::SceneObject* node = engine::SceneObject::Create(name);
  node->SetParent(parent, false);
  node->AddComponent<engine::Text>();
  return node;
}

engine::SceneObject* Child(const char* name, engine::SceneObject* parent) {
  engine::SceneObject* node = engine::SceneObject::Create(name);
  node->SetParent(parent, false);
  return node;
}

// The board's template parts: tabs, pages with their groups, own strip, row.
engine::SceneObject* BoardTemplate() {
  engine::SceneObject* root = engine::SceneObject::Create("OutputLeaderboard");
  engine::SceneObject* tabs = Child("OutputLeaderboardBuutonGroup", root);
  Child("BT_PersonOutputLeaderboard_OFF", tabs);
  Child("BT_FamilyOutputLeaderboard_OFF", tabs);
  engine::SceneObject* pages = Child("OutputLeaderboardPanelGroup", root);
  for (const char* page : {"0", "1"}) Child("Group", Child("Mask", Child(page, pages)));
  auto badges = [](engine::SceneObject* border, const char* other) {
    engine::SceneObject* rank = Child("Rank", border);
    for (const char* badge : {"0", "1", "2"}) Child(badge, rank);
    Labelled("Text", Child(other, rank));
  };
  engine::SceneObject* own = Child("Border", Child("MyDamage", root));
  Labelled("NameText", own);
  Labelled("DamageText", own);
  badges(own, "Other");
  engine::SceneObject* row = Child("Border", Child("OutputLeaderboardPrefab", root));
  Labelled("NameText", row);
  Labelled("DamageText", row);
  badges(row, "3");
  return root;
}

struct Room {
  engine::Runtime runtime{engine::ManualClock{}};
  WinWorldBoss* hud = nullptr;
  WinOutputLeaderboard* board = nullptr;
  std::vector<std::string> players, families;  // the same entries in kOrders orders
  std::shared_ptr<Pb::Map_CommonBossMapDmgChanged_Notify> notice =
      std::make_shared<Pb::Map_CommonBossMapDmgChanged_Notify>();
  std::shared_ptr<Pb::Map_CommonBossMapFamilyDmgChanged_Notify> familyNotice =
      std::make_shared<Pb::Map_CommonBossMapFamilyDmgChanged_Notify>();

  Room() {
    hud = engine::SceneObject::Create("WorldBoss")->AddComponent<WinWorldBoss>();
    board = BoardTemplate()->AddComponent<WinOutputLeaderboard>();
    runtime.Step(1.0f / 30);
    Pb::NpcCommonBossData boss;
    boss.set_hpmax(1'000'000'000);
    boss.set_hp(1'000'000'000);
    hud->Bind(boss);
    for (int order = 0; order < kOrders; ++order) {
      Pb::Map_CommonBossMapDmgChanged_Notify n;
      n.set_bosshp(900'000'000 - order * 1000);
      n.set_selfrank(order * 7);
      n.set_selfdmg(5000 + order);
      for (int i = 0; i < kPlayers; ++i) {
        const int player = (i * kSteps[order] + order * 7) % kPlayers;  // a permutation for each order
        auto* row = n.add_dmgrank();
        row->set_userid(10'000 + player);
        row->set_username("训练家" + std::to_string(player));
        row->set_familyname("家族" + std::to_string(player % 9));
        row->set_dmg(1e6 - i * 1000.5 + order);
      }
      players.push_back(n.SerializeAsString());
      Pb::Map_CommonBossMapFamilyDmgChanged_Notify f;
      for (int i = 0; i < kFamilies; ++i) {
        const int family = (i * kFamilySteps[order] + order) % kFamilies;
        auto* row = f.add_dmgrank();
        row->set_familyid(500 + family);
        row->set_familyname("家族" + std::to_string(family));
        row->set_dmg(3e6 - i * 2000.25 + order);
      }
      families.push_back(f.SerializeAsString());
    }
    Feed(0);
  }
  // The handlers' decode, then the page and the board.
  void Feed(int order) {
    const std::string& body = players[static_cast<size_t>(order)];
    notice->ParseFromArray(body.data(), static_cast<int>(body.size()));
    hud->OnWorldBossMapDmgChangedNotify(notice);
    board->RefreshOutputRank(*notice);
    const std::string& familyBody = families[static_cast<size_t>(order)];
    familyNotice->ParseFromArray(familyBody.data(), static_cast<int>(familyBody.size()));
    hud->OnMapCommonBossMapFamilyDmgChanged(familyNotice);
    board->RefreshOutputRank(*familyNotice);
  }
  void DecodeOnly(int order) {
    static Pb::Map_CommonBossMapDmgChanged_Notify n;
    static Pb::Map_CommonBossMapFamilyDmgChanged_Notify f;
    const std::string& body = players[static_cast<size_t>(order)];
    n.ParseFromArray(body.data(), static_cast<int>(body.size()));
    const std::string& familyBody = families[static_cast<size_t>(order)];
    f.ParseFromArray(familyBody.data(), static_cast<int>(familyBody.size()));
    benchmark::DoNotOptimize(n.bosshp());
    benchmark::DoNotOptimize(f.dmgrank_size());
  }
};

Room& TheRoom() {
  return bench::Shared<Room>();
}

void BM_BoardCellsWith100PlayersAnd30Families(benchmark::State& state) {
  Room& room = TheRoom();
  const size_t allocations = bench::FeedCountingAllocations(state, room, kOrders);
  const size_t cells = room.board->Cells(0).size() + room.board->Cells(1).size();
  state.counters["cells"] = static_cast<double>(cells);
  if (cells != kPlayers + kFamilies) state.SkipWithError("the board lost cells");
  if (allocations != 0) state.SkipWithError("a notice allocated");
}
BENCHMARK(BM_BoardCellsWith100PlayersAnd30Families)->Unit(benchmark::kMicrosecond);

void BM_BoardCellsVsDecode(benchmark::State& state) { bench::FeedVersusDecode(state, TheRoom(), kOrders); }
BENCHMARK(BM_BoardCellsVsDecode)->Unit(benchmark::kMicrosecond);

}  // namespace board_cells_bench
