// The camp battle's controller on its two busiest notices: a 260011 global
// state of 30 strongholds (owners stored, the shields tested per camp, the
// beaten strongholds looked up, the camp states updated), and a burst of
// 100 260010 fight results, each one turned into a system chat line (names
// joined and coloured, the row's text filled) with no chat view open.
// Goal: under 20 µs a packet on one core. Beside each, protobuf's own decode
// of the same bytes (the floor of the part that stands on the library); the
// "ratio" counter is the whole path over that floor.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "model/Pet.h"
#include "model/User.h"
#include "net/GlobalEvent.h"
#include "protocol/NetPacket.h"
#include "protocol/camp/NDCCampFight.h"
#include "protocol/camp/camp_battle.pb.h"
#include "protocol/ids/CampIds.h"
#include "qz/Logger.h"
#include "support/BenchProcess.h"
#include "tables/CampTables.h"
#include "tables/ConstantTables.h"
#include "tables/LocalizationData.h"
#include "tables/NpcTables.h"

namespace {

// Builds one shared fixture of table rows, a controller component and ready-made packets, then
// times the controller's handlers against bare parsing of the same messages. Each message is kept
// twice, as a packet for the handler and as raw bytes for the parser, so both sides work on equal
// content. The two decode benchmarks leave their mean cost in file-level variables which the
// handler benchmarks read, so each floor has to run before its handler. Registration order
// provides that; when a filter leaves a floor out, the handler still runs but reports no ratio.
constexpr int kHolds = 30;
constexpr int kBurst = 100;

Pb::BattleResultUserShowData Fighter(int64_t id, int32_t camp, int32_t wins) {
  Pb::BattleResultUserShowData f;
  f.mutable_user()->set_roleid(id);
  f.mutable_user()->set_nick("Trainer " + std::to_string(id));
  f.mutable_user()->set_campid(camp);
  f.set_wincount(wins);
  return f;
}

struct Battle {
  // Declared first so that the runtime exists before the constructor body creates a scene object,
  // and is destroyed after the other members.
  engine::Runtime runtime{engine::ManualClock{}};
  NDCCampFight* fight = nullptr;
  std::shared_ptr<Net::NetPacket> state;
  std::vector<std::shared_ptr<Net::NetPacket>> results;
  std::string stateBytes;
  std::vector<std::string> resultBytes;

