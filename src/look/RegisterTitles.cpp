#include "look/RegisterTitles.h"

#include "look/WinAchieve.h"
#include "look/WinAchieveRows.h"
#include "look/PrestigeDetial.h"

void RegisterTitleTypes() {
  WinAchieve::Register();
  WinAchieveInforSingle::Register();
  PrestigeDetial::Register();
}
