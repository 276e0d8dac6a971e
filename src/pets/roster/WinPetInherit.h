#pragma once
// WinPetInherit: passes a pet's inheritance on to another pet of its kind.
// Opened for the giver; the player picks the receiver with the pet chooser
// (identified, unbound pets of the giver's kind, the list taken at start),
// compares their aptitude rows, sees the cost and confirms; every confirm
// with the cost held sends the request (30043). A success closes the
// window, and only then does the pet window redraw.
//
// Template: "bg" with "bg0/bg0/item0" (giver), "bg0/bg0/item1" (receiver:
// "bg/frame", "bg/add", "bg/add1"), "bg1/bg0/item{0..6}/text" and
// "bg1/bg1/item{0..6}/text" (aptitude rows), "bg2/scroll/list/item" (cost
// rows), "bg2/btn" (confirm); "close".
//
// Threads: main thread only.

#include <any>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "net/CommandInfo.h"
#include "pets/roster/WinPetParent.h"
#include "pets/roster/WinPetParentCost.h"
#include "ui/windows/MainWin.h"

class NDCPet;

class WinPetInherit : public MainWin {
 public:

  WinPetInherit() = default;
  WinPetInherit(const WinPetInherit& other) : MainWin(other) {}

  engine::Ref<engine::SceneObject> bg, pet_item_old, pet_item_new, pet_item_frame_new, pet_item_add_new,
      pet_item_add_new1, consume_item_list, consume_item_clone, ok_btn, close_btn;
  std::array<engine::SceneObject*, 7> pet_property_old_texts{}, pet_property_new_texts{};
  int64_t save_old_pet = 0;
  int64_t save_new_pet = 0;
  engine::Ref<NDCPet> modelPet;
  std::unique_ptr<WinPetParent> winPetParent;
  bool IsInitPetBag = false;
  // The receiver candidates, taken at start.
  std::vector<int64_t> candidates;

  static void Register();

  void OnInit(std::any param) override;
  void InitData();
  void OnAdd();
  void OnConfirm();
  void RevPetInherit(std::any arg);
  void RecBagItemChangeNotify(std::any) {}

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  std::unique_ptr<PetCostRows> rows_;
};
