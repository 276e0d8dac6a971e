#pragma once
// WinPetExpUpgrade: the experience window. The player chooses how many of
// each usable item to feed in one go and sees the outcome before anything is
// sent. Opened with [pet, kind]: kind PET (0) lists experience items and
// previews the pet's level and experience, capped by the player's level;
// kind JD (2) lists practice-point items and previews the sum of points.
// Kind EQUIP (1) lists equipment strengthen items and previews the worn
// equipment's strengthen level, capped by its equ_max; its confirm sends
// nothing (the equipment's strengthening has its own request elsewhere) and
// its start experience is the equipment's upgrade level, as the record keeps
// no strengthen experience.
//
// Counts change by holding an item cell (add) or its minus button (remove):
// the hold steps after about 0.2, 0.4, 0.6 and 0.8 s, then every frame or
// two, and stops at the owned count, at zero and at the level cap. A step
// taken after a wait runs even when the press was let go during it, so a
// tap changes a count by one. The repeat routine belongs to the window and
// ends with it.
//
// Every confirm sends 30027 (PET) or 30055 (JD) with the chosen counts; the
// answer closes the window, a refusal leaves it open with its counts.
//
// Threads: main thread only.

#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>

#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "pets/roster/WinPetParent.h"
#include "ui/windows/MainWin.h"

class NDCPet;
class NetDataController;

namespace Model {
class EquipInfo;
class Pet;
}

class WinPetExpUpgrade : public MainWin {
 public:
  struct ItemData {
    int32_t ConfigID = 0;
    int32_t item_num = 0;      // chosen
    int32_t item_num_max = 0;  // owned
    engine::Ref<engine::SceneObject> tran;
  };
  static constexpr int32_t PET = 0, EQUIP = 1, JD = 2;

  WinPetExpUpgrade() = default;
  WinPetExpUpgrade(const WinPetExpUpgrade& other) : MainWin(other) {}

  int32_t exp_upgrade_obj_type = PET;
  std::map<int32_t, ItemData> ItemDataList;
  engine::Ref<NDCPet> modelPet;
  engine::Ref<NetDataController> modelBag;
  engine::Ref<engine::SceneObject> lv_text, exe_text, exe_slider, tran_list, tran_clone, btn_ok;
  bool IsPointerDown = false;
  int32_t saveItemData = 0;  // config id of the held cell, 0 for none
  bool IsAdd = false;
  float starttime = 0;
  int64_t save_pet = 0;  // pet id
  int32_t TempExp = 0, TempLv = 0;
  std::unique_ptr<WinPetParent> winPetParent;
  bool IsRunUpdate = false;

  static void Register();

  // [pet, kind] as std::vector<std::any>; the kind an int32_t or a
  // Config::PropData::EXPUpgradeObjType.
  void OnInit(std::any param) override;

  // The preview: level label, experience bar and its label.
  void SetPetExp(int32_t exp, int32_t old_lv, int32_t lv);
  // (no further level, experience of row level + step) in the kind's level
  // table; always (true, 0) for JD.
  std::pair<bool, int32_t> GetExp(int32_t level, int32_t step) const;
  // A press on a cell (add) or its minus button (remove), and its release.
  void PressItem(int32_t configId, bool add);
  void ReleaseItem();
  void OnConfirm();

  void RevPetUseAddExpItem(std::any);
  void RevPetUsePracticeItemResponse(std::any);
  void RevPetEquipStreng(std::any);
  void RevIgnore(std::any) {}

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void InitItems();
  void StepItem();
  void ShowCount(const ItemData& data);
  engine::Routine RepeatRoutine();
  Model::Pet* Pet() const;
  int32_t Cap() const;
  int32_t StartLv() const;
  static int32_t ItemValue(int32_t configId);
  // The equipment the pet wears, for the EQUIP kind; null without one.
  const Model::EquipInfo* Worn() const;
  // The experience of one level row of the kind's level table; 0 without it.
  int32_t LevelExp(int32_t level) const;
  bool HasLevelRow(int32_t level) const;

};
