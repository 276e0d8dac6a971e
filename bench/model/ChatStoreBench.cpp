// A chat message into a full store: every channel queue and display list at
// its limit, two attachments per message (a player link and a plain part).
// Goal: under 10 µs per message, one core. Beside it, protobuf's own floor:
// decoding the same message and its two payloads from their bytes; the
// counter reports the store's ratio to it.
#include <benchmark/benchmark.h>

#include <chrono>

#include "model/ChatMessageManager.h"
#include "model/Pet.h"
#include "model/User.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"

namespace {

Pb::ChatResponse MessageOf(int64_t id) {
  Pb::ChatResponse r;
  r.set_snapshotid(id);
  r.set_chattype(4 + id % 3);
  r.set_chatcontent("{0} says {1}");
  r.mutable_chatuserinfo()->set_userid(9);
  r.mutable_chatuserinfo()->set_nick("Ann");
  Pb::ChatAttachPlayer player;
  player.set_userid(9);
  player.set_name("Ann");
  auto* a = r.add_chatattaches();
  a->set_type(0);
  a->set_extradata(player.SerializeAsString());
  Pb::ChatAttachNormal plain;
  plain.set_partcontent("hello there");
  auto* b = r.add_chatattaches();
  b->set_type(20);
  b->set_extradata(plain.SerializeAsString());
  return r;
}

// Protobuf's decode of the message and its two payloads, in nanoseconds.
double DecodeFloorNs() {
  const std::string bytes = MessageOf(1).SerializeAsString();
  constexpr int kRounds = 20000;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kRounds; ++i) {
    Pb::ChatResponse parsed;
    parsed.ParseFromString(bytes);
    Pb::ChatAttachPlayer player;
    player.ParseFromString(parsed.chatattaches(0).extradata());
    Pb::ChatAttachNormal plain;
    plain.ParseFromString(parsed.chatattaches(1).extradata());
    benchmark::DoNotOptimize(player);
    benchmark::DoNotOptimize(plain);
  }
  return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() / kRounds;
}

void BM_OnNewMessageFullStore(benchmark::State& state) {
  GlobalEvent::InitEventStrings();
  Messenger::ResetForTesting();
  Model::User::Me = std::make_shared<Model::User>(1);
  auto& store = *Model::User::Me->m_ChatData;
  int64_t id = 1;
  for (; id <= 400; ++id) store.OnNewMessage(MessageOf(id), -1, false);
  std::vector<Pb::ChatResponse> messages;
  for (int64_t i = 0; i < 3000; ++i) messages.push_back(MessageOf(id + i));
  size_t next = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    Pb::ChatResponse& m = messages[next];
    m.set_snapshotid(id++);
    store.OnNewMessage(m, -1, false);
    next = (next + 1) % messages.size();
  }
  const double ns =
      std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() /
      static_cast<double>(state.iterations());
  state.counters["ratio_to_protobuf"] = ns / DecodeFloorNs();
  state.counters["removers"] = static_cast<double>(store.RemoverCount());
  Model::User::Me.reset();
}
BENCHMARK(BM_OnNewMessageFullStore);

void BM_ProtobufFloor(benchmark::State& state) {
  const std::string bytes = MessageOf(1).SerializeAsString();
  for (auto _ : state) {
    Pb::ChatResponse parsed;
    parsed.ParseFromString(bytes);
    Pb::ChatAttachPlayer player;
    player.ParseFromString(parsed.chatattaches(0).extradata());
    Pb::ChatAttachNormal plain;
    plain.ParseFromString(parsed.chatattaches(1).extradata());
    benchmark::DoNotOptimize(player);
    benchmark::DoNotOptimize(plain);
  }
}
BENCHMARK(BM_ProtobufFloor);

}  // namespace
