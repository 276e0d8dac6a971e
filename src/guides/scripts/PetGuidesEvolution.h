#pragma once
// The evolution guides: from the HUD into the pet window's evolution page,
// onto the line-up cell of one pet kind, a material slot, the pet chooser
// (its proposed material; the chooser's own confirmation shows as usual),
// the evolve button and the success window, then the back button.
// - SecondPetEvolutionGuide (31, pet kind 13080001): done when the evolution
//   is locked, a cell, slot or chooser is missing (a chooser not open 6 s
//   after the slot tap: 1 s, then 5 s of summed frame times), or on the way
//   home after the pet window.
// - FirstPetEvolutionGuide (14, pet kind 13080031): the way home completes
//   it only when the row's kind-19 condition holds (a task done, or held at
//   the named stage); a condition of fewer than three values counts as
//   unmet, and the guide then just closes.
//
// Threads: main thread only.

#include <cstdint>

#include "guides/scripts/PetGuidesHud.h"

class WinPetBagChoose;

class PetEvolutionGuide : public PetHudGuide {
 public:
  static constexpr const char* kEvolveTab = "bg/left/menu/btn_evolvement";
  static constexpr const char* kConsumeList = "bg/right/pet_main_evolvement/bg/menu1/pet_evolvement/scroll/list";
  static constexpr const char* kEvolve = "bg/right/pet_main_evolvement/bg/menu1/btn_evolvement";
  static constexpr const char* kChooserClose = "bg/close";
  PetEvolutionGuide(Row row, int64_t petKind);

  // Whether a line-up pet is of `kind`.
  static bool IshaveThisBattlePet(int64_t kind);

 protected:
  // The line-up cell's frame of the first line-up pet of the guide's kind.
  engine::SceneObject* PetCell() const;
  // The "add" of the consume list's last entry.
  engine::SceneObject* ConsumeSlot() const;
  static WinPetBagChoose* Chooser();
  void PointAtSlot();
  // After the slot's tap: the chooser and its proposed material.
  virtual engine::Routine DelayShowWinPetBagChoose() = 0;
  void PointAtEvolve();
  void ClickUpStar();
  engine::Routine OpenUpgradeWin();
  virtual void PetUpgradeSuccessEffectClose();

  const int64_t petKind_;
  engine::Ref<WinPetBagChoose> winpetChoose;
};

class SecondPetEvolutionGuide : public PetEvolutionGuide {
 public:
  static constexpr int32_t kGuideId = 31;
  static constexpr int64_t kPetKind = 13080001;
  static constexpr float kChooserLimit = 5;
  explicit SecondPetEvolutionGuide(Row row);
  void Start() override;

 private:
  void GuideWinOpen();
  engine::Routine WaitPetWinOpen() override;
  void ChoosePet();
  engine::Routine DelayShowSelectPet();
  engine::Routine WaitPetEvolvementOpen();
  engine::Routine DelayShowWinPetBagChoose() override;
  void SelectPet();
  engine::Routine WinpetChooseClose();
};

class FirstPetEvolutionGuide : public PetEvolutionGuide {
 public:
  static constexpr int32_t kGuideId = 14;
  static constexpr int64_t kPetKind = 13080031;
  static constexpr int32_t kConditionKind = 19;
  explicit FirstPetEvolutionGuide(Row row);
  void Start() override;
  // The row's completion condition, read no further than its end.
  bool ConditionHolds() const;

 private:
  void GuideWinOpen();
  engine::Routine WaitPetWinOpen() override;
  void ChoosePet();
  engine::Routine WaitPetEvolvementOpen();
  engine::Routine DelayShowWinPetBagChoose() override;
  engine::Routine WaitChoosePetEnd();
  engine::Routine WinpetChooseClose();
  void FocusWinChange();
};
