// The pet controller's one-second tick: one step on a roster of 500 pets,
// 200 of them practising (counted), with 20 subscribers and a listener on
// each event the step broadcasts. Goal: under 100 µs a step on one core and
// no allocation once running (the counter "allocs" is per step).
#include <benchmark/benchmark.h>

#include "model/Pet.h"
#include "protocol/pet/NDCPet.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "fixtures/gameserver/PlayerRecords.h"
#include "model/User.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "qz/Tools.h"
#include "support/AllocationCounter.h"
#include "support/RosterRows.h"

namespace {

void BM_TickStep500Pets200Practising20Subscribers(benchmark::State& state) {
  engine::Runtime runtime{engine::ManualClock{}};
  GlobalEvent::InitEventStrings();
  Messenger::ResetForTesting();
  double now = 1'000'000;
  Qz::Tools::SetServerTimeSource([&now] { return now; });
  bench::RosterRows();
  Model::User::Me = std::make_shared<Model::User>(1);
  Pb::User user = fixtures::LargePlayerRecord(1, 500, 0);
  Model::User::Me->InitPets(user.pets());
  int counted = 0;
  for (const auto& [id, pet] : Model::User::Me->PetBagDic()) {
    if (counted == 200) break;
    pet->practiceData.state = 1;
    pet->practiceData.endTime = 2'000'000'000;  // never ends while measured
    pet->practiceData.PetAwakePracticeCountDown();
    ++counted;
  }
  auto* controller = engine::SceneObject::Create("NDCPet")->AddComponent<NDCPet>();
  int64_t calls = 0;
  std::vector<NDCPet::PracticeSubscription> subs;
  for (int i = 0; i < 20; ++i) subs.push_back(controller->UpdatePetAwakePractice([&calls](Model::Pet&) { ++calls; }));
  int heard = 0;
  Messenger::Callback<> listener([&heard] { ++heard; });
  for (int e : {33, 142, 143, 145})
    Messenger::AddGlobalListener<>(GlobalEvent::GetString(static_cast<GlobalEvent_Type>(e)), listener);
  for (const char* name : {"OpenCountDownTime", "TestExceedBeforeSaveDay"}) Messenger::AddGlobalListener<>(name, listener);
  controller->PetAwakePracticeCountDownStep();  // warm

  calls = 0;
  const size_t before = bench::AllocationCount();
  for (auto _ : state) {
    now += 1;
    controller->PetAwakePracticeCountDownStep();
  }
  const double steps = static_cast<double>(state.iterations());
  state.counters["allocs"] = static_cast<double>(bench::AllocationCount() - before) / steps;
  if (calls != static_cast<int64_t>(state.iterations()) * 200 * 20) state.SkipWithError("subscribers missed a pet");
  subs.clear();
  Qz::Tools::SetServerTimeSource(nullptr);
  Model::User::Me.reset();
}
BENCHMARK(BM_TickStep500Pets200Practising20Subscribers);

}  // namespace
