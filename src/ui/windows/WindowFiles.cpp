/*
 * Turns numeric enum values back into names by indexing string arrays built from the same tables
 * as the enumerations, so value 0 gives the first entry.
 */
#include "ui/windows/WindowFiles.h"

#include <array>

namespace {

constexpr std::array<std::string_view, WindowFileNames::kBundlePathCount> kBundlePaths = {
#define X(name) #name,
#include "ui/windows/BundlePathTable.inc"
#undef X
};
constexpr std::array<std::string_view, WindowFileNames::kMainWinFileCount> kMainWinFiles = {
#define X(name) #name,
#include "ui/windows/MainWinFileTable.inc"
#undef X
};
constexpr std::array<std::string_view, WindowFileNames::kPlugWinFileCount> kPlugWinFiles = {
#define X(name) #name,
#include "ui/windows/PlugWinFileTable.inc"
#undef X
};

template <size_t N>
std::optional<std::string> NameIn(const std::array<std::string_view, N>& names, int value) {
  // The sign test comes first because the cast would turn -1 into a huge index. With 47 names, 46
  // is the last valid value and 47 gives nullopt.
  if (value < 0 || static_cast<size_t>(value) >= N) return std::nullopt;
  return std::string(names[static_cast<size_t>(value)]);
}

}  // namespace

namespace WindowFileNames {
std::optional<std::string> BundlePathName(int value) { return NameIn(kBundlePaths, value); }
std::optional<std::string> MainWinFileName(int value) { return NameIn(kMainWinFiles, value); }
std::optional<std::string> PlugWinFileName(int value) { return NameIn(kPlugWinFiles, value); }
}  // namespace WindowFileNames

// If a row is added or removed before the last member, that member's value no longer matches the
// count and the build stops.
static_assert(static_cast<int>(BundlePath::Default) + 1 == WindowFileNames::kBundlePathCount);
static_assert(static_cast<int>(MainWinFile::FamilyBattleResult) + 1 == WindowFileNames::kMainWinFileCount);
static_assert(static_cast<int>(PlugWinFile::device_info) + 1 == WindowFileNames::kPlugWinFileCount);
