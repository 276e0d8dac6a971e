/*
 * Sets up one map marker from a battle field row, loads its sprites and decides its look and its
 * click. InitData resolves the pet and the nodes and starts LoadImages; each answer ticks a slot
 * in _isLoadDone, and with all four ticked CheckOwnPetIllustration applies the look, using the
 * flag that was handed to InitData. _isOpenInOfflineIncome steers the click alone. Since loading
 * resets it to false, a caller that wants the offline-income click has to set it after InitData.
 */
#include "pets/handbook/WinPetIllustrationInforSingle.h"

#include <algorithm>
#include <memory>
#include <string>

#include "boot/loader/BundleLoader.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "pets/handbook/HandbookShared.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "tables/ItemTables.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "world/WinWorldMapOfflineIncome.h"


namespace {

constexpr const char* kIconBundle = "petillustrationinmap_icon";

// Null stands for a missing node as well as for a node without an Image, so callers need one test.
engine::Image* ImageOf(const engine::Ref<engine::SceneObject>& object) {
  return object ? object->GetComponent<engine::Image>() : nullptr;
}

}  // namespace

void WinPetIllustrationInforSingle::Register() {
  engine::ComponentRegistry::Register<WinPetIllustrationInforSingle>("WinPetIllustrationInforSingle");
}

void WinPetIllustrationInforSingle::InitData(Config::Ptr<Config::BattleField> battleField, bool flag) {
  _battleField_Config = std::move(battleField);
  // Without a battle field or a pet row this is null; LoadImages then logs the id and returns, so
  // the marker gets no sprites and no look.
  _petData_Config = _battleField_Config ? Config::PetData::GetPetData(_battleField_Config->core_pet) : nullptr;
  if (_petData_Config) {
    // Kept for the map's kind filter, which reads 0 as having no such kind.
    _evolveType1 = HandbookShared::EvolveKind(_petData_Config->pet_evo1);
    _evolveType2 = HandbookShared::EvolveKind(_petData_Config->pet_evo2);
  }
  engine::SceneObject* root = gameObject();
  _unLock = engine::Ref<engine::SceneObject>(root->Find("UnLock"));
  _lock = engine::Ref<engine::SceneObject>(root->Find("Lock"));
  _unLockPetIcon = engine::Ref<engine::SceneObject>(root->Find("UnLock/Icon"));
  _unLockPetBorder = engine::Ref<engine::SceneObject>(root->Find("UnLock/Border"));
  _lockPetIcon = engine::Ref<engine::SceneObject>(root->Find("Lock/Icon"));
  _lockPetBorder = engine::Ref<engine::SceneObject>(root->Find("Lock/Border"));
  LoadImages(flag);
  AddEventCallBack(root, engine::EventTriggerType::PointerClick,
                   UIPointerCallback(engine::Ref<WinPetIllustrationInforSingle>(this),
                                     [this](engine::PointerEventData&) { ClickPetIllustration(); }),
                   UIType::CommonButton);
}

