// The pet chooser opened for releasing on a roster of 500 pets: the busy
// rule and the release order over every offered pet, then the recycling
// list filling the cells in view and the default focus. The window is made
// from the sample package's own template file; the cells' icons, frames and
// language art load from small bundles of one-pixel pictures. Goal: under
// 3 ms.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneObjectTemplate.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RegisterUiTypes.h"
#include "fixtures/gameserver/PlayerRecords.h"
#include "model/Pet.h"
#include "model/User.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "pets/roster/WinPetBagChoose.h"
#include "support/Bundles.h"
#include "support/RosterRows.h"
#include "tables/ItemTables.h"
#include "tables/PetTables.h"
#include "ui/controls/LoopScroll.h"
#include "ui/controls/RegisterControlTypes.h"
#include "ui/localization/Localization.h"

namespace chooser {

struct Chooser {
  engine::Runtime runtime{engine::ManualClock{}};
  WinPetBagChoose* window = nullptr;
  std::vector<int64_t> offered;

  Chooser() {
    GlobalEvent::InitEventStrings();
    Messenger::ResetForTesting();
    engine::RegisterUiTypes();
    RegisterControlTypes();
    WinPetBagChoose::Register();
    bench::RosterRows();
    Model::User::Me = std::make_shared<Model::User>(1);
    Pb::User user = fixtures::LargePlayerRecord(1, 500, 0);
    for (int i = 0; i < user.pets_size(); ++i) {
      Pb::Pet* pet = user.mutable_pets(i);
      pet->set_indiviratio((i * 31) % 400);
      pet->set_isindentify(true);
    }
    Model::User::Me->InitPets(user.pets());
    Model::User::Me->GetReleasePets(offered);
    for (const auto& [id, pet] : Model::User::Me->PetBagDic()) {
      auto item = std::make_shared<Config::PropData>();
      item->prop_id = pet->ProtoId;
      item->prop_icon = "pet";
      Config::PropData::PropConfigDic.Set(pet->ProtoId, item);
      auto kind = std::make_shared<Config::PetData>();
      kind->pet_id = pet->ProtoId;
      kind->pet_stage = 1 + pet->ProtoId % 3;
      Config::PetData::PetDataConfigDic.Set(pet->ProtoId, kind);
    }
    bench::PackPictures("prop_icon", {"pet"});
    bench::PackQualityFrames();
    bench::PackPictures(Localization::GetLangBundle(), {"czz", "txt_bangzhu", "gsz"});
    std::ifstream in(std::string(MIRVALE_SOURCE_DIR) + "/content/bundles/pet_ui/templates/pet_bag_choose.json");
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    auto tree = engine::TemplateTree::ParseTemplate(text.str(), &error);
    if (!tree) throw std::runtime_error(error);
    engine::SceneObjectTemplate asset("pet_bag_choose", std::move(*tree));
    engine::SceneObject* root = engine::Instantiate(asset);
    window = root->AddComponent<WinPetBagChoose>();
    WinPetBagChoose::RefreshChoosePet chosen = [](int64_t) {};
    WinPetBagChoose::GetPetArray refill = [](std::vector<int64_t>&) {};
    window->OnInit(std::vector<std::any>{WinPetBagChoose::PetBagChooseType::RELEASE_PETS, offered, chosen,
                                         static_cast<WinPetParent::SaveBattlePetInfo*>(nullptr), refill});
    runtime.Step(0.033);
  }
};

// Made for each run and ended with it: its runtime may not outlive the run
// while another benchmark of this program makes its own.
void BM_ChooserOpen(benchmark::State& state) {
  Chooser c;
  for (auto _ : state) {
    // The offered list as the opener hands it over, in bag order.
    c.window->pets = c.offered;
    c.window->InitData();
    benchmark::DoNotOptimize(c.window->nowInfoIndex);
    state.PauseTiming();
    for (int f = 0; f < 3; ++f) c.runtime.Step(0.033);
    state.ResumeTiming();
  }
  state.counters["pets"] = static_cast<double>(c.window->pets.size());
  state.counters["cells"] = static_cast<double>(c.window->Cells().size());
}
BENCHMARK(BM_ChooserOpen)->Unit(benchmark::kMicrosecond);

}  // namespace chooser
