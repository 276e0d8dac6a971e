/*
 * Runs the registration of the Z-crystal window classes, then gives WinPetParent a captureless
 * scoring callback that forwards to the bag page, so a repeated call merely assigns the same hook
 * again.
 */
#include "pets/skills/PetCrystalPages.h"

#include "pets/roster/WinPetParent.h"
#include "pets/skills/WinPetCrystalZ.h"
#include "pets/skills/WinPetCrystalZBag.h"
#include "pets/skills/WinPetCrystalZDetail.h"
#include "pets/skills/WinPetCrystalZIntensifyInfo.h"
#include "pets/skills/WinPetCrystalZPropertyInfo.h"

void PetCrystalPages::Register() {
  WinPetCrystalZ::Register();
  WinPetCrystalZBag::Register();
  WinPetCrystalZDetail::Register();
  WinPetCrystalZIntensify::Register();
  WinPetCrystalZIntensifyInfo::Register();
  WinPetCrystalZPropertyInfo::Register();
  WinPetCrystalZRule::Register();
  WinPetParent::GetZcrystalScore = [](const Model::ItemBase& item) { return WinPetCrystalZBag::GetZcrystalScore(item); };
}
