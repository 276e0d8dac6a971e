#pragma once
// The pet guides of the equipment and crystal pages:
// - HalidomGuide (32): thirteen steps through the equipment pages (wear a
//   piece when the shown pet's equipment red point is on, level it up,
//   strengthen it with a material, back); forced (`isforce` above 0) on
//   every step but the last. A page or control missing in the pet window
//   completes it.
// - ZCrystalGuide (29): the crystal page, one-key wear, the first worn
//   slot, its intensify, the first material (a list of one entry or none
//   completes at once), the intensify window's close, the back button;
//   forced it works each control but the final back button itself.
// Both end with a report on the way home once the pet window's first page
// button was shown, and close unreported when the HUD is hidden.
//
// Threads: main thread only.

#include <cstdint>

#include "guides/scripts/PetGuidesHud.h"

class HalidomGuide : public PetHudGuide {
 public:
  static constexpr int32_t kGuideId = 32;
  static constexpr const char* kEquip = "bg/center/btn_equip";
  static constexpr engine::Vector2 kTalkPos{-232, 59};
  explicit HalidomGuide(Row row);
  void Start() override;

 private:
  engine::Routine WaitPetWinOpen() override;
  engine::Routine WaiteforWinPetEquipment();
  engine::Routine WaiteForEquipmentDetail(bool wear);
  engine::Routine WaiteForPetEquipmentLvUp();
  engine::Routine WaiteForPetEquipmentStrengthen();
  engine::Routine WaiteForPetEquipmentStrengthenMaterial();
  // Points at `path` under `page` (complete and close when either is gone),
  // the tap passed on first, then `next`.
  void Step(engine::Component* page, const char* path, const char* talk, std::function<void()> next, int force = -1);
  engine::Ref<engine::Component> details_, lvUp_, strengthen_, material_;
};

class ZCrystalGuide : public PetHudGuide {
 public:
  static constexpr int32_t kGuideId = 29;
  static constexpr const char* kCrystal = "bg/center/btn_shuijing";
  explicit ZCrystalGuide(Row row);
  void Start() override;

 private:
  engine::Routine WaitPetWinOpen() override;
  engine::Routine WaiteforWinPetCrystalZ();
  engine::Routine WaitGetNoWearZCrystalCell();
  engine::Routine WaiteForZcrystaldetail();
  engine::Routine waiteWinPetCrystalZIntensifyInfo();
  engine::Routine CloseWinPetCrystalZIntensifyInfo();
  engine::Ref<engine::Component> crystalPage_, intensify_;
};
