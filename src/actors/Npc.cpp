#include "actors/Npc.h"

#include "actors/CharacterManager.h"
#include "engine/core/SceneObject.h"

void NPC::OnDestroy() {
  Character::OnDestroy();
  if (CharacterManager::Exists()) CharacterManager::Singleton().ForgetNpc(registryKey, this);
}

void NPC::LoadModelAsync() {
  loadsStarted.push_back(registryKey);
  IsModelLoading = true;
  StartRoutine(Load());
}

engine::Routine NPC::Load() {
  if (loadSeconds < 0) co_return;  // never ends: IsModelLoading stays true
  if (loadSeconds > 0) co_await engine::WaitForSeconds(loadSeconds);
  mainBody = engine::Ref<engine::SceneObject>(engine::SceneObject::Create("body", gameObject()));
  IsModelLoading = false;
}

void NPC::DestroyModel() {
  ++destroyModelCount;
  if (auto* body = mainBody.get()) engine::Destroy(body);
  mainBody = {};
  IsModelLoading = false;
}
