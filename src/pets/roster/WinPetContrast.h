#pragma once
// WinPetContrast: up to three pets side by side, one column each: cell,
// name and role, type badges, aptitude rows with the score, base and
// attached values, power, equipment and crystals. Column 0 holds the pet
// the window was opened for; the compare button fills the other columns
// through the pet chooser and their close buttons empty them again. Beside
// the pet chooser it is a side panel without buttons that the chooser
// refills.
//
// Parameter: [pets (vector<Model::Pet*>, 3 places), SaveBattlePetInfo*,
// opener (MainWin*), show buttons (bool), optional side-panel form (bool),
// optional chooser mode]. Each column's candidate list is taken when that
// column is drawn.
//
// In the evolution chooser's panel the improvement marks of column 0 compare
// its pet with the pet the evolution page shows (the chooser's old_pet).
//
// Template: "bg" with the columns "bg0".."bg2" (see InitData for their
// children).
//
// Threads: main thread only.

#include <any>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "pets/roster/WinPetBagChoose.h"
#include "pets/roster/WinPetParent.h"
#include "ui/windows/MainWin.h"

class WinPetContrast : public MainWin {
 public:
  WinPetContrast() = default;
  WinPetContrast(const WinPetContrast& other) : MainWin(other) {}

  engine::Ref<engine::SceneObject> bg;
  std::array<engine::Ref<engine::SceneObject>, 3> tran_items;
  std::array<Model::Pet*, 3> save_pets{};
  WinPetParent::SaveBattlePetInfo* info = nullptr;
  std::unique_ptr<WinPetParent> winPetParent;
  engine::Ref<MainWin> mainWin;
  bool isShowBtn = true;
  bool changePosition = false;
  WinPetBagChoose::PetBagChooseType petBagChooseType = WinPetBagChoose::PetBagChooseType::None;
  // Each column's candidates for its compare button, as taken when drawn.
  std::array<std::vector<int64_t>, 3> candidates;

  static void Register();

  void OnInit(std::any param) override;
  void InitData();
  void InitData(int index);
  void ShowPetInfo(std::any param);
  void CloseColumn(int index);
  void CompareClick(int index);

 protected:
  void Awake() override;
  void Start() override;

 private:
  void InitDataNamed(std::any arg);
  void DrawColumn(engine::SceneObject* column, int index);
  WinPetParent::SaveBattlePetInfo fallback_;
};
