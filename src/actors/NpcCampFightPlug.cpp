/*
 * Moves a guard between its battle look and its normal look. ServerCreate clears the dead flag
 * first and asks for the battle look only if the own player is already in the battle; the halo
 * then arrives through LoadHalo. Death and battle end both finish in ResetModelAndHalo, which
 * removes the halo and restores the scale.
 */
#include "actors/NpcCampFightPlug.h"

#include "actors/ActorLoadHost.h"
#include "actors/ActorWorld.h"
#include "actors/CharacterManager.h"
#include "actors/Npc.h"
#include "actors/Player.h"
#include "boot/loader/BundleLoader.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneObjectTemplate.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "protocol/map/map.pb.h"

void NpcCampFightPlug::ServerCreate(const Pb::WorldMap_NpcData& npcData) {
  isCampFightDead = false;
  serverId = npcData.mapnpcid();
  Player* me = CharacterManager::Exists() ? CharacterManager::Singleton().myCharacter.get() : nullptr;
  if (me && me->isInCampBattle) SetModelAndHalo();
}

void NpcCampFightPlug::SetModelAndHalo() {
  if (isCampFightDead) return;
  gameObject()->SetLocalScale(engine::Vector3::one() * 2);
  // The load may finish after this plug-in is gone, so the callback tests a reference instead of
  // using a bare this.
  engine::Ref<NpcCampFightPlug> self(this);
  auto arrived = [self](std::shared_ptr<engine::Asset> asset) {
    if (NpcCampFightPlug* plug = self.get()) plug->LoadHalo(asset);
  };
  ActorLoadHost(this)->StartRoutine(BundleLoader::LoadAssetAsync(kHaloBundle, kHaloAsset, arrived));
}

void NpcCampFightPlug::LoadHalo(const std::shared_ptr<engine::Asset>& obj) {
  // A halo that fails to load leaves the guard enlarged without one.
  auto tpl = std::dynamic_pointer_cast<engine::SceneObjectTemplate>(obj);
  // Repeated SetModelAndHalo calls each start a load; while one halo stands, later arrivals are
  // dropped.
  if (halo || !tpl) return;
  engine::SceneObject* made = engine::Instantiate(*tpl);
  made->SetParent(gameObject(), true);
  // Local values ride on the guard's doubled scale: size 1 shows as 2, height 0.1 as 0.2.
  made->SetLocalScale(engine::Vector3::one());
  made->SetLocalPosition({0, 0.1f, 0});
  halo = engine::Ref<engine::SceneObject>(made);
}

void NpcCampFightPlug::CampFightNpcDead() {
  if (isCampFightDead) return;
  isCampFightDead = true;
  // Only the model goes: its name plate stays bound, hidden while there is
  // no model.
  if (NPC* owner = npc.get())
    if (engine::SceneObject* body = owner->mainBody.get()) {
      engine::Destroy(body);
      owner->mainBody = {};
    }
  ResetModelAndHalo();
}

void NpcCampFightPlug::ResetModelAndHalo() {
  if (engine::SceneObject* made = halo.get()) engine::DestroyImmediate(made);
  halo = {};
  gameObject()->SetLocalScale(engine::Vector3::one());
}

void NpcCampFightPlug::CampFightFinished() {
  NPC* owner = npc.get();
  if (isCampFightDead && owner && !owner->mainBody) {
    // Cleared before the load, because the NPC refuses its model while this flag is set.
    isCampFightDead = false;
    ActorWorld::Get().LoadNPCModel(*owner);
  }
  ResetModelAndHalo();
}
