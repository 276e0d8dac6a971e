#include "actors/Npc.h"

#include "actors/CharacterManager.h"

void NPC::OnDestroy() {
  Character::OnDestroy();
  if (CharacterManager::Exists()) CharacterManager::Singleton().ForgetNpc(registryKey, this);
}
