// The two largest battle frames, decoded as a handler decodes them: a unit
// creation of 30 units and an effects frame of 20 effects, each from a
// received packet into a message kept across packets. Beside each, the
// library's own floor on the same bytes (ParseFromArray into a reused
// message), and the allocations a decode makes once the message is warm.

#include "protocol/FrameDecoder.h"
#include "protocol/NetPacket.h"
#include "protocol/battle/battle.pb.h"
#include "protocol/battle/fight.pb.h"
#include "support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

void Set(Pb::Vector3* v, float x, float y, float z) {
  v->set_x(x);
  v->set_y(y);
  v->set_z(z);
}

Pb::Battle_UnitCreate UnitCreate() {
  Pb::Battle_UnitCreate m;
  for (int i = 0; i < 30; ++i) {
    auto* u = m.add_units();
    u->set_time(1714998896789 + i);
    u->set_id(4611686018427387000 + i);
    u->set_type(i % 3 == 0 ? 4 : 2);
    u->set_protoid(100200 + i);
    u->set_roleid(10000123456 + i / 6);
    u->set_team(i < 15 ? 1 : 2);
    Set(u->mutable_pos(), 100.5f + i, 12.25f, -40.0f - i);
    Set(u->mutable_dir(), 0.0f, 0.0f, 1.0f);
    u->set_hp(123456 + i);
    u->set_hpmax(200000);
    u->set_speed(3.5f);
    u->set_name("怪物名字" + std::to_string(i));
    u->set_standplace(i % 6);
    u->set_lv(57);
    u->set_islight(i % 2 == 0);
    u->set_isheterochrome(i % 7 == 0);
  }
  return m;
}

Pb::Fight_PlayEffects PlayEffects() {
  Pb::Fight_PlayEffects m;
  for (int i = 0; i < 20; ++i) {
    auto* e = m.add_effects();
    e->set_time(1714998896789 + 33 * i);
    e->set_id(900000 + i);
    e->set_effid(210030100 + i);
    e->set_triggertype(i % 2 + 1);
    e->set_hiteffid(i % 2 ? 900000 + i - 1 : 0);
    e->set_duration(1500);
    e->set_hangid(4611686018427387000 + i);
    Set(e->mutable_hangpos(), 100.5f + i, 12.25f, -40.0f);
    Set(e->mutable_rotation(), 0.0f, 0.7f, 0.7f);
    Set(e->mutable_movespeed(), 0.0f, 0.0f, 12.0f);
    Set(e->mutable_accspeed(), 0.0f, -9.8f, 0.0f);
    e->set_movetime(800);
    auto* target = e->mutable_movetarget();
    target->set_type(1);
    target->add_unitids(4611686018427387015 + i);
    e->set_unitid(4611686018427387000 + i);
    e->set_movetype(3);
  }
  return m;
}

std::shared_ptr<Net::NetPacket> Received(uint32_t id, const google::protobuf::Message& m) {
  auto sent = Net::NetPacket::NewPBPacket(id, m);
  sent->Pack();
  Net::NetPacket reader(0);
  const auto bytes = sent->Bytes();
  reader.WriteBuffer(bytes.subspan(0, 14));
  reader.DecodeHeader();
  reader.WriteBuffer(bytes.subspan(14));
  return reader.Clone();
}

// How a handler decodes: the delivered packet into its kept message.
template <class T>
void Decode(benchmark::State& state, uint32_t id, const T& sample) {
  const auto packet = Received(id, sample);
  T reused;
  packet->DecodePB(reused);  // warm: the message has its parts now
  const size_t before = bench::AllocationCount();
  for (auto _ : state) {
    packet->DecodePB(reused);
    benchmark::DoNotOptimize(reused);
  }
  state.counters["allocs/decode"] =
      static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
  state.counters["body_bytes"] = static_cast<double>(packet->Body().size());
}

// The same through the frame decoder, which keeps its message in an arena.
template <class T>
void DecodeInArena(benchmark::State& state, uint32_t id, const T& sample) {
  const auto packet = Received(id, sample);
  Net::FrameDecoder<T> decoder;
  decoder.Decode(*packet);
  decoder.Decode(*packet);  // warm: the arena's block fits the frame
  const size_t before = bench::AllocationCount();
  for (auto _ : state) benchmark::DoNotOptimize(&decoder.Decode(*packet));
  state.counters["allocs/decode"] =
      static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
}

// The library's floor: the same bytes straight into a reused message.
template <class T>
void Floor(benchmark::State& state, uint32_t id, const T& sample) {
  const auto packet = Received(id, sample);
  const auto body = packet->Body();
  T reused;
  reused.ParseFromArray(body.data(), static_cast<int>(body.size()));
  const size_t before = bench::AllocationCount();
  for (auto _ : state) {
    reused.ParseFromArray(body.data(), static_cast<int>(body.size()));
    benchmark::DoNotOptimize(reused);
  }
  state.counters["allocs/decode"] =
      static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
}

void BM_UnitCreate30_Decode(benchmark::State& state) { Decode(state, 1020101, UnitCreate()); }
void BM_UnitCreate30_FrameDecoder(benchmark::State& state) { DecodeInArena(state, 1020101, UnitCreate()); }
void BM_PlayEffects20_FrameDecoder(benchmark::State& state) { DecodeInArena(state, 1020215, PlayEffects()); }
void BM_UnitCreate30_Floor(benchmark::State& state) { Floor(state, 1020101, UnitCreate()); }
void BM_PlayEffects20_Decode(benchmark::State& state) { Decode(state, 1020215, PlayEffects()); }
void BM_PlayEffects20_Floor(benchmark::State& state) { Floor(state, 1020215, PlayEffects()); }

}  // namespace

BENCHMARK(BM_UnitCreate30_FrameDecoder);
BENCHMARK(BM_UnitCreate30_Decode);
BENCHMARK(BM_UnitCreate30_Floor);
BENCHMARK(BM_PlayEffects20_FrameDecoder);
BENCHMARK(BM_PlayEffects20_Decode);
BENCHMARK(BM_PlayEffects20_Floor);
