// The arena controller's packet path, decode and dispatch to one view:
//   - an arena ranking answer (90011) of 100 ranking rows;
//   - the end of an attack (90012) on an arena model holding 21 enemies, 21
//     battle records and 6 positions (no window manager: the result windows
//     are not opened).
// Goal: under 50 µs a packet on one core. Beside each, protobuf's own floor:
// parsing the same body; the counter "ratio" reports controller / floor.
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "model/Arena.h"
#include "model/User.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "protocol/NetPacket.h"
#include "protocol/arena/NDCArena.h"
#include "protocol/arena/arena.pb.h"

namespace {

// One counter serves both messages. A benchmark sends only one kind and builds its own Setup, so
// the count starts at 0 and belongs to that run alone.
class CountingView : public engine::Component {
 public:
  int calls = 0;
  void Got(std::any) { ++calls; }

 protected:
  // These names must match the ones Setup passes to AddView; otherwise calls falls short of the
  // iteration count and the benchmark reports an error.
  void Awake() override {
    Receive("RecArenaGetRankData", &CountingView::Got);
    Receive("RecArenaAttackBattleFinished", &CountingView::Got);
  }
};

// Every value derives from the index: 3 gives enemy 603 at rank 13, with slots 1 to 5 holding 101
// to 105. Setup and the attack notice both build from here, so equal indexes carry equal data.
Pb::ArenaUserPosData Position(int32_t index) {
  Pb::ArenaUserPosData position;
  position.set_index(index);
  position.set_state(1);
  position.set_enemyid(600 + index);
  auto* enemy = position.mutable_enemyinfo();
  enemy->set_enemyid(600 + index);
  enemy->set_name("Rival");
  enemy->set_rank(10 + index);
  enemy->set_power(5000);
  for (int32_t slot = 1; slot <= 5; ++slot) (*enemy->mutable_decorate())[slot] = 100 + slot;
  // The entries stay empty but still take bytes on the wire, so the parser has three elements to
  // create.
  for (int i = 0; i < 3; ++i) enemy->add_pets();
  return position;
}

// The runtime is the first member, so it exists before the constructor body creates scene objects
// and is destroyed only after the destructor body has released the static model data.
struct Setup {
  engine::Runtime runtime{engine::ManualClock{}};
  NDCArena* controller = nullptr;
  CountingView* view = nullptr;

