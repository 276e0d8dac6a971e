// Main-thread cost of one listing answer in the trading house: a 30907
// answer of 50 pet listings, each with its pet record in itemData, decoded
// into listing models (each building its pet) and filled into the listing
// panel with a countdown per row. The goal is under 5 ms an answer. Beside
// it, protobuf's own floor on the same bytes (the answer and every pet
// record parsed, nothing else), and the ratio of the two.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RegisterUiTypes.h"
#include "engine/ui/Text.h"
#include "protocol/pet/pet_records.pb.h"
#include "protocol/shop/exchange.pb.h"
#include "qz/Logger.h"
#include "qz/Tools.h"
#include "shop/exchange/RegisterExchange.h"
#include "shop/exchange/WinExchange.h"
#include "support/Bundles.h"
#include "tables/ItemTables.h"
#include "tables/PetTables.h"
#include "tables/ShopTables.h"
#include "tables/SkillTables.h"

namespace {

using namespace engine;

constexpr int kListings = 50;

SceneObject* Node(const std::string& name, SceneObject* parent, bool text = false) {
  SceneObject* node = SceneObject::Create(name, parent);
  node->AddComponent<RectTransform>()->SetSizeDelta({100, 30});
  if (text) node->AddComponent<Text>();
  return node;
}

// The listing panel as the sample template has it.
void ListingPanel(SceneObject* root) {
  SceneObject* bg = Node("Bg", root);
  SceneObject* panel = Node("ItemInfoList", bg);
  for (const char* part : {"Return", "Sort"}) Node(part, panel);
  SceneObject* page = Node("Page", panel);
  Node("PageNum", page, true);
  SceneObject* mask = Node("Mask", panel);
  Node("Tip", mask, true);
  SceneObject* content = Node("Content", Node("ViewPort", mask));
  SceneObject* row = Node("GoodsItem", content);
  row->SetActive(false);
  Node("gj", row);
  Node("Name", row, true);
  Node("Num", Node("SinglePrice", row), true);
  SceneObject* icon = Node("IconBord", row);
  Node("Num", icon, true);
  Node("Image", icon)->AddComponent<Image>();
  SceneObject* frame = Node("frame", Node("bg", Node("Pet", row)));
  frame->AddComponent<Image>();
  Node("pic", frame)->AddComponent<Image>();
  Node("Text", Node("num", frame), true);
  for (const char* button : {"Buy", "BuyAll", "Tip"}) Node(button, row);
  Node("Text", row, true);
  Node("Text2", Node("Book", row), true);
  Node("Num", Node("Time", row), true);
}

std::string AnswerBytes() {
  Pb::ExChange_GetItemInfos_Response answer;
  answer.set_totalcount(kListings * 4);
  for (int i = 0; i < kListings; ++i) {
    Pb::Pet pet;
    pet.set_id(1000 + i);
    pet.set_protoid(13080001);
    pet.set_lv(10 + i % 30);
    pet.set_starlv(i % 5);
    pet.set_stagelv(i % 3);
    pet.set_isindentify(true);
    for (int s = 0; s < 4; ++s) {
      auto* skill = pet.add_skills();
      skill->set_id("skill_" + std::to_string(s));
      skill->set_lv(3);
    }
    Pb::ExChangeSaleItem* item = answer.add_items();
    item->set_id("pet_listing_" + std::to_string(i));
    item->set_maintype(2);
    item->set_subtype(201);
    item->set_itemprotoid(13080001);
    item->set_curcount(1);
    item->set_maxcount(1);
    item->set_unitprice(5000 + i);
    item->set_saletype(1);
    item->set_endtime(2000000000 + i);
    item->set_itemdata(pet.SerializeAsString());
  }
  return answer.SerializeAsString();
}

struct ExchangeScene {
  Runtime runtime{ManualClock{}};
  WinExchange* win = nullptr;
  std::string bytes = AnswerBytes();

