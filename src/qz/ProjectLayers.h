#pragma once
// The project's layer table: which of the engine's 32 layers carries which
// of the names the game looks up ("Ground", "Water", "RoleModel", ...).
// The engine names only its own layers; Install names the rest, once at
// start-up, before anything reads a layer by name (Qz::Tools::Layers keeps
// what it first reads). The effect layer is fixed at 20.

#include <cstdint>

namespace Qz {

struct ProjectLayers {
  static constexpr int32_t Default = 0;
  static constexpr int32_t TransparentFX = 1;
  static constexpr int32_t IgnoreRaycast = 2;
  static constexpr int32_t Water = 4;
  static constexpr int32_t UI = 5;
  static constexpr int32_t Ground = 8;
  static constexpr int32_t Tree = 9;
  static constexpr int32_t Building = 10;
  static constexpr int32_t Smallthings = 11;
  static constexpr int32_t RoleModel = 12;
  static constexpr int32_t PostProcessing = 13;
  static constexpr int32_t RoleAgent = 14;
  static constexpr int32_t DeepWater = 15;
  static constexpr int32_t UICharacterModel = 16;
  static constexpr int32_t Effect = 20;

  // Names the layers above in engine::LayerMask.
  static void Install();
};

}  // namespace Qz
