// The appearance and tool shop with 300 fashions of one part (tops) for the
// player's sex besides the sample rows, every one sold, a third owned: the
// main-thread time of a menu switch back to the fashions from the tools
// (the pages swap, the chosen cell is marked again and tried on: the
// detail panel's ownership and price checks, the preview, the try-on
// list), and of a part switch from the hair to the tops and back (each
// cell shown or hidden by part and sex, the part's choice re-marked).
//
// Target: under 2 ms a switch.

#include <benchmark/benchmark.h>

#include <any>
#include <vector>

#include "look/FashionCenterFixture.h"
#include "look/ShopFashionItem.h"
#include "shop/center/WinShop.h"

namespace {

constexpr int kFashions = 300;
constexpr int32_t kFirst = 14199000;

class ShopStack : public looktest::FashionCenterFixture {
 public:
  void TestBody() override {}

  bool Start() {
    SetUp();
    if (HasFatalFailure()) return false;
    AllowError("不是单位编号");
    const auto top = Row(looktest::kStarTop);
    const auto sold = Config::ShopContentItem::GetItem(looktest::kStarTop);
    if (!top || !sold) return false;
    for (int i = 0; i < kFashions; ++i) {
      auto row = std::make_shared<Config::ClothesMainData>(*top);
      row->Clothes_id = kFirst + i;
      Config::ClothesMainData::ClothesMainDataConfigDic.Set(row->Clothes_id, row);
      auto shop = std::make_shared<Config::ShopContentItem>(*sold);
      shop->prop_id = row->Clothes_id;
      Config::ShopContentItem::ShopConfigDic.Set(shop->prop_id, shop);
      if (i % 3 == 0) Own(row->Clothes_id);
    }
    auto info = manager().CreateWindow("shop_ui", "Shop", WinShop::kClassName);
    info->SetShowCoverBack(false);
    info->Open();
    if (!Pump([&] {
          shop = dynamic_cast<WinShop*>(manager().GetWindow(WinShop::kClassName));
          return shop && !shop->Fashions.empty();
        }))
      return false;
    StepFrames(2);
    // The tops listed and one of the new ones chosen.
    shop->OnSelectFashionType(3);
    for (const auto& cell : shop->Fashions)
      if (cell && cell->Clothcontent == kFirst + 1) cell->OnPointerClick();
    StepFrames(2);
    return shop->Fashions.size() >= static_cast<size_t>(kFashions);
  }
  void Stop() { TearDown(); }

  WinShop* shop = nullptr;
};

void BM_ShopMenuBackToFashions(benchmark::State& state) {
  ShopStack stack;
  if (!stack.Start()) {
    state.SkipWithError("the stack did not come up");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    stack.shop->OnShopMenue(3);
    state.ResumeTiming();
    stack.shop->OnShopMenue(1);
  }
  state.counters["cells"] = benchmark::Counter(static_cast<double>(stack.shop->Fashions.size()));
  stack.Stop();
}
BENCHMARK(BM_ShopMenuBackToFashions)->Unit(benchmark::kMicrosecond);

void BM_ShopPartSwitch(benchmark::State& state) {
  ShopStack stack;
  if (!stack.Start()) {
    state.SkipWithError("the stack did not come up");
    return;
  }
  for (auto _ : state) {
    stack.shop->OnSelectFashionType(1);
    stack.shop->OnSelectFashionType(3);
  }
  state.counters["cells"] = benchmark::Counter(static_cast<double>(stack.shop->Fashions.size()));
  stack.Stop();
}
BENCHMARK(BM_ShopPartSwitch)->Unit(benchmark::kMicrosecond);

}  // namespace
