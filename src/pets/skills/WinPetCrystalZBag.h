#pragma once
// WinPetCrystalZBag: the crystal bag, a window listing the player's crystals
// that fit one slot, free crystals first and the best first, beside the
// chosen one's info panel (wear or replace, intensify). Opened by the
// Z-crystal page for an empty slot and by the detail's replace button for a
// filled one, which it then shows beside the list.
//
// It also owns the crystal score and the crystal order every crystal window
// (and the pet window's crystal strip) uses.
//
// Order: a free crystal before a worn one, then the keys of the sort type;
// the list sort is stable and total: a NaN score counts as the lowest, and
// the instance id (ascending) breaks the last tie.
//
// Threads: main thread only.

#include <any>
#include <cstdint>
#include <memory>
#include <vector>

#include "net/EventKey.h"
#include "pets/skills/WinPetCrystalZ.h"
#include "ui/windows/MainWin.h"

class VerticalScrollRect;

class WinPetCrystalZBag : public MainWin {
 public:
  enum class SORT_TYPE : int32_t { STAR = 0, LV = 1, POS = 2, SCORE = 3 };
  using MenuType = WinPetCrystalZ::MenuType;
  using ItemPtr = WinPetCrystalZ::ItemPtr;
  using BagRecord = WinPetCrystalZ::BagRecord;
  // The bag's parameter.
  struct Args {
    int64_t petId = 0;
    ItemPtr itemBase;  // the crystal in the slot; none for an empty slot
    MenuType slot = MenuType::ONE;
  };
  // What the info panel is opened with.
  enum class ShowBtnType : int32_t { BagItem = 0, IntensifyItem = 1 };
  struct IntensifyArgs {
    BagRecord record;
    int64_t petId = 0;
    engine::Ref<engine::SceneObject> cell;
    WinPetCrystalZ::SharedRecords objs;
    ShowBtnType showBtnType = ShowBtnType::BagItem;
    ItemPtr itemBase;
    WinPetParent* winPetParent = nullptr;
  };
  static constexpr EventKey<ItemPtr, engine::SceneObject*> kGuideEvent{"SendPetCrystalZBagGuideData"};

  WinPetCrystalZBag() = default;
  WinPetCrystalZBag(const WinPetCrystalZBag& other) : MainWin(other) {}

  MenuType Save_Meun_Type = MenuType::ONE;
  SORT_TYPE sort_type = SORT_TYPE::SCORE;
  WinPetCrystalZ::SharedRecords item_bags = std::make_shared<WinPetCrystalZ::RecordDicts>();
  std::vector<ItemPtr> curr_item_base_list;
  WinPetCrystalZ::CrystalZItemData saveCrystalZItemData;
  int64_t petId = 0;
  ItemPtr itemBase;
  std::unique_ptr<WinPetParent> winPetParent;
  bool IsSendGuideData = false;
  engine::Ref<VerticalScrollRect> scroll;

  static void Register();
  static void Open(const Args& args);

  void OnInit(std::any param) override;
  // Lists the crystals of the slot and chooses the first free one.
  void InitCrystalZData(MenuType slot);
  void ShowPropertyInfo(int32_t slot);
  static std::string ShowNumStr(int32_t slot);
  void ShowItemInfo(int index, engine::SceneObject* cell);
  // Chooses the record of a drawn cell and shows it in the info panel.
  void SetCrystalZItemData(const BagRecord& record, engine::SceneObject* cell);

  // The crystal score, in double precision without rounding.
  static double GetZcrystalScore(const Model::ItemBase& item);
  // The comparator: < 0 when x goes first.
  static int SortZCrystalItem(const Model::ItemBase& x, const Model::ItemBase& y, SORT_TYPE type, bool IsDownSort);
  // Sorts in place (stable, scores computed once per crystal).
  static void SortZCrystalItem(std::vector<ItemPtr>* list, SORT_TYPE type, bool IsDownSort = true);
  static void OpenPetCrystalZIntensify(const IntensifyArgs& args, MainWin* parentWin, engine::SceneObject* parent_tran);
  static void CloseCrystalZIntensify(MainWin* parentWin);

 protected:
  void Start() override;

 private:
  void Setup();
  bool setUp_ = false;
  Args args_;
};