  Setup() {
    GlobalEvent::InitEventStrings();
    Messenger::ResetForTesting();
    Model::User::Me = std::make_shared<Model::User>(1);
    Pb::ArenaUserData data;
    data.mutable_basedata()->set_wincount(1);
    // Enemy and record i share the id 100 + i, giving 100 to 120; each record's defender is 1, the
    // id Me was created with.
    for (int64_t i = 0; i < 21; ++i) {
      auto* enemy = data.add_enemys();
      enemy->set_id(100 + i);
      enemy->set_name("Enemy");
      auto* record = data.add_battlerecords();
      record->set_attid(100 + i);
      record->set_attname("Enemy");
      record->set_defid(1);
    }
    data.set_rank(30);
    Model::User::Me->m_ArenaData = std::make_shared<Model::ArenaUserData>(data);
    // The list is static and outlives a Setup, so it is emptied before the six positions, indexes
    // 0 to 5, go in.
    Model::ArenaUserPosData::ArenaPosDatas.clear();
    for (int32_t i = 0; i < 6; ++i)
      Model::ArenaUserPosData::ArenaPosDatas.push_back(std::make_shared<Model::ArenaUserPosData>(Position(i)));
    controller = engine::SceneObject::Create("NDCArena")->AddComponent<NDCArena>();
    auto* object = engine::SceneObject::Create("view");
    view = object->AddComponent<CountingView>();
    controller->AddView("RecArenaGetRankData", object);
    controller->AddView("RecArenaAttackBattleFinished", object);
  }
  ~Setup() {
    Model::ArenaUserPosData::ArenaPosDatas.clear();
    Model::User::Me.reset();
  }
};

// Pack comes first because DecodeHeader needs the packed header. The benchmarks build one packet
// and hand it to the controller again in every iteration.
std::shared_ptr<Net::NetPacket> Received(uint32_t id, const google::protobuf::Message& msg) {
  auto pkt = Net::NetPacket::NewPBPacket(id, msg);
  pkt->Pack();
  pkt->DecodeHeader();
  return pkt;
}

// Mean time of one parse. The message is constructed and destroyed inside the loop, so the floor
// includes that cost as well as the parsing.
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

// Call it after the loop, when the iteration count is final. With 40 ms spent over 1000 packets
// and a floor of 20000 ns, a packet takes 40000 ns and the ratio is 2.
void Report(benchmark::State& state, double floorNs, std::chrono::steady_clock::duration spent) {
  const double perPacketNs =
      std::chrono::duration<double, std::nano>(spent).count() / static_cast<double>(state.iterations());
  state.counters["floor_ns"] = floorNs;
  state.counters["ratio"] = perPacketNs / floorNs;
}

void BM_RankingOf100Rows(benchmark::State& state) {
  Setup setup;
  Pb::Arena_GetRankData_Response ranking;
  for (int i = 0; i < 100; ++i) {
    auto* row = ranking.add_rankdata();
    row->set_roleid(1000 + i);
    row->set_username("player" + std::to_string(i));
    row->set_nick("Nick " + std::to_string(i));
    row->set_lv(30 + i % 20);
    row->set_sex(1 + i % 2);
    for (int32_t slot = 1; slot <= 5; ++slot) (*row->mutable_equipdecorates())[slot] = 100 + slot;
    for (int d = 0; d < 4; ++d) row->add_equipfashiondresses(2000 + d);
    row->set_followpetid(1001);
    row->set_power(100000 - i * 100);
    row->set_ridemount(3);
  }
  const auto pkt = Received(90011, ranking);
  // Only the handler call is summed here, so the ratio leaves out the loop's own overhead; the
  // time the library prints also includes the two clock reads.
  std::chrono::steady_clock::duration spent{};
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    setup.controller->RecArenaGetRankData(pkt);
    spent += std::chrono::steady_clock::now() - start;
  }
  // Equality catches a missed delivery as well as a doubled one.
  if (setup.view->calls != static_cast<int>(state.iterations())) state.SkipWithError("the view was not called");
  Report(state, FloorNs<Pb::Arena_GetRankData_Response>(ranking.SerializeAsString()), spent);
}
BENCHMARK(BM_RankingOf100Rows);

// The model is built once, so from the second packet on the handler works on what the previous one
// left.
void BM_AttackFinishedOnAFullModel(benchmark::State& state) {
  Setup setup;
  Pb::Arena_AttackBattleFinished_Notify notice;
  notice.set_iswin(true);
  for (int32_t i = 0; i < 4; ++i) {
    auto* item = notice.add_items();
    item->set_key(100 + i);
    item->set_value(10 * (i + 1));
  }
  // The rank differs from the 30 in Setup, while the position below repeats the data already held
  // for index 3.
  notice.set_rank(20);
  notice.set_wincount(5);
  notice.set_duelcount(2);
  *notice.mutable_posdata() = Position(3);
  const auto pkt = Received(90012, notice);
  std::chrono::steady_clock::duration spent{};
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    setup.controller->RecArenaAttackBattleFinished(pkt);
    spent += std::chrono::steady_clock::now() - start;
  }
  if (setup.view->calls != static_cast<int>(state.iterations())) state.SkipWithError("the view was not called");
  Report(state, FloorNs<Pb::Arena_AttackBattleFinished_Notify>(notice.SerializeAsString()), spent);
}
BENCHMARK(BM_AttackFinishedOnAFullModel);

}  // namespace
