#pragma once
// The older equipment screens, for the pieces of the EquipmentMain table
// (a series of ranks, strengthening levels in EquipmentLvl, an upgrade by
// combining identical pieces). The pet window's equipment button opens the
// newer equipment page instead; these are registered by class name for a
// host that adds the page as a plug of the pet window, hands it
// [pet, WinPetParent*] and calls SetMenuInfo().
//
// WinPetEquip: the page with three sub-pages: the equipment bag (the worn
// pieces with their pets, then every non-stacking piece), strengthening
// (the worn piece's level, properties with growth and experience) and the
// upgrade (pieces held against pieces needed).
// WinPetEquipDetail: one piece, with wear or take off; it closes on the
// first wear answer.
// WinPetEquipBuy: an empty purchase window; a tap closes it.
//
// Threads: main thread only.

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "ui/windows/MainWin.h"
#include "ui/windows/WinPlug.h"

namespace Config {
struct EquipmentMain;
}
namespace Model {
class ItemBase;
class Pet;
}  // namespace Model
namespace engine {
class SceneObject;
}

class WinPetParent;

class WinPetEquip : public WinPlug {
 public:
  enum class PAGE_TYPE : int32_t { BAG = 0, DETAIL = 1, UPGRADE_ALL = 2, UPGRADE = 3, INTENSIFY = 4 };
  struct EquipItemData {
    std::shared_ptr<Model::ItemBase> item;
    std::shared_ptr<Model::Pet> pet;  // the pet wearing it, none for a plain row
  };

  WinPetEquip() = default;
  WinPetEquip(const WinPetEquip& other) : WinPlug(other) {}

  // Registers the page and both windows under their class names.
  static void Register();

  PAGE_TYPE Save_Page_Type = PAGE_TYPE::BAG;
  Model::Pet* save_pet = nullptr;
  WinPetParent* winPetParent = nullptr;
  std::vector<int64_t> InitBagItemIdList;
  std::vector<EquipItemData> equip_item_list;
  std::vector<std::shared_ptr<Model::Pet>> equip_pet_list;
  std::vector<std::shared_ptr<Model::ItemBase>> upgrade_item_list;
  std::vector<std::shared_ptr<Model::Pet>> upgrade_pet_item_array;
  int32_t upgrade_item_num_all = 0;
  int32_t upgrade_need_item_num = 0;

  // [pet (Model::Pet*), WinPetParent*]; none is ignored.
  void OnInit(std::any param) override;
  void SetMenuInfo();
  void SetMenuInfo(PAGE_TYPE type);
  void InitData();
  // The bag row at `index` into `cell` (the list's fill).
  void FillBagCell(engine::SceneObject* cell, int index);
  void Close() override;

  // The six properties of `row` into `texts` in the panel order (hp, att_2,
  // att_speed, att_1, def_2, def_1); with `growth`, their growths (attack
  // speed has none) as "-1006056".
  static void ShowPropertyText(const std::vector<engine::SceneObject*>& texts, const Config::EquipmentMain* row,
                               const std::vector<engine::SceneObject*>* growth);
  // The panel's six texts under `root` by the path form ({0}: 0 or 1,
  // {1}: index mod 3, {2}: `column`).
  static std::vector<engine::SceneObject*> PropertyTexts(engine::SceneObject* root, const std::string& form,
                                                         int column);
  // The worn piece of `pet` (none without one).
  static std::shared_ptr<Model::ItemBase> WornPiece(const Model::Pet* pet);
  // An item's name from the item table (empty without its row).
  static std::string ItemName(int32_t configId);
  // The identical pieces an upgrade of `row` needs (0 when it cannot).
  static int32_t Needed(const Config::EquipmentMain& row);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void InitBagData();
  void InitIntensifyData();
  void InitUpgradeData();
  void TakeOff();
  PAGE_TYPE FirstPage(bool needEquipRow) const;
  void RevPetTakeOnEquip(std::any);
  void RevPetEquipStreng(std::any);

  engine::Ref<engine::SceneObject> btnBag, btnIntensify, btnUpgrade, bagContent, intensifyContent, upgradeContent;
  engine::Ref<engine::SceneObject> bagList, bagTemplate, bagTips, btnUse;
  engine::Ref<engine::SceneObject> inIcon, inName, inLevel, inSlider, inSliderText;
  std::vector<engine::SceneObject*> inTexts, inGrowth, upTexts;
  engine::Ref<engine::SceneObject> upIcon, upName, upIconList, upNeed;
  bool viewsAdded_ = false;
};

class WinPetEquipDetail : public MainWin {
 public:
  WinPetEquipDetail() = default;
  WinPetEquipDetail(const WinPetEquipDetail& other) : MainWin(other) {}

  std::shared_ptr<Model::ItemBase> save_item;
  std::shared_ptr<Model::Pet> save_pet;   // the pet wearing it, none when free
  Model::Pet* save_curr_pet = nullptr;    // the pet the pet window shows
  bool IsDestroy = false;

  // [item (shared_ptr<ItemBase>), wearer (shared_ptr<Pet>, may be none),
  // shown pet (Model::Pet*)].
  void OnInit(std::any param) override;
  ~WinPetEquipDetail() override;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Fill();
  void RevPetTakeOnEquip(std::any);
  std::unique_ptr<WinPetParent> parent_;
  bool viewAdded_ = false;
};

class WinPetEquipBuy : public MainWin {
 public:
  WinPetEquipBuy() = default;
  WinPetEquipBuy(const WinPetEquipBuy& other) : MainWin(other) {}

  std::vector<engine::Ref<engine::SceneObject>> item_list;  // never filled
  engine::Ref<engine::SceneObject> item_clone;              // never filled

 protected:
  void Start() override;
};
