#pragma once
// Small helpers the pet roster's windows share.

#include <cstdint>
#include <string>

#include "engine/core/SceneObject.h"

class MainWin;

namespace Model {
class Pet;
}

namespace RosterShared {

// The current player's pet of a slot entry; none for 0, -1 or a pet gone.
Model::Pet* MyPet(int64_t id);

// A pet that must be appraised first: tip "-300331", then an OK/Cancel box
// with `text` whose OK walks to the appraisal NPC and closes `owner`.
void OfferAppraisal(const char* text, MainWin* owner);

}  // namespace RosterShared
