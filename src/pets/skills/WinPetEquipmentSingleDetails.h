#pragma once
// WinPetEquipmentSingleDetails: the details of one piece of pet equipment:
// frame and icon, the name in its quality's colour with "+n", occupation and
// level, the six base properties with the strengthening bonus, the icons of
// the pet properties its skills suit, the resonance text, the
// recommendation mark for the shown pet and the special skill with the
// kinds that use it. In the pet window they carry the buttons to wear or
// take off the piece (30026) and to open the level-up, strengthening,
// decompose and rule windows; a take-off answer turns them into the view of
// an unworn piece and brings the equipment page back, a wear answer closes
// the page.
//
// WinPetEquipmentSingleDetailsMain: the read-only viewing window that item
// links open (a piece, or a bare item id shown at level 1, strengthening 0).
//
// Threads: main thread only.

#include <any>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "ui/windows/MainWin.h"
#include "ui/windows/WinPlug.h"

namespace Model {
class ItemBase;
}

class WinPetEquipmentSingleDetails : public WinPlug {
 public:
  WinPetEquipmentSingleDetails() = default;
  WinPetEquipmentSingleDetails(const WinPetEquipmentSingleDetails& other) : WinPlug(other) {}

  static void Register();
  // The property types of the six rows, top to bottom.
  static constexpr std::array<int32_t, 6> proOrder = {1, 12, 2, 4, 3, 5};
  // The name colour of a quality (clamped to 1..6).
  static const std::string& QualityColor(int32_t quality);
  // The recommendation mark of `item` for the pet window's shown pet.
  static void ShowTJTip(engine::SceneObject* mark, const Model::ItemBase* item);
  // The special skill's level at strengthening `strengLv` from the first
  // kind entry [kind, x, step, step, ...] (1 without steps).
  static int32_t GetSkillLv(const std::vector<int32_t>& entry, int32_t strengLv);

  std::shared_ptr<Model::ItemBase> CurrentChoosePetEquipmentData;
  int32_t CurrentEquipmentLv = 0;
  int32_t CurrentEquipmentStrengthenLv = 0;
  int32_t _occupation = 0;
  std::string _occupationName;
  bool _isWear = false;
  int64_t ShowPet = 0;
  bool isShowButton = true;
  bool isParentClose = false;
  // The level-up, strengthening and decompose plug-ins being added (each
  // cleared when its plug-in starts).
  bool openingLvUp = false;
  bool openingStrengthen = false;
  bool openingDecompose = false;

  // null: nothing; a bool: worn; [bool worn, ItemPtr, bool buttons, bool
  // close the parent] as std::vector<std::any>.
  void OnInit(std::any param) override;
  void SetWindow(bool wear);
  void Refresh(std::shared_ptr<Model::ItemBase> item);
  void Close() override;

  void ClickInstall();
  void ClickUnsnatch();
  void ClickLvUp();
  void ClickStrengthen();
  void ClickDecompose();
  void OpenRuleDic();
  void ClickClose();
  bool CheckLvUpRedPoint() const;
  bool CheckStrengthRedPoint() const;

 protected:
  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void LoadImage();
  void SetSkillDescribeText();
  void CreatePetProperty();
  void CreatePetPropertyText();
  void InitSkillDataInfo();
  void SendWear(int32_t instance);
  void RevPetTakeOnEquip(std::any arg);
  void OnLevelsAnswer(std::any arg);
  // The pet window hands over the shown pet's worn piece.
  void ShowWornPiece(std::any arg);
  void ShowPetQuery(int64_t* out) const {
    if (out) *out = ShowPet;
  }
  engine::SceneObject* At(const char* path) const;
  bool started_ = false;
};

class WinPetEquipmentSingleDetailsMain : public MainWin {
 public:
  WinPetEquipmentSingleDetailsMain() = default;
  WinPetEquipmentSingleDetailsMain(const WinPetEquipmentSingleDetailsMain& other) : MainWin(other) {}

  std::shared_ptr<Model::ItemBase> itemBase;
  // A piece (ItemPtr), or an item id (int32_t).
  void OnInit(std::any param) override;

 protected:
  void Start() override;
  void OnDisable() override;
};
