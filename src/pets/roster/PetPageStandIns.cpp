#include "pets/roster/PetPageStandIns.h"

#include "engine/core/ComponentRegistry.h"

namespace {

template <int N>
void RegisterOne(const char* name) {
  if (!engine::ComponentRegistry::Find(name)) engine::ComponentRegistry::Register<WinPetPageStandIn<N>>(name);
}

}  // namespace

void PetPageStandIns::Register() {
  RegisterOne<6>("WinPetEquipment");
}
