// bundletool: packs folders into asset bundles, writes the manifest bundle
// and lists what a bundle holds. Packing bakes navigation meshes: a recipe
// "<name>.navmesh.json" becomes the text asset "<name>" holding the mesh
// baked from the scene it names (engine/nav/NavMeshBake.h). The build runs it to turn content/ into the
// sample package (see SamplePackage.cmake).
//
//   bundletool pack <folder> <out> [--name <bundle name>] [--pad <bytes>]
//   bundletool manifest <out> [--name <bundle name>] [--dir <folder>]
//                       [--mapping <BundleNameMapping.json>] <bundle>[=<dep>,...]...
//   bundletool list <bundle file> [--offset <bytes>]
//
// pack: the bundle name defaults to the output's file name; --pad appends
// that many zero bytes after the container (files stored under a mapped
// name carry them). Next to every bundle written goes "<out>.manifest", a
// small JSON companion with the bundle's name, CRC, hash and assets.
// manifest: writes the manifest bundle (one asset "AssetBundleManifest")
// listing the bundles in the order given with their dependencies; each
// bundle's hash is the MD5 of its container bytes in --dir (default: the
// output's folder), found under its mapped file name when --mapping names
// one. Exit status 0 on success, 1 on a failure, 2 on bad arguments.

#include <openssl/evp.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/RegisterAnimTypes.h"
#include "engine/timeline/RegisterTimelineTypes.h"
#include "engine/assets/AssetBundleManifest.h"
#include "engine/assets/BundleFormat.h"
#include "engine/assets/BundlePacker.h"
#include "engine/nav/NavMeshBake.h"

namespace fs = std::filesystem;
using engine::AssetKind;

namespace {

int Usage() {
  std::cerr << "usage:\n"
               "  bundletool pack <folder> <out> [--name <bundle name>] [--pad <bytes>]\n"
               "  bundletool manifest <out> [--name <bundle name>] [--dir <folder>] [--mapping <file>] "
               "<bundle>[=<dep>,...]...\n"
               "  bundletool list <bundle file> [--offset <bytes>]\n";
  return 2;
}

int Fail(const std::string& message) {
  std::cerr << "bundletool: " << message << "\n";
  return 1;
}

// Splits "--key value" options from positional arguments.
struct Args {
  std::vector<std::string> positional;
  std::map<std::string, std::string> options;
  bool ok = true;
};

Args ParseArgs(int argc, char** argv, int first, std::initializer_list<const char*> known) {
  Args args;
  for (int i = first; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg.rfind("--", 0) == 0) {
      bool found = false;
      for (const char* k : known) found = found || arg == k;
      if (!found || i + 1 >= argc) {
        args.ok = false;
        return args;
      }
      args.options[arg] = argv[++i];
    } else {
      args.positional.push_back(arg);
    }
  }
  return args;
}

std::optional<uint64_t> ParseCount(const std::string& text) {
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 12)
    return std::nullopt;
  return std::stoull(text);
}

bool ReadFile(const fs::path& path, std::vector<uint8_t>* out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

bool WriteFile(const fs::path& path, const void* data, size_t size, uint64_t pad = 0) {
  std::error_code ec;
  if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
  const fs::path temp = path.string() + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    const std::vector<char> zeros(4096, 0);
    for (uint64_t left = pad; left > 0;) {
      const size_t n = static_cast<size_t>(std::min<uint64_t>(left, zeros.size()));
      out.write(zeros.data(), static_cast<std::streamsize>(n));
      left -= n;
    }
    if (!out.good()) return false;
  }
  fs::rename(temp, path, ec);
  return !ec;
}

std::string Md5Hex(std::span<const uint8_t> bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr);
  static const char* hex = "0123456789abcdef";
  std::string out;
  for (unsigned int i = 0; i < length; ++i) {
    out += hex[digest[i] >> 4];
    out += hex[digest[i] & 15];
  }
  return out;
}

