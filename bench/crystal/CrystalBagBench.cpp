// A crystal store of 1,000 crystals (six positions, five star counts,
// levels 0 to 9, every fifth one worn, two appended packets each): the score
// of every crystal, the crystal sort for each sort type and mode with a
// plain std::stable_sort of the same precomputed keys beside it (ratio
// reported as "vs_floor"), and the main-thread time of one refill of the
// crystal bag for one position holding all 1,000 (filter, score, sort, the
// recycling list's cells in view). The bag is made from the sample
// package's own template file. Goal: a refill under 1 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <random>
#include <sstream>

#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneObjectTemplate.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RegisterUiTypes.h"
#include "fixtures/gameserver/PlayerRecords.h"
#include "model/ItemBase.h"
#include "model/Pet.h"
#include "model/User.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "pets/skills/PetCrystalPages.h"
#include "pets/skills/WinPetCrystalZBag.h"
#include "protocol/common/user.pb.h"
#include "protocol/pet/pet_records.pb.h"
#include "support/BenchProcess.h"
#include "support/Bundles.h"
#include "tables/ConstantTables.h"
#include "tables/ItemTables.h"
#include "tables/PetTables.h"
#include "tables/ZCrystalTables.h"
#include "ui/controls/RegisterControlTypes.h"

namespace crystalbench {

// Fills the global tables and the player record with a repeatable set of crystals, then times
// scoring, sorting and the bag's refill on that one store. Each benchmark calls TheStore() before
// anything else, because the rows, bundles and player it installs are what the scoring and the bag
// work from. Sorting is done on copies, so the shared list keeps its order from one run to the
// next. The refill builds its own runtime and bag around the shared data and destroys the bag when
// it ends.
constexpr int kCrystals = 1000;
using SORT = WinPetCrystalZBag::SORT_TYPE;

// The rows and the store, once per program.
struct Store {
  std::vector<Model::ItemPtr> all;
  Store() {
    GlobalEvent::InitEventStrings();
    PetCrystalPages::Register();
    auto constants = std::make_shared<Config::GameConstant>();
    constants->combat_power = {1.5, 2.5, 3.5};
    constants->zcrystal_power = {10, 20, 30, 40};
    constants->prop_quality = {"ffffff", "00ff00", "0080ff"};
    Config::GameConstant::GameConstantConfigDic.Set(1, constants);
    for (int star = 1; star <= 5; ++star) {
      for (int pos = 1; pos <= 6; ++pos) {
        auto row = std::make_shared<Config::ZCrystalMain>();
        // Star and position are packed into one id, so star 3 at position 2 is 32. Positions stay
        // below 10, which keeps the 30 ids from 11 to 56 distinct.
        row->zcrystal_id = star * 10 + pos;
        row->zcrystal_star = star;
        row->zcrystal_pos = pos;
        row->zcrystal_depa = pos;
        row->zcrystal_lv_max = 10;
        row->zcrystal_icon = "icon";
        // The second number of the first entry wraps to stay within 1 to 5: position 4 gives 5,
        // position 5 gives 1 and position 6 gives 2.
        row->zcrystal_attribute = {Config::Array<int32_t>{0, pos % 5 + 1, 10 * star, star, 0},
                                   Config::Array<int32_t>{1, 8, 300, 10, 0}};
        Config::ZCrystalMain::ZCrystalMainConfigDic.Set(row->zcrystal_id, row);
        auto item = std::make_shared<Config::PropData>();
        item->prop_id = row->zcrystal_id;
        item->prop_type = 4;  // a Z crystal
        item->prop_icon = "icon";
        // The item row is filed under the crystal row's own id, so a crystal's one ConfigID finds
        // both.
        Config::PropData::PropConfigDic.Set(row->zcrystal_id, item);
      }
    }
    // Ids 1 to 4 are exactly the packet ids drawn for the crystals below, so no appended packet
    // lacks a row. Row 3 holds {1, 3, 21} for every star count.
    for (int id = 1; id <= 4; ++id) {
      auto add = std::make_shared<Config::ZCrystaAdd>();
      add->zcrystal_add_id = id;
      add->star_1 = add->star_2 = add->star_3 = add->star_4 = add->star_5 = {Config::Array<int32_t>{id % 2, id, 7 * id}};
      Config::ZCrystaAdd::ZCrystaAddConfigDic.Set(id, add);
    }
    // The wearer's kind, the position's prompt, the crystal levels, and the
    // pictures and the strengthening page the bag shows.
    auto kind = std::make_shared<Config::PetData>();
    kind->pet_id = 1;
    Config::PetData::PetDataConfigDic.Set(kind->pet_id, kind);
    auto prompt = std::make_shared<Config::GamePrompt>();
    prompt->prompt_id = 10004;
    Config::GamePrompt::GamePromptConfigDic.Set(prompt->prompt_id, prompt);
    for (int32_t lv = 0; lv <= 20; ++lv) {
      auto level = std::make_shared<Config::ZCrystalLvl>();
      level->zcrystal_lv = lv;
      level->is_add = lv % 3 == 0 ? 1 : 0;  // a packet slot opens every third level
      Config::ZCrystalLvl::ZCrystalLvlConfigDic.Set(lv, level);
    }
    Config::ZCrystalAuit::ZCrystalAuitConfigDic.Set(0, std::make_shared<Config::ZCrystalAuit>());
    bench::PackPictures("prop_icon", {"icon"});
    bench::PackQualityFrames();
    std::ifstream page(std::string(MIRVALE_SOURCE_DIR) + "/content/bundles/pet_ui/templates/pet_crystal_z_intensify.json");
    std::stringstream text;
    text << page.rdbuf();
    bench::PackBundle("pet_ui", {{"templates/pet_crystal_z_intensify.json", text.str()}});
    // The player is made before the pets and crystals are loaded, since both are stored in this
    // object.
    Model::User::Me = std::make_shared<Model::User>(1);
    Pb::User user;
    *user.add_pets() = fixtures::PetRecord(5, 1, 10);
    Model::User::Me->InitPets(user.pets());
    // A fixed seed and plain remainders of the generator's output give the same crystals on every
    // run and platform; the standard's distributions would not promise that. Adding or reordering
    // a draw changes all the data after it.
    std::mt19937 random(7);
    for (int i = 0; i < kCrystals; ++i) {
      Pb::ZCrystalItem info;
      info.set_curlv(static_cast<int32_t>(random() % 10));
      info.set_curexp(static_cast<int32_t>(random() % 100));
      info.set_attrindex(static_cast<int32_t>(random() % 2));
      // Zero stands for a crystal nobody wears. Crystals 0, 5, 10 and so on carry pet 5, which
      // makes 200 of the 1,000 worn.
      info.set_petid(i % 5 == 0 ? 5 : 0);
      for (int p = 0; p < 2; ++p) {
        auto* packet = info.add_appendproppacket();
        packet->set_packetid(static_cast<int32_t>(1 + random() % 4));
        packet->set_rate(static_cast<int32_t>(1 + random() % 3));
      }
      auto* item = user.mutable_userbag()->add_zcrystallist();
      // Every crystal fits position 1 so that one bag lists them all.
      item->set_configid(static_cast<int32_t>((1 + random() % 5) * 10 + 1));
      item->set_instanceid(1000 + i);
      item->set_num(1);
      // The crystal's details travel as serialized bytes inside the item, so info has to be
      // complete here; a later change to it would not reach the bag.
      item->set_dataex(info.SerializeAsString());
    }
    Model::User::Me->InitZCrystalItems(user.userbag());
    // Instance 1000 is the first crystal made, one of those that carry pet id 5. The pet must have
    // been loaded by InitPets before this lookup.
    Model::User::Me->GetPet(5)->AddCrystals(0, 1000);
    for (const auto& [id, item] : Model::User::Me->ZCrystalItemsDic) all.push_back(item);
  }
};

Store& TheStore() {
  return bench::Shared<Store>();
}

// One iteration scores the whole store, so the reported time is for all crystals together. The sum
// is handed to DoNotOptimize so that the compiler can't drop the scoring.
void BM_ScoreAll(benchmark::State& state) {
  const auto& all = TheStore().all;
  for (auto _ : state) {
    double sum = 0;
    for (const auto& item : all) sum += WinPetCrystalZBag::GetZcrystalScore(*item);
    benchmark::DoNotOptimize(sum);
  }
  state.counters["crystals"] = static_cast<double>(all.size());
}
BENCHMARK(BM_ScoreAll)->Unit(benchmark::kMicrosecond);

// The floor: the same keys read once into plain records and ordered by a
// plain stable sort with the same key order.
struct PlainKeys {
  bool worn;
  int32_t star, lv, exp, pos;
  double score;
  int32_t instance;
};

// Each comparison yields -1 when a comes first in descending order, 1 when b does and 0 on a tie.
// The type fixes the order in which they are asked, and the first that isn't zero decides. An
// ascending sort negates that result, while the worn flag and the final instance id ignore the
// direction.
void FloorSort(std::vector<PlainKeys>& keys, SORT type, bool down) {
  auto cmp = [type, down](const PlainKeys& a, const PlainKeys& b) {
    // Unworn crystals come before worn ones in both directions.
    if (a.worn != b.worn) return !a.worn;
    const int star = a.star > b.star ? -1 : a.star < b.star;
    // Experience counts only within the same level: level 4 with 80 goes ahead of level 4 with 20,
    // but behind level 5 with 0.
    const int lv = a.lv != b.lv ? (a.lv > b.lv ? -1 : 1) : (a.exp > b.exp ? -1 : a.exp < b.exp);
    // Turned round against the other keys: the lower position gives -1, so a descending sort puts
    // position 1 ahead of position 2.
    const int pos = a.pos < b.pos ? -1 : a.pos > b.pos;
    const int score = a.score > b.score ? -1 : a.score < b.score;
    int order[4];
    switch (type) {
      case SORT::STAR: order[0] = star, order[1] = lv, order[2] = pos, order[3] = score; break;
      case SORT::LV: order[0] = lv, order[1] = star, order[2] = pos, order[3] = score; break;
      case SORT::POS: order[0] = pos, order[1] = star, order[2] = lv, order[3] = score; break;
      default: order[0] = score, order[1] = star, order[2] = lv, order[3] = pos; break;
    }
    for (int k : order)
      if (k) return (down ? k : -k) < 0;
    // Instance ids differ between crystals, so no two records tie and the order is fully
    // determined.
    return a.instance < b.instance;
  };
  std::stable_sort(keys.begin(), keys.end(), cmp);
}

void BM_Sort(benchmark::State& state) {
  const auto type = static_cast<SORT>(state.range(0));
  const bool down = state.range(1) != 0;
  const auto& all = TheStore().all;
  std::vector<PlainKeys> plain;
  // Row lookups and scores are done once, ahead of the loop, so the floor's time holds only the
  // ordering.
  for (const auto& item : all) {
    const auto row = Config::ZCrystalMain::GetItem(item->ConfigID);
    plain.push_back({item->zc.PetId != 0, row->zcrystal_star, item->zc.CurLv, item->zc.CurExp, row->zcrystal_pos,
                     WinPetCrystalZBag::GetZcrystalScore(*item), item->InstanceID});
  }
  double floorSeconds = 0;
  for (auto _ : state) {
    // The sort works in place, so each iteration needs a fresh copy; otherwise all but the first
    // would sort a list already in order. Making this copy is part of the measured time.
    std::vector<Model::ItemPtr> list = all;
    WinPetCrystalZBag::SortZCrystalItem(&list, type, down);
    benchmark::DoNotOptimize(list.data());
    // The floor runs in the same iteration with the library's clock stopped, and is timed by a
    // clock of its own that starts after its keys are copied.
    state.PauseTiming();
    std::vector<PlainKeys> keys = plain;
    const auto start = std::chrono::steady_clock::now();
    FloorSort(keys, type, down);
    floorSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    benchmark::DoNotOptimize(keys.data());
    state.ResumeTiming();
  }
  state.counters["floor_us"] = benchmark::Counter(floorSeconds * 1e6 / static_cast<double>(state.iterations()));
  // The rate flag divides the floor's seconds by the benchmark's measured seconds and the invert
  // flag turns the quotient over. A floor of 0.5 s against 1.5 s measured is reported as 3.
  state.counters["vs_floor"] = benchmark::Counter(floorSeconds, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Sort)->ArgsProduct({{0, 1, 2, 3}, {0, 1}})->Unit(benchmark::kMicrosecond);

// One bag refill for position 1 (all 1,000 crystals), per sort type.
void BM_BagRefill(benchmark::State& state) {
  TheStore();
  engine::Runtime runtime{engine::ManualClock{}};
  Messenger::ResetForTesting();
  engine::RegisterUiTypes();
  RegisterControlTypes();
  std::ifstream in(std::string(MIRVALE_SOURCE_DIR) + "/content/bundles/pet_ui/templates/pet_crystal_z_bag.json");
  std::stringstream text;
  text << in.rdbuf();
  std::string error;
  auto tree = engine::TemplateTree::ParseTemplate(text.str(), &error);
  // A template that fails to parse ends the run with the parser's message, before the empty result
  // could be dereferenced.
  if (!tree) throw std::runtime_error(error);
  engine::SceneObjectTemplate asset("pet_crystal_z_bag", std::move(*tree));
  engine::SceneObject* root = engine::Instantiate(asset);
  auto* bag = root->AddComponent<WinPetCrystalZBag>();
  // Pet 5 is the one loaded into the store, and the same menu type is passed to each refill in the
  // loop.
  bag->OnInit(std::any(WinPetCrystalZBag::Args{5, nullptr, WinPetCrystalZ::MenuType::ONE}));
  // Written after OnInit, so it replaces whatever sort type the set-up left.
  bag->sort_type = static_cast<SORT>(state.range(0));
  // One frame passes before timing starts, which keeps the new bag's first-frame work out of the
  // first refill.
  runtime.Step(0.033);
  for (auto _ : state) {
    bag->InitCrystalZData(WinPetCrystalZ::MenuType::ONE);
    benchmark::DoNotOptimize(bag->curr_item_base_list.data());
    state.PauseTiming();
    // The frame after a refill runs with the clock stopped, so the reported time is that of
    // InitCrystalZData alone.
    runtime.Step(0.033);
    state.ResumeTiming();
  }
  state.counters["listed"] = static_cast<double>(bag->curr_item_base_list.size());
  // The list size is read before this because the bag goes with its root, and the root has to go
  // while the runtime still exists.
  engine::DestroyImmediate(root);
}
BENCHMARK(BM_BagRefill)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

}  // namespace crystalbench
