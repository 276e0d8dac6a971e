/*
 * Ties the controller's life to the command registry: `Start` registers the list and `OnDestroy`
 * hands the same list back, each after the base class has run its own step.
 */
#include "protocol/social/NDCInvite.h"

#include "engine/core/ComponentRegistry.h"
#include "net/ClientNetManager.h"
#include "net/NetDataControllerManager.h"

void NDCInvite::Register() { engine::ComponentRegistry::Register<NDCInvite>("NDCInvite"); }

NDCInvite* NDCInvite::Instance() { return NetDataControllerManager::Singleton().GetModel<NDCInvite>(); }

void NDCInvite::Start() {
  NetDataController::Start();
  ClientNetManager::RegisterCommands(commands);
}

void NDCInvite::OnDestroy() {
  NetDataController::OnDestroy();
  ClientNetManager::UnRegisterCommands(commands);
}
