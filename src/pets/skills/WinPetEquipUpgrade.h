#pragma once
// WinPetEquipUpgrade: the older equipment's upgrade window. Every row of
// the EquipmentMain table, in collapsible groups (one per series), each row
// with the identical pieces held against those an upgrade needs, and the
// chosen row's details, properties and growth. At most seven groups are on
// screen; a drag ending at either end of the list pages three groups on.
// It only checks the counts and shows tips: it sends nothing.
//
// Opened from the older equipment page and its detail window with the pet
// (none from the detail window for a piece no pet wears); with a pet its
// own row stands above the list and is the first choice.
//
// Threads: main thread only.

#include <any>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "ui/windows/MainWin.h"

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

class WinPetEquipUpgrade : public MainWin {
 public:
  static constexpr int InitPageItemNum = 7;
  // The choice's indexes: -1 for the pet's own row, -2 while none is chosen.
  static constexpr int kPetRow = -1;
  static constexpr int kNone = -2;

  struct PetEquipData {
    engine::Ref<engine::SceneObject> tran;
    std::shared_ptr<const Config::EquipmentMain> equip_main;
    std::vector<std::shared_ptr<Model::ItemBase>> upgrade_item_list;
    int32_t num = 0;  // pieces needed
    int32_t max = 0;  // pieces held
    int sort_out_index = kNone;
    int item_index = kNone;
  };

  WinPetEquipUpgrade();
  WinPetEquipUpgrade(const WinPetEquipUpgrade& other);
  ~WinPetEquipUpgrade() override;

  static void Register();

  Model::Pet* save_pet = nullptr;
  PetEquipData petEquipData;
  std::vector<bool> IsDirectoryOpenArray;
  int CurrAddItemAllNum = 0;

  // A non-empty param is the pet (Model::Pet*).
  void OnInit(std::any param) override;
  void ShowItemInfo(engine::SceneObject* tran, const std::shared_ptr<const Config::EquipmentMain>& main,
                    int sort_out_index, int item_index);
  void ShowSortOut(engine::SceneObject* tran_plane, int index);
  void ShowItemPlaneInfo(engine::SceneObject* tran_plane, const Config::EquipmentMain& main, int index);
  void ShowItemVisible(engine::SceneObject* tran_plane, engine::SceneObject* jiantou_obj, bool bo);
  // The paging of the list (the scroll control's end-of-drag call).
  void AddNewItem(int num);
  void RefreshPageData();
  std::vector<std::shared_ptr<Model::ItemBase>> GetUpgradeItemList(const Config::EquipmentMain& main,
                                                                   int sort_out_index, int item_index) const;
  // The list's group planes on screen (children after the templates' holder).
  int PlaneCount() const;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void ShowItemDetail();
  void ClickSource();
  void ClickUpgrade();
  void RebuildLayout(engine::SceneObject* target);
  void FillPetRow();

  std::unique_ptr<WinPetParent> parent_;
  engine::Ref<engine::SceneObject> scroll, list, planeTemplate, itemTemplate, petItem;
  engine::Ref<engine::SceneObject> detailIcon, detailName, detailLv, detailInfo, costIcon, costName;
  std::vector<engine::SceneObject*> texts, growth;
};
