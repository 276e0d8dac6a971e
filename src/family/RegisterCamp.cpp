#include "family/RegisterCamp.h"

#include "protocol/camp/NDCCamp.h"

namespace CampWindows {

void Register() { NDCCamp::Register(); }

}  // namespace CampWindows
