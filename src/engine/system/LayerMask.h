#pragma once
// The layer table: 32 layers, each with an optional name. The engine's own
// layers are named at start (0 "Default", 1 "TransparentFX", 2 "Ignore
// Raycast", 4 "Water", 5 "UI"); the project names its layers ("Ground",
// "RoleModel", ...) at start-up from its settings, and tests set what they
// need.
//
// Main thread only: the table is set up before gameplay code reads it.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class LayerMask {
 public:
  static constexpr int32_t kLayerCount = 32;

  // The layer of that name, or -1 when no layer carries it.
  static int32_t NameToLayer(std::string_view name);
  // The name of a layer, "" when it has none or is out of range.
  static std::string LayerToName(int32_t layer);
  // Names a layer (an empty name clears it); out-of-range layers throw
  // std::out_of_range.
  static void SetLayerName(int32_t layer, std::string_view name);
  // Back to the engine's own layers only.
  static void ResetLayerNames();
  // OR of the bits of the named layers; unknown names add nothing.
  static int32_t GetMask(std::initializer_list<std::string_view> names);

  constexpr LayerMask() = default;
  constexpr explicit LayerMask(int32_t mask) : value(mask) {}
  int32_t value = 0;
  friend constexpr bool operator==(LayerMask, LayerMask) = default;
};

}  // namespace engine
