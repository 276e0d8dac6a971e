#pragma once
// A fresh, uniquely named folder under the system's temporary folder, for
// one test's files ("mirvale-<tag>-XXXXXX"). Header only, so that test
// binaries use it without linking the support library. Returns an empty
// path when the folder cannot be made.

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace engine::testing {

inline std::filesystem::path MakeTempFolder(std::string_view tag) {
  std::string pattern =
      (std::filesystem::temp_directory_path() / ("mirvale-" + std::string(tag) + "-XXXXXX")).string();
  if (::mkdtemp(pattern.data()) == nullptr) return {};
  return pattern;
}

}  // namespace engine::testing
