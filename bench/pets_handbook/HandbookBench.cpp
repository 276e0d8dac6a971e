// The handbook window on a pet table of 600 kinds, all on the first page:
// each iteration is one frame of the page's lazy build (three cells made,
// their sprite loads and text waits started, the waits of the cells made
// before polled), until the page is complete; then a fresh window. The
// window is made from the sample package's own template file; the kinds'
// icons and quality frames load from small bundles of one-pixel pictures.
// Goal: under 1 ms a frame.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneObjectTemplate.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RegisterUiTypes.h"
#include "model/Handbook.h"
#include "model/User.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "pets/handbook/HandbookWindows.h"
#include "pets/handbook/WinIllustration.h"
#include "protocol/pet/pet_records.pb.h"
#include "support/Bundles.h"
#include "tables/PetTables.h"

namespace {

constexpr int kKinds = 600;

struct Handbook {
  engine::Runtime runtime{engine::ManualClock{}};
  std::unique_ptr<engine::SceneObjectTemplate> asset;
  engine::SceneObject* root = nullptr;
  WinIllustration* window = nullptr;

  Handbook() {
    GlobalEvent::InitEventStrings();
    Messenger::ResetForTesting();
    engine::RegisterUiTypes();
    HandbookWindows::Register();
    Model::User::Me = std::make_shared<Model::User>(1);
    Pb::UserPetIllData data;
    for (int id = 1; id <= kKinds; ++id) {
      auto row = std::make_shared<Config::PetData>();
      row->pet_id = id;
      row->pet_name = "kind";
      row->pet_StoryId = "No." + std::to_string(id);
      row->pet_quality = 1 + id % 5;
      row->pet_evo1 = Config::Array<Config::Array<int32_t>>{Config::Array<int32_t>{0, 1}};
      Config::PetData::PetDataConfigDic.Set(id, row);
      auto* state = data.add_illstates();
      state->set_id(id);
      state->set_unlock(id % 2 == 0);
      state->set_lv(1);
    }
    Model::User::Me->m_PetIllustrationData = std::make_shared<Model::UserPetIllData>(&data);
    std::vector<std::string> icons;
    for (int id = 1; id <= kKinds; ++id) icons.push_back(std::to_string(id) + "_s");
    bench::PackPictures("prop_icon", icons);
    bench::PackQualityFrames();
    std::ifstream in(std::string(MIRVALE_SOURCE_DIR) + "/content/bundles/illustration_ui/templates/Illustration.json");
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    auto tree = engine::TemplateTree::ParseTemplate(text.str(), &error);
    if (!tree) throw std::runtime_error(error);
    asset = std::make_unique<engine::SceneObjectTemplate>("Illustration", std::move(*tree));
  }
  // A fresh window, started.
  void Open() {
    if (root) engine::DestroyImmediate(root);
    root = engine::Instantiate(*asset);
    window = root->AddComponent<WinIllustration>();
    runtime.Step(1.0 / 30);
  }
  int Cells() const { return window->_petGroup[0]->childCount(); }
};

void BM_HandbookLazyBuildFrame(benchmark::State& state) {
  Handbook handbook;
  handbook.Open();
  for (auto _ : state) {
    if (handbook.Cells() >= kKinds) {
      state.PauseTiming();
      handbook.Open();
      state.ResumeTiming();
    }
    handbook.runtime.Step(1.0 / 30);
  }
  state.counters["cells"] = handbook.Cells();
}
BENCHMARK(BM_HandbookLazyBuildFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
