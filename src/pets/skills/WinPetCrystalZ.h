#pragma once
// WinPetCrystalZ: the Z-crystal page of the pet window (a plug-in of the hub
// WinPet, under its right-hand part). It shows the six crystal slots of the
// shown pet (icon, stars, level, score, a red point each), the pet's crystal
// score total, arrows to the previous and next pet of the hub's browsing
// list, and the buttons one-key wear, take off all, properties and rules. A
// filled slot opens the crystal detail (WinPetCrystalZDetail), an empty one
// the crystal bag (WinPetCrystalZBag).
//
// It also owns what every crystal window shares: the selection records, the
// level text, the icon angle and the crystal icon.
//
// The page refills on the hub's named redraw and on the pet controller's
// crystal answers ("RevPetEquipCrystalList", "RevPetEquipCrystal",
// "RevPetZcrystalUpLv"), hiding the detail first.
//
// Threads: main thread only.

#include <any>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "pets/roster/WinPetParent.h"
#include "tables/ZCrystalTables.h"
#include "ui/windows/WinPlug.h"

class MainWin;
class NDCPet;
class WinPet;

namespace Model {
class ItemBase;
class Pet;
}  // namespace Model

class WinPetCrystalZ : public WinPlug {
 public:
  using MenuType = Config::ZCrystalMain::MenuType;
  using ItemPtr = std::shared_ptr<Model::ItemBase>;
  static constexpr int kSlots = 6;
  // Crystals of this series are only ever intensify material.
  static constexpr int32_t kMaterialSeries = 10;

  // One listed crystal of a bag; the lock mark survives refills of the bag.
  struct CrystalZBagData {
    int32_t id = 0;
    ItemPtr item;
    bool isChoose = false;
  };
  using BagRecord = std::shared_ptr<CrystalZBagData>;
  // A bag's records by instance id, one dictionary per menu type (1 to 9).
  using RecordDict = std::map<int32_t, BagRecord>;
  using RecordDicts = std::array<RecordDict, 9>;
  using SharedRecords = std::shared_ptr<RecordDicts>;
  // The current choice of a list; no cell means nothing is chosen.
  struct CrystalZItemData {
    BagRecord crystalZBagData;
    engine::Ref<engine::SceneObject> tran;
    bool chosen() const { return tran.get() != nullptr; }
    void Clear() {
      crystalZBagData.reset();
      tran = {};
    }
  };
  // What the detail panel is opened with.
  struct DetailArgs {
    ItemPtr item;
    int64_t petId = 0;
    SharedRecords objs;
    bool isshowbtn = false;
    WinPetParent* winPetParent = nullptr;
    bool is_have_bag_item = false;
    MenuType Save_Meun_Type = MenuType::ONE;
  };

  WinPetCrystalZ() = default;
  WinPetCrystalZ(const WinPetCrystalZ& other) : WinPlug(other) {}

  MenuType Save_Meun_Type = MenuType::ONE;
  int64_t petId = 0;  // the pet in view
  engine::Ref<WinPet> winPet;
  WinPetParent* winPetParent = nullptr;  // the hub's
  std::vector<WinPetParent::SavePetData> choose_pet_list;
  int32_t choose_pet_index = 0;
  engine::Ref<NDCPet> modelPet;
  std::array<engine::Ref<engine::SceneObject>, kSlots> wear_items_objs, wear_items;
  engine::Ref<engine::SceneObject> save_wear_items_obj;
  CrystalZItemData saveCrystalZItemData;
  engine::Ref<engine::SceneObject> crystal_super_power_text, pet_tran, arrow_prev, arrow_next;

  static void Register();

  // The hub (a MainWin*) attaches the page; anything else does nothing.
  void OnInit(std::any param) override;
  // Refills the page for the hub's shown pet.
  void InitData();
  // Hides the detail panel the hub holds.
  void CloseCrystalZDetail();
  // The first slot cell that shows a crystal; none when every slot is empty.
  engine::SceneObject* GetNoWearZCrystalCell() const;
  Model::Pet* pet() const;

  void OnSlotClick(int slot);
  // Sends the best free crystal into every empty slot (30036), or tips.
  void OneKeyWear();
  // Sends six zeros (30036), or tips when nothing is worn.
  void TakeOffAll();
  // Moves through the hub's browsing list by `step`, wrapping round.
  void MovePet(int step);
  // Shows the hub's right-hand part again, then closes as a plug.
  void Close() override;

  // Adds the detail plug to `parentWin` under `parent_tran` once, or
  // re-fills the one it holds.
  static void OpenCrystalZDetail(const DetailArgs& args, MainWin* parentWin, engine::SceneObject* parent_tran);
  // Level 0: empty; else "+level" in the quality colour of (level - 1) / 3,
  // clamped to the colour list.
  static void ShowZCCurLv(engine::SceneObject* text, int32_t CurLv);
  // Turns the child "icon_bg" of `holder` by the crystal's slot position.
  static void SetZCrystaliconAngles(const Model::ItemBase& item, engine::SceneObject* holder);
  // The quality frame ("p_" + stars) on `frame` and the icon on its child
  // "icon"; sprites load on `owner`.
  static void RefreshCrystalZItemIcon(const Model::ItemBase& item, engine::SceneObject* frame, MainWin* owner);
  // Whether a pet of the player wears the crystal.
  static bool IsWorn(const Model::ItemBase& item);
  // The crystal's main property row; none without one.
  static const Config::Array<int32_t>* MainProperty(const Model::ItemBase& item);
  // An appended property (kind, type, value × rate, 0) of the star's column;
  // none without a row for the packet.
  static std::optional<Config::Array<int32_t>> AppendedProperty(int32_t star, int64_t packetId, int32_t rate);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Redraw(std::any);
  void Refill(std::any);
  void Setup();
  bool setUp_ = false;
  bool filledOnce_ = false;
};
