// A worn-fashion notice (40004) with the bag's fashion centre open on a tab
// of 600 fashions: the shop controller's handler of one packet (the worn
// slots stored, the centre told, its 600 cells and the detail refreshed);
// and the same with 600 shop fashion cells listening beside the centre.
// The notices alternate between wearing and taking off one owned fashion,
// so every one changes a cell.
//
// Target: under 300 µs a notice, no allocation once the cells exist.

#include <benchmark/benchmark.h>

#include "FashionCenterFixture.h"
#include "engine/ui/Text.h"
#include "look/ShopFashionItem.h"
#include "net/NetDataControllerManager.h"
#include "protocol/NetPacket.h"
#include "protocol/shop/NDCShop.h"
#include "support/AllocationCounter.h"

namespace {

constexpr int kFashionCells = 600;
constexpr int32_t kSyntheticFashion = 14900000;

class FashionNoticeStack : public looktest::FashionCenterFixture {
 public:
  void TestBody() override {}

  bool Start(bool withShopCells = false) {
    SetUp();
    if (HasFatalFailure()) return false;
    auto& table = Config::ClothesMainData::ClothesMainDataConfigDic;
    const auto& model = Row(looktest::kStarTop);
    for (int i = 0; i < kFashionCells; ++i) {
      auto row = std::make_shared<Config::ClothesMainData>(*model);
      row->Clothes_id = kSyntheticFashion + i;
      row->prop_quality = 1 + i % 5;
      table.Set(row->Clothes_id, row);
    }
    Own(kSyntheticFashion + 7);
    centre = OpenCentre();
    if (!centre || !TapTab(centre, 3)) return false;
    shop = NetDataControllerManager::Singleton().GetModel<NDCShop>();
    if (withShopCells) AddShopCells();
    StepFrames(5);
    return shop != nullptr && centre->Cells().size() >= static_cast<size_t>(kFashionCells);
  }
  static std::shared_ptr<Net::NetPacket> Notice(int32_t fashion) {
    Pb::FashionDress_EquipChanged_Notify notice;
    auto* entry = notice.add_changedequips();
    entry->set_key(2);
    entry->set_value(fashion);
    return Net::NetPacket::NewPBPacket(40004, notice);
  }
  void Stop() { TearDown(); }
  // The shop's cells of the same 600 fashions, as the shop makes them.
  void AddShopCells() {
    engine::SceneObject* list = engine::SceneObject::Create("ShopCells", bag_->gameObject());
    for (int i = 0; i < kFashionCells; ++i) {
      engine::SceneObject* cell = engine::SceneObject::Create(std::to_string(i), list);
      engine::SceneObject* nomal = engine::SceneObject::Create("ItemNomal", cell);
      engine::SceneObject::Create("Wear", nomal)->AddComponent<engine::Text>();
      engine::SceneObject::Create("OwnState", nomal)->AddComponent<engine::Text>();
      engine::SceneObject::Create("ItemChoose", cell)->SetActive(false);
      engine::SceneObject::Create("Text", cell)->AddComponent<engine::Text>();
      cell->AddComponent<ShopFashionItem>()->InitFashionCell(Row(kSyntheticFashion + i));
    }
  }

  WinFashionCenter* centre = nullptr;
  NDCShop* shop = nullptr;
};

void BM_FashionWornNotice(benchmark::State& state) {
  FashionNoticeStack stack;
  if (!stack.Start(state.range(0) != 0)) {
    state.SkipWithError("the stack did not come up");
    return;
  }
  const auto wear = FashionNoticeStack::Notice(kSyntheticFashion + 7);
  const auto off = FashionNoticeStack::Notice(looktest::kTop);
  // Warm: one round trip before counting.
  stack.shop->OnFashionDress_EquipChanged_Notify(wear);
  stack.shop->OnFashionDress_EquipChanged_Notify(off);
  size_t notices = 0;
  const size_t before = bench::AllocationCount();
  for (auto _ : state) {
    stack.shop->OnFashionDress_EquipChanged_Notify(notices % 2 == 0 ? wear : off);
    ++notices;
  }
  state.counters["allocs_per_notice"] =
      benchmark::Counter(static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(notices));
  stack.Stop();
}
// Argument 1: 600 shop cells listen too.
BENCHMARK(BM_FashionWornNotice)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
