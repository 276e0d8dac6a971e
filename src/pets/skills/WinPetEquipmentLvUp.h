#pragma once
// WinPetEquipmentLvUp: raises one piece of pet equipment by one level,
// paying the materials of its quality's next level row. It shows the
// current and next level, the six base properties with the next level's
// increase and one material cell per material with the player's stock; it
// checks currencies and stacks before it sends (30024) and sends one request
// at a time. A refusal reaches no window, so the window then waits until it
// is opened anew. After each answer it redraws for the
// following level; at the last level the button hides and "MaxText" shows
// over an empty grid.
//
// Threads: main thread only.

#include <any>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "ui/windows/WinPlug.h"

namespace Model {
class ItemBase;
}

class WinPetEquipmentLvUp : public WinPlug {
 public:

  WinPetEquipmentLvUp() = default;
  WinPetEquipmentLvUp(const WinPetEquipmentLvUp& other) : WinPlug(other) {}

  static void Register();

  std::shared_ptr<Model::ItemBase> EquipmentData;
  // The next level's materials in consumption order: item id, count.
  std::vector<std::pair<int32_t, int32_t>> _needConsumePropDic;
  bool isWaitingLvUpResponse = false;

  void OnInit(std::any param) override;
  void ClickLvUp();
  void ClickClose();
  int32_t GetNeedConsumePropNum(int32_t id) const;
  void Close() override;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void SetStrengthenBtn();
  void SetText();
  void CreateProp();
  void Waiting();
  void PetEquipLvUpResponse(std::any arg);
  void RecBagItemChangeNotify(std::any);
};
