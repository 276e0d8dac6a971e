#pragma once
// NpcCampFightPlug: a camp-battle stronghold guard. While the own player is
// in the camp battle the guard stands at double size with a boss halo; when
// its stronghold falls it loses its model and halo (the NPC refuses to load
// its model meanwhile); when the battle ends it gets its model back at
// normal size. States: alive, alive in battle, dead.
//
// The halo loads on the kept loader object. Threads: main thread only.

#include <cstdint>
#include <memory>

#include "actors/NpcPlug.h"

namespace engine {
class Asset;
}
namespace Pb {
class WorldMap_NpcData;
}

class NpcCampFightPlug : public NpcPlug {
 public:
  static constexpr const char* kHaloBundle = "fx_tip";
  static constexpr const char* kHaloAsset = "FX_BOSS";

  int64_t serverId = 0;
  bool isCampFightDead = false;

  // The map server's copy of this guard.
  void ServerCreate(const Pb::WorldMap_NpcData& npcData);
  void SetModelAndHalo();
  void LoadHalo(const std::shared_ptr<engine::Asset>& obj);
  void CampFightNpcDead();
  void ResetModelAndHalo();
  void CampFightFinished();

  engine::SceneObject* Halo() const { return halo.get(); }

 private:
  engine::Ref<engine::SceneObject> halo;
};
