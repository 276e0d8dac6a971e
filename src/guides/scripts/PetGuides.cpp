#include "guides/scripts/PetGuides.h"

#include "guides/scripts/PetGuidesLineUp.h"

namespace PetGuides {

void Register() { ThirdPetGoFightGuide::Register(); }

}  // namespace PetGuides
