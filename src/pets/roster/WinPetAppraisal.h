#pragma once
// WinPetAppraisal: the NPC service window that treats up to eight pets at
// once: appraisal of unidentified pets (30042), training of grown pets
// (30052) or rebirth of baby pets (30054, which gives back part of what was
// spent, see PetRebornEstimate). The bag side pages through the pets that
// qualify, 15 a page; the player drags pets to the chosen side, sees the
// summed cost (and the summed return of a rebirth) and presses the action
// button. The answer switches the chosen side to a result panel; dragging
// is idle until its new-batch button.
//
// Every press of the action button with a held cost sends the request.
//
// Template: "bg/bg/tittle_bg" ("Text", "Rule"), "bg/bg/close", "bg/hand"
// ("Image", "FX_ui_shou_tx01"); the bag side "bg/bg0" with "bg1" (drop zone:
// "tip", "scroll/list/item") and "bg2" ("btn_before", "btn_next",
// "point/item", "btn_info", "cs_info"); the chosen side "bg/bg1" with "bg1"
// (drop zone: "tip", "scroll/list/item"), "bg2" ("bg/bg0/scroll/list/item"
// return rows, "bg/bg1/scroll/list/item" cost rows, "btn") and "bg3" (the
// result panel: "tittle", "btn").
//
// Threads: main thread only.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "model/PetAppraisalMenu.h"
#include "net/CommandInfo.h"
#include "engine/core/Delegate.h"
#include "net/MessengerListener.h"
#include "pets/roster/PetRebornEstimate.h"
#include "pets/roster/WinPetParent.h"
#include "pets/roster/WinPetParentCost.h"
#include "tables/OrderedDict.h"
#include "ui/windows/MainWin.h"

class NDCPet;

class WinPetAppraisal : public MainWin {
 public:
  using Menu_Type = PetAppraisalMenu;
  struct SaveChoosePetItem {
    int64_t pet = 0;
    engine::Ref<engine::SceneObject> tran;
  };
  static constexpr int32_t pet_bag_item_max = 15;
  static constexpr int32_t kMaxChosen = 8;

  WinPetAppraisal() = default;
  WinPetAppraisal(const WinPetAppraisal& other) : MainWin(other) {}

  Menu_Type curr_menu_type = Menu_Type::Appraisal;
  engine::Ref<engine::SceneObject> bg0, bg1, hand, NoMove_hand, Move_hand, item_clone, bg_tran0, pet_bag_list,
      pet_bag_point_list, pet_bag_point_clone, info_btn, cs_info_text, bg0_tip_text, choose_pet_clone_list,
      choose_pet_clone, fh_item_bg, fh_item_list, fh_item_clone, consume_item_bg, consume_item_list,
      consume_item_clone, choose_pet_tip, bg1_bg2, bg1_bg3, _rule_btn, appraisal_btn, dragItemParent, bg_tran1;
  std::array<engine::Ref<engine::SceneObject>, 2> pet_bag_page_btns;
  int32_t pet_bag_page_index = 0;
  int32_t pet_bag_page_max = 0;
  std::vector<int64_t> SaveUnBattlePets;
  Config::OrderedDict<int64_t, SaveChoosePetItem> saveChoosePetItems;
  PetCostRows::Records save_consume_items;
  engine::Ref<NDCPet> modelPet;
  std::unique_ptr<WinPetParent> winPetParent;
  std::array<std::string, 3> tips;

  static void Register();

  void OnInit(std::any param) override;
  // Whether a pet qualifies for the bag side of the menu, and for a drop on
  // the chosen side.
  bool IsOffered(const Model::Pet* pet) const;
  bool IsAccepted(const Model::Pet* pet) const;
  void GetBagNotIdentifyPets();
  void InitData();
  void RefreshPetBagPageData();
  // Drops: a bag cell onto the chosen side, a chosen cell onto the bag side.
  bool DropOnChosen(const WinPetParent::DragEventPetData& drag);
  bool DropOnBag(const WinPetParent::DragEventPetData& drag);
  // The summed cost rows of the chosen pets.
  PetRebornEstimate::Items ConsumeTriples() const;
  PetRebornEstimate::Items ReturnTriples() const;
  void OnAction();
  void RefreshChoosePetItems(bool redraw);
  void Page(int step);
  bool ResultShown() const;
  // The bag cells of the shown page (child k + 1 of the bag list).
  engine::SceneObject* BagCell(int k) const;

  void RevPetIndentify(std::any arg);
  void RevPetDegradationResponse(std::any arg);
  void RevPetRebornResponse(std::any arg);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  std::string MenuName() const;
  void InitMenuData();
  void FillCell(Model::Pet* pet, engine::SceneObject* cell, int group);
  void ConsumeItemsInfo();
  void ShowGetItemBase();
  void SetHand();
  // Stops a running glide and places the hand for the current state.
  void ReSetHand();
  void ShowResult();
  std::unique_ptr<PetCostRows> rows_;
  MessengerListener listener_;
  MessengerListener::Callback<> enterGame_;
  // The delayed first placement of the hand (started once) and the glide.
  engine::RoutineHandle IsOpenSetHandIE;
  engine::RoutineHandle handAni_;
};
