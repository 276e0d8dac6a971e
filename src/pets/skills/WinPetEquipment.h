#pragma once
// WinPetEquipment: the pet window's equipment page. It lists every piece of
// pet equipment no pet wears, in the page's order (quality, strengthening,
// level, ConfigID, InstanceID, all highest first), as cells made from its
// hidden template, five a frame. A full build makes new cells; the refresh
// after a strengthening or level-up answer reuses them. A take-off answer
// rebuilds the list with the freed piece in place.
//
// WinPetEquipmentSingle: one cell. A click selects it (one selection for
// every page, a weak handle) and shows its piece in the details beside the
// grid, adding the details when none are present. Each cell redoes its
// recommendation mark on the event named RefreshPetEquipTJTipStr, which the
// pet window broadcasts when the shown pet changes.
//
// Threads: main thread only.

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "net/MessengerListener.h"
#include "pets/skills/PetEquipParts.h"
#include "ui/windows/WinBase.h"
#include "ui/windows/WinPlug.h"

namespace Model {
class ItemBase;
class Pet;
}  // namespace Model

class WinPetEquipmentSingleDetails;

class WinPetEquipmentSingle : public WinBase {
 public:
  WinPetEquipmentSingle() = default;
  WinPetEquipmentSingle(const WinPetEquipmentSingle& other) : WinBase(other) {}

  // The name of the recommendation-refresh event (text "-1006060").
  static const std::string& RefreshPetEquipTJTipStr();
  // The selected cell of every page, none when destroyed.
  static engine::Ref<WinPetEquipmentSingle> _currentEquipment;

  std::shared_ptr<Model::ItemBase> _equipmentData;
  int32_t _equipmentLevel = 0;
  bool _isWearOrUnWear = false;
  MessengerListener listener;

  void InitEquipmentData(std::shared_ptr<Model::ItemBase> item);
  void ChackEquipmentState(bool wear);
  void RefreshPetEquipTJTip();
  void OnClick();
  void ActiveChooseBorder();
  // Moves `details` under the pet window's equipment place and gives it
  // this cell's piece.
  void SetData(WinPetEquipmentSingleDetails* details);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnRefreshTip();
};

class WinPetEquipment : public WinPlug {
 public:
  WinPetEquipment() = default;
  WinPetEquipment(const WinPetEquipment& other) : WinPlug(other) {}

  static void Register();

  engine::Ref<engine::SceneObject> _equipmentGroup, _nothingText, _prefab;
  std::vector<std::shared_ptr<Model::ItemBase>> equipmentList;
  int64_t ShowPet = 0;  // the pet id the list was last built for
  bool isInited = false;
  // The cells filled by the running routines (for the guide and tests).
  int filledCells = 0;
  // The page's sprites, made anew when it starts.
  std::shared_ptr<PetEquipParts::SpriteCache> assetsDic;

  void SetWindow();
  void Refresh();
  engine::SceneObject* GetFirstEquipment() const;
  void Close() override;

 protected:
  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void GetEquipmentsList();
  engine::Routine Init();
  engine::Routine RefreshEquipments();
  void FillCell(engine::SceneObject* cell, const std::shared_ptr<Model::ItemBase>& piece);
  void LoadEquipmentInfor(WinPetEquipmentSingle& cell);
  void RevPetTakeOnEquip(std::any arg);
  void OnLevelsChanged(std::any);
  void SetShowPet(std::any arg);
  engine::RoutineHandle _init, _refresh;
};
