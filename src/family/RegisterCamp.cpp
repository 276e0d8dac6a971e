/*
 * Runs the camp registrations in turn: the controller, then the hall, then the trials.
 */
#include "family/RegisterCamp.h"

#include "family/WinCampMain.h"
#include "family/WinCampTrials.h"
#include "protocol/camp/NDCCamp.h"

namespace CampWindows {

void Register() {
  NDCCamp::Register();
  CampHall::Register();
  CampTrials::Register();
}

}  // namespace CampWindows