  ExchangeScene() {
    Screen::SetSize(1920, 1080);
    RegisterUiTypes();
    ShopExchange::Register();
    Qz::Tools::SetServerTimeSource([] { return 1900000000.0; });
    auto constants = std::make_shared<Config::ExchangeConstantData>();
    constants->items_per_page = kListings;
    constants->time_on_sale = {12};
    Config::ExchangeConstantData::ExchangeConstantDataConfigDic.Set(0, constants);
    // The pets' kind as an item row (its name, icon and frame).
    auto kind = std::make_shared<Config::PropData>();
    kind->prop_id = 13080001;
    kind->prop_icon = "icon_13080001";
    kind->prop_quality = 3;
    kind->prop_type = 5;
    Config::PropData::PropConfigDic.Set(kind->prop_id, kind);
    // The pets' kind and skills as the listing models build the pets, and
    // the pictures the rows show.
    auto pet = std::make_shared<Config::PetData>();
    pet->pet_id = kind->prop_id;
    Config::PetData::PetDataConfigDic.Set(pet->pet_id, pet);
    auto limit = std::make_shared<Config::PetLimit>();
    limit->limit_id = 1;
    limit->limit_type = 1;
    Config::PetLimit::PetLimitConfigDic.Set(limit->limit_id, limit);
    for (int s = 0; s < 4; ++s) {
      auto skill = std::make_shared<Config::SkillInfoItem>();
      skill->id = "skill_" + std::to_string(s);
      skill->skill_limit = limit->limit_id;
      Config::SkillInfoItem::SkillConfigDic.Set(skill->id, skill);
    }
    for (int64_t lv = 1; lv <= 10; ++lv) {
      auto level = std::make_shared<Config::SkillLvl>();
      level->skill_id = lv;
      Config::SkillLvl::SkillLvlConfigDic.Set(lv, level);
    }
    bench::PackPictures("prop_icon", {"icon_13080001_s"});
    bench::PackQualityFrames();
    SceneObject* canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    SceneObject* root = Node("Exchange", canvas);
    ListingPanel(root);
    win = root->AddComponent<WinExchange>();
  }

  void Answer() {
    Pb::ExChange_GetItemInfos_Response answer;
    answer.ParseFromString(bytes);
    win->OnExChangeGetItemInfos(answer);
  }
};

void BM_ExchangePetListingAnswer(benchmark::State& state) {
  ExchangeScene scene;
  for (int i = 0; i < 20; ++i) scene.Answer();
  for (auto _ : state) scene.Answer();
  state.counters["rows"] = static_cast<double>(scene.win->Rows("Bg/ItemInfoList").size());
  state.counters["clocks"] = static_cast<double>(scene.win->clockInfoList.size());
  state.counters["goal_ms"] = 5;
}
BENCHMARK(BM_ExchangePetListingAnswer)->Unit(benchmark::kMillisecond);

// protobuf alone on the same bytes: the answer and each listing's pet.
void BM_ExchangePetListingProtobufFloor(benchmark::State& state) {
  const std::string bytes = AnswerBytes();
  for (auto _ : state) {
    Pb::ExChange_GetItemInfos_Response answer;
    answer.ParseFromString(bytes);
    for (const auto& item : answer.items()) {
      Pb::Pet pet;
      pet.ParseFromString(item.itemdata());
      benchmark::DoNotOptimize(pet);
    }
  }
}
BENCHMARK(BM_ExchangePetListingProtobufFloor)->Unit(benchmark::kMillisecond);

// The ratio in one run: the answer's whole cost over protobuf's share.
void BM_ExchangePetListingRatio(benchmark::State& state) {
  ExchangeScene scene;
  for (int i = 0; i < 20; ++i) scene.Answer();
  using Clock = std::chrono::steady_clock;
  double whole = 0, floor = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    scene.Answer();
    auto t1 = Clock::now();
    Pb::ExChange_GetItemInfos_Response answer;
    answer.ParseFromString(scene.bytes);
    for (const auto& item : answer.items()) {
      Pb::Pet pet;
      pet.ParseFromString(item.itemdata());
      benchmark::DoNotOptimize(pet);
    }
    auto t2 = Clock::now();
    whole += std::chrono::duration<double, std::milli>(t1 - t0).count();
    floor += std::chrono::duration<double, std::milli>(t2 - t1).count();
  }
  state.counters["ratio_to_protobuf"] = floor > 0 ? whole / floor : 0;
}
BENCHMARK(BM_ExchangePetListingRatio)->Unit(benchmark::kMillisecond);

}  // namespace
