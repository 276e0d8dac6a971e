#pragma once
// WinPetEquipmentDecompose: returns the materials spent on levelling one
// piece of pet equipment and sets it back to level 1 (the piece stays). It
// shows the piece in its slot and a preview of the returned items from the
// level table (currencies less the withheld share), sends 30032, and on the
// answer opens the reward window with the server's items and refreshes the
// details and the equipment page. Sending empties the slot's data without
// redrawing it, so after a refusal the piece must be chosen again.
//
// WinPetEquipmentChoose: the grid of every piece above level 1 (worn ones
// marked "Wear") from which the player picks the slot's piece.
//
// Threads: main thread only.

#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/RoutineFwd.h"
#include "pets/skills/PetEquipParts.h"
#include "ui/windows/MainWin.h"
#include "ui/windows/WinPlug.h"

namespace Model {
class ItemBase;
}

class WinPetEquipmentDecompose : public WinPlug {
 public:

  WinPetEquipmentDecompose() = default;
  WinPetEquipmentDecompose(const WinPetEquipmentDecompose& other) : WinPlug(other) {}

  static void Register();
  // The returned items of `piece` (item id, shown count) in ascending ids.
  static std::vector<std::pair<int32_t, int64_t>> Preview(const Model::ItemBase* piece);

  std::shared_ptr<Model::ItemBase> EquipmentData;
  // The chooser is being added (cleared when it starts).
  bool openingEquipmentChoose = false;
  // What the last answer handed the reward window.
  std::vector<std::pair<int32_t, int64_t>> rewardItems;
  // The page's sprites, made with it.
  std::shared_ptr<PetEquipParts::SpriteCache> assetsDic = std::make_shared<PetEquipParts::SpriteCache>();

  // [piece] as std::vector<std::any>.
  void OnInit(std::any param) override;
  void Refresh();
  void SetEquipmentData(std::shared_ptr<Model::ItemBase> equipment, bool refresh);
  void EquipmentClick();
  void DecomposeClose();
  void Close() override;

 protected:
  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void SetEquipment();
  void SetItems();
  void EquipSloveResponse(std::any arg);
};

class WinPetEquipmentChoose : public WinPlug {
 public:
  WinPetEquipmentChoose() = default;
  WinPetEquipmentChoose(const WinPetEquipmentChoose& other) : WinPlug(other) {}

  std::vector<std::shared_ptr<Model::ItemBase>> equipmentList;
  std::shared_ptr<Model::ItemBase> chosenEquipment;
  // The chooser's own sprites, made with it.
  std::shared_ptr<PetEquipParts::SpriteCache> assetsDic = std::make_shared<PetEquipParts::SpriteCache>();

  void EquipmentSort();
  void Refresh();
  void ClickChoose();

 protected:
  void Start() override;

 private:
  engine::Routine ShowEquipments();
  engine::RoutineHandle _ShowEquipments;
};

