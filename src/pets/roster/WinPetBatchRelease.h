#pragma once
// WinPetBatchRelease: picks many pets at once for an open release chooser
// (the pet chooser or the camp pet chooser). Row r stands for the kinds of
// evolution stage r + 1, toggle g of a row for aptitude grade g + 1; a
// toggle can be ticked only while some releasable pet has its stage and
// grade. Confirm hands every toggle's state, row by row, to the open
// chooser, which marks or unmarks the releasable pets of each combination.
//
// Releasable here is the pet chooser's busy rule without its practice test.
// Each row keeps one flag per row of the list (three), so a toggle past the
// third (grade 4 and above) is never enabled.
//
// Template: backdrop (the root, closes), "bg" with "btn_confirm" and
// "bg/inner/list" whose children 0-2 are the rows, each with "Income" and
// "SelectGroup" (the toggles).
//
// Threads: main thread only.

#include <any>
#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/Ref.h"
#include "ui/windows/MainWin.h"

namespace engine {
class PointerEventData;
}

class WinPetBatchRelease : public MainWin {
 public:
  static constexpr int kRows = 3;

  WinPetBatchRelease() = default;
  WinPetBatchRelease(const WinPetBatchRelease& other) : MainWin(other) {}

  engine::Ref<engine::SceneObject> MainBg, InnerBg, TypeList, ZerothLevel, FirstLevel, SecondLevel, Btn_Confirm;
  // Row -> one flag per row of the list: whether a releasable pet of that
  // grade has it.
  std::map<int32_t, std::vector<bool>> checkList;

  static void Register();

  void OnInit(std::any param) override;
  void CheckType();
  void SetToggles();
  void SetInfo();
  void onClickConfirm(engine::PointerEventData& arg0);
  void onClickThis(engine::PointerEventData& arg0);
  void onDisableClick(engine::PointerEventData& arg0);
  // The selection confirm hands over: per row, each toggle's state.
  std::map<int32_t, std::vector<bool>> Selection() const;
  // The toggles of row r, in order.
  std::vector<engine::SceneObject*> Toggles(int r) const;

 protected:
  void Start() override;
};
