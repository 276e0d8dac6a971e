#pragma once
// WinPetIllustratedHandbookUpgrade: the result of a release of pets for the
// handbook: one row per entry whose experience changed (icon, new level,
// experience gained, progress within the new level) under a general tip. A
// click hands the release's items to the reward display and closes.
//
// Threads: main thread only.

#include <any>
#include <memory>
#include <optional>

#include "engine/core/Ref.h"
#include "pets/roster/WinPetParent.h"
#include "protocol/pet/pet.pb.h"
#include "ui/windows/MainWin.h"

class WinPetIllustratedHandbookUpgrade : public MainWin {
 public:
  WinPetIllustratedHandbookUpgrade() = default;
  WinPetIllustratedHandbookUpgrade(const WinPetIllustratedHandbookUpgrade& other) : MainWin(other) {}

  engine::Ref<engine::SceneObject> bg_tran, item_clone_list, item_clone, info_text;
  std::optional<Pb::Pet_Abandon_Response> pet_Abandon_Response;
  std::unique_ptr<WinPetParent> winPetParent;

  static void Register();
  // The release answer (Pb::Pet_Abandon_Response).
  void OnInit(std::any param) override;

  // The experience an entry gained: the thresholds of every level it left
  // (a missing level row counts 0) plus what it holds now.
  static int32_t GainedExp(const Pb::PetIllExpChangedState& state);
  // The progress bar within the current level: value, and the threshold
  // (0 without a level row).
  static std::pair<float, int32_t> Progress(const Pb::PetIllExpChangedState& state);

 protected:
  void Start() override;

 private:
  void ShowRow(engine::SceneObject* row, const Pb::PetIllExpChangedState& state);
};
