#pragma once
// Bundles of small window templates made at test time, for windows that the
// sample package does not carry: each named template is an empty object of
// that name (or the given JSON), packed into a real bundle file in `folder`
// and handed to the bundle loader under `bundleName`, replacing a loaded
// bundle of that name. Returns false with a reason when packing fails.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace engine::testing {

bool AddTemplateBundle(const std::filesystem::path& folder, const std::string& bundleName,
                       const std::map<std::string, std::string>& templates, std::string* error);
bool AddTemplateBundle(const std::filesystem::path& folder, const std::string& bundleName,
                       const std::vector<std::string>& emptyTemplates, std::string* error);

}  // namespace engine::testing
