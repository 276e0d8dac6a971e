#pragma once
// NpcBigScreen: the ranking NPC's screen. It shows what the shared showcase
// (NpcRankModelManager) tells every screen: the board's canvas on, the
// others off, the studio's render texture, the board's title and the
// champion's name and score (texts written only when they change). Its
// model is a building: its meshes go to the "Building" layer with mesh
// colliders, and the NPC's capsule is switched off.
// Threads: main thread only.

#include <any>
#include <vector>

#include "actors/NpcPlug.h"

class NpcRankModelManager;

class NpcBigScreen : public NpcPlug {
 public:
  // The five boards' children of the screen model, by board value.
  static constexpr const char* kBoards[5] = {"Fashion", "Pet", "Power", "Mount", "Arena"};
  static constexpr const char* kTitles[5] = {"-1005515", "-1005516", "-1005517", "-1005518", "-1005519"};

  void SetName(std::vector<std::any> param);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Ref<NpcRankModelManager> npcRankModelManager;
};
