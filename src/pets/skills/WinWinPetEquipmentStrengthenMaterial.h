#pragma once
// WinWinPetEquipmentStrengthenMaterial: the material chooser of the
// strengthening page. It lists every unworn piece other than the one being
// strengthened, then every strengthening stone once per unit, in
// ConsumeSort's order (pieces first, then the weakest first, the instance
// last), five cells a frame, and marks the cells of the page's current
// choice again. Each mark or unmark edits the page's list at once (at most
// three); confirming or closing redraws the page's slots with the new
// choice.
//
// WinWinPetEquipmentStrengthenMaterialSingle: one cell.
//
// Threads: main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "ui/windows/WinBase.h"
#include "ui/windows/WinPlug.h"

namespace Model {
class ItemBase;
}

class WinPetEquipmentStrengthen;

class WinWinPetEquipmentStrengthenMaterialSingle : public WinBase {
 public:
  WinWinPetEquipmentStrengthenMaterialSingle() = default;
  WinWinPetEquipmentStrengthenMaterialSingle(const WinWinPetEquipmentStrengthenMaterialSingle& other) : WinBase(other) {}

  std::shared_ptr<Model::ItemBase> MaterialData;
  int32_t EquipmentLevel = 0;
  bool IsChoose = false;

  void InitData(std::shared_ptr<Model::ItemBase> item);
  void SetChosen(bool chosen);
  bool IsChoosing() const;
};

class WinWinPetEquipmentStrengthenMaterial : public WinPlug {
 public:
  using ItemPtr = std::shared_ptr<Model::ItemBase>;
  static constexpr int maxConsumeCount = 3;

  WinWinPetEquipmentStrengthenMaterial() = default;
  WinWinPetEquipmentStrengthenMaterial(const WinWinPetEquipmentStrengthenMaterial& other) : WinPlug(other) {}

  static void Register();
  // Appends the materials for the piece `NeedStrengthenItemId` and sorts.
  static void GetEquipmentStrengthenConsumes(std::vector<ItemPtr>& list, int64_t NeedStrengthenItemId);
  static void ConsumeSort(std::vector<ItemPtr>& list);

  std::array<bool, 3> checkState{};
  bool allCheck = false;
  bool isInited = false;

  void Init();
  int GetChooseNum() const;
  void RefreshStrengthenProbabilityText();
  void ClickAndChoose(WinWinPetEquipmentStrengthenMaterialSingle* cell);
  void ClickDetermine();
  void ClickClose();
  engine::SceneObject* GetFirstEquipment() const;
  void Close() override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  WinPetEquipmentStrengthen* Page() const;
  void initCheck();
  void CheckChooseState(WinWinPetEquipmentStrengthenMaterialSingle& cell);
  engine::Routine CreateStrengthenMaterial();
  engine::RoutineHandle _createStrengthenMaterial;
  bool closed_ = false;
};
