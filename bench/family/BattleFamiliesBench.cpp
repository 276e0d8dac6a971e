// The family battle panel's second: a 2030407 list of 30 families decoded
// into the panel's table, the family list chosen and ordered for the
// current city, the player list chosen and ordered from 150 players of the
// scene (without and with a family filter), and the fight button's rule
// evaluated against them (cooldown, family, distance). Goal: under 1 ms on
// one core.

#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "family/WinGuildBattle.h"
#include "protocol/family/family_battle.pb.h"

namespace {

constexpr int kFamilies = 30;
constexpr int kPlayers = 150;
constexpr int32_t kCities = 11;

std::string ListBytes() {
  Pb::Family_Battle_Familys list;
  for (int i = 0; i < kFamilies; ++i) {
    auto* family = list.add_families();
    family->set_id(8000 + i);
    family->set_icon(1 + i % 4);
    family->set_name("Family " + std::to_string(i));
    for (int32_t city = 1; city <= kCities; ++city) (*family->mutable_scores())[city] = (i * 37 + city * 11) % 97;
  }
  return list.SerializeAsString();
}

void BM_BattlePanelSecond(benchmark::State& state) {
  const std::string bytes = ListBytes();
  std::vector<WinGuildBattle::Opponent> players;
  for (int i = 0; i < kPlayers; ++i)
    players.push_back({9000 + i, 8000 + i % kFamilies, 1000.0 + (i % 3), {std::sin(i * 0.7f) * 15, 0, std::cos(i * 0.3f) * 15}});
  std::vector<WinGuildBattle::BattlePlayer> scene;
  for (int i = 0; i < kPlayers; ++i) scene.push_back({9000 + i, 8000 + i % kFamilies, i % 5 != 0, (i * 53) % 211});
  std::map<int64_t, Pb::Family_Battle_FamilyInfo> table;
  for (auto _ : state) {
    Pb::Family_Battle_Familys list;
    list.ParseFromString(bytes);
    std::map<int64_t, Pb::Family_Battle_FamilyInfo> next;
    for (const auto& family : list.families()) next[family.id()] = family;
    table = std::move(next);
    auto listed = WinGuildBattle::ListedFamilies(table, 8003, 5);
    benchmark::DoNotOptimize(listed);
    auto everyone = WinGuildBattle::ListedPlayers(scene, 9003, 8003, 0);
    auto family = WinGuildBattle::ListedPlayers(scene, 9003, 8003, 8007);
    benchmark::DoNotOptimize(everyone);
    benchmark::DoNotOptimize(family);
    int duels = 0;
    for (const auto& player : players)
      duels += WinGuildBattle::FightButtonFor(42, 8003, {0, 0, 0}, player, 1001.0).interactable;
    benchmark::DoNotOptimize(duels);
  }
}
BENCHMARK(BM_BattlePanelSecond)->Unit(benchmark::kMicrosecond);

}  // namespace
