/*
 * Gives the drama clips one narrow way to the own player's actor, its movement and the follow
 * camera. The player is looked up afresh at each call and nothing is cached, so a missing manager
 * or actor leads to null or to no action.
 */
#include "drama/DramaActors.h"

#include <memory>

#include "actors/CharacterManager.h"
#include "actors/CharacterMotionManager.h"
#include "actors/Player.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/SceneObject.h"
#include "model/User.h"

namespace {

Player* OwnPlayer() { return CharacterManager::Exists() ? CharacterManager::Singleton().myCharacter.get() : nullptr; }

}  // namespace

engine::SceneObject* DramaActors::OwnActorObject() {
  Player* player = OwnPlayer();
  return player ? player->gameObject() : nullptr;
}

engine::SceneObject* DramaActors::OwnBody() {
  Player* player = OwnPlayer();
  return player ? player->mainBody.get() : nullptr;
}

void DramaActors::StopOwnMovement() {
  Player* player = OwnPlayer();
  // The controller can be missing although the actor exists, so both are checked.
  if (player && player->m_ftControl) player->m_ftControl->StopMove(true);
}

void DramaActors::TransferOwnTo(engine::Vector3 pos) {
  if (Player* player = OwnPlayer()) player->TransferToPos(pos, true);
}

// The follow camera's object goes to the arrival point.
bool DramaActors::MoveFollowCameraTo(engine::Vector3 pos) {
  ThirdCamera* camera = FirstControl::thirdCamera.get();
  if (!camera) return false;
  camera->gameObject()->SetPosition(pos);
  return true;
}

std::optional<int32_t> DramaActors::ParseAction(std::string_view name) {
  return CharacterMotionManager::ParseAction(name);
}

void DramaActors::LoadRideClip(engine::Animator* animator, int32_t mountId) {
  if (!animator) return;
  // Null when the animator's controller is not an override controller. DramaTransport therefore
  // installs one before it calls here.
  auto over = std::dynamic_pointer_cast<engine::AnimatorOverrideController>(animator->runtimeAnimatorController());
  // Falls back to 0 while no user is loaded.
  const int32_t sex = Model::User::Me ? Model::User::Me->Sex() : 0;
  CharacterMotionManager::LoadRideClip(animator, over, mountId, sex, {}, nullptr);
}
