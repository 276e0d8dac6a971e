/*
 * Fans one call out to the Register functions of eight equipment window classes; it keeps no state
 * and makes no check of its own, so whether a repeated call is harmless depends on those
 * functions.
 */
#include "pets/skills/PetEquipPages.h"

#include "pets/roster/WinPetParent.h"
#include "pets/skills/WinPetEquipment.h"
#include "pets/skills/WinPetEquip.h"
#include "pets/skills/WinPetEquipUpgrade.h"
#include "pets/skills/WinPetEquipmentDecompose.h"
#include "pets/skills/WinPetEquipmentLvUp.h"
#include "pets/skills/WinPetEquipmentSingleDetails.h"
#include "pets/skills/WinPetEquipmentStrengthen.h"
#include "pets/skills/WinWinPetEquipmentStrengthenMaterial.h"

void PetEquipPages::Register() {
  WinPetEquipment::Register();
  WinPetEquipmentSingleDetails::Register();
  WinPetEquipmentLvUp::Register();
  WinPetEquipmentStrengthen::Register();
  WinWinPetEquipmentStrengthenMaterial::Register();
  WinPetEquipmentDecompose::Register();
  WinPetEquip::Register();
  WinPetEquipUpgrade::Register();
}