// Writes "<bundle>.manifest" beside a bundle file.
bool WriteCompanion(const fs::path& bundlePath, const engine::BundleImage& image) {
  nlohmann::ordered_json assets = nlohmann::ordered_json::array();
  for (const auto& entry : image.entries())
    assets.push_back({{"name", entry.name}, {"type", engine::AssetKindName(entry.type)}});
  nlohmann::ordered_json json = {{"name", image.bundleName()},
                                 {"crc", image.crc()},
                                 {"hash", Md5Hex(image.containerBytes())},
                                 {"assets", assets}};
  const std::string text = json.dump(1, '\t') + "\n";
  return WriteFile(bundlePath.string() + ".manifest", text.data(), text.size());
}

// Checks freshly written container bytes and writes them with companion.
int WriteBundle(const fs::path& out, const std::vector<uint8_t>& bytes, uint64_t pad) {
  std::string error;
  auto image = engine::BundleImage::Parse(std::span<const uint8_t>(bytes), &error);
  if (!image) return Fail(out.string() + ": " + error);
  if (!WriteFile(out, bytes.data(), bytes.size(), pad)) return Fail("cannot write " + out.string());
  if (!WriteCompanion(out, *image)) return Fail("cannot write " + out.string() + ".manifest");
  return 0;
}

int Pack(int argc, char** argv) {
  Args args = ParseArgs(argc, argv, 2, {"--name", "--pad"});
  if (!args.ok || args.positional.size() != 2) return Usage();
  const fs::path folder = args.positional[0];
  const fs::path out = args.positional[1];
  const std::string name = args.options.count("--name") ? args.options["--name"] : out.filename().string();
  uint64_t pad = 0;
  if (args.options.count("--pad")) {
    auto value = ParseCount(args.options["--pad"]);
    if (!value) return Usage();
    pad = *value;
  }
  std::string error;
  std::vector<engine::PackedAsset> packed;
  const std::vector<engine::SourceConverter> converters = {
      {".navmesh.json", AssetKind::TextAsset, &engine::BakeNavMeshRecipe}};
  auto bytes = engine::BundlePacker::PackFolder(folder, name, &packed, &error, converters);
  if (!bytes) return Fail(folder.string() + "/" + error);
  return WriteBundle(out, *bytes, pad);
}

