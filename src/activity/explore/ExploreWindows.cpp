/*
 * Registers the window classes and ties the air drop's started event to its opening cutscene. The
 * conditions are tested at the moment the event arrives. An event that comes during a battle, off
 * the world map or with another window focused plays nothing, and it is not kept for later.
 */
#include "activity/explore/ExploreWindows.h"

#include "activity/explore/WinAddChance.h"
#include "activity/explore/WinAirDrop.h"
#include "activity/explore/WinExplore.h"
#include "activity/explore/WinOffLineIncome.h"
#include "home/WinHome.h"
#include "net/Messenger.h"
#include "protocol/activity/ExploreControllers.h"
#include "ui/windows/WindowManager.h"
#include "world/MapSceneManager.h"
#include "tables/MapTables.h"
#include "world/MapDramas.h"

namespace {
constexpr int32_t kWorldMapType = 1;

void PlayAirDropCutscene() {
  if (ExploreWindows::AirDropCutsceneAllowed()) MapDramas::PlayMyDrama(NDCAirDrop::kOpeningDrama);
}
}  // namespace

bool ExploreWindows::AirDropCutsceneAllowed() {
  MapScene* scene = MapSceneManager::Sington().nowMapScene.get();
  if (!scene || scene->IsInBattle()) return false;
  if (!scene->mapConfig || scene->mapConfig->map_type != kWorldMapType) return false;
  WindowManager* windows = WindowManager::Instance().get();
  return windows && dynamic_cast<WinHome*>(windows->FocusNormalWin()) != nullptr;
}

void ExploreWindows::Register() {
  WinOffLineIncome::Register();
  WinOffLineIncomeBox::Register();
  WinExplore::Register();
  WinAddChance::Register();
  WinAirDrop::Register();
  WinAirDropExchange::Register();
  WinAirDropRegulation::Register();
  Messenger::HandlerListOf<> registered;
  registered.handlers.emplace_back(&PlayAirDropCutscene);
  // The listener is removed before it is added, so calling Register again does not leave two of
  // them, each starting the cutscene.
  Messenger::RemoveGlobalListener(NDCAirDrop::kStartedEvent.name, registered);
  Messenger::AddGlobalListener(NDCAirDrop::kStartedEvent, Messenger::Callback<>(&PlayAirDropCutscene));
}
