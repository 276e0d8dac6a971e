#pragma once
// Points the table loader at the loaded package's table bundle ("json", or
// the name the bundle mapping gives it), for fixtures that load rows once the
// role has entered and the package is loaded.

#include <memory>
#include <string>

#include "boot/loader/BundleLoader.h"
#include "tables/BundleTableSource.h"
#include "tables/ConfigManager.h"

namespace engine::testing {

inline void UsePackageTables() {
  std::string file = "json";
  if (auto mapped = BundleLoader::bundleNameMapping.find(file); mapped != BundleLoader::bundleNameMapping.end())
    file = mapped->second;
  Config::ConfigManager::SetSource(std::make_shared<Config::BundleTableSource>(BundleLoader::GetBundle(file)));
}

}  // namespace engine::testing
