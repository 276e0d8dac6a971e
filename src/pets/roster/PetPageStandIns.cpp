#include "pets/roster/PetPageStandIns.h"

#include "engine/core/ComponentRegistry.h"

void PetPageStandIns::Register() {
  // Every page of the pet window is built; the stand-in stays for the
  // roster's own tests, which run without the pages above this library.
}
