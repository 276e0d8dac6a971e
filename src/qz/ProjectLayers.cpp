/*
 * Registers the project's own layer names with engine::LayerMask; each string must match, letter
 * for letter, what Tools::Layers and Tools::LayerMasks look up, while names such as "Water" are
 * left to the engine.
 */
#include "qz/ProjectLayers.h"

#include "engine/system/LayerMask.h"

namespace Qz {

void ProjectLayers::Install() {
  using engine::LayerMask;
  LayerMask::SetLayerName(Ground, "Ground");
  LayerMask::SetLayerName(Tree, "Tree");
  LayerMask::SetLayerName(Building, "Building");
  LayerMask::SetLayerName(Smallthings, "Smallthings");
  LayerMask::SetLayerName(RoleModel, "RoleModel");
  LayerMask::SetLayerName(PostProcessing, "PostProcessing");
  LayerMask::SetLayerName(RoleAgent, "RoleAgent");
  LayerMask::SetLayerName(DeepWater, "DeepWater");
  LayerMask::SetLayerName(UICharacterModel, "UICharacterModel");
  LayerMask::SetLayerName(Effect, "Effect");
}

}  // namespace Qz
