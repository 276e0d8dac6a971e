// The equipment page's refresh after a strengthening answer with 300 unworn
// pieces (six qualities, strengthening 0 to 15, levels 1 to 5): the
// gathering and sort of the list (PetEquipParts::UnwornPieces) with a plain
// std::stable_sort of the same precomputed keys beside it (the floor; the
// ratio is the two times), and one frame's list with its five cells'
// labels (the scene cells themselves are not made here). Goal: a frame's
// main-thread work under 0.5 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>

#include "model/ItemBase.h"
#include "model/Pet.h"
#include "model/User.h"
#include "net/GlobalEvent.h"
#include "pets/skills/PetEquipParts.h"
#include "protocol/common/item_records.pb.h"
#include "protocol/pet/pet_records.pb.h"
#include "support/BenchProcess.h"
#include "tables/ConstantTables.h"
#include "tables/EquipTables.h"
#include "tables/ItemTables.h"

namespace equipbench {

constexpr int kPieces = 300;

struct Store {
  Store() {
    GlobalEvent::InitEventStrings();  // the player listens to events by name
    auto constants = std::make_shared<Config::GameConstant>();
    constants->prop_quality = {"C1C1C1", "00CD66", "00BFFF", "EE82EE", "FF9600", "FF4040"};
    constants->strong_color = {0, 3, 6, 9, 12, 15};
    Config::GameConstant::GameConstantConfigDic.Set(1, constants);
    Config::Rows<Config::PropData> props;
    Config::Rows<Config::EquipBaseData> bases;
    for (int q = 1; q <= 6; ++q) {
      auto prop = std::make_shared<Config::PropData>();
      prop->prop_id = 10300000 + q;
      prop->prop_type = 3;
      prop->prop_quality = q;
      props.push_back(prop);
      auto base = std::make_shared<Config::EquipBaseData>();
      base->item_id = prop->prop_id;
      base->job = q;
      bases.push_back(base);
    }
    Config::PropData::InitConfigs(props);
    Config::EquipBaseData::InitConfigs(bases);
    Model::User::Me = std::make_shared<Model::User>(1);
    Pb::Bag bag;
    for (int i = 0; i < kPieces; ++i) {
      auto* item = bag.add_nopileitemslist();
      item->set_configid(10300001 + i % 6);
      item->set_instanceid(1000 + (i * 7919) % 100000);
      item->set_num(1);
      Pb::EquipInfo info;
      info.set_strenglv(i % 16);
      info.set_upgradelv(1 + i % 5);
      item->set_dataex(info.SerializeAsString());
    }
    Model::User::Me->InitNoPileItems(bag);
  }
};

Store& Shared() {
  return bench::Shared<Store>();
}

void BM_GatherAndSort(benchmark::State& state) {
  Shared();
  for (auto _ : state) benchmark::DoNotOptimize(PetEquipParts::UnwornPieces());
}

// The floor: the same order over keys computed once.
void BM_FloorStableSort(benchmark::State& state) {
  Shared();
  std::vector<std::array<int64_t, 5>> keys;
  for (const auto& [id, item] : Model::User::Me->PetEquipmentDic())
    keys.push_back({PetEquipParts::QualityOf(*item), item->PetEquipmentData.CurrentStrengLv,
                    item->PetEquipmentData.CurrentLv, item->ConfigID, item->InstanceID});
  for (auto _ : state) {
    auto copy = keys;
    std::stable_sort(copy.begin(), copy.end(), std::greater<>());
    benchmark::DoNotOptimize(copy);
  }
}

// One frame of the refresh: the list, then five cells' labels.
void BM_RefreshFrame(benchmark::State& state) {
  Shared();
  for (auto _ : state) {
    const auto list = PetEquipParts::UnwornPieces();
    for (size_t k = 0; k < 5 && k < list.size(); ++k) {
      benchmark::DoNotOptimize(PetEquipParts::OccupationLabel(*list[k]));
      benchmark::DoNotOptimize("LV." + std::to_string(list[k]->PetEquipmentData.CurrentLv));
    }
  }
}

BENCHMARK(BM_GatherAndSort)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FloorStableSort)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RefreshFrame)->Unit(benchmark::kMicrosecond);

}  // namespace equipbench
