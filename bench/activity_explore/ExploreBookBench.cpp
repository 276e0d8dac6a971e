// The exploration book opened on its postcard page with 500 postcard rows,
// half of them collected: each iteration makes the window from the sample
// package's own template file and runs its first frame, which fills the
// counters, the tab shares and all 500 cells. Goal: under 5 ms to the first
// filled frame. Beside it, protobuf's own parse of the exploration record
// with those 500 postcards; the counter "ratio" reports open / parse.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "activity/explore/ExploreWindows.h"
#include "activity/explore/WinExplore.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneObjectTemplate.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RegisterUiTypes.h"
#include "model/Explore.h"
#include "model/User.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "protocol/activity/activity_records.pb.h"
#include "tables/MapObjectTables.h"

namespace {

constexpr int kPostcards = 500;

class DropSink : public engine::LogSink {
 public:
  void Write(engine::LogLevel, std::string_view) override {}
};

struct Book {
  engine::Runtime runtime{engine::ManualClock{}};
  std::unique_ptr<engine::SceneObjectTemplate> asset;
  engine::SceneObject* root = nullptr;
  std::string record;

  Book() {
    GlobalEvent::InitEventStrings();
    Messenger::ResetForTesting();
    engine::Log::SetSink(std::make_shared<DropSink>());
    engine::RegisterUiTypes();
    ExploreWindows::Register();
    Model::User::Me = std::make_shared<Model::User>(1);
    Pb::Probe probe;
    for (int id = 1; id <= kPostcards; ++id) {
      auto row = std::make_shared<Config::PostCardData>();
      row->Postcard_id = id;
      row->Postcard_name = "postcard";
      Config::PostCardData::PostCardConfigDic.Set(id, row);
      if (id % 2 == 0) probe.mutable_postcard()->add_unlocklist(id);
    }
    probe.mutable_postcard()->set_everydayfreemaxcount(5);
    probe.mutable_chest()->set_everydayfreemaxcount(2);
    record = probe.SerializeAsString();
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
  void Drop() {
    if (root) engine::DestroyImmediate(root);
    root = nullptr;
  }
};

double gParseNs = 0;

void BM_ProtobufRecordParse(benchmark::State& state) {
  Book book;
  for (auto _ : state) {
    Pb::Probe probe;
    benchmark::DoNotOptimize(probe.ParseFromString(book.record));
  }
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 2000; ++i) {
    Pb::Probe probe;
    benchmark::DoNotOptimize(probe.ParseFromString(book.record));
  }
  gParseNs = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() / 2000;
}
BENCHMARK(BM_ProtobufRecordParse);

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
  if (n > 0 && gParseNs > 0) state.counters["ratio"] = total / static_cast<double>(n) / gParseNs;
}
BENCHMARK(BM_ExploreBookFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace
