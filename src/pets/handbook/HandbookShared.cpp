/*
 * Looks up the current player's handbook, giving null while no player is set.
 */
#include "pets/handbook/HandbookShared.h"

#include "model/User.h"

namespace HandbookShared {

Model::UserPetIllData* Handbook() {
  Model::User* me = Model::User::Me.get();
  return me ? me->m_PetIllustrationData.get() : nullptr;
}

}  // namespace HandbookShared
