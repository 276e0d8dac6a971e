// The gacha controller's draw answer (30300) on the main thread: ten
// results and the player's whole gacha state (the ordinary pool, three open
// mystery pools, three candidates and the first-open offer), decoded, the
// state rebuilt and the view told, as the gacha window hears of a draw.
// Goal: under 100 µs an answer on one core. Beside it, protobuf's own floor
// on the same bytes (parsing the answer); the counter "ratio" reports
// controller / protobuf.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "model/Gashapon.h"
#include "model/Pet.h"
#include "model/User.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "protocol/NetPacket.h"
#include "protocol/activity/NDCGashapon.h"
#include "protocol/activity/gashapon.pb.h"
#include "protocol/ids/ActivityIds.h"
#include "tables/RechargeTables.h"

namespace {

// Counts an answer only when it arrives non-null with exactly ten results, so comparing the count
// with the iterations afterwards checks delivery and decoding together.
class GachaCountingView : public engine::Component {
 public:
  int calls = 0;
  void Got(std::shared_ptr<const Pb::GashaponLot_Response> answer) { calls += answer && answer->result_size() == 10; }

 protected:
  // The name received here has to be the one the benchmark passes to AddView, or the count stays
  // at zero.
  void Awake() override { Receive(NDCGashapon::kRecOnGashaponLotResponse, &GachaCountingView::Got); }
};

Pb::GashaponLot_Response TenDraw() {
  Pb::GashaponLot_Response answer;
  answer.mutable_reqlotinfo()->set_lottype(3);
  answer.mutable_reqlotinfo()->set_poolid(101);
  answer.mutable_reqlotinfo()->set_lotnum(10);
  for (int i = 0; i < 10; ++i) {
    Pb::Gashap_Result* result = answer.add_result();
    // The ids cycle through three values ten apart: i = 4 gives 4 % 3 = 1, so 13080011. Duplicates
    // within one draw are therefore part of the load.
    result->set_id(13080001 + 10 * (i % 3));
    result->set_num(1);
    result->set_quality(i % 6);
    result->set_isheterochromeint(i == 7);
  }
  Pb::GashaponData* state = answer.mutable_newestdata();
  state->mutable_lotinfo()->set_alreadyfreelotcnt(2);
  state->mutable_lotinfo()->set_lastfreelottime(1700000000);
  Pb::MysteryGashaponInfo* mystery = state->mutable_mysteryinfo();
  mystery->set_power(80);
  // Three open pools, 101 to 103; the benchmark's closing check expects this number in the rebuilt
  // state.
  for (int32_t pool = 101; pool <= 103; ++pool) {
    Pb::GashaponLotInfo* open = mystery->add_selectpools();
    open->set_poolid(pool);
    open->set_count(20);
    open->set_endtime(1700300000);
  }
  for (int32_t pool : {104, 105, 106}) mystery->add_unselectpools(pool);
  mystery->set_refreshcount(2);
  mystery->set_cangetfirstopengashaponreward(true);
  mystery->set_endtime(1700100000);
  return answer;
}

// Mean time of one parse over 2000 rounds. Each round builds and destroys its own message, so the
// figure includes allocating the fields anew and not just refilling a warm message.
double GachaFloorNs(const std::string& bytes) {
  constexpr int kRounds = 2000;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kRounds; ++i) {
    Pb::GashaponLot_Response parsed;
    parsed.ParseFromString(bytes);
    benchmark::DoNotOptimize(parsed.result_size());
  }
  return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() / kRounds;
}

// The library may call this function several times with growing iteration counts, so each call
// builds its own runtime, user, controller and view, and the view's count starts at zero.
void BM_TenDrawAnswerWithTheWholeState(benchmark::State& state) {
  engine::Runtime runtime{engine::ManualClock{}};
  GlobalEvent::InitEventStrings();
  Messenger::ResetForTesting();
  // The free draw's row, which the draw state's red point reads.
  auto freeDraw = std::make_shared<Config::GashaponItem>();
  freeDraw->gashapon_id = 1;
  freeDraw->gashapon_frequency = 1;
  freeDraw->gashapon_time = 86400;
  Config::GashaponItem::GashaponItemConfigDic.Set(freeDraw->gashapon_id, freeDraw);
  Model::User::Me = std::make_shared<Model::User>(42);
  auto* controller = engine::SceneObject::Create("NDCGashapon")->AddComponent<NDCGashapon>();
  auto* object = engine::SceneObject::Create("view");
  auto* view = object->AddComponent<GachaCountingView>();
  controller->AddView(NDCGashapon::kRecOnGashaponLotResponse, object);
  const auto answer = TenDraw();
  auto pkt = Net::NetPacket::NewPBPacket(PbID::ToUInt(PbID::Message::GashaponLot), answer);
  // Packing and reading the header happen once, before the loop, so neither enters the measured
  // time. The same packet then serves every iteration.
  pkt->Pack();
  pkt->DecodeHeader();
  // Summed separately from the library's own timing, because the ratio to the floor is worked out
  // inside this function.
  std::chrono::steady_clock::duration spent{};
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    controller->OnGashaponLot_Response(pkt);
    spent += std::chrono::steady_clock::now() - start;
  }
  // An exact match is required: a missed answer, a repeated call or a wrong result count all fail
  // the run.
  if (view->calls != static_cast<int>(state.iterations())) state.SkipWithError("the view was not told every answer");
  if (!Model::User::Me->m_GashaponData || Model::User::Me->m_GashaponData->mysteryGashaponInfo->selectedPools.size() != 3)
    state.SkipWithError("the state was not applied");
  const double perAnswerNs =
      std::chrono::duration<double, std::nano>(spent).count() / static_cast<double>(state.iterations());
  // The floor parses the bare message bytes, without the packet around them, and runs after the
  // loop, outside the measured time.
  const double floorNs = GachaFloorNs(answer.SerializeAsString());
  state.counters["answer_bytes"] = static_cast<double>(answer.ByteSizeLong());
  state.counters["per_answer_us"] = perAnswerNs / 1000.0;
  state.counters["floor_ns"] = floorNs;
  // Both figures are nanoseconds per answer: 30000 against 6000 would report 5.
  state.counters["ratio"] = perAnswerNs / floorNs;
  // The user is a global that outlives this call, so it is cleared here; the error branches above
  // don't return, so they reach this line too.
  Model::User::Me.reset();
}
BENCHMARK(BM_TenDrawAnswerWithTheWholeState)->Unit(benchmark::kMicrosecond);

}  // namespace
