#pragma once
// Packs a folder of source files into a bundle container; the engine half
// of the bundletool program, kept here so that tests pack real folders.
//
// Every file below the folder is one asset (files whose name starts with a
// dot are skipped). Its kind and name come from the file name, longest
// suffix first, ASCII case ignored:
//   "x.scene.json"    scene "x"
//   "x.mat.json"      material "x"
//   "x.shader.json"   shader "x"
//   "x.texture.json"  texture and sprite "x" known only by its description
//                     (size, sprite; see Texture2D.h)
//   "x.png"           texture and sprite "x", with the PNG's bytes and size
//   "x.bank"          audio bank "x"
//   "x.anim.json", "x.controller.json", "x.overrideController.json",
//   "x.playable.json" animation clip, animator controller, override
//                     controller, timeline "x" (decoded by the areas that
//                     register those kinds, see AssetDecoders.h)
//   "x.json"          scene-object template "x" when a folder on its way
//                     below the bundle folder is named "templates" or
//                     "prefabs"; a text asset "x" elsewhere
//   "x.txt", "x.bytes" text asset "x" ("Master Bank.strings.bytes" gives
//                     "Master Bank.strings")
// A sidecar "<file>.meta.json" may set {"type": "<kind name>", "name":
// "<asset name>"} and, for a PNG, {"sprite": {...}} as in Texture2D.h.
// Any other file, a sidecar without its file, an asset that fails to parse
// and two assets of one kind with one name are errors. Files are taken in
// path order, so the same folder always gives the same bytes.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"

namespace engine {

struct PackedAsset {
  AssetKind type;
  std::string name;
  std::string source;  // path relative to the folder, '/' separated
  size_t size = 0;     // entry bytes
};

// A source kind the packing tool adds because it needs more than this
// library (the navigation bake): a file ending in `suffix` (ASCII case
// ignored; checked before the rules above) becomes an entry of `kind` named
// by the file name without the suffix, holding what `convert` makes of the
// file (false with a reason).
struct SourceConverter {
  std::string suffix;
  AssetKind kind = AssetKind::TextAsset;
  std::function<bool(const std::filesystem::path& file, std::vector<uint8_t>* bytes, std::string* error)> convert;
};

class BundlePacker {
 public:
  // The container bytes, or nullopt with a reason naming the file at fault.
  static std::optional<std::vector<uint8_t>> PackFolder(const std::filesystem::path& folder,
                                                        const std::string& bundleName,
                                                        std::vector<PackedAsset>* packed, std::string* error,
                                                        const std::vector<SourceConverter>& converters = {});
};

}  // namespace engine
