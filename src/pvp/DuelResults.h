#pragma once
// The ends of an arena battle, opened by the arena controller over the duel
// centre ("duelcenter_ui"): WinDuelWin ("DuelWin") with the items gained,
// the rank change ("5—>3"), the win count and a blinking "continue"
// prompt (a tween more every second until the window closes), and
// WinDuelFail ("DuelFalse"), which shows its template. A click on the panel
// closes either. The victory window draws nothing from a parameter other
// than its NDCArena::DuelWinParam.
//
// WinDuelPetChoose ("duel_pet") and WinSetPetDefLineup
// ("set_pet_def_lineup") are registered by class name; nothing opens them.
// The pet choice remembers one pet of the battle line-up (at most six
// slots).
//
// Threads: main thread only.

#include <any>
#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "ui/windows/MainWin.h"

namespace Model {
class Pet;
}

class WinDuelWin : public MainWin {
 public:
  static constexpr const char* kClassName = "WinDuelWin";
  std::vector<std::pair<int32_t, int64_t>> prop_items;
  int32_t lastRank = 0;
  int32_t NowRank = 0;
  bool isactivation = false;
  engine::Ref<engine::SceneObject> bg, myRank, ContinuouNum, expUpTran, expUp, ClickContinue, image_clone;

  void OnInit(std::any param) override;
  void Close() override;

 protected:
  void Start() override;

 private:
  engine::Routine textTwinkle();
  void Draw();
  bool drawn_ = false;  // a DuelWinParam or nothing was given
};

class WinDuelFail : public MainWin {
 public:
  static constexpr const char* kClassName = "WinDuelFail";
  engine::Ref<engine::SceneObject> bg, experience, grid_clone;
  void OnInit(std::any param) override;

 protected:
  void Start() override;
};

class WinDuelPetChoose : public MainWin {
 public:
  static constexpr const char* kClassName = "WinDuelPetChoose";
  static constexpr int kSlots = 6;
  struct SavePetData {
    const Model::Pet* SavePet = nullptr;
    engine::Ref<engine::SceneObject> SaveTran;
    int32_t SaveIndex = 0;
  };
  engine::Ref<engine::SceneObject> back_btn, down, battle_pet_list;
  engine::Ref<engine::SceneObject> battle_pets[kSlots];
  SavePetData savePetData;
  std::vector<int64_t> battlePets;

  void initPetData() { SetCurrBattlePet(nullptr, nullptr); }
  void SetCurrBattlePet(engine::SceneObject* slot, const Model::Pet* pet);

 protected:
  void Start() override;
};

class WinSetPetDefLineup : public MainWin {
 public:
  static constexpr const char* kClassName = "WinSetPetDefLineup";
};

namespace DuelResults {
void Register();
}
