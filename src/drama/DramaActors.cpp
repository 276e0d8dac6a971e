#include "drama/DramaActors.h"

#include "engine/core/SceneObject.h"
#include "world/CharacterManager.h"

engine::SceneObject* DramaActors::OwnActorObject() {
  auto* player = CharacterManager::MyPlayer();
  return player ? player->gameObject() : nullptr;
}

engine::SceneObject* DramaActors::OwnBody() {
  auto* player = CharacterManager::MyPlayer();
  return player ? player->mainBody.get() : nullptr;
}

void DramaActors::StopOwnMovement() {
  if (CharacterManager::MyPlayer()) CharacterManager::Record("StopMove true");
}

void DramaActors::TransferOwnTo(engine::Vector3 pos) {
  if (auto* player = CharacterManager::MyPlayer()) {
    player->gameObject()->SetPosition(pos);
    CharacterManager::Record("TransferToPos");
  }
}

bool DramaActors::MoveFollowCameraTo(engine::Vector3 pos) {
  (void)pos;
  return false;
}

std::optional<int32_t> DramaActors::ParseAction(std::string_view name) {
  if (name.empty()) return std::nullopt;
  int32_t value = 0;
  for (char c : name) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

void DramaActors::LoadRideClip(engine::Animator* animator, int32_t mountId) {
  (void)animator;
  CharacterManager::Record("LoadRideClip " + std::to_string(mountId));
}