int Manifest(int argc, char** argv) {
  Args args = ParseArgs(argc, argv, 2, {"--name", "--dir", "--mapping"});
  if (!args.ok || args.positional.empty()) return Usage();
  const fs::path out = args.positional[0];
  const std::string name = args.options.count("--name") ? args.options["--name"] : out.filename().string();
  const fs::path dir = args.options.count("--dir") ? fs::path(args.options["--dir"]) : out.parent_path();

  std::map<std::string, std::string> file_names;
  if (args.options.count("--mapping")) {
    std::vector<uint8_t> bytes;
    if (!ReadFile(args.options["--mapping"], &bytes)) return Fail("cannot read " + args.options["--mapping"]);
    auto json = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (json.is_discarded() || !json.is_object() || !json.contains("items") || !json["items"].is_array())
      return Fail(args.options["--mapping"] + ": not a bundle-name mapping");
    for (const auto& item : json["items"]) {
      if (!item.is_object() || !item.value("orignName", nlohmann::json()).is_string() ||
          !item.value("newName", nlohmann::json()).is_string())
        return Fail(args.options["--mapping"] + ": an item lacks orignName or newName");
      file_names[item["orignName"].get<std::string>()] = item["newName"].get<std::string>();
    }
  }

  std::vector<engine::AssetBundleManifest::BundleInfo> bundles;
  for (size_t i = 1; i < args.positional.size(); ++i) {
    const std::string& arg = args.positional[i];
    engine::AssetBundleManifest::BundleInfo info;
    const size_t eq = arg.find('=');
    info.name = arg.substr(0, eq);
    if (eq != std::string::npos) {
      std::string deps = arg.substr(eq + 1);
      for (size_t start = 0; start <= deps.size();) {
        size_t comma = deps.find(',', start);
        if (comma == std::string::npos) comma = deps.size();
        if (comma > start) info.dependencies.push_back(deps.substr(start, comma - start));
        start = comma + 1;
      }
    }
    const std::string file = file_names.count(info.name) ? file_names[info.name] : info.name;
    std::vector<uint8_t> bytes;
    if (!ReadFile(dir / file, &bytes)) return Fail("cannot read the bundle " + (dir / file).string());
    std::string error;
    auto image = engine::BundleImage::Parse(std::move(bytes), &error);
    if (!image) return Fail((dir / file).string() + ": " + error);
    if (image->bundleName() != info.name)
      return Fail((dir / file).string() + " holds the bundle \"" + image->bundleName() + "\", not \"" + info.name + "\"");
    info.hash = Md5Hex(image->containerBytes());
    bundles.push_back(std::move(info));
  }
  // Parsing what we are about to write checks names and dependencies.
  const std::string text = engine::AssetBundleManifest::Write(bundles);
  std::string error;
  if (!engine::AssetBundleManifest::Parse(text, &error)) return Fail(error);

  engine::BundleWriter writer(name);
  if (!writer.Add(AssetKind::Manifest, engine::AssetBundleManifest::kAssetName, text, &error)) return Fail(error);
  std::vector<uint8_t> container = writer.Finish(&error);
  if (container.empty()) return Fail(error);
  return WriteBundle(out, container, 0);
}

int List(int argc, char** argv) {
  Args args = ParseArgs(argc, argv, 2, {"--offset"});
  if (!args.ok || args.positional.size() != 1) return Usage();
  uint64_t offset = 0;
  if (args.options.count("--offset")) {
    auto value = ParseCount(args.options["--offset"]);
    if (!value) return Usage();
    offset = *value;
  }
  std::vector<uint8_t> bytes;
  if (!ReadFile(args.positional[0], &bytes)) return Fail("cannot read " + args.positional[0]);
  if (offset > bytes.size()) return Fail("offset lies past the end of the file");
  std::string error;
  auto image = engine::BundleImage::Parse(std::span<const uint8_t>(bytes).subspan(offset), &error);
  if (!image) return Fail(args.positional[0] + ": " + error);
  std::cout << "bundle " << image->bundleName() << "  crc " << image->crc() << "  "
            << image->containerBytes().size() << " bytes";
  if (bytes.size() - offset > image->containerBytes().size())
    std::cout << " (+" << bytes.size() - offset - image->containerBytes().size() << " after the end)";
  std::cout << "\n";
  for (const auto& entry : image->entries()) {
    std::cout << engine::AssetKindName(entry.type) << "\t" << entry.size << "\t" << entry.name << "\n";
    if (entry.type == AssetKind::Manifest) {
      auto span = image->Bytes(entry);
      auto list = engine::AssetBundleManifest::Parse(
          std::string_view(reinterpret_cast<const char*>(span.data()), span.size()), &error);
      if (!list) return Fail(entry.name + ": " + error);
      for (const auto& info : *list) {
        std::cout << "  " << info.name << "  " << info.hash;
        for (size_t i = 0; i < info.dependencies.size(); ++i)
          std::cout << (i == 0 ? "  <- " : ", ") << info.dependencies[i];
        std::cout << "\n";
      }
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  // Packing decodes every entry it writes, so the areas that own asset
  // kinds register their decoders.
  engine::RegisterAnimTypes();
  engine::RegisterTimelineTypes();
  const std::string command = argv[1];
  if (command == "pack") return Pack(argc, argv);
  if (command == "manifest") return Manifest(argc, argv);
  if (command == "list") return List(argc, argv);
  return Usage();
}
