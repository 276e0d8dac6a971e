#pragma once
// WinPetStrengthen: the become-stronger guide. It grades the attack
// line-up's power against the power recommended for the player's level
// (C below 0.7, B below 0.85, A below 1.05, S above; nothing to compare: C)
// and lists, page by page, the ways to grow with the line-up's progress in
// each, and resource hints; each entry jumps to where the player can act.
// A target of 0 draws the bar empty.
//
// WinPetPromote: the growth hints, one row per hint text, each row leading to
// the pet window.
//
// Threads: main thread only.

#include <any>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "ui/windows/MainWin.h"

namespace Config {
struct Strength;
}

class WinPetStrengthen : public MainWin {
 public:
  WinPetStrengthen() = default;
  WinPetStrengthen(const WinPetStrengthen& other) : MainWin(other) {}

  engine::Ref<engine::SceneObject> menu_list, menu_list_item_clone, save_menu_list_item, detail_list,
      detail_list_item_clone;
  std::vector<engine::Ref<engine::SceneObject>> infos;

  static void Register();
  // The grade letter of line-up power P against recommended R.
  static std::string Grade(int64_t P, int64_t R);
  // The target of a growth entry at a player level.
  static int32_t Target(const Config::Strength& row, int32_t level);
  // The line-up's progress in a growth entry.
  static int64_t Progress(const Config::Strength& row);
  // The jump face shown for progress v of target m: "btn1", "btn2", "btn3".
  static const char* Face(int64_t v, int32_t m);
  void DrawPage(size_t page);
  void Jump(const Config::Strength& row);

 protected:
  void Start() override;
};

class WinPetPromote : public MainWin {
 public:
  WinPetPromote() = default;
  WinPetPromote(const WinPetPromote& other) : MainWin(other) {}

  std::vector<std::string> item_names;
  engine::Ref<engine::SceneObject> item_list, item_list_clone;

  // The hint texts (std::vector<std::string>).
  void OnInit(std::any param) override;

 protected:
  void Start() override;
};
