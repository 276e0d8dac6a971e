#include "look/RegisterTitles.h"

#include "look/WinAchieve.h"
#include "look/WinAchieveRows.h"

void RegisterTitleTypes() {
  WinAchieve::Register();
  WinAchieveInforSingle::Register();
}
