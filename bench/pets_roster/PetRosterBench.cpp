// The pet bag's list on a roster of 500 pets of mixed level, power, score,
// stage and star: the filter (every group at "all", and four of the six
// stage entries set) followed by the sort, for each key and direction.
// Goal: filter and sort under 0.3 ms on one core. Then one page switch of
// the bag page (below).
#include <benchmark/benchmark.h>

#include "fixtures/gameserver/PlayerRecords.h"
#include "model/Pet.h"
#include "model/User.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "pets/roster/PetBagOrder.h"
#include "pets/roster/WinPetParent.h"
#include "pets/roster/WinPetSubsetBag.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneObjectTemplate.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RegisterUiTypes.h"
#include "support/Bundles.h"
#include "support/RosterRows.h"
#include "tables/ConstantTables.h"
#include "tables/ItemTables.h"
#include "tables/RewardTables.h"
#include "ui/localization/Localization.h"

#include <fstream>
#include <memory>
#include <sstream>

namespace {

struct Roster {
  Roster() {
    GlobalEvent::InitEventStrings();
    Messenger::ResetForTesting();
    bench::RosterRows();
    // The constants' row, and the opening level of the pet menu the pages read.
    Config::GameConstant::GameConstantConfigDic.Set(1, std::make_shared<Config::GameConstant>());
    auto menu = std::make_shared<Config::UnlockPreviewData>();
    menu->type = 8;
    menu->unlock_limt = 1;
    Config::UnlockPreviewData::UnlockPreviewDataConfigs.Set(menu->type, menu);
    Model::User::Me = std::make_shared<Model::User>(1);
    Pb::User user = fixtures::LargePlayerRecord(1, 500, 0);
    for (int i = 0; i < user.pets_size(); ++i) {
      Pb::Pet* pet = user.mutable_pets(i);
      pet->set_lv(1 + (i * 7) % 80);
      pet->set_power(1000 + (i * 7919) % 5000);
      pet->set_indiviratio((i * 31) % 400);
      pet->set_stagelv(i % 6);
      pet->set_starlv((i / 6) % 10);
    }
    Model::User::Me->InitPets(user.pets());
  }
};

// The fixtures of this program are made for each run and end with it: a
// page holds a runtime, of which one may be alive at a time, and each
// fixture sets the player's pets its own way.
void BM_FilterAndSort(benchmark::State& state) {
  const Roster roster;
  PetBagOrder::FilterChoice choice;
  if (state.range(1)) {
    choice.groups[PetBagOrder::XJ] = {false, true, true, false, true, true};
  }
  const int value = static_cast<int>(state.range(0));
  std::vector<int64_t> ids;
  for (auto _ : state) {
    PetBagOrder::Filter(choice, ids);
    PetBagOrder::Sort(value, ids);
    benchmark::DoNotOptimize(ids.data());
  }
  state.counters["pets"] = static_cast<double>(ids.size());
}
BENCHMARK(BM_FilterAndSort)->ArgsProduct({{0, 1, 2, 3, 4, 5, 6, 7}, {0, 1}})->Unit(benchmark::kMicrosecond);

// --- One page switch of the bag page: 24 cells drawn ---
// The page is made from the sample package's own template file; the cells'
// icons, frames and language art load from small bundles of one-pixel
// pictures, in frames of their own. Goal: under 2 ms.
namespace page {

struct BagPage {
  Roster roster;
  // The page holds both: they go after the runtime, which ends the page.
  WinPetParent::SaveBattlePetInfo info;
  std::unique_ptr<WinPetParent> helper;
  engine::Runtime runtime{engine::ManualClock{}};
  WinPetSubsetBag* bag = nullptr;

  BagPage() {
    engine::RegisterUiTypes();
    WinPetSubsetBag::Register();
    auto row = std::make_shared<Config::BagsConstant>();
    row->bag_type = 1;
    row->max_grids_num = 600;
    row->ini_grids_num = 500;
    Config::BagsConstant::BagsConstantConfigDic.Set(1, row);
    // The item rows that name the cells' pictures.
    for (const auto& [id, pet] : Model::User::Me->PetBagDic()) {
      auto item = std::make_shared<Config::PropData>();
      item->prop_id = pet->ProtoId;
      item->prop_icon = "pet";
      Config::PropData::PropConfigDic.Set(pet->ProtoId, item);
    }
    bench::PackPictures("prop_icon", {"pet"});
    bench::PackQualityFrames();
    bench::PackPictures(Localization::GetLangBundle(), {"czz", "txt_bangzhu", "gsz"});
    std::ifstream in(std::string(MIRVALE_SOURCE_DIR) + "/content/bundles/pet_ui/templates/pet_subset_bag.json");
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    auto tree = engine::TemplateTree::ParseTemplate(text.str(), &error);
    if (!tree) throw std::runtime_error(error);
    engine::SceneObjectTemplate asset("pet_subset_bag", std::move(*tree));
    engine::SceneObject* root = engine::Instantiate(asset);
    helper = std::make_unique<WinPetParent>(nullptr);
    bag = root->AddComponent<WinPetSubsetBag>();
    bag->OnInit(std::vector<std::any>{root, true, &info, static_cast<MainWin*>(nullptr), helper.get()});
    info.InitBattlePetsData();
    runtime.Step(0.033);
    PetBagOrder::Filter(PetBagOrder::FilterChoice(), info.filterUnBattlePets);
    bag->InitPetBag(true);
  }
};

void BM_PageSwitch(benchmark::State& state) {
  BagPage page;
  int32_t index = 0;
  for (auto _ : state) {
    page.bag->pet_bag_page_index = index;
    page.bag->InitPetBag(true);
    index = (index + 1) % 20;
    // The loads and the icon routine the switch started run their course
    // in frames of their own.
    state.PauseTiming();
    for (int f = 0; f < 26; ++f) page.runtime.Step(0.033);
    state.ResumeTiming();
  }
  int shown = 0;
  for (int k = 0; k < WinPetSubsetBag::pet_bag_item_max; ++k)
    shown += page.bag->Cell(k) && page.bag->Cell(k)->FindChild("pet")->activeSelf() ? 1 : 0;
  state.counters["cells"] = shown;
}
BENCHMARK(BM_PageSwitch)->Unit(benchmark::kMicrosecond);

}  // namespace page

}  // namespace
