// The exploration book opened on its postcard page with 500 postcard rows,
// half of them collected: each iteration makes the window from the sample
// package's own template file and runs its first frame, which fills the
// counters, the tab shares and all 500 cells (a locked postcard's cell
// starts loading its preview picture from a small bundle). Goal: under 5 ms
// to the first filled frame.
//
// Beside it the floor, the engine's share of the same frame: the same
// template made, the postcard cell cloned once per row into the page's
// content, each clone named, shown and filled as the book's cell fills it
// (its name, its state read from the record and the photo folder, the view
// of that state, the preview picture's load started for a locked one; no
// photo is kept here, so no collected postcard loads one), and the frame. The counter "ratio" reports book / floor.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "activity/explore/ExploreWindows.h"
#include "activity/explore/WinExplore.h"
#include "boot/loader/BundleLoader.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneObjectTemplate.h"
#include "engine/core/Component.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RegisterUiTypes.h"
#include "engine/ui/Text.h"
#include "model/Explore.h"
#include "model/User.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "protocol/activity/activity_records.pb.h"
#include "support/Bundles.h"
#include "tables/ConstantTables.h"
#include "tables/MapObjectTables.h"
#include "world/PostcardTrigger.h"

namespace {

using engine::SceneObject;

constexpr int kPostcards = 500;

// Runs the floor's picture loads, as a cell runs its own.
class LoadHost : public engine::Component {};

struct Book {
  engine::Runtime runtime{engine::ManualClock{}};
  std::unique_ptr<engine::SceneObjectTemplate> asset;
  SceneObject* root = nullptr;

  Book() {
    GlobalEvent::InitEventStrings();
    Messenger::ResetForTesting();
    engine::RegisterUiTypes();
    ExploreWindows::Register();
    Config::GameConstant::GameConstantConfigDic.Set(1, std::make_shared<Config::GameConstant>());
    Model::User::Me = std::make_shared<Model::User>(1);
    Pb::Probe probe;
    std::vector<std::string> previews;
    for (int id = 1; id <= kPostcards; ++id) {
      auto row = std::make_shared<Config::PostCardData>();
      row->Postcard_id = id;
      row->Postcard_name = "postcard";
      row->Photo_id = id;
      Config::PostCardData::PostCardConfigDic.Set(id, row);
      if (id % 2 == 0) probe.mutable_postcard()->add_unlocklist(id);
      previews.push_back(std::to_string(id));
    }
    bench::PackPictures("postcardpreview_icon", previews);
    // The template's own picture (the tidbit box's diamond) from its bundle.
    bench::PackPictures("explore_ui", {"currency_Diamond"});
    probe.mutable_postcard()->set_everydayfreemaxcount(5);
    probe.mutable_chest()->set_everydayfreemaxcount(2);
    Model::User::Me->m_ExploreData = std::make_shared<Model::Explore>(probe);
    std::ifstream in(std::string(MIRVALE_SOURCE_DIR) + "/content/bundles/explore_ui/templates/Explore.json");
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    auto tree = engine::TemplateTree::ParseTemplate(text.str(), &error);
    if (!tree) throw std::runtime_error(error);
    asset = std::make_unique<engine::SceneObjectTemplate>("Explore", std::move(*tree));
  }
  // A fresh window and its first frame.
  void Open() {
    root = engine::Instantiate(*asset);
    root->AddComponent<WinExplore>();
    runtime.Step(1.0 / 30);
  }
  // The floor's first frame.
  void Floor() {
    root = engine::Instantiate(*asset);
    auto* host = root->AddComponent<LoadHost>();
    SceneObject* content = root->Find("ExploreRoot/Image/Postcard/Top/ViewPort/Content");
    SceneObject* cellTemplate = content->Find("PostcardItem");
    const Model::Explore& record = *Model::User::Me->m_ExploreData;
    for (const auto& [id, row] : Config::PostCardData::PostCardConfigDic) {
      SceneObject* cell = engine::Instantiate(cellTemplate, content);
      cell->SetName(std::to_string(row->Postcard_id));
      cell->SetActive(true);
      cell->Find("Name")->GetComponent<engine::Text>()->SetText(row->Postcard_name);
      // The cell's state as the cell reads it: collected, and its photo kept.
      const bool locked = !record.postcardInfo->IsUnlock(row->Postcard_id);
      std::error_code error;
      const bool owned = !locked && std::filesystem::exists(PostcardTrigger::PhotoPathOf(row->Postcard_id), error);
      cell->Find("Bord/Icon")->SetActive(owned);
      cell->Find("Bord/Missing")->SetActive(!locked && !owned);
      SceneObject* unknown = cell->Find("Bord/Unknown");
      unknown->SetActive(locked);
      if (!locked) continue;
      engine::Ref<engine::Image> image(unknown->Find("PreviewIcon")->GetComponent<engine::Image>());
      host->StartRoutine(BundleLoader::LoadAssetAsync(
          "postcardpreview_icon", std::to_string(row->Photo_id),
          [image](std::shared_ptr<engine::Asset> picture) {
            if (engine::Image* target = image.get())
              target->SetSprite(std::dynamic_pointer_cast<engine::Sprite>(picture));
          },
          engine::AssetKind::Sprite));
    }
    runtime.Step(1.0 / 30);
  }
  void Drop() {
    if (root) engine::DestroyImmediate(root);
    root = nullptr;
  }
};

double gFloorNs = 0;

void BM_EngineFloorFirstFrame(benchmark::State& state) {
  Book book;
  double total = 0;
  int64_t n = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    book.Floor();
    total += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    ++n;
    state.PauseTiming();
    book.Drop();
    state.ResumeTiming();
  }
  if (n > 0) gFloorNs = total / static_cast<double>(n);
}
BENCHMARK(BM_EngineFloorFirstFrame)->Unit(benchmark::kMillisecond);

void BM_ExploreBookFirstFrame(benchmark::State& state) {
  Book book;
  double total = 0;
  int64_t n = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    book.Open();
    total += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    ++n;
    state.PauseTiming();
    book.Drop();
    state.ResumeTiming();
  }
  if (n > 0 && gFloorNs > 0) state.counters["ratio"] = total / static_cast<double>(n) / gFloorNs;
}
BENCHMARK(BM_ExploreBookFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace
