#pragma once
// WinPetSubsetBag: the pet bag page of the pet window, a plug-in the window
// creates once under its background and shows or hides. 24 cells a page, in
// the order of the filtered and sorted bag list (PetBagOrder), which it
// writes into the line-up state's filterUnBattlePets; cells past the bag's
// capacity are locked and bought with diamonds up to the one touched.
//
// Template (children of the plug's root): "bg" (the background: drop target
// for line-up pets, parent of flying copies), "bg/list" (child 0 the cell
// template "item" with "pet" — a pet cell with "bg/frame", "choose" and the
// badge holder "tips/icon0".."icon3" — and "lock/text"), "bg/btn_prev",
// "bg/btn_next", "bg/btn_filter" ("yes", "no"), "bg/btn_sort" ("Text",
// "arrow"), "bg/points" (dot template "point" with "on"), "bg/page_text",
// "bg/bg" (the buttons "close", "btn_train", "btn_inherit" and the release
// button "btn_fs"), "pic_template", the per-pet menu "bg0" (panel "bg",
// buttons "bg/list/btn0".."btn6"; moved beside the page when it starts, so
// that it draws over the whole window) and "hand" ("Move_hand",
// "NoMove_hand").
//
// Bag-side dragging: a bag cell carries its pet (group 2) to the line-up; a
// line-up pet dropped on the background leaves the line-up (never the last
// one), dropped on a bag pet it is exchanged after a 0.3 s flight. A drop
// on the background is refused while both flights run, a drop on a bag pet
// while either runs; a refused drop is not kept for after the flight.
//
// Threads: main thread only.

#include <any>
#include <array>
#include <functional>
#include <optional>
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "net/EventKey.h"
#include "pets/roster/WinPetParent.h"
#include "ui/windows/WinPlug.h"

class NDCPet;

namespace engine {
class Image;
}

class WinPetSubsetBag : public WinPlug {
 public:
  // The pet bag closed.
  static constexpr EventKey<> kClosePetBagNotify{"ClosePetBagNotify"};

  enum class RefreshBagType : int32_t { NONE = 0, FILTER = 1, SORT = 2, ALL = 3 };
  static constexpr int pet_bag_item_max = 24;
  // The guide hand: up to this player level, up to this many pets in the
  // line-up, one glide every kHandSeconds.
  static constexpr int32_t kHandMaxLevel = 14;
  static constexpr int32_t kHandMaxLineUp = 2;
  static constexpr float kHandSeconds = 1.5f;

  WinPetSubsetBag() = default;
  WinPetSubsetBag(const WinPetSubsetBag& other) : WinPlug(other) {}

  engine::Ref<NDCPet> modelPet;
  engine::Ref<engine::SceneObject> item_clone, bg_tran, pet_bag, pet_bag_list, btn_filter, btn_sort,
      pet_bag_point_list, pet_bag_point_clone, page_text, hand, NoMove_hand, Move_hand, saveDragItemParent;
  std::array<engine::Ref<engine::SceneObject>, 2> pet_bag_page_btns;
  // The hidden picture a cell shows while its own loads; the image the drop
  // targets light while a dragged pet hovers over them (the background's).
  engine::Ref<engine::Image> pic_template_img, bg1_img;
  int32_t pet_bag_page_index = 0;
  int32_t pet_bag_page_max = 0;
  WinPetParent::SavePetData SavePetBagData;
  engine::Ref<MainWin> ParentWindow;
  bool IsOpenPetBag = false;
  WinPetParent::SaveBattlePetInfo* info = nullptr;
  WinPetParent* winPetParent = nullptr;
  bool IsInitDataEnd = false;
  bool IsRunMoveUnBattleChangeItem = false;
  bool handRunning = false;
  // The per-pet menu (WinPetSubsetBagMenu.cpp): its backdrop "menu", panel
  // "menu/bg" and seven buttons "menu/bg/btns/btn0".."btn6" (compare,
  // train, appraise, inherit, share, domesticate, rebirth).
  static constexpr int kMenuButtons = 7;
  engine::Ref<engine::SceneObject> pet_property_menu, pet_property_menu_bg;
  std::array<engine::Ref<engine::SceneObject>, kMenuButtons> pet_property_menu_btns;
  bool IsOpenBattlePet = false;

  static void Register();

