/*
 * Turns an emote name into a play-action packet on the current scene's map connection, after
 * checks that each return false with nothing sent.
 */
#include "world/RoleAction.h"

#include "actors/CharacterManager.h"
#include "actors/CharacterMotionManager.h"
#include "actors/Player.h"
#include "model/MountContainer.h"
#include "model/User.h"
#include "net/NetClient.h"
#include "protocol/NetPacket.h"
#include "protocol/PbID.h"
#include "protocol/ids/MapIds.h"
#include "protocol/map/map.pb.h"
#include "qz/Logger.h"
#include "ui/windows/WindowManager.h"
#include "world/MapSceneManager.h"

namespace RoleAction {

namespace {

// False while the user or the mount data is not there yet, so a missing list counts as owning
// none.
bool OwnsAMount() {
  const Model::User* me = Model::User::Me.get();
  return me && me->m_MountContainerData && !me->m_MountContainerData->MountsIDList.empty();
}

}  // namespace

bool Send(std::string_view actionName) {
  Player* me = CharacterManager::Singleton().myCharacter.get();
  // Both conditions must hold: a rider whose own mount list is empty passes and may send.
  if (OwnsAMount() && me && me->IsRideMount()) {
    if (WindowManager* windows = WindowManager::Instance().get()) windows->ShowTip("-300315", 2);
    return false;
  }
  MapScene* scene = MapSceneManager::Sington().nowMapScene.get();
  if (!scene || !scene->mapClient) return false;
  const auto action = CharacterMotionManager::ParseAction(actionName);
  if (!action) {
    Qz::Logger::LogWarningFormat("RoleAction: \"{0}\" is not an action", std::string(actionName));
    return false;
  }
  Pb::Unit_PlayAction request;
  // Without an own actor the user's ID stands in, and 0 when there is no user either.
  request.set_id(me ? me->id : (Model::User::Me ? Model::User::Me->ID : 0));
  request.set_action(*action);
  scene->mapClient->SendPacket(Net::NetPacket::NewPBPacket(PbID::Message::MapRoleAnimation, &request));
  return true;
}

}  // namespace RoleAction
