/*
 * Hands the registration on to each window class, so it must run before any is opened by name.
 */
#include "activity/trainroad/TrainRoadWindows.h"

#include "activity/trainroad/WinDiamondPrincess.h"
#include "activity/trainroad/WinKirePrays.h"
#include "activity/trainroad/WinTrainRoad.h"

void TrainRoadWindows::Register() {
  WinTrainRoad::Register();
  WinDiamondPrincess::Register();
  WinKirePrays::Register();
}
