// The store window's list answer: 120 goods of one page, parsed and applied
// to the open window as the shop controller hands it over (re-keyed in
// ascending ids, filtered, stably sorted by order, drawn into the cells the
// window keeps). BM_StoreListAnswer reports the time per answer (goal:
// under 2 ms) and the cells the window holds after every answer (120: the
// cells are reused); BM_StoreListParseFloor is protobuf's parse of the same
// bytes alone, and `floor_ratio` says how many parses one whole answer costs.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RegisterUiTypes.h"
#include "engine/ui/Text.h"
#include "protocol/shop/shop.pb.h"
#include "shop/store/WinMysteryshop.h"
#include "support/BenchProcess.h"
#include "support/Bundles.h"
#include "tables/ItemTables.h"
#include "tables/ShopTables.h"

namespace {

using namespace engine;

constexpr int kGoods = 120;
constexpr int32_t kPage = 2;

SceneObject* StoreNode(const char* name, SceneObject* parent) {
  SceneObject* node = SceneObject::Create(name, parent);
  node->AddComponent<RectTransform>();
  return node;
}
void StoreLabel(const char* name, SceneObject* parent) { StoreNode(name, parent)->AddComponent<Text>(); }
void StorePicture(const char* name, SceneObject* parent) { StoreNode(name, parent)->AddComponent<Image>(); }

// The window's tree as the sample template has it (the parts a list touches).
SceneObject* StoreTree() {
  SceneObject* root = StoreNode("Mysteryshop", nullptr);
  SceneObject* bg = StoreNode("Bg", root);
  SceneObject* content = StoreNode("Content", StoreNode("ViewPort", StoreNode("Mask", StoreNode("Center", bg))));
  SceneObject* cell = StoreNode("GoodsItem", content);
  StoreLabel("Name", cell);
  SceneObject* bord = StoreNode("IconBord", cell);
  bord->AddComponent<Image>();
  StorePicture("Image", bord);
  StoreLabel("Num", bord);
  SceneObject* price = StoreNode("Price", cell);
  StoreLabel("Text", price);
  StorePicture("Image", price);
  SceneObject* discount = StoreNode("Discount", cell);
  discount->AddComponent<Image>();
  StoreLabel("Text", discount);
  StoreLabel("LV", cell);
  StoreLabel("LimitNum", cell);
  return root;
}

struct StoreScene {
  Runtime runtime{ManualClock{}};
  WinMysteryshop* win = nullptr;
  std::string bytes;

  StoreScene() {
    RegisterUiTypes();
    WinMysteryshop::Register();
    Pb::Store_List_Response answer;
    for (int i = 0; i < kGoods; ++i) {
      const int32_t id = 5000 + i;
      auto row = std::make_shared<Config::StoreShopData>();
      row->item_id = id;
      row->main_type = 1;
      row->shop_type = kPage;
      row->prop_id = 900000 + i;
      row->prop_num = 1 + i % 5;
      row->prop_name = "goods " + std::to_string(i);
      row->cost = {1, 1 + i % 2, 10 + i};
      row->order = (kGoods - i) / 3;  // ties of three, reversed
      row->lv = i % 7 == 0 ? 30 : 0;
      row->limit_type = i % 4 == 0 ? 1 : 0;
      row->limit_num = i % 4 == 0 ? 5 : 0;
      row->discount = i % 9 == 0 ? 8 : 0;
      Config::StoreShopData::StoreShopDataConfigsDicByItemID.Set(id, row);
      auto item = std::make_shared<Config::PropData>();
      item->prop_id = row->prop_id;
      item->prop_icon = "icon";
      item->prop_quality = 1 + i % 7;
      item->prop_type = 2;
      Config::PropData::PropConfigDic.Set(item->prop_id, item);
      (*answer.mutable_rfdata()->mutable_items())[id] = i % 6;
    }
    answer.mutable_rfdata()->set_nextrefreshtime(3600);
    bytes = answer.SerializeAsString();
    // The goods' icon, the prices' currency icons, the frames and the
    // discount ribbon.
    bench::PackPictures("prop_icon", {"icon", "1", "2"});
    bench::PackQualityFrames();
    bench::PackPictures("uires_public", {"Green_ribbon"});
    win = StoreTree()->AddComponent<WinMysteryshop>();
  }

  void Apply() {
    Pb::Store_List_Response answer;
    answer.ParseFromString(bytes);
    win->ApplyList(win->shopType(), answer.rfdata());
  }
};

StoreScene& Scene() {
  return bench::Shared<StoreScene>();
}

double ParseSeconds(const std::string& bytes, int times) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < times; ++i) {
    Pb::Store_List_Response answer;
    answer.ParseFromString(bytes);
    benchmark::DoNotOptimize(answer);
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / times;
}

void BM_StoreListAnswer(benchmark::State& state) {
  StoreScene& scene = Scene();
  scene.Apply();  // the cells exist from here on
  const double floor = ParseSeconds(scene.bytes, 200);
  const auto start = std::chrono::steady_clock::now();
  int64_t answers = 0;
  for (auto _ : state) {
    scene.Apply();
    ++answers;
  }
  const double each = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / answers;
  state.counters["cells"] = static_cast<double>(scene.win->ShownCells().size());
  state.counters["floor_ratio"] = floor > 0 ? each / floor : 0;
}
BENCHMARK(BM_StoreListAnswer)->Unit(benchmark::kMicrosecond);

void BM_StoreListParseFloor(benchmark::State& state) {
  StoreScene& scene = Scene();
  for (auto _ : state) {
    Pb::Store_List_Response answer;
    answer.ParseFromString(scene.bytes);
    benchmark::DoNotOptimize(answer);
  }
}
BENCHMARK(BM_StoreListParseFloor)->Unit(benchmark::kMicrosecond);

}  // namespace
