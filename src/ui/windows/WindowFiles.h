#pragma once
// The names of window bundles and templates as enumerations: BundlePath (the
// bundles), MainWinFile (the templates of main windows) and PlugWinFile (the
// templates of plug-in pages). A member's name IS the bundle or template
// name in the packed bundles, spelling mistakes included, so the names must
// not be "corrected"; the values count up from 0 in the order of the tables
// (*Table.inc), and code stores and compares them as plain ints.
//
// WindowFileNames turns a value back into its member name (none for a value
// that names no member).

#include <optional>
#include <string>
#include <string_view>

enum class BundlePath : int {
#define X(name) name,
#include "ui/windows/BundlePathTable.inc"
#undef X
};

enum class MainWinFile : int {
#define X(name) name,
#include "ui/windows/MainWinFileTable.inc"
#undef X
};

enum class PlugWinFile : int {
#define X(name) name,
#include "ui/windows/PlugWinFileTable.inc"
#undef X
};

namespace WindowFileNames {
inline constexpr int kBundlePathCount = 60;
inline constexpr int kMainWinFileCount = 240;
inline constexpr int kPlugWinFileCount = 47;

// The member name for `value`, or nullopt when no member has that value.
std::optional<std::string> BundlePathName(int value);
std::optional<std::string> MainWinFileName(int value);
std::optional<std::string> PlugWinFileName(int value);
}  // namespace WindowFileNames