  Battle() {
    Qz::Logger::Init();
    GlobalEvent::InitEventStrings();
    Model::User::Me = std::make_shared<Model::User>(1);
    // Camps 1 to 3 cover every camp id used below, by the strongholds, the scores and the
    // fighters, so each one has a row to be found.
    for (int32_t camp = 1; camp <= 3; ++camp) {
      auto base = std::make_shared<Config::CampBaseData>();
      base->Camp_id = camp;
      base->Camp_name = "Camp " + std::to_string(camp);
      base->namecolor1 = "#faa8a8";
      Config::CampBaseData::CampBaseDataConfigDic.Set(camp, base);
    }
    for (int i = 0; i < kHolds; ++i) {
      auto hold = std::make_shared<Config::CampBattleStrongHold>();
      hold->id = 1000 + i;
      hold->campId = 1 + i % 3;
      hold->priority = 1 + i % 3;
      hold->npcId = 93000 + i;
      Config::CampBattleStrongHold::CampBattleStrongConfigDic.Set(hold->id, hold);
      // The stronghold's keeper, whom a broken-stronghold line names.
      auto keeper = std::make_shared<Config::NPCData>(hold->npcId);
      // npc_name holds a text key, not the words themselves. Stronghold 12 gets the key "-930012",
      // under which the next line stores "Keeper 12".
      keeper->npc_name = "-9300" + std::to_string(i);
      LocalizationData::LangData.Set(keeper->npc_name, "Keeper " + std::to_string(i));
      Config::NPCData::NPCDataConfigDic.Set(hold->npcId, keeper);
    }
    const std::pair<int32_t, const char*> rows[] = {{1035, "{0} broke {1}'s elite {2}"}, {1036, "{0} broke {1}'s {2}"},
                                                    {1039, "{0} beat {1}, {2} wins"},       {1040, "{0} beat {1}"},
                                                    {1041, "{0} ended {1}'s {2} wins"},     {1042, "{0} ended {1}'s {2}, {3}"}};
    for (const auto& [row, words] : rows) {
      auto message = std::make_shared<Config::MessageContent>();
      message->message_id = row;
      // Again a key into the texts: row 1035 points at "-9401035", and the template with its
      // numbered places is stored under that.
      message->messageContent = "-940" + std::to_string(row);
      Config::MessageContent::MessageContentConfigDic.Set(row, message);
      LocalizationData::LangData.Set(message->messageContent, words);
    }
    fight = engine::SceneObject::Create("NDCCampFight")->AddComponent<NDCCampFight>();
    Pb::CampBattle_GlobalStateChanged_Notify notice;
    notice.set_isopen(true);
    notice.set_starttime(1700000000);
    notice.set_endtime(1700003600);
    // The keys 1000 to 1029 are the stronghold ids registered above, and the owner stays within 1
    // to 3: for i = 4 it is 1 + 28 % 3 = 2.
    for (int i = 0; i < kHolds; ++i) (*notice.mutable_stronghold2campid())[1000 + i] = 1 + (i * 7) % 3;
    for (int32_t camp = 1; camp <= 3; ++camp) {
      auto* data = notice.add_campdatas();
      data->set_campid(camp);
      data->set_score(100 * camp);
    }
    stateBytes = notice.SerializeAsString();
    state = Net::NetPacket::NewPBPacket(PbID::Message::CampBattleGlobalStateChanged, notice);
    // The burst varies its cases by index: every fourth result is not PvP, the odd ones have two
    // winners, and win counts run from 0 to 4 for the first winner and 0 to 2 for the loser. The
    // loser's camp is one step on from the winner's, so the two differ; i = 2 gives camps 3 and 1.
    // The offsets 500 and 1000 keep role ids apart while the burst is no longer than 500.
    for (int i = 0; i < kBurst; ++i) {
      Pb::CampBattle_BattleResultNew_Notify result;
      result.set_ispvp(i % 4 != 0);
      result.set_holdid(1000 + i % kHolds);
      *result.add_winusers() = Fighter(i, 1 + i % 3, i % 5);
      if (i % 2) *result.add_winusers() = Fighter(i + 500, 1 + i % 3, 0);
      *result.add_loseusers() = Fighter(i + 1000, 1 + (i + 1) % 3, i % 3);
      resultBytes.push_back(result.SerializeAsString());
      results.push_back(Net::NetPacket::NewPBPacket(PbID::Message::CampBattleBattleResultNew, result));
    }
  }
};

Battle& TheBattle() {
  return bench::Shared<Battle>();
}

// Nanoseconds per message. Zero means the floor has not run, and the handler benchmarks test for
// that before dividing.
double stateFloor = 0;
double resultFloor = 0;

// n is the number of messages handled, which need not be the library's iteration count. It must
// not be zero; the library runs a loop at least once.
double NanosSince(std::chrono::steady_clock::time_point start, int64_t n) {
  return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() / n;
}

void BM_GlobalStateDecodeFloor(benchmark::State& state) {
  Battle& b = TheBattle();
  const auto start = std::chrono::steady_clock::now();
  int64_t n = 0;
  for (auto _ : state) {
    Pb::CampBattle_GlobalStateChanged_Notify notice;
    notice.ParseFromString(b.stateBytes);
    benchmark::DoNotOptimize(notice);
    ++n;
  }
  // The library may call this function several times with growing iteration counts. Each call
  // overwrites the value, so the last run's mean is the one used.
  stateFloor = NanosSince(start, n);
}
BENCHMARK(BM_GlobalStateDecodeFloor)->Unit(benchmark::kMicrosecond);

void BM_GlobalStateOf30Strongholds(benchmark::State& state) {
  Battle& b = TheBattle();
  const auto start = std::chrono::steady_clock::now();
  int64_t n = 0;
  for (auto _ : state) {
    // The same packet is delivered every time, so from the second iteration on the handler
    // receives a state it has already been given.
    b.fight->RecCampBattleGlobalData(b.state);
    ++n;
  }
  const double nanos = NanosSince(start, n);
  state.counters["holds"] = static_cast<double>(b.fight->holdBelongDic.size());
  if (stateFloor > 0) state.counters["ratio"] = nanos / stateFloor;
}
BENCHMARK(BM_GlobalStateOf30Strongholds)->Unit(benchmark::kMicrosecond);

void BM_FightResultDecodeFloor(benchmark::State& state) {
  Battle& b = TheBattle();
  const auto start = std::chrono::steady_clock::now();
  int64_t n = 0;
  for (auto _ : state) {
    for (const std::string& bytes : b.resultBytes) {
      Pb::CampBattle_BattleResultNew_Notify result;
      result.ParseFromString(bytes);
      benchmark::DoNotOptimize(result);
      // Counts results, not bursts, so the floor is per message although the library's own time
      // for this benchmark covers 100 of them.
      ++n;
    }
  }
  resultFloor = NanosSince(start, n);
}
BENCHMARK(BM_FightResultDecodeFloor)->Unit(benchmark::kMicrosecond);

// One iteration is the burst of 100; the "perPacketUs" counter is one result.
void BM_FightResultBurstOf100(benchmark::State& state) {
  Battle& b = TheBattle();
  const auto start = std::chrono::steady_clock::now();
  int64_t n = 0;
  for (auto _ : state) {
    for (const auto& packet : b.results) {
      b.fight->RecCampBattleResult(packet);
      ++n;
    }
  }
  const double nanos = NanosSince(start, n);
  // n grew by 100 per iteration, so nanos is already the cost of one result and the division only
  // turns it into microseconds. A burst of 500 µs shows here as 5.
  state.counters["perPacketUs"] = nanos / 1000;
  if (resultFloor > 0) state.counters["ratio"] = nanos / resultFloor;
}
BENCHMARK(BM_FightResultBurstOf100)->Unit(benchmark::kMicrosecond);

}  // namespace
