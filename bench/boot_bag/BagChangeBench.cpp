// Cost of a bag change notice on a large bag: a 200-entry notice (50 new
// items, 100 count changes, 50 removals) decoded and applied to a bag of
// 5,000 items, without views or listeners. Each iteration applies the
// notice and the one that undoes it, so the bag stays the same size.
// Beside it runs the protobuf floor: decoding the same bytes alone. The
// goal is below 1 us per entry.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "model/Pet.h"
#include "protocol/common/NDCBag.h"
#include "model/User.h"
#include "net/GlobalEvent.h"
#include "support/BenchProcess.h"
#include "tables/ItemTables.h"
#include "tables/TableHooks.h"

namespace {

constexpr int kBag = 5000;
constexpr int kConfigs = 20;

Pb::Item Item(int32_t config, int32_t instance, int32_t num) {
  Pb::Item item;
  item.set_configid(config);
  item.set_instanceid(instance);
  item.set_num(num);
  return item;
}

struct Setup {
  std::shared_ptr<Model::User> me;
  std::string forward, back;
  Setup() {
    GlobalEvent::InitEventStrings();  // before the player, who listens by name
    me = std::make_shared<Model::User>(1);
    Config::TableHooks::loadAllConfig = true;
    for (int32_t id = 1; id <= kConfigs; ++id) {
      auto row = std::make_shared<Config::PropData>();
      row->prop_id = 2000 + id;
      row->prop_type = 2;
      Config::PropData::PropConfigDic.Set(2000 + id, row);
    }
    Pb::Bag bag;
    for (int32_t i = 0; i < kBag; ++i) *bag.add_pileitemslist() = Item(2001 + i % kConfigs, i + 1, 3);
    me->SetLv(1);
    me->InitPileItems(bag);
    Pb::BagItemChange_Notify there, again;
    for (int32_t i = 0; i < 50; ++i) {
      *there.add_insertlist() = Item(2001 + i % kConfigs, kBag + 1 + i, 1);
      *there.add_removelist() = Item(2001 + i % kConfigs, 1 + i * 97, 0);
      *again.add_insertlist() = Item(2001 + i % kConfigs, 1 + i * 97, 3);
      *again.add_removelist() = Item(2001 + i % kConfigs, kBag + 1 + i, 0);
    }
    for (int32_t i = 0; i < 100; ++i) {
      *there.add_updatelist() = Item(2001 + i % kConfigs, 2 + i * 41, 9);
      *again.add_updatelist() = Item(2001 + i % kConfigs, 2 + i * 41, 3);
    }
    forward = there.SerializeAsString();
    back = again.SerializeAsString();
  }
};

Setup& TheSetup() {
  return bench::Shared<Setup>();
}

// Nanoseconds per iteration of decoding both notices alone: the mean of
// 1,000 iterations, as the notice's own figure is a mean (a best round
// against a mean would flatter the floor).
double DecodeFloorNs(const Setup& s) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 1000; ++i) {
    Pb::BagItemChange_Notify notice;
    notice.ParseFromString(s.forward);
    benchmark::DoNotOptimize(notice.insertlist_size());
    notice.ParseFromString(s.back);
    benchmark::DoNotOptimize(notice.insertlist_size());
  }
  return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() / 1000;
}

void BM_BagChangeNotice(benchmark::State& state) {
  Setup& s = TheSetup();
  NDCBag bag;
  const double floorNs = DecodeFloorNs(s);
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    Pb::BagItemChange_Notify notice;
    notice.ParseFromString(s.forward);
    bag.ApplyChange(*s.me, notice);
    notice.ParseFromString(s.back);
    bag.ApplyChange(*s.me, notice);
    benchmark::DoNotOptimize(s.me->PileItemsDic.Count());
  }
  const double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() /
                    static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations() * 400);
  state.counters["ns_per_entry"] = ns / 400;
  state.counters["x_protobuf_floor"] = ns / floorNs;
}
BENCHMARK(BM_BagChangeNotice);

// The floor: protobuf decoding the same two notices.
void BM_BagChangeNoticeDecodeFloor(benchmark::State& state) {
  Setup& s = TheSetup();
  for (auto _ : state) {
    Pb::BagItemChange_Notify notice;
    notice.ParseFromString(s.forward);
    benchmark::DoNotOptimize(notice.insertlist_size());
    notice.ParseFromString(s.back);
    benchmark::DoNotOptimize(notice.insertlist_size());
  }
  state.SetItemsProcessed(state.iterations() * 400);
}
BENCHMARK(BM_BagChangeNoticeDecodeFloor);

}  // namespace
