/*
 * Gathers the registration of the handbook's windows, cells and FollowTarget into one call, which
 * hands control to each class's own Register in turn. A static flag lets only the first call
 * through.
 */
#include "pets/handbook/HandbookWindows.h"

#include "pets/handbook/FollowTarget.h"
#include "pets/handbook/HandbookMapWindows.h"
#include "pets/handbook/WinGetNewIllustration.h"
#include "pets/handbook/WinIllustration.h"
#include "pets/handbook/WinIllustrationPetInforSingle.h"
#include "pets/handbook/WinIllustrationProperty.h"
#include "pets/handbook/WinPetIllustratedHandbookUpgrade.h"
#include "pets/handbook/WinRepeatPetKnapsack.h"
#include "pets/handbook/WinPetIllustrationInforSingle.h"
#include "pets/handbook/WinPetIllustrationScreenEvolveType.h"
#include "pets/handbook/WinSingleIllustration.h"
#include "engine/core/OnceRegistration.h"

namespace HandbookWindows {

void Register() {
  static bool registered = false;
  if (registered) return;
  // Set before the calls below, so a nested call from one of them would return at once instead of
  // running the whole list again. Nothing here clears the flag, so it holds for the life of the
  // process.
  registered = true;
  const engine::OnceRegistration once;
  WinPetIllustratedHandbookUpgrade::Register();
  WinIllustration::Register();
  WinIllustrationPetInforSingle::Register();
  WinSingleIllustration::Register();
  WinIllustrationProperty::Register();
  WinPetIllustrationInforSingle::Register();
  WinPetIllustrationScreenEvolveType::Register();
  HandbookMapWindows::Register();
  WinGetNewIllustration::Register();
  FollowTarget::Register();
  WinRepeatPetKnapsack::Register();
}

}  // namespace HandbookWindows
