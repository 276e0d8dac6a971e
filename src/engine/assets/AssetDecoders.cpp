#include "engine/assets/AssetDecoders.h"

#include <array>

namespace engine {
namespace {

std::array<AssetDecoder, 256>& Table() {
  static std::array<AssetDecoder, 256> table{};
  return table;
}

}  // namespace

void AssetDecoders::Register(AssetKind kind, AssetDecoder decoder) { Table()[static_cast<uint8_t>(kind)] = decoder; }

AssetDecoder AssetDecoders::Find(AssetKind kind) { return Table()[static_cast<uint8_t>(kind)]; }

}  // namespace engine
