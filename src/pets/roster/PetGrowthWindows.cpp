/*
 * Makes the roster's growth and reveal windows available by calling the Register of six window
 * classes in turn, and keeps no state of its own.
 */
#include "pets/roster/PetGrowthWindows.h"

#include "pets/roster/WinNewPetShow.h"
#include "pets/roster/WinPetMainEvolvement.h"
#include "pets/roster/WinPetMainStar.h"
#include "pets/roster/WinPetEvoEffect.h"
#include "pets/roster/WinPetUpgradeSuccessEffect.h"
#include "pets/roster/WinPetReward.h"

void PetGrowthWindows::Register() {
  WinNewPetShow::Register();
  WinPetReward::Register();
  WinPetMainStar::Register();
  WinPetMainEvolvement::Register();
  WinPetEvoEffectEnd::Register();
  WinPetUpgradeSuccessEffect::Register();
}
