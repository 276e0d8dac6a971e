#pragma once
// The file selection of a resource update: which entries of the server's
// file list must be downloaded. An entry is dropped when
//   - its path is not a plain relative path inside the persistent folder
//     (absolute, a backslash or drive, an empty, "." or ".." step, or a
//     target that resolves outside it): logged;
//   - it is a native library ("libpath/<ABI>_<name>.so") of another ABI;
//   - its local copy (a mapped bundle's file without its extra bytes; a
//     library's copy in the device files folder) has the listed size and MD5;
//   - it has no local copy and is a library or an on-demand file
//     ("...__download"), or the package's own version file lists it with the
//     same hash (the package ships it);
//   - the staging folder already holds it verified (an earlier attempt).
// Every kept entry is logged; the others keep their order.
//
// Local candidates are hashed in one pass without yielding.

#include <string>
#include <unordered_map>
#include <vector>

#include "boot/loader/BundleLoader.h"
#include "boot/update/ServerVersion.h"

struct FileSelection {
  std::string persistent;  // the persistent folder
  std::string staging;     // the staging folder
  std::string filesDir;    // the device files folder ("" when unknown)
  std::string abi;         // the device's processor ABI
  // The bundle-name mapping, none when it is empty.
  const std::unordered_map<std::string, BundleLoader::BundleNameMap>* mapping = nullptr;
  // The package's own version file, none when unreadable.
  const ServerVersion* shipped = nullptr;

  void Apply(std::vector<ResInfo>& files) const;
  bool Needed(const ResInfo& entry) const;

  // A path that names a file inside `root` (see above).
  static bool InsideFolder(const std::string& root, const std::string& path);
};
