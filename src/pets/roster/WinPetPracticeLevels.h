#pragma once
// WinPetPropertyAwakeAddPractice: the practice-level window, opened from the
// awakening page for one pet. It lists every practice group with the pet's
// level in it, shows the chosen group's current and next level, buys the
// next level with practice points and resets all levels for diamonds.
// Level-up and reset send on every press.
//
// Threads: main thread only.

#include <any>
#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "ui/windows/MainWin.h"

class NDCPractice;

namespace Model {
class Pet;
}

namespace Config {
struct PetPracticePop;
}

class WinPetPropertyAwakeAddPractice : public MainWin {
 public:
  WinPetPropertyAwakeAddPractice() = default;
  WinPetPropertyAwakeAddPractice(const WinPetPropertyAwakeAddPractice& other) : MainWin(other) {}

  int64_t save_pet = 0;  // pet id
  engine::Ref<NDCPractice> modelPractice;
  engine::Ref<engine::SceneObject> item_clone_list, item_clone, practice_num_text, reset_practice_btn;
  engine::Ref<engine::SceneObject> curr_lv_text, curr_lv_info_text, next_lv_bg0, next_lv_bg1, next_lv_text,
      next_lv_info_text, consume_practice_num, upgrade_practice_btn;
  int32_t save_choose_index = 0;
  // The chosen group's row, whose mark a click on another row takes away.
  engine::Ref<engine::SceneObject> chosenRow_;

  static void Register();
  // The cost label's colour: red when the points fall short.
  static std::string BonusText(const Config::PetPracticePop& row);
  static const char* CostColour(int32_t points, int32_t cost) { return points < cost ? "#ff0000" : "#00a8ff"; }

  void OnInit(std::any param) override;
  void Redraw();
  void RevPracticeAddPetPropLevel(std::any);
  void RevPracticeResetPropLevel(std::any);
  void OnUpgradeClick();
  void OnResetClick();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void ShowRow(size_t group, engine::SceneObject* row);
  void ShowDetails();
  void OnResetConfirmed();
  Model::Pet* Pet() const;

};
