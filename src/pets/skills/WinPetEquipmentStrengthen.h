#pragma once
// WinPetEquipmentStrengthen: raises the strengthening level ("+n") of one
// piece of pet equipment. The player feeds up to three materials (spare
// pieces or stones, a stack once per unit) through the material chooser or
// the one-key choice, pays the gold of the current level and may add the
// protect item inside its level range; the page shows the chance (uncapped)
// and sends 30025. Right after the send the choice is emptied, the page
// refreshed and the slots reset (a refusal gives nothing back). The answer
// is presented 1 s after it arrives; a newer answer cancels a pending
// presentation.
//
// Threads: main thread only.

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/RoutineFwd.h"
#include "ui/windows/WinPlug.h"

namespace Model {
class ItemBase;
}

class WinPetEquipmentStrengthen : public WinPlug {
 public:
  static constexpr size_t kMaxConsume = 3;
  enum class ConsumePropType : int32_t { Bt_ConsumeProp1 = 1, Bt_ConsumeProp2 = 2, Bt_ConsumeProp3 = 3, BT_ConsumePropCount = 4 };

  WinPetEquipmentStrengthen() = default;
  WinPetEquipmentStrengthen(const WinPetEquipmentStrengthen& other) : WinPlug(other) {}

  static void Register();
  // The chance in percent of `list` for `equipment` (0 when the current
  // level needs nothing or has no row).
  static double GetStrengthenProbability(const Model::ItemBase* equipment,
                                         const std::vector<std::shared_ptr<Model::ItemBase>>& list);

  std::shared_ptr<Model::ItemBase> EquipmentData;
  std::vector<std::shared_ptr<Model::ItemBase>> ConsumePropList;
  bool _isCheckOFFSpecialProp = false;
  // The material chooser is being added (cleared when it starts).
  bool openingStrengthenMaterial = false;

  void OnInit(std::any param) override;
  double GetStrengthenProbability() const { return GetStrengthenProbability(EquipmentData.get(), ConsumePropList); }
  void RefreshStrengthenSuccessRateText(const std::string& rate);
  void RefreshStrengthenProbabilityText();
  void SetText();
  void ChangeChoosePropImage();
  void SetStrengthenBtn() {}
  void ClickStrengthen();
  void ClickOneKey();
  void ClickConsumeProp();
  void ClickCheck();
  void ClickClose();
  void Close() override;

 protected:
  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void PetEquipStreng(std::any arg);
  void RecBagItemChangeNotify(std::any);
  engine::Routine DelayStreng(bool success);
  std::string ProtectNote() const;
  std::string ProtectCount() const;
  engine::SceneObject* At(const char* path) const;
  engine::RoutineHandle _delayStreng;
};
