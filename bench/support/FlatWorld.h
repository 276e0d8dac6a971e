#pragma once
// The actor benchmarks' map: a map scene whose ground is the plane y = 0
// everywhere, so actors walk and fly without a terrain or a mesh. A bench
// that needs other settings derives from it.

#include "actors/ActorWorld.h"

namespace bench {

struct FlatWorld : ActorWorld {
  bool HasMapScene() const override { return true; }
  float GetGroundPos(engine::Vector3, bool) const override { return 0; }
  float GetTerrainGroundPos(engine::Vector3) const override { return 0; }
};

}  // namespace bench