void WinPetIllustrationInforSingle::LoadImages(bool flag) {
  if (!_petData_Config) {
    Qz::Logger::Log(Qz::Format(kMissingPet, _battleField_Config ? _battleField_Config->core_pet : 0));
    return;
  }
  _isOpenInOfflineIncome = false;
  // Cleared before the loads start: a load that answers at once ticks its slot inside the loop
  // below, and a later clearing would lose that tick.
  _isLoadDone = {};
  const std::string icon = std::to_string(_petData_Config->pet_map_Icon);
  const std::string border = Qz::Format("evolve_{0}", _petData_Config->pet_stage);
  struct Slot {
    engine::Ref<engine::SceneObject>* image;
    const std::string* asset;
    engine::Color color;
  };
  // The index in this table is also the slot in _isLoadDone. Both looks share the same two
  // sprites; the locked one differs by its alpha, 80 / 255 (about 0.31) for the icon and 150 / 255
  // (about 0.59) for the border.
  const Slot slots[] = {
      {&_unLockPetIcon, &icon, engine::Color::white()},
      {&_unLockPetBorder, &border, engine::Color::white()},
      {&_lockPetIcon, &icon, engine::Color(1, 1, 1, 80.0f / 255.0f)},
      {&_lockPetBorder, &border, engine::Color(1, 1, 1, 150.0f / 255.0f)},
  };
  engine::Ref<WinPetIllustrationInforSingle> self(this);
  for (int i = 0; i < 4; ++i) {
    engine::Ref<engine::Image> image(ImageOf(*slots[i].image));
    const engine::Color color = slots[i].color;
    // Captures copies, because the slot table holds pointers to locals that end with this call
    // while the answer may come later. The marker is held by a Ref that is tested on arrival, so
    // one destroyed meanwhile is left alone.
    auto arrived = [self, image, color, i](std::shared_ptr<engine::Asset> asset) {
      WinPetIllustrationInforSingle* cell = self.get();
      if (!cell) return;
      if (auto sprite = std::dynamic_pointer_cast<engine::Sprite>(asset); sprite && image) {
        image->SetSprite(sprite);
        image->SetColor(color);
      }
      // Ticked even when the load failed or brought something other than a sprite; otherwise the
      // waiting routine would poll without end.
      cell->_isLoadDone[i] = true;
    };
    StartRoutine(BundleLoader::LoadAssetAsync(kIconBundle, *slots[i].asset, arrived, engine::AssetKind::Sprite));
  }
  auto done = [this] { return std::all_of(_isLoadDone.begin(), _isLoadDone.end(), [](bool b) { return b; }); };
  // When the four answers are already in, the look is applied within this call and no routine is
  // started.
  if (done()) {
    CheckOwnPetIllustration(flag);
    return;
  }
  // An earlier setup's wait carries its own flag, so it is stopped before a new one takes its
  // place.
  _waitLoadDone.Stop();
  auto wait = [this, done, flag]() -> engine::Routine {
    static const engine::WaitForSeconds poll{0.1f};
    while (!done()) co_await poll;
    CheckOwnPetIllustration(flag);
  };
  _waitLoadDone = StartRoutine(std::move(wait));
}

void WinPetIllustrationInforSingle::CheckOwnPetIllustration(bool flag) {
  if (!_petData_Config || !_battleField_Config) return;
  engine::SceneObject* marker = gameObject();
  marker->SetActive(false);
  const float size = static_cast<float>(_petData_Config->pet_map_size);
  marker->SetLocalScale({size, size, size});
  // The marker leaves this step active, even if it was hidden before.
  marker->SetActive(true);
  if (flag) {
    templateparts::Show(_unLock.get(), true);
    templateparts::Show(_lock.get(), false);
    const WinWorldMapOfflineIncome* picker = WinWorldMapOfflineIncome::Open();
    // With no offline-income map open the area counts as not choosable, so the marker is faded to
    // alpha 100 / 255 (about 0.39) and loses its border.
    const bool canChoose = picker && picker->CheackIsCanHangup(_battleField_Config->battle_id);
    if (!canChoose) {
      if (engine::Image* icon = ImageOf(_unLockPetIcon)) icon->SetColor(engine::Color(1, 1, 1, 100.0f / 255.0f));
      templateparts::Show(_unLockPetBorder.get(), false);
    }
    return;
  }
  // One answer drives both nodes, so exactly one of the two looks is shown.
  const bool caught = Config::BattleField::IsCatchPet(_battleField_Config->core_pet);
  templateparts::Show(_unLock.get(), caught);
  templateparts::Show(_lock.get(), !caught);
}

void WinPetIllustrationInforSingle::ClickPetIllustration() {
  if (!_battleField_Config) return;
  auto manager = WindowManager::Instance();
  if (!_isOpenInOfflineIncome) {
    const auto item = Config::PropData::GetItem(_battleField_Config->core_pet);
    if (item && manager)
      manager->CreateWindow(BundlePath::explore_ui, MainWinFile::PetIllustrationInfo, "WInRewardItemInfo")
          ->SetParam(std::vector<int32_t>{item->prop_type, _battleField_Config->core_pet})
          .SetShowCoverBack(false)
          .Open();
    return;
  }
  WinWorldMapOfflineIncome* picker = WinWorldMapOfflineIncome::Open();
  if (!picker) return;
  // Held as int64_t because that is the argument type SetBattleId is declared with.
  const int64_t area = _battleField_Config->battle_id;
  // The same test that fades the marker also refuses the click, and after the tip the map stays
  // open for another choice.
  if (!picker->CheackIsCanHangup(area)) {
    templateparts::Tip("-300228", 3);
    return;
  }
  // The offline-income window, when open, takes the chosen area by name.
  if (MainWin* income = manager ? manager->GetWindow(kOfflineIncomeWindow) : nullptr)
    income->Invoke(kSetBattleId, area);
  picker->Close();
}
