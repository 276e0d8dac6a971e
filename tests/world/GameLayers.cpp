// The game's layers, named once for the whole test binary before any test
// reads them (the tools read them once per process): the stick's ground
// rays, the gates' volumes and the riders' water checks need them.

#include <gtest/gtest.h>

#include <utility>

#include "engine/system/LayerMask.h"

namespace {

class GameLayers : public ::testing::Environment {
 public:
  void SetUp() override {
    for (auto [layer, name] : {std::pair{8, "Ground"}, {9, "Building"}, {10, "Tree"}, {11, "Smallthings"},
                               {13, "RoleModel"}, {15, "RoleAgent"}, {16, "DeepWater"}})
      engine::LayerMask::SetLayerName(layer, name);
  }
};
[[maybe_unused]] ::testing::Environment* const kGameLayers = ::testing::AddGlobalTestEnvironment(new GameLayers);

}  // namespace