  // [drag parent, show at once (bool), SaveBattlePetInfo*, pet window
  // (MainWin*), WinPetParent*].
  void OnInit(std::any param) override;
  void RefreshPetBagAllData(RefreshBagType type, Model::Pet* cur_page_pet);
  void RefreshPetBagByVisible();
  void InitPetBag(bool isInitChoose);
  void ClosePetBag();
  void ShowPetBattleTipEvent();
  void ReSetHand();
  void SetHand();
  // --- The per-pet menu and the bag actions ---
  void OpenPetPropertyMenu(bool isshow, bool isbattle);
  void SetPetPropertyMenuPos(engine::Vector3 vo);
  // The pet the menu acts on: the shown pet in line-up mode, else the
  // selected bag pet.
  Model::Pet* MenuPet() const;
  void OnMenuButton(int index);
  void OpenTrain();
  void OpenWinPetInherit();
  // The page's release button.
  void OpenRelease();

  // --- Values of the page (tables and the current player) ---
  // capacity: initial + unlocked by level + bought cells.
  static int32_t Capacity();
  static int32_t PageCount();
  // The level that unlocks locked cell i (none past the level range).
  static std::optional<int32_t> UnlockLevel(int32_t i);
  // Cells to buy and their diamonds for a click on the lock of cell i.
  struct Purchase {
    int32_t num = 0;
    int64_t price = 0;
  };
  static Purchase PriceUpTo(int32_t i);
  // The badge a pet shows: -1 none, else the icon index 0-3.
  static int BadgeOf(const Model::Pet& pet, const WinPetParent::LineUp& battlePets);

  // The cells of the shown page (24), in order.
  engine::SceneObject* Cell(int k) const;
  // Buys cells up to cell i: the confirmation box, then 30047.
  void BuyUpTo(int32_t i);
  void OnBuyConfirmed();

  // Whether the edited line-up holds more than one pet.
  bool IsReduceBattlePet() const;
  // The absolute index of the first unidentified pet on the shown page (-1
  // if none), and that pet's cell item (none for -1 or a missing cell).
  int GetNotIndentifyPetIndex() const;
  engine::SceneObject* GetNotIndentifyPetTrans() const;

  // Drops from the line-up (bag side).
  bool DropOnBackground(const WinPetParent::DragEventPetData& drag);
  bool DropOnBagPet(const WinPetParent::DragEventPetData& drag, int64_t bagPet);

  // --- Result views ---
  void RevBagExpandResult(std::any arg);
  void RevPetCreatedNotify(const std::any& arg);
  void RevPetRemovedNotify(std::any arg);

 // The guide hand's glide: every frame the still picture moves on from
  // startPos towards endPos (time seconds a pass, then again from the start),
  // the effect hidden. It never ends by itself: its owner stops it.
  static engine::Routine HandMoveAni(engine::Ref<engine::SceneObject> Move_hand,
                                     engine::Ref<engine::SceneObject> NoMove_hand, engine::Vector3 startPos,
                                     engine::Vector3 endPos, float time);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void PageData();
  void FillCell(Model::Pet* pet, engine::SceneObject* cell, int i);
  void SelectPet(Model::Pet* pet, engine::SceneObject* cell);
  void OnPrev(engine::PointerEventData&);
  void OnNext(engine::PointerEventData&);
  void OnOpenFilter(engine::PointerEventData&);
  void OnOpenSort(engine::PointerEventData&);
  void OnClose(engine::PointerEventData&);
  void UpdateFilterButton();
  void UpdateSortButton();
  engine::Routine IconRoutine(int first, int end);
  // The hand's first placement waits two frames, so that the freshly built
  // cells stand where the hand is to point.
  engine::Routine DelayedSetHand();
  engine::Routine MoveUnBattleChangeItem(engine::Ref<engine::SceneObject> copy,
                                         engine::Ref<engine::SceneObject> lineUpCell, int64_t source_pet,
                                         int64_t receive_pet, int index);

  void SetUpMenu();
  std::vector<std::function<void()>> badgeRefreshers_;
  engine::RoutineHandle handRoutine_;
  engine::RoutineHandle iconRoutine_;
  // The delayed first placement of the hand; set once it has been started.
  engine::RoutineHandle IsOpenSetHandIE;
  Purchase pending_;
};
