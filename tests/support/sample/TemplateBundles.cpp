/*
 * Writes templates out as JSON files, packs their folder into one bundle file and loads that file
 * back before registering it with the bundle loader. The overload that takes names builds the JSON
 * texts and passes them to the first one.
 */
#include "support/sample/TemplateBundles.h"

#include <fstream>

#include "boot/loader/BundleLoader.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundlePacker.h"

namespace engine::testing {

namespace fs = std::filesystem;

bool AddTemplateBundle(const fs::path& folder, const std::string& bundleName,
                       const std::map<std::string, std::string>& templates, std::string* error) {
  const fs::path source = folder / ("src_" + bundleName) / "templates";
  fs::create_directories(source);
  for (const auto& [name, json] : templates) std::ofstream(source / (name + ".json")) << json;
  auto bytes = BundlePacker::PackFolder(source.parent_path(), bundleName, nullptr, error);
  if (!bytes) return false;
  // Bundles loaded from memory share one source name: each gets a file.
  const fs::path file = folder / ("bundle_" + bundleName);
  // The temporary stream closes at the end of this statement, so the bytes are on disk before
  // LoadFromFile opens the file.
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
  if (auto old = BundleLoader::GetBundle(bundleName)) old->Unload(false);
  auto bundle = AssetBundle::LoadFromFile(file.string());
  if (!bundle) {
    if (error) *error = "cannot load " + file.string();
    return false;
  }
  BundleLoader::bundlesLoaded.Set(bundleName, bundle);
  return true;
}

bool AddTemplateBundle(const fs::path& folder, const std::string& bundleName,
                       const std::vector<std::string>& emptyTemplates, std::string* error) {
  std::map<std::string, std::string> templates;
  // The map folds repeated names into one template; a name such as w becomes {"name": "w"},
  // inserted without escaping.
  for (const auto& name : emptyTemplates) templates[name] = R"({"name": ")" + name + R"("})";
  return AddTemplateBundle(folder, bundleName, templates, error);
}

}  // namespace engine::testing
