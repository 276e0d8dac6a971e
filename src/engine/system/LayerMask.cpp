/*
 * Keeps one process-wide table of layer names and turns names into indices or bit masks by linear
 * search. Lookups and changes share the array behind Names(), so a rename affects later lookups
 * but not masks already computed.
 */
#include "engine/system/LayerMask.h"

#include <array>
#include <stdexcept>

namespace engine {
namespace {

std::array<std::string, LayerMask::kLayerCount> Builtin() {
  std::array<std::string, LayerMask::kLayerCount> names;
  names[0] = "Default";
  names[1] = "TransparentFX";
  names[2] = "Ignore Raycast";
  names[4] = "Water";
  names[5] = "UI";
  return names;
}

std::array<std::string, LayerMask::kLayerCount>& Names() {
  static std::array<std::string, LayerMask::kLayerCount> names = Builtin();
  return names;
}

}  // namespace

int32_t LayerMask::NameToLayer(std::string_view name) {
  // Unnamed layers hold empty strings, so without this test an empty name would match the first of
  // them, layer 3 in the built-in table.
  if (name.empty()) return -1;
  const auto& names = Names();
  for (int32_t i = 0; i < kLayerCount; ++i)
    if (names[i] == name) return i;
  return -1;
}

std::string LayerMask::LayerToName(int32_t layer) {
  if (layer < 0 || layer >= kLayerCount) return {};
  return Names()[layer];
}

void LayerMask::SetLayerName(int32_t layer, std::string_view name) {
  if (layer < 0 || layer >= kLayerCount) throw std::out_of_range("layer must be between 0 and 31");
  Names()[layer] = std::string(name);
}

void LayerMask::ResetLayerNames() { Names() = Builtin(); }

int32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  uint32_t mask = 0;
  for (auto name : names) {
    int32_t layer = NameToLayer(name);
    // The unsigned shift lets layer 31 use the sign bit.
    if (layer >= 0) mask |= 1u << layer;
  }
  return static_cast<int32_t>(mask);
}

}  // namespace engine
