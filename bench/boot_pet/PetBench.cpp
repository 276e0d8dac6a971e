// The pet controller's packet path: decode and apply, with one view and one
// bus listener, on a roster of 500 pets.
//   - a power notice (30034) naming 50 pets;
//   - a new-pet notice (30028) of 10 pets (taken out again between rounds).
//   - the delivery alone of that notice, decoded, to three views (UpdateView
//     as the controller calls it), receivers by const reference or by value.
// Goal: under 50 µs a packet on one core. Beside each, protobuf's own floor:
// parsing the same body; the counter "ratio" reports controller / floor.
#include <benchmark/benchmark.h>

#include <chrono>

#include "model/Pet.h"
#include "protocol/pet/NDCPet.h"
#include "protocol/pet/ControlGetNewPetData.h"
#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "fixtures/gameserver/PlayerRecords.h"
#include "model/User.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "protocol/NetPacket.h"
#include "support/RosterRows.h"

namespace {

// Views as the pet windows declare them: the notice by const reference or
// as a std::any by value.
class NoticeByReference : public engine::Component {
 public:
  int calls = 0;
  void Got(const Pb::Pet_Created_Notify& notice) { calls += notice.pets_size() > 0; }

 protected:
  void Awake() override { Receive("RevPetCreatedNotify", &NoticeByReference::Got); }
};

class NoticeByValue : public engine::Component {
 public:
  int calls = 0;
  void Got(std::any notice) { calls += notice.has_value(); }

 protected:
  void Awake() override { Receive("RevPetCreatedNotify", &NoticeByValue::Got); }
};

class CountingView : public engine::Component {
 public:
  int calls = 0;
  void Got(std::any) { ++calls; }

 protected:
  void Awake() override {
    Receive("RevPetPowerChangedNotify", &CountingView::Got);
    Receive("RevPetCreatedNotify", &CountingView::Got);
  }
};

struct Setup {
  engine::Runtime runtime{engine::ManualClock{}};
  NDCPet* controller = nullptr;
  CountingView* view = nullptr;
  int events = 0;
  Messenger::Callback<> listener{[this] { ++events; }};

  Setup() {
    GlobalEvent::InitEventStrings();
    Messenger::ResetForTesting();
    bench::RosterRows();
    Model::User::Me = std::make_shared<Model::User>(1);
    Pb::User user = fixtures::LargePlayerRecord(1, 500, 0);
    Model::User::Me->InitPets(user.pets());
    controller = engine::SceneObject::Create("NDCPet")->AddComponent<NDCPet>();
    auto* object = engine::SceneObject::Create("view");
    view = object->AddComponent<CountingView>();
    controller->AddView("RevPetPowerChangedNotify", object);
    controller->AddView("RevPetCreatedNotify", object);
    Messenger::AddGlobalListener<>(GlobalEvent::GetString(GlobalEvent_Type::宠物_进化更新), listener);
  }
  ~Setup() {
    Messenger::RemoveGlobalListener<>(GlobalEvent::GetString(GlobalEvent_Type::宠物_进化更新), listener);
    Model::User::Me.reset();
  }
};

std::shared_ptr<Net::NetPacket> Received(uint32_t id, const google::protobuf::Message& msg) {
  auto pkt = Net::NetPacket::NewPBPacket(id, msg);
  pkt->Pack();
  pkt->DecodeHeader();
  return pkt;
}

template <class T>
double FloorNs(const std::string& bytes) {
  constexpr int kRounds = 5000;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kRounds; ++i) {
    T parsed;
    parsed.ParseFromString(bytes);
    benchmark::DoNotOptimize(parsed);
  }
  return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() / kRounds;
}

void Report(benchmark::State& state, double floorNs, std::chrono::steady_clock::duration spent) {
  const double perPacketNs = std::chrono::duration<double, std::nano>(spent).count() /
                             static_cast<double>(state.iterations());
  state.counters["floor_ns"] = floorNs;
  state.counters["ratio"] = perPacketNs / floorNs;
}

void BM_PowerNoticeOf50Pets(benchmark::State& state) {
  Setup setup;
  Pb::Pet_PowerChanged_Notify notice;
  const auto& ids = Model::User::Me->PetBagList();
  for (int i = 0; i < 50; ++i) {
    auto* p = notice.add_powers();
    p->set_id(static_cast<int32_t>(ids[static_cast<size_t>(i * 10)]));
    p->set_power(1000 + i);
  }
  const auto pkt = Received(30034, notice);
  std::chrono::steady_clock::duration spent{};
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    setup.controller->RevPetPowerChangedNotify(pkt);
    spent += std::chrono::steady_clock::now() - start;
  }
  if (setup.view->calls != static_cast<int>(state.iterations())) state.SkipWithError("the view was not called");
  Report(state, FloorNs<Pb::Pet_PowerChanged_Notify>(notice.SerializeAsString()), spent);
}
BENCHMARK(BM_PowerNoticeOf50Pets);

void BM_NewPetNoticeOf10Pets(benchmark::State& state) {
  Setup setup;
  Pb::Pet_Created_Notify notice;
  notice.set_gettype(static_cast<int32_t>(NDCPet::PetGetWay::PetGetNew_Create));
  for (int i = 0; i < 10; ++i) *notice.add_pets() = fixtures::PetRecord(900000 + i, 1, 10, 100);
  const auto pkt = Received(30028, notice);
  std::chrono::steady_clock::duration spent{};
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    setup.controller->RevPetCreatedNotify(pkt);
    spent += std::chrono::steady_clock::now() - start;
    state.PauseTiming();
    for (int i = 0; i < 10; ++i) Model::User::Me->RemovePet(900000 + i);
    ControlGetNewPetData::Instance()->PetsDataQue.clear();
    state.ResumeTiming();
  }
  if (setup.events != static_cast<int>(state.iterations())) state.SkipWithError("the event was not heard");
  Report(state, FloorNs<Pb::Pet_Created_Notify>(notice.SerializeAsString()), spent);
}
BENCHMARK(BM_NewPetNoticeOf10Pets);

// Delivery only: what UpdateView costs on top of the decode (arg 0: views
// taking the notice by const reference, 1: taking a std::any by value).
void BM_NewPetNoticeDelivery(benchmark::State& state) {
  Setup setup;
  Pb::Pet_Created_Notify notice;
  notice.set_gettype(static_cast<int32_t>(NDCPet::PetGetWay::PetGetNew_Create));
  for (int i = 0; i < 10; ++i) *notice.add_pets() = fixtures::PetRecord(900000 + i, 1, 10, 100);
  const bool byValue = state.range(0) == 1;
  std::vector<int*> counts;
  for (int i = 0; i < 3; ++i) {
    auto* object = engine::SceneObject::Create("notice view");
    counts.push_back(byValue ? &object->AddComponent<NoticeByValue>()->calls
                             : &object->AddComponent<NoticeByReference>()->calls);
    setup.controller->AddView("RevPetCreatedNotify", object);
  }
  setup.view->gameObject()->SetActive(false);  // the counting view of the other rows stays out
  std::chrono::steady_clock::duration spent{};
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    setup.controller->UpdateView("RevPetCreatedNotify", notice);
    spent += std::chrono::steady_clock::now() - start;
  }
  for (int* calls : counts)
    if (*calls != static_cast<int>(state.iterations())) state.SkipWithError("a view was not called");
  Report(state, FloorNs<Pb::Pet_Created_Notify>(notice.SerializeAsString()), spent);
}
BENCHMARK(BM_NewPetNoticeDelivery)->Arg(0)->Arg(1);

}  // namespace
