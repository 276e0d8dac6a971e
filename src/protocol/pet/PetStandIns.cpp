/*
 * Passes its one registration call on to ControlGetNewPetData and keeps no state.
 */
#include "protocol/pet/PetStandIns.h"

#include "protocol/pet/ControlGetNewPetData.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"

void PetStandIns::Register() {
  ControlGetNewPetData::Register();
}
