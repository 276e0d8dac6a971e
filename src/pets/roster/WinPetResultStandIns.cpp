/*
 * Keeps the growth kind and pet id handed to the result objects, and registers both classes under
 * names not yet taken.
 */
#include "pets/roster/WinPetResultStandIns.h"

#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "model/Pet.h"

void WinPetUpgradeSuccessEffect::OnInit(std::any param) {
  const auto* slots = std::any_cast<std::vector<std::any>>(&param);
  if (!slots || slots->size() < 2) return;
  if (const auto* k = std::any_cast<Upgrade_Effect_Type>(&(*slots)[0])) kind = *k;
  // Only the id is kept, not the pointer; a null pet leaves petId at 0.
  if (const auto* pet = std::any_cast<Model::Pet*>(&(*slots)[1]); pet && *pet) petId = (*pet)->Id;
}

void PetResultStandIns::Register() {
  if (!engine::ComponentRegistry::Find("WinPetUpgradeSuccessEffect"))
    engine::ComponentRegistry::Register<WinPetUpgradeSuccessEffect>("WinPetUpgradeSuccessEffect");
  if (!engine::ComponentRegistry::Find("WinPetEvoEffect"))
    engine::ComponentRegistry::Register<WinPetEvoEffect>("WinPetEvoEffect");
}
