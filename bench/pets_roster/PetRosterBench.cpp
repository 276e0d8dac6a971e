// The pet bag's list on a roster of 500 pets of mixed level, power, score,
// stage and star: the filter (every group at "all", and four of the six
// stage entries set) followed by the sort, for each key and direction.
// Goal: filter and sort under 0.3 ms on one core.
#include <benchmark/benchmark.h>

#include "fixtures/gameserver/PlayerRecords.h"
#include "model/Pet.h"
#include "model/User.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "pets/roster/PetBagOrder.h"

namespace {

struct Roster {
  Roster() {
    GlobalEvent::InitEventStrings();
    Messenger::ResetForTesting();
    Model::User::Me = std::make_shared<Model::User>(1);
    Pb::User user = fixtures::LargePlayerRecord(1, 500, 0);
    for (int i = 0; i < user.pets_size(); ++i) {
      Pb::Pet* pet = user.mutable_pets(i);
      pet->set_lv(1 + (i * 7) % 80);
      pet->set_power(1000 + (i * 7919) % 5000);
      pet->set_indiviratio((i * 31) % 400);
      pet->set_stagelv(i % 6);
      pet->set_starlv((i / 6) % 10);
    }
    Model::User::Me->InitPets(user.pets());
  }
};

void BM_FilterAndSort(benchmark::State& state) {
  static Roster roster;
  PetBagOrder::FilterChoice choice;
  if (state.range(1)) {
    choice.groups[PetBagOrder::XJ] = {false, true, true, false, true, true};
  }
  const int value = static_cast<int>(state.range(0));
  std::vector<int64_t> ids;
  for (auto _ : state) {
    PetBagOrder::Filter(choice, ids);
    PetBagOrder::Sort(value, ids);
    benchmark::DoNotOptimize(ids.data());
  }
  state.counters["pets"] = static_cast<double>(ids.size());
}
BENCHMARK(BM_FilterAndSort)->ArgsProduct({{0, 1, 2, 3, 4, 5, 6, 7}, {0, 1}})->Unit(benchmark::kMicrosecond);

}  // namespace
