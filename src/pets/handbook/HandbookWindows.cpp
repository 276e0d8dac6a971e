#include "pets/handbook/HandbookWindows.h"

#include "pets/handbook/WinPetIllustratedHandbookUpgrade.h"

namespace HandbookWindows {

void Register() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  WinPetIllustratedHandbookUpgrade::Register();
}

}  // namespace HandbookWindows
