#pragma once
// WinPetPropertyDetailCharacter: every character of the pet's character
// quality with its raised and lowered attribute, one row each. The row
// backgrounds alternate by the row's position in the whole character
// table, not among the rows shown. A click anywhere closes the window.
//
// Template: "bg/scroll/list" with the row template "item" ("name", "p1",
// "p2", "bg0", "bg1").
//
// Threads: main thread only.

#include <any>
#include <cstdint>

#include "engine/core/Ref.h"
#include "ui/windows/MainWin.h"

class WinPetPropertyDetailCharacter : public MainWin {
 public:
  WinPetPropertyDetailCharacter() = default;
  WinPetPropertyDetailCharacter(const WinPetPropertyDetailCharacter& other) : MainWin(other) {}

  int64_t save_pet = 0;
  engine::Ref<engine::SceneObject> item_clone;

  static void Register();
  void OnInit(std::any param) override;

 protected:
  void Start() override;
};
