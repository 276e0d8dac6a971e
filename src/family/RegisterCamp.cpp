#include "family/RegisterCamp.h"

#include "family/WinCampMain.h"
#include "protocol/camp/NDCCamp.h"

namespace CampWindows {

void Register() {
  NDCCamp::Register();
  CampHall::Register();
}

}  // namespace CampWindows
