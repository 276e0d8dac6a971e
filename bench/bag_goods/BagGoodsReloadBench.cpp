// Cost of the bag's Goods reload on a bag of 500 stackables where only the
// counts changed since the last reload: the grid of 530 cells is sized,
// every cell is found still named after its item, and only its count is
// written. Measured per reload (WinNewBag's goods load, the filter and the
// empty-cell layout included). The goal is below 1 ms per reload, with no
// sprite load and no allocation once the first reload has run; the
// benchmark fails with an error when a reload allocates or loads a
// picture. Beside it runs the floor: the 500 count labels written straight,
// which is what the reload cannot beat.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "items/BagGrid.h"
#include "items/BagWindow.h"
#include "items/WinNewBag.h"
#include "model/Pet.h"
#include "model/User.h"
#include "net/GlobalEvent.h"
#include "protocol/common/item.pb.h"
#include "support/AllocationCounter.h"
#include "tables/ItemTables.h"
#include "tables/TableHooks.h"

namespace {

constexpr int kStacks = 500;

using engine::SceneObject;

SceneObject* Child(SceneObject* parent, const char* name) { return SceneObject::Create(name, parent); }

// The bag's goods page as its template holds it: the grid root with its
// cell template, and the tip.
SceneObject* BagObject() {
  SceneObject* root = SceneObject::Create("NewBag");
  SceneObject* node = root;
  for (const char* part : {"bg", "mid", "itemType", "itemContent", "AllgridArr", "Scroll View", "Viewport", "Content"})
    node = Child(node, part);
  SceneObject* cell = Child(node, "grid");
  for (const char* part : {"qulity", "Item"}) Child(cell, part)->AddComponent<engine::Image>();
  for (const char* part : {"num"}) Child(cell, part)->AddComponent<engine::Text>();
  for (const char* part : {"limit", "selected", "empty"}) Child(cell, part);
  SceneObject* tip = Child(root->Find("bg"), "showTip");
  Child(Child(Child(tip, "gridInfo"), "num"), "Text")->AddComponent<engine::Text>();
  return root;
}

struct Setup {
  engine::Runtime runtime{engine::ManualClock{}};
  WinNewBag* bag = nullptr;
  Setup() {
    GlobalEvent::InitEventStrings();
    BagWindow::Register();
    Config::TableHooks::loadAllConfig = true;
    Pb::Bag record;
    for (int32_t i = 0; i < kStacks; ++i) {
      auto row = std::make_shared<Config::PropData>();
      row->prop_id = 30000 + i;
      row->prop_type = 2;
      row->prop_type2 = i % 22;
      Config::PropData::PropConfigDic.Set(row->prop_id, row);
      Pb::Item* item = record.add_pileitemslist();
      item->set_configid(row->prop_id);
      item->set_instanceid(i + 1);
      item->set_num(3);
    }
    Model::User::Me = std::make_shared<Model::User>(1);
    Model::User::Me->SetLv(10);
    Model::User::Me->InitPileItems(record);
    bag = BagObject()->AddComponent<WinNewBag>();
    runtime.Step(1.0 / 60);
  }
  ~Setup() {
    engine::DestroyImmediate(bag->gameObject());
    BagGrid::CurrentGeid = {};
    Model::User::Me.reset();
    Config::PropData::PropConfigDic.Clear();
  }
  void ChangeCounts(int round) {
    for (const auto& [instance, item] : Model::User::Me->PileItemsDic) item->Num = 1 + (instance + round) % 9;
  }
};

void BM_BagGoodsReloadWithOnlyCountsChanged(benchmark::State& state) {
  Setup setup;
  setup.bag->LoadGoods();
  if (setup.bag->ShownCellCount() != kStacks) {
    state.SkipWithError("the grid does not show every stack");
    return;
  }
  // Count-only reloads keep every picture: a cleared icon stays cleared.
  for (SceneObject* cell : setup.bag->ShownCells()) cell->Find("Item")->GetComponent<engine::Image>()->SetSprite(nullptr);
  int round = 0;
  setup.ChangeCounts(++round);
  setup.bag->LoadGoods();
  const size_t before = bench::AllocationCount();
  for (auto _ : state) {
    setup.ChangeCounts(++round);
    setup.bag->LoadGoods();
  }
  if (bench::AllocationCount() != before) {
    state.SkipWithError("a count-only reload allocated");
    return;
  }
  for (SceneObject* cell : setup.bag->ShownCells())
    if (cell->Find("Item")->GetComponent<engine::Image>()->sprite()) {
      state.SkipWithError("a count-only reload loaded a picture");
      return;
    }
  state.SetItemsProcessed(state.iterations() * kStacks);
}
BENCHMARK(BM_BagGoodsReloadWithOnlyCountsChanged)->Unit(benchmark::kMicrosecond);

// The floor: the same 500 count labels written straight.
void BM_FloorWriteFiveHundredCountLabels(benchmark::State& state) {
  Setup setup;
  setup.bag->LoadGoods();
  std::vector<engine::Text*> labels;
  for (SceneObject* cell : setup.bag->ShownCells()) labels.push_back(cell->Find("num")->GetComponent<engine::Text>());
  int round = 0;
  char digits[16];
  for (auto _ : state) {
    ++round;
    for (size_t i = 0; i < labels.size(); ++i) {
      std::snprintf(digits, sizeof(digits), "%d", static_cast<int>(1 + (i + round) % 9));
      labels[i]->SetText(digits);
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kStacks);
}
BENCHMARK(BM_FloorWriteFiveHundredCountLabels)->Unit(benchmark::kMicrosecond);

}  // namespace
