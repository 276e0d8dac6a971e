#pragma once
// WinPetItemInfo: the tip of one cost row of a pet: the row as the growth
// pages draw it, the item's name, kind and explanation, and a button to the
// where-to-get window. A click on the backdrop closes it.
//
// Threads: main thread only.

#include <any>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "pets/roster/WinPetParent.h"
#include "pets/roster/WinPetParentCost.h"
#include "ui/windows/MainWin.h"

class WinPetItemInfo : public MainWin {
 public:
  WinPetItemInfo() = default;
  WinPetItemInfo(const WinPetItemInfo& other) : MainWin(other) {}

  engine::Ref<engine::SceneObject> item_tran, name_text, type_text, info_text, btn_tj;
  std::vector<int32_t> array;
  int64_t pet = 0;
  std::unique_ptr<WinPetParent> winPetParent;
  std::unique_ptr<PetCostRows> rows;

  static void Register();
  // [Model::Pet*, std::vector<int32_t> (the row) or none].
  void OnInit(std::any param) override;

 protected:
  void Start() override;
};
