/*
 * Calls the Register of each title, achievement, honour and prestige class in turn; a new class of
 * these windows needs its own line here.
 */
#include "look/RegisterTitles.h"

#include "look/WinAchieve.h"
#include "look/WinAchieveRows.h"
#include "look/PrestigeDetial.h"
#include "look/WinHonor.h"
#include "look/WinHonorRows.h"
#include "look/WinHonorShows.h"
#include "look/WinTitlePanel.h"

void RegisterTitleTypes() {
  WinAchieve::Register();
  WinAchieveInforSingle::Register();
  PrestigeDetial::Register();
  WinHonor::Register();
  HonorMainData::Register();
  WinHonorPromotion::Register();
  WinHonorOverView::Register();
  WinTitlePanel::Register();
}
