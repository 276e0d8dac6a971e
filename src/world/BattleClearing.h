#pragma once
// BattleClearing: what the map hides around a running battle and gives back
// when it closes. Cut lowers the fog to at most kMaxFog, deactivates the
// trees and bushes of the cells near the centre and zeroes the grass of the
// first terrain under it in a 44 x 44 square; Restore undoes all three
// exactly.
//
// A second Cut before Restore first gives back what the first one took, so
// a battle that moves its centre never loses the original fog, trees or
// grass (the backup would otherwise be taken of already cleared ground).
//
// Trees and bushes are the cells' pooled models; every one in range is
// taken, an inactive one too, and Restore activates every model it took.
//
// Threads: main thread only.

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Terrain.h"

namespace engine {
class SceneObject;
}
class MapWorld;

class BattleClearing {
 public:
  static constexpr float kMaxFog = 0.005f;
  // A cell is examined when its centre lies within this of the battle
  // centre (on the ground plane), a model when it lies within kTreeRadius.
  static constexpr float kZoneRadius = 96;
  static constexpr float kTreeRadius = 30;
  static constexpr float kGrassSide = 44;

  void Cut(MapWorld& world, engine::Vector3 center);
  void Restore();
  bool HasBackup() const { return cut_; }

  float oldfog = 0.01f;
  std::vector<engine::Ref<engine::SceneObject>> hideTrees;
  engine::Vector3 backupCenter;
  engine::TerrainDetailBackup backupDetailData;

 private:
  bool cut_ = false;
};
