/*
 * Builds a container from a folder in three stages: list the files, turn each one into an entry,
 * then finish and check the whole. A file's kind and name come from a caller's converter, or else
 * from the suffix table, the folder and the sidecar in that order, each able to override the one
 * before. Textures are re-encoded, while scenes and templates are parsed only to prove that they
 * can be. The sorted file list carries both the entry order and the sidecar lookup. The first
 * fault ends the run with a reason.
 */
#include "engine/assets/BundlePacker.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleFormat.h"
#include "engine/assets/JsonRead.h"
#include "engine/assets/SceneObjectTemplate.h"
#include "engine/assets/Texture2D.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kSidecarSuffix = ".meta.json";

// Folds only `text`, so `suffix` must already be lower case: "X.PNG" matches ".png", but nothing
// can match ".PNG". The size test comes first because the subtraction would wrap for a text
// shorter than the suffix.
bool EndsWithNoCase(const std::string& text, std::string_view suffix) {
  return text.size() >= suffix.size() && AsciiLower(text.substr(text.size() - suffix.size())) == suffix;
}

// One line of the suffix table. The first match wins, so a new suffix must stand above any shorter
// one it ends with, and be written in lower case for EndsWithNoCase.
struct Rule {
  const char* suffix;
  AssetKind kind;
};

// Longest suffix first; ".json" is decided by the folder.
constexpr Rule kRules[] = {
    {".scene.json", AssetKind::Scene},   {".mat.json", AssetKind::Material},   {".shader.json", AssetKind::Shader},
    {".texture.json", AssetKind::Texture2D}, {".png", AssetKind::Texture2D}, {".bank", AssetKind::AudioBank},
    {".anim.json", AssetKind::AnimationClip}, {".controller.json", AssetKind::AnimatorController},
    {".overridecontroller.json", AssetKind::AnimatorOverrideController}, {".playable.json", AssetKind::TimelineAsset},
    {".json", AssetKind::TextAsset},     {".txt", AssetKind::TextAsset},       {".bytes", AssetKind::TextAsset},
};

// Looks at folder names only, at any depth: "prefabs/ui/x.json" counts, a file that is itself
// called "prefabs" does not. The path must be relative to the bundle folder, or a "templates"
// folder above it would count too.
bool InTemplateFolder(const fs::path& relative) {
  for (auto it = relative.begin(); it != relative.end(); ++it) {
    if (std::next(it) == relative.end()) break;  // the file name itself
    std::string part = AsciiLower(it->string());
    if (part == "templates" || part == "prefabs") return true;
  }
  return false;
}

// The match is exact, case included, unlike the suffix match. A new AssetKind has to be added to
// this list before a sidecar can name it.
std::optional<AssetKind> KindByName(const std::string& name) {
  for (AssetKind kind : {AssetKind::TextAsset, AssetKind::Texture2D, AssetKind::Material, AssetKind::Shader,
                         AssetKind::AudioBank, AssetKind::SceneObjectTemplate, AssetKind::Scene,
                         AssetKind::AnimationClip, AssetKind::AnimatorController,
                         AssetKind::AnimatorOverrideController, AssetKind::TimelineAsset})
    if (name == AssetKindName(kind)) return kind;
  return std::nullopt;
}

// Replaces what `out` held. An empty file is a success with no bytes; binary mode keeps line
// endings as they are on disk.
bool ReadFile(const fs::path& path, std::vector<uint8_t>* out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

}  // namespace

