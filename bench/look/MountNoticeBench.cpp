// A mount change notice with the mount window open: 200 table mounts (the
// sample package's and synthetic ones without models) as cells, and 150 shop
// mount cells registered for "OnMountRideChange" on the mount controller.
// Measured: the controller's handler of one 30103 packet (the container's
// update, the views, the HUD passing it to the window, the window's cells
// and panels) until the cells are redrawn. The notices alternate between a
// gain (type 1) and a loss (type 3) of one mount, so every one changes a
// cell. The notices are temporary mounts' beside permanent ones: a
// permanent gain also makes the HUD open its new-mount show (once).
//
// It stands on no library, so there is no floor. Target: under 1 ms a
// notice, no allocation once the cells exist.

#include <benchmark/benchmark.h>

#include "MountsFixture.h"
#include "net/NetDataControllerManager.h"
#include "protocol/NetPacket.h"
#include "protocol/common/NDCMounts.h"
#include "support/AllocationCounter.h"

namespace {

constexpr int kTableMounts = 200;
constexpr int kShopCells = 150;
constexpr int32_t kSyntheticBase = 20000000;

class NoticeStack : public looktest::MountsFixture {
 public:
  void TestBody() override {}

  bool Start() {
    SetUp();
    if (HasFatalFailure()) return false;
    auto& table = Config::MountsMainData::MountsMainDataConfigDic;
    for (int i = 0; static_cast<int>(table.Count()) < kTableMounts; ++i) {
      auto row = std::make_shared<Config::MountsMainData>();
      row->Mounts_id = kSyntheticBase + i;
      row->Mounts_name = "-9118300";
      row->Show_type = 1;
      row->Acquisition_mode = "-9118370";
      row->add_prop = {{0, 1, 5}};
      table.Set(row->Mounts_id, row);
    }
    Give({looktest::kDiamondMount}, 0, 2, 0);
    window = OpenMounts();
    if (!window) return false;
    engine::SceneObject* shop = engine::SceneObject::Create("ShopCells");
    int made = 0;
    for (const auto& [id, row] : table) {
      if (made == kShopCells) break;
      engine::SceneObject* cell = engine::SceneObject::Create(std::to_string(id), shop);
      for (const char* part : {"ItemNomal", "ItemChoose", "LockIcon", "Text"}) engine::SceneObject::Create(part, cell);
      cell->AddComponent<ZuojiItem>()->InitItemCell(row, 0);
      ++made;
    }
    mounts = NetDataControllerManager::Singleton().GetModel<NDCMounts>();
    StepFor(1);
    return mounts != nullptr;
  }
  static std::shared_ptr<Net::NetPacket> Notice(int32_t mount, int32_t type, bool temp) {
    Pb::Mount_MountChanged_Notify notice;
    notice.mutable_mount()->set_id(mount);
    notice.mutable_mount()->set_istemp(temp);
    notice.set_changedtype(type);
    return Net::NetPacket::NewPBPacket(30103, notice);
  }
  void Stop() { TearDown(); }

  WinMounts* window = nullptr;
  NDCMounts* mounts = nullptr;
};

void Measure(benchmark::State& state, bool temporary) {
  NoticeStack stack;
  if (!stack.Start()) {
    state.SkipWithError("the stack did not come up");
    return;
  }
  const int32_t mount = kSyntheticBase + 7;
  const auto gain = NoticeStack::Notice(mount, 1, temporary);
  const auto loss = NoticeStack::Notice(mount, 3, temporary);
  // Warm: one round trip before counting.
  stack.mounts->OnMountGetNew(gain);
  stack.mounts->OnMountGetNew(loss);
  size_t notices = 0;
  const size_t before = bench::AllocationCount();
  for (auto _ : state) {
    stack.mounts->OnMountGetNew(notices % 2 == 0 ? gain : loss);
    ++notices;
  }
  state.counters["allocs_per_notice"] =
      benchmark::Counter(static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(notices));
  stack.Stop();
}

void BM_MountNoticePermanent(benchmark::State& state) { Measure(state, false); }
BENCHMARK(BM_MountNoticePermanent)->Unit(benchmark::kMicrosecond);

void BM_MountNoticeTemporary(benchmark::State& state) { Measure(state, true); }
BENCHMARK(BM_MountNoticeTemporary)->Unit(benchmark::kMicrosecond);

}  // namespace
