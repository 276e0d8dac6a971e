#pragma once
// Decoders of the asset kinds whose classes live in areas above this one
// (animation clips and controllers, timelines, ...). Such an area registers
// its decoder once at start-up, in its Register...Types function:
//   engine::AssetDecoders::Register(AssetKind::AnimationClip, &DecodeClip);
// AssetBundle then hands entries of that kind to it. An entry of a kind
// whose area registered nothing does not decode (logged as corrupt), so a
// program that loads such bundles must call the area's registration, and so
// must the packing tool, which decodes every entry it writes.
//
// A decoder gets the bundle the entry belongs to, so it may load the assets
// the entry names (a controller's clips) from it; a reference that names
// nothing is the decoder's to log, and it still gives what remains.
//
// Threads: register on the main thread before bundles are read.

#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/Asset.h"

namespace engine {

class AssetBundle;

using AssetDecoder = std::shared_ptr<Asset> (*)(AssetBundle& bundle, const std::string& name, std::string_view bytes,
                                                std::string* error);

class AssetDecoders {
 public:
  static void Register(AssetKind kind, AssetDecoder decoder);
  // The decoder of `kind`, or nullptr.
  static AssetDecoder Find(AssetKind kind);
};

}  // namespace engine