// `packed` may be null. It grows as the writer accepts entries, so after a failure it still lists
// the files taken before the one at fault.
std::optional<std::vector<uint8_t>> BundlePacker::PackFolder(const fs::path& folder, const std::string& bundleName,
                                                             std::vector<PackedAsset>* packed, std::string* error,
                                                             const std::vector<SourceConverter>& converters) {
  auto fail = [&](std::string why) -> std::optional<std::vector<uint8_t>> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return fail("'" + folder.string() + "' is not a folder");

  std::vector<fs::path> files;
  // Stepping with increment(ec) instead of ++ turns a listing error into a code: the loop stops
  // and the check below it reports the reason.
  for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    const std::string file_name = it->path().filename().string();
    if (!file_name.empty() && file_name[0] == '.') {
      // Skipping the folder entry alone would still descend into it, and ".cache/x.png" has a file
      // name without a dot.
      if (it->is_directory()) it.disable_recursion_pending();
      continue;
    }
    if (it->is_regular_file()) files.push_back(fs::relative(it->path(), folder));
  }
  if (ec) return fail("cannot list '" + folder.string() + "': " + ec.message());
  // Directory order differs between file systems. The sort fixes the entry order, and
  // binary_search below depends on it.
  std::sort(files.begin(), files.end());

  BundleWriter writer(bundleName);
  for (const fs::path& relative : files) {
    const std::string source = relative.generic_string();
    const std::string file_name = relative.filename().string();
    // Must come before the suffix table, where a sidecar would pass as a ".json" text asset.
    // "hero.png.meta.json" needs "hero.png" in the same folder; its contents are read when that
    // file's turn comes.
    if (EndsWithNoCase(file_name, kSidecarSuffix)) {
      fs::path owner = relative.parent_path() / file_name.substr(0, file_name.size() - std::strlen(kSidecarSuffix));
      if (!std::binary_search(files.begin(), files.end(), owner))
        return fail(source + ": sidecar without the file '" + owner.generic_string() + "'");
      continue;
    }

    // The loop runs to the end, so of several matching converters the last one in the list is
    // used. A converted file goes straight to the writer, past the suffix table and the sidecar.
    const SourceConverter* converter = nullptr;
    for (const SourceConverter& c : converters)
      if (EndsWithNoCase(file_name, AsciiLower(c.suffix))) converter = &c;
    if (converter) {
      std::vector<uint8_t> bytes;
      std::string why;
      if (!converter->convert(folder / relative, &bytes, &why)) return fail(source + ": " + why);
      const std::string name = file_name.substr(0, file_name.size() - converter->suffix.size());
      // Taken before the bytes are moved into the writer.
      const size_t size = bytes.size();
      if (!writer.Add(converter->kind, name, std::move(bytes), &why)) return fail(source + ": " + why);
      if (packed) packed->push_back({converter->kind, name, source, size});
      continue;
    }

    // Kind and name from the file name.
    std::optional<AssetKind> kind;
    std::string name = file_name;
    const char* suffix = nullptr;
    // "x.scene.json" stops at ".scene.json" and is named "x" (12 - 11 = 1 character). With no
    // match `suffix` stays null, which later steps read as "the sidecar must give the kind".
    for (const Rule& rule : kRules) {
      if (EndsWithNoCase(file_name, rule.suffix)) {
        kind = rule.kind;
        suffix = rule.suffix;
        name = file_name.substr(0, file_name.size() - std::strlen(rule.suffix));
        break;
      }
    }
    // Only the bare ".json" rule depends on the folder: "templates/x.mat.json" stays a material.
    if (suffix && std::string_view(suffix) == ".json" && InTemplateFolder(relative))
      kind = AssetKind::SceneObjectTemplate;

    // The sidecar may change both.
    nlohmann::json sidecar = nlohmann::json::object();
    const fs::path sidecar_path = folder / (relative.string() + kSidecarSuffix);
    if (fs::exists(sidecar_path, ec)) {
      std::vector<uint8_t> bytes;
      if (!ReadFile(sidecar_path, &bytes)) return fail(source + kSidecarSuffix + ": cannot read the file");
      // Parsing without exceptions gives a discarded value; throwing JsonReadError for it lets one
      // handler name the sidecar for every fault.
      sidecar = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
      try {
        if (sidecar.is_discarded()) throw JsonReadError("not valid JSON");
        JsonReader reader(sidecar, "sidecar");
        reader.AllowOnly({"type", "name", "sprite"});
        if (reader.Has("type")) {
          const std::string type = reader.String("type", "");
          kind = KindByName(type);
          if (!kind) throw JsonReadError("unknown type \"" + type + "\"");
          // A matched rule has already cut its suffix off. Otherwise only the last extension goes:
          // "notes.v2.dat" becomes "notes.v2". This must precede the "name" read, which falls back
          // to it.
          if (!suffix) name = relative.stem().string();
        }
        name = reader.String("name", name);
        // Called for its type check alone; the value is picked up further down.
        reader.Object("sprite");
      } catch (const JsonReadError& e) {
        return fail(source + kSidecarSuffix + ": " + e.what());
      }
    }
    if (!kind) return fail(source + ": no asset kind for this file name (see BundlePacker.h)");

    std::vector<uint8_t> bytes;
    if (!ReadFile(folder / relative, &bytes)) return fail(source + ": cannot read the file");

    if (*kind == AssetKind::Texture2D) {
      // The entry: u32 description length, the description, the PNG bytes.
      nlohmann::json meta = nlohmann::json::object();
      std::vector<uint8_t> png;
      int width = 0, height = 0;
      // A known suffix decides by itself, so "x.bytes" with the sidecar type of a texture is read
      // as a JSON description. Only a file without a known suffix is probed for a PNG header.
      const bool is_png = suffix ? std::string_view(suffix) == ".png" : ReadPngSize(bytes, &width, &height);
      if (is_png) {
        if (!ReadPngSize(bytes, &width, &height)) return fail(source + ": not a PNG file");
        meta = {{"width", width}, {"height", height}};
        png = std::move(bytes);
      } else {
        meta = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
        if (meta.is_discarded() || !meta.is_object()) return fail(source + ": not a JSON object");
      }
      // The sidecar's sprite replaces one in the description.
      if (sidecar.contains("sprite")) meta["sprite"] = sidecar["sprite"];
      const std::string text = meta.dump();
      std::vector<uint8_t> encoded;
      // Lowest byte first: a description of 300 bytes gives 2C 01 00 00.
      for (int i = 0; i < 4; ++i) encoded.push_back(static_cast<uint8_t>(text.size() >> (8 * i)));
      encoded.insert(encoded.end(), text.begin(), text.end());
      encoded.insert(encoded.end(), png.begin(), png.end());
      std::string why;
      // Runs the loader's decoding on the new entry, so that a description it rejects fails here
      // with the source named.
      if (!TexturePayload::Decode(encoded, &why)) return fail(source + ": " + why);
      bytes = std::move(encoded);
    } else if (*kind == AssetKind::SceneObjectTemplate || *kind == AssetKind::Scene) {
      std::string why;
      std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
      // The parsed tree is dropped; the entry keeps the file's own text.
      bool ok = *kind == AssetKind::Scene ? TemplateTree::ParseScene(text, &why).has_value()
                                          : TemplateTree::ParseTemplate(text, &why).has_value();
      if (!ok) return fail(source + ": " + why);
    }
    // Waits until here because the sidecar's type may have changed the kind.
    if (*kind != AssetKind::Texture2D && sidecar.contains("sprite")) {
      return fail(source + kSidecarSuffix + ": \"sprite\" is only for textures");
    }

    std::string why;
    const size_t size = bytes.size();
    // Folders are not part of the name, so "a/x.png" and "b/x.png" collide here, as do "x.txt" and
    // a text asset "x.json".
    if (!writer.Add(*kind, name, std::move(bytes), &why)) return fail(source + ": " + why);
    if (packed) packed->push_back({*kind, name, source, size});
  }

  std::string why;
  std::vector<uint8_t> out = writer.Finish(&why);
  if (out.empty()) return fail(why);
  // Reads the finished container back as a whole, after the checks made on each entry.
  if (!AssetBundle::Validate(out, &why)) return fail(why);
  return out;
}

}  // namespace engine
